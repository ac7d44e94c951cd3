/*
 * Explicitly instantiates the 3D template wrapper for float and double.
 */
#include "vek_common/elements/vek_w_template_3d.h"

namespace vek {

template class WTemplate3D<float>;
template class WTemplate3D<double>;

}  // namespace vek
