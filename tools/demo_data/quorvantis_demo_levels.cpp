// The twenty demo levels: level 1 laid out by hand, levels 2 to 20 grown
// from one fixed seed each (a chain of rooms joined by corridors with
// doors, a locked door and its key, a lift, a moving alcove, lights, a
// liquid pool, a damage floor, a room open to the sky, a return teleport,
// a room of enemies woken on entry, and the exit switch). Level 1 meets one
// weak enemy down its corridor; from level 2 on the enemies grow stronger
// and more numerous level by level, each room's in its far half facing the
// door the player comes in by, the fewest and weakest in the first room.
// Pickups lie in one-cell corridors and alcoves on the way, health and
// shields before the first fight. Each level holds its share of the
// campaign's credits: coins along the first room's north wall, in a closet
// off its west wall and in a vault behind a door that the key on the lift's
// ledge opens. Supply terminals are screens set in a wall, lit from the cell
// in front of them where they are used.
#include "game/level/quorvantis_gld_grid.h"
#include "tools/demo_data/quorvantis_demo_level_plan.h"
#include "tools/demo_data/quorvantis_demo_level_textures.h"
#include "tools/demo_data/quorvantis_demo_random.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace quorvantis::demo {

namespace {

constexpr int16_t kRoomHeight = 128;
// The light of every open cell: a few steps brighter than the darkest the
// levels allow, so that a blinking or linked light may dim it.
constexpr int8_t kRoomLight = int8_t(kPlanDarkestLight - 8);

// The light of the cell of level 1's first health pickup.
constexpr int8_t kFirstHealthLight = 20;
// The light of the cell in front of a supply terminal, which lights its
// screen: bright from across a room.
constexpr int8_t kTerminalLight = int8_t(kPlanDarkestLight - 24);

// The credits each level holds (levels 1 to 20): enough for a player who
// gathers most of them and buys a few supplies to buy the terminal's
// weapons one by one at the terminals of levels 3, 6, 9, 12 and 15, and
// the weapon boosts after that for one who gathers every credit.
constexpr uint32_t kLevelCredits[kDemoLevelCount] = {3600,  2900,  3900,  4200,  4500,  5600,  5900,
                                                     6200,  8300,  8800,  9300,  14200, 15000, 15800,
                                                     9000,  9500,  10000, 6000,  4000,  4000};
// The coins from the largest.
const char* const kCoinKinds[] = {"CRD4", "CRD3", "CRD2", "CRD1"};
constexpr uint32_t kCoinValues[] = {1000, 500, 200, 100};

// The enemy kinds from the weakest to the strongest, the two bosses last.
const char* const kEnemyLadder[] = {"CYB1", "EYE1", "TERM", "CYB2", "WALK", "KONG",
                                    "SKUL", "DEV1", "SPID", "ALN1", "DEV2", "ALN2"};
constexpr uint32_t kCommonKinds = 10;  // the ladder without the bosses

// Headings (2048ths of a turn): toward row + 1 and toward column - 1.
constexpr uint16_t kFacingSouth = 1024;
constexpr uint16_t kFacingWest = 512;

PlanCell openCell(uint32_t p_world, int16_t p_floor, int16_t p_height = kRoomHeight)
{
    PlanCell cell;
    cell.floorHeight = p_floor;
    cell.ceilingHeight = int16_t(p_floor + p_height);
    cell.floor = worldTexture(p_world, WORLD_FLOOR);
    cell.ceiling = worldTexture(p_world, WORLD_CEILING);
    cell.upper = worldTexture(p_world, WORLD_TRIM);
    cell.lower = worldTexture(p_world, WORLD_TRIM);
    cell.light = kRoomLight;
    return cell;
}

// Places coins worth p_amount (a multiple of 100) on the cells given, the
// largest first, one a cell; what is left over for want of cells.
uint32_t placeCoins(LevelPlan& p_plan, const std::vector<std::pair<uint32_t, uint32_t>>& p_cells, uint32_t p_amount)
{
    size_t next = 0;
    for (size_t k = 0; k < std::size(kCoinValues); ++k) {
        while (p_amount >= kCoinValues[k] && next < p_cells.size()) {
            p_plan.addObject(kCoinKinds[k], p_cells[next].first, p_cells[next].second);
            p_amount -= kCoinValues[k];
            ++next;
        }
    }
    return p_amount;
}

// A supply terminal of kind 1 set in the wall beside the open cell (row,
// column), across side p_side of it: a screen from the height of a desk to
// above the eye, facing that cell and lit by it. The terminal's cell opens
// only toward the cell in front, where it is used.
void wallTerminal(LevelPlan& p_plan, uint32_t p_world, uint32_t p_row, uint32_t p_column, uint32_t p_side)
{
    PlanCell& front = p_plan.cell(p_row, p_column);
    front.light = kTerminalLight;
    const int32_t dr = p_side == 1 ? 1 : p_side == 3 ? -1 : 0;
    const int32_t dc = p_side == 0 ? 1 : p_side == 2 ? -1 : 0;
    PlanCell terminal = openCell(p_world, int16_t(front.floorHeight + 32), 64);
    terminal.light = kTerminalLight;
    terminal.walls[gldOppositeDirection(p_side)] = worldTexture(p_world, WORLD_SCREEN);
    terminal.triggerGroup = p_plan.addGroup();
    p_plan.addEffect(terminal.triggerGroup, PLAN_TERMINAL, 1, 0);
    terminal.switchSides = uint8_t(1u << gldOppositeDirection(p_side));
    p_plan.cell(uint32_t(int32_t(p_row) + dr), uint32_t(int32_t(p_column) + dc)) = terminal;
}

// Level 1: the start room (8 columns x 10 rows), the corridor north with
// its step and the exit switch, and beside it the terminal in the east wall,
// the teleport pad, the damage floor, the sky yard with the green key and
// the locked closet.
LevelPlan firstLevel()
{
    const uint32_t world = 1;
    LevelPlan plan(worldTexture(world, WORLD_WALL));
    plan.room(100, 60, 10, 8, openCell(world, 0));
    plan.setStart(107, 63, 0);
    plan.addObject("HLTH", 105, 63);
    // The health pickup two cells ahead of the start stays dim, so that the
    // heads-up display's weapon panel reads its own colour over it.
    plan.cell(105, 63).light = kFirstHealthLight;
    plan.addObject("CRD1", 101, 61);
    // The corridor toward row - 1, one step of 16 up half way.
    plan.corridor(99, 63, 3, 5, 1, openCell(world, 0));
    plan.corridor(94, 63, 3, 5, 1, openCell(world, 16));
    plan.exitSwitch(89, 63, 1, kSwitchTexture);
    // Shields two cells past the health, then the one cyborg up the
    // corridor beyond the step, facing the start: in view from the start on,
    // in its shooting range once both pickups are taken.
    plan.addObject("SHLD", 103, 63);
    plan.addObject(kEnemyLadder[0], 92, 63, kFacingSouth);
    // The supply terminal in the east wall.
    wallTerminal(plan, world, 103, 67, 0);
    // The sky yard west of the room, through a two-cell opening.
    PlanCell yard = openCell(world, 0, 256);
    yard.ceiling = skyTexture(world);
    yard.sky = true;
    plan.room(101, 52, 6, 7, yard);
    plan.corridor(103, 59, 0, 1, 2, openCell(world, 0));
    plan.addObject("KEYG", 102, 54);
    plan.addObject("CRD3", 106, 52);
    // The teleport pad in the south-east corner, off the ways between the
    // start, the key, the closet and the exit: walking in carries the player
    // to the yard (column and row in the effect's two halves).
    PlanCell pad = openCell(world, 0);
    pad.floor = worldTexture(world, WORLD_PLATE);
    pad.triggerGroup = plan.addGroup();
    pad.effectId = uint8_t(plan.addEffect(pad.triggerGroup, PLAN_TELEPORT, 55, 105));
    plan.cell(109, 67) = pad;
    // The damage floor.
    PlanCell hazard = openCell(world, 0);
    hazard.floor = worldTexture(world, WORLD_HAZARD);
    hazard.damageClass = 1;
    plan.cell(108, 66) = hazard;
    // The closet behind the door that needs the green key.
    plan.room(111, 61, 3, 3, openCell(world, 0));
    plan.cell(110, 62) = openCell(world, 0);
    plan.door(110, 62, 1, PLAN_DOOR, worldTexture(world, WORLD_DOOR), kRoomHeight, 1);
    // Its coins: the level's credits but for the room's and the yard's.
    placeCoins(plan, {{112, 62}, {112, 61}, {112, 63}}, kLevelCredits[0] - 600);
    plan.addArea("start room", 100, 60, 10, 8);
    plan.addArea("corridor north of the start room", 90, 63, 10, 1);
    plan.addArea("sky yard", 101, 52, 6, 7);
    plan.addArea("closet south of the start room", 111, 61, 3, 3);
    return plan;
}

struct Room {
    uint32_t row;
    uint32_t column;
    uint32_t rows;
    uint32_t columns;
    int16_t floor;
};

uint32_t pick(Random& p_random, uint32_t p_low, uint32_t p_high)
{
    return p_low + p_random.nextBits() % (p_high - p_low + 1);
}

// Levels 2 to 20: rooms from west to east, each holding rows 60 to 63 so
// that a straight corridor joins neighbours.
LevelPlan grownLevel(uint32_t p_level)
{
    const uint32_t world = demoLevelWorld(p_level);
    Random random(0x51A7u + p_level * 7919u);
    LevelPlan plan(worldTexture(world, WORLD_WALL));
    const uint32_t count = 4 + p_level % 2;
    std::vector<Room> rooms;
    uint32_t column = 8;
    int16_t floor = 0;
    for (uint32_t k = 0; k < count; ++k) {
        Room room;
        room.rows = pick(random, 7, 11);
        room.columns = pick(random, 7, 10);
        room.row = 63 - pick(random, 3, room.rows - 1);
        room.column = column;
        room.floor = floor;
        rooms.push_back(room);
        PlanCell cell = openCell(world, floor);
        if (k == 2) {
            cell.ceiling = skyTexture(world);
            cell.sky = true;
            cell.ceilingHeight = int16_t(floor + 320);
        }
        plan.room(room.row, room.column, room.rows, room.columns, cell);
        column += room.columns + pick(random, 4, 6);
        floor = int16_t(floor + 16 * (int32_t(random.nextBits() % 3) - 1));
    }
    const uint16_t doorTypes[3] = {PLAN_DOOR, PLAN_DOOR2, PLAN_DOOR_DOWN};
    const uint8_t lockKey = uint8_t(1 + p_level % 4);
    uint16_t firstDoor = 0;
    std::vector<PlanTouch> doors;  // the door of the corridor east of room k
    for (uint32_t k = 0; k + 1 < count; ++k) {
        const Room& a = rooms[k];
        const Room& b = rooms[k + 1];
        const uint32_t row = 60 + random.nextBits() % 4;
        const uint32_t startColumn = a.column + a.columns;
        const uint32_t length = b.column - startColumn;
        const uint32_t half = length / 2;
        plan.corridor(row, startColumn, 0, half, 1, openCell(world, a.floor));
        plan.corridor(row, startColumn + half, 0, length - half, 1, openCell(world, b.floor));
        const uint32_t doorColumn = startColumn + half;
        const bool locked = k + 2 == count;
        const uint16_t id = plan.door(row, doorColumn, 0, doorTypes[(p_level + k) % 3],
                                      worldTexture(world, WORLD_DOOR), kRoomHeight, locked ? lockKey : 0);
        if (firstDoor == 0) {
            firstDoor = id;
        }
        doors.push_back({row, doorColumn, 0});
        // The corridor's light follows its door.
        const uint8_t lights = plan.addGroup();
        const uint16_t linked = plan.addEffect(lights, PLAN_LINKED_LIGHT, 12, id);
        for (uint32_t c = startColumn; c < startColumn + length; ++c) {
            if (c != doorColumn) {
                plan.cell(row, c).lightEffectId = uint8_t(linked);
            }
        }
    }
    // The key of the locked door, in a niche of the first room's north wall.
    const Room& first = rooms[0];
    const uint32_t nicheColumn = first.column + first.columns / 2;
    plan.corridor(first.row - 1, nicheColumn, 3, 2, 1, openCell(world, first.floor));
    static const char* const keyNames[4] = {"KEYG", "KEYY", "KEYR", "KEYB"};
    plan.addObject(keyNames[lockKey - 1], first.row - 2, nicheColumn);
    plan.setStart(first.row + first.rows - 2, first.column + 1, 0);
    // A lift in the second room's south-west corner up to a ledge with energy.
    const Room& second = rooms[1];
    const uint32_t ledgeRow = second.row + second.rows;
    plan.room(ledgeRow + 1, second.column, 2, 3, openCell(world, int16_t(second.floor + 64)));
    PlanCell lift = openCell(world, second.floor);
    lift.floor = worldTexture(world, WORLD_PLATE);
    lift.triggerGroup = plan.addGroup();
    lift.effectId = uint8_t(plan.addEffect(lift.triggerGroup, PLAN_LIFT_UP, 64, 200));
    lift.switchSides = 0x0F;
    lift.ceilingHeight = int16_t(second.floor + 64 + kRoomHeight);
    plan.cell(ledgeRow, second.column + 1) = lift;
    plan.addObject("NRG1", ledgeRow + 2, second.column + 1);
    // Blinking lights in the third room.
    const Room& third = rooms[2];
    const uint8_t blinking = plan.addGroup();
    const uint16_t blink = plan.addEffect(blinking, PLAN_BLINKING_LIGHT, uint16_t(uint8_t(kRoomLight - 16)), 25);
    for (uint32_t c = third.column; c < third.column + third.columns; ++c) {
        plan.cell(third.row, c).effectId = uint8_t(blink);
    }
    // A liquid pool, one step down, in the last room but one.
    const Room& pool = rooms[count - 2];
    PlanCell liquid = openCell(world, int16_t(pool.floor - 16), kRoomHeight + 16);
    liquid.floor = liquidTexture(p_level);
    for (uint32_t r = pool.row + pool.rows - 3; r < pool.row + pool.rows - 1; ++r) {
        for (uint32_t c = pool.column + 1; c < pool.column + pool.columns - 1; ++c) {
            plan.cell(r, c) = liquid;
        }
    }
    // An alcove in the second room's north wall whose far cell moves when
    // walked into: each level takes the next of the one-shot movers, the
    // crushing ceiling and the sinking lift.
    const uint16_t movers[5][2] = {{PLAN_CEIL_UP, 64}, {PLAN_FLOOR_UP, 24}, {PLAN_CEIL_DOWN, 48},
                                   {PLAN_FLOOR_DOWN, 24}, {PLAN_LIFT_DOWN, 24}};
    const uint32_t alcoveColumn = second.column + second.columns / 2;
    plan.corridor(second.row - 1, alcoveColumn, 3, 2, 1, openCell(world, second.floor));
    PlanCell mover = openCell(world, second.floor);
    mover.floor = worldTexture(world, WORLD_PLATE);
    mover.triggerGroup = plan.addGroup();
    const uint16_t* moverKind = movers[p_level % 5];
    mover.effectId = uint8_t(plan.addEffect(mover.triggerGroup, moverKind[0], moverKind[1], 100));
    plan.cell(second.row - 2, alcoveColumn) = mover;
    // A damage floor in an alcove of the first room's south wall, of the
    // three classes in turn.
    const uint32_t pitColumn = first.column + first.columns / 2 + 1;
    PlanCell hazard = openCell(world, first.floor);
    hazard.floor = worldTexture(world, WORLD_HAZARD);
    hazard.damageClass = uint8_t(1 + p_level % 3);
    plan.corridor(first.row + first.rows, pitColumn, 1, 2, 1, hazard);
    // A supply terminal in the second room's north wall at its east end,
    // every third level.
    if (p_level % 3 == 0) {
        wallTerminal(plan, world, second.row, second.column + second.columns - 1, 3);
    }
    // A pad in the last room's north-east corner, off the way in, that
    // carries the player back to the first room.
    const Room& last = rooms.back();
    PlanCell pad = openCell(world, last.floor);
    pad.floor = worldTexture(world, WORLD_PLATE);
    pad.triggerGroup = plan.addGroup();
    pad.effectId = uint8_t(plan.addEffect(pad.triggerGroup, PLAN_TELEPORT, uint16_t(first.column + 2),
                                          uint16_t(first.row + 1)));
    plan.cell(last.row, last.column + last.columns - 1) = pad;
    // The enemies of the fourth room sleep until the player steps past its
    // door, one cell on.
    const PlanTouch& wakeDoor = doors[2];
    PlanCell& wakeCell = plan.cell(wakeDoor.row, wakeDoor.column + 1);
    wakeCell.triggerGroup = plan.addGroup();
    const uint16_t wake = plan.addEffect(wakeCell.triggerGroup, PLAN_ACTIVE_ENEMY, 25, 0);
    // Pickups: shields and health in the corridor before the first fight,
    // west of its door; each room's own one in the corridor that leads in,
    // just past the door.
    static const char* const pickups[] = {"SHLD", "NRG1", "CRD1", "CRD2", "CRD3", "NRG2", "HLTH"};
    plan.addObject("SHLD", doors[0].row, rooms[0].column + rooms[0].columns);
    plan.addObject("HLTH", doors[0].row, doors[0].column - 1);
    for (uint32_t k = 1; k < count; ++k) {
        plan.addObject(pickups[(p_level + k) % 7], doors[k - 1].row, doors[k - 1].column + 1);
    }
    // Enemies: from level 2 to 20 the kinds climb the ladder and their
    // number grows; the first room holds the fewest, all of the level's
    // weakest kind. They stand in the far half of their room, on rows
    // around the one the player comes in by, facing him.
    const uint32_t step = (p_level - 2) * kCommonKinds / (kDemoLevelCount - 1);
    const uint32_t total = 2 + (p_level * 5 + 4) / 8;
    const uint32_t fighting = count - 1;
    for (uint32_t k = 1; k < count; ++k) {
        const Room& room = rooms[k];
        const uint32_t extra = total % fighting;
        const uint32_t inRoom = total / fighting + (k + extra >= count ? 1u : 0u);
        // Cells two apart from the room's east end westward, on rows
        // two apart around the row the player comes in by, inside a wedge
        // of half its distance from the room's west edge: the player at the
        // door has them all ahead.
        const uint32_t entry = doors[k - 1].row;
        const uint32_t top = room.row + 1;
        const uint32_t bottom = room.row + room.rows - 2;
        std::vector<std::pair<uint32_t, uint32_t>> cells;
        for (uint32_t column = room.column + room.columns - 2; column > room.column; column -= std::min(column, 2u)) {
            const uint32_t spread = (column - room.column + 1) / 2;
            cells.emplace_back(entry, column);
            for (uint32_t d = 2; d <= spread; d += 2) {
                if (entry >= top + d) {
                    cells.emplace_back(entry - d, column);
                }
                if (entry + d <= bottom) {
                    cells.emplace_back(entry + d, column);
                }
            }
        }
        for (uint32_t e = 0; e < inRoom; ++e) {
            const uint32_t rung = k == 1 ? step : std::min(kCommonKinds - 1, step + (k + e) % 2);
            const auto& [row, column] = cells[e % cells.size()];
            plan.addObject(kEnemyLadder[rung], row, column, kFacingWest, k == 3 ? uint8_t(wake) : uint8_t(0));
        }
    }
    if (p_level >= 17) {
        plan.addObject(kEnemyLadder[kCommonKinds + p_level % 2], doors.back().row, last.column + last.columns - 3,
                       kFacingWest);
    }
    // The exit switch in the east wall of the last room.
    plan.exitSwitch(62, last.column + last.columns, 2, kSwitchTexture);
    // The vault behind a door in the fourth room's south wall at its west
    // end, which the key on the lift's ledge opens.
    const Room& fourth = rooms[3];
    const uint8_t vaultKey = uint8_t(1 + (p_level + 1) % 4);
    const uint32_t vaultDoorRow = fourth.row + fourth.rows;
    plan.cell(vaultDoorRow, fourth.column + 1) = openCell(world, fourth.floor);
    plan.door(vaultDoorRow, fourth.column + 1, 1, PLAN_DOOR, worldTexture(world, WORLD_DOOR), kRoomHeight, vaultKey);
    plan.room(vaultDoorRow + 1, fourth.column, 3, 4, openCell(world, fourth.floor));
    plan.addObject(keyNames[vaultKey - 1], ledgeRow + 2, second.column + 2);
    // The closet behind a door in the first room's west wall, by its north
    // end.
    plan.cell(first.row + 1, first.column - 1) = openCell(world, first.floor);
    plan.door(first.row + 1, first.column - 1, 2, PLAN_DOOR, worldTexture(world, WORLD_DOOR), kRoomHeight);
    plan.room(first.row, first.column - 4, 3, 3, openCell(world, first.floor));
    // The level's credits: what the corridors' pickups leave, half in the
    // vault, three tenths in the closet, the rest along the first room's
    // north wall either side of the key's niche.
    uint32_t credits = kLevelCredits[p_level - 1];
    for (const PlanObject& object : plan.objects()) {
        for (size_t k = 0; k < std::size(kCoinKinds); ++k) {
            credits -= object.kind == kCoinKinds[k] ? std::min(credits, kCoinValues[k]) : 0;
        }
    }
    std::vector<std::pair<uint32_t, uint32_t>> vault;
    std::vector<std::pair<uint32_t, uint32_t>> closet;
    std::vector<std::pair<uint32_t, uint32_t>> wall;
    for (uint32_t r = 0; r < 3; ++r) {
        for (uint32_t c = 0; c < 4; ++c) {
            vault.emplace_back(vaultDoorRow + 1 + r, fourth.column + c);
        }
        for (uint32_t c = 0; c < 3; ++c) {
            closet.emplace_back(first.row + r, first.column - 4 + c);
        }
    }
    for (uint32_t c = first.column + 1; c + 1 < first.column + first.columns; ++c) {
        if (c != nicheColumn) {
            wall.emplace_back(first.row, c);
        }
    }
    const uint32_t inVault = credits / 200 * 100;
    const uint32_t inCloset = credits * 3 / 1000 * 100;
    uint32_t left = placeCoins(plan, vault, inVault);
    left = placeCoins(plan, closet, inCloset + left);
    placeCoins(plan, wall, credits - inVault - inCloset + left);
    // The places, as the level's table tells them.
    static const char* const ordinals[] = {"first", "second", "third", "fourth", "fifth"};
    for (uint32_t k = 0; k < count; ++k) {
        const Room& room = rooms[k];
        plan.addArea(std::string(ordinals[k]) + " room", room.row, room.column, room.rows, room.columns);
    }
    for (uint32_t k = 0; k + 1 < count; ++k) {
        const Room& a = rooms[k];
        plan.addArea("corridor from the " + std::string(ordinals[k]) + " room to the " + ordinals[k + 1],
                     doors[k].row, a.column + a.columns, 1, rooms[k + 1].column - a.column - a.columns);
    }
    plan.addArea("closet west of the first room", first.row, first.column - 4, 3, 3);
    plan.addArea("vault south of the fourth room", vaultDoorRow + 1, fourth.column, 3, 4);
    plan.addArea("ledge south of the second room", ledgeRow + 1, second.column, 2, 3);
    return plan;
}

}  // namespace

LevelPlan demoLevelPlan(uint32_t p_level)
{
    return p_level <= 1 ? firstLevel() : grownLevel(std::min(p_level, kDemoLevelCount));
}

}  // namespace quorvantis::demo
