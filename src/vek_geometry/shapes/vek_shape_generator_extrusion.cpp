// The extrusion: the filled polygons swept between two transforms, a cap at
// each end and rings of the outlines' points between them.
#include "vek_common/base/vek_log.h"
#include "vek_geometry/shapes/vek_hull_sizing.h"
#include "vek_geometry/shapes/vek_hull_sweep_steps.h"
#include "vek_geometry/shapes/vek_shape_generator.h"

namespace vek {

namespace {

// A contour whose every point is one of the hull's; others take no part.
template <typename T>
bool isContourInRange(const Contour2D<T>& p_contour, size_t p_pointCount)
{
    // An index must be below the count: with 4 points, 3 passes and 4 rejects the whole contour.
    // An empty contour passes and adds nothing. The counting, ring and side loops below all repeat
    // this test, and they must agree, since the arrays are sized from the first and filled by the
    // other two.
    for (size_t k = 0; k < p_contour.points.getSize(); ++k) {
        if (p_contour.points.m_data[k].index >= p_pointCount) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Counts first, then sizes the hull, then fills it: caps, inner rings, side quads, and a final
// half turn of the result. Returns null when the tessellation or the sizing yields no hull.
template <typename T>
PolygonHull3D<T>* ShapeGenerator<T>::generateExtrusionAsPolygonHull3D(PolygonHull3D<T>* p_hull,
                                                                      const Extrusion<T>& p_extrusion,
                                                                      const List<Polygon2D<T>*>& p_polygons,
                                                                      bool_t p_disableJitter, uint32_t p_segments,
                                                                      uint32_t p_secondCount)
{
    (void)p_secondCount;
    const FlatHullHolder<T> holder(ShapeGenerator::tessellatePolygons2DToPolygonHull2D(nullptr, p_polygons, 1,
                                                                                       p_disableJitter));
    const PolygonHull2D<T>* flat = holder.get();
    if (flat == nullptr) {
        return nullptr;
    }
    const size_t pointCount = flat->points.getSize();
    const size_t contourCount = flat->contours.getSize();
    uint64_t ringSize = 0;
    for (size_t c = 0; c < contourCount; ++c) {
        const Contour2D<T>* contour = flat->contours.m_data[c];
        VEK_ASSERT(contour != NULL);
        if (isContourInRange(*contour, pointCount)) {
            ringSize += contour->points.getSize();
        }
    }
    const uint64_t n = p_segments;
    HullCounts counts;
    // Two caps and n - 1 rings between them; n == 0 is taken apart because n - 1 would wrap. A
    // square of 4 points and 2 triangles in 3 segments gives 2 * 4 + 4 * 2 = 16 points, 2 * 2 = 4
    // triangles and 3 * 4 = 12 quads.
    counts.m_points = vek_countSum(2 * uint64_t(pointCount), n == 0 ? 0 : vek_countProduct(ringSize, n - 1));
    counts.m_triangles = 2 * uint64_t(flat->triangles.getSize());
    counts.m_quads = vek_countProduct(n, ringSize);
    counts.m_sizeTriangles = true;
    PolygonHull3D<T>* hull = vek_prepareHull(p_hull, counts);
    if (hull == nullptr) {
        return nullptr;
    }
    Matrix4x4<T> start;
    Matrix4x4<T> end;
    ShapeTransform3D<T>::getMatrix(start, p_extrusion.startTransform);
    ShapeTransform3D<T>::getMatrix(end, p_extrusion.endTransform);
    vek_writeSweepCaps(*hull, *flat, start, end);
    // No segment, or no contour point to make rings and sides of: the caps
    // alone (the steps would add nothing).
    if (n == 0 || ringSize == 0) {
        // The early exit turns the hull too, so that caps alone lie the same way as a full
        // extrusion.
        vek_turnHullHalfAboutX(*hull);
        return hull;
    }

    // The counts fit 32 bits: so does every index below.
    const uint32_t capSize = static_cast<uint32_t>(pointCount);
    const uint32_t ring = static_cast<uint32_t>(ringSize);
    // Rings count from 1, after both caps: with capSize and ring both 4, ring 1 starts at 8 and
    // ring 2 at 12. Ring 0 and ring p_segments have no points of their own; the caps stand in for
    // them.
    const auto ringStart = [&](uint32_t p_ring) { return 2 * capSize + ring * (p_ring - 1); };
    const T step = T(1) / static_cast<T>(p_segments);
    Matrix4x4<T> matrix;
    // With 3 segments the rings lie at 1/3 and 2/3 of the way; with one segment there are none.
    for (uint32_t r = 1; r < p_segments; ++r) {
        ShapeTransform3D<T>::getInterpolatedMatrix(matrix, p_extrusion.startTransform, p_extrusion.endTransform,
                                                   static_cast<T>(r) * step);
        Vector3<T>* out = hull->points.m_data + ringStart(r);
        for (size_t c = 0; c < contourCount; ++c) {
            const Contour2D<T>& contour = *flat->contours.m_data[c];
            if (!isContourInRange(contour, pointCount)) {
                continue;
            }
            // Each contour point gets its own place in the ring, in walking order, even where
            // contours share a flat point. The quads below count on this order.
            for (size_t k = 0; k < contour.points.getSize(); ++k) {
                *out++ = vek_placeProfilePoint(matrix, flat->points.m_data[contour.points.m_data[k].index]);
            }
        }
    }

    PolyQuad3D<T>* quad = hull->quads.m_data;
    for (uint32_t s = 0; s < p_segments; ++s) {
        uint32_t offset = 0;
        for (size_t c = 0; c < contourCount; ++c) {
            const Contour2D<T>& contour = *flat->contours.m_data[c];
            if (!isContourInRange(contour, pointCount)) {
                continue;
            }
            const uint32_t size = static_cast<uint32_t>(contour.points.getSize());
            const PolyPoint2D<T>* points = contour.points.m_data;
            // Comparing with 0 first makes any nonzero value count as true. A clockwise outline
            // and a counter-clockwise hole both give true.
            const bool_t flag = (contour.clockwise != 0) != (contour.hole != 0);
            for (uint32_t a = 0; a < size; ++a) {
                // The last point joins back to the first, which closes the contour.
                const uint32_t b = a + 1 == size ? 0 : a + 1;
                // The first segment's lower end and the last one's upper end use cap indices;
                // other ends use ring places. In the square above, s = 1 and a = 3 give b = 0, la
                // = 8 + 3 = 11, lb = 8, ua = 12 + 3 = 15 and ub = 12.
                const uint32_t la = s == 0 ? points[a].index : ringStart(s) + offset + a;
                const uint32_t lb = s == 0 ? points[b].index : ringStart(s) + offset + b;
                const uint32_t ua = s + 1 == p_segments ? capSize + points[a].index : ringStart(s + 1) + offset + a;
                const uint32_t ub = s + 1 == p_segments ? capSize + points[b].index : ringStart(s + 1) + offset + b;
                *quad++ = vek_sweepSideQuad<T>(la, lb, ub, ua, flag);
            }
            // A skipped contour wrote no ring points, so it must not move the offset either.
            offset += size;
        }
    }
    vek_turnHullHalfAboutX(*hull);
    return hull;
}

#define VEK_SHAPE_GENERATOR_EXTRUSION_INSTANCES(p_type)                                                           \
    template PolygonHull3D<p_type>* ShapeGenerator<p_type>::generateExtrusionAsPolygonHull3D(                     \
        PolygonHull3D<p_type>*, const Extrusion<p_type>&, const List<Polygon2D<p_type>*>&, bool_t, uint32_t,       \
        uint32_t);
VEK_SHAPE_GENERATOR_EXTRUSION_INSTANCES(float)
VEK_SHAPE_GENERATOR_EXTRUSION_INSTANCES(double)
#undef VEK_SHAPE_GENERATOR_EXTRUSION_INSTANCES

}  // namespace vek
