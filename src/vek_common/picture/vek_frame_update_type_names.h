// The names of the frame update types of the frame codecs.
#ifndef VEK_COMMON_PICTURE_VEK_FRAME_UPDATE_TYPE_NAMES_H
#define VEK_COMMON_PICTURE_VEK_FRAME_UPDATE_TYPE_NAMES_H

#include <cstdint>

// 0 "None", 1 "SmallDynamic", 2 "LargeDynamic", 3 "QualityUpdate"; constant
// text, "Unknown" for any other value.
const char* vek_getFrameUpdateTypeName(uint32_t p_type);

#endif
