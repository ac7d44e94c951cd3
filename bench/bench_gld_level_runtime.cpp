// The level runtime's per-frame work on a full 128 x 128 level written by the
// GLD writer (textures made in memory):
// - update/still and update/moving: GLDLevel::updateVertices with nothing
//   moving, and with 32 doors and lifts kept moving;
// - peer/still and peer/moving: a plain loop over flat vectors of block
//   heights and quad points doing the same per-cell arithmetic (floor,
//   ceiling, walls and steps of each cell, written only when they differ);
// - flood: the four visibility passes from an eye in a large open hall;
//   peer/bfs: a plain 4-neighbour breadth-first walk over the same open cells;
// - lights: 176 dynamic lights of radius 3.5 and one light-volume refresh.
// "quads" counts the level's quads, "cells" the cells reached,
// "allocationsPerUpdate" the heap allocations of an update after the first
// (every malloc, calloc and realloc of the process).
#include "game/level/quorvantis_gld_cell_quads.h"
#include "game/level/quorvantis_gld_grid.h"
#include "game/level/quorvantis_gld_level.h"
#include "game/level/quorvantis_level_visibility.h"
#include "quorvantis_gld_writer.h"
#include "vek_bench_allocation_counter.h"
#include "vek_bench_core_setup.h"
#include "vek_common/app/vek_application_data.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/materials/vek_i_image_texture_2d_material_node.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"
#include "vek_common/scenes/vek_i_grid_scene_stage_3d.h"
#include "vek_common/shapes/vek_i_mesh_element_3d.h"
#include "vek_graphics/vek_graphics_initialize.h"
#include "vek_physics/vek_physics_initialize.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int64_t kFrame = 1000000000 / 60;

vek::IImageTexture2DMaterialNode* memoryTexture(const vek::String&, const vek::String&, vek::IArrayOfObjects* p_textures)
{
    vek::IImageTexture2D* texture = vek_createObject<vek::IImageTexture2D>();
    texture->initImageData(64, 64, vek::VEK_PIXEL_FORMAT_BGRA_32, vek::PixelFormatEnum(0), 0);
    p_textures->pushBack(texture);
    vek::IImageTexture2DMaterialNode* node = vek_createObject<vek::IImageTexture2DMaterialNode>();
    node->getMutableTexture().staticValue.setObject(nullptr, texture->getGUID());
    texture->release();
    return node;
}

// Rooms of 8 x 8 cells with walls around, steps in every room, 32 doors and
// lifts in the doorways (group 1 fires them all), and an open hall.
gld_writer::Level fullLevel()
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
    level.blocks = {gld_writer::Block(), room, wall, step};
    gld_writer::Side walled;
    walled.wallTexture = 3;
    walled.upperTexture = 3;
    walled.lowerTexture = 3;
    gld_writer::Side open = walled;
    open.wallTexture = 0;
    level.sides = {walled, open};
    level.materials = {"FLOOR", "CEIL", "WALL"};
    level.fill(0, 0, 128, 128, 1);
    for (uint32_t k = 0; k < 128; k += 8) {
        level.fill(k, 0, 1, 128, 2);
        level.fill(0, k, 128, 1, 2);
    }
    for (uint32_t r = 3; r < 128; r += 8) {
        for (uint32_t c = 3; c < 128; c += 8) {
            level.fill(r, c, 2, 2, 3);
        }
    }
    std::vector<gld_writer::Effect> group;
    for (uint32_t k = 0; k < 32; ++k) {
        gld_writer::Block mover = room;
        mover.effectId = uint8_t(k + 1);
        level.blocks.push_back(mover);
        gld_writer::Effect effect;
        effect.id = k + 1;
        effect.type = k % 2 == 0 ? 5 : 7;
        effect.high = 64;
        effect.low = 25;
        group.push_back(effect);
        level.cell(8 * (k / 8) + 4, 8 * (k % 8 + 4)) = int16_t(4 + k);
    }
    level.groups.push_back(group);
    gld_writer::Block trigger = room;
    trigger.triggerGroup = 1;
    level.blocks.push_back(trigger);
    level.cell(1, 1) = int16_t(level.blocks.size() - 1);
    // The open hall: 48 x 48 cells.
    level.fill(70, 70, 48, 48, 1);
    return level;
}

[[noreturn]] void fail(const char* p_message)
{
    std::fprintf(stderr, "level setup: %s\n", p_message);
    std::exit(1);
}

