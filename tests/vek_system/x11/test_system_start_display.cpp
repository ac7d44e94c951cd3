// The display start: Wayland first, X11 as fallback, the private Wayland
// display without fallback, and the X11 class that must exist.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <unistd.h>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/system/vek_system_functions.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_system/display/vek_system_display.h"
#include "vek_system/vek_system_initialize.h"

namespace test_system_start_display {

using namespace vek;
using namespace vek_test;

namespace {

// What the fake displays did.
struct Seen {
    // Raised by each fake's constructor and lowered by its destructor, so a display that was
    // dropped without a release shows up as a count above 0.
    int m_live = 0;
    bool m_waylandStarts = false;
    bool m_x11Starts = false;
    // One entry for each start call, made of the class, a colon, the name and a space. Display
    // ":7" tried on both gives "wayland::7 x11::7 ", where the second colon belongs to the name.
    std::string m_started;
};

// Global because the allocators take no arguments, so a test has no other way to hand its answers
// to the fakes they create.
Seen g_seen;

// A display whose start answers as the case says and records its class.
template <bool Wayland>
class FakeDisplay : public SystemDisplay {
public:
    FakeDisplay() { ++g_seen.m_live; }
    ~FakeDisplay() override { --g_seen.m_live; }
    // The display name goes into the record; the second argument is ignored.
    bool_t start(const String& p_name, bool_t) override
    {
        g_seen.m_started += std::string(Wayland ? "wayland:" : "x11:") + p_name.getData() + " ";
        return Wayland ? g_seen.m_waylandStarts : g_seen.m_x11Starts;
    }
};

// Matches the allocator type of the registry. The new object belongs to whoever asked for it and
// goes away by release().
IObject* createWayland()
{
    return new FakeDisplay<true>();
}

IObject* createX11()
{
    return new FakeDisplay<false>();
}

// An application data with the system module started and the fake
// display classes registered by name.
class StartSetup : public CoreSetup {
public:
    // The flags say which fakes are registered. The module has to start first, because that start
    // registers the real displays under the same names.
    StartSetup(bool p_wayland, bool p_x11, bool p_logToFile = true) : CoreSetup(false, p_logToFile)
    {
        get()->m_systemInitialize = &systemInitialize;
        EXPECT_EQ(1, get()->systemInitialize());
        // The module registers the real displays; the fakes replace them.
        get()->m_objectAllocatorsByName.remove(String("WaylandSystemDisplay"));
        // Without the fake the name stays unregistered, since the real class was removed in either
        // case. This is how a missing class is tested.
        if (p_wayland) {
            get()->m_objectAllocatorsByName.insert(String("WaylandSystemDisplay"), &createWayland);
        }
        get()->m_objectAllocatorsByName.remove(String("X11SystemDisplay"));
        if (p_x11) {
            get()->m_objectAllocatorsByName.insert(String("X11SystemDisplay"), &createX11);
        }
    }
};

}  // namespace

TEST(SystemStartDisplay, WaylandFirstThenX11)
{
    struct Case {
        bool m_waylandClass;
        bool m_waylandStarts;
        bool m_x11Starts;
        // Passed on as the second argument of the start. Only together with the variable set to
        // "1" does it ask for the private display.
        bool_t m_shared;
        const char* m_variable;  // VEK_VIRTUAL_WAYLAND, null: unset
        const char* m_name;
        const char* m_started;   // the start calls, in order
        bool m_displayExpected;
        const char* m_warnings;  // expected in the log, in order, "|" between them
    };
    // A missing Wayland class gives the same warning as a failed start, but leaves no "wayland:"
    // entry. Rows five and six ask for the private display, where X11 is not tried although it
    // would start. Each of the last three rows drops one of the two conditions, and the fallback
    // is back.
    const Case cases[] = {
        {true, true, true, 0, nullptr, "", "wayland: ", true, ""},
        {true, false, true, 0, nullptr, "", "wayland: x11: ", true,
         "Unable to start default display with Wayland. Fallback to X11"},
        {false, false, true, 0, nullptr, ":7", "x11::7 ", true,
         "Unable to start :7 display with Wayland. Fallback to X11"},
        {true, false, false, 0, nullptr, ":7", "wayland::7 x11::7 ", false,
         "Unable to start :7 display with Wayland. Fallback to X11|Unable to start :7 display with X11"},
        {true, false, true, 1, "1", "", "wayland: ", false, "Unable to start the private Wayland display"},
        {false, false, true, 1, "1", "", "", false, "Unable to start the private Wayland display"},
        {true, false, true, 1, "0", "", "wayland: x11: ", true, "Fallback to X11"},
        {true, false, true, 1, nullptr, "", "wayland: x11: ", true, "Fallback to X11"},
        {true, false, true, 0, "1", "", "wayland: x11: ", true, "Fallback to X11"},
    };
    for (const Case& item : cases) {
        // The X11 class is present in every row, as its absence ends the process; the death test
        // below covers that.
        StartSetup setup(item.m_waylandClass, true);
        // Reset after the setup is built and before the display start, so the record holds this
        // row's calls alone.
        g_seen = Seen();
        g_seen.m_waylandStarts = item.m_waylandStarts;
        g_seen.m_x11Starts = item.m_x11Starts;
        if (item.m_variable != nullptr) {
            setenv("VEK_VIRTUAL_WAYLAND", item.m_variable, 1);
        } else {
            // Unset explicitly, so a value from the caller's environment cannot decide the row.
            unsetenv("VEK_VIRTUAL_WAYLAND");
        }
        const std::string label = std::string(item.m_started) + "/" + item.m_warnings;
        ISystemDisplay* display = vek_system_startSystemDisplay(String(item.m_name), item.m_shared);
        EXPECT_EQ(item.m_displayExpected, display != nullptr) << label;
        EXPECT_EQ(item.m_started, g_seen.m_started) << label;
        // Only the returned display is alive.
        EXPECT_EQ(display != nullptr ? 1 : 0, g_seen.m_live) << label;
        if (display != nullptr) {
            display->release();
        }
        // The release above must have destroyed the display, which shows that the caller held the
        // last reference.
        EXPECT_EQ(0, g_seen.m_live);
        const std::string log = setup.logText();
        std::string warnings = item.m_warnings;
        size_t from = 0;
        while (!warnings.empty()) {
            // Takes one warning per round: "A|B" gives A, then B. Without a bar, find returns
            // npos, substr takes the whole rest and the loop ends.
            const size_t bar = warnings.find('|');
            const std::string warning = warnings.substr(0, bar);
            warnings = bar == std::string::npos ? std::string() : warnings.substr(bar + 1);
            const size_t at = log.find(warning, from);
            EXPECT_NE(std::string::npos, at) << label << "\n" << log;
            // The next search begins where this warning was found, which checks the order. After a
            // miss the position stays, so the remaining warnings are still looked for.
            from = at == std::string::npos ? from : at;
        }
        // A row without warnings must not log a failed start at all.
        if (std::string(item.m_warnings).empty()) {
            EXPECT_EQ(std::string::npos, log.find("Unable to start")) << log;
        }
        unsetenv("VEK_VIRTUAL_WAYLAND");
    }
}

TEST(SystemStartDisplayDeathTest, MissingX11ClassIsAnAssertion)
{
    unsetenv("VEK_VIRTUAL_WAYLAND");
    // With neither class registered, the Wayland attempt falls back to X11 and the assertion ends
    // the child with code 1. The pattern allows other log lines between the warning and the
    // assertion.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            StartSetup setup(false, false, false);
            vek_system_startSystemDisplay(String(), 0);
        },
        testing::ExitedWithCode(1), "Fallback to X11(.|\n)*assert\\(systemDisplay != NULL\\)");
}

}  // namespace test_system_start_display
