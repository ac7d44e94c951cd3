// The libei fake of vek_test_eis_fake_table.h and the fixture EisInputTest:
// a connection on the fake held by a display.
#ifndef VEK_TEST_EIS_FAKE_H
#define VEK_TEST_EIS_FAKE_H

#include <gtest/gtest.h>

#include <cstdint>

#include "vek_common/base/vek_atomic.h"
#include "vek_system/wayland/vek_test_eis_fake_table.h"
#include "vek_system/wayland/vek_test_wayland_setup.h"
#include "vek_system/wayland/vek_wayland_eis_input.h"
#include "vek_system/wayland/vek_wayland_system_display.h"

namespace vek_test {

// An emulated-input connection on the fake, held by a display that is not
// started (the module's libraries loaded).
class EisInputTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_fake.install(m_eis);
        display().m_eisInput = &m_eis;
    }
    void TearDown() override { display().m_eisInput = nullptr; }

    vek::WaylandSystemDisplay& display() { return *m_setup.m_display; }

    // The captured screen's size and its rectangle in desktop coordinates.
    void screen(uint32_t p_width, uint32_t p_height, int32_t p_x = 0, int32_t p_y = 0)
    {
        vek::exchange(display().m_screenCastWidth.m_value, p_width);
        vek::exchange(display().m_screenCastHeight.m_value, p_height);
        display().m_eisPointerRegionPosition = vek::Vector2<int32_t>(p_x, p_y);
        display().m_eisPointerRegionSize = vek::Vector2<int32_t>(int32_t(p_width), int32_t(p_height));
    }

    // The record of an announced device, null when there is none.
    vek::WaylandEisInput::Device* record(ei_device& p_device)
    {
        auto found = m_eis.m_devices.find(&p_device);
        return found != m_eis.m_devices.end() ? found->m_second : nullptr;
    }

    WaylandSetup m_setup;
    EisFake m_fake;
    vek::WaylandEisInput m_eis;
};

}  // namespace vek_test

#endif

