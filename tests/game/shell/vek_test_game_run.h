// The whole game (quorvantis::runGame) run in the test's own process on an X
// display: its user files below a home of the test's (the application
// data's configuration-directory service answers it, never the user's or
// the system's folders), its data folder the test program's or one the test
// names (set by the same service, once the application data knows its
// folders), OpenAL Soft's null output. The display, the service and the
// audio output are put back when the game has ended, and the game's
// application data goes with it.
#ifndef VEK_TEST_GAME_RUN_H
#define VEK_TEST_GAME_RUN_H

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/persistence/quorvantis_settings.h"
#include "game/shell/quorvantis_game_main.h"
#include "game/vek_test_game_setup.h"
#include "vek_common/app/vek_application_data.h"
#include "vek_common/os/vek_test_outside_tools.h"

namespace vek_test {

// What the service answers during a run ('/'-ended; an empty data folder
// leaves the program's).
inline std::string g_gameRunHome;
inline std::string g_gameRunData;

inline bool_t gameRunConfigurationDirectory(vek::String& p_directory)
{
    if (!g_gameRunData.empty()) {
        vek_getApplicationData()->m_resourcesDirectory = vek::String(g_gameRunData.c_str());
    }
    p_directory = vek::String(g_gameRunHome.c_str());
    return 1;
}

// The game's settings file below p_home, as the game finds it there.
inline bool writeGameSettings(const std::string& p_home, const quorvantis::GameSettings& p_settings)
{
    const std::string folder = p_home + "/Veldmorrick/Quorvantis";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const vek::String text = quorvantis::formatSettingsText(p_settings);
    writeFile(folder + "/settings.xml", std::vector<uint8_t>(text.getData(), text.getData() + text.getLength()));
    return !error && std::filesystem::file_size(folder + "/settings.xml", error) == text.getLength() && !error;
}

// The game's log so far (its files in name order), below p_home.
inline std::string gameRunLog(const std::string& p_home)
{
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(p_home + "/Veldmorrick/Quorvantis/log", error)) {
        files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    std::string text;
    for (const std::string& file : files) {
        const std::vector<uint8_t> bytes = readFile(file);
        text.append(bytes.begin(), bytes.end());
    }
    return text;
}

// runGame's status for p_arguments (the program's name first).
inline int runGameInProcess(const std::string& p_display, const std::string& p_home, const std::string& p_data,
                            std::vector<std::string> p_arguments, const quorvantis::FrameHook& p_frameHook)
{
    ScopedEnvironmentVariable display("DISPLAY", p_display);
    ScopedEnvironmentVariable audio("ALSOFT_DRIVERS", std::string("null"));
    vek::ApplicationDirectoryServices& services = vek_getApplicationDirectoryServices();
    const vek::ApplicationDirectoryServices saved = services;
    g_gameRunHome = p_home + "/";
    g_gameRunData = p_data.empty() || p_data.back() == '/' ? p_data : p_data + "/";
    services.m_getUserConfigurationDirectory = &gameRunConfigurationDirectory;
    std::vector<char*> arguments;
    for (std::string& argument : p_arguments) {
        arguments.push_back(argument.data());
    }
    arguments.push_back(nullptr);
    const int status = quorvantis::runGame(int(arguments.size()) - 1, arguments.data(), p_frameHook);
    services = saved;
    if (vek::ApplicationData* data = vek_getApplicationData()) {
        // Already done after a normal end; a start that failed returns first.
        data->deinitialize();
        vek_setApplicationData(nullptr);
    }
    return status;
}

}  // namespace vek_test

#endif
