// The way every round solid is made: its profile drawn into a path in the
// plane x <= 0, converted to polygons and turned by the lathe about x = 0,
// all through the generator's own operations (not through the interface).
#ifndef VEK_GEOMETRY_SHAPES_VEK_SHAPE_PROFILES_H
#define VEK_GEOMETRY_SHAPES_VEK_SHAPE_PROFILES_H

#include "vek_common/base/vek_log.h"
#include "vek_geometry/shapes/vek_shape_generator.h"
#include "vek_geometry/shapes/vek_shape_memory.h"

#include <cstdint>

namespace vek {

// The profile count of the solids drawn point by point: it only matters for
// curves, and their profiles have none.
constexpr uint32_t kPointProfileSegments = 32;

// A point of a profile: anchored LEFT, TOP, so it solves to itself.
template <typename T>
ExtVector2<T> vek_profilePoint(T p_x, T p_y)
{
    return ExtVector2<T>(Vector2<T>(p_x, p_y), VEK_POSITION_X_ANCHOR_LEFT, VEK_POSITION_Y_ANCHOR_TOP);
}

// The temporary path of one profile, its origin at (0, 0) anchored LEFT,
// TOP. The points go in at close(): the first as a MoveTo, every other as a
// LineTo, then the Close. A point equal to the one before it (or, last, to
// the first) is left out: an edge of no length would let the tessellation's
// nudges cross it and cut slivers off the profile.
template <typename T>
class ProfilePath {
public:
    ProfilePath() { m_path.origin = vek_profilePoint<T>(0, 0); }

    Path2D<T>& path() { return m_path; }

    // Whether a profile of up to p_points points can be held: the points,
    // their array while it doubles, and the path's commands. False, logged,
    // when not.
    static bool_t canHold(uint64_t p_points)
    {
        const uint64_t bytes = vek_countProduct(p_points, 3 * sizeof(Vector2<T>) + vek_getPathCommandBytes<T>());
        if (vek_canHoldShapeBytes(bytes)) {
            return 1;
        }
        VEK_LOG_WARN("Unable to draw profile: %llu points need %llu bytes, more than can be held",
                     static_cast<unsigned long long>(p_points), static_cast<unsigned long long>(bytes));
        return 0;
    }

    void add(T p_x, T p_y) { add(Vector2<T>(p_x, p_y)); }
    void add(const Vector2<T>& p_point)
    {
        if (m_points.isEmpty() || !isSame(m_points.m_data[m_points.getSize() - 1], p_point)) {
            m_points.pushBack(p_point);
        }
    }
    void close()
    {
        size_t count = m_points.getSize();
        if (count > 1 && isSame(m_points.m_data[count - 1], m_points.m_data[0])) {
            --count;
        }
        for (size_t i = 0; i < count; ++i) {
            const ExtVector2<T> point = vek_profilePoint(m_points.m_data[i].x, m_points.m_data[i].y);
            if (i == 0) {
                m_path.pushBackMoveTo(point);
            } else {
                m_path.pushBackLineTo(point);
            }
        }
        m_path.pushBackClose();
    }

private:
    static bool isSame(const Vector2<T>& p_a, const Vector2<T>& p_b) { return p_a.x == p_b.x && p_a.y == p_b.y; }

