// A polygon hull element drawn slice by slice: an array of mesh slices whose
// vertices name the hull's points, the graphics attributes the slices name
// by index, the UV seams, and the device storage buffer the 3D graphics
// engine attaches (bone matrices).
#ifndef VEK_PROJECT_MESHES_VEK_MESH_ELEMENT_3D_H
#define VEK_PROJECT_MESHES_VEK_MESH_ELEMENT_3D_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/shapes/vek_i_mesh_element_3d.h"
#include "vek_project/meshes/vek_polygon_hull_element_3d.h"

#include <cstdint>

namespace vek {

// T is float or double; both share the class GUID and answer the class names
// "MeshElement3D{float}" and "MeshElement3D{double}".
//
// The slice array is owned or shared like the hull: a copy from a template
// source, or of an array its source shares, shares it again; a shared array
// is stored as a null "slices" object and never written by calculateBones.
// "uvSeams" holds one 64-bit value per text line. The storage buffer is
// neither stored nor copied. GUID replacement reaches owned slices;
// resource references come from the slices, owned or shared.
template <typename T>
class MeshElement3D : public PolygonHullElement3D<T>, public virtual IMeshElement3D<T> {
public:
    MeshElement3D();
    ~MeshElement3D() override;
    MeshElement3D(const MeshElement3D&) = delete;
    MeshElement3D& operator=(const MeshElement3D&) = delete;

    static const GUID_t& getClassGUIDOf();

    VEK_I_MESH_ELEMENT_3D_REDECLARED_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_I_MESH_ELEMENT_3D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    // The steps of this class level, each after the hull element's.
    void init_Backwards();
    void release_Backwards();
    void copy_Backwards(const MeshElement3D* p_src);
    bool_t readSerialized_Backwards(IDeserializer* p_deserializer);
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                     bool_t& p_hasObjectMembers);

protected:
    using PolygonHullElement3D<T>::m_graphicsAttributes;
    using PolygonHullElement3D<T>::m_templateSource;
    using PolygonHullElement3D<T>::m_hull;
    using PolygonHullElement3D<T>::m_boneBindings;
    using PolygonHullElement3D<T>::m_skeletonRootNode;

    IArrayOfObjects* m_slices;
    bool_t m_slicesShared;
    Array<uint64_t> m_uvSeams;
    IDeviceStorageBuffer* m_deviceStorageBuffer;

private:
    MeshElement3DReserved<T>* m_reservedMeshElement3D;
};

extern template class MeshElement3D<float>;
extern template class MeshElement3D<double>;

}  // namespace vek

#endif
