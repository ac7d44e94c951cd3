/*
 * Explicitly instantiates the 2D element wrapper base for float and double.
 */
#include "vek_common/elements/vek_w_element_2d.h"

namespace vek {

template class WElement2D<float>;
template class WElement2D<double>;

}  // namespace vek
