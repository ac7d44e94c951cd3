/*
 * Builds an empty material and tears down the Vulkan objects collected in it. The constructor
 * creates no Vulkan object; pipelines, samplers and shader code are put in later from outside
 * these methods. On destruction the creating device is asked to drop the material first, then
 * releaseVulkanResources runs on whatever remains.
 */
#include "vek_lib_vulkan/materials/vek_vulkan_material.h"

#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

namespace vek {

VulkanMaterial::VulkanMaterial()
    : WDeviceMaterial(),
      m_pipeline(VK_NULL_HANDLE),
      m_linePipeline(VK_NULL_HANDLE),
      m_alphaModePipeline(VK_NULL_HANDLE),
      m_linearTargetPipeline(VK_NULL_HANDLE),
      m_shadowPipeline(VK_NULL_HANDLE),
      m_samplers(),
      m_vertexCode(),
      m_fragmentCode(),
      m_2DPipelines(),
      m_3DPipelines()
{
    WDeviceMaterial::initObjectInterface();
}

VulkanMaterial::~VulkanMaterial()
{
    IGraphicsDevice* device = getGraphicsDevice(0);
    if (device != nullptr) {
        device->deleteDeviceMaterial(this);
    }
    releaseVulkanResources();
}

VEK_DEFINE_CLASS_IDENTITY(VulkanMaterial, WDeviceMaterial, VEK_VULKAN_MATERIAL_CLASS_GUID)

VulkanGraphicsDevice* VulkanMaterial::vulkanDevice()
{
    return const_cast<VulkanGraphicsDevice*>(vek_classObjectOf<VulkanGraphicsDevice>(getGraphicsDevice(0)));
}

void VulkanMaterial::releaseVulkanResources()
{
    // vkDestroyPipeline and vkDestroySampler require that no pending GPU work still uses the
    // object. Nothing here waits for the device, so the caller has to call at a moment when that
    // holds.
    VulkanGraphicsDevice* device = vulkanDevice();
    if (device != nullptr && device->m_vkDevice != VK_NULL_HANDLE) {
        VkPipeline* pipelines[] = {&m_pipeline, &m_linePipeline, &m_alphaModePipeline, &m_shadowPipeline,
                                   &m_linearTargetPipeline};
        for (VkPipeline* pipeline : pipelines) {
            if (*pipeline != VK_NULL_HANDLE) {
                device->m_vk.vkDestroyPipeline(device->m_vkDevice, *pipeline, nullptr);
            }
        }
        for (const DrawPipeline2D& entry : m_2DPipelines) {
            // A null entry records a variant that could not be made, so there is nothing to
            // destroy for it.
            if (entry.m_pipeline != VK_NULL_HANDLE) {
                device->m_vk.vkDestroyPipeline(device->m_vkDevice, entry.m_pipeline, nullptr);
            }
        }
        for (const DrawPipeline3D& entry : m_3DPipelines) {
            if (entry.m_pipeline != VK_NULL_HANDLE) {
                device->m_vk.vkDestroyPipeline(device->m_vkDevice, entry.m_pipeline, nullptr);
            }
        }
        for (auto& entry : m_samplers) {
            if (entry.m_second != nullptr) {
                device->m_vk.vkDestroySampler(device->m_vkDevice, entry.m_second, nullptr);
            }
        }
        m_samplers.clear();
    }
    // Clearing the handles and lists lets the method run twice: the destructor calls it after
    // deleteDeviceMaterial, and handles destroyed before must not reach Vulkan again.
    m_pipeline = VK_NULL_HANDLE;
    m_linePipeline = VK_NULL_HANDLE;
    m_alphaModePipeline = VK_NULL_HANDLE;
    m_linearTargetPipeline = VK_NULL_HANDLE;
    m_shadowPipeline = VK_NULL_HANDLE;
    m_2DPipelines.clear();
    m_3DPipelines.clear();
    m_vertexCode.clear();
    m_fragmentCode.clear();
}

}  // namespace vek
