/*
 * Shows a 3D layer by running its recorded commands in an offscreen linear target and then drawing
 * that target with exposure, tone mapping and, where needed, sRGB encoding. The steps that can
 * fail come first and return early, so a layer that cannot be shown leaves no render pass behind.
 * Targets are kept in a device list, and a counter marks how many are taken; the pipeline is made
 * on first use and kept.
 */
#include "vek_common/text/vek_string.h"
#include "vek_lib_vulkan/commands/vek_vulkan_command_buffer_3d.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/textures/vek_vulkan_image_texture_2d.h"

#include <algorithm>
#include <cstdint>

namespace vek {

namespace {

// Exposure, then PBR Neutral tone mapping (or a clamp to 1), then the sRGB
// transfer function unless the frame's images encode it themselves.
const char* const kPresentLinearFragmentSource = R"(#version 450
layout(binding = 0) uniform sampler2D imageTexture;
layout(location = 0) in vec2 inUV;
layout(location = 0) out vec4 outColor;
layout(push_constant) uniform PushConsts {
    uint encode;
    float exposureStops;
    int toneMapping;
} pushConsts;

vec3 toneMapPbrNeutral(vec3 color)
{
    const float startCompression = 0.8 - 0.04;
    const float desaturation = 0.15;
    float m = min(color.r, min(color.g, color.b));
    float offset = m < 0.08 ? m * (1.0 - m / 0.16) : 0.04;
    color -= offset;
    float peak = max(color.r, max(color.g, color.b));
    if (peak <= startCompression) {
        return color;
    }
    const float headroom = 1.0 - startCompression;
    float newPeak = 1.0 - headroom * headroom / (peak - startCompression + headroom);
    float w = desaturation * (peak - newPeak);
    return (color / peak + w) * (newPeak / (1.0 + w));
}

void main()
{
    vec3 rgb = texture(imageTexture, inUV).rgb;
    rgb = clamp(rgb, 0.0, 65504.0) * exp2(clamp(pushConsts.exposureStops, -16.0, 16.0));
    if (pushConsts.toneMapping == 1) {
        rgb = toneMapPbrNeutral(rgb);
    } else {
        rgb = min(rgb, vec3(1.0));
    }
    if (pushConsts.encode != 0u) {
        vec3 low = rgb * 12.92;
        vec3 high = 1.055 * pow(rgb, vec3(1.0 / 2.4)) - 0.055;
        rgb = mix(high, low, lessThanEqual(rgb, vec3(0.0031308)));
    }
    outColor = vec4(rgb, 1.0);
}
)";

// The order and the 4-byte types must match the push-constant block in the shader above, since the
// bytes are copied as they are.
struct PresentLinearPushConstants {
    uint32_t m_encode;
    float m_exposureStops;
    int32_t m_toneMapping;
};
static_assert(sizeof(PresentLinearPushConstants) == 12, "the shader's push-constant block is 12 bytes");

// p_a reduced to its overlap with p_b (width or height 0 or less: none).
Rect<int> presentLinearIntersection(const Rect<int>& p_a, const Rect<int>& p_b)
{
    // The edges are computed in 64 bits because x + width can exceed the int range. For (0, 0,
    // 100, 100) and (60, 20, 80, 50) the result is (60, 20, 40, 50); rectangles that do not meet
    // get a width or height of 0.
    const int64_t left = std::max<int64_t>(p_a.x, p_b.x);
    const int64_t top = std::max<int64_t>(p_a.y, p_b.y);
    const int64_t right = std::min<int64_t>(int64_t(p_a.x) + p_a.width, int64_t(p_b.x) + p_b.width);
    const int64_t bottom = std::min<int64_t>(int64_t(p_a.y) + p_a.height, int64_t(p_b.y) + p_b.height);
    return Rect<int>(int(left), int(top), int(std::max<int64_t>(right - left, 0)),
                     int(std::max<int64_t>(bottom - top, 0)));
}

}  // namespace

