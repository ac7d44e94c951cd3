/*
 * Turns GUI enumeration values into names and lists the names of each enumeration. Macros expand
 * every enumeration's list into a name array and a value array; the values serve compile-time
 * checks, the names are used at run time. Two helpers do the shared work, one looking up a single
 * name and one appending all names, and the public functions only choose the table. Sides and text
 * box kinds differ: the first clears the list it fills, the second has its own order.
 */
#include "vek_common/gui/vek_gui_enums.h"

#include <cstddef>

namespace {

// The names of one enumeration, indexed by value.
struct GuiEnumNameTable {
    // Points at a constant array of literals that lives as long as the program, so names handed
    // out need no release.
    const char* const* m_names;
    uint32_t m_count;
};

// The list macros pass a prefix, a name and a value; this entry keeps the name as text, the next
// one the value. The prefix is unused, hence the "_" given as a placeholder.
#define VEK_GUI_NAME_ENTRY(p_prefix, p_name, p_value) #p_name,
#define VEK_GUI_VALUE_ENTRY(p_prefix, p_name, p_value) p_value,

// Whether the N values are 0 to N - 1 in order, so that a value
// indexes its name.
template <size_t N>
constexpr bool guiEnumValuesAreConsecutive(const int (&p_values)[N])
{
    // Runs at compile time. Values 0, 1, 3 fail at index 2, where a lookup of 3 would otherwise
    // run past three names.
    for (size_t index = 0; index < N; ++index) {
        if (p_values[index] != static_cast<int>(index)) {
            return false;
        }
    }
    return true;
}

// kNames_<p_table> and the table over it, checked to be indexed by value.
#define VEK_GUI_NAME_TABLE(p_table, p_list)                                                            \
    const char* const kNames_##p_table[] = {p_list(VEK_GUI_NAME_ENTRY, _)};                             \
    constexpr int kValues_##p_table[] = {p_list(VEK_GUI_VALUE_ENTRY, _)};                               \
    static_assert(guiEnumValuesAreConsecutive(kValues_##p_table), #p_list " holds the values 0, 1, 2, ..."); \
    const GuiEnumNameTable p_table = {kNames_##p_table, static_cast<uint32_t>(sizeof(kValues_##p_table) / sizeof(int))};

// A gap or a changed order in one of these lists stops the build here instead of shifting names at
// run time.
VEK_GUI_NAME_TABLE(kModifierKeys, VEK_GUI_MODIFIER_KEY_LIST)
VEK_GUI_NAME_TABLE(kThicknesses, VEK_GUI_THICKNESS_LIST)
VEK_GUI_NAME_TABLE(kSides, VEK_GUI_SIDE_LIST)
VEK_GUI_NAME_TABLE(kCommandKinds, VEK_GUI_COMMAND_KIND_LIST)
VEK_GUI_NAME_TABLE(kCommandChecks, VEK_GUI_COMMAND_CHECK_LIST)
VEK_GUI_NAME_TABLE(kWindowStates, VEK_GUI_WINDOW_STATE_LIST)
VEK_GUI_NAME_TABLE(kItemKinds, VEK_GUI_ITEM_KIND_LIST)
VEK_GUI_NAME_TABLE(kItemChecks, VEK_GUI_ITEM_CHECK_LIST)
VEK_GUI_NAME_TABLE(kViewModes, VEK_GUI_VIEW_MODE_LIST)
VEK_GUI_NAME_TABLE(kBehaviors, VEK_GUI_BEHAVIOR_LIST)
VEK_GUI_NAME_TABLE(kTextBoxKinds, VEK_GUI_TEXT_BOX_KIND_LIST)
VEK_GUI_NAME_TABLE(kTreeViewStyles, VEK_GUI_TREE_VIEW_STYLE_LIST)

#undef VEK_GUI_NAME_TABLE
#undef VEK_GUI_VALUE_ENTRY
#undef VEK_GUI_NAME_ENTRY

// The text box kinds in the order of their name list: CODE third.
const uint32_t kTextBoxKindListOrder[] = {0, 1, 13, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
// Compares the counts, 14 on each side, so a new kind must also get a place in the order above.
// That no value repeats is up to that list.
static_assert(sizeof(kTextBoxKindListOrder) / sizeof(kTextBoxKindListOrder[0]) ==
                  sizeof(kValues_kTextBoxKinds) / sizeof(int),
              "every text box kind listed once");

// The value is unsigned, so a negative one converted by the caller becomes very large and also
// ends as "Unknown".
const char* guiEnumName(const GuiEnumNameTable& p_table, uint32_t p_value)
{
    return p_value < p_table.m_count ? p_table.m_names[p_value] : "Unknown";
}

// Adds behind whatever the list already holds; a name's position equals its value only if the list
// was empty.
void appendGuiEnumNames(const GuiEnumNameTable& p_table, vek::List<vek::String>& p_names)
{
    for (uint32_t value = 0; value < p_table.m_count; ++value) {
        p_names.pushBack(vek::String(p_table.m_names[value]));
    }
}

}  // namespace

const char* vek_getGuiModifierKeyName(uint32_t p_value) { return guiEnumName(kModifierKeys, p_value); }
const char* vek_getGuiThicknessName(uint32_t p_value) { return guiEnumName(kThicknesses, p_value); }
const char* vek_getGuiSideName(uint32_t p_value) { return guiEnumName(kSides, p_value); }
const char* vek_getGuiCommandKindName(uint32_t p_value) { return guiEnumName(kCommandKinds, p_value); }
const char* vek_getGuiCommandCheckName(uint32_t p_value) { return guiEnumName(kCommandChecks, p_value); }
const char* vek_getGuiWindowStateName(uint32_t p_value) { return guiEnumName(kWindowStates, p_value); }
const char* vek_getGuiItemKindName(uint32_t p_value) { return guiEnumName(kItemKinds, p_value); }
const char* vek_getGuiItemCheckName(uint32_t p_value) { return guiEnumName(kItemChecks, p_value); }
const char* vek_getGuiViewModeName(uint32_t p_value) { return guiEnumName(kViewModes, p_value); }
const char* vek_getGuiBehaviorName(uint32_t p_value) { return guiEnumName(kBehaviors, p_value); }
const char* vek_getGuiTextBoxKindName(uint32_t p_value) { return guiEnumName(kTextBoxKinds, p_value); }
const char* vek_getGuiTreeViewStyleName(uint32_t p_value) { return guiEnumName(kTreeViewStyles, p_value); }

void vek_getGuiModifierKeyNames(vek::List<vek::String>& p_names) { appendGuiEnumNames(kModifierKeys, p_names); }
void vek_getGuiThicknessNames(vek::List<vek::String>& p_names) { appendGuiEnumNames(kThicknesses, p_names); }

// Starts by clearing the list, unlike its neighbours, so here position and value always agree and
// earlier entries are lost.
void vek_getGuiSideNames(vek::List<vek::String>& p_names)
{
    p_names.clear();
    appendGuiEnumNames(kSides, p_names);
}

void vek_getGuiCommandKindNames(vek::List<vek::String>& p_names) { appendGuiEnumNames(kCommandKinds, p_names); }
void vek_getGuiCommandCheckNames(vek::List<vek::String>& p_names) { appendGuiEnumNames(kCommandChecks, p_names); }
void vek_getGuiWindowStateNames(vek::List<vek::String>& p_names) { appendGuiEnumNames(kWindowStates, p_names); }
void vek_getGuiItemKindNames(vek::List<vek::String>& p_names) { appendGuiEnumNames(kItemKinds, p_names); }
void vek_getGuiItemCheckNames(vek::List<vek::String>& p_names) { appendGuiEnumNames(kItemChecks, p_names); }
void vek_getGuiViewModeNames(vek::List<vek::String>& p_names) { appendGuiEnumNames(kViewModes, p_names); }
void vek_getGuiBehaviorNames(vek::List<vek::String>& p_names) { appendGuiEnumNames(kBehaviors, p_names); }

// Position and value differ from the third entry on: position 2 holds the name of value 13,
// position 3 that of value 2. A caller that turns a chosen row back into a kind has to map it
// through the same order.
void vek_getGuiTextBoxKindNames(vek::List<vek::String>& p_names)
{
    for (uint32_t value : kTextBoxKindListOrder) {
        p_names.pushBack(vek::String(guiEnumName(kTextBoxKinds, value)));
    }
}

void vek_getGuiTreeViewStyleNames(vek::List<vek::String>& p_names) { appendGuiEnumNames(kTreeViewStyles, p_names); }
