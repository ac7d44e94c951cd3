// The texture part of a material's descriptor sets on lavapipe: the sampler
// description and its key, the samplers a material shares and keeps, the
// per-draw sampling record, the cubic choice and the failed sampler.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <string>

#include "vek_lib_vulkan/materials/vek_test_vulkan_descriptor_sets_setup.h"
#include "vek_lib_vulkan/materials/vek_vulkan_material_sampler_key.h"

namespace test_vulkan_sampler_cache {

using namespace vek_test;

namespace {

// Start of the log line's function signature. The failed-sampler test passes it to
// countModuleLines, so an error logged from another function does not count.
const char* const kSignature = "void vek::VulkanGraphicsDevice::bindTextureToDescriptorSet(";

// The arrays and counters of one direct bind, as the callers pass them.
struct Bind {
    // The highest binding these tests look at is 17, so one write for each binding from 0 to 17
    // fits.
    VkWriteDescriptorSet m_writes[18] = {};
    // Two infos ahead of the slots, eight for slots 0 to 7 at indices 2 to 9, then the probe at 10
    // and the shadow map at 11: 2 + 8 + 2 = 12.
    VkDescriptorImageInfo m_images[12] = {};
    uint32_t m_writeCount = 0;
    // The bind appends slot infos from this index on, so the first bound slot is at m_images[2]. A
    // bind that leaves every slot out must leave the count at 2.
    uint32_t m_imageCount = 2;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    vek::MaterialTextureSampling m_sampling;
};

// A made-up handle that the tests compare with dstSet and never use as a real set. The cast needs
// a handle type that is a pointer, as Vulkan's headers define it on 64-bit targets.
const VkDescriptorSet kSet = reinterpret_cast<VkDescriptorSet>(uintptr_t(0x5e7));

// Each test fills a material through addSlot, runs bind with a Bind of its own and reads the
// result from that Bind, from the material's m_samplers and from what m_hooks recorded of the
// Vulkan calls.
class VulkanSamplerCacheTest : public VulkanDescriptorSetTest {
protected:
    // Binds whatever material m_attribute holds at the time of the call. The two counts, the size
    // and the sampling record of p_bind are updated in place, so a test that wants a fresh start
    // needs a new Bind.
    void bind(Bind& p_bind, vek::VulkanImageTexture2D* p_probe = nullptr, vek::VulkanImageTexture2D* p_shadow = nullptr)
    {
        // The probe goes before the sampling record and the shadow map after it. Both are image
        // pointers, so swapping them would still compile.
        m_device->bindTextureToDescriptorSet(kSet, p_bind.m_writes, p_bind.m_writeCount, 6, p_bind.m_images,
                                             p_bind.m_imageCount, p_bind.m_width, p_bind.m_height, m_attribute,
                                             p_probe, &p_bind.m_sampling, p_shadow);
    }

    // The write at p_binding, null when there is none.
    static const VkWriteDescriptorSet* writeAt(const Bind& p_bind, uint32_t p_binding)
    {
        // Searches by binding number, so a test using it does not depend on the order of the
        // writes. The result points into p_bind and is good as long as that object lives.
        for (uint32_t i = 0; i < p_bind.m_writeCount; ++i) {
            if (p_bind.m_writes[i].dstBinding == p_binding) {
                return &p_bind.m_writes[i];
            }
        }
        return nullptr;
    }

    // A fresh material on the fixture's attribute.
    vek::VulkanMaterial* freshMaterial()
    {
        // The new material has no samplers yet, so the next bind has to make one instead of
        // finding one from an earlier case. m_material stays as it was; just the attribute is
        // pointed elsewhere.
        vek::VulkanMaterial* material = newMaterial();
        m_attribute->setDeviceMaterial(material);
        return material;
    }
};

// The byte fold h = h * 101 + b of the description, written out again.
unsigned int foldBytes(const VkSamplerCreateInfo& p_description)
{
    // Reads the object representation, which C++ allows through unsigned char. That takes in the
    // padding between sType and pNext, so equal fields give equal hashes only when the padding is
    // equal too.
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&p_description);
    unsigned int hash = 0;
    for (size_t i = 0; i < sizeof(p_description); ++i) {
        // The unsigned product wraps modulo 2^32, which is part of the key. On a little-endian
        // machine sType 31 gives the bytes 31, 0, 0, 0 and the hash goes 31, 3131, 316231,
        // 31939331.
        hash = hash * 101u + bytes[i];
    }
    return hash;
}

}  // namespace

