/*
 * Implements the display arrangement as a value record of three maps, a list and a name. Copies
 * rebuild the containers entry by entry, which keeps their order. Serialization writes each map as
 * its values alone, and reading recovers each key from a member of the value. Reader and writer
 * share one table of field names and go through it in the same order.
 */
#include "vek_common/system/vek_display_layout.h"

#include "vek_common/system/vek_system_record_fields.h"

namespace vek {

namespace {

// p_index must be 0 to 4. The position of a name in the table ties it to a member in both the
// reader and the writer, so reordering needs a change in all three places.
const String& displayLayoutField(uint32_t p_index)
{
    static const String s_names[5] = {String("monitorDisplays"), String("monitorDevices"), String("monitorAdapters"),
                                      String("newVirtualMonitors"), String("primaryDisplay")};
    return s_names[p_index];
}

// The source's entries in their order into the emptied map.
template <typename K, typename V>
void copyEntries(HashMap<K, V>& p_target, const HashMap<K, V>& p_source)
{
    // Entries already in the target would otherwise remain beside the source's.
    p_target.clear();
    for (typename HashMap<K, V>::const_iterator it = p_source.begin(); it != p_source.end(); ++it) {
        p_target.insert(it->m_first, it->m_second);
    }
}

}  // namespace

DisplayLayout::DisplayLayout()
    : m_monitorDisplays(), m_monitorDevices(), m_monitorAdapters(), m_newVirtualMonitors(), m_primaryDisplay()
{
}

// The default constructor runs first, so copyMembers starts from empty containers and a
// RefCountedData base that is not copied from the source.
DisplayLayout::DisplayLayout(const DisplayLayout& p_source) : DisplayLayout() { copyMembers(p_source); }

DisplayLayout& DisplayLayout::operator=(const DisplayLayout& p_source)
{
    // On self-assignment clear would empty the very maps that are to be copied.
    if (&p_source != this) {
        clear();
        copyMembers(p_source);
    }
    return *this;
}

DisplayLayout::~DisplayLayout() {}

RefCountedData* DisplayLayout::clone() const { return new DisplayLayout(*this); }

void DisplayLayout::clear()
{
    m_monitorDisplays.clear();
    m_monitorDevices.clear();
    m_monitorAdapters.clear();
    m_newVirtualMonitors.clear();
    m_primaryDisplay.clear();
}

void DisplayLayout::copyMembers(const DisplayLayout& p_source)
{
    // The order of insertion matters because the maps are written in it: a copy then serializes
    // its arrays in the same order as the source.
    copyEntries(m_monitorDisplays, p_source.m_monitorDisplays);
    copyEntries(m_monitorDevices, p_source.m_monitorDevices);
    copyEntries(m_monitorAdapters, p_source.m_monitorAdapters);
    // pushBack appends, so a target holding 2 monitors and a source holding 3 would end with 5
    // without this. operator= has already cleared the list, but the step keeps copyMembers correct
    // by itself.
    m_newVirtualMonitors.clear();
    for (List<MonitorDevice>::const_iterator it = p_source.m_newVirtualMonitors.begin();
         it != p_source.m_newVirtualMonitors.end(); ++it) {
        m_newVirtualMonitors.pushBack(*it);
    }
    m_primaryDisplay = p_source.m_primaryDisplay;
}

bool_t DisplayLayout::readSerialized(IDeserializer* p_deserializer) { return readSerialized_This(p_deserializer); }

bool_t DisplayLayout::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag)
{
    return vek_writeRecordFields(*this, p_serializer, p_header, p_flag);
}

bool_t DisplayLayout::readSerialized_This(IDeserializer* p_deserializer)
{
    // The member pointer tells which member of a value becomes its map key: a display whose m_name
    // is "A" is stored under "A". A false result ends the chain, leaving the fields read so far in
    // place and the later ones as they were.
    return vek_readSystemRecordMapField(p_deserializer, displayLayoutField(0), m_monitorDisplays,
                                        &MonitorDisplay::m_name) &&
           vek_readSystemRecordMapField(p_deserializer, displayLayoutField(1), m_monitorDevices,
                                        &MonitorDevice::m_id) &&
           vek_readSystemRecordMapField(p_deserializer, displayLayoutField(2), m_monitorAdapters,
                                        &MonitorAdapter::m_id) &&
           vek_readSystemRecordListField(p_deserializer, displayLayoutField(3), m_newVirtualMonitors) &&
           vek_readValueMember(p_deserializer, displayLayoutField(4), m_primaryDisplay);
}

bool_t DisplayLayout::writeSerialized_This(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header,
                                           bool_t& p_flag)
{
    // The keys themselves are not written, so an entry must be stored under its own m_name or
    // m_id. A display kept under "B" with the name "A" would come back under "A".
    return vek_writeSystemRecordMapField(p_serializer, displayLayoutField(0), m_monitorDisplays, p_firstRun,
                                         p_header, p_flag) &&
           vek_writeSystemRecordMapField(p_serializer, displayLayoutField(1), m_monitorDevices, p_firstRun, p_header,
                                         p_flag) &&
           vek_writeSystemRecordMapField(p_serializer, displayLayoutField(2), m_monitorAdapters, p_firstRun,
                                         p_header, p_flag) &&
           vek_writeSystemRecordListField(p_serializer, displayLayoutField(3), m_newVirtualMonitors, p_firstRun,
                                          p_header, p_flag) &&
           vek_writeSystemRecordField(p_serializer, displayLayoutField(4), m_primaryDisplay, 0, p_firstRun, p_header,
                                      p_flag);
}

}  // namespace vek
