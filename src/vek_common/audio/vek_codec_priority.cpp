#include "vek_common/audio/vek_codec_priority.h"

uint8_t vek_getCodecPriorityLevel(vek::CodecPriorityEnum p_priority)
{
    if (p_priority < vek::VEK_CODEC_PRIORITY_OPTIONAL_1 || p_priority > vek::VEK_CODEC_PRIORITY_MANDATORY_16) {
        return 0;
    }
    return static_cast<uint8_t>((p_priority - 1) / 2);
}

bool_t vek_isCodecPriorityMandatory(vek::CodecPriorityEnum p_priority)
{
    const bool inRange =
        p_priority >= vek::VEK_CODEC_PRIORITY_MANDATORY && p_priority <= vek::VEK_CODEC_PRIORITY_MANDATORY_16;
    return inRange && p_priority % 2 == 0 ? 1 : 0;
}
