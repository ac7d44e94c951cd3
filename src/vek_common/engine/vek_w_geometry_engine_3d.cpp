/*
 * Generates the wrapper through which callers reach a 3D geometry engine. The operation lists
 * supply signature and argument names together, so updateTransforms, for example, hands its p_time
 * on to m_interfaceGeometryEngine3D. The state steps take the private part from that same object.
 */
#include "vek_common/engine/vek_w_geometry_engine_3d.h"

const vek::String& vek_getVariableTypeName(const vek::IGeometryEngine3D*)
{
    // A local static, so the String exists from the first call on and the returned reference stays
    // valid afterwards.
    static const vek::String s_className("GeometryEngine3D");
    return s_className;
}

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WGeometryEngine3D, WObject, IGeometryEngine3D, GeometryEngine3D, interfaceGeometryEngine3D)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                      \
    VEK_DEFINE_WRAPPER_FORWARDER(WGeometryEngine3D, IGeometryEngine3D, m_interfaceGeometryEngine3D, p_ret, p_name, \
                                 p_params, p_args, p_qual)
VEK_I_ENGINE_REDECLARED_OPERATIONS(VEK_FORWARD)
VEK_I_GEOMETRY_ENGINE_3D_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WGeometryEngine3D, m_interfaceGeometryEngine3D->getGeometryEngine3DReserved())

}  // namespace vek
