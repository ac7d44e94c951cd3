/*
 * Explicitly instantiates the view item wrapper for float and double.
 */
#include "vek_common/elements/vek_w_view_item.h"

namespace vek {

template class WViewItem<float>;
template class WViewItem<double>;

}  // namespace vek
