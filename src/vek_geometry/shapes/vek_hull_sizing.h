// The sizes of a generated 3D hull: counted in 64 bits without wrapping,
// checked against the 32-bit indices of the faces and against what the
// process can hold, and set on the hull in one step that either sizes every
// array or leaves the hull as it was.
#ifndef VEK_GEOMETRY_SHAPES_VEK_HULL_SIZING_H
#define VEK_GEOMETRY_SHAPES_VEK_HULL_SIZING_H

#include "vek_common/base/vek_log.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/geometry/vek_polygon_hull3d.h"
#include "vek_geometry/shapes/vek_shape_memory.h"

#include <cstdint>

namespace vek {

// What a hull is to hold. Triangles are left as they are when
// m_sizeTriangles is false.
struct HullCounts {
    uint64_t m_points;
    uint64_t m_triangles;
    uint64_t m_quads;
    bool m_sizeTriangles;
};

// The largest count a face index can reach.
constexpr uint64_t kHullIndexLimit = 4294967295u;

// False, logged, when a count does not fit the indices.
inline bool_t vek_checkHullCounts(const HullCounts& p_counts)
{
    const uint64_t counts[3] = {p_counts.m_points, p_counts.m_triangles, p_counts.m_quads};
    for (uint64_t count : counts) {
        if (count > kHullIndexLimit) {
            VEK_LOG_WARN("Unable to generate hull: %llu points or faces exceed the index range",
                         static_cast<unsigned long long>(count));
            return 0;
        }
    }
    return 1;
}

// One array of a hull on its way to a new size.
template <typename R>
struct HullArraySize {
    Array<R>& m_array;
    size_t m_old;
    size_t m_new;
    bool m_sized;

    HullArraySize(Array<R>& p_array, uint64_t p_size, bool p_sized)
        : m_array(p_array), m_old(p_array.getSize()), m_new(static_cast<size_t>(p_size)), m_sized(p_sized)
    {
    }
    bool changes() const { return m_sized && m_new != m_old; }
    // An array that refuses every size change says so to a resize to its
    // own size, which changes nothing otherwise.
    bool accepts() const { return !changes() || m_array.resize(m_old); }
    bool grow() const { return !changes() || m_new < m_old || m_array.resize(m_new); }
    // Elements below both sizes are kept either way.
    void undoGrowth() const
    {
        if (changes() && m_new > m_old) {
            m_array.resize(m_old);
        }
    }
    void shrink() const
    {
        if (changes() && m_new < m_old) {
            m_array.resize(m_new);
        }
    }
};

// The bytes of the buffers that sizing p_hull (null: a new hull) to the
// counts allocates.
template <typename T>
uint64_t vek_getHullGrowthBytes(const PolygonHull3D<T>* p_hull, const HullCounts& p_counts)
{
    const bool given = p_hull != nullptr;
    uint64_t bytes = vek_getArrayGrowthBytes(given ? &p_hull->points : nullptr, p_counts.m_points);
    if (p_counts.m_sizeTriangles) {
        const uint64_t triangles = vek_getArrayGrowthBytes(given ? &p_hull->triangles : nullptr, p_counts.m_triangles);
        bytes = vek_countSum(bytes, triangles);
    }
    return vek_countSum(bytes, vek_getArrayGrowthBytes(given ? &p_hull->quads : nullptr, p_counts.m_quads));
}

// The hull given, or a new one, with its arrays at the counts (new slots
// unwritten); null, logged, when the counts do not fit, the process cannot
// hold the arrays or an array refuses its size. A hull given is then as it
// was, a new one is released (or never made).
template <typename T>
PolygonHull3D<T>* vek_prepareHull(PolygonHull3D<T>* p_hull, const HullCounts& p_counts)
{
    if (!vek_checkHullCounts(p_counts)) {
        return nullptr;
    }
    const uint64_t bytes = vek_getHullGrowthBytes(p_hull, p_counts);
    if (!vek_canHoldShapeBytes(bytes)) {
        VEK_LOG_WARN("Unable to generate hull: %llu points and %llu faces need %llu bytes, more than can be held",
                     static_cast<unsigned long long>(p_counts.m_points),
                     static_cast<unsigned long long>(vek_countSum(p_counts.m_triangles, p_counts.m_quads)),
                     static_cast<unsigned long long>(bytes));
        return nullptr;
    }
    PolygonHull3D<T>* hull = p_hull != nullptr ? p_hull : new PolygonHull3D<T>();
    const HullArraySize<Vector3<T>> points(hull->points, p_counts.m_points, true);
    const HullArraySize<PolyTriangle3D<T>> triangles(hull->triangles, p_counts.m_triangles, p_counts.m_sizeTriangles);
    const HullArraySize<PolyQuad3D<T>> quads(hull->quads, p_counts.m_quads, true);
    uint64_t refused = 0;
    if (!points.accepts()) {
        refused = p_counts.m_points;
    } else if (!triangles.accepts()) {
        refused = p_counts.m_triangles;
    } else if (!quads.accepts()) {
        refused = p_counts.m_quads;
    } else if (!points.grow()) {
        refused = p_counts.m_points;
    } else if (!triangles.grow()) {
        refused = p_counts.m_triangles;
        points.undoGrowth();
    } else if (!quads.grow()) {
        refused = p_counts.m_quads;
        points.undoGrowth();
        triangles.undoGrowth();
    } else {
        points.shrink();
        triangles.shrink();
        quads.shrink();
        return hull;
    }
    VEK_LOG_WARN("Unable to generate hull: %llu points or faces cannot be sized",
                 static_cast<unsigned long long>(refused));
    if (hull != p_hull) {
        hull->release();
    }
    return nullptr;
}

}  // namespace vek

#endif
