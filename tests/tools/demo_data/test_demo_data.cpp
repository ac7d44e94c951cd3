// The demo data generator, run as the program it is: the tree it writes
// holds exactly the game's data files and the stamp, whose digests are the
// list beside the generator under that list's version; two runs give the
// same pictures and the same decoded sounds; a run over an up-to-date tree
// writes nothing but a missing file and keeps a changed one; every file
// reads back through the game's own loaders, the pictures carry the
// features the layout names, and identify and ogginfo accept every file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/interface/quorvantis_interface_colors.h"
#include "game/interface/quorvantis_lettering.h"
#include "game/interface/quorvantis_screen_image.h"
#include "game/loaders/quorvantis_sound_loader.h"
#include "game/sound/quorvantis_combat_sounds.h"
#include "game/sound/quorvantis_rumble_loop.h"
#include "game/sound/quorvantis_sound_effects.h"
#include "game/shell/vek_test_game_demo_data.h"
#include "game/vek_test_game_audio.h"
#include "game/vek_test_game_interface.h"
#include "tools/demo_data/quorvantis_demo_data.h"
#include "tools/demo_data/quorvantis_demo_layout.h"
#include "tools/demo_data/quorvantis_demo_level_textures.h"
#include "tools/demo_data/quorvantis_demo_lettering.h"
#include "tools/demo_data/quorvantis_demo_stamp.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_test_whole_sets.h"

namespace test_demo_data {

using namespace quorvantis::demo;
using vek_test::Owned;
using vek_test::TemporaryDirectory;

// The files the game reads, as its tables, screens and loaders name them.
std::set<std::string> expectedFiles()
{
    std::set<std::string> files;
    for (const char* name : {"footstep", "click01", "doorup01", "doordown01", "teleportation", "item01",
                             "player_shoot01", "player_damage01"}) {
        files.insert(std::string("sfx/sounds/") + name + ".ogg");
    }
    for (const quorvantis::CombatSoundFile& row : quorvantis::combatSoundFiles) {
        if (row.m_file != nullptr) {
            files.insert(std::string("sfx/sounds/") + row.m_file);
        }
    }
    for (const char* name : {"title", "loader", "ending"}) {
        files.insert(std::string("sfx/musics/") + name + ".ogg");
    }
    for (const char* name : {"intro_veldmorrick", "intro_amiga", "main_screen", "load_screen1", "load_screen2",
                             "load_screen3", "load_screen4", "endgame"}) {
        files.insert(std::string("gfx/screens/") + name + ".png");
    }
    for (const char* name : {"hud-vitals", "hud-weapon-frame", "hud-weapon-thumbnails", "hud-inventory", "hud-map",
                             "hud-lettering"}) {
        files.insert(std::string("gfx/interface/") + name + ".png");
    }
    files.insert("Quorvantis.png");
    // The levels ("gfx/QRVS%04u.GLD", level + 5), their textures and the
    // liquid shaders beside them, the level music.
    for (uint32_t level = 1; level <= 20; ++level) {
        char name[32];
        std::snprintf(name, sizeof(name), "gfx/QRVS%04u.GLD", level + 5);
        files.insert(name);
    }
    for (uint32_t world = 1; world <= kWorldCount; ++world) {
        for (uint32_t role = 0; role < WORLD_ROLE_COUNT; ++role) {
            files.insert("gfx/textures/" + worldTexture(world, WorldTextureRole(role)) + ".png");
        }
    }
    for (const char* name : {"Swtc03_1", "Blob01_1", "Blob02_1", "Blob03_1", "Sky01", "Sky02", "Sky03", "Sky04"}) {
        files.insert(std::string("gfx/textures/") + name + ".png");
    }
    for (const char* name : {"blob01_1", "blob02_1", "blob03_1", "blob_common"}) {
        files.insert(std::string("gfx/Shaders/") + name + ".glsl");
    }
    for (uint32_t track = 1; track <= 5; ++track) {
        files.insert("sfx/musics/ingame_" + std::to_string(track) + ".ogg");
    }
    for (const char* name : {"health", "shields", "energy", "energy_large", "credits", "key_green", "key_yellow",
                             "key_red", "key_blue"}) {
        files.insert(std::string("gfx/pickups/") + name + ".v3d");
    }
    files.insert("gfx/pickups/Enemy01.v3d");
    for (const char* name : {"SPID", "SKUL", "WALK", "EYE1", "CYB2", "TERM", "KONG", "ALN1", "ALN2", "DEV1", "DEV2"}) {
        files.insert(std::string("gfx/enemies/") + name + ".v3d");
    }
    for (const char* name : {"projectiles", "explosions", "projectile-efr2"}) {
        files.insert(std::string("gfx/Effects/") + name + ".png");
    }
    return files;
}

// The regular files below the directory, by path relative to it.
std::set<std::string> filesBelow(const std::string& p_directory)
{
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(p_directory)) {
        if (!entry.is_directory()) {
            files.insert(std::filesystem::relative(entry.path(), p_directory).string());
        }
    }
    return files;
}

