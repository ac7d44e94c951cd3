// Bytes in memory handed to stb_image through its reading callbacks, which
// tell when a decoder wanted more bytes than there are: stb_image itself
// does not see short reads of uncompressed rows and takes bytes past the
// end of memory as zeros.
#ifndef VEK_PICTURE_FORMATS_VEK_STB_MEMORY_READER_H
#define VEK_PICTURE_FORMATS_VEK_STB_MEMORY_READER_H

#include "vek_common/base/vek_types.h"

#include <cstddef>

#include <stb/stb_image.h>

namespace vek {

class StbMemoryReader {
public:
    StbMemoryReader(const unsigned char* p_data, size_t p_size);

    // The callbacks, with this reader as their user data.
    static const stbi_io_callbacks& getCallbacks();

    // Set once a decode asked for bytes beyond the end.
    bool_t hasRunOut() const { return m_ranOut; }

private:
    static int read(void* p_user, char* p_destination, int p_size);
    static void skip(void* p_user, int p_count);
    static int atEnd(void* p_user);

    const unsigned char* m_data;
    size_t m_size;
    size_t m_position = 0;
    // stb_image's own buffer, which its first read fills: a read into it
    // that comes short only ends a buffered stretch.
    const char* m_buffer = nullptr;
    bool_t m_ranOut = 0;
};

}  // namespace vek

#endif
