/*
 * Implements a monitor's value record along the same path as the adapter record: copies run
 * through copyMembers, and one name table serves both reading and writing. Identity is narrower
 * than content, since equality looks at the name and id alone. The refresh rate is a nested value
 * and takes its own read and write helpers.
 */
#include "vek_common/system/vek_monitor_device.h"

#include "vek_common/system/vek_system_record_fields.h"

namespace vek {

namespace {

// Accepts 0 to 6 without a check. The positions are shared by the read and write chains, so
// reordering the table alone would attach names to the wrong members.
const String& monitorDeviceField(uint32_t p_index)
{
    static const String s_names[7] = {String("name"),      String("id"),       String("refreshRate"),
                                      String("virtual"),   String("adapterID"), String("targetID"),
                                      String("customEDID")};
    return s_names[p_index];
}

}  // namespace

MonitorDevice::MonitorDevice()
    : m_name(), m_id(), m_refreshRate(0, 1), m_virtual(0), m_adapterID(0), m_targetID(0), m_customEDID(0)
{
}

// The delegated constructor gives the base a fresh start; only the members below it come from the
// source.
MonitorDevice::MonitorDevice(const MonitorDevice& p_source) : MonitorDevice() { copyMembers(p_source); }

MonitorDevice& MonitorDevice::operator=(const MonitorDevice& p_source)
{
    // Guards self-assignment, where clear would empty the name and id before they could be copied.
    if (&p_source != this) {
        clear();
        copyMembers(p_source);
    }
    return *this;
}

MonitorDevice::~MonitorDevice() {}

RefCountedData* MonitorDevice::clone() const { return new MonitorDevice(*this); }

// Empties just the two fields that equality compares, so a cleared record equals a new one
// although its refresh rate, adapter id and other values remain.
void MonitorDevice::clear()
{
    m_name.clear();
    m_id.clear();
}

void MonitorDevice::copyMembers(const MonitorDevice& p_source)
{
    m_name = p_source.m_name;
    m_id = p_source.m_id;
    m_refreshRate = p_source.m_refreshRate;
    m_virtual = p_source.m_virtual;
    m_adapterID = p_source.m_adapterID;
    m_targetID = p_source.m_targetID;
    m_customEDID = p_source.m_customEDID;
}

bool_t MonitorDevice::operator==(const MonitorDevice& p_other) const
{
    // A monitor whose refresh rate went from 60 to 144 still equals its earlier copy. Code that
    // looks for changed settings has to compare those members itself.
    return m_name == p_other.m_name && m_id == p_other.m_id;
}

bool_t MonitorDevice::readSerialized(IDeserializer* p_deserializer) { return readSerialized_This(p_deserializer); }

bool_t MonitorDevice::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag)
{
    return vek_writeRecordFields(*this, p_serializer, p_header, p_flag);
}

bool_t MonitorDevice::readSerialized_This(IDeserializer* p_deserializer)
{
    // The chain ends at the first failure and does not restore what it has already read, so a
    // caller should not use the record after a false result.
    return vek_readValueMember(p_deserializer, monitorDeviceField(0), m_name) &&
           vek_readValueMember(p_deserializer, monitorDeviceField(1), m_id) &&
           vek_readNestedValueField(p_deserializer, monitorDeviceField(2), m_refreshRate) &&
           vek_readValueMember(p_deserializer, monitorDeviceField(3), m_virtual) &&
           vek_readValueMember(p_deserializer, monitorDeviceField(4), m_adapterID) &&
           vek_readValueMember(p_deserializer, monitorDeviceField(5), m_targetID) &&
           vek_readValueMember(p_deserializer, monitorDeviceField(6), m_customEDID);
}

bool_t MonitorDevice::writeSerialized_This(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header,
                                           bool_t& p_flag)
{
    // Keeps the order of the read chain. The name and id pass 1 after the value and the later
    // plain fields pass 0, unlike the adapter record, where each field passes 1. The refresh rate
    // goes through the helper for nested values, which takes no such argument.
    return vek_writeSystemRecordField(p_serializer, monitorDeviceField(0), m_name, 1, p_firstRun, p_header, p_flag) &&
           vek_writeSystemRecordField(p_serializer, monitorDeviceField(1), m_id, 1, p_firstRun, p_header, p_flag) &&
           vek_writeSystemRecordValueField(p_serializer, monitorDeviceField(2), m_refreshRate, p_firstRun, p_header,
                                           p_flag) &&
           vek_writeSystemRecordField(p_serializer, monitorDeviceField(3), m_virtual, 0, p_firstRun, p_header,
                                      p_flag) &&
           vek_writeSystemRecordField(p_serializer, monitorDeviceField(4), m_adapterID, 0, p_firstRun, p_header,
                                      p_flag) &&
           vek_writeSystemRecordField(p_serializer, monitorDeviceField(5), m_targetID, 0, p_firstRun, p_header,
                                      p_flag) &&
           vek_writeSystemRecordField(p_serializer, monitorDeviceField(6), m_customEDID, 0, p_firstRun, p_header,
                                      p_flag);
}

}  // namespace vek