vek_test::ToolResult generate(const std::string& p_directory, bool p_regenerate = false)
{
    TemporaryDirectory output("vek_demo_output");
    std::vector<std::string> arguments = {vek_test::getBuiltFile(QUORVANTIS_DEMO_DATA_PROGRAM)};
    if (p_regenerate) {
        arguments.push_back("--regenerate");
    }
    arguments.push_back(p_directory);
    return vek_test::runTool(arguments, output);
}

std::string textOf(const std::string& p_path)
{
    const std::vector<uint8_t> bytes = vek_test::readFile(p_path);
    return std::string(bytes.begin(), bytes.end());
}

// The inode of every regular file below the directory, by relative path.
std::map<std::string, ino_t> inodesBelow(const std::string& p_directory)
{
    std::map<std::string, ino_t> inodes;
    for (const std::string& file : filesBelow(p_directory)) {
        struct stat status;
        inodes[file] = stat((p_directory + "/" + file).c_str(), &status) == 0 ? status.st_ino : 0;
    }
    return inodes;
}

// The tree the program wrote once for the test program (it takes a few
// seconds), which the suites only read.
class DemoDataTest : public testing::Test {
protected:
    void SetUp() override
    {
        const vek_test::ToolResult& run = vek_test::gameDemoDataRun();
        ASSERT_TRUE(run.m_ran);
        ASSERT_EQ(run.m_status, 0) << run.m_output;
    }

    static std::string tree() { return vek_test::gameDemoData(); }
    static std::string path(const std::string& p_file) { return tree() + "/" + p_file; }
};

// An imported picture as RGBA_32 (the caller's), or null.
vek::IImage* importRgba(const std::string& p_path)
{
    vek::IImage* image = dynamic_cast<vek::IImage*>(vek_importFromFile(
        vek::IImage::getClassGUIDStatic(), vek::VEK_VARIABLE_NONE, vek::String(p_path.c_str()), vek::String(), nullptr));
    if (image != nullptr && !image->convertInPlace(vek::VEK_PIXEL_FORMAT_RGBA_32, vek::VEK_PIXEL_FORMAT_NONE)) {
        image->release();
        return nullptr;
    }
    return image;
}

const uint8_t* pixelOf(vek::IImage* p_image, uint32_t p_x, uint32_t p_y)
{
    return static_cast<const uint8_t*>(p_image->getData()) + size_t(p_y) * p_image->getPitch() + size_t(p_x) * 4;
}

uint32_t rgbOf(const uint8_t* p_pixel)
{
    return uint32_t(p_pixel[0]) << 16 | uint32_t(p_pixel[1]) << 8 | p_pixel[2];
}

// Each channel within p_tolerance.
bool near(uint32_t p_rgb, uint32_t p_expected, int p_tolerance)
{
    for (int shift : {16, 8, 0}) {
        if (std::abs(int((p_rgb >> shift) & 0xFF) - int((p_expected >> shift) & 0xFF)) > p_tolerance) {
            return false;
        }
    }
    return true;
}

TEST_F(DemoDataTest, TheTreeHoldsExactlyTheStartUpFiles)
{
    std::set<std::string> written = expectedFiles();
    written.insert(kStampFile);
    EXPECT_EQ(filesBelow(tree()), written);
    std::vector<std::string> listed;
    for (const DemoFile& file : demoDataFiles()) {
        listed.push_back(file.m_path);
    }
    EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()).size(), listed.size()) << "no file written twice";
}

