// What the codec bases share: the answers of an absent codec.
#ifndef VEK_SAMPLE_CODECS_VEK_CODEC_BASE_ANSWERS_H
#define VEK_SAMPLE_CODECS_VEK_CODEC_BASE_ANSWERS_H

#include "vek_common/text/vek_string.h"

#include <cstdint>
#include <limits>

namespace vek {

// The implementation and codec names of an absent codec: empty.
inline const String& vek_getEmptyCodecName()
{
    static const String s_name;
    return s_name;
}

// The preference of an absent codec: below every real one.
inline int32_t vek_getAbsentCodecPreference()
{
    return std::numeric_limits<int32_t>::min();
}

}  // namespace vek

#endif
