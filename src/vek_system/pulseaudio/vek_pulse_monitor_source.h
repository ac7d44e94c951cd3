// The search for a PulseAudio monitor source, on a main loop of its own and
// with process-wide results: one search at a time in the process.
#ifndef VEK_SYSTEM_PULSEAUDIO_VEK_PULSE_MONITOR_SOURCE_H
#define VEK_SYSTEM_PULSEAUDIO_VEK_PULSE_MONITOR_SOURCE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

// The name of a monitor source of the default server, empty when there is
// none or no server answers. A later monitor source of the same list reply
// replaces an earlier one.
vek::String getMonitorSource();

namespace vek {

// The sample rate of the source the last search found; 0 when it found none.
uint32_t vek_getMonitorSourceRate();

// Whether p_name's part after its last '.' is "monitor" (a name without a
// dot is not a monitor's).
bool_t vek_isMonitorSourceName(const char* p_name);

}  // namespace vek

#endif
