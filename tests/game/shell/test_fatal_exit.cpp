// A fatal end of the game puts the desktop's resolution back before the
// process ends, and nothing once the shutdown has stopped the controller; it
// says why on the standard error too. A display whose connection is lost
// ends the game fatally at its next frame, and a failure while a lost
// display is watched ends it the same way, after what can go without the
// display was closed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>

#include "game/display/quorvantis_display_controller.h"
#include "game/display/vek_test_display_doubles.h"
#include "game/shell/quorvantis_frame.h"
#include "game/shell/quorvantis_game_main.h"
#include "game/support/quorvantis_fatal.h"
#include "vek_common/system/vek_lost_display_connection.h"

namespace test_fatal_exit {

using quorvantis::DisplayController;
using quorvantis::Resolution;

// Tells each layout change on the standard error.
class EchoingLayoutManager : public vek_test::RecordingLayoutManager {
public:
    bool_t changeDisplayLayout(const vek::DisplayLayout& p_layout, vek::ChangeDisplayLayoutErrorTypeEnum* p_error) override
    {
        for (auto it = p_layout.m_monitorDisplays.begin(); it != p_layout.m_monitorDisplays.end(); ++it) {
            std::fprintf(stderr, "layout change to %d x %d\n", it->m_second.m_rect.width, it->m_second.m_rect.height);
        }
        return RecordingLayoutManager::changeDisplayLayout(p_layout, p_error);
    }
};

// One monitor at 1920 x 1080 that also offers 1024 x 768.
vek_test::ControllerDisplay* newDesktop()
{
    vek_test::ControllerDisplay* display = new vek_test::ControllerDisplay();
    display->m_manager->release();
    display->m_manager = new EchoingLayoutManager();
    vek::DisplayLayout& layout = display->m_manager->m_layout;
    layout.m_monitorDisplays.insert(vek::String("DP-1"),
                                    vek_test::layoutDisplay("DP-1", 1920, 1080, true, {{1920, 1080}, {1024, 768}}));
    layout.m_primaryDisplay = vek::String("DP-1");
    display->m_monitors = {{"DP-1", vek::Rect<int32_t>(0, 0, 1920, 1080), 1.0, false, false}};
    display->m_primary = "DP-1";
    return display;
}

void failWhileChanged(bool p_registered)
{
    dup2(STDERR_FILENO, STDOUT_FILENO);
    vek_test::ControllerDisplay* display = newDesktop();
    DisplayController* controller = new DisplayController(display);
    if (!controller->applyResolution(Resolution{1024, 768})) {
        std::fprintf(stderr, "not applied\n");
        std::exit(3);
    }
    quorvantis::restoreDisplayOnFatalExit(p_registered ? controller : nullptr);
    QUORVANTIS_FATAL("Something went wrong");
}

void runFrameOnLostDisplay()
{
    vek_test::ControllerDisplay* display = newDesktop();
    display->m_eventsResult = 0;
    vek_setLostDisplayConnectionReason(vek::String("the X server \":7\" closed it or went away"));
    quorvantis::GameState state;
    state.m_display = display;
    quorvantis::runFrame(state);
    std::fprintf(stderr, "the frame went on\n");
    std::exit(3);
}

// A start-up step that fails while the watched display's events give
// p_events.
void failWhileWatched(bool_t p_events)
{
    vek_test::ControllerDisplay* display = newDesktop();
    display->m_eventsResult = p_events;
    vek_setLostDisplayConnectionReason(vek::String("the X server \":7\" closed it or went away"));
    quorvantis::watchDisplayOnFatalEnd(display);
    quorvantis::closeOnLostDisplay([] { std::fprintf(stderr, "audio closed\n"); });
    QUORVANTIS_FATAL("Unable to start the window");
}

class FatalExitTest : public testing::Test {
protected:
    vek_test::CoreSetup m_setup{true};
};

TEST_F(FatalExitTest, AFatalEndRestoresTheDesktopFirst)
{
    EXPECT_EXIT(failWhileChanged(true), testing::ExitedWithCode(1),
                "layout change to 1920 x 1080");
}

TEST_F(FatalExitTest, WithoutAControllerTheEndChangesNothing)
{
    EXPECT_EXIT(failWhileChanged(false), testing::ExitedWithCode(1), "^layout change to 1024 x 768\n[^l]*Something went wrong[^l]*$");
}

// The standard error has the failure's line alone; with the display lost,
// the lost display's line, and the audio closed after it.
TEST_F(FatalExitTest, AFailureWhileADisplayIsWatchedTellsItsCause)
{
    EXPECT_EXIT(failWhileWatched(1), testing::ExitedWithCode(1), "^Quorvantis: Unable to start the window\n");
    EXPECT_EXIT(failWhileWatched(0), testing::ExitedWithCode(1),
                "^Quorvantis: The display connection was lost: the X server \":7\" closed it or went away\n"
                "audio closed\n");
}

// The reason the display's back-end left goes to the standard error too: the
// screen can no longer tell it.
TEST_F(FatalExitTest, ALostDisplayEndsTheGameWithTheReason)
{
    EXPECT_EXIT(runFrameOnLostDisplay(), testing::ExitedWithCode(1),
                "Quorvantis: The display connection was lost: the X server \":7\" closed it or went away\n");
}

}  // namespace test_fatal_exit
