// What the attribute tests share: the core and project modules started, so
// that the wrappers find their implementations and files find the classes.
#ifndef VEK_TEST_ATTRIBUTE_SETUP_H
#define VEK_TEST_ATTRIBUTE_SETUP_H

#include <gtest/gtest.h>

#include <string>

#include "vek_core/vek_test_core_setup.h"
#include "vek_project/attributes/vek_audio_attribute.h"
#include "vek_project/attributes/vek_graphics_attribute.h"
#include "vek_project/attributes/vek_physics_attribute.h"
#include "vek_project/vek_project_initialize.h"

namespace vek_test {

class AttributeSetup {
public:
    explicit AttributeSetup(bool p_logToFile = true) : m_core(false, p_logToFile)
    {
        m_core->m_projectInitialize = &vek::projectInitialize;
        EXPECT_EQ(1, m_core->projectInitialize());
    }
    std::string logText() const { return m_core.logText(); }

private:
    CoreSetup m_core;
};

}  // namespace vek_test

#endif
