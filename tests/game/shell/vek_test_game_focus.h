// The keyboard focus for the game's window on the tests' X servers, where
// no window manager gives it: a frame hook asks for it until it comes.
#ifndef VEK_TEST_GAME_FOCUS_H
#define VEK_TEST_GAME_FOCUS_H

#include <chrono>

#include "game/shell/quorvantis_game_state.h"
#include "vek_common/system/vek_i_window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace vek_test {

// Asks for the focus once the window is viewable.
inline void giveGameFocus(quorvantis::GameState& p_game)
{
    Display* connection = reinterpret_cast<Display*>(p_game.m_window->getOSDisplay());
    const ::Window window = ::Window(p_game.m_window->getOSWindow());
    XWindowAttributes attributes;
    if (connection != nullptr && window != 0 && XGetWindowAttributes(connection, window, &attributes) &&
        attributes.map_state == IsViewable) {
        XSetInputFocus(connection, window, RevertToParent, CurrentTime);
        XFlush(connection);
    }
}

// Per frame: waiting (the focus asked for again), the first frame with the
// focus, a later one, or failed once the wait has lasted its limit. The
// limit is on the clock, not in frames: the game draws its frames faster
// than a busy X server answers.
class GameFocusWait {
public:
    using Clock = std::chrono::steady_clock;
    enum Step { kWaiting, kFirstFocused, kFocused, kFailed };

    explicit GameFocusWait(std::chrono::seconds p_limit = std::chrono::seconds(60)) : m_limit(p_limit) {}

    Step step(quorvantis::GameState& p_game)
    {
        if (m_focused) {
            return kFocused;
        }
        if (p_game.m_window->isInactive() != 0) {
            const Clock::time_point now = Clock::now();
            if (!m_asked) {
                m_asked = true;
                m_start = now;
            } else if (now - m_start > m_limit) {
                return kFailed;
            }
            giveGameFocus(p_game);
            return kWaiting;
        }
        m_focused = true;
        return kFirstFocused;
    }

private:
    Clock::duration m_limit;
    Clock::time_point m_start{};
    bool m_asked = false;
    bool m_focused = false;
};

}  // namespace vek_test

#endif
