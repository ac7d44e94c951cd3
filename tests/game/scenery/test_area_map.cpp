// The area map over small levels written with the GLD writer: one table of
// cases (the grid's border, floors equal, 0.5 and 1 apart, openings into
// unexplored cells on every side, closed gaps with a door or a wall, no
// level, cutting at the map's rectangle) checked against the recorded
// rectangles and lines; then the frame, texts and legend of drawAreaMap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "game/level/vek_test_gld_level.h"
#include "game/scenery/quorvantis_area_map.h"
#include "game/vek_test_game_interface.h"
#include "vek_physics/vek_physics_initialize.h"

namespace test_area_map {

using vek_test::InterfaceDraw;
using Color = vek::ColorRGBA<float>;
using Rect = vek::Rect<float>;

// Blocks of the map levels.
enum MapBlock : int16_t { SOLID = 0, ROOM = 1, RAISED_ONE = 2, EAST_WALL = 3, DOOR_SHUT = 4, PANEL_SHUT = 5 };

// The blocks are pushed in the order of MapBlock, because a cell stores the index of its block and
// the cases write the enum's values into the cells. A new block needs its enum value and its push
// at the same position.
gld_writer::Level mapLevel()
{
    gld_writer::Level level;
    // Heights come in as whole numbers, so a floor half a unit higher cannot be asked for here;
    // the case that needs one sets it on the imported level.
    auto block = [](int16_t p_floor, int16_t p_ceiling, int16_t p_floorTexture) {
        gld_writer::Block b;
        b.floorHeight = p_floor;
        b.ceilingHeight = p_ceiling;
        b.floorTexture = p_floorTexture;
        b.ceilingTexture = p_floorTexture > 0 ? 2 : 0;
        // With -1 a side has no wall of its own. The wall lines expected around the rooms come
        // from solid neighbours or from the border of the grid.
        for (int32_t& side : b.sides) {
            side = -1;
        }
        return b;
    };
    level.blocks.push_back(block(0, 0, 0));
    level.blocks.push_back(block(0, 128, 1));
    level.blocks.push_back(block(1, 128, 1));
    gld_writer::Block walled = block(0, 128, 1);
    // Side 0 is the east one: the case with this block expects its wall at kC - kT from the cell's
    // left edge. The value 0 is the index of the single entry pushed into level.sides below.
    walled.sides[0] = 0;
    level.blocks.push_back(walled);
    // Kind 5 comes first so that it lands at index 4 (DOOR_SHUT) and kind 4 at index 5
    // (PANEL_SHUT). Swapping them would exchange the door line and the wall line of the closed gap
    // case.
    for (uint16_t type : {5, 4}) {
        gld_writer::Block shut = block(0, 0, 1);
        shut.effectId = uint8_t(type);
        // Groups are numbered from 1: the list is empty for the first block, which gives 1, and
        // the second gets 2. The number has to be taken before the block's own group is pushed at
        // the end of the loop.
        shut.triggerGroup = uint8_t(level.groups.size() + 1);
        level.blocks.push_back(shut);
        gld_writer::Effect effect;
        effect.id = type;
        effect.type = type;
        level.groups.push_back({effect});
    }
    gld_writer::Side wall;
    wall.wallTexture = 3;
    level.sides.push_back(wall);
    level.materials = {"FLOOR", "CEIL", "WALL"};
    return level;
}

struct Cell {
    uint32_t row, column;
};

// One row of the table, filled by position. A new field belongs at the end with a default value,
// as noLevel has, or every row must be changed.
struct MapCase {
    const char* name;
    // (row, column, block) of the open cells; the rest stay solid.
    std::vector<std::vector<int>> cells;
    // An open cell that is in the cells list but not here is an unexplored neighbour. The number
    // of floor fills must equal the size of this list, so a cell may be listed only once.
    std::vector<Cell> explored;
    // The player's cell (at its centre) or any position.
    float x, z;
    // Floor heights set after the import: (block, height).
    std::vector<std::pair<int, float>> floors;
    // Expected fills besides the background and the floors, by colour, as
    // rectangles relative to the player's cell's corner in cells (x, y, w, h
    // in units of c, plus t terms written out below).
    struct Mark {
        // Points at one of the map's own colour constants, so changing a colour there needs no
        // change in the table.
        const Color* color;
        float x, y, w, h;
    };
    // The order is free, but the entries of a case must differ: two equal ones would both match
    // the same draw and let an unexpected fill pass the count.
    std::vector<Mark> marks;
    bool noLevel = false;
};

constexpr float kC = 18.0f;  // cell size at scale 1
constexpr float kT = 2.0f;   // line thickness at scale 1
// The corner is away from the origin, so a rectangle placed without adding the map's corner fails.
const Rect kR(100.0f, 50.0f, 287.0f, 156.0f);

class AreaMapTest : public ::testing::Test {
protected:
    AreaMapTest()
    {
        m_view.setup()->m_physicsInitialize = &vek::physicsInitialize;
        EXPECT_EQ(m_view.setup()->physicsInitialize(), 1);
        vek_test::gldTextureRequests() = vek_test::GldTextureRequests();
        // The loader is a static setting shared by all levels. The previous one is kept for the
        // destructor, or later tests in the process would go on loading through the memory loader.
        m_previousLoader = GLDLevel::setTextureLoader(&vek_test::gldMemoryTextureLoader);
        m_textures.reset(vek_createObject<vek::IArrayOfObjects>());
        m_materials.reset(vek_createObject<vek::IArrayOfObjects>());
    }
    ~AreaMapTest() override { GLDLevel::setTextureLoader(m_previousLoader); }

