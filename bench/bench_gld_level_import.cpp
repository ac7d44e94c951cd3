// The level import at four sizes of level, each a 128 x 128 GLD file
// written by the GLD writer (textures made in memory):
// - small: one room of 8 x 8 cells;
// - demo: demo level 13 (the demo levels' largest), grown by the demo
//   data's level plans;
// - half and full: rooms of 8 x 8 cells over 64 x 64 cells and over the
//   whole grid (the same mix as small, for the growth).
// The rooms have steps, doors and lifts, a liquid pool with its shaders, an
// exit switch and objects. import/<size>: GLDLevel::importFromFile (the
// file read, the unpacking, the tables, the materials, the mesh and stage,
// the light volume) and the scene the level starts in (its stage and its
// light-volume part). peer/<size>: a plain loop over std::vector doing the
// same file read, unpacking, table reading, light bytes and quad building
// (points, normals, texture coordinates and indices by material), checked
// against the import's cell and quad counts and its hull points. "cells"
// counts the cells with geometry, "quads" the quads, "perCell" the time per
// cell with geometry.
#include "game/level/quorvantis_gld_level.h"
#include "quorvantis_gld_writer.h"
#include "tools/demo_data/quorvantis_demo_level_plan.h"
#include "vek_bench_gld_level_peer.h"
#include "vek_bench_core_setup.h"
#include "vek_bench_gld_textures.h"
#include "vek_common/app/vek_application_data.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/materials/vek_i_image_texture_2d_material_node.h"
#include "vek_common/materials/vek_i_texture_graphics_attribute.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"
#include "vek_common/scenes/vek_i_grid_scene_stage_3d.h"
#include "vek_common/scenes/vek_i_light_volume_scene_environment_part_3d.h"
#include "vek_common/scenes/vek_i_scene_3d.h"
#include "vek_common/shapes/vek_i_mesh_element_3d.h"
#include "vek_graphics/vek_graphics_initialize.h"
#include "vek_physics/vek_physics_initialize.h"

#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kSide = gld_writer::kGridSide;
constexpr uint32_t kDemoLevel = 13;

enum LevelSize { SIZE_SMALL = 0, SIZE_DEMO = 1, SIZE_HALF = 2, SIZE_FULL = 3, SIZE_COUNT = 4 };

// Rooms of 8 x 8 cells with walls around over p_side x p_side cells, a
// step in every room, a door or lift in every eighth room (group 1 fires
// them), a liquid pool and an exit switch, the player start and one object
// per room.
gld_writer::Level roomsLevel(uint32_t p_side)
{
    gld_writer::Level level;
    gld_writer::Block room;
    room.floorTexture = 1;
    room.ceilingTexture = 2;
    room.ceilingHeight = 192;
    for (int32_t& side : room.sides) {
        side = 1;
    }
    gld_writer::Block wall = room;
    for (int32_t& side : wall.sides) {
        side = 0;
    }
    gld_writer::Block step = room;
    step.floorHeight = 16;
    gld_writer::Block pool = room;
    pool.floorTexture = 4;
    pool.floorHeight = -8;
    gld_writer::Block exitWall = wall;
    exitWall.sides[0] = 2;
    exitWall.triggerGroup = 2;
    level.blocks = {gld_writer::Block(), room, wall, step, pool, exitWall};
    gld_writer::Side walled;
    walled.wallTexture = 3;
    walled.upperTexture = 3;
    walled.lowerTexture = 3;
    gld_writer::Side open = walled;
    open.wallTexture = 0;
    gld_writer::Side exitSide = walled;
    exitSide.wallTexture = 5;
    level.sides = {walled, open, exitSide};
    level.materials = {"FLOOR", "CEIL", "WALL", "Blob01_1", "Swtc03_1"};
    level.kinds = {"HLTH"};
    level.fill(0, 0, p_side, p_side, 1);
    for (uint32_t k = 0; k <= p_side && k < kSide; k += 8) {
        level.fill(k, 0, 1, p_side, 2);
        level.fill(0, k, p_side, 1, 2);
    }
    std::vector<gld_writer::Effect> group;
    uint32_t rooms = 0;
    for (uint32_t r = 0; r + 8 <= p_side; r += 8) {
        for (uint32_t c = 0; c + 8 <= p_side; c += 8) {
            level.fill(r + 3, c + 3, 2, 2, 3);
            gld_writer::Object object;
            object.kind = 0;
            object.x = uint16_t(64 * (c + 6) + 32);
            object.z = uint16_t(64 * (r + 6) + 32);
            level.objects.push_back(object);
            if (rooms % 8 == 0 && r + 8 < kSide) {
                gld_writer::Block mover = room;
                mover.effectId = uint8_t(group.size() + 1);
                level.blocks.push_back(mover);
                gld_writer::Effect effect;
                effect.id = uint32_t(group.size() + 1);
                effect.type = group.size() % 2 == 0 ? 5 : 7;
                effect.high = 64;
                effect.low = 25;
                group.push_back(effect);
                level.cell(r + 8, c + 4) = int16_t(level.blocks.size() - 1);
            }
            ++rooms;
        }
    }
    level.groups.push_back(group);
    std::vector<gld_writer::Effect> exitGroup(1);
    exitGroup[0].id = uint32_t(group.size() + 1);
    exitGroup[0].type = 14;
    level.groups.push_back(exitGroup);
    gld_writer::Block trigger = room;
    trigger.triggerGroup = 1;
    level.blocks.push_back(trigger);
    level.cell(1, 1) = int16_t(level.blocks.size() - 1);
    level.fill(1, 5, 2, 2, 4);
    level.cell(2, 0) = 5;
    gld_writer::Object start;
    start.kind = 0xFFFF;
    start.x = 64 * 2 + 32;
    start.z = 64 * 2 + 32;
    level.objects.push_back(start);
    return level;
}

