/*
 * Emits the two instances whose extern declarations end the header.
 */
#include "vek_common/shapes/vek_w_polygon_hull_element_3d.h"

namespace vek {

template class WPolygonHullElement3D<float>;
template class WPolygonHullElement3D<double>;

}  // namespace vek
