/*
 * Works out where the Y, U and V samples of a 4:2:0 picture lie in one contiguous buffer, and how
 * many bytes of that buffer or of the RGB buffer a conversion reaches. A caller first fills a
 * Yuv420Planes from the model, size, alignments and strides, then passes it with the unaligned
 * size to the touched-bytes function. Sizes are computed in 64 bits, and odd trailing rows and
 * columns are left out, just as the kernels leave them out.
 */
#include "vek_picture/yuv/vek_yuv420_planes.h"

namespace vek {

namespace {

// p_value rounded up to p_alignment (a power of two); 0 leaves it.
uint64_t alignYuv420Size(uint64_t p_value, uint32_t p_alignment)
{
    if (p_alignment == 0) {
        return p_value;
    }
    // With p_alignment 16, 1080 becomes 1095 & ~15 = 1088. Widening before the complement keeps
    // the upper 32 mask bits set; a 32-bit mask would cut large plane sizes.
    return (p_value + p_alignment - 1) & ~(uint64_t(p_alignment) - 1);
}

}  // namespace

bool_t vek_getYuv420Planes(PixelPlanesModelEnum p_model, uint32_t p_width, uint32_t p_height,
                           uint32_t p_widthAlignment, uint32_t p_heightAlignment, uint32_t p_planeAlignment,
                           uint32_t p_yStride, uint32_t p_uStride, Yuv420Planes& p_planes)
{
    // A range test, so it relies on the enumerator order. A model that passes it without a case of
    // its own below is laid out as I420.
    if (p_model < VEK_PIXEL_PLANES_MODEL_I420 || p_model > VEK_PIXEL_PLANES_MODEL_NV21) {
        return 0;
    }
    // A width alignment of 0 means 16 here, whereas 0 for the height or plane alignment means no
    // rounding.
    const uint64_t alignedWidth = alignYuv420Size(p_width, p_widthAlignment == 0 ? 16 : p_widthAlignment);
    const uint64_t alignedHeight = alignYuv420Size(p_height, p_heightAlignment);
    const uint64_t yStride = p_yStride != 0 ? p_yStride : alignedWidth;
    const uint64_t uStride = p_uStride != 0 ? p_uStride : alignedWidth / 2;
    // For 1920 x 1080 with height alignment 16, ySize is 1088 * 1920 = 2088960 and chromaSize 1088
    // * 960 / 2 = 522240, so I420 puts V at 2611200.
    const uint64_t ySize = alignYuv420Size(alignedHeight * yStride, p_planeAlignment);
    const uint64_t chromaSize = alignYuv420Size(alignedHeight * uStride / 2, p_planeAlignment);
    p_planes.m_yStride = yStride;
    p_planes.m_interleaved = p_model == VEK_PIXEL_PLANES_MODEL_NV12 || p_model == VEK_PIXEL_PLANES_MODEL_NV21;
    p_planes.m_uFirst = p_model == VEK_PIXEL_PLANES_MODEL_NV12;
    p_planes.m_chromaStride = p_planes.m_interleaved ? yStride : uStride;
    switch (p_model) {
        case VEK_PIXEL_PLANES_MODEL_YV12:
            p_planes.m_uOffset = ySize + chromaSize;
            p_planes.m_vOffset = ySize;
            break;
        case VEK_PIXEL_PLANES_MODEL_NV12:
            p_planes.m_uOffset = ySize;
            p_planes.m_vOffset = ySize + 1;
            break;
        case VEK_PIXEL_PLANES_MODEL_NV21:
            p_planes.m_uOffset = ySize + 1;
            p_planes.m_vOffset = ySize;
            break;
        default:
            p_planes.m_uOffset = ySize;
            p_planes.m_vOffset = ySize + chromaSize;
            break;
    }
    return 1;
}

PixelPlanesModelEnum vek_getYuv420PlanesModel(PixelFormatEnum p_format)
{
    switch (p_format) {
        case VEK_PIXEL_FORMAT_YUV_I420:
            return VEK_PIXEL_PLANES_MODEL_I420;
        case VEK_PIXEL_FORMAT_YUV_YV12:
            return VEK_PIXEL_PLANES_MODEL_YV12;
        case VEK_PIXEL_FORMAT_YUV_NV12:
            return VEK_PIXEL_PLANES_MODEL_NV12;
        case VEK_PIXEL_FORMAT_YUV_NV21:
            return VEK_PIXEL_PLANES_MODEL_NV21;
        default:
            return VEK_PIXEL_PLANES_MODEL_NONE;
    }
}

uint64_t vek_getYuv420TouchedBytes(const Yuv420Planes& p_planes, uint32_t p_width, uint32_t p_height)
{
    const uint64_t rowPairs = p_height / 2;
    const uint64_t columnPairs = p_width / 2;
    if (rowPairs == 0 || columnPairs == 0) {
        return 0;
    }
    const uint64_t chromaStep = p_planes.m_interleaved ? 2 : 1;
    // Ends after the last converted pixel, not after a full stride. A 4 x 4 I420 picture with
    // strides 16 and 8 and V at 80 gives yEnd 3 * 16 + 4 = 52, chromaEnd 8 + 1 + 1 = 10 and a
    // result of 90.
    const uint64_t yEnd = (2 * rowPairs - 1) * p_planes.m_yStride + 2 * columnPairs;
    const uint64_t chromaEnd = (rowPairs - 1) * p_planes.m_chromaStride + (columnPairs - 1) * chromaStep + 1;
    const uint64_t uEnd = p_planes.m_uOffset + chromaEnd;
    const uint64_t vEnd = p_planes.m_vOffset + chromaEnd;
    // Either chroma plane can come last (YV12 stores U after V), so the furthest end of the three
    // counts.
    const uint64_t end = yEnd > uEnd ? yEnd : uEnd;
    return end > vEnd ? end : vEnd;
}

uint64_t vek_getYuv420RGBTouchedBytes(uint32_t p_width, uint32_t p_height, uint64_t p_pitch,
                                      uint32_t p_bytesPerPixel)
{
    const uint64_t rowPairs = p_height / 2;
    const uint64_t columnPairs = p_width / 2;
    if (rowPairs == 0 || columnPairs == 0) {
        return 0;
    }
    return (2 * rowPairs - 1) * p_pitch + 2 * columnPairs * p_bytesPerPixel;
}

}  // namespace vek
