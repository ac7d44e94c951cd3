// Application data with the graphics module started (the modules below it,
// the classes registered, the function table filled), and a counted device
// to hand to the objects that hold one.
#ifndef VEK_TEST_GRAPHICS_STARTED_H
#define VEK_TEST_GRAPHICS_STARTED_H

#include <gtest/gtest.h>

#include "vek_common/rendering/vek_i_graphics_device.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_graphics/vek_graphics_initialize.h"

namespace vek_test {

class GraphicsStarted : public CoreSetup {
public:
    GraphicsStarted() : CoreSetup(true)
    {
        (*this)->m_graphicsInitialize = &vek::graphicsInitialize;
        EXPECT_EQ((*this)->graphicsInitialize(), 1);
    }
};

// A device base object that a test holds with one reference of its own, so
// that its count can be read after the objects under test let go of it.
struct HeldDevice {
    HeldDevice() : m_device(vek_createObject<vek::IGraphicsDevice>())
    {
        EXPECT_NE(m_device, nullptr);
        m_device->addRef();
    }
    ~HeldDevice()
    {
        m_device->release();
        m_device->release();
    }
    HeldDevice(const HeldDevice&) = delete;
    HeldDevice& operator=(const HeldDevice&) = delete;

    // References held by others than the test.
    uint32_t othersReferences() const { return m_device->getReferenceCount() - 1; }

    vek::IGraphicsDevice* m_device;
};

}  // namespace vek_test

#endif