// Every field of the description, the padding cleared, and its key: the
// byte fold, checked against values worked out by hand from the 80 bytes.
TEST(VulkanMaterialSamplerKey, IsTheByteFoldOfTheWholeDescription)
{
    // One description and the key expected for it. The filter serves for both magnification and
    // minification; the W address mode is no input, as it is the same for each row.
    struct Case {
        VkFilter m_filter;
        VkSamplerAddressMode m_u, m_v;
        unsigned int m_key;
    };
    // The first and third rows differ in addressModeV alone, one byte at offset 36. As 43 bytes
    // follow it, their keys differ by 101 to the power 43, modulo 2^32. The constants hold for the
    // 80-byte little-endian layout.
    const Case cases[] = {
        {VK_FILTER_LINEAR, VK_SAMPLER_ADDRESS_MODE_REPEAT, VK_SAMPLER_ADDRESS_MODE_MIRRORED_REPEAT, 0x801d8604u},
        {VK_FILTER_NEAREST, VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE, VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE,
         0xb0d72d91u},
        {VK_FILTER_LINEAR, VK_SAMPLER_ADDRESS_MODE_REPEAT, VK_SAMPLER_ADDRESS_MODE_REPEAT, 0x401f6a87u},
        {VK_FILTER_CUBIC_IMG, VK_SAMPLER_ADDRESS_MODE_REPEAT, VK_SAMPLER_ADDRESS_MODE_REPEAT, 0x46f69499u},
    };
    for (const Case& c : cases) {
        VkSamplerCreateInfo description;
        // Dirties the whole structure first, so that a field or padding byte that the function
        // leaves unset shows up as 0xA5 and does not pass by being zero already.
        std::memset(&description, 0xA5, sizeof(description));
        vek_vulkan_describeMaterialSampler(c.m_filter, c.m_u, c.m_v, description);
        EXPECT_EQ(VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO, description.sType);
        EXPECT_EQ(nullptr, description.pNext);
        EXPECT_EQ(0u, description.flags);
        EXPECT_EQ(c.m_filter, description.magFilter);
        EXPECT_EQ(c.m_filter, description.minFilter);
        EXPECT_EQ(VK_SAMPLER_MIPMAP_MODE_LINEAR, description.mipmapMode);
        EXPECT_EQ(c.m_u, description.addressModeU);
        EXPECT_EQ(c.m_v, description.addressModeV);
        EXPECT_EQ(VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE, description.addressModeW);
        EXPECT_EQ(0.0f, description.mipLodBias);
        EXPECT_EQ(VkBool32(VK_FALSE), description.anisotropyEnable);
        EXPECT_EQ(1.0f, description.maxAnisotropy);
        EXPECT_EQ(VkBool32(VK_FALSE), description.compareEnable);
        EXPECT_EQ(VK_COMPARE_OP_NEVER, description.compareOp);
        EXPECT_EQ(0.0f, description.minLod);
        EXPECT_EQ(0.0f, description.maxLod);
        EXPECT_EQ(VK_BORDER_COLOR_FLOAT_OPAQUE_WHITE, description.borderColor);
        EXPECT_EQ(VkBool32(VK_FALSE), description.unnormalizedCoordinates);
        // This constant is what catches uncleared padding: the fold below would read the same
        // stray bytes as the key function and still agree with it.
        EXPECT_EQ(c.m_key, vek_vulkan_materialSamplerKey(description)) << std::hex << c.m_key;
        EXPECT_EQ(foldBytes(description), vek_vulkan_materialSamplerKey(description));
    }
}

TEST(VulkanMaterialSamplerKey, MapsExtendsToAddressModes)
{
    // Values 0, 1 and 2 have their own meaning; 3 and -1 stand for what lies beyond either end of
    // the range and must fall back to clamping.
    const struct {
        int32_t m_extend;
        VkSamplerAddressMode m_mode;
    } cases[] = {
        {0, VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE}, {1, VK_SAMPLER_ADDRESS_MODE_REPEAT},
        {2, VK_SAMPLER_ADDRESS_MODE_MIRRORED_REPEAT}, {3, VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE},
        {-1, VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.m_mode, vek_vulkan_materialAddressMode(c.m_extend)) << c.m_extend;
    }
}

