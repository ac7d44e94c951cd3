// RGB to YUV 4:2:0 with a vector step of 8 pixels of both rows for 4-byte
// pixels (AVX2). All products and sums are the reference arithmetic's, in
// 32-bit lanes.
#include "vek_picture/yuv/vek_yuv420_kernels.h"

#ifdef VEK_YUV420_X86

#include "vek_picture/yuv/vek_yuv420_reference.h"
#include "vek_picture/yuv/vek_yuv420_vector.h"

#include <immintrin.h>

namespace vek {

namespace {

// The attribute lets these helpers use AVX2 intrinsics without building the whole file for AVX2.
// The processor must support AVX2 before any of them runs; no test is made here.
#define VEK_AVX2_FUNCTION __attribute__((target("avx2"))) inline

// The matrix rows for Y, U and V, each split into two sets of 16-bit factors that avx2RowProducts
// joins again.
struct Avx2RGBToYuvConstants {
    __m256i m_high[3];
    __m256i m_low[3];
    __m256i m_lumaOffset;
};

VEK_AVX2_FUNCTION void loadAvx2RGBToYuvConstants(uint32_t p_colorSpaceIndex, bool_t p_blueFirst,
                                                 Avx2RGBToYuvConstants& p_constants)
{
    int32_t matrix[3][3];
    // The vector code never reorders channels, so blue-first pixels have to be accounted for by
    // the matrix.
    vek_getYuv420Matrix(p_colorSpaceIndex, p_blueFirst, matrix);
    Yuv420RowHalves halves;
    vek_getYuv420RowHalves(matrix, halves);
    for (uint32_t row = 0; row < 3; ++row) {
        // Both 128-bit lanes get the same factors, because the multiply-add works on each lane's
        // words and each lane holds pixels of its own.
        p_constants.m_high[row] =
            _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(halves.m_high[row])));
        p_constants.m_low[row] =
            _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(halves.m_low[row])));
    }
    p_constants.m_lumaOffset = _mm256_set1_epi32(vek_isLimitedRangeIndex(p_colorSpaceIndex) ? 16 : 0);
}

// Computes words * (2 * high + low), which allows factors beyond the signed 16-bit range: halves
// of 16500 and 0 act as 33000. Each pixel's four words yield two partial sums, which the callers
// join with a horizontal add.
VEK_AVX2_FUNCTION __m256i avx2RowProducts(__m256i p_words, __m256i p_high, __m256i p_low)
{
    return _mm256_add_epi32(_mm256_slli_epi32(_mm256_madd_epi16(p_words, p_high), 1),
                            _mm256_madd_epi16(p_words, p_low));
}

// Turns 16.16 fixed point into integers by adding one half and shifting with the sign kept. 98304,
// or 1.5, becomes 2, and -98304 becomes -1.
VEK_AVX2_FUNCTION __m256i avx2Round(__m256i p_sums)
{
    return _mm256_srai_epi32(_mm256_add_epi32(p_sums, _mm256_set1_epi32(32768)), 16);
}

// Y of the 8 pixels of one row, in order (32-bit lanes). p_low holds pixels
// 0, 1 | 4, 5 and p_high 2, 3 | 6, 7 as words.
VEK_AVX2_FUNCTION __m256i avx2Luma(const Avx2RGBToYuvConstants& p_constants, __m256i p_low, __m256i p_high)
{
    // The horizontal add works within lanes and so yields pixels 0, 1, 2, 3 | 4, 5, 6, 7, which
    // needs no further permutation.
    const __m256i sums = _mm256_hadd_epi32(avx2RowProducts(p_low, p_constants.m_high[0], p_constants.m_low[0]),
                                           avx2RowProducts(p_high, p_constants.m_high[0], p_constants.m_low[0]));
    return _mm256_add_epi32(avx2Round(sums), p_constants.m_lumaOffset);
}