struct LoadedLevel {
    LoadedLevel()
    {
        vek_bench::setUpCore();
        vek::ApplicationData* data = vek_getApplicationData();
        data->m_graphicsInitialize = &vek::graphicsInitialize;
        data->m_physicsInitialize = &vek::physicsInitialize;
        if (data->graphicsInitialize() != 1 || data->physicsInitialize() != 1) {
            std::fprintf(stderr, "graphics or physics initialisation failed\n");
            std::exit(1);
        }
        GLDLevel::setTextureLoader(&memoryTexture);
        char pattern[] = "/tmp/bench_gld_level_XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            fail("no temporary folder");
        }
        directory = pattern;
        path = directory + "/QRVS0006.GLD";
        std::string error;
        if (!gld_writer::writeLevelFile(path, fullLevel(), gld_writer::Packing::Greedy, &error)) {
            fail(error.c_str());
        }
        textures = vek_createObject<vek::IArrayOfObjects>();
        materials = vek_createObject<vek::IArrayOfObjects>();
        if (!level.importFromFile(vek::String(path.c_str()), textures, materials)) {
            fail("the level import failed");
        }
        unlink(path.c_str());
        rmdir(directory.c_str());
    }
    uint32_t quads()
    {
        return uint32_t(level.m_gridStage3D->getMutableGraphicsAspect(0)->getMutablePolygonHull3D(0, 0)->quads.getSize());
    }

    std::string directory;
    std::string path;
    vek::IArrayOfObjects* textures = nullptr;
    vek::IArrayOfObjects* materials = nullptr;
    GLDLevel level;
};

LoadedLevel& loaded()
{
    static LoadedLevel* s_level = new LoadedLevel();
    return *s_level;
}

// Keeps the doors and lifts moving: fires group 1 whenever they rest.
void keepMoving(GLDLevel& p_level)
{
    p_level.fireTrigger(1 * 128 + 1, TRIGGER_KIND_WALK_IN, 0, 0, 0);
}

void runUpdate(benchmark::State& p_state, bool p_moving)
{
    GLDLevel& level = loaded().level;
    int64_t time = 1000000000;
    level.updateVertices(loaded().textures, time);
    uint64_t allocations = 0;
    for (auto _ : p_state) {
        const uint64_t before = s_allocations;
        if (p_moving) {
            keepMoving(level);
        }
        time += kFrame;
        benchmark::DoNotOptimize(level.updateVertices(loaded().textures, time));
        allocations += s_allocations - before;
    }
    p_state.counters["quads"] = loaded().quads();
    p_state.counters["allocationsPerUpdate"] =
        double(allocations) / double(std::max<benchmark::IterationCount>(p_state.iterations(), 1));
}

void BM_UpdateStill(benchmark::State& p_state)
{
    runUpdate(p_state, false);
}

void BM_UpdateMoving(benchmark::State& p_state)
{
    runUpdate(p_state, true);
}

// The peer: per cell its two heights and its quads (kind, side) in flat
// vectors, the points in one flat vector, written when they differ.
struct PeerLevel {
    std::vector<float> floors;
    std::vector<float> ceilings;
    std::vector<uint32_t> firstQuad;  // per cell, then one past the last
    std::vector<uint8_t> kinds;
    std::vector<uint8_t> sides;
    std::vector<uint32_t> neighbours;  // 4 per cell, clamped at the border
    std::vector<vek::Vector3<float>> points;
    std::vector<float> v;
    uint32_t changed = 0;
};

PeerLevel makePeer(const GLDLevel& p_level)
{
    PeerLevel peer;
    peer.floors.resize(GLD_GRID_CELLS);
    peer.ceilings.resize(GLD_GRID_CELLS);
    peer.neighbours.resize(4 * GLD_GRID_CELLS);
    for (uint32_t row = 0; row < GLD_GRID_SIDE; ++row) {
        for (uint32_t column = 0; column < GLD_GRID_SIDE; ++column) {
            const GLDCell cell = gldCellAt(p_level, row, column);
            peer.firstQuad.push_back(uint32_t(peer.kinds.size()));
            gldForEachCellQuad(cell, 3, [&](const GLDCellQuad& p_quad) {
                peer.kinds.push_back(uint8_t(p_quad.kind));
                peer.sides.push_back(uint8_t(p_quad.side));
            });
            const uint32_t last = GLD_GRID_SIDE - 1;
            const uint32_t around[4] = {row * 128 + (column < last ? column + 1 : last),
                                        (row < last ? row + 1 : last) * 128 + column,
                                        row * 128 + (column > 0 ? column - 1 : 0),
                                        (row > 0 ? row - 1 : 0) * 128 + column};
            for (uint32_t s = 0; s < 4; ++s) {
                peer.neighbours[4 * cell.index + s] = around[s];
            }
        }
    }
    peer.firstQuad.push_back(uint32_t(peer.kinds.size()));
    peer.points.resize(4 * peer.kinds.size());
    peer.v.resize(4 * peer.kinds.size());
    return peer;
}

