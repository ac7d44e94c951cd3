// The three ways a GUI item update resolves its state's style (compared
// where it lies in the set, straight from the set's entries into a whole
// style, or through a whole state-style set) give the same style and change
// bits for every state, and the same device calls and values over frames of
// items that change between them.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "vek_common/gui_items/vek_gui_item_enums.h"
#include "vek_common/gui_items/vek_gui_item_state_styles.h"
#include "vek_common/gui_items/vek_gui_item_style_set.h"
#include "vek_common/gui_visuals/vek_gui_box_buffer_cache.h"
#include "vek_common/gui_visuals/vek_gui_item_drawing.h"
#include "vek_common/gui_visuals/vek_gui_item_visual.h"
#include "vek_common/gui_visuals/vek_gui_item_visual_update.h"
#include "vek_common/rendering/vek_i_draw_2d_rendering_layer.h"
#include "vek_graphics/context/vek_test_gui_item_paths.h"

namespace test_gui_item_update_paths {

using namespace vek;
using namespace vek_test;

namespace {

using Arrange = std::function<void(GuiItemStyleSet&)>;

// One style set to compare the three ways on. makeSet() runs arrange twice on the same set, so it
// must give the same result when repeated: assign values or set and clear mask bits, but do not
// add to or toggle what is there.
struct SetCase {
    const char* name;
    Arrange arrange;
};

// Every field of an entry overridden with values of its own.
void overrideEveryField(GuiItemStyleEntry& p_entry, float p_seed)
{
    // Eleven bits, as many as the style fields assigned below. A field added to the style needs
    // both its bit and a value here to stay covered.
    p_entry.mask = 0x7FF;
    GuiItemStyle& s = p_entry.style;
    s.background = GuiColor(p_seed, 0.1f, 0.2f, 1.0f);
    s.foreground = GuiColor(0.3f, p_seed, 0.4f, 1.0f);
    s.borderColor = GuiColor(0.5f, 0.6f, p_seed, 1.0f);
    s.focusColor = GuiColor(p_seed, p_seed, 0.7f, 1.0f);
    s.font.size = 10.0f + p_seed * 10.0f;
    s.font.bold = 1;
    s.padding = vek_setFloat4(p_seed, 1.0f, 2.0f, 3.0f);
    s.borderWidth = vek_setFloat4(1.0f, p_seed, 1.0f, 2.0f);
    s.corners = vek_setFloat4B(p_seed * 4.0f, 1.0f, 2.0f, 3.0f);
    s.minSize = RectSize<float>(10.0f * p_seed, 12.0f);
    s.focusWidth = 1.0f + p_seed;
    s.focusSpacing = 2.0f * p_seed;
}

// Built on the first call and kept for the whole run, so callers may hold the returned reference.
// The cases cover different kinds, partly set masks and hidden backgrounds, where the three ways
// could choose different entries.
const std::vector<SetCase>& setCases()
{
    static const std::vector<SetCase> cases = {
        {"row, theme colours", [](GuiItemStyleSet& s) { s.kind = VEK_GUI_ITEM_ROW; }},
        {"button, custom font and text colour", [](GuiItemStyleSet& s) {
             s.kind = VEK_GUI_ITEM_BUTTON;
             s.customFont = 1;
             s.itemFont.size = 17.0f;
             s.itemFont.italic = 1;
             s.customTextColor = 1;
             s.itemTextColor = GuiColor(0.2f, 0.3f, 0.4f, 1.0f);
             s.styles.base.focusWidth = 2.0f;
         }},
        {"menu, own hover borders", [](GuiItemStyleSet& s) {
             s.kind = VEK_GUI_ITEM_MENU;
             s.styles.hover.style.borderColor = GuiColor(0.9f, 0.1f, 0.1f, 1.0f);
             s.selectedHover.style.borderColor = GuiColor(0.1f, 0.9f, 0.1f, 1.0f);
             // The entry keeps a border colour of its own while its mask bit is cleared. A way
             // that looked at the value without checking the mask would give another border than
             // the rest.
             s.selectedHover.mask &= ~kGuiItemStyleFieldBorderColor;
             // Only the mask bit is set; the colour is whatever the set already holds for this
             // entry.
             s.styles.inactive.mask |= kGuiItemStyleFieldBackground;
         }},
        {"menu bar", [](GuiItemStyleSet& s) { s.kind = VEK_GUI_ITEM_MENU_BAR; }},
        {"separator", [](GuiItemStyleSet& s) {
             s.kind = VEK_GUI_ITEM_SEPARATOR;
             s.styles.inactive.mask |= kGuiItemStyleFieldBackground;
         }},
        {"row, every background hidden", [](GuiItemStyleSet& s) {
             for (bool_t& hidden : s.backgroundHidden) {
                 hidden = 1;
             }
             s.styles.inactive.mask |= kGuiItemStyleFieldBackground;
         }},
        {"tab, selected backgrounds hidden", [](GuiItemStyleSet& s) {
             s.kind = VEK_GUI_ITEM_TAB;
             s.backgroundHidden[kGuiItemBackgroundSelectedOutOfFocus] = 1;
             s.backgroundHidden[kGuiItemBackgroundSelectedMouseOn] = 1;
             s.selectedInactive.mask |= kGuiItemStyleFieldBackground;
         }},
        {"button, every field of every entry", [](GuiItemStyleSet& s) {
             s.kind = VEK_GUI_ITEM_BUTTON;
             // Seven entries with seeds 0.1 to 0.7, and the base is left as it is. Each state
             // therefore resolves to values that tell which entry they came from.
             overrideEveryField(s.styles.selected, 0.1f);
             overrideEveryField(s.styles.inactive, 0.2f);
             overrideEveryField(s.styles.hover, 0.3f);
             overrideEveryField(s.styles.pressed, 0.4f);
             overrideEveryField(s.styles.disabled, 0.5f);
             overrideEveryField(s.selectedInactive, 0.6f);
             overrideEveryField(s.selectedHover, 0.7f);
             s.backgroundHidden[kGuiItemBackgroundOutOfFocus] = 1;
             s.backgroundHidden[kGuiItemBackgroundMouseOn] = 1;
         }},
    };
    return cases;
}

// The first arrange gives the set its kind and flags before the theme defaults are applied to it;
// the second puts back the colours those defaults replaced. The text is set last and is the same
// for each case.
GuiItemStyleSet makeSet(const SetCase& p_case)
{
    GuiItemStyleSet set;
    p_case.arrange(set);
    vek_applyGuiItemThemeDefaults(set);
    // The defaults set the colours again: a case's own come after.
    p_case.arrange(set);
    set.text = "Item";
    return set;
}

// The whole style as text, so that a difference shows its field.
std::string describeStyle(const GuiItemStyle& p_style)
{
    const auto color = [](const GuiColor& p_color) {
        char text[96];
        std::snprintf(text, sizeof(text), "%d:%g,%g,%g,%g", int(p_color.type), p_color.color.r, p_color.color.g,
                      p_color.color.b, p_color.color.a);
        return std::string(text);
    };
    const FontDescription& f = p_style.font;
    char rest[512];
    // The arguments are matched to the format by position alone, so both have to be changed
    // together. The five %d after the font size are bold, italic, underline, strikeOut and raster.
    std::snprintf(rest, sizeof(rest),
                  " font %s %g %d%d%d%d%d pad %g %g %g %g border %g %g %g %g corners %g %g %g %g min %g %g "
                  "focus %g %g %d",
                  f.family.getData(), f.size, f.bold, f.italic, f.underline, f.strikeOut, f.raster,
                  p_style.padding.left, p_style.padding.top, p_style.padding.right, p_style.padding.bottom,
                  p_style.borderWidth.left, p_style.borderWidth.top, p_style.borderWidth.right,
                  p_style.borderWidth.bottom, p_style.corners.topLeft, p_style.corners.topRight,
                  p_style.corners.bottomRight, p_style.corners.bottomLeft, float(p_style.minSize.width),
                  float(p_style.minSize.height), p_style.focusWidth, p_style.focusSpacing, p_style.focusVisible);
    return "bg " + color(p_style.background) + " fg " + color(p_style.foreground) + " bc " +
           color(p_style.borderColor) + " fc " + color(p_style.focusColor) + rest;
}

// Runs one update of p_visual in the chosen way and returns through p_flags the bits that this
// update raised. The visual keeps its style from the call before, so the bits depend on the
// previous state as well as the new one.
void updateThrough(GuiItemUpdateWay p_way, const GuiItemStyleSet& p_set, GuiItemVisual2D& p_visual, uint32_t p_state,
                   uint32_t& p_flags)
{
    // Must be a named local that lives until the function returns. A temporary would be destroyed
    // at the end of its own statement, before the update runs.
    const GuiItemUpdateWaySwitch way(p_way);
    // Without this, bits of earlier states would pile up in the style state and cover up a way
    // that raises too few of them.
    p_visual.getStyleState()->clearChangeFlags(~0u);
    vek_updateGuiItemVisual(p_set, &p_visual, p_state, nullptr, Rect<float>(0.0f, 0.0f, 16.0f, 16.0f), nullptr);
    p_flags = p_visual.getStyleState()->getChangeFlags();
}

}  // namespace

// The way through the whole state-style set serves as the reference, and the other two are
// compared with it after each state, both in the resolved style and in the change bits.
TEST(GuiItemUpdatePathsTest, EveryStateOfEverySetResolvesToTheSameStyleAndChangeBits)
{
    GraphicsContextSetup setup;
    for (const SetCase& c : setCases()) {
        const GuiItemStyleSet set = makeSet(c);
        // One visual for each way, kept over all 64 states of a set. Sharing one would let the
        // first way apply the change and leave the others with nothing to report.
        GuiItemVisual2D throughSet;
        GuiItemVisual2D direct;
        GuiItemVisual2D inPlace;
        // Every state, each after the one before: the change bits compare too.
        for (uint32_t state = 0; state < 64; ++state) {
            uint32_t setFlags = 0;
            uint32_t directFlags = 0;
            uint32_t inPlaceFlags = 0;
            updateThrough(GuiItemUpdateWay::ThroughStateSet, set, throughSet, state, setFlags);
            updateThrough(GuiItemUpdateWay::CopyingRecords, set, direct, state, directFlags);
            updateThrough(GuiItemUpdateWay::InPlace, set, inPlace, state, inPlaceFlags);
            EXPECT_EQ(describeStyle(throughSet.getStyleState()->getStyle()),
                      describeStyle(direct.getStyleState()->getStyle()))
                << c.name << ", state " << state;
            EXPECT_EQ(describeStyle(throughSet.getStyleState()->getStyle()),
                      describeStyle(inPlace.getStyleState()->getStyle()))
                << c.name << ", state " << state;
            EXPECT_EQ(setFlags, directFlags) << c.name << ", state " << state;
            EXPECT_EQ(setFlags, inPlaceFlags) << c.name << ", state " << state;
            EXPECT_EQ(throughSet.getChangeFlags(), inPlace.getChangeFlags()) << c.name << ", state " << state;
        }
    }
}

// Draws the same list of items in all three ways, frame after frame, and compares the logs of each
// frame. What a path has kept from earlier frames takes part, so a difference may appear only some
// frames after its cause.
TEST(GuiItemUpdatePathsTest, FramesOfChangingItemsMakeTheSameCallsAndValues)
{
    GraphicsContextSetup setup;
    std::vector<GuiItemFrameItem> items;
    const std::vector<SetCase>& cases = setCases();
    // Each case appears twice, plain in the first half and with disclosure, shortcut and progress
    // in the second. With eight cases that makes 16 items, and item 9 is item 1 with these extras.
    for (size_t i = 0; i < cases.size() * 2; ++i) {
        GuiItemFrameItem item;
        item.m_set = makeSet(cases[i % cases.size()]);
        if (i >= cases.size()) {
            item.m_set.disclosure = VEK_GUI_DISCLOSURE_EXPANDED;
            item.m_set.shortcutText = "F4";
            item.m_set.progress = 0.5f;
        }
        // Alternates by index. As the number of cases is even, both copies of a case start in the
        // same state.
        item.m_state = i % 2 == 0 ? kGuiItemStateFocused : kGuiItemStateSelected;
        item.m_size = RectSize<float>(60.0f + float(i) * 3.0f, 22.0f);
        // Lays the items out four to a row, 70 apart across and 30 down: item 5 starts at (70,
        // 30).
        item.m_transform.setTranslation(Vector2<float>(float(i % 4) * 70.0f, float(i / 4) * 30.0f));
        items.push_back(item);
    }

    // The changes act on the same list and add up, so a frame shows the edits of all frames before
    // it. Frame 0 draws everything for the first time and frame 1 repeats it unchanged, as the
    // last frame does after all the edits.
    const GuiItemFrameChange frames[] = {
        [](std::vector<GuiItemFrameItem>&) {},
        [](std::vector<GuiItemFrameItem>&) {},
        [](std::vector<GuiItemFrameItem>& p) { p[0].m_set.styles.base.background = GuiColor(0.5f, 0.2f, 0.1f, 1.0f); },
        [](std::vector<GuiItemFrameItem>& p) { p[1].m_size = RectSize<float>(120.0f, 30.0f); },
        [](std::vector<GuiItemFrameItem>& p) { p[2].m_set.text = "A much longer caption than fits"; },
        [](std::vector<GuiItemFrameItem>& p) {
            for (GuiItemFrameItem& item : p) {
                // Toggles both bits, so the two groups move in different directions: focused items
                // gain hover and selection, while selected ones lose the selection and gain hover.
                item.m_state ^= kGuiItemStateHover | kGuiItemStateSelected;
            }
        },
        [](std::vector<GuiItemFrameItem>& p) {
            // Item 3 is hidden for one frame and shown again in the next, so the paths must agree
            // both on leaving it out and on bringing it back.
            p[3].m_hidden = true;
            p[4].m_state = kGuiItemStateInactive | kGuiItemStateSelected;
        },
        [](std::vector<GuiItemFrameItem>& p) {
            p[3].m_hidden = false;
            p[5].m_state = kGuiItemStateDisabled | kGuiItemStatePressed;
            p[6].m_transform.setTranslation(Vector2<float>(5.0f, 7.0f));
        },
        [](std::vector<GuiItemFrameItem>& p) {
            for (GuiItemFrameItem& item : p) {
                // Assigns instead of toggling, which brings all items to one common state whatever
                // the earlier frames left them in.
                item.m_state = kGuiItemStatePressed | kGuiItemStateHover | kGuiItemStateFocused;
            }
        },
        [](std::vector<GuiItemFrameItem>&) {},
    };

    // Each path on a context and device of its own: nothing one makes is
    // found by the other.
    GuiItemPath throughSet(items.size());
    GuiItemPath direct(items.size());
    GuiItemPath inPlace(items.size());
    const GuiItemUpdateWay ways[] = {GuiItemUpdateWay::ThroughStateSet, GuiItemUpdateWay::CopyingRecords,
                                     GuiItemUpdateWay::InPlace};
    // In the same order as ways: entry i of one belongs to entry i of the other. A further way
    // needs an entry in both, a larger logs array, a higher loop limit and a comparison of its
    // own.
    GuiItemPath* paths[] = {&throughSet, &direct, &inPlace};
    int frameIndex = 0;
    for (const GuiItemFrameChange& change : frames) {
        // Applied once, before the paths draw. Inside the loop over the paths it would run three
        // times, and a toggle would leave each path with different items.
        change(items);
        std::vector<std::string> logs[3];
        for (int pathIndex = 0; pathIndex < 3; ++pathIndex) {
            // Lives for one pass of the loop, so it ends before the switch for the next path is
            // made.
            const GuiItemUpdateWaySwitch way(ways[pathIndex]);
            logs[pathIndex] = paths[pathIndex]->drawFrame(items, true);
        }
        // Both comparisons use the log of the way through the state-style set as the reference,
        // and the frame index is passed along to tell which frame they belong to.
        expectSameGuiItemLogs(logs[0], logs[1], frameIndex);
        expectSameGuiItemLogs(logs[0], logs[2], frameIndex);
        ++frameIndex;
    }
}

}  // namespace test_gui_item_update_paths
