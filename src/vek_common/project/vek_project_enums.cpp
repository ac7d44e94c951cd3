/*
 * Converts enum values to names and back, and lists the names of some enums. The tables at the top
 * are the single source: the FromName functions build two-way maps from them on first use, while
 * the functions that return or list names read them directly. Except in the two placement tables,
 * a value is simply the position of its name, so the order of a list is part of its meaning.
 */
#include "vek_common/project/vek_project_enums.h"

#include "vek_common/typeinfo/vek_name_value_maps.h"

namespace {

// The values are written out here, unlike in the lists below. Value 2 is CENTER in both tables,
// but 0 and 1 have different names, so the two converters are not interchangeable.
const vek::NameValueEntry kHorizontalPlacementNames[] = {{0, "LEFT"}, {1, "RIGHT"}, {2, "CENTER"}};
const vek::NameValueEntry kVerticalPlacementNames[] = {{0, "TOP"}, {1, "BOTTOM"}, {2, "CENTER"}};

// Each list in value order, from 0.
const char* const kItemBackgroundTypeNames[] = {"NONE", "COLOR", "IMAGE", "COLOR_IMAGE"};
// A name inserted in the middle shifts the value of each one after it: with a new entry before
// "SET", SET would move from 2 to 3.
const char* const kReplicaModeNames[] = {"ITERATE", "REPLICA", "SET", "RESTORE"};
const char* const kViewModeNames[] = {"ICONS", "ROWS", "ROWS_COLUMNS"};
const char* const kTreeViewModeNames[] = {"NONE", "INDENTATION", "EXPLORER", "HIERARCHY"};
// This list and the three after it feed the converters with 32-bit values; the other converters
// use 8-bit values.
const char* const kViewCellKindNames[] = {"TEXT", "PROGRESS", "CHECKBOX", "ICON_BUTTON", "ICON_STRIP", "WIDGET"};
const char* const kViewColumnSortTypeNames[] = {"CONTENT", "TEXT", "NUMBER"};
const char* const kViewColumnAlignmentNames[] = {"LEFT", "RIGHT", "CENTER"};
const char* const kViewColumnEditKindNames[] = {"NONE", "TEXT", "NUMBER", "CHOICE"};

// The maps of a list whose values are the names' positions.
template <typename V, uint32_t N>
vek::NameValueMaps<V>* newListMaps(const char* const (&p_names)[N])
{
    // This array ends with the call, so the maps must take what they need from it in their
    // constructor. N comes from the list's type, so a longer list needs no other change here.
    vek::NameValueEntry entries[N];
    for (uint32_t index = 0; index < N; ++index) {
        // In kViewModeNames, for example, "ROWS" at position 1 becomes the entry {1, "ROWS"}.
        entries[index] = {index, p_names[index]};
    }
    return new vek::NameValueMaps<V>(entries, N);
}

template <uint32_t N>
const char* nameOf(const char* const (&p_names)[N], int32_t p_value)
{
    // With the three names of kViewModeNames, 2 gives "ROWS_COLUMNS" while 3 and -1 give
    // "Unknown". The result is a string literal in each case, so the caller must not free it.
    if (p_value < 0 || static_cast<uint32_t>(p_value) >= N) {
        return "Unknown";
    }
    return p_names[p_value];
}

template <uint32_t N>
void appendNames(const char* const (&p_names)[N], vek::List<vek::String>& p_list)
{
    // Adds to the end without clearing the list, so a name's position equals its enum value only
    // if the list was empty before the call.
    for (uint32_t index = 0; index < N; ++index) {
        p_list.pushBack(vek::String(p_names[index]));
    }
}

}  // namespace

// Each converter's maps and locks are built once, on the first call (other
// first callers wait for it), and kept for the whole process.
bool_t vek_getHorizontalPlacementFromName(vek::String& p_name, uint8_t& p_value, bool_t p_toValue)
{
    // The static is a reference to a heap object that is not deleted, so no destructor runs at
    // exit and late callers can still convert. The 3 is the table's entry count, given by hand,
    // and must follow the table.
    static vek::NameValueMaps<uint8_t>& s_maps = *new vek::NameValueMaps<uint8_t>(kHorizontalPlacementNames, 3);
    // p_name and p_value are both references because either can be the result; p_toValue selects
    // the direction.
    return s_maps.convert(p_name, p_value, p_toValue);
}