// U0, U1, V0, V1 | U2, U3, V2, V3 of the four blocks.
VEK_AVX2_FUNCTION __m256i avx2Chroma(const Avx2RGBToYuvConstants& p_constants, __m256i p_row0Low, __m256i p_row0High,
                                     __m256i p_row1Low, __m256i p_row1High)
{
    // Adds the two rows first. A block's four samples sum to at most 4 * 255 = 1020, so 16-bit
    // words cannot overflow.
    const __m256i low = _mm256_add_epi16(p_row0Low, p_row1Low);
    const __m256i high = _mm256_add_epi16(p_row0High, p_row1High);
    // Moves each lane's second pixel onto its first, which completes blocks 0 | 2 here and 1 | 3
    // in the next line.
    const __m256i blocksEven = _mm256_add_epi16(low, _mm256_srli_si256(low, 8));
    const __m256i blocksOdd = _mm256_add_epi16(high, _mm256_srli_si256(high, 8));
    // The average is cut, not rounded: 10 + 10 + 10 + 13 = 43 gives 10. Chroma is then computed
    // once from this average colour.
    const __m256i averages = _mm256_srli_epi16(_mm256_unpacklo_epi64(blocksEven, blocksOdd), 2);
    const __m256i sums = _mm256_hadd_epi32(avx2RowProducts(averages, p_constants.m_high[1], p_constants.m_low[1]),
                                           avx2RowProducts(averages, p_constants.m_high[2], p_constants.m_low[2]));
    return _mm256_add_epi32(avx2Round(sums), _mm256_set1_epi32(128));
}

VEK_AVX2_FUNCTION void avx2StoreBlocks(__m256i p_luma0, __m256i p_luma1, __m256i p_chroma, uint8_t* p_y0,
                                       uint8_t* p_y1, uint8_t* p_u, uint8_t* p_v, bool_t p_interleaved,
                                       bool_t p_uFirst)
{
    // Packing works within lanes and leaves pixels 4 to 7 in the upper lane. This order brings
    // 32-bit groups 0 and 4 together, then 1 and 5, so each row's 8 bytes become adjacent.
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    // The second pack clamps to 0 to 255, so -3 is stored as 0 and 260 as 255.
    const __m256i lumaBytes = _mm256_packus_epi16(_mm256_packs_epi32(p_luma0, p_luma1), _mm256_setzero_si256());
    const __m128i luma = _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(lumaBytes, order));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p_y0), luma);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p_y1), _mm_srli_si128(luma, 8));
    const __m256i chromaBytes = _mm256_packus_epi16(_mm256_packs_epi32(p_chroma, p_chroma), _mm256_setzero_si256());
    // U0 U1 V0 V1 U2 U3 V2 V3.
    const __m128i chroma = _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(chromaBytes, order));
    if (!p_interleaved) {
        // Gathers U0 to U3 in the first four bytes and V0 to V3 in the next four; an index of -1
        // gives a zero byte.
        const __m128i planes = _mm_shuffle_epi8(chroma, _mm_setr_epi8(0, 1, 4, 5, 2, 3, 6, 7, -1, -1, -1, -1, -1, -1,
                                                                      -1, -1));
        const uint32_t u = static_cast<uint32_t>(_mm_cvtsi128_si32(planes));
        const uint32_t v = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(planes, 4)));
        // Exactly four bytes go to each plane, at any alignment. An 8-byte store would write past
        // this step's samples.
        __builtin_memcpy(p_u, &u, 4);
        __builtin_memcpy(p_v, &v, 4);
        return;
    }
    const __m128i pairs =
        p_uFirst ? _mm_shuffle_epi8(chroma, _mm_setr_epi8(0, 2, 1, 3, 4, 6, 5, 7, -1, -1, -1, -1, -1, -1, -1, -1))
                 : _mm_shuffle_epi8(chroma, _mm_setr_epi8(2, 0, 3, 1, 6, 4, 7, 5, -1, -1, -1, -1, -1, -1, -1, -1));
    // In interleaved output one store writes both components, starting at the pointer of whichever
    // comes first. The other pointer is not used.
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p_uFirst ? p_u : p_v), pairs);
}

