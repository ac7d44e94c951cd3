/*
 * Builds, on first use, the graphics pipeline that overwrites depth inside a render pass by
 * drawing one large triangle, and keeps it in the device for later calls. The triangle has a clip
 * depth of 0, which Vulkan maps to the viewport's minDepth, so the depth range set for the draw
 * decides the value written.
 */
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

#include "vek_common/base/vek_log.h"
#include "vek_lib_vulkan/materials/vek_vulkan_pipeline_states.h"

namespace {

// One triangle over the whole viewport at depth 0 of its range.
const char* const g_depthClearVertexShader =
    "#version 450\n"
    "out gl_PerVertex {\n"
    "    vec4 gl_Position;\n"
    "};\n"
    "void main()\n"
    "{\n"
    "    vec2 position = vec2(gl_VertexIndex == 1 ? 3.0 : -1.0, gl_VertexIndex == 2 ? 3.0 : -1.0);\n"
    "    gl_Position = vec4(position, 0.0, 1.0);\n"
    "}\n";

// Its colour is masked off.
const char* const g_depthClearFragmentShader =
    "#version 450\n"
    "layout(location = 0) out vec4 outFragColor;\n"
    "void main()\n"
    "{\n"
    "    outFragColor = vec4(0.0);\n"
    "}\n";

}  // namespace

namespace vek {

VkPipeline VulkanGraphicsDevice::depthClearPipeline()
{
    if (m_vkDepthClearPipeline != VK_NULL_HANDLE) {
        return m_vkDepthClearPipeline;
    }
    // Nothing is stored on this path, so a later call tries again once both the render pass and
    // the layout exist.
    if (m_vkWindowRenderPass == VK_NULL_HANDLE || m_vkPipelineLayout == VK_NULL_HANDLE) {
        return VK_NULL_HANDLE;
    }
    VkShaderModule vertex = VK_NULL_HANDLE;
    VkShaderModule fragment = VK_NULL_HANDLE;
    if (!compileShaderPair(String(g_depthClearVertexShader), String(g_depthClearFragmentShader), vertex, fragment)) {
        return VK_NULL_HANDLE;
    }
    // The mesh layout, so that the pass's sets and pushed values stay bound.
    VulkanPipelineStates states(vertex, fragment, m_vkPipelineLayout, m_vkWindowRenderPass,
                                static_cast<VkSampleCountFlagBits>(m_maxSampleCount));
    // No vertex buffer is read: the shader derives the corners (-1, -1), (3, -1) and (-1, 3) from
    // gl_VertexIndex, and together they cover the whole -1 to 1 square. A draw therefore needs
    // three vertices.
    states.m_vertexInput.vertexBindingDescriptionCount = 0;
    states.m_vertexInput.pVertexBindingDescriptions = nullptr;
    // The triangle must win against whatever depth is already stored, nearer or farther, and the
    // stencil contents must not hold it back either.
    states.m_depthStencil.depthCompareOp = VK_COMPARE_OP_ALWAYS;
    states.m_depthStencil.stencilTestEnable = VK_FALSE;
    states.m_blendAttachment.blendEnable = VK_FALSE;
    states.m_blendAttachment.colorWriteMask = 0;
    states.m_dynamic.dynamicStateCount = 2;

    const VkPipeline pipeline =
        createPipelineOverShaders(states.m_info, vertex, fragment, "Unable to create the Vulkan depth clear pipeline");
    if (pipeline == VK_NULL_HANDLE) {
        return VK_NULL_HANDLE;
    }
    // Only a successful pipeline is cached; after a failure the next call compiles the shaders
    // again.
    m_vkDepthClearPipeline = pipeline;
    return pipeline;
}

}  // namespace vek
