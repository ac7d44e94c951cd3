#include "vek_common/system/vek_monitor_display.h"

#include "vek_common/system/vek_system_record_fields.h"

namespace vek {

namespace {

const String& monitorDisplayField(uint32_t p_index)
{
    static const String s_names[11] = {String("name"),      String("rect"),           String("scaleFactor"),
                                       String("internalScaling"), String("oversized"), String("refreshRate"),
                                       String("hdr"),       String("active"),         String("adapterID"),
                                       String("monitorDevices"), String("modes")};
    return s_names[p_index];
}

}  // namespace

MonitorDisplay::MonitorDisplay()
    : m_name(),
      m_rect(),
      m_scaleFactor(1.0),
      m_internalScaling(0),
      m_oversized(0),
      m_refreshRate(0, 1),
      m_hdr(0),
      m_active(0),
      m_adapterID(0),
      m_monitorDevices(),
      m_modes()
{
}

MonitorDisplay::MonitorDisplay(const MonitorDisplay& p_source) : MonitorDisplay() { copyMembers(p_source); }

MonitorDisplay& MonitorDisplay::operator=(const MonitorDisplay& p_source)
{
    if (&p_source != this) {
        clear();
        copyMembers(p_source);
    }
    return *this;
}

MonitorDisplay::~MonitorDisplay() {}

RefCountedData* MonitorDisplay::clone() const { return new MonitorDisplay(*this); }

void MonitorDisplay::clear()
{
    m_monitorDevices.clear();
    m_modes.clear();
}

// The devices in the source's order into the emptied map; the modes sized
// to the source's count and assigned one by one.
void MonitorDisplay::copyMembers(const MonitorDisplay& p_source)
{
    m_name = p_source.m_name;
    m_rect = p_source.m_rect;
    m_scaleFactor = p_source.m_scaleFactor;
    m_internalScaling = p_source.m_internalScaling;
    m_oversized = p_source.m_oversized;
    m_refreshRate = p_source.m_refreshRate;
    m_hdr = p_source.m_hdr;
    m_active = p_source.m_active;
    m_adapterID = p_source.m_adapterID;
    m_monitorDevices.clear();
    for (HashMap<String, MonitorDevice>::const_iterator it = p_source.m_monitorDevices.begin();
         it != p_source.m_monitorDevices.end(); ++it) {
        m_monitorDevices.insert(it->m_first, it->m_second);
    }
    m_modes.copy(p_source.m_modes);
}

bool_t MonitorDisplay::readSerialized(IDeserializer* p_deserializer) { return readSerialized_This(p_deserializer); }

bool_t MonitorDisplay::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag)
{
    return vek_writeRecordFields(*this, p_serializer, p_header, p_flag);
}

bool_t MonitorDisplay::readSerialized_This(IDeserializer* p_deserializer)
{
    return vek_readValueMember(p_deserializer, monitorDisplayField(0), m_name) &&
           vek_readNestedValueField(p_deserializer, monitorDisplayField(1), m_rect) &&
           vek_readValueMember(p_deserializer, monitorDisplayField(2), m_scaleFactor) &&
           vek_readValueMember(p_deserializer, monitorDisplayField(3), m_internalScaling) &&
           vek_readValueMember(p_deserializer, monitorDisplayField(4), m_oversized) &&
           vek_readNestedValueField(p_deserializer, monitorDisplayField(5), m_refreshRate) &&
           vek_readValueMember(p_deserializer, monitorDisplayField(6), m_hdr) &&
           vek_readValueMember(p_deserializer, monitorDisplayField(7), m_active) &&
           vek_readValueMember(p_deserializer, monitorDisplayField(8), m_adapterID) &&
           vek_readSystemRecordMapField(p_deserializer, monitorDisplayField(9), m_monitorDevices,
                                        &MonitorDevice::m_id) &&
           vek_readSystemRecordArrayField(p_deserializer, monitorDisplayField(10), m_modes);
}

bool_t MonitorDisplay::writeSerialized_This(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header,
                                            bool_t& p_flag)
{
    return vek_writeSystemRecordField(p_serializer, monitorDisplayField(0), m_name, 0, p_firstRun, p_header,
                                      p_flag) &&
           vek_writeSystemRecordValueField(p_serializer, monitorDisplayField(1), m_rect, p_firstRun, p_header,
                                           p_flag) &&
           vek_writeSystemRecordField(p_serializer, monitorDisplayField(2), m_scaleFactor, 0, p_firstRun, p_header,
                                      p_flag) &&
           vek_writeSystemRecordField(p_serializer, monitorDisplayField(3), m_internalScaling, 0, p_firstRun,
                                      p_header, p_flag) &&
           vek_writeSystemRecordField(p_serializer, monitorDisplayField(4), m_oversized, 0, p_firstRun, p_header,
                                      p_flag) &&
           vek_writeSystemRecordValueField(p_serializer, monitorDisplayField(5), m_refreshRate, p_firstRun, p_header,
                                           p_flag) &&
           vek_writeSystemRecordField(p_serializer, monitorDisplayField(6), m_hdr, 0, p_firstRun, p_header, p_flag) &&
           vek_writeSystemRecordField(p_serializer, monitorDisplayField(7), m_active, 0, p_firstRun, p_header,
                                      p_flag) &&
           vek_writeSystemRecordField(p_serializer, monitorDisplayField(8), m_adapterID, 0, p_firstRun, p_header,
                                      p_flag) &&
           vek_writeSystemRecordMapField(p_serializer, monitorDisplayField(9), m_monitorDevices, p_firstRun,
                                         p_header, p_flag) &&
           vek_writeSystemRecordArrayField(p_serializer, monitorDisplayField(10), m_modes, p_firstRun, p_header,
                                           p_flag);
}

}  // namespace vek
