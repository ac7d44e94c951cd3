// The XRandR enumeration and layout changes on the test X servers: one
// output, one CRTC, one 960x720 mode whose totals are 0, no mode creation.
#include <gtest/gtest.h>

#include <string>

#include <X11/Xlib.h>

#include "vek_system/x11/vek_test_x_display.h"
#include "vek_system/x11/vek_xrandr_monitors.h"

namespace test_xrandr_monitors {

using namespace vek;

namespace {

// A connection to one of the test servers, closed at the end of the scope.
class Connection {
public:
    explicit Connection(bool p_hidpi) : m_name(vek_test::testXDisplayName(p_hidpi))
    {
        m_display = m_name.empty() ? nullptr : XOpenDisplay(m_name.c_str());
    }
    ~Connection()
    {
        if (m_display != nullptr) {
            XCloseDisplay(m_display);
        }
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Display* get() const { return m_display; }
    const std::string& name() const { return m_name; }

private:
    std::string m_name;
    Display* m_display;
};

// A request for CRTC1 at the size with the device ids.
DisplayLayout requestFor(int32_t p_width, int32_t p_height, const char* p_deviceId)
{
    DisplayLayout request;
    MonitorDevice device;
    device.m_id = String(p_deviceId);
    request.m_monitorDevices.insert(device.m_id, device);
    MonitorDisplay display;
    display.m_name = String("CRTC1");
    display.m_rect.width = p_width;
    display.m_rect.height = p_height;
    display.m_monitorDevices.insert(device.m_id, device);
    request.m_monitorDisplays.insert(display.m_name, display);
    return request;
}

}  // namespace

TEST(XRandRMonitors, ScreenRecordOfTheTestServer)
{
    Connection connection(false);
    if (connection.name().empty()) {
        GTEST_SKIP() << vek_test::testXDisplaySkipReason();
    }
    ASSERT_NE(nullptr, connection.get());
    XRandRScreenRecord screen;
    ASSERT_TRUE(vek_readXRandRScreen(connection.get(), 1, screen));
    ASSERT_EQ(1u, screen.m_outputs.m_size);
    ASSERT_EQ(1u, screen.m_crtcs.m_size);
    ASSERT_EQ(1u, screen.m_modes.m_size);
    EXPECT_EQ(0u, screen.m_modes.m_data[0].m_hTotal * screen.m_modes.m_data[0].m_vTotal);
    EXPECT_TRUE(screen.m_outputs.m_data[0].m_readable);
    EXPECT_STREQ("", screen.m_outputs.m_data[0].m_edidName.getData());
    EXPECT_EQ(960, screen.m_widthPixels);
    EXPECT_STREQ("", vek_readXRandROutputEdidName(connection.get(), screen.m_outputs.m_data[0].m_id).getData());

    DisplayLayout layout;
    layout.m_primaryDisplay = String("kept");
    EXPECT_FALSE(vek_readXRandRScreen(nullptr, 1, screen));
    EXPECT_FALSE(vek_enumerateXRandRDisplayLayout(nullptr, layout));
    EXPECT_STREQ("kept", layout.m_primaryDisplay.getData());
    EXPECT_EQ(VEK_XRANDR_LAYOUT_CHANGE_NO_RESOURCES, vek_changeXRandRLayout(nullptr, layout));
}

TEST(XRandRMonitors, EnumerationAtBothScales)
{
    struct Case {
        bool m_hidpi;
        double m_scale;
        bool_t m_oversized;
    };
    const Case cases[] = {{false, 1.00, 0}, {true, 1.50, 1}};
    for (const Case& item : cases) {
        Connection connection(item.m_hidpi);
        if (connection.name().empty()) {
            GTEST_SKIP() << vek_test::testXDisplaySkipReason();
        }
        ASSERT_NE(nullptr, connection.get());
        XRandRScreenRecord screen;
        ASSERT_TRUE(vek_readXRandRScreen(connection.get(), 0, screen));
        const std::string output = screen.m_outputs.m_data[0].m_name.getData();
        const std::string deviceId = output + "-0x0";
        const bool primary = screen.m_primaryOutput == screen.m_outputs.m_data[0].m_id;

        HashMap<String, MonitorDisplay> displays;
        String primaryName("old");
        ASSERT_TRUE(vek_enumerateXRandRActiveMonitors(connection.get(), displays, primaryName));
        ASSERT_EQ(1u, displays.getSize());
        DisplayLayout layout;
        ASSERT_TRUE(vek_enumerateXRandRDisplayLayout(connection.get(), layout));
        ASSERT_EQ(1u, layout.m_monitorDisplays.getSize());
        ASSERT_EQ(1u, layout.m_monitorDevices.getSize());
        EXPECT_STREQ(deviceId.c_str(), layout.m_monitorDevices.front().m_id.getData());
        EXPECT_STREQ("", layout.m_monitorDevices.front().m_name.getData());
        EXPECT_STREQ(primary ? "CRTC1" : "", primaryName.getData());
        EXPECT_STREQ(primary ? "CRTC1" : "", layout.m_primaryDisplay.getData());

        const MonitorDisplay* both[] = {&displays.front(), &layout.m_monitorDisplays.front()};
        for (const MonitorDisplay* display : both) {
            EXPECT_STREQ("CRTC1", display->m_name.getData());
            EXPECT_TRUE(display->m_active);
            EXPECT_EQ(0, display->m_rect.x);
            EXPECT_EQ(0, display->m_rect.y);
            EXPECT_EQ(960, display->m_rect.width);
            EXPECT_EQ(720, display->m_rect.height);
            EXPECT_DOUBLE_EQ(item.m_scale, display->m_scaleFactor);
            EXPECT_EQ(item.m_oversized, display->m_oversized);
            ASSERT_EQ(1u, display->m_modes.m_size);
            const MonitorMode& mode = display->m_modes.m_data[0];
            EXPECT_EQ(960u, mode.m_width);
            EXPECT_EQ(720u, mode.m_height);
            ASSERT_EQ(1u, mode.m_refreshRates.m_size);
            EXPECT_EQ(0, mode.m_refreshRates.m_data[0].n);
            EXPECT_EQ(1, mode.m_refreshRates.m_data[0].d);
        }
        EXPECT_TRUE(displays.front().m_monitorDevices.isEmpty());
        EXPECT_EQ(1u, layout.m_monitorDisplays.front().m_monitorDevices.getSize());
        EXPECT_TRUE(layout.m_monitorDisplays.front().m_monitorDevices.contains(String(deviceId.c_str())));
    }
}

TEST(XRandRMonitors, ChangesOnTheTestServer)
{
    Connection connection(false);
    if (connection.name().empty()) {
        GTEST_SKIP() << vek_test::testXDisplaySkipReason();
    }
    ASSERT_NE(nullptr, connection.get());
    XRandRScreenRecord before;
    ASSERT_TRUE(vek_readXRandRScreen(connection.get(), 0, before));
    const std::string deviceId = std::string(before.m_outputs.m_data[0].m_name.getData()) + "-0x0";

    struct Case {
        const char* m_label;
        int32_t m_width;
        int32_t m_height;
        const char* m_deviceId;
        XRandRLayoutChangeEnum m_result;
    };
    const Case cases[] = {
        {"current size re-applied", 960, 720, deviceId.c_str(), VEK_XRANDR_LAYOUT_CHANGE_APPLIED},
        {"size not offered: the first mode", 1234, 567, deviceId.c_str(), VEK_XRANDR_LAYOUT_CHANGE_APPLIED},
        {"device that does not exist", 960, 720, "gone-0x7", VEK_XRANDR_LAYOUT_CHANGE_NO_VALID_MODE},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(item.m_result,
                  vek_changeXRandRLayout(connection.get(), requestFor(item.m_width, item.m_height, item.m_deviceId)))
            << item.m_label;
        XRandRScreenRecord after;
        ASSERT_TRUE(vek_readXRandRScreen(connection.get(), 0, after));
        ASSERT_EQ(1u, after.m_crtcs.m_size);
        EXPECT_EQ(before.m_crtcs.m_data[0].m_mode, after.m_crtcs.m_data[0].m_mode) << item.m_label;
        EXPECT_EQ(960u, after.m_crtcs.m_data[0].m_width) << item.m_label;
        EXPECT_EQ(before.m_crtcs.m_data[0].m_outputs.m_size, after.m_crtcs.m_data[0].m_outputs.m_size);
    }
}

}  // namespace test_xrandr_monitors
