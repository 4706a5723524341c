#include "business/project/ztbspec.h"

#include "core/objmodel/definitions/ztclassids.h"

CZTBSpec::CZTBSpec(const wchar_t* code) : CZTObject(code, kZTBSpec) {}

CZTBSpec::CZTBSpec(InternedString code, InternedCodeTag)
    : CZTObject(code, kZTBSpec, kInternedCode) {}

CZTBSpec::~CZTBSpec() = default;

CZTBSpec* CZTBSpec::CreateObject() { return new CZTBSpec(kDefaultCode); }
