// The image operations this build does not have yet: each refuses with a
// warning and changes nothing, so that no caller takes a silent no-op for
// success.
#include "vek_picture/image/vek_image.h"

namespace vek {

#define VEK_IMAGE_NOT_BUILT(p_result)                          \
    do {                                                       \
        VEK_LOG_WARN("Operation not available in this build"); \
        return p_result;                                       \
    } while (0)

IDiffmap* Image::extractDiffmap(IDiffmap*, const IImage*, uint32_t, uint32_t) const
{
    VEK_IMAGE_NOT_BUILT(nullptr);
}

IImage* Image::extractPackedBlocks(IDiffmap*)
{
    VEK_IMAGE_NOT_BUILT(nullptr);
}

bool_t Image::drawPackedBlocks(IImage*, IDiffmap*)
{
    VEK_IMAGE_NOT_BUILT(0);
}

#undef VEK_IMAGE_NOT_BUILT

}  // namespace vek
