#include "core/objmodel/ztuserclassobject.h"

#include "core/objmodel/ztclassids.h"

CZTUserClassObject::CZTUserClassObject(const wchar_t* code, int32_t classNumber)
    : CZTObject(code, classNumber) {}

CZTUserClassObject::CZTUserClassObject(InternedString code, int32_t classNumber, InternedCodeTag)
    : CZTObject(code, classNumber, kInternedCode) {}

CZTUserClassObject::~CZTUserClassObject() = default;

CZTUserClassObject* CZTUserClassObject::CreateObject() {
  return new CZTUserClassObject(kDefaultCode, kNoClassID);
}
