// The one table of a GUI item style set's property names: the stored keys in
// the order in which they are read and written, then the two run-time
// members that are reachable by member path only. Each row says how its
// value is stored, which member of a GuiItemStyleSet it names, the type code
// of a reference to that member and the name map a member path finds it in.
#ifndef VEK_COMMON_GUI_ITEMS_VEK_GUI_ITEM_STYLE_KEYS_H
#define VEK_COMMON_GUI_ITEMS_VEK_GUI_ITEM_STYLE_KEYS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/typeinfo/vek_variable_type_enum.h"

#include <cstdint>

namespace vek {

class GuiItemStyleSet;

// How a property's value is stored, and the member it names.
enum GuiItemStyleValueKind : uint32_t {
    VEK_GUI_ITEM_STYLE_VALUE_FLAG = 0,         // bool_t, stored as uint8
    VEK_GUI_ITEM_STYLE_VALUE_NUMBER = 1,       // uint32_t
    VEK_GUI_ITEM_STYLE_VALUE_ENUMERATION = 2,  // uint32_t, by name through the row's converter in text
    VEK_GUI_ITEM_STYLE_VALUE_FLOAT = 3,        // float
    VEK_GUI_ITEM_STYLE_VALUE_TEXT = 4,         // String
    VEK_GUI_ITEM_STYLE_VALUE_COLOR = 5,        // GuiColor, a "GuiColor" structure
    VEK_GUI_ITEM_STYLE_VALUE_RESOURCE = 6,     // ResourceID, a "ResourceID" structure
    VEK_GUI_ITEM_STYLE_VALUE_FONT = 7,         // FontDescription, a "FontDescription" structure
    VEK_GUI_ITEM_STYLE_VALUE_RECT = 8,         // Rect<float>; never stored
};

// Where a member path looks a property up. The whole-path names are compared
// with the whole path before it is split; the three maps are consulted in
// this order for its first name.
enum GuiItemStylePathGroup : uint32_t {
    VEK_GUI_ITEM_STYLE_PATH_WHOLE = 0,
    VEK_GUI_ITEM_STYLE_PATH_ITEM_DATA = 1,
    VEK_GUI_ITEM_STYLE_PATH_MENU = 2,
    VEK_GUI_ITEM_STYLE_PATH_STYLE = 3,
};

// The type code of a reference to a member of the kind. A resource is
// reached as its GUID (its sub-image id has a key of its own); the font has
// no code of its own (NONE), its members have theirs.
constexpr VariableTypeEnum vek_getGuiItemStylePathType(GuiItemStyleValueKind p_kind)
{
    switch (p_kind) {
    case VEK_GUI_ITEM_STYLE_VALUE_FLAG:
        return VEK_VARIABLE_UINT8;
    case VEK_GUI_ITEM_STYLE_VALUE_NUMBER:
    case VEK_GUI_ITEM_STYLE_VALUE_ENUMERATION:
        return VEK_VARIABLE_UINT32;
    case VEK_GUI_ITEM_STYLE_VALUE_FLOAT:
        return VEK_VARIABLE_FLOAT;
    case VEK_GUI_ITEM_STYLE_VALUE_TEXT:
        return VEK_VARIABLE_STRING;
    case VEK_GUI_ITEM_STYLE_VALUE_COLOR:
        return VEK_VARIABLE_GUI_COLOR;
    case VEK_GUI_ITEM_STYLE_VALUE_RESOURCE:
        return VEK_VARIABLE_GUID;
    case VEK_GUI_ITEM_STYLE_VALUE_RECT:
        return VEK_VARIABLE_RECT_FLOAT;
    case VEK_GUI_ITEM_STYLE_VALUE_FONT:
        break;
    }
    return VEK_VARIABLE_NONE;
}

// One property. m_member gives the address of the member in a style set:
// a bool_t, uint32_t, float, String, GuiColor, ResourceID, FontDescription
// or Rect<float> by m_kind. A float member may lie inside a packed value
// (the minimum sizes): read and write it through memcpy, never as a float*.
class GuiItemStyleKey {
public:
    const char* m_name;
    GuiItemStyleValueKind m_kind;
    // Enumerations only, else null.
    ValueTextConverter<uint32_t> m_converter;
    VariableTypeEnum m_pathType;
    GuiItemStylePathGroup m_pathGroup;
    void* (*m_member)(GuiItemStyleSet& p_set);
};

// The stored keys come first, in storing order; the two path-only names
// ("Temp_ShortcutWidth", "Temp_ContentRect") follow.
constexpr uint32_t kGuiItemStyleStoredKeyCount = 295;
constexpr uint32_t kGuiItemStyleKeyCount = 297;

}  // namespace vek

// The kGuiItemStyleKeyCount rows.
const vek::GuiItemStyleKey* vek_getGuiItemStyleKeys();

// The name of row p_index (below kGuiItemStyleKeyCount) as a String built
// once per process, on first use from any thread, and kept until exit.
const vek::String& vek_getGuiItemStyleKeyName(uint32_t p_index);

// The member that row p_key names in p_set.
inline void* vek_getGuiItemStyleMember(vek::GuiItemStyleSet& p_set, const vek::GuiItemStyleKey& p_key)
{
    return p_key.m_member(p_set);
}
inline const void* vek_getGuiItemStyleMember(const vek::GuiItemStyleSet& p_set, const vek::GuiItemStyleKey& p_key)
{
    // The accessors only compute addresses; nothing is written through this one.
    return p_key.m_member(const_cast<vek::GuiItemStyleSet&>(p_set));
}

#endif
