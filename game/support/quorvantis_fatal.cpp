#include "game/support/quorvantis_fatal.h"

#include "vek_common/system/vek_i_system_display.h"
#include "vek_common/system/vek_lost_display_connection.h"
#include "vek_common/text/vek_string.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace quorvantis {

namespace {

// The display a fatal end asks first, and what the end on a lost display
// closes; both of the main thread.
vek::ISystemDisplay* g_watchedDisplay = nullptr;

std::function<void()>& lostDisplayCloser()
{
    static std::function<void()>* s_close = new std::function<void()>;
    return *s_close;
}

// The line at p_level with echo, and after it the same on the standard
// error.
void say(const char* p_function, int32_t p_level, const vek::String& p_message)
{
    vek_log(VEK_MODULE_NAME, 1, p_level, p_function, "%s", p_message.getData());
    std::fflush(stdout);
    std::fprintf(stderr, "Quorvantis: %s\n", p_message.getData());
    std::fflush(stderr);
}

[[noreturn]] void endProcess()
{
    std::fflush(stdout);
    std::exit(1);
}

// Whether the watched display has lost its connection (false while none is
// watched): its events are handled to find out.
bool isWatchedDisplayLost()
{
    vek::ISystemDisplay* display = g_watchedDisplay;
    // Asked once: a callback of the events that ends fatally asks no more.
    g_watchedDisplay = nullptr;
    const bool lost = display != nullptr && !display->handleEvents();
    g_watchedDisplay = display;
    return lost;
}

// The failure's line at p_level (say); when the watched display turns out
// lost, the failure is logged at WARN only and the end is the lost
// display's.
void sayFailure(const char* p_function, int32_t p_level, const char* p_format, va_list p_arguments)
{
    vek::String message;
    message.assignFormatList(p_format, p_arguments);
    if (isWatchedDisplayLost()) {
        vek_log(VEK_MODULE_NAME, 0, vek::LOG_LEVEL_WARN, p_function, "%s", message.getData());
        endOnLostDisplay();
    }
    say(p_function, p_level, message);
}

}  // namespace

void endFatally(const char* p_function, const char* p_format, ...)
{
    va_list arguments;
    va_start(arguments, p_format);
    sayFailure(p_function, vek::LOG_LEVEL_ERROR, p_format, arguments);
    va_end(arguments);
    endProcess();
}

void reportFailedStart(const char* p_function, const char* p_format, ...)
{
    va_list arguments;
    va_start(arguments, p_format);
    sayFailure(p_function, vek::LOG_LEVEL_WARN, p_format, arguments);
    va_end(arguments);
}

void watchDisplayOnFatalEnd(vek::ISystemDisplay* p_display)
{
    g_watchedDisplay = p_display;
}

void closeOnLostDisplay(const std::function<void()>& p_close)
{
    lostDisplayCloser() = p_close;
}

void endIfWatchedDisplayLost()
{
    if (isWatchedDisplayLost()) {
        endOnLostDisplay();
    }
}

void endOnLostDisplayAtOnce(bool p_atOnce)
{
    vek_setLostDisplayConnectionEnd(p_atOnce ? &endOnLostDisplay : nullptr);
}

void endOnLostDisplay()
{
    g_watchedDisplay = nullptr;
    vek::String reason;
    const vek::String message = vek_getLostDisplayConnectionReason(reason)
                                    ? vek::String::format("The display connection was lost: %s", reason.getData())
                                    : vek::String("The display connection was lost");
    say(__PRETTY_FUNCTION__, vek::LOG_LEVEL_ERROR, message);
    // Taken out first: what it closes may end fatally too.
    const std::function<void()> close = lostDisplayCloser();
    lostDisplayCloser() = std::function<void()>();
    if (close) {
        close();
    }
    // Nothing else runs: the libraries' exit handlers and destructors would
    // call into the gone connection, or into a driver left in the call that
    // failed on it. Every line is out, and the files were saved whole.
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(1);
}

}  // namespace quorvantis
