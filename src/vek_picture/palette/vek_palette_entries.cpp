/*
 * Translates colour table entries between pixel formats by way of four channel values in red,
 * green, blue, alpha order. A format is first resolved to a layout, either separate samples at
 * given positions or bit fields packed into one little-endian word. The conversion then decodes
 * each entry by the source layout, changes the values to the destination's kind and width, and
 * encodes them. Absent alpha is supplied as full during decoding, so the later steps treat the
 * four channels alike. A layout must have been accepted before it is used for converting.
 */
#include "vek_picture/palette/vek_palette_entries.h"

#include <cstring>

namespace vek {

namespace {

// Sample positions of R, G, B, A in the eight channel orders RGBA, RGBX,
// ARGB, XRGB, BGRA, BGRX, ABGR, XBGR (-1: absent or X).
const int32_t kEntryOrderPositions[8][4] = {{0, 1, 2, 3},  {0, 1, 2, -1}, {1, 2, 3, 0},  {1, 2, 3, -1},
                                       {2, 1, 0, 3},  {2, 1, 0, -1}, {3, 2, 1, 0},  {3, 2, 1, -1}};

// Width 64 is handled apart because a 64-bit shift by 64 is undefined; it occurs for the double
// layout of 8-byte samples. Width 8 gives 255 and width 0 gives 0.
uint64_t largestEntryValue(uint32_t p_width)
{
    return p_width >= 64 ? ~uint64_t(0) : (uint64_t(1) << p_width) - 1u;
}

// p_sampleCount includes an unused X sample, so RGBX entries take 4 samples though only 3 have a
// position. Absent channels get a width too, since decoding still gives them a value to be scaled.
void setEntrySamples(PaletteEntryLayout& p_layout, PaletteEntryKindEnum p_kind, uint32_t p_sampleBytes,
                const int32_t (&p_positions)[4], uint32_t p_sampleCount)
{
    p_layout.m_kind = p_kind;
    p_layout.m_sampleBytes = p_sampleBytes;
    p_layout.m_entryBytes = p_sampleBytes * p_sampleCount;
    p_layout.m_hasAlpha = p_positions[3] >= 0;
    for (uint32_t channel = 0; channel < 4; ++channel) {
        p_layout.m_positions[channel] = p_positions[channel];
        p_layout.m_widths[channel] = p_sampleBytes * 8;
    }
}

// One sample at position 0. The luminance mark makes decoding copy it into green and blue.
void setEntryLuminance(PaletteEntryLayout& p_layout, PaletteEntryKindEnum p_kind, uint32_t p_bytes)
{
    const int32_t positions[4] = {0, -1, -1, -1};
    setEntrySamples(p_layout, p_kind, p_bytes, positions, 1);
    p_layout.m_luminance = 1;
}

// Accepts only a descriptor that fits the word: the exact size, three colour fields that are
// present, and no field wider than 16 bits or reaching past the top. On refusal the layout may be
// partly filled and must not be used.
bool_t setEntryPacked(PaletteEntryLayout& p_layout, const PixelFormatDescriptor& p_descriptor, uint32_t p_bytes)
{
    if (p_descriptor.m_bitsPerPixel != p_bytes * 8) {
        return 0;
    }
    p_layout.m_kind = VEK_PALETTE_ENTRY_INTEGER;
    p_layout.m_packed = 1;
    p_layout.m_entryBytes = p_bytes;
    p_layout.m_sampleBytes = p_bytes;
    p_layout.m_hasAlpha = p_descriptor.m_bits[3] != 0;
    for (uint32_t channel = 0; channel < 4; ++channel) {
        const uint32_t bits = p_descriptor.m_bits[channel];
        if (channel < 3 && bits == 0) {
            return 0;
        }
        if (bits != 0 && (bits > 16 || p_descriptor.m_shifts[channel] + bits > p_bytes * 8)) {
            return 0;
        }
        p_layout.m_widths[channel] = bits;
        p_layout.m_shifts[channel] = p_descriptor.m_shifts[channel];
    }
    // Decoding supplies missing alpha as the largest value of red's width, so alpha has to carry
    // that width: with 5-bit red it is 31, which widens to 255 at 8 bits. A width of 0 would also
    // make the reciprocal in the conversion a division by zero.
    if (!p_layout.m_hasAlpha) {
        p_layout.m_widths[3] = p_layout.m_widths[0];
    }
    return 1;
}

// Takes the lowest byte first whatever the machine's order, and so also handles 3-byte samples.
// p_count may be at most 8.
uint64_t readEntryBytes(const uint8_t* p_bytes, uint32_t p_count)
{
    uint64_t value = 0;
    for (uint32_t index = 0; index < p_count; ++index) {
        value |= uint64_t(p_bytes[index]) << (8 * index);
    }
    return value;
}

void writeEntryBytes(uint8_t* p_bytes, uint32_t p_count, uint64_t p_value)
{
    for (uint32_t index = 0; index < p_count; ++index) {
        p_bytes[index] = static_cast<uint8_t>(p_value >> (8 * index));
    }
}

// Four channel values of one entry, integers with the layout's widths or
// reals.
struct EntryValues {
    // The layout's kind decides which array counts: integer entries use this one, float and double
    // entries the other. A double holds any float value exactly, so floats pass through it
    // unchanged.
    uint64_t m_integers[4];
    double m_reals[4];
};

void decodeEntry(const uint8_t* p_entry, const PaletteEntryLayout& p_layout, EntryValues& p_values)
{
    if (p_layout.m_kind == VEK_PALETTE_ENTRY_INTEGER) {
        if (p_layout.m_packed) {
            const uint64_t word = readEntryBytes(p_entry, p_layout.m_entryBytes);
            for (uint32_t channel = 0; channel < 4; ++channel) {
                p_values.m_integers[channel] =
                    (word >> p_layout.m_shifts[channel]) & largestEntryValue(p_layout.m_widths[channel]);
            }
        } else {
            for (uint32_t channel = 0; channel < 4; ++channel) {
                const int32_t position = p_layout.m_positions[channel];
                // An absent channel reads as 0 for now; luminance and missing alpha are filled in
                // below.
                p_values.m_integers[channel] =
                    position < 0 ? 0 : readEntryBytes(p_entry + position * p_layout.m_sampleBytes, p_layout.m_sampleBytes);
            }
        }
        if (p_layout.m_luminance) {
            p_values.m_integers[1] = p_values.m_integers[0];
            p_values.m_integers[2] = p_values.m_integers[0];
        }
        // Runs after both ways of reading, replacing whatever they put into the alpha slot with
        // full alpha.
        if (!p_layout.m_hasAlpha) {
            p_values.m_integers[3] = largestEntryValue(p_layout.m_widths[0]);
        }
        return;
    }
    if (p_layout.m_kind == VEK_PALETTE_ENTRY_DOUBLE) {
        double luminance = 0.0;
        std::memcpy(&luminance, p_entry, sizeof(luminance));
        p_values.m_reals[0] = p_values.m_reals[1] = p_values.m_reals[2] = luminance;
        p_values.m_reals[3] = 1.0;
        return;
    }
    for (uint32_t channel = 0; channel < 4; ++channel) {
        const int32_t position = p_layout.m_positions[channel];
        // The default stands for absent channels, which makes missing alpha opaque. For luminance
        // the 1.0 in green and blue is replaced below.
        float value = 1.0f;
        if (position >= 0) {
            std::memcpy(&value, p_entry + position * 4, sizeof(value));
        }
        p_values.m_reals[channel] = value;
    }
    if (p_layout.m_luminance) {
        p_values.m_reals[1] = p_values.m_reals[2] = p_values.m_reals[0];
    }
}

// Expects values already brought to this layout's kind and widths. A luminance layout has a
// position for channel 0 only, so the other channels are not stored.
void encodeEntry(uint8_t* p_entry, const PaletteEntryLayout& p_layout, const EntryValues& p_values)
{
    if (p_layout.m_kind == VEK_PALETTE_ENTRY_INTEGER) {
        if (p_layout.m_packed) {
            uint64_t word = 0;
            // Fields are joined without masking, so a value wider than its field would spill into
            // the next one. Without alpha the fourth channel is left out, because its width is
            // only a copy of red's; bits outside the fields become 0.
            for (uint32_t channel = 0; channel < (p_layout.m_hasAlpha ? 4u : 3u); ++channel) {
                word |= p_values.m_integers[channel] << p_layout.m_shifts[channel];
            }
            writeEntryBytes(p_entry, p_layout.m_entryBytes, word);
            return;
        }
        for (uint32_t channel = 0; channel < 4; ++channel) {
            const int32_t position = p_layout.m_positions[channel];
            // An unused X sample has no position and keeps the byte it held.
            if (position >= 0) {
                writeEntryBytes(p_entry + position * p_layout.m_sampleBytes, p_layout.m_sampleBytes,
                              p_values.m_integers[channel]);
            }
        }
        return;
    }
    if (p_layout.m_kind == VEK_PALETTE_ENTRY_DOUBLE) {
        std::memcpy(p_entry, &p_values.m_reals[0], sizeof(double));
        return;
    }
    for (uint32_t channel = 0; channel < 4; ++channel) {
        const int32_t position = p_layout.m_positions[channel];
        if (position >= 0) {
            const float value = static_cast<float>(p_values.m_reals[channel]);
            std::memcpy(p_entry + position * 4, &value, sizeof(value));
        }
    }
}

// Widening fills the new low bits when the value's low bits are not all 0,
// so full values stay full.
uint64_t widenOrNarrowEntryValue(uint64_t p_value, uint32_t p_from, uint32_t p_to)
{
    // From 5 to 8 bits the shift is 3 and the fill 7: 31 becomes 248 + 7 = 255, 1 becomes 8 + 7 =
    // 15, and 16, whose low three bits are 0, becomes 128. Narrowing by the same shift drops the
    // fill and gives the old value back.
    if (p_to > p_from) {
        const uint32_t shift = p_to - p_from;
        const uint64_t fill = largestEntryValue(shift);
        return (p_value << shift) + ((p_value & fill) != 0 ? fill : 0);
    }
    return p_value >> (p_from - p_to);
}

template <typename Real>
uint64_t entryRealToInteger(Real p_value, uint32_t p_width)
{
    // Clamps to 0 through 1. A NaN fails both comparisons and so becomes 0.
    Real unit = 0;
    if (p_value > Real(1)) {
        unit = Real(1);
    } else if (p_value > Real(0)) {
        unit = p_value;
    }
    const uint64_t largest = largestEntryValue(p_width);
    const Real scaled = static_cast<Real>(largest) * unit;
    // Catches the top before the cast. As a float the largest 32-bit value rounds up to
    // 4294967296, which would no longer fit the width. Smaller values are cut, not rounded: 0.5 at
    // 8 bits is 127.5 and gives 127.
    if (scaled >= static_cast<Real>(largest)) {
        return largest;
    }
    return static_cast<uint64_t>(scaled);
}

}  // namespace

bool_t vek_getPaletteEntryLayout(const PixelFormatDescriptor& p_descriptor, PaletteEntryLayout& p_layout)
{
    // Starts from a cleared layout, as the helpers set only the fields they need; position -1
    // marks a channel as absent until one of them places it.
    p_layout = PaletteEntryLayout();
    for (uint32_t channel = 0; channel < 4; ++channel) {
        p_layout.m_positions[channel] = -1;
    }
    const uint32_t format = p_descriptor.m_format;
    const int32_t rgb[4] = {0, 1, 2, -1};
    const int32_t bgr[4] = {2, 1, 0, -1};
    switch (format) {
        case VEK_PIXEL_FORMAT_LUMINANCE_8:
            setEntryLuminance(p_layout, VEK_PALETTE_ENTRY_INTEGER, 1);
            return 1;
        case VEK_PIXEL_FORMAT_LUMINANCE_16_LE:
            setEntryLuminance(p_layout, VEK_PALETTE_ENTRY_INTEGER, 2);
            return 1;
        case VEK_PIXEL_FORMAT_LUMINANCE_24:
            setEntryLuminance(p_layout, VEK_PALETTE_ENTRY_INTEGER, 3);
            return 1;
        case VEK_PIXEL_FORMAT_LUMINANCE_32_LE:
            setEntryLuminance(p_layout, VEK_PALETTE_ENTRY_INTEGER, 4);
            return 1;
        case VEK_PIXEL_FORMAT_LUMINANCE_32_LE_FLOAT:
            setEntryLuminance(p_layout, VEK_PALETTE_ENTRY_FLOAT, 4);
            return 1;
        case VEK_PIXEL_FORMAT_LUMINANCE_64_LE_DOUBLE:
            setEntryLuminance(p_layout, VEK_PALETTE_ENTRY_DOUBLE, 8);
            return 1;
        case VEK_PIXEL_FORMAT_RGB_332_8:
        case VEK_PIXEL_FORMAT_BGR_233_8:
            return setEntryPacked(p_layout, p_descriptor, 1);
        case VEK_PIXEL_FORMAT_RGB_24:
            setEntrySamples(p_layout, VEK_PALETTE_ENTRY_INTEGER, 1, rgb, 3);
            return 1;
        case VEK_PIXEL_FORMAT_BGR_24:
            setEntrySamples(p_layout, VEK_PALETTE_ENTRY_INTEGER, 1, bgr, 3);
            return 1;
        case VEK_PIXEL_FORMAT_RGB_48_LE:
            setEntrySamples(p_layout, VEK_PALETTE_ENTRY_INTEGER, 2, rgb, 3);
            return 1;
        case VEK_PIXEL_FORMAT_BGR_48_LE:
            setEntrySamples(p_layout, VEK_PALETTE_ENTRY_INTEGER, 2, bgr, 3);
            return 1;
        case VEK_PIXEL_FORMAT_RGB_96_LE_FLOAT:
            setEntrySamples(p_layout, VEK_PALETTE_ENTRY_FLOAT, 4, rgb, 3);
            return 1;
        case VEK_PIXEL_FORMAT_BGR_96_LE_FLOAT:
            setEntrySamples(p_layout, VEK_PALETTE_ENTRY_FLOAT, 4, bgr, 3);
            return 1;
        default:
            break;
    }
    // Packed 16-bit little-endian layouts are the even values of their run.
    if (format >= VEK_PIXEL_FORMAT_RGB_565_16_LE && format <= VEK_PIXEL_FORMAT_XBGR_4444_16_BE) {
        return (format - VEK_PIXEL_FORMAT_RGB_565_16_LE) % 2 == 0 ? setEntryPacked(p_layout, p_descriptor, 2) : 0;
    }
    // The table row is picked by distance from the first format, so these eight must stay
    // consecutive and in the table's order. A distance of 2 gives {1, 2, 3, 0}: alpha first, then
    // red, green and blue.
    if (format >= VEK_PIXEL_FORMAT_RGBA_32 && format <= VEK_PIXEL_FORMAT_XBGR_32) {
        setEntrySamples(p_layout, VEK_PALETTE_ENTRY_INTEGER, 1, kEntryOrderPositions[format - VEK_PIXEL_FORMAT_RGBA_32], 4);
        return 1;
    }
    // Here the formats wanted are two apart, so odd distances are refused and half the distance
    // picks the row: 4 leads to row 2. The float run below works the same way.
    if (format >= VEK_PIXEL_FORMAT_RGBA_64_LE && format <= VEK_PIXEL_FORMAT_XBGR_64_LE &&
        (format - VEK_PIXEL_FORMAT_RGBA_64_LE) % 2 == 0) {
        setEntrySamples(p_layout, VEK_PALETTE_ENTRY_INTEGER, 2,
                   kEntryOrderPositions[(format - VEK_PIXEL_FORMAT_RGBA_64_LE) / 2], 4);
        return 1;
    }
    if (format >= VEK_PIXEL_FORMAT_RGBA_128_LE_FLOAT && format <= VEK_PIXEL_FORMAT_XBGR_128_LE_FLOAT &&
        (format - VEK_PIXEL_FORMAT_RGBA_128_LE_FLOAT) % 2 == 0) {
        setEntrySamples(p_layout, VEK_PALETTE_ENTRY_FLOAT, 4,
                   kEntryOrderPositions[(format - VEK_PIXEL_FORMAT_RGBA_128_LE_FLOAT) / 2], 4);
        return 1;
    }
    return 0;
}

// The two arrays must not overlap, as each entry is written before the next one is read, and entry
// sizes may differ. Pairs of kinds with no branch in the loop, such as float to float, pass their
// values on unchanged and unclamped.
void vek_convertPaletteEntries(const uint8_t* p_src, const PaletteEntryLayout& p_srcLayout, uint8_t* p_dst,
                               const PaletteEntryLayout& p_dstLayout, uint32_t p_count)
{
    float reciprocals[4];
    for (uint32_t channel = 0; channel < 4; ++channel) {
        // Worked out once per channel so that the loop multiplies instead of dividing; an 8-bit
        // channel gets 1 / 255.
        reciprocals[channel] = 1.0f / static_cast<float>(largestEntryValue(p_srcLayout.m_widths[channel]));
    }
    const double luminanceReciprocal = 1.0 / static_cast<double>(largestEntryValue(p_srcLayout.m_widths[0]));
    const PaletteEntryKindEnum from = p_srcLayout.m_kind;
    const PaletteEntryKindEnum to = p_dstLayout.m_kind;
    for (uint32_t index = 0; index < p_count; ++index) {
        EntryValues values = {};
        decodeEntry(p_src + size_t(index) * p_srcLayout.m_entryBytes, p_srcLayout, values);
        EntryValues out = values;
        for (uint32_t channel = 0; channel < 4; ++channel) {
            const uint32_t width = p_dstLayout.m_widths[channel];
            if (from == VEK_PALETTE_ENTRY_INTEGER && to == VEK_PALETTE_ENTRY_INTEGER) {
                out.m_integers[channel] =
                    widenOrNarrowEntryValue(values.m_integers[channel], p_srcLayout.m_widths[channel], width);
            } else if (from == VEK_PALETTE_ENTRY_INTEGER && to == VEK_PALETTE_ENTRY_FLOAT) {
                out.m_reals[channel] = static_cast<float>(values.m_integers[channel]) * reciprocals[channel];
            } else if (from == VEK_PALETTE_ENTRY_INTEGER) {
                // Only a double destination is left here. It stores channel 0 alone, so the
                // reciprocal of that channel's width serves for all four.
                out.m_reals[channel] = static_cast<double>(values.m_integers[channel]) * luminanceReciprocal;
            } else if (from == VEK_PALETTE_ENTRY_FLOAT && to == VEK_PALETTE_ENTRY_INTEGER) {
                // Cast back to float so that the scaling runs in single precision; double sources
                // below use double throughout.
                out.m_integers[channel] = entryRealToInteger(static_cast<float>(values.m_reals[channel]), width);
            } else if (from == VEK_PALETTE_ENTRY_DOUBLE && to == VEK_PALETTE_ENTRY_INTEGER) {
                out.m_integers[channel] = channel == 3 ? largestEntryValue(width) : entryRealToInteger(values.m_reals[channel], width);
            } else if (from == VEK_PALETTE_ENTRY_DOUBLE && to == VEK_PALETTE_ENTRY_FLOAT && channel == 3) {
                out.m_reals[channel] = 1.0;
            }
        }
        encodeEntry(p_dst + size_t(index) * p_dstLayout.m_entryBytes, p_dstLayout, out);
    }
}

}  // namespace vek
