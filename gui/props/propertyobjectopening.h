// The open action of a property row: which objects stand behind the value
// and in what kind of window they are shown. Choosing the objects is model;
// opening the window goes through IZTPropertyObjectOpener, which the
// desktop installs (tests install a double).
#pragma once

#include <cstdint>
#include <vector>

#include "core/objmodel/values/ztstringpool.h"

class CZTObject;

class IZTPropertyObjectOpener {
 public:
  virtual ~IZTPropertyObjectOpener() = default;
  // A window chosen for the objects' class (0xFFFF: any).
  virtual void OpenWindowForObjects(const std::vector<CZTObject*>& objects, int32_t classNumber, bool newWindow) = 0;
  // A plain or a styled table window of the class with a title.
  virtual void OpenTitledWindow(const std::vector<CZTObject*>& objects, int32_t classNumber, InternedString title,
                                bool styled) = 0;
};

// Not owned; null uninstalls. Without an opener nothing is opened.
void SetPropertyObjectOpener(IZTPropertyObjectOpener* opener);

// index -1 opens all values of the property.
void OpenPropertyObjects(CZTObject* object, uint32_t propertyID, int32_t index);
void OpenSchedEvalResultDetail(CZTObject* result, uint32_t propertyID);
