// Arbitrary bytes imported as a GLD level file: with the first byte even the
// rest is the file (prefix and packed stream), with it odd the rest is level
// data that the literal packer wraps, so that the deep sections are reached.
// Textures are made in memory; the level is refreshed, populated with
// enemies of a small fallback model and played for 50 frames, then released.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_basics.h"
#include "game/enemies/quorvantis_enemy_encounter.h"
#include "game/level/quorvantis_gld_grid.h"
#include "game/level/quorvantis_gld_level.h"
#include "game/level/quorvantis_level_visibility.h"
#include "quorvantis_enemy_model_writer.h"
#include "quorvantis_gld_writer.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/materials/vek_i_image_texture_2d_material_node.h"
#include "vek_common/resources/vek_i_resources_category.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"
#include "vek_graphics/vek_graphics_initialize.h"
#include "vek_physics/vek_physics_initialize.h"

namespace {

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

struct QuietLevel : vek_fuzz::QuietCore {
    QuietLevel()
    {
        vek::ApplicationData* data = vek_getApplicationData();
        data->m_graphicsInitialize = &vek::graphicsInitialize;
        vek_fuzz::check(data->graphicsInitialize() == 1);
        data->m_physicsInitialize = &vek::physicsInitialize;
        vek_fuzz::check(data->physicsInitialize() == 1);
        GLDLevel::setTextureLoader(&memoryTexture);
        char pattern[] = "/tmp/fuzz_gld_level_XXXXXX";
        vek_fuzz::check(mkdtemp(pattern) != nullptr);
        directory = pattern;
        path = directory + "/QRVS0006.GLD";
        vek_fuzz::check(quorvantis_tools::saveFallbackEnemyModel(directory));
    }
    ~QuietLevel()
    {
        unlink(path.c_str());
        unlink((directory + "/gfx/pickups/Enemy01.v3d").c_str());
        rmdir((directory + "/gfx/pickups").c_str());
        rmdir((directory + "/gfx").c_str());
        rmdir(directory.c_str());
    }
    std::string directory;
    std::string path;
};

void ignoreSound(int32_t) {}
void ignoreEffect(GLDMapBlock*, GLDEffect*, int32_t) {}

// The level at play: updates over time with triggers fired everywhere, door
// requests, the map queries from every open cell, floods and lights.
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
    uint32_t floods = 0;
    for (uint32_t cell = 0; cell < GLD_GRID_CELLS; ++cell) {
        const GLDMapBlock* block = gldOpenBlock(p_level, cell);
        if (block == nullptr) {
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

// The level's enemies for 50 frames around the first open cell, the
// player circling and firing.
void fight(GLDLevel& p_level, const std::string& p_directory)
{
    static EnemyEncounter s_encounter;
    static quorvantis::LevelVisibility s_visibility;
    uint32_t start = 0;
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
    const std::vector<uint8_t> rest(p_data + 1, p_data + p_size);
    const std::vector<uint8_t> file =
        (p_data[0] & 1) != 0 ? gld_writer::levelFile(rest, gld_writer::Packing::Literal) : rest;
    vek_fuzz::check(gld_writer::writeBytes(s_setup.path, file));
    vek::IArrayOfObjects* textures = vek_createObject<vek::IArrayOfObjects>();
    vek::IArrayOfObjects* materials = vek_createObject<vek::IArrayOfObjects>();
    vek_fuzz::check(textures != nullptr && materials != nullptr);
    {
        GLDLevel level;
        if (level.importFromFile(vek::String(s_setup.path.c_str()), textures, materials)) {
            vek_fuzz::check(level.m_gridStage3D != nullptr && level.m_lightVolumeTexture != nullptr);
            vek_fuzz::check(materials->getSize() == textures->getSize());
            play(level, textures);
            fight(level, s_setup.directory);
        }
        level.refreshLightVolume();
    }
    textures->release();
    materials->release();
    return 0;
}
