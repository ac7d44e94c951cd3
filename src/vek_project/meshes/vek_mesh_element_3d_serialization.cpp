// The mesh element's stored fields after the hull element's: "slices" (an
// array of objects, null when shared) and "uvSeams", both in a text
// encoding's second pass.
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_project/elements/vek_element_level_members.h"
#include "vek_project/meshes/vek_mesh_element_3d.h"

namespace vek {

namespace {

// The names are the stored form of the fields, used alike by the read, the header and the value
// writes, so changing one stops stored elements from matching.
struct MeshElementFieldKeys {
    String m_slices{"slices"};
    String m_uvSeams{"uvSeams"};
    String m_arrayClass{"ArrayOfObjects"};
};

// The keys are built on the first call and then shared by the float and double elements.
const MeshElementFieldKeys& meshElementFieldKeys()
{
    static const MeshElementFieldKeys s_keys;
    return s_keys;
}

}  // namespace

VEK_DEFINE_ELEMENT_LEVEL_SERIALIZED(MeshElement3D)

// Expects a cleared element: the slices read are its own.
template <typename T>
bool_t MeshElement3D<T>::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    // The hull element's fields come first here and in the write; both sides must keep that order.
    if (!PolygonHullElement3D<T>::readSerialized_Backwards(p_deserializer)) {
        return 0;
    }
    const MeshElementFieldKeys& keys = meshElementFieldKeys();
    bool_t exists = 0;
    // The results decide alone, since exists is not looked at afterwards. When the slices fail to
    // read, the seams are not tried.
    return p_deserializer->readSingleObject<IArrayOfObjects>(keys.m_slices, exists, &m_slices, keys.m_arrayClass) &&
           p_deserializer->readMultipleUInt64Variables(keys.m_uvSeams, exists, m_uvSeams);
}

template <typename T>
bool_t MeshElement3D<T>::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                                   bool_t& p_hasObjectMembers)
{
    if (!PolygonHullElement3D<T>::writeSerialized_Backwards(p_serializer, p_firstPass, p_header,
                                                             p_hasObjectMembers)) {
        return 0;
    }
    const MeshElementFieldKeys& keys = meshElementFieldKeys();
    // Header and values both take this pointer, so they agree that a shared array is null.
    IArrayOfObjects* ownedSlices = m_slicesShared ? nullptr : m_slices;
    const uint32_t seams = static_cast<uint32_t>(m_uvSeams.getSize());
    // The header lists the same two fields in the same order as the values below. A new field
    // belongs in both branches and in the read.
    if (p_header) {
        p_hasObjectMembers = 1;
        return p_serializer->writeHeaderSingleObject<IArrayOfObjects>(keys.m_slices, ownedSlices,
                                                                      p_hasObjectMembers) &&
               p_serializer->writeHeaderMultipleUInt64Variables(keys.m_uvSeams, seams, m_uvSeams.m_data,
                                                                p_hasObjectMembers);
    }
    // A text encoding skips its first pass with success and writes in the second, where
    // p_firstPass is 0. A binary format goes on in either case.
    if (p_firstPass && !p_serializer->isBinaryFormat()) {
        return 1;
    }
    return p_serializer->writeSingleObject<IArrayOfObjects>(keys.m_slices, ownedSlices) &&
           p_serializer->writeMultipleUInt64Variables(keys.m_uvSeams, seams, m_uvSeams.m_data, 1, 0);
}

// The header declares the whole class extern, so other units rely on these instantiations; only
// the members whose bodies are in reach here are named.
#define VEK_MESH_ELEMENT_SERIALIZATION_MEMBERS(p_type)                                                           \
    template bool_t MeshElement3D<p_type>::readSerialized(IDeserializer*);                                       \
    template bool_t MeshElement3D<p_type>::writeSerialized(ISerializer*, bool_t, bool_t&);                       \
    template bool_t MeshElement3D<p_type>::readSerialized_Backwards(IDeserializer*);                             \
    template bool_t MeshElement3D<p_type>::writeSerialized_Backwards(ISerializer*, bool_t, bool_t, bool_t&);

VEK_MESH_ELEMENT_SERIALIZATION_MEMBERS(float)
VEK_MESH_ELEMENT_SERIALIZATION_MEMBERS(double)

#undef VEK_MESH_ELEMENT_SERIALIZATION_MEMBERS

}  // namespace vek
