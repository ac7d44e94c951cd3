// The game menus as the device records them (without the lettering, so that
// texts keep their strings): the entry rectangles of every menu, the
// highlight, label and value rules, each menu's own frame and texts, the
// layouts and the title background.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/screens/quorvantis_menu_layout.h"
#include "game/vek_test_game_interface.h"

namespace test_menus {

using quorvantis::MenuEntry;
using vek_test::GameInterfaceFixture;
using vek_test::kExpectedAmber;
using vek_test::kExpectedCyan;
using vek_test::InterfaceDraw;
using vek_test::TemporaryDirectory;


// Spot checks at the first and last entries, and on both sides of a gap, pin down each column's
// step. Menu 1 goes from y 455 to 575 over four entries, so 30 a step: 27 of height and 3 between.
// Menus 0 and 13 share one column, 543 + 2 * 55 = 653.
TEST(MenuEntryRectTest, FirstAndLastEntriesOfEveryMenu)
{
    const struct {
        // For menu 2 the index alone decides the place: 0 to 19 are rows, 20 and 21 the buttons.
        // Row 19 lies at 118 + 19 * 25 + 3 * 6 = 611, as three gaps of 6 come before it.
        uint32_t m_menu;
        uint64_t m_index;
        vek::Rect<float> m_rect;
    } cases[] = {
        {1, 0, {452, 455, 376, 27}},  {1, 4, {452, 575, 376, 27}},
        // Worlds of five rows, 6 units apart; the two buttons at the right.
        {2, 0, {180, 118, 429, 23}},  {2, 4, {180, 218, 429, 23}},  {2, 5, {180, 249, 429, 23}},
        {2, 19, {180, 611, 429, 23}}, {2, 20, {662, 535, 404, 34}}, {2, 21, {662, 581, 404, 34}},
        {3, 0, {452, 474, 376, 36}},  {3, 1, {452, 515, 376, 36}},  {4, 0, {41, 96, 324, 36}},
        {4, 3, {41, 225, 324, 36}},   {5, 0, {41, 404, 432, 35}},   {6, 0, {478, 566, 324, 36}},
        // The supply terminal's gap after its fifth entry.
        {7, 0, {41, 150, 424, 32}},   {7, 4, {41, 294, 424, 32}},   {7, 5, {41, 354, 424, 32}},
        {7, 9, {41, 498, 424, 32}},   {8, 0, {41, 150, 424, 32}},   {8, 6, {41, 366, 424, 32}},
        {9, 0, {410, 266, 460, 36}},  {10, 2, {410, 356, 460, 36}}, {11, 3, {410, 401, 460, 36}},
        {12, 1, {410, 311, 460, 36}}, {0, 0, {433, 543, 414, 46}},  {13, 2, {433, 653, 414, 46}},
    };
    for (const auto& test : cases) {
        const vek::Rect<float> rect = quorvantis::menuEntryRect(test.m_menu, test.m_index);
        // EXPECT keeps the loop going, so one run reports every entry that moved, with the
        // rectangle it got.
        EXPECT_TRUE(vek_test::sameRect(rect, test.m_rect))
            << "menu " << test.m_menu << " entry " << test.m_index << ": " << vek_test::describe(rect);
    }
}

// The defaults make an enabled entry without a value, so a test names only what differs.
MenuEntry entry(const char* p_label, const char* p_value = "", bool p_disabled = false, bool p_adjustable = false)
{
    MenuEntry made;
    made.m_label = p_label;
    made.m_value = p_value;
    made.m_disabled = p_disabled;
    made.m_adjustable = p_adjustable;
    return made;
}

// Menus on a view without the lettering and the title picture.
class MenuFixture : public GameInterfaceFixture {
public:
    explicit MenuFixture(float p_width = 1280, float p_height = 720) : GameInterfaceFixture(p_width, p_height)
    {
        // The folder is a member, so it exists before this body runs. The fixture puts no picture
        // into it; a test that needs one writes the file and then initializes again.
        initialize(m_directory.directory());
    }

