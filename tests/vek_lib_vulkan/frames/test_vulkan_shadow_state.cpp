// The end of a frame keeps the shadow state of the 3D layer whose atlas the
// frame rendered: every field copied, the atlas counted, the layer let go.
#include <gtest/gtest.h>

#include "vek_lib_vulkan/commands/vek_vulkan_command_buffer_3d.h"
#include "vek_lib_vulkan/targets/vek_test_vulkan_targets_setup.h"

namespace test_vulkan_shadow_state {

using namespace vek;
using namespace vek_test;

// Builds a 3D layer with known shadow values, makes it the device's last 3D command buffer, and
// checks what the device holds afterwards. Two tests call keepLastShadowState directly over an
// older state, and the third reaches it through a whole frame ended by endFrameRendering. The
// layer carries two references after makeLayer, one for the test in m_layer and one for the
// device. TearDown drops the first, while the second is dropped by the frame's end or, where no
// frame runs, by the test itself.
class VulkanShadowStateTest : public VulkanTargetsTest {
protected:
    // m_layer is still null here when a test stopped before makeLayer. The layer goes before the
    // base teardown because it points to an atlas created through m_device.
    void TearDown() override
    {
        if (m_layer != nullptr) {
            m_layer->release();
            m_layer = nullptr;
        }
        VulkanTargetsTest::TearDown();
    }

    VulkanImageTexture2D* makeAtlas(uint32_t p_size)
    {
        return m_device->createTargetTexture(p_size, p_size, VK_FORMAT_D32_SFLOAT,
                                             VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT | VK_IMAGE_USAGE_SAMPLED_BIT,
                                             VK_IMAGE_ASPECT_DEPTH_BIT, VK_SAMPLE_COUNT_1_BIT);
    }

    // Derives each field from the base so that a mixed-up copy shows: base 1 gives matrix elements
    // 1 to 16, light 1, bias 0.5, near 1.25, far 51, cascade end 31 and blend start 26. The values
    // are exact in float, so they can be compared with plain equality.
    static Draw3DShadow shadow(float p_base)
    {
        Draw3DShadow view;
        for (int i = 0; i < 16; ++i) {
            view.m_viewProjection.v[i] = p_base + float(i);
        }
        view.m_lightIndex = int32_t(p_base);
        view.m_bias = p_base * 0.5f;
        view.m_nearDistance = p_base + 0.25f;
        view.m_farDistance = p_base + 50.0f;
        view.m_cascadeEnd = p_base + 30.0f;
        view.m_cascadeBlendStart = p_base + 25.0f;
        return view;
    }

    // Gives the fields consecutive values, so base 10 yields 10 in the transform and then 11 to
    // 15. Bases ten apart keep the casters from sharing a value. Only transform element 12 is set;
    // the others stay as the constructor leaves them.
    static ShadowCasterState caster(uint32_t p_base)
    {
        ShadowCasterState state;
        state.m_transform.v[12] = float(p_base);
        state.m_vertexBufferStamp = p_base + 1;
        state.m_indexBufferStamp = p_base + 2;
        state.m_firstIndex = p_base + 3;
        state.m_indexCount = p_base + 4;
        state.m_shadowMask = int32_t(p_base + 5);
        return state;
    }

    // A layer with an atlas, two views and two casters, handed to the device
    // as the frame's last 3D command buffer.
    void makeLayer()
    {
        // A new layer (count 0) belongs to the test.
        m_layer = new VulkanCommandBuffer3D();
        m_layer->setGraphicsDevice(m_device->outermostDevice());
        m_layer->m_shadowAtlas = makeAtlas(32);
        ASSERT_NE(nullptr, m_layer->m_shadowAtlas);
        m_layer->m_shadows.pushBack(shadow(1.0f));
        m_layer->m_shadows.pushBack(shadow(2.0f));
        m_layer->m_shadowResolution = 16;
        m_layer->m_shadowFilterRadius = 3;
        m_layer->m_shadowDistance = 42.5f;
        m_layer->m_shadowsEnabled = 1;
        m_layer->m_shadowCasterStates.m_states.pushBack(caster(10));
        m_layer->m_shadowCasterStates.m_states.pushBack(caster(20));
        m_layer->m_shadowCasterStates.m_valid = 1;
        // Raises the count from 0 to 1, which stands for two holders. This reference belongs to
        // the device pointer set next, and the frame's end gives it back.
        m_layer->addRef();
        m_device->m_lastCommandBuffer3D = m_layer;
    }

