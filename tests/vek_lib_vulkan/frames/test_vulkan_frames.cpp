// The frame sequence on lavapipe in a real X11 window: clears reach the
// window, resizes rebuild the surface, the state checks refuse, and failed
// or suboptimal acquires, submits and presents leave the next frame working.
// Any validation error (leaks at device destruction included) fails a test.
#include <gtest/gtest.h>

#include "vek_common/geometry/vek_rect.h"
#include "vek_common/rendering/vek_i_device_drawables.h"
#include "vek_lib_vulkan/frames/vek_test_vulkan_frames_setup.h"
#include "vek_system/display/vek_window.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_buffer.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_readback.h"
#include "vek_common/picture/vek_i_image.h"

#include <string>
#include <vector>

namespace {

using vek::ColorRGBA;
using vek_test::VulkanFramesTest;

// Adds nothing to the fixture; it gives the tests that run on the driver's own entry points a
// suite name of their own.
class VulkanFrameSequenceTest : public VulkanFramesTest {};

TEST_F(VulkanFrameSequenceTest, ClearColourFillsTheWindowWithOpaqueColour)
{
    struct Case {
        ColorRGBA<float> m_color;
    };
    // Alpha is never written: 0.5 and 0 clear like 1.
    const Case cases[] = {
        {ColorRGBA<float>(1.0f, 0.0f, 0.0f, 0.5f)},
        {ColorRGBA<float>(0.0f, 1.0f, 0.0f, 1.0f)},
        {ColorRGBA<float>(0.2f, 0.4f, 0.6f, 0.0f)},
    };
    // The frames follow each other on one device, so each colour also has to replace the one
    // before it. The points are the four corners and the centre; 159 and 119 are the last column
    // and row of a 160 x 120 window, where a clear that is one pixel short would show.
    for (const Case& c : cases) {
        ASSERT_TRUE(renderFrame(c.m_color)) << logText();
        const int points[][2] = {{0, 0}, {159, 0}, {80, 60}, {0, 119}, {159, 119}};
        for (const auto& point : points) {
            EXPECT_TRUE(windowShows(point[0], point[1], c.m_color))
                << c.m_color.r << "," << c.m_color.g << "," << c.m_color.b;
        }
    }
    EXPECT_EQ(160u, m_device->m_surfaceWidth);
    EXPECT_EQ(120u, m_device->m_surfaceHeight);
    EXPECT_EQ(0, m_device->m_frameRenderingStarted);
}

TEST_F(VulkanFrameSequenceTest, UnchangedWindowKeepsTheSwapchain)
{
    // Prepared by hand to get at the handles before a frame is drawn. renderFrame prepares again,
    // and equal handles afterwards show that this second prepare rebuilt nothing.
    ASSERT_TRUE(m_device->prepareForRendering()) << logText();
    const VkSwapchainKHR swapchain = m_device->m_vkSwapchain;
    const VkRenderPass renderPass = m_device->m_vkWindowRenderPass;
    ASSERT_NE(VK_NULL_HANDLE, swapchain);
    ASSERT_TRUE(renderFrame(ColorRGBA<float>(0.0f, 0.0f, 1.0f, 1.0f))) << logText();
    EXPECT_EQ(swapchain, m_device->m_vkSwapchain);
    EXPECT_EQ(renderPass, m_device->m_vkWindowRenderPass);
    EXPECT_DOUBLE_EQ(160.0, m_drawable->m_windowRect.width);
    EXPECT_DOUBLE_EQ(120.0, m_drawable->m_windowRect.height);
}

TEST_F(VulkanFrameSequenceTest, ResizedWindowGetsTheNewExtentAtTheNextFrame)
{
    const ColorRGBA<float> before(0.0f, 1.0f, 0.0f, 1.0f);
    ASSERT_TRUE(renderFrame(before)) << logText();
    const VkSwapchainKHR swapchain = m_device->m_vkSwapchain;
    const VkRenderPass renderPass = m_device->m_vkWindowRenderPass;

    m_x11->m_window->setSize(vek::RectSize<double>(210, 140), 0);
    // The X server applies a new size asynchronously. Without waiting for the window's own
    // rectangle to follow, the next frame could still be prepared for 160 x 120.
    ASSERT_TRUE(m_x11->pumpUntil([&] { return m_x11->m_window->getRect().width == 210; })) << logText();
    const ColorRGBA<float> after(1.0f, 0.0f, 1.0f, 1.0f);
    ASSERT_TRUE(renderFrame(after)) << logText();
    EXPECT_EQ(210u, m_device->m_surfaceWidth);
    EXPECT_EQ(140u, m_device->m_surfaceHeight);
    EXPECT_DOUBLE_EQ(210.0, m_drawable->m_windowRect.width);
    EXPECT_NE(swapchain, m_device->m_vkSwapchain);
    // The surface format did not change: the render pass is kept.
    EXPECT_EQ(renderPass, m_device->m_vkWindowRenderPass);
    // The point (205, 135) lies outside the old 160 x 120 area, so it can show the colour only if
    // the frame was rendered at the new extent.
    EXPECT_TRUE(windowShows(205, 135, after));
    EXPECT_TRUE(windowShows(0, 0, after));
}

TEST_F(VulkanFrameSequenceTest, RefusalsLeaveTheFrameStateAlone)
{
    // Begin twice: the first frame stays open and still ends.
    ASSERT_TRUE(m_device->prepareForRendering()) << logText();
    ASSERT_TRUE(m_device->beginFrameRendering(ColorRGBA<float>(0, 0, 0, 1), 1.0f)) << logText();
    // The refused call must not touch the open frame: the flag stays 1 and the single end that
    // follows brings it to 0.
    EXPECT_FALSE(m_device->beginFrameRendering(ColorRGBA<float>(0, 0, 0, 1), 1.0f));
    EXPECT_EQ(1u, m_x11->countInLog("This function cannot be called if the rendering already started"));
    EXPECT_EQ(1, m_device->m_frameRenderingStarted);
    m_device->endFrameRendering(1);
    EXPECT_EQ(0, m_device->m_frameRenderingStarted);

    // No frame is open any more, so this end only logs its warning.
    m_device->endFrameRendering(1);
    EXPECT_EQ(1u, m_x11->countInLog("The rendering didn't started at all, unable to end"));

    // An offscreen drawable is stored but cannot be prepared.
    vek::IDeviceDrawable* offscreen = m_device->createOffscreenDrawable(64, 32, vek::VEK_PIXEL_FORMAT_RGBA_32);
    ASSERT_NE(nullptr, offscreen);
    // Setting the drawable succeeds for an offscreen one and for null alike; the refusal comes
    // from prepareForRendering, with a different message for each.
    ASSERT_EQ(1, m_device->setDrawableForRendering(offscreen));
    EXPECT_FALSE(m_device->prepareForRendering());
    EXPECT_EQ(1u, m_x11->countInLog("is not a vulkan drawable, unable to update vulkan context"));
    ASSERT_EQ(1, m_device->setDrawableForRendering(nullptr));
    EXPECT_FALSE(m_device->prepareForRendering());
    EXPECT_EQ(1u, m_x11->countInLog("Cannot prepare for rendering with NULL drawable"));
    offscreen->release();

    // Without a prepared surface no frame begins.
    ASSERT_EQ(1, m_device->setDrawableForRendering(m_drawable));
    // The flag marks the surface as out of date, which is enough for beginFrameRendering to
    // refuse. renderFrame then works because it prepares first, and the prepare carries out the
    // rebuild.
    m_device->m_surfaceRebuildWanted = 1;
    EXPECT_FALSE(m_device->beginFrameRendering(ColorRGBA<float>(0, 0, 0, 1), 1.0f));
    EXPECT_TRUE(renderFrame(ColorRGBA<float>(0.5f, 0.5f, 0.5f, 1.0f))) << logText();
}

// Entry points that fail or answer suboptimal for a number of calls, then
// behave; the real ones are kept from the device's table.
struct FrameCallSeam {
    // Copied from the device before its table is changed, so the replacements can pass calls on
    // without reaching themselves.
    vek::VulkanDeviceEntryPoints m_real;
    // Each of these counters holds how many of the next calls get the altered answer. A call that
    // uses it counts it down, and at 0 calls go through unchanged.
    int m_failAcquires = 0;
    int m_suboptimalAcquires = 0;
    int m_failSubmits = 0;
    int m_suboptimalPresents = 0;
    // Counts each acquire call, the failed ones included, so a test can tell whether the device
    // tried again.
    int m_acquires = 0;
    // Surface objects whose next creation fails.
    int m_failFramebuffers = 0;
    int m_failRenderPasses = 0;
    int m_failSamplers = 0;
    int m_failImages = 0;
    // One letter per submission: F the frame's, o any other.
    std::string m_submitKinds;
};

// Vulkan entry points take no user pointer, so the replacements reach their state through this one
// object. It outlives each test and is therefore reset in SetUp.
FrameCallSeam& frameCallSeam()
{
    static FrameCallSeam s_seam;
    return s_seam;
}

VKAPI_ATTR VkResult VKAPI_CALL frameSeamAcquire(VkDevice p_device, VkSwapchainKHR p_swapchain, uint64_t p_timeout,
                                                VkSemaphore p_semaphore, VkFence p_fence, uint32_t* p_index)
{
    // A failed acquire returns before the driver is called: no image is taken, and neither the
    // semaphore nor the fence will be signalled. The device must not wait for them afterwards.
    FrameCallSeam& seam = frameCallSeam();
    ++seam.m_acquires;
    if (seam.m_failAcquires > 0) {
        --seam.m_failAcquires;
        return VK_ERROR_DEVICE_LOST;
    }
    const VkResult result = seam.m_real.vkAcquireNextImageKHR(p_device, p_swapchain, p_timeout, p_semaphore, p_fence,
                                                              p_index);
    // The driver has really acquired an image here and will signal the semaphore; just the result
    // is changed. The device therefore has a pending semaphore to deal with, as after a true
    // suboptimal answer. Other results of the driver pass unchanged and use up no count.
    if (result == VK_SUCCESS && seam.m_suboptimalAcquires > 0) {
        --seam.m_suboptimalAcquires;
        return VK_SUBOPTIMAL_KHR;
    }
    return result;
}

VKAPI_ATTR VkResult VKAPI_CALL frameSeamSubmit(VkQueue p_queue, uint32_t p_count, const VkSubmitInfo* p_submits,
                                               VkFence p_fence)
{
    // One submit info with one signal semaphore is taken as the frame's submission; an upload
    // without a semaphore gets an 'o'. The letter is written before the failure is decided, so a
    // failed submission is listed too.
    FrameCallSeam& seam = frameCallSeam();
    seam.m_submitKinds.push_back(p_count == 1 && p_submits[0].signalSemaphoreCount == 1 ? 'F' : 'o');
    // Only the frame's submission (it signals a semaphore) fails.
    if (seam.m_failSubmits > 0 && p_count == 1 && p_submits[0].signalSemaphoreCount == 1) {
        // The driver does not see this submission, so p_fence stays unsignalled. A device that
        // reset the fence and then waited for it in the next frame would hang.
        --seam.m_failSubmits;
        return VK_ERROR_OUT_OF_DEVICE_MEMORY;
    }
    return seam.m_real.vkQueueSubmit(p_queue, p_count, p_submits, p_fence);
}

VKAPI_ATTR VkResult VKAPI_CALL frameSeamPresent(VkQueue p_queue, const VkPresentInfoKHR* p_info)
{
    // The present is carried out first, so the image does reach the window even when the answer is
    // turned into suboptimal.
    FrameCallSeam& seam = frameCallSeam();
    const VkResult result = seam.m_real.vkQueuePresentKHR(p_queue, p_info);
    if (result == VK_SUCCESS && seam.m_suboptimalPresents > 0) {
        --seam.m_suboptimalPresents;
        return VK_SUBOPTIMAL_KHR;
    }
    return result;
}

// Fails the call when p_counter is above 0 (and counts it down).
#define VEK_TEST_FRAME_SEAM_CREATE(p_name, p_counter, p_info, p_handle)                                 \
    VKAPI_ATTR VkResult VKAPI_CALL frameSeam##p_name(VkDevice p_device, const p_info* p_createInfo,     \
                                                     const VkAllocationCallbacks* p_allocator,          \
                                                     p_handle* p_made)                                  \
    {                                                                                                   \
        FrameCallSeam& seam = frameCallSeam();                                                          \
        if (seam.p_counter > 0) {                                                                       \
            --seam.p_counter;                                                                           \
            return VK_ERROR_OUT_OF_DEVICE_MEMORY;                                                       \
        }                                                                                               \
        return seam.m_real.vk##p_name(p_device, p_createInfo, p_allocator, p_made);                     \
    }

