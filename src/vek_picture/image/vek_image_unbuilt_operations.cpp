// The image operations this build does not have yet: each refuses with a
// warning and changes nothing, so that no caller takes a silent no-op for
// success. Serialization refuses too instead of storing an image without
// its pixels.
#include "vek_picture/image/vek_image.h"

namespace vek {

#define VEK_IMAGE_NOT_BUILT(p_result)                          \
    do {                                                       \
        VEK_LOG_WARN("Operation not available in this build"); \
        return p_result;                                       \
    } while (0)

bool_t Image::readSerialized(IDeserializer*)
{
    VEK_IMAGE_NOT_BUILT(0);
}

bool_t Image::writeSerialized(ISerializer*, bool_t, bool_t&)
{
    VEK_IMAGE_NOT_BUILT(0);
}

#undef VEK_IMAGE_NOT_BUILT

}  // namespace vek
