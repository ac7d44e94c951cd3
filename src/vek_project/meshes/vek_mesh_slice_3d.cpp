/*
 * Holds one slice of a 3D mesh as arrays: the vertices, the triangles and quads, and optional
 * per-vertex channels that count as disabled while they are empty. The number of vertices comes
 * first: the enable methods size a channel from it, and a later change of the number resizes the
 * channels in use. One change flag for vertex data and one for index data feed the single flag of
 * the object base, while range lists built on first use record the changed runs of each channel.
 * Clearing, copying from another slice and reading all pass through the same release and init
 * steps, and copies leave the device buffers behind.
 */
#include "vek_project/meshes/vek_mesh_slice_3d.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/math/vek_number_class_identity.h"
#include "vek_common/rendering/vek_i_device_index_buffer.h"
#include "vek_common/rendering/vek_i_device_vertex_buffer.h"
#include "vek_project/meshes/vek_mesh_slice_channels.h"

namespace vek {

// The private part: the slice's steps on the owner.
template <typename T>
class MeshSlice3DPrivatePart final : public SerializableClassPart<MeshSlice3D<T>, MeshSlice3DReserved<T>> {
public:
    using SerializableClassPart<MeshSlice3D<T>, MeshSlice3DReserved<T>>::SerializableClassPart;
};

// The pointers are nulled before the private part receives this, and init_Backwards then sets the
// same start values that clear() returns to.
template <typename T>
MeshSlice3D<T>::MeshSlice3D() : WObject(), m_reservedMeshSlice3D(nullptr)
{
    WObject::initObjectInterface();
    for (MeshSliceChangedRanges*& list : m_changedRanges) {
        list = nullptr;
    }
    m_deviceVertexBuffer = nullptr;
    m_deviceIndexBuffer = nullptr;
    // The slice owns this part for its whole life: clear() leaves it alone and the destructor
    // destroys it.
    m_reservedMeshSlice3D = new MeshSlice3DPrivatePart<T>(this);
    init_Backwards();
}

template <typename T>
MeshSlice3D<T>::~MeshSlice3D()
{
    // The data goes first, while the private part still exists.
    release_Backwards();
    m_reservedMeshSlice3D->destroy();
}

template <typename T>
MeshSlice3DReserved<T>* MeshSlice3D<T>::getMeshSlice3DReserved()
{
    return m_reservedMeshSlice3D;
}

VEK_DEFINE_NUMBER_CLASS_IDENTITY(MeshSlice3D, WObject, IMeshSlice3D, VEK_MESH_SLICE_3D_CLASS_GUID)
VEK_DEFINE_NUMBER_CLASS_TYPE(MeshSlice3D)

template <typename T>
void MeshSlice3D<T>::init_Backwards()
{
    // Pointers are overwritten here without being released, so this step may only follow
    // construction or release_Backwards. Run on a slice in use, it would leak the buffers and the
    // range lists.
    m_graphicsAttributeID = 0;
    m_deviceVertexBuffer = nullptr;
    m_deviceIndexBuffer = nullptr;
    // A new or cleared slice counts as changed in full until setChanged(0) or the two buffer
    // setters take the flags back.
    m_vertexDataChanged = 1;
    m_indexDataChanged = 1;
    m_vertexBufferUpdateMode = 1;
    for (MeshSliceChangedRanges*& list : m_changedRanges) {
        list = nullptr;
    }
}

template <typename T>
void MeshSlice3D<T>::release_Backwards()
{
    // The signals are raised before anything is freed, the same order as in the setters that raise
    // before they write.
    m_changeSignals.raise();
    m_vertices.clear();
    m_triangles.clear();
    m_quads.clear();
    // The lambda is generic because the channels differ in element type. The name and the
    // per-vertex number are handed over by the macro and not needed for freeing.
    auto freeChannel = [](auto& p_channel, const char*, size_t) { p_channel.clear(); };
    VEK_MESH_SLICE_FOR_EACH_CHANNEL(freeChannel);
    // Only the slice's own reference is given up. Setting the pointer to null lets a second
    // release, such as clear() followed by the destructor, pass without effect.
    if (m_deviceVertexBuffer != nullptr) {
        m_deviceVertexBuffer->release();
        m_deviceVertexBuffer = nullptr;
    }
    if (m_deviceIndexBuffer != nullptr) {
        m_deviceIndexBuffer->release();
        m_deviceIndexBuffer = nullptr;
    }
    // The lists belong to the slice, so pointers obtained from the getMutable...ChangedRanges
    // methods end here.
    for (MeshSliceChangedRanges*& list : m_changedRanges) {
        delete list;
        list = nullptr;
    }
}

template <typename T>
void MeshSlice3D<T>::clear()
{
    // Release must run before init, which forgets the pointers. The base is cleared between the
    // two, so the start values of this level are set last.
    release_Backwards();
    WObject::clear();
    init_Backwards();
}

// The other element type shares the class GUID, so a copy through the object
// base can bring one here: it is refused with a warning.
template <typename T>
void MeshSlice3D<T>::copyFromSameClass(const IObject* p_src)
{
    VEK_ASSERT(p_src != NULL);
    const MeshSlice3D* source = vek_classObjectOf<MeshSlice3D>(p_src);
    if (source == nullptr) {
        VEK_LOG_WARN("Source of the copy is not a %s, nothing copied", getClassName().getData());
        return;
    }
    // This test has to come before clear(), which would empty the source as well.
    if (source == this) {
        return;
    }
    // Clearing first drops the old device buffers and range lists, which copy_Backwards does not
    // touch.
    clear();
    copy_Backwards(source);
}

template <typename T>
IObject* MeshSlice3D<T>::clone()
{
    // The caller receives a new object. It has the arrays and the attribute ID of this slice, no
    // device buffers, and both change flags set.
    MeshSlice3D* object = new MeshSlice3D();
    object->copyFromSameClass(this);
    return object;
}

template <typename T>
void MeshSlice3D<T>::copy_Backwards(const MeshSlice3D* p_src)
{
    m_changeSignals.raise();
    VEK_ASSERT(p_src != NULL);
    WObject::copy_This(p_src);
    // The base step has run by now; the arrays are kept from being copied onto themselves.
    if (p_src == this) {
        return;
    }
    // Every channel is copied, including empty ones, so a channel disabled in the source is
    // disabled in the copy too. A new channel needs a line here.
    m_vertices.copy(p_src->m_vertices);
    m_triangles.copy(p_src->m_triangles);
    m_quads.copy(p_src->m_quads);
    m_normals.copy(p_src->m_normals);
    m_tangents.copy(p_src->m_tangents);
    m_bitangents.copy(p_src->m_bitangents);
    for (uint32_t set = 0; set < kMeshSliceColorSets; ++set) {
        m_colors[set].copy(p_src->m_colors[set]);
    }
    m_fogCoords.copy(p_src->m_fogCoords);
    for (uint32_t set = 0; set < kMeshSliceTexCoordSets; ++set) {
        m_texCoords[set].copy(p_src->m_texCoords[set]);
    }
    m_boneWeights.copy(p_src->m_boneWeights);
    m_boneIndices.copy(p_src->m_boneIndices);
    m_boneTotals.copy(p_src->m_boneTotals);
    m_graphicsAttributeID = p_src->m_graphicsAttributeID;
    m_vertexBufferUpdateMode = p_src->m_vertexBufferUpdateMode;
    // The source's flags are not taken over: the copied data is new to this slice, whatever state
    // the source had reached with its own buffers.
    m_vertexDataChanged = 1;
    m_indexDataChanged = 1;
}

// This level adds no references. The slice names its graphics attribute by a number, not by a
// GUID, so the base's answer is complete here.
template <typename T>
void MeshSlice3D<T>::collectResourceGUIDReferences(bool_t p_recursive,
                                                   HashMultiSet<String, GUID_t>& p_references) const
{
    WObject::collectResourceGUIDReferences(p_recursive, p_references);
}

template <typename T>
void MeshSlice3D<T>::collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const
{
    WObject::collectGUIDsWhereAvailable(p_recursive, p_guids);
}

// For the same reason there is no GUID of this level to replace.
template <typename T>
void MeshSlice3D<T>::replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids)
{
    WObject::replaceGUIDsWhereAvailable(p_recursive, p_guids);
}

