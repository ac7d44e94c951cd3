// The common base of the primitive 3D shape elements (cuboid, sphere, torus,
// capsule, cylinder, cone, tube, plane, extrusion, lathe): a 3D element whose
// hull and bounding box the implementation generates from a shape value.
#ifndef VEK_COMMON_SHAPES_VEK_I_SHAPE_ELEMENT_3D_H
#define VEK_COMMON_SHAPES_VEK_I_SHAPE_ELEMENT_3D_H

#include "vek_common/app/vek_project_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/elements/vek_i_element_3d.h"
#include "vek_common/geometry/vek_polygon_hull3d.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/project/vek_project_declarations.h"
#include "vek_common/shapes/vek_shape_operation_groups.h"

#include <cstdint>

// The IObject, IElement and IElement3D operations IShapeElement3D<T>
// declares again.
#define VEK_I_SHAPE_ELEMENT_3D_REDECLARED_OPERATIONS(X) \
    VEK_I_SHAPES_OBJECT_REDECLARED_OPERATIONS(X)        \
    VEK_I_SHAPES_PHYSICS_AND_BOUNDS_REDECLARED_OPERATIONS(X)

// The one operation IShapeElement3D<T> adds.
#define VEK_I_SHAPE_ELEMENT_3D_OPERATIONS(X) X(ShapeElement3DReserved<T>*, getShapeElement3DReserved, (), (), )

// The operations the shape element's private part adds after the steps: the
// element's hull, generated first when the shape changed since the last
// attempt (null when it cannot be made; the element keeps it), and the
// change counter, which only grows. Other names: getPolygonHull,
// getChangeCount.
#define VEK_SHAPE_ELEMENT_3D_RESERVED_OPERATIONS(X) \
    X(PolygonHull3D<T>*, getPolygonHull3D, (), (), ) \
    X(uint64_t, getChangeCounter, (), (), )

namespace vek {

VEK_DECLARE_TEMPLATE_PRIVATE_PART(ShapeElement3DReserved, ShapeElement3D, SerializablePartSteps,
                                  VEK_SHAPE_ELEMENT_3D_RESERVED_OPERATIONS)

// T is float or double. The physics attribute goes in slot 1 or 2; other
// slots are ignored.
template <typename T>
class IShapeElement3D : public virtual IElement3D<T> {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_SHAPE_ELEMENT_3D_CLASS_GUID; }

    virtual ~IShapeElement3D() = 0;

    VEK_I_SHAPE_ELEMENT_3D_REDECLARED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_I_SHAPE_ELEMENT_3D_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

template <typename T>
inline IShapeElement3D<T>::~IShapeElement3D()
{
}

}  // namespace vek

VEK_DEFINE_PROJECT_TEMPLATE_FACTORIES(IShapeElement3D, VEK_PROJECT_SLOT_SHAPE_ELEMENT_3D, "ShapeElement3D")

// The IObject and IElement3D operations each shape kind declares again.
#define VEK_I_SHAPE_KIND_3D_REDECLARED_OPERATIONS(X) \
    VEK_I_SHAPES_OBJECT_REDECLARED_OPERATIONS(X)     \
    X(void, updateBoundingBox, (), (), )

// Declares, at namespace scope, the shape kind I##p_stem##Element3D<T> with
// the operations of p_list after the redeclared ones, its private part
// p_stem##Element3DReserved<T> and its two factories. p_upper is the stem
// as in the slot and class GUID names (TORUS).
#define VEK_DECLARE_SHAPE_KIND_ELEMENT_3D(p_stem, p_upper, p_list)                                        \
    namespace vek {                                                                                       \
    template <typename T>                                                                                 \
    class p_stem##Element3D;                                                                              \
    template <typename T>                                                                                 \
    class p_stem##Element3DReserved : public SerializablePartSteps {                                \
    public:                                                                                               \
        explicit p_stem##Element3DReserved(p_stem##Element3D<T>* p_object) : m_object(p_object)           \
        {                                                                                                 \
            VEK_ASSERT(m_object != NULL);                                                                 \
        }                                                                                                 \
                                                                                                          \
        p_stem##Element3D<T>* m_object;                                                                   \
    };                                                                                                    \
    template <typename T>                                                                                 \
    class I##p_stem##Element3D : public virtual IShapeElement3D<T> {                                      \
    public:                                                                                               \
        static const GUID_t& getClassGUIDStatic() { return VEK_##p_upper##_ELEMENT_3D_CLASS_GUID; }       \
                                                                                                          \
        virtual ~I##p_stem##Element3D() = 0;                                                              \
                                                                                                          \
        VEK_I_SHAPE_KIND_3D_REDECLARED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)                             \
        p_list(VEK_DECLARE_PURE_OPERATION)                                                                \
    };                                                                                                    \
    template <typename T>                                                                                 \
    inline I##p_stem##Element3D<T>::~I##p_stem##Element3D()                                               \
    {                                                                                                     \
    }                                                                                                     \
    }                                                                                                     \
    VEK_DEFINE_PROJECT_TEMPLATE_FACTORIES(I##p_stem##Element3D, VEK_PROJECT_SLOT_##p_upper##_ELEMENT_3D,  \
                                          #p_stem "Element3D")

// The three operations on a kind's shape value p_shape<T>, held by pointer:
// the value or null; the value, created with its defaults on first use
// (p_addRef adds a reference for the caller, p_changed flags the hull for
// regeneration); dropping it (nothing without one).
#define VEK_I_SHAPE_KIND_3D_VALUE_OPERATIONS(X, p_shape)                                          \
    X(const p_shape<T>*, get##p_shape, (), (), const)                                             \
    X(p_shape<T>*, getMutable##p_shape, (bool_t p_addRef, bool_t p_changed), (p_addRef, p_changed), ) \
    X(void, release##p_shape, (), (), )

// A segment count's getter and setter; the setter flags the hull for
// regeneration, even with the value held.
#define VEK_I_SHAPE_KIND_3D_SEGMENT_OPERATIONS(X, p_count)              \
    X(uint32_t, get##p_count##Segments, (), (), const)                  \
    X(void, set##p_count##Segments, (uint32_t p_segments), (p_segments), )

#endif
