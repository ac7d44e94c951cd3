// A matrix's entries as their bit patterns, for comparing passes bit for
// bit.
#ifndef VEK_TEST_MATRIX_BITS_H
#define VEK_TEST_MATRIX_BITS_H

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "vek_common/math/vek_matrix4x4.h"

namespace vek_test {

inline std::string bitsOf(const vek::Matrix4x4<float>& p_matrix)
{
    std::string text;
    for (uint32_t index = 0; index < vek::Matrix4x4<float>::kElementCount; ++index) {
        char value[16];
        uint32_t bits = 0;
        std::memcpy(&bits, &p_matrix.v[index], sizeof bits);
        std::snprintf(value, sizeof value, " %08x", bits);
        text += value;
    }
    return text;
}

}  // namespace vek_test

#endif
