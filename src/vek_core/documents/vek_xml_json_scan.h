// Byte scanning shared by the XML and JSON parsers and writers: UTF-8 lead
// bytes and runs of bytes that need no attention, eight at a time.
#ifndef VEK_CORE_DOCUMENTS_VEK_XML_JSON_SCAN_H
#define VEK_CORE_DOCUMENTS_VEK_XML_JSON_SCAN_H

#include "vek_common/base/vek_types.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vek {

// Byte length of the UTF-8 character that starts with p_lead; 0 for a byte
// that starts none (a continuation byte, or 0xF8 to 0xFF).
inline size_t vek_utf8LengthOfLead(unsigned char p_lead)
{
    if (p_lead < 0x80) {
        return 1;
    }
    if (p_lead < 0xC0) {
        return 0;
    }
    if (p_lead < 0xE0) {
        return 2;
    }
    if (p_lead < 0xF0) {
        return 3;
    }
    return p_lead < 0xF8 ? 4 : 0;
}

// Byte length of the UTF-8 character at p_at: 0 when its lead starts none
// or a byte of it before p_end is no continuation byte (a lead must not
// swallow the quote or bracket after it). A character that p_end cuts
// keeps its full length.
inline size_t vek_utf8LengthAt(const char* p_at, const char* p_end)
{
    const size_t length = vek_utf8LengthOfLead(static_cast<unsigned char>(*p_at));
    const size_t present = length < static_cast<size_t>(p_end - p_at) ? length : static_cast<size_t>(p_end - p_at);
    for (size_t index = 1; index < present; ++index) {
        if ((static_cast<unsigned char>(p_at[index]) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return length;
}

namespace xml_json_scan {

const uint64_t kOnes = 0x0101010101010101ull;
const uint64_t kHighBits = 0x8080808080808080ull;

// High bit of each byte of p_word that equals p_byte (exact for the lowest
// such byte, which is all the callers look at).
inline uint64_t bytesEqual(uint64_t p_word, unsigned char p_byte)
{
    uint64_t x = p_word ^ (kOnes * p_byte);
    return (x - kOnes) & ~x & kHighBits;
}

// High bit of each byte of p_word that equals p_byte, exact for every byte.
inline uint64_t bytesExactlyEqual(uint64_t p_word, unsigned char p_byte)
{
    const uint64_t low = ~kHighBits;
    uint64_t x = p_word ^ (kOnes * p_byte);
    return ~(((x & low) + low) | x) & kHighBits;
}

inline uint64_t stopMask(uint64_t)
{
    return 0;
}

template <typename... Rest>
inline uint64_t stopMask(uint64_t p_word, char p_first, Rest... p_rest)
{
    return bytesEqual(p_word, static_cast<unsigned char>(p_first)) | stopMask(p_word, p_rest...);
}

inline bool isStop(char)
{
    return false;
}

template <typename... Rest>
inline bool isStop(char p_byte, char p_first, Rest... p_rest)
{
    return p_byte == p_first || isStop(p_byte, p_rest...);
}

#if defined(__SSE2__)
// Sixteen bytes at a time where the processor has the instructions: a bit
// per byte of p_chunk that equals one of the stops.
inline __m128i equalAny(__m128i)
{
    return _mm_setzero_si128();
}

template <typename... Rest>
inline __m128i equalAny(__m128i p_chunk, char p_first, Rest... p_rest)
{
    return _mm_or_si128(_mm_cmpeq_epi8(p_chunk, _mm_set1_epi8(p_first)), equalAny(p_chunk, p_rest...));
}

inline __m128i load16(const char* p_at)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p_at));
}

#endif

}  // namespace xml_json_scan

// The first byte in [p_pos, p_end) that is one of p_stops or not ASCII;
// p_end when there is none. Reads nothing at or past p_end.
template <typename... Stops>
inline const char* vek_findScanStop(const char* p_pos, const char* p_end, Stops... p_stops)
{
    using namespace xml_json_scan;
#if defined(__SSE2__)
    while (p_end - p_pos >= 16) {
        __m128i chunk = load16(p_pos);
        int mask = _mm_movemask_epi8(_mm_or_si128(equalAny(chunk, p_stops...), chunk));
        if (mask != 0) {
            return p_pos + __builtin_ctz(static_cast<unsigned>(mask));
        }
        p_pos += 16;
    }
#endif
    while (p_end - p_pos >= 8) {
        uint64_t word;
        std::memcpy(&word, p_pos, 8);
        uint64_t mask = (stopMask(word, p_stops...) | word) & kHighBits;
        if (mask != 0) {
            return p_pos + (__builtin_ctzll(mask) >> 3);
        }
        p_pos += 8;
    }
    while (p_pos < p_end && static_cast<unsigned char>(*p_pos) < 0x80 && !isStop(*p_pos, p_stops...)) {
        ++p_pos;
    }
    return p_pos;
}