void VulkanGraphicsDevice::presentLinearTarget(VulkanCommandBuffer3D* p_layer)
{
    // The unsigned surface size is capped before the cast, as a larger value could turn negative
    // as an int.
    const Rect<int> surface(0, 0, int(std::min<uint32_t>(m_surfaceWidth, INT32_MAX)),
                            int(std::min<uint32_t>(m_surfaceHeight, INT32_MAX)));
    const Rect<int> clip =
        presentLinearIntersection(presentLinearIntersection(p_layer->m_scissor, p_layer->m_viewport), surface);
    // Nothing of the layer would be visible, so no target is taken. Past this point the viewport's
    // width and height are positive, which the unsigned casts below need.
    if (clip.width <= 0 || clip.height <= 0) {
        return;
    }
    if (!initFilterResources()) {
        return;
    }
    // A failed creation leaves the handle null, so the next call tries again.
    if (m_vkPresentLinearPipeline == VK_NULL_HANDLE) {
        m_vkPresentLinearPipeline = createFilterPipeline(String(kPresentLinearFragmentSource), 0);
        if (m_vkPresentLinearPipeline == VK_NULL_HANDLE) {
            return;
        }
    }
    if (m_linearTargetsUsed >= m_linearTargets.getSize()) {
        m_linearTargets.pushBack(LinearTarget());
    }
    // The reference is taken after the push above, because growing the array may move its
    // elements.
    LinearTarget& target = m_linearTargets.getData()[m_linearTargetsUsed];
    // The target has the size of the whole viewport, not of the clip; the clip only limits the
    // final draw.
    const uint32_t width = uint32_t(p_layer->m_viewport.width);
    const uint32_t height = uint32_t(p_layer->m_viewport.height);
    if (!prepareLinearTarget(target, width, height)) {
        return;
    }
    VkDescriptorSet set = allocateFilterDescriptorSet(target.m_colorTexture);
    if (set == VK_NULL_HANDLE) {
        return;
    }
    if (!beginOffscreenCommandBuffer()) {
        return;
    }

    // The clear values go by attachment number, colour at 0 and depth with stencil at 1. Depth
    // starts at 1, the far end of the range.
    VkClearValue clears[2] = {};
    clears[0].color.float32[0] = p_layer->m_backgroundColor.r;
    clears[0].color.float32[1] = p_layer->m_backgroundColor.g;
    clears[0].color.float32[2] = p_layer->m_backgroundColor.b;
    clears[0].color.float32[3] = 1.0f;
    clears[1].depthStencil.depth = 1.0f;
    clears[1].depthStencil.stencil = 0;
    VkRenderPassBeginInfo begin = {};
    begin.sType = VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO;
    begin.renderPass = m_vkOffscreenRenderPass;
    begin.framebuffer = target.m_framebuffer;
    begin.renderArea.extent.width = width;
    begin.renderArea.extent.height = height;
    begin.clearValueCount = 2;
    begin.pClearValues = clears;
    // The layer is a secondary command buffer, so the pass must be begun for secondary contents;
    // its commands cannot be recorded inline then.
    m_vk.vkCmdBeginRenderPass(m_vkOffscreenCommandBuffer, &begin, VK_SUBPASS_CONTENTS_SECONDARY_COMMAND_BUFFERS);
    m_vk.vkCmdExecuteCommands(m_vkOffscreenCommandBuffer, 1, &p_layer->m_vkCommandBuffer);
    m_vk.vkCmdEndRenderPass(m_vkOffscreenCommandBuffer);
    // Counted only once the target is in use, so the early returns above leave the slot for the
    // next layer.
    ++m_linearTargetsUsed;

    // These formats apply the sRGB curve when they are written; encoding in the shader as well
    // would brighten the image twice.
    const bool_t encodesItself = m_swapchainFormat == VK_FORMAT_R8G8B8A8_SRGB ||
                                 m_swapchainFormat == VK_FORMAT_B8G8R8A8_SRGB ||
                                 m_swapchainFormat == VK_FORMAT_A8B8G8R8_SRGB_PACK32;
    const PresentLinearPushConstants push = {encodesItself ? 0u : 1u, p_layer->m_exposureStops,
                                             p_layer->m_toneMapping};
    const Rect<int> savedViewport = m_viewport;
    const Rect<int> savedScissor = m_scissor;
    // The draw is given no rectangles as arguments, so the layer's are placed in the device's
    // fields for its duration and the former ones put back for later draws.
    m_viewport = p_layer->m_viewport;
    m_scissor = clip;
    recordFilterDraw(m_vkPresentLinearPipeline, set, &push, sizeof(push), 0);
    m_viewport = savedViewport;
    m_scissor = savedScissor;
}

}  // namespace vek