[[noreturn]] void fail(const char* p_message)
{
    std::fprintf(stderr, "level import setup: %s\n", p_message);
    std::exit(1);
}

void writeText(const std::string& p_path, const char* p_text)
{
    if (!gld_writer::writeBytes(p_path, std::vector<uint8_t>(p_text, p_text + std::strlen(p_text)))) {
        fail("a shader file cannot be written");
    }
}

// The three level files and the liquid shaders in a temporary folder,
// removed at exit.
struct LevelFiles {
    LevelFiles()
    {
        vek_bench::setUpCore();
        vek::ApplicationData* data = vek_getApplicationData();
        data->m_graphicsInitialize = &vek::graphicsInitialize;
        data->m_physicsInitialize = &vek::physicsInitialize;
        if (data->graphicsInitialize() != 1 || data->physicsInitialize() != 1) {
            fail("graphics or physics initialisation failed");
        }
        GLDLevel::setTextureLoader(&vek_bench::memoryTexture);
        char pattern[] = "/tmp/bench_gld_import_XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            fail("no temporary folder");
        }
        directory = pattern;
        const std::string shaders = directory + "/Shaders";
        if (mkdir(shaders.c_str(), 0700) != 0) {
            fail("no shader folder");
        }
        for (const char* name : {"blob_common.glsl", "blob01_1.glsl", "blob02_1.glsl", "blob03_1.glsl"}) {
            shaderFiles.push_back(shaders + "/" + name);
            writeText(shaderFiles.back(), "vec4 mainImage(vec2 uv) { return vec4(uv, 0.0, 1.0); }\n");
        }
        gld_writer::Level levels[SIZE_COUNT] = {roomsLevel(8), gld_writer::Level(), roomsLevel(kSide / 2),
                                                roomsLevel(kSide)};
        std::string error;
        if (!quorvantis::demo::demoLevelPlan(kDemoLevel).build(levels[SIZE_DEMO], &error)) {
            fail(error.c_str());
        }
        const char* const names[SIZE_COUNT] = {"/QRVS0001.GLD", "/QRVS0002.GLD", "/QRVS0003.GLD", "/QRVS0004.GLD"};
        for (uint32_t k = 0; k < SIZE_COUNT; ++k) {
            paths[k] = directory + names[k];
            if (!gld_writer::writeLevelFile(paths[k], levels[k], gld_writer::Packing::Greedy, &error)) {
                fail(error.c_str());
            }
        }
        std::atexit(&removeFiles);
    }

    static void removeFiles();

    std::string directory;
    std::string paths[SIZE_COUNT];
    std::vector<std::string> shaderFiles;
};

LevelFiles& files()
{
    static LevelFiles* s_files = new LevelFiles();
    return *s_files;
}

void LevelFiles::removeFiles()
{
    LevelFiles& f = files();
    for (const std::string& path : f.paths) {
        unlink(path.c_str());
    }
    for (const std::string& path : f.shaderFiles) {
        unlink(path.c_str());
    }
    rmdir((f.directory + "/Shaders").c_str());
    rmdir(f.directory.c_str());
}

// The scene a level starts in: its stage and its light-volume part.
vek::IScene3D<float>* makeScene(GLDLevel& p_level)
{
    vek::IScene3D<float>* scene = vek_createObject<vek::IScene3D<float>>();
    vek::ILightVolumeSceneEnvironmentPart3D<float>* lightVolume =
        vek_createObject<vek::ILightVolumeSceneEnvironmentPart3D<float>>();
    vek::ITextureGraphicsAttribute* attribute = vek_createObject<vek::ITextureGraphicsAttribute>();
    vek::GUIDReference<vek::ITexture> reference;
    reference.setGUID(p_level.m_lightVolumeTexture->getGUID());
    attribute->setTexture(reference);
    vek::Matrix4x4<float> transform;
    transform.setScale(vek::Vector3<float>(1.0f / 128.0f, 1.0f, -1.0f / 128.0f));
    lightVolume->setTransformMatrix(transform);
    lightVolume->setTextureAttribute(attribute);
    attribute->release();
    scene->getMutableEnvironmentParts(0)->pushBack(lightVolume);
    lightVolume->release();
    scene->getMutableStages(0)->pushBack(p_level.m_gridStage3D);
    return scene;
}

