// A detector of each precision created through the geometry module's
// registration, tolerances per precision, the checks every reported contact
// must pass, and the hulls the tests build.
#ifndef VEK_TEST_COLLISION_DETECTOR_H
#define VEK_TEST_COLLISION_DETECTOR_H

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "vek_common/collision/vek_i_collision_detector.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_geometry/vek_geometry_initialize.h"

namespace vek_test_collision {

using namespace vek;

// The geometry module started and one detector of precision T created by
// (class GUID, type name).
template <typename T>
class DetectorSetup {
public:
    DetectorSetup() : m_setup(false), m_detector(nullptr)
    {
        m_setup->m_geometryInitialize = &geometryInitialize;
        EXPECT_EQ(1, m_setup->geometryInitialize());
        m_detector = vek_createObject<ICollisionDetector<T>>();
        EXPECT_NE(nullptr, m_detector);
    }
    ~DetectorSetup()
    {
        if (m_detector != nullptr) {
            m_detector->release();
        }
    }
    DetectorSetup(const DetectorSetup&) = delete;
    DetectorSetup& operator=(const DetectorSetup&) = delete;

    ICollisionDetector<T>& operator*() const { return *m_detector; }
    ICollisionDetector<T>* operator->() const { return m_detector; }

private:
    vek_test::CoreSetup m_setup;
    ICollisionDetector<T>* m_detector;
};

// How close results must come to the expected values.
template <typename T>
constexpr double kTolerance = sizeof(T) == sizeof(float) ? 1e-6 : 1e-12;

template <typename T>
Vector3<T> vec(double p_x, double p_y, double p_z)
{
    return Vector3<T>(static_cast<T>(p_x), static_cast<T>(p_y), static_cast<T>(p_z));
}

template <typename T>
std::string text(const Vector3<T>& p_v)
{
    return "(" + std::to_string(p_v.x) + ", " + std::to_string(p_v.y) + ", " + std::to_string(p_v.z) + ")";
}

template <typename T>
void expectNear(const Vector3<T>& p_expected, const Vector3<T>& p_got, double p_tolerance = kTolerance<T>)
{
    EXPECT_NEAR(p_expected.x, p_got.x, p_tolerance) << text(p_got);
    EXPECT_NEAR(p_expected.y, p_got.y, p_tolerance) << text(p_got);
    EXPECT_NEAR(p_expected.z, p_got.z, p_tolerance) << text(p_got);
}

// A reported normal: finite, of unit length or (degenerate faces) zero.
template <typename T>
bool isSoundNormal(const Vector3<T>& p_normal)
{
    if (!std::isfinite(p_normal.x) || !std::isfinite(p_normal.y) || !std::isfinite(p_normal.z)) {
        return false;
    }
    const double length = std::sqrt(double(p_normal.x) * p_normal.x + double(p_normal.y) * p_normal.y +
                                    double(p_normal.z) * p_normal.z);
    return length == 0 || std::fabs(length - 1) < 1e-3;
}

// A hull of p_points with the given triangles and quads (face normals
// left zero: the tests never read them).
template <typename T>
PolygonHull3D<T> makeHull(const std::vector<Vector3<T>>& p_points,
                          const std::vector<std::vector<uint32_t>>& p_triangles,
                          const std::vector<std::vector<uint32_t>>& p_quads)
{
    PolygonHull3D<T> hull;
    for (const Vector3<T>& point : p_points) {
        hull.points.pushBack(point);
    }
    for (const std::vector<uint32_t>& face : p_triangles) {
        PolyTriangle3D<T> triangle;
        for (uint32_t k = 0; k < 3; ++k) {
            triangle.indices[k] = face[k];
        }
        hull.triangles.pushBack(triangle);
    }
    for (const std::vector<uint32_t>& face : p_quads) {
        PolyQuad3D<T> quad;
        for (uint32_t k = 0; k < 4; ++k) {
            quad.indices[k] = face[k];
        }
        hull.quads.pushBack(quad);
    }
    return hull;
}

}  // namespace vek_test_collision

#endif
