// The keyboard focus for the game's window on the tests' X servers, where
// no window manager gives it: a frame hook asks for it until it comes.
#ifndef VEK_TEST_GAME_FOCUS_H
#define VEK_TEST_GAME_FOCUS_H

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
// focus, a later one, or failed after the frames allowed.
class GameFocusWait {
public:
    enum Step { kWaiting, kFirstFocused, kFocused, kFailed };

    explicit GameFocusWait(int p_frames) : m_frames(p_frames) {}

    Step step(quorvantis::GameState& p_game)
    {
        if (m_waited < 0) {
            return kFocused;
        }
        if (p_game.m_window->isInactive() != 0) {
            if (++m_waited > m_frames) {
                return kFailed;
            }
            giveGameFocus(p_game);
            return kWaiting;
        }
        m_waited = -1;
        return kFirstFocused;
    }

private:
    int m_frames;
    int m_waited = 0;
};

}  // namespace vek_test

#endif
