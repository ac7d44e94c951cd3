// endCommandBuffer3D turns a 3D layer's records into descriptor sets (a
// second one per draw for the shadow passes), the main-pass and shadow-pass
// secondary command buffers: what every binding of a set shows, the pool
// sizes, the set each draw binds in each pass, unsupported records, and
// every refusal and failure with what it leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_lib_vulkan/drawing/vek_test_vulkan_record_3d_setup.h"

namespace test_vulkan_end_3d {

using namespace vek;
using Strings = std::vector<std::string>;
using Write = vek_test::VulkanCallHooks::DescriptorWrite;

// The tests build a layer with the inherited layer(), draw() and clear(), end it with
// endCommandBuffer3D and then read what was captured. m_calls keeps the descriptor writes and
// sampler requests, m_hooks the pools, secondary command buffers and recorded commands. Both keep
// growing until a test clears them, so a test that looks at one layer among several clears them
// just before the end call. The helpers here turn engine objects into the Vulkan handles those
// captures hold.
class VulkanEnd3D : public vek_test::VulkanRecord3DTest {
protected:
    // The writes that reached p_set, by binding; a binding written twice
    // fails the test.
    std::map<uint32_t, Write> writesOf(VkDescriptorSet p_set) const
    {
        std::map<uint32_t, Write> writes;
        for (const Write& write : m_calls->m_descriptorWrites) {
            if (write.m_set == p_set) {
                // This has to be an EXPECT, as gtest's ASSERT macros cannot be used in a function
                // that returns a value. After a duplicate the loop goes on and the later write
                // replaces the earlier one in the map.
                EXPECT_EQ(0u, writes.count(write.m_binding)) << "binding " << write.m_binding << " written twice";
                writes[write.m_binding] = write;
            }
        }
        return writes;
    }

    static VkBuffer bufferOf(IDeviceUniformBuffer* p_buffer)
    {
        // The object found is dereferenced at once, so p_buffer must be a non-null buffer of the
        // Vulkan class.
        return vek_classObjectOf<VulkanUniformBuffer>(p_buffer)->getVkBuffer();
    }
    // Where a uniform block starts in its buffer (a slot of a shared one).
    static VkDeviceSize offsetOf(IDeviceUniformBuffer* p_buffer)
    {
        return vek_classObjectOf<VulkanUniformBuffer>(p_buffer)->getBufferOffset();
    }
    static VkBuffer bufferOf(IDeviceStorageBuffer* p_buffer)
    {
        return vek_classObjectOf<VulkanStorageBuffer>(p_buffer)->getVkBuffer();
    }
    // The view expected at each image binding for which a draw supplies no texture.
    VkImageView emptyView() const
    {
        return vek_classObjectOf<VulkanImageTexture2D>(m_device->m_emptyImageTexture2D)->m_vkImageView;
    }

