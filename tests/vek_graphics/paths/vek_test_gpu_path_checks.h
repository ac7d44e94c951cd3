// Checks every built GPU path data must pass: segments present, the
// contours' segment runs follow one another and cover every path segment,
// each segment names its contour, no contour is empty, a closed contour ends
// where it began, and the bounds hold every control point.
#ifndef VEK_TEST_GPU_PATH_CHECKS_H
#define VEK_TEST_GPU_PATH_CHECKS_H

#include <gtest/gtest.h>

#include <cmath>

#include "vek_common/graphics_values/vek_gpu_path_data.h"

namespace vek_test {

// Walks the contours of a built path in order with a running segment index, so a gap or overlap
// between runs shows as a wrong firstSegment. gpuPathRectHolds is the tolerant containment test
// applied to the segment, contour and path bounds alike. The ASSERT checks return from the walk at
// once, while the EXPECT checks report and let it go on to later segments and contours.
inline bool gpuPathRectHolds(const vek::Rect<float>& p_rect, const vek::Vector2<float>& p_point)
{
    // The slack grows with the point's size: 0.0001 at the origin, 1e-4 * 201 = 0.0201 at (100,
    // 100). Rounding in x + width then does not fail a point lying on the edge.
    const float slack = 1e-4f * (1.0f + std::fabs(p_point.x) + std::fabs(p_point.y));
    return p_point.x >= p_rect.x - slack && p_point.y >= p_rect.y - slack &&
           p_point.x <= p_rect.x + p_rect.width + slack && p_point.y <= p_rect.y + p_rect.height + slack;
}

inline void expectGPUPathInvariants(const vek::GPUPathData& p_data)
{
    using vek::GPUPathContour;
    using vek::GPUPathSegment;
    ASSERT_FALSE(p_data.isEmpty());
    // A box region keeps two extra records in the segment array that belong to no contour. With 12
    // entries, the contours must cover exactly 10.
    const size_t boxRecords = p_data.shapeType == vek::VEK_GPU_PATH_SHAPE_BOX_REGION ? 2 : 0;
    // Keeps the unsigned subtraction below from wrapping.
    ASSERT_GE(p_data.segments.getSize(), boxRecords);
    const size_t pathSegments = p_data.segments.getSize() - boxRecords;
    size_t next = 0;
    for (size_t c = 0; c < p_data.contours.getSize(); ++c) {
        const GPUPathContour& contour = p_data.contours.m_data[c];
        EXPECT_EQ(contour.firstSegment, next) << "contour " << c;
        EXPECT_GT(contour.segmentsCount, 0u) << "contour " << c;
        next = contour.firstSegment + contour.segmentsCount;
        // Must come before the inner loop, which indexes the segments up to next - 1.
        ASSERT_LE(next, pathSegments) << "contour " << c;
        for (uint32_t s = contour.firstSegment; s < next; ++s) {
            const GPUPathSegment& segment = p_data.segments.m_data[s];
            EXPECT_EQ(segment.contourIndex, c) << "segment " << s;
            EXPECT_LE(segment.type, 1u) << "segment " << s;
            const vek::Vector2<float> points[4] = {segment.p0, segment.p1, segment.p2, segment.p3};
            for (const vek::Vector2<float>& point : points) {
                EXPECT_TRUE(gpuPathRectHolds(segment.bounds, point)) << "segment " << s;
                EXPECT_TRUE(gpuPathRectHolds(contour.bounds, point)) << "segment " << s;
                EXPECT_TRUE(gpuPathRectHolds(p_data.bounds, point)) << "segment " << s;
            }
            if (s > contour.firstSegment) {
                const GPUPathSegment& previous = p_data.segments.m_data[s - 1];
                // Joints are compared exactly, without slack.
                EXPECT_TRUE(previous.p3 == segment.p0) << "segment " << s << " does not start where the last ended";
            }
        }
        const GPUPathSegment& last = p_data.segments.m_data[next - 1];
        EXPECT_TRUE(contour.endPoint == last.p3) << "contour " << c;
        EXPECT_TRUE(contour.startPoint == p_data.segments.m_data[contour.firstSegment].p0) << "contour " << c;
        if (contour.closed != 0) {
            EXPECT_TRUE(contour.endPoint == contour.startPoint) << "closed contour " << c;
        }
    }
    EXPECT_EQ(next, pathSegments) << "segments outside every contour";
}

}  // namespace vek_test

#endif
