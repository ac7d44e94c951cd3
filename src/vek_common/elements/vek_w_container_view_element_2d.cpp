/*
 * Explicitly instantiates the container view wrapper for float and double.
 */
#include "vek_common/elements/vek_w_container_view_element_2d.h"

namespace vek {

template class WContainerViewElement2D<float>;
template class WContainerViewElement2D<double>;

}  // namespace vek
