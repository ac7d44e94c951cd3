// The class names of the picture classes, each built by its first caller
// while any other waits, and kept for the process.
#include "vek_common/picture/vek_i_diffmap.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/picture/vek_i_jpeg_format_info.h"
#include "vek_common/picture/vek_i_palette.h"
#include "vek_common/picture/vek_i_shared_texture.h"
#include "vek_common/text/vek_string.h"

namespace vek {

#define VEK_DEFINE_PICTURE_CLASS_NAME(p_class)     \
    const String& I##p_class::getClassNameStatic() \
    {                                              \
        static const String s_className(#p_class); \
        return s_className;                        \
    }
VEK_DEFINE_PICTURE_CLASS_NAME(Diffmap)
VEK_DEFINE_PICTURE_CLASS_NAME(Palette)
VEK_DEFINE_PICTURE_CLASS_NAME(JpegFormatInfo)
VEK_DEFINE_PICTURE_CLASS_NAME(Image)
VEK_DEFINE_PICTURE_CLASS_NAME(SharedTexture)
#undef VEK_DEFINE_PICTURE_CLASS_NAME

}  // namespace vek
