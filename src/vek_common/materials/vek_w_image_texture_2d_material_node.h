// The public wrapper of IImageTexture2DMaterialNode.
#ifndef VEK_COMMON_MATERIALS_VEK_W_IMAGE_TEXTURE_2D_MATERIAL_NODE_H
#define VEK_COMMON_MATERIALS_VEK_W_IMAGE_TEXTURE_2D_MATERIAL_NODE_H

#include "vek_common/materials/vek_i_image_texture_2d_material_node.h"
#include "vek_common/materials/vek_w_material_node.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

class WImageTexture2DMaterialNode : public WMaterialNode, public virtual IImageTexture2DMaterialNode {
    VEK_WRAPPER_CLASS(WImageTexture2DMaterialNode, IImageTexture2DMaterialNode, ImageTexture2DMaterialNode)

    VEK_I_IMAGE_TEXTURE_2D_MATERIAL_NODE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WImageTexture2DMaterialNode)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif
