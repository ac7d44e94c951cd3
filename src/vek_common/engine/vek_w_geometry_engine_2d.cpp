/*
 * Defines the 2D geometry engine's class name and the bodies of its wrapper. VEK_FORWARD turns
 * each entry of the two operation lists into a method that calls m_interfaceGeometryEngine2D,
 * while the state steps go through the private part that object returns.
 */
#include "vek_common/engine/vek_w_geometry_engine_2d.h"

const vek::String& vek_getVariableTypeName(const vek::IGeometryEngine2D*)
{
    static const vek::String s_className("GeometryEngine2D");
    return s_className;
}

namespace vek {

// The name interfaceGeometryEngine2D recurs with an m_ prefix in the forwarders and state steps
// below, so a rename has to cover them too.
VEK_DEFINE_WRAPPER_CLASS(WGeometryEngine2D, WObject, IGeometryEngine2D, GeometryEngine2D, interfaceGeometryEngine2D)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                      \
    VEK_DEFINE_WRAPPER_FORWARDER(WGeometryEngine2D, IGeometryEngine2D, m_interfaceGeometryEngine2D, p_ret, p_name, \
                                 p_params, p_args, p_qual)
VEK_I_ENGINE_REDECLARED_OPERATIONS(VEK_FORWARD)
VEK_I_GEOMETRY_ENGINE_2D_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WGeometryEngine2D, m_interfaceGeometryEngine2D->getGeometryEngine2DReserved())

}  // namespace vek
