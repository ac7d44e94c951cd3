#include "vek_common/materials/vek_w_image_texture_2d_material_node.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WImageTexture2DMaterialNode, WMaterialNode, IImageTexture2DMaterialNode,
                         ImageTexture2DMaterialNode, interfaceImageTexture2DMaterialNode)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                          \
    VEK_DEFINE_WRAPPER_FORWARDER(WImageTexture2DMaterialNode, IImageTexture2DMaterialNode,                            \
                                 m_interfaceImageTexture2DMaterialNode, p_ret, p_name, p_params, p_args, p_qual)
VEK_I_IMAGE_TEXTURE_2D_MATERIAL_NODE_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WImageTexture2DMaterialNode,
                               m_interfaceImageTexture2DMaterialNode->getImageTexture2DMaterialNodeReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WImageTexture2DMaterialNode,
                             m_interfaceImageTexture2DMaterialNode->getImageTexture2DMaterialNodeReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WImageTexture2DMaterialNode,
                                       m_interfaceImageTexture2DMaterialNode->getImageTexture2DMaterialNodeReserved())

}  // namespace vek
