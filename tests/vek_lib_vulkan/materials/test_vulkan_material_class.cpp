// The Vulkan material object: identity, and the release of its pipelines
// and samplers with and without a device.
#include <gtest/gtest.h>

#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_device.h"
#include "vek_lib_vulkan/materials/vek_test_vulkan_pipeline_capture.h"
#include "vek_lib_vulkan/materials/vek_vulkan_material.h"

namespace test_vulkan_material_class {

using namespace vek;
using namespace vek_test;

class VulkanMaterialClassTest : public VulkanDeviceTest {};

VkPipeline fakePipeline(uintptr_t p_value)
{
    return reinterpret_cast<VkPipeline>(p_value);
}

TEST_F(VulkanMaterialClassTest, IdentityAndAFreshMaterial)
{
    VulkanMaterial* material = new VulkanMaterial();
    EXPECT_EQ(VEK_VULKAN_MATERIAL_CLASS_GUID, material->getClassGUID());
    EXPECT_EQ(String("VulkanMaterial"), material->getClassName());
    EXPECT_TRUE(material->findClassGUID(VEK_VULKAN_MATERIAL_CLASS_GUID));
    EXPECT_TRUE(material->findClassGUID(VEK_DEVICE_MATERIAL_CLASS_GUID));
    EXPECT_FALSE(material->findClassGUID(VEK_VULKAN_IMAGE_TEXTURE_2D_CLASS_GUID));
    EXPECT_EQ(static_cast<IObject*>(material), material->queryInterface(VEK_VULKAN_MATERIAL_CLASS_GUID));
    EXPECT_EQ(VK_NULL_HANDLE, material->m_pipeline);
    EXPECT_EQ(VK_NULL_HANDLE, material->m_linePipeline);
    EXPECT_EQ(VK_NULL_HANDLE, material->m_alphaModePipeline);
    EXPECT_EQ(VK_NULL_HANDLE, material->m_linearTargetPipeline);
    EXPECT_EQ(VK_NULL_HANDLE, material->m_shadowPipeline);
    EXPECT_TRUE(material->m_samplers.isEmpty());
    EXPECT_EQ(nullptr, material->getGraphicsDevice(0));
    material->release();
}

// Without a device nothing can be destroyed: the samplers stay, the
// handles are forgotten.
TEST_F(VulkanMaterialClassTest, ReleaseWithoutADeviceOnlyForgetsTheHandles)
{
    VulkanMaterial* material = new VulkanMaterial();
    PipelineCapture capture(m_device);
    material->m_pipeline = fakePipeline(0x10);
    material->m_linePipeline = fakePipeline(0x20);
    material->m_alphaModePipeline = fakePipeline(0x30);
    material->m_linearTargetPipeline = fakePipeline(0x40);
    material->m_shadowPipeline = fakePipeline(0x50);
    material->m_samplers.insert(7, reinterpret_cast<VkSampler>(uintptr_t(0x60)));
    material->releaseVulkanResources();
    EXPECT_EQ(VK_NULL_HANDLE, material->m_pipeline);
    EXPECT_EQ(VK_NULL_HANDLE, material->m_linePipeline);
    EXPECT_EQ(VK_NULL_HANDLE, material->m_alphaModePipeline);
    EXPECT_EQ(VK_NULL_HANDLE, material->m_linearTargetPipeline);
    EXPECT_EQ(VK_NULL_HANDLE, material->m_shadowPipeline);
    EXPECT_EQ(1u, material->m_samplers.getSize());
    EXPECT_TRUE(capture.m_destroyedPipelines.empty());
    material->m_samplers.clear();
    material->release();
}

// With its device: every sampler made goes (the validation layer reports
// any left at the device's end), null entries are skipped, the cache ends
// empty; a second release destroys nothing more.
TEST_F(VulkanMaterialClassTest, ReleaseThroughTheDeviceDestroysSamplers)
{
    VulkanMaterial* material = new VulkanMaterial();
    material->setGraphicsDevice(dynamic_cast<IGraphicsDevice*>(m_device->outermostDevice()));
    VkSamplerCreateInfo info = {};
    info.sType = VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO;
    info.magFilter = VK_FILTER_NEAREST;
    info.minFilter = VK_FILTER_NEAREST;
    info.maxAnisotropy = 1.0f;
    for (unsigned key = 1; key <= 2; ++key) {
        VkSampler sampler = VK_NULL_HANDLE;
        ASSERT_EQ(VK_SUCCESS, m_device->m_vk.vkCreateSampler(m_device->m_vkDevice, &info, nullptr, &sampler));
        material->m_samplers.insert(key, sampler);
    }
    material->m_samplers.insert(3, nullptr);
    PipelineCapture capture(m_device);
    material->releaseVulkanResources();
    EXPECT_TRUE(material->m_samplers.isEmpty());
    EXPECT_TRUE(capture.m_destroyedPipelines.empty());
    material->releaseVulkanResources();
    // The material is not registered: its end asks the device to delete it
    // all the same, which finds nothing to do.
    material->release();
}

}  // namespace test_vulkan_material_class
