// YUV 4:2:0 to RGB with a vector step of 16 pixels of both rows for 4-byte
// pixels (SSE2): 16-bit multiply-adds give the reference arithmetic's 32-bit
// sums, rounding term included, so the bytes equal the portable kernel's.
#include "vek_picture/yuv/vek_yuv420_kernels.h"

#ifdef VEK_YUV420_X86

#include "vek_picture/yuv/vek_yuv420_reference.h"

#include <immintrin.h>

namespace vek {

namespace {

// Each vector repeats one pair of 16-bit factors four times, laid out for _mm_madd_epi16, which
// forms first * a + second * b as a 32-bit sum for each pair of words.
struct SseYuvToRGBConstants {
    // (Y scale, Cr to R), (Y scale, Cb to G), (Cr to G, 128), (Y scale, Cb to B).
    __m128i m_red;
    __m128i m_green;
    __m128i m_greenChroma;
    __m128i m_blue;
    __m128i m_lumaOffset;
};

void loadSseYuvToRGBConstants(uint32_t p_colorSpaceIndex, SseYuvToRGBConstants& p_constants)
{
    const int32_t* factors = kYuv420ToRGB[vek_getServedColorSpaceIndex(p_colorSpaceIndex)];
    // Puts p_first in the low word, to match the unpacks that place luma (or Cr, for
    // m_greenChroma) there. For (298, -54) the result is 0xFFCA012A.
    const auto pair = [](int32_t p_first, int32_t p_second) {
        return _mm_set1_epi32(int32_t((uint32_t(p_second) << 16) | (uint32_t(p_first) & 0xFFFF)));
    };
    p_constants.m_red = pair(factors[0], factors[1]);
    p_constants.m_green = pair(factors[0], factors[2]);
    // Cr takes the low word and the constant 1 the high word, so this pair yields the Cr part of
    // green plus the rounding 128 in one multiply-add.
    p_constants.m_greenChroma = pair(factors[3], 128);
    p_constants.m_blue = pair(factors[0], factors[4]);
    // Full-range indexes subtract 0, so both ranges run the same instructions.
    p_constants.m_lumaOffset = _mm_set1_epi16(vek_isLimitedRangeIndex(p_colorSpaceIndex) ? 16 : 0);
}

// R, G, B words of 8 pixels from their luma and chroma words (chroma - 128,
// one per pixel).
inline void sseYuvToRGBWords(const SseYuvToRGBConstants& p_constants, __m128i p_luma, __m128i p_cb, __m128i p_cr,
                             __m128i& p_red, __m128i& p_green, __m128i& p_blue)
{
    const __m128i round = _mm_set1_epi32(128);
    const __m128i one = _mm_set1_epi16(1);
    // Low holds pixels 0-3 and High pixels 4-7. A sum needs 32 bits, so eight pixels take two
    // vectors until finish narrows them again.
    const __m128i lumaCrLow = _mm_unpacklo_epi16(p_luma, p_cr);
    const __m128i lumaCrHigh = _mm_unpackhi_epi16(p_luma, p_cr);
    const __m128i lumaCbLow = _mm_unpacklo_epi16(p_luma, p_cb);
    const __m128i lumaCbHigh = _mm_unpackhi_epi16(p_luma, p_cb);
    const __m128i crOneLow = _mm_unpacklo_epi16(p_cr, one);
    const __m128i crOneHigh = _mm_unpackhi_epi16(p_cr, one);
    // Shifts out the 8 fraction bits with the sign kept, then narrows to signed words. Values
    // outside 0..255 survive here and are clamped later by the unsigned pack.
    const auto finish = [](__m128i p_low, __m128i p_high) {
        return _mm_packs_epi32(_mm_srai_epi32(p_low, 8), _mm_srai_epi32(p_high, 8));
    };
    // At index 2 with Y 16 and Cr -50, the sum is 0 - 20400 + 128 = -20272. It shifts to -80,
    // which ends up as byte 0.
    p_red = finish(_mm_add_epi32(_mm_madd_epi16(lumaCrLow, p_constants.m_red), round),
                   _mm_add_epi32(_mm_madd_epi16(lumaCrHigh, p_constants.m_red), round));
    // No round is added here: the second multiply-add already contains it, and adding it again
    // would make some greens one too high.
    p_green = finish(_mm_add_epi32(_mm_madd_epi16(lumaCbLow, p_constants.m_green),
                                   _mm_madd_epi16(crOneLow, p_constants.m_greenChroma)),
                     _mm_add_epi32(_mm_madd_epi16(lumaCbHigh, p_constants.m_green),
                                   _mm_madd_epi16(crOneHigh, p_constants.m_greenChroma)));
    // At index 1 with Y 200 and Cb 100, the sum is 51200 + 47500 + 128 = 98828. It shifts to 386,
    // which ends up as byte 255.
    p_blue = finish(_mm_add_epi32(_mm_madd_epi16(lumaCbLow, p_constants.m_blue), round),
                    _mm_add_epi32(_mm_madd_epi16(lumaCbHigh, p_constants.m_blue), round));
}

// One row of 16 pixels: Y bytes, and the 8 chroma words of its blocks.
inline void sseConvertYuvRow(const SseYuvToRGBConstants& p_constants, const uint8_t* p_y, __m128i p_cb, __m128i p_cr,
                             uint8_t* p_rgb, bool_t p_blueFirst)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p_y));
    // Interleaving with zero widens the bytes to words; SSE2 has no direct widening instruction.
    // The subtraction is done on signed words, so Y below the offset goes negative.
    const __m128i lumaLow = _mm_sub_epi16(_mm_unpacklo_epi8(bytes, zero), p_constants.m_lumaOffset);
    const __m128i lumaHigh = _mm_sub_epi16(_mm_unpackhi_epi8(bytes, zero), p_constants.m_lumaOffset);
    __m128i red[2];
    __m128i green[2];
    __m128i blue[2];
    // Unpacking a chroma vector with itself doubles each word, giving both pixels of a block the
    // same chroma. Blocks 0-3 serve pixels 0-7 and blocks 4-7 serve pixels 8-15.
    sseYuvToRGBWords(p_constants, lumaLow, _mm_unpacklo_epi16(p_cb, p_cb), _mm_unpacklo_epi16(p_cr, p_cr), red[0],
                     green[0], blue[0]);
    sseYuvToRGBWords(p_constants, lumaHigh, _mm_unpackhi_epi16(p_cb, p_cb), _mm_unpackhi_epi16(p_cr, p_cr), red[1],
                     green[1], blue[1]);
    // Saturates to 0..255 and joins the halves. A 128-bit register is a single lane, so the bytes
    // are already in pixel order and need no permute.
    const __m128i redBytes = _mm_packus_epi16(red[0], red[1]);
    const __m128i greenBytes = _mm_packus_epi16(green[0], green[1]);
    const __m128i blueBytes = _mm_packus_epi16(blue[0], blue[1]);
    const __m128i first = p_blueFirst ? blueBytes : redBytes;
    const __m128i third = p_blueFirst ? redBytes : blueBytes;
    const __m128i opaque = _mm_set1_epi8(-1);
    // Two rounds of interleaving build the pixels: bytes first into (first, green) and (third,
    // 255) pairs, then those pairs as 16-bit units into 4-byte pixels.
    const __m128i firstSecondLow = _mm_unpacklo_epi8(first, greenBytes);
    const __m128i firstSecondHigh = _mm_unpackhi_epi8(first, greenBytes);
    const __m128i thirdAlphaLow = _mm_unpacklo_epi8(third, opaque);
    const __m128i thirdAlphaHigh = _mm_unpackhi_epi8(third, opaque);
    __m128i* out = reinterpret_cast<__m128i*>(p_rgb);
    // The stores cover pixels 0-3, 4-7, 8-11 and 12-15, 64 bytes in all, with no alignment
    // demanded of p_rgb.
    _mm_storeu_si128(out, _mm_unpacklo_epi16(firstSecondLow, thirdAlphaLow));
    _mm_storeu_si128(out + 1, _mm_unpackhi_epi16(firstSecondLow, thirdAlphaLow));
    _mm_storeu_si128(out + 2, _mm_unpacklo_epi16(firstSecondHigh, thirdAlphaHigh));
    _mm_storeu_si128(out + 3, _mm_unpackhi_epi16(firstSecondHigh, thirdAlphaHigh));
}

