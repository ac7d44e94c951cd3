/*
 * Implements a value record that copies, compares and serializes itself. Copying goes through
 * copyMembers, and reading and writing take their field names from one table, so both sides agree
 * on names and order. A new member has to be added to the constructor, copyMembers, the table and
 * both field chains.
 */
#include "vek_common/system/vek_monitor_adapter.h"

#include "vek_common/system/vek_system_record_fields.h"

namespace vek {

namespace {

// Accepts 0 to 4 without a check. The table is built on the first call, so it does not depend on
// the order of static initialization.
const String& monitorAdapterField(uint32_t p_index)
{
    static const String s_names[5] = {String("name"), String("id"), String("vendorID"), String("pnpString"),
                                      String("gpuSupport")};
    return s_names[p_index];
}

}  // namespace

MonitorAdapter::MonitorAdapter() : m_name(), m_id(0), m_vendorID(0), m_pnpString(), m_gpuSupport(0) {}

// Delegates first, so the base starts fresh and is not copied from the source.
MonitorAdapter::MonitorAdapter(const MonitorAdapter& p_source) : MonitorAdapter() { copyMembers(p_source); }

MonitorAdapter& MonitorAdapter::operator=(const MonitorAdapter& p_source)
{
    // Without this test, assigning a record to itself would lose the name, which clear empties
    // before the copy.
    if (&p_source != this) {
        clear();
        copyMembers(p_source);
    }
    return *this;
}

MonitorAdapter::~MonitorAdapter() {}

RefCountedData* MonitorAdapter::clone() const { return new MonitorAdapter(*this); }

// The numbers and the pnp string keep their values, so a cleared record need not equal a new one.
void MonitorAdapter::clear() { m_name.clear(); }

void MonitorAdapter::copyMembers(const MonitorAdapter& p_source)
{
    m_name = p_source.m_name;
    m_id = p_source.m_id;
    m_vendorID = p_source.m_vendorID;
    m_pnpString = p_source.m_pnpString;
    m_gpuSupport = p_source.m_gpuSupport;
}

bool_t MonitorAdapter::operator==(const MonitorAdapter& p_other) const
{
    // Two adapters that differ only in m_pnpString count as equal, so equality does not prove
    // identical contents.
    return m_name == p_other.m_name && m_id == p_other.m_id && m_vendorID == p_other.m_vendorID &&
           m_gpuSupport == p_other.m_gpuSupport;
}

bool_t MonitorAdapter::readSerialized(IDeserializer* p_deserializer) { return readSerialized_This(p_deserializer); }

bool_t MonitorAdapter::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag)
{
    return vek_writeRecordFields(*this, p_serializer, p_header, p_flag);
}

bool_t MonitorAdapter::readSerialized_This(IDeserializer* p_deserializer)
{
    // Stops at the first field that fails. Fields read before it keep their new values, so a
    // failed read can leave the record half changed.
    return vek_readValueMember(p_deserializer, monitorAdapterField(0), m_name) &&
           vek_readValueMember(p_deserializer, monitorAdapterField(1), m_id) &&
           vek_readValueMember(p_deserializer, monitorAdapterField(2), m_vendorID) &&
           vek_readValueMember(p_deserializer, monitorAdapterField(3), m_pnpString) &&
           vek_readValueMember(p_deserializer, monitorAdapterField(4), m_gpuSupport);
}

bool_t MonitorAdapter::writeSerialized_This(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header,
                                            bool_t& p_flag)
{
    // Writes in the order of the read chain and likewise stops at the first failure, with the
    // earlier fields already passed to the serializer.
    return vek_writeSystemRecordField(p_serializer, monitorAdapterField(0), m_name, 1, p_firstRun, p_header,
                                      p_flag) &&
           vek_writeSystemRecordField(p_serializer, monitorAdapterField(1), m_id, 1, p_firstRun, p_header, p_flag) &&
           vek_writeSystemRecordField(p_serializer, monitorAdapterField(2), m_vendorID, 1, p_firstRun, p_header,
                                      p_flag) &&
           vek_writeSystemRecordField(p_serializer, monitorAdapterField(3), m_pnpString, 1, p_firstRun, p_header,
                                      p_flag) &&
           vek_writeSystemRecordField(p_serializer, monitorAdapterField(4), m_gpuSupport, 1, p_firstRun, p_header,
                                      p_flag);
}

}  // namespace vek
