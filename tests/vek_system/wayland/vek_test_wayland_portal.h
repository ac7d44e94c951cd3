// A Wayland display whose remote-desktop portal is the test's: every input
// method call is recorded as one line of its method, signature and
// arguments ("NotifyPointerButton ib 272 1") and answered by the test.
//
//     PortalWaylandDisplay* display = new PortalWaylandDisplay();
//     display->m_privateDisplay = 1;
//     display->setPointerPosition(...);  // display->takeCalls()
#ifndef VEK_TEST_WAYLAND_PORTAL_H
#define VEK_TEST_WAYLAND_PORTAL_H

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "vek_system/wayland/vek_wayland_system_display.h"

namespace vek_test {

class PortalWaylandDisplay : public vek::WaylandSystemDisplay {
public:
    bool_t callRemoteDesktopPortal(const char* p_method, const char* p_signature,
                                   const PortalArguments& p_arguments) override
    {
        std::string call = std::string(p_method) + " " + p_signature;
        for (uint32_t i = 0; i < p_arguments.m_count; ++i) {
            const PortalArgument& argument = p_arguments.m_values[i];
            char number[64];
            switch (p_signature[i]) {
            case 's':
                call += std::string(" ") + argument.m_text.getData();
                continue;
            case 'd':
                std::snprintf(number, sizeof(number), " %g", argument.m_double);
                break;
            default:
                std::snprintf(number, sizeof(number), " %lld", static_cast<long long>(argument.m_integer));
                break;
            }
            call += number;
        }
        m_calls.push_back(call);
        return m_answer(call) ? 1 : 0;
    }

    // The calls recorded since the last take.
    std::vector<std::string> takeCalls()
    {
        std::vector<std::string> calls;
        calls.swap(m_calls);
        return calls;
    }

    std::vector<std::string> m_calls;
    // Whether the portal accepts a call.
    std::function<bool(const std::string&)> m_answer = [](const std::string&) { return true; };
};

}  // namespace vek_test

#endif
