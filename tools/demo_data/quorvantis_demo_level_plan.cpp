/*
 * Holds a level as a square grid of cells with effect groups, areas and objects, turns it into the
 * tables of a level file, and searches it for a way to the exit. Painting calls overwrite whole
 * cells, so rooms and corridors come first and doors and exit switches go on top of them. Equal
 * blocks and sides are stored once in build, whose result feeds both write and textures. The
 * search walks cells together with the keys held, and route and reachableCells read its table of
 * predecessors. An empty floor name marks a solid cell throughout, and extentOf gives both build
 * and the search the reach of moving floors and ceilings.
 */
#include "tools/demo_data/quorvantis_demo_level_plan.h"

#include "game/level/quorvantis_gld_grid.h"
#include "vek_common/io/vek_whole_file_io.h"

#include <algorithm>
#include <deque>
#include <map>
#include <tuple>

namespace quorvantis::demo {

namespace {

// The floor and ceiling a cell can take while its effect runs.
struct Extent {
    // The two floors differ for lifts and moving floors, and are equal for a door, which is taken
    // as fully open.
    int16_t lowFloor;
    int16_t highFloor;
    // The ceiling after any upward travel has finished.
    int16_t ceiling;
};

// Material numbers of the names, in first-use order.
class MaterialTable {
public:
    // Numbers start at 1 because 0 stands for "no material"; the name of number n is m_names[n -
    // 1]. The first new name gets 1, the second 2, and asking again for a known name returns its
    // old number.
    int32_t number(const std::string& p_name)
    {
        if (p_name.empty()) {
            return 0;
        }
        auto found = m_index.find(p_name);
        if (found == m_index.end()) {
            // The size is read before the name is appended, so it is the index the name is about
            // to get.
            found = m_index.emplace(p_name, int32_t(m_names.size())).first;
            m_names.push_back(p_name);
        }
        return found->second + 1;
    }
    std::vector<std::string> m_names;

private:
    std::map<std::string, int32_t> m_index;
};

using BlockKey = std::tuple<int16_t, int16_t, int16_t, int16_t, int8_t, uint8_t, int32_t, int32_t, int32_t, int32_t,
                            uint8_t, uint8_t, uint8_t, uint8_t>;
using SideKey = std::tuple<int32_t, int32_t, int32_t>;

}  // namespace

// Returns false in every case, so a caller can set the error text and fail in one return
// statement; a null p_error just drops the text.
bool planFail(std::string* p_error, const std::string& p_text)
{
    if (p_error != nullptr) {
        *p_error = p_text;
    }
    return false;
}

// The types that can demand a key in stepFrom and that route records a touch for.
bool planIsDoorType(uint16_t p_type)
{
    return p_type == PLAN_CEIL_DOWN || p_type == PLAN_DOOR || p_type == PLAN_DOOR2 || p_type == PLAN_DOOR_DOWN;
}

// The position in the table is the key number that an effect's requiredKey is compared with, so
// the order must not change: "KEYR" gives 3, which the search holds as bit 2 of its key set. Any
// other kind gives 0.
uint8_t planKeyOfPickup(const std::string& p_kind)
{
    static const char* const keys[] = {"KEYG", "KEYY", "KEYR", "KEYB"};
    for (uint8_t k = 0; k < 4; ++k) {
        if (p_kind == keys[k]) {
            return uint8_t(k + 1);
        }
    }
    return 0;
}

// Cells lie row by row, so row * kPlanSide + column is also the cell index that the grid neighbour
// functions and the search work with.
LevelPlan::LevelPlan(std::string p_wallTexture)
    : m_wallTexture(std::move(p_wallTexture)), m_cells(size_t(kPlanSide) * kPlanSide)
{
}

// Out-of-range positions are clamped to the last row or column instead of failing, so a write past
// the edge changes an edge cell. Callers that must tell the difference test the range first, as
// isOpen does.
PlanCell& LevelPlan::cell(uint32_t p_row, uint32_t p_column)
{
    return m_cells[size_t(std::min(p_row, kPlanSide - 1)) * kPlanSide + std::min(p_column, kPlanSide - 1)];
}

const PlanCell& LevelPlan::cell(uint32_t p_row, uint32_t p_column) const
{
    return m_cells[size_t(std::min(p_row, kPlanSide - 1)) * kPlanSide + std::min(p_column, kPlanSide - 1)];
}

bool LevelPlan::isOpen(uint32_t p_row, uint32_t p_column) const
{
    // The range test has to come before cell(), whose clamping would otherwise answer for an edge
    // cell.
    return p_row < kPlanSide && p_column < kPlanSide && !cell(p_row, p_column).floor.empty();
}

// Each cell is replaced as a whole, including its effect, trigger group and walls, so anything
// placed there earlier is lost. The part beyond the grid is cut off.
void LevelPlan::room(uint32_t p_row, uint32_t p_column, uint32_t p_rows, uint32_t p_columns, const PlanCell& p_cell)
{
    for (uint32_t r = p_row; r < p_row + p_rows && r < kPlanSide; ++r) {
        for (uint32_t c = p_column; c < p_column + p_columns && c < kPlanSide; ++c) {
            cell(r, c) = p_cell;
        }
    }
}

// Directions 0 and 2 run towards higher and lower columns, 1 and 3 towards higher and lower rows.
// The width always grows towards higher rows or columns, whatever the direction. From row 5,
// column 2 with direction 2, length 4 and width 2, rows 5 and 6 are painted at columns 2, 1 and 0,
// and the fourth step is dropped.
void LevelPlan::corridor(uint32_t p_row, uint32_t p_column, uint32_t p_direction, uint32_t p_length,
                         uint32_t p_width, const PlanCell& p_cell)
{
    const int32_t dr = p_direction == 1 ? 1 : p_direction == 3 ? -1 : 0;
    const int32_t dc = p_direction == 0 ? 1 : p_direction == 2 ? -1 : 0;
    for (uint32_t k = 0; k < p_length; ++k) {
        for (uint32_t w = 0; w < p_width; ++w) {
            // Signed 64-bit arithmetic lets a step before row or column 0 become negative and be
            // skipped, where unsigned values would wrap.
            const int64_t r = int64_t(p_row) + dr * int64_t(k) + (dr == 0 ? w : 0);
            const int64_t c = int64_t(p_column) + dc * int64_t(k) + (dc == 0 ? w : 0);
            if (r >= 0 && c >= 0 && r < kPlanSide && c < kPlanSide) {
                cell(uint32_t(r), uint32_t(c)) = p_cell;
            }
        }
    }
}

// Group numbers start at 1, since 0 in a cell means that it has no group; group n is m_groups[n -
// 1].
uint8_t LevelPlan::addGroup()
{
    m_groups.emplace_back();
    return uint8_t(m_groups.size());
}

uint16_t LevelPlan::addEffect(uint8_t p_group, uint16_t p_type, uint16_t p_high, uint16_t p_low,
                              uint8_t p_requiredKey)
{
    // The id is used up even when the group does not exist; the effect is then not stored and
    // effect() returns null for that id.
    const uint16_t id = m_nextEffectId++;
    if (p_group >= 1 && p_group <= m_groups.size()) {
        m_groups[p_group - 1].push_back({id, p_type, p_high, p_low, p_requiredKey});
    }
    return id;
}

// The pointer leads into a group's vector, so adding another effect to that group may leave it
// dangling.
const PlanEffect* LevelPlan::effect(uint16_t p_id) const
{
    for (const std::vector<PlanEffect>& group : m_groups) {
        for (const PlanEffect& e : group) {
            if (e.id == p_id) {
                return &e;
            }
        }
    }
    return nullptr;
}

// Gives the first effect of the type when a group holds several.
const PlanEffect* LevelPlan::groupEffect(uint8_t p_group, uint16_t p_type) const
{
    if (p_group == 0 || p_group > m_groups.size()) {
        return nullptr;
    }
    for (const PlanEffect& e : m_groups[p_group - 1]) {
        if (e.type == p_type) {
            return &e;
        }
    }
    return nullptr;
}

// Turns an already painted cell into a closed door, with floor and ceiling at one height, whose
// effect later opens it by p_openHeight. With floor 0 and height 128, PLAN_DOOR2 closes at 64 and
// travels 64 each way, PLAN_DOOR_DOWN closes at 128 and sinks 128, and PLAN_DOOR closes at 0 and
// rises 128. The cell needs its floor height beforehand, because that is the level of the open
// doorway.
uint16_t LevelPlan::door(uint32_t p_row, uint32_t p_column, uint32_t p_direction, uint16_t p_type,
                         const std::string& p_texture, int16_t p_openHeight, uint8_t p_requiredKey)
{
    PlanCell& door = cell(p_row, p_column);
    const uint8_t group = addGroup();
    // Kept apart because two of the branches below overwrite the floor height.
    const int16_t base = door.floorHeight;
    uint16_t high = uint16_t(p_openHeight);
    if (p_type == PLAN_DOOR2) {
        // Opens both ways from the middle.
        high = uint16_t(p_openHeight / 2);
        door.floorHeight = int16_t(base + high);
        door.ceilingHeight = door.floorHeight;
    } else if (p_type == PLAN_DOOR_DOWN) {
        door.floorHeight = int16_t(base + p_openHeight);
        door.ceilingHeight = door.floorHeight;
    } else {
        door.ceilingHeight = base;
    }
    const uint16_t id = addEffect(group, p_type, high, 150, p_requiredKey);
    door.upper = p_texture;
    door.lower = p_texture;
    door.triggerGroup = group;
    door.effectId = uint8_t(id);
    // The door answers to a touch from either side along its direction, one bit per side.
    door.switchSides = uint8_t((1u << p_direction) | (1u << gldOppositeDirection(p_direction)));
    return id;
}

// The cell is reset to solid wall first, so painting a room over it later would remove the switch.
// p_side, 0 to 3, is the face of the wall cell that carries the texture and is touched;
// exitSwitchAcross looks for exactly this combination.
void LevelPlan::exitSwitch(uint32_t p_row, uint32_t p_column, uint32_t p_side, const std::string& p_texture)
{
    PlanCell& wall = cell(p_row, p_column);
    wall = PlanCell();
    wall.walls[p_side] = p_texture;
    wall.triggerGroup = addGroup();
    wall.switchSides = uint8_t(1u << p_side);
    addEffect(wall.triggerGroup, PLAN_END_LEVEL, 0, 0);
}

void LevelPlan::addArea(const std::string& p_name, uint32_t p_row, uint32_t p_column, uint32_t p_rows,
                        uint32_t p_columns)
{
    m_areas.push_back({p_name, p_row, p_column, p_rows, p_columns});
}

// The start is the object with an empty kind. An earlier one is removed first, so calling this
// again moves the start, and the new one goes to the front of the list.
void LevelPlan::setStart(uint32_t p_row, uint32_t p_column, uint16_t p_heading)
{
    m_objects.erase(std::remove_if(m_objects.begin(), m_objects.end(),
                                   [](const PlanObject& p_object) { return p_object.kind.empty(); }),
                    m_objects.end());
    m_objects.insert(m_objects.begin(), PlanObject{"", p_row, p_column, p_heading});
}

void LevelPlan::addObject(const std::string& p_kind, uint32_t p_row, uint32_t p_column, uint16_t p_heading,
                          uint8_t p_tag)
{
    m_objects.push_back({p_kind, p_row, p_column, p_heading, p_tag});
}

// Larger light numbers count as dimmer, so each effect can only raise the result.
int32_t LevelPlan::dimmestLight(const PlanCell& p_cell) const
{
    int32_t light = p_cell.light;
    const PlanEffect* e = p_cell.effectId != 0 ? effect(p_cell.effectId) : nullptr;
    if (e != nullptr && e->type == PLAN_BLINKING_LIGHT) {
        light = std::max(light, int32_t(int8_t(e->high & 0xFFu)));
    }
    const PlanEffect* linked = p_cell.lightEffectId != 0 ? effect(p_cell.lightEffectId) : nullptr;
    if (linked != nullptr && linked->type == PLAN_LINKED_LIGHT) {
        // The low byte is a signed change that brightens when positive. With light 10 and a low
        // byte of 0xF0, which is -16, the result is 10 + 16 = 26; a positive change leaves 10, as
        // the unlit phase is the dimmer one.
        light = std::max(light, light - int32_t(int8_t(linked->high & 0xFFu)));
    }
    return light;
}

namespace {

// The extent of an open cell of the plan with its effect.
Extent extentOf(const LevelPlan& p_plan, const PlanCell& p_cell)
{
    Extent extent{p_cell.floorHeight, p_cell.floorHeight, p_cell.ceilingHeight};
    const PlanEffect* e = p_cell.effectId != 0 ? p_plan.effect(p_cell.effectId) : nullptr;
    if (e == nullptr) {
        return extent;
    }
    const int16_t travel = int16_t(e->high);
    switch (e->type) {
    case PLAN_CEIL_UP:
    case PLAN_DOOR:
        extent.ceiling = int16_t(extent.ceiling + travel);
        break;
    case PLAN_FLOOR_UP:
        extent.highFloor = int16_t(p_cell.floorHeight + travel);
        break;
    case PLAN_FLOOR_DOWN:
        extent.lowFloor = int16_t(p_cell.floorHeight - travel);
        break;
    case PLAN_DOOR2:
        // A door is passed only when open, so both floors take the open position; a lift instead
        // keeps the whole range between its stops.
        extent.lowFloor = extent.highFloor = int16_t(p_cell.floorHeight - travel);
        extent.ceiling = int16_t(extent.ceiling + travel);
        break;
    case PLAN_DOOR_DOWN:
        extent.lowFloor = extent.highFloor = int16_t(p_cell.floorHeight - travel);
        break;
    case PLAN_LIFT_UP:
        extent.highFloor = int16_t(p_cell.floorHeight + travel);
        break;
    case PLAN_LIFT_DOWN:
        extent.lowFloor = int16_t(p_cell.floorHeight - travel);
        break;
    default:
        break;
    }
    return extent;
}

}  // namespace

bool LevelPlan::build(gld_writer::Level& p_level, std::string* p_error) const
{
    p_level = gld_writer::Level();
    MaterialTable materials;
    std::map<BlockKey, int16_t> blocks;
    std::map<SideKey, int32_t> sides;
    // Returns the index of an equal side if there is one, and appends a new side otherwise, so
    // repeated wall textures cost one entry.
    auto sideIndex = [&](int32_t p_wall, int32_t p_upper, int32_t p_lower) {
        const SideKey key{p_wall, p_upper, p_lower};
        auto found = sides.find(key);
        if (found == sides.end()) {
            found = sides.emplace(key, int32_t(p_level.sides.size())).first;
            p_level.sides.push_back({p_wall, p_upper, p_lower, 0});
        }
        return found->second;
    };
    // Block 0 and side 0: the solid cells away from every open one.
    sideIndex(0, 0, 0);
    p_level.blocks.push_back(gld_writer::Block{0, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0}, 0, 0, 0, 0});
    blocks.emplace(BlockKey{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0);

    for (uint32_t r = 0; r < kPlanSide; ++r) {
        for (uint32_t c = 0; c < kPlanSide; ++c) {
            const PlanCell& here = cell(r, c);
            const uint32_t index = r * kPlanSide + c;
            gld_writer::Block block;
            bool anyOpen = false;
            if (here.floor.empty()) {
                // A solid cell: fitted to its open neighbours.
                int16_t low = 0;
                int16_t high = 0;
                for (uint32_t side = 0; side < 4; ++side) {
                    // Neighbours that are solid or off the grid need no visible wall, so that face
                    // keeps side 0.
                    const uint32_t next = gldNeighbourCell(index, side);
                    if (next == GLD_NO_CELL || !isOpen(next / kPlanSide, next % kPlanSide)) {
                        block.sides[side] = 0;
                        continue;
                    }
                    const Extent extent = extentOf(*this, m_cells[next]);
                    // The first open neighbour sets both heights and later ones only widen them;
                    // otherwise the initial 0 would count as a height. The span covers moving
                    // parts too: neighbours spanning 0 to 128 and -64 to 96 give a wall from -64
                    // to 128, leaving no gap when a lift is down.
                    low = anyOpen ? std::min(low, extent.lowFloor) : extent.lowFloor;
                    high = anyOpen ? std::max(high, extent.ceiling) : extent.ceiling;
                    anyOpen = true;
                    const std::string& wall = here.walls[side].empty() ? m_wallTexture : here.walls[side];
                    block.sides[side] = sideIndex(materials.number(wall), 0, 0);
                }
                if (!anyOpen && here.triggerGroup == 0) {
                    // Skipping leaves the grid entry as the fresh Level made it. A solid cell with
                    // a trigger group is not skipped, since its group would be lost.
                    continue;  // block 0
                }
                block.floorHeight = low;
                block.ceilingHeight = high;
            } else {
                block.floorHeight = here.floorHeight;
                block.ceilingHeight = here.ceilingHeight;
                block.floorTexture = int16_t(materials.number(here.floor));
                const int32_t ceiling = materials.number(here.ceiling);
                // A sky ceiling is marked by a negative material number: material 3 becomes -3.
                // Without a ceiling name there is nothing to negate and 0 stays.
                block.ceilingTexture = int16_t(here.sky && ceiling > 0 ? -ceiling : ceiling);
                const int32_t upper = materials.number(here.upper.empty() ? m_wallTexture : here.upper);
                const int32_t lower = materials.number(here.lower.empty() ? m_wallTexture : here.lower);
                for (uint32_t side = 0; side < 4; ++side) {
                    // An empty wall name gives material 0, an open side, while upper and lower
                    // fall back to the plan's wall texture so that height differences are covered.
                    block.sides[side] = sideIndex(materials.number(here.walls[side]), upper, lower);
                }
            }
            block.light = here.light;
            block.flags = here.lightFlag ? 0x80 : 0;
            block.triggerGroup = here.triggerGroup;
            block.lightEffectId = here.lightEffectId;
            block.effectId = here.effectId;
            // Bits 0 and 1 hold the damage class, bit 3 the no-fly mark and bits 4 to 7 the switch
            // sides. Class 2 with no-fly and switch sides 5 gives 2 + 8 + 80 = 90.
            block.triggerSides = uint8_t((here.damageClass & 3u) | (here.noFly ? 8u : 0u) |
                                         ((here.switchSides & 15u) << 4));
            // Every block field set above has to be in the key; one left out would let cells that
            // differ in it share a block.
            const BlockKey key{block.floorHeight, block.ceilingHeight, block.floorTexture, block.ceilingTexture,
                               block.light,       block.flags,         block.sides[0],     block.sides[1],
                               block.sides[2],    block.sides[3],      block.triggerGroup, block.lightEffectId,
                               block.triggerSides, block.effectId};
            auto found = blocks.find(key);
            if (found == blocks.end()) {
                // Grid entries are built from int16_t indices, so 32767 is the last usable block.
                if (p_level.blocks.size() >= 32768) {
                    return planFail(p_error, "the plan needs more than 32768 block types");
                }
                found = blocks.emplace(key, int16_t(p_level.blocks.size())).first;
                p_level.blocks.push_back(block);
            }
            p_level.grid[index] = found->second;
        }
    }
    // Groups are written in the order they were added, which keeps the group numbers stored in the
    // blocks valid.
    for (const std::vector<PlanEffect>& group : m_groups) {
        std::vector<gld_writer::Effect> effects;
        for (const PlanEffect& e : group) {
            effects.push_back({e.id, e.type, e.high, e.low, e.requiredKey});
        }
        p_level.groups.push_back(effects);
    }
    p_level.materials = materials.m_names;
    std::map<std::string, uint16_t> kinds;
    for (const PlanObject& object : m_objects) {
        // Kind 0 is the player start; named kinds count from 1 in the order first met, which is
        // why the size is taken after the push.
        uint16_t kind = 0;
        if (!object.kind.empty()) {
            auto found = kinds.find(object.kind);
            if (found == kinds.end()) {
                p_level.kinds.push_back(object.kind);
                found = kinds.emplace(object.kind, uint16_t(p_level.kinds.size())).first;
            }
            kind = found->second;
        }
        // Objects stand in the middle of their cell, the first coordinate from the column and the
        // second from the row. The mask keeps headings within a turn of 2048 units, so 2050
        // becomes 2.
        p_level.objects.push_back({kind, uint16_t(object.column * kPlanCellUnits + kPlanCellUnits / 2),
                                   uint16_t(object.row * kPlanCellUnits + kPlanCellUnits / 2),
                                   uint16_t(object.heading & 2047u), 0, object.tag});
    }
    return true;
}

bool LevelPlan::write(const std::string& p_path, std::string* p_error) const
{
    gld_writer::Level level;
    std::vector<uint8_t> file;
    // The file on disk is touched only after both the tables and the packed file have been made
    // without error.
    if (!build(level, p_error) || !gld_writer::levelFile(level, gld_writer::Packing::Greedy, file, p_error)) {
        return false;
    }
    return vek_writeFileReplacing(vek::String(p_path.c_str()), file.data(), file.size()) ||
           planFail(p_error, "cannot write " + p_path);
}

// Runs a full build, so the names come in the order of their material numbers; a failed build
// gives an empty list.
std::vector<std::string> LevelPlan::textures() const
{
    gld_writer::Level level;
    return build(level, nullptr) ? level.materials : std::vector<std::string>();
}

// Gives the cell beyond p_side if a player holding p_keys can walk there, else GLD_NO_CELL. A wall
// texture on either face of the shared edge blocks the way, so both cells are checked.
uint32_t LevelPlan::stepFrom(uint32_t p_cell, uint32_t p_side, uint32_t p_keys) const
{
    const uint32_t next = p_cell < GLD_GRID_CELLS ? gldNeighbourCell(p_cell, p_side) : GLD_NO_CELL;
    if (next == GLD_NO_CELL) {
        return GLD_NO_CELL;
    }
    const PlanCell& here = m_cells[p_cell];
    const PlanCell& there = m_cells[next];
    if (here.floor.empty() || there.floor.empty() || !here.walls[p_side].empty() ||
        !there.walls[gldOppositeDirection(p_side)].empty()) {
        return GLD_NO_CELL;
    }
    const PlanEffect* e = there.effectId != 0 ? effect(there.effectId) : nullptr;
    // Bit n - 1 of p_keys stands for key n, so key 3 needs bit value 4. A required key above 4
    // matches no pickup and keeps the door shut.
    if (e != nullptr && planIsDoorType(e->type) && e->requiredKey != 0 &&
        (e->requiredKey > 4 || (p_keys & (1u << (e->requiredKey - 1))) == 0)) {
        return GLD_NO_CELL;
    }
    const Extent extent = extentOf(*this, here);
    const Extent other = extentOf(*this, there);
    // The climb is judged at the best moment, from this cell's highest floor to the next one's
    // lowest, so a lift can carry the player up. Headroom is judged at the next cell's highest
    // floor. Drops of any depth are allowed.
    if (other.lowFloor > extent.highFloor + kPlanMaxStep || other.ceiling - other.highFloor < kPlanMinClearance) {
        return GLD_NO_CELL;
    }
    return next;
}

// The switch sits in a solid cell, which stepFrom can never enter, so it is tested from the open
// cell beside it. The switch bit must be on the face turned towards that cell.
bool LevelPlan::exitSwitchAcross(uint32_t p_cell, uint32_t p_side) const
{
    const uint32_t wall = p_cell < GLD_GRID_CELLS ? gldNeighbourCell(p_cell, p_side) : GLD_NO_CELL;
    if (wall == GLD_NO_CELL || m_cells[p_cell].floor.empty() || !m_cells[p_cell].walls[p_side].empty()) {
        return false;
    }
    const PlanCell& there = m_cells[wall];
    return there.floor.empty() && groupEffect(there.triggerGroup, PLAN_END_LEVEL) != nullptr &&
           (there.switchSides & (1u << gldOppositeDirection(p_side))) != 0;
}

uint32_t LevelPlan::teleportTarget(uint32_t p_cell) const
{
    const PlanEffect* e = p_cell < GLD_GRID_CELLS && m_cells[p_cell].effectId != 0 ? effect(m_cells[p_cell].effectId)
                                                                                    : nullptr;
    // A teleport keeps its target column in high and its row in low: high 5 and low 3 lead to row
    // 3, column 5. Targets off the grid or in solid cells count as no teleport.
    if (e == nullptr || e->type != PLAN_TELEPORT || e->high >= kPlanSide || e->low >= kPlanSide ||
        !isOpen(e->low, e->high)) {
        return GLD_NO_CELL;
    }
    return uint32_t(e->low) * kPlanSide + e->high;
}

namespace {

// Lies beyond any real state number, so it can mark states not yet visited.
constexpr uint32_t kNoState = 0xFFFFFFFFu;

}  // namespace

// Breadth-first search over states of cell * 16 + key set; cell 5 with keys 1 and 3 is 5 * 16 + 5
// = 85. p_from is both the visited mark and the way back. False means only that there is no start
// on an open cell; an exit that cannot be reached returns true with p_goal still kNoState.
bool LevelPlan::searchStates(std::vector<uint32_t>& p_from, bool p_toExit, uint32_t& p_goal,
                             uint32_t& p_exitSide) const
{
    p_from.assign(size_t(GLD_GRID_CELLS) * 16, kNoState);
    p_goal = kNoState;
    const PlanObject* start = nullptr;
    for (const PlanObject& object : m_objects) {
        if (object.kind.empty()) {
            start = &object;
            break;
        }
    }
    if (start == nullptr || !isOpen(start->row, start->column)) {
        return false;
    }
    std::vector<uint8_t> keyAt(GLD_GRID_CELLS, 0);
    for (const PlanObject& object : m_objects) {
        if (const uint8_t key = planKeyOfPickup(object.kind); key != 0 && object.row < kPlanSide &&
                                                              object.column < kPlanSide) {
            // Keys are merged as bits, so several keys in one cell are all picked up.
            keyAt[object.row * kPlanSide + object.column] |= uint8_t(1u << (key - 1));
        }
    }
    // States: cell x key set; the search keeps the way back to the start.
    const uint32_t first = (start->row * kPlanSide + start->column) * 16 + keyAt[start->row * kPlanSide + start->column];
    // The start is its own predecessor, which is where route stops walking back.
    p_from[first] = first;
    std::deque<uint32_t> queue{first};
    auto visit = [&](uint32_t p_state, uint32_t p_cell, uint32_t p_keys) {
        // Keys are taken on entering a cell. Coming back with a new key makes a new state, so the
        // search can return to a door that was locked before; with 16 key sets per cell it must
        // still end.
        const uint32_t next = p_cell * 16 + (p_keys | keyAt[p_cell]);
        if (p_from[next] == kNoState) {
            p_from[next] = p_state;
            queue.push_back(next);
        }
    };
    while (!queue.empty()) {
        const uint32_t state = queue.front();
        queue.pop_front();
        const uint32_t index = state / 16;
        const uint32_t keys = state % 16;
        for (uint32_t side = 0; side < 4; ++side) {
            if (p_toExit && exitSwitchAcross(index, side)) {
                p_goal = state;
                p_exitSide = side;
                return true;
            }
            const uint32_t next = stepFrom(index, side, keys);
            if (next == GLD_NO_CELL) {
                continue;
            }
            visit(state, next, keys);
            // The pad is recorded as the target's predecessor, so a route shows both cells.
            // Arriving by teleport does not set off a pad at the target; a pad works when stepped
            // on from a neighbouring cell.
            if (const uint32_t target = teleportTarget(next); target != GLD_NO_CELL) {
                visit(next * 16 + (keys | keyAt[next]), target, keys);
            }
        }
    }
    return true;
}

std::vector<bool> LevelPlan::reachableCells() const
{
    std::vector<uint32_t> from;
    uint32_t goal = 0;
    uint32_t side = 0;
    // Without an exit to stop at, the search runs until no new state is left. If there is no
    // start, the table stays unvisited and no cell is marked.
    searchStates(from, false, goal, side);
    std::vector<bool> reached(GLD_GRID_CELLS, false);
    // A cell counts as reached if it was entered with at least one of the 16 key sets.
    for (size_t state = 0; state < from.size(); ++state) {
        if (from[state] != kNoState) {
            reached[state / 16] = true;
        }
    }
    return reached;
}

bool LevelPlan::route(PlanRoute& p_route, std::string* p_error) const
{
    p_route = PlanRoute();
    std::vector<uint32_t> from;
    uint32_t goal = kNoState;
    uint32_t goalSide = 0;
    if (!searchStates(from, true, goal, goalSide)) {
        return planFail(p_error, "the plan has no player start on an open cell");
    }
    constexpr uint32_t kNone = kNoState;
    if (goal == kNone) {
        return planFail(p_error, "the exit cannot be reached from the start");
    }
    std::vector<uint32_t> states;
    // Follows the predecessors from the exit back to the start, so the list has to be reversed
    // afterwards.
    for (uint32_t state = goal;; state = from[state]) {
        states.push_back(state);
        if (from[state] == state) {
            break;
        }
    }
    std::reverse(states.begin(), states.end());
    uint32_t previous = kNone;
    for (uint32_t state : states) {
        const uint32_t index = state / 16;
        const uint32_t row = index / kPlanSide;
        const uint32_t column = index % kPlanSide;
        p_route.waypoints.push_back({row, column, 0});
        const PlanCell& here = m_cells[index];
        const PlanEffect* e = here.effectId != 0 ? effect(here.effectId) : nullptr;
        if (e != nullptr && planIsDoorType(e->type) && previous != kNone) {
            for (uint32_t side = 0; side < 4; ++side) {
                // The touched side is the one the player came in by. After a teleport the previous
                // cell is usually not a neighbour, and then no touch is recorded.
                if (gldNeighbourCell(index, side) == previous) {
                    p_route.touches.push_back({row, column, side});
                }
            }
        }
        for (const PlanObject& object : m_objects) {
            if (!object.kind.empty() && object.row == row && object.column == column) {
                p_route.pickups.push_back(object);
            }
        }
        previous = index;
    }
    const uint32_t last = goal / 16;
    // The neighbour surely exists, since exitSwitchAcross accepted this side. The switch is
    // touched last, on the face turned towards the final waypoint.
    const uint32_t exitCell = gldNeighbourCell(last, goalSide);
    p_route.touches.push_back({exitCell / kPlanSide, exitCell % kPlanSide, gldOppositeDirection(goalSide)});
    return true;
}

}  // namespace quorvantis::demo
