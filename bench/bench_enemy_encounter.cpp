// One frame (1/60 s, one sub-step) of the game's enemy encounter: 100 and
// 400 alerted enemies of the fallback model on a 64 x 64 arena with pillars,
// the player circling its centre. Next to it the plain peer: the same
// enemies as plain structs in a std::vector doing the same per-enemy work
// each sub-step (sight trace, goal from the player or the distance map,
// the step and its slides, the neighbour check through per-cell lists, the
// turn) through the same grid queries, with the same distance-map rebuilds.
// Two more rows give the cost of the frame's sight traces alone and of one
// rebuild of both distance maps, for their share of a frame. Counter:
// heap allocations a frame (every malloc, calloc and realloc).
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "quorvantis_enemy_model_writer.h"
#include "vek_bench_allocation_counter.h"
#include "vek_bench_project_setup.h"
#include "game/enemies/quorvantis_enemy_encounter.h"
#include "game/enemies/quorvantis_enemy_navigation.h"
#include "game/level/quorvantis_gld_grid.h"
#include "game/level/quorvantis_gld_level.h"
#include "vek_common/resources/vek_i_resources_category.h"

namespace {

using V3 = vek::Vector3<float>;

// Side of the open square in cells. buildArena opens rows and columns 1 to 64 and leaves row 0 and
// column 0 closed, so GLD_GRID_SIDE must be greater than 64.
constexpr uint32_t kArena = 64;
constexpr double kFrame = 1.0 / 60.0;
// 1/60 s rounded up to a whole nanosecond. The rounding matters to the 250 ms map interval in
// PlainEncounter: 15 frames make 250000005 ns, just enough to reach it, where rounding down would
// need a 16th frame.
constexpr int64_t kFrameNs = 16666667;

// Rows and columns 1 to 64 open (floor 0, ceiling 3), a pillar every sixth
// cell, one CYB1 object per enemy on open cells spread over the arena.
void buildArena(GLDLevel& p_level, uint32_t p_enemies)
{
    p_level.m_grid = new uint16_t[GLD_GRID_CELLS];
    // Grid value 0 selects block 0, the closed one, so whatever the loops below do not open stays
    // solid.
    std::fill(p_level.m_grid, p_level.m_grid + GLD_GRID_CELLS, uint16_t(0));
    p_level.m_blocks.resize(2);
    for (uint32_t b = 0; b < 2; ++b) {
        GLDMapBlock block{};
        // Floor material -1 is what sets the closed block 0 apart from the open block 1; both get
        // the same ceiling.
        block.floorMaterial = b == 0 ? -1 : 1;
        block.ceilingMaterial = 2;
        // Level heights count 64 to a world unit, so 192 gives a ceiling at 3.0, as PlainGrid
        // converts it.
        block.ceilingHeight = 192.0f;
        for (int32_t& side : block.sideEdges) {
            side = -1;
        }
        p_level.m_blocks.getData()[b] = block;
    }
    for (uint32_t row = 1; row <= kArena; ++row) {
        for (uint32_t column = 1; column <= kArena; ++column) {
            const bool pillar = row % 6 == 3 && column % 6 == 3;
            p_level.m_grid[row * GLD_GRID_SIDE + column] = pillar ? 0 : 1;
        }
    }
    p_level.m_objectKindNames.resize(1);
    p_level.m_objectKindNames.getData()[0] = vek::String("CYB1");
    p_level.m_objects.resize(p_enemies);
    uint32_t cell = 0;
    for (uint32_t i = 0; i < p_enemies; ++i) {
        uint32_t row;
        uint32_t column;
        do {
            // The stride 37 shares no factor with the 4096 arena cells, so the walk visits each
            // cell once before it repeats. With 121 pillars skipped, 3975 cells remain, and 400
            // enemies get a cell each. The first enemy lands on cell 37, which is row 1, column
            // 38.
            cell = (cell + 37) % (kArena * kArena);
            row = 1 + cell / kArena;
            column = 1 + cell % kArena;
        } while (row % 6 == 3 && column % 6 == 3);
        GLDMapObject object{};
        object.kind = 1;
        // The middle of the cell in level units: column 38 gives 38 * 64 + 32 = 2464, or 38.5 in
        // world units. The largest value, 4128 for column 64, fits 16 bits, as does the last
        // heading, 399 * 97 = 38703.
        object.positionX = uint16_t(column * 64 + 32);
        object.positionZ = uint16_t(row * 64 + 32);
        object.heading = uint16_t(i * 97);
        p_level.m_objects.getData()[i] = object;
    }
}

// The player's place depends on the frame number alone, so the encounter and its peer see the same
// path. Each frame turns 0.01 rad on a radius of 10, about 0.1 units, and a lap takes some 628
// frames. World z is negative because rows grow towards -z.
V3 playerAt(int64_t p_frame)
{
    const float angle = float(p_frame) * 0.01f;
    return V3(32.5f + 10.0f * std::cos(angle), 0.6f, -32.5f + 10.0f * std::sin(angle));
}

// The encounter populated on the arena, its model in a temporary folder.
struct EncounterFixture {
    // Builds everything the timed loops need, so that none of it is measured. Any failure ends the
    // program, since a row over a half-built encounter would give a meaningless time.
    explicit EncounterFixture(uint32_t p_enemies)
    {
        vek_bench::setUpProject();
        // mkdtemp writes the chosen name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/bench_enemy_encounter_XXXXXX";
        if (mkdtemp(pattern) == nullptr || !quorvantis_tools::saveFallbackEnemyModel(pattern)) {
            std::fprintf(stderr, "cannot write the enemy model\n");
            std::exit(1);
        }
        directory = pattern;
        buildArena(level, p_enemies);
        stage = vek_createObject<vek::IElement3D<float>>();
        materials = vek_createObject<vek::IResourcesCategory>();
        textures = vek_createObject<vek::IResourcesCategory>();
        templates = vek_createObject<vek::IResourcesCategory>();
        if (!encounter->populateFromLevel(vek::String((directory + "/").c_str()), level, stage, materials, textures,
                                          templates) ||
            encounter->m_enemies.size() != p_enemies) {
            std::fprintf(stderr, "population failed\n");
            std::exit(1);
        }
        // Alerting all enemies up front makes the load depend on the enemy count and not on who
        // has noticed the player so far.
        for (EnemyEncounter::Enemy& enemy : encounter->m_enemies) {
            enemy.m_alerted = true;
        }
    }
    ~EncounterFixture()
    {
        // The encounter member is destroyed only after this body has run, when the stage and
        // categories are already released. The explicit reset lets it give up its content while
        // they are still held here.
        encounter->reset();
        stage->release();
        materials->release();
        textures->release();
        templates->release();
        // rmdir removes only empty folders, so the model file goes first and then the folders from
        // the innermost outwards.
        unlink((directory + "/gfx/pickups/Enemy01.v3d").c_str());
        rmdir((directory + "/gfx/pickups").c_str());
        rmdir((directory + "/gfx").c_str());
        rmdir(directory.c_str());
    }
    uint32_t frame()
    {
        ++frameIndex;
        // Health and shields are refilled before each update, so damage cannot add up over a long
        // run and change what the encounter does with the player.
        health = 100;
        shields = 100;
        const V3 player = playerAt(frameIndex);
        return encounter->update(level, player, player, V3(0.0f, 0.0f, -1.0f), false, 0.0f, kFrame, false,
                                 int64_t(frameIndex) * kFrameNs, &health, &shields, &energy, &score);
    }

