// Key types of the containers that map keys to object pointers.
#ifndef VEK_COMMON_CONTAINERS_VEK_OBJECT_KEY_TYPES_H
#define VEK_COMMON_CONTAINERS_VEK_OBJECT_KEY_TYPES_H

#include "vek_common/base/vek_types.h"

namespace vek {
class IObject;
class String;
}  // namespace vek

// The keyed object maps store IObject* under int, long, unsigned int,
// unsigned long, float, double, String, WrappedString, GUID_t,
// unsigned char*, String* and IObject*; the multi-maps under all of them but
// GUID_t. Their container instances are compiled once, in the library: these
// lists hold the key types that need no text header (the instances keyed by
// String and WrappedString are declared beside those classes).
#define VEK_OBJECT_MAP_KEY_TYPES(X) \
    X(int) X(long) X(unsigned int) X(unsigned long) X(float) X(double) X(GUID_t) X(unsigned char*) X(String*) X(IObject*)
#define VEK_OBJECT_MULTI_MAP_KEY_TYPES(X) \
    X(int) X(long) X(unsigned int) X(unsigned long) X(float) X(double) X(unsigned char*) X(String*) X(IObject*)

#endif
