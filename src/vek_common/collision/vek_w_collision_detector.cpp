/*
 * Holds the two detector class-name strings and compiles the float and double wrappers.
 */
#include "vek_common/collision/vek_w_collision_detector.h"

const vek::String& vek_getVariableTypeName(const vek::ICollisionDetector<float>*)
{
    static const vek::String s_className("CollisionDetector{float}");
    return s_className;
}

const vek::String& vek_getVariableTypeName(const vek::ICollisionDetector<double>*)
{
    static const vek::String s_className("CollisionDetector{double}");
    return s_className;
}

namespace vek {

// Matches the header's extern template declarations; without it, callers' non-inlined wrapper
// members would not link.
template class WCollisionDetector<float>;
template class WCollisionDetector<double>;

}  // namespace vek
