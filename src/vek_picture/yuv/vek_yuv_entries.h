// The picture table's RGB and YUV entries: flat arguments, colour space and
// planes model checked (logged and FALSE when not served), then the
// converter of the planes model. TRUE once a converter ran.
#ifndef VEK_PICTURE_YUV_VEK_YUV_ENTRIES_H
#define VEK_PICTURE_YUV_VEK_YUV_ENTRIES_H

#include "vek_common/base/vek_types.h"
#include "vek_common/picture/vek_picture_enums.h"

#include <cstdint>

namespace vek {

bool_t extern_convertRGBToYUV(uint32_t p_width, uint32_t p_height, const void* p_source,
                              uint32_t p_sourceBytesPerPixel, uint32_t p_sourcePitch, bool_t p_blueFirst,
                              void* p_yPlane, void* p_uPlane, void* p_vPlane, uint32_t p_widthAlignment,
                              uint32_t p_heightAlignment, uint32_t p_planeAlignment, uint32_t p_yStride,
                              uint32_t p_uStride, uint32_t p_vStride, PixelPlanesModelEnum p_planesModel,
                              ColorSpaceEnum p_colorSpace);
bool_t extern_convertYUVToRGB(uint32_t p_width, uint32_t p_height, const void* p_yPlane, const void* p_uPlane,
                              const void* p_vPlane, uint32_t p_widthAlignment, uint32_t p_heightAlignment,
                              uint32_t p_planeAlignment, uint32_t p_yStride, uint32_t p_uStride, uint32_t p_vStride,
                              void* p_destination, uint32_t p_destinationBytesPerPixel, uint32_t p_destinationPitch,
                              bool_t p_blueFirst, PixelPlanesModelEnum p_planesModel, ColorSpaceEnum p_colorSpace);

}  // namespace vek

#endif
