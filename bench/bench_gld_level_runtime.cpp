// The level runtime's per-frame work on a full 128 x 128 level written by the
// GLD writer (textures made in memory):
// - update/still and update/moving: GLDLevel::updateVertices with nothing
//   moving, and with 32 doors and lifts kept moving;
// - peer/still and peer/moving: a plain loop over flat vectors of block
//   heights and quad points doing the same per-cell arithmetic (floor,
//   ceiling, walls and steps of each cell, written only when they differ);
// - flood: the four visibility passes from an eye in a large open hall;
//   peer/bfs: a plain 4-neighbour breadth-first walk over the same open cells;
// - lights: 176 dynamic lights of radius 3.5 and one light-volume refresh;
//   peer/lights: the same arithmetic over flat vectors of the cells' heights,
//   passages and data texels into a vector of texels (checked once against
//   the level's light volume, texel for texel).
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
#include "vek_bench_gld_textures.h"
#include "vek_common/app/vek_application_data.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/materials/vek_i_image_texture_2d_material_node.h"
#include "vek_common/picture/vek_i_image.h"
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
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Times the per-frame work of one loaded level against plain loops over flat vectors. The level is
// built by fullLevel, written to a temporary file and imported once, when loaded() is first
// called; the benchmarks then share that one object and its state. The peers copy what they need
// from it (heights, quads, passages, texels) before their timed loops. Because update/moving sets
// doors and lifts going in the shared level, the order of registration at the end matters:
// update/still comes first.
constexpr int64_t kFrame = 1000000000 / 60;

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
    // A cell stores an index into this list: 0 is the default block, 1 a room, 2 a wall, 3 a step.
    // The movers are appended as 4 to 35 and the trigger block as 36.
    level.blocks = {gld_writer::Block(), room, wall, step};
    gld_writer::Side walled;
    walled.wallTexture = 3;
    walled.upperTexture = 3;
    walled.lowerTexture = 3;
    gld_writer::Side open = walled;
    open.wallTexture = 0;
    // Blocks name their sides by index here: the walls' sides are 0 (walled), the rooms' sides 1
    // (open, without a wall texture).
    level.sides = {walled, open};
    level.materials = {"FLOOR", "CEIL", "WALL"};
    level.fill(0, 0, 128, 128, 1);
    // Every eighth row and column becomes wall, which leaves rooms with 7 x 7 cells inside. Later
    // fills overwrite earlier ones, so the doorways and the hall must come after this.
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
        // The effect id belongs to the block, not to the cell, so each mover needs a block of its
        // own to move by itself.
        gld_writer::Block mover = room;
        mover.effectId = uint8_t(k + 1);
        level.blocks.push_back(mover);
        gld_writer::Effect effect;
        effect.id = k + 1;
        effect.type = k % 2 == 0 ? 5 : 7;
        effect.high = 64;
        effect.low = 25;
        group.push_back(effect);
        // Puts eight movers in each of the rows 4, 12, 20 and 28, on the wall columns 32 to 88.
        // For k = 9 this is row 12, column 40, holding block 13. runPeer repeats this formula to
        // find the moving cells, so the two must change together.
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

// For setup errors: without a level there is nothing to measure, so the whole process ends with
// status 1.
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
        // The two hooks are set before the initialise calls below, and the texture loader before
        // the import, so that the import finds all of them in place.
        data->m_graphicsInitialize = &vek::graphicsInitialize;
        data->m_physicsInitialize = &vek::physicsInitialize;
        if (data->graphicsInitialize() != 1 || data->physicsInitialize() != 1) {
            std::fprintf(stderr, "graphics or physics initialisation failed\n");
            std::exit(1);
        }
        GLDLevel::setTextureLoader(&vek_bench::memoryTexture);
        // mkdtemp writes the generated name over the X characters, so this has to be a modifiable
        // array and not a pointer to a literal.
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
        // The file is only needed for the import. It goes first because rmdir removes nothing but
        // an empty folder.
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
    // Created on the first call and never deleted, so no destructor of the level runs at program
    // exit.
    static LoadedLevel* s_level = new LoadedLevel();
    return *s_level;
}

