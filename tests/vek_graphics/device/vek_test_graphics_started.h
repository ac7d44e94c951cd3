// Application data with the graphics module started (the modules below it,
// the classes registered, the function table filled), and counted objects
// (a device) to hand to the objects that hold them.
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

// A counted object that a test holds with one reference of its own besides
// the one it was handed (the creation reference, or one added for the
// caller), so that its count can be read after the objects under test let
// go of it.
template <typename I>
struct Held {
    explicit Held(I* p_object) : m_object(p_object)
    {
        EXPECT_NE(m_object, nullptr);
        m_object->addRef();
    }
    ~Held()
    {
        m_object->release();
        m_object->release();
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

    // References held by others than the test.
    uint32_t othersReferences() const { return m_object->getReferenceCount() - 1; }

    I* m_object;
};

// A device base object held so.
struct HeldDevice : Held<vek::IGraphicsDevice> {
    HeldDevice() : Held<vek::IGraphicsDevice>(vek_createObject<vek::IGraphicsDevice>()), m_device(m_object) {}

    vek::IGraphicsDevice* m_device;
};

}  // namespace vek_test

#endif
