// What the stb loaders check of a Radiance HDR file before stb_image
// decodes it: a run-length coding that its decoder would never finish, and
// a header claiming more pixels than the data can code.
#ifndef VEK_PICTURE_FORMATS_VEK_STB_HDR_CHECKS_H
#define VEK_PICTURE_FORMATS_VEK_STB_HDR_CHECKS_H

#include "vek_common/base/vek_types.h"

#include <cstddef>
#include <cstdint>

namespace vek {

// False for a Radiance file whose run-length data stb_image would decode
// forever: a run count of 0, also read past the end, makes its scanline
// loop stand still. Files stb_image refuses or reads flat pass.
bool_t hdrRunLengthsEnd(const unsigned char* p_data, size_t p_size);

// The fewest bytes of a file with its header and size line: two bytes for
// each run of up to 127 values of each of the four components of a row,
// after the row's four-byte mark; four bytes a pixel for widths stb_image
// reads flat. 0 without a size line that stb_image reads.
uint64_t hdrLeastFileBytes(const unsigned char* p_data, size_t p_size);

}  // namespace vek

#endif
