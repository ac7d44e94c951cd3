// Point comparisons and cubic sampling for the GPU path tests.
#ifndef VEK_TEST_GPU_PATH_POINTS_H
#define VEK_TEST_GPU_PATH_POINTS_H

#include <gtest/gtest.h>

#include <vector>

#include "vek_common/graphics_values/vek_gpu_path_data.h"

namespace vek_test {

struct GPUPathPoint {
    double m_x;
    double m_y;
};

inline void expectPointNear(const vek::Vector2<float>& p_point, double p_x, double p_y, double p_tolerance = 1e-5)
{
    EXPECT_NEAR(p_point.x, p_x, p_tolerance);
    EXPECT_NEAR(p_point.y, p_y, p_tolerance);
}

inline void expectPointEq(const vek::Vector2<float>& p_point, float p_x, float p_y)
{
    EXPECT_EQ(p_point.x, p_x);
    EXPECT_EQ(p_point.y, p_y);
}

inline void expectRectEq(const vek::Rect<float>& p_rect, float p_x, float p_y, float p_width, float p_height)
{
    EXPECT_EQ(p_rect.x, p_x);
    EXPECT_EQ(p_rect.y, p_y);
    EXPECT_EQ(p_rect.width, p_width);
    EXPECT_EQ(p_rect.height, p_height);
}

// p_count + 1 points of the segment's cubic (a line as the degenerate cubic
// p0, p1, p1, p1), t from 0 to 1.
inline std::vector<GPUPathPoint> sampleGPUPathSegment(const vek::GPUPathSegment& p_segment, int p_count)
{
    std::vector<GPUPathPoint> points;
    for (int i = 0; i <= p_count; ++i) {
        const double t = static_cast<double>(i) / p_count;
        const double u = 1 - t;
        const double a = u * u * u;
        const double b = 3 * u * u * t;
        const double c = 3 * u * t * t;
        const double d = t * t * t;
        points.push_back({a * p_segment.p0.x + b * p_segment.p1.x + c * p_segment.p2.x + d * p_segment.p3.x,
                          a * p_segment.p0.y + b * p_segment.p1.y + c * p_segment.p2.y + d * p_segment.p3.y});
    }
    return points;
}

}  // namespace vek_test

#endif
