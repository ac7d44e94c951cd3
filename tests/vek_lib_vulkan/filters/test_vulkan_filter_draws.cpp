// The three filter draws on lavapipe, as recorded: what each pushes to its
// pipeline and over which rectangle it draws, the refusals that record
// nothing, the 128 descriptor sets of a frame, the blur's copy target
// following the surface, and what the frame keeps until its work is done.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "vek_common/base/vek_log.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_lib_vulkan/filters/vek_test_vulkan_filters_setup.h"
#include "vek_system/display/vek_window.h"

namespace test_vulkan_filter_draws {

using namespace vek;
using vek_test::RecordedCall;

// Drives the filter draws of a Vulkan device and checks what they record, not the pixels they
// give. Most tests install the forwarding hooks, open a frame with beginFrame(), draw through
// m_device, and read filterDraws() and callsNamed() before endFrame() closes the frame. Refusals
// are found by counting log lines. The descriptor pool, the pipelines, the blur's copy target and
// the lists of kept textures and command buffers live in the device, so the tests look at its
// members directly.
class VulkanFilterDrawsTest : public vek_test::VulkanFiltersTest {};

// The tests below compare calls, counts and layouts but no colours, so one fixed colour serves
// each texture.
const uint8_t g_filterDrawsWhite[4] = {255, 255, 255, 255};

// Runs a table of draws, each in a frame of its own, so filterDraws() holds at most the one draw
// of that case.
TEST_F(VulkanFilterDrawsTest, EachDrawPushesItsClampedValuesOverItsRectangle)
{
    installForwardingHooks();
    VulkanImageTexture2D* texture = colorTexture(4, 4, g_filterDrawsWhite);
    ASSERT_NE(nullptr, texture);
    // The colour and image masks draw over the device's viewport and
    // scissor, the blur over the whole surface.
    m_device->setViewport(Rect<int>(10, 20, 30, 40));
    m_device->setScissor(Rect<int>(12, 22, 16, 18));
    const VkViewport current = {10, 20, 30, 40, 0, 1};
    // The surface of the fixture is 160 by 120, which also gives the blur cases their pushed texel
    // size of 1/160 and 1/120.
    const VkViewport whole = {0, 0, 160, 120, 0, 1};
    struct Case {
        const char* m_name;
        std::function<void()> m_draw;
        std::vector<float> m_push;  // empty: nothing is drawn
        // True where a draw samples a texture and so binds one descriptor set. The colour mask
        // reads none. The value is not looked at when m_push is empty.
        bool m_withSet;
        VkViewport m_viewport;
    };
    // The expected values show the clamping: alpha 1.5 and opacity 2 become 1, while 0.25 passes
    // unchanged, and zero or less skips the draw. The blur pushes the texel width and height, the
    // radius and a zero. Its radius is capped at 8, so 20 becomes 8 and 0.5 stays 0.5.
    const std::vector<Case> cases = {
        {"colour, alpha 1.5", [&] { m_device->drawFilterColorMask(ColorRGBA<float>(0.1f, 0.2f, 0.3f, 1.5f)); },
         {0.1f, 0.2f, 0.3f, 1.0f}, false, current},
        {"colour, alpha 0.25", [&] { m_device->drawFilterColorMask(ColorRGBA<float>(1.0f, 0.5f, 0.0f, 0.25f)); },
         {1.0f, 0.5f, 0.0f, 0.25f}, false, current},
        {"colour, alpha 0", [&] { m_device->drawFilterColorMask(ColorRGBA<float>(1.0f, 1.0f, 1.0f, 0.0f)); }, {},
         false, current},
        {"colour, alpha -1", [&] { m_device->drawFilterColorMask(ColorRGBA<float>(1.0f, 1.0f, 1.0f, -1.0f)); }, {},
         false, current},
        {"image, opacity 2", [&] { m_device->drawFilterImageMask(texture, 2.0f); }, {1.0f}, true, current},
        {"image, opacity 0.25", [&] { m_device->drawFilterImageMask(texture, 0.25f); }, {0.25f}, true, current},
        {"image, opacity 0", [&] { m_device->drawFilterImageMask(texture, 0.0f); }, {}, true, current},
        {"image, no texture", [&] { m_device->drawFilterImageMask(nullptr, 1.0f); }, {}, true, current},
        {"blur, radius 20", [&] { m_device->drawFilterGaussianBlur(20.0f); }, {1.0f / 160, 1.0f / 120, 8.0f, 0.0f},
         true, whole},
        {"blur, radius 0.5", [&] { m_device->drawFilterGaussianBlur(0.5f); }, {1.0f / 160, 1.0f / 120, 0.5f, 0.0f},
         true, whole},
        {"blur, radius 0", [&] { m_device->drawFilterGaussianBlur(0.0f); }, {}, true, whole},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.m_name);
        ASSERT_TRUE(beginFrame());
        entry.m_draw();
        const std::vector<VkCommandBuffer> draws = filterDraws();
        // A skipped draw must leave no command buffer at all. The frame is still ended before
        // going on, because the next case begins a new one.
        if (entry.m_push.empty()) {
            EXPECT_TRUE(draws.empty());
            endFrame();
            continue;
        }
        // This stops the test when the count is wrong, since draws[0] is read next.
        ASSERT_EQ(1u, draws.size());
        const std::vector<RecordedCall> pushes = callsNamed(draws[0], "vkCmdPushConstants");
        ASSERT_EQ(1u, pushes.size());
        // The recorded arguments are the shader stage, the byte offset and the byte size of the
        // push, in that order.
        EXPECT_EQ(uint64_t(VK_SHADER_STAGE_FRAGMENT_BIT), pushes[0].m_args[0]);
        EXPECT_EQ(0u, pushes[0].m_args[1]);
        // Each float takes 4 bytes, so the blur's four values make 16 and the single opacity makes
        // 4. A wrong size stops here, before real(i) reads values that were not pushed.
        ASSERT_EQ(4 * entry.m_push.size(), pushes[0].m_args[2]);
        for (size_t i = 0; i < entry.m_push.size(); ++i) {
            EXPECT_FLOAT_EQ(entry.m_push[i], pushes[0].real(i)) << "value " << i;
        }
        EXPECT_EQ(entry.m_withSet ? 1u : 0u, callsNamed(draws[0], "vkCmdBindDescriptorSets").size());
        const std::vector<RecordedCall> viewports = callsNamed(draws[0], "vkCmdSetViewport");
        ASSERT_EQ(1u, viewports.size());
        VkViewport viewport = {};
        // The hook keeps the viewport as raw bytes, so it is copied into a real structure before
        // its fields are read.
        std::memcpy(&viewport, viewports[0].m_bytes.data(), sizeof(viewport));
        EXPECT_EQ(entry.m_viewport.x, viewport.x);
        EXPECT_EQ(entry.m_viewport.y, viewport.y);
        EXPECT_EQ(entry.m_viewport.width, viewport.width);
        EXPECT_EQ(entry.m_viewport.height, viewport.height);
        endFrame();
    }
}