// Two slots with the same filter and extends share one sampler; a third
// that differs only in its vertical extend gets its own. The material keeps
// both under their keys, and the next set of the material makes none.
TEST_F(VulkanSamplerCacheTest, SlotsShareSamplersByDescription)
{
    vek::VulkanImageTexture2D* texture = uploadedTexture(4, 4);
    const SlotControl repeat = staticControl(vek::VEK_EXTEND_REPEAT);
    const SlotControl linear = staticControl(vek::VEK_INTERPOLATION_LINEAR);
    // Slots 0 and 1 are the same in texture, extends and filtering, so they have one description
    // between them. Slot 2 mirrors vertically, which changes addressModeV and so the key.
    addSlot(m_material, 0, texture, repeat, repeat, linear);
    addSlot(m_material, 1, texture, repeat, repeat, linear);
    addSlot(m_material, 2, texture, repeat, staticControl(vek::VEK_EXTEND_MIRROR), linear);

    Bind first;
    bind(first);
    ASSERT_EQ(3u, first.m_writeCount);
    // The caller's 2 plus one info per slot. Sharing a sampler saves no image info: slots 0 and 1
    // still get m_images[2] and m_images[3].
    EXPECT_EQ(5u, first.m_imageCount);
    ASSERT_EQ(2u, m_hooks->m_createdSamplers.size());
    EXPECT_EQ(first.m_images[2].sampler, first.m_images[3].sampler);
    EXPECT_NE(first.m_images[2].sampler, first.m_images[4].sampler);

    VkSamplerCreateInfo shared;
    vek_vulkan_describeMaterialSampler(VK_FILTER_LINEAR, VK_SAMPLER_ADDRESS_MODE_REPEAT,
                                       VK_SAMPLER_ADDRESS_MODE_REPEAT, shared);
    VkSamplerCreateInfo mirrored;
    vek_vulkan_describeMaterialSampler(VK_FILTER_LINEAR, VK_SAMPLER_ADDRESS_MODE_REPEAT,
                                       VK_SAMPLER_ADDRESS_MODE_MIRRORED_REPEAT, mirrored);
    ASSERT_EQ(2u, m_material->m_samplers.getSize());
    // Looks the entries up with the test's own fold, not with the module's key function, so the
    // keys under which the material stores its samplers are pinned down as well.
    auto sharedEntry = m_material->m_samplers.find(foldBytes(shared));
    auto mirroredEntry = m_material->m_samplers.find(foldBytes(mirrored));
    ASSERT_TRUE(sharedEntry != m_material->m_samplers.end());
    ASSERT_TRUE(mirroredEntry != m_material->m_samplers.end());
    EXPECT_EQ(first.m_images[2].sampler, sharedEntry->m_second);
    EXPECT_EQ(first.m_images[4].sampler, mirroredEntry->m_second);

    Bind second;
    // Same material and same slots: each description is now found in the cache, so the count of
    // created samplers stays at 2 and the handles repeat.
    bind(second);
    EXPECT_EQ(2u, m_hooks->m_createdSamplers.size());
    for (uint32_t i = 2; i < 5; ++i) {
        EXPECT_EQ(first.m_images[i].sampler, second.m_images[i].sampler) << i;
    }
    // Another material makes its own.
    vek::VulkanMaterial* other = freshMaterial();
    // Same description as slot 0 of the first material, yet a third sampler is made, because the
    // cache belongs to the material and not to the device.
    addSlot(other, 0, texture, repeat, repeat, linear);
    Bind third;
    bind(third);
    EXPECT_EQ(3u, m_hooks->m_createdSamplers.size());
    EXPECT_NE(first.m_images[2].sampler, third.m_images[2].sampler);
}