    // A small colour texture of the device that sampling may read.
    VulkanImageTexture2D* colourTexture()
    {
        // The sampled usage flag is what allows the image to stand in a combined image sampler
        // descriptor. On failure the function reports it and returns null, so callers test the
        // pointer before they use it.
        VulkanImageTexture2D* texture =
            m_device->createTargetTexture(4, 4, VK_FORMAT_R8G8B8A8_UNORM, VK_IMAGE_USAGE_SAMPLED_BIT,
                                          VK_IMAGE_ASPECT_COLOR_BIT, VK_SAMPLE_COUNT_1_BIT);
        EXPECT_NE(nullptr, texture) << logText();
        if (texture != nullptr) {
            // The layout is set by hand because nothing is uploaded or transitioned here. The
            // field alone makes the texture count as ready for sampling.
            texture->m_vkImageLayout = VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;
            m_owned.push_back(texture);
        }
        return texture;
    }
};

// Each case ends a layer with a single draw, so the main pass uses set 0 and the shadow passes,
// where there are any, set 1. The expected handle of each checked binding follows from the flags
// of the case.
TEST_F(VulkanEnd3D, EverySetShowsItsDrawsBuffersAndTexturesBindingByBinding)
{
    struct Case {
        const char* m_name;
        bool m_materialValues;
        bool m_ownTransform;
        bool m_bones;
        bool m_lightVolume;
        bool m_shadows;
        bool m_materialAttribute;
    };
    const Case cases[] = {
        {"plain draw", false, false, false, false, false, true},
        {"material values, own transform and bones", true, true, true, false, false, true},
        {"light volume", false, false, false, true, false, true},
        {"shadow passes", true, false, true, false, true, true},
        {"no material attribute", false, false, false, false, true, false},
    };
    VulkanMaterial* lit = material("lit");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        Draw3DEnvironment environment = c.m_shadows ? shadowEnvironment(2, 32) : Draw3DEnvironment();
        VulkanImageTexture2D* volume = c.m_lightVolume ? colourTexture() : nullptr;
        // Only this case puts a texture into the environment. It must turn up at binding 7, where
        // the other cases show the empty view.
        if (volume != nullptr) {
            LightVolume light;
            light.m_texture = volume;
            environment.m_lightVolumes.pushBack(light);
        }
        VulkanCommandBuffer3D* layer3D = layer(environment);
        ASSERT_NE(nullptr, layer3D);
        VulkanDraw3DVertexBufferCommand* record =
            draw(layer3D, c.m_materialAttribute ? attribute(lit, c.m_materialValues ? m_uniformBuffer : nullptr)
                                                : nullptr);
        // A uniform buffer on the record takes the place of the device's default transform at
        // binding 1.
        IDeviceUniformBuffer* transform = c.m_ownTransform ? newUniformBuffer() : nullptr;
        if (transform != nullptr) {
            record->setUniformBuffer(transform);
            // This gives up the test's own reference. The record must hold one itself, because
            // getUniformBuffer(0) is read from it after the layer has ended.
            transform->release();
        }
        if (c.m_bones) {
            // The field is assigned directly, not through a setter, so the reference that goes
            // with it is taken by hand.
            m_storageBuffer->addRef();
            record->m_storageBuffer = m_storageBuffer;
        }
        // Without the reset, the writes and the update count of earlier cases would be added to
        // those of this layer. A set handle that comes back in a later case would then look as if
        // its bindings were written twice.
        m_calls->m_descriptorWrites.clear();
        m_calls->m_descriptorUpdates = 0;
        m_device->endCommandBuffer3D(layer3D);
        ASSERT_NE(VK_NULL_HANDLE, layer3D->m_vkCommandBuffer) << logText();
        ASSERT_NE(nullptr, layer3D->m_environmentDeviceUniformBuffer);
        // The shadow framebuffer must exist exactly when the environment asks for shadows. The
        // second set depends on it.
        ASSERT_EQ(c.m_shadows, layer3D->m_vkShadowFramebuffer != VK_NULL_HANDLE);
        // One update per set, all 18 bindings each.
        EXPECT_EQ(c.m_shadows ? 2 : 1, m_calls->m_descriptorUpdates);
        const std::map<uint32_t, Write> main = writesOf(layer3D->m_vkDescriptorSets[0]);
        // The at() calls below throw on a missing binding, so the test stops here if the set is
        // not complete.
        ASSERT_EQ(18u, main.size());

        // Without material values binding 2 shows the empty (default) buffer.
        IDeviceUniformBuffer* const uniforms[3] = {
            layer3D->m_environmentDeviceUniformBuffer,
            c.m_ownTransform ? record->getUniformBuffer(0) : m_device->m_defaultTransformUniformBuffer,
            c.m_materialValues ? m_uniformBuffer : m_device->m_defaultTransformUniformBuffer};
        // Buffer and offset are compared together. Uniform blocks can be slots of one shared
        // VkBuffer, so the handle alone would not tell two of them apart.
        for (uint32_t binding = 0; binding < 3; ++binding) {
            EXPECT_EQ(bufferOf(uniforms[binding]), main.at(binding).m_buffer) << binding;
            EXPECT_EQ(offsetOf(uniforms[binding]), main.at(binding).m_offset) << binding;
        }
        // Binding 3 carries the bones. Without them it shows the empty path contours buffer, the
        // same one that binding 4 shows in every case, so that no binding is left unwritten.
        EXPECT_EQ(bufferOf(c.m_bones ? m_storageBuffer : m_device->m_emptyPathContoursStorageBuffer),
                  main.at(3).m_buffer);
        EXPECT_EQ(bufferOf(m_device->m_emptyPathContoursStorageBuffer), main.at(4).m_buffer);
        EXPECT_EQ(bufferOf(m_device->m_emptyPathSegmentsStorageBuffer), main.at(5).m_buffer);
        for (uint32_t binding = 0; binding < 6; ++binding) {
            EXPECT_EQ(binding < 3 ? VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER : VK_DESCRIPTOR_TYPE_STORAGE_BUFFER,
                      main.at(binding).m_type);
            // Storage buffers are bound from their start, unlike the uniform blocks, which may
            // begin at a slot offset.
            if (binding >= 3) {
                EXPECT_EQ(0u, main.at(binding).m_offset);
            }
        }
        EXPECT_EQ(emptyView(), main.at(6).m_view);
        EXPECT_EQ(m_device->m_vkFontSampler, main.at(6).m_sampler);
        EXPECT_EQ(volume != nullptr ? volume->m_vkImageView : emptyView(), main.at(7).m_view);
        EXPECT_EQ(m_device->m_vkLinearSampler, main.at(7).m_sampler);
        // The lit material samples the atlas in the main pass.
        const bool atlasBound = c.m_shadows && c.m_materialAttribute;
        // Shadows alone are not enough. In the case without a material attribute the layer does
        // have shadow passes, yet binding 17 shows the empty view, because there is no lit
        // material to sample the atlas.
        EXPECT_EQ(atlasBound ? layer3D->m_shadowAtlas->m_vkImageView : emptyView(), main.at(17).m_view);
        if (atlasBound) {
            // The atlas holds depth, so it is sampled in the read-only depth layout and not in the
            // one colour textures use.
            EXPECT_EQ(VK_IMAGE_LAYOUT_DEPTH_STENCIL_READ_ONLY_OPTIMAL, main.at(17).m_layout);
        }

        if (c.m_shadows) {
            // Shadow sets follow all the main sets: draw n has its shadow set at n plus the draw
            // count. With one draw that is index 0 + 1 = 1.
            const std::map<uint32_t, Write> shadow =
                writesOf(layer3D->m_vkDescriptorSets[layer3D->m_vertexBufferDrawCount]);
            ASSERT_EQ(18u, shadow.size());
            // Bindings 0 to 16 must match the main set. For 8 to 16 this comparison is the only
            // check of their content, and only the atlas at 17 may differ.
            for (uint32_t binding = 0; binding < 17; ++binding) {
                SCOPED_TRACE(binding);
                EXPECT_EQ(main.at(binding).m_buffer, shadow.at(binding).m_buffer);
                EXPECT_EQ(main.at(binding).m_view, shadow.at(binding).m_view);
                EXPECT_EQ(main.at(binding).m_sampler, shadow.at(binding).m_sampler);
            }
            // The atlas is being rendered while this set is bound.
            EXPECT_EQ(emptyView(), shadow.at(17).m_view);
            EXPECT_EQ(m_device->m_vkLinearSampler, shadow.at(17).m_sampler);
        }
        const Strings main3D = calls(layer3D, layer3D->m_vkCommandBuffer);
        // A draw without a material attribute is written but never drawn.
        EXPECT_EQ(c.m_materialAttribute ? 1u : 0u, only(main3D, "draw=").size());
    }
    // Checked once, after all cases: none of the layers may have logged an assertion line.
    EXPECT_EQ(0u, vek_test::countLogTextLines(logText(), "", "assert(")) << logText();
}

