// Updating a GUI item visual from its style set: the caption data and the
// style state each kind of item gets. On the graphics module for a real
// icon image (a drawing attribute); nothing is drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "vek_common/gui/vek_gui_color_type_enum.h"
#include "vek_common/gui/vek_gui_item_style.h"
#include "vek_common/gui/vek_gui_theme.h"
#include "vek_common/gui_items/vek_gui_item_enums.h"
#include "vek_common/gui_items/vek_gui_item_style_set.h"
#include "vek_common/gui_visuals/vek_gui_item_visual.h"
#include "vek_common/gui_visuals/vek_gui_item_visual_update.h"
#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_graphics/context/vek_test_graphics_context_setup.h"

namespace test_gui_item_visual_update {

using namespace vek;
using namespace vek_test;

namespace {

// Every update of the fixture passes this rectangle, and the first caption case expects it back
// unchanged in iconSourceRect.
const Rect<float> kIconSource(2.0f, 3.0f, 24.0f, 20.0f);

// The ID only marks an icon slot of a style set as filled. The image comes separately from m_icon,
// which update() passes whatever the slots hold, so a case can tell an empty slot from a missing
// image.
ResourceID someIcon()
{
    ResourceID icon;
    icon.m_guid.m_bytes[0] = 0x42;
    return icon;
}

// Owns the one icon image that the tests share. The visuals are locals of the test bodies, so they
// are gone before the destructor releases the image.
class GuiItemVisualUpdateTest : public ::testing::Test {
protected:
    GuiItemVisualUpdateTest() : m_icon(vek_createObject<IDrawingAttribute>()) {}
    ~GuiItemVisualUpdateTest() override
    {
        // Creation can give null, and the destructor still runs after the assertion on m_icon has
        // ended a test, so the pointer is checked here.
        if (m_icon != nullptr) {
            m_icon->release();
        }
    }

    // A fresh visual updated from p_set for p_state with the test's icon image.
    void update(GuiItemVisual2D& p_visual, const GuiItemStyleSet& p_set, uint32_t p_state,
                const GuiTheme* p_theme = nullptr)
    {
        // The visual comes in by reference, so this helper cannot pass a null one; the test of
        // that case calls the function directly.
        vek_updateGuiItemVisual(p_set, &p_visual, p_state, m_icon, kIconSource, p_theme);
    }

    // Declared before m_icon so that the graphics setup exists when the constructor creates the
    // image, and is still there when the destructor body releases it.
    GraphicsContextSetup m_setup;
    IDrawingAttribute* m_icon;
};

}  // namespace

TEST_F(GuiItemVisualUpdateTest, CaptionDataFollowsTheKindRules)
{
    // With a null image the row case would compare null with null, and the cases that expect no
    // image would pass without proving anything, so the test stops here.
    ASSERT_NE(nullptr, m_icon) << m_setup.logText();
    using Arrange = std::function<void(GuiItemStyleSet&)>;
    using Check = std::function<void(const GuiItemVisual2D&, IDrawingAttribute*)>;
    // The lambdas capture nothing, so the check receives the fixture's image as a parameter.
    // Arrange changes a default style set before the update, and check sees only the resulting
    // visual.
    struct Case {
        const char* name;
        Arrange arrange;
        uint32_t state;
        Check check;
    };
    // Each case starts from a fresh style set, so what an arrange step leaves out rests on the
    // defaults of GuiItemStyleSet.
    const Case cases[] = {
        {"row: renamed fields", [](GuiItemStyleSet& s) {
             s.text = "Open";
             s.shortcutText = "Ctrl+O";
             s.shortcutOffsetX = 40.0f;
             s.gap = 3.0f;
             s.textX = 2.0f;
             s.iconColor = GuiColor(0.25f, 0.5f, 0.75f, 1.0f);
             s.iconSize = Vector2<float>(20.0f, 18.0f);
             s.disclosure = VEK_GUI_DISCLOSURE_EXPANDED;
         }, 0, [](const GuiItemVisual2D& v, IDrawingAttribute* icon) {
             const GuiItemCaptionData& d = v.getCaptionData();
             EXPECT_EQ(String("Open"), d.text);
             // The text goes to two places, the caption data and the style state, and both have to
             // agree.
             EXPECT_EQ(String("Open"), v.getStyleState().getText());
             EXPECT_EQ(String("Ctrl+O"), d.shortcutText);
             EXPECT_EQ(40.0f, d.shortcutPosition);
             // The gap is a sum: gap 3 plus textX 2 gives 5.
             EXPECT_EQ(5.0f, d.textGap);
             // A literal color passes through as it is, although update() hands over a null theme
             // here.
             EXPECT_EQ(ColorRGBA<float>(0.25f, 0.5f, 0.75f, 1.0f), d.swatchColor);
             EXPECT_EQ(icon, d.iconImage);
             EXPECT_EQ(kIconSource, d.iconSourceRect);
             EXPECT_EQ(RectSize<float>(20.0f, 18.0f), d.iconSize);
             EXPECT_EQ(VEK_GUI_DISCLOSURE_EXPANDED, d.disclosure);
             // The default kind has no check state. The menu cases below get 1 when unselected and
             // 2 when selected, so 0 stays apart from an unchecked menu item.
             EXPECT_EQ(0u, d.checkState);
             EXPECT_FALSE(d.submenuArrow || d.arrowColumn || d.separator);
         }},
        {"icon hidden", [](GuiItemStyleSet& s) {
             s.iconHidden = 1;
             s.icons[kGuiItemIconNormal] = someIcon();
         }, 0, [](const GuiItemVisual2D& v, IDrawingAttribute*) {
             // The slot is filled and m_icon was passed, so only the hidden flag can have removed
             // the image.
             EXPECT_EQ(nullptr, v.getCaptionData().iconImage);
             // Hiding drops the image but not its space while the defaults ask for the slot.
             // ReserveIconSpace turns the reserve flag and the swatch off, and there a hidden icon
             // keeps no space.
             EXPECT_TRUE(v.getCaptionData().reserveIcon) << "the style set asks for the slot";
         }},
        {"menu, selected: checked, no selected look, selected icon", [](GuiItemStyleSet& s) {
             s.kind = VEK_GUI_ITEM_MENU;
             s.submenu = 1;
             // With the flag off, the reserved slot expected below can only come from the selected
             // image.
             s.reserveIcon = 0;
             s.icons[kGuiItemIconSelected] = someIcon();
         }, kGuiItemStateSelected | kGuiItemStateHover, [](const GuiItemVisual2D& v, IDrawingAttribute*) {
             const GuiItemCaptionData& d = v.getCaptionData();
             // Selected and hover went in, and only hover comes out. A menu shows its selection as
             // check state 2 instead of a selected look.
             EXPECT_EQ(kGuiItemStateHover, v.getStateFlags());
             EXPECT_EQ(2u, d.checkState);
             EXPECT_TRUE(d.submenuArrow);
             EXPECT_TRUE(d.arrowColumn);
             EXPECT_TRUE(d.reserveIcon) << "slot 5 has the image";
         }},
        {"menu, selected: icon falls back to slot 0", [](GuiItemStyleSet& s) {
             s.kind = VEK_GUI_ITEM_MENU;
             s.reserveIcon = 0;
             // Only the normal slot is filled, so the selected state has to fall back to it for
             // the icon space to be kept.
             s.icons[kGuiItemIconNormal] = someIcon();
         }, kGuiItemStateSelected, [](const GuiItemVisual2D& v, IDrawingAttribute*) {
             // Selected was the only bit passed, so nothing is left once the menu drops it.
             EXPECT_EQ(0u, v.getStateFlags());
             EXPECT_EQ(2u, v.getCaptionData().checkState);
             EXPECT_FALSE(v.getCaptionData().submenuArrow);
             EXPECT_TRUE(v.getCaptionData().reserveIcon);
         }},
        {"menu, unselected: no selected icon", [](GuiItemStyleSet& s) {
             s.kind = VEK_GUI_ITEM_MENU;
             s.reserveIcon = 0;
             // The fallback runs one way only: an unselected item looks at the normal slot, which
             // is empty, and never borrows the selected icon.
             s.icons[kGuiItemIconSelected] = someIcon();
         }, 0, [](const GuiItemVisual2D& v, IDrawingAttribute*) {
             EXPECT_EQ(1u, v.getCaptionData().checkState);
             EXPECT_FALSE(v.getCaptionData().reserveIcon);
         }},
        {"combo: arrow whatever the submenu flag", [](GuiItemStyleSet& s) {
             s.kind = VEK_GUI_ITEM_COMBO;
             // The flag is off on purpose: a combo gets its arrow from its kind, while a menu with
             // the flag off, as in the fallback case above, gets none.
             s.submenu = 0;
         }, kGuiItemStateSelected, [](const GuiItemVisual2D& v, IDrawingAttribute*) {
             const GuiItemCaptionData& d = v.getCaptionData();
             EXPECT_EQ(kGuiItemStateSelected, v.getStateFlags()) << "only menus drop the selected bit";
             EXPECT_TRUE(d.submenuArrow);
             EXPECT_TRUE(d.arrowColumn);
             EXPECT_EQ(0u, d.checkState);
         }},
        {"toggle: no expander", [](GuiItemStyleSet& s) {
             s.kind = VEK_GUI_ITEM_TOGGLE;
             // The row case keeps this same value, so the change to NONE is due to the kind.
             s.disclosure = VEK_GUI_DISCLOSURE_EXPANDED;
         }, 0, [](const GuiItemVisual2D& v, IDrawingAttribute*) {
             EXPECT_EQ(VEK_GUI_DISCLOSURE_NONE, v.getCaptionData().disclosure);
         }},
        {"item placement TOP over LEFT", [](GuiItemStyleSet& s) {
             // The two placements differ so that the result shows which one wins: the item's own
             // placement goes before the general one.
             s.itemCaptionPlacement = VEK_GUI_CAPTION_PLACEMENT_TOP;
             s.captionPlacement = VEK_GUI_CAPTION_PLACEMENT_LEFT;
         }, 0, [](const GuiItemVisual2D& v, IDrawingAttribute*) {
             EXPECT_EQ(VEK_GUI_CAPTION_PLACEMENT_TOP, v.getCaptionData().captionPlacement);
         }},
        {"item placement DEFAULT", [](GuiItemStyleSet& s) {
             // DEFAULT is not a placement of its own here; it hands the choice to
             // captionPlacement.
             s.itemCaptionPlacement = VEK_GUI_CAPTION_PLACEMENT_DEFAULT;
             s.captionPlacement = VEK_GUI_CAPTION_PLACEMENT_LEFT;
         }, 0, [](const GuiItemVisual2D& v, IDrawingAttribute*) {
             EXPECT_EQ(VEK_GUI_CAPTION_PLACEMENT_LEFT, v.getCaptionData().captionPlacement);
         }},
        {"caption hidden", [](GuiItemStyleSet& s) {
             s.text = "Open";
             s.captionHidden = 1;
         }, 0, [](const GuiItemVisual2D& v, IDrawingAttribute*) {
             // Hiding the caption must empty the text in both places, or the style state would
             // still carry "Open".
             EXPECT_TRUE(v.getCaptionData().text.isEmpty());
             EXPECT_TRUE(v.getStyleState().getText().isEmpty());
         }},
        {"separator", [](GuiItemStyleSet& s) {
             s.kind = VEK_GUI_ITEM_SEPARATOR;
             // Text, shortcut, icon, reserve flag and disclosure are all filled in, so each empty
             // result below comes from the separator kind and not from an unset field.
             s.text = "Open";
             s.shortcutText = "Ctrl+O";
             s.icons[kGuiItemIconNormal] = someIcon();
             s.reserveIcon = 1;
             s.disclosure = VEK_GUI_DISCLOSURE_COLLAPSED;
             s.separatorVertical = 1;
         }, 0, [](const GuiItemVisual2D& v, IDrawingAttribute*) {
             const GuiItemCaptionData& d = v.getCaptionData();
             EXPECT_TRUE(d.text.isEmpty());
             EXPECT_TRUE(d.shortcutText.isEmpty());
             EXPECT_EQ(nullptr, d.iconImage);
             EXPECT_FALSE(d.reserveIcon);
             EXPECT_EQ(VEK_GUI_DISCLOSURE_NONE, d.disclosure);
             EXPECT_TRUE(d.separator);
             EXPECT_TRUE(d.separatorVertical);
         }},
        {"cells visible", [](GuiItemStyleSet& s) {
             s.cellsVisible = 1;
             // Again the fields are filled first, so that the checks prove that visible cells take
             // over from the item's own caption.
             s.text = "Open";
             s.icons[kGuiItemIconNormal] = someIcon();
             s.reserveIcon = 1;
             s.iconSize = Vector2<float>(20.0f, 18.0f);
             s.disclosure = VEK_GUI_DISCLOSURE_EXPANDED;
         }, 0, [](const GuiItemVisual2D& v, IDrawingAttribute*) {
             const GuiItemCaptionData& d = v.getCaptionData();
             EXPECT_TRUE(d.text.isEmpty());
             EXPECT_EQ(nullptr, d.iconImage);
             // The size is zeroed along with the image; the row case with the same 20 by 18 keeps
             // it.
             EXPECT_EQ(RectSize<float>(0.0f, 0.0f), d.iconSize);
             EXPECT_FALSE(d.reserveIcon);
             EXPECT_EQ(VEK_GUI_DISCLOSURE_NONE, d.disclosure);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuiItemStyleSet set;
        c.arrange(set);
        // Copied after the arrange step, so a difference can only come from the update. Text is
        // the one field compared.
        const GuiItemStyleSet before(set);
        GuiItemVisual2D visual;
        update(visual, set, c.state);
        EXPECT_TRUE(visual.hasCaptionData());
        c.check(visual, m_icon);
        EXPECT_EQ(before.text, set.text) << "the style set is only read";
    }
}

// Without a reserve flag or a swatch the icon slot is kept exactly when the
// state's image (or its fallback) exists.
TEST_F(GuiItemVisualUpdateTest, ReserveIconSpace)
{
    // No bit, six single bits and three pairs. The expected result is the same in all of them
    // because only the normal slot is ever filled, and the other states fall back to it.
    const uint32_t states[] = {0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x03, 0x05, 0x11};
    struct Case {
        const char* name;
        bool_t reserveIcon;
        bool_t swatchHidden;
        bool_t iconHidden;
        bool_t normalIcon;
        bool_t expected;
    };
    // The columns are reserve flag, swatch hidden, icon hidden, normal icon and expected. A hidden
    // icon counts as none (0, 1, 1, 1 gives 0), while the reserve flag or a shown swatch keeps the
    // slot without an icon.
    const Case cases[] = {
        {"no icon in any state", 0, 1, 0, 0, 0},
        {"normal icon", 0, 1, 0, 1, 1},
        {"normal icon, hidden", 0, 1, 1, 1, 0},
        {"reserve flag", 1, 1, 1, 0, 1},
        {"swatch shown", 0, 0, 1, 0, 1},
    };
    for (const Case& c : cases) {
        for (uint32_t state : states) {
            SCOPED_TRACE(testing::Message() << c.name << ", state " << state);
            GuiItemStyleSet set;
            set.reserveIcon = c.reserveIcon;
            set.swatchHidden = c.swatchHidden;
            set.iconHidden = c.iconHidden;
            if (c.normalIcon) {
                set.icons[kGuiItemIconNormal] = someIcon();
            }
            GuiItemVisual2D visual;
            update(visual, set, state);
            EXPECT_EQ(c.expected, visual.getCaptionData().reserveIcon);
            // The swatch follows its own flag alone, whatever the state or the icon.
            EXPECT_EQ(!c.swatchHidden, visual.getCaptionData().showSwatch);
        }
    }
}

// A separator has no background in its normal, selected, hover and inactive
// looks; the pressed and disabled looks keep theirs.
TEST_F(GuiItemVisualUpdateTest, SeparatorBackgrounds)
{
    // One style set serves both kinds and all states; only the kind changes between the rounds.
    GuiItemStyleSet set;
    set.styles.base.background = GuiColor(0.2f, 0.3f, 0.4f, 1.0f);
    // An override counts only with its mask bit. With this one the inactive look has a background
    // of its own, which a separator must drop as well.
    set.styles.inactive.mask |= kGuiItemStyleFieldBackground;
    set.styles.inactive.style.background = GuiColor(0.5f, 0.5f, 0.5f, 1.0f);
    // The bit is set while the disabled background keeps its default value, and the cases expect
    // that look to stay visible for both kinds.
    set.styles.disabled.mask |= kGuiItemStyleFieldBackground;
    const struct {
        uint32_t state;
        bool transparent;
    } cases[] = {
        {0x00, true}, {0x01, true}, {0x04, true}, {0x02, true}, {0x03, true}, {0x08, false}, {0x10, false},
    };
    const GuiTheme theme(0);
    for (uint32_t kind : {VEK_GUI_ITEM_ROW, VEK_GUI_ITEM_SEPARATOR}) {
        set.kind = kind;
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << ", state " << c.state);
            GuiItemVisual2D visual;
            update(visual, set, c.state, &theme);
            const GuiColor& background = visual.getStyleState()->getStyle().background;
            // The row kind is the control: it must keep a background in every listed state,
            // including those where the separator loses it.
            const bool expectTransparent = kind == VEK_GUI_ITEM_SEPARATOR && c.transparent;
            EXPECT_EQ(0, background.type);
            // Comparing two booleans checks both directions: a row fails if its background is
            // transparent, and a separator fails if it is not, except in the two states that keep
            // it.
            EXPECT_EQ(expectTransparent, background.color == ColorRGBA<float>(0.0f, 0.0f, 0.0f, 0.0f))
                << background.color.r << " " << background.color.g << " " << background.color.b << " "
                << background.color.a;
        }
    }
}

TEST_F(GuiItemVisualUpdateTest, NullThemeIsTheDefaultPreset)
{
    GuiItemStyleSet set;
    set.text = "Open";
    // A theme color rather than a literal one makes the swatch depend on the theme, which is what
    // the comparison needs.
    set.iconColor = GuiColor(VEK_GUI_COLOR_TYPE_ACCENT);
    const GuiTheme preset(0);
    const GuiTheme light(3);
    // If both themes had the same accent, the check against the light theme could not show that
    // the passed theme is used at all.
    ASSERT_NE(preset.getColor(VEK_GUI_COLOR_TYPE_ACCENT), light.getColor(VEK_GUI_COLOR_TYPE_ACCENT));
    // The last state, 0x12, joins the bits 0x10 and 0x02, so a combined look is compared too.
    for (uint32_t state : {0x00u, 0x01u, 0x04u, 0x12u}) {
        SCOPED_TRACE(testing::Message() << "state " << state);
        GuiItemVisual2D byNull;
        GuiItemVisual2D byPreset;
        GuiItemVisual2D byLight;
        update(byNull, set, state, nullptr);
        update(byPreset, set, state, &preset);
        update(byLight, set, state, &light);
        const GuiItemStyle& a = byNull.getStyleState()->getStyle();
        const GuiItemStyle& b = byPreset.getStyleState()->getStyle();
        EXPECT_EQ(b.background, a.background);
        EXPECT_EQ(b.foreground, a.foreground);
        EXPECT_EQ(b.borderColor, a.borderColor);
        EXPECT_EQ(b.focusColor, a.focusColor);
        // The swatch is compared with the theme's own accent, so two equally wrong visuals would
        // not pass.
        EXPECT_EQ(preset.getColor(VEK_GUI_COLOR_TYPE_ACCENT), byNull.getCaptionData().swatchColor);
        EXPECT_EQ(light.getColor(VEK_GUI_COLOR_TYPE_ACCENT), byLight.getCaptionData().swatchColor);
    }
}

TEST_F(GuiItemVisualUpdateTest, NullVisualIsRefused)
{
    GuiItemStyleSet set;
    vek_updateGuiItemVisual(set, nullptr, 0, m_icon, kIconSource, nullptr);
    // The refusal is seen only through the log: find() gives npos when the message is absent.
    EXPECT_NE(std::string::npos, m_setup.logText().find("visual is NULL")) << m_setup.logText();
}

}  // namespace test_gui_item_visual_update
