// The kinds of file stb_image decodes, told apart by their first bytes as
// stb_image's own tests do, and the fewest bytes a file of each kind needs
// for the pixels its header claims.
#ifndef VEK_PICTURE_FORMATS_VEK_STB_FILE_KINDS_H
#define VEK_PICTURE_FORMATS_VEK_STB_FILE_KINDS_H

#include "vek_common/base/vek_types.h"

#include <cstddef>
#include <cstdint>

namespace vek {

enum class StbFileKind : uint32_t { PNG, BMP, GIF, PSD, PIC, JPEG, PNM, HDR, TGA };

// TGA has no signature: it is what the bytes are when no other kind's
// signature matches, as in stb_image's order of tests.
StbFileKind stbFileKindOf(const unsigned char* p_data, size_t p_size);

// "PNG", "BMP", ...
const char* stbFileKindName(StbFileKind p_kind);

// False when a PIC file's packet list is cut, longer than 10 packets or has
// a packet of other than 8 bits or of no channel: stb_image would refuse
// the first three after allocating the whole picture, and the last holds
// no pixel.
bool_t stbPicPacketsReadable(const unsigned char* p_data, size_t p_size);

// The widest and highest picture stb_image decodes.
constexpr uint64_t kStbMostSide = uint64_t(1) << 24;

// The fewest bytes a whole file of the kind can have when it codes every
// pixel its header claims (header included, each format's densest coding
// counted); 0 when nothing can be said: the header is unreadable or claims
// a side beyond kStbMostSide (stb_image refuses both), or stb_image finds
// the data short before it touches the pixels (PNG), or the picture's size
// does not depend on the data (a GIF screen).
uint64_t stbLeastFileBytes(StbFileKind p_kind, const unsigned char* p_data, size_t p_size);

}  // namespace vek

#endif