// Converts as many whole groups of four column pairs as fit and returns the number of pairs done,
// so the caller knows where to go on.
VEK_AVX2_FUNCTION uint32_t avx2ConvertRowPair(const Avx2RGBToYuvConstants& p_constants, uint32_t p_columnPairs,
                                              const uint8_t* p_row0, const uint8_t* p_row1, uint8_t* p_y0,
                                              uint8_t* p_y1, uint8_t* p_u, uint8_t* p_v, bool_t p_interleaved,
                                              bool_t p_uFirst)
{
    const __m256i zero = _mm256_setzero_si256();
    // Rounds down to a multiple of 4, since a step reads 8 pixels or 32 bytes per row. A width of
    // 22 has 11 pairs: 8 are done here and 3 are left over.
    const uint32_t vectorPairs = p_columnPairs & ~3u;
    const uint32_t chromaStep = p_interleaved ? 2 : 1;
    for (uint32_t pair = 0; pair < vectorPairs; pair += 4) {
        const __m256i pixels0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p_row0 + size_t(pair) * 8));
        const __m256i pixels1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p_row1 + size_t(pair) * 8));
        // Widens bytes to words within each lane, which gives pixels 0, 1 | 4, 5 in the low part
        // and 2, 3 | 6, 7 in the high part, as avx2Luma expects.
        const __m256i row0Low = _mm256_unpacklo_epi8(pixels0, zero);
        const __m256i row0High = _mm256_unpackhi_epi8(pixels0, zero);
        const __m256i row1Low = _mm256_unpacklo_epi8(pixels1, zero);
        const __m256i row1High = _mm256_unpackhi_epi8(pixels1, zero);
        avx2StoreBlocks(avx2Luma(p_constants, row0Low, row0High), avx2Luma(p_constants, row1Low, row1High),
                        avx2Chroma(p_constants, row0Low, row0High, row1Low, row1High), p_y0 + size_t(pair) * 2,
                        p_y1 + size_t(pair) * 2, p_u + size_t(pair) * chromaStep, p_v + size_t(pair) * chromaStep,
                        p_interleaved, p_uFirst);
    }
    return vectorPairs;
}

#undef VEK_AVX2_FUNCTION

}  // namespace

__attribute__((target("avx2"))) void convertRGBToYUV420AVX2(
    uint32_t p_width, uint32_t p_height, const uint8_t* p_rgb, int64_t p_pitch, uint8_t* p_y, uint8_t* p_u,
    uint8_t* p_v, uint32_t p_yStride, uint32_t p_uStride, uint32_t p_vStride, uint32_t p_colorSpaceIndex,
    uint32_t p_bytesPerPixel, bool_t p_blueFirst, bool_t p_interleaved, bool_t p_uFirst)
{
    int32_t matrix[3][3];
    // The plain matrix serves the scalar call in the loop, while the constants hold the same
    // coefficients in split form for the vector step.
    vek_getYuv420Matrix(p_colorSpaceIndex, p_blueFirst, matrix);
    const bool_t limitedRange = vek_isLimitedRangeIndex(p_colorSpaceIndex);
    Avx2RGBToYuvConstants constants;
    loadAvx2RGBToYuvConstants(p_colorSpaceIndex, p_blueFirst, constants);
    const uint32_t chromaStep = p_interleaved ? 2 : 1;
    // Halving rounds down, so only whole 2 by 2 blocks are passed on: a 5 by 5 image has 4 by 4 of
    // its pixels converted.
    for (uint32_t pair = 0; pair < p_height / 2; ++pair) {
        // The offset is computed in signed 64 bits, so a negative pitch steps backwards through
        // memory correctly.
        const uint8_t* row0 = p_rgb + int64_t(2 * pair) * p_pitch;
        const uint8_t* row1 = row0 + p_pitch;
        uint8_t* y0 = p_y + size_t(2 * pair) * p_yStride;
        uint8_t* y1 = y0 + p_yStride;
        uint8_t* u = p_u + size_t(pair) * p_uStride;
        uint8_t* v = p_v + size_t(pair) * p_vStride;
        // The vector step reads 4-byte pixels only. For other sizes it is skipped and 0 pairs
        // count as done.
        const uint32_t done = p_bytesPerPixel == 4 ? avx2ConvertRowPair(constants, p_width / 2, row0, row1, y0, y1, u,
                                                                        v, p_interleaved, p_uFirst)
                                                   : 0;
        // Takes over at the first pair not yet done, which is the whole row pair when the vector
        // step was skipped.
        vek_convertRGBPairsToYuv420(matrix, limitedRange, row0, row1, p_bytesPerPixel, y0, y1, u, v, chromaStep, done,
                                    p_width / 2);
    }
}

}  // namespace vek

#endif
