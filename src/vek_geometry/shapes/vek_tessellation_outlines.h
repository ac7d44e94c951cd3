// The outlines of a triangulation: its triangles are walked region by region
// (triangles joined by shared sides), and each region's outline sides are
// traced into closed contours. The largest contour of a region is its outer
// outline, the others its holes.
#ifndef VEK_GEOMETRY_SHAPES_VEK_TESSELLATION_OUTLINES_H
#define VEK_GEOMETRY_SHAPES_VEK_TESSELLATION_OUTLINES_H

#include "vek_common/geometry/vek_polygon_hull2d.h"

#include <cstdint>

namespace vek {

// Appends the contours of the triangles p_hull holds from p_firstTriangle
// on to its contours, in region order (a region starts at its
// lowest-numbered triangle); every index refers to p_hull's points.
template <typename T>
void vek_traceTessellationOutlines(PolygonHull2D<T>& p_hull, size_t p_firstTriangle);

extern template void vek_traceTessellationOutlines<float>(PolygonHull2D<float>&, size_t);
extern template void vek_traceTessellationOutlines<double>(PolygonHull2D<double>&, size_t);

}  // namespace vek

#endif
