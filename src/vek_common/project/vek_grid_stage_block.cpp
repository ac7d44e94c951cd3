/*
 * Initialises, copies, stores, reads and looks up the floor, ceiling and wall settings of a grid
 * stage block and its four edges. Two visitor templates pair a record's plain members with fixed
 * indexes, and a name table per record turns an index into the stored name or a path into an
 * index. Reading, writing and path lookup share these visitors, so they agree on order and naming.
 * When reading and writing, the block handles its ten plain members before its edges; a path into
 * an edge is passed on to that edge.
 */
#include "vek_common/project/vek_grid_stage_block.h"

#include "vek_common/project/vek_project_record_fields.h"
#include "vek_common/serialization/vek_record_array_serialization.h"
#include "vek_common/serialization/vek_record_fields.h"

namespace {

// In serialization order; switchOn (index 11) has no path.
const char* const kGridStageEdgeNames[13] = {
    "middle",     "middleCollisionId", "middleRigidBodyId", "low",      "lowHeight", "lowCollisionId", "lowRigidBodyId",
    "high",       "highHeight",        "highCollisionId",   "highRigidBodyId", "switchOn", "enabled"};
constexpr uint32_t kGridStageEdgeSwitchOn = 11;

// Entries 0 to 9 follow visitBlockMembers. Entry 10 is the array's stored name, used for reading
// and writing; entry 11 is the pattern that path lookup matches for one edge: "edges[2].low"
// yields index 11, array index 2 and the rest "low".
const char* const kGridStageBlockNames[12] = {
    "floor",     "floorHeight", "floorSpeed",      "floorCollisionId", "floorRigidBodyId", "ceil",
    "ceilHeight", "ceilSpeed",  "ceilCollisionId", "ceilRigidBodyId",  "edges",            "edges[i]"};
constexpr uint32_t kGridStageBlockEdges = 10;
constexpr uint32_t kGridStageBlockEdgeItem = 11;

const vek::ProjectRecordNames& gridStageEdgeNames()
{
    // Built on the first call; being outside the templates, one table serves the float and double
    // edges. m_names and m_map come from the same array, so a number found by path also fits the
    // name list.
    static const vek::ProjectRecordNames s_names = vek_createProjectRecordNames(13, kGridStageEdgeNames);
    return s_names;
}

const vek::ProjectRecordNames& gridStageBlockNames()
{
    static const vek::ProjectRecordNames s_names = vek_createProjectRecordNames(12, kGridStageBlockNames);
    return s_names;
}

// Calls p_visit(index, member) for the edge's members in order.
template <typename E, typename F>
bool_t visitEdgeMembers(E& p_edge, F p_visit)
{
    // The && chain stops at the first visit that returns 0, so a failed read or write leaves the
    // later members untouched. The numbers must match kGridStageEdgeNames: moving a name without
    // its number would store a value under another member's name.
    return p_visit(0, p_edge.middle) && p_visit(1, p_edge.middleCollisionId) && p_visit(2, p_edge.middleRigidBodyId) &&
           p_visit(3, p_edge.low) && p_visit(4, p_edge.lowHeight) && p_visit(5, p_edge.lowCollisionId) &&
           p_visit(6, p_edge.lowRigidBodyId) && p_visit(7, p_edge.high) && p_visit(8, p_edge.highHeight) &&
           p_visit(9, p_edge.highCollisionId) && p_visit(10, p_edge.highRigidBodyId) &&
           p_visit(11, p_edge.switchOn) && p_visit(12, p_edge.enabled);
}

// The same for the block's ten plain members.
template <typename B, typename F>
bool_t visitBlockMembers(B& p_block, F p_visit)
{
    return p_visit(0, p_block.floor) && p_visit(1, p_block.floorHeight) && p_visit(2, p_block.floorSpeed) &&
           p_visit(3, p_block.floorCollisionId) && p_visit(4, p_block.floorRigidBodyId) && p_visit(5, p_block.ceil) &&
           p_visit(6, p_block.ceilHeight) && p_visit(7, p_block.ceilSpeed) && p_visit(8, p_block.ceilCollisionId) &&
           p_visit(9, p_block.ceilRigidBodyId);
}

// A reference of the member's code (bool_t as UINT8).
template <typename V>
vek::VariableReference* memberReference(V& p_member)
{
    // The null pointer just selects the type code by V; the reference is given the member's own
    // address, not a copy of its value.
    return vek_createMemberReference(vek_getVariableType(static_cast<const V*>(nullptr)), &p_member);
}

}  // namespace

