// The graphics module started (with the modules it needs), a recording
// device, and contexts on it. The setup keeps one reference of every context
// it made (the creator's) and gives them up, then the device, before the modules stop.
#ifndef VEK_TEST_GRAPHICS_CONTEXT_SETUP_H
#define VEK_TEST_GRAPHICS_CONTEXT_SETUP_H

#include <gtest/gtest.h>

#include <vector>

#include "vek_common/rendering/vek_i_graphics_context.h"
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
    ~GraphicsContextSetup()
    {
        for (vek::IGraphicsContext* context : m_contexts) {
            context->release();
        }
        m_device->release();
    }
    GraphicsContextSetup(const GraphicsContextSetup&) = delete;
    GraphicsContextSetup& operator=(const GraphicsContextSetup&) = delete;

    RecordingGraphicsDevice& device() const { return *m_device; }

    // A context on the device (without a window), initialised when
    // p_initialize is set, and the device's log cleared after it; the setup
    // owns it.
    vek::IGraphicsContext* createContext(bool p_initialize = true)
    {
        vek::IGraphicsContext* context = vek_createObject<vek::IGraphicsContext>();
        EXPECT_NE(nullptr, context);
        if (context == nullptr) {
            return nullptr;
        }
        m_contexts.push_back(context);
        context->setDevice(m_device);
        if (p_initialize) {
            const bool_t initialized = context->initialize(nullptr, vek::GraphicsDeviceSettings());
            EXPECT_EQ(m_device->m_initializeResult, initialized) << logText();
        }
        m_device->clearCalls();
        return context;
    }

private:
    RecordingGraphicsDevice* m_device;
    std::vector<vek::IGraphicsContext*> m_contexts;
};

}  // namespace vek_test

#endif
