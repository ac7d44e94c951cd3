/*
 * Expands the list of colour roles into a name table, used directly for value to name and through
 * shared maps, built on first use, for conversion in both directions.
 */
#include "vek_common/gui/vek_gui_color_type_enum.h"

#include "vek_common/typeinfo/vek_name_value_maps.h"

namespace {

const vek::NameValueEntry kGuiColorTypeNames[] = {
#define VEK_GUI_COLOR_TYPE_ENTRY(p_name, p_value) {p_value, #p_name},
    VEK_GUI_COLOR_TYPE_LIST(VEK_GUI_COLOR_TYPE_ENTRY)
#undef VEK_GUI_COLOR_TYPE_ENTRY
};
static_assert(sizeof(kGuiColorTypeNames) / sizeof(kGuiColorTypeNames[0]) == vek::kGuiColorTypeCount, "one name per value");

}  // namespace

const char* vek_getGuiColorTypeName(uint32_t p_value)
{
    // Indexing by value works because the list is in value order; 68 falls back to entry 0,
    // "NONE".
    return kGuiColorTypeNames[p_value < vek::kGuiColorTypeCount ? p_value : 0].m_name;
}

bool_t vek_convertGuiColorTypeEnum(vek::String& p_name, uint32_t& p_value, bool_t p_toValue)
{
    static vek::NameValueMaps<uint32_t>& s_maps =
        *new vek::NameValueMaps<uint32_t>(kGuiColorTypeNames, vek::kGuiColorTypeCount);
    return s_maps.convert(p_name, p_value, p_toValue);
}
