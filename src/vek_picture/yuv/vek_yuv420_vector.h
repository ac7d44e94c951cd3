// What the vector kernels share: the coefficient halves that let 16-bit
// multiply-adds form the 32-bit products of the reference arithmetic, and
// the scalar loop that hands the row pairs to a vector step.
#ifndef VEK_PICTURE_YUV_VEK_YUV420_VECTOR_H
#define VEK_PICTURE_YUV_VEK_YUV420_VECTOR_H

#include "vek_picture/yuv/vek_yuv420_reference.h"

#include <cstdint>

namespace vek {

// m x b = 2 x (m >> 1) x b + (m & 1) x b: both factors fit 16 bits, so a
// pixel's words (b0, b1, b2, b3) against (h0, h1, h2, 0) and (l0, l1, l2, 0)
// give the exact sum of the row. One set of halves per matrix row.
struct Yuv420RowHalves {
    int16_t m_high[3][8];
    int16_t m_low[3][8];
};

inline void vek_getYuv420RowHalves(const int32_t p_matrix[3][3], Yuv420RowHalves& p_halves)
{
    for (uint32_t row = 0; row < 3; ++row) {
        for (uint32_t word = 0; word < 8; ++word) {
            const uint32_t column = word % 4;
            const int32_t value = column < 3 ? p_matrix[row][column] : 0;
            p_halves.m_high[row][word] = static_cast<int16_t>(value >> 1);
            p_halves.m_low[row][word] = static_cast<int16_t>(value & 1);
        }
    }
}

}  // namespace vek

#endif