// Makes frameSeamCreateFramebuffer, which calls vkCreateFramebuffer of the saved table; the lines
// below do the same for the other objects. A failed creation leaves the output handle as the
// caller had it.
VEK_TEST_FRAME_SEAM_CREATE(CreateFramebuffer, m_failFramebuffers, VkFramebufferCreateInfo, VkFramebuffer)
VEK_TEST_FRAME_SEAM_CREATE(CreateRenderPass, m_failRenderPasses, VkRenderPassCreateInfo, VkRenderPass)
VEK_TEST_FRAME_SEAM_CREATE(CreateSampler, m_failSamplers, VkSamplerCreateInfo, VkSampler)
VEK_TEST_FRAME_SEAM_CREATE(CreateImage, m_failImages, VkImageCreateInfo, VkImage)

class VulkanFrameFailureTest : public VulkanFramesTest {
protected:
    void SetUp() override
    {
        // The base SetUp may skip or fail and return without a usable device, so that is checked
        // before the device's table is touched.
        VulkanFramesTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        FrameCallSeam& seam = frameCallSeam();
        // Resetting clears counters left over by an earlier test. It has to come before the table
        // is copied, because it empties m_real as well.
        seam = FrameCallSeam();
        seam.m_real = m_device->m_vk;
        m_device->m_vk.vkAcquireNextImageKHR = &frameSeamAcquire;
        m_device->m_vk.vkQueueSubmit = &frameSeamSubmit;
        m_device->m_vk.vkQueuePresentKHR = &frameSeamPresent;
        m_device->m_vk.vkCreateFramebuffer = &frameSeamCreateFramebuffer;
        m_device->m_vk.vkCreateRenderPass = &frameSeamCreateRenderPass;
        m_device->m_vk.vkCreateSampler = &frameSeamCreateSampler;
        m_device->m_vk.vkCreateImage = &frameSeamCreateImage;
    }
};