    Path2D<T> m_path;
    Array<Vector2<T>> m_points;
};

// The slice fields every round solid hands to the lathe record.
template <typename T, typename S>
void vek_copySliceFields(Lathe<T>& p_lathe, const S& p_shape)
{
    p_lathe.slice = p_shape.slice;
    p_lathe.sliceFrom = p_shape.sliceFrom;
    p_lathe.sliceTo = p_shape.sliceTo;
    p_lathe.sliceStartCap = p_shape.sliceStartCap;
    p_lathe.sliceEndCap = p_shape.sliceEndCap;
}

// The torus's and the tube's fillets of the cut faces as well.
template <typename T, typename S>
void vek_copySliceFilletFields(Lathe<T>& p_lathe, const S& p_shape)
{
    vek_copySliceFields(p_lathe, p_shape);
    p_lathe.sliceStartFillet = p_shape.sliceStartFillet;
    p_lathe.sliceStartFilletRadius = p_shape.sliceStartFilletRadius;
    p_lathe.sliceEndFillet = p_shape.sliceEndFillet;
    p_lathe.sliceEndFilletRadius = p_shape.sliceEndFilletRadius;
}

// How far apart two profile points must be for the tessellation's nudges
// (at most 6e-9 each way, getTessellationNudge) to keep them in order.
constexpr double kProfileNudgeReach = 1.2e-8;

template <typename T>
bool vek_isWithinNudges(const Vector2<T>& p_a, const Vector2<T>& p_b)
{
    const double dx = static_cast<double>(p_a.x) - static_cast<double>(p_b.x);
    const double dy = static_cast<double>(p_a.y) - static_cast<double>(p_b.y);
    return dx <= kProfileNudgeReach && dx >= -kProfileNudgeReach && dy <= kProfileNudgeReach &&
           dy >= -kProfileNudgeReach;
}

// Leaves out each point within the nudges of the one kept before it (the
// last point: of the first): nudged, such points change places, and every
// edge between them crosses the others. A point on the axis takes the place
// of the one it is dropped against, so that the solid stays closed there.
template <typename T>
void vek_thinProfile(Polygon2D<T>& p_polygon)
{
    Array<Vector2<T>>& points = p_polygon.points;
    size_t kept = 0;
    for (size_t k = 0; k < points.getSize(); ++k) {
        const Vector2<T> point = points.m_data[k];
        if (kept > 0 && vek_isWithinNudges(points.m_data[kept - 1], point)) {
            if (point.x == T(0) && points.m_data[kept - 1].x != T(0)) {
                points.m_data[kept - 1] = point;
            }
            continue;
        }
        points.m_data[kept++] = point;
    }
    for (; kept > 1 && vek_isWithinNudges(points.m_data[kept - 1], points.m_data[0]); --kept) {
        if (points.m_data[kept - 1].x == T(0) && points.m_data[0].x != T(0)) {
            points.m_data[0] = points.m_data[kept - 1];
        }
    }
    if (kept < points.getSize()) {
        points.resize(kept);
    }
}

// Whether the polygons' points all lie within the nudges of one line
// across or along the axis: such a profile has no area, so any triangle
// would be made of the nudges alone. A round solid of radius 0 or of
// height 0 has one.
template <typename T>
bool vek_isProfileFlat(const List<Polygon2D<T>*>& p_polygons)
{
    bool any = false;
    Vector2<T> low(0, 0);
    Vector2<T> high(0, 0);
    for (typename List<Polygon2D<T>*>::const_iterator it = p_polygons.begin(); it != p_polygons.end(); ++it) {
        const Array<Vector2<T>>& points = (*it)->points;
        for (size_t k = 0; k < points.getSize(); ++k) {
            const Vector2<T>& point = points.m_data[k];
            low = any ? Vector2<T>(point.x < low.x ? point.x : low.x, point.y < low.y ? point.y : low.y) : point;
            high = any ? Vector2<T>(point.x > high.x ? point.x : high.x, point.y > high.y ? point.y : high.y) : point;
            any = true;
        }
    }
    // Not numbers compare false: such a profile, and one without points,
    // go on to be refused by the tessellation.
    const double width = static_cast<double>(high.x) - static_cast<double>(low.x);
    const double height = static_cast<double>(high.y) - static_cast<double>(low.y);
    return any && (width <= kProfileNudgeReach || height <= kProfileNudgeReach);
}

// The path's subpaths as splines (subdivided into p_profileSegments), the
// splines as polygons, the polygons turned by the lathe in p_segments steps;
// every temporary released. What the lathe returns; null when the splines or
// polygons cannot be held (logged where they are refused), and without a
// word for a flat profile: its tessellation would only spend time on the
// nudges between its points, and make slivers of them. Points closer than
// the nudges are thinned out first.
template <typename T>
PolygonHull3D<T>* vek_latheProfile(ShapeGenerator<T>& p_generator, PolygonHull3D<T>* p_hull,
                                   const Path2D<T>& p_path, const Lathe<T>& p_lathe, uint32_t p_profileSegments,
                                   uint32_t p_segments, uint32_t p_secondCount)
{
    List<Spline2D<T>*> splines;
    List<Polygon2D<T>*> polygons;
    // A path with commands converts unless its samples are refused.
    bool held = p_generator.ShapeGenerator<T>::convertPath2DToSplines2D(p_path, splines, 1, p_profileSegments) ||
                p_path.getCommands()->isEmpty();
    for (typename List<Spline2D<T>*>::iterator it = splines.begin(); it != splines.end(); ++it) {
        VEK_ASSERT(*it != NULL);
        Polygon2D<T>* polygon =
            held ? p_generator.ShapeGenerator<T>::convertSpline2DToPolygon2D(nullptr, **it, p_profileSegments)
                 : nullptr;
        if (polygon != nullptr) {
            vek_thinProfile(*polygon);
            polygons.pushBack(polygon);
        } else {
            held = false;
        }
        (*it)->release();
    }
    held = held && !vek_isProfileFlat(polygons);
    PolygonHull3D<T>* hull =
        held ? p_generator.ShapeGenerator<T>::generateLatheAsPolygonHull3D(p_hull, p_lathe, polygons, 0, p_segments,
                                                                           p_secondCount)
             : nullptr;
    for (typename List<Polygon2D<T>*>::iterator it2 = polygons.begin(); it2 != polygons.end(); ++it2) {
        VEK_ASSERT(*it2 != NULL);
        (*it2)->release();
    }
    return hull;
}

}  // namespace vek

#endif
