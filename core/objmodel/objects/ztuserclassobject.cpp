#include "core/objmodel/objects/ztuserclassobject.h"

#include "core/objmodel/definitions/ztclassids.h"

CZTUserClassObject::CZTUserClassObject(const wchar_t* code, int32_t classNumber)
    : CZTObject(code, classNumber) {}

CZTUserClassObject::CZTUserClassObject(InternedString code, int32_t classNumber, InternedCodeTag)
    : CZTObject(code, classNumber, kInternedCode) {}

CZTUserClassObject::~CZTUserClassObject() = default;

CZTUserClassObject* CZTUserClassObject::CreateObject() {
  return new CZTUserClassObject(kDefaultCode, kNoClassID);
}