// Keeps the doors and lifts moving: fires group 1 whenever they rest.
void keepMoving(GLDLevel& p_level)
{
    // Cell 1 * 128 + 1 = 129 is row 1, column 1, where fullLevel puts the trigger block. The call
    // is made on each frame, with no test here of whether the movers rest.
    p_level.fireTrigger(1 * 128 + 1, TRIGGER_KIND_WALK_IN, 0, 0, 0);
}

// Advances the level by one frame per iteration. The counter covers the trigger call as well as
// the update, since both lie between the two readings of s_allocations.
void runUpdate(benchmark::State& p_state, bool p_moving)
{
    GLDLevel& level = loaded().level;
    int64_t time = 1000000000;
    // One update before the loop, so that first-time work and its allocations stay out of the
    // timing and of the count.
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
    // The maximum with 1 avoids a division by zero when no iteration was run.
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
    // Heights are kept in the map's units, 64 to one unit of the points' space; peerUpdate
    // divides.
    std::vector<float> floors;
    std::vector<float> ceilings;
    // The quads of a cell are the range from firstQuad[cell] up to, but not including,
    // firstQuad[cell + 1]; a cell without quads has two equal entries.
    std::vector<uint32_t> firstQuad;  // per cell, then one past the last
    std::vector<uint8_t> kinds;
    std::vector<uint8_t> sides;
    std::vector<uint32_t> neighbours;  // 4 per cell, clamped at the border
    // Four points per quad, so quad q owns entries 4q to 4q + 3; v runs parallel to it with one
    // texture coordinate per point.
    std::vector<vek::Vector3<float>> points;
    std::vector<float> v;
    // Counts writes over the peer's whole life and is not reset per update; the benchmark reads it
    // so that the work has a visible result.
    uint32_t changed = 0;
};

// Takes over the list of quads but not the heights, which stay 0 until runPeer fills them in. Rows
// are the outer loop, so that firstQuad is appended in the order of the cell index.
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
            // The order is column + 1, row + 1, column - 1, row - 1, matching the side numbers in
            // peerUpdate. At the border a cell is its own neighbour: row 0, column 127 gets 127,
            // 255, 126, 127. Its height difference there is then 0, with no special case in the
            // loop.
            const uint32_t around[4] = {row * 128 + (column < last ? column + 1 : last),
                                        (row < last ? row + 1 : last) * 128 + column,
                                        row * 128 + (column > 0 ? column - 1 : 0),
                                        (row > 0 ? row - 1 : 0) * 128 + column};
            for (uint32_t s = 0; s < 4; ++s) {
                peer.neighbours[4 * cell.index + s] = around[s];
            }
        }
    }
    // The closing entry lets the last cell find the end of its range like the others.
    peer.firstQuad.push_back(uint32_t(peer.kinds.size()));
    peer.points.resize(4 * peer.kinds.size());
    peer.v.resize(4 * peer.kinds.size());
    return peer;
}

void writePoint(PeerLevel& p_peer, uint32_t p_index, float p_x, float p_y, float p_z)
{
    vek::Vector3<float>& point = p_peer.points[p_index];
    // The comparison is exact on purpose: unchanged heights give the same floats again, so a level
    // at rest causes no writes at all.
    if (point.x != p_x || point.y != p_y || point.z != p_z) {
        point = vek::Vector3<float>(p_x, p_y, p_z);
        ++p_peer.changed;
    }
}

