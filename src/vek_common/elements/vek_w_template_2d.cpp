/*
 * Explicitly instantiates the 2D template wrapper for float and double.
 */
#include "vek_common/elements/vek_w_template_2d.h"

namespace vek {

template class WTemplate2D<float>;
template class WTemplate2D<double>;

}  // namespace vek
