/*
 * Converts a project's map of maps (graph GUID, then node GUID, then position) to a flat array of
 * text records for the serializers, and back. Writing flattens the map into a temporary array and
 * hands that to the serializer, either to declare it or to store its values. Reading fills a
 * temporary array first and rebuilds the map from it only when the read succeeded. The record's
 * own methods handle the three fields of a single entry.
 */
#include "vek_project/scenes/vek_project_graph_node_positions.h"

#include "vek_common/guids/vek_guid.h"
#include "vek_common/serialization/vek_record_array_serialization.h"
#include "vek_common/serialization/vek_record_fields.h"

namespace vek {

namespace {

const String& graphField()
{
    static const String s_name("graph");
    return s_name;
}

const String& nodeField()
{
    static const String s_name("node");
    return s_name;
}

const String& positionField()
{
    static const String s_name("position");
    return s_name;
}

const String& graphNodePositionsField()
{
    static const String s_name("graphNodePositions");
    return s_name;
}

// The GUID a stored text names; the zero GUID for any text that is not a
// whole GUID.
GUID_t storedGUID(const String& p_text)
{
    GUID_t guid{};
    if (p_text.isEmpty() || !vek_parseGUID(guid, p_text.getData())) {
        // Returns a fresh zero value instead of guid, so nothing a failed parse left in guid can
        // get out.
        return GUID_t{};
    }
    return guid;
}

}  // namespace

const String& ProjectGraphNodePosition::getClassNameStatic()
{
    static const String s_name("ProjectGraphNodePosition");
    return s_name;
}

bool_t ProjectGraphNodePosition::readSerialized(IDeserializer* p_deserializer)
{
    // The chain stops at the first field that fails; the fields read before it keep their new
    // values.
    return vek_readRecordStringField(p_deserializer, graphField(), graph) &&
           vek_readRecordStringField(p_deserializer, nodeField(), node) &&
           vek_readNestedValueField(p_deserializer, positionField(), position);
}

bool_t ProjectGraphNodePosition::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const
{
    return vek_writeRecordFields(*this, p_serializer, p_header, p_flag);
}

bool_t ProjectGraphNodePosition::writeSerialized_This(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header,
                                                      bool_t& p_flag) const
{
    // With p_header on, the strings are declared. Otherwise a binary format writes them whatever
    // p_firstRun is, while a text encoding in its first run takes neither branch and leaves them
    // for the second.
    if (p_header) {
        if (!p_serializer->writeHeaderSingleStringVariable(graphField(), graph, p_flag) ||
            !p_serializer->writeHeaderSingleStringVariable(nodeField(), node, p_flag)) {
            return 0;
        }
    } else if (!p_firstRun || p_serializer->isBinaryFormat()) {
        if (!p_serializer->writeSingleStringVariable(graphField(), graph, 0, nullptr) ||
            !p_serializer->writeSingleStringVariable(nodeField(), node, 0, nullptr)) {
            return 0;
        }
    }
    // Reached in all three cases, so the helper gets p_firstRun and p_header to pick its own. The
    // position stays last in the header and in the values.
    return vek_writeNestedValueField(p_serializer, positionField(), Vector2<float>::getClassNameStatic(), position,
                                     p_firstRun, p_header, p_flag);
}

// These definitions match the extern template lines in the header; without one of them, code that
// relies on that line can fail to link.
template class HashMapBase<GUID_t, Vector2<float>, Hash<GUID_t>, EqualTo<GUID_t>>;
template class HashMap<GUID_t, Vector2<float>>;
template class HashMapBase<GUID_t, HashMap<GUID_t, Vector2<float>>, Hash<GUID_t>, EqualTo<GUID_t>>;
template class HashMap<GUID_t, HashMap<GUID_t, Vector2<float>>>;
template class Array<ProjectGraphNodePosition>;

}  // namespace vek

void vek_flattenGraphNodePositions(const vek::GraphNodePositions& p_positions,
                                   vek::Array<vek::ProjectGraphNodePosition>& p_records)
{
    typedef vek::HashMap<GUID_t, vek::Vector2<float>> NodePositions;
    // Graph A with nodes 1 and 2 and graph B with none give the records (A, 1) and (A, 2). B
    // leaves no trace, so it is gone after a store and a read.
    for (const vek::GraphNodePositions::HashMapEntry* graph = p_positions.m_first; graph != nullptr;
         graph = graph->m_next) {
        const vek::String graphText = vek_convertGUIDToString(graph->m_first);
        for (const NodePositions::HashMapEntry* node = graph->m_second.m_first; node != nullptr; node = node->m_next) {
            vek::ProjectGraphNodePosition record;
            record.graph = graphText;
            record.node = vek_convertGUIDToString(node->m_first);
            record.position = node->m_second;
            p_records.pushBack(record);
        }
    }
}

void vek_rebuildGraphNodePositions(const vek::Array<vek::ProjectGraphNodePosition>& p_records,
                                   vek::GraphNodePositions& p_positions)
{
    typedef vek::HashMap<GUID_t, vek::Vector2<float>> NodePositions;
    const GUID_t zero{};
    for (size_t index = 0; index < p_records.m_size; ++index) {
        const vek::ProjectGraphNodePosition& record = p_records.m_data[index];
        const GUID_t graph = vek::storedGUID(record.graph);
        const GUID_t node = vek::storedGUID(record.node);
        // storedGUID answers zero for unreadable text as well as for a stored zero GUID, so this
        // one test drops both.
        if (graph == zero || node == zero) {
            continue;
        }
        // A graph met before gives its map through p_existing; a new one
        // is the last entry.
        NodePositions* nodes = nullptr;
        // For the records (A, 1), (B, 2), (A, 3) the first two insert new maps; the third insert
        // is refused and points nodes at A's map, which then holds 1 and 3.
        if (p_positions.insert(graph, NodePositions(), &nodes)) {
            nodes = &p_positions.back();
        }
        // A refused insert is no error here: (A, 1) stored with (0, 0) and again with (5, 5) stays
        // at (0, 0).
        nodes->insert(node, record.position);
    }
}

bool_t vek_writeGraphNodePositions(vek::ISerializer* p_serializer, const vek::GraphNodePositions& p_positions,
                                   bool_t p_header, bool_t& p_flag)
{
    // The array is built anew on each call, so the header and the values agree only if the map
    // does not change between the runs.
    vek::Array<vek::ProjectGraphNodePosition> records;
    vek_flattenGraphNodePositions(p_positions, records);
    const uint32_t count = static_cast<uint32_t>(records.getSize());
    if (p_header) {
        return p_serializer->writeHeaderMultipleRecords(vek::graphNodePositionsField(), count, records.getData(),
                                                        p_flag);
    }
    return p_serializer->writeMultipleRecords(vek::graphNodePositionsField(), count, records.getData());
}

bool_t vek_readGraphNodePositions(vek::IDeserializer* p_deserializer, vek::GraphNodePositions& p_positions)
{
    vek::Array<vek::ProjectGraphNodePosition> records;
    bool_t exists = 0;
    // Failure returns before the map is touched, so records of a half-finished read never reach
    // it.
    if (!p_deserializer->readMultipleRecords(vek::graphNodePositionsField(), exists, records)) {
        return 0;
    }
    // The rebuild adds to what the map holds and keeps existing positions, which is why the caller
    // has to empty it first.
    vek_rebuildGraphNodePositions(records, p_positions);
    return 1;
}