    // The device's reuse state from before: another atlas and three views.
    void giveOldState()
    {
        // The atlas a previous pass may have kept is given back before the pointer is overwritten,
        // or the device's reference to it would be lost.
        m_device->releaseTargetTexture(m_device->m_lastShadowAtlas);
        m_device->m_lastShadows.clear();
        m_device->m_lastShadowCasterStates.m_states.clear();
        m_device->m_lastShadowAtlas = makeAtlas(8);
        ASSERT_NE(nullptr, m_device->m_lastShadowAtlas);
        // The image handle is stored because the texture object itself may be gone by the time the
        // destroyed images are looked up.
        m_oldAtlasImage = m_device->m_lastShadowAtlas->m_vkImage;
        // Three old views against the layer's two: a copy that appended would end with five, and
        // one that failed to shrink the array would keep three.
        for (int i = 0; i < 3; ++i) {
            m_device->m_lastShadows.pushBack(shadow(7.0f));
        }
        m_device->m_lastShadowCasterStates.m_states.pushBack(caster(70));
        // The opposite of the layer's flag, so that the later check proves m_valid was copied too.
        m_device->m_lastShadowCasterStates.m_valid = 0;
    }

    // Compares the device's state with m_layer. It needs both makeLayer and giveOldState to have
    // run, since it also looks for m_oldAtlasImage among the destroyed images.
    void expectKept()
    {
        EXPECT_EQ(m_layer->m_shadowAtlas, m_device->m_lastShadowAtlas);
        // The layer's reference and the device's (a count of 0 is one holder).
        EXPECT_EQ(1u, m_layer->m_shadowAtlas->getReferenceCount());
        EXPECT_EQ(1u, m_hooks->m_destroyedImages.count(m_oldAtlasImage));
        // The size is asserted, not just expected, because the loop below reads two elements
        // through the raw data pointer.
        ASSERT_EQ(2u, m_device->m_lastShadows.getSize());
        for (size_t i = 0; i < 2; ++i) {
            const Draw3DShadow& kept = m_device->m_lastShadows.getData()[i];
            const Draw3DShadow& source = m_layer->m_shadows.getData()[i];
            for (int e = 0; e < 16; ++e) {
                EXPECT_EQ(source.m_viewProjection.v[e], kept.m_viewProjection.v[e]);
            }
            EXPECT_EQ(source.m_lightIndex, kept.m_lightIndex);
            EXPECT_EQ(source.m_bias, kept.m_bias);
            EXPECT_EQ(source.m_nearDistance, kept.m_nearDistance);
            EXPECT_EQ(source.m_farDistance, kept.m_farDistance);
            EXPECT_EQ(source.m_cascadeEnd, kept.m_cascadeEnd);
            EXPECT_EQ(source.m_cascadeBlendStart, kept.m_cascadeBlendStart);
        }
        EXPECT_EQ(16u, m_device->m_lastShadowResolution);
        EXPECT_EQ(3u, m_device->m_lastShadowFilterRadius);
        EXPECT_EQ(42.5f, m_device->m_lastShadowDistance);
        EXPECT_TRUE(m_device->m_lastShadowsEnabled);
        EXPECT_TRUE(m_device->m_lastShadowCasterStates.m_valid);
        ASSERT_EQ(2u, m_device->m_lastShadowCasterStates.m_states.getSize());
        // The expected casters are built afresh instead of read from the layer, so a keep that
        // altered the layer's own list would not go unnoticed.
        EXPECT_TRUE(m_device->m_lastShadowCasterStates.m_states.getData()[0] == caster(10));
        EXPECT_TRUE(m_device->m_lastShadowCasterStates.m_states.getData()[1] == caster(20));
    }

