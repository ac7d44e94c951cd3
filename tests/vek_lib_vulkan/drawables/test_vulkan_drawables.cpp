// The device's two drawables: identity, the window reference and what a
// window drawable gives back when it ends (the window's attachment, the
// surface, and the swapchain made for it first).
#include <gtest/gtest.h>

#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/rendering/vek_i_device_drawables.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_device.h"
#include "vek_lib_vulkan/drawables/vek_vulkan_offscreen_drawable.h"
#include "vek_lib_vulkan/drawables/vek_vulkan_window_drawable.h"
#include "vek_lib_vulkan/frames/vek_test_vulkan_frames_setup.h"

namespace {

class VulkanDrawablesTest : public vek_test::VulkanDeviceTest {};

TEST_F(VulkanDrawablesTest, EachDrawableAnswersItsOwnClass)
{
    vek::IDeviceDrawable* window = m_device->createWindowDrawable(m_x11->m_window);
    ASSERT_NE(nullptr, window) << logText();
    vek::IDeviceDrawable* offscreen = m_device->createOffscreenDrawable(48, 24, vek::VEK_PIXEL_FORMAT_RGBA_32);
    ASSERT_NE(nullptr, offscreen);
    struct Case {
        vek::IDeviceDrawable* m_drawable;
        const char* m_name;
        bool m_window;
    };
    const Case cases[] = {{window, "VulkanWindowDrawable", true}, {offscreen, "VulkanOffscreenDrawable", false}};
    for (const Case& c : cases) {
        EXPECT_STREQ(c.m_name, c.m_drawable->getClassName().getData());
        EXPECT_EQ(c.m_window, bool(c.m_drawable->findClassGUID(VEK_VULKAN_WINDOW_DRAWABLE_CLASS_GUID)));
        EXPECT_EQ(!c.m_window, bool(c.m_drawable->findClassGUID(VEK_VULKAN_OFFSCREEN_DRAWABLE_CLASS_GUID)));
        EXPECT_TRUE(c.m_drawable->findClassGUID(VEK_DEVICE_DRAWABLE_CLASS_GUID));
        // Both were made by this device and hold it.
        EXPECT_EQ(static_cast<vek::IObject*>(m_device),
                  dynamic_cast<vek::IObject*>(c.m_drawable->getGraphicsDevice(0)));
    }
    vek::IDeviceOffscreenDrawable* sized = dynamic_cast<vek::IDeviceOffscreenDrawable*>(offscreen);
    ASSERT_NE(nullptr, sized);
    EXPECT_EQ(48, sized->getWidth());
    EXPECT_EQ(24, sized->getHeight());
    vek::VulkanWindowDrawable* vulkanWindow = dynamic_cast<vek::VulkanWindowDrawable*>(window);
    ASSERT_NE(nullptr, vulkanWindow);
    EXPECT_NE(VK_NULL_HANDLE, vulkanWindow->m_surface);
    EXPECT_NE(VK_FORMAT_UNDEFINED, vulkanWindow->m_format);
    EXPECT_EQ(1u, m_x11->countInLog("for vulkan surface"));
    offscreen->release();
    window->release();
}

TEST_F(VulkanDrawablesTest, GetWindowAddsAReferenceOnlyWhenAsked)
{
    vek::VulkanWindowDrawable* drawable =
        dynamic_cast<vek::VulkanWindowDrawable*>(m_device->createWindowDrawable(m_x11->m_window));
    ASSERT_NE(nullptr, drawable) << logText();
    EXPECT_EQ(m_x11->m_window, drawable->getWindow(0));
    // The reference taken here is given back after the drawable has ended:
    // the window must still be alive then.
    vek::IWindow* held = drawable->getWindow(1);
    EXPECT_EQ(m_x11->m_window, held);
    m_x11->m_window->setGraphicsDeviceAttached(1);
    drawable->release();
    EXPECT_EQ(0, held->isGraphicsDeviceAttached());
    held->release();

    vek::VulkanWindowDrawable bare;
    EXPECT_EQ(nullptr, bare.getWindow(1));
}

TEST_F(VulkanDrawablesTest, EndingTheRenderedDrawableDropsItsSwapchainFirst)
{
    vek::IDeviceDrawable* drawable = m_device->createWindowDrawable(m_x11->m_window);
    ASSERT_NE(nullptr, drawable) << logText();
    ASSERT_EQ(1, m_device->setDrawableForRendering(drawable));
    ASSERT_EQ(1, m_device->prepareForRendering()) << logText();
    ASSERT_NE(VK_NULL_HANDLE, m_device->m_vkSwapchain);
    drawable->release();
    EXPECT_EQ(VK_NULL_HANDLE, m_device->m_vkSwapchain);
    EXPECT_EQ(nullptr, m_device->m_swapchainImages);
    EXPECT_EQ(nullptr, m_device->m_currDrawable);

    // A new drawable for the same window renders again (the validation layer
    // would report a second surface on a window whose old one lives).
    drawable = m_device->createWindowDrawable(m_x11->m_window);
    ASSERT_NE(nullptr, drawable) << logText();
    ASSERT_EQ(1, m_device->setDrawableForRendering(drawable));
    ASSERT_EQ(1, m_device->prepareForRendering()) << logText();
    ASSERT_EQ(1, m_device->beginFrameRendering(vek::ColorRGBA<float>(0, 0, 0, 1), 1.0f)) << logText();
    m_device->endFrameRendering(1);
    drawable->release();
}

// A drawable that is no longer the one rendered into still owns the
// swapchain made for its surface until another window's frames replace it:
// ending it must drop that swapchain before the surface, in every order.
TEST_F(VulkanDrawablesTest, EndingADrawableDropsItsSwapchainBeforeItsSurface)
{
    vek::IWindow* second = m_x11->m_display->createWindow();
    ASSERT_NE(nullptr, second);
    second->setDecorated(0);
    second->setRect(vek::Rect<double>(200, 30, 96, 64), 0);
    ASSERT_EQ(1, second->start());
    vek::IDeviceDrawable* other = m_device->createWindowDrawable(second);
    ASSERT_NE(nullptr, other) << logText();
    vek::IDeviceDrawable* offscreen = m_device->createOffscreenDrawable(48, 24, vek::VEK_PIXEL_FORMAT_RGBA_32);
    ASSERT_NE(nullptr, offscreen);
    const vek::ColorRGBA<float> black(0, 0, 0, 1);
    // What is current when the rendered drawable ends (the drawable itself
    // when null), and whether the other window renders a frame before.
    struct Case {
        const char* m_name;
        vek::IDeviceDrawable* m_current;
        bool m_otherRenders;
    };
    vek::IDeviceDrawable* const none = nullptr;
    const Case cases[] = {{"released while current", none, false},
                          {"null current first", none, false},
                          {"offscreen current first", offscreen, false},
                          {"other window current first", other, false},
                          {"other window rendered first", other, true}};
    size_t seen = 0;
    for (size_t k = 0; k < sizeof(cases) / sizeof(cases[0]); ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(c.m_name);
        vek::IDeviceDrawable* drawable = m_device->createWindowDrawable(m_x11->m_window);
        ASSERT_NE(nullptr, drawable) << logText();
        ASSERT_EQ(1, m_device->setDrawableForRendering(drawable));
        ASSERT_EQ(1, m_device->prepareForRendering()) << logText();
        ASSERT_EQ(1, m_device->beginFrameRendering(black, 1.0f)) << logText();
        m_device->endFrameRendering(1);
        if (k != 0) {
            ASSERT_EQ(1, m_device->setDrawableForRendering(c.m_current));
        }
        if (c.m_otherRenders) {
            ASSERT_EQ(1, m_device->prepareForRendering()) << logText();
            ASSERT_EQ(1, m_device->beginFrameRendering(black, 1.0f)) << logText();
            m_device->endFrameRendering(1);
        }
        drawable->release();
        EXPECT_EQ(c.m_current, m_device->m_currDrawable);
        const size_t errors = vek_test::VulkanValidationLog::instance().errors().size();
        EXPECT_EQ(seen, errors) << "validation errors (listed at the end)";
        seen = errors;
    }
    // The other window still renders after its swapchain was dropped.
    ASSERT_EQ(1, m_device->setDrawableForRendering(other));
    ASSERT_EQ(1, m_device->prepareForRendering()) << logText();
    ASSERT_EQ(1, m_device->beginFrameRendering(black, 1.0f)) << logText();
    m_device->endFrameRendering(1);
    other->release();
    offscreen->release();
    second->release();
}

TEST_F(VulkanDrawablesTest, NullWindowIsRefused)
{
    EXPECT_EQ(nullptr, m_device->createWindowDrawable(nullptr));
    EXPECT_EQ(1u, m_x11->countInLog("window is NULL"));
}

}  // namespace
