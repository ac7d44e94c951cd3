// The shadow-atlas pool, the frame's offscreen command buffer and the
// release of everything offscreen rendering keeps.
#include <gtest/gtest.h>

#include "vek_lib_vulkan/targets/vek_test_vulkan_targets_setup.h"

namespace test_vulkan_offscreen_rendering_state {

using namespace vek;
using namespace vek_test;

class VulkanOffscreenRenderingStateTest : public VulkanTargetsTest {
protected:
    // A depth atlas of that size with its framebuffer over the depth-only
    // pass, as the shadow rendering makes them.
    std::pair<VulkanImageTexture2D*, VkFramebuffer> makeAtlas(uint32_t p_size)
    {
        VulkanImageTexture2D* texture =
            m_device->createTargetTexture(p_size, p_size, VkFormat(m_device->m_depthOnlyFormat),
                                          VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT | VK_IMAGE_USAGE_SAMPLED_BIT,
                                          VK_IMAGE_ASPECT_DEPTH_BIT, VK_SAMPLE_COUNT_1_BIT);
        EXPECT_NE(nullptr, texture);
        if (texture == nullptr) {
            return {nullptr, VK_NULL_HANDLE};
        }
        VkImageView view = texture->m_vkImageView;
        VkFramebufferCreateInfo info = {};
        info.sType = VK_STRUCTURE_TYPE_FRAMEBUFFER_CREATE_INFO;
        info.renderPass = m_device->m_vkDepthOnlyRenderPass;
        info.attachmentCount = 1;
        info.pAttachments = &view;
        info.width = p_size;
        info.height = p_size;
        info.layers = 1;
        VkFramebuffer framebuffer = VK_NULL_HANDLE;
        EXPECT_EQ(VK_SUCCESS, m_device->m_vk.vkCreateFramebuffer(m_device->m_vkDevice, &info, nullptr, &framebuffer));
        return {texture, framebuffer};
    }