// A set needs 3 uniform buffers (bindings 0 to 2), 3 storage buffers (3 to 5) and 12 image
// samplers (6 to 17), 18 in all. Three draws with shadow passes make 6 sets, so the pool must
// offer 18, 18 and 72 descriptors.
TEST_F(VulkanEnd3D, OnePoolSizedForTheSetsWhichDoubleOnlyWithAShadowFramebuffer)
{
    struct Case {
        const char* m_name;
        uint32_t m_draws;
        bool m_shadows;
        uint32_t m_sets;
    };
    const Case cases[] = {
        {"two draws", 2, false, 2},
        {"two draws with shadow passes", 2, true, 4},
        {"three draws with shadow passes", 3, true, 6},
        {"only depth clears", 0, true, 0},
    };
    VulkanMaterial* lit = material("lit");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        VulkanCommandBuffer3D* layer3D = layer(c.m_shadows ? shadowEnvironment(1, 32) : Draw3DEnvironment());
        ASSERT_NE(nullptr, layer3D);
        for (uint32_t i = 0; i < c.m_draws; ++i) {
            draw(layer3D, attribute(lit));
            // Clears between the draws show that they take no set: two draws come with three
            // clears here, and the pool is still sized for two draws.
            clear(layer3D, Rect<int>(0, 0, 8, 8), 1.0f);
        }
        // This last clear keeps the layer without draws from being empty. With no record at all,
        // endCommandBuffer3D would refuse it before it came to the pool.
        clear(layer3D, Rect<int>(0, 0, 8, 8), 1.0f);
        m_hooks->m_pools.clear();
        m_device->endCommandBuffer3D(layer3D);
        ASSERT_NE(VK_NULL_HANDLE, layer3D->m_vkCommandBuffer) << logText();
        EXPECT_EQ(c.m_draws, layer3D->m_vertexBufferDrawCount);
        // The environment asks for shadows here too, but without a draw there is nothing to cast
        // or receive them. The main command buffer is still recorded, for the clear.
        if (c.m_sets == 0) {
            // Nothing to upload either: no environment buffer, no atlas.
            EXPECT_TRUE(m_hooks->m_pools.empty());
            EXPECT_EQ(VK_NULL_HANDLE, layer3D->m_vkDescriptorPool);
            EXPECT_EQ(nullptr, layer3D->m_environmentDeviceUniformBuffer);
            EXPECT_EQ(nullptr, layer3D->m_shadowAtlas);
            EXPECT_EQ(VK_NULL_HANDLE, layer3D->m_vkShadowCommandBuffer);
            // The checks below read the first pool, which does not exist in this case.
            continue;
        }
        // Main and shadow sets come from the same pool. Each entry pairs the maximum number of
        // sets with the list of descriptor counts per type.
        ASSERT_EQ(1u, m_hooks->m_pools.size());
        EXPECT_EQ(c.m_sets, m_hooks->m_pools[0].first);
        const std::vector<VkDescriptorPoolSize>& sizes = m_hooks->m_pools[0].second;
        ASSERT_EQ(3u, sizes.size());
        EXPECT_EQ(VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, sizes[0].type);
        EXPECT_EQ(3 * c.m_sets, sizes[0].descriptorCount);
        EXPECT_EQ(VK_DESCRIPTOR_TYPE_STORAGE_BUFFER, sizes[1].type);
        EXPECT_EQ(3 * c.m_sets, sizes[1].descriptorCount);
        EXPECT_EQ(VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, sizes[2].type);
        EXPECT_EQ(12 * c.m_sets, sizes[2].descriptorCount);
        // Main sets fill the first half of the array and shadow sets the second, without a gap, so
        // each index below m_sets must hold a handle.
        for (uint32_t i = 0; i < c.m_sets; ++i) {
            EXPECT_NE(VK_NULL_HANDLE, layer3D->m_vkDescriptorSets[i]) << "set " << i;
        }
        EXPECT_EQ(c.m_shadows, layer3D->m_vkShadowCommandBuffer != VK_NULL_HANDLE);
    }
}

// Three draws with different view masks, with clears between them, show that the index of a set
// counts draws and not records, and that a view which skips a draw does not shift the sets of the
// others.
TEST_F(VulkanEnd3D, DrawNBindsSetNInTheMainPassAndSetNPlusCountInEveryShadowPass)
{
    VulkanCommandBuffer3D* layer3D = layer(shadowEnvironment(2, 32));
    ASSERT_NE(nullptr, layer3D);
    VulkanMaterial* lit = material("lit");
    // The first draw is expected in both views. So -2 is not read as a plain bit mask, in which
    // bit 0 would be clear and view 0 left out. The masks 0x2 and 0x1 below select view 1 and view
    // 0.
    draw(layer3D, attribute(lit), -2);
    clear(layer3D, Rect<int>(0, 0, 8, 8), 1.0f);
    clear(layer3D, Rect<int>(8, 0, 8, 8), 1.0f);
    draw(layer3D, attribute(lit), 0x2);
    clear(layer3D, Rect<int>(0, 8, 8, 8), 0.5f);
    draw(layer3D, attribute(lit), 0x1);
    m_device->endCommandBuffer3D(layer3D);
    ASSERT_NE(VK_NULL_HANDLE, layer3D->m_vkShadowCommandBuffer) << logText();

    // The draws are records 0, 3 and 5 of the layer, yet they bind sets 0, 1 and 2. In the shadow
    // passes 3 is added: view 0 takes draws 0 and 2 as sets 3 and 5, view 1 takes draws 0 and 1 as
    // sets 3 and 4.
    EXPECT_EQ((Strings{"set=0", "set=1", "set=2"}), only(calls(layer3D, layer3D->m_vkCommandBuffer), "set="));
    // View 0: the first and last draws; view 1: the first two.
    EXPECT_EQ((Strings{"set=3", "set=5", "set=3", "set=4"}),
              only(calls(layer3D, layer3D->m_vkShadowCommandBuffer), "set="));
}

