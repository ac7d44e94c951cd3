/*
 * Explicitly instantiates the 2D multi-aspect element wrapper for float and double.
 */
#include "vek_common/elements/vek_w_multi_aspect_element_2d.h"

namespace vek {

template class WMultiAspectElement2D<float>;
template class WMultiAspectElement2D<double>;

}  // namespace vek