// One slot per case: its sampler controls, static or through the
// attribute's extend and filtering slots, give the sampler's filter and
// address modes and the slot's bits of the sampling record.
TEST_F(VulkanSamplerCacheTest, ControlsGiveTheSamplerAndTheSamplingBits)
{
    // Attribute extend slots: 0 REPEAT, 1 MIRROR, 2 an unknown 7;
    // filtering slots: 0 FAST, 1 NEAREST.
    ASSERT_EQ(1, m_attribute->setExtendSlot(0, vek::VEK_EXTEND_REPEAT));
    ASSERT_EQ(1, m_attribute->setExtendSlot(1, vek::VEK_EXTEND_MIRROR));
    // 7 is no known extend, but the attribute still accepts it (the setter returns 1), so it is
    // the bind that has to turn it into clamping.
    ASSERT_EQ(1, m_attribute->setExtendSlot(2, 7));
    ASSERT_EQ(1, m_attribute->setFilteringSlot(0, vek::VEK_INTERPOLATION_FAST));
    ASSERT_EQ(1, m_attribute->setFilteringSlot(1, vek::VEK_INTERPOLATION_NEAREST));
    vek::VulkanImageTexture2D* texture = uploadedTexture(2, 2);
    const VkSamplerAddressMode clamp = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
    const VkSamplerAddressMode repeat = VK_SAMPLER_ADDRESS_MODE_REPEAT;
    const VkSamplerAddressMode mirror = VK_SAMPLER_ADDRESS_MODE_MIRRORED_REPEAT;
    // The expected results for one slot with three controls. m_linearMask has one bit per slot.
    // m_wrapModes has four bits per slot, horizontal + 4 * vertical, shifted left by 4 * slot,
    // where 0 is clamp, 1 repeat and 2 mirror.
    struct Case {
        const char* m_name;
        uint32_t m_slot;
        SlotControl m_horizontal, m_vertical, m_filtering;
        VkFilter m_filter;
        VkSamplerAddressMode m_u, m_v;
        uint32_t m_linearMask, m_wrapModes;
    };
    // Slot 3 with repeat and mirror gives 1 + 4 * 2 = 9, shifted by 12: 0x9000. Slot 7 with mirror
    // and repeat gives 2 + 4 * 1 = 6, shifted by 28: 0x60000000. A control that names a missing
    // attribute slot behaves like no control: clamped or nearest.
    const Case cases[] = {
        {"no controls", 0, noControl(), noControl(), noControl(), VK_FILTER_NEAREST, clamp, clamp, 0, 0},
        {"static repeat and mirror, linear", 3, staticControl(1), staticControl(2), staticControl(1),
         VK_FILTER_LINEAR, repeat, mirror, 1u << 3, (1u + 4u * 2u) << 12},
        {"extends through the attribute", 7, attributeControl(1), attributeControl(0), staticControl(0),
         VK_FILTER_NEAREST, mirror, repeat, 0, (2u + 4u * 1u) << 28},
        {"extend slot past the attribute's", 2, attributeControl(3), attributeControl(40), staticControl(1),
         VK_FILTER_LINEAR, clamp, clamp, 1u << 2, 0},
        {"unknown extend values", 1, attributeControl(2), staticControl(-1), staticControl(1), VK_FILTER_LINEAR,
         clamp, clamp, 1u << 1, 0},
        {"fast through the attribute", 5, staticControl(2), noControl(), attributeControl(0), VK_FILTER_LINEAR,
         mirror, clamp, 1u << 5, 2u << 20},
        {"nearest through the attribute keeps the wrap bits", 6, staticControl(1), staticControl(1),
         attributeControl(1), VK_FILTER_NEAREST, repeat, repeat, 0, 5u << 24},
        {"filtering slot past the attribute's", 4, noControl(), noControl(), attributeControl(9),
         VK_FILTER_NEAREST, clamp, clamp, 0, 0},
        {"unknown filtering", 0, noControl(), noControl(), staticControl(6), VK_FILTER_NEAREST, clamp, clamp, 0, 0},
        {"gaussian without a cubic extension", 0, noControl(), noControl(), staticControl(2), VK_FILTER_LINEAR,
         clamp, clamp, 1, 0},
    };
    // The gaussian row expects linear filtering, which holds only while no cubic extension is on.
    // An assertion here stops the test with a clear reason before that row could fail.
    ASSERT_EQ(nullptr, m_device->m_cubicFilterExtension) << "lavapipe offers no cubic filter extension";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        // A material per case keeps the slots of earlier cases out of this bind, so exactly one
        // write is expected.
        vek::VulkanMaterial* material = freshMaterial();
        addSlot(material, c.m_slot, texture, c.m_horizontal, c.m_vertical, c.m_filtering);
        Bind bound;
        bound.m_sampling.textureWrapModes = 0;
        bind(bound);
        ASSERT_EQ(1u, bound.m_writeCount);
        // The binding follows the slot number while the image info does not: slot 7 is written at
        // binding 15 but still uses m_images[2], as infos are packed in the order of binding.
        EXPECT_EQ(8 + c.m_slot, bound.m_writes[0].dstBinding);
        EXPECT_EQ(kSet, bound.m_writes[0].dstSet);
        EXPECT_EQ(&bound.m_images[2], bound.m_writes[0].pImageInfo);
        EXPECT_EQ(texture->m_vkImageView, bound.m_images[2].imageView);
        // Looks up the create info that the hooks recorded for this handle. Null means that the
        // sampler was not made through them, and the checks below would have nothing to read.
        const VkSamplerCreateInfo* info = samplerInfo(bound.m_images[2].sampler);
        ASSERT_NE(nullptr, info);
        EXPECT_EQ(c.m_filter, info->magFilter);
        EXPECT_EQ(c.m_u, info->addressModeU);
        EXPECT_EQ(c.m_v, info->addressModeV);
        EXPECT_EQ(c.m_linearMask, bound.m_sampling.textureLinearMask);
        EXPECT_EQ(c.m_wrapModes, bound.m_sampling.textureWrapModes);
        // The size reported to the caller comes from the bound 2 by 2 texture.
        EXPECT_EQ(2u, bound.m_width);
    }
}

