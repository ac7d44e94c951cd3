/*
 * Builds pipelines that raise or lower the stencil value under a 2D rectangle and leave colour
 * untouched. A fixed shader pair is compiled, the vertex layout, stencil operation and write mask
 * are set, and the pipeline is created for the window render pass, which must exist by then. The
 * shader modules live only within one call: compileShaderPair makes them and
 * createPipelineOverShaders destroys them.
 */
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

#include "vek_common/base/vek_log.h"
#include "vek_lib_vulkan/materials/vek_vulkan_pipeline_states.h"

namespace {

// The environment block both shaders declare.
#define VEK_SCISSOR_LEVEL_ENVIRONMENT_BLOCK                   \
    "layout(std140, binding = 0) uniform EnvironmentUBO {\n"  \
    "    mat4 projectionMatrix;\n"                            \
    "    mat4 worldViewMatrix;\n"                             \
    "    float time;\n"                                       \
    "    float fogStartDistance;\n"                           \
    "    float fogEndDistance;\n"                             \
    "    vec3 fogMaxDecay;\n"                                 \
    "    mat4 lightVolumeTransformMatrix;\n"                  \
    "    uint lightVolumeEnabled;\n"                          \
    "} environment;\n"

// Places the 2D rectangle like the material shaders do: model matrix, then
// the pushed transform when asked, then view and projection.
const char* const g_scissorLevelVertexShader =
    "#version 450\n"
    "#define ATTRIBUTE_BIT_APPLY_TRANSFORM 0x01\n"
    "#define ATTRIBUTE_BIT_TEX_COORDS_IN_PIXELS 0x02\n"
    "#define ATTRIBUTE_BIT_USE_TEXTURE_MASK 0x04\n"
    "#define ATTRIBUTE_BIT_UV_MAPPING_TEXTURE_1 0x08\n"
    "#define ATTRIBUTE_BIT_USE_TEXTURE_MATRIX 0x10\n"
    "#define ATTRIBUTE_BIT_PATH_RENDERING 0x40\n"
    "#define ATTRIBUTE_BIT_PATH_STROKE 0x80\n"
    "layout(location = 0) in vec3 inPos;\n"
    "layout(location = 6) in vec3 inTexCoord1;\n"
    "layout(location = 7) in vec3 inTexCoord2;\n"
    VEK_SCISSOR_LEVEL_ENVIRONMENT_BLOCK
    "layout(std140, binding = 1) uniform TransformUBO {\n"
    "    mat4 modelMatrix;\n"
    "} transform;\n"
    "layout(push_constant) uniform PushConstants {\n"
    "    layout(offset = 0) mat4 transformMatrix;\n"
    "    layout(offset = 100) uint attributeBits;\n"
    "} pushConstants;\n"
    "out gl_PerVertex {\n"
    "    vec4 gl_Position;\n"
    "};\n"
    "void main()\n"
    "{\n"
    "    mat4 model = transform.modelMatrix;\n"
    "    if ((pushConstants.attributeBits & ATTRIBUTE_BIT_APPLY_TRANSFORM) != 0u) {\n"
    "        model = model * pushConstants.transformMatrix;\n"
    "    }\n"
    "    gl_Position = environment.projectionMatrix * environment.worldViewMatrix * model * vec4(inPos.xyz, 1.0);\n"
    "}\n";

// Writes white, which the pipeline's write mask keeps out of the colour.
const char* const g_scissorLevelFragmentShader =
    "#version 450\n"
    VEK_SCISSOR_LEVEL_ENVIRONMENT_BLOCK
    "layout(binding = 7) uniform sampler2D lightVolumeTexture1;\n"
    "layout(location = 0) out vec4 outFragColor;\n"
    "void main()\n"
    "{\n"
    "    outFragColor = vec4(1.0, 1.0, 1.0, 1.0);\n"
    "}\n";

// The 2D rectangle vertex: position, then two texture coordinates (28 bytes).
const VkVertexInputAttributeDescription g_scissorLevelVertexAttributes[3] = {
    {0, 0, VK_FORMAT_R32G32B32_SFLOAT, 0},
    {6, 0, VK_FORMAT_R32G32_SFLOAT, 12},
    {7, 0, VK_FORMAT_R32G32_SFLOAT, 20},
};

}  // namespace

namespace vek {

// One call makes one direction, so stepping a level up and back down takes two pipelines. The
// result is not stored here; the caller receives the handle, or null on failure, and has to keep
// and destroy it.
VkPipeline_T* VulkanGraphicsDevice::createScissorLevelPipeline(bool_t p_decrement)
{
    if (m_vkWindowRenderPass == VK_NULL_HANDLE) {
        VEK_LOG_WARN("The rendering surface has no render pass yet. Unable to create scissor-level pipeline");
        return nullptr;
    }
    VkShaderModule vertex = VK_NULL_HANDLE;
    VkShaderModule fragment = VK_NULL_HANDLE;
    // On failure the pair has already been cleaned up and both handles are null, so there is
    // nothing to free before returning.
    if (!compileShaderPair(String(g_scissorLevelVertexShader), String(g_scissorLevelFragmentShader), vertex,
                           fragment)) {
        return nullptr;
    }

    // Uses the same render pass and sample count as the window pipelines in refreshMaterial, so
    // both kinds can be bound in the same pass.
    VulkanPipelineStates states(vertex, fragment, m_vkPipelineLayout, m_vkWindowRenderPass,
                                static_cast<VkSampleCountFlagBits>(m_maxSampleCount));
    // The stride is 12 bytes of position plus two coordinates of 8 bytes each, which makes 28. The
    // shader declares the coordinates as vec3 but the buffer supplies two components; Vulkan fills
    // the missing third with 0.
    states.setVertexInput(g_scissorLevelVertexAttributes, 3, 28);
    // The clamping operations stop at the ends of the range instead of wrapping: a decrement at 0
    // stays 0, and an increment at the largest stencil value stays there.
    states.setStencilPassOp(p_decrement ? VK_STENCIL_OP_DECREMENT_AND_CLAMP : VK_STENCIL_OP_INCREMENT_AND_CLAMP);
    states.m_blendAttachment.blendEnable = VK_FALSE;
    // With no channel enabled the white from the fragment shader is dropped, and only the stencil
    // operation leaves a mark.
    states.m_blendAttachment.colorWriteMask = 0;

    // Hands both modules over; they are destroyed inside whether or not the creation succeeds, so
    // they must not be used or freed after this.
    return createPipelineOverShaders(states.m_info, vertex, fragment, "vkCreateGraphicsPipelines returned error");
}

}  // namespace vek
