#include "core/objmodel/root/versionnumber.h"

namespace {

// -1 lower, 1 higher, 0 equal or undecided, over the parts the other version
// gives. The fourth part decides only when given.
int Compare(const VersionNumber& v, const int32_t other[4])
{
    const int32_t mine[4] = {v.first, v.second, v.third, v.fourth};
    for (int i = 0; i < 4; ++i) {
        if (other[i] == kVersionPartOpen)
            continue;
        if (mine[i] < other[i])
            return -1;
        if (mine[i] > other[i])
            return 1;
    }
    return 0;
}

}  // namespace

void VersionNumber::Reset()
{
    first = second = third = fourth = kVersionPartOpen;
}

bool VersionNumber::IsLowerThan(int32_t a, int32_t b, int32_t c, int32_t d) const
{
    const int32_t other[4] = {a, b, c, d};
    return Compare(*this, other) < 0;
}

bool VersionNumber::IsHigherThan(int32_t a, int32_t b, int32_t c, int32_t d) const
{
    const int32_t other[4] = {a, b, c, d};
    return Compare(*this, other) > 0;
}
