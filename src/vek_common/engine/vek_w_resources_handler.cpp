/*
 * Supplies the resources handler's class name and the wrapper methods that pass calls on to
 * m_interfaceResourcesHandler. The methods come from the same lists that declare them in the
 * header, which keeps signatures and const qualifiers in step.
 */
#include "vek_common/engine/vek_w_resources_handler.h"

const vek::String& vek_getVariableTypeName(const vek::IResourcesHandler*)
{
    static const vek::String s_className("ResourcesHandler");
    return s_className;
}

namespace vek {

// This wrapper holds no packs or device maps in the code here; the forwarders below reach them
// through the implementation object.
VEK_DEFINE_WRAPPER_CLASS(WResourcesHandler, WObject, IResourcesHandler, ResourcesHandler, interfaceResourcesHandler)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                      \
    VEK_DEFINE_WRAPPER_FORWARDER(WResourcesHandler, IResourcesHandler, m_interfaceResourcesHandler, p_ret, p_name, \
                                 p_params, p_args, p_qual)
VEK_I_ENGINE_REDECLARED_OPERATIONS(VEK_FORWARD)
VEK_I_RESOURCES_HANDLER_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WResourcesHandler, m_interfaceResourcesHandler->getResourcesHandlerReserved())

}  // namespace vek
