// Checks of interfaces whose core factory slot the core module leaves empty:
// their factories give null and say why, and their wrappers cannot attach.
#ifndef VEK_TEST_UNFILLED_SLOTS_H
#define VEK_TEST_UNFILLED_SLOTS_H

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "vek_common/object/vek_i_object.h"
#include "vek_core/vek_test_core_setup.h"

namespace vek_test {

// One interface: its name after "vek::", its slot, the name the factory
// logs, and the factory.
struct UnfilledFactory {
    const char* m_interface;
    uint32_t m_slot;
    const char* m_name;
    vek::IObject* (*m_create)();
};

template <typename I>
vek::IObject* createThroughFactory()
{
    return vek_createObject<I>();
}

// Null from every factory, with its warning line: the slot is empty after
// the core module's start, and without application data there is no table
// (logged without module and signature then).
inline void expectUnfilledFactories(const std::vector<UnfilledFactory>& p_factories)
{
    for (const UnfilledFactory& factory : p_factories) {
        SCOPED_TRACE(factory.m_interface);
#if defined(__clang__)
        const std::string prefix = std::string("WARN  common vek::") + factory.m_interface + " *vek_createObject() - ";
#else
        const std::string prefix =
            std::string("WARN  common T* vek_createObject() [with T = vek::") + factory.m_interface + "] - ";
#endif
        {
            CoreSetup setup(true);
            EXPECT_EQ(factory.m_create(), nullptr);
            const std::string log = setup.logText();
            EXPECT_NE(log.find(prefix + "No creator in the core factory slot " + std::to_string(factory.m_slot) +
                               ", cannot create object from name " + factory.m_name + ". Return NULL\n"),
                      std::string::npos)
                << log;
        }
        testing::internal::CaptureStdout();
        EXPECT_EQ(factory.m_create(), nullptr);
        const std::string output = testing::internal::GetCapturedStdout();
        EXPECT_NE(output.find(std::string("WARN : Application data is NULL, cannot create object from name ") +
                              factory.m_name + ". Return NULL\n"),
                  std::string::npos)
            << output;
    }
}

template <typename W>
void attachWrapper()
{
    CoreSetup setup(true, false);
    W wrapper;
    wrapper.initObjectInterface();
}

template <typename W>
void copyWrapperFromNull()
{
    CoreSetup setup(false, false);
    W wrapper;
    wrapper.copy_Backwards(nullptr);
}

// One wrapper: its class name after "vek::", the name its assertion gives
// the implementation, the factory's line, and the two ways it ends.
struct UnfilledWrapper {
    const char* m_wrapper;
    const char* m_variable;
    uint32_t m_slot;
    const char* m_name;
    void (*m_attach)();
    void (*m_copyFromNull)();
};

// initObjectInterface ends the process after the factory's warning;
// copy_Backwards ends it on a null source before it looks for a part.
inline void expectUnattachableWrappers(const std::vector<UnfilledWrapper>& p_wrappers)
{
    for (const UnfilledWrapper& wrapper : p_wrappers) {
        SCOPED_TRACE(wrapper.m_wrapper);
        const std::string name = std::string("vek::") + wrapper.m_wrapper;
        EXPECT_EXIT(
            {
                dup2(2, 1);
                wrapper.m_attach();
            },
            testing::ExitedWithCode(1),
            "No creator in the core factory slot " + std::to_string(wrapper.m_slot) +
                ", cannot create object from name " + wrapper.m_name + "\\. Return NULL(.|\n)*ERROR common void " +
                name + "::initObjectInterface\\(\\) - assert\\(" + wrapper.m_variable + " != NULL\\)");
        EXPECT_EXIT(
            {
                dup2(2, 1);
                wrapper.m_copyFromNull();
            },
            testing::ExitedWithCode(1),
            "ERROR common void " + name + "::copy_Backwards\\(const " + name + " ?\\*\\) - assert\\(p_src != NULL\\)");
    }
}

}  // namespace vek_test

#endif
