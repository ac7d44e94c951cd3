// Shared fixtures of the application data tests: temporary directories, an
// application data that logs into one, and a small IObject for the registries.
#ifndef VEK_TESTS_TEST_APPLICATION_DATA_HELPERS_H
#define VEK_TESTS_TEST_APPLICATION_DATA_HELPERS_H

#include "vek_test_null_objects.h"
#include "vek_common/os/vek_test_outside_tools.h"
#include "vek_common/app/vek_application_data.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/os/vek_process.h"
#include "vek_common/text/vek_string.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vek_test {

inline std::string readTextFile(const std::string& p_path)
{
    std::ifstream stream(p_path, std::ios::binary);
    std::stringstream contents;
    contents << stream.rdbuf();
    return contents.str();
}

inline std::vector<std::string> splitLines(const std::string& p_text)
{
    std::vector<std::string> lines;
    std::string line;
    std::istringstream stream(p_text);
    while (std::getline(stream, line)) {
        lines.push_back(line);
    }
    return lines;
}

inline void writeFile(const std::string& p_path, const std::string& p_contents)
{
    std::ofstream stream(p_path, std::ios::binary);
    stream << p_contents;
}

// The process name as the log file names it.
inline std::string processName()
{
    vek::String name;
    if (!vek_getCurrentProcessName(name)) {
        return "Unknown";
    }
    return name.getData();
}

// A process-wide application data whose log goes into a temporary directory.
// Destroying it closes the log and leaves the process without application data.
class LoggingApplicationData {
public:
    LoggingApplicationData() : m_data(new vek::ApplicationData(1, 0))
    {
        m_data->setLogDirectory(vek::String(m_directory.directory().c_str()));
        vek_setApplicationData(m_data);
    }
    ~LoggingApplicationData() { vek_setApplicationData(nullptr); }
    LoggingApplicationData(const LoggingApplicationData&) = delete;
    LoggingApplicationData& operator=(const LoggingApplicationData&) = delete;

    vek::ApplicationData* operator->() const { return m_data; }
    vek::ApplicationData* get() const { return m_data; }
    const TemporaryDirectory& directory() const { return m_directory; }

    // Everything written to the log file so far ("" before the first line).
    std::string logText() const
    {
        vek::String path;
        m_data->getLogFilePath(path);
        if (path.isEmpty()) {
            return std::string();
        }
        return readTextFile(std::string(path.getData()) + ".log");
    }

private:
    TemporaryDirectory m_directory;
    vek::ApplicationData* m_data;
};

// Objects alive, across every TestObject class.
inline int& liveTestObjects()
{
    static int count = 0;
    return count;
}

// An IObject that reports the identity its traits give and counts itself.
// Traits: static const char* className(), typeName(); static GUID_t guid().
template <typename Traits>
class TestObject : public NullObject {
public:
    TestObject() : m_count(0) { ++liveTestObjects(); }
    ~TestObject() override { --liveTestObjects(); }

    vek::IObject* clone() override { return new TestObject(); }
    const vek::String& getClassName() const override
    {
        static const vek::String name(Traits::className());
        return name;
    }
    const vek::String& getTypeName() const override
    {
        static const vek::String name(Traits::typeName());
        return name;
    }
    const GUID_t& getClassGUID() const override
    {
        static const GUID_t guid = Traits::guid();
        return guid;
    }
    bool_t findClassGUID(const GUID_t& p_classGUID) const override { return p_classGUID == getClassGUID(); }
    uint32_t getReferenceCount() const override { return m_count; }
    vek::IObject* addRef() override
    {
        ++m_count;
        return this;
    }
    void release() override
    {
        if (--m_count == 0xFFFFFFFFu) {
            delete this;
        }
    }
    vek::IObject* getTopLevelInterface() const override { return const_cast<TestObject*>(this); }

private:
    uint32_t m_count;
};

// A GUID whose bytes are all p_fill except the last, p_last.
inline GUID_t makeGUID(uint8_t p_fill, uint8_t p_last)
{
    GUID_t guid;
    for (int index = 0; index < 15; ++index) {
        guid.m_bytes[index] = p_fill;
    }
    guid.m_bytes[15] = p_last;
    return guid;
}

}  // namespace vek_test

#endif
