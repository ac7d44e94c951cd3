// Polygons to triangle hulls through the GLU tessellator.
#include "vek_common/base/vek_log.h"
#include "vek_common/math/vek_matrix4x4.h"
#include "vek_geometry/shapes/vek_glu_tessellator.h"
#include "vek_geometry/shapes/vek_hull_sizing.h"
#include "vek_geometry/shapes/vek_hull_sweep_steps.h"
#include "vek_geometry/shapes/vek_shape_generator.h"
#include "vek_geometry/shapes/vek_shape_memory.h"
#include "vek_geometry/shapes/vek_tessellation_outlines.h"

namespace vek {

namespace {

// What a tessellation with outlines holds per input point at most: the
// copies of the points, the tessellator's mesh, the triangles, the side
// table and the outlines. About 650 bytes were seen in an optimised build
// and up to three times that in an instrumented one.
constexpr uint64_t kTessellationBytesPerPoint = 4096;

// The points of the polygons.
template <typename T>
uint64_t countPoints(const List<Polygon2D<T>*>& p_polygons)
{
    uint64_t count = 0;
    for (typename List<Polygon2D<T>*>::const_iterator it = p_polygons.begin(); it != p_polygons.end(); ++it) {
        // A null entry counts as no points, just as addPolygons passes over it.
        if (*it != nullptr) {
            count += (*it)->points.getSize();
        }
    }
    return count;
}

// Adds each polygon with points to the tessellator, its points taken
// relative to its solved origin; with p_keptPoints, nudged, the exact
// points kept in input order.
template <typename T>
void addPolygons(GluTessellator& p_tessellator, const List<Polygon2D<T>*>& p_polygons, Array<Vector2<T>>* p_keptPoints)
{
    Array<double> coordinates;
    for (typename List<Polygon2D<T>*>::const_iterator it = p_polygons.begin(); it != p_polygons.end(); ++it) {
        const Polygon2D<T>* polygon = *it;
        if (polygon == nullptr || polygon->points.isEmpty()) {
            continue;
        }
        Vector2<T> origin(0, 0);
        // The origin is solved inside a box of the polygon's own width and height whose corner is
        // (0, 0).
        polygon->origin.solveVector(origin, Vector2<T>(0, 0), Rect<T>(0, 0, polygon->width, polygon->height));
        const size_t count = polygon->points.getSize();
        // One buffer serves all polygons in turn, so its values hold only until the next polygon
        // is written over them.
        coordinates.resize(2 * count);
        for (size_t i = 0; i < count; ++i) {
            const Vector2<T> v = polygon->points.m_data[i] - origin;
            double x = static_cast<double>(v.x);
            double y = static_cast<double>(v.y);
            if (p_keptPoints != nullptr) {
                // Kept in the same order as the points go to addContour, across all polygons: the
                // tessellator's input indices are later used directly as indices into this array.
                // Skipping or adding a point in only one of the two would shift every later
                // lookup.
                p_keptPoints->pushBack(v);
                // The index restarts at 0 for each polygon. The sum is made in double because a
                // float would lose it: near 1.0 neighbouring floats lie about 1e-7 apart, while a
                // nudge is at most 6e-9.
                const Vector2<double> nudge = ShapeGenerator<T>::getTessellationNudge(i);
                x += nudge.x;
                y += nudge.y;
            }
            coordinates.m_data[2 * i] = x;
            coordinates.m_data[2 * i + 1] = y;
        }
        p_tessellator.addContour(coordinates.m_data, static_cast<uint32_t>(count));
    }
}

}  // namespace

// Appends to p_hull, or to a new hull when it is null, and returns the hull it filled. Null means
// that the points were too many to hold or that the tessellator failed; both are found out before
// p_hull is touched, so the caller's hull is then unchanged.
template <typename T>
PolygonHull2D<T>* ShapeGenerator<T>::tessellatePolygons2DToPolygonHull2D(PolygonHull2D<T>* p_hull,
                                                                         const List<Polygon2D<T>*>& p_polygons,
                                                                         bool_t p_buildContours,
                                                                         bool_t p_disableJitter)
{
    const uint64_t pointCount = countPoints(p_polygons);
    // The product stops at UINT64_MAX instead of wrapping, so a huge count is refused rather than
    // passing as a small one. Up to 255 points (1,044,480 bytes) stay below the unchecked limit of
    // 1 MiB; from 256 points on, twice the estimate must fit into the memory headroom.
    const uint64_t bytes = vek_countProduct(pointCount, kTessellationBytesPerPoint);
    if (!vek_canHoldShapeBytes(bytes)) {
        VEK_LOG_WARN("Unable to tessellate: %llu points need about %llu bytes, more than can be held",
                     static_cast<unsigned long long>(pointCount), static_cast<unsigned long long>(bytes));
        return nullptr;
    }
    GluTessellator tessellator;
    Array<Vector2<T>> keptPoints;
    addPolygons(tessellator, p_polygons, p_disableJitter ? nullptr : &keptPoints);
    if (!tessellator.tessellate()) {
        VEK_LOG_WARN("Unable to tessellate with error:%d", static_cast<int>(tessellator.getStatus()));
        return nullptr;
    }
    PolygonHull2D<T>* hull = p_hull != nullptr ? p_hull : new PolygonHull2D<T>();
    // Taken before anything is appended: the tessellator numbers its vertices from 0, and the hull
    // may already hold points and triangles of earlier calls.
    const uint32_t firstPoint = static_cast<uint32_t>(hull->points.getSize());
    const size_t firstTriangle = hull->triangles.getSize();
    const uint32_t vertexCount = tessellator.getVertexCount();
    const double* vertices = tessellator.getVertices();
    const uint32_t* inputIndices = tessellator.getVertexIndices();
    for (uint32_t k = 0; k < vertexCount; ++k) {
        // A vertex without an input index has no exact point to go back to, so its computed
        // position is used. With the jitter disabled keptPoints is empty and must not be read,
        // whatever the index says.
        if (!p_disableJitter && inputIndices[k] != kTessellatorUndefined) {
            // The exact input point, not the nudged one.
            hull->points.pushBack(keptPoints.m_data[inputIndices[k]]);
        } else {
            hull->points.pushBack(
                Vector2<T>(static_cast<T>(vertices[2 * k]), static_cast<T>(vertices[2 * k + 1])));
        }
    }
    const uint32_t elementCount = tessellator.getElementCount();
    const uint32_t* elements = tessellator.getElements();
    for (uint32_t e = 0; e < elementCount; ++e) {
        const uint32_t* element = elements + 3 * e;
        // An element with an undefined corner is no whole triangle; adding firstPoint to that
        // marker would give a meaningless point index.
        if (element[0] == kTessellatorUndefined || element[1] == kTessellatorUndefined ||
            element[2] == kTessellatorUndefined) {
            continue;
        }
        PolyTriangle2D<T> triangle;
        for (uint32_t c = 0; c < 3; ++c) {
            // With 10 points already in the hull, the element 0, 1, 2 becomes the triangle 10, 11,
            // 12.
            triangle.indices[c] = firstPoint + element[c];
        }
        hull->triangles.pushBack(triangle);
    }
    // Only the triangles added by this call are traced, and only now that all their points are in
    // the hull, since the contour areas are computed from them.
    if (p_buildContours) {
        vek_traceTessellationOutlines(*hull, firstTriangle);
    }
    return hull;
}

// Tessellates into a temporary flat hull first and copies that over. Unlike the 2D method it does
// not append: points and triangles are written from index 0.
template <typename T>
PolygonHull3D<T>* ShapeGenerator<T>::tessellatePolygons2DToPolygonHull3D(PolygonHull3D<T>* p_hull,
                                                                         const List<Polygon2D<T>*>& p_polygons,
                                                                         bool_t p_disableJitter)
{
    // No contours are asked for, as only points and triangles are copied. The hull is new, so its
    // indices start at 0 and can be taken over without an offset.
    PolygonHull2D<T>* flat = tessellatePolygons2DToPolygonHull2D(nullptr, p_polygons, 0, p_disableJitter);
    if (flat == nullptr) {
        return nullptr;
    }
    const size_t pointCount = flat->points.getSize();
    const size_t triangleCount = flat->triangles.getSize();
    // The quads stay as they are.
    HullCounts counts;
    counts.m_points = pointCount;
    counts.m_triangles = triangleCount;
    counts.m_quads = p_hull != nullptr ? p_hull->quads.getSize() : 0;
    counts.m_sizeTriangles = true;
    PolygonHull3D<T>* hull = vek_prepareHull(p_hull, counts);
    // The flat hull belongs to this method, so it is released on this way out as well as at the
    // end.
    if (hull == nullptr) {
        flat->release();
        return nullptr;
    }
    for (size_t i = 0; i < pointCount; ++i) {
        hull->points.m_data[i] = Vector3<T>(flat->points.m_data[i].x, flat->points.m_data[i].y, 0);
    }
    for (size_t i = 0; i < triangleCount; ++i) {
        PolyTriangle3D<T>& triangle = hull->triangles.m_data[i];
        // A hull passed in may have an old triangle in this slot; the reset gives the fields not
        // set below their defaults.
        triangle = PolyTriangle3D<T>();
        for (uint32_t c = 0; c < 3; ++c) {
            triangle.indices[c] = flat->triangles.m_data[i].indices[c];
        }
    }
    // Works on the finished hull, so it has to follow both copy loops.
    vek_turnHullHalfAboutX(*hull);
    flat->release();
    return hull;
}

#define VEK_SHAPE_GENERATOR_TESSELLATION_INSTANCES(p_type)                                                        \
    template PolygonHull2D<p_type>* ShapeGenerator<p_type>::tessellatePolygons2DToPolygonHull2D(                  \
        PolygonHull2D<p_type>*, const List<Polygon2D<p_type>*>&, bool_t, bool_t);                                 \
    template PolygonHull3D<p_type>* ShapeGenerator<p_type>::tessellatePolygons2DToPolygonHull3D(                  \
        PolygonHull3D<p_type>*, const List<Polygon2D<p_type>*>&, bool_t);
// The method bodies are in this source file, so other files can link only against the types
// instantiated here.
VEK_SHAPE_GENERATOR_TESSELLATION_INSTANCES(float)
VEK_SHAPE_GENERATOR_TESSELLATION_INSTANCES(double)
#undef VEK_SHAPE_GENERATOR_TESSELLATION_INSTANCES

}  // namespace vek
