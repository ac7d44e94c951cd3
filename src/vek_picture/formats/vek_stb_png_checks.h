// The checks stb_image lacks for PNG files: it grows its buffer of image data
// by the chunk lengths before reading the chunks, and its inflater reads
// zeros past the end of a deflate stream that does not end.
#ifndef VEK_PICTURE_FORMATS_VEK_STB_PNG_CHECKS_H
#define VEK_PICTURE_FORMATS_VEK_STB_PNG_CHECKS_H

#include "vek_common/base/vek_types.h"

#include <cstddef>

namespace vek {

// Whether the chunks of a PNG file reach IEND within the data (stb_image
// sizes its buffer of image data by the lengths it reads) and its IDAT
// chunks hold a deflate stream that ends within them. The stream is
// inflated into a small buffer and dropped.
bool_t pngImageDataEnds(const unsigned char* p_data, size_t p_size);

}  // namespace vek

#endif
