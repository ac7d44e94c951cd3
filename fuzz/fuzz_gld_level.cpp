// Bytes imported as a GLD level, by the first byte's two low bits: 0 the
// rest is the file (prefix and packed stream), 1 the rest is its unpacked
// level data, so that the deep sections are reached, 2 and 3 the rest plans
// the level data (fuzz_gld_plans.h). Level data is imported from memory
// (unpacking it again, a write a byte, took most of an input's time), the
// file through a file in the level's folder. The level's folder holds
// PNG textures of the planned names, which the game's loader reads (names
// without a file get textures made in memory), and the liquid shaders (one
// of them empty). An imported level's player start is checked as the level
// loading checks it; the level is refreshed, populated with enemies of a
// small fallback model and played for 50 frames around the start, then
// released.
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_basics.h"
#include "fuzz_gld_plans.h"
#include "game/enemies/quorvantis_enemy_encounter.h"
#include "game/level/quorvantis_gld_grid.h"
#include "game/level/quorvantis_gld_level.h"
#include "game/level/quorvantis_level_visibility.h"
#include "game/loaders/quorvantis_texture_loader.h"
#include "game/loaders/vek_test_png_file.h"
#include "game/play/quorvantis_level_loading.h"
#include "quorvantis_enemy_model_writer.h"
#include "quorvantis_gld_writer.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/materials/vek_i_image_texture_2d_material_node.h"
#include "vek_common/os/vek_file_system.h"
#include "vek_common/resources/vek_i_resources_category.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"
#include "vek_graphics/vek_graphics_initialize.h"
#include "vek_physics/vek_physics_initialize.h"

