// YUV 4:2:0 to RGB with a vector step of 32 pixels of both rows for 4-byte
// pixels (AVX2): 16-bit multiply-adds give the reference arithmetic's 32-bit
// sums, rounding term included, so the bytes equal the portable kernel's.
#include "vek_picture/yuv/vek_yuv420_kernels.h"

#ifdef VEK_YUV420_X86

#include "vek_picture/yuv/vek_yuv420_reference.h"

#include <immintrin.h>

namespace vek {

namespace {

// The target attribute allows AVX2 intrinsics without a compiler flag for the whole build. The
// processor must support AVX2 before any of this code runs.
#define VEK_AVX2_FUNCTION __attribute__((target("avx2"))) inline

// Factor pairs for _mm256_madd_epi16, which multiplies neighbouring 16-bit words and adds the two
// products into one 32-bit sum. Each vector repeats one pair eight times, with the first named
// factor in the low word.
struct Avx2YuvToRGBConstants {
    // (Y scale, Cr to R), (Y scale, Cb to G), (Cr to G, 128), (Y scale, Cb to B).
    __m256i m_red;
    __m256i m_green;
    __m256i m_greenChroma;
    __m256i m_blue;
    __m256i m_lumaOffset;
};

// The mask keeps the sign bits of a negative p_first out of the upper word: (-208, 128) becomes
// 0x0080FF30. Without it, the second factor would be overwritten with ones.
VEK_AVX2_FUNCTION __m256i avx2WordPair(int32_t p_first, int32_t p_second)
{
    return _mm256_set1_epi32(int32_t((uint32_t(p_second) << 16) | (uint32_t(p_first) & 0xFFFF)));
}

VEK_AVX2_FUNCTION void loadAvx2YuvToRGBConstants(uint32_t p_colorSpaceIndex, Avx2YuvToRGBConstants& p_constants)
{
    const int32_t* factors = kYuv420ToRGB[vek_getServedColorSpaceIndex(p_colorSpaceIndex)];
    p_constants.m_red = avx2WordPair(factors[0], factors[1]);
    p_constants.m_green = avx2WordPair(factors[0], factors[2]);
    // The 128 is the rounding term. It is multiplied by a word of 1 beside each Cr, so green needs
    // no separate rounding addition.
    p_constants.m_greenChroma = avx2WordPair(factors[3], 128);
    p_constants.m_blue = avx2WordPair(factors[0], factors[4]);
    p_constants.m_lumaOffset = _mm256_set1_epi16(vek_isLimitedRangeIndex(p_colorSpaceIndex) ? 16 : 0);
}

// The arithmetic shift rounds down for negative sums, as the scalar code does. Results stay within
// a few hundred of the byte range, so the signed pack loses nothing, and it puts back in order the
// pixels that the low and high unpacks split within each lane.
VEK_AVX2_FUNCTION __m256i avx2FinishWords(__m256i p_low, __m256i p_high)
{
    return _mm256_packs_epi32(_mm256_srai_epi32(p_low, 8), _mm256_srai_epi32(p_high, 8));
}

// R, G, B words of 16 pixels in order from their luma and chroma words
// (chroma - 128, one per pixel, in order).
VEK_AVX2_FUNCTION void avx2YuvToRGBWords(const Avx2YuvToRGBConstants& p_constants, __m256i p_luma, __m256i p_cb,
                                         __m256i p_cr, __m256i& p_red, __m256i& p_green, __m256i& p_blue)
{
    const __m256i round = _mm256_set1_epi32(128);
    const __m256i one = _mm256_set1_epi16(1);
    // Unpacking works within 128-bit lanes: the low results hold pixels 0-3 and 8-11, the high
    // results 4-7 and 12-15. Both halves must go to avx2FinishWords in that order.
    const __m256i lumaCrLow = _mm256_unpacklo_epi16(p_luma, p_cr);
    const __m256i lumaCrHigh = _mm256_unpackhi_epi16(p_luma, p_cr);
    const __m256i lumaCbLow = _mm256_unpacklo_epi16(p_luma, p_cb);
    const __m256i lumaCbHigh = _mm256_unpackhi_epi16(p_luma, p_cb);
    const __m256i crOneLow = _mm256_unpacklo_epi16(p_cr, one);
    const __m256i crOneHigh = _mm256_unpackhi_epi16(p_cr, one);
    p_red = avx2FinishWords(_mm256_add_epi32(_mm256_madd_epi16(lumaCrLow, p_constants.m_red), round),
                            _mm256_add_epi32(_mm256_madd_epi16(lumaCrHigh, p_constants.m_red), round));
    // Green has three products, so two multiply-adds are summed. At index 1 with Y 100, Cb 10 and
    // Cr -20, the sum is 25600 - 470 + 2380 + 128 = 27638, which shifts down to 107.
    p_green = avx2FinishWords(_mm256_add_epi32(_mm256_madd_epi16(lumaCbLow, p_constants.m_green),
                                               _mm256_madd_epi16(crOneLow, p_constants.m_greenChroma)),
                              _mm256_add_epi32(_mm256_madd_epi16(lumaCbHigh, p_constants.m_green),
                                               _mm256_madd_epi16(crOneHigh, p_constants.m_greenChroma)));
    p_blue = avx2FinishWords(_mm256_add_epi32(_mm256_madd_epi16(lumaCbLow, p_constants.m_blue), round),
                             _mm256_add_epi32(_mm256_madd_epi16(lumaCbHigh, p_constants.m_blue), round));
}

// Bytes of 32 pixels in order from the words of pixels 0-15 and 16-31.
VEK_AVX2_FUNCTION __m256i avx2PackInOrder(__m256i p_first, __m256i p_second)
{
    // The unsigned pack clamps to 0..255 like vek_clampToByte. It also works by lane and leaves
    // pixels 0-7, 16-23, 8-15, 24-31, so the permute swaps the two middle quarters.
    return _mm256_permute4x64_epi64(_mm256_packus_epi16(p_first, p_second), _MM_SHUFFLE(3, 1, 2, 0));
}

// One row of 32 pixels; p_cb and p_cr hold the chroma of pixels 0-15 and
// 16-31, one word a pixel.
VEK_AVX2_FUNCTION void avx2ConvertYuvRow(const Avx2YuvToRGBConstants& p_constants, const uint8_t* p_y,
                                         const __m256i p_cb[2], const __m256i p_cr[2], uint8_t* p_rgb,
                                         bool_t p_blueFirst)
{
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p_y));
    __m256i red[2];
    __m256i green[2];
    __m256i blue[2];
    for (uint32_t half = 0; half < 2; ++half) {
        const __m128i part = half == 0 ? _mm256_castsi256_si128(bytes) : _mm256_extracti128_si256(bytes, 1);
        // Luma is widened before the offset comes off, so a limited-range Y below 16 turns
        // negative instead of wrapping, as in the reference arithmetic.
        const __m256i luma = _mm256_sub_epi16(_mm256_cvtepu8_epi16(part), p_constants.m_lumaOffset);
        avx2YuvToRGBWords(p_constants, luma, p_cb[half], p_cr[half], red[half], green[half], blue[half]);
    }
    const __m256i redBytes = avx2PackInOrder(red[0], red[1]);
    const __m256i greenBytes = avx2PackInOrder(green[0], green[1]);
    const __m256i blueBytes = avx2PackInOrder(blue[0], blue[1]);
    // Green is the second byte in both pixel orders, so swapping the outer two channels is enough.
    const __m256i first = p_blueFirst ? blueBytes : redBytes;
    const __m256i third = p_blueFirst ? redBytes : blueBytes;
    // Gives each pixel a fourth byte of 255, the value the scalar code stores for 4-byte pixels.
    const __m256i opaque = _mm256_set1_epi8(-1);
    // Per 128-bit lane: pixels 0-7 | 16-23 and 8-15 | 24-31.
    const __m256i firstSecondLow = _mm256_unpacklo_epi8(first, greenBytes);
    const __m256i firstSecondHigh = _mm256_unpackhi_epi8(first, greenBytes);
    const __m256i thirdAlphaLow = _mm256_unpacklo_epi8(third, opaque);
    const __m256i thirdAlphaHigh = _mm256_unpackhi_epi8(third, opaque);
    const __m256i pixels0 = _mm256_unpacklo_epi16(firstSecondLow, thirdAlphaLow);    // 0-3 | 16-19
    const __m256i pixels4 = _mm256_unpackhi_epi16(firstSecondLow, thirdAlphaLow);    // 4-7 | 20-23
    const __m256i pixels8 = _mm256_unpacklo_epi16(firstSecondHigh, thirdAlphaHigh);  // 8-11 | 24-27
    const __m256i pixels12 = _mm256_unpackhi_epi16(firstSecondHigh, thirdAlphaHigh); // 12-15 | 28-31
    __m256i* out = reinterpret_cast<__m256i*>(p_rgb);
    // Selector 0x20 joins the low lanes of two vectors and 0x31 the high lanes, which turns the
    // lane-split groups into pixels 0-7, 8-15, 16-23 and 24-31. The four unaligned stores write
    // 128 bytes.
    _mm256_storeu_si256(out, _mm256_permute2x128_si256(pixels0, pixels4, 0x20));
    _mm256_storeu_si256(out + 1, _mm256_permute2x128_si256(pixels8, pixels12, 0x20));
    _mm256_storeu_si256(out + 2, _mm256_permute2x128_si256(pixels0, pixels4, 0x31));
    _mm256_storeu_si256(out + 3, _mm256_permute2x128_si256(pixels8, pixels12, 0x31));
}

