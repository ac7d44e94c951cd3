/*
 * Paints the explored part of the level as a map that moves under a fixed player arrow.
 * drawAreaMap places the frame and legend and hands a pixel rectangle to drawLevelMap, which walks
 * the cells in view. For each explored open cell it fills the floor, then mapSideMark decides what
 * each of the four sides shows and drawMapSide paints it through MapPainter, which cuts it to the
 * map. The arrow comes last so that it lies on top.
 */
#include "game/scenery/quorvantis_area_map.h"

#include "game/interface/quorvantis_game_interface.h"
#include "game/level/quorvantis_gld_grid.h"
#include "game/level/quorvantis_gld_level.h"
#include "vek_common/rendering/vek_i_graphics_context.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quorvantis {

namespace {

constexpr float kMapCell = 18.0f;
constexpr float kMapDegrees = 0.017453292519943295f;

// The same numbers are passed to gldNeighbourCell, gldIsWallSide and gldOppositeDirection as
// directions, so they can't be renumbered here alone.
enum MapSideEnum : uint32_t { MAP_SIDE_EAST = 0, MAP_SIDE_SOUTH = 1, MAP_SIDE_WEST = 2, MAP_SIDE_NORTH = 3 };

// Filled rectangles cut to the map's rectangle.
class MapPainter {
public:
    MapPainter(vek::IGraphicsContext* p_context, const vek::Rect<float>& p_clip)
        : m_context(p_context),
          m_left(p_clip.x),
          m_top(p_clip.y),
          m_right(p_clip.x + p_clip.width),
          m_bottom(p_clip.y + p_clip.height)
    {
    }

