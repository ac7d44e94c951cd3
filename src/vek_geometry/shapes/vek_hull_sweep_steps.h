// The steps the extrusion and the lathe share: the two caps from the 2D
// tessellation, the side quad of one contour side, the final half turn, and
// the 2D hull released on every way out.
#ifndef VEK_GEOMETRY_SHAPES_VEK_HULL_SWEEP_STEPS_H
#define VEK_GEOMETRY_SHAPES_VEK_HULL_SWEEP_STEPS_H

#include "vek_common/geometry/vek_polygon_hull2d.h"
#include "vek_common/geometry/vek_polygon_hull3d.h"
#include "vek_common/math/vek_matrix4x4.h"

#include <cstdint>

namespace vek {

// Releases the 2D hull it holds when it goes.
template <typename T>
class FlatHullHolder {
public:
    explicit FlatHullHolder(PolygonHull2D<T>* p_hull) : m_hull(p_hull) {}
    ~FlatHullHolder()
    {
        if (m_hull != nullptr) {
            m_hull->release();
        }
    }
    FlatHullHolder(const FlatHullHolder&) = delete;
    FlatHullHolder& operator=(const FlatHullHolder&) = delete;

    PolygonHull2D<T>* get() const { return m_hull; }

private:
    PolygonHull2D<T>* m_hull;
};

// p_matrix * (x, y, 0, 1).
template <typename T>
Vector3<T> vek_placeProfilePoint(const Matrix4x4<T>& p_matrix, const Vector2<T>& p_point)
{
    return p_matrix * Vector3<T>(p_point.x, p_point.y, 0);
}

// Points 0 ... N - 1 the flat hull's points placed by p_start, N ... 2N - 1
// placed by p_end; triangles 0 ... Tn - 1 the flat ones reversed, Tn ...
// 2Tn - 1 the same as given on the end points.
template <typename T>
void vek_writeSweepCaps(PolygonHull3D<T>& p_hull, const PolygonHull2D<T>& p_flat, const Matrix4x4<T>& p_start,
                        const Matrix4x4<T>& p_end)
{
    const size_t pointCount = p_flat.points.getSize();
    const size_t triangleCount = p_flat.triangles.getSize();
    const uint32_t offset = static_cast<uint32_t>(pointCount);
    for (size_t i = 0; i < pointCount; ++i) {
        p_hull.points.m_data[i] = vek_placeProfilePoint(p_start, p_flat.points.m_data[i]);
        p_hull.points.m_data[pointCount + i] = vek_placeProfilePoint(p_end, p_flat.points.m_data[i]);
    }
    for (size_t j = 0; j < triangleCount; ++j) {
        const uint32_t* indices = p_flat.triangles.m_data[j].indices;
        PolyTriangle3D<T>& start = p_hull.triangles.m_data[j];
        PolyTriangle3D<T>& end = p_hull.triangles.m_data[triangleCount + j];
        start = PolyTriangle3D<T>();
        end = PolyTriangle3D<T>();
        for (uint32_t c = 0; c < 3; ++c) {
            start.indices[c] = indices[2 - c];
            end.indices[c] = indices[c] + offset;
        }
    }
}

// The side of a contour from a to b between its lower positions (la, lb)
// and its upper ones (ua, ub): (la, lb, ub, ua), or (lb, la, ua, ub) with
// p_flag (the contour's clockwise XOR hole).
template <typename T>
PolyQuad3D<T> vek_sweepSideQuad(uint32_t p_la, uint32_t p_lb, uint32_t p_ub, uint32_t p_ua, bool_t p_flag)
{
    PolyQuad3D<T> quad;
    const uint32_t order[2][4] = {{p_la, p_lb, p_ub, p_ua}, {p_lb, p_la, p_ua, p_ub}};
    for (uint32_t c = 0; c < 4; ++c) {
        quad.indices[c] = order[p_flag ? 1 : 0][c];
    }
    return quad;
}

template <typename T>
PolyTriangle3D<T> vek_hullTriangle(uint32_t p_i0, uint32_t p_i1, uint32_t p_i2)
{
    PolyTriangle3D<T> triangle;
    triangle.indices[0] = p_i0;
    triangle.indices[1] = p_i1;
    triangle.indices[2] = p_i2;
    return triangle;
}

// (x, y, z) becomes (x, -y, -z): a half turn about the x axis, which keeps
// the faces' orientation.
template <typename T>
void vek_turnHullHalfAboutX(PolygonHull3D<T>& p_hull)
{
    Matrix4x4<T> turn;
    turn.setScale(Vector3<T>(1, -1, -1));
    p_hull.transform(turn);
}

}  // namespace vek

#endif
