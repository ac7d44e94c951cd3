/*
 * Gives the bone weight record and the triangle and quad index records their path lookup and
 * serialization. Each kind has a small name table whose positions are the plain numbers used in
 * the code, shared by lookup, reader and writer. writeSerialized passes the record to a common
 * helper that runs writeSerialized_This, and reading takes the members in the same order. The
 * index records also hold an array, which the lookup addresses by element and the writer handles
 * apart from the single values.
 */
#include "vek_common/project/vek_mesh_records.h"

#include "vek_common/project/vek_project_record_fields.h"
#include "vek_common/serialization/vek_record_fields.h"

namespace {

const char* const kBoneWeightNames[2] = {"weight", "pointIndex"};
// Entry 1 is only the lookup's pattern for one element of the array; the reader and writer use
// entries 0 and 2. That is why polygonIndex is name 2 although it is the second member.
const char* const kMeshIndexNames[3] = {"indices", "indices[i]", "polygonIndex"};

const vek::ProjectRecordNames& boneWeightNames()
{
    static const vek::ProjectRecordNames s_names = vek_createProjectRecordNames(2, kBoneWeightNames);
    return s_names;
}

const vek::ProjectRecordNames& meshIndexNames()
{
    // One table serves both triangle and quad, since the names do not depend on N.
    static const vek::ProjectRecordNames s_names = vek_createProjectRecordNames(3, kMeshIndexNames);
    return s_names;
}

}  // namespace

namespace vek {

template <typename T>
VariableReference* BoneWeight<T>::getVariableReferenceByPath(const String& p_path)
{
    String rest;
    uint32_t arrayIndex = 0;
    const uint32_t index = vek_findMemberIndexByPath(p_path, *boneWeightNames().m_map, rest, arrayIndex);
    // Both members are plain numbers, so a path that goes on after the name cannot match either of
    // them.
    if (!rest.isEmpty()) {
        return nullptr;
    }
    if (index == 0) {
        return vek_createMemberReference(vek_getVariableType(static_cast<const T*>(nullptr)), &weight);
    }
    if (index == 1) {
        return vek_createMemberReference(VEK_VARIABLE_UINT32, &pointIndex);
    }
    return nullptr;
}

template <typename T>
bool_t BoneWeight<T>::readSerialized_This(IDeserializer* p_deserializer)
{
    const String* n = boneWeightNames().m_names;
    // The && fixes the order and stops early: if weight fails, pointIndex is not touched.
    return vek_readValueMember(p_deserializer, n[0], weight) && vek_readValueMember(p_deserializer, n[1], pointIndex);
}

template <typename T>
bool_t BoneWeight<T>::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const
{
    return vek_writeRecordFields(*this, p_serializer, p_header, p_flag);
}

template <typename T>
bool_t BoneWeight<T>::writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                           bool_t& p_flag) const
{
    const String* n = boneWeightNames().m_names;
    return vek_writeProjectAttribute(p_serializer, n[0], weight, p_firstPass, p_header, p_flag) &&
           vek_writeProjectAttribute(p_serializer, n[1], pointIndex, p_firstPass, p_header, p_flag);
}

template struct BoneWeight<float>;
template struct BoneWeight<double>;

template <uint32_t N>
VariableReference* MeshIndexFields<N>::getVariableReferenceByPath(const String& p_path)
{
    String rest;
    uint32_t arrayIndex = 0;
    const uint32_t index = vek_findMemberIndexByPath(p_path, *meshIndexNames().m_map, rest, arrayIndex);
    switch (index) {
    case 0:
        return vek_createMemberReference(VEK_VARIABLE_UINT32, &indices[0]);
    case 1:
        // The bound follows the instance: "indices[3]" is the fourth corner of a quad, but null
        // for a triangle because 3 >= 3.
        if (!rest.isEmpty() || arrayIndex >= N) {
            return nullptr;
        }
        return vek_createMemberReference(VEK_VARIABLE_UINT32, &indices[arrayIndex]);
    case 2:
        return rest.isEmpty() ? vek_createMemberReference(VEK_VARIABLE_UINT32, &polygonIndex) : nullptr;
    default:
        return nullptr;
    }
}

template <uint32_t N>
bool_t MeshIndexFields<N>::readSerialized_This(IDeserializer* p_deserializer)
{
    const String* n = meshIndexNames().m_names;
    // The call needs this output, but it is not looked at afterwards; only a false result stops
    // the read.
    bool_t exists = 0;
    return p_deserializer->readMultipleUInt32Variables(n[0], exists, N, indices, nullptr) &&
           vek_readValueMember(p_deserializer, n[2], polygonIndex);
}

template <uint32_t N>
bool_t MeshIndexFields<N>::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const
{
    return vek_writeRecordFields(*this, p_serializer, p_header, p_flag);
}

template <uint32_t N>
bool_t MeshIndexFields<N>::writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                                bool_t& p_flag) const
{
    const String* n = meshIndexNames().m_names;
    // The array has three cases. A header run describes it instead of writing values, a binary
    // encoding writes it whatever the pass, and a text encoding skips it in the attribute pass and
    // writes it in the other.
    if (p_header) {
        if (!p_serializer->writeHeaderMultipleUInt32Variables(n[0], N, indices, p_flag)) {
            return 0;
        }
    } else if (!vek_isSimpleValueRun(p_serializer, p_firstPass) || p_serializer->isBinaryFormat()) {
        if (!p_serializer->writeMultipleUInt32Variables(n[0], N, indices, N, 0)) {
            return 0;
        }
    }
    // Called in every case, because the helper itself takes account of header, pass and encoding
    // for a single value.
    return vek_writeProjectAttribute(p_serializer, n[2], polygonIndex, p_firstPass, p_header, p_flag);
}

// MeshTriangle3D and MeshQuad3D inherit these two, so their float and double versions share the
// same code.
template struct MeshIndexFields<3>;
template struct MeshIndexFields<4>;

}  // namespace vek
