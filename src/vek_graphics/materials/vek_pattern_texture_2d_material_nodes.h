// The gradient nodes. Stored after the node base's fields as
// "texCoordIndex", "transform", "extend" (16-bit, by name in the text
// encodings) and, except in raw, "colorStops" (array of
// "ColorRGBAStop{float}"); the linear level adds "startPoint" and
// "endPoint", the radial level "startCircle" and "endCircle". Every own
// field goes out in the second run of a text encoding.
#ifndef VEK_GRAPHICS_MATERIALS_VEK_PATTERN_TEXTURE_2D_MATERIAL_NODES_H
#define VEK_GRAPHICS_MATERIALS_VEK_PATTERN_TEXTURE_2D_MATERIAL_NODES_H

#include "vek_common/materials/vek_i_pattern_texture_2d_material_nodes.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_graphics/materials/vek_material_node.h"

namespace vek {

class PatternTexture2DMaterialNode : public MaterialNode, public virtual IPatternTexture2DMaterialNode {
    VEK_STORED_CLASS_MEMBERS(PatternTexture2DMaterialNode)
    VEK_I_PATTERN_TEXTURE_2D_MATERIAL_NODE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    uint32_t m_texCoordIndex;
    MaterialInput<Matrix3x3<float>> m_transform;
    ExtendEnum m_extend;
    Array<ColorRGBAStop<float>> m_colorStops;
    PatternTexture2DMaterialNodeReserved* m_reservedPatternTexture2DMaterialNode;
};

class LinearPatternTexture2DMaterialNode : public PatternTexture2DMaterialNode,
                                           public virtual ILinearPatternTexture2DMaterialNode {
    VEK_STORED_CLASS_MEMBERS(LinearPatternTexture2DMaterialNode)
    VEK_I_LINEAR_PATTERN_TEXTURE_2D_MATERIAL_NODE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    Vector2<float> m_startPoint;
    Vector2<float> m_endPoint;
    LinearPatternTexture2DMaterialNodeReserved* m_reservedLinearPatternTexture2DMaterialNode;
};

class RadialPatternTexture2DMaterialNode : public PatternTexture2DMaterialNode,
                                           public virtual IRadialPatternTexture2DMaterialNode {
    VEK_STORED_CLASS_MEMBERS(RadialPatternTexture2DMaterialNode)
    VEK_I_RADIAL_PATTERN_TEXTURE_2D_MATERIAL_NODE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    Circle<float> m_startCircle;
    Circle<float> m_endCircle;
    RadialPatternTexture2DMaterialNodeReserved* m_reservedRadialPatternTexture2DMaterialNode;
};


}  // namespace vek

#endif
