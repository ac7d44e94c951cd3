// A graphics context on the setup's recording device with the log captured:
// the tests of the context's own operations read the device's call log and
// the warnings.
#ifndef VEK_TEST_GRAPHICS_CONTEXT_FIXTURE_H
#define VEK_TEST_GRAPHICS_CONTEXT_FIXTURE_H

#include <gtest/gtest.h>

#include <string>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_graphics/context/vek_test_graphics_context_setup.h"
#include "vek_graphics/context/vek_test_graphics_context_state.h"
#include "vek_test_owned.h"

namespace vek_test {

class GraphicsContextFixture : public ::testing::Test {
protected:
    GraphicsContextFixture() : m_context(new vek::GraphicsContext()) {}

    vek::GraphicsContext& context() const { return *m_context.get(); }
    RecordingGraphicsDevice& device() const { return m_setup.device(); }
    vek::GraphicsContextStateView view() const { return vek::GraphicsContextStateView(context()); }

    // Binds the device and initialises; the log and the call log start empty.
    void initializeContext()
    {
        context().setDevice(&device());
        ASSERT_TRUE(context().initialize(nullptr, vek::GraphicsDeviceSettings()));
        loggedLines().clear();
        device().clearCalls();
    }

    // Lines of module "graphics" at level 2 with exactly this message.
    size_t warnings(const std::string& p_message) const
    {
        size_t found = 0;
        for (const LoggedLine& line : loggedLines()) {
            found += line.m_module == "graphics" && line.m_level == 2 && line.m_message == p_message ? 1 : 0;
        }
        return found;
    }

    size_t lineCount() const { return loggedLines().size(); }

    GraphicsContextSetup m_setup;
    LogCapture m_log;
    Owned<vek::GraphicsContext> m_context;
};

}  // namespace vek_test

#endif