// The stamp names every file the game reads with the digest of its bytes,
// under the generator's version.
TEST_F(DemoDataTest, TheStampHoldsEachFilesDigestUnderTheVersion)
{
    DemoStamp stamp;
    std::string error;
    ASSERT_TRUE(parseStamp(textOf(path(kStampFile)), stamp, error)) << error;
    EXPECT_EQ(stamp.m_version, demoDataVersion());
    EXPECT_EQ(std::strlen(demoDataVersion()), 40u);
    std::set<std::string> stamped;
    for (const auto& entry : stamp.m_digests) {
        stamped.insert(entry.first);
        const std::vector<uint8_t> bytes = vek_test::readFile(path(entry.first));
        EXPECT_EQ(entry.second, bytesDigest(bytes.data(), bytes.size())) << entry.first;
    }
    EXPECT_EQ(stamped, expectedFiles());
}

// What play.sh does at every start: the run over the tree it wrote leaves
// every file in place (the same inodes), writes again the file that went
// missing, and keeps and names the level changed by hand.
TEST_F(DemoDataTest, ARunOverAnUpToDateTreeWritesOnlyWhatIsMissing)
{
    TemporaryDirectory copy("vek_demo_copy");
    std::filesystem::copy(tree(), copy.path(), std::filesystem::copy_options::recursive);
    const std::string level = "gfx/QRVS0006.GLD";
    const std::string shader = "gfx/Shaders/blob01_1.glsl";
    vek_test::writeFile(copy.file(level), {'m', 'i', 'n', 'e'});
    ASSERT_EQ(std::remove(copy.file(shader).c_str()), 0);
    std::map<std::string, ino_t> before = inodesBelow(copy.path());

    const vek_test::ToolResult run = generate(copy.path());
    ASSERT_EQ(run.m_status, 0) << run.m_output;
    EXPECT_EQ(run.m_output, "quorvantis_demo_data: kept " + copy.file(level) +
                                ", which changed since it was written (--regenerate replaces it)\n");
    EXPECT_EQ(textOf(copy.file(level)), "mine");
    EXPECT_TRUE(vek_test::readFile(copy.file(shader)) == vek_test::readFile(path(shader)));
    std::map<std::string, ino_t> after = inodesBelow(copy.path());
    after.erase(shader);
    EXPECT_EQ(after, before) << "a file was written again";
}

// The first file of each folder of the tree: one of each kind (a level, a
// texture, a screen, an interface picture, a sound, a music, a model, a
// shader, an effect, the icon).
std::set<std::string> oneFileOfEachFolder()
{
    std::set<std::string> folders;
    std::set<std::string> chosen;
    for (const std::string& file : expectedFiles()) {
        if (folders.insert(std::filesystem::path(file).parent_path().string()).second) {
            chosen.insert(file);
        }
    }
    return chosen;
}

// The pictures are the same bytes; the Ogg streams (whose serial numbers
// come from the C library's rand) decode to the same samples. The second
// run, with --regenerate, goes over a tree whose every file holds other
// bytes under a stamp that calls them up to date: it replaces them all.
// The shorter set (vek_test_whole_sets.h) runs the generator's paths of
// each kind once more: its second run goes over a copy of the first tree
// without one file of each folder, which it writes again.
TEST_F(DemoDataTest, TwoRunsGiveTheSameFiles)
{
    TemporaryDirectory again("vek_demo_again");
    const bool whole = vek_test::runsWholeSets();
    const std::set<std::string> compared = whole ? expectedFiles() : oneFileOfEachFolder();
    if (whole) {
        DemoStamp stale;
        stale.m_version = demoDataVersion();
        for (const std::string& file : compared) {
            std::filesystem::create_directories(std::filesystem::path(again.file(file)).parent_path());
            vek_test::writeFile(again.file(file), {'s', 't', 'a', 'l', 'e'});
            stale.m_digests[file] = bytesDigest("stale", 5);
        }
        const std::string staleStamp = formatStamp(stale);
        vek_test::writeFile(again.file(kStampFile), std::vector<uint8_t>(staleStamp.begin(), staleStamp.end()));
    } else {
        std::filesystem::copy(tree(), again.path(), std::filesystem::copy_options::recursive);
        for (const std::string& file : compared) {
            ASSERT_EQ(std::remove(again.file(file).c_str()), 0) << file;
        }
    }
    const vek_test::ToolResult second = generate(again.path(), whole);
    ASSERT_EQ(second.m_status, 0) << second.m_output;
    vek_test::GameAudioSetup audio;
    for (const std::string& file : compared) {
        const std::vector<uint8_t> first = vek_test::readFile(path(file));
        const std::vector<uint8_t> other = vek_test::readFile(again.file(file));
        ASSERT_FALSE(first.empty()) << file;
        if (file.size() < 4 || file.compare(file.size() - 4, 4, ".ogg") != 0) {
            EXPECT_EQ(first, other) << file;
            continue;
        }
        std::vector<std::vector<int16_t>> decoded;
        for (const std::string& copy : {path(file), again.file(file)}) {
            Owned<vek::IAudioTrack> track(dynamic_cast<vek::IAudioTrack*>(
                vek_importFromFile(vek::IAudioTrack::getClassGUIDStatic(), vek::VEK_VARIABLE_NONE,
                                   vek::String(copy.c_str()), vek::String(), nullptr)));
            ASSERT_NE(track.get(), nullptr) << copy << audio.logText();
            const int16_t* samples = reinterpret_cast<const int16_t*>(track->getData());
            decoded.emplace_back(samples, samples + track->getDataSize() / 2);
        }
        EXPECT_FALSE(decoded[0].empty()) << file;
        EXPECT_TRUE(decoded[0] == decoded[1]) << file;
    }
}