void writePoint(PeerLevel& p_peer, uint32_t p_index, float p_x, float p_y, float p_z)
{
    vek::Vector3<float>& point = p_peer.points[p_index];
    if (point.x != p_x || point.y != p_y || point.z != p_z) {
        point = vek::Vector3<float>(p_x, p_y, p_z);
        ++p_peer.changed;
    }
}

void peerUpdate(PeerLevel& p_peer)
{
    const float e = 0.0001f;
    for (uint32_t cell = 0; cell < GLD_GRID_CELLS; ++cell) {
        const float c = float(cell % 128);
        const float r = float(cell / 128);
        const float F = p_peer.floors[cell];
        const float C = p_peer.ceilings[cell];
        const float f = F / 64.0f;
        const float h = C / 64.0f;
        for (uint32_t q = p_peer.firstQuad[cell]; q < p_peer.firstQuad[cell + 1]; ++q) {
            const uint32_t base = 4 * q;
            const uint32_t kind = p_peer.kinds[q];
            if (kind == GLD_QUAD_FLOOR) {
                writePoint(p_peer, base, c, f, -r);
                writePoint(p_peer, base + 1, c + 1, f, -r);
                writePoint(p_peer, base + 2, c + 1, f, -r - 1);
                writePoint(p_peer, base + 3, c, f, -r - 1);
                continue;
            }
            if (kind == GLD_QUAD_CEILING) {
                writePoint(p_peer, base, c + 1, h, -r);
                writePoint(p_peer, base + 1, c, h, -r);
                writePoint(p_peer, base + 2, c, h, -r - 1);
                writePoint(p_peer, base + 3, c + 1, h, -r - 1);
                continue;
            }
            const uint32_t side = p_peer.sides[q];
            const uint32_t n = p_peer.neighbours[4 * cell + side];
            float yb = f, yt = h;
            if (kind == GLD_QUAD_LOWER) {
                const float d = F > p_peer.floors[n] ? F - p_peer.floors[n] : 0.0f;
                yb = (F - d) / 64.0f;
                yt = f;
            } else if (kind == GLD_QUAD_UPPER) {
                const float d = p_peer.ceilings[n] > C ? p_peer.ceilings[n] - C : 0.0f;
                yb = h;
                yt = (C + d) / 64.0f;
            }
            const float px = side == 0 ? c + 1 + e : side == 1 ? c + 1 + e : c - e;
            const float pz = side == 0 ? -r + e : side == 1 ? -r - 1 - e : side == 2 ? -r - 1 - e : -r + e;
            const float qx = side == 0 ? c + 1 + e : side == 1 ? c - e : side == 2 ? c - e : c + 1 + e;
            const float qz = side == 0 ? -r - 1 - e : side == 1 ? -r - 1 - e : side == 2 ? -r + e : -r + e;
            writePoint(p_peer, base, px, yb, pz);
            writePoint(p_peer, base + 1, qx, yb, qz);
            writePoint(p_peer, base + 2, qx, yt, qz);
            writePoint(p_peer, base + 3, px, yt, pz);
            const float top = (C - F) / 64.0f;
            const float vs[4] = {kind == GLD_QUAD_MIDDLE ? top : (F - 64.0f * yb) / 64.0f,
                                 kind == GLD_QUAD_MIDDLE ? top : (F - 64.0f * yb) / 64.0f,
                                 kind == GLD_QUAD_MIDDLE ? 0.0f : (F - 64.0f * yt) / 64.0f,
                                 kind == GLD_QUAD_MIDDLE ? 0.0f : (F - 64.0f * yt) / 64.0f};
            for (uint32_t i = 0; i < 4; ++i) {
                if (p_peer.v[base + i] != vs[i]) {
                    p_peer.v[base + i] = vs[i];
                    ++p_peer.changed;
                }
            }
        }
    }
}

