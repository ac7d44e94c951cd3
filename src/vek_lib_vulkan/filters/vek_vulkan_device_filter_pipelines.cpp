/*
 * Holds the GLSL of the filters and builds their pipelines. The three fragment shaders share one
 * vertex shader that needs no vertex buffer, and they take their parameters as push constants. The
 * blur weights texels by a Gaussian whose sigma is half the radius and divides by the sum of the
 * weights, so overall brightness is kept; radius 4 gives sigma 2 and a weight of exp(-2), about
 * 0.135, at the rim. A pipeline is made by taking the shared material states and switching off
 * what a full-screen triangle does not use.
 */
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

#include "vek_common/base/vek_log.h"
#include "vek_lib_vulkan/filters/vek_vulkan_filter_shaders.h"
#include "vek_lib_vulkan/materials/vek_vulkan_pipeline_states.h"

namespace {

// One triangle over the whole viewport; the coordinate runs 0 to 1 across it.
const char* const g_filterFullScreenVertexShader =
    "#version 450\n"
    "layout(location = 0) out vec2 outTexCoord;\n"
    "out gl_PerVertex {\n"
    "    vec4 gl_Position;\n"
    "};\n"
    "void main()\n"
    "{\n"
    "    vec2 position = vec2(gl_VertexIndex == 1 ? 3.0 : -1.0, gl_VertexIndex == 2 ? 3.0 : -1.0);\n"
    "    outTexCoord = position * 0.5 + 0.5;\n"
    "    gl_Position = vec4(position, 0.0, 1.0);\n"
    "}\n";

}  // namespace

namespace vek {

// Reads no texture, so it can be drawn without a descriptor set; its push constants are one vec4,
// 16 bytes.
const char* const g_vulkanFilterColorMaskShader =
    "#version 450\n"
    "layout(push_constant) uniform PushConstants {\n"
    "    vec4 color;\n"
    "} pushConstants;\n"
    "layout(location = 0) out vec4 outFragColor;\n"
    "void main()\n"
    "{\n"
    "    outFragColor = pushConstants.color;\n"
    "}\n";

// Opacity scales the alpha alone: a texel alpha of 0.8 at opacity 0.5 gives 0.4, while the rgb
// goes out unmultiplied.
const char* const g_vulkanFilterImageMaskShader =
    "#version 450\n"
    "layout(binding = 0) uniform sampler2D imageTexture;\n"
    "layout(push_constant) uniform PushConstants {\n"
    "    float opacity;\n"
    "} pushConstants;\n"
    "layout(location = 0) in vec2 inTexCoord;\n"
    "layout(location = 0) out vec4 outFragColor;\n"
    "void main()\n"
    "{\n"
    "    vec4 texel = texture(imageTexture, inTexCoord);\n"
    "    outFragColor = vec4(texel.rgb, texel.a * pushConstants.opacity);\n"
    "}\n";

// A single pass over a round disc of radius r (1 to 8 texels).
const char* const g_vulkanFilterGaussianBlurShader =
    "#version 450\n"
    "layout(binding = 0) uniform sampler2D imageTexture;\n"
    "layout(push_constant) uniform PushConstants {\n"
    "    vec2 texelSize;\n"
    "    float radius;\n"
    "    float padding;\n"
    "} pushConstants;\n"
    "layout(location = 0) in vec2 inTexCoord;\n"
    "layout(location = 0) out vec4 outFragColor;\n"
    "void main()\n"
    "{\n"
    "    float r = clamp(pushConstants.radius, 1.0, 8.0);\n"
    "    float sigma = max(r * 0.5, 0.5);\n"
    "    vec4 sum = vec4(0.0);\n"
    "    float total = 0.0;\n"
    "    for (int y = -8; y <= 8; ++y) {\n"
    "        for (int x = -8; x <= 8; ++x) {\n"
    "            float distanceSquared = float(x * x + y * y);\n"
    "            if (distanceSquared > r * r) {\n"
    "                continue;\n"
    "            }\n"
    "            float weight = exp(-distanceSquared / (2.0 * sigma * sigma));\n"
    "            sum += texture(imageTexture, inTexCoord + vec2(float(x), float(y)) * pushConstants.texelSize) * "
    "weight;\n"
    "            total += weight;\n"
    "        }\n"
    "    }\n"
    "    outFragColor = sum / total;\n"
    "}\n";

// Returns a null handle on failure, which initFilterResources takes as a reason to try again
// later. The pipeline layout must exist before the call.
VkPipeline VulkanGraphicsDevice::createFilterPipeline(const String& p_fragmentSource, bool_t p_blending)
{
    if (m_vkWindowRenderPass == VK_NULL_HANDLE || m_vkFilterPipelineLayout == VK_NULL_HANDLE) {
        VEK_LOG_WARN("Unable to create Vulkan filter pipeline without render pass and filter pipeline layout");
        return VK_NULL_HANDLE;
    }
    VkShaderModule vertex = VK_NULL_HANDLE;
    VkShaderModule fragment = VK_NULL_HANDLE;
    // Vertices 0, 1 and 2 land on (-1,-1), (3,-1) and (-1,3) with coordinates (0,0), (2,0) and
    // (0,2); clipping to the viewport leaves exactly the 0 to 1 part.
    if (!compileShaderPair(String(g_filterFullScreenVertexShader), p_fragmentSource, vertex, fragment)) {
        return VK_NULL_HANDLE;
    }

    // The shared states without vertex input, depth, stencil or a dynamic
    // stencil reference; alpha is kept as source plus what shows through.
    VulkanPipelineStates states(vertex, fragment, m_vkFilterPipelineLayout, m_vkWindowRenderPass,
                                static_cast<VkSampleCountFlagBits>(m_maxSampleCount));
    states.m_vertexInput.vertexBindingDescriptionCount = 0;
    states.m_vertexInput.pVertexBindingDescriptions = nullptr;
    // Zeroing the structure turns off the depth and stencil tests and depth writes, but wipes
    // sType as well, so it is set again.
    states.m_depthStencil = {};
    states.m_depthStencil.sType = VK_STRUCTURE_TYPE_PIPELINE_DEPTH_STENCIL_STATE_CREATE_INFO;
    states.m_blendAttachment.blendEnable = p_blending ? VK_TRUE : VK_FALSE;
    states.m_blendAttachment.srcAlphaBlendFactor = VK_BLEND_FACTOR_ONE;
    // Keeps only the first two entries of the shared dynamic state list, so this line depends on
    // the order of that list.
    states.m_dynamic.dynamicStateCount = 2;

    return createPipelineOverShaders(states.m_info, vertex, fragment, "Unable to create Vulkan filter pipeline");
}

}  // namespace vek
