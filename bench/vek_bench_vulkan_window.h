// The window of the benchmarks that draw through the graphics context on the
// Vulkan device (vek_bench_device_window.h): the shader compiler and Vulkan
// modules on lavapipe (unless VK_ICD_FILENAMES names a driver), and the
// device as its own class.
#ifndef VEK_BENCH_VULKAN_WINDOW_H
#define VEK_BENCH_VULKAN_WINDOW_H

#include "vek_bench_device_window.h"
#include "vek_lib_shaderc/vek_lib_shaderc_initialize.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/vek_lib_vulkan_initialize.h"

namespace vek_bench {

// The Vulkan module's start.
inline bool_t startVulkanBenchModule(vek::ApplicationData* p_data)
{
    p_data->m_libShadercInitialize = &vek::libShadercInitialize;
    p_data->m_libVulkanInitialize = &vek::libVulkanInitialize;
    return p_data->libVulkanInitialize();
}

class VulkanBenchWindow : public DeviceBenchWindow {
public:
    bool open(uint32_t p_width, uint32_t p_height)
    {
        quadBenchDriverEnvironment();
        return DeviceBenchWindow::open(p_width, p_height, "Vulkan", &startVulkanBenchModule);
    }

    bool startContext(vek::IGraphicsContext* p_context)
    {
        const bool started = DeviceBenchWindow::startContext(p_context, "VulkanGraphicsDevice");
        m_device = dynamic_cast<vek::VulkanGraphicsDevice*>(m_graphicsDevice);
        return started;
    }

    void destroy()
    {
        DeviceBenchWindow::destroy();
        m_device = nullptr;
    }

    vek::VulkanGraphicsDevice* m_device = nullptr;
};

}  // namespace vek_bench

#endif
