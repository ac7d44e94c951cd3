// The four factories of the audio table: the entry each reads, their lines
// without application data and before the audio module filled the table, and
// the end of the process without a table.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/test_application_data_helpers.h"

#include "vek_common/app/vek_application_data.h"
#include "vek_common/audio/vek_i_audio_context.h"
#include "vek_common/audio/vek_i_audio_device.h"
#include "vek_common/audio/vek_i_device_sound.h"
#include "vek_common/audio/vek_i_sound.h"
#include "vek_common/base/vek_log.h"

namespace test_audio_factories {

using namespace vek;
using vek_test::LogCapture;
using vek_test::LoggedLine;
using vek_test::loggedLines;
using namespace vek_test;

namespace {

// One factory: the interface as gcc spells it, its entry, its name in the
// lines, and the factory itself.
struct Factory {
    const char* m_interface;
    uint32_t m_slot;
    const char* m_name;
    void* (*m_create)();
};

template <class I>
void* createThroughFactory()
{
    return vek_createObject<I>();
}

const std::vector<Factory>& factories()
{
    static const std::vector<Factory> s_factories = {
        {"vek::IAudioContext", 0, "AudioContext", &createThroughFactory<IAudioContext>},
        {"vek::IAudioDevice", 1, "AudioDevice", &createThroughFactory<IAudioDevice>},
        {"vek::ISound", 2, "Sound", &createThroughFactory<ISound>},
        {"vek::IDeviceSound", 3, "DeviceSound", &createThroughFactory<IDeviceSound>},
    };
    return s_factories;
}

// The factory's signature as the compiler writes it.
std::string factorySignature(const Factory& p_factory)
{
#if defined(__clang__)
    return std::string(p_factory.m_interface) + " *vek_createObject()";
#else
    return std::string("T* vek_createObject() [with T = ") + p_factory.m_interface + "]";
#endif
}

// Each entry's function answers its own mark, an address never followed.
void* markOf(int p_entry)
{
    return reinterpret_cast<void*>(static_cast<uintptr_t>(0x1000 + 0x10 * p_entry));
}

template <class I, int t_entry>
I* markOfEntry()
{
    return static_cast<I*>(markOf(t_entry));
}


// The lines a factory call logs, and its result.
std::vector<LoggedLine> linesOf(const Factory& p_factory, void*& p_result)
{
    LogCapture capture;
    p_result = p_factory.m_create();
    return loggedLines();
}

void expectWarning(const std::vector<LoggedLine>& p_lines, const Factory& p_factory, const std::string& p_message)
{
    ASSERT_EQ(p_lines.size(), 1u);
    const LoggedLine& line = p_lines.front();
    EXPECT_EQ(line.m_module, "common");
    EXPECT_EQ(line.m_echo, 0);
    EXPECT_EQ(line.m_level, LOG_LEVEL_WARN);
    EXPECT_EQ(line.m_function, factorySignature(p_factory));
    EXPECT_EQ(line.m_message, p_message);
}

}  // namespace

// Each factory calls the function of its own entry and returns its result
// as it came, logging nothing.
TEST(AudioFactoriesTest, EachFactoryReadsItsOwnEntry)
{
    LoggingApplicationData data;
    data->m_audio->m_lock.writeLock();
    data->m_audio->setEntry(0, &markOfEntry<IAudioContext, 0>);
    data->m_audio->setEntry(1, &markOfEntry<IAudioDevice, 1>);
    data->m_audio->setEntry(2, &markOfEntry<ISound, 2>);
    data->m_audio->setEntry(3, &markOfEntry<IDeviceSound, 3>);
    data->m_audio->m_lock.unlock();
    for (const Factory& factory : factories()) {
        SCOPED_TRACE(factory.m_name);
        void* result = nullptr;
        EXPECT_TRUE(linesOf(factory, result).empty());
        EXPECT_EQ(result, markOf(static_cast<int>(factory.m_slot)));
    }
}

// Without application data, and before the audio module filled the table,
// a factory gives null after a warning that names it.
TEST(AudioFactoriesTest, WithoutApplicationDataOrAnEntryTheFactoryWarnsAndGivesNull)
{
    ASSERT_EQ(vek_getApplicationData(), nullptr);
    for (const Factory& factory : factories()) {
        SCOPED_TRACE(factory.m_name);
        void* result = &result;
        const std::vector<LoggedLine> lines = linesOf(factory, result);
        EXPECT_EQ(result, nullptr);
        expectWarning(lines, factory,
                      std::string("Application data is NULL, cannot create object from name ") + factory.m_name +
                          ". Return NULL");
    }

    LoggingApplicationData data;
    for (const Factory& factory : factories()) {
        SCOPED_TRACE(factory.m_name);
        void* result = &result;
        const std::vector<LoggedLine> lines = linesOf(factory, result);
        EXPECT_EQ(result, nullptr);
        expectWarning(lines, factory,
                      "No creator in the audio factory slot " + std::to_string(factory.m_slot) +
                          ", cannot create object from name " + factory.m_name + ". Return NULL");
    }
}

// Application data without an audio table ends the process.
TEST(AudioFactoriesDeathTest, MissingTableEndsTheProcess)
{
    for (const Factory& factory : factories()) {
        SCOPED_TRACE(factory.m_name);
        std::string signature = factorySignature(factory);
        for (const char* special : {"*", "[", "]", "(", ")"}) {
            for (size_t at = signature.find(special); at != std::string::npos;
                 at = signature.find(special, at + 2)) {
                signature.insert(at, "\\");
            }
        }
        EXPECT_EXIT(
            {
                dup2(2, 1);
                ApplicationData* data = new ApplicationData(1, 0);
                data->setLogDirectory(String("/dev/null/"));
                vek_setApplicationData(data);
                delete data->m_audio;
                data->m_audio = nullptr;
                factory.m_create();
            },
            testing::ExitedWithCode(1), "ERROR common " + signature + " - assert\\(appData->m_audio != NULL\\)");
    }
}

}  // namespace test_audio_factories
