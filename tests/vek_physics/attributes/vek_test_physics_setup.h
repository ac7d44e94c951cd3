// What the physics tests share: the engine and physics modules started (the
// engine module for the resources handler), and the stored forms of an
// object in each encoding, in memory and in a file.
#ifndef VEK_TEST_PHYSICS_SETUP_H
#define VEK_TEST_PHYSICS_SETUP_H

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_engine/vek_engine_initialize.h"
#include "vek_physics/vek_physics_initialize.h"
#include "vek_test_saved_text.h"
#include "vek_test_temporary_trees.h"

namespace vek_test {

class PhysicsSetup {
public:
    PhysicsSetup() : m_core(false)
    {
        m_core->m_engineInitialize = &vek::engineInitialize;
        EXPECT_EQ(1, m_core->engineInitialize()) << m_core.logText();
        m_core->m_physicsInitialize = &vek::physicsInitialize;
        EXPECT_EQ(1, m_core->physicsInitialize()) << m_core.logText();
    }
    std::string logText() const { return m_core.logText(); }
    CoreSetup& core() { return m_core; }

private:
    CoreSetup m_core;
};

inline const char* const kPhysicsEncodings[] = {"raw", "vbf", "xml", "json"};

// p_object saved in p_encoding and loaded back, through memory (p_file
// false) or through a file in a new temporary directory.
template <typename I>
I* physicsRoundTrip(vek::IObject* p_object, const char* p_encoding, bool p_file)
{
    if (!p_file) {
        return vek_test::loadedAs<I>(vek_test::savedText(p_object, p_encoding), p_encoding);
    }
    const vek_test::TemporaryDirectory directory("vek_physics_test");
    if (!directory.made()) {
        return nullptr;
    }
    const std::string path = directory.file(std::string("object.") + p_encoding);
    EXPECT_EQ(1, vek_saveToFile(p_object, vek::String(path.c_str()), vek::String(p_encoding), 0,
                                vek::String(directory.directory().c_str())));
    vek::IObject* object = vek_loadFromFile(vek::String(path.c_str()), vek::String(p_encoding),
                                            vek::String(directory.directory().c_str()));
    I* typed = dynamic_cast<I*>(object);
    if (typed == nullptr && object != nullptr) {
        object->release();
    }
    return typed;
}

// The messages of the lines logged under "physics".
inline std::vector<std::string> physicsMessages()
{
    std::vector<std::string> messages;
    for (const LoggedLine& line : loggedLines()) {
        if (line.m_module == "physics") {
            messages.push_back(line.m_message);
        }
    }
    return messages;
}

}  // namespace vek_test

#endif