namespace vek {

template <typename T>
void GridStageEdge<T>::init_This()
{
    middle = 0;
    middleCollisionId = VEK_GRID_STAGE_NO_ID;
    middleRigidBodyId = VEK_GRID_STAGE_NO_ID;
    low = 0;
    lowHeight = 0;
    lowCollisionId = VEK_GRID_STAGE_NO_ID;
    lowRigidBodyId = VEK_GRID_STAGE_NO_ID;
    high = 0;
    highHeight = 0;
    highCollisionId = VEK_GRID_STAGE_NO_ID;
    highRigidBodyId = VEK_GRID_STAGE_NO_ID;
    switchOn = 0;
    enabled = 0;
}

template <typename T>
void GridStageEdge<T>::copy_This(const GridStageEdge& p_src)
{
    // The copy constructor calls this without init_This first, so a member missing here would stay
    // uninitialised in copies.
    middle = p_src.middle;
    middleCollisionId = p_src.middleCollisionId;
    middleRigidBodyId = p_src.middleRigidBodyId;
    low = p_src.low;
    lowHeight = p_src.lowHeight;
    lowCollisionId = p_src.lowCollisionId;
    lowRigidBodyId = p_src.lowRigidBodyId;
    high = p_src.high;
    highHeight = p_src.highHeight;
    highCollisionId = p_src.highCollisionId;
    highRigidBodyId = p_src.highRigidBodyId;
    switchOn = p_src.switchOn;
    enabled = p_src.enabled;
}

template <typename T>
VariableReference* GridStageEdge<T>::getVariableReferenceByPath(const String& p_path)
{
    String rest;
    uint32_t arrayIndex = 0;
    const uint32_t index = vek_findMemberIndexByPath(p_path, *gridStageEdgeNames().m_map, rest, arrayIndex);
    // Edge members are plain values, so a leftover rest means no match. switchOn has to be refused
    // by number because its name is in the map too.
    if (!rest.isEmpty() || index == kGridStageEdgeSwitchOn) {
        return nullptr;
    }
    VariableReference* reference = nullptr;
    // The visitor returns 1 to go on and 0 to stop at the wanted member, so its result says
    // nothing about success; an index that matches no member leaves reference null.
    visitEdgeMembers(*this, [index, &reference](uint32_t p_index, auto& p_member) -> bool_t {
        if (p_index != index) {
            return 1;
        }
        reference = memberReference(p_member);
        return 0;
    });
    return reference;
}

template <typename T>
bool_t GridStageEdge<T>::readSerialized_This(IDeserializer* p_deserializer)
{
    const String* n = gridStageEdgeNames().m_names;
    return visitEdgeMembers(*this, [p_deserializer, n](uint32_t p_index, auto& p_member) -> bool_t {
        return vek_readValueMember(p_deserializer, n[p_index], p_member);
    });
}

template <typename T>
bool_t GridStageEdge<T>::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const
{
    return vek_writeRecordFields(*this, p_serializer, p_header, p_flag);
}

template <typename T>
bool_t GridStageEdge<T>::writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                              bool_t& p_flag) const
{
    const String* n = gridStageEdgeNames().m_names;
    return visitEdgeMembers(*this, [&](uint32_t p_index, const auto& p_member) -> bool_t {
        return vek_writeProjectAttribute(p_serializer, n[p_index], p_member, p_firstPass, p_header, p_flag);
    });
}

template <typename T>
void GridStageBlock<T>::init_This()
{
    floor = 0;
    floorHeight = 0;
    floorSpeed = 0;
    floorCollisionId = VEK_GRID_STAGE_NO_ID;
    floorRigidBodyId = VEK_GRID_STAGE_NO_ID;
    ceil = 0;
    ceilHeight = 0;
    ceilSpeed = 0;
    ceilCollisionId = VEK_GRID_STAGE_NO_ID;
    ceilRigidBodyId = VEK_GRID_STAGE_NO_ID;
}

template <typename T>
void GridStageBlock<T>::release_This()
{
    // init_This does not touch the edges, so clear() relies on this loop to reset them; init_This
    // alone on a used block would keep its old walls.
    for (GridStageEdge<T>& edge : edges) {
        edge.clear();
    }
}

template <typename T>
void GridStageBlock<T>::copy_This(const GridStageBlock& p_src)
{
    floor = p_src.floor;
    floorHeight = p_src.floorHeight;
    floorSpeed = p_src.floorSpeed;
    floorCollisionId = p_src.floorCollisionId;
    floorRigidBodyId = p_src.floorRigidBodyId;
    ceil = p_src.ceil;
    ceilHeight = p_src.ceilHeight;
    ceilSpeed = p_src.ceilSpeed;
    ceilCollisionId = p_src.ceilCollisionId;
    ceilRigidBodyId = p_src.ceilRigidBodyId;
    for (uint32_t index = 0; index < 4; ++index) {
        edges[index] = p_src.edges[index];
    }
}