TEST_F(DemoDataTest, SoundsLoadThroughTheGamesLoaders)
{
    vek_test::GameAudioSetup setup;
    for (const std::string& file : expectedFiles()) {
        if (file.compare(0, 4, "sfx/") != 0) {
            continue;
        }
        Owned<vek::IDeviceSound> sound(createDeviceSoundFromFile(setup.context(), vek::String(path(file).c_str())));
        ASSERT_NE(sound.get(), nullptr) << file << setup.logText();
        const bool music = file.compare(0, 11, "sfx/musics/") == 0;
        EXPECT_EQ(sound->getSound(0)->getNumOfChannels(), music ? 2u : 1u) << file;
        EXPECT_GT(vek_test::framesOf(sound.get()), 0u) << file;
    }
    Owned<vek::IDeviceSound> explosion(createDeviceSoundFromFile(setup.context(), vek::String(path("sfx/sounds/exp4.ogg").c_str())));
    EXPECT_GE(vek_test::framesOf(explosion.get()), uint64_t(22050 * 1.25));

    // Every combat sound, the rumble loop cut from exp4 included: 0.36 s of
    // 22050 Hz.
    loadNewCombatSounds(vek::String((tree() + "/").c_str()));
    const quorvantis::GameAudio& audio = quorvantis::getGameAudio();
    for (uint32_t index = 2; index < quorvantis::kCombatSoundCount; ++index) {
        EXPECT_NE(audio.m_combatSounds[index], nullptr) << index;
    }
    quorvantis::RumbleLoopSpan span;
    ASSERT_TRUE(quorvantis::computeRumbleLoopSpan(22050, span));
    EXPECT_EQ(vek_test::framesOf(audio.m_combatSounds[quorvantis::kRumbleLoopIndex]), span.m_length);
    EXPECT_EQ(setup.count("combat sounds unavailable"), 0u) << setup.logText();
    EXPECT_EQ(setup.count("WARN "), 0u) << setup.logText();
}