    // Cuts the rectangle to the map by taking the inner edge on each side. With the map's left
    // edge at 100, a rectangle at x = 90 of width 18 is drawn from 100 to 108.
    void fill(float p_x, float p_y, float p_width, float p_height, const vek::ColorRGBA<float>& p_color) const
    {
        const float left = std::max(p_x, m_left);
        const float top = std::max(p_y, m_top);
        const float right = std::min(p_x + p_width, m_right);
        const float bottom = std::min(p_y + p_height, m_bottom);
        // Nothing is left when the rectangle lies outside the map or has no area; the negated
        // comparisons also stop NaN.
        if (!(right > left) || !(bottom > top)) {
            return;
        }
        vek::ColorRGBA<float> colour = p_color;
        m_context->cmdDraw2DRectColor(vek::Rect<float>(left, top, right - left, bottom - top), nullptr, nullptr,
                                      &colour, nullptr, 0.0f, 0);
    }

private:
    vek::IGraphicsContext* m_context;
    float m_left;
    float m_top;
    float m_right;
    float m_bottom;
};

// Matters only where the gap between two cells is shut: mapSideMark asks it to choose between door
// and wall, so a door standing open gets no door mark.
bool mapIsDoorEffect(const GLDMapBlock& p_block)
{
    if (p_block.effect == nullptr) {
        return false;
    }
    const uint32_t kind = p_block.effect->type;
    return kind == 3 || kind == 5 || kind == 6 || kind == 12;
}

// A block without a ceiling counts as infinitely high, so the minimum of two ceilings picks the
// real one, and two such blocks do not close the gap between them.
float mapCeilingOf(const GLDMapBlock& p_block)
{
    return p_block.ceilingMaterial >= 0 ? p_block.ceilingHeight : std::numeric_limits<float>::infinity();
}

// What one side of an explored open cell shows.
enum SideMarkEnum : uint32_t { SIDE_NOTHING, SIDE_WALL, SIDE_DOOR, SIDE_STEP, SIDE_OPENING };

// The order of the tests matters: a missing or closed neighbour is a wall whatever else holds,
// then sides drawn by the neighbour drop out, and only then are walls, the gap and the floor step
// examined.
SideMarkEnum mapSideMark(const uint64_t* p_explored, const GLDLevel& p_level, uint32_t p_cell, const GLDMapBlock& p_block,
                      uint32_t p_side)
{
    const uint32_t next = gldNeighbourCell(p_cell, p_side);
    const GLDMapBlock* neighbour = next != GLD_NO_CELL ? gldOpenBlock(p_level, next) : nullptr;
    if (neighbour == nullptr) {
        return SIDE_WALL;
    }
    const bool explored = isCellExplored(p_explored, next);
    // Two explored cells share this side, and the one that has it as its east or south side draws
    // it. An unexplored neighbour draws nothing, so its west or north side is still marked from
    // here.
    if (explored && (p_side == MAP_SIDE_WEST || p_side == MAP_SIDE_NORTH)) {
        return SIDE_NOTHING;
    }
    // A wall may be recorded on either of the two blocks, so both are asked, the neighbour about
    // its opposite side.
    if (gldIsWallSide(p_level, p_block, p_side) || gldIsWallSide(p_level, *neighbour, gldOppositeDirection(p_side))) {
        return SIDE_WALL;
    }
    // The opening reaches from the higher floor to the lower ceiling. Floors 0 and 32 with
    // ceilings 128 and 32 give 32 to 32, which is closed.
    const float floor = std::max(p_block.floorHeight, neighbour->floorHeight);
    const float ceiling = std::min(mapCeilingOf(p_block), mapCeilingOf(*neighbour));
    if (ceiling <= floor) {
        return mapIsDoorEffect(p_block) || mapIsDoorEffect(*neighbour) ? SIDE_DOOR : SIDE_WALL;
    }
    if (explored) {
        return std::fabs(p_block.floorHeight - neighbour->floorHeight) >= 1.0f ? SIDE_STEP : SIDE_NOTHING;
    }
    return SIDE_OPENING;
}

// Takes the cell's top left corner, its size p_c and the wall thickness p_t, all in pixels. Strips
// lie inside the cell against its edge, so the floor of the next cell, painted later, doesn't
// cover them. With size 18 and thickness 2, an east wall starts 16 pixels in and is 2 wide and 18
// high.
void drawMapSide(const MapPainter& p_painter, SideMarkEnum p_mark, uint32_t p_side, float p_x, float p_y, float p_c,
              float p_t)
{
    const bool across = p_side == MAP_SIDE_EAST || p_side == MAP_SIDE_WEST;
    const float stripX = p_side == MAP_SIDE_EAST ? p_x + p_c - p_t : p_x;
    const float stripY = p_side == MAP_SIDE_SOUTH ? p_y + p_c - p_t : p_y;
    switch (p_mark) {
    case SIDE_WALL:
    case SIDE_DOOR: {
        const vek::ColorRGBA<float>& colour = p_mark == SIDE_WALL ? kMapWallColor : kMapDoorColor;
        p_painter.fill(stripX, stripY, across ? p_t : p_c, across ? p_c : p_t, colour);
        break;
    }
    case SIDE_STEP:
        p_painter.fill(stripX, stripY, across ? 0.56f * p_t : p_c, across ? p_c : 0.56f * p_t, kMapStepColor);
        break;
    case SIDE_OPENING:
        // Two dashes placed evenly along the side, covering 0.12 to 0.42 and 0.58 to 0.88 of its
        // length.
        for (const float o : {0.12f * p_c, 0.58f * p_c}) {
            if (across) {
                p_painter.fill(stripX, stripY + o, 0.72f * p_t, 0.3f * p_c, kMapOpeningColor);
            } else {
                p_painter.fill(stripX + o, stripY, 0.3f * p_c, 0.72f * p_t, kMapOpeningColor);
            }
        }
        break;
    case SIDE_NOTHING:
        break;
    }
}

// Turns an edge of the view into a first or last grid index. A low edge is limited to 0 up to
// GLD_GRID_SIDE and a high edge to -1 up to GLD_GRID_SIDE - 1, so a view wholly off the grid gives
// an empty loop: edges -12.3 and -2.1 become 0 and -1. The limits are compared as floats because
// casting a value too large for int32_t is undefined.
int32_t mapVisibleCell(float p_value, bool p_low)
{
    const float cell = std::floor(p_value);
    if (p_low) {
        return cell > 0.0f ? (cell < float(GLD_GRID_SIDE) ? int32_t(cell) : int32_t(GLD_GRID_SIDE)) : 0;
    }
    const float last = float(GLD_GRID_SIDE - 1);
    return cell < last ? (cell >= 0.0f ? int32_t(cell) : -1) : int32_t(GLD_GRID_SIDE - 1);
}

}  // namespace

