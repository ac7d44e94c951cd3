// The game's X servers for tests: private Xvfbs at 96 dpi (one RandR mode
// each), each started once for the test program when first asked for.
#ifndef VEK_TEST_GAME_X_SERVER_H
#define VEK_TEST_GAME_X_SERVER_H

#include <string>

#include "vek_system/x11/vek_test_x_display.h"

namespace vek_test {

// ":N" of the 1600 x 900 server, or empty when Xvfb could not be started.
inline std::string gameXDisplayName()
{
    static PrivateXvfb s_server("96", "1600x900x24");
    return s_server.name();
}

// ":N" of a 640 x 360 server, or empty: the game's window, four fifths of
// the screen each way when windowed, is 512 x 288 there.
inline std::string smallGameXDisplayName()
{
    static PrivateXvfb s_server("96", "640x360x24");
    return s_server.name();
}

// ":N" of a 320 x 180 server, or empty: the game's window, four fifths of
// the screen each way when windowed, is 256 x 144 there.
inline std::string tinyGameXDisplayName()
{
    static PrivateXvfb s_server("96", "320x180x24");
    return s_server.name();
}

}  // namespace vek_test

#endif