// Chroma words of 16 blocks in order, each twice: pixels 0-15 and 16-31.
VEK_AVX2_FUNCTION void avx2SpreadChroma(__m256i p_blocks, __m256i p_pixels[2])
{
    // Swapping the middle quarters first makes up for the lane-wise unpacks: blocks 0-3 and 4-7
    // then sit in the low halves of the two lanes, and doubling them gives pixels 0-15 in order.
    const __m256i spread = _mm256_permute4x64_epi64(p_blocks, _MM_SHUFFLE(3, 1, 2, 0));
    p_pixels[0] = _mm256_unpacklo_epi16(spread, spread);
    p_pixels[1] = _mm256_unpackhi_epi16(spread, spread);
}

// Converts as many whole groups of 16 column pairs as fit and returns the number of pairs done,
// where the scalar code must take over. It assumes 4-byte pixels.
VEK_AVX2_FUNCTION uint32_t avx2ConvertYuvRowPair(const Avx2YuvToRGBConstants& p_constants, uint32_t p_columnPairs,
                                                 const uint8_t* p_y0, const uint8_t* p_y1, const uint8_t* p_u,
                                                 const uint8_t* p_v, uint8_t* p_row0, uint8_t* p_row1,
                                                 bool_t p_blueFirst, bool_t p_interleaved, bool_t p_uFirst)
{
    const __m256i bias = _mm256_set1_epi16(128);
    const __m256i lowBytes = _mm256_set1_epi16(0x00FF);
    // Rounds down to a multiple of 16: a width of 1930 has 965 pairs, of which 960 are done here
    // and 5 are left. Fewer than 16 pairs give 0.
    const uint32_t vectorPairs = p_columnPairs & ~15u;
    for (uint32_t pair = 0; pair < vectorPairs; pair += 16) {
        __m256i cb;
        __m256i cr;
        // The load must start at whichever chroma pointer is lower. From the other one, each word
        // would mix two blocks and the last load would run one byte too far.
        if (p_interleaved) {
            const __m256i pairs =
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>((p_uFirst ? p_u : p_v) + size_t(pair) * 2));
            // x86 is little-endian, so the low byte of each word is the first of the pair in
            // memory.
            const __m256i first = _mm256_and_si256(pairs, lowBytes);
            const __m256i second = _mm256_srli_epi16(pairs, 8);
            cb = p_uFirst ? first : second;
            cr = p_uFirst ? second : first;
        } else {
            cb = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p_u + pair)));
            cr = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p_v + pair)));
        }
        __m256i cbPixels[2];
        __m256i crPixels[2];
        avx2SpreadChroma(_mm256_sub_epi16(cb, bias), cbPixels);
        avx2SpreadChroma(_mm256_sub_epi16(cr, bias), crPixels);
        // 16 column pairs are 32 pixels, hence the steps of 2 luma bytes and 8 RGB bytes a pair.
        // Both rows use the same spread chroma.
        avx2ConvertYuvRow(p_constants, p_y0 + size_t(pair) * 2, cbPixels, crPixels, p_row0 + size_t(pair) * 8,
                          p_blueFirst);
        avx2ConvertYuvRow(p_constants, p_y1 + size_t(pair) * 2, cbPixels, crPixels, p_row1 + size_t(pair) * 8,
                          p_blueFirst);
    }
    return vectorPairs;
}

