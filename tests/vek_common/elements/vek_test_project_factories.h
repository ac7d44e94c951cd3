// The checks every table of project factories shares: the warning of each
// factory without application data, and with an empty entry.
#ifndef VEK_TEST_PROJECT_FACTORIES_H
#define VEK_TEST_PROJECT_FACTORIES_H

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "vek_common/base/vek_test_log_capture.h"

#include "vek_common/app/vek_application_data.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"

namespace vek_test_elements {

// One factory: the interface as the compiler spells it, its entry, its name
// in the lines, and the factory itself (its object as an IObject).
struct Factory {
    const char* m_interface;
    uint32_t m_entry;
    const char* m_name;
    vek::IObject* (*m_create)();
};

template <class I>
vek::IObject* createThroughFactory()
{
    return vek_createObject<I>();
}

inline std::string factorySignature(const Factory& p_factory)
{
#if defined(__clang__)
    return std::string(p_factory.m_interface) + " *vek_createObject()";
#else
    return std::string("T* vek_createObject() [with T = ") + p_factory.m_interface + "]";
#endif
}

// Without application data every factory answers null with one warning
// under "common", not echoed, naming its own factory.
inline void checkWarningsWithoutApplicationData(const std::vector<Factory>& p_factories)
{
    ASSERT_EQ(nullptr, vek_getApplicationData());
    for (const Factory& factory : p_factories) {
        SCOPED_TRACE(factory.m_name);
        vek_test::LogCapture capture;
        EXPECT_EQ(nullptr, factory.m_create());
        ASSERT_EQ(1u, vek_test::loggedLines().size());
        const vek_test::LoggedLine& line = vek_test::loggedLines()[0];
        EXPECT_EQ("common", line.m_module);
        EXPECT_EQ(vek::LOG_LEVEL_WARN, line.m_level);
        EXPECT_FALSE(line.m_echo);
        EXPECT_EQ(factorySignature(factory), line.m_function);
        EXPECT_EQ("Application data is NULL, cannot create object from name " + std::string(factory.m_name) +
                      ". Return NULL",
                  line.m_message);
    }
}

// With an application data whose table is still empty: null, with a
// warning naming the entry and the factory.
inline void checkEmptyEntryWarnings(const std::vector<Factory>& p_factories)
{
    for (const Factory& factory : p_factories) {
        SCOPED_TRACE(factory.m_name);
        vek_test::LogCapture capture;
        EXPECT_EQ(nullptr, factory.m_create());
        ASSERT_EQ(1u, vek_test::loggedLines().size());
        EXPECT_EQ(vek::LOG_LEVEL_WARN, vek_test::loggedLines()[0].m_level);
        EXPECT_EQ(factorySignature(factory), vek_test::loggedLines()[0].m_function);
        EXPECT_EQ("No creator in the project factory slot " + std::to_string(factory.m_entry) +
                      ", cannot create object from name " + factory.m_name + ". Return NULL",
                  vek_test::loggedLines()[0].m_message);
    }
}

}  // namespace vek_test_elements

#endif
