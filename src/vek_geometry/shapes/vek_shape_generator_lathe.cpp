// The lathe: the outlines of the tessellated polygons turned about the line
// x = 0, in rings of their points off the line; the sides that touch the
// line fan around a vertex on it.
#include "vek_common/base/vek_log.h"
#include "vek_geometry/shapes/vek_hull_sizing.h"
#include "vek_geometry/shapes/vek_hull_sweep_steps.h"
#include "vek_geometry/shapes/vek_shape_generator.h"

namespace vek {

namespace {

constexpr uint32_t kLatheNone = 0xFFFFFFFF;

// Exactly 0 (-0 as well; not NaN).
template <typename T>
bool isOnAxis(const Vector2<T>& p_point)
{
    return p_point.x == T(0);
}

// A contour side that makes something at every step: the ring point of its
// start, a quad, or a fan triangle. Sides with both ends on the axis (or
// an end outside the points) make nothing and are left out, so that a step
// costs what it makes.
struct LatheSide {
    uint32_t a;       // its start and end among the flat hull's points
    uint32_t b;
    uint32_t placeA;  // the places of both within a ring (kLatheNone on the axis)
    uint32_t placeB;
    uint32_t axis;    // its axis vertex (kLatheNone unless one end is on the axis)
    bool quad;
    bool_t flag;      // its contour's clockwise XOR hole
};

// The sides of the flat hull's contours (none null) in walking order,
// contour after contour, and the counts that follow from them.
template <typename T>
struct LatheLayout {
    Array<LatheSide> sides;
    uint64_t fanSides = 0;   // d
    uint64_t quadSides = 0;  // e
    uint64_t ringSize = 0;   // f

