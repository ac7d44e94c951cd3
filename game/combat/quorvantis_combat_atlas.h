// The pieces of the combat sprite atlas that need no effects object: PNG
// loading into RGBA_32, the three procedural tiles and the decoder of the
// embedded indexed image.
#ifndef GAME_COMBAT_QUORVANTIS_COMBAT_ATLAS_H
#define GAME_COMBAT_QUORVANTIS_COMBAT_ATLAS_H

#include "vek_common/text/vek_string.h"

#include <cstddef>
#include <cstdint>

namespace vek {
class IImage;
class IImageTexture2D;
}  // namespace vek

namespace quorvantis {

// The atlas texture's name.
extern const char* const kCombatAtlasName;

// A PNG file as a new RGBA_32 image (the caller's); null when the file is
// missing, unreadable, or a side lies outside 96 .. 4096.
vek::IImage* loadImageRGBA(const vek::String& p_path);

// The glow, streak and sparkle tiles (32 x 32 each, white with the tile's
// alpha) at columns 0, 32 and 64 of rows p_row .. p_row + 31 of an RGBA_32
// image.
void drawProceduralTiles(vek::IImage* p_image, uint32_t p_row);

// A texture (the caller's, named kCombatAtlasName) of the zlib stream
// p_stream that inflates to a 768-byte palette, p_width x p_height indices
// and the LSB-first opacity mask; transparent pixels borrow the colour of an
// opaque neighbour (left, right, above, below). Null when the stream does
// not inflate to exactly that size.
vek::IImageTexture2D* decodeIndexedAtlas(const uint8_t* p_stream, size_t p_size, uint32_t p_width, uint32_t p_height);

}  // namespace quorvantis

#endif