void runPeer(benchmark::State& p_state, bool p_moving)
{
    GLDLevel& level = loaded().level;
    PeerLevel peer = makePeer(level);
    for (uint32_t cell = 0; cell < GLD_GRID_CELLS; ++cell) {
        const GLDMapBlock* block = gldBlockOfCell(level, cell);
        peer.floors[cell] = block != nullptr ? block->floorHeight : 0.0f;
        peer.ceilings[cell] = block != nullptr ? block->ceilingHeight : 0.0f;
    }
    peerUpdate(peer);
    // The moving cells, as the level places them.
    std::vector<uint32_t> moving;
    for (uint32_t k = 0; k < 32; ++k) {
        moving.push_back((8 * (k / 8) + 4) * 128 + 8 * (k % 8 + 4));
    }
    float offset = 0.0f;
    for (auto _ : p_state) {
        if (p_moving) {
            offset = offset >= 64.0f ? 0.0f : offset + 0.8f;
            for (uint32_t cell : moving) {
                peer.ceilings[cell] = 192.0f + offset;
            }
        }
        peerUpdate(peer);
        benchmark::DoNotOptimize(peer.changed);
    }
    p_state.counters["quads"] = double(peer.kinds.size());
}

void BM_PeerStill(benchmark::State& p_state)
{
    runPeer(p_state, false);
}

void BM_PeerMoving(benchmark::State& p_state)
{
    runPeer(p_state, true);
}

const vek::Vector3<float> kEye(93.7f, 1.1f, -93.4f);

void BM_Flood(benchmark::State& p_state)
{
    GLDLevel& level = loaded().level;
    static quorvantis::LevelVisibility* s_visibility = new quorvantis::LevelVisibility();
    const uint32_t cell = gldCellOfPosition(kEye.x, kEye.z);
    for (auto _ : p_state) {
        ++s_visibility->frameNumber;
        for (uint32_t b = 0; b < 4; ++b) {
            quorvantis::floodLevelVisibility(*s_visibility, level, kEye, cell, b);
        }
    }
    uint32_t seen = 0;
    for (uint32_t k = 0; k < GLD_GRID_CELLS; ++k) {
        seen += s_visibility->visibleFrame[k] == s_visibility->frameNumber;
    }
    p_state.counters["cells"] = seen;
}

void BM_PeerBfs(benchmark::State& p_state)
{
    GLDLevel& level = loaded().level;
    std::vector<uint32_t> queue;
    queue.reserve(GLD_GRID_CELLS);
    std::vector<uint32_t> seen(GLD_GRID_CELLS, 0);
    uint32_t stamp = 0;
    const uint32_t start = gldCellOfPosition(kEye.x, kEye.z);
    for (auto _ : p_state) {
        ++stamp;
        queue.clear();
        queue.push_back(start);
        seen[start] = stamp;
        for (size_t k = 0; k < queue.size(); ++k) {
            const uint32_t m = queue[k];
            for (uint32_t d = 0; d < 4; ++d) {
                const uint32_t n = gldNeighbourCell(m, d);
                if (n != GLD_NO_CELL && seen[n] != stamp && gldHasPassage(level, m, d)) {
                    seen[n] = stamp;
                    queue.push_back(n);
                }
            }
        }
        benchmark::DoNotOptimize(queue.size());
    }
    p_state.counters["cells"] = double(queue.size());
}

void BM_Lights(benchmark::State& p_state)
{
    GLDLevel& level = loaded().level;
    for (auto _ : p_state) {
        for (uint32_t k = 0; k < 176; ++k) {
            const vek::Vector3<float> position(71.0f + float(k % 16) * 2.9f, 1.0f, -71.0f - float(k / 16) * 4.1f);
            level.addDynamicLight(position, vek::Vector3<float>(1.0f, 0.6f, 0.2f), 3.5f, 0.5f);
        }
        level.refreshLightVolume();
    }
}

BENCHMARK(BM_UpdateStill)->Name("update/still")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PeerStill)->Name("peer/still")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateMoving)->Name("update/moving")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PeerMoving)->Name("peer/moving")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Flood)->Name("flood")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PeerBfs)->Name("peer/bfs")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Lights)->Name("lights")->Unit(benchmark::kMicrosecond);

}  // namespace
