// The game's fatal errors: the reason logged at ERROR with echo under the
// game's module name and the calling function's signature, said on the
// standard error too ("Quorvantis: <reason>"), then the end of the process
// with status 1. (Failed conditions of the framework go through VEK_ASSERT,
// which logs "assert(<condition>)" the same way; the game's own start-up
// conditions go through QUORVANTIS_ASSERT, which also says it on the
// standard error.)
#ifndef GAME_SUPPORT_QUORVANTIS_FATAL_H
#define GAME_SUPPORT_QUORVANTIS_FATAL_H

#include "vek_common/base/vek_log.h"

#include <functional>

namespace vek {
class ISystemDisplay;
}  // namespace vek

#define QUORVANTIS_FATAL(...) quorvantis::endFatally(__PRETTY_FUNCTION__, __VA_ARGS__)

// A failure that ends the game by a return from its start (status 1): the
// reason at WARN with echo and on the standard error.
#define QUORVANTIS_FAILED_START(...) quorvantis::reportFailedStart(__PRETTY_FUNCTION__, __VA_ARGS__)

#define QUORVANTIS_ASSERT(p_condition)                     \
    do {                                                   \
        if (__builtin_expect(!(p_condition), 0)) {         \
            QUORVANTIS_FATAL("assert(%s)", #p_condition);  \
        }                                                  \
    } while (0)

namespace quorvantis {

// The end of QUORVANTIS_FATAL, p_function being the caller's signature.
// While a display is watched (watchDisplayOnFatalEnd) and its connection
// turns out lost, the reason is logged at WARN only and the end is the lost
// display's (endOnLostDisplay): the failure followed from it.
[[noreturn]] void endFatally(const char* p_function, const char* p_format, ...) __attribute__((format(printf, 2, 3)));
// The same for QUORVANTIS_FAILED_START, which returns (but for the lost
// display's end).
void reportFailedStart(const char* p_function, const char* p_format, ...) __attribute__((format(printf, 2, 3)));

// From now on a fatal end first asks p_display for its events: a display
// that can no longer give them has lost its connection. Null stops that.
// (The game watches its display from its start to its shutdown.)
void watchDisplayOnFatalEnd(vek::ISystemDisplay* p_display);

// What the end on a lost display closes first: what can go without the
// display (the audio device). An empty function closes nothing.
void closeOnLostDisplay(const std::function<void()>& p_close);

// Ends on the lost display (endOnLostDisplay) when the watched display turns
// out lost; returns otherwise. A frame that fails asks this before it counts
// as a quit.
void endIfWatchedDisplayLost();

// Makes endOnLostDisplay the framework's end on a lost display: a back-end
// takes it inside the call that finds the display's own connection lost,
// before any library can go on from it. False stops that.
void endOnLostDisplayAtOnce(bool p_atOnce);

// The display's connection is gone (its back-end logged why): the fatal end,
// "The display connection was lost: <why>", also on the standard error, as
// the screen can no longer tell the player anything; what can go without the
// display is closed (closeOnLostDisplay) before the process ends at once,
// with no exit handler or destructor run.
[[noreturn]] void endOnLostDisplay();

}  // namespace quorvantis

#endif
