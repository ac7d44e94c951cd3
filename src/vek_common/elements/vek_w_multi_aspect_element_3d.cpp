/*
 * Explicitly instantiates the 3D multi-aspect element wrapper for float and double.
 */
#include "vek_common/elements/vek_w_multi_aspect_element_3d.h"

namespace vek {

template class WMultiAspectElement3D<float>;
template class WMultiAspectElement3D<double>;

}  // namespace vek