// The benchmarks' switch: one set per pass (the first draw's), bound with
// the pipeline and buffers by the pass's first drawn record; the others
// push their transform and draw, in the same tiles and order.
TEST_F(VulkanEnd3D, TheMeasurementSwitchBindsOneSetPerPassAndKeepsEveryDraw)
{
    VulkanCommandBuffer3D* layer3D = layer(shadowEnvironment(2, 32));
    ASSERT_NE(nullptr, layer3D);
    VulkanMaterial* lit = material("lit");
    // Each draw has a transform of its own. With a single set for the whole pass, the pushed
    // transform is what still tells the draws apart.
    draw(layer3D, attribute(lit), 0x2)->m_hasTransform = 1;
    // An attachment clear (a drawn one binds its own pipeline).
    clear(layer3D, Rect<int>(0, 0, 8, 8), 0.5f);
    draw(layer3D, attribute(lit), 0x3)->m_hasTransform = 1;
    draw(layer3D, attribute(lit), 0x1)->m_hasTransform = 1;
    // The switch is on for this one call only and is reset before the first assertion that could
    // leave the test.
    m_device->m_measureOneBindingPerPass = 1;
    m_device->endCommandBuffer3D(layer3D);
    m_device->m_measureOneBindingPerPass = 0;
    ASSERT_NE(VK_NULL_HANDLE, layer3D->m_vkShadowCommandBuffer) << logText();

    const Strings main = calls(layer3D, layer3D->m_vkCommandBuffer);
    // The clear lies between the first two draws, but it must not cause the set or the pipeline to
    // be bound again.
    EXPECT_EQ((Strings{"set=0"}), only(main, "set="));
    EXPECT_EQ(1u, only(main, "pipeline=").size());
    EXPECT_EQ(3u, only(main, "draw=").size());
    EXPECT_EQ(3u, only(main, "transform").size());
    EXPECT_EQ(1u, only(main, "clear=").size());
    // View 0 draws the last two records, view 1 the first two; each view
    // binds the shadow set once.
    const Strings shadow = calls(layer3D, layer3D->m_vkShadowCommandBuffer);
    // Both views bind set 3, the shadow set of draw 0 (0 + 3 draws). View 0 does so although its
    // mask leaves draw 0 out, because the set belongs to the pass and not to the record that binds
    // it.
    EXPECT_EQ((Strings{"set=3", "set=3"}), only(shadow, "set="));
    EXPECT_EQ(4u, only(shadow, "draw=").size());
    // Only the sets that get bound are written: the main set 0 and the shadow set 3. Written per
    // draw there would be six.
    std::map<VkDescriptorSet, int> written;
    for (const Write& write : m_calls->m_descriptorWrites) {
        ++written[write.m_set];
    }
    EXPECT_EQ(2u, written.size());
}

// A record of kind 0: neither a draw nor a depth clear.
class PlainRecord3D : public VulkanDraw3DCommand {};

// The unsupported record sits between two draws, so both its effect on what follows and its effect
// on the draw index can be seen.
TEST_F(VulkanEnd3D, AnUnsupportedRecordWarnsAndTheOthersAreRecorded)
{
    VulkanCommandBuffer3D* layer3D = layer();
    ASSERT_NE(nullptr, layer3D);
    VulkanMaterial* lit = material("lit");
    draw(layer3D, attribute(lit));
    PlainRecord3D* plain = new PlainRecord3D();
    // The record goes straight into the layer's list, past the helpers, which make only draws and
    // clears.
    layer3D->getMutableDrawCommands().pushBack(plain);
    // The start of 3 gives this draw a text of its own, "draw=6@3", against "draw=6@0" for the
    // first, so a swapped or repeated draw would show.
    draw(layer3D, attribute(lit), -2, 3);
    char message[160];
    std::snprintf(message, sizeof(message), "Vulkan draw 3D command:0x%p has class name:%s that is not supported",
                  static_cast<void*>(plain), plain->getClassName().getData());
    m_device->endCommandBuffer3D(layer3D);
    ASSERT_NE(VK_NULL_HANDLE, layer3D->m_vkCommandBuffer) << logText();
    EXPECT_EQ(1u, lines("endCommandBuffer3D", message)) << logText();
    EXPECT_EQ(2u, layer3D->m_vertexBufferDrawCount);
    // The second draw keeps index 1.
    const Strings main = calls(layer3D, layer3D->m_vkCommandBuffer);
    EXPECT_EQ((Strings{"set=0", "set=1"}), only(main, "set="));
    EXPECT_EQ((Strings{"draw=6@0", "draw=6@3"}), only(main, "draw="));
}

// The records are told apart in a list the device keeps: a layer with more
// records than the one before it, or fewer, records exactly its own.
TEST_F(VulkanEnd3D, EachLayerRecordsItsOwnRecordsAfterLargerAndSmallerOnes)
{
    VulkanMaterial* lit = material("lit");
    IDrawingAttribute* surface = attribute(lit);
    // The order matters. Going from 2 to 40 makes the list grow, and going from 40 to 1 would show
    // entries left over from the larger layer as extra draws or clears.
    for (const uint32_t draws : {2u, 40u, 1u}) {
        SCOPED_TRACE(draws);
        VulkanCommandBuffer3D* layer3D = layer();
        ASSERT_NE(nullptr, layer3D);
        Strings expected;
        for (uint32_t i = 0; i < draws; ++i) {
            // Each start is different, up to 6 * 39 = 234, so every draw can be recognised and a
            // lost, repeated or misplaced one changes the text.
            draw(layer3D, surface, -2, 6 * i);
            expected.push_back("draw=6@" + std::to_string(6 * i));
            // Every fourth draw is followed by a clear at x = i. The 40 draws thus bring 10
            // clears, and 50 entries must come back in the order they were added.
            if (i % 4 == 0) {
                clear(layer3D, Rect<int>(int(i), 0, 8, 8), 0.5f);
                expected.push_back("clear=" + std::to_string(i) + ",0,8,8@0.5");
            }
        }
        m_device->endCommandBuffer3D(layer3D);
        ASSERT_NE(VK_NULL_HANDLE, layer3D->m_vkCommandBuffer) << logText();
        EXPECT_EQ(draws, layer3D->m_vertexBufferDrawCount);
        Strings recorded;
        for (const std::string& call : calls(layer3D, layer3D->m_vkCommandBuffer)) {
            // Draws and clears are picked in one pass to keep their order relative to each other,
            // which two separate calls of only() would lose.
            if (call.compare(0, 5, "draw=") == 0 || call.compare(0, 6, "clear=") == 0) {
                recorded.push_back(call);
            }
        }
        EXPECT_EQ(expected, recorded);
        EXPECT_EQ(size_t(draws), only(calls(layer3D, layer3D->m_vkCommandBuffer), "set=").size());
    }
}