// Covers two textures that the image mask must turn down, each with a warning of its own.
TEST_F(VulkanFilterDrawsTest, ImageMaskOfAnotherTextureWarnsAndDrawsNothing)
{
    installForwardingHooks();
    IDeviceImageTexture2D* plain = vek_createObject<IDeviceImageTexture2D>();
    ASSERT_NE(nullptr, plain);
    // This texture does belong to the device, so its kind is the only ground left for refusing it.
    plain->setGraphicsDevice(m_device->getTopLevelInterface());
    m_objects.push_back(plain);
    // A Vulkan texture that this device did not make.
    VulkanImageTexture2D* stranger = new VulkanImageTexture2D();
    // No device is set on this one, which makes the check of the owner fail although the type is
    // right.
    m_objects.push_back(stranger);
    struct Case {
        IDeviceImageTexture2D* m_texture;
        const char* m_warning;
    };
    const Case cases[] = {
        {plain, "The filter image texture is not a Vulkan image texture"},
        {stranger, "The filter image texture has been created by a different graphics device"},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.m_warning);
        ASSERT_TRUE(beginFrame());
        // Counting from the value before the draw keeps the check independent of what the log
        // already holds.
        const size_t before = m_x11->countInLog(entry.m_warning);
        m_device->drawFilterImageMask(entry.m_texture, 1.0f);
        EXPECT_EQ(before + 1, m_x11->countInLog(entry.m_warning));
        EXPECT_TRUE(filterDraws().empty());
        // The refusal comes before a descriptor set is taken, so the device holds no reference to
        // the texture.
        EXPECT_TRUE(m_device->m_filterTextures.isEmpty());
        endFrame();
    }
}

