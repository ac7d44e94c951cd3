// The lists that hand polygons and splines from one operation of the shape
// generator to the next, compiled once in the geometry module so that their
// warnings carry its name. A list never creates, copies or releases what it
// points to: whoever puts an element in disposes of it.
#ifndef VEK_GEOMETRY_SHAPES_VEK_CONTOUR_LISTS_H
#define VEK_GEOMETRY_SHAPES_VEK_CONTOUR_LISTS_H

#include "vek_common/containers/vek_list.h"
#include "vek_common/geometry/vek_point_shapes2d.h"

namespace vek {

#define VEK_CONTOUR_LIST_INSTANCES(X) \
    X(Polygon2D<float>*) X(Polygon2D<double>*) X(Spline2D<float>*) X(Spline2D<double>*)

#define VEK_DECLARE_CONTOUR_LIST_INSTANCE(T) extern template class List<T>;
VEK_CONTOUR_LIST_INSTANCES(VEK_DECLARE_CONTOUR_LIST_INSTANCE)
#undef VEK_DECLARE_CONTOUR_LIST_INSTANCE

}  // namespace vek

#endif
