// The Vulkan device on a Wayland window whose connection weston has ended
// with an error (the error and the connection's end wait in the client's
// socket, unread): the step that comes next (the drawable, the first frame,
// a frame's acquire or its present) fails without calling the driver's
// surface, swapchain, acquire or present entry points; the connection is
// marked lost with weston's reason, and the release goes clean.
#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "vek_common/rendering/vek_i_device_drawables.h"
#include "vek_common/system/vek_lost_display_connection.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_device.h"
#include "vek_system/wayland/vek_test_wayland_proxy.h"
#include "vek_system/wayland/vek_test_wayland_setup.h"
#include "vek_system/wayland/vek_test_weston.h"
#include "vek_system/wayland/vek_wayland_calls.h"
#include "vek_test_environment.h"

namespace test_vulkan_ended_connection {

using namespace vek;
using namespace vek_test;

namespace {

// The object of the proxy's request: no client makes one of this id.
constexpr uint32_t kUnknownObject = 3999999;

// The driver's calls that reach the compositor, by name, on their way to
// the real entry points.
VulkanDeviceEntryPoints g_real;
// Names of the wrapped entry points in call order. It sits at namespace scope because the wrappers
// are lambdas without captures, the sole kind that converts to the plain function pointers of the
// table.
std::vector<std::string> g_reached;

// Replaces one entry of the device's table by a lambda that notes the entry's name and then calls
// the same entry of g_real. The parameter pack takes its types from the function pointer it is
// assigned to, so one macro fits every signature.
#define VEK_TEST_COUNTED(p_device, p_name)               \
    (p_device)->m_vk.p_name = [](auto... p_arguments) {  \
        g_reached.push_back(#p_name);                    \
        return g_real.p_name(p_arguments...);            \
    }

// The table is copied before the first entry is replaced; copied later, g_real would hold the
// wrappers and a wrapped call would recurse without end. Clearing the list drops what an earlier
// case of the same process left.
void countCompositorCalls(VulkanGraphicsDevice* p_device)
{
    g_real = p_device->m_vk;
    g_reached.clear();
    VEK_TEST_COUNTED(p_device, vkGetPhysicalDeviceSurfaceSupportKHR);
    VEK_TEST_COUNTED(p_device, vkGetPhysicalDeviceSurfaceCapabilitiesKHR);
    VEK_TEST_COUNTED(p_device, vkGetPhysicalDeviceSurfaceFormatsKHR);
    VEK_TEST_COUNTED(p_device, vkGetPhysicalDeviceSurfacePresentModesKHR);
    VEK_TEST_COUNTED(p_device, vkCreateSwapchainKHR);
    VEK_TEST_COUNTED(p_device, vkAcquireNextImageKHR);
    VEK_TEST_COUNTED(p_device, vkQueuePresentKHR);
}

#undef VEK_TEST_COUNTED

// The step after which the connection ends.
enum class Step { Drawable, FirstFrame, Acquire, Present };

struct EndedConnectionCase {
    // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
    // or underscores.
    const char* m_name;
    Step m_step;
};

const EndedConnectionCase kCases[] = {
    {"Drawable", Step::Drawable},
    {"FirstFrame", Step::FirstFrame},
    {"Acquire", Step::Acquire},
    {"Present", Step::Present},
};

}  // namespace

class VulkanEndedConnectionTest : public testing::TestWithParam<EndedConnectionCase> {
protected:
    // Builds the chain from the compositor down to the device: weston, the proxy in front of its
    // socket, the environment that names the proxy, then display, window and device. The
    // environment must be set before the display starts, or the client would connect past the
    // proxy and the test could not slip a request into its connection.
    void SetUp() override
    {
        if (access(lavapipeIcdFile().c_str(), R_OK) != 0) {
            GTEST_SKIP() << "no lavapipe: " << lavapipeIcdFile() << " is missing (package mesa-vulkan-drivers)";
        }
        const NestedWeston& weston = programNestedWeston();
        ASSERT_TRUE(weston.started()) << weston.failure();
        m_proxy.reset(new WaylandProxy(weston.runtimeFolder(), weston.socket(), "vulkan-ended", 0));
        ASSERT_TRUE(m_proxy->listening());
        m_runtime.reset(new ScopedEnvironmentVariable("XDG_RUNTIME_DIR", weston.runtimeFolder()));
        m_socket.reset(new ScopedEnvironmentVariable("WAYLAND_DISPLAY", m_proxy->name()));
        // With no DISPLAY set there is no X11 server to fall back on, so a Wayland start that
        // fails shows up as a failure.
        m_noX11.reset(new ScopedEnvironmentVariable("DISPLAY", std::nullopt));
        m_setup.reset(new WaylandSetup());
        ASSERT_EQ(1, startValidatedVulkanModules(m_setup->get())) << m_setup->logText();
        ASSERT_EQ(1, m_setup->m_display->start(String(), 0));
        m_window = m_setup->m_display->createWindow();
        ASSERT_NE(nullptr, m_window);
        ASSERT_EQ(1, m_window->start());
        m_device = dynamic_cast<VulkanGraphicsDevice*>(vek_createObjectFromName(String("VulkanGraphicsDevice")));
        ASSERT_NE(nullptr, m_device);
        ASSERT_EQ(1, m_device->initialize(m_window, GraphicsDeviceSettings())) << m_setup->logText();
    }