// Draws one image mask more than a frame has sets for, in two frames in a row, to show both the
// limit and that the next frame gets all its sets back.
TEST_F(VulkanFilterDrawsTest, AFrameHas128DescriptorSets)
{
    vek_test::RecordHooks& hooks = installForwardingHooks();
    VulkanImageTexture2D* texture = colorTexture(2, 2, g_filterDrawsWhite);
    ASSERT_NE(nullptr, texture);
    // The count before any draw is the base against which the references held by the frame are
    // measured.
    const uint32_t references = texture->getReferenceCount();
    const char* const exhausted = "Vulkan transition filter descriptor pool is exhausted for this frame";

    ASSERT_TRUE(beginFrame());
    // Of these 129 draws the first 128 each take a set. The last finds none, warns once and
    // records nothing.
    for (int i = 0; i < 129; ++i) {
        m_device->drawFilterImageMask(texture, 0.5f);
    }
    EXPECT_EQ(1u, m_x11->countInLog(exhausted));
    // Kept beyond the frame, to be compared with the list of freed command buffers after the next
    // beginFrame().
    const std::vector<VkCommandBuffer> first = filterDraws();
    EXPECT_EQ(128u, first.size());
    // Each set keeps the texture until the frame's work is done.
    EXPECT_EQ(references + 128, texture->getReferenceCount());
    endFrame();
    EXPECT_EQ(references, texture->getReferenceCount());

    ASSERT_TRUE(beginFrame());
    // The last frame's command buffers are freed once its fence is passed.
    EXPECT_EQ(first, hooks.m_freedCommandBuffers);
    // Exactly the limit again. The count of warnings stays at 1, which shows that the sets of the
    // frame before are free for use.
    for (int i = 0; i < 128; ++i) {
        m_device->drawFilterImageMask(texture, 0.5f);
    }
    EXPECT_EQ(128u, filterDraws().size());
    EXPECT_EQ(1u, m_x11->countInLog(exhausted));
    // The log folds a line that repeats the one before.
    VEK_LOG_WARN("128 image masks drawn");
    // The 129th draw of this frame brings the second warning, and the number of recorded draws
    // stays at 128.
    m_device->drawFilterImageMask(texture, 0.5f);
    EXPECT_EQ(2u, m_x11->countInLog(exhausted));
    EXPECT_EQ(128u, filterDraws().size());
    endFrame();
}

// Tries each draw on a device that was never initialized and on one that has no open frame. Both
// states are refused with a warning.
TEST_F(VulkanFilterDrawsTest, RefusalsRecordNothing)
{
    // The device is a parameter so that the same draw can run on both devices. The image mask
    // passes no texture and still has to give the warning about the device state, so that check
    // must come before the one on the texture.
    const std::vector<std::pair<const char*, std::function<void(VulkanGraphicsDevice*)>>> draws = {
        {"colour", [](VulkanGraphicsDevice* p_device) { p_device->drawFilterColorMask(ColorRGBA<float>(1, 0, 0, 1)); }},
        {"image", [&](VulkanGraphicsDevice* p_device) { p_device->drawFilterImageMask(nullptr, 1.0f); }},
        {"blur", [](VulkanGraphicsDevice* p_device) { p_device->drawFilterGaussianBlur(4.0f); }},
    };
    VulkanGraphicsDevice* fresh = createDevice();
    ASSERT_NE(nullptr, fresh);
    const char* const notInitialized = "This graphics device has not been initialized yet";
    const char* const noFrame = "Unable to draw if the rendering is not started before";
    for (const auto& draw : draws) {
        SCOPED_TRACE(draw.first);
        const size_t before = m_x11->countInLog(notInitialized);
        draw.second(fresh);
        EXPECT_EQ(before + 1, m_x11->countInLog(notInitialized));
        const size_t beforeFrame = m_x11->countInLog(noFrame);
        draw.second(m_device);
        EXPECT_EQ(beforeFrame + 1, m_x11->countInLog(noFrame));
    }
    fresh->release();
    // Nothing was made for them.
    EXPECT_EQ(VK_NULL_HANDLE, m_device->m_vkFilterDescriptorPool);
    EXPECT_EQ(VK_NULL_HANDLE, m_device->m_vkColorMaskPipeline);
    EXPECT_TRUE(m_device->m_filterCommandBuffers.isEmpty());
}

