// The working state of one conversion of a device material to a vertex and
// a fragment shader: the generator's six settings, what the material offers,
// the layout flags, the collected material-input attributes, the node-output
// map with its expansion budget, and the counters and flags of the node pass.
// Nothing of it outlives the conversion.
#ifndef VEK_GRAPHICS_SHADERS_VEK_GLSL_CONVERSION_H
#define VEK_GRAPHICS_SHADERS_VEK_GLSL_CONVERSION_H

#include "vek_common/base/vek_types.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/rendering/vek_i_uniform_buffer_descriptor.h"
#include "vek_common/rendering/vek_i_vertex_attributes_layout.h"
#include "vek_graphics/shaders/vek_glsl_material_node_output.h"

#include <cstdint>

namespace vek {

class GLSLGenerator;

// The sampler slots that may decode sRGB and hold wrap modes in the push
// constants (four bits each in a 32-bit word).
constexpr uint32_t VEK_GLSL_SRGB_SLOT_COUNT = 8;
constexpr uint32_t VEK_GLSL_PROBE_SPECULAR_LEVELS = 6;
constexpr uint32_t VEK_GLSL_PROBE_TILE_COUNT = 8;

struct GLSLConversion {
    GLSLGenerator* m_generator = nullptr;
    IDeviceMaterial* m_deviceMaterial = nullptr;
    const IMaterial* m_material = nullptr;
    // Null without a layout or with an empty one (the default inputs apply).
    const IVertexAttributesLayout* m_layout = nullptr;
    const IUniformBufferDescriptor* m_uniformBufferDescriptor = nullptr;

    // The generator's settings, read once.
    uint32_t m_uniformBufferBindingCount = 0;
    uint32_t m_storageBufferBindingCount = 0;
    uint32_t m_targetApi = 0;
    uint32_t m_textureMaskCount = 0;
    uint32_t m_lightVolumeTextureCount = 0;
    uint32_t m_imageTextureSlotCount = 0;

    // Attributes that value nodes read, by location.
    VertexAttributesMap m_materialInputs;

    bool_t m_hasNormals = 0;
    bool_t m_hasTangentFrame = 0;
    bool_t m_hasBones = 0;
    bool_t m_hasTexCoord1 = 0;
    bool_t m_hasTexCoord2 = 0;
    bool_t m_hasAnyTexCoord = 0;

    // The first sampler binding after the mask and light-volume samplers.
    uint32_t m_imageTextureBase = 0;

    MaterialNodeOutputMap m_outputs;
    // Shared by every solve and scalar test of the conversion.
    MaterialNodeExpansionBudget m_budget;

    uint32_t m_patternCount = 0;
    uint32_t m_programCount = 0;
    uint32_t m_imageCount = 0;
    bool_t m_radialPatternWritten = 0;
    bool_t m_srgbWritten = 0;
    // Metallic-roughness shading with normals.
    bool_t m_pbr = 0;

    bool_t targetHasNoStorageBuffers() const { return m_targetApi == 1 || m_targetApi == 2; }
    bool_t hasPathCoverage() const { return m_storageBufferBindingCount > 2; }
};

// Appends p_text and a newline.
inline void vekGLSLLine(String& p_out, const char* p_text)
{
    p_out.pushBackUTF8String(p_text);
    p_out.pushBackAsciiCharacter('\n');
}

inline void vekGLSLLine(String& p_out, const String& p_text)
{
    p_out.pushBackUTF8SubString(p_text.getData(), p_text.getLength());
    p_out.pushBackAsciiCharacter('\n');
}

}  // namespace vek

#endif