// Answers the Vulkan 3D command buffer GUID through findClassGUID only.
class LookAlike3D : public VulkanCommandBuffer3D {
public:
    const GUID_t& getClassGUID() const override { return VEK_VULKAN_COMMAND_BUFFER_2D_CLASS_GUID; }
};

// Each case passes the checks that come before the one it is meant for. The message that is logged
// therefore shows the order of the checks as well as the refusal itself.
TEST_F(VulkanEnd3D, RefusalsComeInOrderAndRecordNothing)
{
    VulkanMaterial* lit = material("lit");
    VulkanCommandBuffer3D* full = layer();
    VulkanCommandBuffer3D* empty = layer();
    ASSERT_NE(nullptr, full);
    ASSERT_NE(nullptr, empty);
    draw(full, attribute(lit));
    LookAlike3D* lookAlike = new LookAlike3D();
    m_owned.push_back(lookAlike);
    // The look-alike needs a record, or it would be refused as empty before its class is looked
    // at.
    draw(lookAlike, attribute(lit));
    // This one fits two refusals, no records and the wrong class. That the message about emptiness
    // appears proves that the records are counted first.
    LookAlike3D* emptyLookAlike = new LookAlike3D();
    m_owned.push_back(emptyLookAlike);
    // Records that no device made.
    VulkanCommandBuffer3D* orphan = new VulkanCommandBuffer3D();
    m_owned.push_back(orphan);
    draw(orphan, attribute(lit));
    char notVulkan[128];
    // The message prints the address of the interface. The cast to IDeviceCommandBuffer3D comes
    // first because, with several bases, that address may differ from the one of the whole object.
    std::snprintf(notVulkan, sizeof(notVulkan), "The argument commandBuffer:0x%p is not a Vulkan command buffer 3D",
                  static_cast<void*>(static_cast<IDeviceCommandBuffer3D*>(lookAlike)));
    struct Case {
        const char* m_name;
        bool m_initialized;
        IDeviceCommandBuffer3D* m_argument;
        std::string m_message;
        bool m_renderPass;
    };
    const Case cases[] = {
        // Two equal lines in a row would be logged once: the cases alternate.
        {"not initialised", false, full, "This graphics device has not been initialized yet", true},
        {"empty", true, empty, "The argument commandBuffer is empty. Nothing to do", true},
        {"null", true, nullptr, "The argument commandBuffer is NULL", true},
        {"records counted before the class", true, emptyLookAlike,
         "The argument commandBuffer is empty. Nothing to do", true},
        {"another class", true, lookAlike, notVulkan, true},
        {"another device", true, orphan,
         "Command buffer has been created by a different graphics device. Unable to record", true},
        {"no render pass to continue", true, full,
         "Unable to record a 3D command buffer before its render pass is made", false},
    };
    // Kept so that the render pass can be put back after each case. The device is shared by all of
    // them.
    const VkRenderPass renderPass = m_device->m_vkWindowRenderPass;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        // The message about an empty layer is expected from two cases, so each case checks for one
        // more line than before and not for a fixed number.
        const size_t before = lines("endCommandBuffer3D", c.m_message);
        m_device->m_initialized = c.m_initialized ? 1 : 0;
        m_device->m_vkWindowRenderPass = c.m_renderPass ? renderPass : VK_NULL_HANDLE;
        m_device->endCommandBuffer3D(c.m_argument);
        m_device->m_initialized = 1;
        m_device->m_vkWindowRenderPass = renderPass;
        EXPECT_EQ(before + 1, lines("endCommandBuffer3D", c.m_message)) << logText();
        // These lists are not cleared between the cases. Empty here means that no call so far has
        // allocated a command buffer or a pool, not just the latest one.
        EXPECT_TRUE(m_hooks->m_secondaryCommandBuffers.empty());
        EXPECT_TRUE(m_hooks->m_pools.empty());
        // All four layers are checked after each case, whichever of them was passed. The cast
        // gives the list elements one common type, which the loop over a braced list needs.
        for (VulkanCommandBuffer3D* refused : {full, empty, static_cast<VulkanCommandBuffer3D*>(lookAlike), orphan}) {
            EXPECT_EQ(VK_NULL_HANDLE, refused->m_vkCommandBuffer);
            EXPECT_EQ(nullptr, refused->m_environmentDeviceUniformBuffer);
        }
    }
}

// The handles are saved after the first end and compared after the second. A new recording would
// replace them and leak the pool or command buffer they stood for.
TEST_F(VulkanEnd3D, ASecondEndIsRefusedAndKeepsTheFirstRecording)
{
    VulkanCommandBuffer3D* layer3D = layer();
    ASSERT_NE(nullptr, layer3D);
    draw(layer3D, attribute(material("lit")));
    m_device->endCommandBuffer3D(layer3D);
    const VkCommandBuffer first = layer3D->m_vkCommandBuffer;
    const VkDescriptorPool pool = layer3D->m_vkDescriptorPool;
    ASSERT_NE(VK_NULL_HANDLE, first) << logText();
    m_device->endCommandBuffer3D(layer3D);
    char message[128];
    std::snprintf(message, sizeof(message), "The command buffer:0x%p has already been recorded",
                  static_cast<void*>(static_cast<IDeviceCommandBuffer3D*>(layer3D)));
    EXPECT_EQ(1u, lines("endCommandBuffer3D", message)) << logText();
    EXPECT_EQ(first, layer3D->m_vkCommandBuffer);
    EXPECT_EQ(pool, layer3D->m_vkDescriptorPool);
    // The layer has no shadow passes, so the first end made one secondary command buffer. A second
    // entry would mean that the refusal came only after an allocation.
    EXPECT_EQ(1u, m_hooks->m_secondaryCommandBuffers.size());
}