// No path is resolved at this level; reading and setting variables by path both rest with the
// base.
template <typename T>
VariableReference* MeshSlice3D<T>::getVariableReferenceByPath(const String& p_path)
{
    return WObject::getVariableReferenceByPath(p_path);
}

template <typename T>
bool_t MeshSlice3D<T>::setVariableValueByPath(const String& p_path, VariableValue* p_value)
{
    return WObject::setVariableValueByPath(p_path, p_value);
}

template <typename T>
bool_t MeshSlice3D<T>::readSerialized(IDeserializer* p_deserializer)
{
    // Reading replaces the content, so nothing of the old slice survives, even when the read then
    // fails.
    clear();
    return readSerialized_Backwards(p_deserializer);
}

template <typename T>
bool_t MeshSlice3D<T>::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers)
{
    // A binary format takes one pass, with the first-pass argument 0. A text encoding takes two,
    // first with 1 and then with 0.
    if (p_serializer->isBinaryFormat()) {
        return writeSerialized_Backwards(p_serializer, 0, p_header, p_hasObjectMembers);
    }
    // A failed first pass ends the write, and the second pass is not tried.
    if (!writeSerialized_Backwards(p_serializer, 1, p_header, p_hasObjectMembers)) {
        return 0;
    }
    return writeSerialized_Backwards(p_serializer, 0, p_header, p_hasObjectMembers);
}

