// The level files: the twenty GLD levels, the level textures (patterns of
// each world's palette, the two-halved wall switch, the liquids, the sky
// bands) and the liquid shaders.
#include "tools/demo_data/quorvantis_demo_canvas.h"
#include "tools/demo_data/quorvantis_demo_data.h"
#include "tools/demo_data/quorvantis_demo_layout.h"
#include "tools/demo_data/quorvantis_demo_level_checks.h"
#include "tools/demo_data/quorvantis_demo_level_plan.h"
#include "tools/demo_data/quorvantis_demo_level_textures.h"
#include "tools/demo_data/quorvantis_demo_random.h"
#include "vek_common/io/vek_whole_file_io.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace quorvantis::demo {

namespace {

// Indexed by the role's number, so the order has to be that of WorldTextureRole. worldTexture puts
// the world in front, as in W2Wall, and the result is both the file's name and the seed of its
// picture.
const char* const kRoleNames[WORLD_ROLE_COUNT] = {"Wall", "Floor", "Ceil", "Trim", "Door", "Plate", "Hazd",
                                                     "Scrn"};

// Base and accent colour of each world.
const uint32_t kWorldBase[4] = {0x6E5A48, 0x4C6470, 0x6A3A3E, 0x4E6044};
// Both colour tables are indexed by the world less one, since worlds count from 1.
const uint32_t kWorldAccent[4] = {0xC89A5A, 0x8FD0E0, 0xE07050, 0xB0D070};

// The 32-bit FNV-1a hash of the name. It gives each texture a seed that does not depend on the
// order in which files are made; renaming a texture therefore changes its random details.
uint32_t nameSeed(const std::string& p_name)
{
    uint32_t hash = 2166136261u;
    for (char c : p_name) {
        // The cast keeps characters above 127 from being sign-extended where char is signed, so
        // the seed is the same on every platform.
        hash = (hash ^ uint8_t(c)) * 16777619u;
    }
    return hash;
}

// Fine grain over the whole picture.
void grain(Canvas& p_canvas, Random& p_random, float p_strength)
{
    for (uint32_t y = 0; y < p_canvas.height(); ++y) {
        for (uint32_t x = 0; x < p_canvas.width(); ++x) {
            // One number decides both the shade and its strength: 0.9 blends in white at 0.4 of
            // p_strength and 0.1 blends in black just as strongly, while values near 0.5 leave the
            // pixel almost as it was.
            const float v = p_random.next();
            p_canvas.blend(int32_t(x), int32_t(y), v < 0.5f ? rgb(0x000000) : rgb(0xFFFFFF),
                           p_strength * std::fabs(v - 0.5f));
        }
    }
}

// A supply terminal's face: a glowing screen of rows of readings under a
// lit header in a bevelled frame, a strip of keys below; even from side to
// side, so that it reads the same from either hand.
void paintScreen(Canvas& p_canvas, const Color& p_base, const Color& p_accent)
{
    const float w = float(p_canvas.width());
    const float h = float(p_canvas.height());
    const Color frame = mix(p_base, rgb(0x000000), 0.45f);
    p_canvas.clear(frame);
    p_canvas.strokeRect(1.0f, 1.0f, w - 2.0f, h - 2.0f, 2.0f, mix(p_accent, rgb(0xFFFFFF), 0.2f));
    // The screen.
    const float x0 = w * 0.125f;
    // As far from the right edge as x0 is from the left. On a face 64 pixels wide the screen runs
    // from 8 to 56.
    const float x1 = w * 0.875f;
    const float y0 = h * 0.125f;
    const float y1 = h * 0.69f;
    // A dark border two pixels wide on every side, hence the 4 added to both sizes. It has to be
    // painted before the screen that covers its middle.
    p_canvas.fillRect(x0 - 2.0f, y0 - 2.0f, x1 - x0 + 4.0f, y1 - y0 + 4.0f, rgb(0x050A0C));
    p_canvas.fillRect(x0, y0, x1 - x0, y1 - y0, rgb(0x0A3A44));
    p_canvas.fillRect(x0, y0, x1 - x0, h * 0.09f, mix(p_accent, rgb(0xFFFFFF), 0.35f));
    const Color reading = rgb(0x7CF6FF);
    for (uint32_t line = 0; line < 4; ++line) {
        // The rows start below the header, which takes the top 0.09 of the height, and the last
        // one ends at 0.58 of the face, above the screen's lower edge at 0.69.
        const float y = y0 + h * (0.15f + 0.09f * float(line));
        // The inset is taken off both ends, which keeps each row centred. On a screen 48 pixels
        // wide it is 3.84 or 8.64, by turns.
        const float inset = (x1 - x0) * (line % 2 == 0 ? 0.08f : 0.18f);
        p_canvas.fillRect(x0 + inset, y, x1 - x0 - 2.0f * inset, h * 0.035f, reading);
    }
    // The keys below the screen.
    for (uint32_t key = 0; key < 4; ++key) {
        // The first key starts 0.06 of the screen's width in and the last ends at 0.78 + 0.16 =
        // 0.94, so the margins match. The two green keys are the middle ones for the same
        // evenness.
        const float x = x0 + (x1 - x0) * (0.06f + 0.24f * float(key));
        p_canvas.fillRect(x, h * 0.76f, (x1 - x0) * 0.16f, h * 0.1f,
                          key == 1 || key == 2 ? rgb(0x40E060) : mix(p_accent, rgb(0x000000), 0.2f));
    }
}

// Paints one world texture. The world counts from 1 and picks the colours; the role picks the
// pattern. The patterns and the grain draw from the same p_random, so another draw in a pattern
// also changes the grain over it.
void paintWorld(Canvas& p_canvas, uint32_t p_world, WorldTextureRole p_role, Random& p_random)
{
    const Color base = rgb(kWorldBase[p_world - 1]);
    const Color accent = rgb(kWorldAccent[p_world - 1]);
    const Color dark = mix(base, rgb(0x000000), 0.55f);
    const float w = float(p_canvas.width());
    const float h = float(p_canvas.height());
    // The brick and tile patterns leave gaps, and this colour shows through them as the joints.
    p_canvas.clear(base);
    switch (p_role) {
    case WORLD_WALL:
        // Bricks, rows offset by half.
        for (uint32_t row = 0; row < 4; ++row) {
            // Three bricks of half the width cover a row even when it is shifted. At 64 pixels the
            // shifted rows start bricks at -16, 16 and 48, with the outer two cut by the edges; in
            // the other rows the first brick, at -32, falls wholly outside.
            for (uint32_t k = 0; k < 3; ++k) {
                const float x = (float(k) + (row % 2 != 0 ? 0.5f : 0.0f)) * w / 2.0f - w / 2.0f;
                p_canvas.fillRect(x + 1.0f, float(row) * h / 4.0f + 1.0f, w / 2.0f - 2.0f, h / 4.0f - 2.0f,
                                  mix(base, accent, 0.1f + 0.2f * p_random.next()));
            }
        }
        break;
    case WORLD_FLOOR:
        for (uint32_t ty = 0; ty < 4; ++ty) {
            for (uint32_t tx = 0; tx < 4; ++tx) {
                // Each tile is drawn two pixels in from its square, which leaves joints four
                // pixels wide between neighbours.
                p_canvas.fillRect(float(tx) * w / 4.0f + 2.0f, float(ty) * h / 4.0f + 2.0f, w / 4.0f - 4.0f,
                                  h / 4.0f - 4.0f, mix(dark, base, 0.6f + 0.4f * p_random.next()));
            }
        }
        break;
    case WORLD_CEILING:
        p_canvas.clear(dark);
        p_canvas.strokeRect(4.0f, 4.0f, w - 8.0f, h - 8.0f, 3.0f, mix(dark, accent, 0.3f));
        p_canvas.fillDisc(w / 2.0f, h / 2.0f, w / 8.0f, mix(accent, rgb(0xFFFFFF), 0.5f));
        break;
    case WORLD_TRIM:
        for (uint32_t k = 0; k < 8; ++k) {
            // Each strip is half as high as the spacing, so strips and base colour alternate
            // evenly: 4 pixels of each on a height of 64.
            p_canvas.fillRect(0.0f, float(k) * h / 8.0f, w, h / 16.0f, mix(base, dark, 0.5f));
        }
        break;
    case WORLD_DOOR:
        p_canvas.clear(mix(base, accent, 0.35f));
        p_canvas.fillRect(w / 2.0f - 2.0f, 0.0f, 4.0f, h, dark);
        for (uint32_t k = 0; k < 4; ++k) {
            p_canvas.fillRect(6.0f, float(k) * h / 4.0f + 6.0f, w - 12.0f, 3.0f, dark);
        }
        break;
    case WORLD_PLATE:
        p_canvas.clear(dark);
        p_canvas.fillRing(w / 2.0f, h / 2.0f, w / 4.0f, w / 3.0f, accent);
        p_canvas.fillDisc(w / 2.0f, h / 2.0f, w / 8.0f, mix(accent, rgb(0xFFFFFF), 0.4f));
        break;
    case WORLD_SCREEN:
        paintScreen(p_canvas, base, accent);
        break;
    default:
        // Hazard stripes.
        p_canvas.clear(rgb(0x202020));
        // The stripes lean to the right by the full height, so they have to start left of the
        // picture to fill its lower left corner. At 64 by 64 the first runs from x = -64 at the
        // top to 0 at the bottom. The role without a case of its own and any unknown number end up
        // here.
        for (int32_t k = -4; k < 8; ++k) {
            const float x = float(k) * w / 4.0f;
            p_canvas.fillPolygon({{x, 0.0f}, {x + w / 8.0f, 0.0f}, {x + w / 8.0f + h, h}, {x + h, h}},
                                 rgb(0xE0B020));
        }
        break;
    }
    // Comes last so that the grain lies over the finished pattern, whichever case painted it.
    grain(p_canvas, p_random, 0.12f);
}

// The wall switch: the left half off, the right half on.
void paintSwitch(Canvas& p_canvas)
{
    const float half = float(p_canvas.width()) / 2.0f;
    const float h = float(p_canvas.height());
    // Both halves share the same plate, frame and slot, so only the button differs between the two
    // states.
    for (uint32_t k = 0; k < 2; ++k) {
        const float x = float(k) * half;
        p_canvas.fillRect(x, 0.0f, half, h, rgb(0x505860));
        p_canvas.strokeRect(x + 4.0f, 4.0f, half - 8.0f, h - 8.0f, 3.0f, rgb(0x30343A));
        p_canvas.fillRect(x + half / 2.0f - 8.0f, h / 2.0f - 14.0f, 16.0f, 28.0f, rgb(0x202428));
        // Rows count downward, so the red button sits low and the green one high: at rows 40 and
        // 24 of a picture 64 high.
        p_canvas.fillDisc(x + half / 2.0f, h / 2.0f + (k == 0 ? 8.0f : -8.0f), 6.0f,
                          k == 0 ? rgb(0xD02020) : rgb(0x20E040));
    }
}

void paintLiquid(Canvas& p_canvas, uint32_t p_kind, Random& p_random)
{
    // Indexed by the liquid's number from 0, in the same order as kLiquidShaders: water, lava,
    // slime.
    const uint32_t colors[kLiquidCount][2] = {{0x0A3A8A, 0x50B0FF}, {0x8A1A00, 0xFFA020}, {0x1A5A10, 0x90F040}};
    const Color deep = rgb(colors[p_kind][0]);
    const Color bright = rgb(colors[p_kind][1]);
    for (uint32_t y = 0; y < p_canvas.height(); ++y) {
        for (uint32_t x = 0; x < p_canvas.width(); ++x) {
            // The factors are whole waves over 64 pixels, two across (2 pi / 32) and three down (6
            // pi / 64), so opposite edges meet. Another picture size would need other factors. The
            // sum stays between 0 and 1, as the mix needs.
            const float t = 0.5f + 0.25f * std::sin(float(x) * 0.19635f) + 0.25f * std::sin(float(y) * 0.29452f);
            p_canvas.blend(int32_t(x), int32_t(y), mix(deep, bright, t), 1.0f);
        }
    }
    grain(p_canvas, p_random, 0.08f);
}

// The sky band (what the panorama wraps round the horizon three times): the
// sky fading into the haze, soft cloud streaks and a skyline of the world
// along the bottom, seamless from the right edge to the left.
void paintSky(Canvas& p_canvas, uint32_t p_world, Random& p_random)
{
    const uint32_t tops[kSkyCount] = {0x3A1E10, 0x0E2A48, 0x3A0A18, 0x0E2A12};
    const uint32_t hazes[kSkyCount] = {0xE0A060, 0x90D0E8, 0xF07060, 0xA8D890};
    const uint32_t lands[kSkyCount] = {0x2A1A10, 0x18242C, 0x24080C, 0x102410};
    const float w = float(p_canvas.width());
    const float h = float(p_canvas.height());
    p_canvas.verticalGradient(0.0f, h, {rgb(tops[p_world - 1]), rgb(hazes[p_world - 1])});
    for (uint32_t k = 0; k < 6; ++k) {
        const float y = p_random.range(0.1f, 0.45f) * h;
        const float x = p_random.range(0.0f, w);
        // Each streak is drawn three times, a picture's width apart, so the part cut off at one
        // edge comes back at the other. At a width of 64, a streak about x = 60 covers 40 to 80,
        // and its copy to the left fills columns 0 to 16.
        for (float shift : {-w, 0.0f, w}) {
            p_canvas.fillRect(x - 20.0f + shift, y, 40.0f, 2.0f, rgb(0xFFFFFF, 0.25f));
        }
    }
    // Whole periods across the width keep the skyline seamless.
    const float phase = p_random.range(0.0f, 6.2832f);
    std::vector<Point> skyline;
    // Goes one step past the last column, so the outline reaches the right edge itself, where the
    // angle has come full circle and the height equals that at x = 0.
    for (uint32_t x = 0; x <= p_canvas.width(); ++x) {
        const float t = float(x) / w * 6.2832f;
        // The rise stays between 0 and 1, which keeps the skyline between 0.62 and 0.92 of the
        // height from the top.
        const float rise = 0.5f + 0.3f * std::sin(2.0f * t + phase) + 0.2f * std::sin(5.0f * t + 2.0f * phase);
        skyline.push_back({float(x), h * (0.92f - 0.3f * rise)});
    }
    // The two lower corners close the outline, so that the fill covers the land beneath the
    // skyline.
    skyline.push_back({w, h});
    skyline.push_back({0.0f, h});
    p_canvas.fillPolygon(skyline, rgb(lands[p_world - 1]));
}

// The campaign's credits, checked once a run.
bool campaignCreditsHold(std::string* p_error)
{
    // Set up on the first call only, because the check builds the plan of every level. An empty
    // string stands for success; a problem is kept and fails every level written after it in the
    // same run.
    static const std::string problem = [] {
        std::string error;
        return checkCampaignCredits(demoCampaignCredits(), &error) ? std::string() : error;
    }();
    return problem.empty() || planFail(p_error, "the campaign: " + problem);
}

// Describes a picture without painting it: the canvas is made when the file's writer is called.
// The writer captures by value because it outlives this call and the strings its references name.
DemoFile texture(const std::string& p_name, uint32_t p_width, uint32_t p_height,
                 std::function<void(Canvas&, Random&)> p_paint)
{
    return DemoFile{"gfx/textures/" + p_name + ".png",
                    [p_name, p_width, p_height, p_paint](const std::string& p_path, Lettering&) {
                        Canvas canvas(p_width, p_height);
                        Random random(nameSeed(p_name));
                        p_paint(canvas, random);
                        return canvas.savePng(p_path);
                    }};
}

DemoFile text(const std::string& p_path, const std::string& p_text)
{
    return DemoFile{p_path, [p_text](const std::string& p_file, Lettering&) {
                        // The length is passed along with the data, so the file gets exactly the
                        // text, without a closing zero.
                        return vek_writeFileReplacing(vek::String(p_file.c_str()), p_text.data(), p_text.size()) != 0;
                    }};
}

// The liquids' own parts: the palette and the flow of each; the common
// part holds the wave field and mainImage (uv in pixels).
const char* const kLiquidShaders[kLiquidCount] = {
    R"(// Water: deep blue with bright crests.
const float liquidSpeed = 0.7;
const float liquidScale = 1.0;
vec3 liquidColor(float v)
{
    return mix(vec3(0.02, 0.12, 0.35), vec3(0.45, 0.75, 1.0), v);
}
)",
    R"(// Lava: slow, glowing orange.
const float liquidSpeed = 0.3;
const float liquidScale = 0.6;
vec3 liquidColor(float v)
{
    return mix(vec3(0.45, 0.05, 0.0), vec3(1.0, 0.7, 0.15), v * v);
}
)",
    R"(// Slime: green, quick ripples.