#undef VEK_AVX2_FUNCTION

}  // namespace

// Carries the same target attribute as the helpers, so they can be inlined into it. The constants
// are loaded once for the picture, and p_uFirst matters just for interleaved chroma.
__attribute__((target("avx2"))) void convertYUV420ToRGBAVX2(
    uint32_t p_width, uint32_t p_height, const uint8_t* p_y, const uint8_t* p_u, const uint8_t* p_v,
    uint32_t p_yStride, uint32_t p_uStride, uint32_t p_vStride, uint8_t* p_rgb, int64_t p_pitch,
    uint32_t p_colorSpaceIndex, uint32_t p_bytesPerPixel, bool_t p_blueFirst, bool_t p_interleaved, bool_t p_uFirst)
{
    Avx2YuvToRGBConstants constants;
    loadAvx2YuvToRGBConstants(p_colorSpaceIndex, constants);
    const uint32_t chromaStep = p_interleaved ? 2 : 1;
    for (uint32_t pair = 0; pair < p_height / 2; ++pair) {
        uint8_t* row0 = p_rgb + int64_t(2 * pair) * p_pitch;
        uint8_t* row1 = row0 + p_pitch;
        const uint8_t* y0 = p_y + size_t(2 * pair) * p_yStride;
        const uint8_t* y1 = y0 + p_yStride;
        const uint8_t* u = p_u + size_t(pair) * p_uStride;
        const uint8_t* v = p_v + size_t(pair) * p_vStride;
        // Other pixel sizes skip the vector step, because its stores write four bytes a pixel;
        // done is then 0 and the scalar code converts the full row pair.
        const uint32_t done = p_bytesPerPixel == 4 ? avx2ConvertYuvRowPair(constants, p_width / 2, y0, y1, u, v, row0,
                                                                           row1, p_blueFirst, p_interleaved, p_uFirst)
                                                   : 0;
        // Continues at column pair done with the same row starts, since it indexes from the row's
        // beginning. When done equals p_width / 2 its loop does not run.
        vek_convertYuv420PairsToRGB(p_colorSpaceIndex, y0, y1, u, v, chromaStep, row0, row1, p_bytesPerPixel,
                                    p_blueFirst, done, p_width / 2);
    }
}

}  // namespace vek

#endif