// Column pairs of one row pair: returns how many the vector step took.
uint32_t sseConvertYuvRowPair(const SseYuvToRGBConstants& p_constants, uint32_t p_columnPairs, const uint8_t* p_y0,
                              const uint8_t* p_y1, const uint8_t* p_u, const uint8_t* p_v, uint8_t* p_row0,
                              uint8_t* p_row1, bool_t p_blueFirst, bool_t p_interleaved, bool_t p_uFirst)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i bias = _mm_set1_epi16(128);
    const __m128i lowBytes = _mm_set1_epi16(0x00FF);
    // Rounds down to a multiple of 8: a width of 30 has 15 pairs, so 8 are done here and 7 are
    // left to the scalar code.
    const uint32_t vectorPairs = p_columnPairs & ~7u;
    for (uint32_t pair = 0; pair < vectorPairs; pair += 8) {
        __m128i cb;
        __m128i cr;
        if (p_interleaved) {
            // Reads 16 bytes, eight chroma pairs, from the lower of the two chroma pointers, so
            // that each 16-bit word holds the U and V of one block.
            const __m128i pairs =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>((p_uFirst ? p_u : p_v) + size_t(pair) * 2));
            const __m128i first = _mm_and_si128(pairs, lowBytes);
            const __m128i second = _mm_srli_epi16(pairs, 8);
            cb = p_uFirst ? first : second;
            cr = p_uFirst ? second : first;
        } else {
            // Loads just 8 bytes from each plane, one for each block of this step. A full 16-byte
            // load could read past the end of the last chroma row.
            cb = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p_u + pair)), zero);
            cr = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p_v + pair)), zero);
        }
        // The bias comes off once here, before both luma rows use the words, giving the range
        // -128..127 that the factors expect.
        cb = _mm_sub_epi16(cb, bias);
        cr = _mm_sub_epi16(cr, bias);
        sseConvertYuvRow(p_constants, p_y0 + size_t(pair) * 2, cb, cr, p_row0 + size_t(pair) * 8, p_blueFirst);
        sseConvertYuvRow(p_constants, p_y1 + size_t(pair) * 2, cb, cr, p_row1 + size_t(pair) * 8, p_blueFirst);
    }
    return vectorPairs;
}

}  // namespace

