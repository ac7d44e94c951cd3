// A 3D element whose geometry is an explicit polygon hull: the hull, with
// its bounding box and corners kept until the hull changes and its points
// transformed by the last matrix asked for; the bone bindings that tie hull
// points to skeleton nodes, and the GUID of the skeleton's root.
#ifndef VEK_PROJECT_MESHES_VEK_POLYGON_HULL_ELEMENT_3D_H
#define VEK_PROJECT_MESHES_VEK_POLYGON_HULL_ELEMENT_3D_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/geometry/vek_box.h"
#include "vek_common/geometry/vek_polygon_hull3d.h"
#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/math/vek_vector3.h"
#include "vek_common/math/vek_vector4.h"
#include "vek_common/shapes/vek_i_polygon_hull_element_3d.h"
#include "vek_common/values/vek_object_references.h"
#include "vek_project/elements/vek_element_3d.h"

namespace vek {

// T is float or double; both share the class GUID and answer the class names
// "PolygonHullElement3D{float}" and "PolygonHullElement3D{double}".
//
// The hull and the binding list are owned (a copy) or shared (the given
// object, one reference held). A copy from a template source, or of a member
// its source shares, shares it again; reading gives owned members. Shared
// members are stored as absent: "polygonHull3D" with an empty type name in
// the binary encodings (nothing in the text ones), "boneBindings" as a null
// object. "skeletonRootNode" holds the root's GUID.
//
// Physics attributes go in slots 1 (rigid body) and 2 (collision).
template <typename T>
class PolygonHullElement3D : public Element3D<T>, public virtual IPolygonHullElement3D<T> {
public:
    PolygonHullElement3D();
    ~PolygonHullElement3D() override;
    PolygonHullElement3D(const PolygonHullElement3D&) = delete;
    PolygonHullElement3D& operator=(const PolygonHullElement3D&) = delete;

    static const GUID_t& getClassGUIDOf();

    VEK_I_POLYGON_HULL_ELEMENT_3D_REDECLARED_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_I_POLYGON_HULL_ELEMENT_3D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    // The steps of this class level, each after the 3D element's.
    void init_Backwards();
    void release_Backwards();
    void copy_Backwards(const PolygonHullElement3D* p_src);
    bool_t readSerialized_Backwards(IDeserializer* p_deserializer);
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                     bool_t& p_hasObjectMembers);

protected:
    using Element3D<T>::m_physicsAttributes;
    using Element3D<T>::m_templateSource;

    // The box, the corners and both caches are made again from the hull.
    void noteHullChange();

    PolygonHull3D<T>* m_hull;
    bool_t m_hullShared;
    IListOfObjects* m_boneBindings;
    bool_t m_boneBindingsShared;
    GUIDReference<IElement3D<T>> m_skeletonRootNode;
    Box<T> m_bounds;
    Array<Vector4<T>> m_boundsCorners;
    bool_t m_boundsDirty;
    // Made on first use; null after every hull change.
    Matrix4x4<T>* m_transformCache;
    Array<Vector3<T>>* m_transformedPoints;

private:
    PolygonHullElement3DReserved<T>* m_reservedPolygonHullElement3D;
};

extern template class PolygonHullElement3D<float>;
extern template class PolygonHullElement3D<double>;

}  // namespace vek

#endif
