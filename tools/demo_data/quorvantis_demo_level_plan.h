// A level plan: the cells of a 128 x 128 level (rooms, corridors, their
// floor and ceiling heights, one texture per surface), its effects in
// trigger groups, switch bits and placed objects. The plan writes the GLD
// level file and gives the level's route from the start to the exit: the
// cells to walk through, the pickups met on the way and the switches and
// doors to touch. Heights are file units (64 per cell); cells are (row,
// column); sides and directions are 0 column + 1, 1 row + 1, 2 column - 1,
// 3 row - 1.
#ifndef TOOLS_DEMO_DATA_QUORVANTIS_DEMO_LEVEL_PLAN_H
#define TOOLS_DEMO_DATA_QUORVANTIS_DEMO_LEVEL_PLAN_H

#include "quorvantis_gld_writer.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quorvantis::demo {

inline constexpr uint32_t kPlanSide = 128;
inline constexpr int16_t kPlanCellUnits = 64;
// The highest floor step the route climbs without a lift.
inline constexpr int16_t kPlanMaxStep = 24;
// The least clear height the route passes through.
inline constexpr int16_t kPlanMinClearance = 64;
// A cell's light value adds to the fog depth of what stands in it (larger
// is darker; 31 is fog at arm's length). The darkest value an open cell the
// player reaches may show: an enemy across a room (16 cells) still shows at
// half brightness.
inline constexpr int32_t kPlanDarkestLight = 0;

// The effect types the plans use (the level's effect type numbers).
enum PlanEffectType : uint16_t {
    PLAN_CEIL_UP = 1,
    PLAN_FLOOR_UP = 2,
    PLAN_CEIL_DOWN = 3,
    PLAN_FLOOR_DOWN = 4,
    PLAN_DOOR = 5,
    PLAN_DOOR2 = 6,
    PLAN_LIFT_UP = 7,
    PLAN_LIFT_DOWN = 8,
    PLAN_TERMINAL = 11,
    PLAN_DOOR_DOWN = 12,
    PLAN_LINKED_LIGHT = 13,
    PLAN_END_LEVEL = 14,
    PLAN_TELEPORT = 15,
    PLAN_BLINKING_LIGHT = 16,
    PLAN_ACTIVE_ENEMY = 17,
};

// One cell. A cell without a floor texture is solid: it shows its walls
// toward the open cells around it, from the lowest of their floors to the
// highest of their ceilings (the plan fits its heights), with the plan's
// wall texture on every side whose own wall texture is empty.
struct PlanCell {
    int16_t floorHeight = 0;
    int16_t ceilingHeight = 128;
    std::string floor;    // floor texture; empty: solid
    std::string ceiling;  // ceiling texture, or the sky texture when sky is set; empty: none
    bool sky = false;
    std::array<std::string, 4> walls;  // the middle wall of each side; empty: none
    std::string upper;                 // the wall up to a higher neighbouring ceiling
    std::string lower;                 // the wall down to a lower neighbouring floor
    int8_t light = 0;
    bool lightFlag = false;
    uint8_t triggerGroup = 0;
    uint8_t effectId = 0;
    uint8_t lightEffectId = 0;
    uint8_t damageClass = 0;  // 0 to 3
    uint8_t switchSides = 0;  // bit i: a switch on side i
    bool noFly = false;
};

struct PlanEffect {
    uint16_t id = 0;
    uint16_t type = 0;
    uint16_t high = 0;
    uint16_t low = 0;
    uint8_t requiredKey = 0;  // 1 green, 2 yellow, 3 red, 4 blue
};

struct PlanObject {
    std::string kind;  // empty: the player start
    uint32_t row = 0;
    uint32_t column = 0;
    uint16_t heading = 0;  // 2048ths of a turn; 0 faces row - 1
    uint8_t tag = 0;       // an enemy's wake tag: the id of the active-enemy effect that wakes it
};

// A named part of the level (a room, a yard, a corridor) by which its
// places are told in words.
struct PlanArea {
    std::string name;  // "first room", "sky yard", ...
    uint32_t row = 0;
    uint32_t column = 0;
    uint32_t rows = 0;
    uint32_t columns = 0;
};

// A cell and a side of it.
struct PlanTouch {
    uint32_t row = 0;
    uint32_t column = 0;
    uint32_t side = 0;
};

// The way from the start to the exit: the cells walked through in order
// (start first, the cell in front of the exit switch last), the pickups
// whose cells lie on it (kind name and cell, in walking order) and the
// sides touched on the way (doors as they are met, the exit switch last).
struct PlanRoute {
    std::vector<PlanTouch> waypoints;  // side unused
    std::vector<PlanObject> pickups;
    std::vector<PlanTouch> touches;
};

class LevelPlan {
public:
    // p_wallTexture: the walls of solid cells that name none.
    explicit LevelPlan(std::string p_wallTexture);

    PlanCell& cell(uint32_t p_row, uint32_t p_column);
    const PlanCell& cell(uint32_t p_row, uint32_t p_column) const;
    bool isOpen(uint32_t p_row, uint32_t p_column) const;

