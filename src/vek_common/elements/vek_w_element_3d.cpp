/*
 * Explicitly instantiates the 3D element wrapper base for float and double.
 */
#include "vek_common/elements/vek_w_element_3d.h"

namespace vek {

template class WElement3D<float>;
template class WElement3D<double>;

}  // namespace vek