    GLDLevel level;
    std::string directory;
    std::unique_ptr<EnemyEncounter> encounter = std::make_unique<EnemyEncounter>();
    vek::IElement3D<float>* stage;
    vek::IResourcesCategory* materials;
    vek::IResourcesCategory* textures;
    vek::IResourcesCategory* templates;
    // Counting starts at 600, so the first update runs as frame 601 with a clock of about 10.02 s
    // instead of near zero.
    int64_t frameIndex = 600;
    uint32_t health = 100;
    uint32_t shields = 100;
    uint32_t energy = 100;
    int32_t score = 0;
};

void BM_EncounterUpdate(benchmark::State& p_state)
{
    EncounterFixture fixture(uint32_t(p_state.range(0)));
    // Two seconds of game time before the measurement let the enemies spread into a running chase
    // and take first-use work, such as the growth of buffers, out of the timing.
    for (int i = 0; i < 120; ++i) {
        fixture.frame();
    }
    // Taken after the warm-up, so the counter shows the allocations of the timed frames and not
    // those of the set-up.
    const uint64_t allocations = s_allocations;
    for (auto _ : p_state) {
        benchmark::DoNotOptimize(fixture.frame());
    }
    p_state.counters["allocs/frame"] = double(s_allocations - allocations) / double(p_state.iterations());
    // The number of bolts in flight when the run ends, not an average over it.
    p_state.counters["bolts"] = double(fixture.encounter->m_bolts.size());
}
BENCHMARK(BM_EncounterUpdate)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

// The frame's sight traces alone: eye to target for every enemy within 16.
void BM_EncounterSightTraces(benchmark::State& p_state)
{
    EncounterFixture fixture(uint32_t(p_state.range(0)));
    for (int i = 0; i < 120; ++i) {
        fixture.frame();
    }
    // The eye and target heights (0.69 of the body, 0.12 above the player's point) and the limit
    // of 16 match PlainEncounter::frame. They have to stay equal for this row to be a share of
    // that work.
    const V3 target = playerAt(fixture.frameIndex) + V3(0.0f, 0.12f, 0.0f);
    for (auto _ : p_state) {
        float sum = 0.0f;
        for (const EnemyEncounter::Enemy& enemy : fixture.encounter->m_enemies) {
            const V3 eye = enemy.m_position + V3(0.0f, 0.69f * enemy.m_height, 0.0f);
            if ((target - eye).getLength() < 16.0f) {
                // A fresh record for each trace: its flags are set along the way and a reused one
                // would carry them over to the next enemy.
                quorvantis::SightRecord record;
                record.m_bodyHeight = enemy.m_height;
                sum += quorvantis::traceLine(fixture.level, eye, target, &record);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_EncounterSightTraces)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

// One rebuild of both maps (every 15th frame at 1/60 s).
void BM_DistanceMapRebuild(benchmark::State& p_state)
{
    GLDLevel level;
    buildArena(level, 0);
    std::vector<int16_t> walk(GLD_GRID_CELLS);
    std::vector<int16_t> fly(GLD_GRID_CELLS);
    // Cell row 32, column 32 at the arena's centre. 32 % 6 is 2, so it is no pillar and the search
    // has an open start.
    const uint32_t cell = gldCellOfPosition(32.5f, -32.5f);
    for (auto _ : p_state) {
        quorvantis::buildDistanceMap(level, cell, walk.data(), false);
        quorvantis::buildDistanceMap(level, cell, fly.data(), true);
        benchmark::DoNotOptimize(walk.data());
        benchmark::DoNotOptimize(fly.data());
    }
}
BENCHMARK(BM_DistanceMapRebuild)->Unit(benchmark::kMicrosecond);

// The peers of the two rows above: the grid read once into plain cells
// (floor, ceiling, the open sides, no-fly), the same ray stepping and the
// same breadth-first rebuild over them. The set-up checks once that they
// give our answers.
struct PlainCell {
    float floor = 0.0f;
    float ceiling = 0.0f;
    // One bit per side, in the order of neighbour(): bit 0 towards the next column, bit 1 the next
    // row, bit 2 the previous column, bit 3 the previous row.
    uint8_t passages = 0;
    bool open = false;
    bool noFly = false;
};

struct PlainGrid {
    // Copies what the queries need from the level once. Closed cells keep the defaults with no
    // passage bits, so neither a trace nor a search can leave one. Later changes to the level are
    // not seen.
    explicit PlainGrid(const GLDLevel& p_level) : cells(GLD_GRID_CELLS)
    {
        for (uint32_t cell = 0; cell < GLD_GRID_CELLS; ++cell) {
            const GLDMapBlock* block = gldOpenBlock(p_level, cell);
            if (block == nullptr) {
                continue;
            }
            PlainCell& plain = cells[cell];
            plain.open = true;
            plain.floor = block->floorHeight / 64.0f;
            plain.ceiling = block->ceilingHeight / 64.0f;
            plain.noFly = (block->triggerSides & 0x08u) != 0;
            for (uint32_t side = 0; side < 4; ++side) {
                if (gldHasPassage(p_level, cell, side)) {
                    plain.passages = uint8_t(plain.passages | (1u << side));
                }
            }
        }
    }

    // Plain index arithmetic without a range check: a step off the grid's edge wraps into another
    // row or leaves the array. The result may be used as an index only once the cell's passage bit
    // for that side is known to be set.
    static uint32_t neighbour(uint32_t p_cell, uint32_t p_side)
    {
        static constexpr int32_t steps[4] = {1, int32_t(GLD_GRID_SIDE), -1, -int32_t(GLD_GRID_SIDE)};
        return uint32_t(int32_t(p_cell) + steps[p_side]);
    }

    bool walkable(uint32_t p_cell, uint32_t p_side, float p_height) const
    {
        if ((cells[p_cell].passages & (1u << p_side)) == 0) {
            return false;
        }
        const PlainCell& a = cells[p_cell];
        const PlainCell& b = cells[neighbour(p_cell, p_side)];
        // Floors may differ by at most 0.375, and the space between the lower ceiling and the
        // higher floor must hold the body, with 0.002 of tolerance. Floors of 0 and 0.25 under
        // ceilings of 0.9 leave 0.652, too little for a height of 0.7.
        return std::fabs(a.floor - b.floor) <= 0.375f &&
               std::min(a.ceiling, b.ceiling) - std::max(a.floor, b.floor) + 0.002f >= p_height;
    }

    // Walks the segment cell by cell and returns the fraction of it that is free: 1 when the
    // target is reached, less when floor, ceiling or wall stops it, 0 when the start is off the
    // grid or closed. On the way it notes in the record whether a body could walk the same line.
    float trace(const V3& p_from, const V3& p_to, quorvantis::SightRecord& p_record) const
    {
        // The comparisons are written negated so that a NaN coordinate fails them too and does not
        // reach the integer conversion below.
        if (!(p_from.x >= 0.0f) || !(p_from.x < float(GLD_GRID_SIDE)) || !(p_from.z <= 0.0f) ||
            !(p_from.z > -float(GLD_GRID_SIDE))) {
            return 0.0f;
        }
        int32_t column = int32_t(p_from.x);
        int32_t row = int32_t(-p_from.z);
        uint32_t cell = uint32_t(row) * GLD_GRID_SIDE + uint32_t(column);
        if (!cells[cell].open) {
            return 0.0f;
        }
        const V3 d = p_to - p_from;
        const float infinity = std::numeric_limits<float>::infinity();
        float tIn = 0.0f;
        for (;;) {
            const PlainCell& here = cells[cell];
            const float yIn = p_from.y + tIn * d.y;
            // Entering a cell below its floor or above its ceiling means the ray met the face of a
            // step at the border, which is where the previous cell was left.
            if (yIn < here.floor || yIn > here.ceiling) {
                return tIn;
            }
            // The fraction at which the ray meets the next column border. From x = 2.25 with d.x =
            // 3 it is (3 - 2.25) / 3 = 0.25. A ray without movement along x gets infinity, so that
            // axis is not chosen.
            const float tx = d.x > 0.0f   ? (float(column + 1) - p_from.x) / d.x
                             : d.x < 0.0f ? (float(column) - p_from.x) / d.x
                                          : infinity;
            // Signs are swapped against x because a falling z leads to a higher row.
            const float tz = d.z < 0.0f   ? (-float(row + 1) - p_from.z) / d.z
                             : d.z > 0.0f ? (-float(row) - p_from.z) / d.z
                                          : infinity;
            const float tOut = std::min(tx, tz);
            const float yEnd = p_from.y + std::min(tOut, 1.0f) * d.y;
            if (d.y < 0.0f && yEnd <= here.floor) {
                // The cap is the largest float below 1, so a hit right at the target still reads
                // as blocked for callers that test for >= 1.
                return std::min((here.floor - p_from.y) / d.y, 0.99999994f);
            }
            if (d.y > 0.0f && yEnd >= here.ceiling) {
                return std::min((here.ceiling - p_from.y) / d.y, 0.99999994f);
            }
            // The segment ends inside this cell. This also ends a ray with no horizontal movement,
            // where both border fractions are infinite and no side could be picked below.
            if (tOut > 1.0f) {
                return 1.0f;
            }
            // When both borders are met at once, the row side is taken.
            const uint32_t side = tx < tz ? (d.x > 0.0f ? 0u : 2u) : (d.z < 0.0f ? 1u : 3u);
            if ((here.passages & (1u << side)) == 0) {
                return std::min(tOut, 0.99999994f);
            }
            const uint32_t next = neighbour(cell, side);
            // The flag sticks once set, and the trace goes on: an enemy may see across a ledge
            // that it cannot walk over. A flying one is also held back by no-fly cells.
            if (!p_record.m_notWalkable && (!walkable(cell, side, p_record.m_bodyHeight) ||
                                            (p_record.m_flying && cells[next].noFly))) {
                p_record.m_notWalkable = true;
            }
            if (here.floor > cells[next].floor + 0.375f) {
                p_record.m_dropSeen = true;
            }
            cell = next;
            column = int32_t(cell % GLD_GRID_SIDE);
            row = int32_t(cell / GLD_GRID_SIDE);
            tIn = tOut;
        }
    }

    // Breadth-first search from the start cell. Each reached cell gets its number of steps; -1
    // marks those not reached. A start that is off the grid, closed or barred by no-fly leaves the
    // whole map at -1.
    void distances(uint32_t p_start, int16_t* p_map, bool p_noFly)
    {
        std::fill(p_map, p_map + GLD_GRID_CELLS, int16_t(-1));
        if (p_start >= GLD_GRID_CELLS || !cells[p_start].open || (p_noFly && cells[p_start].noFly)) {
            return;
        }
        // A cell is marked when it is queued, so it enters at most once and this size cannot
        // overflow. Later calls reuse the memory.
        queue.resize(GLD_GRID_CELLS);
        size_t head = 0;
        size_t tail = 0;
        p_map[p_start] = 0;
        queue[tail++] = uint16_t(p_start);
        while (head < tail) {
            const uint32_t cell = queue[head++];
            const int16_t distance = p_map[cell];
            // Cells at 22 steps are stored but not expanded, so 22 is the largest distance in the
            // map.
            if (distance > 21) {
                continue;
            }
            for (uint32_t side = 0; side < 4; ++side) {
                const uint32_t next = neighbour(cell, side);
                // walkable() has to come first: it tests the passage bit, and without that the
                // index next may lie outside the map.
                if (!walkable(cell, side, 0.7f) || p_map[next] != -1 || (p_noFly && cells[next].noFly)) {
                    continue;
                }
                p_map[next] = int16_t(distance + 1);
                queue[tail++] = uint16_t(next);
            }
        }
    }

    std::vector<PlainCell> cells;
    std::vector<uint16_t> queue;
};

struct PlainSightEnemy {
    V3 position;
    float height;
};

void BM_EncounterSightTracesPeer(benchmark::State& p_state)
{
    EncounterFixture fixture(uint32_t(p_state.range(0)));
    for (int i = 0; i < 120; ++i) {
        fixture.frame();
    }
    const PlainGrid grid(fixture.level);
    std::vector<PlainSightEnemy> enemies;
    for (const EnemyEncounter::Enemy& enemy : fixture.encounter->m_enemies) {
        enemies.push_back({enemy.m_position, enemy.m_height});
    }
    const V3 target = playerAt(fixture.frameIndex) + V3(0.0f, 0.12f, 0.0f);
    // Before timing, both traces run for every enemy, walking and flying, and must agree exactly
    // in fraction and flags. Otherwise the row is skipped, as its time would not be comparable.
    uint32_t traced = 0;
    for (const PlainSightEnemy& enemy : enemies) {
        const V3 eye = enemy.position + V3(0.0f, 0.69f * enemy.height, 0.0f);
        for (const bool flying : {false, true}) {
            quorvantis::SightRecord ours;
            ours.m_bodyHeight = enemy.height;
            ours.m_flying = flying;
            quorvantis::SightRecord plain = ours;
            const float reached = quorvantis::traceLine(fixture.level, eye, target, &ours);
            if (reached != grid.trace(eye, target, plain) || ours.m_notWalkable != plain.m_notWalkable ||
                ours.m_dropSeen != plain.m_dropSeen) {
                p_state.SkipWithError("the plain trace differs from traceLine");
                return;
            }
            traced += reached >= 1.0f ? 1 : 0;
        }
    }
    for (auto _ : p_state) {
        float sum = 0.0f;
        for (const PlainSightEnemy& enemy : enemies) {
            const V3 eye = enemy.position + V3(0.0f, 0.69f * enemy.height, 0.0f);
            if ((target - eye).getLength() < 16.0f) {
                quorvantis::SightRecord record;
                record.m_bodyHeight = enemy.height;
                sum += grid.trace(eye, target, record);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    // Each enemy was traced twice and flying does not alter the fraction, so half the count is the
    // number of enemies with a clear line, at any distance.
    p_state.counters["seeing"] = double(traced) / 2.0;
}
BENCHMARK(BM_EncounterSightTracesPeer)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

void BM_DistanceMapRebuildPeer(benchmark::State& p_state)
{
    GLDLevel level;
    buildArena(level, 0);
    PlainGrid grid(level);
    std::vector<int16_t> walk(GLD_GRID_CELLS);
    std::vector<int16_t> fly(GLD_GRID_CELLS);
    std::vector<int16_t> ours(GLD_GRID_CELLS);
    const uint32_t cell = gldCellOfPosition(32.5f, -32.5f);
    // An open start at the centre, the closed corner cell 0, the first open cell at row 1, column
    // 1, and the grid's last cell. These calls also size the queue before the timed loop.
    for (const uint32_t start : {cell, uint32_t(0), uint32_t(GLD_GRID_SIDE + 1), uint32_t(GLD_GRID_CELLS - 1)}) {
        for (const bool noFly : {false, true}) {
            quorvantis::buildDistanceMap(level, start, ours.data(), noFly);
            grid.distances(start, walk.data(), noFly);
            if (ours != walk) {
                p_state.SkipWithError("the plain rebuild differs from buildDistanceMap");
                return;
            }
        }
    }
    for (auto _ : p_state) {
        grid.distances(cell, walk.data(), false);
        grid.distances(cell, fly.data(), true);
        benchmark::DoNotOptimize(walk.data());
        benchmark::DoNotOptimize(fly.data());
    }
}
BENCHMARK(BM_DistanceMapRebuildPeer)->Unit(benchmark::kMicrosecond);

// The peer: plain structs, the same per-enemy work through the same queries.
struct PlainEnemy {
    V3 position;
    float radius;
    float height;
    float speed;
    float yaw;
    uint32_t target;
    // Index of the next enemy in the same cell's list, -1 at its end.
    int32_t next;
};

struct PlainEncounter {
    // Takes over the enemies where the source encounter has them now. The level is kept by
    // reference and has to outlive this object.
    explicit PlainEncounter(const GLDLevel& p_level, const EnemyEncounter& p_source) : level(p_level)
    {
        for (const EnemyEncounter::Enemy& enemy : p_source.m_enemies) {
            enemies.push_back({enemy.m_position, enemy.m_radius, enemy.m_height, enemy.m_speed, 0.0f, GLD_NO_CELL, -1});
        }
        heads.assign(GLD_GRID_CELLS, -1);
        walk.assign(GLD_GRID_CELLS, -1);
        fly.assign(GLD_GRID_CELLS, -1);
    }

    bool blocked(size_t p_index, const V3& p_at, float p_floor) const
    {
        // Enemies are listed under the cell of their centre, so the search reaches beyond the own
        // radius by 0.29. A neighbour with a larger radius could overlap from a cell that is not
        // searched.
        const float reach = 0.29f + enemies[p_index].radius;
        const GLDCellRange rows = gldCellRange(-p_at.z - reach, -p_at.z + reach);
        const GLDCellRange columns = gldCellRange(p_at.x - reach, p_at.x + reach);
        for (int32_t row = rows.first; row <= rows.last; ++row) {
            for (int32_t column = columns.first; column <= columns.last; ++column) {
                for (int32_t other = heads[size_t(row) * GLD_GRID_SIDE + size_t(column)]; other != -1;
                     other = enemies[size_t(other)].next) {
                    const PlainEnemy& o = enemies[size_t(other)];
                    const float dx = o.position.x - p_at.x;
                    const float dz = o.position.z - p_at.z;
                    const float radii = o.radius + enemies[p_index].radius;
                    // Enemies whose heights differ by 0.45 or more do not block each other.
                    if (size_t(other) != p_index && std::fabs(o.position.y - p_floor) < 0.45f &&
                        dx * dx + dz * dz < radii * radii) {
                        return true;
                    }
                }
            }
        }
        return false;
    }

    // Moves the enemy by the whole delta or leaves it untouched, so the caller can try another
    // delta after a failure.
    bool tryMove(size_t p_index, const V3& p_delta)
    {
        PlainEnemy& enemy = enemies[p_index];
        float floor = 0.0f;
        // Moves shorter than 0.001 count as failed, which drops a slide along an axis with no
        // movement before the costlier tests.
        if (p_delta.getSquaredLength() < 1e-6f ||
            !quorvantis::stepTest(level, enemy.position, p_delta, false, &floor, enemy.radius, enemy.height, 0.375f)) {
            return false;
        }
        const V3 at = enemy.position + p_delta;
        if (blocked(p_index, at, floor)) {
            return false;
        }
        const uint32_t from = gldCellOfPosition(enemy.position.x, enemy.position.z);
        const uint32_t to = gldCellOfPosition(at.x, at.z);
        if (from != to) {
            // Walks the old cell's list to the link that points at this enemy and takes it out
            // there. The loop has no end check and relies on frame() having listed every enemy
            // under its current cell. Updating the lists at once lets enemies that move later in
            // the frame see the new place.
            int32_t* link = &heads[from];
            while (*link != int32_t(p_index)) {
                link = &enemies[size_t(*link)].next;
            }
            *link = enemy.next;
            enemy.next = heads[to];
            heads[to] = int32_t(p_index);
        }
        enemy.position = V3(at.x, floor, at.z);
        return true;
    }

    void frame(const V3& p_player, int64_t p_now, float p_dt)
    {
        std::fill(heads.begin(), heads.end(), -1);
        for (size_t i = 0; i < enemies.size(); ++i) {
            const uint32_t cell = gldCellOfPosition(enemies[i].position.x, enemies[i].position.z);
            enemies[i].next = heads[cell];
            heads[cell] = int32_t(i);
        }
        const uint32_t playerCell = gldCellOfPosition(p_player.x, p_player.z);
        // With nextMaps at 0 the first call builds both maps, before any enemy reads them.
        if (p_now >= nextMaps) {
            quorvantis::buildDistanceMap(level, playerCell, walk.data(), false);
            quorvantis::buildDistanceMap(level, playerCell, fly.data(), true);
            nextMaps = p_now + 250000000;
        }
        const V3 target = p_player + V3(0.0f, 0.12f, 0.0f);
        for (size_t i = 0; i < enemies.size(); ++i) {
            PlainEnemy& enemy = enemies[i];
            const V3 eye = enemy.position + V3(0.0f, 0.69f * enemy.height, 0.0f);
            const float distance = (target - eye).getLength();
            quorvantis::SightRecord record;
            record.m_bodyHeight = enemy.height;
            // Beyond 16 the trace is skipped and the record stays unset, so sees has to be tested
            // before the record is used.
            const bool sees = distance < 16.0f && quorvantis::traceLine(level, eye, target, &record) >= 1.0f;
            if (distance > 24.0f) {
                continue;
            }
            const uint32_t cell = gldCellOfPosition(enemy.position.x, enemy.position.z);
            V3 goal = enemy.position;
            // A clear and walkable line leads straight to the player. Otherwise the enemy follows
            // the walking map to a neighbour with a smaller distance. In the player's own cell (0)
            // or an unreached one (-1) it keeps its place as the goal and stands still.
            if (sees && !record.m_notWalkable) {
                goal = p_player;
            } else if (walk[cell] > 0) {
                for (uint32_t side = 0; side < 4; ++side) {
                    const uint32_t next = gldNeighbourCell(cell, side);
                    if (next != GLD_NO_CELL && walk[next] >= 0 && walk[next] < walk[cell] &&
                        quorvantis::isWalkableCrossing(level, cell, side, enemy.height)) {
                        // Aims for the cell's middle: row 5, column 12 gives (12.5, -5.5).
                        goal = V3(float(next % GLD_GRID_SIDE) + 0.5f, 0.0f, -(float(next / GLD_GRID_SIDE) + 0.5f));
                        break;
                    }
                }
            }
            const V3 v(goal.x - enemy.position.x, 0.0f, goal.z - enemy.position.z);
            const float h = v.getLength();
            if (h <= 0.05f || (sees && distance <= 1.15f)) {
                continue;
            }
            // The step is capped at the distance to the goal, so it cannot overshoot. Beyond 3.2
            // from the target the enemy moves 1.6 times as fast.
            const float step = std::min(h, enemy.speed * (distance > 3.2f ? 1.6f : 1.0f) * p_dt);
            const V3 delta = v * (step / h);
            // The full step first, then its x part and its z part alone, which slides the enemy
            // along a wall. The first success ends the row, and an enemy that cannot move does not
            // turn.
            if (tryMove(i, delta) || tryMove(i, V3(delta.x, 0.0f, 0.0f)) || tryMove(i, V3(0.0f, 0.0f, delta.z))) {
                const float wanted = float(std::atan2(v.x, v.z) * 57.2957763671875);
                const float limit = 720.0f * p_dt;
                // remainder gives the shorter way round, and 720 degrees a second allow 12 a
                // frame. From yaw 350 to a wanted 10 it yields 20, cut to 12, so yaw becomes 362;
                // it may leave 0 to 360 without harm to the next turn.
                enemy.yaw += std::max(-limit, std::min(limit, std::remainder(wanted - enemy.yaw, 360.0f)));
            }
        }
    }

    const GLDLevel& level;
    std::vector<PlainEnemy> enemies;
    std::vector<int32_t> heads;
    std::vector<int16_t> walk;
    std::vector<int16_t> fly;
    int64_t nextMaps = 0;
};

void BM_PlainPeer(benchmark::State& p_state)
{
    EncounterFixture fixture(uint32_t(p_state.range(0)));
    for (int i = 0; i < 120; ++i) {
        fixture.frame();
    }
    // Starts from the enemies' places after the same warm-up and goes on from the same frame
    // number, so both rows begin with the same situation.
    PlainEncounter peer(fixture.level, *fixture.encounter);
    int64_t frame = fixture.frameIndex;
    const uint64_t allocations = s_allocations;
    for (auto _ : p_state) {
        ++frame;
        peer.frame(playerAt(frame), frame * kFrameNs, float(kFrame));
    }
    p_state.counters["allocs/frame"] = double(s_allocations - allocations) / double(p_state.iterations());
}
BENCHMARK(BM_PlainPeer)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace
