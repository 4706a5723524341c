// Bodies of the built-in functions whose own body is still missing (PENDING),
// and of the functions whose value the interpreter computes itself (see
// functiontags.h).
#include "core/expr/functions/functiontags.h"

namespace {
// The interpreter's "invalid value": the call's value becomes undefined.
constexpr int32_t kNotComputed = -1;
}  // namespace

#define ZT_BODY_PENDING(tag, result, ...) \
  int32_t tag::Invoke(result& __VA_OPT__(, ) __VA_ARGS__) { return kNotComputed; }
// The arguments were taken by value and are released on return.
#define ZT_BODY_INTERP(tag, result, ...) \
  int32_t tag::Invoke(result& __VA_OPT__(, ) __VA_ARGS__) { return 0; }
#define ZT_BODY_BUILT(tag, result, ...)
#define ZT_BODY_LAYER(tag, result, ...)
#define ZT_DEFINE_BODY(status, tag, result, ...) ZT_BODY_##status(tag, result, __VA_ARGS__)

ZT_INCODE_FUNCTION_TAGS(ZT_DEFINE_BODY)
