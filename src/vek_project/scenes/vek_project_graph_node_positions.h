// A project's graph node positions as the serializers see them: the map of
// maps flattened to one record per (graph, node) pair and stored as the
// array "graphNodePositions", and the map rebuilt from the records read.
#ifndef VEK_PROJECT_SCENES_VEK_PROJECT_GRAPH_NODE_POSITIONS_H
#define VEK_PROJECT_SCENES_VEK_PROJECT_GRAPH_NODE_POSITIONS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_common/scenes/vek_i_project.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"

namespace vek {

// One node's position; the two GUIDs in their text form. A default record
// has empty texts and the position (0, 0).
struct ProjectGraphNodePosition {
    String graph;
    String node;
    Vector2<float> position;

    // "ProjectGraphNodePosition".
    static const String& getClassNameStatic();

    // "graph", "node", then the structure "position"; an absent field keeps
    // its default.
    bool_t readSerialized(IDeserializer* p_deserializer);
    // The three fields are elements (none is an attribute): a text encoding
    // writes them all in its second run.
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const;
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header, bool_t& p_flag) const;
};

// Compiled once, in vek_project_graph_node_positions.cpp.
extern template class HashMapBase<GUID_t, Vector2<float>, Hash<GUID_t>, EqualTo<GUID_t>>;
extern template class HashMap<GUID_t, Vector2<float>>;
extern template class HashMapBase<GUID_t, HashMap<GUID_t, Vector2<float>>, Hash<GUID_t>, EqualTo<GUID_t>>;
extern template class HashMap<GUID_t, HashMap<GUID_t, Vector2<float>>>;
extern template class Array<ProjectGraphNodePosition>;

}  // namespace vek

// Appends one record per node to p_records, graphs and nodes in their map
// order; a graph without nodes gives none.
void vek_flattenGraphNodePositions(const vek::GraphNodePositions& p_positions,
                                   vek::Array<vek::ProjectGraphNodePosition>& p_records);

// Inserts the records into p_positions in their order. A record whose graph
// or node text is not a whole GUID, or is the zero GUID, is left out; a node
// met again keeps its first position.
void vek_rebuildGraphNodePositions(const vek::Array<vek::ProjectGraphNodePosition>& p_records,
                                   vek::GraphNodePositions& p_positions);

// The member "graphNodePositions" of one write run: in the header run the
// record structure (declared from the first record, not at all without
// records) and the array field; otherwise the records.
bool_t vek_writeGraphNodePositions(vek::ISerializer* p_serializer, const vek::GraphNodePositions& p_positions,
                                   bool_t p_header, bool_t& p_flag);

// Reads the member into p_positions, which the caller has emptied. An
// absent member leaves it empty and succeeds; a failed read leaves it empty.
bool_t vek_readGraphNodePositions(vek::IDeserializer* p_deserializer, vek::GraphNodePositions& p_positions);

#endif
