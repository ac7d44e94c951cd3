#include "tools/demo_data/quorvantis_demo_data.h"

#include "tools/demo_data/quorvantis_demo_lettering.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace quorvantis::demo {

namespace {

// Makes every folder of the path that does not exist yet (the last part
// only when p_last).
bool makeFolders(const std::string& p_path, bool p_last, std::string& p_error)
{
    size_t end = p_path.find('/', 1);
    while (true) {
        const bool last = end == std::string::npos;
        if (last && !p_last) {
            return true;
        }
        const std::string folder = p_path.substr(0, end);
        struct stat status;
        if (stat(folder.c_str(), &status) != 0) {
            if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
                p_error = "Unable to create the folder " + folder + ": " + std::strerror(errno);
                return false;
            }
        } else if (!S_ISDIR(status.st_mode)) {
            p_error = folder + " is not a folder";
            return false;
        }
        if (last || end + 1 >= p_path.size()) {
            return true;
        }
        end = p_path.find('/', end + 1);
    }
}

}  // namespace

std::vector<DemoFile> demoDataFiles()
{
    std::vector<DemoFile> files;
    addSoundFiles(files);
    addMusicFiles(files);
    addPictureFiles(files);
    addLevelFiles(files);
    addModelFiles(files);
    addEffectFiles(files);
    return files;
}

bool writeDemoData(const std::string& p_directory, std::string& p_error)
{
    if (p_directory.empty() || p_directory.back() != '/') {
        p_error = "The resources directory must end with '/': " + p_directory;
        return false;
    }
    if (!makeFolders(p_directory, true, p_error)) {
        return false;
    }
    Lettering lettering;
    if (!lettering.isOpen()) {
        p_error = std::string("Unable to open the font ") + kLetteringFamily + " (bold)";
        return false;
    }
    for (const DemoFile& file : demoDataFiles()) {
        const std::string path = p_directory + file.m_path;
        if (!makeFolders(path, false, p_error)) {
            return false;
        }
        if (!file.m_write(path, lettering)) {
            p_error = "Unable to write " + path;
            return false;
        }
    }
    return true;
}

}  // namespace quorvantis::demo
