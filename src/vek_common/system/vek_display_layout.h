// The whole arrangement of displays, monitors and adapters: a value record
// that copies deeply and reads and writes itself as named fields.
#ifndef VEK_COMMON_SYSTEM_VEK_DISPLAY_LAYOUT_H
#define VEK_COMMON_SYSTEM_VEK_DISPLAY_LAYOUT_H

#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/system/vek_monitor_adapter.h"
#include "vek_common/system/vek_monitor_device.h"
#include "vek_common/system/vek_monitor_display.h"
#include "vek_common/system/vek_system_type_names.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

// Every field an element: "monitorDisplays", "monitorDevices",
// "monitorAdapters" (each map as the array of its values in insertion
// order), "newVirtualMonitors", "primaryDisplay". No comparison.
class DisplayLayout : public RefCountedData {
public:
    DisplayLayout();
    DisplayLayout(const DisplayLayout& p_source);
    // clear, then every member copied.
    DisplayLayout& operator=(const DisplayLayout& p_source);
    ~DisplayLayout() override;

    RefCountedData* clone() const override;
    // Empties all five members.
    virtual void clear();
    // Adds to the maps and the list without emptying them; a key already
    // present keeps its value.
    virtual bool_t readSerialized(IDeserializer* p_deserializer);
    virtual bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag);

    bool_t readSerialized_This(IDeserializer* p_deserializer);
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header, bool_t& p_flag);

    static const String& getClassNameStatic() { return vek_getVariableTypeName(static_cast<DisplayLayout*>(nullptr)); }

    HashMap<String, MonitorDisplay> m_monitorDisplays;    // by display name
    HashMap<String, MonitorDevice> m_monitorDevices;      // by device id
    HashMap<uint64_t, MonitorAdapter> m_monitorAdapters;  // by adapter id
    List<MonitorDevice> m_newVirtualMonitors;
    String m_primaryDisplay;  // name of the primary display

private:
    void copyMembers(const DisplayLayout& p_source);
};

}  // namespace vek

#endif
