// The ten 3D shape kinds: the cuboid, sphere, torus, capsule, cylinder,
// cone, tube and plane elements, and the extrusion and lathe elements, which
// also own the 2D shape element whose outline they sweep. Each holds one
// shape value by counted reference, made on first mutable use, and its
// segment counts; every change of any of them flags the hull for
// regeneration.
#ifndef VEK_PROJECT_SHAPES_VEK_SHAPE_KIND_ELEMENTS_3D_H
#define VEK_PROJECT_SHAPES_VEK_SHAPE_KIND_ELEMENTS_3D_H

#include "vek_common/shapes/vek_i_capsule_element_3d.h"
#include "vek_common/shapes/vek_i_cone_element_3d.h"
#include "vek_common/shapes/vek_i_cuboid_element_3d.h"
#include "vek_common/shapes/vek_i_cylinder_element_3d.h"
#include "vek_common/shapes/vek_i_extrusion_element_3d.h"
#include "vek_common/shapes/vek_i_lathe_element_3d.h"
#include "vek_common/shapes/vek_i_plane_element_3d.h"
#include "vek_common/shapes/vek_i_sphere_element_3d.h"
#include "vek_common/shapes/vek_i_torus_element_3d.h"
#include "vek_common/shapes/vek_i_tube_element_3d.h"
#include "vek_project/shapes/vek_shape_element_3d.h"

// The counts of a kind, in stored order: X(accessor stem, member, stored
// key, default).
#define VEK_CUBOID_ELEMENT_3D_COUNTS(X)                      \
    X(Width, m_widthSegments, "widthSegments", 1)            \
    X(Height, m_heightSegments, "heightSegments", 1)         \
    X(Depth, m_depthSegments, "depthSegments", 1)            \
    X(Fillet, m_filletSegments, "filletSegments", 8)
#define VEK_SPHERE_ELEMENT_3D_COUNTS(X)                      \
    X(Rotation, m_rotationSegments, "rotationSegments", 32)  \
    X(Vertical, m_verticalSegments, "verticalSegments", 16)
#define VEK_TORUS_ELEMENT_3D_COUNTS(X)                       \
    X(Rotation, m_rotationSegments, "rotationSegments", 32)  \
    X(Tube, m_tubeSegments, "tubeSegments", 24)              \
    X(Fillet, m_filletSegments, "filletSegments", 8)
#define VEK_ROUND_SOLID_ELEMENT_3D_COUNTS(X)                 \
    X(Rotation, m_rotationSegments, "rotationSegments", 32)  \
    X(Vertical, m_verticalSegments, "verticalSegments", 16)  \
    X(Fillet, m_filletSegments, "filletSegments", 8)
#define VEK_PLANE_ELEMENT_3D_COUNTS(X)                       \
    X(Width, m_widthSegments, "widthSegments", 1)            \
    X(Height, m_heightSegments, "heightSegments", 1)
#define VEK_EXTRUSION_ELEMENT_3D_COUNTS(X)                   \
    X(Depth, m_depthSegments, "depthSegments", 1)            \
    X(Fillet, m_filletSegments, "filletSegments", 8)
#define VEK_LATHE_ELEMENT_3D_COUNTS(X)                       \
    X(Rotation, m_rotationSegments, "rotationSegments", 32)  \
    X(Fillet, m_filletSegments, "filletSegments", 8)

// What a kind holds besides its value and counts, as one step p_step of
// the class p_class: nothing for the primitives; for the extrusion and the
// lathe the 2D shape element m_shape2D, stored between the value and the
// counts (its steps: vek_outline_kind_3d_steps.h).
#define VEK_SHAPE_KIND_3D_NO_OUTLINE(p_step, p_class)
#define VEK_SHAPE_KIND_3D_OUTLINE(p_step, p_class) VEK_OUTLINE_KIND_3D_##p_step(p_class)
#define VEK_OUTLINE_KIND_3D_DECLARE(p_class)                                        \
    /* The outline: owned, a clone of what was set or made on demand; null until */ \
    /* first needed. */                                                             \
    IShapeElement2D<T>* m_shape2D;

