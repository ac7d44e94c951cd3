// quorvantis_demo_data [--regenerate] DIRECTORY: writes the game's demo
// data files below DIRECTORY (the game's resources directory, the folder of
// its executable) that are missing or out of date, after the stamp there;
// the files it keeps as they are (changed since it wrote them) are named on
// the standard output. --regenerate writes every file. Status 0 when every
// file is in place, 1 on a failure, 2 for a wrong command line.
// quorvantis_demo_data --level-table FILE writes the table of the levels'
// contents (docs/levels.md) instead.
#include "tools/demo_data/quorvantis_demo_data.h"
#include "tools/demo_data/quorvantis_demo_level_table.h"
#include "vek_common/app/vek_application_data.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/vek_common_initialize.h"
#include "vek_core/vek_core_initialize.h"
#include "vek_graphics/vek_graphics_initialize.h"
#include "vek_lib_oggVorbis/vek_lib_oggVorbis_initialize.h"
#include "vek_picture/vek_picture_initialize.h"
#include "vek_sample/vek_sample_initialize.h"
#include "vek_system/vek_system_initialize.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

int main(int p_argc, char** p_argv)
{
    if (p_argc == 3 && std::strcmp(p_argv[1], "--level-table") == 0) {
        std::string error;
        if (!quorvantis::demo::writeDemoLevelTable(p_argv[2], &error)) {
            std::fprintf(stderr, "quorvantis_demo_data: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    const bool regenerate = p_argc == 3 && std::strcmp(p_argv[1], "--regenerate") == 0;
    const char* target = p_argc == 2 || regenerate ? p_argv[p_argc - 1] : nullptr;
    // Another option (--help, say) is no directory.
    if (target == nullptr || target[0] == '\0' || target[0] == '-') {
        std::fprintf(stderr, "usage: %s [--regenerate] RESOURCES_DIRECTORY | --level-table FILE\n",
                     p_argc > 0 ? p_argv[0] : "quorvantis_demo_data");
        return 2;
    }
    std::string directory(target);
    // The framework reads a relative path against the program's folder:
    // the directory is taken against the working directory instead.
    if (directory[0] != '/') {
        char working[4096];
        if (getcwd(working, sizeof(working)) == nullptr) {
            std::fprintf(stderr, "quorvantis_demo_data: Unable to read the working directory\n");
            return 1;
        }
        directory = std::string(working) + "/" + directory;
    }
    if (directory.back() != '/') {
        directory += '/';
    }
    // Warnings and errors go to the standard output (no log file).
    vek::ApplicationData* data = new vek::ApplicationData(1, 0);
    data->setLogDirectory(vek::String("/dev/null/"));
    vek_setApplicationData(data);
    vek_setLogLevel(vek::LOG_LEVEL_WARN);
    data->m_commonInitialize = &vek::commonInitialize;
    data->m_coreInitialize = &vek::coreInitialize;
    data->m_pictureInitialize = &vek::pictureInitialize;
    data->m_sampleInitialize = &vek::sampleInitialize;
    data->m_systemInitialize = &vek::systemInitialize;
    data->m_libOggVorbisInitialize = &vek::libOggVorbisInitialize;
    // The models' elements and materials (with the project and geometry
    // modules below).
    data->m_graphicsInitialize = &vek::graphicsInitialize;
    int status = 0;
    std::string error;
    quorvantis::demo::DemoDataReport report;
    if (data->systemInitialize() != 1 || data->libOggVorbisInitialize() != 1 ||
        data->graphicsInitialize() != 1) {
        error = "Unable to initialize the framework modules";
    } else if (!quorvantis::demo::writeDemoData(directory, regenerate, report, error)) {
        error = error.empty() ? "Unable to write the demo data" : error;
    }
    for (const quorvantis::demo::KeptFile& kept : report.m_kept) {
        std::printf("quorvantis_demo_data: kept %s%s, %s (--regenerate replaces it)\n", directory.c_str(),
                    kept.m_path.c_str(),
                    kept.m_stamped ? "which changed since it was written" : "which this generator did not write");
    }
    std::fflush(stdout);
    if (!error.empty()) {
        std::fprintf(stderr, "quorvantis_demo_data: %s\n", error.c_str());
        status = 1;
    }
    data->deinitialize();
    return status;
}