// Runs the vector step and then the scalar remainder on each row pair, so a row is finished before
// the next begins. SSE2 belongs to the x86-64 baseline, so no target attribute is needed there.
void convertYUV420ToRGBSSE2(uint32_t p_width, uint32_t p_height, const uint8_t* p_y, const uint8_t* p_u,
                            const uint8_t* p_v, uint32_t p_yStride, uint32_t p_uStride, uint32_t p_vStride,
                            uint8_t* p_rgb, int64_t p_pitch, uint32_t p_colorSpaceIndex, uint32_t p_bytesPerPixel,
                            bool_t p_blueFirst, bool_t p_interleaved, bool_t p_uFirst)
{
    SseYuvToRGBConstants constants;
    loadSseYuvToRGBConstants(p_colorSpaceIndex, constants);
    const uint32_t chromaStep = p_interleaved ? 2 : 1;
    for (uint32_t pair = 0; pair < p_height / 2; ++pair) {
        // row0 moves by a signed distance, so a negative p_pitch works; the YUV strides are
        // unsigned and those planes run forward.
        uint8_t* row0 = p_rgb + int64_t(2 * pair) * p_pitch;
        uint8_t* row1 = row0 + p_pitch;
        const uint8_t* y0 = p_y + size_t(2 * pair) * p_yStride;
        const uint8_t* y1 = y0 + p_yStride;
        const uint8_t* u = p_u + size_t(pair) * p_uStride;
        const uint8_t* v = p_v + size_t(pair) * p_vStride;
        // The vector step writes 4-byte pixels. For any other size done stays 0 and the scalar
        // call below converts the whole width.
        const uint32_t done = p_bytesPerPixel == 4 ? sseConvertYuvRowPair(constants, p_width / 2, y0, y1, u, v, row0,
                                                                          row1, p_blueFirst, p_interleaved, p_uFirst)
                                                   : 0;
        // Takes pairs from done up to p_width / 2. Its results match the vector step's, so no seam
        // shows at the column where they meet.
        vek_convertYuv420PairsToRGB(p_colorSpaceIndex, y0, y1, u, v, chromaStep, row0, row1, p_bytesPerPixel,
                                    p_blueFirst, done, p_width / 2);
    }
}

}  // namespace vek

#endif
