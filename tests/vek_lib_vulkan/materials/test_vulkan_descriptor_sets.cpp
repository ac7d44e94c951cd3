// The whole descriptor set of a 2D material draw, written on lavapipe under
// the validation layer: buffers, placeholder textures, the probe and shadow
// bindings the shading asks for, the material's textures, and the refusals.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "vek_lib_vulkan/materials/vek_test_vulkan_descriptor_sets_setup.h"

namespace test_vulkan_descriptor_sets {

using namespace vek_test;

namespace {

// The signature is cut off after the opening parenthesis, so the log checks do not depend on the
// parameter list.
const char* const kSignature = "bool_t vek::VulkanGraphicsDevice::initDescriptorSetForMaterial(";

// Adds to the shared fixture the device's empty path buffers, a short form of the call under test
// and the two size outputs that the call may change.
class VulkanMaterialDescriptorSetTest : public VulkanDescriptorSetTest {
protected:
    vek::VulkanStorageBuffer* emptyContours() const
    {
        // The const is cast away because fill() and the device's function take pointers to
        // non-const buffers; the tests use the result to compare handles and to pass it on.
        return const_cast<vek::VulkanStorageBuffer*>(
            vek_classObjectOf<vek::VulkanStorageBuffer>(m_device->m_emptyPathContoursStorageBuffer));
    }
    vek::VulkanStorageBuffer* emptySegments() const
    {
        return const_cast<vek::VulkanStorageBuffer*>(
            vek_classObjectOf<vek::VulkanStorageBuffer>(m_device->m_emptyPathSegmentsStorageBuffer));
    }

    // initDescriptorSetForMaterial with the fixture's environment and
    // transform buffers.
    bool_t fill(vek::IMaterialGraphicsAttribute* p_attribute, vek::VulkanUniformBuffer* p_material,
                vek::VulkanStorageBuffer* p_contours, vek::VulkanStorageBuffer* p_segments, VkDescriptorSet& p_set)
    {
        // Both sizes and the set are outputs. The contour buffer ends up at binding 4 and the
        // segment buffer at binding 5, while binding 3 gets the device's empty contour buffer in
        // the tests that check it.
        return m_device->initDescriptorSetForMaterial(m_uniforms[0], m_uniforms[1], p_material, m_width, m_height,
                                                      p_attribute, m_pool, p_set, p_contours, p_segments);
    }