    // Also runs after a skip or a failed assertion in SetUp, hence the null checks. The drawable
    // goes before its device and the device before its window.
    void TearDown() override
    {
        if (m_drawable != nullptr) {
            m_drawable->release();
        }
        if (m_device != nullptr) {
            m_device->release();
        }
        if (m_window != nullptr) {
            m_window->release();
        }
        // Read after the device is released, so that errors reported during its destruction count
        // too.
        if (m_setup != nullptr) {
            for (const std::string& line : VulkanValidationLog::instance().errors()) {
                ADD_FAILURE() << "validation: " << line;
            }
        }
        // Reverse order of creation: the client side ends first, then the environment variables
        // get their old values back, and the proxy goes last because the connection runs through
        // it.
        m_setup.reset();
        m_noX11.reset();
        m_socket.reset();
        m_runtime.reset();
        m_proxy.reset();
    }

    // weston ends the connection: its error and the end wait in the socket.
    void endTheConnection()
    {
        // A request to an object that does not exist is a protocol error in Wayland, which the
        // compositor answers with an error event before it closes the connection.
        m_proxy->sendRequest(kUnknownObject, 0);
        // poll only watches the socket and reads nothing, so the error stays there for the device
        // to find. POLLRDHUP waits for the peer's close; POLLIN would already wake on ordinary
        // events. After 10 seconds without a close poll returns 0 and the assertion fails.
        pollfd entry = {VEK_WAYLAND_CLIENT(wl_display_get_fd)(m_setup->m_display->m_display), POLLRDHUP, 0};
        ASSERT_EQ(1, poll(&entry, 1, 10000));
    }

    std::unique_ptr<WaylandProxy> m_proxy;
    std::unique_ptr<ScopedEnvironmentVariable> m_runtime;
    std::unique_ptr<ScopedEnvironmentVariable> m_socket;
    std::unique_ptr<ScopedEnvironmentVariable> m_noX11;
    std::unique_ptr<WaylandSetup> m_setup;
    IWindow* m_window = nullptr;
    VulkanGraphicsDevice* m_device = nullptr;
    IDeviceDrawable* m_drawable = nullptr;
};

TEST_P(VulkanEndedConnectionTest, TheNextStepFailsWithoutCallingTheDriver)
{
    // Each case brings the device to just before its step, ends the connection and then takes that
    // step.
    const Step step = GetParam().m_step;
    const ColorRGBA<float> black(0, 0, 0, 1);
    if (step != Step::Drawable) {
        m_drawable = m_device->createWindowDrawable(m_window);
        ASSERT_NE(nullptr, m_drawable) << m_setup->logText();
        ASSERT_EQ(1, m_device->setDrawableForRendering(m_drawable));
    }
    // One whole frame goes through first, so the connection ends under a swapchain that has
    // already presented; the second prepare leaves the device ready to begin.
    if (step == Step::Acquire || step == Step::Present) {
        ASSERT_EQ(1, m_device->prepareForRendering()) << m_setup->logText();
        ASSERT_EQ(1, m_device->beginFrameRendering(black, 1.0f));
        m_device->endFrameRendering(1);
        ASSERT_EQ(1, m_device->prepareForRendering());
    }
    // The image is acquired while the connection still lives, which leaves the present as the next
    // call that needs the compositor.
    if (step == Step::Present) {
        ASSERT_EQ(1, m_device->beginFrameRendering(black, 1.0f));
    }
    const void* connection = reinterpret_cast<const void*>(m_window->getOSDisplay());
    // Installed after the preparation, so the driver calls made there are not in the list.
    countCompositorCalls(m_device);
    endTheConnection();
    // A failed ASSERT inside endTheConnection returns from that helper alone; this check stops the
    // test as well.
    ASSERT_FALSE(HasFatalFailure());
    switch (step) {
    case Step::Drawable:
        m_drawable = m_device->createWindowDrawable(m_window);
        EXPECT_EQ(nullptr, m_drawable);
        break;
    case Step::FirstFrame:
        EXPECT_EQ(0, m_device->prepareForRendering());
        break;
    case Step::Acquire:
        EXPECT_EQ(0, m_device->beginFrameRendering(black, 1.0f));
        break;
    case Step::Present:
        // The end of the frame hands back no result here, so the failure is checked through the
        // log and the prepare that follows.
        m_device->endFrameRendering(1);
        EXPECT_EQ(0, m_device->prepareForRendering());
        break;
    }
    // Comparing with an empty list rather than a count makes a failure print the names of the
    // calls that got through.
    EXPECT_EQ(std::vector<std::string>(), g_reached);
    EXPECT_TRUE(vek_isDisplayConnectionLost(connection));
    // Exactly one line: steps that fail after the loss is known, such as the prepare after the
    // failed present, must not report it again.
    const std::vector<std::string> lines = m_setup->logLinesWith("Display connection was lost: ");
    ASSERT_EQ(1u, lines.size()) << m_setup->logText();
    EXPECT_NE(std::string::npos, lines[0].find("Display connection was lost: the Wayland compositor ended it with "
                                               "error 0 on wl_display@1: invalid object " +
                                               std::to_string(kUnknownObject)))
        << lines[0];
}

INSTANTIATE_TEST_SUITE_P(Steps, VulkanEndedConnectionTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<EndedConnectionCase>& p_info) { return p_info.param.m_name; });

}  // namespace test_vulkan_ended_connection
