/*
 * Converts requirement levels through two separate name tables, one for requests and one for
 * proposals, because the names each accepts differ.
 */
#include "vek_common/transport/vek_requirement_converters.h"

#include "vek_common/typeinfo/vek_name_value_maps.h"
#include "vek_common/values/vek_requirement_names.h"

bool_t vek_convertRequestRequirementEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue)
{
    // Allocated and never deleted, so a conversion made while static objects are destroyed at exit
    // still finds its map.
    static vek::NameValueMaps<unsigned char>& s_maps =
        *new vek::NameValueMaps<unsigned char>(vek::kRequestRequirementNames, vek::kRequestRequirementNameCount);
    return s_maps.convert(p_name, p_value, p_toValue);
}

bool_t vek_convertProposalRequirementEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue)
{
    static vek::NameValueMaps<unsigned char>& s_maps =
        *new vek::NameValueMaps<unsigned char>(vek::kProposalRequirementNames, vek::kProposalRequirementNameCount);
    return s_maps.convert(p_name, p_value, p_toValue);
}