template <typename T>
VariableReference* GridStageBlock<T>::getVariableReferenceByPath(const String& p_path)
{
    String rest;
    uint32_t arrayIndex = 0;
    const uint32_t index = vek_findMemberIndexByPath(p_path, *gridStageBlockNames().m_map, rest, arrayIndex);
    if (index == kGridStageBlockEdgeItem) {
        // The bound is checked before indexing: "edges[4].low" gives null rather than reaching
        // past the array. A bare "edges[2]" also gives null, as there is no reference to a whole
        // edge.
        if (rest.isEmpty() || arrayIndex > 3) {
            return nullptr;
        }
        return edges[arrayIndex].getVariableReferenceByPath(rest);
    }
    // The >= turns away "edges" itself (10) and larger indexes, so the visitor below gets just 0
    // to 9.
    if (!rest.isEmpty() || index >= kGridStageBlockEdges) {
        return nullptr;
    }
    VariableReference* reference = nullptr;
    visitBlockMembers(*this, [index, &reference](uint32_t p_index, auto& p_member) -> bool_t {
        if (p_index != index) {
            return 1;
        }
        reference = memberReference(p_member);
        return 0;
    });
    return reference;
}

template <typename T>
bool_t GridStageBlock<T>::readSerialized_This(IDeserializer* p_deserializer)
{
    const String* n = gridStageBlockNames().m_names;
    if (!visitBlockMembers(*this, [p_deserializer, n](uint32_t p_index, auto& p_member) -> bool_t {
            return vek_readValueMember(p_deserializer, n[p_index], p_member);
        })) {
        return 0;
    }
    bool_t exists = 0;
    uint8_t elementKind = VEK_RAW_TYPE_STRUCTURE;
    if (!p_deserializer->beginReadMultipleVariables(n[kGridStageBlockEdges], exists, &elementKind)) {
        return 0;
    }
    // An absent array counts as success and gets no end call; past this point every exit has to
    // call endReadMultipleVariables.
    if (!exists) {
        return 1;
    }
    for (uint32_t index = 0; index < 4; ++index) {
        bool_t itemExists = 0;
        if (!p_deserializer->beginReadSingleVariableItem(index, itemExists)) {
            p_deserializer->endReadMultipleVariables(VEK_RAW_TYPE_STRUCTURE);
            return 0;
        }
        // An absent item gets no end call either; an item is closed just when it was found.
        if (!itemExists) {
            continue;
        }
        if (!edges[index].readSerialized(p_deserializer)) {
            // Item first, then array: the calls close in the reverse order of opening.
            p_deserializer->endReadSingleVariableItem();
            p_deserializer->endReadMultipleVariables(VEK_RAW_TYPE_STRUCTURE);
            return 0;
        }
        p_deserializer->endReadSingleVariableItem();
    }
    p_deserializer->endReadMultipleVariables(VEK_RAW_TYPE_STRUCTURE);
    return 1;
}

template <typename T>
bool_t GridStageBlock<T>::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const
{
    return vek_writeRecordFields(*this, p_serializer, p_header, p_flag);
}

template <typename T>
bool_t GridStageBlock<T>::writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                               bool_t& p_flag) const
{
    const String* n = gridStageBlockNames().m_names;
    if (!visitBlockMembers(*this, [&](uint32_t p_index, const auto& p_member) -> bool_t {
            return vek_writeProjectAttribute(p_serializer, n[p_index], p_member, p_firstPass, p_header, p_flag);
        })) {
        return 0;
    }
    // The record writers take the edges as writable; they only read them.
    GridStageEdge<T>* const records = const_cast<GridStageEdge<T>*>(edges);
    if (p_header) {
        return p_serializer->writeHeaderMultipleRecords(n[kGridStageBlockEdges], 4, records, p_flag);
    }
    // In a text encoding the run for plain values ends here and leaves the edges to the other run;
    // a binary format goes on to write them whichever pass is set.
    if (vek_isSimpleValueRun(p_serializer, p_firstPass) && !p_serializer->isBinaryFormat()) {
        return 1;
    }
    return p_serializer->writeMultipleRecords(n[kGridStageBlockEdges], 4, records);
}

// The member definitions are in this source file and the header declares these four instances
// extern, so users link against them. Another T would need its lines in both places.
template struct GridStageEdge<float>;
template struct GridStageEdge<double>;
template struct GridStageBlock<float>;
template struct GridStageBlock<double>;

}  // namespace vek
