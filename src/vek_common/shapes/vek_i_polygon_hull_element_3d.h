// A 3D element that owns a polygon hull (points, triangles and quads with
// face normals), a list of bone bindings and the root node of its skeleton.
#ifndef VEK_COMMON_SHAPES_VEK_I_POLYGON_HULL_ELEMENT_3D_H
#define VEK_COMMON_SHAPES_VEK_I_POLYGON_HULL_ELEMENT_3D_H

#include "vek_common/app/vek_project_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/elements/vek_i_element_3d.h"
#include "vek_common/geometry/vek_polygon_hull3d.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/math/vek_vector3.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/shapes/vek_shape_operation_groups.h"
#include "vek_common/values/vek_object_references.h"

// The IObject, IElement and IElement3D operations IPolygonHullElement3D<T>
// declares again.
#define VEK_I_POLYGON_HULL_ELEMENT_3D_REDECLARED_OPERATIONS(X) \
    VEK_I_SHAPES_OBJECT_REDECLARED_OPERATIONS(X)               \
    VEK_I_SHAPES_PHYSICS_AND_BOUNDS_REDECLARED_OPERATIONS(X)

// The operations IPolygonHullElement3D<T> adds, in order. A share flag keeps
// the given object with an added reference; without it the element stores
// a copy (a clone of the list). Null removes the member. Stored under
// "polygonHull3D", "boneBindings" and "skeletonRootNode".
#define VEK_I_POLYGON_HULL_ELEMENT_3D_OPERATIONS(X)                                                          \
    X(const PolygonHull3D<T>*, getPolygonHull3D, (), (), const)                                              \
    /* Created empty on first use; p_changed makes the element recompute its                                 \
       bounding box and transformed points on their next use. */                                            \
    X(PolygonHull3D<T>*, getMutablePolygonHull3D, (bool_t p_addRef, bool_t p_changed), (p_addRef, p_changed), ) \
    /* Counts the hull as changed. */                                                                        \
    X(void, setPolygonHull3D, (PolygonHull3D<T>* p_hull, bool_t p_share), (p_hull, p_share), )              \
    /* The IBoneBinding3D<T> objects. */                                                                     \
    X(const IListOfObjects*, getBoneBindings, (), (), const)                                                 \
    X(IListOfObjects*, getMutableBoneBindings, (bool_t p_addRef), (p_addRef), )                              \
    X(void, setBoneBindings, (IListOfObjects* p_bindings, bool_t p_share), (p_bindings, p_share), )         \
    X(const ObjectGUIDReference&, getSkeletonRootNode, (), (), const)                                        \
    X(ObjectGUIDReference&, getMutableSkeletonRootNode, (), (), )                                            \
    X(void, setSkeletonRootNode, (const ObjectGUIDReference& p_node), (p_node), )                            \
    /* The hull's points times the matrix, kept and given again while the                                    \
       matrix is equal and the hull unchanged; empty without a hull. */                                     \
    X(const Array<Vector3<T>>*, getTransformedPoints, (const Matrix4x4<T>& p_matrix), (p_matrix), )         \
    X(PolygonHullElement3DReserved<T>*, getPolygonHullElement3DReserved, (), (), )

namespace vek {

template <typename T>
class PolygonHullElement3D;

// The hull element's private part.
template <typename T>
class PolygonHullElement3DReserved : public SerializablePartSteps {
public:
    explicit PolygonHullElement3DReserved(PolygonHullElement3D<T>* p_object) : m_object(p_object)
    {
        VEK_ASSERT(m_object != NULL);
    }

    PolygonHullElement3D<T>* m_object;
};

// T is float or double. The physics attribute goes in slot 1 or 2; other
// slots are ignored.
template <typename T>
class IPolygonHullElement3D : public virtual IElement3D<T> {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_POLYGON_HULL_ELEMENT_3D_CLASS_GUID; }

    virtual ~IPolygonHullElement3D() = 0;

    VEK_I_POLYGON_HULL_ELEMENT_3D_REDECLARED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_I_POLYGON_HULL_ELEMENT_3D_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

template <typename T>
inline IPolygonHullElement3D<T>::~IPolygonHullElement3D()
{
}

}  // namespace vek

VEK_DEFINE_PROJECT_TEMPLATE_FACTORIES(IPolygonHullElement3D, VEK_PROJECT_SLOT_POLYGON_HULL_ELEMENT_3D,
                                      "PolygonHullElement3D")

#endif
