// The system module started for the Wayland tests, a Wayland display made
// by its class name, and a pump of its events.
#ifndef VEK_TEST_WAYLAND_SETUP_H
#define VEK_TEST_WAYLAND_SETUP_H

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>

#include "vek_common/object/vek_object_creation.h"
#include "vek_common/object/vek_registries.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_system/vek_system_initialize.h"
#include "vek_system/wayland/vek_wayland_system_display.h"

namespace vek_test {

class WaylandSetup : public CoreSetup {
public:
    WaylandSetup() : CoreSetup(false)
    {
        get()->m_systemInitialize = &vek::systemInitialize;
        EXPECT_EQ(1, get()->systemInitialize());
        // The module does not register the Wayland display yet.
        if (get()->m_objectAllocatorsByName.find(vek::String("WaylandSystemDisplay")) ==
            get()->m_objectAllocatorsByName.end()) {
            vek_addObjectAllocator<vek::WaylandSystemDisplay>();
        }
        m_display = dynamic_cast<vek::WaylandSystemDisplay*>(
            vek_createObjectFromName(vek::String("WaylandSystemDisplay")));
        EXPECT_NE(nullptr, m_display);
    }
    ~WaylandSetup()
    {
        if (m_display != nullptr) {
            m_display->release();
        }
    }

    // Pumps until p_done answers true, at most 3 s.
    bool pumpUntil(const std::function<bool()>& p_done)
    {
        for (int waited = 0; waited < 3000; waited += 2) {
            m_display->handleEvents();
            if (p_done()) {
                return true;
            }
            usleep(2000);
        }
        return false;
    }

    vek::WaylandSystemDisplay* m_display = nullptr;
};

}  // namespace vek_test

#endif
