// The X11 targets' start: the system layer, a display on the private
// server and its window.

#pragma once

#include "fuzz_basics.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/system/vek_i_system_display.h"
#include "vek_common/system/vek_i_window.h"
#include "vek_system/vek_system_initialize.h"
#include "vek_system/x11/vek_test_x_display.h"
#include "vek_system/x11/vek_x11_window.h"

namespace vek_fuzz {

// Initialises the system layer and, when the server came up, starts a
// display on it and makes its window, not started yet (then p_display and
// the result are set); null when the server did not come up.
inline vek::IWindow* createX11FuzzWindow(const vek_test::PrivateXvfb& p_server, vek::ISystemDisplay*& p_display)
{
    vek::ApplicationData* data = vek_getApplicationData();
    data->m_systemInitialize = &vek::systemInitialize;
    check(data->systemInitialize() == 1);
    if (p_server.name().empty()) {
        return nullptr;
    }
    p_display = dynamic_cast<vek::ISystemDisplay*>(vek_createObjectFromName(vek::String("X11SystemDisplay")));
    check(p_display != nullptr && p_display->start(vek::String(p_server.name().c_str()), 0));
    vek::IWindow* window = p_display->createWindow();
    check(window != nullptr);
    return window;
}

// The started window's X11 object.
inline vek::X11Window* x11FuzzWindowOf(vek::IWindow* p_window)
{
    vek::X11Window* x11 = const_cast<vek::X11Window*>(vek::vek_classObjectOf<vek::X11Window>(p_window));
    check(x11 != nullptr);
    return x11;
}

}  // namespace vek_fuzz
