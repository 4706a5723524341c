#include "core/objmodel/root/documentdisplaysettings.h"

namespace {
DocumentDisplaySource* g_source = nullptr;
}  // namespace

void SetDocumentDisplaySource(DocumentDisplaySource* source) { g_source = source; }

bool IsDocumentOpen() { return g_source && g_source->IsDocumentOpen(); }

bool GetDocumentDisplaySettings(DocumentDisplaySettings& out) {
  return IsDocumentOpen() && g_source->GetDisplaySettings(out);
}
