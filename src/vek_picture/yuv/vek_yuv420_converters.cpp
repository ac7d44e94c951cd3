/*
 * Turns a parameter record into plane pointers, strides and a first-row pointer, and passes them
 * to the kernel chosen for the processor. Each named converter only supplies its layout to one of
 * two shared routines, one per direction. Those compute the plane layout first, since missing
 * chroma pointers are derived from its offsets, then check the pixel size and settle the pitch
 * before the kernel runs. The record's colour-space index goes to the kernel as it is; mapping an
 * enum value to an index is a separate step. No state is kept between calls.
 */
#include "vek_picture/yuv/vek_yuv420_converters.h"

#include "vek_picture/yuv/vek_yuv420_kernels.h"
#include "vek_picture/yuv/vek_yuv420_planes.h"

namespace vek {

namespace {

// The first image row of an RGB buffer whose rows may be stored bottom-up,
// and the pitch from one image row to the next (0: width x bytes per pixel).
template <typename T>
T* firstRGBRow(T* p_buffer, uint32_t p_width, uint32_t p_height, int32_t p_pitch, uint32_t p_bytesPerPixel,
               int64_t& p_rowPitch)
{
    // Computed in 64 bits so that a wide row cannot overflow; a width of 10 at 3 bytes gives 30.
    p_rowPitch = p_pitch != 0 ? p_pitch : int64_t(p_width) * p_bytesPerPixel;
    // The height test keeps p_height - 1 from wrapping to 4294967295 for an empty picture.
    if (p_rowPitch < 0 && p_height > 0) {
        // The buffer pointer is the lowest address, where the last image row lies. With height 4
        // and pitch -32 the first row is at byte 96, and three steps of -32 lead back to byte 0.
        return p_buffer + int64_t(p_height - 1) * -p_rowPitch;
    }
    return p_buffer;
}

}  // namespace

void convertRGBToYuv420Model(const RGBToYUVParameters& p_parameters, PixelPlanesModelEnum p_model)
{
    Yuv420Planes planes = {};
    vek_getYuv420Planes(p_model, p_parameters.m_width, p_parameters.m_height, p_parameters.m_widthAlignment,
                        p_parameters.m_heightAlignment, p_parameters.m_planeAlignment, p_parameters.m_yStride,
                        p_parameters.m_uStride, planes);
    uint8_t* y = static_cast<uint8_t*>(p_parameters.m_yPlane);
    // A null chroma pointer means the plane lies in the Y plane's buffer, at the computed offset.
    // U and V are decided independently.
    uint8_t* u = p_parameters.m_uPlane != nullptr ? static_cast<uint8_t*>(p_parameters.m_uPlane) : y + planes.m_uOffset;
    uint8_t* v = p_parameters.m_vPlane != nullptr ? static_cast<uint8_t*>(p_parameters.m_vPlane) : y + planes.m_vOffset;
    const uint32_t bytesPerPixel = p_parameters.m_sourceBytesPerPixel;
    // Returns without a report to the caller and before any pixel is read or written.
    if (bytesPerPixel != 3 && bytesPerPixel != 4) {
        return;
    }
    int64_t pitch = 0;
    const uint8_t* rgb = firstRGBRow(static_cast<const uint8_t*>(p_parameters.m_source), p_parameters.m_width,
                                     p_parameters.m_height, p_parameters.m_sourcePitch, bytesPerPixel, pitch);
    // U and V share one stride.
    const uint32_t chromaStride = static_cast<uint32_t>(planes.m_chromaStride);
    // The kernel is chosen anew on each call; the strides narrow to 32 bits to fit its signature.
    vek_chooseRGBToYUV420Kernel()(p_parameters.m_width, p_parameters.m_height, rgb, pitch, y, u, v,
                                  static_cast<uint32_t>(planes.m_yStride), chromaStride, chromaStride,
                                  p_parameters.m_colorSpaceIndex, bytesPerPixel, p_parameters.m_blueFirst,
                                  planes.m_interleaved, planes.m_uFirst);
}

// Mirrors convertRGBToYuv420Model with source and destination exchanged, so a change to plane
// placement or pitch handling has to be made in both.
void convertYuv420ModelToRGB(const YUVToRGBParameters& p_parameters, PixelPlanesModelEnum p_model)
{
    Yuv420Planes planes = {};
    vek_getYuv420Planes(p_model, p_parameters.m_width, p_parameters.m_height, p_parameters.m_widthAlignment,
                        p_parameters.m_heightAlignment, p_parameters.m_planeAlignment, p_parameters.m_yStride,
                        p_parameters.m_uStride, planes);
    const uint8_t* y = static_cast<const uint8_t*>(p_parameters.m_yPlane);
    const uint8_t* u =
        p_parameters.m_uPlane != nullptr ? static_cast<const uint8_t*>(p_parameters.m_uPlane) : y + planes.m_uOffset;
    const uint8_t* v =
        p_parameters.m_vPlane != nullptr ? static_cast<const uint8_t*>(p_parameters.m_vPlane) : y + planes.m_vOffset;
    const uint32_t bytesPerPixel = p_parameters.m_destinationBytesPerPixel;
    // Leaves the destination untouched for other pixel sizes.
    if (bytesPerPixel != 3 && bytesPerPixel != 4) {
        return;
    }
    int64_t pitch = 0;
    // Here the pitch describes the destination, so a negative one writes the picture bottom-up.
    uint8_t* rgb = firstRGBRow(static_cast<uint8_t*>(p_parameters.m_destination), p_parameters.m_width,
                               p_parameters.m_height, p_parameters.m_destinationPitch, bytesPerPixel, pitch);
    const uint32_t chromaStride = static_cast<uint32_t>(planes.m_chromaStride);
    vek_chooseYUV420ToRGBKernel()(p_parameters.m_width, p_parameters.m_height, y, u, v,
                                  static_cast<uint32_t>(planes.m_yStride), chromaStride, chromaStride, rgb, pitch,
                                  p_parameters.m_colorSpaceIndex, bytesPerPixel, p_parameters.m_blueFirst,
                                  planes.m_interleaved, planes.m_uFirst);
}

// In the indices returned, the low bit marks full range and the next bit BT.601.
int32_t vek_getYuvColorSpaceIndex(ColorSpaceEnum p_colorSpace)
{
    switch (p_colorSpace) {
        case VEK_COLOR_SPACE_BT_601:
            return 2;
        case VEK_COLOR_SPACE_BT_601_FR:
            return 3;
        case VEK_COLOR_SPACE_BT_709:
            return 0;
        case VEK_COLOR_SPACE_BT_709_FR:
            return 1;
        default:
            // Test for this before using the result as an index: as a uint32_t it is 4294967295,
            // which the arithmetic in vek_yuv420_layout.cpp takes for index 1.
            return -1;
    }
}

// This wrapper and the seven after it differ only in direction and layout; all checks and defaults
// are in the shared routines.
void convertRGBToI420(const RGBToYUVParameters& p_parameters)
{
    convertRGBToYuv420Model(p_parameters, VEK_PIXEL_PLANES_MODEL_I420);
}

void convertRGBToYV12(const RGBToYUVParameters& p_parameters)
{
    convertRGBToYuv420Model(p_parameters, VEK_PIXEL_PLANES_MODEL_YV12);
}

void convertRGBToNV12(const RGBToYUVParameters& p_parameters)
{
    convertRGBToYuv420Model(p_parameters, VEK_PIXEL_PLANES_MODEL_NV12);
}

void convertRGBToNV21(const RGBToYUVParameters& p_parameters)
{
    convertRGBToYuv420Model(p_parameters, VEK_PIXEL_PLANES_MODEL_NV21);
}

void convertI420ToRGB(const YUVToRGBParameters& p_parameters)
{
    convertYuv420ModelToRGB(p_parameters, VEK_PIXEL_PLANES_MODEL_I420);
}

void convertYV12ToRGB(const YUVToRGBParameters& p_parameters)
{
    convertYuv420ModelToRGB(p_parameters, VEK_PIXEL_PLANES_MODEL_YV12);
}

void convertNV12ToRGB(const YUVToRGBParameters& p_parameters)
{
    convertYuv420ModelToRGB(p_parameters, VEK_PIXEL_PLANES_MODEL_NV12);
}

void convertNV21ToRGB(const YUVToRGBParameters& p_parameters)
{
    convertYuv420ModelToRGB(p_parameters, VEK_PIXEL_PLANES_MODEL_NV21);
}

}  // namespace vek
