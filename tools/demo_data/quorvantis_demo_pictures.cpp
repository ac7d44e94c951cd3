// The demo pictures: the two intro screens, the title background, a loading
// screen per world, the ending, the interface frames, the weapon
// thumbnails, the lettering atlas and the window icon.
#include "game/interface/quorvantis_lettering.h"
#include "game/shell/quorvantis_game_state.h"
#include "tools/demo_data/quorvantis_demo_canvas.h"
#include "tools/demo_data/quorvantis_demo_data.h"
#include "tools/demo_data/quorvantis_demo_layout.h"
#include "tools/demo_data/quorvantis_demo_lettering.h"
#include "tools/demo_data/quorvantis_demo_random.h"

#include <cmath>
#include <string>

namespace quorvantis::demo {

namespace {

constexpr float kWidth = float(kScreenWidth);
constexpr float kHeight = float(kScreenHeight);
constexpr float kPi = 3.14159265f;

using Painter = std::function<bool(Canvas&, Lettering&)>;

// A writer that paints a picture of the size and saves it.
DemoFile picture(const std::string& p_path, uint32_t p_width, uint32_t p_height, Painter p_paint)
{
    // Nothing is painted until this function is called, so the size and the painter are captured
    // by value.
    return DemoFile{p_path, [p_width, p_height, p_paint](const std::string& p_file, Lettering& p_lettering) {
                        Canvas canvas(p_width, p_height);
                        // A painter that returns false stops here, and the unfinished canvas is
                        // not saved.
                        return p_paint(canvas, p_lettering) && canvas.savePng(p_file);
                    }};
}

// Text with a dark drop shadow.
bool shadowedText(Canvas& p_canvas, Lettering& p_lettering, float p_baseline, const std::string& p_text, float p_size,
                  const Color& p_color)
{
    // The shadow's distance grows with the text but stays at 2 pixels or more: size 120 gives 5,
    // and sizes up to 48 give 2.
    const float offset = std::max(2.0f, p_size / 24.0f);
    // The shadow has to be drawn first so that the coloured text covers it.
    return p_lettering.drawCentered(p_canvas, kWidth / 2.0f + offset, p_baseline + offset, p_text, p_size,
                                    rgb(0x000000, 0.6f)) &&
           p_lettering.drawCentered(p_canvas, kWidth / 2.0f, p_baseline, p_text, p_size, p_color);
}

// Each star takes four draws from the generator, in a fixed order. Adding, removing or reordering
// a draw therefore moves the stars that follow. Call it before the scenery, which is meant to
// paint over the stars.
void starField(Canvas& p_canvas, uint32_t p_seed, float p_bottom, uint32_t p_count)
{
    Random random(p_seed);
    for (uint32_t i = 0; i < p_count; ++i) {
        const float x = random.range(0.0f, kWidth);
        const float y = random.range(0.0f, p_bottom);
        // One draw per statement: the order of a call's arguments is the
        // compiler's.
        const float radius = random.range(0.6f, 1.8f);
        const float alpha = random.range(0.3f, 0.9f);
        p_canvas.fillDisc(x, y, radius, rgb(0xFFFFFF, alpha));
    }
}

// A ridge of hills from the left edge to the right edge, down to p_bottom.
void ridge(Canvas& p_canvas, uint32_t p_seed, float p_base, float p_amplitude, float p_step, float p_bottom,
           const Color& p_color)
{
    Random random(p_seed);
    std::vector<Point> points;
    // The points begin one step left of the canvas and end beyond its right edge, even when p_step
    // does not divide the width. The polygon's upright sides thus fall outside the picture.
    for (float x = -p_step; x <= kWidth + p_step; x += p_step) {
        points.push_back({x, p_base - random.next() * p_amplitude});
    }
    // These two corners close the shape along the bottom, from right to left, continuing the
    // direction of the crest.
    points.push_back({kWidth + p_step, p_bottom});
    points.push_back({-p_step, p_bottom});
    p_canvas.fillPolygon(points, p_color);
}

// The framework's mark: rings around a hexagon carrying a V, at p_scale of
// its full size (an outer radius of 150 pixels).
void frameworkMark(Canvas& p_canvas, float p_cx, float p_cy, float p_scale)
{
    const float s = p_scale;
    p_canvas.fillRing(p_cx, p_cy, 132.0f * s, 150.0f * s, rgb(0x4F7FBF));
    p_canvas.fillRing(p_cx, p_cy, 104.0f * s, 112.0f * s, rgb(0x9CC4F0, 0.8f));
    std::vector<Point> hexagon;
    for (int i = 0; i < 6; ++i) {
        // Starting at 30 degrees and going on in steps of 60 puts corners at 90 and 270 degrees,
        // so the hexagon stands on a point. Its radius of 92 keeps it inside the inner ring, which
        // begins at 104.
        const float angle = kPi / 6.0f + float(i) * kPi / 3.0f;
        hexagon.push_back({p_cx + 92.0f * s * std::cos(angle), p_cy + 92.0f * s * std::sin(angle)});
    }
    p_canvas.fillPolygon(hexagon, rgb(0x18305C));
    // Offsets from the centre at full size, with y pointing down, in order around the outline. The
    // upper outer corners are about 79.6 from the centre, just under the hexagon's smallest half
    // width of 92 * cos(30 degrees), about 79.7. A larger V could stick out.
    std::vector<Point> v = {{-62, -50}, {-34, -50}, {0, 28}, {34, -50}, {62, -50}, {12, 62}, {-12, 62}};
    for (Point& point : v) {
        point = {p_cx + point.x * s, p_cy + point.y * s};
    }
    p_canvas.fillPolygon(v, rgb(0xE8F0FF));
}

bool introFramework(Canvas& p_canvas, Lettering& p_lettering)
{
    p_canvas.verticalGradient(0.0f, kHeight, {rgb(0x03060F), rgb(0x10224A), rgb(0x03060F)});
    starField(p_canvas, 11, kHeight, 160);
    frameworkMark(p_canvas, kWidth / 2.0f, 270.0f, 1.0f);
    // The texts are chained with &&, so the first one that fails ends the painting and picture()
    // saves nothing. The other painters with text report failure in the same way.
    return shadowedText(p_canvas, p_lettering, 520.0f, "VELDMORRICK", 76.0f, rgb(0xEAF2FF)) &&
           shadowedText(p_canvas, p_lettering, 570.0f, "FRAMEWORK", 34.0f, rgb(0x8FB8E8)) &&
           p_lettering.draw(p_canvas, 900.0f, 690.0f, "ENGINE DEMO DATA", 20.0f, rgb(0x5F7FA8));
}

bool introAmiga(Canvas& p_canvas, Lettering& p_lettering)
{
    p_canvas.clear(rgb(0x000000));
    // Bars of colour across the upper half.
    const uint32_t bars[] = {0xFF3050, 0xFF9020, 0xF0E040, 0x40E070, 0x30A0FF, 0xA050FF};
    for (uint32_t i = 0; i < 6; ++i) {
        // A bar is 18 strips of 2 pixels, 36 in all, in a pitch of 46, which leaves 10 black
        // pixels between bars.
        const float top = 40.0f + float(i) * 46.0f;
        const Color color = rgb(bars[i]);
        for (int step = 0; step < 18; ++step) {
            // Brightest in the middle of the bar and almost black at its edges, like a lit tube:
            // steps 8 and 9 give about 0.94, steps 0 and 17 about 0.06.
            const float shade = 1.0f - std::fabs(float(step) - 8.5f) / 9.0f;
            p_canvas.fillRect(0.0f, top + float(step) * 2.0f, kWidth, 2.0f, mix(rgb(0x000000), color, shade));
        }
    }
    // A chequered floor running to the horizon.
    const float horizon = 380.0f;
    for (int row = 0; row < 10; ++row) {
        // Squaring makes the rows thin near the horizon and deep near the viewer: row 0 covers 1
        // percent of the floor's height and row 9 covers 19 percent.
        const float near0 = std::pow(float(row) / 10.0f, 2.0f);
        const float near1 = std::pow(float(row + 1) / 10.0f, 2.0f);
        const float y0 = horizon + (kHeight - horizon) * near0;
        const float y1 = horizon + (kHeight - horizon) * near1;
        for (int column = -12; column < 12; ++column) {
            // The column can be negative, and then an odd sum leaves -1 in C++. Comparing with 0
            // handles both signs, while a test for 1 would miss tiles on the left.
            if ((row + column) % 2 == 0) {
                continue;
            }
            // A cell widens from 11 pixels at the horizon to 110 at the bottom edge. The spread
            // depends linearly on the same value as the height on screen, so the sides of the
            // cells join into straight lines from row to row.
            const float spread0 = 0.1f + 0.9f * near0;
            const float spread1 = 0.1f + 0.9f * near1;
            const float cell = 110.0f;
            p_canvas.fillPolygon({{kWidth / 2 + float(column) * cell * spread0, y0},
                                  {kWidth / 2 + float(column + 1) * cell * spread0, y0},
                                  {kWidth / 2 + float(column + 1) * cell * spread1, y1},
                                  {kWidth / 2 + float(column) * cell * spread1, y1}},
                                 rgb(0x2A3FA0));
        }
    }
    // The framework's badge at the lower left, on a plate over the floor.
    p_canvas.fillRect(24.0f, 590.0f, 330.0f, 106.0f, rgb(0x05081A, 0.82f));
    p_canvas.strokeRect(24.0f, 590.0f, 330.0f, 106.0f, 2.0f, rgb(0x4F7FBF));
    // At scale 0.3 the mark has a radius of 45 and spans 35 to 125 across and 598 to 688 down.
    // That keeps it within the plate and left of the text, which starts at 138.
    frameworkMark(p_canvas, 80.0f, 643.0f, 0.3f);
    return shadowedText(p_canvas, p_lettering, 230.0f, "QUORVANTIS", 104.0f, rgb(0xFFFFFF)) &&
           shadowedText(p_canvas, p_lettering, 300.0f, "SINCE THE AMIGA DAYS", 30.0f, rgb(0xFFE9A0)) &&
           p_lettering.draw(p_canvas, 138.0f, 640.0f, "VELDMORRICK", 26.0f, rgb(0xEAF2FF)) &&
           p_lettering.draw(p_canvas, 138.0f, 670.0f, "FRAMEWORK", 18.0f, rgb(0x8FB8E8));
}

// Painted from back to front: sky, stars, sun, bands, two ridges, plain, grid and title. Each
// layer relies on covering parts of the earlier ones, so the order matters.
bool mainScreen(Canvas& p_canvas, Lettering& p_lettering)
{
    const float horizon = 430.0f;
    p_canvas.verticalGradient(0.0f, horizon, {rgb(kMainScreenSkyTop), rgb(0x4A1A5E), rgb(0xD8683A)});
    starField(p_canvas, 7, 220.0f, 120);
    // The sun, cut by bands of sky.
    p_canvas.fillDisc(kWidth / 2.0f, 360.0f, 120.0f, rgb(0xFFB347));
    // The bands thicken from 3 pixels at y 330 to 10.5 at y 420. The last one ends half a pixel
    // below the horizon, where the plain covers it later.
    for (int band = 0; band < 6; ++band) {
        const float y = 330.0f + float(band) * 18.0f;
        p_canvas.fillRect(0.0f, y, kWidth, 3.0f + float(band) * 1.5f, rgb(0xB65844));
    }
    // The far ridge is higher and coarser, and the near one is drawn over its foot. Both reach one
    // pixel below the horizon so that no sky shows through at the joint with the plain.
    ridge(p_canvas, 3, horizon - 10.0f, 90.0f, 64.0f, horizon + 1.0f, rgb(0x2A1238));
    ridge(p_canvas, 5, horizon, 40.0f, 40.0f, horizon + 1.0f, rgb(0x1A0A24));
    p_canvas.verticalGradient(horizon, kHeight, {rgb(0x12061C), rgb(0x050208)});
    // A grid on the plain.
    for (int line = -16; line <= 16; ++line) {
        p_canvas.drawLine({kWidth / 2.0f + float(line) * 24.0f, horizon}, {kWidth / 2.0f + float(line) * 150.0f, kHeight},
                          1.5f, rgb(0xFF4FD8, 0.55f));
    }
    for (int row = 1; row <= 9; ++row) {
        // Squared for the same perspective effect as the lines: row 3 lies one ninth of the way
        // down the plain and row 6 four ninths.
        const float t = std::pow(float(row) / 9.0f, 2.0f);
        p_canvas.fillRect(0.0f, horizon + (kHeight - horizon) * t, kWidth, 1.5f, rgb(0xFF4FD8, 0.45f));
    }
    return shadowedText(p_canvas, p_lettering, 175.0f, "QUORVANTIS", 120.0f, rgb(0xF2F6FF)) &&
           shadowedText(p_canvas, p_lettering, 222.0f, "DEMO EDITION", 28.0f, rgb(0xFFC27A));
}

// The terrain of world p_world (1 to 4) over its sky.
void worldTerrain(Canvas& p_canvas, uint32_t p_world)
{
    // Worlds count from 1 and the table from 0. A p_world of 0 would wrap around and read outside
    // the table.
    const Color sky = rgb(kWorldSkyColors[p_world - 1]);
    p_canvas.verticalGradient(0.0f, 470.0f, {sky, mix(sky, rgb(0xFFFFFF), 0.35f)});
    // The ground begins at 470, where the sky ends. The spires and towers stand at 480 and 490,
    // slightly below that seam, so they do not float above it.
    p_canvas.verticalGradient(470.0f, kHeight, {mix(sky, rgb(0x000000), 0.55f), mix(sky, rgb(0x000000), 0.85f)});
    Random random(100 + p_world);
    switch (p_world) {
    case 1:  // dunes
        for (int layer = 0; layer < 3; ++layer) {
            std::vector<Point> points;
            const float base = 430.0f + float(layer) * 60.0f;
            for (float x = 0.0f; x <= kWidth; x += 16.0f) {
                // Each nearer layer sits 60 pixels lower and has longer waves, with the divisor
                // growing from 140 to 180 and 220. Adding the layer number shifts the phase so
                // that the crests do not line up.
                points.push_back({x, base - 40.0f * std::sin(x / (140.0f + 40.0f * float(layer)) + float(layer))});
            }
            // The side of the dune is upright only if the last crest point falls on the right
            // edge, which needs a kWidth that is a multiple of 16.
            points.push_back({kWidth, kHeight});
            points.push_back({0.0f, kHeight});
            // The weights 0, 0.4 and 0.8 darken the dunes towards the viewer.
            p_canvas.fillPolygon(points, mix(rgb(0xC8925A), rgb(0x40220E), float(layer) / 2.5f));
        }
        p_canvas.fillDisc(1040.0f, 150.0f, 60.0f, rgb(0xFFF0C0));
        break;
    case 2:  // ice spires
        for (int i = 0; i < 14; ++i) {
            const float x = random.range(0.0f, kWidth);
            const float height = random.range(120.0f, 300.0f);
            const float half = random.range(30.0f, 70.0f);
            p_canvas.fillPolygon({{x - half, 480.0f}, {x, 480.0f - height}, {x + half, 480.0f}}, rgb(0xCFEFFF, 0.9f));
            // The darker face covers the right side from the tip down, starting a little right of
            // the middle at the base, which makes the flat triangle look solid.
            p_canvas.fillPolygon({{x, 480.0f - height}, {x + half, 480.0f}, {x + half * 0.2f, 480.0f}},
                                 rgb(0x6FA8C8, 0.9f));
        }
        break;
    case 3:  // rock towers
        for (int i = 0; i < 11; ++i) {
            const float x = random.range(0.0f, kWidth);
            const float height = random.range(150.0f, 330.0f);
            const float width = random.range(50.0f, 110.0f);
            p_canvas.fillRect(x, 490.0f - height, width, height, rgb(0x3A1016));
            // A lighter strip over the left 30 percent serves as the lit side of the tower.
            p_canvas.fillRect(x, 490.0f - height, width * 0.3f, height, rgb(0x5E1C24));
        }
        p_canvas.fillDisc(260.0f, 140.0f, 80.0f, rgb(0xFF7A50, 0.8f));
        break;
    default:  // forest hills
        // The ridge uses a generator of its own with seed 41, so changing it does not disturb the
        // trees below.
        ridge(p_canvas, 41, 470.0f, 80.0f, 80.0f, kHeight, rgb(0x1E3A1A));
        for (int i = 0; i < 40; ++i) {
            const float x = random.range(0.0f, kWidth);
            const float y = random.range(440.0f, 560.0f);
            p_canvas.fillRect(x - 3.0f, y, 6.0f, 40.0f, rgb(0x2A1A0E));
            // The crown is drawn after the trunk and hides its top. The draw inside the call is
            // harmless to the sequence because it is the only one among the arguments.
            p_canvas.fillDisc(x, y, random.range(18.0f, 34.0f), rgb(0x2F6A2A, 0.95f));
        }
        break;
    }
}

// Returns a painter for one world, with the number captured by value because the painter runs
// later. p_world follows the rules of worldTerrain().
Painter loadingScreen(uint32_t p_world)
{
    return [p_world](Canvas& p_canvas, Lettering& p_lettering) {
        worldTerrain(p_canvas, p_world);
        // The world's emblem in the middle, clear of the titles above and
        // the prompt below.
        const Color light = rgb(0xFFFFFF, 0.85f);
        p_canvas.fillRing(kWidth / 2.0f, 340.0f, 92.0f, 104.0f, light);
        // The disc ends 6 pixels short of the ring, so a thin circle of landscape stays visible
        // between them.
        p_canvas.fillDisc(kWidth / 2.0f, 340.0f, 86.0f, rgb(0x000000, 0.45f));
        // The height passed is the baseline and not the middle of the text, so the digit's 384
        // lies 44 pixels below the emblem's centre.
        return p_lettering.drawCentered(p_canvas, kWidth / 2.0f, 384.0f, std::to_string(p_world), 128.0f, light) &&
               p_lettering.drawCentered(p_canvas, kWidth / 2.0f, 500.0f, "WORLD " + std::to_string(p_world), 34.0f,
                                        light);
    };
}

bool endingScreen(Canvas& p_canvas, Lettering& p_lettering)
{
    p_canvas.verticalGradient(0.0f, kHeight, {rgb(0x050A24), rgb(0x3A2A6A), rgb(0xF0A050)});
    starField(p_canvas, 23, 360.0f, 200);
    // Only the cap of this large disc matters: its top is at 980 - 560 = 420, below the stars,
    // which end at 360. The ring after it runs from 556 to 566 and so straddles the disc's edge as
    // a glowing rim.
    p_canvas.fillDisc(kWidth / 2.0f, 980.0f, 560.0f, rgb(0x1A3050));
    p_canvas.fillRing(kWidth / 2.0f, 980.0f, 556.0f, 566.0f, rgb(0x9FD8FF, 0.7f));
    return shadowedText(p_canvas, p_lettering, 250.0f, "THE CAMPAIGN IS WON", 64.0f, rgb(0xFFF4D8)) &&
           shadowedText(p_canvas, p_lettering, 310.0f, "THANK YOU FOR PLAYING QUORVANTIS", 30.0f, rgb(0xFFD08A));
}

// A frame with cut corners: the panel in its colour, the outline in the
// accent, a row of marks along the top.
Painter frame(const FrameLook& p_look)
{
    // Expects a canvas larger than the look by kFrameMargin on each side, as addPictureFiles()
    // creates it. The shape starts at that margin.
    return [p_look](Canvas& p_canvas, Lettering&) {
        const float m = float(kFrameMargin);
        const float w = float(p_look.m_width);
        const float h = float(p_look.m_height);
        const float cut = 14.0f;
        const float border = 3.0f;
        // Builds the frame's outline moved inwards by p_inset. Only the top left and bottom right
        // corners are cut, so there are six points.
        auto shape = [&](float p_inset) {
            const float x0 = m + p_inset, y0 = m + p_inset, x1 = m + w - p_inset, y1 = m + h - p_inset;
            // The cut shrinks with the inset to keep the border nearly even on the slanted sides.
            // At an inset of 3 it is 12.8, and the border there is about 3.4 pixels wide. With an
            // unchanged cut of 14 it would be about 4.2.
            const float c = cut - p_inset * 0.4f;
            return std::vector<Point>{{x0 + c, y0}, {x1, y0}, {x1, y1 - c}, {x1 - c, y1}, {x0, y1}, {x0, y0 + c}};
        };
        // One polygon traces the outer edge, closes it, crosses to the inner edge and closes that
        // too. The crossing is covered twice and encloses no area. Both loops run the same way
        // round, so the middle stays open only under an even-odd fill.
        std::vector<Point> outline = shape(0.0f);
        outline.push_back(outline.front());
        std::vector<Point> inner = shape(border);
        outline.insert(outline.end(), inner.begin(), inner.end());
        outline.push_back(inner.front());
        p_canvas.fillPolygon(shape(border), rgb(p_look.m_panel, kFramePanelAlpha));
        p_canvas.fillPolygon(outline, rgb(p_look.m_accent));
        for (int mark = 0; mark < 5; ++mark) {
            // Placed from the right edge leftwards, 14 pixels apart. The row spans from 86 to 22
            // pixels before that edge, so a look narrower than 86 would push marks out on the
            // left.
            p_canvas.fillRect(m + w - 30.0f - float(mark) * 14.0f, m + 7.0f, 8.0f, 3.0f, rgb(p_look.m_accent, 0.7f));
        }
        return true;
    };
}

// One weapon's thumbnail: its background, a gun of its own, its number.
bool thumbnails(Canvas& p_canvas, Lettering& p_lettering)
{
    const Color metal = rgb(0xC8D2DC);
    const Color dark = rgb(0x59636E);
    // Cells are filled row by row. kThumbnailBackgrounds needs an entry for each cell of the grid.
    for (uint32_t weapon = 0; weapon < kThumbnailColumns * kThumbnailRows; ++weapon) {
        const float x = float((weapon % kThumbnailColumns) * kThumbnailCellWidth);
        const float y = float((weapon / kThumbnailColumns) * kThumbnailCellHeight);
        p_canvas.fillRect(x, y, float(kThumbnailCellWidth), float(kThumbnailCellHeight),
                          rgb(kThumbnailBackgrounds[weapon]));
        p_canvas.strokeRect(x + 2.0f, y + 2.0f, float(kThumbnailCellWidth) - 4.0f, float(kThumbnailCellHeight) - 4.0f,
                            2.0f, rgb(0x8FA8B8, 0.8f));
        // Guns grow by 12 pixels from one weapon to the next, starting at 70, while the barrel's
        // thickness cycles through 6, 8 and 10.
        const float length = 70.0f + 12.0f * float(weapon);
        const float barrel = 6.0f + 2.0f * float(weapon % 3);
        // Centres the gun 96 pixels into the cell. This offset is a literal and does not follow
        // kThumbnailCellWidth.
        const float left = x + 96.0f - length / 2.0f;
        // Body, barrel, grip.
        p_canvas.fillRect(left, y + 38.0f, length * 0.55f, 20.0f, metal);
        // The barrel takes the remaining 45 percent of the length, starting where the body ends,
        // and keeps its axis at y + 44 whatever its thickness.
        p_canvas.fillRect(left + length * 0.55f, y + 44.0f - barrel / 2.0f, length * 0.45f, barrel, dark);
        p_canvas.fillPolygon({{left + 8.0f, y + 58.0f}, {left + 26.0f, y + 58.0f}, {left + 20.0f, y + 80.0f},
                              {left + 4.0f, y + 80.0f}},
                             dark);
        // From the fourth weapon on, a bright disc on the body sets the gun apart.
        if (weapon >= 3) {
            p_canvas.fillDisc(left + length * 0.3f, y + 36.0f, 9.0f, rgb(0x7FE0FF));
        }
        if (!p_lettering.draw(p_canvas, x + 10.0f, y + 30.0f, std::to_string(weapon + 1), 22.0f, rgb(0xFFFFFF))) {
            return false;
        }
    }
    return true;
}

bool lettering(Canvas& p_canvas, Lettering& p_lettering)
{
    // The atlas fills the canvas by itself, so its layout has to agree with the kGlyphAtlasWidth
    // and kGlyphAtlasHeight given in addPictureFiles().
    return p_lettering.drawAtlas(p_canvas);
}

bool icon(Canvas& p_canvas, Lettering&)
{
    const float c = float(kIconSize) / 2.0f;
    p_canvas.fillDisc(c, c, 60.0f, rgb(0x1B1040));
    p_canvas.fillRing(c, c, 34.0f, 50.0f, rgb(0x61D4FF));
    // The stroke starts inside the ring, about 20 pixels from the centre, and crosses it to the
    // lower right, which turns the ring into a Q.
    p_canvas.drawLine({c + 14.0f, c + 14.0f}, {c + 50.0f, c + 50.0f}, 14.0f, rgb(0xFFB040));
    return true;
}

}  // namespace

// Only adds entries to the list. The canvases are made and painted when each entry's function is
// called.
void addPictureFiles(std::vector<DemoFile>& p_files)
{
    const std::string screens = "gfx/screens/";
    const std::string interface = "gfx/interface/";
    p_files.push_back(picture(screens + kIntroScreenNames[0] + ".png", kScreenWidth, kScreenHeight, introFramework));
    p_files.push_back(picture(screens + kIntroScreenNames[1] + ".png", kScreenWidth, kScreenHeight, introAmiga));
    p_files.push_back(picture(screens + "main_screen.png", kScreenWidth, kScreenHeight, mainScreen));
    // Starts at 1 because the number goes into the file name, the emblem and worldTerrain(), which
    // counts worlds from 1.
    for (uint32_t world = 1; world <= kWorldCount; ++world) {
        p_files.push_back(picture(screens + "load_screen" + std::to_string(world) + ".png", kScreenWidth, kScreenHeight,
                                  loadingScreen(world)));
    }
    p_files.push_back(picture(screens + "endgame.png", kScreenWidth, kScreenHeight, endingScreen));
    for (const FrameLook& look : kFrames) {
        // The margin is added on both sides of each dimension, matching the offset at which
        // frame() draws.
        p_files.push_back(picture(interface + look.m_name + ".png", look.m_width + 2 * kFrameMargin,
                                  look.m_height + 2 * kFrameMargin, frame(look)));
    }
    // The size comes from the same constants that thumbnails() uses to place its cells, so a
    // changed grid keeps fitting the canvas.
    p_files.push_back(picture(interface + "hud-weapon-thumbnails.png", kThumbnailColumns * kThumbnailCellWidth,
                              kThumbnailRows * kThumbnailCellHeight, thumbnails));
    p_files.push_back(picture(interface + "hud-lettering.png", kGlyphAtlasWidth, kGlyphAtlasHeight, lettering));
    p_files.push_back(picture("Quorvantis.png", kIconSize, kIconSize, icon));
}

}  // namespace quorvantis::demo
