// Display connectors of the kernel's DRM devices (/sys/class/drm).
#ifndef VEK_COMMON_SESSION_VEK_DISPLAY_CONNECTOR_H
#define VEK_COMMON_SESSION_VEK_DISPLAY_CONNECTOR_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"

// True when exactly one connector is connected, it is enabled and its device
// has the PCI vendor id 0x1002; p_connector is then its directory name
// ("card0-HDMI-A-1"). Otherwise false with p_connector empty.
bool_t vek_getSingleConnectedDisplayConnector(vek::String& p_connector);

#endif
