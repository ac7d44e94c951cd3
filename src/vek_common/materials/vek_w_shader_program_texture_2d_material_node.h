// The public wrapper of IShaderProgramTexture2DMaterialNode.
#ifndef VEK_COMMON_MATERIALS_VEK_W_SHADER_PROGRAM_TEXTURE_2D_MATERIAL_NODE_H
#define VEK_COMMON_MATERIALS_VEK_W_SHADER_PROGRAM_TEXTURE_2D_MATERIAL_NODE_H

#include "vek_common/materials/vek_i_shader_program_texture_2d_material_node.h"
#include "vek_common/materials/vek_w_material_node.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

// Adds the shader program operations to WMaterialNode, declaring them as overrides from the
// interface's own list. A change to that list reaches this declaration and the forwarders in the
// source file together, so a signature is edited in one place only.
class WShaderProgramTexture2DMaterialNode : public WMaterialNode, public virtual IShaderProgramTexture2DMaterialNode {
    VEK_WRAPPER_CLASS(WShaderProgramTexture2DMaterialNode, IShaderProgramTexture2DMaterialNode,
                      ShaderProgramTexture2DMaterialNode)

    VEK_I_SHADER_PROGRAM_TEXTURE_2D_MATERIAL_NODE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WShaderProgramTexture2DMaterialNode)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif
