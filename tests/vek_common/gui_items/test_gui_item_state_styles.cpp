// State styles of a GUI item style set: which entries fill the merge's slots
// for a state, the MENU rules, the hidden backgrounds, the custom font and
// text colour, the state image, and the merged style of a fresh set.
#include <gtest/gtest.h>

#include <cstdint>

#include "vek_common/gui/vek_gui_color_type_enum.h"
#include "vek_common/gui/vek_gui_item_style.h"
#include "vek_common/gui_items/vek_gui_item_state_styles.h"
#include "vek_common/gui_items/vek_gui_item_style_set.h"
#include "vek_test_gui_item_styles.h"

namespace test_gui_item_state_styles {

namespace {

using namespace vek;

// Each style of the set tells itself by its focus width.
const float kBase = 100;
const float kSelected = 101;
const float kInactive = 102;
const float kHover = 103;
const float kPressed = 104;
const float kDisabled = 105;
const float kSelectedInactive = 106;
const float kSelectedHover = 107;

// A fresh set whose styles carry their markers and an opaque literal
// background each (so that a cleared one shows).
GuiItemStyleSet markedSet()
{
    GuiItemStyleSet set;
    GuiItemStyle* styles[] = {&set.styles.base,          &set.styles.selected.style,   &set.styles.inactive.style,
                              &set.styles.hover.style,   &set.styles.pressed.style,    &set.styles.disabled.style,
                              &set.selectedInactive.style, &set.selectedHover.style};
    for (int index = 0; index < 8; ++index) {
        styles[index]->focusWidth = kBase + float(index);
        styles[index]->background = GuiColor(0.5f, 0.25f, float(index) / 10.0f, 1.0f);
    }
    return set;
}

const GuiColor kTransparent(0.0f, 0.0f, 0.0f, 0.0f);

float marker(const GuiItemStyle& p_style) { return p_style.focusWidth; }

}  // namespace

// Selected and out of focus: the selected-inactive entry in the inactive
// slot; selected with mouse on or pressed (and not out of focus): the
// selected-hover entry in the hover slot; never without selected.
TEST(GuiItemStateStyles, CombinedEntries)
{
    struct Case {
        uint32_t m_state;
        float m_inactive;
        float m_hover;
    };
    const Case cases[] = {
        {0x0, kInactive, kHover},
        {0x1, kInactive, kHover},
        {0x1 | 0x2, kSelectedInactive, kHover},
        {0x1 | 0x8, kInactive, kSelectedHover},
        {0x1 | 0x4, kInactive, kSelectedHover},
        {0x1 | 0x4 | 0x8 | 0x20, kInactive, kSelectedHover},
        {0x1 | 0x2 | 0x4, kSelectedInactive, kHover},
        {0x2 | 0x8, kInactive, kHover},
        {0x4 | 0x8, kInactive, kHover},
        {0x1 | 0x10, kInactive, kHover},
    };
    const GuiItemStyleSet set = markedSet();
    for (const Case& c : cases) {
        GuiItemStateStyleSet out;
        vek_resolveGuiItemStateStyles(set, c.m_state, out);
        EXPECT_EQ(kBase, marker(out.base)) << c.m_state;
        EXPECT_EQ(kSelected, marker(out.selected.style)) << c.m_state;
        EXPECT_EQ(c.m_inactive, marker(out.inactive.style)) << c.m_state;
        EXPECT_EQ(c.m_hover, marker(out.hover.style)) << c.m_state;
        EXPECT_EQ(kPressed, marker(out.pressed.style)) << c.m_state;
        EXPECT_EQ(kDisabled, marker(out.disabled.style)) << c.m_state;
        // The entries come whole, masks included; nothing else changes.
        const GuiItemStyleEntry& inactive = c.m_inactive == kInactive ? set.styles.inactive : set.selectedInactive;
        const GuiItemStyleEntry& hover = c.m_hover == kHover ? set.styles.hover : set.selectedHover;
        EXPECT_TRUE(vek_test::sameEntry(inactive, out.inactive)) << c.m_state;
        EXPECT_TRUE(vek_test::sameEntry(hover, out.hover)) << c.m_state;
        EXPECT_TRUE(vek_test::sameEntry(set.styles.selected, out.selected)) << c.m_state;
        EXPECT_EQ(0u, vek_test::differingStyleFields(set.styles.base, out.base)) << c.m_state;
    }
}

// MENU and MENU_BAR: transparent base background and border and inactive
// background; the hover slot keeps the record's hover border, also when the
// selected-hover entry fills it, and its mask gains the border bit.
TEST(GuiItemStateStyles, MenuRules)
{
    struct Case {
        uint32_t m_kind;
        uint32_t m_state;
        bool m_menu;
        float m_hover;
    };
    const Case cases[] = {
        {VEK_GUI_ITEM_MENU, 0x1 | 0x4, true, kSelectedHover},
        {VEK_GUI_ITEM_MENU_BAR, 0x1 | 0x4, true, kSelectedHover},
        {VEK_GUI_ITEM_MENU, 0x0, true, kHover},
        {VEK_GUI_ITEM_BUTTON, 0x1 | 0x4, false, kSelectedHover},
        {VEK_GUI_ITEM_ROW, 0x0, false, kHover},
    };
    for (const Case& c : cases) {
        GuiItemStyleSet set = markedSet();
        set.kind = c.m_kind;
        set.styles.hover.mask = kGuiItemStyleFieldBackground;
        set.styles.hover.style.borderColor = GuiColor(0.1f, 0.2f, 0.3f, 1.0f);
        set.selectedHover.mask = kGuiItemStyleFieldForeground;
        GuiItemStateStyleSet out;
        vek_resolveGuiItemStateStyles(set, c.m_state, out);

        const GuiItemStyleEntry& hover = c.m_hover == kHover ? set.styles.hover : set.selectedHover;
        EXPECT_EQ(c.m_hover, marker(out.hover.style)) << c.m_kind;
        EXPECT_TRUE(out.hover.style.borderColor ==
                    (c.m_menu ? set.styles.hover.style.borderColor : hover.style.borderColor))
            << c.m_kind;
        EXPECT_EQ(hover.mask | (c.m_menu ? kGuiItemStyleFieldBorderColor : 0u), out.hover.mask) << c.m_kind;
        EXPECT_EQ(c.m_menu, out.base.background == kTransparent) << c.m_kind;
        EXPECT_EQ(c.m_menu, out.base.borderColor == kTransparent) << c.m_kind;
        EXPECT_EQ(c.m_menu, out.inactive.style.background == kTransparent) << c.m_kind;
        EXPECT_FALSE(out.selected.style.background == kTransparent) << c.m_kind;
        EXPECT_FALSE(out.hover.style.background == kTransparent) << c.m_kind;
    }
}

// Each hidden flag clears the backgrounds of its slots (base, selected,
// inactive, hover, pressed, disabled: bits 0 to 5), the combined ones only
// in their states; pressed without mouse on is not mouse on.
TEST(GuiItemStateStyles, HiddenBackgrounds)
{
    struct Case {
        uint32_t m_flag;
        uint32_t m_state;
        uint32_t m_cleared;
    };
    const Case cases[] = {
        {kGuiItemBackgroundNormal, 0x0, 0x01 | 0x20},
        {kGuiItemBackgroundNormal, 0x1F, 0x01 | 0x20},
        {kGuiItemBackgroundOutOfFocus, 0x0, 0x04},
        {kGuiItemBackgroundMouseOn, 0x0, 0x08},
        {kGuiItemBackgroundSelected, 0x0, 0x02},
        {kGuiItemBackgroundSelectedOutOfFocus, 0x1 | 0x2, 0x04},
        {kGuiItemBackgroundSelectedOutOfFocus, 0x2, 0x00},
        {kGuiItemBackgroundSelectedOutOfFocus, 0x1, 0x00},
        {kGuiItemBackgroundSelectedMouseOn, 0x1 | 0x4, 0x08},
        {kGuiItemBackgroundSelectedMouseOn, 0x1 | 0x2 | 0x4, 0x08},
        {kGuiItemBackgroundSelectedMouseOn, 0x1 | 0x8, 0x00},
        {kGuiItemBackgroundSelectedMouseOn, 0x4, 0x00},
    };
    for (const Case& c : cases) {
        GuiItemStyleSet set = markedSet();
        set.backgroundHidden[c.m_flag] = 1;
        GuiItemStateStyleSet out;
        vek_resolveGuiItemStateStyles(set, c.m_state, out);
        const GuiItemStyle* slots[] = {&out.base,        &out.selected.style, &out.inactive.style,
                                       &out.hover.style, &out.pressed.style,  &out.disabled.style};
        uint32_t cleared = 0;
        for (uint32_t index = 0; index < 6; ++index) {
            cleared |= slots[index]->background == kTransparent ? 1u << index : 0u;
        }
        EXPECT_EQ(c.m_cleared, cleared) << "flag " << c.m_flag << " state " << c.m_state;
    }
}

TEST(GuiItemStateStyles, CustomFontAndTextColor)
{
    for (int custom = 0; custom < 4; ++custom) {
        GuiItemStyleSet set;
        set.customFont = (custom & 1) != 0;
        set.customTextColor = (custom & 2) != 0;
        set.itemFont = FontDescription(String("Mono"), 1, 0, 0, 0, 20.0f);
        set.itemTextColor = GuiColor(VEK_GUI_COLOR_TYPE_ACCENT);
        GuiItemStateStyleSet out;
        vek_resolveGuiItemStateStyles(set, 0x5, out);
        EXPECT_EQ(set.customFont != 0, out.base.font == set.itemFont) << custom;
        EXPECT_EQ(set.customTextColor != 0, out.base.foreground == set.itemTextColor) << custom;
        // Only the base style takes them.
        EXPECT_TRUE(out.hover.style.font == set.selectedHover.style.font) << custom;
        EXPECT_TRUE(out.hover.style.foreground == set.selectedHover.style.foreground) << custom;
    }
}

// Slot by priority gray, out of focus, click, mouse on; 5 more when
// selected; a slot without GUID falls back to its half's normal image,
// else to 0. Sub-data ids play no part.
TEST(GuiItemStateStyles, IconChoice)
{
    const uint32_t all = 0x3FF;
    struct Case {
        uint32_t m_images;  // bit i: icon i has a GUID
        uint32_t m_state;
        uint32_t m_index;
    };
    const Case cases[] = {
        {0x001, 0x4, 0},
        {0x001, 0x1, 0},
        {1u << 5, 0x1 | 0x10, 5},
        {(1u << 5) | (1u << 9), 0x1 | 0x10, 9},
        {1u << 4, 0x12, 4},
        {(1u << 1) | (1u << 4), 0x12, 4},
        {1u << 5, 0x1 | 0x4, 5},
        {0x001, 0x1 | 0x4, 0},
        {0x000, 0x1 | 0x10, 0},
        {all, 0x0, 0},
        {all, 0x2, 1},
        {all, 0x4, 2},
        {all, 0x8, 3},
        {all, 0x4 | 0x8, 3},
        {all, 0x2 | 0x8, 1},
        {all, 0x10 | 0x2 | 0x4, 4},
        {all, 0x1, 5},
        {all, 0x1 | 0x2, 6},
        {all, 0x1 | 0x4, 7},
        {all, 0x1 | 0x8, 8},
        {all, 0x1 | 0x10, 9},
        {all, 0x20, 0},
        {all & ~(1u << 3), 0x8, 0},
        {all & ~(1u << 8), 0x1 | 0x8, 5},
    };
    for (const Case& c : cases) {
        GuiItemStyleSet set;
        for (uint32_t index = 0; index < kGuiItemIconCount; ++index) {
            if ((c.m_images & (1u << index)) != 0) {
                set.icons[index].m_guid.m_bytes[15] = uint8_t(index + 1);
            } else {
                set.icons[index].m_subDataID = index;
            }
        }
        EXPECT_EQ(c.m_index, vek_selectGuiItemIconIndex(set, c.m_state)) << c.m_images << " " << c.m_state;
    }
}

// A fresh set's state styles through the merge: the focus frame shows when
// focused, not out of focus and not gray; out of focus or gray applies no
// hover or pressed entry.
TEST(GuiItemStateStyles, MergedStylesOfFreshSet)
{
    const int32_t none = -1;
    struct Case {
        uint32_t m_state;
        int32_t m_background;
        int32_t m_foreground;
        int32_t m_border;
        bool_t m_focusVisible;
    };
    const Case cases[] = {
        {0x00, none, 10, 12, 0},
        {0x20, none, 10, 12, 1},
        {0x22, none, 11, 12, 0},
        {0x30, none, 34, 12, 0},
        {0x24, 13, 10, 14, 1},
        {0x12, none, 34, 12, 0},
        {0x12 | 0x4 | 0x8, none, 34, 12, 0},
        {0x02 | 0x4 | 0x8, none, 11, 12, 0},
        {0x04 | 0x8, 15, 16, 18, 0},
        {0x01 | 0x2, 17, 16, 18, 0},
        {0x01 | 0x4, 15, 16, 18, 0},
        {0x01 | 0x20, 15, 16, 18, 1},
    };
    const GuiItemStyleSet set;
    for (const Case& c : cases) {
        GuiItemStateStyleSet out;
        vek_resolveGuiItemStateStyles(set, c.m_state, out);
        GuiItemStyle merged;
        vek_resolveGuiItemStyle(merged, out, c.m_state);
        if (c.m_background == none) {
            EXPECT_TRUE(merged.background == kTransparent) << c.m_state;
        } else {
            EXPECT_EQ(c.m_background, merged.background.type) << c.m_state;
        }
        EXPECT_EQ(c.m_foreground, merged.foreground.type) << c.m_state;
        EXPECT_EQ(c.m_border, merged.borderColor.type) << c.m_state;
        EXPECT_EQ(c.m_focusVisible, merged.focusVisible) << c.m_state;
        EXPECT_EQ(-3.0f, merged.focusSpacing) << c.m_state;
    }
}

}  // namespace test_gui_item_state_styles
