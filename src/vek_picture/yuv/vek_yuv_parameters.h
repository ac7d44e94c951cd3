// The parameter records of the RGB and YUV 4:2:0 converters.
#ifndef VEK_PICTURE_YUV_VEK_YUV_PARAMETERS_H
#define VEK_PICTURE_YUV_VEK_YUV_PARAMETERS_H

#include "vek_common/base/vek_types.h"

#include <cstdint>

namespace vek {

// Colour-space index: 0 BT.709 limited, 1 BT.709 full, 2 BT.601 limited,
// 3 BT.601 full; any other value converts as BT.709 full.
// A pitch of 0 is width x bytes per pixel; a negative pitch stores the rows
// bottom-up from the buffer's lowest address. Alignments are 0 (default) or
// powers of two; strides of 0 take the aligned sizes. Null U and V planes
// are placed by the converter after the Y plane. The V stride is not read.
struct RGBToYUVParameters {
    uint32_t m_width;
    uint32_t m_height;
    const void* m_source;
    uint32_t m_sourceBytesPerPixel;
    int32_t m_sourcePitch;
    bool_t m_blueFirst;
    void* m_yPlane;
    void* m_uPlane;
    void* m_vPlane;
    uint32_t m_widthAlignment;
    uint32_t m_heightAlignment;
    uint32_t m_planeAlignment;
    uint32_t m_yStride;
    uint32_t m_uStride;
    uint32_t m_vStride;
    uint32_t m_colorSpaceIndex;
};

struct YUVToRGBParameters {
    uint32_t m_width;
    uint32_t m_height;
    const void* m_yPlane;
    const void* m_uPlane;
    const void* m_vPlane;
    uint32_t m_widthAlignment;
    uint32_t m_heightAlignment;
    uint32_t m_planeAlignment;
    uint32_t m_yStride;
    uint32_t m_uStride;
    uint32_t m_vStride;
    uint32_t m_colorSpaceIndex;
    void* m_destination;
    uint32_t m_destinationBytesPerPixel;
    int32_t m_destinationPitch;
    bool_t m_blueFirst;
};

}  // namespace vek

#endif
