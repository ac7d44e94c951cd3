// Pointer hits on the menus: the layout each menu is drawn and hit-tested
// with at 1280 x 720 and 1000 x 800 (corner menus at offset 0, the others
// centred), inclusive entry edges, and the click zones of adjustable
// entries and of the level select.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/screens/quorvantis_menu_layout.h"
#include "game/shell/quorvantis_menu_hits.h"

namespace test_menu_hits {

using quorvantis::MenuLayout;

TEST(MenuHitsTest, LayoutsAndEntriesUnderThePointer)
{
    const struct {
        uint32_t m_menu;
        float m_width, m_height;
        float m_scale, m_offsetX, m_offsetY;
    } layouts[] = {
        {1, 1280, 720, 1, 0, 0},           {4, 1280, 720, 1, 0, 0},
        {1, 1000, 800, 0.78125f, 0, 118.75f}, {11, 1000, 800, 0.78125f, 0, 118.75f},
        {4, 1000, 800, 0.78125f, 0, 0},    {5, 1000, 800, 0.78125f, 0, 0},
        {7, 1000, 800, 0.78125f, 0, 0},    {8, 1000, 800, 0.78125f, 0, 0},
        {2, 1920, 720, 1, 320, 0},         {7, 1920, 720, 1, 0, 0},
    };
    for (const auto& c : layouts) {
        const MenuLayout layout = quorvantis::menuLayout(c.m_menu, c.m_width, c.m_height);
        EXPECT_FLOAT_EQ(layout.m_scale, c.m_scale) << c.m_menu << " at " << c.m_width;
        EXPECT_FLOAT_EQ(layout.m_offsetX, c.m_offsetX) << c.m_menu << " at " << c.m_width;
        EXPECT_FLOAT_EQ(layout.m_offsetY, c.m_offsetY) << c.m_menu << " at " << c.m_width;
    }

    const struct {
        uint32_t m_menu;
        size_t m_count;
        float m_width, m_height;
        float m_x, m_y;
        int64_t m_hit;
    } hits[] = {
        // Main menu entry 0 is (452, 455, 376, 27), entry 1 starts at 485.
        {1, 7, 1280, 720, 452, 455, 0},
        {1, 7, 1280, 720, 828, 482, 0},
        {1, 7, 1280, 720, 640, 483.5f, -1},
        {1, 7, 1280, 720, 640, 485, 1},
        {1, 7, 1280, 720, 451.5f, 470, -1},
        {1, 7, 1280, 720, 640, 635, 6},
        // Only the entries that exist are hit.
        {1, 6, 1280, 720, 640, 635, -1},
        // Scaled by 0.78125 and moved down by 118.75: entry 0 spans y 474.22 to 495.31.
        {1, 7, 1000, 800, 400, 480, 0},
        {1, 7, 1000, 800, 400, 460, -1},
        // Pause entry 0 at the corner: (32.03, 75, 253.13, 28.13).
        {4, 6, 1000, 800, 100, 80, 0},
        {4, 6, 1000, 800, 100, 80 + 118.75f, 3},
        {4, 6, 1280, 720, 100, 100, 0},
        // The level select's rows and its Deploy button.
        {2, 22, 1280, 720, 200, 249, 5},
        {2, 22, 1280, 720, 700, 550, 20},
        {0, 0, 1280, 720, 640, 560, -1},
    };
    for (const auto& c : hits) {
        const MenuLayout layout = quorvantis::menuLayout(c.m_menu, c.m_width, c.m_height);
        EXPECT_EQ(quorvantis::findMenuEntryAt(c.m_menu, c.m_count, layout, c.m_x, c.m_y), c.m_hit)
            << "menu " << c.m_menu << " at " << c.m_width << " x " << c.m_height << ": " << c.m_x << ", " << c.m_y;
    }
}

TEST(MenuHitsTest, ClickZones)
{
    const MenuLayout full = quorvantis::menuLayout(11, 1280, 720);
    const MenuLayout small = quorvantis::menuLayout(11, 1000, 800);
    const struct {
        uint32_t m_menu;
        uint64_t m_index;
        bool m_adjustable;
        MenuLayout m_layout;
        float m_x;
        int32_t m_direction;
    } cases[] = {
        // Audio entry 0: right edge 870, so [676, 766) decrements.
        {11, 0, true, full, 676, -1},
        {11, 0, true, full, 765.5f, -1},
        {11, 0, true, full, 675.5f, 1},
        {11, 0, true, full, 766, 1},
        {11, 0, true, full, 420, 1},
        {11, 0, false, full, 700, 1},
        // At scale 0.78125 the right edge is 679.6875: [528.125, 598.4375).
        {11, 1, true, small, 528.125f, -1},
        {11, 1, true, small, 598.0f, -1},
        {11, 1, true, small, 598.4375f, 1},
        {11, 1, true, small, 527.5f, 1},
        // Level rows only select; the buttons activate.
        {2, 0, false, full, 300, 0},
        {2, 19, false, full, 300, 0},
        {2, 20, false, full, 700, 1},
        {2, 21, false, full, 700, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(quorvantis::menuClickDirection(c.m_menu, c.m_index, c.m_adjustable, c.m_layout, c.m_x),
                  c.m_direction)
            << "menu " << c.m_menu << " entry " << c.m_index << " at x " << c.m_x;
    }
}

}  // namespace test_menu_hits
