// The checks stb_image lacks for PNG files: it grows its buffer of image data
// by the chunk lengths before reading the chunks, and its inflater reads
// zeros past the end of a deflate stream that does not end.
#ifndef VEK_PICTURE_FORMATS_VEK_STB_PNG_CHECKS_H
#define VEK_PICTURE_FORMATS_VEK_STB_PNG_CHECKS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"

#include <cstddef>
#include <cstdint>

namespace vek {

enum class PngImageDataEnum : uint32_t {
    // The chunks do not reach IEND within the data, or their IDAT chunks
    // hold no deflate stream that ends within them.
    UNENDED,
    // The stream ends; stb_image decodes the file as it is.
    ENDS,
    // The stream ends; the file in p_stored has the stream's output in
    // stored blocks, which stb_image copies instead of inflating again.
    STORED,
};

// Whether the chunks of a PNG file reach IEND within the data (stb_image
// sizes its buffer of image data by the lengths it reads) and its IDAT
// chunks hold a deflate stream that ends within them. The stream is
// inflated once: into p_stored, when stb_image would inflate it to the same
// bytes (no CgBI chunk, at most what IHDR's rows need, the Adler-32 after
// the stream), else into a small buffer and dropped.
PngImageDataEnum checkPngImageData(const unsigned char* p_data, size_t p_size, Array<unsigned char>& p_stored);

// Whether checkPngImageData may hand over stored image data (the default);
// tests decode files both ways.
void setPngImageDataStoring(bool_t p_storing);

}  // namespace vek

#endif
