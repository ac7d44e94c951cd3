// Where the planes of a 4:2:0 picture lie for the converters, and how many
// bytes a conversion touches (for callers that check their buffers).
#ifndef VEK_PICTURE_YUV_VEK_YUV420_PLANES_H
#define VEK_PICTURE_YUV_VEK_YUV420_PLANES_H

#include "vek_common/base/vek_types.h"
#include "vek_common/graphics/vek_pixel_format.h"
#include "vek_common/picture/vek_picture_enums.h"

#include <cstdint>

namespace vek {

// Strides and default chroma offsets (from the Y plane) of one layout. The
// two chroma planes share m_chromaStride: half the aligned width for the
// planar layouts (or the U stride given), the Y stride for byte pairs.
struct Yuv420Planes {
    uint64_t m_yStride;
    uint64_t m_chromaStride;
    uint64_t m_uOffset;
    uint64_t m_vOffset;
    bool_t m_interleaved;
    bool_t m_uFirst;
};

// I420, YV12, NV12, NV21; other models give 0 and leave p_planes alone.
bool_t vek_getYuv420Planes(PixelPlanesModelEnum p_model, uint32_t p_width, uint32_t p_height,
                           uint32_t p_widthAlignment, uint32_t p_heightAlignment, uint32_t p_planeAlignment,
                           uint32_t p_yStride, uint32_t p_uStride, Yuv420Planes& p_planes);

// The planes model of one of the four YUV 4:2:0 pixel formats, else NONE.
PixelPlanesModelEnum vek_getYuv420PlanesModel(PixelFormatEnum p_format);

// Bytes from the Y plane's start to the last byte converted, plus one, with
// the chroma planes at their default places; 0 when nothing is converted.
uint64_t vek_getYuv420TouchedBytes(const Yuv420Planes& p_planes, uint32_t p_width, uint32_t p_height);

// Bytes of the RGB buffer (rows p_pitch apart) a conversion touches.
uint64_t vek_getYuv420RGBTouchedBytes(uint32_t p_width, uint32_t p_height, uint64_t p_pitch,
                                      uint32_t p_bytesPerPixel);

}  // namespace vek

#endif
