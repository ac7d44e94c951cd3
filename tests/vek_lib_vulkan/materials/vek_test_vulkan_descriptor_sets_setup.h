// What the descriptor-set and sampler tests share: a started device with
// its two surface samplers, a descriptor pool of the device's layout, the
// environment and transform uniform buffers, uploaded textures, a Vulkan
// material with hand-made texture slots attached to a material attribute,
// and the call hooks recording descriptor writes and sampler descriptions.
#ifndef VEK_TEST_VULKAN_DESCRIPTOR_SETS_SETUP_H
#define VEK_TEST_VULKAN_DESCRIPTOR_SETS_SETUP_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/materials/vek_i_lighting_material_stage.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/materials/vek_i_material_graphics_attribute.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_storage_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_uniform_buffer.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_call_hooks.h"
#include "vek_lib_vulkan/materials/vek_vulkan_material.h"
#include "vek_lib_vulkan/materials/vek_vulkan_material_texture_sampling.h"
#include "vek_lib_vulkan/textures/vek_test_vulkan_textures.h"

namespace vek_test {

// No attribute slot: the control's static value applies.
const uint32_t kStaticControl = 0xFFFFFFFEu;

// One sampler control of a texture slot.
struct SlotControl {
    bool m_present;
    int16_t m_static;
    uint32_t m_attributeSlot;
};

inline SlotControl noControl()
{
    return {false, 0, kStaticControl};
}

inline SlotControl staticControl(int16_t p_value)
{
    return {true, p_value, kStaticControl};
}

inline SlotControl attributeControl(uint32_t p_attributeSlot)
{
    return {true, 0, p_attributeSlot};
}

class VulkanDescriptorSetTest : public VulkanTextureTest {
protected:
    void SetUp() override
    {
        VulkanTextureTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        makeSurfaceSamplers();
        for (vek::VulkanUniformBuffer*& buffer : m_uniforms) {
            buffer = new vek::VulkanUniformBuffer();
            buffer->m_buffer = m_device->createVulkanBuffer(
                VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT | VK_BUFFER_USAGE_TRANSFER_DST_BIT,
                VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT);
            ASSERT_NE(nullptr, buffer->m_buffer);
        }
        ASSERT_EQ(1, m_uniforms[0]->m_buffer->resize(1024));
        ASSERT_EQ(1, m_uniforms[1]->m_buffer->resize(128));
        ASSERT_EQ(1, m_uniforms[2]->m_buffer->resize(64));
        m_storage = new vek::VulkanStorageBuffer();
        m_storage->m_buffer = m_device->createVulkanBuffer(
            VK_BUFFER_USAGE_STORAGE_BUFFER_BIT | VK_BUFFER_USAGE_TRANSFER_DST_BIT, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT);
        ASSERT_NE(nullptr, m_storage->m_buffer);
        ASSERT_EQ(1, m_storage->m_buffer->resize(256));

        const VkDescriptorPoolSize sizes[3] = {{VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, 3 * kPoolSets},
                                               {VK_DESCRIPTOR_TYPE_STORAGE_BUFFER, 3 * kPoolSets},
                                               {VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 12 * kPoolSets}};
        VkDescriptorPoolCreateInfo info = {};
        info.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO;
        info.maxSets = kPoolSets;
        info.poolSizeCount = 3;
        info.pPoolSizes = sizes;
        ASSERT_EQ(VK_SUCCESS, m_device->m_vk.vkCreateDescriptorPool(m_device->m_vkDevice, &info, nullptr, &m_pool));

        m_attribute = vek_createObject<vek::IMaterialGraphicsAttribute>();
        ASSERT_NE(nullptr, m_attribute);
        m_material = newMaterial();
        m_attribute->setDeviceMaterial(m_material);
        m_hooks = &installVulkanCallHooks(m_device);
    }

    void TearDown() override
    {
        if (m_device != nullptr && m_hooks != nullptr) {
            m_device->m_vk = m_hooks->m_real;
        }
        if (m_attribute != nullptr) {
            m_attribute->release();
        }
        for (vek::VulkanMaterial* material : m_materials) {
            material->release();
        }
        for (vek::IObject* object : m_objects) {
            object->release();
        }
        if (m_pool != VK_NULL_HANDLE) {
            m_device->m_vk.vkDestroyDescriptorPool(m_device->m_vkDevice, m_pool, nullptr);
        }
        for (vek::VulkanUniformBuffer* buffer : m_uniforms) {
            if (buffer != nullptr) {
                buffer->release();
            }
        }
        if (m_storage != nullptr) {
            m_storage->release();
        }
        VulkanTextureTest::TearDown();
    }

    // The font and light-volume samplers the rendering surface makes (the
    // device destroys them at its release).
    void makeSurfaceSamplers()
    {
        VkSamplerCreateInfo info = {};
        info.sType = VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO;
        info.addressModeU = info.addressModeV = info.addressModeW = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
        info.maxAnisotropy = 1.0f;
        info.borderColor = VK_BORDER_COLOR_FLOAT_OPAQUE_WHITE;
        if (m_device->m_vkFontSampler == VK_NULL_HANDLE) {
            info.magFilter = info.minFilter = VK_FILTER_LINEAR;
            ASSERT_EQ(VK_SUCCESS,
                      m_device->m_vk.vkCreateSampler(m_device->m_vkDevice, &info, nullptr, &m_device->m_vkFontSampler));
        }
        if (m_device->m_vkLinearSampler == VK_NULL_HANDLE) {
            info.magFilter = info.minFilter = VK_FILTER_NEAREST;
            ASSERT_EQ(VK_SUCCESS, m_device->m_vk.vkCreateSampler(m_device->m_vkDevice, &info, nullptr,
                                                                 &m_device->m_vkLinearSampler));
        }
    }