    VulkanCommandBuffer3D* m_layer = nullptr;
    VkImage m_oldAtlasImage = VK_NULL_HANDLE;
};

TEST_F(VulkanShadowStateTest, EveryFieldIsCopied)
{
    makeLayer();
    giveOldState();
    m_device->keepLastShadowState();
    expectKept();
    // Kept again from the same layer: the atlas is counted once by the device.
    m_device->keepLastShadowState();
    EXPECT_EQ(1u, m_layer->m_shadowAtlas->getReferenceCount());
    // keepLastShadowState does not let the layer go, so the test does the frame end's part: it
    // clears the pointer and then drops the device's reference.
    m_device->m_lastCommandBuffer3D = nullptr;
    m_layer->release();
}

// A layer without atlas leaves the device none.
TEST_F(VulkanShadowStateTest, LayerWithoutAtlasLeavesNone)
{
    makeLayer();
    giveOldState();
    // The count is 0 here, so this release drops the atlas's only holder. Clearing the pointer
    // afterwards keeps the layer from reaching it again.
    m_layer->m_shadowAtlas->release();
    m_layer->m_shadowAtlas = nullptr;
    m_device->keepLastShadowState();
    EXPECT_EQ(nullptr, m_device->m_lastShadowAtlas);
    EXPECT_EQ(1u, m_hooks->m_destroyedImages.count(m_oldAtlasImage));
    // The views are still copied when there is no atlas; only the atlas pointer becomes null.
    EXPECT_EQ(2u, m_device->m_lastShadows.getSize());
    m_device->m_lastCommandBuffer3D = nullptr;
    m_layer->release();
}

// The frame's end keeps the state and lets the layer go; a frame whose
// present failed keeps nothing but lets the layer go all the same.
TEST_F(VulkanShadowStateTest, FrameEndKeepsTheStateUnlessThePresentFailed)
{
    // The successful pass runs first. The second pass then starts with a device that already holds
    // kept state, which giveOldState replaces.
    for (const bool presentFails : {false, true}) {
        SCOPED_TRACE(presentFails ? "present fails" : "presented");
        ASSERT_TRUE(m_device->prepareForRendering()) << logText();
        ASSERT_TRUE(m_device->beginFrameRendering(ColorRGBA<float>(0.0f, 0.0f, 0.0f, 1.0f), 1.0f)) << logText();
        // In the second pass the test still holds the first pass's layer, and makeLayer would
        // overwrite the pointer without releasing it.
        if (m_layer != nullptr) {
            m_layer->release();
            m_layer = nullptr;
        }
        makeLayer();
        if (presentFails) {
            m_hooks->failCall("vkQueuePresentKHR", 0, VK_ERROR_DEVICE_LOST);
            // Three views and another atlas mark the state from before, so the checks below can
            // tell an untouched state from the layer's two views.
            giveOldState();
        }
        const uint32_t layerReferences = m_layer->getReferenceCount();
        LogCapture log;
        m_device->endFrameRendering(1);
        // Removes the injected present failure so that later Vulkan calls are not affected by it.
        m_hooks->m_failures.clear();
        EXPECT_EQ(nullptr, m_device->m_lastCommandBuffer3D);
        // The count falls from 1 to 0, which leaves the test as sole holder, so the layer can
        // still be read below.
        EXPECT_EQ(layerReferences - 1, m_layer->getReferenceCount());
        if (presentFails) {
            EXPECT_EQ(1u, countLogged("Unable to enqueue present with error"));
            EXPECT_NE(m_layer->m_shadowAtlas, m_device->m_lastShadowAtlas);
            EXPECT_EQ(3u, m_device->m_lastShadows.getSize());
        } else {
            EXPECT_EQ(m_layer->m_shadowAtlas, m_device->m_lastShadowAtlas);
            EXPECT_EQ(2u, m_device->m_lastShadows.getSize());
            EXPECT_EQ(16u, m_device->m_lastShadowResolution);
        }
    }
}

}  // namespace test_vulkan_shadow_state