bool_t vek_getVerticalPlacementFromName(vek::String& p_name, uint8_t& p_value, bool_t p_toValue)
{
    static vek::NameValueMaps<uint8_t>& s_maps = *new vek::NameValueMaps<uint8_t>(kVerticalPlacementNames, 3);
    return s_maps.convert(p_name, p_value, p_toValue);
}

bool_t vek_getItemBackgroundTypeFromName(vek::String& p_name, uint8_t& p_value, bool_t p_toValue)
{
    static vek::NameValueMaps<uint8_t>& s_maps = *newListMaps<uint8_t>(kItemBackgroundTypeNames);
    return s_maps.convert(p_name, p_value, p_toValue);
}

bool_t vek_getTreeViewModeFromName(vek::String& p_name, uint8_t& p_value, bool_t p_toValue)
{
    static vek::NameValueMaps<uint8_t>& s_maps = *newListMaps<uint8_t>(kTreeViewModeNames);
    return s_maps.convert(p_name, p_value, p_toValue);
}

bool_t vek_getViewModeFromName(vek::String& p_name, uint8_t& p_value, bool_t p_toValue)
{
    static vek::NameValueMaps<uint8_t>& s_maps = *newListMaps<uint8_t>(kViewModeNames);
    return s_maps.convert(p_name, p_value, p_toValue);
}

// The value is 32 bits wide here, so this converter cannot stand in where a function for uint8_t
// fields is expected, such as the placement members of ItemBoundary.
bool_t vek_getViewCellKindFromName(vek::String& p_name, uint32_t& p_value, bool_t p_toValue)
{
    static vek::NameValueMaps<uint32_t>& s_maps = *newListMaps<uint32_t>(kViewCellKindNames);
    return s_maps.convert(p_name, p_value, p_toValue);
}

bool_t vek_getViewColumnSortTypeFromName(vek::String& p_name, uint32_t& p_value, bool_t p_toValue)
{
    static vek::NameValueMaps<uint32_t>& s_maps = *newListMaps<uint32_t>(kViewColumnSortTypeNames);
    return s_maps.convert(p_name, p_value, p_toValue);
}

bool_t vek_getViewColumnAlignmentFromName(vek::String& p_name, uint32_t& p_value, bool_t p_toValue)
{
    static vek::NameValueMaps<uint32_t>& s_maps = *newListMaps<uint32_t>(kViewColumnAlignmentNames);
    return s_maps.convert(p_name, p_value, p_toValue);
}

bool_t vek_getViewColumnEditKindFromName(vek::String& p_name, uint32_t& p_value, bool_t p_toValue)
{
    static vek::NameValueMaps<uint32_t>& s_maps = *newListMaps<uint32_t>(kViewColumnEditKindNames);
    return s_maps.convert(p_name, p_value, p_toValue);
}

// Reads the table directly and builds no maps. A value outside the list gives "Unknown" rather
// than null.
const char* vek_getItemBackgroundTypeName(vek::ItemBackgroundTypeEnum p_value)
{
    return nameOf(kItemBackgroundTypeNames, p_value);
}

const char* vek_getReplicaModeName(vek::ReplicaModeEnum p_value) { return nameOf(kReplicaModeNames, p_value); }

const char* vek_getViewModeName(vek::ViewModeEnum p_value) { return nameOf(kViewModeNames, p_value); }

const char* vek_getTreeViewModeName(vek::TreeViewModeEnum p_value) { return nameOf(kTreeViewModeNames, p_value); }

// Appends NONE, COLOR, IMAGE and COLOR_IMAGE in value order, 0 to 3.
void vek_getItemBackgroundTypeNames(vek::List<vek::String>& p_names) { appendNames(kItemBackgroundTypeNames, p_names); }

void vek_getReplicaModeNames(vek::List<vek::String>& p_names) { appendNames(kReplicaModeNames, p_names); }

void vek_getViewModeNames(vek::List<vek::String>& p_names) { appendNames(kViewModeNames, p_names); }

void vek_getTreeViewModeNames(vek::List<vek::String>& p_names) { appendNames(kTreeViewModeNames, p_names); }
