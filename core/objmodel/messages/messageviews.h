// Showing what a message refers to: the message window's and the message
// dialog's action. The views layer installs the viewer that opens windows;
// without one (no desktop) nothing is shown.
#pragma once

#include <cstdint>
#include <vector>

#include "core/objmodel/values/ztstringpool.h"

class CZTMessage;
class CZTObject;

enum class MessageObjectsView {
  kEasyMaster,         // an easy-master window for the objects
  kMessageProperties,  // the message's own properties (evaluation breakdowns)
  kObjectWindow,       // a window listing the objects
};

// The way of showing a message's objects, from its id (and, for 14886, the
// class of its first related object).
MessageObjectsView ChooseMessageObjectsView(int32_t msgId, const CZTObject* firstRelated);

class IMessageObjectViewer {
 public:
  virtual ~IMessageObjectViewer() = default;
  virtual void OpenEasyMasterWindowForObjects(const std::vector<CZTObject*>& objects,
                                              bool shiftDown) = 0;
  virtual void OpenWindowForObjects(const std::vector<CZTObject*>& objects,
                                    InternedString caption, bool shiftDown) = 0;
  virtual void ShowObjectPropertiesEx(CZTObject* object) = 0;
};

// The current project's views; null while none is open.
void SetMessageObjectViewer(IMessageObjectViewer* viewer);
IMessageObjectViewer* GetMessageObjectViewer();

// Opens the message's related objects as its id asks; false when there was
// nothing to show or no views to show it in.
bool OpenMessageRelatedObjects(CZTMessage* message);