// Takes the transfer-source ability away from the surface and expects the blur alone to be
// refused, inside a frame that still ends normally.
TEST_F(VulkanFilterDrawsTest, BlurWithoutTransferSourceWarnsAndChangesNothing)
{
    installForwardingHooks();
    ASSERT_TRUE(beginFrame());
    // Cleared once the frame is open and before the blur, the only draw here, reads it.
    m_device->m_surfaceSupportsTransferSource = 0;
    m_device->drawFilterGaussianBlur(4.0f);
    EXPECT_EQ(1u, m_x11->countInLog(
                      "The Vulkan framebuffer does not support transfer-source operations; Gaussian blur is unavailable"));
    EXPECT_TRUE(filterDraws().empty());
    EXPECT_EQ(nullptr, m_device->m_blurScratchTexture);
    // No filter was drawn before in this test, so a null pipeline shows that the surface is
    // checked before the filter resources are made.
    EXPECT_EQ(VK_NULL_HANDLE, m_device->m_vkGaussianBlurPipeline);
    endFrame();
}

// The blur reads a copy of the framebuffer. This checks that the copy's texture has the surface's
// size and format, is reused within a frame, and is replaced after a resize.
TEST_F(VulkanFilterDrawsTest, BlurCopyTargetFollowsTheSurface)
{
    installForwardingHooks();
    ASSERT_TRUE(beginFrame());
    m_device->drawFilterGaussianBlur(2.0f);
    VulkanImageTexture2D* first = m_device->m_blurScratchTexture;
    ASSERT_NE(nullptr, first) << logText();
    EXPECT_EQ(160u, first->getWidth());
    EXPECT_EQ(120u, first->getHeight());
    EXPECT_EQ(m_device->m_swapchainFormat, m_device->m_blurScratchFormat);
    // After the copy the texture has to be in the layout in which the blur's shader samples it.
    EXPECT_EQ(uint32_t(VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL), first->m_vkImageLayout);
    // A second blur of the same frame copies into the same target.
    m_device->drawFilterGaussianBlur(2.0f);
    EXPECT_EQ(first, m_device->m_blurScratchTexture);
    EXPECT_EQ(2u, filterDraws().size());
    endFrame();

    m_x11->m_window->setSize(RectSize<double>(210, 140), 0);
    // The resize reaches the program as a window event, so events are pumped until the new width
    // shows. Beginning the frame earlier could still use the old 160 by 120.
    ASSERT_TRUE(m_x11->pumpUntil([&] { return m_x11->m_window->getRect().width == 210; })) << logText();
    ASSERT_TRUE(beginFrame());
    m_device->drawFilterGaussianBlur(2.0f);
    // The new target is judged by its size and not by comparing pointers, since a new object may
    // be given the address of a freed one.
    VulkanImageTexture2D* second = m_device->m_blurScratchTexture;
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(210u, second->getWidth());
    EXPECT_EQ(140u, second->getHeight());
    const std::vector<VkCommandBuffer> draws = filterDraws();
    ASSERT_EQ(1u, draws.size());
    const std::vector<RecordedCall> pushes = callsNamed(draws[0], "vkCmdPushConstants");
    ASSERT_EQ(1u, pushes.size());
    // The pushed texel size has to follow too: 1/210 and 1/140 in place of 1/160 and 1/120.
    EXPECT_FLOAT_EQ(1.0f / 210, pushes[0].real(0));
    EXPECT_FLOAT_EQ(1.0f / 140, pushes[0].real(1));
    endFrame();
}

// During a drag resize the frame is rendered to the device's own images, and the blur has to work
// from those as well.
TEST_F(VulkanFilterDrawsTest, BlurWhileDragResizingCopiesTheDeviceImage)
{
    installForwardingHooks();
    vek::Window* window = dynamic_cast<vek::Window*>(m_x11->m_window);
    ASSERT_NE(nullptr, window);
    // Set before beginFrame(), which decides where the frame is rendered. The check on
    // m_renderToDeviceImages confirms that the frame took this path.
    window->m_dragResized = 1;
    ASSERT_TRUE(beginFrame());
    ASSERT_EQ(1, m_device->m_renderToDeviceImages);
    m_device->drawFilterGaussianBlur(3.0f);
    EXPECT_EQ(1u, filterDraws().size());
    endFrame();
    window->m_dragResized = 0;
}

