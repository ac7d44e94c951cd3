// The text-input events a test compositor sends to every zwp_text_input_v3
// object: focus on a surface, the parts of a batch and the done that
// closes it, and the text-input requests of its log.
//
//     sendTextInputPreedit(compositor, "ab", -1, -1);
//     sendTextInputDone(compositor, 1);
#ifndef VEK_TEST_WAYLAND_TEXT_INPUT_H
#define VEK_TEST_WAYLAND_TEXT_INPUT_H

#include <wayland-server-core.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "vek_system/wayland/vek_test_wayland_compositor.h"

namespace vek_test {

// The events of zwp_text_input_v3, in protocol order.
constexpr uint32_t kTextInputEnter = 0;
constexpr uint32_t kTextInputLeave = 1;
constexpr uint32_t kTextInputPreeditString = 2;
constexpr uint32_t kTextInputCommitString = 3;
constexpr uint32_t kTextInputDeleteSurroundingText = 4;
constexpr uint32_t kTextInputDone = 5;

// Enter or leave for the p_surface-th surface alive (oldest first).
inline void sendTextInputFocus(TestCompositor& p_compositor, uint32_t p_event, size_t p_surface = 0)
{
    p_compositor.sendEvent("zwp_text_input_v3", p_event, p_compositor.object("wl_surface", p_surface));
}
inline void sendTextInputPreedit(TestCompositor& p_compositor, const char* p_text, int32_t p_begin, int32_t p_end)
{
    p_compositor.sendEvent("zwp_text_input_v3", kTextInputPreeditString, p_text, p_begin, p_end);
}
inline void sendTextInputCommit(TestCompositor& p_compositor, const char* p_text)
{
    p_compositor.sendEvent("zwp_text_input_v3", kTextInputCommitString, p_text);
}
inline void sendTextInputDelete(TestCompositor& p_compositor, uint32_t p_before, uint32_t p_after)
{
    p_compositor.sendEvent("zwp_text_input_v3", kTextInputDeleteSurroundingText, p_before, p_after);
}
inline void sendTextInputDone(TestCompositor& p_compositor, uint32_t p_serial)
{
    p_compositor.sendEvent("zwp_text_input_v3", kTextInputDone, p_serial);
}

// The text-input requests among p_lines, in order, without the prefix
// "zwp_text_input_v3." ("enable", "set_cursor_rectangle 0 0 1 20").
inline std::vector<std::string> textInputRequests(const std::vector<std::string>& p_lines)
{
    static const std::string s_prefix = "zwp_text_input_v3.";
    std::vector<std::string> requests;
    for (const std::string& line : p_lines) {
        if (line.compare(0, s_prefix.size(), s_prefix) == 0) {
            requests.push_back(line.substr(s_prefix.size()));
        }
    }
    return requests;
}

}  // namespace vek_test

#endif
