// Checks every component module's start and stop share: the framework
// version check, initialisers stored before the start kept, null application
// data refused by the initialiser, and the deinitialiser silent with
// application data and warning without it.
#ifndef VEK_TEST_MODULE_START_H
#define VEK_TEST_MODULE_START_H

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "vek_common/app/vek_version.h"
#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/vek_common_initialize.h"

#include "vek_core/vek_test_core_setup.h"

namespace vek_test {

// The deinitialisers p_data holds, in their order.
inline std::vector<vek::ModuleDeinitializeFunction> deinitializers(vek::ApplicationData* p_data)
{
    std::vector<vek::ModuleDeinitializeFunction> functions;
    for (auto it = p_data->m_deinitializeFunctions.begin(); it != p_data->m_deinitializeFunctions.end(); ++it) {
        functions.push_back(*it);
    }
    return functions;
}

// After a module's start on p_data: its deinitialiser p_deinitialize runs
// first and the common module's last, and with the application data present
// the stop logs nothing under p_module.
inline void expectModuleStopsFirstAndQuietly(vek::ApplicationData* p_data,
                                             vek::ModuleDeinitializeFunction p_deinitialize,
                                             const std::string& p_module)
{
    const std::vector<vek::ModuleDeinitializeFunction> functions = deinitializers(p_data);
    ASSERT_FALSE(functions.empty());
    EXPECT_EQ(p_deinitialize, functions[0]);
    EXPECT_EQ(&vek::commonDeinitialize, functions.back());
    LogCapture capture;
    p_data->deinitialize();
    for (const LoggedLine& line : loggedLines()) {
        EXPECT_NE(p_module, line.m_module) << line.m_message;
    }
}

// The entries of the factory table p_table, slot by slot.
template <class Table>
std::vector<vek::FactoryFunction> factoryTableEntries(Table* p_table, uint32_t p_slotCount)
{
    std::vector<vek::FactoryFunction> entries;
    for (uint32_t slot = 0; slot < p_slotCount; ++slot) {
        entries.push_back(p_table->template getEntry<vek::FactoryFunction>(slot));
    }
    return entries;
}

// p_start(setup) starts the module on a fresh CoreSetup: a version differing
// in the patch number is accepted; one differing in the major or minor number
// is refused with the message naming the application's version first, and
// nothing is started or registered.
template <class Start>
void expectMajorAndMinorVersionChecked(Start p_start, const std::string& p_module)
{
    struct Case {
        uint64_t m_version;
        const char* m_text;
    };
    const Case cases[] = {{vek_makeVersion(1, 6, 7), nullptr}, {vek_makeVersion(1, 5, 0), "1.5.0"},
                          {vek_makeVersion(2, 6, 0), "2.6.0"}};
    for (const Case& item : cases) {
        CoreSetup setup(false);
        setup->m_frameworkVersion = item.m_version;
        EXPECT_EQ(item.m_text == nullptr, p_start(setup) == 1) << setup.logText();
        if (item.m_text != nullptr) {
            const std::string message = std::string("Application framework version:") + item.m_text +
                                        " is incompatible with module framework version:1.6.0. "
                                        "Cannot initialize component module: " +
                                        p_module;
            EXPECT_NE(std::string::npos, setup.logText().find(message)) << setup.logText();
            EXPECT_EQ(vek::VEK_MODULE_NOT_INITIALIZED, setup->m_commonState);
            EXPECT_TRUE(setup->m_deinitializeFunctions.isEmpty());
            EXPECT_TRUE(setup->m_fileExtensionSerializers.isEmpty());
        }
    }
}

// Calls of each countedInitialize<N, F> since its counter was reset.
inline int& countedInitializerCalls(int p_index)
{
    static int s_calls[8];
    return s_calls[p_index];
}

// An initialiser that counts its calls before running the module's own.
template <int N, vek::ModuleInitializeFunction F>
bool_t countedInitialize(vek::ApplicationData* p_appData)
{
    ++countedInitializerCalls(N);
    return F(p_appData);
}

// A dependency's initialiser stored before the start: a countedInitialize
// under counter m_counter.
struct StoredInitializer {
    vek::ModuleInitializeFunction vek::ApplicationData::*m_slot;
    vek::ModuleInitializeFunction m_stored;
    int m_counter;
};

// p_start(setup) starts the module on a fresh CoreSetup whose dependency
// slot holds the stored initialiser: that one runs once and stays stored.
template <class Start>
void expectStoredInitializersKept(std::initializer_list<StoredInitializer> p_cases, Start p_start)
{
    for (const StoredInitializer& item : p_cases) {
        CoreSetup setup(false);
        countedInitializerCalls(item.m_counter) = 0;
        setup.get()->*item.m_slot = item.m_stored;
        ASSERT_EQ(1, p_start(setup)) << setup.logText();
        EXPECT_EQ(1, countedInitializerCalls(item.m_counter));
        EXPECT_EQ(item.m_stored, setup.get()->*item.m_slot);
    }
}

inline void expectInitializerRefusesNullApplicationData(bool_t (*p_initialize)(vek::ApplicationData*),
                                                         const std::string& p_module)
{
    CoreSetup setup(false);
    EXPECT_EQ(0, p_initialize(nullptr));
    EXPECT_NE(std::string::npos,
              setup.logText().find("Application data is NULL, cannot initialize component module: " + p_module))
        << setup.logText();
}

inline void expectDeinitializerWarnsOnlyWithoutApplicationData(void (*p_deinitialize)(), const std::string& p_module)
{
    {
        CoreSetup setup(false);
        p_deinitialize();
        EXPECT_EQ("", setup.logText());
    }
    testing::internal::CaptureStdout();
    p_deinitialize();
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, output.find("Application data is NULL, cannot deinitialize module: " + p_module))
        << output;
}

}  // namespace vek_test

#endif
