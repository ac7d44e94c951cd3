// A material node whose colour a piece of shader source computes: the
// source, the name of its function that takes (texel coordinate, size) and
// returns the colour, a nominal texture size, and the transform, extend mode
// and inputs stored with the node. Nothing checks the source or the sizes.
#ifndef VEK_COMMON_MATERIALS_VEK_I_SHADER_PROGRAM_TEXTURE_2D_MATERIAL_NODE_H
#define VEK_COMMON_MATERIALS_VEK_I_SHADER_PROGRAM_TEXTURE_2D_MATERIAL_NODE_H

#include "vek_common/app/vek_graphics_factory_slots.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/geometry/vek_rect_size.h"
#include "vek_common/graphics_values/vek_material_input.h"
#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_common/materials/vek_i_material_node.h"
#include "vek_common/materials/vek_material_enums.h"
#include "vek_common/math/vek_matrix3x3.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_graphics_object_factory.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_object_references.h"

#include <cstdint>

// The operations of IShaderProgramTexture2DMaterialNode after
// IMaterialNode's, in order (vek_operation_lists.h). Setters store their
// value unchecked.
#define VEK_I_SHADER_PROGRAM_TEXTURE_2D_MATERIAL_NODE_OPERATIONS(X)                                             \
    X(const RectSize<float>&, getTextureSize, (), (), const)                                                   \
    X(RectSize<float>&, getMutableTextureSize, (), (), )                                                       \
    X(void, setTextureSize, (const RectSize<float>& p_size), (p_size), )                                       \
    X(uint32_t, getTexCoordIndex, (), (), const)                                                               \
    X(void, setTexCoordIndex, (uint32_t p_index), (p_index), )                                                 \
    X(const MaterialInput<Matrix3x3<float>>&, getTransform, (), (), const)                                     \
    X(MaterialInput<Matrix3x3<float>>&, getMutableTransform, (), (), )                                         \
    X(void, setTransform, (const MaterialInput<Matrix3x3<float>>& p_transform), (p_transform), )                \
    X(ExtendEnum, getExtend, (), (), const)                                                                    \
    X(void, setExtend, (ExtendEnum p_extend), (p_extend), )                                                    \
    X(const String&, getShaderCode, (), (), const)                                                             \
    X(void, setShaderCode, (const String& p_code), (p_code), )                                                 \
    X(const String&, getMainFunction, (), (), const)                                                           \
    X(void, setMainFunction, (const String& p_name), (p_name), )                                               \
    X(const Array<ObjectInputGUIDReference>&, getInputs, (), (), const)                                        \
    X(Array<ObjectInputGUIDReference>&, getMutableInputs, (), (), )                                            \
    /* Replaces the inputs with copies of p_inputs (GUID and index, no object); the node's own list is kept. */ \
    X(void, setInputs, (const Array<ObjectInputGUIDReference>& p_inputs), (p_inputs), )                        \
    X(ShaderProgramTexture2DMaterialNodeReserved*, getShaderProgramTexture2DMaterialNodeReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(ShaderProgramTexture2DMaterialNodeReserved, ShaderProgramTexture2DMaterialNode,
                         SerializablePartSteps)

class IShaderProgramTexture2DMaterialNode : public virtual IMaterialNode {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_SHADER_PROGRAM_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID; }

    VEK_I_SHADER_PROGRAM_TEXTURE_2D_MATERIAL_NODE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IShaderProgramTexture2DMaterialNode* vek_createObject<vek::IShaderProgramTexture2DMaterialNode>()
{
    return vek_createGraphicsObjectFromSlot<vek::IShaderProgramTexture2DMaterialNode>(
        __PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_SHADER_PROGRAM_TEXTURE_2D_MATERIAL_NODE,
        "ShaderProgramTexture2DMaterialNode");
}

#endif
