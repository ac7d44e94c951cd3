// One frame of the level's pickups (updatePickups): 200 pickups on a 20 x 10
// block of cells, 50 of them visible (half the pickups lie outside a view
// plane, half of the rest on cells the frame did not see), every fourth a
// spinning coin, the player out of reach. Next to it the plain peer: the
// same pickups as plain structs in a std::vector with the same floor
// lookup, plane and cell test, spin and reach test, writing their own
// position, rotation and hidden flag. Counter: heap allocations a frame.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "vek_bench_allocation_counter.h"
#include "vek_bench_project_setup.h"
#include "game/level/quorvantis_gld_grid.h"
#include "game/level/quorvantis_gld_level.h"
#include "game/level/quorvantis_level_visibility.h"
#include "game/play/quorvantis_level_pickups.h"
#include "vek_common/elements/vek_i_instance_element_3d.h"

namespace {

using V3 = vek::Vector3<float>;

constexpr uint32_t kColumns = 20;
constexpr uint32_t kRows = 10;
constexpr uint32_t kPickups = kColumns * kRows;
// One sixtieth of a second in nanoseconds.
constexpr int64_t kFrameNs = 16666667;
constexpr uint32_t kFrame = 3;

// Cells are numbered row by row, GLD_GRID_SIDE to a row, and the block of pickups starts at row 1
// and column 1. Index 25 lands on row 2, column 6.
uint32_t cellOf(uint32_t p_index)
{
    return (1 + p_index / kColumns) * GLD_GRID_SIDE + 1 + p_index % kColumns;
}

// The four names repeat with the index, so each definition is used by 50 of the 200 pickups.
const char* nameOf(uint32_t p_index)
{
    static const char* const s_names[4] = {"CRD2", "HLTH", "SHLD", "KEYR"};
    return s_names[p_index % 4];
}

// An open room, the view plane x <= 11 and the stamps on even rows: the
// pickups of columns 1 to 10 on rows 1, 3, ... are visible.
struct Scene {
    Scene()
    {
        vek_bench::setUpProject();
        level.m_grid = new uint16_t[GLD_GRID_CELLS];
        std::fill(level.m_grid, level.m_grid + GLD_GRID_CELLS, uint16_t(1));
        level.m_blocks.resize(2);
        for (uint32_t b = 0; b < 2; ++b) {
            GLDMapBlock block{};
            block.floorMaterial = b == 0 ? -1 : 1;
            block.ceilingHeight = 192.0f;
            for (int32_t& side : block.sideEdges) {
                side = -1;
            }
            level.m_blocks.getData()[b] = block;
        }
        visibility->frameNumber = kFrame;
        visibility->isValid = 1;
        for (int plane = 0; plane < 6; ++plane) {
            // With a zero normal, a plane holding only this positive constant lets every box
            // through, so these planes do not cull.
            visibility->viewFrustum[4 * plane + 3] = 1.0;
        }
        // Plane 0 becomes 10.5 - x, taken at the box's smallest x. A pickup in column 10 starts at
        // 10.3 and gives 0.2, so it stays; one in column 11 starts at 11.3 and gives -0.8, so it
        // is outside.
        visibility->viewFrustum[0] = -1.0;
        visibility->viewFrustum[3] = 10.5;
        // Stamps rows 1, 3, 5, 7 and 9 with the current frame number. With the ten columns the
        // plane lets through, that makes 5 * 10 = 50 visible pickups.
        for (uint32_t row = 1; row <= kRows; row += 2) {
            for (uint32_t column = 0; column < GLD_GRID_SIDE; ++column) {
                visibility->visibleFrame[row * GLD_GRID_SIDE + column] = kFrame;
            }
        }
        space = vek_createObject<vek::IElement3D<float>>();
        for (uint32_t i = 0; i < kPickups; ++i) {
            vek::IInstanceElement3D<float>* instance = vek_createObject<vek::IInstanceElement3D<float>>();
            const uint32_t cell = cellOf(i);
            // The middle of the cell, with rows running towards negative z. The bounds reach 0.2
            // to each side, so a pickup's box lies within its own cell and cannot touch a stamped
            // row next to it.
            instance->getMutableTransform().position =
                V3(float(cell % GLD_GRID_SIDE) + 0.5f, 0.0f, -(float(cell / GLD_GRID_SIDE) + 0.5f));
            space->pushBack(instance);
            // The pickup list below keeps using this pointer and relies on the space's reference.
            instance->release();
            pickups.m_items.pushBack(quorvantis::LevelPickup{quorvantis::findPickupDefinition(vek::String(nameOf(i))),
                                                             cell, instance, V3(-0.2f, 0.0f, -0.2f),
                                                             V3(0.2f, 0.4f, 0.2f)});
        }
    }
    ~Scene() { space->release(); }

