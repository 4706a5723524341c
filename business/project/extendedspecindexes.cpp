// The further spec numbers a project lists, read in one cleaned form so that
// every consumer sees the same list.
#include <algorithm>
#include <vector>

#include "business/project/ztbproject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

constexpr uint32_t kSpecIndexesProperty = 968;
constexpr uint32_t kNumSpecIndexesProperty = 969;
constexpr uint32_t kSpecSetupIndexesProperty = 970;

int32_t ReadSpecIndexes(const CZTBProject& project, uint32_t id, std::vector<int32_t>& out) {
  out.clear();
  for (int32_t k = 1, n = project.GetValueCount(id); k <= n; ++k) {
    CZTValue value;
    if (!project.GetPropertyValue(id, value, k) || value.GetType() != kValueTypeInt4) continue;
    const int32_t index = value.GetInt4();
    if (index >= 5 && index <= 999) out.push_back(index);
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return static_cast<int32_t>(out.size());
}

}  // namespace

int32_t CZTBProject::GetExtendedSpecIndexes(std::vector<int32_t>& out) const {
  return ReadSpecIndexes(*this, kSpecIndexesProperty, out);
}

int32_t CZTBProject::GetExtendedNumSpecIndexes(std::vector<int32_t>& out) const {
  return ReadSpecIndexes(*this, kNumSpecIndexesProperty, out);
}

int32_t CZTBProject::GetExtendedSpecSetupIndexes(std::vector<int32_t>& out) const {
  return ReadSpecIndexes(*this, kSpecSetupIndexesProperty, out);
}

int32_t CZTBProject::GetAllSpecIndexes(std::vector<int32_t>& out) const {
  out.insert(out.end(), {1, 2, 3, 4});
  std::vector<int32_t> extended;
  GetExtendedSpecIndexes(extended);
  out.insert(out.end(), extended.begin(), extended.end());
  return static_cast<int32_t>(out.size());
}