const float liquidSpeed = 1.1;
const float liquidScale = 1.6;
vec3 liquidColor(float v)
{
    return mix(vec3(0.05, 0.25, 0.03), vec3(0.6, 1.0, 0.3), v);
}
)",
};

// Uses liquidSpeed, liquidScale and liquidColor, which each liquid's own part defines, so that
// part has to stand before this one in the joined source. Four sines add up to between -4 and 4,
// which the last line of liquidWaves brings to 0 to 1. The max() in mainImage keeps a zero size
// from dividing.
const char* const kLiquidCommon = R"(// Shared by the liquids: a field of crossing waves over the cells.
float liquidWaves(vec2 p, float t)
{
    float v = sin(p.x * 6.2832 + t);
    v += sin(p.y * 5.1 - t * 1.3);
    v += sin((p.x + p.y) * 3.7 + t * 0.7);
    v += sin(length(p - vec2(0.5)) * 9.0 - t * 1.9);
    return 0.5 + 0.125 * v;
}

vec4 mainImage(vec2 uv, vec2 size)
{
    float t = environment.time * liquidSpeed;
    vec2 p = uv / max(size, vec2(1.0)) * liquidScale;
    p += 0.08 * vec2(sin(p.y * 4.0 + t), cos(p.x * 4.0 - t));
    return vec4(liquidColor(clamp(liquidWaves(p, t), 0.0, 1.0)), 1.0);
}
)";

}  // namespace

