/*
 * Turns a textual member path into a typed reference to a member of a style set. The path is first
 * compared whole with a few names; failing that, it is cut at the first dot, the first part is
 * looked up in three name maps, and the rest is left to the colour, rectangle or font it leads
 * into. The name tables are built from the key table on the first call and then shared by all
 * style sets.
 */
#include "vek_common/gui_items/vek_gui_item_style_paths.h"

#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/gui_items/vek_gui_item_style_keys.h"
#include "vek_common/typeinfo/vek_name_index_map.h"

namespace {

using namespace vek;

// The rows of one path group: the names in table order in a name map, and
// the table row of each map index.
class GuiItemStylePathGroupNames {
public:
    // Gathers the rows of one group; the arrays have room for the full table because the group's
    // size is known only after the loop.
    explicit GuiItemStylePathGroupNames(GuiItemStylePathGroup p_group) : m_map(nullptr), m_count(0)
    {
        const char* names[kGuiItemStyleKeyCount];
        const GuiItemStyleKey* keys = vek_getGuiItemStyleKeys();
        for (uint32_t row = 0; row < kGuiItemStyleKeyCount; ++row) {
            if (keys[row].m_pathGroup == p_group) {
                names[m_count] = keys[row].m_name;
                // Map index and table row drift apart as other groups' rows are skipped: in
                // ITEM_DATA, Caption_Hidden is map index 3 but table row 5.
                m_rows[m_count] = row;
                ++m_count;
            }
        }
        // The whole-path group keeps a null map, so findRow must not be called on it; findWholeRow
        // needs only m_rows.
        if (p_group != VEK_GUI_ITEM_STYLE_PATH_WHOLE) {
            m_map = vek_createNameIndexMap(m_count, names);
        }
    }
    GuiItemStylePathGroupNames(const GuiItemStylePathGroupNames&) = delete;
    GuiItemStylePathGroupNames& operator=(const GuiItemStylePathGroupNames&) = delete;

    // The row named p_name, or VEK_NAME_INDEX_NOT_FOUND.
    uint32_t findRow(const String& p_name) const
    {
        uint32_t arrayIndex = 0;
        const uint32_t index = p_name.findNameIndex(arrayIndex, *m_map);
        // An index outside the group counts as not found, so m_rows is read only where the
        // constructor filled it.
        return index < m_count ? m_rows[index] : VEK_NAME_INDEX_NOT_FOUND;
    }
    // The row whose name is the whole of p_path, or VEK_NAME_INDEX_NOT_FOUND.
    uint32_t findWholeRow(const String& p_path) const
    {
        for (uint32_t index = 0; index < m_count; ++index) {
            if (p_path == vek_getGuiItemStyleKeyName(m_rows[index])) {
                return m_rows[index];
            }
        }
        return VEK_NAME_INDEX_NOT_FOUND;
    }

private:
    // Kept for the life of the process, as the other name maps.
    HashMap<String, uint32_t>* m_map;
    uint32_t m_rows[kGuiItemStyleKeyCount];
    uint32_t m_count;
};

// The whole-path names, then the three maps in the order they are consulted.
class GuiItemStylePathNames {
public:
    GuiItemStylePathNames()
        : m_whole(VEK_GUI_ITEM_STYLE_PATH_WHOLE), m_itemData(VEK_GUI_ITEM_STYLE_PATH_ITEM_DATA),
          m_menu(VEK_GUI_ITEM_STYLE_PATH_MENU), m_style(VEK_GUI_ITEM_STYLE_PATH_STYLE)
    {
    }

    uint32_t findWholeRow(const String& p_path) const { return m_whole.findWholeRow(p_path); }
    uint32_t findRow(const String& p_name) const
    {
        // The first map that knows the name wins, so a name present in two groups would resolve to
        // the earlier one.
        uint32_t row = m_itemData.findRow(p_name);
        if (row == VEK_NAME_INDEX_NOT_FOUND) {
            row = m_menu.findRow(p_name);
        }
        if (row == VEK_NAME_INDEX_NOT_FOUND) {
            row = m_style.findRow(p_name);
        }
        return row;
    }

private:
    GuiItemStylePathGroupNames m_whole;
    GuiItemStylePathGroupNames m_itemData;
    GuiItemStylePathGroupNames m_menu;
    GuiItemStylePathGroupNames m_style;
};

}  // namespace

// Returns null for an unknown name or a rest that the member cannot take. Otherwise the caller
// gets a reference to a member inside p_set, so p_set has to outlive its use.
vek::VariableReference* vek_getGuiItemStyleSetVariableReference(vek::GuiItemStyleSet& p_set, const vek::String& p_path)
{
    using namespace vek;
    static const GuiItemStylePathNames s_names;
    const GuiItemStyleKey* keys = vek_getGuiItemStyleKeys();

    uint32_t row = s_names.findWholeRow(p_path);
    if (row != VEK_NAME_INDEX_NOT_FOUND) {
        return new VariableReference(keys[row].m_pathType, vek_getGuiItemStyleMember(p_set, keys[row]));
    }
    String name;
    String rest;
    p_path.splitAtFirstDot(name, rest);
    row = s_names.findRow(name);
    if (row == VEK_NAME_INDEX_NOT_FOUND) {
        return nullptr;
    }
    const GuiItemStyleKey& key = keys[row];
    void* member = vek_getGuiItemStyleMember(p_set, key);
    switch (key.m_kind) {
    case VEK_GUI_ITEM_STYLE_VALUE_COLOR:
        if (!rest.isEmpty()) {
            return static_cast<GuiColor*>(member)->getVariableReferenceByPath(rest);
        }
        break;
    case VEK_GUI_ITEM_STYLE_VALUE_RECT:
        if (!rest.isEmpty()) {
            return static_cast<Rect<float>*>(member)->getVariableReferenceByPath(rest);
        }
        break;
    case VEK_GUI_ITEM_STYLE_VALUE_FONT:
        if (!rest.isEmpty()) {
            return static_cast<FontDescription*>(member)->getVariableReferenceByPath(rest);
        }
        break;
    case VEK_GUI_ITEM_STYLE_VALUE_RESOURCE:
        // A state image is reached as its GUID; its sub-image id has a name of its own.
        return rest.isEmpty() ? new VariableReference(key.m_pathType, &static_cast<ResourceID*>(member)->m_guid)
                              : nullptr;
    default:
        // Plain values have no parts, so Gap.x gives null while Gap gives the float.
        if (!rest.isEmpty()) {
            return nullptr;
        }
        break;
    }
    // Reached with an empty rest. For Item_Font the type code is then VEK_VARIABLE_NONE.
    return new VariableReference(key.m_pathType, member);
}
