/*
 * Supplies the class names of the float and double collision attributes and the single compiled
 * copy of each wrapper.
 */
#include "vek_common/physics/vek_w_collision_3d_attribute.h"

const vek::String& vek_getVariableTypeName(const vek::ICollision3DAttribute<float>*)
{
    static const vek::String s_className("Collision3DAttribute{float}");
    return s_className;
}

const vek::String& vek_getVariableTypeName(const vek::ICollision3DAttribute<double>*)
{
    static const vek::String s_className("Collision3DAttribute{double}");
    return s_className;
}

namespace vek {

// The header declares both instances extern, so users of them link against these.
template class WCollision3DAttribute<float>;
template class WCollision3DAttribute<double>;

}  // namespace vek