// Faces and vertices.

template <typename T>
const Array<MeshTriangle3D<T>>& MeshSlice3D<T>::getTriangles() const
{
    return m_triangles;
}

template <typename T>
Array<MeshTriangle3D<T>>& MeshSlice3D<T>::getMutableTriangles()
{
    return m_triangles;
}

// Only the array is replaced. The index flag is separate and is set through setIndexBufferChanged
// or setChanged.
template <typename T>
void MeshSlice3D<T>::setTriangles(const Array<MeshTriangle3D<T>>& p_triangles)
{
    m_triangles.copy(p_triangles);
}

template <typename T>
const Array<MeshQuad3D<T>>& MeshSlice3D<T>::getQuads() const
{
    return m_quads;
}

template <typename T>
Array<MeshQuad3D<T>>& MeshSlice3D<T>::getMutableQuads()
{
    return m_quads;
}

// As with the triangles, the change flags stay as they are.
template <typename T>
void MeshSlice3D<T>::setQuads(const Array<MeshQuad3D<T>>& p_quads)
{
    m_quads.copy(p_quads);
}

// Unlike the channel getters, this one makes no test for an empty array; getNumberOfVertices gives
// the valid length.
template <typename T>
const uint32_t* MeshSlice3D<T>::getVertices() const
{
    return m_vertices.m_data;
}

// Entries are indices of hull points, which is how calculateBones finds the weights for a vertex.
template <typename T>
uint32_t* MeshSlice3D<T>::getMutableVertices()
{
    return m_vertices.getData();
}

template <typename T>
uint32_t MeshSlice3D<T>::getNumberOfVertices() const
{
    return static_cast<uint32_t>(m_vertices.getSize());
}

// The faces stay in either case.
template <typename T>
void MeshSlice3D<T>::setNumberOfVertices(uint32_t p_count)
{
    // The vertex array is resized before the channels, since its size is the number the enable
    // methods work from.
    vek_resizeMeshChannel(m_vertices, p_count);
    if (p_count == 0) {
        // With no vertices left, all channels are freed and so become disabled. Raising the number
        // again does not bring them back; they must be enabled anew.
        auto freeChannel = [](auto& p_channel, const char*, size_t) { p_channel.clear(); };
        VEK_MESH_SLICE_FOR_EACH_CHANNEL(freeChannel);
        return;
    }
    // Channels in use keep step with the vertices. Going from 100 to 150 vertices, a channel with
    // 1 entry per vertex grows to 150 entries and one with 4 per vertex to 600. Empty channels are
    // passed over, because resizing one would enable it.
    auto follow = [p_count](auto& p_channel, const char*, size_t p_perVertex) {
        if (!p_channel.isEmpty()) {
            vek_resizeMeshChannel(p_channel, p_perVertex * p_count);
        }
    };
    VEK_MESH_SLICE_FOR_EACH_CHANNEL(follow);
}

// Channels.

namespace {

// The first entry of a channel, null while it is disabled.
template <typename E>
E* vek_meshChannelData(Array<E>& p_channel)
{
    // Null is the sign of a disabled channel, which callers such as calculateBones test for before
    // they write.
    return p_channel.isEmpty() ? nullptr : p_channel.getData();
}

// The overload for const slices gives the same answer without handing out writable entries.
template <typename E>
const E* vek_meshChannelData(const Array<E>& p_channel)
{
    return p_channel.isEmpty() ? nullptr : p_channel.m_data;
}

}  // namespace

