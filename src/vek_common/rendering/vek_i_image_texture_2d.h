// A 2D texture that owns a raster image, the atlas rectangles that cut it
// into sub-images and the update rectangles a device uploads. Without an
// image the image operations answer 0, null or false and change nothing.
#ifndef VEK_COMMON_RENDERING_VEK_I_IMAGE_TEXTURE_2D_H
#define VEK_COMMON_RENDERING_VEK_I_IMAGE_TEXTURE_2D_H

#include "vek_common/containers/vek_array.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/rendering/vek_i_texture.h"

#include <cstdint>

#define VEK_I_IMAGE_TEXTURE_2D_OPERATIONS(X)                                                                   \
    X(uint32_t, getWidth, (), (), const)                                                                       \
    X(uint32_t, getHeight, (), (), const)                                                                      \
    X(PixelFormatEnum, getPixelFormat, (), (), const)                                                          \
    /* No reference added. */                                                                                  \
    X(IImage*, getImage, (), (), const)                                                                        \
    X(IPalette*, getPalette, (), (), const)                                                                    \
    /* Creates the image on first use, then lays it out (RGB, default pitch). */                               \
    X(void, initImageData,                                                                                     \
      (uint32_t p_width, uint32_t p_height, PixelFormatEnum p_format, PixelFormatEnum p_paletteFormat,         \
       uint32_t p_paletteSize),                                                                                \
      (p_width, p_height, p_format, p_paletteFormat, p_paletteSize), )                                         \
    X(void, deleteImage, (), (), )                                                                             \
    X(void, clearImage, (const ColorRGBA<float>& p_color), (p_color), )                                        \
    X(bool_t, convertImage, (PixelFormatEnum p_format, uint32_t p_paletteFormat), (p_format, p_paletteFormat), ) \
    X(bool_t, mirrorImage, (bool_t p_horizontal, bool_t p_vertical), (p_horizontal, p_vertical), )             \
    X(bool_t, resizeImage,                                                                                     \
      (uint32_t p_width, uint32_t p_height, bool_t p_stretch, InterpolationEnum p_interpolation,                \
       SubsamplingEnum p_subsampling),                                                                         \
      (p_width, p_height, p_stretch, p_interpolation, p_subsampling), )                                        \
    /* The destination receives the pixels in its own format. */                                              \
    X(bool_t, getImageContent, (IImage * p_destination), (p_destination), const)                               \
    /* The image receives the source's pixels in its format; false for a null source. */                      \
    X(bool_t, setImageContent, (const IImage* p_source), (p_source), )                                         \
    X(bool_t, getAlphaChannel, (IImage * p_destination), (p_destination), const)                               \
    X(bool_t, setAlphaChannel, (const IImage* p_source), (p_source), )                                         \
    X(IDataFormatInfo*, getColorDataFormatInfo, (bool_t p_addRef), (p_addRef), const)                          \
    X(bool_t, setColorDataFormatInfo, (IDataFormatInfo * p_info), (p_info), )                                  \
    X(IDataFormatInfo*, getAlphaDataFormatInfo, (bool_t p_addRef), (p_addRef), const)                          \
    X(bool_t, setAlphaDataFormatInfo, (IDataFormatInfo * p_info), (p_info), )                                  \
    /* "textureAtlasRects": null until first needed. */                                                        \
    X(Array<Rect<int>>*, getTextureAtlasRects, (), (), const)                                                  \
    /* Appends columns x rows equal cells, row by row (needs an image). */                                     \
    X(void, buildTextureAtlasGrid, (uint32_t p_columns, uint32_t p_rows), (p_columns, p_rows), )               \
    X(void, pushBackTextureAtlasRect, (const Rect<int>& p_rect), (p_rect), )                                   \
    X(void, deleteTextureAtlasRects, (), (), )                                                                 \
    /* Not stored and not copied. */                                                                           \
    X(Array<Rect<int>>*, getUpdateRects, (), (), const)                                                        \
    X(void, pushBackUpdateRect, (const Rect<int>& p_rect), (p_rect), )                                         \
    X(void, deleteUpdateRects, (), (), )                                                                       \
    X(ImageTexture2DReserved*, getImageTexture2DReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(ImageTexture2DReserved, ImageTexture2D, SerializablePartSteps)

class IImageTexture2D : public virtual ITexture2D {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_IMAGE_TEXTURE_2D_CLASS_GUID; }

    VEK_I_IMAGE_TEXTURE_2D_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IImageTexture2D* vek_createObject<vek::IImageTexture2D>()
{
    return vek_createGraphicsObjectFromSlot<vek::IImageTexture2D>(
        __PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_IMAGE_TEXTURE_2D, "ImageTexture2D");
}

#endif