// The main command buffer comes first and the shadow one second, so letting 0 calls succeed hits
// the main step and 1 the shadow step. A failure up to the main recording drops the main buffer
// too. A later one, in the shadow recording, keeps the main buffer and leaves only the shadow
// handle null.
TEST_F(VulkanEnd3D, FailuresLeaveNoHalfRecordedLayerToExecute)
{
    struct Case {
        const char* m_failing;
        // How many calls of the failing function go through before the error is returned.
        int m_successesFirst;
        std::string m_message;
        // Whether the layer still holds its main command buffer after the failure.
        bool m_main;
        bool m_mainFreed;
        bool m_shadowFreed;
    };
    // The hook returns VK_ERROR_OUT_OF_DEVICE_MEMORY, which is -2 and so prints as 0xFFFFFFFE.
    // Failing shadow descriptors cost the main buffer as well, because the sets of both passes are
    // allocated before the main recording begins.
    const Case cases[] = {
        {"vkAllocateCommandBuffersSecondary", 0, "vkAllocateCommandBuffers returned error: 0xFFFFFFFE", false, false,
         false},
        {"vkCreateDescriptorPool", 0, "vkCreateDescriptorPool returned error: 0xFFFFFFFE", false, true, false},
        // Two equal lines in a row would be logged once: the shadow recording
        // failures are kept apart.
        {"vkEndCommandBuffer", 1, "Unable to record the Vulkan shadow command buffer (0xFFFFFFFE)", true, false, true},
        {"vkAllocateDescriptorSets", 0, "vkAllocateDescriptorSets returned error: 0xFFFFFFFE", false, true, false},
        {"vkAllocateDescriptorSets", 1, "Unable to allocate the Vulkan shadow descriptors (0xFFFFFFFE)", false, true,
         false},
        {"vkBeginCommandBufferSecondary", 0, "vkBeginCommandBuffer returned error: 0xFFFFFFFE", false, true, false},
        {"vkEndCommandBuffer", 0, "vkEndCommandBuffer returned error: 0xFFFFFFFE", false, true, false},
        {"vkAllocateCommandBuffersSecondary", 1, "Unable to allocate the Vulkan shadow command buffer (0xFFFFFFFE)",
         true, false, false},
        {"vkBeginCommandBufferSecondary", 1, "Unable to record the Vulkan shadow command buffer (0xFFFFFFFE)", true,
         false, true},
    };
    VulkanMaterial* lit = material("lit");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.m_failing) + " after " + std::to_string(c.m_successesFirst));
        VulkanCommandBuffer3D* layer3D = layer(shadowEnvironment(2, 32));
        ASSERT_NE(nullptr, layer3D);
        draw(layer3D, attribute(lit));
        draw(layer3D, attribute(lit));
        // The checks below take the first and last entries of these lists, so they may hold only
        // the buffers of this case.
        m_hooks->m_secondaryCommandBuffers.clear();
        m_hooks->m_freedCommandBuffers.clear();
        m_hooks->m_failures.clear();
        m_hooks->m_failures[c.m_failing] = VK_ERROR_OUT_OF_DEVICE_MEMORY;
        // Counts left from the case before would shift the call at which this one fails.
        m_hooks->m_successesFirst.clear();
        m_hooks->m_successesFirst[c.m_failing] = c.m_successesFirst;
        const size_t before = lines("endCommandBuffer3D", c.m_message);
        m_device->endCommandBuffer3D(layer3D);
        // Lifted right after the call, so that the layer of the next case can be made.
        m_hooks->m_failures.clear();
        EXPECT_EQ(before + 1, lines("endCommandBuffer3D", c.m_message)) << logText();
        EXPECT_EQ(c.m_main, layer3D->m_vkCommandBuffer != VK_NULL_HANDLE);
        const std::vector<VkCommandBuffer>& made = m_hooks->m_secondaryCommandBuffers;
        const std::vector<VkCommandBuffer>& freed = m_hooks->m_freedCommandBuffers;
        // The first buffer made is the main one. If its allocation fails the list is empty, and
        // the expression is false, as expected, since there is nothing to free.
        EXPECT_EQ(c.m_mainFreed, !made.empty() && !freed.empty() && freed.front() == made.front());
        // A shadow buffer exists only when two were made. If its own allocation fails, one entry
        // is left and nothing counts as freed. If its begin or end fails, it must be the last one
        // freed.
        EXPECT_EQ(c.m_shadowFreed, made.size() == 2 && !freed.empty() && freed.back() == made.back());
        // A layer without its shadow command buffer is not executed at all.
        EXPECT_EQ(VK_NULL_HANDLE, layer3D->m_vkShadowCommandBuffer);
    }
}

// The environment buffer is the first thing the call needs. When it cannot be made, the layer must
// stay as if it had never been ended.
TEST_F(VulkanEnd3D, WithoutTheEnvironmentBufferNothingIsAllocated)
{
    VulkanCommandBuffer3D* layer3D = layer();
    ASSERT_NE(nullptr, layer3D);
    draw(layer3D, attribute(material("lit")));
    // Set only after the layer and its draw exist, so that the failure meets the buffer creation
    // inside endCommandBuffer3D.
    m_calls->m_failures["vkCreateBuffer"] = VK_ERROR_OUT_OF_DEVICE_MEMORY;
    m_device->endCommandBuffer3D(layer3D);
    m_calls->m_failures.clear();
    EXPECT_EQ(nullptr, layer3D->m_environmentDeviceUniformBuffer);
    EXPECT_EQ(VK_NULL_HANDLE, layer3D->m_vkCommandBuffer);
    EXPECT_TRUE(m_hooks->m_secondaryCommandBuffers.empty());
    EXPECT_TRUE(m_hooks->m_pools.empty());
}

