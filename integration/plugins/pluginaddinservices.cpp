#include "integration/plugins/pluginaddinservices.h"

#include "core/objmodel/addins/addinservices.h"
#include "integration/plugins/pluginapplication.h"
#include "integration/plugins/pluginarguments.h"

namespace {

class PlugInAddInServices : public IZTAddInServices {
 public:
  zt::PlugInManager* GetPlugInManager() override { return ::GetPlugInManager(); }
  bool AreAddInNotificationsOn() override { return ::AreAddInNotificationsOn(); }
  bool IsPumpingMessagesInComCalls() override { return ::IsPumpingMessagesInComCalls(); }
  void SetPumpMessagesInComCalls(bool on) override { ::SetPumpMessagesInComCalls(on); }
  zt::PlugInObjectPtr MakePlugInObject(const CZTObject* object) override {
    return ::MakePlugInObject(object);
  }
  void PutStandardPlugInArguments(zt::PlugInArgumentList& arguments) override {
    ::PutStandardPlugInArguments(arguments);
  }
  void ReportMissingPlugInEntries() override { ::ReportMissingPlugInEntries(); }
  void ReportPlugInErrors() override { ::ReportPlugInErrors(); }
};

}  // namespace

void InstallPlugInAddInServices() {
  static PlugInAddInServices services;
  SetAddInServices(&services);
}
