// The eight converters between packed RGB and the YUV 4:2:0 layouts: each
// places the planes its record leaves unplaced, checks the bytes per pixel
// (3 or 4, else nothing is converted) and runs the kernel the processor
// allows. The caller's buffers hold every byte the layout addresses.
#ifndef VEK_PICTURE_YUV_VEK_YUV420_CONVERTERS_H
#define VEK_PICTURE_YUV_VEK_YUV420_CONVERTERS_H

#include "vek_common/picture/vek_picture_enums.h"
#include "vek_picture/yuv/vek_yuv_parameters.h"

namespace vek {

// The converter of p_model, one of the four layouts.
void convertRGBToYuv420Model(const RGBToYUVParameters& p_parameters, PixelPlanesModelEnum p_model);
void convertYuv420ModelToRGB(const YUVToRGBParameters& p_parameters, PixelPlanesModelEnum p_model);

// 0 BT.709 limited, 1 BT.709 full, 2 BT.601 limited, 3 BT.601 full; -1 for
// the spaces not served.
int32_t vek_getYuvColorSpaceIndex(ColorSpaceEnum p_colorSpace);

void convertRGBToI420(const RGBToYUVParameters& p_parameters);
void convertRGBToYV12(const RGBToYUVParameters& p_parameters);
void convertRGBToNV12(const RGBToYUVParameters& p_parameters);
void convertRGBToNV21(const RGBToYUVParameters& p_parameters);

void convertI420ToRGB(const YUVToRGBParameters& p_parameters);
void convertYV12ToRGB(const YUVToRGBParameters& p_parameters);
void convertNV12ToRGB(const YUVToRGBParameters& p_parameters);
void convertNV21ToRGB(const YUVToRGBParameters& p_parameters);

}  // namespace vek

#endif
