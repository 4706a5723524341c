#include "core/objmodel/archiveloadcontext.h"

#include "core/objmodel/programversion.h"

ArchiveLoadContext::ArchiveLoadContext(int32_t major, int32_t minor, int32_t revision,
                                       int32_t build, int32_t value)
    : programVersion(PackVersion(major, minor, revision, build)),
      slimer(std::make_unique<CZTExpressionSlimer>()),
      creationValue(value),
      newerLayouts(kLayoutCount) {}

ArchiveLoadContext::~ArchiveLoadContext() = default;

bool ArchiveLoadContext::IsFeatureSkipped(int feature) const {
  if (feature < 0 || feature >= static_cast<int>(newerLayouts.size())) return false;
  return fileVersion > programVersion && newerLayouts[feature].version > programVersion;
}

void ArchiveLoadContext::SetFileVersion(int32_t major, int32_t minor, int32_t revision,
                                        int32_t build) {
  fileVersion = PackVersion(major, minor, revision, build);
  fileAbove10200 = fileVersion > 10200;
}
