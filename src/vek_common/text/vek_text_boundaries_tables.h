// Character properties used by the text boundaries (generated data in
// vek_text_boundaries_tables.cpp).
#ifndef VEK_COMMON_TEXT_VEK_TEXT_BOUNDARIES_TABLES_H
#define VEK_COMMON_TEXT_VEK_TEXT_BOUNDARIES_TABLES_H

#include <cstddef>
#include <cstdint>

namespace vek {

// Properties of one code point, 16 bits: Grapheme_Cluster_Break in bits 0-3,
// Word_Break in bits 4-8, Indic_Conjunct_Break in bits 9-10,
// Extended_Pictographic in bit 11.
struct TextBoundaryRange {
    uint32_t m_first;
    uint32_t m_last;
    uint16_t m_properties;
};

extern const char kTextBoundaryUnicodeVersion[];
// Code points below U+0080.
extern const uint16_t kTextBoundaryAsciiProperties[128];
// The rest: sorted, not overlapping; a code point in no range has 0.
extern const size_t kTextBoundaryRangeCount;
extern const TextBoundaryRange kTextBoundaryRanges[];

}  // namespace vek

#endif
