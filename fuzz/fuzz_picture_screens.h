// What the image fuzz targets skip: a GIF's logical screen may be of any
// size whatever its data, and stb_image fills three buffers of it before it
// decodes. Screens beyond 2^24 pixels anywhere in the input would only
// measure the allocator. Every other format's header is checked against
// its data by the loaders themselves.
#ifndef VEK_FUZZ_PICTURE_SCREENS_H
#define VEK_FUZZ_PICTURE_SCREENS_H

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vek_fuzz {

inline bool holdsHugeGifScreen(const uint8_t* p_data, size_t p_size)
{
    constexpr uint64_t kLimit = uint64_t(1) << 24;
    constexpr size_t kScreenEnd = 10;
    for (size_t offset = 0; offset + kScreenEnd <= p_size; ++offset) {
        const uint8_t* start = p_data + offset;
        if (std::memcmp(start, "GIF8", 4) == 0) {
            const uint64_t width = uint64_t(start[6]) | uint64_t(start[7]) << 8;
            const uint64_t height = uint64_t(start[8]) | uint64_t(start[9]) << 8;
            if (width * height > kLimit) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace vek_fuzz

#endif
