/*
 * Explicitly instantiates the view column wrapper for float and double.
 */
#include "vek_common/elements/vek_w_view_column.h"

namespace vek {

template class WViewColumn<float>;
template class WViewColumn<double>;

}  // namespace vek
