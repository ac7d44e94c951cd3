/*
 * Defines the members of WTextureGraphicsAttribute by macro. Operations are forwarded through
 * m_interfaceTextureGraphicsAttribute, and the state, copy and serialization steps use the
 * Reserved getter of the same pointer.
 */
#include "vek_common/materials/vek_w_texture_graphics_attribute.h"

namespace vek {

// The base is WGraphicsAttribute directly, not WMaterialGraphicsAttribute as for the mesh
// attribute, and must stay the same as in the header.
VEK_DEFINE_WRAPPER_CLASS(WTextureGraphicsAttribute, WGraphicsAttribute, ITextureGraphicsAttribute,
                         TextureGraphicsAttribute, interfaceTextureGraphicsAttribute)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                          \
    VEK_DEFINE_WRAPPER_FORWARDER(WTextureGraphicsAttribute, ITextureGraphicsAttribute,                                \
                                 m_interfaceTextureGraphicsAttribute, p_ret, p_name, p_params, p_args, p_qual)
VEK_I_TEXTURE_GRAPHICS_ATTRIBUTE_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WTextureGraphicsAttribute,
                               m_interfaceTextureGraphicsAttribute->getTextureGraphicsAttributeReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WTextureGraphicsAttribute,
                             m_interfaceTextureGraphicsAttribute->getTextureGraphicsAttributeReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WTextureGraphicsAttribute,
                                       m_interfaceTextureGraphicsAttribute->getTextureGraphicsAttributeReserved())

}  // namespace vek
