// The working records of the outline tracing after a tessellation: one Edge
// per distinct triangle side, one Triangle per triangle.
#ifndef VEK_GEOMETRY_SHAPES_VEK_TESSELLATION_RECORDS_H
#define VEK_GEOMETRY_SHAPES_VEK_TESSELLATION_RECORDS_H

#include "vek_common/base/vek_types.h"

#include <cstdint>

// "No triangle" in the two records.
constexpr uint32_t kTessellationNoTriangle = 0xFFFFFFFF;

// A side shared by up to two triangles; side j of a triangle joins its
// vertices j and (j + 1) mod 3. count is the number of triangles with this
// side (1: an outline side), set to 0 once the outline tracing used it.
struct Edge {
    int32_t vertex0;     // the smaller vertex index
    int32_t vertex1;     // the larger one
    uint32_t triangle0;  // the first triangle with this side
    uint32_t edge0;      // which of its sides it is
    uint32_t triangle1;  // the other triangle, or kTessellationNoTriangle
    uint32_t edge1;      // which of its sides; 0 while there is none
    int32_t count;

    Edge()
        : vertex0(0), vertex1(0), triangle0(kTessellationNoTriangle), edge0(0), triangle1(kTessellationNoTriangle),
          edge1(0), count(1)
    {
    }
    Edge(int32_t p_vertex0, int32_t p_vertex1, uint32_t p_triangle, uint32_t p_edge)
        : vertex0(p_vertex0), vertex1(p_vertex1), triangle0(p_triangle), edge0(p_edge),
          triangle1(kTessellationNoTriangle), edge1(0), count(1)
    {
    }
};

// The triangles across its three sides, its outline sides (null for a
// shared side) and whether the region walk has taken it.
struct Triangle {
    uint32_t neighbours[3];
    Edge* edges[3];
    bool_t visited;

    Triangle()
        : neighbours{kTessellationNoTriangle, kTessellationNoTriangle, kTessellationNoTriangle},
          edges{nullptr, nullptr, nullptr}, visited(0)
    {
    }
};

#endif
