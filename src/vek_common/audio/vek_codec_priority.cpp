/*
 * Passes codec priorities unchanged to the general requirement-level functions, so both
 * enumerations must number their levels alike.
 */
#include "vek_common/audio/vek_codec_priority.h"

#include "vek_common/values/vek_requirement_level.h"

uint8_t vek_getCodecPriorityLevel(vek::CodecPriorityEnum p_priority) { return vek_getRequirementPriority(p_priority); }

bool_t vek_isCodecPriorityMandatory(vek::CodecPriorityEnum p_priority)
{
    return vek_isRequirementMandatory(p_priority);
}
