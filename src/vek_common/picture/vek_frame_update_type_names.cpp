/*
 * Turns a frame update type number into constant text through a bounds-checked table.
 */
#include "vek_common/picture/vek_frame_update_type_names.h"

namespace {

// Indexed by type value, so order matters.
const char* const kFrameUpdateTypeNames[] = {"None", "SmallDynamic", "LargeDynamic", "QualityUpdate"};

}  // namespace

const char* vek_getFrameUpdateTypeName(uint32_t p_type)
{
    // 3 is the last valid index; 4 gives "Unknown".
    return p_type < sizeof(kFrameUpdateTypeNames) / sizeof(kFrameUpdateTypeNames[0]) ? kFrameUpdateTypeNames[p_type]
                                                                                     : "Unknown";
}
