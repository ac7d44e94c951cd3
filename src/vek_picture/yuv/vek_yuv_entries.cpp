/*
 * Checks the two enum arguments of an RGB-to-YUV or YUV-to-RGB request and passes the rest to the
 * 4:2:0 converters. Each entry turns the colour space into an index, tests the planes model, packs
 * its flat arguments into one parameter record and calls the converter with that record and the
 * model. No state is kept between calls. The result tells whether the converter was called, not
 * how it fared.
 */
#include "vek_picture/yuv/vek_yuv_entries.h"

#include "vek_common/base/vek_log.h"
#include "vek_picture/yuv/vek_yuv420_converters.h"

namespace vek {

namespace {

// A range test, so it depends on the enum order: whatever lies between I420 and NV21 counts as
// served. A model added between these two is accepted here and must then be handled by both
// converters.
bool_t isServedYuvPlanesModel(PixelPlanesModelEnum p_planesModel)
{
    return p_planesModel >= VEK_PIXEL_PLANES_MODEL_I420 && p_planesModel <= VEK_PIXEL_PLANES_MODEL_NV21;
}

}  // namespace

// Sizes, pointers, alignments and strides go on as given; the two enums alone decide between 0 and
// 1. On 0 no plane has been written.
bool_t extern_convertRGBToYUV(uint32_t p_width, uint32_t p_height, const void* p_source,
                              uint32_t p_sourceBytesPerPixel, uint32_t p_sourcePitch, bool_t p_blueFirst,
                              void* p_yPlane, void* p_uPlane, void* p_vPlane, uint32_t p_widthAlignment,
                              uint32_t p_heightAlignment, uint32_t p_planeAlignment, uint32_t p_yStride,
                              uint32_t p_uStride, uint32_t p_vStride, PixelPlanesModelEnum p_planesModel,
                              ColorSpaceEnum p_colorSpace)
{
    const int32_t index = vek_getYuvColorSpaceIndex(p_colorSpace);
    // Tested while the index is still signed. After the cast below, -1 would be 4294967295, which
    // the parameter record's rules treat as BT.709 full instead of refusing it.
    if (index < 0) {
        VEK_LOG_WARN("Color space:%d not supported", static_cast<int>(p_colorSpace));
        return 0;
    }
    if (!isServedYuvPlanesModel(p_planesModel)) {
        VEK_LOG_WARN("Planes model:%d not supported", static_cast<int>(p_planesModel));
        return 0;
    }
    // Filled by position, so the order must match the fields of RGBToYUVParameters. The pitch
    // arrives unsigned and becomes signed here: 4294966016 turns into -1280, a bottom-up picture
    // with rows of 1280 bytes.
    const RGBToYUVParameters parameters = {p_width,
                                           p_height,
                                           p_source,
                                           p_sourceBytesPerPixel,
                                           static_cast<int32_t>(p_sourcePitch),
                                           p_blueFirst,
                                           p_yPlane,
                                           p_uPlane,
                                           p_vPlane,
                                           p_widthAlignment,
                                           p_heightAlignment,
                                           p_planeAlignment,
                                           p_yStride,
                                           p_uStride,
                                           p_vStride,
                                           static_cast<uint32_t>(index)};
    convertRGBToYuv420Model(parameters, p_planesModel);
    return 1;
}

// Mirrors extern_convertRGBToYUV: the colour space is checked before the planes model, so when
// both are unsupported just the colour space is logged. On 0 the destination is untouched.
bool_t extern_convertYUVToRGB(uint32_t p_width, uint32_t p_height, const void* p_yPlane, const void* p_uPlane,
                              const void* p_vPlane, uint32_t p_widthAlignment, uint32_t p_heightAlignment,
                              uint32_t p_planeAlignment, uint32_t p_yStride, uint32_t p_uStride, uint32_t p_vStride,
                              void* p_destination, uint32_t p_destinationBytesPerPixel, uint32_t p_destinationPitch,
                              bool_t p_blueFirst, PixelPlanesModelEnum p_planesModel, ColorSpaceEnum p_colorSpace)
{
    const int32_t index = vek_getYuvColorSpaceIndex(p_colorSpace);
    if (index < 0) {
        VEK_LOG_WARN("Color space:%d not supported", static_cast<int>(p_colorSpace));
        return 0;
    }
    if (!isServedYuvPlanesModel(p_planesModel)) {
        VEK_LOG_WARN("Planes model:%d not supported", static_cast<int>(p_planesModel));
        return 0;
    }
    // The order differs from the other record: planes and strides come first, and the RGB side
    // follows the colour space index. Many neighbours share a type, so two swapped values would
    // still compile.
    const YUVToRGBParameters parameters = {p_width,
                                           p_height,
                                           p_yPlane,
                                           p_uPlane,
                                           p_vPlane,
                                           p_widthAlignment,
                                           p_heightAlignment,
                                           p_planeAlignment,
                                           p_yStride,
                                           p_uStride,
                                           p_vStride,
                                           static_cast<uint32_t>(index),
                                           p_destination,
                                           p_destinationBytesPerPixel,
                                           static_cast<int32_t>(p_destinationPitch),
                                           p_blueFirst};
    convertYuv420ModelToRGB(parameters, p_planesModel);
    return 1;
}

}  // namespace vek
