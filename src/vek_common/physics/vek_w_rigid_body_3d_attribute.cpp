/*
 * Supplies the class names of the float and double rigid bodies and compiles the wrapper template
 * for both.
 */
#include "vek_common/physics/vek_w_rigid_body_3d_attribute.h"

const vek::String& vek_getVariableTypeName(const vek::IRigidBody3DAttribute<float>*)
{
    static const vek::String s_className("RigidBody3DAttribute{float}");
    return s_className;
}

const vek::String& vek_getVariableTypeName(const vek::IRigidBody3DAttribute<double>*)
{
    static const vek::String s_className("RigidBody3DAttribute{double}");
    return s_className;
}

namespace vek {

// A further element type would need its own line here and in the header.
template class WRigidBody3DAttribute<float>;
template class WRigidBody3DAttribute<double>;

}  // namespace vek