// Every kind: X(stem, stem as the slot names spell it, shape value class,
// member holding it, stored key of the value, list of its counts, what it
// holds besides).
#define VEK_SHAPE_KINDS_3D(X)                                                                                 \
    X(Cuboid, CUBOID, RoundedCuboid, m_roundedCuboid, "roundedCuboid", VEK_CUBOID_ELEMENT_3D_COUNTS,          \
      VEK_SHAPE_KIND_3D_NO_OUTLINE)                                                                           \
    X(Sphere, SPHERE, Sphere, m_sphere, "sphere", VEK_SPHERE_ELEMENT_3D_COUNTS, VEK_SHAPE_KIND_3D_NO_OUTLINE) \
    X(Torus, TORUS, Torus, m_torus, "torus", VEK_TORUS_ELEMENT_3D_COUNTS, VEK_SHAPE_KIND_3D_NO_OUTLINE)       \
    X(Capsule, CAPSULE, Capsule, m_capsule, "capsule", VEK_ROUND_SOLID_ELEMENT_3D_COUNTS,                     \
      VEK_SHAPE_KIND_3D_NO_OUTLINE)                                                                           \
    X(Cylinder, CYLINDER, Cylinder, m_cylinder, "cylinder", VEK_ROUND_SOLID_ELEMENT_3D_COUNTS,                \
      VEK_SHAPE_KIND_3D_NO_OUTLINE)                                                                           \
    X(Cone, CONE, Cone, m_cone, "cone", VEK_ROUND_SOLID_ELEMENT_3D_COUNTS, VEK_SHAPE_KIND_3D_NO_OUTLINE)      \
    X(Tube, TUBE, Tube, m_tube, "tube", VEK_ROUND_SOLID_ELEMENT_3D_COUNTS, VEK_SHAPE_KIND_3D_NO_OUTLINE)      \
    X(Plane, PLANE, Rectangle, m_rectangle, "rectangle", VEK_PLANE_ELEMENT_3D_COUNTS,                         \
      VEK_SHAPE_KIND_3D_NO_OUTLINE)                                                                           \
    X(Extrusion, EXTRUSION, Extrusion, m_extrusion, "extrusion", VEK_EXTRUSION_ELEMENT_3D_COUNTS,             \
      VEK_SHAPE_KIND_3D_OUTLINE)                                                                              \
    X(Lathe, LATHE, Lathe, m_lathe, "lathe", VEK_LATHE_ELEMENT_3D_COUNTS, VEK_SHAPE_KIND_3D_OUTLINE)

#define VEK_SHAPE_KIND_3D_COUNT_MEMBER(p_name, p_member, p_key, p_default) uint32_t p_member;

// The class of one kind. T is float or double. A copy holds a copy of the
// source's value (none when the source has none), never the same one.
#define VEK_DECLARE_SHAPE_KIND_ELEMENT_3D_CLASS(p_stem, p_upper, p_shape, p_member, p_key, p_counts, p_outline) \
    template <typename T>                                                                                       \
    class p_stem##Element3D : public ShapeElement3D<T>, public virtual I##p_stem##Element3D<T> {                \
    public:                                                                                                     \
        VEK_ELEMENT_2D_KIND_MEMBERS(p_stem##Element3D)                                                          \
        void updateBoundingBox() override;                                                                      \
        VEK_I_##p_upper##_ELEMENT_3D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)                                 \
                                                                                                                \
    protected:                                                                                                  \
        /* One reference held; null until made. */                                                              \
        p_shape<T>* p_member;                                                                                   \
        p_outline(DECLARE, p_stem##Element3D)                                                                   \
        p_counts(VEK_SHAPE_KIND_3D_COUNT_MEMBER)                                                                \
                                                                                                                \
    private:                                                                                                    \
        p_stem##Element3DReserved<T>* m_reserved##p_stem##Element3D;                                            \
    };                                                                                                          \
    extern template class p_stem##Element3D<float>;                                                             \
    extern template class p_stem##Element3D<double>;

namespace vek {

// Compiled once (vek_shape_kind_elements_3d.cpp).
VEK_SHAPE_KINDS_3D(VEK_DECLARE_SHAPE_KIND_ELEMENT_3D_CLASS)

}  // namespace vek

#endif
