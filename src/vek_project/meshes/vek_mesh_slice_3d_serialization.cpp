// The slice's stored form: the object base's fields, then the 21 fields in
// a fixed order, every one always written.
#include "vek_common/base/vek_log.h"
#include "vek_common/serialization/vek_record_array_serialization.h"
#include "vek_project/meshes/vek_mesh_slice_3d.h"
#include "vek_project/meshes/vek_mesh_slice_channels.h"

#include <algorithm>
#include <type_traits>

namespace vek {

namespace {

// The stored names, in stored order.
enum MeshSliceField : uint32_t {
    // The values index kMeshSliceFieldNames, so a field put in or moved here needs the same change
    // in that table.
    kSliceVertices,
    kSliceTriangles,
    kSliceQuads,
    kSliceNormals,
    kSliceTangents,
    kSliceBitangents,
    kSliceColors1,
    kSliceColors2,
    kSliceFogCoords,
    kSliceTexCoords1,
    // Only the first texture coordinate set has a name of its own; the others are reached as
    // kSliceTexCoords1 + set. With eight sets starting at 9, the bone weights get 17 and the field
    // count comes to 21.
    kSliceBoneWeights = kSliceTexCoords1 + kMeshSliceTexCoordSets,
    kSliceBoneIndices,
    kSliceBoneTotals,
    kSliceGraphicsAttributeID,
    kSliceFieldCount
};

// Writing and reading both take their names from this table, so a changed spelling affects both
// directions at once.
const char* const kMeshSliceFieldNames[kSliceFieldCount] = {
    "vertices",   "triangles",  "quads",      "normals",    "tangents",    "bitangents",  "colors1",
    "colors2",    "fogCoords",  "texCoords1", "texCoords2", "texCoords3",  "texCoords4",  "texCoords5",
    "texCoords6", "texCoords7", "texCoords8", "boneWeights", "boneIndices", "boneTotals", "graphicsAttributeID",
};

// The String objects are built on the first call, which the language guards against concurrent
// first calls. They are never freed, so the returned references stay valid until the process ends.
// p_field is not checked and has to be below kSliceFieldCount.
const String& meshSliceField(uint32_t p_field)
{
    static const String* const s_names = [] {
        String* names = new String[kSliceFieldCount];
        for (uint32_t field = 0; field < kSliceFieldCount; ++field) {
            names[field] = String(kMeshSliceFieldNames[field]);
        }
        return names;
    }();
    return s_names[p_field];
}

// The number arrays: at most 32 values per text line ("fogCoords": one).
uint32_t meshSliceLineWidth(size_t p_count)
{
    // 20 values give a width of 20, 100 give 32 and an empty array gives 0.
    return static_cast<uint32_t>(std::min<size_t>(p_count, 32));
}

// Header counterpart of writeUInt32Array: it passes the same name, count and data, and hands
// p_flag on so that the serializer can update the caller's flag.
bool_t declareUInt32Array(ISerializer* p_serializer, uint32_t p_field, const Array<uint32_t>& p_values,
                          bool_t& p_flag)
{
    return p_serializer->writeHeaderMultipleUInt32Variables(
        meshSliceField(p_field), static_cast<uint32_t>(p_values.getSize()), p_values.m_data, p_flag);
}

bool_t writeUInt32Array(ISerializer* p_serializer, uint32_t p_field, const Array<uint32_t>& p_values)
{
    return p_serializer->writeMultipleUInt32Variables(meshSliceField(p_field),
                                                      static_cast<uint32_t>(p_values.getSize()), p_values.m_data,
                                                      meshSliceLineWidth(p_values.getSize()), 0);
}

bool_t readUInt32Array(IDeserializer* p_deserializer, uint32_t p_field, Array<uint32_t>& p_values)
{
    // The interface asks for this flag, but its answer is dropped: callers learn only whether the
    // read succeeded, not whether the field was there.
    bool_t exists = 0;
    return p_deserializer->readMultipleUInt32Variables(meshSliceField(p_field), exists, p_values);
}

// T selects the float or double call at compile time, and the branch not taken is discarded. The
// write and read helpers below work the same way, so the three must keep matching types.
template <typename T>
bool_t declareNumberArray(ISerializer* p_serializer, uint32_t p_field, const Array<T>& p_values, bool_t& p_flag)
{
    const uint32_t count = static_cast<uint32_t>(p_values.getSize());
    if constexpr (std::is_same_v<T, float>) {
        return p_serializer->writeHeaderMultipleFloatVariables(meshSliceField(p_field), count, p_values.m_data,
                                                               p_flag);
    } else {
        return p_serializer->writeHeaderMultipleDoubleVariables(meshSliceField(p_field), count, p_values.m_data,
                                                                p_flag);
    }
}

// The line width is left to the caller because the two number channels differ: fog coordinates go
// one to a line, bone weights up to 32.
template <typename T>
bool_t writeNumberArray(ISerializer* p_serializer, uint32_t p_field, const Array<T>& p_values, uint32_t p_perLine)
{
    const uint32_t count = static_cast<uint32_t>(p_values.getSize());
    if constexpr (std::is_same_v<T, float>) {
        return p_serializer->writeMultipleFloatVariables(meshSliceField(p_field), count, p_values.m_data,
                                                         p_perLine);
    } else {
        return p_serializer->writeMultipleDoubleVariables(meshSliceField(p_field), count, p_values.m_data,
                                                          p_perLine);
    }
}

template <typename T>
bool_t readNumberArray(IDeserializer* p_deserializer, uint32_t p_field, Array<T>& p_values)
{
    bool_t exists = 0;
    if constexpr (std::is_same_v<T, float>) {
        return p_deserializer->readMultipleFloatVariables(meshSliceField(p_field), exists, p_values);
    } else {
        return p_deserializer->readMultipleDoubleVariables(meshSliceField(p_field), exists, p_values);
    }
}

// R is deduced from the array, so one helper serves the triangles, the quads and the vector
// channels alike.
template <typename R>
bool_t declareRecordArray(ISerializer* p_serializer, uint32_t p_field, Array<R>& p_records, bool_t& p_flag)
{
    return p_serializer->writeHeaderMultipleRecords(meshSliceField(p_field), static_cast<uint32_t>(p_records.getSize()),
                                                    p_records.getData(), p_flag);
}

template <typename R>
bool_t writeRecordArray(ISerializer* p_serializer, uint32_t p_field, Array<R>& p_records)
{
    return p_serializer->writeMultipleRecords(meshSliceField(p_field), static_cast<uint32_t>(p_records.getSize()),
                                              p_records.getData());
}

template <typename R>
bool_t readRecordArray(IDeserializer* p_deserializer, uint32_t p_field, Array<R>& p_records)
{
    bool_t exists = 0;
    return p_deserializer->readMultipleRecords(meshSliceField(p_field), exists, p_records);
}

}  // namespace

// Sets count from 0 while the stored names count from 1: set 0 gives "texCoords1" and set 7
// "texCoords8". The argument is not checked and has to be below kMeshSliceTexCoordSets.
const char* vek_meshTexCoordsFieldName(uint32_t p_set)
{
    return kMeshSliceFieldNames[kSliceTexCoords1 + p_set];
}

template <typename T>
bool_t MeshSlice3D<T>::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                                 bool_t& p_hasObjectMembers)
{
    // The object base gets the same pass arguments and goes first in each run, which keeps its
    // fields ahead of the slice's. If it fails, nothing of the slice is written.
    if (!WObject::writeSerialized_This(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    const String& attributeField = meshSliceField(kSliceGraphicsAttributeID);
    // A reference, so that what the header helpers report reaches the caller's variable.
    bool_t& flag = p_hasObjectMembers;
    if (p_header) {
        // The order of this chain is the stored order and has to agree with the value run below
        // and with readSerialized_Backwards. The first failure ends it.
        bool_t ok = declareUInt32Array(p_serializer, kSliceVertices, m_vertices, flag) &&
                    declareRecordArray(p_serializer, kSliceTriangles, m_triangles, flag) &&
                    declareRecordArray(p_serializer, kSliceQuads, m_quads, flag) &&
                    declareRecordArray(p_serializer, kSliceNormals, m_normals, flag) &&
                    declareRecordArray(p_serializer, kSliceTangents, m_tangents, flag) &&
                    declareRecordArray(p_serializer, kSliceBitangents, m_bitangents, flag) &&
                    declareRecordArray(p_serializer, kSliceColors1, m_colors[0], flag) &&
                    declareRecordArray(p_serializer, kSliceColors2, m_colors[1], flag) &&
                    declareNumberArray(p_serializer, kSliceFogCoords, m_fogCoords, flag);
        // Testing ok in the condition skips every set once an earlier field has failed, and stops
        // at the first set that fails.
        for (uint32_t set = 0; ok && set < kMeshSliceTexCoordSets; ++set) {
            ok = declareRecordArray(p_serializer, kSliceTexCoords1 + set, m_texCoords[set], flag);
        }
        return ok && declareNumberArray(p_serializer, kSliceBoneWeights, m_boneWeights, flag) &&
               declareUInt32Array(p_serializer, kSliceBoneIndices, m_boneIndices, flag) &&
               declareUInt32Array(p_serializer, kSliceBoneTotals, m_boneTotals, flag) &&
               p_serializer->writeHeaderSingleUInt32Variable(attributeField, m_graphicsAttributeID, flag);
    }
    if (p_firstPass) {
        // The attribute run of the text encodings holds none of the fields; a
        // binary encoding asked for it gets the attribute ID alone.
        if (p_serializer->isBinaryFormat()) {
            return p_serializer->writeSingleUInt32Variable(attributeField, m_graphicsAttributeID, 0, 0);
        }
        return 1;
    }
    // The value run repeats the order of the header run. Empty channels are written too, with a
    // count of 0, so a disabled channel still has its field.
    bool_t ok = writeUInt32Array(p_serializer, kSliceVertices, m_vertices) &&
                writeRecordArray(p_serializer, kSliceTriangles, m_triangles) &&
                writeRecordArray(p_serializer, kSliceQuads, m_quads) &&
                writeRecordArray(p_serializer, kSliceNormals, m_normals) &&
                writeRecordArray(p_serializer, kSliceTangents, m_tangents) &&
                writeRecordArray(p_serializer, kSliceBitangents, m_bitangents) &&
                writeRecordArray(p_serializer, kSliceColors1, m_colors[0]) &&
                writeRecordArray(p_serializer, kSliceColors2, m_colors[1]) &&
                writeNumberArray(p_serializer, kSliceFogCoords, m_fogCoords, 1);
    for (uint32_t set = 0; ok && set < kMeshSliceTexCoordSets; ++set) {
        ok = writeRecordArray(p_serializer, kSliceTexCoords1 + set, m_texCoords[set]);
    }
    // The attribute ID closes the run; it is reached only when all arrays before it went through.
    return ok &&
           writeNumberArray(p_serializer, kSliceBoneWeights, m_boneWeights,
                            meshSliceLineWidth(m_boneWeights.getSize())) &&
           writeUInt32Array(p_serializer, kSliceBoneIndices, m_boneIndices) &&
           writeUInt32Array(p_serializer, kSliceBoneTotals, m_boneTotals) &&
           p_serializer->writeSingleUInt32Variable(attributeField, m_graphicsAttributeID, 0, 0);
}

// Fields the stream lacks stay as the clear left them. Whatever was read,
// also before a failure, leaves every channel at its full size.
template <typename T>
bool_t MeshSlice3D<T>::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    // Raised before anything is read, so listeners are told even when the read fails further on.
    m_changeSignals.raise();
    // The slice's own arrays have not been read at this point, so this early return has no
    // channels to bring to size.
    if (!WObject::readSerialized_This(p_deserializer)) {
        return 0;
    }
    // A failure stops the chain but undoes nothing: arrays read before it keep their new contents,
    // and the fields after it are not asked for.
    bool_t ok = readUInt32Array(p_deserializer, kSliceVertices, m_vertices) &&
                readRecordArray(p_deserializer, kSliceTriangles, m_triangles) &&
                readRecordArray(p_deserializer, kSliceQuads, m_quads) &&
                readRecordArray(p_deserializer, kSliceNormals, m_normals) &&
                readRecordArray(p_deserializer, kSliceTangents, m_tangents) &&
                readRecordArray(p_deserializer, kSliceBitangents, m_bitangents) &&
                readRecordArray(p_deserializer, kSliceColors1, m_colors[0]) &&
                readRecordArray(p_deserializer, kSliceColors2, m_colors[1]) &&
                readNumberArray(p_deserializer, kSliceFogCoords, m_fogCoords);
    for (uint32_t set = 0; ok && set < kMeshSliceTexCoordSets; ++set) {
        ok = readRecordArray(p_deserializer, kSliceTexCoords1 + set, m_texCoords[set]);
    }
    // Skipped after a failure above, which leaves the bone channels and the attribute ID unread.
    if (ok) {
        bool_t exists = 0;
        ok = readNumberArray(p_deserializer, kSliceBoneWeights, m_boneWeights) &&
             readUInt32Array(p_deserializer, kSliceBoneIndices, m_boneIndices) &&
             readUInt32Array(p_deserializer, kSliceBoneTotals, m_boneTotals) &&
             p_deserializer->readSingleUInt32Variable(meshSliceField(kSliceGraphicsAttributeID), exists,
                                                      m_graphicsAttributeID);
    }
    // Has to follow the reads, since the vertex array sets the length of every other channel. It
    // runs on failure too, and the result still reports that failure.
    completeReadChannels();
    return ok;
}

// Every user of a channel reads or writes one entry per vertex (four for
// bone weights and indices), so a stored channel of another length is cut
// or filled up with zero entries.
template <typename T>
void MeshSlice3D<T>::completeReadChannels()
{
    const size_t vertices = m_vertices.getSize();
    // Generic over the channel type, because number, index and vector arrays all pass through it;
    // p_perVertex carries the entries each vertex takes.
    auto complete = [vertices](auto& p_channel, const char* p_name, size_t p_perVertex) {
        // Ten vertices ask for 40 bone weights at four per vertex: 36 stored ones gain four zeros,
        // 50 stored ones lose the last ten.
        const size_t wanted = p_perVertex * vertices;
        // An empty channel is a disabled one and stays that way; filling it up would enable it.
        if (p_channel.isEmpty() || p_channel.getSize() == wanted) {
            return;
        }
        VEK_LOG_WARN("The channel %s holds %llu entries, %llu vertices take %llu: entries set to zero or cut off",
                     p_name, static_cast<unsigned long long>(p_channel.getSize()),
                     static_cast<unsigned long long>(vertices), static_cast<unsigned long long>(wanted));
        // Without vertices no entry has an owner, so the channel is emptied and thereby counts as
        // disabled.
        if (wanted == 0) {
            p_channel.clear();
        } else {
            // A plain resize can bring old vector values back from storage still held, so the
            // added entries go through the helper that zeroes them.
            vek_resizeMeshChannelZeroed(p_channel, wanted);
        }
    };
    // Channels are visited through the shared list macro, so one added to that list is completed
    // here without a change to this method.
    VEK_MESH_SLICE_FOR_EACH_CHANNEL(complete);
}

// completeReadChannels is listed although it is private, because its body lives in this file and
// both extern class instances need it at link time.
#define VEK_MESH_SLICE_SERIALIZATION_INSTANCES(T)                                                                 \
    template bool_t MeshSlice3D<T>::writeSerialized_Backwards(ISerializer*, bool_t, bool_t, bool_t&);             \
    template bool_t MeshSlice3D<T>::readSerialized_Backwards(IDeserializer*);                                     \
    template void MeshSlice3D<T>::completeReadChannels();

VEK_MESH_SLICE_SERIALIZATION_INSTANCES(float)
VEK_MESH_SLICE_SERIALIZATION_INSTANCES(double)

#undef VEK_MESH_SLICE_SERIALIZATION_INSTANCES

}  // namespace vek
