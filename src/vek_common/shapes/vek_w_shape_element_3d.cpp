/*
 * Gives the base of the shape kinds' wrappers its compiled instances.
 */
#include "vek_common/shapes/vek_w_shape_element_3d.h"

namespace vek {

template class WShapeElement3D<float>;
template class WShapeElement3D<double>;

}  // namespace vek
