// One resolution of a display with the refresh rates offered at it: a value
// record that copies deeply and reads and writes itself as named fields.
#ifndef VEK_COMMON_SYSTEM_VEK_MONITOR_MODE_H
#define VEK_COMMON_SYSTEM_VEK_MONITOR_MODE_H

#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/math/vek_rational.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/system/vek_system_type_names.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

// Fields "width", "height" (attributes) and "refreshRates" (an element: an
// array of "Rational{int32}" structures).
class MonitorMode : public RefCountedData {
public:
    MonitorMode();
    MonitorMode(const MonitorMode& p_source);
    // clear, then the size and every refresh rate copied.
    MonitorMode& operator=(const MonitorMode& p_source);
    ~MonitorMode() override;

    RefCountedData* clone() const override;
    // Frees the refresh rates (back to an empty default array); the size stays.
    virtual void clear();
    virtual bool_t readSerialized(IDeserializer* p_deserializer);
    virtual bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag);

    bool_t readSerialized_This(IDeserializer* p_deserializer);
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header, bool_t& p_flag);

    // Width and height only.
    bool_t operator==(const MonitorMode& p_other) const;
    bool_t operator!=(const MonitorMode& p_other) const { return !(*this == p_other); }

    static const String& getClassNameStatic() { return vek_getVariableTypeName(static_cast<MonitorMode*>(nullptr)); }

    uint32_t m_width;
    uint32_t m_height;
    Array<Rational<int32_t>> m_refreshRates;

private:
    void copyMembers(const MonitorMode& p_source);
};

}  // namespace vek

#endif