    // Draws one menu and returns what that call recorded. A p_selected past the last entry, such
    // as 99, selects nothing, which keeps the highlight out of tests that look at frames and
    // labels.
    std::vector<InterfaceDraw> drawMenus(uint32_t p_menu, const std::vector<MenuEntry>& p_entries,
                                         uint64_t p_selected, const std::string& p_status = "",
                                         bool p_titleBackground = false)
    {
        // Without this the draws of an earlier menu would stay in the list, and the tests that
        // count highlights or draw several menus on one fixture would fail.
        clear();
        // The fixed 5 and 120 come back as the texts "TERMINAL 05" and "120 CR" in the supply
        // terminal's case. The null pointer stands where a campaign checkpoint can be passed.
        gi().drawMenus(p_menu, p_entries, p_selected, p_titleBackground, 5, 120, vek::String(p_status.c_str()),
                       nullptr, 1);
        return draws();
    }

    // Public, because the title picture's test writes its file here.
    TemporaryDirectory m_directory;
};

// Returns the first fill that matches in both rectangle and colour, or null. The pointer leads
// into p_draws, so it must not be used after that vector is reassigned or gone.
const InterfaceDraw* findFill(const std::vector<InterfaceDraw>& p_draws, const vek::Rect<float>& p_rect,
                              const vek::ColorRGBA<float>& p_color)
{
    for (const InterfaceDraw& draw : p_draws) {
        if (draw.m_kind == InterfaceDraw::FILL && vek_test::sameRect(draw.m_rect, p_rect) &&
            vek_test::sameColor(draw.m_color, p_color)) {
            return &draw;
        }
    }
    return nullptr;
}

// The panel whose accent bar stands at (x + 12, y), and its background's
// middle band (x, y + 12, w, h - 24), both in canvas units at scale 1.
bool hasPanel(const std::vector<InterfaceDraw>& p_draws, const vek::Rect<float>& p_panel,
              const vek::ColorRGBA<float>& p_accent, float p_alpha)
{
    // For the main menu's panel {437, 408, 406, 145} the bar is {449, 408, 40, 2} and the band
    // {437, 420, 406, 121}. Both must be found, the bar in the accent colour and the band in the
    // panel colour at p_alpha.
    const vek::Rect<float> bar(p_panel.x + 12, p_panel.y, 40, 2);
    const vek::Rect<float> band(p_panel.x, p_panel.y + 12, p_panel.width, p_panel.height - 24);
    return findFill(p_draws, bar, p_accent) != nullptr &&
           findFill(p_draws, band, quorvantis::withAlpha(vek_test::kExpectedPanel, p_alpha)) != nullptr;
}

TEST(MenusTest, TheSelectedEntryIsHighlightedInTheMenusColours)
{
    MenuFixture fixture;
    const struct {
        uint32_t m_menu;
        vek::ColorRGBA<float> m_accent;
        vek::ColorRGBA<float> m_fill;
        // A number as textColorOf() returns it: 0 is white, 1 grey, 2 cyan and 3 amber. The same
        // numbers are expected in the tests below.
        int m_selectedLabel;
    } menus[] = {
        {1, kExpectedCyan, {0.07f, 0.19f, 0.24f, 0.94f}, 2},      {4, kExpectedCyan, {0.07f, 0.19f, 0.24f, 0.94f}, 2},
        {7, kExpectedAmber, {0.2f, 0.135f, 0.062f, 0.94f}, 3},    {8, kExpectedAmber, {0.2f, 0.135f, 0.062f, 0.94f}, 3},
        {10, kExpectedCyan, {0.07f, 0.19f, 0.24f, 0.94f}, 2},
    };
    // The last entry is disabled, so the round with selected == 2 shows that a disabled entry
    // still gets the highlight while its label stays grey.
    const std::vector<MenuEntry> entries = {entry("Resume"), entry("Quit game"), entry("Locked", "", true)};
    for (const auto& menu : menus) {
        SCOPED_TRACE(menu.m_menu);
        for (uint64_t selected = 0; selected < 3; ++selected) {
            SCOPED_TRACE(selected);
            const std::vector<InterfaceDraw> draws = fixture.drawMenus(menu.m_menu, entries, selected);
            const vek::Rect<float> e = quorvantis::menuEntryRect(menu.m_menu, selected);
            EXPECT_NE(findFill(draws, e, menu.m_fill), nullptr);
            // The accent bar is 3 wide and one unit short of the entry at top and bottom. Entry 1
            // of menu 1, {452, 485, 376, 27}, gives {452, 486, 3, 25}.
            EXPECT_NE(findFill(draws, vek::Rect<float>(e.x, e.y + 1, 3, e.height - 2), menu.m_accent), nullptr);
            size_t accentLines = 0;
            for (const InterfaceDraw& draw : draws) {
                // The accent line is known by its ends, 12 and 60 units from the entry's left
                // edge, and by its colour. Its height is left open, so any such line counts.
                if (draw.m_kind == InterfaceDraw::LINE && vek_test::near(draw.m_from.x, e.x + 12) &&
                    vek_test::near(draw.m_to.x, e.x + 60) && vek_test::sameColor(draw.m_color, menu.m_accent)) {
                    ++accentLines;
                    EXPECT_FLOAT_EQ(draw.m_thickness, 1.5f);
                }
            }
            EXPECT_EQ(accentLines, 1u);
            // Only one highlight.
            size_t highlights = 0;
            for (const InterfaceDraw& draw : draws) {
                // Counts fills of the highlight colour wherever they lie, so a second highlight on
                // another entry fails even though the expected one was found above. The comparison
                // adds 0 or 1.
                highlights += draw.m_kind == InterfaceDraw::FILL && vek_test::sameColor(draw.m_color, menu.m_fill);
            }
            EXPECT_EQ(highlights, 1u);
            // Labels in capitals: grey when disabled (selected or not), else the
            // selection colour or white.
            const int labels[3] = {selected == 0 ? menu.m_selectedLabel : 0, selected == 1 ? menu.m_selectedLabel : 0,
                                   1};
            // The entries were made in mixed case; the lookup needs the capitals that are drawn.
            const char* texts[3] = {"RESUME", "QUIT GAME", "LOCKED"};
            for (size_t i = 0; i < 3; ++i) {
                // ASSERT ends the whole test here, since the next line dereferences the label.
                const InterfaceDraw* label = fixture.findText(draws, texts[i]);
                ASSERT_NE(label, nullptr) << texts[i];
                EXPECT_EQ(fixture.textColorOf(*label), labels[i]) << texts[i];
            }
        }
    }
}

TEST(MenusTest, LabelsAndValuesShareTheEntry)
{
    MenuFixture fixture;
    // One entry for each way to fill the row: label alone, label with value, a disabled one with
    // value, and an adjustable one, whose value stands between two arrows.
    const std::vector<MenuEntry> entries = {
        entry("Back"), entry("Plasma gun", "600 cr"), entry("Boost", "owned", true), entry("Volume", "80%", false, true),
    };
    // Terminal menu: value column 91, value size 13.
    std::vector<InterfaceDraw> draws = fixture.drawMenus(7, entries, 9);
    // Takes draws by reference, so after the reassignment below the same lambda checks the level
    // select. A failed ASSERT leaves only the lambda, and the remaining texts are still checked.
    const auto expectText = [&](const std::string& p_text, const vek::Rect<float>& p_rect, float p_size, int p_color,
                                vek::HorizontalPlacementEnum p_placement) {
        SCOPED_TRACE(p_text);
        const InterfaceDraw* text = fixture.findText(draws, p_text);
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(vek_test::sameRect(text->m_rect, p_rect)) << vek_test::describe(text->m_rect);
        EXPECT_FLOAT_EQ(text->m_font.size, p_size);
        EXPECT_EQ(fixture.textColorOf(*text), p_color);
        EXPECT_EQ(text->m_page.hPlacement, p_placement);
    };
    // Without a value only a 28-unit margin; with one the value column and 35.
    expectText("BACK", {55, 150, 396, 32}, 13, 0, quorvantis::kPlaceLeft);
    // The entry is {41, 186, 424, 32}. The label starts 14 units in and is 424 - 91 - 35 = 298
    // wide, where 35 is the two margins of 14 and 7 units between label and value.
    expectText("PLASMA GUN", {55, 186, 298, 32}, 13, 0, quorvantis::kPlaceLeft);
    expectText("600 CR", {360, 186, 91, 32}, 13, 3, quorvantis::kPlaceRight);
    expectText("OWNED", {360, 222, 91, 32}, 13, 1, quorvantis::kPlaceRight);
    // An adjustable entry splits the 91 units of the value column into 24 for each arrow and 43
    // for the value: 360, 384 and 427 are the three left edges.
    expectText("<", {360, 258, 24, 32}, 14, 2, quorvantis::kPlaceCenter);
    expectText(">", {427, 258, 24, 32}, 14, 2, quorvantis::kPlaceCenter);
    expectText("80%", {384, 258, 43, 32}, 13, 3, quorvantis::kPlaceCenter);
    // The level select's values are cyan, its rows left-placed at size 12 and its buttons centred at 15.
    draws = fixture.drawMenus(2, {entry("Arena 1", "done"), entry("x"), entry("x"), entry("x"), entry("x"),
                                  entry("x"), entry("x"), entry("x"), entry("x"), entry("x"),
                                  entry("x"), entry("x"), entry("x"), entry("x"), entry("x"),
                                  entry("x"), entry("x"), entry("x"), entry("x"), entry("x"), entry("Deploy")},
                              99);
    // The same rule with a value column of 116: the label gets 429 - 116 - 35 = 278 units, and the
    // value starts at 180 + 429 - 14 - 116 = 479.
    expectText("ARENA 1", {194, 118, 278, 23}, 12, 0, quorvantis::kPlaceLeft);
    expectText("DONE", {479, 118, 116, 23}, 11, 2, quorvantis::kPlaceRight);
    // The nineteen fillers and the first row put this entry at index 20, the first of the two
    // buttons. Its text is the button's 404 units less the two margins.
    expectText("DEPLOY", {676, 535, 376, 34}, 15, 0, quorvantis::kPlaceCenter);
}

// What a menu draws of its own, checked on its draws.
struct FrameCase {
    const char* m_name;
    uint32_t m_menu;
    // How many equal entries to draw; the panel heights expected below depend on it.
    size_t m_entries;
    std::string m_status;
    // Gets the fixture as well, because finding a text and naming its colour are done there.
    std::function<void(MenuFixture&, const std::vector<InterfaceDraw>&)> m_check;
};

TEST(MenusTest, EachMenuDrawsItsFrameAndTexts)
{
    // -2 is none of the colour numbers expected here, so a missing text fails the comparison
    // instead of dereferencing null.
    const auto colorOf = [](MenuFixture& p_f, const std::vector<InterfaceDraw>& p_draws, const std::string& p_text) {
        const InterfaceDraw* text = p_f.findText(p_draws, p_text);
        return text != nullptr ? p_f.textColorOf(*text) : -2;
    };
    const std::vector<FrameCase> cases = {
        {"main menu", 1, 3, "",
         [&](MenuFixture& p_f, const std::vector<InterfaceDraw>& p_draws) {
             // The panel ends 11 units below the last entry: the third ends at 455 + 2 * 30 + 27 =
             // 542, and 408 + 145 = 553.
             EXPECT_TRUE(hasPanel(p_draws, {437, 408, 406, 145}, kExpectedCyan, 0.78f));
             EXPECT_EQ(colorOf(p_f, p_draws, "MAIN MENU"), 2);
             EXPECT_FALSE(hasPanel(p_draws, {437, 561, 406, 32}, kExpectedAmber, 0.92f));
         }},
        {"main menu status below three entries", 1, 3, "Checkpoint is damaged or unsupported",
         [&](MenuFixture& p_f, const std::vector<InterfaceDraw>& p_draws) {
             // The status has its own panel 8 units below the menu's, 553 + 8 = 561. With five
             // entries the menu's panel ends at 613, which moves the status to 621.
             EXPECT_TRUE(hasPanel(p_draws, {437, 561, 406, 32}, kExpectedAmber, 0.92f));
             const InterfaceDraw* status = p_f.findText(p_draws, "Checkpoint is damaged or unsupported");
             ASSERT_NE(status, nullptr);
             EXPECT_TRUE(vek_test::sameRect(status->m_rect, {452, 561, 376, 32}));
             EXPECT_EQ(p_f.textColorOf(*status), 3);
         }},
        {"main menu status below five entries", 1, 5, "Saved",
         [&](MenuFixture&, const std::vector<InterfaceDraw>& p_draws) {
             EXPECT_TRUE(hasPanel(p_draws, {437, 621, 406, 32}, kExpectedAmber, 0.92f));
         }},
        {"replace campaign", 3, 2, "",
         [&](MenuFixture& p_f, const std::vector<InterfaceDraw>& p_draws) {
             EXPECT_TRUE(hasPanel(p_draws, {437, 427, 406, 137}, kExpectedAmber, 0.92f));
             EXPECT_EQ(colorOf(p_f, p_draws, "REPLACE SAVED CAMPAIGN?"), 3);
         }},
        {"pause", 4, 4, "",
         [&](MenuFixture& p_f, const std::vector<InterfaceDraw>& p_draws) {
             EXPECT_TRUE(hasPanel(p_draws, {24, 26, 358, 248}, kExpectedCyan, 0.92f));
             EXPECT_EQ(colorOf(p_f, p_draws, "PAUSED"), 0);
         }},
        {"controls", 5, 1, "",
         [&](MenuFixture& p_f, const std::vector<InterfaceDraw>& p_draws) {
             EXPECT_TRUE(hasPanel(p_draws, {24, 26, 466, 430}, kExpectedCyan, 0.92f));
             EXPECT_EQ(colorOf(p_f, p_draws, "CONTROLS"), 0);
             const InterfaceDraw* last = p_f.findText(p_draws, "M / ESC");
             ASSERT_NE(last, nullptr);
             EXPECT_TRUE(vek_test::sameRect(last->m_rect, {243, 343, 219, 29}));
             EXPECT_EQ(p_f.textColorOf(*last), 2);
             EXPECT_EQ(colorOf(p_f, p_draws, "MOVE / STRAFE"), 0);
             EXPECT_EQ(colorOf(p_f, p_draws, "HOLD RIGHT MOUSE"), 2);
         }},
        {"supply terminal", 7, 10, "Not enough credits",
         [&](MenuFixture& p_f, const std::vector<InterfaceDraw>& p_draws) {
             EXPECT_TRUE(hasPanel(p_draws, {24, 26, 458, 518}, kExpectedAmber, 0.9f));
             EXPECT_EQ(colorOf(p_f, p_draws, "TERMINAL 05"), 0);
             const InterfaceDraw* credits = p_f.findText(p_draws, "120 CR");
             ASSERT_NE(credits, nullptr);
             EXPECT_EQ(credits->m_page.hPlacement, quorvantis::kPlaceRight);
             // The terminal puts its status in capitals, whereas the main menu and the settings
             // show theirs as given.
             EXPECT_EQ(colorOf(p_f, p_draws, "NOT ENOUGH CREDITS"), 3);
             EXPECT_EQ(colorOf(p_f, p_draws, "WEAPONS"), 3);
             EXPECT_EQ(colorOf(p_f, p_draws, "FIELD SUPPLIES"), 3);
         }},
        {"weapon boosts", 8, 6, "",
         [&](MenuFixture& p_f, const std::vector<InterfaceDraw>& p_draws) {
             EXPECT_TRUE(hasPanel(p_draws, {24, 26, 458, 387}, kExpectedAmber, 0.9f));
             EXPECT_EQ(colorOf(p_f, p_draws, "WEAPON BOOSTS"), 3);
             // The group headings belong to menu 7 alone; this list also runs on without the gap
             // after its fifth entry.
             EXPECT_EQ(p_f.findText(p_draws, "FIELD SUPPLIES"), nullptr);
         }},
        {"settings", 9, 3, "",
         [&](MenuFixture& p_f, const std::vector<InterfaceDraw>& p_draws) {
             EXPECT_TRUE(hasPanel(p_draws, {392, 202, 496, 208}, kExpectedCyan, 0.94f));
             EXPECT_EQ(colorOf(p_f, p_draws, "SETTINGS"), 0);
         }},
        {"settings with a status grow by 29", 9, 3, "Settings could not be saved.",
         [&](MenuFixture& p_f, const std::vector<InterfaceDraw>& p_draws) {
             // Here the status stays inside the menu's panel, 8 units below the last entry's end
             // at 392, and the panel grows from 208 to 237 to hold it.
             EXPECT_TRUE(hasPanel(p_draws, {392, 202, 496, 237}, kExpectedCyan, 0.94f));
             const InterfaceDraw* status = p_f.findText(p_draws, "Settings could not be saved.");
             ASSERT_NE(status, nullptr);
             EXPECT_TRUE(vek_test::sameRect(status->m_rect, {410, 400, 460, 24}));
             EXPECT_EQ(p_f.textColorOf(*status), 3);
         }},
        {"display and audio", 11, 4, "",
         [&](MenuFixture& p_f, const std::vector<InterfaceDraw>& p_draws) {
             EXPECT_TRUE(hasPanel(p_draws, {392, 202, 496, 253}, kExpectedCyan, 0.94f));
             EXPECT_EQ(colorOf(p_f, p_draws, "AUDIO"), 0);
         }},
        {"keep display settings", 12, 2, "Reverting in 9 seconds",
         [&](MenuFixture& p_f, const std::vector<InterfaceDraw>& p_draws) {
             // Two entries alone would need 163 units (311 + 36 + 18 - 202); the status adds the
             // same 29 as in the settings.
             EXPECT_TRUE(hasPanel(p_draws, {392, 202, 496, 192}, kExpectedAmber, 0.94f));
             EXPECT_EQ(colorOf(p_f, p_draws, "KEEP DISPLAY SETTINGS?"), 3);
             EXPECT_EQ(colorOf(p_f, p_draws, "Reverting in 9 seconds"), 3);
         }},
        {"no menu of its own", 13, 1, "ignored",
         [&](MenuFixture& p_f, const std::vector<InterfaceDraw>& p_draws) {
             // The full list of texts is compared, so a title or the status passed in would fail
             // the case.
             EXPECT_EQ(p_f.texts(), std::vector<std::string>{"ENTRY"});
             for (const InterfaceDraw& draw : p_draws) {
                 EXPECT_NE(draw.m_kind, InterfaceDraw::LINE);
             }
         }},
    };
    MenuFixture fixture;
    for (const FrameCase& test : cases) {
        SCOPED_TRACE(test.m_name);
        const std::vector<MenuEntry> entries(test.m_entries, entry("Entry"));
        // With 99 nothing is selected, so accent-coloured bars and lines can only come from the
        // menu's own frame.
        test.m_check(fixture, fixture.drawMenus(test.m_menu, entries, 99, test.m_status));
    }
}

TEST(MenusTest, CornerMenusHangAtTheTopLeftAndTheTitleShowsTheName)
{
    // s = 0.78125; the centred canvas starts 118.75 pixels down.
    MenuFixture fixture(1000, 800);
    // The smaller of 1000 / 1280 and 800 / 720. The canvas is then 720 * 0.78125 = 562.5 pixels
    // high, which leaves (800 - 562.5) / 2 = 118.75 above it.
    const float s = 0.78125f;
    std::vector<InterfaceDraw> draws = fixture.drawMenus(4, {entry("Resume")}, 0, "", true);
    ASSERT_FALSE(draws.empty());
    // The background has to be the first draw, as later draws cover earlier ones. It spans the
    // whole view in pixels, including the strips outside the canvas.
    EXPECT_EQ(draws[0].m_kind, InterfaceDraw::FILL);
    EXPECT_TRUE(vek_test::sameRect(draws[0].m_rect, {0, 0, 1000, 800}));
    EXPECT_TRUE(vek_test::sameColor(draws[0].m_color, {0, 0, 0, 1}));
    const InterfaceDraw* name = fixture.findText(draws, "QUORVANTIS");
    ASSERT_NE(name, nullptr);
    // Without a title picture the name is drawn as text, and it uses the centred canvas even
    // though the menu drawn after it does not.
    EXPECT_TRUE(vek_test::sameRect(name->m_rect, {110 * s, 118.75f + 22 * s, 1060 * s, 99 * s}));
    EXPECT_FLOAT_EQ(name->m_font.size, 62 * s);
    EXPECT_EQ(fixture.textColorOf(*name), 0);
    // The pause menu after it keeps its own layout.
    const InterfaceDraw* paused = fixture.findText(draws, "PAUSED");
    ASSERT_NE(paused, nullptr);
    EXPECT_TRUE(vek_test::sameRect(paused->m_rect, {45 * s, 43 * s, 315 * s, 38 * s}));
    // The offset is state that outlasts the call: the 118.75 used for the name must be back at 0
    // for the corner menu.
    EXPECT_FLOAT_EQ(fixture.gi().m_offsetY, 0);

    draws = fixture.drawMenus(1, {entry("New game")}, 0);
    const InterfaceDraw* label = fixture.findText(draws, "NEW GAME");
    ASSERT_NE(label, nullptr);
    // The main menu is centred, so its label carries the offset: 118.75 + 455 * 0.78125 =
    // 474.21875.
    EXPECT_TRUE(vek_test::sameRect(label->m_rect, {466 * s, 118.75f + 455 * s, 348 * s, 27 * s}));
}

TEST(MenusTest, TheTitlePictureFillsTheViewHeightAtTheTop)
{
    MenuFixture fixture(1000, 800);
    vek_test::makeInterfaceFolders(fixture.m_directory);
    ASSERT_TRUE(vek_test::writeFlatPng(fixture.m_directory.file("gfx/screens/main_screen.png"), 400, 200));
    // The fixture has already initialized the interface without the picture, so it is released and
    // set up again now that the file exists.
    fixture.gi().release();
    fixture.initialize(fixture.m_directory.directory());
    const std::vector<InterfaceDraw> draws = fixture.drawMenus(1, {entry("New game")}, 0, "", true);
    // The picture takes the place of the lettered name; the two are not drawn together.
    EXPECT_EQ(fixture.findText(draws, "QUORVANTIS"), nullptr);
    const std::vector<InterfaceDraw> pictures = fixture.imageDraws(fixture.gi().m_mainScreen);
    ASSERT_EQ(pictures.size(), 1u);
    // k = min(1000 / 400, 800 / 200) = 2.5: 1000 x 500 at the top.
    EXPECT_TRUE(vek_test::sameRect(pictures[0].m_rect, {0, 0, 400, 200}));
    // The width sets the scale here, as 2.5 is less than 4, so the picture leaves the lower 300
    // pixels of the view uncovered. The whole source is drawn, without cropping.
    EXPECT_TRUE(vek_test::sameRect(pictures[0].destination(), {0, 0, 1000, 500}));
}

}  // namespace test_menus