// Draws with the attribute and buffers of the draw before them take its set
// writes, sampling, material, pipeline and buffers, and the passes take the
// records as told apart once; with the test's switch each draw looks all of
// it up on its own. Both ways the frames make the same calls with the same
// values in the same order: every command of both passes, every descriptor
// written, every sampler asked for and every line logged. The frames change
// from one to the next (a draw moved, hidden, given another attribute or
// buffers of its own), put clears and an unsupported record between draws of
// one attribute, and draw a textured material whose samplers cannot be made
// (each draw tries again) and a material of no Vulkan device (each draw warns).
TEST_F(VulkanEnd3D, DrawsTakingTheLookUpsOfTheDrawBeforeMakeTheSameCalls)
{
    // 0 and 1: two attributes of one lit material; 2: textured; 3: a device
    // material of no Vulkan device; 4: no attribute.
    enum Kind { kDraw, kClear, kUnsupported };
    // One record of a frame, as plain data, so that both ways can build the same layer from it.
    struct Item {
        Kind m_kind;
        int m_attribute;
        // 0 none, else the translation's x.
        int m_shift;
        bool m_ownTransform;
        bool m_bones;
        int32_t m_mask;
    };
    // A still draw of attribute p_attribute.
    auto drawOf = [](int p_attribute) { return Item{kDraw, p_attribute, 0, false, false, -2}; };
    const Item a = drawOf(0);
    const Item clearItem = {kClear, 0, 0, false, false, -2};
    const Item unsupported = {kUnsupported, 0, 0, false, false, -2};
    struct Frame {
        const char* m_name;
        bool m_samplersFail;
        std::vector<Item> m_items;
    };
    // Neighbouring draws with equal attribute and buffers are where look-ups can be taken over.
    // The frames break such runs in different places: with the bones frame, the fourth and fifth
    // draws share a storage buffer while the draws around them have none.
    const Frame frames[] = {
        {"one attribute four times", false, {a, {kDraw, 0, 1, false, false, 0x1}, {kDraw, 0, 2, false, false, 0x2}, a}},
        {"the second moved", false, {a, {kDraw, 0, 5, false, false, 0x3}, {kDraw, 0, 2, false, false, 0x2}, a}},
        {"the third hidden", false, {a, {kDraw, 0, 5, false, false, 0x3}, a}},
        {"the second given the other attribute", false, {a, {kDraw, 1, 5, false, false, 0x3}, a, a}},
        {"buffers of its own between",
         false,
         {a, {kDraw, 0, 0, true, false, -2}, a, {kDraw, 0, 0, false, true, -2}, {kDraw, 0, 0, false, true, -2}, a}},
        {"a clear and an unsupported record between", false, {a, clearItem, a, unsupported, a, a}},
        {"textured, samplers failing", true, {drawOf(2), drawOf(2), drawOf(2), a}},
        {"textured, samplers made", false, {drawOf(2), drawOf(2), a, drawOf(2)}},
        {"no Vulkan material, no attribute", false, {drawOf(3), drawOf(3), a, drawOf(4), drawOf(4), a}},
    };
    // The texture, the foreign material and the transform are made once for both ways. Their
    // handles are therefore equal in both traces and can be compared as numbers.
    VulkanImageTexture2D* texture = colourTexture();
    ASSERT_NE(nullptr, texture);
    IDeviceMaterial* foreign = vek_createObject<IDeviceMaterial>();
    ASSERT_NE(nullptr, foreign);
    m_owned.push_back(foreign);
    IDeviceUniformBuffer* transform = newUniformBuffer();
    ASSERT_NE(nullptr, transform);
    m_owned.push_back(transform);

    // traces[0] holds the frames recorded with look-ups taken over, traces[1] those where each
    // draw looks up everything. The second is the reference.
    std::vector<Strings> traces[2];
    for (int every = 0; every < 2; ++every) {
        SCOPED_TRACE(every ? "each draw looks up all" : "taken from the draw before");
        // Materials of their own, so that both ways make their samplers.
        VulkanMaterial* lit = material("lit");
        VulkanMaterial* textured = material("tex");
        // A made-up address that serves only as the key of the texture slot. There is no object
        // behind it, so it must not be dereferenced.
        ITexture* source = reinterpret_cast<ITexture*>(uintptr_t(0x1000));
        ASSERT_TRUE(textured->getMutableImageTextureIndices()->insert(DeviceMaterialTextureSource(source, 0), 0));
        ASSERT_TRUE(textured->getMutableImageTextures(0)->pushBack(0, texture, nullptr));
        // The attribute is made without a material first, and the foreign one is set afterwards
        // through the interface.
        IDrawingAttribute* plain = attribute(nullptr);
        plain->setDeviceMaterial(foreign);
        // Indexed by Item::m_attribute. Entries 0 and 1 share the lit material and differ in the
        // material values, so a draw that changes from one to the other needs a new binding 2 but
        // can keep its pipeline.
        IDrawingAttribute* attributes[5] = {attribute(lit), attribute(lit, m_uniformBuffer), attribute(textured),
                                            plain, nullptr};
        for (const Frame& f : frames) {
            SCOPED_TRACE(f.m_name);
            m_device->m_testLookUpEveryDraw = bool_t(every);
            VulkanCommandBuffer3D* layer3D = layer(shadowEnvironment(2, 32));
            ASSERT_NE(nullptr, layer3D);
            for (const Item& item : f.m_items) {
                if (item.m_kind == kClear) {
                    clear(layer3D, Rect<int>(2, 3, 8, 9), 0.5f);
                    continue;
                }
                if (item.m_kind == kUnsupported) {
                    layer3D->getMutableDrawCommands().pushBack(new PlainRecord3D());
                    continue;
                }
                // An odd shift also moves the start of the draw to 3: shifts 1 and 5 give 3,
                // shifts 0 and 2 give 0. A moved draw thus differs in its draw command as well as
                // in its transform.
                VulkanDraw3DVertexBufferCommand* record =
                    draw(layer3D, attributes[item.m_attribute], item.m_mask, uint32_t(item.m_shift % 2) * 3);
                if (item.m_shift != 0) {
                    record->m_hasTransform = 1;
                    record->m_transform.v[12] = float(item.m_shift);
                }
                if (item.m_ownTransform) {
                    record->setUniformBuffer(transform);
                }
                if (item.m_bones) {
                    m_storageBuffer->addRef();
                    record->m_storageBuffer = m_storageBuffer;
                }
            }
            // Set after the layer is built, so that only requests made while it is being ended
            // fail. The layer must still be recorded in full.
            if (f.m_samplersFail) {
                m_calls->m_failures["vkCreateSampler"] = VK_ERROR_OUT_OF_HOST_MEMORY;
            }
            m_calls->m_descriptorWrites.clear();
            m_calls->m_samplerInfos.clear();
            m_hooks->m_calls.clear();
            // Remembers where the log ends now, so that only the lines of this frame are counted.
            const size_t logged = logText().size();
            m_device->endCommandBuffer3D(layer3D);
            m_device->m_testLookUpEveryDraw = 0;
            m_calls->m_failures.erase("vkCreateSampler");
            ASSERT_NE(VK_NULL_HANDLE, layer3D->m_vkShadowCommandBuffer) << logText();

            // Handles that differ between the ways by what they stand for.
            std::map<uint64_t, std::string> samplers;
            auto samplerName = [&](VkSampler p_sampler) {
                // Samplers made for the materials have other handles in the second way. They are
                // named by first appearance within the frame, sampler0, sampler1 and so on, which
                // keeps the pattern of sharing and drops the values.
                const uint64_t value = vek_test::handleValue(p_sampler);
                if (p_sampler == m_device->m_vkFontSampler || p_sampler == m_device->m_vkLinearSampler) {
                    return std::string(p_sampler == m_device->m_vkFontSampler ? "font" : "linear");
                }
                if (samplers.count(value) == 0) {
                    // The name is built before the entry is inserted. The size is then still the
                    // number of samplers known before this one, and the first becomes sampler0.
                    const std::string name = "sampler" + std::to_string(samplers.size());
                    samplers[value] = name;
                }
                return samplers[value];
            };
            Strings trace;
            const VkCommandBuffer buffers[2] = {layer3D->m_vkCommandBuffer, layer3D->m_vkShadowCommandBuffer};
            for (VkCommandBuffer buffer : buffers) {
                // Marks where the commands of each pass begin, so that a command moved from one
                // pass to the other changes the trace.
                trace.push_back("buffer");
                for (const vek_test::RecordedCall& call : m_hooks->callsInto(buffer)) {
                    std::string text = call.m_name;
                    for (size_t i = 0; i < call.m_args.size(); ++i) {
                        // Argument 1 is the pipeline or the set of these two calls. Such handles
                        // may differ between the ways, so the name of the pipeline or the index of
                        // the set within its layer is written instead.
                        if (i == 1 && call.m_name == "vkCmdBindPipeline") {
                            auto it = m_pipelineNames.find(call.m_args[1]);
                            text += " " + (it != m_pipelineNames.end() ? it->second : std::string("?"));
                        } else if (i == 1 && call.m_name == "vkCmdBindDescriptorSets") {
                            text += " set" + setName(layer3D, call.m_args[1]);
                        } else {
                            text += " " + std::to_string(call.m_args[i]);
                        }
                    }
                    char byte[4];
                    // The recorded bytes are added as hex, so a wrong value, such as another
                    // draw's transform, shows even when the command is the same.
                    for (uint8_t value : call.m_bytes) {
                        std::snprintf(byte, sizeof(byte), "%02x", value);
                        text += byte;
                    }
                    trace.push_back(text);
                }
            }
            // Each layer's environment block has a slot of its own, and its atlas.
            IDeviceUniformBuffer* environment = layer3D->m_environmentDeviceUniformBuffer;
            ASSERT_NE(nullptr, environment);
            ASSERT_NE(nullptr, layer3D->m_shadowAtlas);
            for (const Write& write : m_calls->m_descriptorWrites) {
                // Both parts must match, since other uniform blocks may lie in the same VkBuffer
                // at other offsets.
                const bool ownSlot = write.m_buffer == bufferOf(environment) && write.m_offset == offsetOf(environment);
                trace.push_back("write set" + setName(layer3D, vek_test::handleValue(write.m_set)) + " " +
                                std::to_string(write.m_binding) + " " + std::to_string(write.m_type) + " " +
                                (ownSlot ? std::string("environment")
                                         : std::to_string(vek_test::handleValue(write.m_buffer)) + " " +
                                               std::to_string(write.m_offset)) +
                                " " + std::to_string(write.m_range) + " " +
                                samplerName(write.m_sampler) + " " +
                                (write.m_view == layer3D->m_shadowAtlas->m_vkImageView
                                     ? std::string("atlas")
                                     : std::to_string(vek_test::handleValue(write.m_view))) +
                                " " +
                                std::to_string(write.m_layout));
            }
            for (const VkSamplerCreateInfo& info : m_calls->m_samplerInfos) {
                trace.push_back("sampler " + std::to_string(info.magFilter) + " " +
                                std::to_string(info.addressModeU) + " " + std::to_string(info.addressModeV));
            }
            // Only the number of lines is compared. Warnings can contain the address of a record,
            // which differs between two layers with the same content.
            const std::string log = logText().substr(logged);
            trace.push_back("logged lines " + std::to_string(std::count(log.begin(), log.end(), '\n')));
            traces[every].push_back(trace);
        }
    }
    ASSERT_EQ(std::size(frames), traces[0].size());
    ASSERT_EQ(traces[0].size(), traces[1].size());
    for (size_t i = 0; i < traces[0].size(); ++i) {
        SCOPED_TRACE(frames[i].m_name);
        EXPECT_EQ(traces[1][i].size(), traces[0][i].size());
        // Stops at the end of the shorter trace, as the difference in length is reported above.
        // Only the first differing entry of a frame is shown, the reference first, because the
        // ones after it are often just shifted.
        for (size_t k = 0; k < traces[0][i].size() && k < traces[1][i].size(); ++k) {
            if (traces[1][i][k] != traces[0][i][k]) {
                ADD_FAILURE() << "entry " << k << ": " << traces[1][i][k] << " / " << traces[0][i][k];
                break;
            }
        }
        // Neighbouring frames must give different traces. If they did not, the change between them
        // would not reach the calls and equal traces would prove nothing about it.
        if (i > 0) {
            EXPECT_NE(traces[0][i - 1], traces[0][i]);
        }
    }
    // The failing samplers are asked for by every textured draw.
    size_t asked = 0;
    // Index 6 is the frame with failing samplers and has to follow if the frames are reordered.
    // Its three textured draws must give three requests: a failure is not taken over from the draw
    // before, and the main and shadow sets of a draw share one request.
    for (const std::string& text : traces[0][6]) {
        asked += text.compare(0, 8, "sampler ") == 0 ? 1 : 0;
    }
    EXPECT_EQ(3u, asked);
}

}  // namespace test_vulkan_end_3d
