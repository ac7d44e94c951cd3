// RGB to YUV 4:2:0 with a vector step of 4 pixels of both rows for 4-byte
// pixels (SSE2; SSSE3 forms the pair sums with horizontal adds). All
// products and sums are the reference arithmetic's, in 32-bit lanes.
#include "vek_picture/yuv/vek_yuv420_kernels.h"

#ifdef VEK_YUV420_X86

#include "vek_picture/yuv/vek_yuv420_reference.h"
#include "vek_picture/yuv/vek_yuv420_vector.h"

#include <immintrin.h>

#include <cstring>

namespace vek {

namespace {

// The constants of one conversion, as vectors.
struct SseRGBToYuvConstants {
    // Row 0 holds the luma factors, row 1 those of U and row 2 those of V. A factor is split so
    // that 2 x high + low gives it back, because a signed 16-bit word ends at 32767: 40254 does
    // not fit, but 2 x 20127 + 0 does.
    __m128i m_high[3];
    __m128i m_low[3];
    __m128i m_lumaOffset;
};

// The channel order is settled here, through the matrix, so the vector loop treats blue-first and
// red-first pixels alike.
void loadSseRGBToYuvConstants(uint32_t p_colorSpaceIndex, bool_t p_blueFirst, SseRGBToYuvConstants& p_constants)
{
    int32_t matrix[3][3];
    vek_getYuv420Matrix(p_colorSpaceIndex, p_blueFirst, matrix);
    Yuv420RowHalves halves;
    vek_getYuv420RowHalves(matrix, halves);
    for (uint32_t row = 0; row < 3; ++row) {
        // The load takes 16 bytes, so each row of halves must supply eight words, four for each of
        // two pixels. It needs no alignment.
        p_constants.m_high[row] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(halves.m_high[row]));
        p_constants.m_low[row] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(halves.m_low[row]));
    }
    p_constants.m_lumaOffset = _mm_set1_epi32(vek_isLimitedRangeIndex(p_colorSpaceIndex) ? 16 : 0);
}

// Two pixels' words against one matrix row: the halves of each pixel's sum.
inline __m128i sseRowProducts(__m128i p_words, __m128i p_high, __m128i p_low)
{
    // The multiply-add leaves two 32-bit lanes per pixel, words 0 and 1 in one, words 2 and 3 in
    // the other; the pair sums join them later. Doubling the high part undoes the split: 255 x
    // 20127 = 5132385, doubled 10264770, which is 255 x 40254.
    return _mm_add_epi32(_mm_slli_epi32(_mm_madd_epi16(p_words, p_high), 1), _mm_madd_epi16(p_words, p_low));
}

// (a0 + a1, a2 + a3, b0 + b1, b2 + b3).
inline __m128i ssePairSums(__m128i p_a, __m128i p_b)
{
    const __m128 a = _mm_castsi128_ps(p_a);
    const __m128 b = _mm_castsi128_ps(p_b);
    // Gathers the even lanes (a0, a2, b0, b2) and the odd lanes (a1, a3, b1, b3) and adds them.
    // The float shuffle serves because it picks lanes from two registers; the casts change no
    // bits.
    return _mm_add_epi32(_mm_castps_si128(_mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0))),
                         _mm_castps_si128(_mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1))));
}

// Gives the same lanes in the same order as ssePairSums, so either can be the template argument.
// It may run only where SSSE3 is present.
__attribute__((target("ssse3"))) inline __m128i ssse3PairSums(__m128i p_a, __m128i p_b)
{
    return _mm_hadd_epi32(p_a, p_b);
}

inline __m128i sseRound(__m128i p_sums)
{
    // Adds half of 65536 before the shift, so sums round to nearest with halves going up: 98304
    // (1.5) gives 2 and -98304 gives -1. The shift must be arithmetic, since chroma sums can be
    // negative.
    return _mm_srai_epi32(_mm_add_epi32(p_sums, _mm_set1_epi32(32768)), 16);
}

// The words of four pixels' block averages: (block 0 | block 1).
inline __m128i sseBlockAverages(__m128i p_row0Low, __m128i p_row0High, __m128i p_row1Low, __m128i p_row1High)
{
    // Samples are at most 255, so the sum of four is at most 1020 and cannot overflow a word.
    const __m128i low = _mm_add_epi16(p_row0Low, p_row1Low);
    const __m128i high = _mm_add_epi16(p_row0High, p_row1High);
    // Moves the second pixel's words onto the first's; only the low 8 bytes of the result are
    // meaningful, and the unpack below keeps just those.
    const __m128i block0 = _mm_add_epi16(low, _mm_srli_si128(low, 8));
    const __m128i block1 = _mm_add_epi16(high, _mm_srli_si128(high, 8));
    // The division by 4 truncates, as the scalar arithmetic does: a sum of 7 gives 1. Rounding
    // here would make the chroma differ between kernels.
    return _mm_srli_epi16(_mm_unpacklo_epi64(block0, block1), 2);
}

