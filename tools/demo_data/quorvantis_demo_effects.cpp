// The combat sprite sheets of "gfx/Effects/": nine bolt heads and nine
// explosion frames, each a 3 x 3 grid of 128-pixel cells, and the one
// sprite of the ring bolt.
#include "tools/demo_data/quorvantis_demo_canvas.h"
#include "tools/demo_data/quorvantis_demo_data.h"
#include "tools/demo_data/quorvantis_demo_random.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace quorvantis::demo {

namespace {

constexpr uint32_t kCell = 128;
constexpr float kEffectTwoPi = 6.2831853f;

float smooth(float p_x)
{
    const float x = std::clamp(p_x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

// A glow centred on (p_cx, p_cy): an ellipse of radii p_rx, p_ry whose
// colour runs from p_core (centre) to p_edge and whose opacity falls to 0
// at its rim.
void glow(Canvas& p_canvas, float p_cx, float p_cy, float p_rx, float p_ry, const Color& p_core, const Color& p_edge,
          float p_opacity)
{
    const int32_t x0 = int32_t(std::floor(p_cx - p_rx));
    const int32_t x1 = int32_t(std::ceil(p_cx + p_rx));
    const int32_t y0 = int32_t(std::floor(p_cy - p_ry));
    const int32_t y1 = int32_t(std::ceil(p_cy + p_ry));
    for (int32_t y = y0; y <= y1; ++y) {
        for (int32_t x = x0; x <= x1; ++x) {
            const float u = (float(x) + 0.5f - p_cx) / p_rx;
            const float v = (float(y) + 0.5f - p_cy) / p_ry;
            const float d = std::sqrt(u * u + v * v);
            if (d >= 1.0f) {
                continue;
            }
            const float fade = 1.0f - smooth(d);
            p_canvas.blend(x, y, mix(p_core, p_edge, smooth(d * 1.4f)), p_opacity * fade * fade);
        }
    }
}

// A sheet of nine cells drawn by p_cell (cell index, its left and top).
DemoFile sheet(const std::string& p_path, uint32_t p_cells, std::function<void(Canvas&, uint32_t, float, float)> p_cell)
{
    return DemoFile{p_path, [p_cells, p_cell](const std::string& p_file, Lettering&) {
                        const uint32_t side = p_cells == 1 ? kCell : kCell * 3;
                        Canvas canvas(side, side);
                        for (uint32_t cell = 0; cell < p_cells; ++cell) {
                            p_cell(canvas, cell, float((cell % 3) * kCell), float((cell / 3) * kCell));
                        }
                        return canvas.savePng(p_file);
                    }};
}

struct BoltLook {
    uint32_t m_core;
    uint32_t m_edge;
    float m_length;  // radius along the flight, the cell's up
    float m_width;
};

// Frames 0 to 8: the bolt heads of the kinds (frame 8 is the default).
const BoltLook kBolts[9] = {
    {0xFFFFE0, 0xFF9020, 44.0f, 16.0f}, {0xF0FFFF, 0x20B0FF, 40.0f, 14.0f}, {0xFFF0FF, 0xD040FF, 36.0f, 20.0f},
    {0xFFFFFF, 0x40FF60, 30.0f, 30.0f}, {0xFFF8E0, 0xFF3010, 50.0f, 12.0f}, {0xE0FFFF, 0x00FFD0, 26.0f, 26.0f},
    {0xFFFFD0, 0xFFE020, 46.0f, 10.0f}, {0xFFE0E0, 0xFF2060, 34.0f, 24.0f}, {0xFFFFFF, 0xFF7030, 38.0f, 18.0f},
};

void boltHead(Canvas& p_canvas, uint32_t p_cell, float p_left, float p_top)
{
    const BoltLook& look = kBolts[p_cell];
    const float cx = p_left + kCell / 2.0f;
    const float cy = p_top + kCell / 2.0f;
    glow(p_canvas, cx, cy + look.m_length * 0.25f, look.m_width * 1.6f, look.m_length * 1.15f, rgb(look.m_edge),
         rgb(look.m_edge), 0.45f);
    glow(p_canvas, cx, cy, look.m_width, look.m_length, rgb(look.m_core), rgb(look.m_edge), 1.0f);
    glow(p_canvas, cx, cy - look.m_length * 0.3f, look.m_width * 0.45f, look.m_width * 0.45f, rgb(0xFFFFFF),
         rgb(look.m_core), 1.0f);
}

// Frames 9 to 17: a fireball that swells, turns from white through orange
// to dark red, throws sparks and fades into smoke.
void explosionFrame(Canvas& p_canvas, uint32_t p_cell, float p_left, float p_top)
{
    const float t = float(p_cell) / 8.0f;
    const float cx = p_left + kCell / 2.0f;
    const float cy = p_top + kCell / 2.0f;
    const float radius = 18.0f + 40.0f * std::sqrt(t);
    const Color smoke = rgb(0x3A2A22);
    const Color fire = mix(rgb(0xFFB030), rgb(0xA02008), t);
    const Color core = mix(rgb(0xFFFFF0), rgb(0xFF6010), std::min(1.0f, t * 1.5f));
    glow(p_canvas, cx, cy, radius * 1.05f, radius * 1.05f, mix(fire, smoke, t), smoke, 0.35f + 0.4f * t);
    Random random(101 + p_cell * 7);
    for (uint32_t puff = 0; puff < 7; ++puff) {
        const float angle = kEffectTwoPi * (float(puff) + random.next() * 0.6f) / 7.0f;
        const float distance = radius * (0.35f + 0.25f * random.next());
        glow(p_canvas, cx + std::cos(angle) * distance, cy + std::sin(angle) * distance, radius * 0.55f,
             radius * 0.55f, core, fire, 0.9f * (1.0f - 0.7f * t));
    }
    glow(p_canvas, cx, cy, radius * 0.6f, radius * 0.6f, core, fire, 1.0f - 0.8f * t);
    for (uint32_t spark = 0; spark < 14; ++spark) {
        const float angle = random.next() * kEffectTwoPi;
        const float distance = radius * (0.8f + 0.5f * random.next()) * (0.4f + t);
        const float x = cx + std::cos(angle) * std::min(distance, 60.0f);
        const float y = cy + std::sin(angle) * std::min(distance, 60.0f);
        p_canvas.fillDisc(x, y, 1.2f + random.next() * 1.3f, rgb(0xFFE8A0, 1.0f - t));
    }
}

// The ring bolt: a green ring round a bright centre.
void ringBolt(Canvas& p_canvas, uint32_t, float p_left, float p_top)
{
    const float cx = p_left + kCell / 2.0f;
    const float cy = p_top + kCell / 2.0f;
    glow(p_canvas, cx, cy, 54.0f, 54.0f, rgb(0x60FF80), rgb(0x10A040), 0.35f);
    p_canvas.fillRing(cx, cy, 26.0f, 34.0f, rgb(0x80FFA0, 0.9f));
    glow(p_canvas, cx, cy, 22.0f, 22.0f, rgb(0xFFFFFF), rgb(0x60FF80), 1.0f);
}

}  // namespace

void addEffectFiles(std::vector<DemoFile>& p_files)
{
    p_files.push_back(sheet("gfx/Effects/projectiles.png", 9, boltHead));
    p_files.push_back(sheet("gfx/Effects/explosions.png", 9, explosionFrame));
    p_files.push_back(sheet("gfx/Effects/projectile-efr2.png", 1, ringBolt));
}

}  // namespace quorvantis::demo