namespace {

// Texture files of the level's folder: name, width and height.
struct TextureFile {
    const char* name;
    uint32_t width;
    uint32_t height;
};

const TextureFile kTextureFiles[] = {{"FLOOR", 8, 8},    {"WALL", 16, 32},    {"CEIL", 4, 4},
                                     {"Blob01_1", 8, 8}, {"Blob02_1", 8, 4},  {"Blob03_1", 4, 8},
                                     {"Swtc03_1", 32, 16}, {"END1", 8, 8},   {"Sky01", 16, 8},
                                     {"Sky3", 8, 16}};

// Shader files: name and text.
const char* const kShaderFiles[][2] = {{"blob_common.glsl", "float common;"},
                                       {"blob01_1.glsl", "float one;"},
                                       {"blob02_1.glsl", "float two;"},
                                       {"blob03_1.glsl", ""}};

vek::IImageTexture2DMaterialNode* memoryTexture(const vek::String&, const vek::String&, vek::IArrayOfObjects* p_textures)
{
    vek::IImageTexture2D* texture = vek_createObject<vek::IImageTexture2D>();
    vek_fuzz::check(texture != nullptr);
    texture->initImageData(16, 32, vek::VEK_PIXEL_FORMAT_BGRA_32, vek::PixelFormatEnum(0), 0);
    p_textures->pushBack(texture);
    vek::IImageTexture2DMaterialNode* node = vek_createObject<vek::IImageTexture2DMaterialNode>();
    vek_fuzz::check(node != nullptr);
    node->getMutableTexture().staticValue.setObject(nullptr, texture->getGUID());
    texture->release();
    return node;
}

// The game's loader over the files there are; a texture in memory for the
// other names (the game's loader would end the process).
vek::IImageTexture2DMaterialNode* folderTexture(const vek::String& p_directory, const vek::String& p_fileName,
                                                vek::IArrayOfObjects* p_textures)
{
    vek::String path = p_directory;
    path += p_fileName;
    return vek_fileExists(path) ? createTextureMaterialNodeFromFile(p_directory, p_fileName, p_textures)
                                : memoryTexture(p_directory, p_fileName, p_textures);
}

struct QuietLevel : vek_fuzz::QuietCore {
    QuietLevel()
    {
        vek::ApplicationData* data = vek_getApplicationData();
        data->m_graphicsInitialize = &vek::graphicsInitialize;
        vek_fuzz::check(data->graphicsInitialize() == 1);
        data->m_physicsInitialize = &vek::physicsInitialize;
        vek_fuzz::check(data->physicsInitialize() == 1);
        GLDLevel::setTextureLoader(&folderTexture);
        char pattern[] = "/tmp/fuzz_gld_level_XXXXXX";
        vek_fuzz::check(mkdtemp(pattern) != nullptr);
        directory = pattern;
        path = directory + "/QRVS0006.GLD";
        vek_fuzz::check(quorvantis_tools::saveFallbackEnemyModel(directory));
        vek_fuzz::check(mkdir((directory + "/textures").c_str(), 0700) == 0);
        for (const TextureFile& texture : kTextureFiles) {
            files.push_back(directory + "/textures/" + texture.name + ".png");
            vek_fuzz::check(vek_test::writePng(files.back(), texture.width, texture.height,
                                               [](uint32_t p_x, uint32_t p_y) { return 0x20406080u + p_x * 37 + p_y; }));
        }
        vek_fuzz::check(mkdir((directory + "/Shaders").c_str(), 0700) == 0);
        for (const auto& shader : kShaderFiles) {
            files.push_back(directory + "/Shaders/" + shader[0]);
            const std::string text = shader[1];
            vek_fuzz::check(gld_writer::writeBytes(files.back(), std::vector<uint8_t>(text.begin(), text.end())));
        }
    }
    ~QuietLevel()
    {
        unlink(path.c_str());
        for (const std::string& file : files) {
            unlink(file.c_str());
        }
        unlink((directory + "/gfx/pickups/Enemy01.v3d").c_str());
        rmdir((directory + "/gfx/pickups").c_str());
        rmdir((directory + "/gfx").c_str());
        rmdir((directory + "/textures").c_str());
        rmdir((directory + "/Shaders").c_str());
        rmdir(directory.c_str());
    }
    std::string directory;
    std::string path;
    std::vector<std::string> files;
};

void ignoreSound(int32_t) {}
void ignoreEffect(GLDMapBlock*, GLDEffect*, int32_t) {}

// The level at play: updates over time with triggers fired everywhere, door
// requests, the map queries from open cells, floods and lights.
void play(GLDLevel& p_level, vek::IArrayOfObjects* p_textures)
{
    static quorvantis::LevelVisibility s_visibility;
    p_level.m_soundCallback = &ignoreSound;
    p_level.m_effectCallback = &ignoreEffect;
    const int64_t second = 1000000000;
    vek_fuzz::check(p_level.updateVertices(p_textures, second) != 0);
    for (uint32_t cell = 0; cell < GLD_GRID_CELLS; ++cell) {
        for (uint32_t kind = 0; kind <= 5; ++kind) {
            p_level.fireTrigger(cell, kind, uint8_t(cell), kind & 1, kind & 2);
        }
    }
    for (int64_t step = 1; step <= 4; ++step) {
        const vek::Vector3<float> body(float(step * 31 % 128) + 0.5f, 0.0f, -float(step * 17 % 128) - 0.5f);
        p_level.touchDoors(&body, step & 1, 0.3f * float(step), 1.0f);
        vek_fuzz::check(p_level.updateVertices(p_textures, second + step * step * second / 3) != 0);
    }
    // The map queries from up to about 256 open cells spread over the map.
    uint32_t openCells = 0;
    for (uint32_t cell = 0; cell < GLD_GRID_CELLS; ++cell) {
        openCells += gldOpenBlock(p_level, cell) != nullptr ? 1 : 0;
    }
    const uint32_t stride = 1 + openCells / 256;
    uint32_t floods = 0;
    uint32_t open = 0;
    for (uint32_t cell = 0; cell < GLD_GRID_CELLS; ++cell) {
        const GLDMapBlock* block = gldOpenBlock(p_level, cell);
        if (block == nullptr || open++ % stride != 0) {
            continue;
        }
        const float x = float(cell % GLD_GRID_SIDE) + 0.5f;
        const float z = -float(cell / GLD_GRID_SIDE) - 0.5f;
        const float floor = block->floorHeight / 64.0f;
        const vek::Vector3<float> old(x, floor + 0.5f, z);
        vek::Vector3<float> next(x + 0.7f, floor + 0.5f, z - 0.4f);
        float climb = 0.0f;
        p_level.followFloor(old, next, &climb, 0.3f, 0.5f);
        float speed = -1.0f;
        p_level.clampCapsule(old, next, speed, 0.3f, 0.5f);
        if (cell % 61 == 0) {
            const vek::Vector3<float> light(x, floor + 0.25f, z);
            p_level.addDynamicLight(light, vek::Vector3<float>(1.0f, 0.5f, 0.25f), 3.5f, 1.0f);
        }
        if (floods < 4 && cell % 7 == 0) {
            ++floods;
            ++s_visibility.frameNumber;
            const vek::Vector3<float> eye(x, floor + 0.5f, z);
            for (uint32_t b = 0; b < 4; ++b) {
                quorvantis::floodLevelVisibility(s_visibility, p_level, eye, cell, b);
            }
        }
    }
    p_level.refreshLightVolume();
    p_level.refreshLightVolume();
}

// The level's enemies for 50 frames around p_start, or the first open cell
// when it is not open, the player circling and firing.
void fight(GLDLevel& p_level, const std::string& p_directory, uint32_t p_start)
{
    static EnemyEncounter s_encounter;
    static quorvantis::LevelVisibility s_visibility;
    uint32_t start = p_start < GLD_GRID_CELLS && gldOpenBlock(p_level, p_start) != nullptr ? p_start : 0;
    while (start < GLD_GRID_CELLS && gldOpenBlock(p_level, start) == nullptr) {
        ++start;
    }
    if (start == GLD_GRID_CELLS) {
        return;
    }
    vek::IElement3D<float>* stage = vek_createObject<vek::IElement3D<float>>();
    vek::IResourcesCategory* materials = vek_createObject<vek::IResourcesCategory>();
    vek::IResourcesCategory* textures = vek_createObject<vek::IResourcesCategory>();
    vek::IResourcesCategory* templates = vek_createObject<vek::IResourcesCategory>();
    s_encounter.populateFromLevel(vek::String((p_directory + "/").c_str()), p_level, stage, materials, textures,
                                  templates);
    const float x = float(start % GLD_GRID_SIDE) + 0.5f;
    const float z = -float(start / GLD_GRID_SIDE) - 0.5f;
    const float floor = gldOpenBlock(p_level, start)->floorHeight / 64.0f;
    uint32_t health = 100;
    uint32_t shields = 50;
    uint32_t energy = 300;
    int32_t score = 0;
    const int64_t second = 1000000000;
    for (int frame = 0; frame < 50 && health > 0; ++frame) {
        const float angle = float(frame) * 0.3f;
        const vek::Vector3<float> player(x + 0.3f * std::cos(angle), floor + 0.6f, z + 0.3f * std::sin(angle));
        const vek::Vector3<float> aim(std::cos(angle), 0.0f, std::sin(angle));
        if (frame % 10 == 0) {
            s_encounter.selectWeapon(uint64_t(frame / 10), frame % 20 == 0);
        }
        const int64_t now = 10 * second + frame * second / 30;
        s_encounter.touchDoors(p_level);
        s_encounter.update(p_level, player, player, aim, frame % 3 != 0, 1.0f, frame == 7 ? 0.6 : 1.0 / 30.0,
                           frame % 5 == 0, now, &health, &shields, &energy, &score);
        s_encounter.addLights(p_level, now);
        s_encounter.placeElements(p_level, s_visibility, now);
        if (frame == 20) {
            s_encounter.wakeTagged(uint16_t(start & 0xFF), now, 0.1);
        }
    }
    s_encounter.reset();
    stage->release();
    materials->release();
    textures->release();
    templates->release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static QuietLevel s_setup;
    if (p_size == 0) {
        return 0;
    }
    const uint32_t mode = p_data[0] & 3;
    std::vector<uint8_t> planned;
    if (mode >= 2) {
        vek_fuzz::Bytes in(p_data + 1, p_size - 1);
        if (!gld_writer::levelData(vek_fuzz::planLevel(in), planned, nullptr)) {
            return 0;
        }
    } else if (mode == 0) {
        vek_fuzz::check(gld_writer::writeBytes(s_setup.path, std::vector<uint8_t>(p_data + 1, p_data + p_size)));
    }
    const vek::String path(s_setup.path.c_str());
    vek::IArrayOfObjects* textures = vek_createObject<vek::IArrayOfObjects>();
    vek::IArrayOfObjects* materials = vek_createObject<vek::IArrayOfObjects>();
    vek_fuzz::check(textures != nullptr && materials != nullptr);
    {
        GLDLevel level;
        const bool_t imported =
            mode == 0   ? level.importFromFile(path, textures, materials)
            : mode == 1 ? level.importFromLevelData(path, p_data + 1, p_size - 1, textures, materials)
                        : level.importFromLevelData(path, planned.data(), planned.size(), textures, materials);
        if (imported) {
            vek_fuzz::check(level.m_gridStage3D != nullptr && level.m_lightVolumeTexture != nullptr);
            vek_fuzz::check(materials->getSize() == textures->getSize());
            const GLDMapObject* start = nullptr;
            const GLDMapBlock* block = nullptr;
            uint32_t startCell = GLD_GRID_CELLS;
            if (quorvantis::checkPlayerStart(level, start, block) == quorvantis::PLAYER_START_USABLE) {
                vek_fuzz::check(start->positionX <= 8191 && start->positionZ <= 8191);
                startCell = uint32_t(start->positionZ / 64) * GLD_GRID_SIDE + start->positionX / 64;
                vek_fuzz::check(block == gldBlockOfCell(level, startCell));
            }
            play(level, textures);
            fight(level, s_setup.directory, startCell);
        }
        level.refreshLightVolume();
    }
    textures->release();
    materials->release();
    return 0;
}