// The layout has bindings for slots 0 to 7: a slot of 8 or more gets no
// write, no image info and no sampling bit, and the slots below still bind.
TEST_F(VulkanSamplerCacheTest, SlotsPastTheLayoutAreLeftOut)
{
    vek::VulkanImageTexture2D* texture = uploadedTexture(2, 2);
    const SlotControl repeat = staticControl(vek::VEK_EXTEND_REPEAT);
    const SlotControl linear = staticControl(vek::VEK_INTERPOLATION_LINEAR);
    addSlot(m_material, 0, texture, repeat, repeat, linear);
    // Slot 8 would land on binding 16, which is the probe's, and its wrap bits would need a shift
    // by 32, which is undefined for a 32-bit value. Slot 31 is the last that a 32-bit mask could
    // name.
    addSlot(m_material, 8, texture, repeat, repeat, linear);
    addSlot(m_material, 31, texture, repeat, repeat, linear);
    // Added after the slots that are left out, to show that they do not end the binding early or
    // use up an image info.
    addSlot(m_material, 7, texture, repeat, noControl(), linear);
    Bind bound;
    bind(bound);
    ASSERT_EQ(2u, bound.m_writeCount);
    EXPECT_EQ(8u, bound.m_writes[0].dstBinding);
    EXPECT_EQ(15u, bound.m_writes[1].dstBinding);
    EXPECT_EQ(4u, bound.m_imageCount);
    EXPECT_EQ((1u << 0) | (1u << 7), bound.m_sampling.textureLinearMask);
    // Slot 0 repeats both ways, 1 + 4 * 1 = 5. Slot 7 repeats horizontally and has no vertical
    // control, so it adds 1 shifted by 4 * 7 = 28.
    EXPECT_EQ(5u | (1u << 28), bound.m_sampling.textureWrapModes);
}

