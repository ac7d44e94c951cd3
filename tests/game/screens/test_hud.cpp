// The heads-up display as the device records it (without the lettering, so
// that every text is a system-font text with its string and colour): the
// vital rows and their sheared bars, the weapon box, the inventory with its
// keys, the crosshair, the compass, the banner and the terminal prompt, and
// the layouts at another view size.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/screens/quorvantis_hud_layouts.h"
#include "game/vek_test_game_interface.h"

namespace test_hud {

using quorvantis::GameInterface;
using vek_test::GameInterfaceFixture;
using vek_test::kExpectedAmber;
using vek_test::kExpectedCyan;
using vek_test::InterfaceDraw;
using vek_test::TemporaryDirectory;

// Feeds chosen game values to the interface's HUD drawing and compares the recorded draws with
// expected texts, colours and rectangles. HudInputs carries the values, HudFixture turns them into
// a list of draws, and the helpers search that list by kind, colour or place. Expected places are
// given in canvas units and converted through the same layouts that the HUD uses, except in the
// view-size test, which works them out from written scales and offsets. The images a test needs
// must be in the fixture's folder before the interface is initialised, and each drawing replaces
// the record of the one before.
const vek::ColorRGBA<float> kHealthy(0.3f, 0.98f, 0.54f, 1);
// Expected at health 25 but no longer at 26, for the filled part of the health bar.
const vek::ColorRGBA<float> kLowHealth(1, 0.32f, 0.27f, 1);
const vek::ColorRGBA<float> kRedKey(0.97f, 0.38f, 0.37f, 1);
// Covers the unfilled part of a bar segment, whichever bar it belongs to.
const vek::ColorRGBA<float> kBarBackground(0.13f, 0.2f, 0.24f, 1);
const vek::ColorRGBA<float> kBanner(0.028f, 0.047f, 0.066f, 0.91f);

// The defaults describe a HUD with full bars, no keys, no banner and no prompt, so a case sets
// just the values it is about.
struct HudInputs {
    uint32_t m_health = 100;
    uint32_t m_shields = 100;
    // The bar is full at 1000, which makes each of its ten segments worth 100. Larger values are
    // allowed and show in the number alone.
    uint32_t m_energy = 1000;
    uint32_t m_credits = 0;
    uint32_t m_score = 0;
    float m_yaw = 0;
    // Counted from zero, while the caption counts from one: slot 3 is captioned "WEAPON 04".
    uint64_t m_weapon = 0;
    const char* m_weaponName = "Simple Shot";
    bool m_boosted = false;
    // One bit for each key. 0x5 sets bits 0 and 2, and the table expects the letters G and R lit
    // and Y and B dim.
    uint8_t m_keys = 0;
    std::string m_message;
    // Zero means no prompt. Other numbers are shown with at least two digits, so 3 reads "03" and
    // 12 stays "12".
    uint8_t m_terminal = 0;
};

// The HUD on a 1280 x 720 view with the weapon thumbnails and without the
// lettering and the frames.
class HudFixture : public GameInterfaceFixture {
public:
    explicit HudFixture(float p_width = 1280, float p_height = 720) : GameInterfaceFixture(p_width, p_height)
    {
        vek_test::makeInterfaceFolders(m_directory);
        // The sheet is three cells by two, each 192 x 96 pixels, which gives pictures for slots 0
        // to 5. It has to be written before initialize, or the interface would start without
        // thumbnails.
        EXPECT_TRUE(vek_test::writeFlatPng(vek_test::interfaceFile(m_directory, "hud-weapon-thumbnails"), 576, 192));
        initialize(m_directory.directory());
    }

    std::vector<InterfaceDraw> drawHud(const HudInputs& p_in)
    {
        // One fixture serves all cases of the table, so fills left from an earlier case would be
        // counted by barFills and found by the text searches.
        clear();
        gi().drawHud(p_in.m_health, p_in.m_shields, p_in.m_energy, p_in.m_credits, p_in.m_score, p_in.m_yaw,
                     p_in.m_weapon, p_in.m_weaponName, p_in.m_boosted, p_in.m_keys,
                     vek::String(p_in.m_message.c_str()), p_in.m_terminal);
        return draws();
    }