// Lets the allocation, the beginning and the ending of the draw's command buffer fail in turn.
// Each failure must drop the draw silently and leak nothing.
TEST_F(VulkanFilterDrawsTest, FailedSecondaryCommandBufferDrawsNothingAndLogsNothing)
{
    vek_test::RecordHooks& hooks = installForwardingHooks();
    const char* const failures[] = {"vkAllocateCommandBuffersSecondary", "vkBeginCommandBufferSecondary",
                                    "vkEndCommandBuffer"};
    for (const char* failure : failures) {
        SCOPED_TRACE(failure);
        ASSERT_TRUE(beginFrame());
        const size_t secondaries = hooks.m_secondaryCommandBuffers.size();
        // Both counts are taken after beginFrame(), which itself frees command buffers of the
        // frame before.
        const size_t freed = hooks.m_freedCommandBuffers.size();
        const std::string logBefore = logText();
        hooks.m_failures[failure] = VK_ERROR_OUT_OF_HOST_MEMORY;
        m_device->drawFilterColorMask(ColorRGBA<float>(1, 0, 0, 0.5f));
        // The failure is lifted before endFrame(), which needs working command buffer calls to
        // finish the frame itself.
        hooks.m_failures.clear();
        // Comparing the whole log shows that no line of any kind was added, not just that one
        // known warning is missing.
        EXPECT_EQ(logBefore, logText());
        EXPECT_TRUE(filterDraws().empty());
        EXPECT_TRUE(m_device->m_filterCommandBuffers.isEmpty());
        // A command buffer that was allocated is freed again at once.
        EXPECT_EQ(hooks.m_secondaryCommandBuffers.size() - secondaries, hooks.m_freedCommandBuffers.size() - freed);
        endFrame();
    }
}

// Calls recordFilterDraw() directly, as the public draws push only sizes that fit.
TEST_F(VulkanFilterDrawsTest, RecordFilterDrawRefusesPushesBeyondTheRange)
{
    installForwardingHooks();
    ASSERT_TRUE(beginFrame());
    // A direct call skips the set-up that a filter draw does first, so the pipeline is made here.
    ASSERT_EQ(1, m_device->initFilterResources()) << logText();
    // Ten floats are 40 bytes, more than the largest size tried, so each size in the table stays
    // inside the array.
    const float values[10] = {};
    struct Case {
        uint32_t m_size;
        size_t m_draws;
    };
    // 32 is the limit itself and passes. 36 is a multiple of 4 but too large, and 6 is small
    // enough but no multiple of 4. 16 shows that recording still works after refusals. The running
    // total goes 1, 1, 1, 2.
    const Case cases[] = {{32, 1}, {36, 0}, {6, 0}, {16, 1}};
    size_t draws = 0;
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.m_size);
        m_device->recordFilterDraw(m_device->m_vkColorMaskPipeline, VK_NULL_HANDLE, values, entry.m_size, 0);
        draws += entry.m_draws;
        EXPECT_EQ(draws, filterDraws().size());
    }
    EXPECT_EQ(2u, m_x11->countInLog("bytes to a filter pipeline (at most 32, a multiple of 4)"));
    endFrame();
}

// Uses up the descriptor sets first, to see how far a blur gets without one.
TEST_F(VulkanFilterDrawsTest, BlurWithoutADescriptorSetLeavesTheCopyTargetAlone)
{
    installForwardingHooks();
    VulkanImageTexture2D* texture = colorTexture(2, 2, g_filterDrawsWhite);
    ASSERT_NE(nullptr, texture);
    ASSERT_TRUE(beginFrame());
    for (int i = 0; i < 128; ++i) {
        m_device->drawFilterImageMask(texture, 1.0f);
    }
    ASSERT_EQ(128u, filterDraws().size());
    m_device->drawFilterGaussianBlur(3.0f);
    EXPECT_EQ(1u, m_x11->countInLog("Vulkan transition filter descriptor pool is exhausted for this frame"));
    EXPECT_EQ(128u, filterDraws().size());
    // The copy target exists although the blur was refused, so it is made before the set is asked
    // for. The copy comes only after a set was obtained.
    ASSERT_NE(nullptr, m_device->m_blurScratchTexture);
    // Its layout stays the one it had: nothing was copied into it.
    EXPECT_EQ(uint32_t(VK_IMAGE_LAYOUT_UNDEFINED), m_device->m_blurScratchTexture->m_vkImageLayout);
    endFrame();
}

}  // namespace test_vulkan_filter_draws
