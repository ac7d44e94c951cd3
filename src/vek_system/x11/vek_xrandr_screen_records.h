// What one XRandR enumeration reads of the X screen, as plain records: the
// mode records, the outputs and CRTCs in the order of the screen resources,
// the primary output and the screen's width. The monitor rules work on these
// records only, so they hold without a server.
#ifndef VEK_SYSTEM_X11_VEK_XRANDR_SCREEN_RECORDS_H
#define VEK_SYSTEM_X11_VEK_XRANDR_SCREEN_RECORDS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

struct XRandRModeRecord {
    uint64_t m_id = 0;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    uint64_t m_dotClock = 0;
    uint32_t m_hTotal = 0;
    uint32_t m_vTotal = 0;
};

// An output of the screen resources. When its information could not be
// read, only m_id is meaningful.
struct XRandROutputRecord {
    uint64_t m_id = 0;
    bool_t m_readable = 0;
    String m_name;
    uint32_t m_connection = 0;  // RandR: 0 connected
    Array<uint64_t> m_modes;    // mode ids in the output's preference order
    String m_edidName;          // the monitor name of its EDID, empty when none or not read
};

// A CRTC of the screen resources. When its information could not be read,
// only m_id is meaningful.
struct XRandRCrtcRecord {
    uint64_t m_id = 0;
    bool_t m_readable = 0;
    int32_t m_x = 0;
    int32_t m_y = 0;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    uint64_t m_mode = 0;
    uint32_t m_rotation = 1;
    Array<uint64_t> m_outputs;
};

struct XRandRScreenRecord {
    Array<XRandRModeRecord> m_modes;
    Array<XRandROutputRecord> m_outputs;
    Array<XRandRCrtcRecord> m_crtcs;
    uint64_t m_primaryOutput = 0;  // 0: none
    int32_t m_widthPixels = 0;
    int32_t m_widthMillimetres = 0;
};

}  // namespace vek

#endif