    // Sets the rows x columns cells from (row, column) to p_cell.
    void room(uint32_t p_row, uint32_t p_column, uint32_t p_rows, uint32_t p_columns, const PlanCell& p_cell);
    // p_length cells from (row, column) in direction p_direction, p_width
    // wide (toward the larger row or column).
    void corridor(uint32_t p_row, uint32_t p_column, uint32_t p_direction, uint32_t p_length, uint32_t p_width,
                  const PlanCell& p_cell);

    // A new, empty trigger group; its number (1, 2, ...).
    uint8_t addGroup();
    // Adds an effect to a group with the next free id (1, 2, ...); its id.
    uint16_t addEffect(uint8_t p_group, uint16_t p_type, uint16_t p_high, uint16_t p_low, uint8_t p_requiredKey = 0);
    const PlanEffect* effect(uint16_t p_id) const;
    // The first effect of type p_type in group p_group, or null.
    const PlanEffect* groupEffect(uint8_t p_group, uint16_t p_type) const;
    const std::vector<std::vector<PlanEffect>>& groups() const { return m_groups; }

    // A closed door of type 5, 6 or 12 in an open cell: the cell shuts, its
    // group opens it by the clear height given, and both sides across
    // p_direction carry the switch bit. Its effect id.
    uint16_t door(uint32_t p_row, uint32_t p_column, uint32_t p_direction, uint16_t p_type,
                  const std::string& p_texture, int16_t p_openHeight, uint8_t p_requiredKey = 0);
    // A switch on side p_side of a solid cell whose group ends the level.
    void exitSwitch(uint32_t p_row, uint32_t p_column, uint32_t p_side, const std::string& p_texture);

    // Names the rows x columns cells from (row, column); an earlier area
    // keeps the cells it shares with a later one.
    void addArea(const std::string& p_name, uint32_t p_row, uint32_t p_column, uint32_t p_rows, uint32_t p_columns);
    const std::vector<PlanArea>& areas() const { return m_areas; }

    void setStart(uint32_t p_row, uint32_t p_column, uint16_t p_heading);
    void addObject(const std::string& p_kind, uint32_t p_row, uint32_t p_column, uint16_t p_heading = 0,
                   uint8_t p_tag = 0);
    const std::vector<PlanObject>& objects() const { return m_objects; }

    // The level as the GLD writer takes it; false, p_error set, when the
    // plan cannot be stored (too many block types, names too long).
    bool build(gld_writer::Level& p_level, std::string* p_error) const;
    // The level file, written beside p_path and renamed over it: a failure
    // keeps the file that was there.
    bool write(const std::string& p_path, std::string* p_error) const;

    // The cell a walk enters from cell p_cell (row * 128 + column) through
    // side p_side holding the keys p_keys (bit k: key k + 1): none
    // (GLD_GRID_CELLS) for a wall on either side, a solid cell, a step up
    // beyond the limit, too little clear height or a door locked to them.
    uint32_t stepFrom(uint32_t p_cell, uint32_t p_side, uint32_t p_keys) const;
    // Whether a walk in the open cell p_cell presses the exit switch across
    // side p_side (a solid cell whose group ends the level, switched there).
    bool exitSwitchAcross(uint32_t p_cell, uint32_t p_side) const;
    // The cell a teleport pad at p_cell carries the walk to, or none.
    uint32_t teleportTarget(uint32_t p_cell) const;

    // The route from the start to the exit switch through open cells,
    // opened doors (a locked one only once its key's pickup was reached),
    // lifts and teleports; false with the reason when there is none.
    bool route(PlanRoute& p_route, std::string* p_error) const;
    // The cells a walk from the start reaches, keys picked up on the way
    // (the same steps as the route's), by row * 128 + column.
    std::vector<bool> reachableCells() const;

    // The darkest light value the cell shows: a blinking light at its
    // dimmer state, a linked light at the end of its travel that darkens.
    int32_t dimmestLight(const PlanCell& p_cell) const;

    // The texture names the level's materials will hold, in material order.
    std::vector<std::string> textures() const;

private:
    // Breadth-first over the states (cell x keys held) from the start, the
    // state each came from in p_from (16 per cell); with p_toExit it stops
    // at the first state beside the exit switch (p_goal, p_exitSide). False
    // when there is no start on an open cell.
    bool searchStates(std::vector<uint32_t>& p_from, bool p_toExit, uint32_t& p_goal, uint32_t& p_exitSide) const;

    std::string m_wallTexture;
    std::vector<PlanCell> m_cells;
    std::vector<std::vector<PlanEffect>> m_groups;
    std::vector<PlanObject> m_objects;
    std::vector<PlanArea> m_areas;
    uint16_t m_nextEffectId = 1;
};

// Sets *p_error (when given) to p_text; false.
bool planFail(std::string* p_error, const std::string& p_text);
// The key a pickup kind gives (1 green, 2 yellow, 3 red, 4 blue), 0 none.
uint8_t planKeyOfPickup(const std::string& p_kind);
// Whether an effect type is one of the doors.
bool planIsDoorType(uint16_t p_type);

// The demo levels: number 1 to 20 (file "gfx/QRVS%04u.GLD", number + 5).
LevelPlan demoLevelPlan(uint32_t p_level);
inline constexpr uint32_t kDemoLevelCount = 20;
// The world of a level (1 to 4, five levels each).
inline uint32_t demoLevelWorld(uint32_t p_level)
{
    return (p_level - 1) / 5 + 1;
}

}  // namespace quorvantis::demo

#endif