TEST_F(VulkanFrameFailureTest, FailedAcquireOrSubmitLeavesTheNextFrameWorking)
{
    struct Case {
        const char* m_name;
        // A pointer to member, so that each row of the table names the counter it sets to 1.
        int FrameCallSeam::*m_counter;
        const char* m_warning;
        // A failed acquire shows at the begin, whereas a failed submit happens at the end of a
        // frame that began normally.
        bool m_beginFails;
    };
    const Case cases[] = {
        {"acquire", &FrameCallSeam::m_failAcquires, "Unable to acquire next image with error: 0x", true},
        {"submit", &FrameCallSeam::m_failSubmits, "vkQueueSubmit returned error: 0x", false},
    };
    const ColorRGBA<float> colors[] = {ColorRGBA<float>(1.0f, 1.0f, 0.0f, 1.0f),
                                       ColorRGBA<float>(0.0f, 1.0f, 1.0f, 1.0f)};
    int index = 0;
    for (const Case& c : cases) {
        // One failure for this case. It is used up by the broken frame, so the frame rendered
        // afterwards meets the real entry points.
        frameCallSeam().*(c.m_counter) = 1;
        ASSERT_TRUE(m_device->prepareForRendering()) << c.m_name << logText();
        const bool begun = m_device->beginFrameRendering(ColorRGBA<float>(0, 0, 0, 1), 1.0f);
        EXPECT_EQ(!c.m_beginFails, begun) << c.m_name;
        // After a refused begin there is no frame to end, and ending it would only add a warning
        // of its own.
        if (begun) {
            m_device->endFrameRendering(1);
        }
        // The log grows over both cases, but each case has a text of its own, so the count stays
        // at 1.
        EXPECT_EQ(1u, m_x11->countInLog(c.m_warning)) << c.m_name << logText();
        EXPECT_EQ(0, m_device->m_frameRenderingStarted) << c.m_name;
        // The next frame neither hangs on the fence nor trips the validation.
        ASSERT_TRUE(renderFrame(colors[index])) << c.m_name << logText();
        EXPECT_TRUE(windowShows(80, 60, colors[index])) << c.m_name;
        ++index;
    }
}