template <typename T>
const Vector3<T>* MeshSlice3D<T>::getNormals() const
{
    return vek_meshChannelData(m_normals);
}

template <typename T>
Vector3<T>* MeshSlice3D<T>::getMutableNormals()
{
    return vek_meshChannelData(m_normals);
}

template <typename T>
const Vector3<T>* MeshSlice3D<T>::getTangents() const
{
    return vek_meshChannelData(m_tangents);
}

template <typename T>
Vector3<T>* MeshSlice3D<T>::getMutableTangents()
{
    return vek_meshChannelData(m_tangents);
}

template <typename T>
const Vector3<T>* MeshSlice3D<T>::getBitangents() const
{
    return vek_meshChannelData(m_bitangents);
}

template <typename T>
Vector3<T>* MeshSlice3D<T>::getMutableBitangents()
{
    return vek_meshChannelData(m_bitangents);
}

template <typename T>
const Vector4<T>* MeshSlice3D<T>::getColors(uint32_t p_index) const
{
    // The index is tested before the array of sets is touched, so null means either an index out
    // of range or a disabled set.
    return p_index < kMeshSliceColorSets ? vek_meshChannelData(m_colors[p_index]) : nullptr;
}

template <typename T>
Vector4<T>* MeshSlice3D<T>::getMutableColors(uint32_t p_index)
{
    return p_index < kMeshSliceColorSets ? vek_meshChannelData(m_colors[p_index]) : nullptr;
}

template <typename T>
const T* MeshSlice3D<T>::getFogCoords() const
{
    return vek_meshChannelData(m_fogCoords);
}

template <typename T>
T* MeshSlice3D<T>::getMutableFogCoords()
{
    return vek_meshChannelData(m_fogCoords);
}

template <typename T>
const Vector4<T>* MeshSlice3D<T>::getTexCoords(uint32_t p_index) const
{
    // The same rule holds for texture coordinates: an index past the last set reads as a disabled
    // one.
    return p_index < kMeshSliceTexCoordSets ? vek_meshChannelData(m_texCoords[p_index]) : nullptr;
}

template <typename T>
Vector4<T>* MeshSlice3D<T>::getMutableTexCoords(uint32_t p_index)
{
    return p_index < kMeshSliceTexCoordSets ? vek_meshChannelData(m_texCoords[p_index]) : nullptr;
}

template <typename T>
const T* MeshSlice3D<T>::getBoneWeights() const
{
    return vek_meshChannelData(m_boneWeights);
}

// Each vertex owns four entries in a row: vertex 3 has weights 12 to 15, and the bone indices lie
// at the same positions.
template <typename T>
T* MeshSlice3D<T>::getMutableBoneWeights()
{
    return vek_meshChannelData(m_boneWeights);
}

template <typename T>
const uint32_t* MeshSlice3D<T>::getBoneIndices() const
{
    return vek_meshChannelData(m_boneIndices);
}

template <typename T>
uint32_t* MeshSlice3D<T>::getMutableBoneIndices()
{
    return vek_meshChannelData(m_boneIndices);
}

template <typename T>
const uint32_t* MeshSlice3D<T>::getBoneTotals() const
{
    return vek_meshChannelData(m_boneTotals);
}

// There is one entry per vertex, telling how many of its four weights are in use. calculateBones
// fills it together with the weights and indices.
template <typename T>
uint32_t* MeshSlice3D<T>::getMutableBoneTotals()
{
    return vek_meshChannelData(m_boneTotals);
}

template <typename T>
uint32_t MeshSlice3D<T>::getGraphicsAttributeID() const
{
    return m_graphicsAttributeID;
}

template <typename T>
void MeshSlice3D<T>::addChangeSignal(ObjectChangeSignal* p_signal)
{
    m_changeSignals.add(p_signal);
}

template <typename T>
void MeshSlice3D<T>::removeChangeSignal(ObjectChangeSignal* p_signal)
{
    m_changeSignals.remove(p_signal);
}

// The signals are raised even when the ID stays the same, and the change flags are left alone.
template <typename T>
void MeshSlice3D<T>::setGraphicsAttributeID(uint32_t p_id)
{
    m_changeSignals.raise();
    m_graphicsAttributeID = p_id;
}

// Enabling and disabling.

