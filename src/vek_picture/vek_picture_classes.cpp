/*
 * Registers the object allocators of Diffmap, Palette, JpegFormatInfo and Image, one call after
 * the other, so that order is the registration order.
 */
#include "vek_picture/vek_picture_classes.h"

#include "vek_common/object/vek_registries.h"
#include "vek_picture/diffmap/vek_diffmap.h"
#include "vek_picture/image/vek_image.h"
#include "vek_picture/image/vek_jpeg_format_info.h"
#include "vek_picture/palette/vek_palette.h"

namespace vek {

void registerPictureClasses()
{
    vek_addObjectAllocator<Diffmap>();
    vek_addObjectAllocator<Palette>();
    vek_addObjectAllocator<JpegFormatInfo>();
    vek_addObjectAllocator<Image>();
}

}  // namespace vek
