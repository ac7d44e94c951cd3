// The game's X server for tests: a private Xvfb of 1600 x 900 at 96 dpi
// (one RandR mode), started once for the test program.
#ifndef VEK_TEST_GAME_X_SERVER_H
#define VEK_TEST_GAME_X_SERVER_H

#include <string>

#include "vek_system/x11/vek_test_x_display.h"

namespace vek_test {

// ":N", or empty when Xvfb could not be started.
inline std::string gameXDisplayName()
{
    static PrivateXvfb s_server("96", "1600x900x24");
    return s_server.name();
}

}  // namespace vek_test

#endif