struct ImportCounts {
    uint32_t cells = 0;
    uint32_t quads = 0;
};

ImportCounts countsOf(GLDLevel& p_level)
{
    ImportCounts counts;
    counts.cells = uint32_t(p_level.m_gridStage3D->getMutableBlocks().getSize());
    counts.quads = uint32_t(
        p_level.m_gridStage3D->getMutableGraphicsAspect(0)->getMutablePolygonHull3D(0, 0)->quads.getSize());
    return counts;
}

// One import and its scene; the counts of what it built.
ImportCounts importLevel(const std::string& p_path)
{
    vek::IArrayOfObjects* textures = vek_createObject<vek::IArrayOfObjects>();
    vek::IArrayOfObjects* materials = vek_createObject<vek::IArrayOfObjects>();
    GLDLevel* level = new GLDLevel();
    if (!level->importFromFile(vek::String(p_path.c_str()), textures, materials)) {
        fail("the level import failed");
    }
    vek::IScene3D<float>* scene = makeScene(*level);
    const ImportCounts counts = countsOf(*level);
    benchmark::DoNotOptimize(scene);
    scene->release();
    delete level;
    materials->release();
    textures->release();
    return counts;
}

void setCounters(benchmark::State& p_state, const ImportCounts& p_counts)
{
    p_state.counters["cells"] = p_counts.cells;
    p_state.counters["quads"] = p_counts.quads;
    p_state.counters["perCell"] = benchmark::Counter(
        p_counts.cells, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Import(benchmark::State& p_state, LevelSize p_size)
{
    const std::string& path = files().paths[p_size];
    ImportCounts counts;
    for (auto _ : p_state) {
        counts = importLevel(path);
    }
    setCounters(p_state, counts);
}


// Whether the peer's points are the import's hull points, in order.
bool samePoints(const std::string& p_path, const gld_import_peer::Level& p_peer)
{
    vek::IArrayOfObjects* textures = vek_createObject<vek::IArrayOfObjects>();
    vek::IArrayOfObjects* materials = vek_createObject<vek::IArrayOfObjects>();
    GLDLevel level;
    if (!level.importFromFile(vek::String(p_path.c_str()), textures, materials)) {
        fail("the level import failed");
    }
    const vek::Array<vek::Vector3<float>>& points =
        level.m_gridStage3D->getMutableGraphicsAspect(0)->getMutablePolygonHull3D(0, 0)->points;
    bool same = points.getSize() == p_peer.points.size();
    for (size_t k = 0; same && k < p_peer.points.size(); ++k) {
        const vek::Vector3<float>& point = points.m_data[k];
        same = point.x == p_peer.points[k].x && point.y == p_peer.points[k].y && point.z == p_peer.points[k].z;
    }
    level.release_This();
    materials->release();
    textures->release();
    return same;
}

void BM_Peer(benchmark::State& p_state, LevelSize p_size)
{
    const std::string& path = files().paths[p_size];
    const ImportCounts ours = importLevel(path);
    gld_import_peer::Level checked;
    if (gld_import_peer::import(path, checked) == 0 || !samePoints(path, checked)) {
        p_state.SkipWithError("the peer built other points than the import");
        return;
    }
    ImportCounts counts;
    for (auto _ : p_state) {
        gld_import_peer::Level level;
        counts.quads = gld_import_peer::import(path, level);
        counts.cells = uint32_t(level.stageBlocks.size());
        benchmark::DoNotOptimize(level.points.data());
    }
    if (counts.quads != ours.quads || counts.cells != ours.cells) {
        p_state.SkipWithError("the peer built other quads than the import");
    }
    setCounters(p_state, counts);
}

BENCHMARK_CAPTURE(BM_Import, small, SIZE_SMALL)->Name("import/small")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Peer, small, SIZE_SMALL)->Name("peer/small")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Import, demo, SIZE_DEMO)->Name("import/demo")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Peer, demo, SIZE_DEMO)->Name("peer/demo")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Import, half, SIZE_HALF)->Name("import/half")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Peer, half, SIZE_HALF)->Name("peer/half")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Import, full, SIZE_FULL)->Name("import/full")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Peer, full, SIZE_FULL)->Name("peer/full")->Unit(benchmark::kMicrosecond);

}  // namespace
