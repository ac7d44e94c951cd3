/*
 * Explicitly instantiates the 3D instance element wrapper for float and double.
 */
#include "vek_common/elements/vek_w_instance_element_3d.h"

namespace vek {

template class WInstanceElement3D<float>;
template class WInstanceElement3D<double>;

}  // namespace vek