// p_luma: Y of row 0 pixels 0-3, row 1 pixels 0-3 (32-bit lanes each);
// p_chroma: U0, U1, V0, V1.
inline void sseStoreBlocks(__m128i p_luma0, __m128i p_luma1, __m128i p_chroma, uint8_t* p_y0, uint8_t* p_y1,
                           uint8_t* p_u, uint8_t* p_v, bool_t p_interleaved, bool_t p_uFirst)
{
    // The two packs also clamp to 0-255: 271 becomes 255 and -3 becomes 0. Bytes 0-3 are then row
    // 0 and bytes 4-7 row 1.
    const __m128i luma = _mm_packus_epi16(_mm_packs_epi32(p_luma0, p_luma1), _mm_setzero_si128());
    const uint32_t row0 = static_cast<uint32_t>(_mm_cvtsi128_si32(luma));
    const uint32_t row1 = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(luma, 4)));
    // Copies exactly four bytes to an address of any alignment, so nothing beyond the block is
    // overwritten.
    std::memcpy(p_y0, &row0, 4);
    std::memcpy(p_y1, &row1, 4);
    // Bytes are now U0, U1, V0, V1, so in little-endian order the low 16 bits are the U pair.
    const __m128i chroma = _mm_packus_epi16(_mm_packs_epi32(p_chroma, p_chroma), _mm_setzero_si128());
    if (!p_interleaved) {
        const uint32_t bytes = static_cast<uint32_t>(_mm_cvtsi128_si32(chroma));
        const uint16_t u = static_cast<uint16_t>(bytes);
        const uint16_t v = static_cast<uint16_t>(bytes >> 16);
        std::memcpy(p_u, &u, 2);
        std::memcpy(p_v, &v, 2);
        return;
    }
    // Shifting by two bytes puts V0 under U0 and V1 under U1; the unpack then yields U0 V0 U1 V1,
    // or V0 U0 V1 U1 when V leads.
    const __m128i later = _mm_srli_si128(chroma, 2);
    const __m128i pairs = p_uFirst ? _mm_unpacklo_epi8(chroma, later) : _mm_unpacklo_epi8(later, chroma);
    const uint32_t bytes = static_cast<uint32_t>(_mm_cvtsi128_si32(pairs));
    // One write covers both planes, starting at whichever sample comes first in memory. The other
    // pointer is not used, so it must lie one byte further on.
    std::memcpy(p_uFirst ? p_u : p_v, &bytes, 4);
}

// Column pairs of one row pair: returns how many the vector step took.
template <__m128i (*PairSums)(__m128i, __m128i)>
__attribute__((always_inline)) inline uint32_t sseConvertRowPair(
    const SseRGBToYuvConstants& p_constants, uint32_t p_columnPairs, const uint8_t* p_row0, const uint8_t* p_row1,
    uint8_t* p_y0, uint8_t* p_y1, uint8_t* p_u, uint8_t* p_v, bool_t p_interleaved, bool_t p_uFirst)
{
    const __m128i zero = _mm_setzero_si128();
    // A step takes two column pairs, so the count is rounded down to even: 7 pairs give 6, and the
    // last is left to the caller.
    const uint32_t vectorPairs = p_columnPairs & ~1u;
    const uint32_t chromaStep = p_interleaved ? 2 : 1;
    for (uint32_t pair = 0; pair < vectorPairs; pair += 2) {
        // A column pair is 8 bytes, so the 16-byte load covers pairs pair and pair + 1, both
        // inside the row. The cast comes before the product to keep it from wrapping at 32 bits.
        const __m128i pixels0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p_row0 + size_t(pair) * 8));
        const __m128i pixels1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p_row1 + size_t(pair) * 8));
        const __m128i row0Low = _mm_unpacklo_epi8(pixels0, zero);
        const __m128i row0High = _mm_unpackhi_epi8(pixels0, zero);
        const __m128i row1Low = _mm_unpacklo_epi8(pixels1, zero);
        const __m128i row1High = _mm_unpackhi_epi8(pixels1, zero);
        const __m128i& high = p_constants.m_high[0];
        const __m128i& low = p_constants.m_low[0];
        const __m128i luma0 = _mm_add_epi32(
            sseRound(PairSums(sseRowProducts(row0Low, high, low), sseRowProducts(row0High, high, low))),
            p_constants.m_lumaOffset);
        const __m128i luma1 = _mm_add_epi32(
            sseRound(PairSums(sseRowProducts(row1Low, high, low), sseRowProducts(row1High, high, low))),
            p_constants.m_lumaOffset);
        const __m128i averages = sseBlockAverages(row0Low, row0High, row1Low, row1High);
        // The same averages meet the U row first and the V row second, which gives the lane order
        // U0, U1, V0, V1 that sseStoreBlocks expects.
        const __m128i chroma = _mm_add_epi32(
            sseRound(PairSums(sseRowProducts(averages, p_constants.m_high[1], p_constants.m_low[1]),
                              sseRowProducts(averages, p_constants.m_high[2], p_constants.m_low[2]))),
            _mm_set1_epi32(128));
        sseStoreBlocks(luma0, luma1, chroma, p_y0 + size_t(pair) * 2, p_y1 + size_t(pair) * 2,
                       p_u + size_t(pair) * chromaStep, p_v + size_t(pair) * chromaStep, p_interleaved, p_uFirst);
    }
    return vectorPairs;
}