// The interface takes every picture at its size (no warning, the lettering
// replaces the text colours' materials but white and cyan), the frames crop
// to their panel, and every screen loads.
TEST_F(DemoDataTest, PicturesLoadThroughTheGamesLoaders)
{
    vek_test::GameInterfaceFixture fixture;
    fixture.initialize(tree() + "/");
    quorvantis::GameInterface& gi = fixture.gi();
    for (const quorvantis::ScreenImage* image : {&gi.m_mainScreen, &gi.m_vitalsFrame, &gi.m_weaponFrame,
                                                 &gi.m_weaponThumbnails, &gi.m_inventoryFrame, &gi.m_mapFrame,
                                                 &gi.m_glyphAtlas}) {
        EXPECT_TRUE(image->isLoaded());
    }
    for (uint32_t color = 0; color < quorvantis::kTextColorCount; ++color) {
        EXPECT_EQ(gi.m_colorMaterials[color] != nullptr,
                  color == quorvantis::TEXT_COLOR_WHITE || color == quorvantis::TEXT_COLOR_CYAN)
            << color;
    }
    // In the order of kFrames.
    const quorvantis::ScreenImage* frames[kFrameCount] = {&gi.m_vitalsFrame, &gi.m_weaponFrame, &gi.m_inventoryFrame,
                                                          &gi.m_mapFrame};
    for (uint32_t index = 0; index < kFrameCount; ++index) {
        const FrameLook& look = kFrames[index];
        EXPECT_EQ(frames[index]->m_sourceRect,
                  vek::Rect<float>(float(kFrameMargin), float(kFrameMargin), float(look.m_width), float(look.m_height)))
            << look.m_name;
    }
    for (const std::string& file : expectedFiles()) {
        if (file.compare(0, 12, "gfx/screens/") != 0) {
            continue;
        }
        quorvantis::ScreenImage screen;
        EXPECT_TRUE(quorvantis::loadScreenImage(fixture.context(), vek::String("DemoScreen"),
                                                vek::String(path(file).c_str()), screen, false, false));
        EXPECT_EQ(screen.m_texture->getWidth(), kScreenWidth) << file;
        EXPECT_EQ(screen.m_texture->getHeight(), kScreenHeight) << file;
        quorvantis::releaseScreenImage(screen);
    }
    EXPECT_EQ(fixture.setup().countInLog("WARN "), 0u) << fixture.setup().logText();
    // The window icon's own import: a PNG it can turn into RGBA.
    Owned<vek::IImage> icon(dynamic_cast<vek::IImage*>(vek_importFromFile(
        vek::IImage::getClassGUIDStatic(), vek::VEK_VARIABLE_NONE, vek::String(path("Quorvantis.png").c_str()),
        vek::String("png"), nullptr)));
    ASSERT_NE(icon.get(), nullptr);
    EXPECT_EQ(icon->convertInPlace(vek::VEK_PIXEL_FORMAT_RGBA_32, vek::VEK_PIXEL_FORMAT_NONE), 1);
    EXPECT_EQ(icon->getWidth(), kIconSize);
}

// The intro keys, the tone of each world, the frames' panels, the thumbnails'
// backgrounds.
TEST_F(DemoDataTest, ScreensCarryTheirFeatures)
{
    vek_test::GraphicsSetup setup;
    for (uint32_t intro = 0; intro < 2; ++intro) {
        const std::string name = intro == 0 ? "intro_veldmorrick" : "intro_amiga";
        Owned<vek::IImage> image(importRgba(path("gfx/screens/" + name + ".png")));
        ASSERT_NE(image.get(), nullptr) << name;
        for (const ColorKey& key : kIntroKeys[intro]) {
            uint32_t wrong = 0;
            for (uint32_t y = key.m_y; y < key.m_y + key.m_height; ++y) {
                for (uint32_t x = key.m_x; x < key.m_x + key.m_width; ++x) {
                    wrong += rgbOf(pixelOf(image.get(), x, y)) != key.m_color || pixelOf(image.get(), x, y)[3] != 255;
                }
            }
            EXPECT_EQ(wrong, 0u) << name << " key " << std::hex << key.m_color;
        }
    }
    for (uint32_t world = 1; world <= kWorldCount; ++world) {
        Owned<vek::IImage> image(importRgba(path("gfx/screens/load_screen" + std::to_string(world) + ".png")));
        ASSERT_NE(image.get(), nullptr);
        EXPECT_TRUE(near(rgbOf(pixelOf(image.get(), 5, 0)), kWorldSkyColors[world - 1], 2)) << world;
    }
    Owned<vek::IImage> title(importRgba(path("gfx/screens/main_screen.png")));
    ASSERT_NE(title.get(), nullptr);
    EXPECT_TRUE(near(rgbOf(pixelOf(title.get(), 1279, 0)), kMainScreenSkyTop, 2));
    for (const FrameLook& look : kFrames) {
        Owned<vek::IImage> frame(importRgba(path(std::string("gfx/interface/") + look.m_name + ".png")));
        ASSERT_NE(frame.get(), nullptr) << look.m_name;
        const uint8_t* middle = pixelOf(frame.get(), kFrameMargin + look.m_width / 2, kFrameMargin + look.m_height / 2);
        EXPECT_EQ(rgbOf(middle), look.m_panel) << look.m_name;
        EXPECT_EQ(middle[3], uint8_t(std::lround(kFramePanelAlpha * 255.0f))) << look.m_name;
        EXPECT_EQ(pixelOf(frame.get(), 0, 0)[3], 0) << look.m_name;
    }
    Owned<vek::IImage> thumbnails(importRgba(path("gfx/interface/hud-weapon-thumbnails.png")));
    ASSERT_NE(thumbnails.get(), nullptr);
    for (uint32_t weapon = 0; weapon < kThumbnailColumns * kThumbnailRows; ++weapon) {
        const uint32_t x = (weapon % kThumbnailColumns) * kThumbnailCellWidth;
        const uint32_t y = (weapon / kThumbnailColumns) * kThumbnailCellHeight;
        EXPECT_EQ(rgbOf(pixelOf(thumbnails.get(), x + kThumbnailCellWidth - 8, y + kThumbnailCellHeight - 8)),
                  kThumbnailBackgrounds[weapon])
            << weapon;
    }
}