template <typename T>
bool_t MeshSlice3D<T>::enableNormals()
{
    // A channel in use is refused, not resized, so its values cannot be lost by enabling it twice.
    if (!m_normals.isEmpty()) {
        VEK_LOG_WARN("There are %u normals already in use", static_cast<uint32_t>(m_normals.getSize()));
        return 0;
    }
    // An array of no entries would still read as disabled, so enabling needs a number of vertices
    // first.
    if (m_vertices.isEmpty()) {
        VEK_LOG_WARN("Number of vertices is 0. Cannot allocate new normals");
        return 0;
    }
    vek_resizeMeshChannel(m_normals, m_vertices.getSize());
    return 1;
}

template <typename T>
bool_t MeshSlice3D<T>::enableTangentsAndBitangents()
{
    // Both arrays are tested before either is resized, so a refusal leaves the pair as it was.
    if (!m_tangents.isEmpty()) {
        VEK_LOG_WARN("There are %u tangents already in use", static_cast<uint32_t>(m_tangents.getSize()));
        return 0;
    }
    if (!m_bitangents.isEmpty()) {
        VEK_LOG_WARN("There are %u bitangents already in use", static_cast<uint32_t>(m_bitangents.getSize()));
        return 0;
    }
    if (m_vertices.isEmpty()) {
        VEK_LOG_WARN("Number of vertices is 0. Cannot allocate new tangents and bitangents");
        return 0;
    }
    vek_resizeMeshChannel(m_tangents, m_vertices.getSize());
    vek_resizeMeshChannel(m_bitangents, m_vertices.getSize());
    return 1;
}

template <typename T>
bool_t MeshSlice3D<T>::enableColors(uint32_t p_index)
{
    // The index has to be tested first, because the next test already reads the set.
    if (p_index >= kMeshSliceColorSets) {
        VEK_LOG_WARN("Color index:%u is equal to or greater than 2", p_index);
        return 0;
    }
    if (!m_colors[p_index].isEmpty()) {
        VEK_LOG_WARN("There are %u colors with index:%u already in use",
                     static_cast<uint32_t>(m_colors[p_index].getSize()), p_index);
        return 0;
    }
    if (m_vertices.isEmpty()) {
        VEK_LOG_WARN("Number of vertices is 0. Cannot allocate new colors with index:%u", p_index);
        return 0;
    }
    // Only this set is sized, with one colour per vertex; the other set is independent.
    vek_resizeMeshChannel(m_colors[p_index], m_vertices.getSize());
    return 1;
}

template <typename T>
bool_t MeshSlice3D<T>::enableFogCoords()
{
    if (!m_fogCoords.isEmpty()) {
        VEK_LOG_WARN("There are %u fog coords already in use", static_cast<uint32_t>(m_fogCoords.getSize()));
        return 0;
    }
    if (m_vertices.isEmpty()) {
        VEK_LOG_WARN("Number of vertices is 0. Cannot allocate new fog coords");
        return 0;
    }
    // Fog takes a single number per vertex, so 100 vertices ask for 100 entries.
    vek_resizeMeshChannel(m_fogCoords, m_vertices.getSize());
    return 1;
}

template <typename T>
bool_t MeshSlice3D<T>::enableTexCoords(uint32_t p_index)
{
    // As with the colours, the bound is tested before the set is read.
    if (p_index >= kMeshSliceTexCoordSets) {
        VEK_LOG_WARN("Tex coords index:%u is equal to or greater than 8", p_index);
        return 0;
    }
    if (!m_texCoords[p_index].isEmpty()) {
        VEK_LOG_WARN("There are %u tex coords with index:%u already in use",
                     static_cast<uint32_t>(m_texCoords[p_index].getSize()), p_index);
        return 0;
    }
    if (m_vertices.isEmpty()) {
        VEK_LOG_WARN("Number of vertices is 0. Cannot allocate new tex coords with index:%u", p_index);
        return 0;
    }
    vek_resizeMeshChannel(m_texCoords[p_index], m_vertices.getSize());
    return 1;
}