// The first byte in [p_pos, p_end) that is one of p_stops; p_end when
// there is none. Bytes that are not ASCII pass like any other.
template <typename... Stops>
inline const char* vek_findFirstOf(const char* p_pos, const char* p_end, Stops... p_stops)
{
    using namespace xml_json_scan;
#if defined(__SSE2__)
    while (p_end - p_pos >= 16) {
        int mask = _mm_movemask_epi8(equalAny(load16(p_pos), p_stops...));
        if (mask != 0) {
            return p_pos + __builtin_ctz(static_cast<unsigned>(mask));
        }
        p_pos += 16;
    }
#endif
    while (p_end - p_pos >= 8) {
        uint64_t word;
        std::memcpy(&word, p_pos, 8);
        uint64_t mask = stopMask(word, p_stops...) & kHighBits;
        if (mask != 0) {
            return p_pos + (__builtin_ctzll(mask) >> 3);
        }
        p_pos += 8;
    }
    while (p_pos < p_end && !isStop(*p_pos, p_stops...)) {
        ++p_pos;
    }
    return p_pos;
}

// The same for a control byte (below 0x20) or one of p_stops.
template <typename... Stops>
inline const char* vek_findControlOrFirstOf(const char* p_pos, const char* p_end, Stops... p_stops)
{
    using namespace xml_json_scan;
#if defined(__SSE2__)
    const __m128i lastControl = _mm_set1_epi8(0x1F);
    while (p_end - p_pos >= 16) {
        __m128i chunk = load16(p_pos);
        __m128i control = _mm_cmpeq_epi8(_mm_max_epu8(chunk, lastControl), lastControl);
        int mask = _mm_movemask_epi8(_mm_or_si128(equalAny(chunk, p_stops...), control));
        if (mask != 0) {
            return p_pos + __builtin_ctz(static_cast<unsigned>(mask));
        }
        p_pos += 16;
    }
#endif
    while (p_end - p_pos >= 8) {
        uint64_t word;
        std::memcpy(&word, p_pos, 8);
        uint64_t control = (word - kOnes * 0x20) & ~word;
        uint64_t mask = (stopMask(word, p_stops...) | control) & kHighBits;
        if (mask != 0) {
            return p_pos + (__builtin_ctzll(mask) >> 3);
        }
        p_pos += 8;
    }
    while (p_pos < p_end && static_cast<unsigned char>(*p_pos) >= 0x20 && !isStop(*p_pos, p_stops...)) {
        ++p_pos;
    }
    return p_pos;
}

// Copies the bytes of [p_from, p_from + p_length) to p_to up to the first
// word in which p_marked finds a byte (its mask of eight bytes is not 0),
// eight bytes at a time; the last word may overlap the one before, texts of
// 4 to 7 bytes are looked at as their first and last four. Returns how many
// bytes it copied: all, or a prefix that ends before a marked byte (0 for
// texts shorter than 4 bytes). Writes nothing past p_to + p_length.
template <typename Marked>
inline size_t vek_copyUnmarkedWords(const char* p_from, size_t p_length, char* p_to, Marked p_marked)
{
    if (p_length < 8) {
        if (p_length < 4) {
            return 0;
        }
        uint32_t head;
        uint32_t tail;
        std::memcpy(&head, p_from, 4);
        std::memcpy(&tail, p_from + p_length - 4, 4);
        if (p_marked(static_cast<uint64_t>(head) | (static_cast<uint64_t>(tail) << 32)) != 0) {
            return 0;
        }
        std::memcpy(p_to, &head, 4);
        std::memcpy(p_to + p_length - 4, &tail, 4);
        return p_length;
    }
    size_t done = 0;
    for (; done + 8 <= p_length; done += 8) {
        uint64_t word;
        std::memcpy(&word, p_from + done, 8);
        if (p_marked(word) != 0) {
            return done;
        }
        std::memcpy(p_to + done, &word, 8);
    }
    if (done < p_length) {
        uint64_t word;
        std::memcpy(&word, p_from + p_length - 8, 8);
        if (p_marked(word) != 0) {
            return done;
        }
        std::memcpy(p_to + p_length - 8, &word, 8);
    }
    return p_length;
}

// Past the blanks, line feeds, carriage returns and tabs at p_pos.
inline const char* vek_skipWhiteSpace(const char* p_pos, const char* p_end)
{
    using namespace xml_json_scan;
#if defined(__SSE2__)
    while (p_end - p_pos >= 16) {
        int blank = _mm_movemask_epi8(equalAny(load16(p_pos), ' ', '\n', '\r', '\t'));
        if (blank != 0xFFFF) {
            return p_pos + __builtin_ctz(static_cast<unsigned>(~blank));
        }
        p_pos += 16;
    }
#endif
    while (p_end - p_pos >= 8) {
        uint64_t word;
        std::memcpy(&word, p_pos, 8);
        uint64_t blank = bytesExactlyEqual(word, ' ') | bytesExactlyEqual(word, '\n') | bytesExactlyEqual(word, '\r') |
                         bytesExactlyEqual(word, '\t');
        uint64_t other = ~blank & kHighBits;
        if (other != 0) {
            return p_pos + (__builtin_ctzll(other) >> 3);
        }
        p_pos += 8;
    }
    while (p_pos < p_end && (*p_pos == ' ' || *p_pos == '\n' || *p_pos == '\r' || *p_pos == '\t')) {
        ++p_pos;
    }
    return p_pos;
}

}  // namespace vek

#endif