// Band k is drawn only in text colour k; every code but the space has its
// glyph inside its cell, and the capitals stand on one baseline.
TEST_F(DemoDataTest, TheLetteringAtlasHoldsEveryGlyphInItsBandsColour)
{
    vek_test::GraphicsSetup setup;
    Owned<vek::IImage> atlas(importRgba(path("gfx/interface/hud-lettering.png")));
    ASSERT_NE(atlas.get(), nullptr);
    for (uint32_t band = 0; band < quorvantis::kTextColorCount; ++band) {
        const vek::ColorRGBA<float>& color = quorvantis::kTextColors[band];
        const uint32_t expected = uint32_t(std::lround(color.r * 255.0f)) << 16 |
                                  uint32_t(std::lround(color.g * 255.0f)) << 8 | uint32_t(std::lround(color.b * 255.0f));
        for (int code = 0x20; code <= 0x5F; ++code) {
            const vek::Rect<float> cell = quorvantis::glyphCell(code, band);
            uint32_t covered = 0;
            uint32_t offColor = 0;
            int32_t lowest = -1;
            for (uint32_t y = uint32_t(cell.y); y < uint32_t(cell.y + cell.height); ++y) {
                for (uint32_t x = uint32_t(cell.x); x < uint32_t(cell.x + cell.width); ++x) {
                    const uint8_t* pixel = pixelOf(atlas.get(), x, y);
                    if (pixel[3] == 0) {
                        continue;
                    }
                    offColor += !near(rgbOf(pixel), expected, 1);
                    if (pixel[3] >= 128) {
                        ++covered;
                        lowest = int32_t(y - uint32_t(cell.y));
                    }
                }
            }
            EXPECT_EQ(offColor, 0u) << "band " << band << " code " << code;
            if (code == ' ') {
                EXPECT_EQ(covered, 0u);
            } else {
                EXPECT_GT(covered, 20u) << "band " << band << " code " << code;
            }
            if (std::string("ABDEFHIKLMNTVWXYZ").find(char(code)) != std::string::npos) {
                EXPECT_EQ(lowest, kAtlasBaseline - 1) << "band " << band << " code " << char(code);
            }
        }
    }
}

TEST_F(DemoDataTest, OutsideToolsAcceptEveryFile)
{
    const char* identify = "/usr/bin/identify";
    const char* ogginfo = "/usr/bin/ogginfo";
    ASSERT_TRUE(vek_test::toolExists(identify) && vek_test::toolExists(ogginfo))
        << "imagemagick and vorbis-tools are installed by scripts/install_dependencies.sh";
    TemporaryDirectory output("vek_demo_tools");
    for (const std::string& file : expectedFiles()) {
        const bool ogg = file.compare(file.size() - 4, 4, ".ogg") == 0;
        if (!ogg && file.compare(file.size() - 4, 4, ".png") != 0) {
            continue;  // levels, shaders and models
        }
        const vek_test::ToolResult result = vek_test::runTool({ogg ? ogginfo : identify, path(file)}, output);
        EXPECT_EQ(result.m_status, 0) << file << result.m_output;
        if (ogg) {
            EXPECT_NE(result.m_output.find("Vorbis"), std::string::npos) << result.m_output;
            EXPECT_EQ(result.m_output.find("WARNING"), std::string::npos) << result.m_output;
        } else {
            EXPECT_NE(result.m_output.find(" PNG "), std::string::npos) << result.m_output;
        }
    }
    const vek_test::ToolResult atlas =
        vek_test::runTool({identify, "-format", "%wx%h", path("gfx/interface/hud-lettering.png")}, output);
    EXPECT_EQ(atlas.m_output, "640x1344");
    const vek_test::ToolResult thumbnails =
        vek_test::runTool({identify, "-format", "%wx%h", path("gfx/interface/hud-weapon-thumbnails.png")}, output);
    EXPECT_EQ(thumbnails.m_output, "576x192");
    // Level textures: 64 or 128 on a side, the switch in two halves, the
    // fourth sky 128 rows high.
    for (const auto& [name, size] : std::vector<std::pair<std::string, std::string>>{
             {"W1Wall", "64x64"}, {"W3Floor", "128x128"}, {"Swtc03_1", "128x64"}, {"Sky01", "64x64"},
             {"Sky04", "64x128"}, {"Blob02_1", "64x64"}}) {
        const vek_test::ToolResult texture =
            vek_test::runTool({identify, "-format", "%wx%h", path("gfx/textures/" + name + ".png")}, output);
        EXPECT_EQ(texture.m_output, size) << name;
    }
}

