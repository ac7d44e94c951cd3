// GUI item draws that keep their matrices, text page and parameter check
// make the same device calls with the same values, and count the same draws,
// as draws that work them out afresh every time, over frames of items that
// change between them (colour, size, text, state, focus, hidden, moved,
// turned, scaled, drawn without regions, style, fonts, hidden captions).
// The fresh draws follow updates that fill and copy whole records; the kept
// ones updates that compare the set's fields where they lie.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "vek_common/gui_items/vek_gui_item_enums.h"
#include "vek_common/gui_items/vek_gui_item_state_styles.h"
#include "vek_common/gui_items/vek_gui_item_style_set.h"
#include "vek_common/gui_visuals/vek_gui_item_drawing.h"
#include "vek_graphics/context/vek_test_gui_item_paths.h"

namespace test_gui_item_draw_paths {

using namespace vek;
using namespace vek_test;

namespace {

struct KindCase {
    uint32_t kind;
    const char* text;
    uint32_t state;
    RectSize<float> size;
};

std::vector<GuiItemFrameItem> makeItems()
{
    const KindCase kinds[] = {
        {VEK_GUI_ITEM_BUTTON, "OK", kGuiItemStateFocused, RectSize<float>(64.0f, 24.0f)},
        {VEK_GUI_ITEM_ROW, "Row", kGuiItemStateSelected, RectSize<float>(90.0f, 20.0f)},
        {VEK_GUI_ITEM_PROGRESS, "", 0, RectSize<float>(80.0f, 12.0f)},
        {VEK_GUI_ITEM_TAB, "Tab", 0, RectSize<float>(40.0f, 20.0f)},
        {VEK_GUI_ITEM_TAB, "Open", kGuiItemStateSelected, RectSize<float>(48.0f, 20.0f)},
        {VEK_GUI_ITEM_MENU, "Save", kGuiItemStateSelected, RectSize<float>(120.0f, 20.0f)},
        {VEK_GUI_ITEM_SEPARATOR, "", 0, RectSize<float>(100.0f, 6.0f)},
        {VEK_GUI_ITEM_COMBO, "Choice", kGuiItemStateHover, RectSize<float>(90.0f, 22.0f)},
        {VEK_GUI_ITEM_ICON_TILE, "Tile", 0, RectSize<float>(48.0f, 48.0f)},
        {VEK_GUI_ITEM_CHECKERBOARD, "", 0, RectSize<float>(40.0f, 40.0f)},
        {VEK_GUI_ITEM_WINDOW, "Window", kGuiItemStateFocused, RectSize<float>(160.0f, 90.0f)},
        {VEK_GUI_ITEM_GROUP, "Group", 0, RectSize<float>(120.0f, 60.0f)},
    };
    std::vector<GuiItemFrameItem> items;
    int index = 0;
    for (const KindCase& k : kinds) {
        GuiItemFrameItem item;
        GuiItemStyleSet& set = item.m_set;
        set.kind = k.kind;
        set.text = k.text;
        if (k.kind == VEK_GUI_ITEM_ROW) {
            set.disclosure = VEK_GUI_DISCLOSURE_EXPANDED;
        }
        if (k.kind == VEK_GUI_ITEM_MENU) {
            set.shortcutText = "Ctrl+S";
            set.submenu = 1;
        }
        if (k.kind == VEK_GUI_ITEM_PROGRESS) {
            set.progress = 0.25f;
        }
        vek_applyGuiItemThemeDefaults(set);
        if (k.kind == VEK_GUI_ITEM_BUTTON) {
            set.styles.base.borderWidth = vek_setFloat4(1.0f, 1.0f, 1.0f, 1.0f);
        }
        if (k.kind == VEK_GUI_ITEM_ICON_TILE) {
            set.swatchHidden = 0;
        }
        item.m_state = k.state;
        item.m_size = k.size;
        item.m_transform.setTranslation(Vector2<float>(float(index % 4) * 170.0f, float(index / 4) * 100.0f));
        items.push_back(item);
        ++index;
    }
    return items;
}

std::string describeCounters(const GuiItemDrawCounters& p_counters)
{
    return "counters " + std::to_string(p_counters.fills) + " " + std::to_string(p_counters.borders) + " " +
           std::to_string(p_counters.focusRings) + " " + std::to_string(p_counters.images) + " " +
           std::to_string(p_counters.glyphs) + " " + std::to_string(p_counters.texts) + " " +
           std::to_string(p_counters.clips);
}

}  // namespace

TEST(GuiItemDrawPathsTest, KeptAndFreshDrawsMakeTheSameCallsAndValuesOverChangingFrames)
{
    GraphicsContextSetup setup;
    std::vector<GuiItemFrameItem> items = makeItems();
    ASSERT_GE(items.size(), 12u);

    const GuiItemFrameChange frames[] = {
        [](std::vector<GuiItemFrameItem>&) {},
        [](std::vector<GuiItemFrameItem>&) {},
        [](std::vector<GuiItemFrameItem>& p) {
            p[0].m_set.styles.base.background = GuiColor(0.5f, 0.2f, 0.1f, 1.0f);
            p[5].m_set.styles.selected.style.background = GuiColor(0.1f, 0.6f, 0.3f, 1.0f);
        },
        [](std::vector<GuiItemFrameItem>& p) {
            p[1].m_size = RectSize<float>(140.0f, 30.0f);
            p[9].m_size = RectSize<float>(64.0f, 24.0f);
        },
        [](std::vector<GuiItemFrameItem>& p) {
            p[3].m_set.text = "A much longer caption than fits";
            p[5].m_set.shortcutText = "F12";
        },
        [](std::vector<GuiItemFrameItem>& p) {
            for (GuiItemFrameItem& item : p) {
                item.m_state ^= kGuiItemStateHover | kGuiItemStateSelected;
            }
        },
        // The focus ring's rectangle changes without a new layout.
        [](std::vector<GuiItemFrameItem>& p) {
            p[0].m_state ^= kGuiItemStateFocused;
            p[7].m_state |= kGuiItemStateFocused;
            p[10].m_set.styles.base.focusSpacing += 2.0f;
        },
        [](std::vector<GuiItemFrameItem>& p) {
            p[2].m_hidden = true;
            p[4].m_hidden = true;
        },
        [](std::vector<GuiItemFrameItem>& p) {
            p[2].m_hidden = false;
            p[6].m_transform.setTranslation(Vector2<float>(5.0f, 7.0f));
            p[8].m_transform.translate(Vector2<float>(0.25f, -3.5f));
        },
        [](std::vector<GuiItemFrameItem>& p) {
            p[1].m_transform.rotate(30.0f);
            p[3].m_transform.scale(Vector2<float>(1.5f, 0.75f));
        },
        [](std::vector<GuiItemFrameItem>& p) {
            for (GuiItemFrameItem& item : p) {
                item.m_scale = 1.5f;
            }
        },
        [](std::vector<GuiItemFrameItem>& p) {
            for (GuiItemFrameItem& item : p) {
                item.m_scale = 1.0f;
                item.m_useRegions = 0;
            }
        },
        [](std::vector<GuiItemFrameItem>& p) {
            p[4].m_hidden = false;
            p[11].m_set.text = "";
        },
        [](std::vector<GuiItemFrameItem>&) {},
        // Style changes: sizes of the base, a font through a state's
        // entry, the item's own font and text colour.
        [](std::vector<GuiItemFrameItem>& p) {
            for (GuiItemFrameItem& item : p) {
                item.m_useRegions = 1;
            }
            p[0].m_set.styles.base.padding = vek_setFloat4(3.0f, 2.0f, 3.0f, 2.0f);
            p[3].m_set.styles.base.corners = vek_setFloat4B(4.0f, 4.0f, 0.0f, 0.0f);
            p[7].m_set.styles.base.minSize = RectSize<float>(100.0f, 24.0f);
            p[1].m_set.styles.selected.mask |= kGuiItemStyleFieldFont;
            p[1].m_set.styles.selected.style.font.family = "Other Sans";
            p[1].m_set.styles.selected.style.font.size = 15.0f;
        },
        [](std::vector<GuiItemFrameItem>& p) {
            p[5].m_set.customFont = 1;
            p[5].m_set.itemFont.size = 9.0f;
            p[5].m_set.itemFont.underline = 1;
            p[10].m_set.customTextColor = 1;
            p[10].m_set.itemTextColor = GuiColor(0.9f, 0.8f, 0.1f, 1.0f);
            p[8].m_set.iconColor = GuiColor(0.2f, 0.7f, 0.4f, 1.0f);
            p[0].m_set.styles.base.padding.left = -0.0f;
        },
        // Texts: a caption hidden, a shortcut gone, a row drawn as cells.
        [](std::vector<GuiItemFrameItem>& p) {
            p[0].m_set.captionHidden = 1;
            p[5].m_set.shortcutText = "";
            p[1].m_set.cellsVisible = 1;
            p[3].m_set.text = "Tab";
        },
        [](std::vector<GuiItemFrameItem>& p) {
            p[0].m_set.captionHidden = 0;
            p[1].m_set.cellsVisible = 0;
            p[1].m_state = kGuiItemStateSelected | kGuiItemStateInactive;
            p[5].m_set.styles.base.background = GuiColor(0.3f, 0.3f, 0.3f, 1.0f);
            p[6].m_hidden = true;
        },
        [](std::vector<GuiItemFrameItem>&) {},
    };

    // Each way on a context and device of its own: nothing one makes is
    // found by the other.
    // The fresh way also updates through whole records it copies.
    GuiItemPath fresh(items.size());
    GuiItemPath kept(items.size());
    fresh.m_drawContext.setRecomputingEachDraw(1);
    int frameIndex = 0;
    for (const GuiItemFrameChange& change : frames) {
        change(items);
        std::vector<std::string> logs[2];
        for (int way = 0; way < 2; ++way) {
            GuiItemPath& path = way == 0 ? fresh : kept;
            const GuiItemUpdateWaySwitch update(way == 0 ? GuiItemUpdateWay::CopyingRecords : GuiItemUpdateWay::InPlace);
            logs[way] = path.drawFrame(items, true);
            logs[way].push_back(describeCounters(path.m_drawContext.getCounters()));
        }
        expectSameGuiItemLogs(logs[0], logs[1], frameIndex);
        ++frameIndex;
    }
    EXPECT_TRUE(fresh.m_drawContext.isRecomputingEachDraw());
    EXPECT_FALSE(kept.m_drawContext.isRecomputingEachDraw());
}

// Drawn again without an update, a visual still follows a new transform
// and scale: nothing kept from the frame before is drawn.
TEST(GuiItemDrawPathsTest, DrawsWithoutUpdatesFollowTheTransformAndTheScale)
{
    GraphicsContextSetup setup;
    std::vector<GuiItemFrameItem> items = makeItems();
    GuiItemPath fresh(items.size());
    GuiItemPath kept(items.size());
    fresh.m_drawContext.setRecomputingEachDraw(1);
    const float scales[] = {1.0f, 1.0f, 2.0f, 2.0f, 1.0f};
    for (int frameIndex = 0; frameIndex < 5; ++frameIndex) {
        for (GuiItemFrameItem& item : items) {
            item.m_scale = scales[frameIndex];
            item.m_transform.translate(Vector2<float>(float(frameIndex % 2), 0.5f));
        }
        std::vector<std::string> logs[2];
        for (int way = 0; way < 2; ++way) {
            logs[way] = (way == 0 ? fresh : kept).drawFrame(items, frameIndex == 0);
        }
        expectSameGuiItemLogs(logs[0], logs[1], frameIndex);
    }
}

// A passed parameter check stands only while nothing changes what it read:
// a value written through a mutable accessor, or an update to a bad value,
// is refused by the next draw.
TEST(GuiItemDrawPathsTest, DrawsCheckTheParametersAgainAfterAChange)
{
    GraphicsContextSetup setup;
    using Spoil = void (*)(GuiItemFrameItem&, GuiItemVisual2D&);
    // The first two are drawn without an update, which would bring the
    // set's values back.
    const struct {
        const char* name;
        bool update;
        Spoil spoil;
    } cases[] = {
        {"caption data written", false, [](GuiItemFrameItem&, GuiItemVisual2D& p_visual) {
             p_visual.getMutableCaptionData()->textGap = std::numeric_limits<float>::quiet_NaN();
         }},
        {"style state updated", false, [](GuiItemFrameItem&, GuiItemVisual2D& p_visual) {
             GuiItemStyle style = p_visual.getStyleState()->getStyle();
             style.focusWidth = std::numeric_limits<float>::infinity();
             p_visual.getStyleState()->updateResolved(style, p_visual.getCaptionData().text, nullptr);
         }},
        {"set updated", true, [](GuiItemFrameItem& p_item, GuiItemVisual2D&) {
             p_item.m_set.styles.base.padding.top = std::numeric_limits<float>::infinity();
         }},
    };
    for (const auto& c : cases) {
        std::vector<GuiItemFrameItem> items = makeItems();
        GuiItemPath path(items.size());
        std::vector<std::string> log = path.drawFrame(items, true);
        ASSERT_FALSE(log.empty()) << c.name;
        EXPECT_EQ(log[0].find("item 0 drawn"), 0u) << c.name << ": " << log[0];
        c.spoil(items[0], *path.m_visuals[0]);
        log = path.drawFrame(items, c.update);
        ASSERT_FALSE(log.empty()) << c.name;
        EXPECT_EQ(log[0].find("item 0 not drawn"), 0u) << c.name << ": " << log[0];
    }
}

}  // namespace test_gui_item_draw_paths
