// The GUI enumerations: every value's name, "Unknown" past the end, and the
// name lists (in value order except the text box kinds, appended except the
// sides).
#include "vek_common/gui/vek_gui_enums.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace test_gui_enums {

namespace {

using namespace vek;

typedef const char* (*NameFunction)(uint32_t);
typedef void (*NamesFunction)(List<String>&);

struct Enumeration {
    const char* what;
    NameFunction name;
    NamesFunction names;
    int32_t last;  // the enumerator of the last value
    std::vector<std::string> byValue;
    std::vector<std::string> listed;  // the list's order when not by value
    bool clears;
};

const std::vector<Enumeration>& enumerations()
{
    static const std::vector<Enumeration> s_all = {
        {"modifier key", vek_getGuiModifierKeyName, vek_getGuiModifierKeyNames, VEK_GUI_MODIFIER_KEY_SHIFT,
         {"NONE", "CONTROL", "SHIFT"}, {}, false},
        {"thickness", vek_getGuiThicknessName, vek_getGuiThicknessNames, VEK_GUI_THICKNESS_THIN,
         {"NONE", "NORMAL", "THIN"}, {}, false},
        {"side", vek_getGuiSideName, vek_getGuiSideNames, VEK_GUI_SIDE_BOTTOM,
         {"DEFAULT", "LEFT", "RIGHT", "TOP", "BOTTOM"}, {}, true},
        {"command kind", vek_getGuiCommandKindName, vek_getGuiCommandKindNames, VEK_GUI_COMMAND_KIND_EXIT,
         {"NORMAL", "OPTION", "CHECK", "SELECTION", "EXIT"}, {}, false},
        {"command check", vek_getGuiCommandCheckName, vek_getGuiCommandCheckNames, VEK_GUI_COMMAND_CHECK_CHECK,
         {"NORMAL", "CHECK"}, {}, false},
        {"window state", vek_getGuiWindowStateName, vek_getGuiWindowStateNames, VEK_GUI_WINDOW_STATE_MAXIMIZED,
         {"NORMAL", "MINIMIZED", "MAXIMIZED"}, {}, false},
        {"item kind", vek_getGuiItemKindName, vek_getGuiItemKindNames, VEK_GUI_ITEM_KIND_SEPARATOR,
         {"NORMAL", "OPTION", "CHECK", "SELECTION", "SEPARATOR"}, {}, false},
        {"item check", vek_getGuiItemCheckName, vek_getGuiItemCheckNames, VEK_GUI_ITEM_CHECK_CHECK,
         {"NORMAL", "CHECK"}, {}, false},
        {"view mode", vek_getGuiViewModeName, vek_getGuiViewModeNames, VEK_GUI_VIEW_MODE_ROWS_COLUMNS,
         {"ICONS", "ROWS", "ROWS_COLUMNS"}, {}, false},
        {"behavior", vek_getGuiBehaviorName, vek_getGuiBehaviorNames, VEK_GUI_BEHAVIOR_BEHAVIOR_V,
         {"BEHAVIOR_H", "BEHAVIOR_V"}, {}, false},
        {"text box kind", vek_getGuiTextBoxKindName, vek_getGuiTextBoxKindNames, VEK_GUI_TEXT_BOX_KIND_CODE,
         {"SINGLELINE", "MULTILINE", "NUMERIC", "PASSWORD", "PIN", "FILENAME", "ELLIPSIS", "COLOR_RGB_REG",
          "COLOR_RGB_HEX", "COLOR_RGB_REG_HEX", "COLOR_RGBA_REG", "COLOR_RGBA_HEX", "COLOR_RGBA_REG_HEX", "CODE"},
         {"SINGLELINE", "MULTILINE", "CODE", "NUMERIC", "PASSWORD", "PIN", "FILENAME", "ELLIPSIS", "COLOR_RGB_REG",
          "COLOR_RGB_HEX", "COLOR_RGB_REG_HEX", "COLOR_RGBA_REG", "COLOR_RGBA_HEX", "COLOR_RGBA_REG_HEX"},
         false},
        {"tree view style", vek_getGuiTreeViewStyleName, vek_getGuiTreeViewStyleNames, VEK_GUI_TREE_VIEW_STYLE_HIERARCHY,
         {"INDENTATION", "EXPLORER", "HIERARCHY"}, {}, false},
    };
    return s_all;
}

std::vector<std::string> texts(const List<String>& p_list)
{
    std::vector<std::string> result;
    for (List<String>::const_iterator it = p_list.begin(); it != p_list.end(); ++it) {
        result.push_back((*it).getData());
    }
    return result;
}

}  // namespace

// Each value's name; the first value past the end, a value with its top bit
// set and the largest value have none (modifier keys are no bit flags: 3 is
// not CONTROL | SHIFT).
TEST(GuiEnums, NamesOfEveryValue)
{
    for (const Enumeration& e : enumerations()) {
        SCOPED_TRACE(e.what);
        const uint32_t count = static_cast<uint32_t>(e.byValue.size());
        EXPECT_EQ(static_cast<uint32_t>(e.last), count - 1);
        for (uint32_t value = 0; value < count; ++value) {
            ASSERT_NE(e.name(value), nullptr);
            EXPECT_EQ(std::string(e.name(value)), e.byValue[value]) << value;
        }
        for (uint32_t outside : {count, count + 1, 0x80000000u, 0xFFFFFFFFu}) {
            ASSERT_NE(e.name(outside), nullptr);
            EXPECT_STREQ(e.name(outside), "Unknown") << outside;
        }
    }
    EXPECT_STREQ(vek_getGuiTextBoxKindName(13), "CODE");
    EXPECT_STREQ(vek_getGuiTextBoxKindName(14), "Unknown");
    EXPECT_STREQ(vek_getGuiModifierKeyName(3), "Unknown");
}

// Called on a list that holds a name already, then again: the appending
// lists keep it and hold every name twice; the side list holds its five
// names once.
TEST(GuiEnums, NameListsAppendExceptTheSides)
{
    for (const Enumeration& e : enumerations()) {
        SCOPED_TRACE(e.what);
        const std::vector<std::string>& once = e.listed.empty() ? e.byValue : e.listed;
        List<String> list;
        list.pushBack(String("held"));
        e.names(list);
        std::vector<std::string> expected;
        if (!e.clears) {
            expected.push_back("held");
        }
        expected.insert(expected.end(), once.begin(), once.end());
        EXPECT_EQ(texts(list), expected);

        e.names(list);
        if (!e.clears) {
            expected.insert(expected.end(), once.begin(), once.end());
        }
        EXPECT_EQ(texts(list), expected);
        EXPECT_EQ(list.getSize(), expected.size());
    }
    List<String> sides;
    vek_getGuiSideNames(sides);
    vek_getGuiSideNames(sides);
    EXPECT_EQ(sides.getSize(), 5u);
    List<String> viewModes;
    vek_getGuiViewModeNames(viewModes);
    vek_getGuiViewModeNames(viewModes);
    EXPECT_EQ(viewModes.getSize(), 6u);
}

}  // namespace test_gui_enums
