// The game's fatal errors: the reason logged at ERROR with echo under the
// game's module name and the calling function's signature, then the end of
// the process with status 1. (Failed conditions go through VEK_ASSERT, which
// logs "assert(<condition>)" the same way.)
#ifndef GAME_SUPPORT_QUORVANTIS_FATAL_H
#define GAME_SUPPORT_QUORVANTIS_FATAL_H

#include "vek_common/base/vek_log.h"

#include <cstdlib>

#define QUORVANTIS_FATAL(...)                          \
    do {                                               \
        VEK_LOG(vek::LOG_LEVEL_ERROR, 1, __VA_ARGS__); \
        std::exit(1);                                  \
    } while (0)

namespace quorvantis {

// The display's connection is gone (its back-end logged why): the fatal end,
// "The display connection was lost: <why>", also on the standard error, as
// the screen can no longer tell the player anything.
[[noreturn]] void endOnLostDisplay();

}  // namespace quorvantis

#endif
