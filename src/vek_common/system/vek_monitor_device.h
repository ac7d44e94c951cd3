// One physical or virtual monitor of a display layout: a value record that
// copies deeply and reads and writes itself as named fields.
#ifndef VEK_COMMON_SYSTEM_VEK_MONITOR_DEVICE_H
#define VEK_COMMON_SYSTEM_VEK_MONITOR_DEVICE_H

#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/math/vek_rational.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/system/vek_system_type_names.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

// Fields "name" and "id" (attributes), then "refreshRate", "virtual",
// "adapterID", "targetID" and "customEDID" (elements). m_id is the key of
// every map of devices.
class MonitorDevice : public RefCountedData {
public:
    MonitorDevice();
    MonitorDevice(const MonitorDevice& p_source);
    // clear, then every member copied.
    MonitorDevice& operator=(const MonitorDevice& p_source);
    ~MonitorDevice() override;

    RefCountedData* clone() const override;
    // Empties the name and the id only.
    virtual void clear();
    virtual bool_t readSerialized(IDeserializer* p_deserializer);
    virtual bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag);

    bool_t readSerialized_This(IDeserializer* p_deserializer);
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header, bool_t& p_flag);

    // Name and id only.
    bool_t operator==(const MonitorDevice& p_other) const;
    bool_t operator!=(const MonitorDevice& p_other) const { return !(*this == p_other); }

    static const String& getClassNameStatic() { return vek_getVariableTypeName(static_cast<MonitorDevice*>(nullptr)); }

    String m_name;
    String m_id;
    Rational<int32_t> m_refreshRate;  // 0/1 by default
    bool_t m_virtual;                 // the field "virtual"
    uint64_t m_adapterID;
    uint32_t m_targetID;
    bool_t m_customEDID;

private:
    void copyMembers(const MonitorDevice& p_source);
};

}  // namespace vek

#endif
