/*
 * Forwards the vertex layout operations to m_interfaceVertexAttributesLayout; state, copy and
 * serialization steps all reach the data through the same reserved getter.
 */
#include "vek_common/rendering/vek_w_vertex_attributes_layout.h"

namespace vek {

// The pointer name is derived from the last argument and is spelled out again in the forwarder and
// steps below, so a rename has to touch them all.
VEK_DEFINE_WRAPPER_CLASS(WVertexAttributesLayout, WObject, IVertexAttributesLayout, VertexAttributesLayout, interfaceVertexAttributesLayout)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_DEFINE_WRAPPER_FORWARDER(WVertexAttributesLayout, IVertexAttributesLayout, m_interfaceVertexAttributesLayout, p_ret, p_name, p_params, p_args, p_qual)
VEK_I_VERTEX_ATTRIBUTES_LAYOUT_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WVertexAttributesLayout, m_interfaceVertexAttributesLayout->getVertexAttributesLayoutReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WVertexAttributesLayout, m_interfaceVertexAttributesLayout->getVertexAttributesLayoutReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WVertexAttributesLayout, m_interfaceVertexAttributesLayout->getVertexAttributesLayoutReserved())

}  // namespace vek
