// One logical display area of the desktop with the monitors that show it and
// the resolutions it can be switched to: a value record that copies deeply
// and reads and writes itself as named fields.
#ifndef VEK_COMMON_SYSTEM_VEK_MONITOR_DISPLAY_H
#define VEK_COMMON_SYSTEM_VEK_MONITOR_DISPLAY_H

#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/math/vek_rational.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/system/vek_monitor_device.h"
#include "vek_common/system/vek_monitor_mode.h"
#include "vek_common/system/vek_system_type_names.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

// Every field an element: "name", "rect", "scaleFactor", "internalScaling",
// "oversized", "refreshRate", "hdr", "active", "adapterID", "monitorDevices"
// (the devices in insertion order), "modes". m_name is the key of every map
// of displays. No comparison.
class MonitorDisplay : public RefCountedData {
public:
    MonitorDisplay();
    MonitorDisplay(const MonitorDisplay& p_source);
    // clear, then every member copied.
    MonitorDisplay& operator=(const MonitorDisplay& p_source);
    ~MonitorDisplay() override;

    RefCountedData* clone() const override;
    // Empties the devices and the modes only.
    virtual void clear();
    virtual bool_t readSerialized(IDeserializer* p_deserializer);
    virtual bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag);

    bool_t readSerialized_This(IDeserializer* p_deserializer);
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header, bool_t& p_flag);

    static const String& getClassNameStatic() { return vek_getVariableTypeName(static_cast<MonitorDisplay*>(nullptr)); }

    String m_name;
    Rect<int32_t> m_rect;  // on the desktop, in pixels; the size is the resolution
    double m_scaleFactor;  // 1.0 = 96 dots per inch
    bool_t m_internalScaling;
    bool_t m_oversized;
    Rational<int32_t> m_refreshRate;  // 0/1 by default
    bool_t m_hdr;
    bool_t m_active;
    uint64_t m_adapterID;
    HashMap<String, MonitorDevice> m_monitorDevices;  // by device id
    Array<MonitorMode> m_modes;

private:
    void copyMembers(const MonitorDisplay& p_source);
};

}  // namespace vek

#endif