    std::vector<VulkanImageTexture2D*> pooledTextures()
    {
        std::vector<VulkanImageTexture2D*> textures;
        for (auto it = m_device->m_textureFramebuffers.begin(); it != m_device->m_textureFramebuffers.end(); ++it) {
            textures.push_back(it->m_first);
        }
        return textures;
    }
};

// Four wait in the order they came back; the fifth is destroyed at once.
TEST_F(VulkanOffscreenRenderingStateTest, PoolKeepsFourAtlases)
{
    ASSERT_TRUE(m_device->prepareShadowRenderPass()) << logText();
    std::vector<VulkanImageTexture2D*> expected;
    for (uint32_t i = 0; i < 4; ++i) {
        const auto atlas = makeAtlas(16 + i);
        ASSERT_NE(nullptr, atlas.first);
        m_device->recycleShadowTarget(atlas.first, atlas.second);
        expected.push_back(atlas.first);
    }
    EXPECT_EQ(expected, pooledTextures());
    EXPECT_TRUE(m_hooks->m_destroyedFramebuffers.empty());
    EXPECT_TRUE(m_hooks->m_destroyedImages.empty());

    const auto fifth = makeAtlas(40);
    ASSERT_NE(nullptr, fifth.first);
    const VkImage fifthImage = fifth.first->m_vkImage;
    m_device->recycleShadowTarget(fifth.first, fifth.second);
    EXPECT_EQ(expected, pooledTextures());
    EXPECT_EQ(std::set<VkFramebuffer>{fifth.second}, m_hooks->m_destroyedFramebuffers);
    EXPECT_EQ(std::set<VkImage>{fifthImage}, m_hooks->m_destroyedImages);
    EXPECT_EQ(4u, m_hooks->liveImages());
}

// Without the depth-only pass an atlas given back is destroyed; an atlas
// still held elsewhere only loses the pool's reference.
TEST_F(VulkanOffscreenRenderingStateTest, AtlasWithoutThePassIsDestroyed)
{
    ASSERT_TRUE(m_device->prepareShadowRenderPass()) << logText();
    const auto atlas = makeAtlas(16);
    ASSERT_NE(nullptr, atlas.first);
    const auto held = makeAtlas(20);
    ASSERT_NE(nullptr, held.first);
    held.first->addRef();
    // The pass goes (the atlases' framebuffers were made over it).
    m_device->m_vk.vkDestroyRenderPass(m_device->m_vkDevice, m_device->m_vkDepthOnlyRenderPass, nullptr);
    m_device->m_vkDepthOnlyRenderPass = VK_NULL_HANDLE;
    const VkImage image = atlas.first->m_vkImage;
    m_device->recycleShadowTarget(atlas.first, atlas.second);
    m_device->recycleShadowTarget(held.first, held.second);
    EXPECT_TRUE(pooledTextures().empty());
    EXPECT_EQ((std::set<VkFramebuffer>{atlas.second, held.second}), m_hooks->m_destroyedFramebuffers);
    EXPECT_EQ(std::set<VkImage>{image}, m_hooks->m_destroyedImages);
    EXPECT_NE(VK_NULL_HANDLE, held.first->m_vkImage);
    keep(held.first);
}

// Begun once a frame: a second call in the frame begins nothing; the next
// frame resets the same command buffer.
TEST_F(VulkanOffscreenRenderingStateTest, OffscreenCommandBufferBegunOnceAFrame)
{
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        ASSERT_TRUE(m_device->beginFrameRendering(vek::ColorRGBA<float>(0.0f, 0.0f, 0.0f, 1.0f), 1.0f)) << logText();
        EXPECT_FALSE(m_device->m_offscreenCommandBufferStarted);
        m_hooks->m_calls.clear();
        EXPECT_TRUE(m_device->beginOffscreenCommandBuffer()) << logText();
        const VkCommandBuffer commandBuffer = m_device->m_vkOffscreenCommandBuffer;
        EXPECT_TRUE(m_device->beginOffscreenCommandBuffer());
        EXPECT_TRUE(m_device->m_offscreenCommandBufferStarted);
        EXPECT_EQ(commandBuffer, m_device->m_vkOffscreenCommandBuffer);
        EXPECT_EQ(1, m_hooks->m_calls["vkBeginCommandBuffer"]);
        EXPECT_EQ(frame == 0 ? 1 : 0, m_hooks->m_calls["vkAllocateCommandBuffers"]);
        EXPECT_EQ(frame == 0 ? 0 : 1, m_hooks->m_calls["vkResetCommandBuffer"]);
        m_device->endFrameRendering(1);
    }
}

// A failed allocation, reset or begin answers false and leaves the flag
// clear, so that the frame submits no offscreen work.
TEST_F(VulkanOffscreenRenderingStateTest, FailuresLeaveTheFlagClear)
{
    const char* const calls[] = {"vkAllocateCommandBuffers", "vkBeginCommandBuffer", "vkResetCommandBuffer"};
    for (const char* call : calls) {
        SCOPED_TRACE(call);
        ASSERT_TRUE(m_device->beginFrameRendering(vek::ColorRGBA<float>(0.0f, 0.0f, 0.0f, 1.0f), 1.0f)) << logText();
        m_hooks->m_failures.clear();
        m_hooks->failCall(call, 0, VK_ERROR_OUT_OF_HOST_MEMORY);
        {
            LogCapture log;
            EXPECT_FALSE(m_device->beginOffscreenCommandBuffer());
            EXPECT_EQ(1u, countLogged(std::string(call) + " returned error: 0x"));
        }
        EXPECT_FALSE(m_device->m_offscreenCommandBufferStarted);
        m_hooks->m_failures.clear();
        m_device->endFrameRendering(1);
        // The allocation failed: no command buffer. Else the next frame
        // resets the one there is.
        EXPECT_EQ(std::string(call) == "vkAllocateCommandBuffers", m_device->m_vkOffscreenCommandBuffer == nullptr);
        if (std::string(call) == "vkAllocateCommandBuffers") {
            // Make it once, so that the later rows reset it.
            ASSERT_TRUE(m_device->beginFrameRendering(vek::ColorRGBA<float>(0.0f, 0.0f, 0.0f, 1.0f), 1.0f));
            ASSERT_TRUE(m_device->beginOffscreenCommandBuffer()) << logText();
            m_device->endFrameRendering(1);
        }
    }
}