std::string worldTexture(uint32_t p_world, WorldTextureRole p_role)
{
    return "W" + std::to_string(p_world) + kRoleNames[p_role];
}

std::string skyTexture(uint32_t p_world)
{
    char name[16];
    std::snprintf(name, sizeof(name), "Sky%02u", p_world);
    return name;
}

// Levels take the liquids in turn. With three of them, level 3 gives 3 % 3 + 1 = 1, so Blob01_1,
// and level 4 gives Blob02_1.
std::string liquidTexture(uint32_t p_level)
{
    char name[12];
    std::snprintf(name, sizeof(name), "Blob%02u_1", p_level % kLiquidCount + 1);
    return name;
}

uint32_t worldTextureSide(WorldTextureRole p_role)
{
    return p_role == WORLD_FLOOR || p_role == WORLD_CEILING ? 128 : 64;
}

// Only adds entries to the list; plans are built and pictures painted when the entries' writers
// run. The writers capture the loop variables by value, since the loops are long over by then.
void addLevelFiles(std::vector<DemoFile>& p_files)
{
    for (uint32_t level = 1; level <= kDemoLevelCount; ++level) {
        char path[32];
        // Level 1 is written as QRVS0006.GLD and level 20 as QRVS0025.GLD.
        std::snprintf(path, sizeof(path), "gfx/QRVS%04u.GLD", level + 5);
        p_files.push_back(DemoFile{path, [level](const std::string& p_path, Lettering&) {
                                       const LevelPlan plan = demoLevelPlan(level);
                                       std::string error;
                                       // The checks come before the write, so a level that fails
                                       // them does not reach plan.write.
                                       if (!checkDemoLevel(plan, &error) || !campaignCreditsHold(&error) ||
                                           !plan.write(p_path, &error)) {
                                           std::fprintf(stderr, "Level %u: %s\n", level, error.c_str());
                                           return false;
                                       }
                                       return true;
                                   }});
    }
    for (uint32_t world = 1; world <= kWorldCount; ++world) {
        for (uint32_t role = 0; role < WORLD_ROLE_COUNT; ++role) {
            const WorldTextureRole r = WorldTextureRole(role);
            const uint32_t side = worldTextureSide(r);
            p_files.push_back(texture(worldTexture(world, r), side, side, [world, r](Canvas& p_canvas, Random& p_random) {
                paintWorld(p_canvas, world, r, p_random);
            }));
        }
        // The band of the panorama; the fourth sky is 128 rows high.
        p_files.push_back(texture(skyTexture(world), 64, world == 4 ? 128 : 64,
                                  [world](Canvas& p_canvas, Random& p_random) { paintSky(p_canvas, world, p_random); }));
    }
    p_files.push_back(texture(kSwitchTexture, 128, 64, [](Canvas& p_canvas, Random&) { paintSwitch(p_canvas); }));
    for (uint32_t kind = 0; kind < kLiquidCount; ++kind) {
        // Adding kLiquidCount leaves the remainder as it is, so kind 0 gives Blob01_1, the same
        // number as its shader file below.
        p_files.push_back(texture(liquidTexture(kind + kLiquidCount), 64, 64,
                                  [kind](Canvas& p_canvas, Random& p_random) { paintLiquid(p_canvas, kind, p_random); }));
        char path[40];
        std::snprintf(path, sizeof(path), "gfx/Shaders/blob%02u_1.glsl", kind + 1);
        p_files.push_back(text(path, kLiquidShaders[kind]));
    }
    p_files.push_back(text("gfx/Shaders/blob_common.glsl", kLiquidCommon));
}

}  // namespace quorvantis::demo