// Walks the row pairs, lets the vector step take what it can and finishes each pair with scalar
// code. The pair sum is a template argument, so both instruction sets share this loop without an
// indirect call.
template <__m128i (*PairSums)(__m128i, __m128i)>
__attribute__((always_inline)) inline void sseConvertRGBToYUV420(
    uint32_t p_width, uint32_t p_height, const uint8_t* p_rgb, int64_t p_pitch, uint8_t* p_y, uint8_t* p_u,
    uint8_t* p_v, uint32_t p_yStride, uint32_t p_uStride, uint32_t p_vStride, uint32_t p_colorSpaceIndex,
    uint32_t p_bytesPerPixel, bool_t p_blueFirst, bool_t p_interleaved, bool_t p_uFirst)
{
    int32_t matrix[3][3];
    // The plain matrix is needed beside the vector constants because the scalar tail works from
    // it.
    vek_getYuv420Matrix(p_colorSpaceIndex, p_blueFirst, matrix);
    const bool_t limitedRange = vek_isLimitedRangeIndex(p_colorSpaceIndex);
    SseRGBToYuvConstants constants;
    loadSseRGBToYuvConstants(p_colorSpaceIndex, p_blueFirst, constants);
    const uint32_t chromaStep = p_interleaved ? 2 : 1;
    for (uint32_t pair = 0; pair < p_height / 2; ++pair) {
        // The signed 64-bit product lets a negative pitch walk backwards through memory: with
        // pitch -64, pair 1 starts 128 bytes before p_rgb.
        const uint8_t* row0 = p_rgb + int64_t(2 * pair) * p_pitch;
        const uint8_t* row1 = row0 + p_pitch;
        uint8_t* y0 = p_y + size_t(2 * pair) * p_yStride;
        uint8_t* y1 = y0 + p_yStride;
        uint8_t* u = p_u + size_t(pair) * p_uStride;
        uint8_t* v = p_v + size_t(pair) * p_vStride;
        // With 3-byte pixels the count stays 0 and the scalar call converts the whole row pair.
        const uint32_t done = p_bytesPerPixel == 4 ? sseConvertRowPair<PairSums>(constants, p_width / 2, row0, row1, y0,
                                                                                 y1, u, v, p_interleaved, p_uFirst)
                                                   : 0;
        // Resumes at the first pair not yet done: a width of 10 has 5 pairs, the vector step takes
        // 4 and this call the last.
        vek_convertRGBPairsToYuv420(matrix, limitedRange, row0, row1, p_bytesPerPixel, y0, y1, u, v, chromaStep, done,
                                    p_width / 2);
    }
}

}  // namespace

void convertRGBToYUV420SSE2(uint32_t p_width, uint32_t p_height, const uint8_t* p_rgb, int64_t p_pitch,
                            uint8_t* p_y, uint8_t* p_u, uint8_t* p_v, uint32_t p_yStride, uint32_t p_uStride,
                            uint32_t p_vStride, uint32_t p_colorSpaceIndex, uint32_t p_bytesPerPixel,
                            bool_t p_blueFirst, bool_t p_interleaved, bool_t p_uFirst)
{
    sseConvertRGBToYUV420<ssePairSums>(p_width, p_height, p_rgb, p_pitch, p_y, p_u, p_v, p_yStride, p_uStride,
                                       p_vStride, p_colorSpaceIndex, p_bytesPerPixel, p_blueFirst, p_interleaved,
                                       p_uFirst);
}

// The ssse3 target covers this function, and flatten asks for the shared loop to be inlined into
// it, so the horizontal add can be inlined as well. Call it only after isSSSE3Supported.
__attribute__((target("ssse3"), flatten)) void convertRGBToYUV420SSSE3(
    uint32_t p_width, uint32_t p_height, const uint8_t* p_rgb, int64_t p_pitch, uint8_t* p_y, uint8_t* p_u,
    uint8_t* p_v, uint32_t p_yStride, uint32_t p_uStride, uint32_t p_vStride, uint32_t p_colorSpaceIndex,
    uint32_t p_bytesPerPixel, bool_t p_blueFirst, bool_t p_interleaved, bool_t p_uFirst)
{
    sseConvertRGBToYUV420<ssse3PairSums>(p_width, p_height, p_rgb, p_pitch, p_y, p_u, p_v, p_yStride, p_uStride,
                                         p_vStride, p_colorSpaceIndex, p_bytesPerPixel, p_blueFirst, p_interleaved,
                                         p_uFirst);
}

}  // namespace vek

#endif
