// The picture module's functions that other modules call through the
// application data's picture table: RGB to and from YUV 4:2:0.
#ifndef VEK_COMMON_PICTURE_VEK_PICTURE_FUNCTIONS_H
#define VEK_COMMON_PICTURE_VEK_PICTURE_FUNCTIONS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/picture/vek_picture_enums.h"

#include <cstdint>

namespace vek {

// Slots of the picture table.
enum PictureFunctionSlotEnum : uint32_t {
    VEK_PICTURE_SLOT_CONVERT_RGB_TO_YUV = 0,
    VEK_PICTURE_SLOT_CONVERT_YUV_TO_RGB = 1,
};

// Width, height, source, source bytes per pixel, source pitch (read as
// signed), blue first, Y, U, V planes, width, height and plane alignments,
// Y, U, V strides, planes model, colour space.
typedef bool_t (*ConvertRGBToYUVFunction)(uint32_t, uint32_t, const void*, uint32_t, uint32_t, bool_t, void*, void*,
                                          void*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t,
                                          PixelPlanesModelEnum, ColorSpaceEnum);
// Width, height, Y, U, V planes, width, height and plane alignments, Y, U, V
// strides, destination, destination bytes per pixel, destination pitch (read
// as signed), blue first, planes model, colour space.
typedef bool_t (*ConvertYUVToRGBFunction)(uint32_t, uint32_t, const void*, const void*, const void*, uint32_t,
                                          uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, void*, uint32_t, uint32_t,
                                          bool_t, PixelPlanesModelEnum, ColorSpaceEnum);

}  // namespace vek

// The table's entry called with all arguments; 0 (logged under "common")
// without application data or with an empty entry. The table's lock is held
// only while the entry is read.
bool_t vek_picture_convertRGBToYUV(uint32_t p_width, uint32_t p_height, const void* p_source,
                                   uint32_t p_sourceBytesPerPixel, uint32_t p_sourcePitch, bool_t p_blueFirst,
                                   void* p_yPlane, void* p_uPlane, void* p_vPlane, uint32_t p_widthAlignment,
                                   uint32_t p_heightAlignment, uint32_t p_planeAlignment, uint32_t p_yStride,
                                   uint32_t p_uStride, uint32_t p_vStride, vek::PixelPlanesModelEnum p_planesModel,
                                   vek::ColorSpaceEnum p_colorSpace);
bool_t vek_picture_convertYUVToRGB(uint32_t p_width, uint32_t p_height, const void* p_yPlane, const void* p_uPlane,
                                   const void* p_vPlane, uint32_t p_widthAlignment, uint32_t p_heightAlignment,
                                   uint32_t p_planeAlignment, uint32_t p_yStride, uint32_t p_uStride,
                                   uint32_t p_vStride, void* p_destination, uint32_t p_destinationBytesPerPixel,
                                   uint32_t p_destinationPitch, bool_t p_blueFirst,
                                   vek::PixelPlanesModelEnum p_planesModel, vek::ColorSpaceEnum p_colorSpace);

#endif
