#include "core/objmodel/definitions/classcategories.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int32_t kCommandClasses[] = {
    76,  77,  78,  79,  80,  81,  82,  83,  84,  85,  86,  87,  88,  95,  96,  97,  98,
    99,  100, 105, 106, 107, 109, 110, 111, 112, 114, 115, 117, 118, 122, 123, 128, 138,
    139, 140, 142, 145, 146, 147, 150, 152, 156, 166, 167, 171, 173, 176, 188, 215, 217,
    222, 223, 226, 234, 235, 236, 237, 238, 242, 248, 249, 250, 252, 253, 254, 255, 256,
    260, 261, 262, 263, 264, 266, 267, 268, 270, 275, 278, 279, 282, 283, 286, 293};

constexpr int32_t kViewSettingsClasses[] = {43, 46,  47,  48,  54,  55,  56,  60,  63,  66,
                                            69, 71,  75,  103, 149, 157, 177, 184, 190, 219};

}  // namespace

bool IsCommandClassID(int32_t classNumber, bool includeMenus) {
  if (includeMenus && (classNumber == 104 || classNumber == 108 || classNumber == 113)) return true;
  return std::binary_search(std::begin(kCommandClasses), std::end(kCommandClasses), classNumber);
}

bool IsViewSettingsClassID(int32_t classNumber) {
  return std::binary_search(std::begin(kViewSettingsClasses), std::end(kViewSettingsClasses),
                            classNumber);
}