// Given a probe and a shadow map, a metallic-roughness material binds them
// (image infos 10 and 11, samplers of the device) ahead of its slots,
// whose image infos still start at the caller's count.
TEST_F(VulkanSamplerCacheTest, BindsTheGivenProbeAndShadowMap)
{
    vek::VulkanImageTexture2D* probe = uploadedTexture(8, 8);
    vek::VulkanImageTexture2D* shadow = uploadedTexture(16, 16);
    // The three textures differ in size, and this one is not square, so the size checks at the end
    // tell which texture was reported and whether width and height were swapped.
    vek::VulkanImageTexture2D* texture = uploadedTexture(2, 4);
    setSourceMaterial(m_material, vek::VEK_SHADING_MODEL_METALLIC_ROUGHNESS, -1);
    addSlot(m_material, 0, texture, noControl(), noControl(), noControl());
    Bind bound;
    bind(bound, probe, shadow);
    ASSERT_EQ(3u, bound.m_writeCount);
    const VkWriteDescriptorSet* probeWrite = writeAt(bound, 16);
    const VkWriteDescriptorSet* shadowWrite = writeAt(bound, 17);
    const VkWriteDescriptorSet* slotWrite = writeAt(bound, 8);
    ASSERT_TRUE(probeWrite != nullptr && shadowWrite != nullptr && slotWrite != nullptr);
    // Infos 10 and 11 are fixed places just past the eight that slots can fill (2 to 9), so the
    // probe and the shadow map cannot collide with a slot.
    EXPECT_EQ(&bound.m_images[10], probeWrite->pImageInfo);
    EXPECT_EQ(probe->m_vkImageView, bound.m_images[10].imageView);
    EXPECT_EQ(m_device->m_vkFontSampler, bound.m_images[10].sampler);
    EXPECT_EQ(&bound.m_images[11], shadowWrite->pImageInfo);
    EXPECT_EQ(shadow->m_vkImageView, bound.m_images[11].imageView);
    EXPECT_EQ(m_device->m_vkLinearSampler, bound.m_images[11].sampler);
    EXPECT_EQ(&bound.m_images[2], slotWrite->pImageInfo);
    // Counts the slot's info alone, 2 + 1; the probe and the shadow map do not move the caller's
    // count.
    EXPECT_EQ(3u, bound.m_imageCount);
    EXPECT_EQ(2u, bound.m_width);
    EXPECT_EQ(4u, bound.m_height);
}

// A sampler that cannot be made: the slot is bound with the font sampler,
// which the material does not keep (it would destroy it); the next bind
// tries again and keeps what it makes.
TEST_F(VulkanSamplerCacheTest, AFailedSamplerBindsTheFontSampler)
{
    vek::VulkanImageTexture2D* texture = uploadedTexture(2, 2);
    addSlot(m_material, 0, texture, staticControl(1), staticControl(1), staticControl(1));
    // Makes the hooked vkCreateSampler return this error until the entry is cleared. The font
    // sampler was made earlier and is still usable.
    m_hooks->m_failures["vkCreateSampler"] = VK_ERROR_OUT_OF_DEVICE_MEMORY;
    Bind failed;
    bind(failed);
    ASSERT_EQ(1u, failed.m_writeCount);
    EXPECT_EQ(m_device->m_vkFontSampler, failed.m_images[2].sampler);
    EXPECT_EQ(texture->m_vkImageView, failed.m_images[2].imageView);
    // An entry here would be found by the next bind, which would then never retry, and the
    // material would destroy the device's own font sampler along with its samplers.
    EXPECT_EQ(0u, m_material->m_samplers.getSize());
    EXPECT_EQ(1u, countModuleLines(logText(), "lib_vulkan", kSignature,
                                   "vkCreateSampler returned error: " + hexResult(VK_ERROR_OUT_OF_DEVICE_MEMORY)));

    m_hooks->m_failures.clear();
    Bind retried;
    bind(retried);
    // The failed attempt is recorded too: one from the first bind and one from the retry make 2.
    EXPECT_EQ(2u, m_hooks->m_samplerInfos.size());
    ASSERT_EQ(1u, m_material->m_samplers.getSize());
    EXPECT_NE(m_device->m_vkFontSampler, retried.m_images[2].sampler);
    EXPECT_EQ(m_material->m_samplers.begin()->m_second, retried.m_images[2].sampler);
}