TEST_F(VulkanFrameFailureTest, SuboptimalAcquireRebuildsBeforeTheFrame)
{
    ASSERT_TRUE(m_device->prepareForRendering()) << logText();
    // The swapchain before the rebuild, for the comparison below.
    const VkSwapchainKHR swapchain = m_device->m_vkSwapchain;
    frameCallSeam().m_suboptimalAcquires = 1;
    const ColorRGBA<float> color(0.8f, 0.2f, 0.0f, 1.0f);
    ASSERT_TRUE(renderFrame(color)) << logText();
    // The first acquire answers suboptimal, the device rebuilds the swapchain, and the second
    // acquire succeeds within the same frame.
    EXPECT_EQ(2, frameCallSeam().m_acquires);
    EXPECT_NE(swapchain, m_device->m_vkSwapchain);
    EXPECT_TRUE(windowShows(10, 10, color));

    // Suboptimal again on the retry: the frame fails, the next one renders.
    frameCallSeam().m_suboptimalAcquires = 2;
    // Both the acquire and its retry use up a count, 2 to 1 to 0. The device gives up after the
    // one retry, and the frame after this one finds the counter at 0.
    EXPECT_FALSE(renderFrame(color));
    // 0x3B9ACDEB is 1000001003, the value of VK_SUBOPTIMAL_KHR, so the log shows the result of the
    // retry.
    EXPECT_EQ(1u, m_x11->countInLog("Unable to acquire next image with error: 0x3B9ACDEB"));
    ASSERT_TRUE(renderFrame(ColorRGBA<float>(0.0f, 0.0f, 0.0f, 1.0f))) << logText();
}

