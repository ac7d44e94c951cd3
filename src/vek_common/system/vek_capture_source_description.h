// What a screen grabber tells about the source it reads from.
#ifndef VEK_COMMON_SYSTEM_VEK_CAPTURE_SOURCE_DESCRIPTION_H
#define VEK_COMMON_SYSTEM_VEK_CAPTURE_SOURCE_DESCRIPTION_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

// A plain record: the source's name, its id in the capture service (a
// PipeWire node, 0 when none), one more value and one flag of the grabber.
class CaptureSourceDescription {
public:
    CaptureSourceDescription() : m_sourceID(0), m_value(0), m_flag(0) {}

    // Empty name, every number 0, the flag false.
    void clear()
    {
        m_name = String();
        m_sourceID = 0;
        m_value = 0;
        m_flag = 0;
    }

    String m_name;
    uint64_t m_sourceID;
    uint32_t m_value;
    bool_t m_flag;
};

}  // namespace vek

#endif