// The reuse state, the offscreen command buffer, the linear targets, the
// pool and both passes all go; the device's release finds nothing left.
TEST_F(VulkanOffscreenRenderingStateTest, ReleaseLeavesNothing)
{
    ASSERT_TRUE(m_device->prepareLinearTargetRenderPass()) << logText();
    ASSERT_TRUE(m_device->prepareShadowRenderPass()) << logText();
    for (uint32_t i = 0; i < 2; ++i) {
        m_device->m_linearTargets.pushBack(VulkanGraphicsDevice::LinearTarget());
        ASSERT_TRUE(m_device->prepareLinearTarget(m_device->m_linearTargets.getData()[i], 20 + i, 20)) << logText();
    }
    m_device->m_linearTargetsUsed = 2;
    for (uint32_t i = 0; i < 2; ++i) {
        const auto atlas = makeAtlas(16 + i);
        ASSERT_NE(nullptr, atlas.first);
        if (i == 0) {
            atlas.first->addRef();
            m_device->m_lastShadowAtlas = atlas.first;
        }
        m_device->recycleShadowTarget(atlas.first, atlas.second);
    }
    m_device->m_lastShadows.pushBack(Draw3DShadow());
    m_device->m_lastShadowCasterStates.m_states.pushBack(ShadowCasterState());
    m_device->m_lastShadowCasterStates.m_valid = 1;
    ASSERT_TRUE(m_device->beginFrameRendering(vek::ColorRGBA<float>(0.0f, 0.0f, 0.0f, 1.0f), 1.0f)) << logText();
    ASSERT_TRUE(m_device->beginOffscreenCommandBuffer()) << logText();
    m_device->endFrameRendering(1);
    ASSERT_EQ(8u, m_hooks->liveImages());

    m_device->releaseLinearRenderingResources();
    EXPECT_EQ(nullptr, m_device->m_lastShadowAtlas);
    EXPECT_EQ(0u, m_device->m_lastShadows.getSize());
    EXPECT_EQ(0u, m_device->m_lastShadowCasterStates.m_states.getSize());
    EXPECT_FALSE(m_device->m_lastShadowCasterStates.m_valid);
    EXPECT_EQ(VK_NULL_HANDLE, m_device->m_vkOffscreenCommandBuffer);
    EXPECT_FALSE(m_device->m_offscreenCommandBufferStarted);
    EXPECT_EQ(0u, m_device->m_linearTargets.getSize());
    EXPECT_EQ(0u, m_device->m_linearTargetsUsed);
    EXPECT_TRUE(m_device->m_textureFramebuffers.isEmpty());
    EXPECT_EQ(VK_NULL_HANDLE, m_device->m_vkOffscreenRenderPass);
    EXPECT_EQ(VK_NULL_HANDLE, m_device->m_vkDepthOnlyRenderPass);
    EXPECT_EQ(0u, m_hooks->liveImages());
    EXPECT_EQ(0u, m_hooks->liveViews());
    EXPECT_EQ(0u, m_hooks->liveFramebuffers());
    EXPECT_EQ(0u, m_hooks->liveRenderPasses());
    // Released again with the device: nothing more to do.
    m_drawable->release();
    m_drawable = nullptr;
    releaseDevice();
    EXPECT_EQ(1, m_hooks->m_destroyedDevices);
}

// Each frame starts with no linear target handed out.
TEST_F(VulkanOffscreenRenderingStateTest, FrameStartsWithNoLinearTargetUsed)
{
    m_device->m_linearTargetsUsed = 3;
    ASSERT_TRUE(m_device->beginFrameRendering(vek::ColorRGBA<float>(0.0f, 0.0f, 0.0f, 1.0f), 1.0f)) << logText();
    EXPECT_EQ(0u, m_device->m_linearTargetsUsed);
    m_device->endFrameRendering(1);
}

}  // namespace test_vulkan_offscreen_rendering_state
