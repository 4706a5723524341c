// Compiles arbitrary text as an expression, prints it, compiles the print
// and evaluates both forms against a small object. Any input may be
// rejected with an error code; none may crash or trip a sanitizer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/startup/modelinstall.h"
#include "core/expr/form/exprtypes.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

CZTObject* g_me = nullptr;
CZTObject* g_other = nullptr;

// UTF-8 where the bytes form it; any other byte stands for itself, so every
// input reaches the compiler.
std::wstring Decode(const uint8_t* data, size_t size) {
  std::wstring out;
  size_t i = 0;
  while (i < size) {
    const uint8_t b = data[i];
    const size_t extra = b >= 0xF0 && b < 0xF5 ? 3 : b >= 0xE0 && b < 0xF0 ? 2
                       : b >= 0xC2 && b < 0xE0 ? 1 : 0;
    uint32_t cp = b & (0x3Fu >> extra);
    bool ok = extra > 0 && i + extra < size;
    for (size_t k = 1; ok && k <= extra; ++k) {
      if ((data[i + k] & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (data[i + k] & 0x3Fu);
    }
    if (ok && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF)) {
      out.push_back(static_cast<wchar_t>(cp));
      i += extra + 1;
    } else {
      out.push_back(static_cast<wchar_t>(b));
      ++i;
    }
  }
  return out;
}

void Exercise(CZTExpression& expression) {
  CZTValue result;
  expression.Evaluate(g_me, g_other, nullptr, result, 0);
  CZTValue typed;
  expression.EvaluateTyped(g_me, g_other, nullptr, typed, kValueTypeFloat8, 0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Registry settings stay in a scratch folder, never in the real home.
  static char dir[] = "/tmp/zt-fuzz-XXXXXX";
  if (mkdtemp(dir)) setenv("ZENTRAK_CONFIG_DIR", dir, 1);
  setenv("TZ", "UTC", 1);

  InstallModelLayers();
  CZTRootObject* root = CreateRootObject();
  root->CreateBuiltInDefinitions();
  CZTPropertyDef* def = nullptr;
  root->RegisterPropertyDef(def, L"X", 50001, kValueTypeInt4, false, false);
  root->RegisterPropertyDef(def, L"Q", 50002, kValueTypeFloat8, false, false);
  root->RegisterPropertyDef(def, L"S", 50003, kValueTypeSymbol, false, false);
  root->RegisterPropertyDef(def, L"L", 50004, kValueTypeInt4, false, false);
  def->SetMultiValued(true);
  g_me = root->CreateObject(L"me", 0, true, true);
  g_other = root->CreateObject(L"other", 0, true, true);
  g_me->PutPropertyValue(50001, CZTValue(7), 0);
  g_me->PutPropertyValue(50002, CZTValue(2.5), 0);
  g_other->PutPropertyValue(50001, CZTValue(-3), 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;  // long texts add nothing but time
  const std::wstring text = Decode(data, size);

  CZTExpression first;
  if (first.CompileWithMeOtherClasses(text, kNoClass, kNoClass) != 0) return 0;
  const std::wstring printed = first.GetText();
  const std::wstring stored = first.GetStorageText();
  Exercise(first);

  CZTExpression second;
  second.CompileWithMeOtherClasses(printed, kNoClass, kNoClass);
  Exercise(second);
  CZTExpression third;
  third.CompileWithMeOtherClasses(stored, kNoClass, kNoClass);
  Exercise(third);

  CZTExpression copy(first);
  Exercise(copy);
  return 0;
}