    GLDLevel level;
    std::unique_ptr<quorvantis::LevelVisibility> visibility = std::make_unique<quorvantis::LevelVisibility>();
    vek::IElement3D<float>* space = nullptr;
    quorvantis::Pickups pickups;
    // Column 60, row 60, far from the pickups in columns 1 to 20 and rows 1 to 10, so nothing is
    // collected and the amount of work stays the same.
    V3 player = V3(60.5f, 0.5f, -60.5f);
};

uint32_t countShown(const quorvantis::Pickups& p_pickups)
{
    uint32_t shown = 0;
    for (size_t i = 0; i < p_pickups.m_items.getSize(); ++i) {
        shown += p_pickups.m_items.m_data[i].element->isHidden(1) ? 0 : 1;
    }
    return shown;
}

void BM_UpdatePickups(benchmark::State& p_state)
{
    Scene scene;
    int64_t time = 0;
    // Read after the scene is built, so the counter leaves out the allocations of the setup.
    const uint64_t allocations = s_allocations;
    for (auto _ : p_state) {
        time += kFrameNs;
        quorvantis::updatePickups(scene.pickups, scene.level, scene.space, scene.player, 0, time, *scene.visibility);
    }
    p_state.counters["allocs/frame"] = double(s_allocations - allocations) / double(p_state.iterations());
    p_state.counters["shown"] = double(countShown(scene.pickups));
}
BENCHMARK(BM_UpdatePickups)->Unit(benchmark::kMicrosecond);

// The peer's pickup.
struct PlainPickup {
    uint32_t cell;
    uint32_t kind;
    V3 position;
    V3 boundsMin;
    V3 boundsMax;
    float yaw;
    bool hidden;
    bool present;
};

// For each plane it takes the box corner farthest along the normal. If even that corner lies
// behind the plane by more than 0.001, the whole box does. A box near a corner of the view can
// pass all six tests while being outside, so the answer errs towards visible.
bool plainOutside(const double* p_planes, const V3& p_min, const V3& p_max)
{
    for (int plane = 0; plane < 6; ++plane) {
        const double* p = p_planes + 4 * plane;
        const double x = p[0] >= 0.0 ? p_max.x : p_min.x;
        const double y = p[1] >= 0.0 ? p_max.y : p_min.y;
        const double z = p[2] >= 0.0 ? p_max.z : p_min.z;
        if (p[0] * x + p[1] * y + p[2] * z + p[3] < -0.001) {
            return true;
        }
    }
    return false;
}

bool plainOnVisibleCell(const quorvantis::LevelVisibility& p_visibility, const V3& p_min, const V3& p_max)
{
    const GLDCellRange columns = gldCellRange(p_min.x, p_max.x);
    // Negating z swaps the ends: the largest z gives the first row. A box from z = -1.7 to -1.3
    // becomes 1.3 to 1.7.
    const GLDCellRange rows = gldCellRange(-p_max.z, -p_min.z);
    for (int32_t row = rows.first; row <= rows.last; ++row) {
        for (int32_t column = columns.first; column <= columns.last; ++column) {
            // A cell counts as seen only if its stamp equals the current frame number, so stamps
            // of earlier frames need no clearing.
            if (p_visibility.visibleFrame[row * int32_t(GLD_GRID_SIDE) + column] == p_visibility.frameNumber) {
                return true;
            }
        }
    }
    return false;
}

void BM_PlainPeer(benchmark::State& p_state)
{
    // Builds the same scene as the other benchmark and copies its pickups, so both start from
    // equal data.
    Scene scene;
    std::vector<PlainPickup> plain;
    for (size_t i = 0; i < scene.pickups.m_items.getSize(); ++i) {
        const quorvantis::LevelPickup& item = scene.pickups.m_items.m_data[i];
        plain.push_back(PlainPickup{item.cell, uint32_t(item.definition->kind), item.element->getTransform().position,
                                    item.boundsMin, item.boundsMax, 0.0f, false, true});
    }
    const GLDLevel& level = scene.level;
    const quorvantis::LevelVisibility& visibility = *scene.visibility;
    const V3 player = scene.player;
    int64_t time = 0;
    uint32_t reached = 0;
    const uint64_t allocations = s_allocations;
    for (auto _ : p_state) {
        time += kFrameNs;
        const uint32_t playerCell = gldCellOfPosition(player.x, player.z);
        // The angle in degrees, a full turn in 2 seconds: half a second is 500000000 * 0.00000018
        // = 90. The remainder is taken on the integer first, so the angle stays precise however
        // long the run lasts.
        const float base = float(double(time % 2000000000LL) * 0.00000018);
        for (size_t i = 0; i < plain.size(); ++i) {
            PlainPickup& pickup = plain[i];
            if (!pickup.present) {
                continue;
            }
            const GLDMapBlock* block = gldBlockOfCell(level, pickup.cell);
            pickup.position.y = block->floorHeight / 64.0f;
            const V3 low = pickup.position + pickup.boundsMin;
            const V3 high = pickup.position + pickup.boundsMax;
            // The plane test comes first and spares the cell lookup for the half of the pickups it
            // rejects.
            const bool shown = !plainOutside(visibility.viewFrustum, low, high) &&
                               plainOnVisibleCell(visibility, low, high);
            pickup.hidden = !shown;
            if (shown && pickup.kind == 3) {
                // The index adds one of eight starting angles, 0 to 315, so neighbouring coins do
                // not turn in step. Hidden ones keep their last angle.
                pickup.yaw = float(i & 7) * 45.0f + base;
            }
            if (pickup.cell == playerCell) {
                const float dx = player.x - pickup.position.x;
                const float dz = player.z - pickup.position.z;
                // Compares squared horizontal distances, which avoids a square root; 0.3136 is
                // 0.56 squared.
                reached += dx * dx + dz * dz <= 0.3136f ? 1 : 0;
            }
        }
        // Together with the next line this makes the compiler treat the written pickups as read,
        // so the stores of each frame are not removed.
        benchmark::DoNotOptimize(plain.data());
        benchmark::ClobberMemory();
    }
    uint32_t shown = 0;
    for (const PlainPickup& pickup : plain) {
        shown += pickup.hidden ? 0 : 1;
    }
    p_state.counters["allocs/frame"] = double(s_allocations - allocations) / double(p_state.iterations());
    p_state.counters["shown"] = double(shown);
    // Keeps the reach test from being optimised away, as its count is not reported.
    benchmark::DoNotOptimize(reached);
}
BENCHMARK(BM_PlainPeer)->Unit(benchmark::kMicrosecond);

}  // namespace
