/*
 * Copies a path's contours and segments into two arrays of shader records, packing points and
 * boxes into four-component vectors. Both arrays are sized before anything is written, and a
 * failure there empties both. Records keep their source positions, so the first-segment and
 * contour indices are copied unchanged and still point at the right entries.
 */
#include "vek_graphics/paths/vek_gpu_path_shader_data.h"

#include "vek_graphics/paths/vek_gpu_path_storage.h"

namespace vek {

namespace {

// Holds position and size, not two corners: the last two components are width and height.
Vector4<float> rectVector(const Rect<float>& p_rect)
{
    return Vector4<float>(p_rect.x, p_rect.y, p_rect.width, p_rect.height);
}

// The first point goes in x and y, the second in z and w.
Vector4<float> pointsVector(const Vector2<float>& p_first, const Vector2<float>& p_second)
{
    return Vector4<float>(p_first.x, p_first.y, p_second.x, p_second.y);
}

}  // namespace

bool_t extern_buildGPUPathShaderData(const GPUPathData& p_data, Array<GPUPathContourShaderData>& p_contours,
                                     Array<GPUPathSegmentShaderData>& p_segments)
{
    const size_t contoursCount = p_data.contours.getSize();
    const size_t segmentsCount = p_data.segments.getSize();
    if (contoursCount == 0 || segmentsCount == 0) {
        p_contours.clear();
        p_segments.clear();
        return 0;
    }
    // Each array ends as if cleared and resized, its buffer kept when that
    // gives the same capacity.
    if (!vekGPUPathSizeArray(p_contours, contoursCount) || !vekGPUPathSizeArray(p_segments, segmentsCount)) {
        // The first array may already be sized when the second fails, so both are emptied.
        p_contours.clear();
        p_segments.clear();
        return 0;
    }
    // Every field of every record is written: no record is cleared first.
    for (size_t i = 0; i < contoursCount; ++i) {
        const GPUPathContour& contour = p_data.contours.m_data[i];
        GPUPathContourShaderData& record = p_contours.m_data[i];
        record.bounds = rectVector(contour.bounds);
        record.startEnd = pointsVector(contour.startPoint, contour.endPoint);
        record.firstSegment = contour.firstSegment;
        record.segmentsCount = contour.segmentsCount;
        // Any non-zero flag becomes exactly 1.
        record.closed = contour.closed != 0 ? 1 : 0;
        record.reserved0 = 0;
    }
    for (size_t i = 0; i < segmentsCount; ++i) {
        const GPUPathSegment& segment = p_data.segments.m_data[i];
        GPUPathSegmentShaderData& record = p_segments.m_data[i];
        record.p0p1 = pointsVector(segment.p0, segment.p1);
        record.p2p3 = pointsVector(segment.p2, segment.p3);
        record.bounds = rectVector(segment.bounds);
        record.type = segment.type;
        record.contourIndex = segment.contourIndex;
        // Written although unused here, because a kept buffer can still hold values from an
        // earlier path.
        record.reserved0 = 0;
        record.reserved1 = 0;
    }
    return 1;
}

}  // namespace vek
