/*
 * Explicitly instantiates the 2D instance element wrapper for float and double.
 */
#include "vek_common/elements/vek_w_instance_element_2d.h"

namespace vek {

template class WInstanceElement2D<float>;
template class WInstanceElement2D<double>;

}  // namespace vek