    // A Vulkan material of the device (released at teardown).
    vek::VulkanMaterial* newMaterial()
    {
        vek::VulkanMaterial* material = new vek::VulkanMaterial();
        material->setGraphicsDevice(dynamic_cast<vek::IGraphicsDevice*>(m_device->getTopLevelInterface()));
        m_materials.push_back(material);
        return material;
    }

    // A p_width x p_height texture of the device with its pixels uploaded
    // (released at teardown).
    vek::VulkanImageTexture2D* uploadedTexture(uint32_t p_width, uint32_t p_height,
                                              vek::PixelFormatEnum p_format = vek::VEK_PIXEL_FORMAT_RGBA_32)
    {
        const uint32_t bytes = p_format == vek::VEK_PIXEL_FORMAT_RGBA_64_LE_HALF_FLOAT ? 8 : 4;
        vek::IImage* image = makeImage(p_width, p_height, p_format, bytes, uint8_t(p_width));
        vek::VulkanImageTexture2D* texture = newTexture();
        m_objects.push_back(texture);
        EXPECT_EQ(1, texture->update(0, 0, vek::PixelFormatEnum(0), 0, nullptr, image, 0, 0)) << logText();
        runUploads();
        return texture;
    }

    // Texture slot p_slot of p_material: the static texture p_texture (null:
    // a static source with no texture) or, with p_attributeTexture set, the
    // attribute's texture at that index; and its three sampler controls.
    void addSlot(vek::VulkanMaterial* p_material, uint32_t p_slot, vek::IDeviceTexture* p_texture,
                 SlotControl p_horizontal, SlotControl p_vertical, SlotControl p_filtering,
                 int32_t p_attributeTexture = -2)
    {
        // The source object is only a key here: one distinct address per slot.
        vek::ITexture* source = reinterpret_cast<vek::ITexture*>(uintptr_t(0x1000 + 16 * p_slot));
        const uint32_t index = uint32_t(p_attributeTexture);
        ASSERT_TRUE(p_material->getMutableImageTextureIndices()->insert(
            vek::DeviceMaterialTextureSource(p_attributeTexture == -2 ? source : nullptr, index), p_slot));
        if (p_texture != nullptr) {
            ASSERT_TRUE(p_material->getMutableImageTextures(0)->pushBack(p_slot, p_texture, nullptr));
        }
        const SlotControl controls[3] = {p_horizontal, p_vertical, p_filtering};
        vek::DeviceMaterialControlMap* maps[3] = {p_material->getMutableHExtendControls(),
                                                  p_material->getMutableVExtendControls(),
                                                  p_material->getMutableFilteringControls()};
        for (int i = 0; i < 3; ++i) {
            if (controls[i].m_present) {
                maps[i]->insert(p_slot,
                                vek::SamplerControl<int16_t>(controls[i].m_static, controls[i].m_attributeSlot));
            }
        }
    }

    // A source material of p_shadingModel with, for p_lighting 1 or 0, an
    // enabled or disabled lighting stage (none for -1), set on p_material.
    void setSourceMaterial(vek::VulkanMaterial* p_material, vek::ShadingModelEnum p_shadingModel, int p_lighting)
    {
        vek::IMaterial* source = vek_createObject<vek::IMaterial>();
        ASSERT_NE(nullptr, source);
        source->setShadingModel(p_shadingModel);
        if (p_lighting >= 0) {
            vek::ILightingMaterialStage* stage = source->getMutableLightingStage(0);
            ASSERT_NE(nullptr, stage);
            stage->setEnabled(p_lighting != 0);
        }
        p_material->setMaterial(source);
        source->release();
    }

    // The empty texture's view.
    VkImageView emptyView() const
    {
        return vek_classObjectOf<vek::VulkanImageTexture2D>(m_device->m_emptyImageTexture2D)->m_vkImageView;
    }

    // The writes recorded so far by binding (the last one of each binding).
    std::map<uint32_t, VulkanCallHooks::DescriptorWrite> writesByBinding() const
    {
        std::map<uint32_t, VulkanCallHooks::DescriptorWrite> writes;
        for (const VulkanCallHooks::DescriptorWrite& write : m_hooks->m_descriptorWrites) {
            writes[write.m_binding] = write;
        }
        return writes;
    }

    // The description the sampler was made from, null for one the hooks
    // did not see made.
    const VkSamplerCreateInfo* samplerInfo(VkSampler p_sampler) const
    {
        for (const auto& made : m_hooks->m_createdSamplers) {
            if (made.first == p_sampler) {
                return &made.second;
            }
        }
        return nullptr;
    }

    // A VkResult as the warnings print it.
    static std::string hexResult(VkResult p_result)
    {
        char text[16];
        std::snprintf(text, sizeof(text), "0x%X", static_cast<uint32_t>(p_result));
        return text;
    }

    static const uint32_t kPoolSets = 8;
    vek::VulkanUniformBuffer* m_uniforms[3] = {nullptr, nullptr, nullptr};
    vek::VulkanStorageBuffer* m_storage = nullptr;
    VkDescriptorPool m_pool = VK_NULL_HANDLE;
    vek::IMaterialGraphicsAttribute* m_attribute = nullptr;
    vek::VulkanMaterial* m_material = nullptr;
    std::vector<vek::VulkanMaterial*> m_materials;
    std::vector<vek::IObject*> m_objects;
    VulkanCallHooks* m_hooks = nullptr;
};

}  // namespace vek_test

#endif
