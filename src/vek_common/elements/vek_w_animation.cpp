/*
 * Instantiates the three animation wrappers for float and double, matching the header's extern
 * template declarations.
 */
#include "vek_common/elements/vek_w_animation.h"

namespace vek {

template class WAnimationNode<float>;
template class WAnimationNode<double>;
template class WAnimationAction<float>;
template class WAnimationAction<double>;
template class WAnimation<float>;
template class WAnimation<double>;

}  // namespace vek
