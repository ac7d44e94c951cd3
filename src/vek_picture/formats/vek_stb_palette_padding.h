// Palettes made whole before stb_image decodes a file: it looks up indices
// beyond a PNG's PLTE chunk or a BMP's colour table in uninitialised
// memory. A copy of the file gets the missing entries as black; a palette
// shorter than its indices is legal PNG.
#ifndef VEK_PICTURE_FORMATS_VEK_STB_PALETTE_PADDING_H
#define VEK_PICTURE_FORMATS_VEK_STB_PALETTE_PADDING_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"

#include <cstddef>
#include <cstdint>

namespace vek {

enum class PalettePaddingEnum : uint32_t {
    // The file is decoded as it is.
    UNCHANGED,
    // p_padded holds the file with its palette grown to every index.
    PADDED,
    // A BMP colour table that stb_image cannot read: the pixel data starts
    // inside the header, or (12-byte header) before a whole entry.
    UNREADABLE,
};

// Every PLTE chunk of an indexed-colour PNG grown to 256 entries, with its
// CRC; a file whose tRNS chunk is longer than its palette is left as it is
// (stb_image refuses it).
PalettePaddingEnum padPngPalette(const unsigned char* p_data, size_t p_size, Array<unsigned char>& p_padded);

// The colour table of a BMP of 1, 4 or 8 bits a pixel grown to 2, 16 or
// 256 entries by zeros before the pixel data (whose offset moves with
// them); stb_image then also reads the last four entries of a 12-byte
// header's table, which it otherwise misses.
PalettePaddingEnum padBmpPalette(const unsigned char* p_data, size_t p_size, Array<unsigned char>& p_padded);

}  // namespace vek

#endif