template <typename T>
bool_t MeshSlice3D<T>::enableBones()
{
    // The three bone arrays work as a unit: calculateBones skips a slice that lacks one of them.
    // All three must therefore be empty before the first is sized.
    if (!m_boneWeights.isEmpty()) {
        VEK_LOG_WARN("There are %u bone weights already in use", static_cast<uint32_t>(m_boneWeights.getSize()));
        return 0;
    }
    if (!m_boneIndices.isEmpty()) {
        VEK_LOG_WARN("There are %u bone indices already in use", static_cast<uint32_t>(m_boneIndices.getSize()));
        return 0;
    }
    if (!m_boneTotals.isEmpty()) {
        VEK_LOG_WARN("There are %u bone totals already in use", static_cast<uint32_t>(m_boneTotals.getSize()));
        return 0;
    }
    if (m_vertices.isEmpty()) {
        VEK_LOG_WARN("Number of vertices is 0. Cannot allocate new bones");
        return 0;
    }
    const size_t count = m_vertices.getSize();
    // For 10 vertices this asks for 40 weights, 40 indices and 10 totals.
    vek_resizeMeshChannel(m_boneWeights, 4 * count);
    vek_resizeMeshChannel(m_boneIndices, 4 * count);
    vek_resizeMeshChannel(m_boneTotals, count);
    return 1;
}

template <typename T>
bool_t MeshSlice3D<T>::disableNormals()
{
    // Disabling twice is reported with a warning and 0, mirroring the refusal in enableNormals.
    if (m_normals.isEmpty()) {
        VEK_LOG_WARN("Normals already disabled");
        return 0;
    }
    if (!m_vertices.isEmpty()) {
        m_normals.clear();
    }
    return 1;
}

template <typename T>
bool_t MeshSlice3D<T>::disableTangentsAndBitangents()
{
    // Both must be in use, and both are tested before either is freed, so the pair goes together.
    if (m_tangents.isEmpty()) {
        VEK_LOG_WARN("Tangents already disabled");
        return 0;
    }
    if (m_bitangents.isEmpty()) {
        VEK_LOG_WARN("Bitangents already disabled");
        return 0;
    }
    if (!m_vertices.isEmpty()) {
        m_tangents.clear();
        m_bitangents.clear();
    }
    return 1;
}

template <typename T>
bool_t MeshSlice3D<T>::disableColors(uint32_t p_index)
{
    // An index out of range gets its own warning and never reaches the array of sets.
    if (p_index >= kMeshSliceColorSets) {
        VEK_LOG_WARN("Color index:%u is equal to or greater than 2", p_index);
        return 0;
    }
    if (m_colors[p_index].isEmpty()) {
        VEK_LOG_WARN("Colors with index:%u already disabled", p_index);
        return 0;
    }
    if (!m_vertices.isEmpty()) {
        m_colors[p_index].clear();
    }
    return 1;
}

template <typename T>
bool_t MeshSlice3D<T>::disableFogCoords()
{
    if (m_fogCoords.isEmpty()) {
        VEK_LOG_WARN("Fog coords already disabled");
        return 0;
    }
    if (!m_vertices.isEmpty()) {
        m_fogCoords.clear();
    }
    return 1;
}

template <typename T>
bool_t MeshSlice3D<T>::disableTexCoords(uint32_t p_index)
{
    // The bound is tested before the set, as in enableTexCoords.
    if (p_index >= kMeshSliceTexCoordSets) {
        VEK_LOG_WARN("Tex coords index:%u is equal to or greater than 8", p_index);
        return 0;
    }
    if (m_texCoords[p_index].isEmpty()) {
        VEK_LOG_WARN("Tex coords with index:%u already disabled", p_index);
        return 0;
    }
    if (!m_vertices.isEmpty()) {
        m_texCoords[p_index].clear();
    }
    return 1;
}

template <typename T>
bool_t MeshSlice3D<T>::disableBones()
{
    // All three arrays are tested before the first is freed, so a refusal leaves the bones whole.
    if (m_boneWeights.isEmpty()) {
        VEK_LOG_WARN("Bone weights already disabled");
        return 0;
    }
    if (m_boneIndices.isEmpty()) {
        VEK_LOG_WARN("Bone indices already disabled");
        return 0;
    }
    if (m_boneTotals.isEmpty()) {
        VEK_LOG_WARN("Bone totals already disabled");
        return 0;
    }
    if (!m_vertices.isEmpty()) {
        m_boneWeights.clear();
        m_boneIndices.clear();
        m_boneTotals.clear();
    }
    return 1;
}

// Buffer state.

