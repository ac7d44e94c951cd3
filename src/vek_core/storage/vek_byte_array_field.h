// Byte-array members of the descriptors and compressed objects: copying
// them and writing them as unsigned 8-bit array fields.
#ifndef VEK_CORE_STORAGE_VEK_BYTE_ARRAY_FIELD_H
#define VEK_CORE_STORAGE_VEK_BYTE_ARRAY_FIELD_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>
#include <cstring>

// Empties p_target, then copies p_source's bytes into it; p_target stays
// empty when it cannot grow to them.
inline void vek_copyByteArray(vek::Array<uint8_t>& p_target, const vek::Array<uint8_t>& p_source)
{
    if (&p_target == &p_source) {
        return;
    }
    p_target.clear();
    if (p_source.m_data == nullptr || p_source.m_size == 0) {
        return;
    }
    if (!p_target.resize(p_source.m_size)) {
        p_target.clear();
        return;
    }
    std::memcpy(p_target.getData(), p_source.m_data, p_source.m_size);
}

// The integer square root of the count: the row length with which text
// encodings lay out a byte array.
inline uint32_t vek_getByteArrayRowLength(size_t p_count)
{
    uint64_t root = 0;
    uint64_t bit = uint64_t(1) << 62;
    uint64_t value = p_count;
    while (bit > value) {
        bit >>= 2;
    }
    while (bit != 0) {
        if (value >= root + bit) {
            value -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
        bit >>= 2;
    }
    return static_cast<uint32_t>(root);
}

// Writes the array as an unsigned 8-bit array field. An array whose count
// does not fit the field's 32-bit count fails.
inline bool_t vek_writeByteArrayField(vek::ISerializer* p_serializer, const vek::String& p_name,
                                      const vek::Array<uint8_t>& p_bytes)
{
    if (p_bytes.m_size > UINT32_MAX) {
        return 0;
    }
    const uint32_t count = static_cast<uint32_t>(p_bytes.m_size);
    return p_serializer->writeMultipleUInt8Variables(p_name, count, p_bytes.m_data, vek_getByteArrayRowLength(count),
                                                     0);
}

#endif