    // These start values differ from the size of every texture the tests upload, so a size that
    // was left alone can be told from one that was written.
    uint32_t m_width = 77;
    uint32_t m_height = 88;
};

}  // namespace

// Every binding of a material with three texture slots (two static
// textures, one through the attribute), a material uniform buffer and a
// contour buffer of its own, in one vkUpdateDescriptorSets.
TEST_F(VulkanMaterialDescriptorSetTest, WritesEveryBindingOfATexturedMaterial)
{
    // The three sizes differ, so the size outputs tell which slot they were taken from.
    vek::VulkanImageTexture2D* first = uploadedTexture(16, 8);
    vek::VulkanImageTexture2D* second = uploadedTexture(4, 2);
    vek::VulkanImageTexture2D* last = uploadedTexture(8, 32);
    addSlot(m_material, 0, first, staticControl(vek::VEK_EXTEND_REPEAT), staticControl(vek::VEK_EXTEND_MIRROR),
            staticControl(vek::VEK_INTERPOLATION_LINEAR));
    // This slot has no static texture; the last argument 0 makes it take the first of the
    // attribute's own textures, which is set below.
    addSlot(m_material, 1, nullptr, noControl(), noControl(), noControl(), 0);
    addSlot(m_material, 2, last, noControl(), staticControl(vek::VEK_EXTEND_REPEAT),
            staticControl(vek::VEK_INTERPOLATION_NEAREST));
    vek::Array<vek::IDeviceTexture*> textures;
    second->addRef();
    textures.pushBack(second);
    m_attribute->setDeviceTextures(textures);

    VkDescriptorSet set = VK_NULL_HANDLE;
    ASSERT_EQ(1, fill(m_attribute, m_uniforms[2], m_storage, nullptr, set)) << logText();
    ASSERT_NE(VK_NULL_HANDLE, set);
    EXPECT_EQ(1, m_hooks->m_descriptorUpdates);
    // The size is that of the texture in the last slot, 8 x 32, not that of slot 0 with 16 x 8 or
    // of slot 1 with 4 x 2.
    EXPECT_EQ(8u, m_width);
    EXPECT_EQ(32u, m_height);

    const VkDescriptorType uniform = VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER;
    const VkDescriptorType storage = VK_DESCRIPTOR_TYPE_STORAGE_BUFFER;
    const VkDescriptorType image = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
    // One row per binding. Buffer rows use the buffer and range, image rows the view and either a
    // known sampler or the filter and address modes; the fields a row does not use hold fillers
    // that are not compared.
    struct Expected {
        uint32_t m_binding;
        VkDescriptorType m_type;
        VkBuffer m_buffer;
        VkDeviceSize m_range;
        VkImageView m_view;
        VkSampler m_sampler;  // null: a sampler the material made
        VkFilter m_filter;
        VkSamplerAddressMode m_u, m_v;
    };
    const VkSamplerAddressMode clamp = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
    // Slot n of the material goes to binding 8 + n, so the three slots take 8, 9 and 10. A slot
    // without controls is expected to sample with the nearest filter and clamp to the edge, as
    // binding 9 shows; binding 10 clamps in u only, since just its v control is set.
    const Expected expected[] = {
        {0, uniform, m_uniforms[0]->getVkBuffer(), 1024, VK_NULL_HANDLE, VK_NULL_HANDLE, VK_FILTER_NEAREST, clamp,
         clamp},
        {1, uniform, m_uniforms[1]->getVkBuffer(), 128, VK_NULL_HANDLE, VK_NULL_HANDLE, VK_FILTER_NEAREST, clamp,
         clamp},
        {2, uniform, m_uniforms[2]->getVkBuffer(), 64, VK_NULL_HANDLE, VK_NULL_HANDLE, VK_FILTER_NEAREST, clamp,
         clamp},
        {3, storage, emptyContours()->getVkBuffer(), emptyContours()->getBufferSize(), VK_NULL_HANDLE,
         VK_NULL_HANDLE, VK_FILTER_NEAREST, clamp, clamp},
        {4, storage, m_storage->getVkBuffer(), 256, VK_NULL_HANDLE, VK_NULL_HANDLE, VK_FILTER_NEAREST, clamp, clamp},
        {5, storage, emptySegments()->getVkBuffer(), emptySegments()->getBufferSize(), VK_NULL_HANDLE,
         VK_NULL_HANDLE, VK_FILTER_NEAREST, clamp, clamp},
        {6, image, VK_NULL_HANDLE, 0, emptyView(), m_device->m_vkFontSampler, VK_FILTER_NEAREST, clamp, clamp},
        {7, image, VK_NULL_HANDLE, 0, emptyView(), m_device->m_vkLinearSampler, VK_FILTER_NEAREST, clamp, clamp},
        {8, image, VK_NULL_HANDLE, 0, first->m_vkImageView, VK_NULL_HANDLE, VK_FILTER_LINEAR,
         VK_SAMPLER_ADDRESS_MODE_REPEAT, VK_SAMPLER_ADDRESS_MODE_MIRRORED_REPEAT},
        {9, image, VK_NULL_HANDLE, 0, second->m_vkImageView, VK_NULL_HANDLE, VK_FILTER_NEAREST, clamp, clamp},
        {10, image, VK_NULL_HANDLE, 0, last->m_vkImageView, VK_NULL_HANDLE, VK_FILTER_NEAREST, clamp,
         VK_SAMPLER_ADDRESS_MODE_REPEAT},
    };
    // The loop below indexes the table with the position of the write, so the sizes have to match
    // first. It also means that the writes are expected in ascending order of binding.
    ASSERT_EQ(sizeof(expected) / sizeof(expected[0]), m_hooks->m_descriptorWrites.size());
    for (size_t i = 0; i < m_hooks->m_descriptorWrites.size(); ++i) {
        const VulkanCallHooks::DescriptorWrite& write = m_hooks->m_descriptorWrites[i];
        const Expected& e = expected[i];
        SCOPED_TRACE("binding " + std::to_string(e.m_binding));
        EXPECT_EQ(set, write.m_set);
        EXPECT_EQ(e.m_binding, write.m_binding);
        EXPECT_EQ(e.m_type, write.m_type);
        // Buffer bindings are bound whole, from offset 0 over the full range, and have no view or
        // sampler to check.
        if (e.m_type != image) {
            EXPECT_EQ(e.m_buffer, write.m_buffer);
            EXPECT_NE(VK_NULL_HANDLE, write.m_buffer);
            EXPECT_EQ(0u, write.m_offset);
            EXPECT_EQ(e.m_range, write.m_range);
            continue;
        }
        EXPECT_EQ(e.m_view, write.m_view);
        EXPECT_EQ(VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, write.m_layout);
        // The device's own samplers are known by handle. Those made for the material are new
        // objects, so they are judged by the create info that was recorded when they were made.
        if (e.m_sampler != VK_NULL_HANDLE) {
            EXPECT_EQ(e.m_sampler, write.m_sampler);
            continue;
        }
        const VkSamplerCreateInfo* info = samplerInfo(write.m_sampler);
        ASSERT_NE(nullptr, info);
        EXPECT_EQ(e.m_filter, info->magFilter);
        EXPECT_EQ(e.m_filter, info->minFilter);
        EXPECT_EQ(e.m_u, info->addressModeU);
        EXPECT_EQ(e.m_v, info->addressModeV);
    }
    // Slot 0 and slot 2 differ, slot 1 and slot 2 too: three samplers, all
    // kept by the material.
    EXPECT_EQ(3u, m_hooks->m_createdSamplers.size());
    EXPECT_EQ(3u, m_material->m_samplers.getSize());
}

// What a material without textures gets, by shading model and lighting
// stage, with the optional buffers left out or unusable: the buffers, the
// two placeholders, and the probe (16) and shadow map (17) only when asked.
TEST_F(VulkanMaterialDescriptorSetTest, BindsTheProbeAndShadowMapTheShadingAsksFor)
{
    // Constructed but given no Vulkan buffer, so the pointer is valid while there is nothing to
    // bind.
    vek::VulkanStorageBuffer* bare = new vek::VulkanStorageBuffer();
    m_objects.push_back(bare);
    struct Case {
        const char* m_name;
        vek::ShadingModelEnum m_shading;
        // -1 stands for a material without a lighting stage, 0 for a disabled stage and 1 for an
        // enabled one.
        int m_lighting;
        std::set<uint32_t> m_bindings;
    };
    // The legacy model gets only the shadow map, and only with lighting enabled;
    // metallic-roughness gets both the probe and the shadow map even when lighting is disabled.
    // Binding 2 is in no row because the call below passes no material uniform buffer.
    const Case cases[] = {
        {"legacy without lighting stage", vek::VEK_SHADING_MODEL_LEGACY, -1, {0, 1, 3, 4, 5, 6, 7}},
        {"legacy, lighting disabled", vek::VEK_SHADING_MODEL_LEGACY, 0, {0, 1, 3, 4, 5, 6, 7}},
        {"legacy, lighting enabled", vek::VEK_SHADING_MODEL_LEGACY, 1, {0, 1, 3, 4, 5, 6, 7, 17}},
        {"metallic-roughness", vek::VEK_SHADING_MODEL_METALLIC_ROUGHNESS, -1, {0, 1, 3, 4, 5, 6, 7, 16, 17}},
        {"metallic-roughness, lighting disabled", vek::VEK_SHADING_MODEL_METALLIC_ROUGHNESS, 0,
         {0, 1, 3, 4, 5, 6, 7, 16, 17}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        // Each case gets a material of its own, so nothing that an earlier case cached in a
        // material can affect the next.
        vek::VulkanMaterial* material = newMaterial();
        setSourceMaterial(material, c.m_shading, c.m_lighting);
        m_attribute->setDeviceMaterial(material);
        // The recorded writes pile up over the calls; without this, the bindings of an earlier
        // case would count for the current one.
        m_hooks->m_descriptorWrites.clear();
        VkDescriptorSet set = VK_NULL_HANDLE;
        // A contour buffer without Vulkan buffer counts as none.
        ASSERT_EQ(1, fill(m_attribute, nullptr, bare, nullptr, set)) << logText();
        const std::map<uint32_t, VulkanCallHooks::DescriptorWrite> writes = writesByBinding();
        std::set<uint32_t> bindings;
        for (const auto& write : writes) {
            bindings.insert(write.first);
        }
        EXPECT_EQ(c.m_bindings, bindings);
        // The map behind the set of bindings hides repeated writes. Comparing with the raw number
        // of writes shows them: the first case must make exactly 7.
        EXPECT_EQ(c.m_bindings.size(), m_hooks->m_descriptorWrites.size());
        EXPECT_EQ(emptyContours()->getVkBuffer(), writes.at(4).m_buffer);
        // The probe and the shadow map both fall back to the empty texture here but use different
        // samplers: the font sampler for 16 and the linear sampler for 17.
        if (writes.count(16) != 0) {
            EXPECT_EQ(emptyView(), writes.at(16).m_view);
            EXPECT_EQ(m_device->m_vkFontSampler, writes.at(16).m_sampler);
        }
        if (writes.count(17) != 0) {
            EXPECT_EQ(emptyView(), writes.at(17).m_view);
            EXPECT_EQ(m_device->m_vkLinearSampler, writes.at(17).m_sampler);
        }
        // No texture slot: the size outputs keep the caller's values.
        EXPECT_EQ(77u, m_width);
        EXPECT_EQ(88u, m_height);
    }
    // Checked once after all the cases: a material without texture slots must not cause any
    // sampler to be created.
    EXPECT_EQ(0u, m_hooks->m_createdSamplers.size());
}

// An attribute without device material: the buffers and placeholders only.
TEST_F(VulkanMaterialDescriptorSetTest, AnAttributeWithoutMaterialGetsNoTextures)
{
    vek::IMaterialGraphicsAttribute* bare = vek_createObject<vek::IMaterialGraphicsAttribute>();
    ASSERT_NE(nullptr, bare);
    m_objects.push_back(bare);
    VkDescriptorSet set = VK_NULL_HANDLE;
    // The two empty buffers are passed in each other's place on purpose. Passed the usual way
    // round, they could not be told from the fallback that is used when no buffer is given.
    ASSERT_EQ(1, fill(bare, m_uniforms[2], emptySegments(), emptyContours(), set)) << logText();
    const std::map<uint32_t, VulkanCallHooks::DescriptorWrite> writes = writesByBinding();
    // Bindings 0 to 7 and nothing more: without a device material there are no slots from 8 on,
    // and neither probe nor shadow map.
    ASSERT_EQ(8u, writes.size());
    for (uint32_t binding = 0; binding < 8; ++binding) {
        EXPECT_EQ(1u, writes.count(binding)) << binding;
    }
    // The given storage buffers, crossed over, are the ones bound.
    EXPECT_EQ(emptyContours()->getVkBuffer(), writes.at(3).m_buffer);
    EXPECT_EQ(emptySegments()->getVkBuffer(), writes.at(4).m_buffer);
    EXPECT_EQ(emptyContours()->getVkBuffer(), writes.at(5).m_buffer);
}

// A slot whose texture resolves to nothing (a static source with no
// texture, an attribute index past the attribute's textures) or to a
// texture without image is bound to the empty texture.
TEST_F(VulkanMaterialDescriptorSetTest, AnUnresolvedSlotGetsTheEmptyTexture)
{
    // The texture object exists but has no image behind it, so slot 2 tests a texture that is
    // found and still cannot be bound.
    vek::VulkanImageTexture2D* unmade = newTexture();
    m_objects.push_back(unmade);
    addSlot(m_material, 0, nullptr, noControl(), noControl(), noControl());
    addSlot(m_material, 1, nullptr, noControl(), noControl(), noControl(), 3);
    addSlot(m_material, 2, unmade, noControl(), noControl(), noControl());
    VkDescriptorSet set = VK_NULL_HANDLE;
    ASSERT_EQ(1, fill(m_attribute, nullptr, nullptr, nullptr, set)) << logText();
    const std::map<uint32_t, VulkanCallHooks::DescriptorWrite> writes = writesByBinding();
    // Bindings 8 to 10 belong to slots 0 to 2. An unresolved slot still has to be written, as a
    // binding left out would not show up in the map.
    for (uint32_t binding = 8; binding <= 10; ++binding) {
        ASSERT_EQ(1u, writes.count(binding)) << binding;
        EXPECT_EQ(emptyView(), writes.at(binding).m_view) << binding;
    }
    // The last slot fell back to the empty texture, so the size outputs become that texture's size
    // and do not keep the caller's 77 x 88.
    EXPECT_EQ(m_device->m_emptyImageTexture2D->getWidth(), m_width);
    EXPECT_EQ(m_device->m_emptyImageTexture2D->getHeight(), m_height);
}

// A pool that cannot give a set: false, logged, nothing written, the
// caller's handle untouched.
TEST_F(VulkanMaterialDescriptorSetTest, AFailedAllocationWritesNothing)
{
    // The hook makes the allocation report this error, so the pool does not really have to be
    // exhausted.
    m_hooks->m_failures["vkAllocateDescriptorSets"] = VK_ERROR_OUT_OF_POOL_MEMORY;
    // A made-up value that is compared but not used as a set. A null handle could not show whether
    // the function had overwritten the output on failure.
    VkDescriptorSet set = reinterpret_cast<VkDescriptorSet>(uintptr_t(0x5150));
    EXPECT_EQ(0, fill(m_attribute, m_uniforms[2], nullptr, nullptr, set));
    EXPECT_EQ(reinterpret_cast<VkDescriptorSet>(uintptr_t(0x5150)), set);
    EXPECT_EQ(0, m_hooks->m_descriptorUpdates);
    // Exactly one line is expected, with the result code in hexadecimal, so the failure must not
    // be reported twice.
    EXPECT_EQ(1u, countModuleLines(logText(), "lib_vulkan", kSignature,
                                   "vkAllocateDescriptorSets returned error: " +
                                       hexResult(VK_ERROR_OUT_OF_POOL_MEMORY)));
}

// Without environment or transform buffer, or without the surface's
// samplers, nothing is taken from the pool.
TEST_F(VulkanMaterialDescriptorSetTest, RefusesWhatCannotBeBound)
{
    // A uniform buffer object without a Vulkan buffer has to be refused just like a null pointer;
    // the last case passes it as the environment.
    vek::VulkanUniformBuffer* bare = new vek::VulkanUniformBuffer();
    m_objects.push_back(bare);
    const std::string buffers =
        "The environment and transform uniform buffers are required. Unable to fill a descriptor set";
    const std::string samplers =
        "This graphics device has no empty texture or samplers yet. Unable to fill a descriptor set";
    // The sampler a case takes away for its call, or none.
    typedef VkSampler vek::VulkanGraphicsDevice::*Sampler;
    struct Case {
        const char* m_name;
        vek::VulkanUniformBuffer* m_environment;
        vek::VulkanUniformBuffer* m_transform;
        // A pointer to one of the device's sampler members, so the loop can clear and restore
        // either of them with the same code. Null means that the case takes no sampler away.
        Sampler m_missing;
    };
    // Alternating messages: the log folds a line repeated right away.
    const Case cases[] = {
        {"no environment", nullptr, m_uniforms[1], nullptr},
        {"no font sampler", m_uniforms[0], m_uniforms[1], &vek::VulkanGraphicsDevice::m_vkFontSampler},
        {"no transform", m_uniforms[0], nullptr, nullptr},
        {"no light-volume sampler", m_uniforms[0], m_uniforms[1], &vek::VulkanGraphicsDevice::m_vkLinearSampler},
        {"environment without buffer", bare, m_uniforms[1], nullptr},
    };
    // The log keeps the lines of earlier cases, so the expected counts grow with the loop. After
    // the five cases, three lines about buffers and two about samplers are expected.
    size_t loggedBuffers = 0;
    size_t loggedSamplers = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        VkSampler kept = VK_NULL_HANDLE;
        if (c.m_missing != nullptr) {
            // The handle is kept aside because the device still owns the sampler; losing it would
            // leave the device unable to destroy it.
            kept = m_device->*c.m_missing;
            m_device->*c.m_missing = VK_NULL_HANDLE;
        }
        VkDescriptorSet set = VK_NULL_HANDLE;
        // EXPECT and not ASSERT: an ASSERT that failed here would leave the test before the
        // sampler is put back.
        EXPECT_EQ(0, m_device->initDescriptorSetForMaterial(c.m_environment, c.m_transform, nullptr, m_width,
                                                            m_height, m_attribute, m_pool, set, nullptr, nullptr));
        if (c.m_missing != nullptr) {
            m_device->*c.m_missing = kept;
        }
        EXPECT_EQ(VK_NULL_HANDLE, set);
        (c.m_missing != nullptr ? loggedSamplers : loggedBuffers) += 1;
        // Both counts are checked in every case, so a case that logs the wrong one of the two
        // messages fails as well.
        EXPECT_EQ(loggedBuffers, countModuleLines(logText(), "lib_vulkan", kSignature, buffers));
        EXPECT_EQ(loggedSamplers, countModuleLines(logText(), "lib_vulkan", kSignature, samplers));
    }
    // The refusal has to come before the allocation. A set taken first and then given up would use
    // up the pool although the caller got nothing.
    EXPECT_EQ(0, m_hooks->m_descriptorSetAllocations);
    EXPECT_EQ(0, m_hooks->m_descriptorUpdates);
}

}  // namespace test_vulkan_descriptor_sets
