#include "vek_picture/vek_picture_classes.h"

#include "vek_common/object/vek_registries.h"
#include "vek_picture/image/vek_image.h"
#include "vek_picture/image/vek_jpeg_format_info.h"

namespace vek {

void registerPictureClasses()
{
    vek_addObjectAllocator<JpegFormatInfo>();
    vek_addObjectAllocator<Image>();
}

}  // namespace vek