    // A canvas rectangle in pixels under the HUD layout.
    vek::Rect<float> hudPixels(const vek::Rect<float>& p_rect)
    {
        // toPixels converts under whichever layout is current, and the layout stays set after the
        // return. Each of these two helpers therefore sets its own first and relies on nothing set
        // before.
        quorvantis::setHudLayout(gi());
        return gi().toPixels(p_rect);
    }
    vek::Rect<float> compassPixels(const vek::Rect<float>& p_rect)
    {
        // The banner is measured with this layout too, as the check of its message text shows.
        quorvantis::setCompassLayout(gi());
        return gi().toPixels(p_rect);
    }

    // Public because the frame test writes further images into it and then initialises the
    // interface from it again.
    TemporaryDirectory m_directory;
};

// The sheared fills inside a bar's pixel rectangle, in order.
std::vector<InterfaceDraw> barFills(const std::vector<InterfaceDraw>& p_draws, const vek::Rect<float>& p_bar)
{
    std::vector<InterfaceDraw> fills;
    for (const InterfaceDraw& draw : p_draws) {
        // The transform tells bar fills from the plain fills of the panels. The rectangle is
        // compared as it is before shearing, so its left edge lies inside the bar: the start is
        // included with a small tolerance for rounding, the end is not.
        if (draw.m_kind == InterfaceDraw::FILL && draw.m_hasTransform && vek_test::near(draw.m_rect.y, p_bar.y) &&
            draw.m_rect.x >= p_bar.x - 1e-3f && draw.m_rect.x < p_bar.x + p_bar.width) {
            fills.push_back(draw);
        }
    }
    return fills;
}

// A bar of ten segments as (filled part of each segment, 0 to 1): checks
// every fill's place, width and colour.
void expectBar(HudFixture& p_fixture, const std::vector<InterfaceDraw>& p_draws, const vek::Rect<float>& p_bar,
               const std::vector<float>& p_parts, const vek::ColorRGBA<float>& p_color)
{
    const vek::Rect<float> pixels = p_fixture.hudPixels(p_bar);
    const std::vector<InterfaceDraw> fills = barFills(p_draws, pixels);
    // Pixels for one canvas unit, needed because the gap between segments is given in canvas
    // units.
    const float scale = pixels.width / p_bar.width;
    const float step = pixels.width / 10;
    // Each segment leaves a gap of 3 canvas units at its right. The health bar is 193 wide, so a
    // step is 19.3 and the drawn part 16.3; the energy bar is 75 wide, so a step is 7.5 and the
    // drawn part 4.5.
    const float drawn = step - 3 * scale;
    // Runs on across the segments, so the fills must come in the expected order from left to
    // right, with nothing in between.
    size_t next = 0;
    for (size_t i = 0; i < 10; ++i) {
        SCOPED_TRACE("segment " + std::to_string(i));
        const float left = pixels.x + step * float(i);
        const float part = p_parts[i];
        std::vector<std::pair<vek::Rect<float>, vek::ColorRGBA<float>>> expected;
        // A full segment is a single fill in the bar's colour, without any background under it.
        if (part >= 1) {
            expected.push_back({{left, pixels.y, drawn, pixels.height}, p_color});
        } else {
            // The background starts where the coloured part ends and comes first. With a part of
            // 0.5 in a segment 16.3 wide, it begins 8.15 from the left and is 8.15 wide. At part 0
            // it covers the whole segment and no coloured fill follows.
            expected.push_back({{left + part * drawn, pixels.y, (1 - part) * drawn, pixels.height}, kBarBackground});
            if (part > 0) {
                expected.push_back({{left, pixels.y, part * drawn, pixels.height}, p_color});
            }
        }
        for (const auto& fill : expected) {
            // Stops before reading past the end when too few fills were drawn. It leaves this
            // helper alone; the calling check goes on.
            ASSERT_LT(next, fills.size());
            EXPECT_TRUE(vek_test::sameRect(fills[next].m_rect, fill.first, 1e-2f))
                << vek_test::describe(fills[next].m_rect) << " instead of " << vek_test::describe(fill.first);
            EXPECT_TRUE(vek_test::sameColor(fills[next].m_color, fill.second));
            // x becomes x - 0.5 y + 0.5 (bottom of the bar): the bottom edge stays.
            const float* m = fills[next].m_transform.v;
            EXPECT_FLOAT_EQ(m[0], 1);
            EXPECT_FLOAT_EQ(m[1], 0);
            EXPECT_FLOAT_EQ(m[3], -0.5f);
            EXPECT_FLOAT_EQ(m[4], 1);
            // The offset cancels the shear at the bottom edge: there x - 0.5 y + 0.5 y is x again.
            // The top edge of a bar h pixels high moves h / 2 to the right.
            EXPECT_NEAR(m[6], 0.5f * (pixels.y + pixels.height), 1e-3f);
            EXPECT_FLOAT_EQ(m[7], 0);
            ++next;
        }
    }
    // Fills left over would mean an extra segment, or a background drawn under a full one.
    EXPECT_EQ(next, fills.size());
}

// Builds the parts for expectBar: p_full full segments, then one filled to p_part, then empty
// ones. filled(2, 0.5f) gives 1, 1, 0.5 and seven zeros. With p_full 10 there is no segment left
// for p_part.
std::vector<float> filled(float p_full, float p_part = 0)
{
    std::vector<float> parts(10, 0.0f);
    for (size_t i = 0; i < 10; ++i) {
        // The comparison for equality needs p_full to be a whole number. With 2.5, three segments
        // would count as full and p_part would go unused.
        parts[i] = float(i) < p_full ? 1.0f : float(i) == p_full ? p_part : 0.0f;
    }
    return parts;
}

// The bars are in canvas units of the HUD layout, so they have to pass through hudPixels before
// they are compared with recorded draws.
const vek::Rect<float> kShieldsBar(254, 613, 193, 10);
const vek::Rect<float> kHealthBar(254, 658, 193, 10);
const vek::Rect<float> kEnergyBar(812, 671, 75, 5);

// The text colour of the first text showing p_text, or -2 when absent.
int colorOfText(const HudFixture& p_fixture, const std::vector<InterfaceDraw>& p_draws, const std::string& p_text)
{
    const InterfaceDraw* text = p_fixture.findText(p_draws, p_text);
    // The value for an absent text matches none of the expected colour numbers, so a missing text
    // fails as an ordinary mismatch and no null pointer is followed.
    return text != nullptr ? p_fixture.textColorOf(*text) : -2;
}

// Looks at the colour and not at the place, so it can prove something absent only if no other part
// of the HUD is filled in that colour.
bool hasFillOfColor(const std::vector<InterfaceDraw>& p_draws, const vek::ColorRGBA<float>& p_color)
{
    for (const InterfaceDraw& draw : p_draws) {
        if (draw.m_kind == InterfaceDraw::FILL && vek_test::sameColor(draw.m_color, p_color)) {
            return true;
        }
    }
    return false;
}

// m_inputs changes a fresh set of defaults, and m_check looks at the result. The check gets the
// fixture besides the draws because texts() and imageDraws() take no draw list and work from the
// fixture itself.
struct HudCase {
    const char* m_name;
    std::function<void(HudInputs&)> m_inputs;
    std::function<void(HudFixture&, const std::vector<InterfaceDraw>&)> m_check;
};

// Each case draws the whole HUD once and checks the part that its input controls. Cases at
// neighbouring values, such as health 25 and 26, pin down where the display changes.
TEST(HudTest, DrawsEachPartFromItsInputs)
{
    const std::vector<HudCase> cases = {
        {"health 25 is low", [](HudInputs& p_in) { p_in.m_health = 25; },
         [](HudFixture& p_f, const std::vector<InterfaceDraw>& p_draws) {
             EXPECT_EQ(colorOfText(p_f, p_draws, "HEALTH"), 5);
             EXPECT_EQ(colorOfText(p_f, p_draws, "025"), 0);
             // 25 of 100 over ten segments is 2.5, so two are full and the third is half filled.
             // 25 itself still counts as low.
             expectBar(p_f, p_draws, kHealthBar, filled(2, 0.5f), kLowHealth);
         }},
        {"health 26 is healthy", [](HudInputs& p_in) { p_in.m_health = 26; },
         [](HudFixture& p_f, const std::vector<InterfaceDraw>& p_draws) {
             EXPECT_EQ(colorOfText(p_f, p_draws, "HEALTH"), 4);
             expectBar(p_f, p_draws, kHealthBar, filled(2, 0.6f), kHealthy);
         }},
        {"shields 55", [](HudInputs& p_in) { p_in.m_shields = 55; },
         [](HudFixture& p_f, const std::vector<InterfaceDraw>& p_draws) {
             EXPECT_EQ(colorOfText(p_f, p_draws, "SHIELDS"), 2);
             EXPECT_EQ(colorOfText(p_f, p_draws, "055"), 0);
             expectBar(p_f, p_draws, kShieldsBar, filled(5, 0.5f), kExpectedCyan);
         }},
        {"shields 0", [](HudInputs& p_in) { p_in.m_shields = 0; },
         [](HudFixture& p_f, const std::vector<InterfaceDraw>& p_draws) {
             // At zero the bar does not vanish: ten background fills remain, and none in cyan.
             expectBar(p_f, p_draws, kShieldsBar, filled(0), kExpectedCyan);
         }},
        {"energy 50", [](HudInputs& p_in) { p_in.m_energy = 50; },
         [](HudFixture& p_f, const std::vector<InterfaceDraw>& p_draws) {
             EXPECT_EQ(colorOfText(p_f, p_draws, "0050"), 0);
             // 50 of 1000 is half of the first segment, since each stands for 100.
             expectBar(p_f, p_draws, kEnergyBar, filled(0, 0.5f), kExpectedAmber);
         }},
        {"energy 1000", [](HudInputs& p_in) { p_in.m_energy = 1000; },
         [](HudFixture& p_f, const std::vector<InterfaceDraw>& p_draws) {
             expectBar(p_f, p_draws, kEnergyBar, filled(10), kExpectedAmber);
         }},
        {"energy 9999", [](HudInputs& p_in) { p_in.m_energy = 9999; },
         [](HudFixture& p_f, const std::vector<InterfaceDraw>& p_draws) {
             EXPECT_EQ(colorOfText(p_f, p_draws, "9999"), 0);
             // Above 1000 the bar stays at ten full segments, while the number still shows the
             // real value.
             expectBar(p_f, p_draws, kEnergyBar, filled(10), kExpectedAmber);
         }},
        {"energy 5", [](HudInputs& p_in) { p_in.m_energy = 5; },
         [](HudFixture& p_f, const std::vector<InterfaceDraw>& p_draws) {
             EXPECT_EQ(colorOfText(p_f, p_draws, "0005"), 0);
         }},
        {"weapon slot 2", [](HudInputs& p_in) { p_in.m_weapon = 2; },
         [](HudFixture& p_f, const std::vector<InterfaceDraw>& p_draws) {
             (void)p_draws;
             const std::vector<InterfaceDraw> thumbnails = p_f.imageDraws(p_f.gi().m_weaponThumbnails);
             ASSERT_EQ(thumbnails.size(), 1u);
             // For an image draw m_rect is the part taken from the sheet, and destination() is
             // where it lands. Slot 2 is the third cell of the upper row, at x = 2 * 192 = 384.
             EXPECT_TRUE(vek_test::sameRect(thumbnails[0].m_rect, vek::Rect<float>(384, 0, 192, 96)));
             EXPECT_TRUE(vek_test::sameRect(thumbnails[0].destination(),
                                            p_f.hudPixels(vek::Rect<float>(513, 623, 94, 59)), 1e-2f));
         }},
        {"boosted weapon in slot 3", [](HudInputs& p_in) { p_in.m_weapon = 3, p_in.m_boosted = true; },
         [](HudFixture& p_f, const std::vector<InterfaceDraw>& p_draws) {
             EXPECT_EQ(colorOfText(p_f, p_draws, "WEAPON 04 / BOOSTED"), 3);
             const std::vector<InterfaceDraw> thumbnails = p_f.imageDraws(p_f.gi().m_weaponThumbnails);
             ASSERT_EQ(thumbnails.size(), 1u);
             // Slot 3 wraps to the lower row: column 3 % 3 = 0 and row 3 / 3 = 1, hence y = 96.
             EXPECT_TRUE(vek_test::sameRect(thumbnails[0].m_rect, vek::Rect<float>(0, 96, 192, 96)));
         }},
        {"weapon slot 6", [](HudInputs& p_in) { p_in.m_weapon = 6, p_in.m_weaponName = "Spare"; },
         [](HudFixture& p_f, const std::vector<InterfaceDraw>& p_draws) {
             // The sheet has six cells, so slot 6 has no picture. The caption and the name are
             // still drawn.
             EXPECT_TRUE(p_f.imageDraws(p_f.gi().m_weaponThumbnails).empty());
             EXPECT_EQ(colorOfText(p_f, p_draws, "WEAPON 07"), 3);
             EXPECT_EQ(colorOfText(p_f, p_draws, "Spare"), 0);
         }},
        {"credits and score", [](HudInputs& p_in) { p_in.m_credits = 42, p_in.m_score = 1234; },
         [](HudFixture& p_f, const std::vector<InterfaceDraw>& p_draws) {
             // Credits are padded to five digits and the score to seven.
             EXPECT_EQ(colorOfText(p_f, p_draws, "00042"), 0);
             EXPECT_EQ(colorOfText(p_f, p_draws, "0001234"), 0);
             EXPECT_EQ(colorOfText(p_f, p_draws, "CREDITS"), 3);
             EXPECT_EQ(colorOfText(p_f, p_draws, "SCORE"), 1);
             EXPECT_EQ(colorOfText(p_f, p_draws, "KEYS"), 2);
         }},
        {"green and red keys held", [](HudInputs& p_in) { p_in.m_keys = 0x5; },
         [](HudFixture& p_f, const std::vector<InterfaceDraw>& p_draws) {
             EXPECT_EQ(colorOfText(p_f, p_draws, "G"), 4);
             EXPECT_EQ(colorOfText(p_f, p_draws, "Y"), 1);
             EXPECT_EQ(colorOfText(p_f, p_draws, "R"), 5);
             EXPECT_EQ(colorOfText(p_f, p_draws, "B"), 1);
             // The box of a held key is filled with the key's own colour at alpha 0.2. The amber
             // fill must be absent because the yellow key is not held, and the dark fill checked
             // last belongs to keys that are missing.
             EXPECT_TRUE(hasFillOfColor(p_draws, quorvantis::withAlpha(kHealthy, 0.2f)));
             EXPECT_TRUE(hasFillOfColor(p_draws, quorvantis::withAlpha(kRedKey, 0.2f)));
             EXPECT_FALSE(hasFillOfColor(p_draws, quorvantis::withAlpha(kExpectedAmber, 0.2f)));
             EXPECT_TRUE(hasFillOfColor(p_draws, vek::ColorRGBA<float>(0.065f, 0.095f, 0.125f, 0.9f)));
         }},
        {"yaw 0", [](HudInputs& p_in) { p_in.m_yaw = 0; },
         [](HudFixture& p_f, const std::vector<InterfaceDraw>& p_draws) {
             EXPECT_EQ(colorOfText(p_f, p_draws, "000"), 3);
             const InterfaceDraw* north = p_f.findText(p_draws, "N");
             ASSERT_NE(north, nullptr);
             EXPECT_EQ(p_f.textColorOf(*north), 3);
             // The label is 32 wide, so x = 624 puts its middle at 640, the centre of the 1280
             // wide canvas. A direction exactly there takes colour 3, its neighbours colour 0.
             EXPECT_TRUE(vek_test::sameRect(north->m_rect, p_f.compassPixels(vek::Rect<float>(624, 20, 32, 20))));
             EXPECT_EQ(colorOfText(p_f, p_draws, "NE"), 0);
             EXPECT_EQ(colorOfText(p_f, p_draws, "NW"), 0);
         }},
        {"yaw 90", [](HudInputs& p_in) { p_in.m_yaw = 90; },
         [](HudFixture& p_f, const std::vector<InterfaceDraw>& p_draws) {
             // The heading runs against the yaw: 90 becomes -90, which reads 270, and west moves
             // to the centre.
             EXPECT_EQ(colorOfText(p_f, p_draws, "270"), 3);
             const InterfaceDraw* west = p_f.findText(p_draws, "W");
             ASSERT_NE(west, nullptr);
             EXPECT_EQ(p_f.textColorOf(*west), 3);
             EXPECT_TRUE(vek_test::sameRect(west->m_rect, p_f.compassPixels(vek::Rect<float>(624, 20, 32, 20))));
         }},
        {"yaw past a turn", [](HudInputs& p_in) { p_in.m_yaw = 370; },
         [](HudFixture& p_f, const std::vector<InterfaceDraw>& p_draws) {
             // Heading -10 (the remainder keeps its sign) reads 350; north
             // stands 10 degrees right of the pointer, north-west to the left.
             EXPECT_EQ(colorOfText(p_f, p_draws, "350"), 3);
             const InterfaceDraw* north = p_f.findText(p_draws, "N");
             ASSERT_NE(north, nullptr);
             EXPECT_EQ(p_f.textColorOf(*north), 0);
             // The compass spreads 2.64 canvas units over a degree, so 10 degrees to the right is
             // 624 + 26.4 = 650.4.
             EXPECT_TRUE(
                 vek_test::sameRect(north->m_rect, p_f.compassPixels(vek::Rect<float>(650.4f, 20, 32, 20)), 1e-2f));
             const InterfaceDraw* northWest = p_f.findText(p_draws, "NW");
             ASSERT_NE(northWest, nullptr);
             // North-west is at 315, which is 35 degrees left of heading 350: 624 - 35 * 2.64 =
             // 531.6.
             EXPECT_TRUE(vek_test::sameRect(northWest->m_rect,
                                            p_f.compassPixels(vek::Rect<float>(531.6f, 20, 32, 20)), 1e-2f));
         }},
        {"panels without frames", [](HudInputs&) {},
         [](HudFixture& p_f, const std::vector<InterfaceDraw>& p_draws) {
             // The accent bars of the vitals, weapon and inventory panels.
             const struct {
                 float m_x;
                 float m_y;
                 vek::ColorRGBA<float> m_accent;
             } bars[] = {{34, 584, kExpectedCyan}, {503, 610, kExpectedAmber}, {952, 584, kExpectedAmber}};
             // Each accent bar starts 12 units in from the left edge of its panel: 22 + 12 = 34,
             // 491 + 12 = 503 and 940 + 12 = 952. It lies on the panel's top edge.
             for (const auto& bar : bars) {
                 const vek::Rect<float> pixels = p_f.hudPixels(vek::Rect<float>(bar.m_x, bar.m_y, 40, 2));
                 bool found = false;
                 for (const InterfaceDraw& draw : p_draws) {
                     found = found || (draw.m_kind == InterfaceDraw::FILL && vek_test::sameRect(draw.m_rect, pixels) &&
                                       vek_test::sameColor(draw.m_color, bar.m_accent));
                 }
                 EXPECT_TRUE(found) << bar.m_x;
             }
         }},
        {"no banner and no prompt", [](HudInputs&) {},
         [](HudFixture& p_f, const std::vector<InterfaceDraw>& p_draws) {
             EXPECT_FALSE(hasFillOfColor(p_draws, kBanner));
             EXPECT_EQ(p_f.findText(p_draws, "SPACE"), nullptr);
             // Searches inside every text, since the prompt carries a terminal number and could
             // not be looked up by one fixed string.
             for (const std::string& text : p_f.texts()) {
                 EXPECT_EQ(text.find("TERMINAL"), std::string::npos) << text;
             }
         }},
        {"banner and prompt", [](HudInputs& p_in) { p_in.m_message = "Collected Plasma Gun", p_in.m_terminal = 3; },
         [](HudFixture& p_f, const std::vector<InterfaceDraw>& p_draws) {
             EXPECT_TRUE(hasFillOfColor(p_draws, kBanner));
             const InterfaceDraw* message = p_f.findText(p_draws, "Collected Plasma Gun");
             ASSERT_NE(message, nullptr);
             EXPECT_EQ(p_f.textColorOf(*message), 0);
             // The box is 416 wide from 432, so the message is centred on 640 like the compass
             // above it.
             EXPECT_TRUE(vek_test::sameRect(message->m_rect, p_f.compassPixels(vek::Rect<float>(432, 84, 416, 34))));
             EXPECT_EQ(colorOfText(p_f, p_draws, "SPACE"), 3);
             EXPECT_EQ(colorOfText(p_f, p_draws, "OPEN SUPPLY TERMINAL 03"), 0);
         }},
    };
    HudFixture fixture;
    for (const HudCase& test : cases) {
        SCOPED_TRACE(test.m_name);
        // New inputs on each turn, so that what one case sets cannot reach the next.
        HudInputs inputs;
        test.m_inputs(inputs);
        const std::vector<InterfaceDraw> draws = fixture.drawHud(inputs);
        // A failed ASSERT inside a check returns from that function alone, and the remaining cases
        // still run.
        test.m_check(fixture, draws);
    }
}

// The first fill of a colour (and of that width in pixels, when given), or null.
const InterfaceDraw* firstFill(const std::vector<InterfaceDraw>& p_draws, const vek::ColorRGBA<float>& p_color,
                               float p_width = -1)
{
    for (const InterfaceDraw& draw : p_draws) {
        // A negative width switches the width test off. The crosshair needs it, because the accent
        // bars and the energy bar are amber as well.
        if (draw.m_kind == InterfaceDraw::FILL && vek_test::sameColor(draw.m_color, p_color) &&
            (p_width < 0 || vek_test::near(draw.m_rect.width, p_width))) {
            // Points into p_draws, so the result is valid only while the caller keeps that vector
            // alive and unchanged.
            return &draw;
        }
    }
    return nullptr;
}

// Checks one figure for each layout on a view that is taller than 16:9, where scale and offset
// differ from layout to layout.
TEST(HudTest, LayoutsAtAnotherViewSize)
{
    // s0 = 0.78125: the canvas is 1000 x 562.5 pixels, 237.5 above and below it to spare.
    HudFixture fixture(1000, 800);
    HudInputs inputs;
    inputs.m_message = "Hello";
    inputs.m_terminal = 12;
    const std::vector<InterfaceDraw> draws = fixture.drawHud(inputs);
    const vek::ColorRGBA<float> panel = quorvantis::withAlpha(vek_test::kExpectedPanel, 0.92f);
    // The scale and offsets are written out as numbers and not asked from toPixels, so a wrong
    // layout cannot confirm itself. The horizontal offsets centre the scaled canvas: for the HUD
    // (1000 - 1280 * 0.584375) / 2 = 126, for the compass (1000 - 1280 * 0.65625) / 2 = 80.
    const struct {
        const char* m_name;
        const InterfaceDraw* m_draw;
        vek::Rect<float> m_canvas;
        float m_scale;
        float m_offsetX;
        float m_offsetY;
    } figures[] = {
        // The vitals panel's middle band, under the HUD layout.
        {"hud", firstFill(draws, panel), {22, 596, 455, 86}, 0.584375f, 126.0f, 374.13125f},
        {"crosshair", firstFill(draws, kExpectedAmber, 2 * 0.78125f), {639, 359, 2, 2}, 0.78125f, 0, 118.75f},
        {"compass", firstFill(draws, vek::ColorRGBA<float>(0.033f, 0.052f, 0.066f, 0.48f)), {455, 17, 370, 38},
         0.65625f, 80, 2.25f},
        {"prompt key", firstFill(draws, vek::ColorRGBA<float>(0.32f, 0.22f, 0.09f, 1)), {453, 528, 62, 25}, 0.6875f,
         60, 169.46875f},
    };
    for (const auto& figure : figures) {
        SCOPED_TRACE(figure.m_name);
        ASSERT_NE(figure.m_draw, nullptr);
        // The crosshair's dot starts at 0.78125 * 639 = 499.21875 and is 1.5625 wide, so its
        // middle is at 500. Vertically 118.75 + 0.78125 * 359 = 399.21875 puts the middle at 400,
        // the centre of the view.
        const vek::Rect<float> expected(figure.m_offsetX + figure.m_scale * figure.m_canvas.x,
                                        figure.m_offsetY + figure.m_scale * figure.m_canvas.y,
                                        figure.m_scale * figure.m_canvas.width, figure.m_scale * figure.m_canvas.height);
        EXPECT_TRUE(vek_test::sameRect(figure.m_draw->m_rect, expected, 1e-2f))
            << vek_test::describe(figure.m_draw->m_rect) << " instead of " << vek_test::describe(expected);
    }
    EXPECT_NE(fixture.findText(draws, "OPEN SUPPLY TERMINAL 12"), nullptr);
}

// With frame images in the folder, each panel is one image draw over the panel's whole box, and
// the plain panel fill is gone.
TEST(HudTest, FrameImagesStandInForThePanels)
{
    HudFixture fixture;
    const auto bordered = [](uint32_t p_x, uint32_t p_y) {
        // Opaque for x from 1 to 8 and y from 1 to 4, transparent in a border one pixel wide. The
        // source rectangle expected below, 8 x 4 from (1, 1), leaves that border out.
        return p_x >= 1 && p_x < 9 && p_y >= 1 && p_y < 5 ? 0x102030FFu : 0u;
    };
    for (const char* name : {"hud-vitals", "hud-weapon-frame", "hud-inventory"}) {
        ASSERT_TRUE(vek_test::writePng(vek_test::interfaceFile(fixture.m_directory, name), 10, 6, bordered));
    }
    // The fixture's constructor has already initialised the interface without these images, so it
    // has to be released and initialised again to load them.
    fixture.gi().release();
    fixture.initialize(fixture.m_directory.directory());
    const std::vector<InterfaceDraw> draws = fixture.drawHud(HudInputs());
    const struct {
        const quorvantis::ScreenImage* m_frame;
        vek::Rect<float> m_box;
    } frames[] = {{&fixture.gi().m_vitalsFrame, {22, 584, 455, 110}},
                  {&fixture.gi().m_weaponFrame, {491, 610, 432, 84}},
                  {&fixture.gi().m_inventoryFrame, {940, 584, 318, 110}}};
    for (const auto& frame : frames) {
        const std::vector<InterfaceDraw> parts = fixture.imageDraws(*frame.m_frame);
        ASSERT_EQ(parts.size(), 1u);
        EXPECT_TRUE(vek_test::sameRect(parts[0].m_rect, vek::Rect<float>(1, 1, 8, 4)));
        EXPECT_TRUE(vek_test::sameRect(parts[0].destination(), fixture.hudPixels(frame.m_box), 1e-2f));
    }
    // No panel: no panel background at all.
    EXPECT_EQ(firstFill(draws, quorvantis::withAlpha(vek_test::kExpectedPanel, 0.92f)), nullptr);
}

}  // namespace test_hud
