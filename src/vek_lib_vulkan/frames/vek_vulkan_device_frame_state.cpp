/*
 * Stores the viewport, scissor and display scaling without recording any Vulkan command;
 * applyViewportAndScissor later reads the first two.
 */
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

#include "vek_common/base/vek_log.h"

namespace vek {

void VulkanGraphicsDevice::setViewport(const Rect<int>& p_viewport)
{
    m_viewport = p_viewport;
}

void VulkanGraphicsDevice::setScissor(const Rect<int>& p_scissor)
{
    m_scissor = p_scissor;
}

void VulkanGraphicsDevice::setDisplayScaling(double p_scaling)
{
    m_displayScaling = p_scaling;
}

// Ignores the colour and only warns about a call made at the wrong time. The frame's clear colour
// is the one passed to beginFrameRendering.
void VulkanGraphicsDevice::clearColor(const ColorRGBA<float>& p_color)
{
    (void)p_color;
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet");
    } else if (!m_frameRenderingStarted) {
        VEK_LOG_WARN("Unable to draw if the rendering is not started before");
    }
}

// Like clearColor, records nothing; the depth value comes from beginFrameRendering.
void VulkanGraphicsDevice::clearDepth(float p_depth)
{
    (void)p_depth;
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet");
    } else if (!m_frameRenderingStarted) {
        VEK_LOG_WARN("Unable to draw if the rendering is not started before");
    }
}

}  // namespace vek
