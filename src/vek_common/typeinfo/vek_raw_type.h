// Type codes of the fields of the binary block format; a byte stream reader
// measures a block by its code.
#ifndef VEK_COMMON_TYPEINFO_VEK_RAW_TYPE_H
#define VEK_COMMON_TYPEINFO_VEK_RAW_TYPE_H

#include <cstdint>

namespace vek {

// Codes 1 to 12 are raw values of a fixed size; 15, 253, 254 and 255 are
// blocks closed by their backwards base-128 length; 16 is one backwards
// base-128 value. Every other code is not a type.
enum RawTypeEnum : uint32_t {
    VEK_RAW_TYPE_BOOL = 1,
    VEK_RAW_TYPE_INT8 = 2,
    VEK_RAW_TYPE_UINT8 = 3,
    VEK_RAW_TYPE_INT16 = 4,
    VEK_RAW_TYPE_UINT16 = 5,
    VEK_RAW_TYPE_INT32 = 6,
    VEK_RAW_TYPE_UINT32 = 7,
    VEK_RAW_TYPE_INT64 = 8,
    VEK_RAW_TYPE_UINT64 = 9,
    VEK_RAW_TYPE_FLOAT = 11,
    VEK_RAW_TYPE_DOUBLE = 12,
    VEK_RAW_TYPE_STRING = 15,
    VEK_RAW_TYPE_BASE128 = 16,
    VEK_RAW_TYPE_ARRAY = 253,
    VEK_RAW_TYPE_STRUCTURE = 254,
    VEK_RAW_TYPE_OBJECT = 255,
};

}  // namespace vek

#endif