template <typename T>
IDeviceVertexBuffer* MeshSlice3D<T>::getDeviceVertexBuffer(bool_t p_addRef)
{
    // With p_addRef set, the caller gets a reference of its own and must release it. Without it,
    // the pointer is borrowed and lasts only while something else, such as this slice, holds the
    // buffer.
    if (p_addRef && m_deviceVertexBuffer != nullptr) {
        m_deviceVertexBuffer->addRef();
    }
    return m_deviceVertexBuffer;
}

// The new buffer is referenced before the old one goes, so that setting the
// held buffer again keeps it alive.
template <typename T>
void MeshSlice3D<T>::setDeviceVertexBuffer(IDeviceVertexBuffer* p_buffer)
{
    m_changeSignals.raise();
    if (p_buffer != nullptr) {
        p_buffer->addRef();
    }
    // Null is accepted as the new buffer and simply detaches the old one.
    if (m_deviceVertexBuffer != nullptr) {
        m_deviceVertexBuffer->release();
    }
    m_deviceVertexBuffer = p_buffer;
}

template <typename T>
IDeviceIndexBuffer* MeshSlice3D<T>::getDeviceIndexBuffer(bool_t p_addRef)
{
    // The reference rule is that of the vertex buffer: p_addRef decides whether the caller has to
    // release.
    if (p_addRef && m_deviceIndexBuffer != nullptr) {
        m_deviceIndexBuffer->addRef();
    }
    return m_deviceIndexBuffer;
}

template <typename T>
void MeshSlice3D<T>::setDeviceIndexBuffer(IDeviceIndexBuffer* p_buffer)
{
    m_changeSignals.raise();
    // Referencing comes before releasing here too. If the slice holds the only reference and the
    // same buffer is set again, the count goes from 1 to 2 and back to 1 and does not touch 0.
    if (p_buffer != nullptr) {
        p_buffer->addRef();
    }
    if (m_deviceIndexBuffer != nullptr) {
        m_deviceIndexBuffer->release();
    }
    m_deviceIndexBuffer = p_buffer;
}

template <typename T>
bool_t MeshSlice3D<T>::isVertexBufferChanged()
{
    return m_vertexDataChanged;
}

template <typename T>
void MeshSlice3D<T>::setVertexBufferChanged(bool_t p_changed)
{
    m_vertexDataChanged = p_changed;
    // The object stays changed while either kind of data is. Taking back the vertex flag with the
    // index flag still at 1 gives 0 || 1, so the base keeps 1. The base is called directly because
    // this class's setChanged would overwrite both flags.
    WObject::setChanged(m_vertexDataChanged || m_indexDataChanged);
}

template <typename T>
bool_t MeshSlice3D<T>::isIndexBufferChanged()
{
    return m_indexDataChanged;
}

template <typename T>
void MeshSlice3D<T>::setIndexBufferChanged(bool_t p_changed)
{
    // Only the flag is written: unlike setChanged(0), taking it back here leaves the range lists
    // filled.
    m_indexDataChanged = p_changed;
    WObject::setChanged(m_vertexDataChanged || m_indexDataChanged);
}

template <typename T>
uint32_t MeshSlice3D<T>::getUpdateRangesMode()
{
    return m_vertexBufferUpdateMode;
}

template <typename T>
void MeshSlice3D<T>::setUpdateRangesMode(uint32_t p_mode)
{
    // The mode is only stored; no signal is raised and no flag set. Copies take it over, and
    // clear() returns it to 1.
    m_vertexBufferUpdateMode = p_mode;
}

template <typename T>
void MeshSlice3D<T>::setChanged(bool_t p_changed)
{
    m_changeSignals.raise();
    // Both kinds of data follow the one value, so this overrides what the two separate setters
    // recorded.
    m_vertexDataChanged = p_changed;
    m_indexDataChanged = p_changed;
    // Once the slice counts as unchanged, the recorded runs are out of date and are dropped.
    // Setting the flag to 1 keeps them, so runs pushed before the call, as calculateBones does,
    // survive it.
    if (!p_changed) {
        for (uint32_t list = 0; list < VEK_MESH_RANGES_COUNT; ++list) {
            clearRangeList(list);
        }
    }
    WObject::setChanged(p_changed);
}

template <typename T>
MeshSliceChangedRanges* MeshSlice3D<T>::mutableRangeList(uint32_t p_list)
{
    // Lists are created on first demand, so channels that are not tracked cost only a null
    // pointer. p_list is not tested here: callers pass a list constant or an index already checked
    // against its number of sets.
    if (m_changedRanges[p_list] == nullptr) {
        m_changedRanges[p_list] = new MeshSliceChangedRanges();
    }
    return m_changedRanges[p_list];
}

