// A raster image: width, height, row pitch, pixel format, colour space, one
// buffer holding every plane, an optional palette and the descriptions of how
// its colour and alpha data are stored when it is serialized.
#ifndef VEK_COMMON_PICTURE_VEK_I_IMAGE_H
#define VEK_COMMON_PICTURE_VEK_I_IMAGE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/graphics/vek_color.h"
#include "vek_common/graphics/vek_pixel_format.h"
#include "vek_common/guids/vek_class_guids_picture.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/object/vek_create_registered_object.h"
#include "vek_common/picture/vek_i_diffmap.h"
#include "vek_common/picture/vek_i_palette.h"
#include "vek_common/picture/vek_picture_enums.h"
#include "vek_common/storage/vek_i_data_format_info.h"

#include <cstddef>
#include <cstdint>

// The operations of IImage, in order (vek_operation_lists.h).
#define VEK_I_IMAGE_OPERATIONS(X)                                                                                 \
    /* Lays the image out in owned storage; a pitch of 0 is the default one. */                                  \
    X(void, init,                                                                                                 \
      (uint32_t p_width, uint32_t p_height, uint32_t p_pitch, PixelFormatEnum p_format,                           \
       ColorSpaceEnum p_colorSpace, PixelFormatEnum p_paletteFormat, uint32_t p_paletteSize),                     \
      (p_width, p_height, p_pitch, p_format, p_colorSpace, p_paletteFormat, p_paletteSize), )                     \
    /* Lays the image over the caller's memory, which it never frees. */                                         \
    X(void, bindFixedSizeData,                                                                                    \
      (void* p_data, uint32_t p_width, uint32_t p_height, uint32_t p_pitch, PixelFormatEnum p_format,             \
       ColorSpaceEnum p_colorSpace, PixelFormatEnum p_paletteFormat, uint32_t p_paletteSize),                     \
      (p_data, p_width, p_height, p_pitch, p_format, p_colorSpace, p_paletteFormat, p_paletteSize), )             \
    X(void, clearWithColor, (const ColorRGBA<float>& p_color), (p_color), )                                       \
    /* Converts a rectangle into p_dstImage's format (0 sizes: the whole image). */                              \
    X(bool_t, convert,                                                                                            \
      (size_t p_srcOffset, uint32_t p_width, uint32_t p_height, IImage * p_dstImage, size_t p_dstOffset,          \
       bool_t p_premultiplyAlpha),                                                                                \
      (p_srcOffset, p_width, p_height, p_dstImage, p_dstOffset, p_premultiplyAlpha), const)                       \
    X(bool_t, convertInPlace, (PixelFormatEnum p_format, PixelFormatEnum p_paletteFormat),                        \
      (p_format, p_paletteFormat), )                                                                              \
    X(bool_t, mirrorInPlace, (bool_t p_horizontal, bool_t p_vertical), (p_horizontal, p_vertical), )              \
    X(bool_t, stretchInPlace,                                                                                     \
      (uint32_t p_width, uint32_t p_height, bool_t p_resample, InterpolationEnum p_interpolation,                 \
       SubsamplingEnum p_subsampling),                                                                            \
      (p_width, p_height, p_resample, p_interpolation, p_subsampling), )                                          \
    X(bool_t, mirror, (IImage * p_dstImage, bool_t p_horizontal, bool_t p_vertical),                              \
      (p_dstImage, p_horizontal, p_vertical), const)                                                              \
    X(bool_t, stretch, (IImage * p_dstImage, InterpolationEnum p_interpolation, SubsamplingEnum p_subsampling),   \
      (p_dstImage, p_interpolation, p_subsampling), const)                                                        \
    X(bool_t, compare, (const IImage* p_image), (p_image), const)                                                 \
    X(IDiffmap*, extractDiffmap,                                                                                  \
      (IDiffmap * p_diffmap, const IImage* p_prevImage, uint32_t p_blockWidth, uint32_t p_blockHeight),           \
      (p_diffmap, p_prevImage, p_blockWidth, p_blockHeight), const)                                               \
    X(bool_t, copyRect,                                                                                           \
      (const Rect<int>& p_dstRect, const IImage* p_srcImage, size_t p_srcOffset, const Rect<int>& p_srcRect),     \
      (p_dstRect, p_srcImage, p_srcOffset, p_srcRect), )                                                          \
    X(bool_t, drawMask,                                                                                           \
      (const Vector2<int>& p_position, const IImage* p_mask, const Rect<int>& p_maskRect,                         \
       const ColorRGBA<float>& p_color),                                                                          \
      (p_position, p_mask, p_maskRect, p_color), )                                                                \
    X(IImage*, extractPackedBlocks, (IDiffmap * p_diffmap), (p_diffmap), )                                        \
    X(bool_t, drawPackedBlocks, (IImage * p_blocks, IDiffmap * p_diffmap), (p_blocks, p_diffmap), )               \
    /* Only between the owning modes 1 and 6. */                                                                  \
    X(void, setDataStorageMode, (uint32_t p_mode, uint32_t p_growthPolicy), (p_mode, p_growthPolicy), )           \
    X(bool_t, getChannel, (IImage * p_dstImage, uint32_t p_channel), (p_dstImage, p_channel), const)              \
    X(bool_t, setChannel, (const IImage* p_srcImage, uint32_t p_channel), (p_srcImage, p_channel), )              \
    X(bool_t, setChannelValue, (float p_value, uint32_t p_channel), (p_value, p_channel), )                       \
    X(bool_t, simulateANDMask, (const IImage* p_mask), (p_mask), )                                                \
    X(uint32_t, getWidth, (), (), const)                                                                          \
    X(uint32_t, getHeight, (), (), const)                                                                         \
    X(uint32_t, getPitch, (), (), const)                                                                          \
    X(PixelFormatEnum, getFormat, (), (), const)                                                                  \
    X(ColorSpaceEnum, getColorSpace, (), (), const)                                                               \
    X(uint32_t, getBitsPerPixel, (), (), const)                                                                   \
    /* Null while the image has no data. */                                                                       \
    X(const void*, getData, (), (), const)                                                                        \
    X(size_t, getDataSize, (), (), const)                                                                         \
    /* No reference added. */                                                                                     \
    X(IPalette*, getPalette, (), (), const)                                                                       \
    X(IDataFormatInfo*, getColorDataFormatInfo, (bool_t p_addReference), (p_addReference), const)                 \
    X(void, setColorDataFormatInfo, (IDataFormatInfo * p_info), (p_info), )                                       \
    X(IDataFormatInfo*, getAlphaDataFormatInfo, (bool_t p_addReference), (p_addReference), const)                 \
    X(void, setAlphaDataFormatInfo, (IDataFormatInfo * p_info), (p_info), )                                       \
    X(ImageReserved*, getImageReserved, (), (), )