TEST(DemoDataProgramTest, RefusesAWrongCommandLineAndAFileAsItsDirectory)
{
    TemporaryDirectory directory("vek_demo_bad");
    const vek_test::ToolResult usage = vek_test::runTool({vek_test::getBuiltFile(QUORVANTIS_DEMO_DATA_PROGRAM)}, directory);
    EXPECT_EQ(usage.m_status, 2);
    EXPECT_NE(usage.m_output.find("usage:"), std::string::npos) << usage.m_output;
    for (const std::vector<std::string>& wrong : std::vector<std::vector<std::string>>{
             {"--regenerate"}, {"--help"}, {"--fresh", directory.path()}, {directory.path(), "--regenerate"}}) {
        std::vector<std::string> arguments = {vek_test::getBuiltFile(QUORVANTIS_DEMO_DATA_PROGRAM)};
        arguments.insert(arguments.end(), wrong.begin(), wrong.end());
        const vek_test::ToolResult result = vek_test::runTool(arguments, directory);
        EXPECT_EQ(result.m_status, 2) << wrong.front();
    }
    EXPECT_EQ(directory.entries(), std::vector<std::string>{}) << "nothing written";
    vek_test::writeFile(directory.file("plain"), {1, 2, 3});
    const vek_test::ToolResult file = generate(directory.file("plain"));
    EXPECT_EQ(file.m_status, 1);
    EXPECT_NE(file.m_output.find("is not a folder"), std::string::npos) << file.m_output;
    // The first file written is a sound: a file named "sfx" blocks it
    // before anything is made.
    vek_test::writeFile(directory.file("sfx"), {1});
    const vek_test::ToolResult blocked = generate(directory.path());
    EXPECT_EQ(blocked.m_status, 1);
    EXPECT_NE(blocked.m_output.find(directory.file("sfx") + " is not a folder"), std::string::npos) << blocked.m_output;
}

// A relative directory is taken against the working directory (the
// framework would read it against the program's folder): over a copy of the
// tree the test program wrote, without a level and the pickups' whole
// folder, the run reads the stamp there and writes just those again.
TEST(DemoDataProgramTest, WritesBelowARelativeDirectory)
{
    TemporaryDirectory directory("vek_demo_relative");
    std::filesystem::copy(vek_test::gameDemoData(), directory.file("tree"), std::filesystem::copy_options::recursive);
    const std::string pickup = "tree/gfx/pickups/health.v3d";
    const std::string level = "tree/gfx/QRVS0006.GLD";
    const std::vector<uint8_t> pickupBytes = vek_test::readFile(directory.file(pickup));
    const std::vector<uint8_t> levelBytes = vek_test::readFile(directory.file(level));
    ASSERT_FALSE(pickupBytes.empty());
    ASSERT_FALSE(levelBytes.empty());
    std::filesystem::remove_all(directory.file("tree/gfx/pickups"));
    ASSERT_EQ(std::remove(directory.file(level).c_str()), 0);
    char working[4096];
    ASSERT_NE(getcwd(working, sizeof(working)), nullptr);
    ASSERT_EQ(chdir(directory.path().c_str()), 0);
    const vek_test::ToolResult result = vek_test::runTool({vek_test::getBuiltFile(QUORVANTIS_DEMO_DATA_PROGRAM), "tree"}, directory);
    ASSERT_EQ(chdir(working), 0);
    EXPECT_EQ(result.m_status, 0) << result.m_output;
    EXPECT_EQ(result.m_output, "");
    EXPECT_TRUE(vek_test::readFile(directory.file(pickup)) == pickupBytes);
    EXPECT_TRUE(vek_test::readFile(directory.file(level)) == levelBytes);
    EXPECT_EQ(directory.entries(), std::vector<std::string>{"tree"});
}

}  // namespace test_demo_data