template <typename T>
void MeshSlice3D<T>::clearRangeList(uint32_t p_list)
{
    // The list is emptied but kept, so pointers to it stay valid until release_Backwards.
    if (m_changedRanges[p_list] != nullptr) {
        m_changedRanges[p_list]->clear();
    }
}

// The three operations of one list without an index (p_name: the channel's
// part of the names) and with a set index below p_sets.
#define VEK_MESH_SLICE_RANGE_LIST(p_name, p_list)                                               \
    template <typename T>                                                                       \
    const MeshSliceChangedRanges* MeshSlice3D<T>::get##p_name##ChangedRanges() const           \
    {                                                                                           \
        return rangeList(p_list);                                                               \
    }                                                                                           \
    template <typename T>                                                                       \
    MeshSliceChangedRanges* MeshSlice3D<T>::getMutable##p_name##ChangedRanges()                \
    {                                                                                           \
        return mutableRangeList(p_list);                                                        \
    }                                                                                           \
    template <typename T>                                                                       \
    void MeshSlice3D<T>::clear##p_name##ChangedRanges()                                         \
    {                                                                                           \
        clearRangeList(p_list);                                                                 \
    }
// The lists of a channel with several sets lie one after another from p_first: colour set 1 uses
// list p_first + 1. An index of p_sets or more would reach the next channel's lists, so it yields
// null, or does nothing when clearing.
#define VEK_MESH_SLICE_SET_RANGE_LIST(p_name, p_first, p_sets)                                   \
    template <typename T>                                                                        \
    const MeshSliceChangedRanges* MeshSlice3D<T>::get##p_name##ChangedRanges(uint32_t p_index) const \
    {                                                                                            \
        return p_index < p_sets ? rangeList(p_first + p_index) : nullptr;                        \
    }                                                                                            \
    template <typename T>                                                                        \
    MeshSliceChangedRanges* MeshSlice3D<T>::getMutable##p_name##ChangedRanges(uint32_t p_index) \
    {                                                                                            \
        return p_index < p_sets ? mutableRangeList(p_first + p_index) : nullptr;                 \
    }                                                                                            \
    template <typename T>                                                                        \
    void MeshSlice3D<T>::clear##p_name##ChangedRanges(uint32_t p_index)                          \
    {                                                                                            \
        if (p_index < p_sets) {                                                                  \
            clearRangeList(p_first + p_index);                                                   \
        }                                                                                        \
    }

// The list constants must leave room for every set of the colours and texture coordinates before
// the next channel's constant.
VEK_MESH_SLICE_RANGE_LIST(Vertices, VEK_MESH_RANGES_VERTICES)
VEK_MESH_SLICE_RANGE_LIST(Normals, VEK_MESH_RANGES_NORMALS)
VEK_MESH_SLICE_RANGE_LIST(Tangents, VEK_MESH_RANGES_TANGENTS)
VEK_MESH_SLICE_RANGE_LIST(Bitangents, VEK_MESH_RANGES_BITANGENTS)
VEK_MESH_SLICE_SET_RANGE_LIST(Colors, VEK_MESH_RANGES_COLORS, kMeshSliceColorSets)
VEK_MESH_SLICE_RANGE_LIST(FogCoords, VEK_MESH_RANGES_FOG_COORDS)
VEK_MESH_SLICE_SET_RANGE_LIST(TexCoords, VEK_MESH_RANGES_TEX_COORDS, kMeshSliceTexCoordSets)
VEK_MESH_SLICE_RANGE_LIST(BoneWeights, VEK_MESH_RANGES_BONE_WEIGHTS)
VEK_MESH_SLICE_RANGE_LIST(BoneIndices, VEK_MESH_RANGES_BONE_INDICES)
VEK_MESH_SLICE_RANGE_LIST(BoneTotals, VEK_MESH_RANGES_BONE_TOTALS)

#undef VEK_MESH_SLICE_RANGE_LIST
#undef VEK_MESH_SLICE_SET_RANGE_LIST

template class MeshSlice3D<float>;
// The member bodies above stand in a .cpp, so other units link to these instantiations, and
// another number type would need its own. They come last because an instantiation covers only
// members defined before it, including those from the macros.
template class MeshSlice3D<double>;

}  // namespace vek