    void build(const PolygonHull2D<T>& p_flat)
    {
        const size_t pointCount = p_flat.points.getSize();
        size_t total = 0;
        for (size_t c = 0; c < p_flat.contours.getSize(); ++c) {
            total += p_flat.contours.m_data[c]->points.getSize();
        }
        Array<uint32_t> ringPlace;
        ringPlace.resize(total);
        sides.resize(total);
        size_t kept = 0;
        size_t g = 0;
        for (size_t c = 0; c < p_flat.contours.getSize(); ++c) {
            const Contour2D<T>& contour = *p_flat.contours.m_data[c];
            const size_t size = contour.points.getSize();
            const PolyPoint2D<T>* points = contour.points.m_data;
            // Ring places first: a side's end may be its contour's first point.
            for (size_t k = 0; k < size; ++k) {
                const uint32_t a = points[k].index;
                const bool aOff = a < pointCount && !isOnAxis(p_flat.points.m_data[a]);
                ringPlace.m_data[g + k] = aOff ? static_cast<uint32_t>(ringSize++) : kLatheNone;
            }
            const bool_t flag = (contour.clockwise != 0) != (contour.hole != 0);
            for (size_t k = 0; k < size; ++k) {
                const size_t next = k + 1 == size ? 0 : k + 1;
                LatheSide side = {points[k].index, points[next].index, ringPlace.m_data[g + k],
                                  ringPlace.m_data[g + next], kLatheNone, false, flag};
                if (side.a < pointCount && side.b < pointCount) {
                    const bool aOff = side.placeA != kLatheNone;
                    const bool bOff = !isOnAxis(p_flat.points.m_data[side.b]);
                    if (aOff && bOff) {
                        side.quad = true;
                        ++quadSides;
                    } else if (aOff != bOff) {
                        side.axis = static_cast<uint32_t>(fanSides++);
                    }
                }
                if (side.placeA != kLatheNone || side.quad || side.axis != kLatheNone) {
                    sides.m_data[kept++] = side;
                }
            }
            g += size;
        }
        sides.resize(kept);
    }
};

}  // namespace

template <typename T>
PolygonHull3D<T>* ShapeGenerator<T>::generateLatheAsPolygonHull3D(PolygonHull3D<T>* p_hull, const Lathe<T>& p_lathe,
                                                                  const List<Polygon2D<T>*>& p_polygons,
                                                                  bool_t p_disableJitter, uint32_t p_segments,
                                                                  uint32_t p_secondCount)
{
    (void)p_secondCount;
    if (p_segments <= 2) {
        return nullptr;
    }
    const FlatHullHolder<T> holder(ShapeGenerator::tessellatePolygons2DToPolygonHull2D(nullptr, p_polygons, 1,
                                                                                       p_disableJitter));
    const PolygonHull2D<T>* flat = holder.get();
    if (flat == nullptr || flat->triangles.isEmpty()) {
        return nullptr;
    }
    for (size_t c = 0; c < flat->contours.getSize(); ++c) {
        const Contour2D<T>* contour = flat->contours.m_data[c];
        VEK_ASSERT(contour != NULL);
    }
    LatheLayout<T> layout;
    layout.build(*flat);
    const bool slice = p_lathe.slice != 0;
    const uint64_t capSize = flat->points.getSize();
    const uint64_t capTriangles = flat->triangles.getSize();
    const uint64_t n = p_segments;
    const uint64_t d = layout.fanSides;
    HullCounts counts;
    counts.m_points = slice ? vek_countSum(2 * capSize + d, vek_countProduct(layout.ringSize, n - 1))
                            : vek_countSum(d, vek_countProduct(layout.ringSize, n));
    counts.m_triangles = vek_countSum(slice ? 2 * capTriangles : 0, vek_countProduct(d, n));
    counts.m_quads = vek_countProduct(layout.quadSides, n);
    counts.m_sizeTriangles = true;
    PolygonHull3D<T>* hull = vek_prepareHull(p_hull, counts);
    if (hull == nullptr) {
        return nullptr;
    }

    ShapeTransform3D<T> start(p_lathe.startTransform);
    ShapeTransform3D<T> end(p_lathe.endTransform);
    start.eulerRotation.y += slice ? p_lathe.sliceFrom : T(0);
    end.eulerRotation.y += slice ? p_lathe.sliceTo : T(360);
    if (slice) {
        Matrix4x4<T> startMatrix;
        Matrix4x4<T> endMatrix;
        ShapeTransform3D<T>::getMatrix(startMatrix, start);
        ShapeTransform3D<T>::getMatrix(endMatrix, end);
        vek_writeSweepCaps(*hull, *flat, startMatrix, endMatrix);
    }

    // The counts fit 32 bits: so does every index below.
    const uint32_t cap = static_cast<uint32_t>(capSize);
    const uint32_t ring = static_cast<uint32_t>(layout.ringSize);
    const uint32_t axisStart = slice ? 2 * cap : 0;
    const uint32_t ringsStart = axisStart + static_cast<uint32_t>(d);
    const auto ringStart = [&](uint32_t p_ring) { return ringsStart + ring * (slice ? p_ring - 1 : p_ring); };
    const uint32_t last = p_segments - 1;
    const T step = T(1) / static_cast<T>(p_segments);
    const Vector2<T>* flatPoints = flat->points.m_data;
    Vector3<T>* points = hull->points.m_data;
    PolyTriangle3D<T>* triangle = hull->triangles.m_data + (slice ? 2 * capTriangles : 0);
    PolyQuad3D<T>* quad = hull->quads.m_data;
    Matrix4x4<T> matrix;
    // Without a side that makes something the steps add nothing.
    const uint32_t steps = layout.sides.isEmpty() ? 0 : p_segments;
    for (uint32_t s = 0; s < steps; ++s) {
        ShapeTransform3D<T>::getInterpolatedMatrix(matrix, start, end, static_cast<T>(s) * step);
        const bool placesRing = !slice || s > 0;
        const bool lowerIsCap = slice && s == 0;
        const bool upperIsCap = slice && s == last;
        const uint32_t lowerRing = lowerIsCap ? 0 : ringStart(s);
        const uint32_t upperRing = upperIsCap ? 0 : ringStart(s == last ? 0 : s + 1);
        for (size_t k = 0; k < layout.sides.getSize(); ++k) {
            const LatheSide& side = layout.sides.m_data[k];
            const uint32_t a = side.a;
            const uint32_t b = side.b;
            if (placesRing && side.placeA != kLatheNone) {
                points[lowerRing + side.placeA] = vek_placeProfilePoint(matrix, flatPoints[a]);
            }
            if (side.quad) {
                const uint32_t la = lowerIsCap ? a : lowerRing + side.placeA;
                const uint32_t lb = lowerIsCap ? b : lowerRing + side.placeB;
                const uint32_t ua = upperIsCap ? cap + a : upperRing + side.placeA;
                const uint32_t ub = upperIsCap ? cap + b : upperRing + side.placeB;
                *quad++ = vek_sweepSideQuad<T>(la, lb, ub, ua, side.flag);
            } else if (side.axis != kLatheNone) {
                const uint32_t p = axisStart + side.axis;
                if (s == 0) {
                    points[p] = vek_placeProfilePoint(matrix, flatPoints[side.placeA == kLatheNone ? a : b]);
                }
                if (side.placeA == kLatheNone) {
                    // From the axis to b.
                    const uint32_t lb = lowerIsCap ? b : lowerRing + side.placeB;
                    const uint32_t ub = upperIsCap ? cap + b : upperRing + side.placeB;
                    *triangle++ = side.flag ? vek_hullTriangle<T>(lb, p, ub) : vek_hullTriangle<T>(p, lb, ub);
                } else {
                    // From a to the axis.
                    const uint32_t la = lowerIsCap ? a : lowerRing + side.placeA;
                    const uint32_t ua = upperIsCap ? cap + a : upperRing + side.placeA;
                    *triangle++ = side.flag ? vek_hullTriangle<T>(p, la, ua) : vek_hullTriangle<T>(la, p, ua);
                }
            }
        }
    }
    vek_turnHullHalfAboutX(*hull);
    return hull;
}

#define VEK_SHAPE_GENERATOR_LATHE_INSTANCES(p_type)                                                               \
    template PolygonHull3D<p_type>* ShapeGenerator<p_type>::generateLatheAsPolygonHull3D(                         \
        PolygonHull3D<p_type>*, const Lathe<p_type>&, const List<Polygon2D<p_type>*>&, bool_t, uint32_t, uint32_t);
VEK_SHAPE_GENERATOR_LATHE_INSTANCES(float)
VEK_SHAPE_GENERATOR_LATHE_INSTANCES(double)
#undef VEK_SHAPE_GENERATOR_LATHE_INSTANCES

}  // namespace vek