// GAUSSIAN, GOOD and BEST filter cubically only when a cubic extension is
// enabled and the texture's format can (with VK_EXT_filter_cubic also
// through a 2D view); the hooks stand in for a driver that offers it.
TEST_F(VulkanSamplerCacheTest, ChoosesCubicFilteringOnlyWhereTheDeviceCan)
{
    vek::VulkanImageTexture2D* texture = uploadedTexture(2, 2);
    // A second format, to show that the view query asks about the texture's own format and not
    // about a fixed one.
    vek::VulkanImageTexture2D* halfFloat = uploadedTexture(2, 2, vek::VEK_PIXEL_FORMAT_RGBA_64_LE_HALF_FLOAT);
    const VkFormatFeatureFlags cubicBit = VK_FORMAT_FEATURE_SAMPLED_IMAGE_FILTER_CUBIC_BIT_EXT;
    // m_extension is what the device is told it has, m_features the format bits added by the
    // hooks, and m_filterCubic the hooks' answer to the 2D view query. m_queries is how many such
    // queries the bind may make.
    struct Case {
        const char* m_name;
        const char* m_extension;
        VkFormatFeatureFlags m_features;
        int m_filterCubic;
        int16_t m_filtering;
        VkFilter m_filter;
        size_t m_queries;
        bool m_halfFloat;
    };
    // The checks run in order: filtering, extension, format, then the view for EXT. With the
    // format bit missing the EXT row expects 0 queries; with the bit set and the answer 0 it
    // expects one query and linear filtering. VK_FILTER_CUBIC_IMG serves both extensions, as the
    // EXT name has the same value.
    const Case cases[] = {
        {"no extension", nullptr, cubicBit, 1, vek::VEK_INTERPOLATION_BEST, VK_FILTER_LINEAR, 0, false},
        {"IMG extension, cubic format", "VK_IMG_filter_cubic", cubicBit, -1, vek::VEK_INTERPOLATION_GAUSSIAN,
         VK_FILTER_CUBIC_IMG, 0, false},
        {"IMG extension, format without cubic", "VK_IMG_filter_cubic", 0, -1, vek::VEK_INTERPOLATION_GOOD,
         VK_FILTER_LINEAR, 0, false},
        {"EXT extension, cubic view", "VK_EXT_filter_cubic", cubicBit, 1, vek::VEK_INTERPOLATION_BEST,
         VK_FILTER_CUBIC_IMG, 1, false},
        {"EXT extension, view without cubic", "VK_EXT_filter_cubic", cubicBit, 0, vek::VEK_INTERPOLATION_GOOD,
         VK_FILTER_LINEAR, 1, false},
        {"EXT extension, format without cubic", "VK_EXT_filter_cubic", 0, 1, vek::VEK_INTERPOLATION_GOOD,
         VK_FILTER_LINEAR, 0, false},
        {"EXT extension, half-float texture", "VK_EXT_filter_cubic", cubicBit, 1, vek::VEK_INTERPOLATION_GAUSSIAN,
         VK_FILTER_CUBIC_IMG, 1, true},
        {"EXT extension, linear filtering asks nothing", "VK_EXT_filter_cubic", cubicBit, 1,
         vek::VEK_INTERPOLATION_LINEAR, VK_FILTER_LINEAR, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        // Set straight on the device, with no extension really enabled. The bind reads it on each
        // call, so a case takes effect without a new device.
        m_device->m_cubicFilterExtension = c.m_extension;
        m_hooks->m_extraOptimalFeatures = c.m_features;
        m_hooks->m_filterCubicAnswer = c.m_filterCubic;
        // The recorded queries pile up over binds, so they are emptied for the count below to
        // cover this case alone.
        m_hooks->m_imageFormatQueries.clear();
        m_hooks->m_imageFormatQueryViewTypes.clear();
        vek::VulkanMaterial* material = freshMaterial();
        addSlot(material, 0, c.m_halfFloat ? halfFloat : texture, noControl(), noControl(),
                staticControl(c.m_filtering));
        Bind bound;
        bind(bound);
        ASSERT_EQ(1u, bound.m_writeCount);
        const VkSamplerCreateInfo* info = samplerInfo(bound.m_images[2].sampler);
        ASSERT_NE(nullptr, info);
        EXPECT_EQ(c.m_filter, info->magFilter);
        EXPECT_EQ(c.m_filter, info->minFilter);
        // Cubic filtering sets the slot's bit as linear does: the mask tells filtered from
        // nearest, not which filter is used.
        EXPECT_EQ(1u, bound.m_sampling.textureLinearMask);
        // A fatal assertion, as the block below reads element 0 of both query lists.
        ASSERT_EQ(c.m_queries, m_hooks->m_imageFormatQueries.size());
        if (c.m_queries != 0) {
            const VkPhysicalDeviceImageFormatInfo2& query = m_hooks->m_imageFormatQueries[0];
            EXPECT_EQ(c.m_halfFloat ? VK_FORMAT_R16G16B16A16_SFLOAT : VK_FORMAT_R8G8B8A8_UNORM, query.format);
            EXPECT_EQ(VK_IMAGE_TYPE_2D, query.type);
            EXPECT_EQ(VK_IMAGE_TILING_OPTIMAL, query.tiling);
            EXPECT_NE(0u, query.usage & VK_IMAGE_USAGE_SAMPLED_BIT);
            // VK_EXT_filter_cubic passes the view type in a structure chained to the query, not in
            // the query itself, so the hooks keep it in a list of its own.
            EXPECT_EQ(VK_IMAGE_VIEW_TYPE_2D, m_hooks->m_imageFormatQueryViewTypes[0]);
        }
    }
    m_device->m_cubicFilterExtension = nullptr;
}

// A material of no device (or of another one) could not destroy samplers
// made here, and a device material of another class has no cache: their
// slots are left out with a warning; the shading's bindings too.
TEST_F(VulkanSamplerCacheTest, BindsNothingForAMaterialItCannotKeepSamplersIn)
{
    vek::VulkanImageTexture2D* texture = uploadedTexture(2, 2);
    // Built directly and not through newMaterial, so it has no device. The metallic-roughness
    // source gives it shading bindings too, which must be left out along with its slot.
    vek::VulkanMaterial* orphan = new vek::VulkanMaterial();
    m_objects.push_back(orphan);
    setSourceMaterial(orphan, vek::VEK_SHADING_MODEL_METALLIC_ROUGHNESS, 1);
    addSlot(orphan, 0, texture, noControl(), noControl(), staticControl(1));
    vek::IDeviceMaterial* plain = vek_createObject<vek::IDeviceMaterial>();
    ASSERT_NE(nullptr, plain);
    m_objects.push_back(plain);
    // Puts an entry in the index map by hand, so that the material has a texture to bind and the
    // refusal cannot come from an empty map.
    plain->getMutableImageTextureIndices()->insert(vek::DeviceMaterialTextureSource(nullptr, 0), 0);
    const struct {
        vek::IDeviceMaterial* m_material;
        const char* m_message;
    } cases[] = {
        {orphan, "belongs to another graphics device. Unable to bind its textures"},
        {plain, "is not a Vulkan material. Unable to bind its textures"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_message);
        m_attribute->setDeviceMaterial(c.m_material);
        Bind bound;
        bind(bound);
        // Nothing may be half done: no write, the image count still at the caller's 2 and no
        // sampling bit, so the caller can go on with its other writes.
        EXPECT_EQ(0u, bound.m_writeCount);
        EXPECT_EQ(2u, bound.m_imageCount);
        EXPECT_EQ(0u, bound.m_sampling.textureLinearMask);
        EXPECT_EQ(1u, m_x11->countInLog(c.m_message));
    }
    // The refusal comes before any sampler is asked for; one made here would have no cache to hold
    // it.
    EXPECT_EQ(0u, m_hooks->m_samplerInfos.size());
    EXPECT_EQ(0u, orphan->m_samplers.getSize());
    m_attribute->setDeviceMaterial(nullptr);
}

// Binding without an attribute is a caller's fault that ends the process.
TEST_F(VulkanSamplerCacheTest, BindingWithoutAttributeEndsTheProcess)
{
    // The block runs in a child process, so its changes to the log sink and to stdout do not reach
    // the other tests. gtest matches the text against the child's stderr, hence the dup2 that
    // sends stdout there. The process must exit with code 1; being killed by a signal would not
    // match.
    EXPECT_EXIT(
        {
            vek_setLogSink(nullptr);
            dup2(2, 1);
            Bind bound;
            m_device->bindTextureToDescriptorSet(kSet, bound.m_writes, bound.m_writeCount, 6, bound.m_images,
                                                 bound.m_imageCount, bound.m_width, bound.m_height, nullptr,
                                                 nullptr, &bound.m_sampling, nullptr);
        },
        testing::ExitedWithCode(1), "assert\\(p_attribute != NULL\\)");
}

}  // namespace test_vulkan_sampler_cache
