// Turns a device material into vertex and fragment shader text for one
// graphics device. Six numbers describe the resource layout the device
// offers to shaders.
#ifndef VEK_COMMON_RENDERING_VEK_I_GRAPHICS_SHADER_GENERATOR_H
#define VEK_COMMON_RENDERING_VEK_I_GRAPHICS_SHADER_GENERATOR_H

#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_graphics_object_factory.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/typeinfo/vek_variable_type_enum.h"

#include <cstdint>

// The operations of IGraphicsShaderGenerator, in order
// (vek_operation_lists.h). Setters store any value.
#define VEK_I_GRAPHICS_SHADER_GENERATOR_OPERATIONS(X)                                                  \
    /* Bindings before the generator's own ones. */                                                    \
    X(uint32_t, getUniformBindingsCount, (), (), )                                                     \
    X(void, setUniformBindingsCount, (uint32_t p_count), (p_count), )                                  \
    X(uint32_t, getStorageBindingsCount, (), (), )                                                     \
    X(void, setStorageBindingsCount, (uint32_t p_count), (p_count), )                                  \
    /* The shader dialect: 3 for Vulkan. */                                                            \
    X(uint32_t, getShaderTarget, (), (), )                                                             \
    X(void, setShaderTarget, (uint32_t p_target), (p_target), )                                        \
    X(uint32_t, getImageTextureMasksCount, (), (), )                                                   \
    X(void, setImageTextureMasksCount, (uint32_t p_count), (p_count), )                                \
    X(uint32_t, getLightVolumeTexturesCount, (), (), )                                                 \
    X(void, setLightVolumeTexturesCount, (uint32_t p_count), (p_count), )                              \
    X(uint32_t, getImageTexturesCount, (), (), )                                                       \
    X(void, setImageTexturesCount, (uint32_t p_count), (p_count), )                                    \
    /* The shader-language names of a vertex attribute and of a variable type. */                      \
    X(String, getVertexAttributeName, (VertexAttributeFormatEnum p_semantic), (p_semantic), )          \
    X(String, getVariableTypeName, (VariableTypeEnum p_type), (p_type), )                              \
    X(bool_t, convertDeviceMaterialToShaders,                                                          \
      (IDeviceMaterial * p_material, String & p_vertexShader, String & p_fragmentShader),              \
      (p_material, p_vertexShader, p_fragmentShader), )                                                \
    X(GraphicsShaderGeneratorReserved*, getGraphicsShaderGeneratorReserved, (), (), )

namespace vek {

// Of later interfaces and value types.
class IDeviceMaterial;
enum VertexAttributeFormatEnum : int32_t;

VEK_DECLARE_PRIVATE_PART(GraphicsShaderGeneratorReserved, GraphicsShaderGenerator, StatePartSteps)

class IGraphicsShaderGenerator : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_GRAPHICS_SHADER_GENERATOR_CLASS_GUID; }

    VEK_I_GRAPHICS_SHADER_GENERATOR_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

// The base implementation, from the graphics function table.
template <>
inline vek::IGraphicsShaderGenerator* vek_createObject<vek::IGraphicsShaderGenerator>()
{
    return vek_createGraphicsObjectFromSlot<vek::IGraphicsShaderGenerator>(__PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_GRAPHICS_SHADER_GENERATOR,
                                                     "GraphicsShaderGenerator");
}

#endif
