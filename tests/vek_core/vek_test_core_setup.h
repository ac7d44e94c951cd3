// A process-wide application data for the core tests, logging into a
// temporary directory, with the core module optionally initialised.
#ifndef VEK_TEST_CORE_SETUP_H
#define VEK_TEST_CORE_SETUP_H

#include <gtest/gtest.h>

#include <ftw.h>
#include <stdlib.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/vek_common_initialize.h"
#include "vek_test_temporary_trees.h"
#include "vek_test_text_lines.h"
#include "vek_core/vek_core_initialize.h"

namespace vek_test {

// Without a log file (in death tests, whose process leaves no chance to
// remove a directory) the log goes to the standard output.
class CoreSetup {
public:
    explicit CoreSetup(bool p_initializeCore, bool p_logToFile = true) : m_data(new vek::ApplicationData(1, 0))
    {
        if (p_logToFile) {
            m_folder.emplace("vek_core_test");
        }
        const bool logging = m_folder.has_value() && m_folder->made();
        m_data->setLogDirectory(vek::String(logging ? m_folder->directory().c_str() : "/dev/null/"));
        vek_setApplicationData(m_data);
        if (p_initializeCore) {
            m_data->m_commonInitialize = &vek::commonInitialize;
            m_data->m_coreInitialize = &vek::coreInitialize;
            EXPECT_EQ(m_data->coreInitialize(), 1);
        }
    }
    ~CoreSetup()
    {
        if (vek_getApplicationData() == m_data) {
            m_data->deinitialize();
            vek_setApplicationData(nullptr);
        }
    }
    CoreSetup(const CoreSetup&) = delete;
    CoreSetup& operator=(const CoreSetup&) = delete;

    vek::ApplicationData* operator->() const { return m_data; }
    vek::ApplicationData* get() const { return m_data; }

    // What has been logged so far.
    std::string logText() const
    {
        vek::String path;
        m_data->getLogFilePath(path);
        if (path.isEmpty()) {
            return std::string();
        }
        std::ifstream stream(std::string(path.getData()) + ".log", std::ios::binary);
        std::stringstream contents;
        contents << stream.rdbuf();
        return contents.str();
    }

    // The lines of the log so far that hold p_text.
    std::vector<std::string> logLinesWith(const std::string& p_text) const { return linesWith(logText(), p_text); }

    // How often p_text stands in the log so far.
    size_t countInLog(const std::string& p_text) const
    {
        const std::string text = logText();
        size_t found = 0;
        for (size_t at = text.find(p_text); at != std::string::npos; at = text.find(p_text, at + 1)) {
            ++found;
        }
        return found;
    }

private:
    vek::ApplicationData* m_data;
    // Removed after the stop above, which still writes the log.
    std::optional<TemporaryDirectory> m_folder;
};

}  // namespace vek_test

#endif
