#include "core/objmodel/messages/messageviews.h"

#include <atomic>

#include "core/objmodel/definitions/definitionaccess.h"
#include "core/objmodel/messages/ztmessage.h"
#include "core/objmodel/objects/ztobject.h"
#include "platform/userinterface.h"

namespace {

std::atomic<IMessageObjectViewer*> g_viewer{nullptr};

// Messages about master data: their objects are edited in an easy-master
// window.
bool IsEasyMasterMessage(int32_t id) {
  static constexpr int32_t kSingles[] = {12547, 12548, 12550, 12569, 12581, 12583, 12648, 12649,
                                         12651, 12660, 12661, 12711, 13573, 13579, 13580, 13582,
                                         13583, 13590, 13591, 13611, 13613, 14670};
  static constexpr int32_t kRanges[][2] = {{12600, 12604}, {12611, 12615}, {12623, 12625},
                                           {12642, 12646}, {12730, 12733}, {13575, 13577}};
  for (int32_t single : kSingles)
    if (id == single) return true;
  for (const auto& range : kRanges)
    if (id >= range[0] && id <= range[1]) return true;
  return false;
}

constexpr int32_t kMsgMasterInstructionCheck = 14886;
constexpr int32_t kMsgEvaluationBreakdown = 14706;

}  // namespace

MessageObjectsView ChooseMessageObjectsView(int32_t msgId, const CZTObject* firstRelated) {
  if (IsEasyMasterMessage(msgId)) return MessageObjectsView::kEasyMaster;
  if (msgId == kMsgMasterInstructionCheck && firstRelated) {
    const int32_t cls = GetObjectClassID(firstRelated);
    if (cls == 19 || cls == 20 || cls == 21) return MessageObjectsView::kEasyMaster;
  }
  if (msgId == kMsgEvaluationBreakdown) return MessageObjectsView::kMessageProperties;
  return MessageObjectsView::kObjectWindow;
}

void SetMessageObjectViewer(IMessageObjectViewer* viewer) { g_viewer.store(viewer); }

IMessageObjectViewer* GetMessageObjectViewer() { return g_viewer.load(); }

bool OpenMessageRelatedObjects(CZTMessage* message) {
  if (!message) return false;
  std::vector<CZTObject*> objects;
  const int32_t count = message->GetRelatedObjectCount();
  for (int32_t i = 1; i <= count; ++i)
    if (CZTObject* object = message->GetRelatedObject(i)) objects.push_back(object);
  const int32_t id = message->GetMsgID();
  IMessageObjectViewer* viewer = GetMessageObjectViewer();
  if (!viewer) return false;
  const bool shift = zt::GetUserInterface()->IsShiftKeyDown();
  if (!objects.empty()) {
    if (ChooseMessageObjectsView(id, objects.front()) == MessageObjectsView::kEasyMaster)
      viewer->OpenEasyMasterWindowForObjects(objects, shift);
    else
      viewer->OpenWindowForObjects(objects, message->GetMsgString(), shift);
    return true;
  }
  if (id == kMsgEvaluationBreakdown) {
    viewer->ShowObjectPropertiesEx(message);
    return true;
  }
  return false;
}