TEST_F(VulkanFrameFailureTest, SuboptimalPresentCountsAsPresentedAndRebuildsAtTheNextPrepare)
{
    frameCallSeam().m_suboptimalPresents = 1;
    const ColorRGBA<float> color(0.0f, 0.4f, 0.8f, 1.0f);
    ASSERT_TRUE(renderFrame(color)) << logText();
    // Suboptimal is a success code in Vulkan: the image was presented, so no warning may appear
    // and the window must show the colour.
    EXPECT_EQ(0u, m_x11->countInLog("Unable to enqueue present"));
    EXPECT_TRUE(windowShows(80, 60, color));
    EXPECT_EQ(1, m_device->m_surfaceRebuildWanted);
    // Still the swapchain of the first frame, as the present only sets the flag. The prepare of
    // the second frame replaces it and clears the flag.
    const VkSwapchainKHR swapchain = m_device->m_vkSwapchain;
    ASSERT_TRUE(renderFrame(color)) << logText();
    EXPECT_NE(swapchain, m_device->m_vkSwapchain);
    EXPECT_EQ(0, m_device->m_surfaceRebuildWanted);
}

}  // namespace

namespace {

using vek::ColorRGBA;
using vek_test::VulkanFramesTest;

class VulkanDragResizeTest : public VulkanFramesTest {};

// While the window is drag-resized (its flag set through the window
// class, as the left-button handling sets it) the frame goes to the window
// through its own drawing; the swapchain comes back when the drag ends.
TEST_F(VulkanDragResizeTest, FramesReachTheWindowWithoutSwapchainWhileDragging)
{
    // The drag flag belongs to the window class and is out of reach through the interface.
    vek::Window* window = dynamic_cast<vek::Window*>(m_x11->m_window);
    ASSERT_NE(nullptr, window);
    // An ordinary frame first, so that there is a swapchain for the drag mode to give up.
    ASSERT_TRUE(renderFrame(ColorRGBA<float>(0.0f, 0.0f, 0.0f, 1.0f))) << logText();
    m_x11->m_window->setSize(vek::RectSize<double>(190, 130), 0);
    ASSERT_TRUE(m_x11->pumpUntil([&] { return m_x11->m_window->getRect().width == 190; })) << logText();
    // Set after the events are handled: without a held button the window's
    // event handling ends the drag.
    window->m_dragResized = 1;

    const ColorRGBA<float> dragging(0.0f, 0.6f, 0.2f, 1.0f);
    ASSERT_TRUE(renderFrame(dragging)) << logText();
    EXPECT_EQ(1, m_device->m_renderToDeviceImages);
    EXPECT_EQ(VK_NULL_HANDLE, m_device->m_vkSwapchain);
    EXPECT_EQ(190u, m_device->m_surfaceWidth);
    // A point outside the original 160 x 120 area: the device images were made for the size the
    // window has during the drag.
    EXPECT_TRUE(windowShows(185, 125, dragging));
    EXPECT_TRUE(windowShows(0, 0, dragging));
    // With null as argument the device makes the image, and the test has to release it.
    vek::IImage* captured = m_device->captureFramebufferToImage(nullptr);
    EXPECT_TRUE(vek_test::captureIs(captured, 190, 130, dragging));
    if (captured != nullptr) {
        captured->release();
    }
    // A second frame in the same mode keeps the image.
    window->m_dragResized = 1;
    // The device's own image stands in for the swapchain's here. The same handle after another
    // frame shows that it was not made anew.
    const VkImage image = m_device->m_swapchainImages[0].m_ownImage;
    ASSERT_TRUE(renderFrame(dragging)) << logText();
    EXPECT_EQ(image, m_device->m_swapchainImages[0].m_ownImage);

    // Clearing the flag is all that ends the mode; the next prepare has to switch back and create
    // a swapchain again.
    window->m_dragResized = 0;
    const ColorRGBA<float> after(0.9f, 0.1f, 0.1f, 1.0f);
    ASSERT_TRUE(renderFrame(after)) << logText();
    EXPECT_EQ(0, m_device->m_renderToDeviceImages);
    EXPECT_NE(VK_NULL_HANDLE, m_device->m_vkSwapchain);
    EXPECT_TRUE(windowShows(100, 100, after));
}

// A rebuild that stops part-way leaves nothing to leak or to destroy twice:
// the next rebuild goes through and the frame renders.
TEST_F(VulkanFrameFailureTest, HalfFailedRebuildIsRepairedByTheNextOne)
{
    struct Case {
        const char* m_name;
        int FrameCallSeam::*m_counter;
        const char* m_warning;
        // True where the failing call is reached only if the surface format differs from the
        // remembered one.
        bool m_formatChange;
    };
    const Case cases[] = {
        {"framebuffer", &FrameCallSeam::m_failFramebuffers, "vkCreateFramebuffer returned error: 0x", false},
        {"sampler", &FrameCallSeam::m_failSamplers, "vkCreateSampler for FontSampler returned error: 0x", false},
        {"colour attachment", &FrameCallSeam::m_failImages, "vkCreateImage returned error: 0x", false},
        {"render pass", &FrameCallSeam::m_failRenderPasses, "vkCreateRenderPass returned error: 0x", true},
    };
    const ColorRGBA<float> color(0.3f, 0.3f, 0.9f, 1.0f);
    // A complete frame first, so the failing rebuild has older objects to take down and not just
    // empty handles.
    ASSERT_TRUE(renderFrame(ColorRGBA<float>(0, 0, 0, 1))) << logText();
    for (const Case& c : cases) {
        frameCallSeam().*(c.m_counter) = 1;
        // Asks for a rebuild although the window has not changed; otherwise the prepare would keep
        // the surface and not call the failing entry point.
        m_device->m_surfaceRebuildWanted = 1;
        if (c.m_formatChange) {
            // With an unchanged format the render pass is kept. Format 0 is VK_FORMAT_UNDEFINED,
            // which no surface uses, so the rebuild has to create a new pass and meets the
            // failure.
            m_device->m_swapchainFormat = 0;
        }
        EXPECT_FALSE(m_device->prepareForRendering()) << c.m_name;
        EXPECT_EQ(1u, m_x11->countInLog(c.m_warning)) << c.m_name << logText();
        // After the half-done rebuild the surface must still count as unprepared; a begin that
        // went ahead would use objects that were not made.
        EXPECT_FALSE(m_device->beginFrameRendering(color, 1.0f)) << c.m_name;
        ASSERT_TRUE(renderFrame(color)) << c.m_name << logText();
        EXPECT_TRUE(windowShows(80, 60, color)) << c.m_name;
    }
}

TEST_F(VulkanFrameFailureTest, MissingDepthFormatFailsTheRebuild)
{
    // No Vulkan format has 3 stencil bits, so the search for a depth-stencil format finds nothing.
    m_device->m_settings.m_stencilBits = 3;
    EXPECT_FALSE(m_device->prepareForRendering());
    EXPECT_EQ(1u, m_x11->countInLog("No depth-stencil format has 32 depth bits and 3 stencil bits"));
    // 0 is VK_FORMAT_UNDEFINED: the failed search leaves no format behind, and with 8 stencil bits
    // the next prepare searches again.
    EXPECT_EQ(0u, m_device->m_depthFormat);
    m_device->m_settings.m_stencilBits = 8;
    ASSERT_TRUE(renderFrame(ColorRGBA<float>(1, 1, 1, 1))) << logText();
    EXPECT_NE(0u, m_device->m_depthFormat);
}

// Uploads made before a frame have run when it begins; uploads made while it
// is open run in their own submission ahead of the frame's.
TEST_F(VulkanFrameFailureTest, UploadsRunAheadOfTheFrameThatFollowsThem)
{
    // The transfer source usage is what allows the contents to be read back at the end of the
    // test.
    vek::VulkanBuffer* buffer = m_device->createVulkanBuffer(
        VK_BUFFER_USAGE_STORAGE_BUFFER_BIT | VK_BUFFER_USAGE_TRANSFER_SRC_BIT, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT);
    ASSERT_NE(nullptr, buffer);
    ASSERT_TRUE(buffer->resize(16));
    std::vector<uint8_t> before(16), during(16);
    // The first pattern runs from 1 to 16, the second from 200 down to 185. They differ in each
    // byte, so the readback shows which upload ran last.
    for (size_t i = 0; i < 16; ++i) {
        before[i] = uint8_t(i + 1);
        during[i] = uint8_t(200 - i);
    }
    ASSERT_TRUE(m_device->prepareForRendering()) << logText();
    // Written after the prepare and before the begin, so this upload is still waiting when the
    // frame begins.
    ASSERT_TRUE(buffer->writeWithStagingBuffer(0, 16, before.data()));
    // Leaves out whatever the preparation submitted; the letters below start with the begin.
    frameCallSeam().m_submitKinds.clear();
    ASSERT_TRUE(m_device->beginFrameRendering(ColorRGBA<float>(0, 0, 0, 1), 1.0f)) << logText();
    // The begin has submitted the waiting upload by itself, and the null upload command buffer
    // shows that nothing is left in recording.
    EXPECT_EQ("o", frameCallSeam().m_submitKinds);
    EXPECT_EQ(VK_NULL_HANDLE, m_device->m_vkUploadCommandBuffer);
    ASSERT_TRUE(buffer->writeWithStagingBuffer(0, 16, during.data()));
    m_device->endFrameRendering(1);
    // The list goes on from the begin: 'o' for the first upload, 'o' for the one written during
    // the frame, then 'F'. The second upload comes before the frame that may read it.
    EXPECT_EQ("ooF", frameCallSeam().m_submitKinds);
    EXPECT_EQ(VK_NULL_HANDLE, m_device->m_vkUploadCommandBuffer);
    // Both uploads write the same 16 bytes, so the later one has to be the one that stays.
    EXPECT_EQ(during, vek_test::readBackBuffer(m_device, buffer->m_buffer, 16));
    buffer->release();
}

TEST_F(VulkanFrameFailureTest, CaptureReadsTheLastPresentedFrame)
{
    // The drawable has not been rendered yet, so there is nothing to read: the result is null and
    // a warning.
    EXPECT_EQ(nullptr, m_device->captureFramebufferToImage(nullptr));
    EXPECT_EQ(1u, m_x11->countInLog("There is no finished frame to capture"));

    const ColorRGBA<float> color(0.25f, 0.5f, 0.75f, 0.5f);
    ASSERT_TRUE(renderFrame(color)) << logText();
    vek::IImage* image = m_device->captureFramebufferToImage(nullptr);
    EXPECT_TRUE(vek_test::captureIs(image, 160, 120, color));
    // Into a given image, after a resize.
    m_x11->m_window->setSize(vek::RectSize<double>(130, 110), 0);
    ASSERT_TRUE(m_x11->pumpUntil([&] { return m_x11->m_window->getRect().width == 130; })) << logText();
    const ColorRGBA<float> second(1.0f, 0.5f, 0.0f, 1.0f);
    ASSERT_TRUE(renderFrame(second)) << logText();
    // The image still has the 160 x 120 layout of the first capture and is set up for 130 x 110
    // before the device writes into it. The same pointer comes back, so the test still has one
    // image to release.
    if (image != nullptr) {
        image->init(130, 110, 0, vek::VEK_PIXEL_FORMAT_RGBA_32, vek::VEK_COLOR_SPACE_RGB,
                    static_cast<vek::PixelFormatEnum>(0), 0);
        EXPECT_EQ(image, m_device->captureFramebufferToImage(image));
        EXPECT_TRUE(vek_test::captureIs(image, 130, 110, second));
        image->release();
    }

    // A failed copy leaves nothing behind (the validation layer reports
    // leaks when the device ends); the next capture works.
    frameCallSeam().m_failImages = 1;
    // The copy goes through an image of its own, whose creation fails once. No frame is rendered
    // in between, so the next capture also shows that the last frame is still readable.
    EXPECT_EQ(nullptr, m_device->captureFramebufferToImage(nullptr));
    EXPECT_EQ(1u, m_x11->countInLog("vkCreateImage returned error: 0x"));
    image = m_device->captureFramebufferToImage(nullptr);
    EXPECT_TRUE(vek_test::captureIs(image, 130, 110, second));
    if (image != nullptr) {
        image->release();
    }

    vek::IDeviceDrawable* offscreen = m_device->createOffscreenDrawable(8, 8, vek::VEK_PIXEL_FORMAT_RGBA_32);
    ASSERT_EQ(1, m_device->setDrawableForRendering(offscreen));
    EXPECT_EQ(nullptr, m_device->captureFramebufferToImage(nullptr));
    EXPECT_EQ(1u, m_x11->countInLog("unable to capture the framebuffer"));
    // The window's drawable is set again before the offscreen one is released, so the released
    // drawable is no longer the device's current one.
    ASSERT_EQ(1, m_device->setDrawableForRendering(m_drawable));
    offscreen->release();
}

TEST_F(VulkanFrameSequenceTest, IdentityCapabilitiesAndFrameStateSetters)
{
    EXPECT_STREQ("VEK Vulkan Renderer", m_device->getLongName().getData());
    EXPECT_STREQ("vulkan", m_device->getName().getData());
    EXPECT_STREQ("The basic Vulkan 2D/3D renderer provided by Veldmorrick Framework",
                 m_device->getDescription().getData());
    EXPECT_EQ(vek::VEK_GRAPHICS_DEVICE_VULKAN, m_device->getGraphicsDeviceType());
    vek::GraphicsDeviceCapabilityMap capabilities;
    // A key the device does not report. It is missing from the expected list, so getCapabilities
    // has to empty the map it is given before filling it.
    capabilities.insert(99, 1);
    m_device->getCapabilities(capabilities);
    std::vector<std::pair<unsigned int, unsigned int>> listed;
    for (auto it = capabilities.begin(); it != capabilities.end(); ++it) {
        listed.emplace_back(it->m_first, it->m_second);
    }
    // The keys are compared in the map's order of iteration, and entries with the value 0 are
    // listed too, not left out.
    const std::vector<std::pair<unsigned int, unsigned int>> expected = {
        {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 0}, {6, 1}, {7, 1}, {8, 0}, {9, 1}, {10, 1}};
    EXPECT_EQ(expected, listed);
    m_device->m_textureUpdateTileWidth = 64;
    m_device->m_textureUpdateTileHeight = 128;
    EXPECT_EQ(64u, m_device->getTileWidth());
    EXPECT_EQ(128u, m_device->getTileHeight());

    // Set outside a frame: these setters store their values without needing an open one.
    m_device->setViewport(vek::Rect<int>(1, 2, 30, 40));
    m_device->setScissor(vek::Rect<int>(5, 6, 70, 80));
    m_device->setDisplayScaling(1.5);
    EXPECT_EQ(vek::Rect<int>(1, 2, 30, 40), m_device->m_viewport);
    EXPECT_EQ(vek::Rect<int>(5, 6, 70, 80), m_device->m_scissor);
    EXPECT_DOUBLE_EQ(1.5, m_device->m_displayScaling);
    // The clears only check the state: outside a frame they warn, inside
    // one they record nothing of their own.
    m_device->clearColor(ColorRGBA<float>(1, 0, 0, 1));
    m_device->clearDepth(1.0f);
    EXPECT_EQ(2u, m_x11->countInLog("Unable to draw if the rendering is not started before"));
    const ColorRGBA<float> color(0.0f, 0.5f, 0.0f, 1.0f);
    ASSERT_TRUE(m_device->prepareForRendering()) << logText();
    ASSERT_TRUE(m_device->beginFrameRendering(color, 1.0f)) << logText();
    // Red inside a frame that began with green. The window must still show green at the end, and
    // the warning count must stay at 2.
    m_device->clearColor(ColorRGBA<float>(1, 0, 0, 1));
    m_device->clearDepth(0.0f);
    m_device->endFrameRendering(1);
    EXPECT_EQ(2u, m_x11->countInLog("Unable to draw if the rendering is not started before"));
    EXPECT_TRUE(windowShows(80, 60, color));
}

// A window without pixels (its size set to 0 through the window class)
// skips the frame and rebuilds nothing; the next frame with pixels renders.
TEST_F(VulkanDragResizeTest, WindowWithoutPixelsSkipsTheFrame)
{
    vek::Window* window = dynamic_cast<vek::Window*>(m_x11->m_window);
    ASSERT_NE(nullptr, window);
    ASSERT_TRUE(renderFrame(ColorRGBA<float>(0, 0, 0, 1))) << logText();
    // Kept to show that neither the skipped frames nor the one after them replace the swapchain.
    const VkSwapchainKHR swapchain = m_device->m_vkSwapchain;
    // Only the window object's rectangle is changed, not the X11 window, which stays 160 x 120.
    // Putting the saved rectangle back makes both agree again, so the old swapchain still fits.
    const vek::Rect<double> rect = window->m_rect;
    // One side at 0 is enough to leave no pixels, and 0.4 x 0.4 is above zero but less than one
    // whole pixel.
    const double sizes[][2] = {{0, 120}, {160, 0}, {0.4, 0.4}};
    for (const auto& size : sizes) {
        window->m_rect.width = size[0];
        window->m_rect.height = size[1];
        EXPECT_FALSE(m_device->prepareForRendering());
        EXPECT_EQ(swapchain, m_device->m_vkSwapchain);
        // The skip must not ask for a rebuild either, as the surface itself is still in order.
        EXPECT_EQ(0, m_device->m_surfaceRebuildWanted);
    }
    EXPECT_NE(0u, m_x11->countInLog("The window has no pixels, the frame is skipped"));
    // A rebuild that was tried with an empty extent and failed would have left this message.
    EXPECT_EQ(0u, m_x11->countInLog("Unable to resize rendering surface"));
    window->m_rect = rect;
    const ColorRGBA<float> color(0.6f, 0.6f, 0.0f, 1.0f);
    ASSERT_TRUE(renderFrame(color)) << logText();
    EXPECT_EQ(swapchain, m_device->m_vkSwapchain);
    EXPECT_TRUE(windowShows(80, 60, color));
}

}  // namespace
