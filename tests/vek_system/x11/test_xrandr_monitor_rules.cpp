// The monitor rules over plain XRandR records: names, rates, the scale, EDID
// names, mode lists, the layout and the active monitors of a screen, and the
// CRTC changes a requested layout asks for.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "vek_system/x11/vek_xrandr_monitor_rules.h"

namespace test_xrandr_monitor_rules {

using namespace vek;

namespace {

// 128 bytes of EDID with p_text (up to its length, not terminated) in the
// descriptor at p_offset, tagged p_tag.
std::vector<uint8_t> edidWithName(size_t p_offset, const char* p_text, uint8_t p_tag = 0xFC, size_t p_size = 128)
{
    // The filler is a blank, so text bytes that are not written read as trailing blanks: "AB"
    // gives a name of AB and 11 blanks.
    std::vector<uint8_t> data(p_size, 0x20);
    // The four descriptors of 18 bytes each; the last one ends at byte 126. All are made unusable
    // first, so only the one written below can supply a name.
    for (size_t offset : {54u, 72u, 90u, 108u}) {
        if (offset + 18 <= p_size) {
            data[offset] = 1;  // not a display descriptor
        }
    }
    // A descriptor that would run past the end of a short block is left out instead of being
    // written outside the vector.
    if (p_offset + 18 <= p_size) {
        // The header is three zeros, the tag and another zero. The text takes the remaining 13 of
        // the 18 bytes.
        data[p_offset] = 0;
        data[p_offset + 1] = 0;
        data[p_offset + 2] = 0;
        data[p_offset + 3] = p_tag;
        data[p_offset + 4] = 0;
        // Capped at 13 bytes, since longer text would spill into the next descriptor.
        std::memcpy(&data[p_offset + 5], p_text, std::min<size_t>(std::strlen(p_text), 13));
    }
    return data;
}

// The default timing is exactly 60 Hz: 148500000 / (2200 * 1125) = 60. Tests that are not about
// rates can leave it out.
XRandRModeRecord mode(uint64_t p_id, uint32_t p_width, uint32_t p_height, uint64_t p_clock = 148500000,
                      uint32_t p_hTotal = 2200, uint32_t p_vTotal = 1125)
{
    XRandRModeRecord record;
    record.m_id = p_id;
    record.m_width = p_width;
    record.m_height = p_height;
    record.m_dotClock = p_clock;
    record.m_hTotal = p_hTotal;
    record.m_vTotal = p_vTotal;
    return record;
}

XRandROutputRecord output(uint64_t p_id, const char* p_name, std::initializer_list<uint64_t> p_modes,
                          bool p_connected = true, bool p_readable = true, const char* p_edidName = "")
{
    XRandROutputRecord record;
    record.m_id = p_id;
    record.m_readable = p_readable ? 1 : 0;
    record.m_name = String(p_name);
    // XRandR's own values: 0 is connected, 1 is disconnected.
    record.m_connection = p_connected ? 0 : 1;
    for (uint64_t id : p_modes) {
        record.m_modes.pushBack(id);
    }
    record.m_edidName = String(p_edidName);
    return record;
}

// Without a mode the CRTC is inactive. The place, size and rotation are fixed: 1000x700 is the
// size of no mode in these tests, so a rectangle shows whether it came from the mode or from the
// CRTC, and ChangePlans expects 10, 20 and 2 back.
XRandRCrtcRecord crtc(uint64_t p_id, std::initializer_list<uint64_t> p_outputs, uint64_t p_mode = 0,
                      bool p_readable = true)
{
    XRandRCrtcRecord record;
    record.m_id = p_id;
    record.m_readable = p_readable ? 1 : 0;
    record.m_x = 10;
    record.m_y = 20;
    record.m_width = 1000;
    record.m_height = 700;
    record.m_mode = p_mode;
    record.m_rotation = 2;
    for (uint64_t id : p_outputs) {
        record.m_outputs.pushBack(id);
    }
    return record;
}

// The names keep the map's iteration order and are not sorted here, so a comparison with a list
// checks that order as well.
std::vector<std::string> keys(const HashMap<String, MonitorDisplay>& p_map)
{
    std::vector<std::string> names;
    for (auto entry = p_map.begin(); entry != p_map.end(); ++entry) {
        names.push_back(entry->m_first.getData());
    }
    return names;
}

// The same for device maps, whose keys are ids such as HDMI-1-0x1.
std::vector<std::string> deviceKeys(const HashMap<String, MonitorDevice>& p_map)
{
    std::vector<std::string> ids;
    for (auto entry = p_map.begin(); entry != p_map.end(); ++entry) {
        ids.push_back(entry->m_first.getData());
    }
    return ids;
}

// "WxH:n/d,n/d;..." of a mode list.
std::string describeModes(const Array<MonitorMode>& p_modes)
{
    std::string text;
    for (size_t index = 0; index < p_modes.m_size; ++index) {
        const MonitorMode& item = p_modes.m_data[index];
        text += std::to_string(item.m_width) + "x" + std::to_string(item.m_height) + ":";
        for (size_t rate = 0; rate < item.m_refreshRates.m_size; ++rate) {
            // Numerator and denominator are written as they are stored, so 60000/1000 and 60/1
            // would count as different.
            text += (rate > 0 ? "," : "") + std::to_string(item.m_refreshRates.m_data[rate].n) + "/" +
                    std::to_string(item.m_refreshRates.m_data[rate].d);
        }
        text += ";";
    }
    return text;
}

}  // namespace

// Display names carry a decimal number and device ids a lower-case hexadecimal one, so 10 becomes
// 0xa in an id while 12 stays 12 in a display name.
TEST(XRandRMonitorRules, NamesAndDeviceIds)
{
    EXPECT_STREQ("CRTC1", vek_getMonitorDisplayName(1).getData());
    EXPECT_STREQ("CRTC12", vek_getMonitorDisplayName(12).getData());
    EXPECT_STREQ("HDMI-1-0x0", vek_getMonitorDeviceId(String("HDMI-1"), 0).getData());
    EXPECT_STREQ("DP-2-0xa", vek_getMonitorDeviceId(String("DP-2"), 10).getData());
    EXPECT_STREQ("screen-0xff", vek_getMonitorDeviceId(String("screen"), 255).getData());
}

TEST(XRandRMonitorRules, RefreshRates)
{
    struct Case {
        uint64_t m_clock;
        uint32_t m_hTotal;
        uint32_t m_vTotal;
        int32_t m_n;
        int32_t m_d;
    };
    // The rate is clock * 1000 / (hTotal * vTotal) over 1000, cut to a whole number: 25175000 *
    // 1000 / 420000 = 59940.47 gives 59940. A product of 0 gives 0/1 and avoids the division, and
    // a result too large for the numerator stops at INT32_MAX.
    const Case cases[] = {
        {148500000, 2200, 1125, 60000, 1000},  // not reduced
        {25175000, 800, 525, 59940, 1000},     // truncated: 59940.47...
        {0, 0, 0, 0, 1},                       // Xvfb's modes
        {148500000, 0, 1125, 0, 1},
        {148500000, 65536, 65536, 0, 1},        // the 32-bit product wraps to 0
        {UINT64_MAX, 1, 1, INT32_MAX, 1000},    // clamped
        {1000, 1, 1, 1000000, 1000},
    };
    for (const Case& item : cases) {
        const Rational<int32_t> rate = vek_getModeRefreshRate(item.m_clock, item.m_hTotal, item.m_vTotal);
        EXPECT_EQ(item.m_n, rate.n) << item.m_clock << " " << item.m_hTotal << "x" << item.m_vTotal;
        EXPECT_EQ(item.m_d, rate.d) << item.m_clock;
    }
}

TEST(XRandRMonitorRules, ScaleFactors)
{
    struct Case {
        int32_t m_pixels;
        int32_t m_millimetres;
        double m_scale;
        bool_t m_oversized;
    };
    // The scale is the density relative to 96 dots per inch, kept to hundredths: 1920 pixels on
    // 508 mm (20 inches) are 96 dpi and give 1.0; 3840 on 600 mm are 162.56 dpi and give 1.69. A
    // size that is zero or negative gives 1.0. The hundredths stop at INT32_MAX, hence
    // 21474836.47.
    const Case cases[] = {
        {1920, 508, 1.0, 0},  {3840, 600, 1.69, 1}, {960, 254, 1.0, 0},   {960, 169, 1.5, 1},
        {1920, 0, 1.0, 0},    {1920, -5, 1.0, 0},   {0, 508, 1.0, 0},     {3840, 254, 4.0, 0},
        {INT32_MAX, 1, 21474836.47, 1},
    };
    for (const Case& item : cases) {
        const double scale = vek_getMonitorScaleFactor(item.m_pixels, item.m_millimetres);
        EXPECT_DOUBLE_EQ(item.m_scale, scale) << item.m_pixels << "/" << item.m_millimetres;
        // In this table the flag goes with a fractional scale, not with a large one: it is set for
        // 1.5 and 1.69 but not for 4.0.
        EXPECT_EQ(item.m_oversized, vek_isMonitorScaleOversized(scale)) << item.m_pixels << "/" << item.m_millimetres;
    }
}

TEST(XRandRMonitorRules, EdidNames)
{
    struct Case {
        const char* m_label;
        std::vector<uint8_t> m_data;
        const char* m_name;
    };
    // Sits in the second descriptor, so the search has to pass over the first. The blanks after
    // the line feed must not become part of the name.
    std::vector<uint8_t> lineFeed = edidWithName(72, "PANEL 27\n    ");
    std::vector<uint8_t> twoNames = edidWithName(90, "SECOND\n");
    const std::vector<uint8_t> first = edidWithName(54, "FIRST\n");
    // Puts a whole name descriptor ahead of the one at 90, so the block has two names and the
    // lower offset has to win.
    std::memcpy(&twoNames[54], &first[54], 18);
    std::vector<uint8_t> zeroEnded = edidWithName(108, "AB");
    // The third text byte, right after "AB": the text starts 5 bytes into the descriptor.
    zeroEnded[108 + 5 + 2] = 0;
    std::vector<uint8_t> zeroFirst = edidWithName(108, "AB");
    zeroFirst[108 + 5] = 0;
    std::vector<uint8_t> badByte0 = edidWithName(54, "NOPE\n");
    badByte0[54] = 0;
    badByte0[55] = 1;  // byte 1 is not examined
    std::vector<uint8_t> byte0Set = edidWithName(54, "NOPE");
    // A nonzero first byte marks something other than a display descriptor, so the name behind it
    // must be ignored.
    byte0Set[54] = 2;
    std::vector<uint8_t> longer = edidWithName(54, "LONG\n", 0xFC, 400);
    // The 127-byte case still holds its descriptor at 54 in full, yet it yields no name: anything
    // shorter than 128 bytes is refused as a whole. Longer data is accepted, as the 400-byte case
    // shows.
    const Case cases[] = {
        {"line feed ends it", lineFeed, "PANEL 27"},
        {"13 characters taken whole", edidWithName(54, "ABCDEFGHIJKLM"), "ABCDEFGHIJKLM"},
        {"a zero ends it", zeroEnded, "AB"},
        {"line feed first: empty", edidWithName(108, "\nAB"), ""},
        {"zero first: empty", zeroFirst, ""},
        {"without a line feed the blanks stay", edidWithName(54, "AB"), "AB           "},
        {"first name descriptor wins", twoNames, "FIRST"},
        {"other descriptor tag", edidWithName(54, "SERIAL", 0xFF), ""},
        {"byte 1 not examined", badByte0, "NOPE"},
        {"byte 0 must be 0", byte0Set, ""},
        {"127 bytes", edidWithName(54, "SHORT", 0xFC, 127), ""},
        {"empty", {}, ""},
        {"400 bytes", longer, "LONG"},
    };
    for (const Case& item : cases) {
        // An exactly sized heap copy, so that a read past the end shows under the sanitizers.
        std::vector<uint8_t> copy(item.m_data);
        // data() of an empty vector may or may not be null, so null is passed explicitly to make
        // the case definite.
        const String name = vek_getEdidMonitorName(copy.empty() ? nullptr : copy.data(), copy.size());
        EXPECT_STREQ(item.m_name, name.getData()) << item.m_label;
    }
    // Null gives an empty name even when the size claims there are bytes.
    EXPECT_STREQ("", vek_getEdidMonitorName(nullptr, 400).getData());
}

TEST(XRandRMonitorRules, ModeListsMergeByNameAndKeepDistinctRates)
{
    XRandRScreenRecord screen;
    screen.m_modes.pushBack(mode(1, 1920, 1080));
    screen.m_modes.pushBack(mode(2, 800, 600, 40000000, 1056, 628));
    screen.m_modes.pushBack(mode(3, 720, 400));
    screen.m_modes.pushBack(mode(4, 1024, 576));
    screen.m_modes.pushBack(mode(5, 1920, 1080, 148350000, 2200, 1125));
    screen.m_modes.pushBack(mode(6, 1920, 1080));  // same rate as mode 1
    screen.m_modes.pushBack(mode(7, 960, 720, 0, 0, 0));
    screen.m_modes.pushBack(mode(7, 1280, 1024));  // a second record with the same id
    // Modes come out in the order of the outputs' lists, not in the order of the records, so mode
    // 3 is looked at before mode 2 here. Id 7 has two records, and both sizes appear in the
    // result.
    screen.m_outputs.pushBack(output(10, "A", {1, 3, 2, 7}));
    // Id 99 has no record and is passed over. Mode 6 repeats the rate of mode 1 and adds nothing,
    // while mode 5 adds a second rate to 1920x1080: 148350000 * 1000 / 2475000 = 59939.39, cut to
    // 59939.
    screen.m_outputs.pushBack(output(11, "B", {4, 6, 5, 99}));

    // One gatherer takes both outputs, so modes of equal size merge across them before appendTo
    // writes the list.
    MonitorModeGatherer gatherer;
    gatherer.addOutput(screen, screen.m_outputs.m_data[0]);
    gatherer.addOutput(screen, screen.m_outputs.m_data[1]);
    Array<MonitorMode> modes;
    gatherer.appendTo(modes);
    // 720x400 and 1024x576 are missing while 800x600 stays. Width cannot be the reason, since 1024
    // is more than 800: the modes left out have fewer than 600 lines.
    EXPECT_EQ("1920x1080:60000/1000,59939/1000;800x600:60316/1000;960x720:0/1;1280x1024:60000/1000;",
              describeModes(modes));
}

TEST(XRandRMonitorRules, LayoutOfAScreen)
{
    XRandRScreenRecord screen;
    // The scale is taken from the size of the whole screen: 3840 pixels on 600 mm give the 1.69
    // expected below.
    screen.m_widthPixels = 3840;
    screen.m_widthMillimetres = 600;
    screen.m_modes.pushBack(mode(1, 1920, 1080));
    screen.m_modes.pushBack(mode(2, 1280, 1024));
    // Only two of the five outputs become devices: an output must be readable, connected and have
    // modes. The number in the id counts those devices alone, so HDMI-1 is fifth in the list but
    // gets 0x1.
    screen.m_outputs.pushBack(output(10, "eDP-1", {1}, true, true, "PANEL"));
    screen.m_outputs.pushBack(output(11, "DP-1", {}));          // connected, no modes
    screen.m_outputs.pushBack(output(12, "DP-2", {2}, false));  // disconnected
    screen.m_outputs.pushBack(output(13, "X", {1}, true, false));
    screen.m_outputs.pushBack(output(14, "HDMI-1", {2, 1}));
    screen.m_crtcs.pushBack(crtc(100, {}, 0, false));  // unreadable: takes no number
    screen.m_crtcs.pushBack(crtc(101, {}));            // inactive
    // Output 11 is connected but is no device for lack of modes, so CRTC2 lists HDMI-1 alone.
    screen.m_crtcs.pushBack(crtc(102, {14, 11}, 2));
    screen.m_crtcs.pushBack(crtc(103, {10}, 1));
    // Output 14 hangs on CRTC 102, the second readable one, which makes CRTC2 the primary display.
    screen.m_primaryOutput = 14;

    DisplayLayout layout;
    // A leftover value, to show that the builder replaces it.
    layout.m_primaryDisplay = String("old");
    vek_buildDisplayLayout(screen, layout);
    EXPECT_EQ((std::vector<std::string>{"eDP-1-0x0", "HDMI-1-0x1"}), deviceKeys(layout.m_monitorDevices));
    EXPECT_STREQ("PANEL", layout.m_monitorDevices.find(String("eDP-1-0x0"))->m_second.m_name.getData());
    // Two devices: CRTC1 (inactive) and CRTC2; the last CRTC is not listed.
    EXPECT_EQ((std::vector<std::string>{"CRTC1", "CRTC2"}), keys(layout.m_monitorDisplays));
    const MonitorDisplay& inactive = layout.m_monitorDisplays.find(String("CRTC1"))->m_second;
    EXPECT_FALSE(inactive.m_active);
    // An inactive CRTC does not take the screen's 1.69; it keeps a scale of 1.0 and an empty
    // rectangle.
    EXPECT_EQ(1.0, inactive.m_scaleFactor);
    EXPECT_EQ(0, inactive.m_rect.width);
    const MonitorDisplay& active = layout.m_monitorDisplays.find(String("CRTC2"))->m_second;
    EXPECT_TRUE(active.m_active);
    // The position comes from the CRTC, although the size comes from its mode.
    EXPECT_EQ(10, active.m_rect.x);
    EXPECT_EQ(20, active.m_rect.y);
    EXPECT_EQ(1280, active.m_rect.width);  // the mode's size, not the CRTC's
    EXPECT_EQ(1024, active.m_rect.height);
    EXPECT_DOUBLE_EQ(1.69, active.m_scaleFactor);
    EXPECT_TRUE(active.m_oversized);
    EXPECT_EQ((std::vector<std::string>{"HDMI-1-0x1"}), deviceKeys(active.m_monitorDevices));
    // The order follows HDMI-1's own list, {2, 1}, not the ids.
    EXPECT_EQ("1280x1024:60000/1000;1920x1080:60000/1000;", describeModes(active.m_modes));
    EXPECT_STREQ("CRTC2", layout.m_primaryDisplay.getData());

    // The active monitors number only CRTCs with outputs.
    HashMap<String, MonitorDisplay> displays;
    String primary("old");
    vek_buildActiveMonitorDisplays(screen, displays, primary);
    EXPECT_EQ((std::vector<std::string>{"CRTC1", "CRTC2"}), keys(displays));
    // The same CRTC has different names in the two results: 102 is CRTC2 in the layout, where the
    // inactive one takes a number, but CRTC1 here. A name from one must not be looked up in the
    // other.
    EXPECT_EQ(1280, displays.find(String("CRTC1"))->m_second.m_rect.width);
    // This builder leaves the devices of a display empty; only the layout fills them in.
    EXPECT_TRUE(displays.find(String("CRTC1"))->m_second.m_monitorDevices.isEmpty());
    EXPECT_EQ(1920, displays.find(String("CRTC2"))->m_second.m_rect.width);
    EXPECT_STREQ("CRTC1", primary.getData());
}

TEST(XRandRMonitorRules, ScreensWithoutMonitors)
{
    struct Case {
        const char* m_label;
        XRandRScreenRecord m_screen;
    };
    XRandRScreenRecord none;
    // The CRTC names an output that has no record, so neither builder may take it for a monitor.
    none.m_crtcs.pushBack(crtc(100, {10}));
    XRandRScreenRecord disconnected = none;
    disconnected.m_outputs.pushBack(output(10, "A", {1}, false));
    // Even as the primary output, a disconnected one gives no primary display.
    disconnected.m_primaryOutput = 10;
    const Case cases[] = {{"no output", none}, {"disconnected", disconnected}, {"empty", XRandRScreenRecord()}};
    for (const Case& item : cases) {
        DisplayLayout layout;
        vek_buildDisplayLayout(item.m_screen, layout);
        EXPECT_TRUE(layout.m_monitorDevices.isEmpty()) << item.m_label;
        EXPECT_TRUE(layout.m_monitorDisplays.isEmpty()) << item.m_label;
        EXPECT_STREQ("", layout.m_primaryDisplay.getData()) << item.m_label;
        HashMap<String, MonitorDisplay> displays;
        String primary("old");
        vek_buildActiveMonitorDisplays(item.m_screen, displays, primary);
        EXPECT_TRUE(displays.isEmpty()) << item.m_label;
        // The old name is cleared, not kept, when there is no monitor to name.
        EXPECT_STREQ("", primary.getData()) << item.m_label;
    }
}

TEST(XRandRMonitorRules, ActiveMonitorsSkipInactiveCrtcs)
{
    XRandRScreenRecord screen;
    screen.m_modes.pushBack(mode(1, 1920, 1080));
    screen.m_outputs.pushBack(output(10, "A", {1}));
    screen.m_outputs.pushBack(output(11, "B", {1}));
    // The inactive CRTC comes first, so it shifts the numbers of the layout but not those of the
    // active monitors.
    screen.m_crtcs.pushBack(crtc(100, {}));
    screen.m_crtcs.pushBack(crtc(101, {10}, 1));
    screen.m_crtcs.pushBack(crtc(102, {11}, 1));
    screen.m_primaryOutput = 11;
    HashMap<String, MonitorDisplay> displays;
    String primary;
    vek_buildActiveMonitorDisplays(screen, displays, primary);
    EXPECT_EQ((std::vector<std::string>{"CRTC1", "CRTC2"}), keys(displays));
    EXPECT_STREQ("CRTC2", primary.getData());
    DisplayLayout layout;
    vek_buildDisplayLayout(screen, layout);
    EXPECT_EQ((std::vector<std::string>{"CRTC1", "CRTC2"}), keys(layout.m_monitorDisplays));
    EXPECT_FALSE(layout.m_monitorDisplays.find(String("CRTC1"))->m_second.m_active);
    // Two devices allow two CRTCs in the layout, 100 and 101. The primary output is on 102, which
    // is not reached, so no primary display is named; the active monitors above do find it, as
    // CRTC2.
    EXPECT_STREQ("", layout.m_primaryDisplay.getData());
}

TEST(XRandRMonitorRules, ChangePlans)
{
    // Outputs A (modes 1, 2), B (mode 3) and an unreadable C; CRTCs 100 (A)
    // and 101 (B).
    XRandRScreenRecord screen;
    screen.m_modes.pushBack(mode(1, 1920, 1080));
    screen.m_modes.pushBack(mode(2, 1280, 1024));
    screen.m_modes.pushBack(mode(3, 1024, 768));
    screen.m_outputs.pushBack(output(10, "A", {1, 2}));
    screen.m_outputs.pushBack(output(11, "B", {3}));
    // CRTC 100 answers to the name CRTC1 and 101 to CRTC2; the device ids of the outputs are A-0x0
    // and B-0x1.
    screen.m_crtcs.pushBack(crtc(100, {10}, 1));
    screen.m_crtcs.pushBack(crtc(101, {11}, 3));

    struct Request {
        const char* m_display;
        int32_t m_width;
        int32_t m_height;
        std::vector<const char*> m_devices;
    };
    struct Case {
        const char* m_label;
        // The number of these devices limits how many CRTCs are looked at: none gives an empty
        // plan, and one leaves CRTC2 out even if it is requested.
        std::vector<const char*> m_layoutDevices;
        std::vector<Request> m_displays;
        // 0 when a requested display names a device the screen does not have. A display name that
        // matches no CRTC is simply passed over and still gives 1.
        bool_t m_result;
        std::string m_changes;  // "crtc:mode:outputs;"
    };
    // The mode starts as the one of the wanted size on the first output, or else that output's
    // first mode: 640x480 on A falls back to mode 1. A later output whose first mode has the
    // wanted size replaces it: for 1024x768 A offers nothing, so B's mode 3 is used for both
    // outputs.
    const Case cases[] = {
        {"no devices: nothing", {}, {{"CRTC1", 1280, 1024, {"A-0x0"}}}, 1, ""},
        {"offered size", {"A-0x0"}, {{"CRTC1", 1280, 1024, {"A-0x0"}}}, 1, "100:2:10;"},
        {"size not offered: first mode", {"A-0x0"}, {{"CRTC1", 640, 480, {"A-0x0"}}}, 1, "100:1:10;"},
        {"unknown name", {"A-0x0"}, {{"CRTC9", 1280, 1024, {"A-0x0"}}}, 1, ""},
        {"device gone", {"A-0x0"}, {{"CRTC1", 1280, 1024, {"Z-0x5"}}}, 0, ""},
        {"second output's first mode matches", {"A-0x0", "B-0x1"}, {{"CRTC1", 1024, 768, {"A-0x0", "B-0x1"}}}, 1,
         "100:3:10,11;"},
        {"second output's mode does not match", {"A-0x0", "B-0x1"}, {{"CRTC1", 1280, 1024, {"A-0x0", "B-0x1"}}}, 1,
         "100:2:10,11;"},
        {"two displays", {"A-0x0", "B-0x1"},
         {{"CRTC1", 1920, 1080, {"A-0x0"}}, {"CRTC2", 1024, 768, {"B-0x1"}}}, 1, "100:1:10;101:3:11;"},
        {"failure after a change keeps it", {"A-0x0", "B-0x1"},
         {{"CRTC1", 1920, 1080, {"A-0x0"}}, {"CRTC2", 1024, 768, {"Q-0x9"}}}, 0, "100:1:10;"},
        {"stops after as many CRTCs as devices", {"A-0x0"},
         {{"CRTC1", 1920, 1080, {"A-0x0"}}, {"CRTC2", 1024, 768, {"B-0x1"}}}, 1, "100:1:10;"},
    };
    for (const Case& item : cases) {
        DisplayLayout request;
        for (const char* id : item.m_layoutDevices) {
            // Only the id is filled in, since it is what ties a request to an output.
            MonitorDevice device;
            device.m_id = String(id);
            request.m_monitorDevices.insert(device.m_id, device);
        }
        for (const Request& wanted : item.m_displays) {
            MonitorDisplay display;
            display.m_name = String(wanted.m_display);
            display.m_rect.width = wanted.m_width;
            display.m_rect.height = wanted.m_height;
            for (const char* id : wanted.m_devices) {
                MonitorDevice device;
                device.m_id = String(id);
                display.m_monitorDevices.insert(device.m_id, device);
            }
            request.m_monitorDisplays.insert(display.m_name, display);
        }
        // A new list for each case. It is compared even when the plan fails, because changes
        // planned before the failure stay in it.
        Array<XRandRCrtcChange> changes;
        EXPECT_EQ(item.m_result, vek_planDisplayLayoutChange(screen, request, changes)) << item.m_label;
        std::string text;
        for (size_t index = 0; index < changes.m_size; ++index) {
            const XRandRCrtcChange& change = changes.m_data[index];
            text += std::to_string(change.m_crtc) + ":" + std::to_string(change.m_mode) + ":";
            for (size_t position = 0; position < change.m_outputs.m_size; ++position) {
                text += (position > 0 ? "," : "") + std::to_string(change.m_outputs.m_data[position]);
            }
            text += ";";
            // The values given by crtc(): a change keeps the CRTC's present place and rotation,
            // and the request sets only a width and a height.
            EXPECT_EQ(10, change.m_x) << item.m_label;
            EXPECT_EQ(20, change.m_y) << item.m_label;
            EXPECT_EQ(2u, change.m_rotation) << item.m_label;
        }
        EXPECT_EQ(item.m_changes, text) << item.m_label;
    }
}

}  // namespace test_xrandr_monitor_rules
