/*
 * Classifies one feature's pair of levels and turns that verdict into a flag result; no state is
 * kept between calls, so features may be paired in any order.
 */
#include "vek_common/values/vek_requirement_matching.h"

vek::RequirementPairingEnum vek_pairRequirements(uint32_t p_requested, uint32_t p_proposed)
{
    if (p_requested == vek::VEK_REQUIREMENT_NONE) {
        return p_proposed == vek::VEK_REQUIREMENT_MANDATORY ? vek::VEK_REQUIREMENT_PAIRING_FAILS
                                                            : vek::VEK_REQUIREMENT_PAIRING_DROPPED;
    }
    // The request names the feature here: OPTIONAL_2 (5) against NONE is dropped, MANDATORY_2 (6)
    // fails.
    if (p_proposed == vek::VEK_REQUIREMENT_NONE) {
        return vek_isRequirementMandatory(p_requested) ? vek::VEK_REQUIREMENT_PAIRING_FAILS
                                                       : vek::VEK_REQUIREMENT_PAIRING_DROPPED;
    }
    return vek::VEK_REQUIREMENT_PAIRING_AGREED;
}

bool_t vek_matchRequirementFlag(uint32_t p_requested, uint32_t p_proposed, bool_t& p_agreed)
{
    const vek::RequirementPairingEnum pairing = vek_pairRequirements(p_requested, p_proposed);
    // Leaves before p_agreed is written, so a failure keeps the caller's flag.
    if (pairing == vek::VEK_REQUIREMENT_PAIRING_FAILS) {
        return 0;
    }
    if (p_requested != vek::VEK_REQUIREMENT_NONE) {
        p_agreed = pairing == vek::VEK_REQUIREMENT_PAIRING_AGREED ? 1 : 0;
    }
    return 1;
}
