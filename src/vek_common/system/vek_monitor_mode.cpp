#include "vek_common/system/vek_monitor_mode.h"

#include "vek_common/system/vek_system_record_fields.h"

namespace vek {

namespace {

const String& monitorModeField(uint32_t p_index)
{
    static const String s_names[3] = {String("width"), String("height"), String("refreshRates")};
    return s_names[p_index];
}

}  // namespace

MonitorMode::MonitorMode() : m_width(0), m_height(0), m_refreshRates() {}

MonitorMode::MonitorMode(const MonitorMode& p_source) : MonitorMode() { copyMembers(p_source); }

MonitorMode& MonitorMode::operator=(const MonitorMode& p_source)
{
    if (&p_source != this) {
        clear();
        copyMembers(p_source);
    }
    return *this;
}

MonitorMode::~MonitorMode() {}

RefCountedData* MonitorMode::clone() const { return new MonitorMode(*this); }

void MonitorMode::clear() { m_refreshRates.clear(); }

void MonitorMode::copyMembers(const MonitorMode& p_source)
{
    m_width = p_source.m_width;
    m_height = p_source.m_height;
    m_refreshRates.copy(p_source.m_refreshRates);
}

bool_t MonitorMode::operator==(const MonitorMode& p_other) const
{
    return m_width == p_other.m_width && m_height == p_other.m_height;
}

bool_t MonitorMode::readSerialized(IDeserializer* p_deserializer) { return readSerialized_This(p_deserializer); }

bool_t MonitorMode::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag)
{
    return vek_writeRecordFields(*this, p_serializer, p_header, p_flag);
}

bool_t MonitorMode::readSerialized_This(IDeserializer* p_deserializer)
{
    return vek_readValueMember(p_deserializer, monitorModeField(0), m_width) &&
           vek_readValueMember(p_deserializer, monitorModeField(1), m_height) &&
           vek_readSystemRecordArrayField(p_deserializer, monitorModeField(2), m_refreshRates);
}

bool_t MonitorMode::writeSerialized_This(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header,
                                         bool_t& p_flag)
{
    return vek_writeSystemRecordField(p_serializer, monitorModeField(0), m_width, 1, p_firstRun, p_header, p_flag) &&
           vek_writeSystemRecordField(p_serializer, monitorModeField(1), m_height, 1, p_firstRun, p_header,
                                      p_flag) &&
           vek_writeSystemRecordArrayField(p_serializer, monitorModeField(2), m_refreshRates, p_firstRun, p_header,
                                           p_flag);
}

}  // namespace vek