void drawLevelMap(const uint64_t* p_explored, vek::IGraphicsContext* p_context, const GLDLevel& p_level,
                  const vek::Vector3<float>& p_position, const vek::Rect<float>& p_rect, float p_yaw, float p_scale)
{
    const float c = kMapCell * p_scale;
    // The thickness has a lower limit so that walls stay visible on a small map: at scale 0.5 it
    // is 1.25 pixels, not 1.
    const float t = std::max(1.25f, 2.0f * p_scale);
    const float cx = p_rect.x + p_rect.width / 2.0f;
    const float cy = p_rect.y + p_rect.height / 2.0f;
    const float px = p_position.x;
    const float pz = p_position.z;
    const MapPainter painter(p_context, p_rect);
    painter.fill(p_rect.x, p_rect.y, p_rect.width, p_rect.height, kMapBackgroundColor);

    // The test on c also guards the divisions by it below.
    if (p_level.m_grid != nullptr && c > 0.0f) {
        const float halfWidth = p_rect.width / (2.0f * c);
        const float halfHeight = p_rect.height / (2.0f * c);
        const int32_t firstColumn = mapVisibleCell(px - halfWidth, true);
        const int32_t lastColumn = mapVisibleCell(px + halfWidth, false);
        const int32_t firstRow = mapVisibleCell(-pz - halfHeight, true);
        const int32_t lastRow = mapVisibleCell(halfHeight - pz, false);
        for (int32_t j = firstRow; j <= lastRow; ++j) {
            for (int32_t i = firstColumn; i <= lastColumn; ++i) {
                const uint32_t cell = uint32_t(j) * GLD_GRID_SIDE + uint32_t(i);
                const GLDMapBlock* block = gldOpenBlock(p_level, cell);
                if (block == nullptr || !isCellExplored(p_explored, cell)) {
                    continue;
                }
                // Offset from the player in cells, scaled to pixels around the centre. With px =
                // 10.5 and 18 pixel cells, column 10 starts 9 pixels left of the centre. Rows use
                // + pz because the player's row position is -pz.
                const float x = (float(i) - px) * c + cx;
                const float y = (float(j) + pz) * c + cy;
                painter.fill(x, y, c, c, kMapFloorColor);
                for (uint32_t side = 0; side < 4; ++side) {
                    drawMapSide(painter, mapSideMark(p_explored, p_level, cell, *block, side), side, x, y, c, t);
                }
            }
        }
    }

    // Screen y grows downwards, so heading 0 gives the direction (0, -1), up the map. A positive
    // yaw turns the arrow anticlockwise: 90 degrees points left.
    const float a = -p_yaw * kMapDegrees;
    const vek::Vector2<float> d(std::sin(a), -std::cos(a));
    const vek::Vector2<float> p(-d.y, d.x);
    const vek::Vector2<float> centre(cx, cy);
    const vek::Vector2<float> tip(cx + 9.0f * p_scale * d.x, cy + 9.0f * p_scale * d.y);
    const vek::Vector2<float> base(cx - 6.0f * p_scale * d.x, cy - 6.0f * p_scale * d.y);
    const vek::Vector2<float> left(base.x + 5.0f * p_scale * p.x, base.y + 5.0f * p_scale * p.y);
    const vek::Vector2<float> right(base.x - 5.0f * p_scale * p.x, base.y - 5.0f * p_scale * p.y);
    // The tail lines meet at the centre instead of at the base point, which gives the arrow a
    // notched back.
    const vek::Vector2<float> lines[4][2] = {{tip, left}, {tip, right}, {left, centre}, {centre, right}};
    for (const auto& line : lines) {
        p_context->cmdDraw2DLineColor(line[0], line[1], kStraightLineSkew, 0, nullptr, nullptr, kMapArrowColor,
                                      2.0f * p_scale, 0);
    }
}

void GameInterface::drawAreaMap(const uint64_t* p_explored, const GLDLevel& p_level,
                                const vek::Vector3<float>& p_position, float p_yaw)
{
    const float s = viewScale();
    // Shifts the canvas so that its right edge meets the right edge of the view. This comes before
    // any of the coordinates below are used.
    setLayout(s, m_viewWidth - kCanvasWidth * s, 0.0f);
    const vek::Rect<float> frame = rect(917, 19, 341, 244);
    if (m_mapFrame.isLoaded()) {
        drawScreenImageRegion(m_context, m_mapFrame, m_mapFrame.m_sourceRect, toPixels(frame));
    } else {
        drawPanel(frame, kCyan, 0.92f);
    }
    drawText(vek::String("AREA MAP"), rect(975, 32, 134, 19), 11.0f, TEXT_COLOR_CYAN, kPlaceLeft);
    drawText(vek::String("N"), rect(1167, 32, 18, 19), 11.0f, TEXT_COLOR_AMBER, kPlaceCenter);
    drawText(vek::String("M"), rect(1191, 32, 18, 19), 10.0f, TEXT_COLOR_GREY, kPlaceCenter);
    // drawLevelMap works in pixels, so it gets the converted rectangle together with the scale
    // that sizes its cells and arrow.
    drawLevelMap(p_explored, m_context, p_level, p_position, toPixels(rect(944, 63, 287, 156)), p_yaw, s);
    drawLine(point(966, 237), point(981, 237), kMapWallColor, 1.5f);
    drawText(vek::String("WALL"), rect(988, 229, 46, 17), 9.0f, TEXT_COLOR_WHITE, kPlaceLeft);
    drawLine(point(1035, 237), point(1050, 237), kMapDoorColor, 1.5f);
    drawText(vek::String("DOOR"), rect(1057, 229, 46, 17), 9.0f, TEXT_COLOR_AMBER, kPlaceLeft);
    // Two short lines with a gap repeat the broken mark that the map uses for openings.
    drawLine(point(1105, 237), point(1111, 237), kMapOpeningColor, 1.5f);
    drawLine(point(1114, 237), point(1120, 237), kMapOpeningColor, 1.5f);
    drawText(vek::String("UNEXPLORED"), rect(1127, 229, 88, 17), 9.0f, TEXT_COLOR_CYAN, kPlaceLeft);
}

}  // namespace quorvantis
