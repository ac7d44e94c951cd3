// A graphics adapter of a display layout: a value record that copies deeply
// and reads and writes itself as named fields.
#ifndef VEK_COMMON_SYSTEM_VEK_MONITOR_ADAPTER_H
#define VEK_COMMON_SYSTEM_VEK_MONITOR_ADAPTER_H

#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/system/vek_system_type_names.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

// Fields "name", "id", "vendorID", "pnpString", "gpuSupport", all
// attributes. m_id is the key of every map of adapters.
class MonitorAdapter : public RefCountedData {
public:
    MonitorAdapter();
    MonitorAdapter(const MonitorAdapter& p_source);
    // clear, then every member copied.
    MonitorAdapter& operator=(const MonitorAdapter& p_source);
    ~MonitorAdapter() override;

    RefCountedData* clone() const override;
    // Empties the name only.
    virtual void clear();
    virtual bool_t readSerialized(IDeserializer* p_deserializer);
    virtual bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag);

    bool_t readSerialized_This(IDeserializer* p_deserializer);
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header, bool_t& p_flag);

    // Every member but the pnp string.
    bool_t operator==(const MonitorAdapter& p_other) const;
    bool_t operator!=(const MonitorAdapter& p_other) const { return !(*this == p_other); }

    static const String& getClassNameStatic() { return vek_getVariableTypeName(static_cast<MonitorAdapter*>(nullptr)); }

    String m_name;
    uint64_t m_id;
    uint32_t m_vendorID;
    String m_pnpString;
    bool_t m_gpuSupport;

private:
    void copyMembers(const MonitorAdapter& p_source);
};

}  // namespace vek

#endif
