// The graphics module started (with the modules it needs) and a recording
// device held for the test; the device goes before the module stops.
#ifndef VEK_TEST_GRAPHICS_CONTEXT_SETUP_H
#define VEK_TEST_GRAPHICS_CONTEXT_SETUP_H

#include <gtest/gtest.h>

#include "vek_core/vek_test_core_setup.h"
#include "vek_graphics/context/vek_test_recording_graphics_device.h"
#include "vek_graphics/vek_graphics_initialize.h"

namespace vek_test {

class GraphicsContextSetup : public CoreSetup {
public:
    GraphicsContextSetup() : CoreSetup(false), m_device(nullptr)
    {
        get()->m_graphicsInitialize = &vek::graphicsInitialize;
        EXPECT_EQ(1, get()->graphicsInitialize()) << logText();
        m_device = new RecordingGraphicsDevice();
    }
    ~GraphicsContextSetup() { m_device->release(); }

    RecordingGraphicsDevice& device() const { return *m_device; }

private:
    RecordingGraphicsDevice* m_device;
};

}  // namespace vek_test

#endif