void peerUpdate(PeerLevel& p_peer)
{
    // Pushes the wall quads slightly outside the cell's edges; floors and ceilings keep the exact
    // edges.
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
                // Rows run towards negative z. Cell 130 is row 1, column 2, so its floor spans x 2
                // to 3 and z -1 to -2.
                writePoint(p_peer, base, c, f, -r);
                writePoint(p_peer, base + 1, c + 1, f, -r);
                writePoint(p_peer, base + 2, c + 1, f, -r - 1);
                writePoint(p_peer, base + 3, c, f, -r - 1);
                continue;
            }
            if (kind == GLD_QUAD_CEILING) {
                // Goes round the cell in the opposite sense to the floor, so that the quad faces
                // down.
                writePoint(p_peer, base, c + 1, h, -r);
                writePoint(p_peer, base + 1, c, h, -r);
                writePoint(p_peer, base + 2, c, h, -r - 1);
                writePoint(p_peer, base + 3, c + 1, h, -r - 1);
                continue;
            }
            const uint32_t side = p_peer.sides[q];
            const uint32_t n = p_peer.neighbours[4 * cell + side];
            // A middle quad spans floor to ceiling, and these start values already fit it; the
            // lower and upper kinds replace them.
            float yb = f, yt = h;
            if (kind == GLD_QUAD_LOWER) {
                // A lower quad covers the drop to a lower neighbour. A step with floor 16 beside a
                // floor at 0 gives d = 16, so it runs from 0 to 0.25. If the neighbour is as high
                // or higher, d is 0 and the quad collapses to no height but keeps its place in the
                // vectors.
                const float d = F > p_peer.floors[n] ? F - p_peer.floors[n] : 0.0f;
                yb = (F - d) / 64.0f;
                yt = f;
            } else if (kind == GLD_QUAD_UPPER) {
                // The same upwards: with this ceiling at 192 and the neighbour's at 192.8, the
                // quad runs from 3.0 to 3.0125.
                const float d = p_peer.ceilings[n] > C ? p_peer.ceilings[n] - C : 0.0f;
                yb = h;
                yt = (C + d) / 64.0f;
            }
            // (px, pz) and (qx, qz) are the two ends of the wall. The sides go round the cell, and
            // the q end of one side is the p end of the next, so the walls of a cell meet at the
            // corners.
            const float px = side == 0 ? c + 1 + e : side == 1 ? c + 1 + e : c - e;
            const float pz = side == 0 ? -r + e : side == 1 ? -r - 1 - e : side == 2 ? -r - 1 - e : -r + e;
            const float qx = side == 0 ? c + 1 + e : side == 1 ? c - e : side == 2 ? c - e : c + 1 + e;
            const float qz = side == 0 ? -r - 1 - e : side == 1 ? -r - 1 - e : side == 2 ? -r + e : -r + e;
            writePoint(p_peer, base, px, yb, pz);
            writePoint(p_peer, base + 1, qx, yb, qz);
            writePoint(p_peer, base + 2, qx, yt, qz);
            writePoint(p_peer, base + 3, px, yt, pz);
            const float top = (C - F) / 64.0f;
            // Entries 0 and 1 belong to the bottom points, 2 and 3 to the top. A middle quad
            // measures down from its ceiling: heights 0 and 192 give 3 at the bottom and 0 at the
            // top. The other kinds measure down from the cell's floor, so the step of 16 gives
            // 0.25 and 0.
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
        // The heights are read once, from the level as earlier benchmarks left it. A cell without
        // a block counts as 0 for both.
        peer.floors[cell] = block != nullptr ? block->floorHeight : 0.0f;
        peer.ceilings[cell] = block != nullptr ? block->ceilingHeight : 0.0f;
    }
    // Fills in all points before the timing starts, so peer/still then measures comparisons
    // without writes.
    peerUpdate(peer);
    // The moving cells, as the level places them.
    std::vector<uint32_t> moving;
    for (uint32_t k = 0; k < 32; ++k) {
        moving.push_back((8 * (k / 8) + 4) * 128 + 8 * (k % 8 + 4));
    }
    float offset = 0.0f;
    for (auto _ : p_state) {
        if (p_moving) {
            // Raises the ceilings by 0.8 per frame and drops them back to the start after reaching
            // 64, about every 80 frames. Every frame therefore changes the 32 cells and the upper
            // quads that depend on them.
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

// Column 93 and row 93 (the row is taken from -z), inside the open hall and between its floor at 0
// and its ceiling at 3.
const vek::Vector3<float> kEye(93.7f, 1.1f, -93.4f);

void BM_Flood(benchmark::State& p_state)
{
    GLDLevel& level = loaded().level;
    // Kept across the repeated calls the benchmark library makes, so the frame number goes on
    // rising and stamps of earlier runs cannot match it.
    static quorvantis::LevelVisibility* s_visibility = new quorvantis::LevelVisibility();
    const uint32_t cell = gldCellOfPosition(kEye.x, kEye.z);
    for (auto _ : p_state) {
        // A new number makes all older stamps in visibleFrame stale at once, without clearing the
        // array.
        ++s_visibility->frameNumber;
        for (uint32_t b = 0; b < 4; ++b) {
            quorvantis::floodLevelVisibility(*s_visibility, level, kEye, cell, b);
        }
    }
    uint32_t seen = 0;
    for (uint32_t k = 0; k < GLD_GRID_CELLS; ++k) {
        // Counts the cells stamped by the last iteration's four passes, a cell once even if
        // several passes reached it.
        seen += s_visibility->visibleFrame[k] == s_visibility->frameNumber;
    }
    p_state.counters["cells"] = seen;
}

void BM_PeerBfs(benchmark::State& p_state)
{
    GLDLevel& level = loaded().level;
    std::vector<uint32_t> queue;
    // A cell enters the queue at most once per walk, so this capacity is enough and the timed loop
    // does not reallocate.
    queue.reserve(GLD_GRID_CELLS);
    std::vector<uint32_t> seen(GLD_GRID_CELLS, 0);
    uint32_t stamp = 0;
    const uint32_t start = gldCellOfPosition(kEye.x, kEye.z);
    for (auto _ : p_state) {
        // The stamps start at 1 while seen starts at 0, so nothing counts as visited at first;
        // raising the stamp resets the walk without touching the array.
        ++stamp;
        queue.clear();
        queue.push_back(start);
        seen[start] = stamp;
        // Entries are not removed: k is the head of the queue, and the size after the loop is the
        // number of cells reached.
        for (size_t k = 0; k < queue.size(); ++k) {
            const uint32_t m = queue[k];
            for (uint32_t d = 0; d < 4; ++d) {
                const uint32_t n = gldNeighbourCell(m, d);
                // The border test must come first, because GLD_NO_CELL is not an index into seen.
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

// The 176 lights of a frame, each where BM_Lights and its peer put it.
vek::Vector3<float> lightPosition(uint32_t p_index)
{
    // Sixteen lights to a row and 176 / 16 = 11 rows: x runs from 71 to 114.5 and z from -71 to
    // -112, all inside the hall. Light 17 stands at x 73.9, z -75.1.
    return vek::Vector3<float>(71.0f + float(p_index % 16) * 2.9f, 1.0f, -71.0f - float(p_index / 16) * 4.1f);
}
constexpr uint32_t kLights = 176;
const vek::Vector3<float> kLightColour(1.0f, 0.6f, 0.2f);
constexpr float kLightRadius = 3.5f;
constexpr float kLightIntensity = 0.5f;

void BM_Lights(benchmark::State& p_state)
{
    GLDLevel& level = loaded().level;
    for (auto _ : p_state) {
        for (uint32_t k = 0; k < kLights; ++k) {
            level.addDynamicLight(lightPosition(k), kLightColour, kLightRadius, kLightIntensity);
        }
        // Each set of lights is closed by one refresh, so one iteration is one frame's lighting.
        level.refreshLightVolume();
    }
}

// The peer of the lights: per cell its floor and ceiling heights, whether it
// is open, its four passages as bits and its light values in flat vectors; the
// light accumulated in a flat vector and written into a vector of BGRA
// texels (colour rows, then data rows) when a texel differs.
struct PeerLights {
    // Already divided by 64, unlike the heights in PeerLevel, so they compare directly with a
    // light's y.
    std::vector<float> floorY;
    std::vector<float> ceilingY;
    std::vector<uint8_t> open;
    std::vector<uint8_t> passages;
    // Kept apart from open: a cell can have a block without being open, and its data texel is
    // still refreshed.
    std::vector<uint8_t> hasBlock;
    std::vector<uint8_t> lightFlag;
    std::vector<float> blockLight;
    std::vector<float> linkedLight;
    std::vector<float> light;  // r, g, b per cell
    // The first GLD_GRID_SIDE rows hold the colours and as many rows after them the data, four
    // bytes per texel without padding.
    std::vector<uint8_t> texels;
    // Tells whether the last refresh changed any texel.
    bool written = false;

    bool litAt(uint32_t p_cell, float p_y) const
    {
        // The index is tested before it is used. The floor belongs to the open span and the
        // ceiling does not, so a cell whose floor and ceiling meet is not lit at any height.
        return p_cell < GLD_GRID_CELLS && open[p_cell] != 0 && floorY[p_cell] <= p_y && p_y < ceilingY[p_cell];
    }
    bool passage(uint32_t p_cell, uint32_t p_direction) const { return (passages[p_cell] >> p_direction) & 1u; }
    // Directions are 0 for column + 1, 1 for row + 1, 2 for column - 1 and 3 for row - 1. Beyond
    // the border the answer is GLD_NO_CELL, where PeerLevel clamps instead.
    static uint32_t neighbour(uint32_t p_cell, uint32_t p_direction)
    {
        const uint32_t row = p_cell / GLD_GRID_SIDE;
        const uint32_t column = p_cell % GLD_GRID_SIDE;
        switch (p_direction) {
        case 0:
            return column < GLD_GRID_SIDE - 1 ? p_cell + 1 : GLD_NO_CELL;
        case 1:
            return row < GLD_GRID_SIDE - 1 ? p_cell + GLD_GRID_SIDE : GLD_NO_CELL;
        case 2:
            return column > 0 ? p_cell - 1 : GLD_NO_CELL;
        default:
            return row > 0 ? p_cell - GLD_GRID_SIDE : GLD_NO_CELL;
        }
    }

    // The straight walk from the light's cell to the centre of the target.
    bool reaches(const vek::Vector3<float>& p_light, uint32_t p_from, int32_t p_row, int32_t p_column) const
    {
        const float infinity = std::numeric_limits<float>::infinity();
        const int32_t lightRow = int32_t(p_from / GLD_GRID_SIDE);
        const int32_t lightColumn = int32_t(p_from % GLD_GRID_SIDE);
        const float dx = (float(p_column) + 0.5f) - p_light.x;
        const float dq = (float(p_row) + 0.5f) + p_light.z;
        const uint32_t columnDirection = dx > 0.0f ? 0 : 2;
        const uint32_t rowDirection = dq > 0.0f ? 1 : 3;
        // Lengths along the walk are fractions of the line: 0 at the light, 1 at the target's
        // centre. tDelta is the fraction needed to cross one whole cell. An axis without movement
        // gets infinity, so it is not chosen.
        const float tDeltaX = dx != 0.0f ? 1.0f / std::fabs(dx) : infinity;
        const float tDeltaQ = dq != 0.0f ? 1.0f / std::fabs(dq) : infinity;
        // The fraction at which the line leaves the first cell on each axis. From x 71, z -71 to
        // row 72, column 73, dx is 2.5 and dq 1.5, so these are 0.4 and 0.667. The walk then steps
        // by column, row and column, and arrives.
        float tMaxX = dx != 0.0f ? (float(lightColumn + (dx > 0.0f ? 1 : 0)) - p_light.x) / dx : infinity;
        float tMaxQ = dq != 0.0f ? (float(lightRow + (dq > 0.0f ? 1 : 0)) + p_light.z) / dq : infinity;
        const uint32_t target = uint32_t(p_row) * GLD_GRID_SIDE + uint32_t(p_column);
        // The number of cell borders between the two cells. It bounds the loop, and a diagonal
        // step uses up two.
        int32_t stepsLeft = std::abs(p_row - lightRow) + std::abs(p_column - lightColumn);
        uint32_t current = p_from;
        while (stepsLeft > 0) {
            uint32_t next;
            // Both borders are reached together: the line goes through a corner. From x 71, z -71
            // to row 72, column 72 both fractions are 0.667.
            if (std::fabs(tMaxX - tMaxQ) <= 1e-5f) {
                const uint32_t beside = neighbour(current, columnDirection);
                const uint32_t behind = neighbour(current, rowDirection);
                if (beside == GLD_NO_CELL || behind == GLD_NO_CELL) {
                    return false;
                }
                next = neighbour(beside, rowDirection);
                // Both ways round the corner must be open, with their cells and all four passages.
                // Otherwise light would slip diagonally between two blocked cells.
                if (next == GLD_NO_CELL || !litAt(beside, p_light.y) || !litAt(behind, p_light.y) ||
                    !litAt(next, p_light.y) || !passage(current, columnDirection) || !passage(current, rowDirection) ||
                    !passage(beside, rowDirection) || !passage(behind, columnDirection)) {
                    return false;
                }
                tMaxX += tDeltaX;
                tMaxQ += tDeltaQ;
                stepsLeft -= 2;
            } else {
                // Crosses the border that comes first, the one with the smaller fraction.
                const uint32_t direction = tMaxQ > tMaxX ? columnDirection : rowDirection;
                if (tMaxQ > tMaxX) {
                    tMaxX += tDeltaX;
                } else {
                    tMaxQ += tDeltaQ;
                }
                next = neighbour(current, direction);
                if (next == GLD_NO_CELL || !litAt(next, p_light.y) || !passage(current, direction)) {
                    return false;
                }
                stepsLeft -= 1;
            }
            if (next == target) {
                return true;
            }
            current = next;
        }
        // The steps ran out without meeting the target; the cell then stays unlit.
        return false;
    }

    // First row or column a light can touch, kept within 0 to GLD_GRID_SIDE; the upper limit gives
    // an empty loop. The small margin only widens the range, as the distance test in add decides.
    // The limits are applied before the cast, since converting a float that does not fit an int is
    // undefined.
    static int32_t rangeFirst(float p_low)
    {
        const float first = std::floor(p_low - 0.0002f);
        return first > 0.0f ? (first < float(GLD_GRID_SIDE) ? int32_t(first) : int32_t(GLD_GRID_SIDE)) : 0;
    }
    // The last row or column, included in the loop, or -1 when the range ends before the grid.
    // With x 71 and radius 3.5 the two functions give columns 67 to 74.
    static int32_t rangeLast(float p_high)
    {
        const float last = std::floor(p_high + 0.0002f);
        return last < float(GLD_GRID_SIDE - 1) ? (last >= 0.0f ? int32_t(last) : -1) : int32_t(GLD_GRID_SIDE - 1);
    }

    // Adds one light to the running sums; nothing reaches the texels until refresh. A light
    // outside the grid, in a closed cell, or not between that cell's floor and ceiling adds
    // nothing.
    void add(const vek::Vector3<float>& p_position, const vek::Vector3<float>& p_colour, float p_radius,
             float p_intensity)
    {
        const uint32_t lightCell = gldCellOfPosition(p_position.x, p_position.z);
        if (!litAt(lightCell, p_position.y)) {
            return;
        }
        const float r2 = p_radius * p_radius;
        const int32_t lastRow = rangeLast(-p_position.z + p_radius);
        const int32_t lastColumn = rangeLast(p_position.x + p_radius);
        for (int32_t i = rangeFirst(-p_position.z - p_radius); i <= lastRow; ++i) {
            for (int32_t j = rangeFirst(p_position.x - p_radius); j <= lastColumn; ++j) {
                const float cx = float(j) + 0.5f - p_position.x;
                const float cq = p_position.z + float(i) + 0.5f;
                // Falls from 1 at the light to 0 at the radius, measured to the cell's centre. A
                // light at x 71, z -71 is 0.5 away on both axes from the centre of its own cell,
                // so k = 1 - 0.5 / 12.25 = 0.959.
                const float k = 1.0f - (cx * cx + cq * cq) / r2;
                // Written as a negation so that a NaN, as from 0 / 0 with a zero radius, is
                // skipped too.
                if (!(k > 0.0f)) {
                    continue;
                }
                const uint32_t cell = uint32_t(i) * GLD_GRID_SIDE + uint32_t(j);
                if (cell != lightCell && !reaches(p_position, lightCell, i, j)) {
                    continue;
                }
                // k counts twice, which softens the edge of the light: 0.959 with intensity 0.5
                // gives about 0.46.
                const float weight = k * p_intensity * k;
                light[3 * cell] += p_colour.x * weight;
                light[3 * cell + 1] += p_colour.y * weight;
                light[3 * cell + 2] += p_colour.z * weight;
            }
        }
    }

    // Sums above 1 saturate at 255; 0.5 becomes 127.5 and is rounded up to 128.
    static uint8_t channel(float p_value) { return uint8_t(std::lround(std::clamp(p_value, 0.0f, 1.0f) * 255.0f)); }

    void refresh()
    {
        written = false;
        const size_t pitch = size_t(GLD_GRID_SIDE) * 4;
        for (uint32_t cell = 0; cell < GLD_GRID_CELLS; ++cell) {
            // The sums are stored as r, g, b and the texel as b, g, r, a, hence the reversed
            // indices.
            const uint8_t texel[4] = {channel(light[3 * cell + 2]), channel(light[3 * cell + 1]),
                                      channel(light[3 * cell]), 255};
            // Cleared only after the texel has been computed; the next frame then starts dark.
            light[3 * cell] = light[3 * cell + 1] = light[3 * cell + 2] = 0.0f;
            uint8_t* stored = texels.data() + 4 * size_t(cell);
            if (std::memcmp(stored, texel, 4) != 0) {
                std::memcpy(stored, texel, 4);
                written = true;
            }
            // A cell without a block has no light values of its own, so its data texel keeps what
            // it had.
            if (hasBlock[cell] == 0) {
                continue;
            }
            // The data rows start after the colour rows, 128 * 512 = 65536 bytes in; cell 129 has
            // its data texel at 65536 + 516.
            uint8_t* data = texels.data() + size_t(GLD_GRID_SIDE) * pitch + 4 * size_t(cell);
            const uint8_t green = lightFlag[cell] != 0 ? 255 : 0;
            const double level = std::round(double(blockLight[cell]) - double(linkedLight[cell]));
            // Stores a signed level with an offset of 128: 0 becomes 128 and -28 becomes 100.
            // Levels from 127 up give 255 and those below -128 give 0, so the cast stays in range.
            const uint8_t red = level >= 127.0 ? 255 : (level < -128.0 ? 0 : uint8_t(int32_t(level) + 128));
            // Only bytes 1 and 2 are compared and written; the other two keep the values copied
            // from the level.
            if (data[1] != green || data[2] != red) {
                data[1] = green;
                data[2] = red;
                written = true;
            }
        }
    }
};

// The light volume's texels, colour rows then data rows, or empty.
std::vector<uint8_t> lightVolumeTexels(const GLDLevel& p_level)
{
    const vek::IImage* image =
        p_level.m_lightVolumeTexture != nullptr ? p_level.m_lightVolumeTexture->getImage() : nullptr;
    std::vector<uint8_t> texels;
    // An image of another size would not match the peer's layout, so it counts as absent. The
    // caller takes the empty result as a failure.
    if (image == nullptr || image->getData() == nullptr || image->getWidth() != GLD_GRID_SIDE ||
        image->getHeight() != 2 * GLD_GRID_SIDE) {
        return texels;
    }
    const uint8_t* rows = static_cast<const uint8_t*>(image->getData());
    for (uint32_t row = 0; row < 2 * GLD_GRID_SIDE; ++row) {
        // Copies row by row because the image's pitch may be larger than the 512 bytes of texels
        // in a row; the result has no gaps.
        const uint8_t* line = rows + size_t(row) * image->getPitch();
        texels.insert(texels.end(), line, line + size_t(GLD_GRID_SIDE) * 4);
    }
    return texels;
}

// A snapshot of the level at this moment. Later changes to its blocks do not reach the peer, so
// the two agree only while the level is not updated.
PeerLights makePeerLights(const GLDLevel& p_level)
{
    PeerLights peer;
    peer.floorY.resize(GLD_GRID_CELLS);
    peer.ceilingY.resize(GLD_GRID_CELLS);
    peer.open.resize(GLD_GRID_CELLS);
    peer.passages.resize(GLD_GRID_CELLS);
    peer.hasBlock.resize(GLD_GRID_CELLS);
    peer.lightFlag.resize(GLD_GRID_CELLS);
    peer.blockLight.resize(GLD_GRID_CELLS);
    peer.linkedLight.resize(GLD_GRID_CELLS);
    peer.light.assign(3 * size_t(GLD_GRID_CELLS), 0.0f);
    for (uint32_t cell = 0; cell < GLD_GRID_CELLS; ++cell) {
        const GLDMapBlock* open = gldOpenBlock(p_level, cell);
        peer.open[cell] = open != nullptr;
        peer.floorY[cell] = open != nullptr ? open->floorHeight / 64.0f : 0.0f;
        peer.ceilingY[cell] = open != nullptr ? open->ceilingHeight / 64.0f : 0.0f;
        for (uint32_t direction = 0; direction < 4; ++direction) {
            // resize left the byte at 0, so the four bits can be gathered with or; passage reads
            // them back by the same direction number.
            peer.passages[cell] |= uint8_t(gldHasPassage(p_level, cell, direction) ? 1u << direction : 0u);
        }
        const GLDMapBlock* block = gldBlockOfCell(p_level, cell);
        peer.hasBlock[cell] = block != nullptr;
        if (block != nullptr) {
            peer.lightFlag[cell] = block->lightFlag;
            peer.blockLight[cell] = block->light;
            peer.linkedLight[cell] = block->linkedLight;
        }
    }
    // Starting from the level's own texels matters for the comparison: bytes that refresh does not
    // write are then equal on both sides.
    peer.texels = lightVolumeTexels(p_level);
    return peer;
}

void BM_PeerLights(benchmark::State& p_state)
{
    GLDLevel& level = loaded().level;
    PeerLights peer = makePeerLights(level);
    // One frame of each, from the same texels, must give the same texels.
    for (uint32_t k = 0; k < kLights; ++k) {
        level.addDynamicLight(lightPosition(k), kLightColour, kLightRadius, kLightIntensity);
        peer.add(lightPosition(k), kLightColour, kLightRadius, kLightIntensity);
    }
    level.refreshLightVolume();
    peer.refresh();
    // Two empty vectors would compare equal, so a missing image is tested for separately.
    if (peer.texels.empty() || peer.texels != lightVolumeTexels(level)) {
        p_state.SkipWithError("the peer's light volume is not the level's");
        return;
    }
    for (auto _ : p_state) {
        for (uint32_t k = 0; k < kLights; ++k) {
            peer.add(lightPosition(k), kLightColour, kLightRadius, kLightIntensity);
        }
        peer.refresh();
        benchmark::DoNotOptimize(peer.written);
    }
}

// By default the benchmarks run in the order registered here. The still pair stands before
// update/moving, which fires the shared level's doors and lifts; moved behind it, update/still
// could find them in motion.
BENCHMARK(BM_UpdateStill)->Name("update/still")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PeerStill)->Name("peer/still")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateMoving)->Name("update/moving")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PeerMoving)->Name("peer/moving")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Flood)->Name("flood")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PeerBfs)->Name("peer/bfs")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Lights)->Name("lights")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PeerLights)->Name("peer/lights")->Unit(benchmark::kMicrosecond);

}  // namespace
