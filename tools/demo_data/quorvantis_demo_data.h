// The demo data: the game's start-up files, models and sprite sheets, each drawn or synthesised
// by a writer of its own, written below a resources directory.
#ifndef TOOLS_DEMO_DATA_QUORVANTIS_DEMO_DATA_H
#define TOOLS_DEMO_DATA_QUORVANTIS_DEMO_DATA_H

#include <functional>
#include <string>
#include <vector>

namespace quorvantis::demo {

class Lettering;

// One file: its path below the resources directory and what writes it to
// a full path (false on failure).
struct DemoFile {
    std::string m_path;
    std::function<bool(const std::string& p_path, Lettering& p_lettering)> m_write;
};

// The pictures: "gfx/screens/", "gfx/interface/" and "Quorvantis.png".
void addPictureFiles(std::vector<DemoFile>& p_files);
// The sound effects: "sfx/sounds/".
void addSoundFiles(std::vector<DemoFile>& p_files);
// The music: "sfx/musics/".
void addMusicFiles(std::vector<DemoFile>& p_files);
// The pickup models "gfx/pickups/" and the enemy model "gfx/enemies/".
void addModelFiles(std::vector<DemoFile>& p_files);
// The combat sprite sheets: "gfx/Effects/".
void addEffectFiles(std::vector<DemoFile>& p_files);

// The levels, their textures and liquid shaders: "gfx/QRVS0006.GLD" to
// "gfx/QRVS0025.GLD", "gfx/textures/", "gfx/Shaders/".
void addLevelFiles(std::vector<DemoFile>& p_files);

// Every file, in writing order; no path twice.
std::vector<DemoFile> demoDataFiles();

// Writes every file below p_directory (ending with '/'; made when missing,
// with the folders below it). False with the reason in p_error at the first
// failure.
bool writeDemoData(const std::string& p_directory, std::string& p_error);

}  // namespace quorvantis::demo

#endif
