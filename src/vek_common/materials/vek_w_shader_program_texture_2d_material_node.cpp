/*
 * Defines the members of WShaderProgramTexture2DMaterialNode by macro. Every entry of the
 * interface's operation list becomes a forwarder through
 * m_interfaceShaderProgramTexture2DMaterialNode, and the state, copy and serialization steps get
 * what they work on from that pointer's Reserved getter.
 */
#include "vek_common/materials/vek_w_shader_program_texture_2d_material_node.h"

namespace vek {

// The names given here must agree with VEK_WRAPPER_CLASS and the base list in the header, since
// both sets of macros describe the same class.
VEK_DEFINE_WRAPPER_CLASS(WShaderProgramTexture2DMaterialNode, WMaterialNode, IShaderProgramTexture2DMaterialNode,
                         ShaderProgramTexture2DMaterialNode, interfaceShaderProgramTexture2DMaterialNode)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                          \
    VEK_DEFINE_WRAPPER_FORWARDER(WShaderProgramTexture2DMaterialNode, IShaderProgramTexture2DMaterialNode,            \
                                 m_interfaceShaderProgramTexture2DMaterialNode, p_ret, p_name, p_params, p_args,      \
                                 p_qual)
VEK_I_SHADER_PROGRAM_TEXTURE_2D_MATERIAL_NODE_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WShaderProgramTexture2DMaterialNode,
    m_interfaceShaderProgramTexture2DMaterialNode->getShaderProgramTexture2DMaterialNodeReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WShaderProgramTexture2DMaterialNode,
    m_interfaceShaderProgramTexture2DMaterialNode->getShaderProgramTexture2DMaterialNodeReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WShaderProgramTexture2DMaterialNode,
    m_interfaceShaderProgramTexture2DMaterialNode->getShaderProgramTexture2DMaterialNodeReserved())

}  // namespace vek
