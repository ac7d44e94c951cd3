/*
 * Implements a shader generator that stores settings but generates no shader text. Macros supply
 * the lifetime, the clear operation and the accessors, while init_Backwards gives the six numbers
 * their defaults. The generating operations ignore their inputs, and the stored numbers do not
 * influence them.
 */
#include "vek_graphics/device/vek_graphics_shader_generator.h"

namespace vek {

namespace {

// Adds nothing but the inherited constructors; it gives the lifetime macro below a named part type
// that is local to this source.
class GraphicsShaderGeneratorPart : public StepsClassPart<GraphicsShaderGenerator, GraphicsShaderGeneratorReserved> {
public:
    using StepsClassPart<GraphicsShaderGenerator, GraphicsShaderGeneratorReserved>::StepsClassPart;
};

}  // namespace

VEK_DEFINE_CLASS_LIFETIME(GraphicsShaderGenerator, WObject, GraphicsShaderGeneratorPart,
                          GraphicsShaderGeneratorReserved, getGraphicsShaderGeneratorReserved,
                          VEK_GRAPHICS_SHADER_GENERATOR_CLASS_GUID, WObject::initObjectInterface())
VEK_DEFINE_CLASS_CLEAR(GraphicsShaderGenerator, WObject)

void GraphicsShaderGenerator::init_Backwards()
{
    // Until this step runs, all six read 0 from their member initialisers. Running it again
    // overwrites whatever the setters stored.
    m_uniformBindingsCount = 3;
    m_storageBindingsCount = 1;
    m_shaderTarget = 0;
    m_imageTextureMasksCount = 1;
    m_lightVolumeTexturesCount = 1;
    m_imageTexturesCount = 8;
}

// Empty because the six numbers are plain integers with nothing to free.
void GraphicsShaderGenerator::release_Backwards()
{
}

// Defines a getter and setter pair over one member. Values are stored as given, with no range
// check, and setting one number leaves the other five alone.
#define VEK_GRAPHICS_SHADER_GENERATOR_PROPERTY(p_get, p_set, p_member)   \
    uint32_t GraphicsShaderGenerator::p_get()                            \
    {                                                                    \
        return p_member;                                                 \
    }                                                                    \
    void GraphicsShaderGenerator::p_set(uint32_t p_value)                \
    {                                                                    \
        p_member = p_value;                                              \
    }
VEK_GRAPHICS_SHADER_GENERATOR_PROPERTY(getUniformBindingsCount, setUniformBindingsCount, m_uniformBindingsCount)
VEK_GRAPHICS_SHADER_GENERATOR_PROPERTY(getStorageBindingsCount, setStorageBindingsCount, m_storageBindingsCount)
VEK_GRAPHICS_SHADER_GENERATOR_PROPERTY(getShaderTarget, setShaderTarget, m_shaderTarget)
VEK_GRAPHICS_SHADER_GENERATOR_PROPERTY(getImageTextureMasksCount, setImageTextureMasksCount,
                                       m_imageTextureMasksCount)
VEK_GRAPHICS_SHADER_GENERATOR_PROPERTY(getLightVolumeTexturesCount, setLightVolumeTexturesCount,
                                       m_lightVolumeTexturesCount)
VEK_GRAPHICS_SHADER_GENERATOR_PROPERTY(getImageTexturesCount, setImageTexturesCount, m_imageTexturesCount)
#undef VEK_GRAPHICS_SHADER_GENERATOR_PROPERTY

String GraphicsShaderGenerator::getVertexAttributeName(VertexAttributeFormatEnum p_semantic)
{
    (void)p_semantic;
    // The same empty name for each semantic.
    return String();
}

String GraphicsShaderGenerator::getVariableTypeName(VariableTypeEnum p_type)
{
    (void)p_type;
    return String();
}

bool_t GraphicsShaderGenerator::convertDeviceMaterialToShaders(IDeviceMaterial* p_material, String& p_vertexShader,
                                                               String& p_fragmentShader)
{
    (void)p_material;
    (void)p_vertexShader;
    (void)p_fragmentShader;
    // Both strings stay as the caller passed them and are not emptied, so the 0 is the sole sign
    // that nothing was generated.
    return 0;
}

}  // namespace vek