    bool import(GLDLevel& p_level, const gld_writer::Level& p_data)
    {
        std::string error;
        const std::string file = m_folder.file("QRVS0006.GLD");
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
        // be used in a function that returns bool.
        EXPECT_TRUE(gld_writer::writeLevelFile(file, p_data, gld_writer::Packing::Greedy, &error)) << error;
        // Each import gets new arrays, so the textures and materials of an earlier case do not mix
        // with those of this one.
        m_textures.reset(vek_createObject<vek::IArrayOfObjects>());
        m_materials.reset(vek_createObject<vek::IArrayOfObjects>());
        return p_level.importFromFile(vek::String(file.c_str()), m_textures.get(), m_materials.get()) != 0;
    }

    // Declared first, so it is built before the folder and the object arrays and destroyed after
    // them.
    vek_test::GameInterfaceFixture m_view;
    vek_test::TemporaryDirectory m_folder;
    vek_test::Owned<vek::IArrayOfObjects> m_textures;
    vek_test::Owned<vek::IArrayOfObjects> m_materials;
    GLDTextureLoader m_previousLoader = nullptr;
};

// Colours are compared exactly, since the draws should carry the constants unchanged; positions
// are computed and need the tolerance of nearRect.
bool sameColor(const Color& p_a, const Color& p_b)
{
    return p_a.r == p_b.r && p_a.g == p_b.g && p_a.b == p_b.b && p_a.a == p_b.a;
}

bool nearRect(const Rect& p_a, const Rect& p_b)
{
    return std::fabs(p_a.x - p_b.x) < 1e-3f && std::fabs(p_a.y - p_b.y) < 1e-3f &&
           std::fabs(p_a.width - p_b.width) < 1e-3f && std::fabs(p_a.height - p_b.height) < 1e-3f;
}

// Of the colour only the red component is printed, so two colours with equal red look the same in
// a failure message.
std::string describe(const std::vector<InterfaceDraw>& p_fills)
{
    std::string text;
    for (const InterfaceDraw& d : p_fills) {
        text += "(" + std::to_string(d.m_rect.x) + ", " + std::to_string(d.m_rect.y) + ", " +
                std::to_string(d.m_rect.width) + ", " + std::to_string(d.m_rect.height) + " | " +
                std::to_string(d.m_color.r) + ") ";
    }
    return text;
}

TEST_F(AreaMapTest, CellsSidesAndCutsOfSmallLevels)
{
    // With kR the centre is (243.5, 128), and the player's position is always drawn there.
    const float cx = kR.x + kR.width / 2.0f;
    const float cy = kR.y + kR.height / 2.0f;
    // Corner of the player's cell when the player stands at its centre.
    const float x0 = cx - kC / 2.0f;
    // Half a cell is 9, so the corner is (234.5, 119). This holds only for cases whose player
    // stands at a cell's centre.
    const float y0 = cy - kC / 2.0f;
    using Mark = MapCase::Mark;
    // Row r has its centre at z = -(r + 0.5), so z = -20.5 is row 20, and x = 10.5 is column 10.
    // Lines lie inside their cell: an east wall starts at 18 - 2 = 16. The dashes of an opening
    // cover 2.16 to 7.56 and 10.44 to 15.84 of the 18 pixels, which leaves equal margins at both
    // ends.
    const std::vector<MapCase> cases = {
        {"column 127 walls its east side; equal floors show no line",
         {{20, 126, ROOM}, {20, 127, ROOM}},
         {{20, 126}, {20, 127}},
         127.5f,
         -20.5f,
         {},
         {// 127: north, east and south walls; 126: north, west, south.
          {&quorvantis::kMapWallColor, 0, 0, kC, kT},
          {&quorvantis::kMapWallColor, kC - kT, 0, kT, kC},
          {&quorvantis::kMapWallColor, 0, kC - kT, kC, kT},
          {&quorvantis::kMapWallColor, -kC, 0, kC, kT},
          {&quorvantis::kMapWallColor, -kC, 0, kT, kC},
          {&quorvantis::kMapWallColor, -kC, kC - kT, kC, kT}}},
        {"floors 1 apart show a step, drawn by the west cell",
         {{20, 10, ROOM}, {20, 11, RAISED_ONE}},
         {{20, 10}, {20, 11}},
         10.5f,
         -20.5f,
         {},
         {{&quorvantis::kMapStepColor, kC - kT, 0, 0.56f * kT, kC},
          {&quorvantis::kMapWallColor, 0, 0, kC, kT},
          {&quorvantis::kMapWallColor, 0, 0, kT, kC},
          {&quorvantis::kMapWallColor, 0, kC - kT, kC, kT},
          {&quorvantis::kMapWallColor, kC, 0, kC, kT},
          {&quorvantis::kMapWallColor, 2 * kC - kT, 0, kT, kC},
          {&quorvantis::kMapWallColor, kC, kC - kT, kC, kT}}},
        {"floors 0.5 apart show no line",
         {{20, 10, ROOM}, {20, 11, RAISED_ONE}},
         {{20, 10}, {20, 11}},
         10.5f,
         -20.5f,
         {{RAISED_ONE, 0.5f}},
         {{&quorvantis::kMapWallColor, 0, 0, kC, kT},
          {&quorvantis::kMapWallColor, 0, 0, kT, kC},
          {&quorvantis::kMapWallColor, 0, kC - kT, kC, kT},
          {&quorvantis::kMapWallColor, kC, 0, kC, kT},
          {&quorvantis::kMapWallColor, 2 * kC - kT, 0, kT, kC},
          {&quorvantis::kMapWallColor, kC, kC - kT, kC, kT}}},
        {"open unexplored neighbours west and north: two dashes each, once",
         {{20, 10, ROOM}, {20, 9, ROOM}, {19, 10, ROOM}},
         {{20, 10}},
         10.5f,
         -20.5f,
         {},
         {{&quorvantis::kMapWallColor, kC - kT, 0, kT, kC},
          {&quorvantis::kMapWallColor, 0, kC - kT, kC, kT},
          {&quorvantis::kMapOpeningColor, 0, 0.12f * kC, 0.72f * kT, 0.3f * kC},
          {&quorvantis::kMapOpeningColor, 0, 0.58f * kC, 0.72f * kT, 0.3f * kC},
          {&quorvantis::kMapOpeningColor, 0.12f * kC, 0, 0.3f * kC, 0.72f * kT},
          {&quorvantis::kMapOpeningColor, 0.58f * kC, 0, 0.3f * kC, 0.72f * kT}}},
        {"open unexplored neighbours east and south",
         {{20, 10, ROOM}, {20, 11, ROOM}, {21, 10, ROOM}},
         {{20, 10}},
         10.5f,
         -20.5f,
         {},
         {{&quorvantis::kMapWallColor, 0, 0, kT, kC},
          {&quorvantis::kMapWallColor, 0, 0, kC, kT},
          {&quorvantis::kMapOpeningColor, kC - kT, 0.12f * kC, 0.72f * kT, 0.3f * kC},
          {&quorvantis::kMapOpeningColor, kC - kT, 0.58f * kC, 0.72f * kT, 0.3f * kC},
          {&quorvantis::kMapOpeningColor, 0.12f * kC, kC - kT, 0.3f * kC, 0.72f * kT},
          {&quorvantis::kMapOpeningColor, 0.58f * kC, kC - kT, 0.3f * kC, 0.72f * kT}}},
        {"a wall edge on this side",
         {{20, 10, EAST_WALL}, {20, 11, ROOM}},
         {{20, 10}, {20, 11}},
         10.5f,
         -20.5f,
         {},
         {{&quorvantis::kMapWallColor, kC - kT, 0, kT, kC},
          {&quorvantis::kMapWallColor, 0, 0, kC, kT},
          {&quorvantis::kMapWallColor, 0, 0, kT, kC},
          {&quorvantis::kMapWallColor, 0, kC - kT, kC, kT},
          {&quorvantis::kMapWallColor, kC, 0, kC, kT},
          {&quorvantis::kMapWallColor, 2 * kC - kT, 0, kT, kC},
          {&quorvantis::kMapWallColor, kC, kC - kT, kC, kT}}},
        {"a closed gap at a door (kind 5) and at kind 4",
         {{20, 10, DOOR_SHUT}, {20, 11, ROOM}, {20, 12, PANEL_SHUT}},
         {{20, 11}},
         11.5f,
         -20.5f,
         {},
         {{&quorvantis::kMapDoorColor, 0, 0, kT, kC},
          {&quorvantis::kMapWallColor, kC - kT, 0, kT, kC},
          {&quorvantis::kMapWallColor, 0, 0, kC, kT},
          {&quorvantis::kMapWallColor, 0, kC - kT, kC, kT}}},
        {"no level: background and arrow", {}, {}, 10.5f, -20.5f, {}, {}, true},
    };
    for (const MapCase& c : cases) {
        SCOPED_TRACE(c.name);
        GLDLevel level;
        if (!c.noLevel) {
            gld_writer::Level data = mapLevel();
            for (const auto& cell : c.cells) {
                data.cell(uint32_t(cell[0]), uint32_t(cell[1])) = int16_t(cell[2]);
            }
            ASSERT_TRUE(import(level, data)) << m_view.setup().logText();
            for (const auto& floor : c.floors) {
                // The height belongs to the block, so it changes for every cell that uses this
                // block.
                level.m_blocks.m_data[floor.first].floorHeight = floor.second;
            }
        }
        uint64_t explored[quorvantis::kExploredCellWords] = {};
        for (const Cell& cell : c.explored) {
            // Cells are numbered row by row, 128 to a row: (20, 127) is 2687, and 2688 is already
            // (21, 0). That is why the east side of column 127 has a case of its own.
            quorvantis::markCellExplored(explored, cell.row * 128 + cell.column);
        }
        m_view.clear();
        quorvantis::drawLevelMap(explored, m_view.context(), level, vek::Vector3<float>(c.x, 0.0f, c.z), kR, 0.0f,
                                 1.0f);
        const std::vector<InterfaceDraw> fills = m_view.drawsOf(InterfaceDraw::FILL);
        ASSERT_FALSE(fills.empty());
        EXPECT_TRUE(nearRect(fills[0].m_rect, kR));
        EXPECT_TRUE(sameColor(fills[0].m_color, quorvantis::kMapBackgroundColor));
        std::vector<InterfaceDraw> rest;
        // Floors are only counted here; their rectangles are checked in the test of the cutting.
        size_t floors = 0;
        for (size_t k = 1; k < fills.size(); ++k) {
            if (sameColor(fills[k].m_color, quorvantis::kMapFloorColor)) {
                ++floors;
            } else {
                rest.push_back(fills[k]);
            }
        }
        EXPECT_EQ(floors, c.explored.size());
        // The equal count together with the search below means that each expected mark is drawn
        // once and nothing else is.
        ASSERT_EQ(rest.size(), c.marks.size()) << describe(rest);
        for (const Mark& mark : c.marks) {
            const Rect expected(x0 + mark.x, y0 + mark.y, mark.w, mark.h);
            const bool found = std::any_of(rest.begin(), rest.end(), [&](const InterfaceDraw& d) {
                return nearRect(d.m_rect, expected) && sameColor(d.m_color, *mark.color);
            });
            EXPECT_TRUE(found) << "missing (" << expected.x << ", " << expected.y << ", " << expected.width << ", "
                               << expected.height << ") in " << describe(rest);
        }
        const std::vector<InterfaceDraw> lines = m_view.drawsOf(InterfaceDraw::LINE);
        ASSERT_EQ(lines.size(), 4u);
        // Yaw 0 points up: the tip 9 above the centre.
        EXPECT_NEAR(lines[0].m_from.x, cx, 1e-4f);
        EXPECT_NEAR(lines[0].m_from.y, cy - 9.0f, 1e-4f);
        for (const InterfaceDraw& line : lines) {
            EXPECT_TRUE(sameColor(line.m_color, quorvantis::kMapArrowColor));
            EXPECT_FLOAT_EQ(line.m_thickness, 2.0f);
        }
    }
}

TEST_F(AreaMapTest, RectanglesAreCutToTheMapAndTheArrowTurns)
{
    gld_writer::Level data = mapLevel();
    // Fills rows 0 to 29 and columns 0 to 39, which reaches past the visible part on every side,
    // so only the map's rectangle limits what is drawn.
    data.fill(0, 0, 30, 40, ROOM);
    GLDLevel level;
    ASSERT_TRUE(import(level, data));
    uint64_t explored[quorvantis::kExploredCellWords] = {};
    for (uint32_t cell = 0; cell < 128 * 30; ++cell) {
        quorvantis::markCellExplored(explored, cell);
    }
    // Off the cell centres, at scale 1.5 and a quarter turn to the right.
    m_view.clear();
    quorvantis::drawLevelMap(explored, m_view.context(), level, vek::Vector3<float>(12.3f, 0.0f, -14.8f), kR, 90.0f,
                             1.5f);
    const std::vector<InterfaceDraw> fills = m_view.drawsOf(InterfaceDraw::FILL);
    size_t floors = 0;
    size_t cut = 0;
    for (const InterfaceDraw& d : fills) {
        EXPECT_GE(d.m_rect.x, kR.x - 1e-3f);
        EXPECT_GE(d.m_rect.y, kR.y - 1e-3f);
        EXPECT_LE(d.m_rect.x + d.m_rect.width, kR.x + kR.width + 1e-3f);
        EXPECT_LE(d.m_rect.y + d.m_rect.height, kR.y + kR.height + 1e-3f);
        // A cell wholly outside the map must give no fill at all, not one of zero or negative
        // size.
        EXPECT_GT(d.m_rect.width, 0.0f);
        EXPECT_GT(d.m_rect.height, 0.0f);
        if (sameColor(d.m_color, quorvantis::kMapFloorColor)) {
            ++floors;
            // The condition groups as (width short or height short) ? 1 : 0, so a corner cell cut
            // both ways counts once.
            cut += d.m_rect.width < 27.0f - 1e-3f || d.m_rect.height < 27.0f - 1e-3f ? 1 : 0;
        }
    }
    // Cells of 27 pixels: columns 6..17 and rows 11..17 reach into the map;
    // those of the outer columns and rows are cut.
    EXPECT_EQ(floors, 12u * 7u);
    // The map shows 287 / 27 = 10.63 cells across, from 6.985 to 17.615, so column 6 is a sliver
    // 0.4 pixels wide. Down it shows 11.91 to 17.69. The rim of 12 x 7 cells is two rows of 12 and
    // two columns of the 5 rows between, 34 in all.
    EXPECT_EQ(cut, 12u * 2u + 5u * 2u);
    const std::vector<InterfaceDraw> lines = m_view.drawsOf(InterfaceDraw::LINE);
    ASSERT_EQ(lines.size(), 4u);
    const float cx = kR.x + kR.width / 2.0f;
    const float cy = kR.y + kR.height / 2.0f;
    // At yaw 90 the arrow points to the map's left (-x), 9 * 1.5 from the
    // centre.
    EXPECT_NEAR(lines[0].m_from.x, cx - 13.5f, 1e-3f);
    EXPECT_NEAR(lines[0].m_from.y, cy, 1e-3f);
    EXPECT_FLOAT_EQ(lines[0].m_thickness, 3.0f);
}

TEST_F(AreaMapTest, FrameTitleAndLegendAnchoredTopRight)
{
    vek_test::TemporaryDirectory data("vek_map");
    m_view.initialize(data.directory());
    GLDLevel level;
    uint64_t explored[quorvantis::kExploredCellWords] = {};
    struct View {
        float width, height, scale, offset;
    };
    // The four rows fit a layout of 1280 x 720: the scale is the smaller of width / 1280 and
    // height / 720, and the offset is what remains on the left, such as 1920 - 1280 = 640. The 640
    // wide view gets 0.5 and leaves its spare height below.
    for (const View& view : {View{1280, 720, 1.0f, 0.0f}, View{1920, 720, 1.0f, 640.0f}, View{640, 720, 0.5f, 0.0f},
                             View{1920, 1080, 1.5f, 0.0f}}) {
        SCOPED_TRACE(std::to_string(int(view.width)) + " x " + std::to_string(int(view.height)));
        m_view.gi().m_viewWidth = view.width;
        m_view.gi().m_viewHeight = view.height;
        m_view.clear();
        m_view.gi().drawAreaMap(explored, level, vek::Vector3<float>(3.5f, 0.0f, -4.5f), 0.0f);
        EXPECT_FLOAT_EQ(m_view.gi().m_scale, view.scale);
        EXPECT_FLOAT_EQ(m_view.gi().m_offsetX, view.offset);
        EXPECT_FLOAT_EQ(m_view.gi().m_offsetY, 0.0f);
        const auto px = [&](float p_x, float p_y, float p_w, float p_h) {
            return Rect(view.offset + view.scale * p_x, view.scale * p_y, view.scale * p_w, view.scale * p_h);
        };
        const std::vector<InterfaceDraw> draws = m_view.draws();
        // Without a frame picture: the panel, cut corners and all.
        const std::vector<InterfaceDraw> fills = m_view.drawsOf(InterfaceDraw::FILL);
        ASSERT_GE(fills.size(), 5u);
        // The panel is 244 high from y = 19. Its first fill leaves out 12 at the top and at the
        // bottom for the cut corners, so it runs from 31 to 251.
        EXPECT_TRUE(nearRect(fills[0].m_rect, px(917, 19 + 12, 341, 244 - 24))) << describe(fills);
        const auto background = std::find_if(fills.begin(), fills.end(), [](const InterfaceDraw& d) {
            return sameColor(d.m_color, quorvantis::kMapBackgroundColor);
        });
        // Stops the test before the iterator is dereferenced when no fill has the background
        // colour.
        ASSERT_NE(background, fills.end());
        EXPECT_TRUE(nearRect(background->m_rect, px(944, 63, 287, 156)));
        struct Text {
            const char* text;
            uint32_t color;
            Rect box;
        };
        for (const Text& t : {Text{"AREA MAP", 2, px(975, 32, 134, 19)}, Text{"N", 3, px(1167, 32, 18, 19)},
                              Text{"M", 1, px(1191, 32, 18, 19)}, Text{"WALL", 0, px(988, 229, 46, 17)},
                              Text{"DOOR", 3, px(1057, 229, 46, 17)}, Text{"UNEXPLORED", 2, px(1127, 229, 88, 17)}}) {
            const InterfaceDraw* text = m_view.findText(draws, t.text);
            ASSERT_NE(text, nullptr) << t.text;
            EXPECT_EQ(m_view.textColorOf(*text), int(t.color)) << t.text;
        }
        // The legend's samples: four lines on y = 237 after the map's arrow.
        const std::vector<InterfaceDraw> lines = m_view.drawsOf(InterfaceDraw::LINE);
        ASSERT_GE(lines.size(), 4u);
        // Takes the last four lines, so the legend must stay the last thing in drawAreaMap that
        // draws lines.
        const std::vector<InterfaceDraw> legend(lines.end() - 4, lines.end());
        const Color* colours[4] = {&quorvantis::kMapWallColor, &quorvantis::kMapDoorColor,
                                   &quorvantis::kMapOpeningColor, &quorvantis::kMapOpeningColor};
        // One line each for the wall and the door, then two short dashes for the opening. In the
        // 1920 x 720 view the first starts at 640 + 966 = 1606; at scale 0.5 the second starts at
        // 517.5 and y is 118.5.
        const float starts[4] = {966, 1035, 1105, 1114};
        for (int k = 0; k < 4; ++k) {
            EXPECT_TRUE(sameColor(legend[k].m_color, *colours[k])) << k;
            EXPECT_NEAR(legend[k].m_from.x, view.offset + view.scale * starts[k], 1e-3f) << k;
            EXPECT_NEAR(legend[k].m_from.y, view.scale * 237.0f, 1e-3f) << k;
        }
    }
}

}  // namespace test_area_map
