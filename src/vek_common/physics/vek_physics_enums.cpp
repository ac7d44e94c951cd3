#include "vek_common/physics/vek_physics_enums.h"

#include "vek_common/typeinfo/vek_name_value_maps.h"

namespace {

// In value order.
const vek::NameValueEntry kRestitutionCombineNames[] = {
    {vek::VEK_RESTITUTION_COMBINE_MAX, "MAX"},
    {vek::VEK_RESTITUTION_COMBINE_MULTIPLY, "MULTIPLY"},
    {vek::VEK_RESTITUTION_COMBINE_AVERAGE, "AVERAGE"},
    {vek::VEK_RESTITUTION_COMBINE_MIN, "COMBINE_MIN"},
};

}  // namespace

bool_t vek_convertRestitutionCombineEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue)
{
    // Kept for the whole process; other first callers wait for the maps.
    static vek::NameValueMaps<uint8_t>& s_maps = *new vek::NameValueMaps<uint8_t>(
        kRestitutionCombineNames, sizeof kRestitutionCombineNames / sizeof kRestitutionCombineNames[0]);
    return s_maps.convert(p_name, p_value, p_toValue);
}
