// The hull of a 3D shape element from its kind's description: the plane's
// grid, built here, and the other kinds through a shape generator made for
// the generation alone.
#ifndef VEK_PROJECT_SHAPES_VEK_SHAPE_HULL_GENERATION_H
#define VEK_PROJECT_SHAPES_VEK_SHAPE_HULL_GENERATION_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/geometry/vek_point_shapes2d.h"
#include "vek_common/geometry/vek_polygon_hull3d.h"
#include "vek_common/geometry/vek_rectangle_shapes2d.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/shapes/vek_i_shape_element_2d.h"
#include "vek_common/shapes/vek_i_shape_generator.h"

#include <cstdint>

namespace vek {

// Fills the empty p_hull for the shape element p_top, whose class GUID
// picks the kind; its shape value and counts are read through its kind's
// interface. False when the class is no kind that has a hull, the value is
// missing, a count is below the kind's least, the outline of an extrusion
// or lathe gives no polygon, no generator can be made or the generator
// gives no face.
template <typename T>
bool_t vek_generateShapeElementHull(IObject* p_top, PolygonHull3D<T>& p_hull);

// The plane's grid into the empty p_hull: (p_widthSegments + 1) x
// (p_heightSegments + 1) points in the XZ plane centred on the origin,
// p_rectangle's width along x and height along z (its position unused), and
// one quad per cell with zero normal; no triangle. False without a
// rectangle, with a count of 0, and (logged) with more points than 32-bit
// indices reach or than the process can hold.
template <typename T>
bool_t vek_buildPlaneGrid(const Rectangle<T>* p_rectangle, uint32_t p_widthSegments, uint32_t p_heightSegments,
                          PolygonHull3D<T>& p_hull);

// The outline of an extrusion's or lathe's 2D shape element as polygons,
// appended to p_polygons (the caller releases them): nothing unless
// p_shape is a path element holding a path, or when the samples cannot be
// held; else the path's splines, subdivided into the element's segment
// count (1 for 0), one polygon each. The splines are released here.
template <typename T>
void vek_buildPolygons2DFromShape2D(IShapeGenerator<T>& p_generator, const IShapeElement2D<T>* p_shape,
                                    List<Polygon2D<T>*>& p_polygons);

extern template bool_t vek_generateShapeElementHull<float>(IObject*, PolygonHull3D<float>&);
extern template bool_t vek_generateShapeElementHull<double>(IObject*, PolygonHull3D<double>&);
extern template bool_t vek_buildPlaneGrid<float>(const Rectangle<float>*, uint32_t, uint32_t, PolygonHull3D<float>&);
extern template bool_t vek_buildPlaneGrid<double>(const Rectangle<double>*, uint32_t, uint32_t,
                                                  PolygonHull3D<double>&);
extern template void vek_buildPolygons2DFromShape2D<float>(IShapeGenerator<float>&, const IShapeElement2D<float>*,
                                                           List<Polygon2D<float>*>&);
extern template void vek_buildPolygons2DFromShape2D<double>(IShapeGenerator<double>&, const IShapeElement2D<double>*,
                                                            List<Polygon2D<double>*>&);

}  // namespace vek

#endif
