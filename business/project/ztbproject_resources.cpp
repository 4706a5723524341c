// The project's look-ups of its resources by code; the search itself lives
// with the resources (ztbresource.cpp).
#include "business/project/ztbproject.h"
#include "business/resource/ztbresource.h"

CZTBResource* CZTBProject::FindResourceByCode(InternedString code, int32_t type) {
  return ::FindResourceByCode(this, code, type);
}

void CZTBProject::CollectResourcesByCode(InternedString code, std::vector<CZTBResource*>& out) {
  ::CollectResourcesByCode(this, code, out);
}