namespace vek {

// Declared ahead of IImage because the last entry of the operation list, getImageReserved, returns
// an ImageReserved pointer, and that name has to be known where the list is expanded inside the
// class. WImage sends its state, copy and serialization steps to the object this operation
// returns, so the part is where those steps end for a wrapped image. SerializablePartSteps is the
// step set chosen here, the same as for palettes and JPEG options; a shared texture's part derives
// from StatePartSteps instead. Changing the step set therefore also affects which step macros
// WImage can expand.
VEK_DECLARE_PRIVATE_PART(ImageReserved, Image, SerializablePartSteps)

// Other names met for the same operations:
//   getReserved    getImageReserved
class IImage : public virtual IObject {
public:
    // Static, so the class can be identified without an image at hand. It returns a reference to
    // the constant from the picture GUID header, so nothing is built on a call and callers can
    // compare against it directly. The class name below needs a source file of its own because its
    // String is a function-local static created on first use; the GUID has no such state and can
    // stay inline. IPalette, IJpegFormatInfo and ISharedTexture offer the same pair of statics,
    // each with its own constant, and a copied header that kept this constant would answer with
    // the identity of an image.
    static const GUID_t& getClassGUIDStatic() { return VEK_IMAGE_CLASS_GUID; }
    // "Image", one String for the whole process (vek_picture_class_names.cpp).
    static const String& getClassNameStatic();

    // Turns each list entry into one pure virtual operation. An entry holds return type, name,
    // parameters, argument names and qualifier; the inner parentheses keep the commas of a
    // parameter list within one macro argument. For mirrorInPlace the parts are bool_t, the name,
    // two bool_t parameters, their two names and an empty qualifier, while mirror ends in const.
    // WImage expands the same list for its overrides and again for its forwarders, so a new entry
    // reaches all three places at once. The argument names must follow the parameters' order,
    // since forwarding uses them. Moving entries reorders the virtual functions, so dependent code
    // must be rebuilt.
    VEK_I_IMAGE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

// Placed after the namespace is closed, yet given the bare name IImage, so the macro has to reach
// into vek by itself; writing vek::IImage here would break the pattern that the palette, JPEG
// options and shared texture headers follow too. It comes after the class so that the complete
// interface, with its static GUID and name, is visible to whatever the macro defines. As it sits
// in a header, it is expanded in each source file that includes this one, and the include guard
// keeps that to one expansion per source file.
VEK_DEFINE_CREATE_REGISTERED_OBJECT(IImage)

#endif
