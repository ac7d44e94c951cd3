// Gradient nodes of a material graph: a colour computed from the texture
// coordinate. IPatternTexture2DMaterialNode holds what every gradient has;
// the linear kind adds a start and an end point, the radial kind a start
// and an end circle.
#ifndef VEK_COMMON_MATERIALS_VEK_I_PATTERN_TEXTURE_2D_MATERIAL_NODES_H
#define VEK_COMMON_MATERIALS_VEK_I_PATTERN_TEXTURE_2D_MATERIAL_NODES_H

#include "vek_common/app/vek_graphics_factory_slots.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/geometry/vek_round_shapes2d.h"
#include "vek_common/graphics/vek_color.h"
#include "vek_common/graphics_values/vek_material_input.h"
#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_common/materials/vek_i_material_node.h"
#include "vek_common/materials/vek_material_enums.h"
#include "vek_common/math/vek_matrix3x3.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_graphics_object_factory.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"

#include <cstdint>

// The operations of each interface after its base's, in order
// (vek_operation_lists.h). Setters store their value unchecked.
#define VEK_I_PATTERN_TEXTURE_2D_MATERIAL_NODE_OPERATIONS(X)                                                    \
    X(uint32_t, getTexCoordIndex, (), (), const)                                                               \
    X(void, setTexCoordIndex, (uint32_t p_index), (p_index), )                                                 \
    X(const MaterialInput<Matrix3x3<float>>&, getTransform, (), (), const)                                     \
    X(MaterialInput<Matrix3x3<float>>&, getMutableTransform, (), (), )                                         \
    X(void, setTransform, (const MaterialInput<Matrix3x3<float>>& p_transform), (p_transform), )                \
    X(ExtendEnum, getExtend, (), (), const)                                                                    \
    X(void, setExtend, (ExtendEnum p_extend), (p_extend), )                                                    \
    X(const Array<ColorRGBAStop<float>>&, getColorStops, (), (), const)                                        \
    X(Array<ColorRGBAStop<float>>&, getMutableColorStops, (), (), )                                            \
    /* Replaces the stops with copies of p_stops, in order; the node's own stops are kept. */                  \
    X(void, setColorStops, (const Array<ColorRGBAStop<float>>& p_stops), (p_stops), )                          \
    X(PatternTexture2DMaterialNodeReserved*, getPatternTexture2DMaterialNodeReserved, (), (), )

#define VEK_I_LINEAR_PATTERN_TEXTURE_2D_MATERIAL_NODE_OPERATIONS(X)                                             \
    X(const Vector2<float>&, getStartPoint, (), (), const)                                                     \
    X(Vector2<float>&, getMutableStartPoint, (), (), )                                                         \
    X(void, setStartPoint, (const Vector2<float>& p_point), (p_point), )                                       \
    X(const Vector2<float>&, getEndPoint, (), (), const)                                                       \
    X(Vector2<float>&, getMutableEndPoint, (), (), )                                                           \
    X(void, setEndPoint, (const Vector2<float>& p_point), (p_point), )                                         \
    X(LinearPatternTexture2DMaterialNodeReserved*, getLinearPatternTexture2DMaterialNodeReserved, (), (), )

#define VEK_I_RADIAL_PATTERN_TEXTURE_2D_MATERIAL_NODE_OPERATIONS(X)                                             \
    X(const Circle<float>&, getStartCircle, (), (), const)                                                     \
    X(Circle<float>&, getMutableStartCircle, (), (), )                                                         \
    X(void, setStartCircle, (const Circle<float>& p_circle), (p_circle), )                                     \
    X(const Circle<float>&, getEndCircle, (), (), const)                                                       \
    X(Circle<float>&, getMutableEndCircle, (), (), )                                                           \
    X(void, setEndCircle, (const Circle<float>& p_circle), (p_circle), )                                       \
    X(RadialPatternTexture2DMaterialNodeReserved*, getRadialPatternTexture2DMaterialNodeReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(PatternTexture2DMaterialNodeReserved, PatternTexture2DMaterialNode, SerializablePartSteps)
VEK_DECLARE_PRIVATE_PART(LinearPatternTexture2DMaterialNodeReserved, LinearPatternTexture2DMaterialNode,
                         SerializablePartSteps)
VEK_DECLARE_PRIVATE_PART(RadialPatternTexture2DMaterialNodeReserved, RadialPatternTexture2DMaterialNode,
                         SerializablePartSteps)

class IPatternTexture2DMaterialNode : public virtual IMaterialNode {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_PATTERN_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID; }

    VEK_I_PATTERN_TEXTURE_2D_MATERIAL_NODE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

class ILinearPatternTexture2DMaterialNode : public virtual IPatternTexture2DMaterialNode {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_LINEAR_PATTERN_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID; }

    VEK_I_LINEAR_PATTERN_TEXTURE_2D_MATERIAL_NODE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

class IRadialPatternTexture2DMaterialNode : public virtual IPatternTexture2DMaterialNode {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_RADIAL_PATTERN_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID; }

    VEK_I_RADIAL_PATTERN_TEXTURE_2D_MATERIAL_NODE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IPatternTexture2DMaterialNode* vek_createObject<vek::IPatternTexture2DMaterialNode>()
{
    return vek_createGraphicsObjectFromSlot<vek::IPatternTexture2DMaterialNode>(
        __PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_PATTERN_TEXTURE_2D_MATERIAL_NODE, "PatternTexture2DMaterialNode");
}

template <>
inline vek::ILinearPatternTexture2DMaterialNode* vek_createObject<vek::ILinearPatternTexture2DMaterialNode>()
{
    return vek_createGraphicsObjectFromSlot<vek::ILinearPatternTexture2DMaterialNode>(
        __PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_LINEAR_PATTERN_TEXTURE_2D_MATERIAL_NODE,
        "LinearPatternTexture2DMaterialNode");
}

template <>
inline vek::IRadialPatternTexture2DMaterialNode* vek_createObject<vek::IRadialPatternTexture2DMaterialNode>()
{
    return vek_createGraphicsObjectFromSlot<vek::IRadialPatternTexture2DMaterialNode>(
        __PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_RADIAL_PATTERN_TEXTURE_2D_MATERIAL_NODE,
        "RadialPatternTexture2DMaterialNode");
}

#endif
