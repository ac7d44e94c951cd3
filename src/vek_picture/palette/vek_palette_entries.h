// Decoding and encoding of single palette entries: the little-endian
// luminance, packed, byte, 16-bit and float layouts a palette converts
// between.
#ifndef VEK_PICTURE_PALETTE_VEK_PALETTE_ENTRIES_H
#define VEK_PICTURE_PALETTE_VEK_PALETTE_ENTRIES_H

#include "vek_common/base/vek_types.h"
#include "vek_common/graphics/vek_pixel_format.h"

#include <cstdint>

namespace vek {

enum PaletteEntryKindEnum : uint32_t {
    VEK_PALETTE_ENTRY_INTEGER = 0,
    VEK_PALETTE_ENTRY_FLOAT = 1,
    VEK_PALETTE_ENTRY_DOUBLE = 2,
};

// Where the R, G, B and A values of one entry lie. Integer layouts are
// either packed (one value of m_entryBytes taken apart with m_shifts) or
// samples of m_sampleBytes at the sample positions m_positions (-1 for a
// channel the layout lacks). A luminance layout has R only.
struct PaletteEntryLayout {
    PaletteEntryKindEnum m_kind;
    uint32_t m_entryBytes;
    uint32_t m_sampleBytes;
    bool_t m_packed;
    bool_t m_luminance;
    bool_t m_hasAlpha;
    int32_t m_positions[4];
    uint32_t m_shifts[4];
    // Integer widths; a layout without alpha gives A the width of R.
    uint32_t m_widths[4];
};

// The layout of p_format, or false when palettes do not convert it.
bool_t vek_getPaletteEntryLayout(const PixelFormatDescriptor& p_descriptor, PaletteEntryLayout& p_layout);

// Re-encodes p_count entries from p_src (p_srcLayout) into p_dst
// (p_dstLayout). Bytes of an X sample in the destination keep their value.
void vek_convertPaletteEntries(const uint8_t* p_src, const PaletteEntryLayout& p_srcLayout, uint8_t* p_dst,
                               const PaletteEntryLayout& p_dstLayout, uint32_t p_count);

}  // namespace vek

#endif
