// The public wrappers of the gradient nodes: IPatternTexture2DMaterialNode
// and its linear and radial kinds.
#ifndef VEK_COMMON_MATERIALS_VEK_W_PATTERN_TEXTURE_2D_MATERIAL_NODES_H
#define VEK_COMMON_MATERIALS_VEK_W_PATTERN_TEXTURE_2D_MATERIAL_NODES_H

#include "vek_common/materials/vek_i_pattern_texture_2d_material_nodes.h"
#include "vek_common/materials/vek_w_material_node.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

// Declares the general pattern node wrapper and, derived from it, the linear and radial ones. Each
// class expands only its own interface's operation list into overrides and declares its own state,
// copy and serialization steps, so the derived kinds add to the general wrapper instead of
// repeating it.
class WPatternTexture2DMaterialNode : public WMaterialNode, public virtual IPatternTexture2DMaterialNode {
    VEK_WRAPPER_CLASS(WPatternTexture2DMaterialNode, IPatternTexture2DMaterialNode, PatternTexture2DMaterialNode)

    VEK_I_PATTERN_TEXTURE_2D_MATERIAL_NODE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WPatternTexture2DMaterialNode)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

// Deriving from the general wrapper lets a linear node be used wherever a
// WPatternTexture2DMaterialNode is expected.
class WLinearPatternTexture2DMaterialNode : public WPatternTexture2DMaterialNode,
                                            public virtual ILinearPatternTexture2DMaterialNode {
    VEK_WRAPPER_CLASS(WLinearPatternTexture2DMaterialNode, ILinearPatternTexture2DMaterialNode,
                      LinearPatternTexture2DMaterialNode)

    VEK_I_LINEAR_PATTERN_TEXTURE_2D_MATERIAL_NODE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WLinearPatternTexture2DMaterialNode)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

// A sibling of the linear wrapper: neither derives from the other, and they share code only
// through the general wrapper.
class WRadialPatternTexture2DMaterialNode : public WPatternTexture2DMaterialNode,
                                            public virtual IRadialPatternTexture2DMaterialNode {
    VEK_WRAPPER_CLASS(WRadialPatternTexture2DMaterialNode, IRadialPatternTexture2DMaterialNode,
                      RadialPatternTexture2DMaterialNode)

    VEK_I_RADIAL_PATTERN_TEXTURE_2D_MATERIAL_NODE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WRadialPatternTexture2DMaterialNode)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif
