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
// The pickup models "gfx/pickups/" and the enemy models "gfx/enemies/"
// (the fallback enemy "Enemy01" among the pickups).
void addModelFiles(std::vector<DemoFile>& p_files);
// The enemy models beside the spider, by family: the named-clip flying
// skull SKUL, mech walker WALK and floating eye EYE1; the rig-take
// soldiers Enemy01, CYB2, TERM and KONG; the rig-take aliens and demons
// ALN1, ALN2, DEV1 and DEV2.
void addCreatureModelFiles(std::vector<DemoFile>& p_files);
void addSoldierModelFiles(std::vector<DemoFile>& p_files);
void addAlienModelFiles(std::vector<DemoFile>& p_files);
// The combat sprite sheets: "gfx/Effects/".
void addEffectFiles(std::vector<DemoFile>& p_files);

// The levels, their textures and liquid shaders: "gfx/QRVS0006.GLD" to
// "gfx/QRVS0025.GLD", "gfx/textures/", "gfx/Shaders/".
void addLevelFiles(std::vector<DemoFile>& p_files);

// Every file, in writing order; no path twice.
std::vector<DemoFile> demoDataFiles();

// A file a run left as it found it: the stamp names it (it changed since it
// was written) or does not (this generator did not write it).
struct KeptFile {
    std::string m_path;
    bool m_stamped;
};

// What one run did, by path below the directory.
struct DemoDataReport {
    std::vector<std::string> m_written;
    std::vector<KeptFile> m_kept;
};

// The version of this generator: the SHA-1 of its sources, so that it
// changes with them.
const char* demoDataVersion();

// Brings the files below p_directory (ending with '/'; made when missing,
// with the folders below it) up to the set of p_version, after the stamp
// there (quorvantis_demo_stamp.h):
// - without a stamp (a fresh folder, or one written before stamps) and with
//   p_regenerate every file is written;
// - an absent file is written;
// - a file that differs from its digest in the stamp, or that the stamp
//   does not name, is kept and reported;
// - the others are written again when the stamp is of another version.
// Then the stamp holds p_version and the digests of what was written (the
// old digest of a kept file). False with the reason in p_error at the first
// failure (a stamp that cannot be read is one); the stamp then still
// describes the files, under its old version.
bool writeDemoFiles(const std::string& p_directory, const std::vector<DemoFile>& p_files,
                    const std::string& p_version, bool p_regenerate, DemoDataReport& p_report, std::string& p_error);

// The demo data files of this version.
bool writeDemoData(const std::string& p_directory, bool p_regenerate, DemoDataReport& p_report, std::string& p_error);

}  // namespace quorvantis::demo

#endif
