// Recording doubles of the 3D shape, hull, mesh, slice and bone-binding
// interfaces, each over the double of its base interface.
#ifndef VEK_TEST_SHAPE_DOUBLES_H
#define VEK_TEST_SHAPE_DOUBLES_H

#include <vector>

#include "vek_common/elements/vek_test_element_doubles.h"
#include "vek_core/object/vek_test_forwarding.h"

#include "vek_common/shapes/vek_w_bone_binding_3d.h"
#include "vek_common/shapes/vek_w_capsule_element_3d.h"
#include "vek_common/shapes/vek_w_cone_element_3d.h"
#include "vek_common/shapes/vek_w_cuboid_element_3d.h"
#include "vek_common/shapes/vek_w_cylinder_element_3d.h"
#include "vek_common/shapes/vek_w_extrusion_element_3d.h"
#include "vek_common/shapes/vek_w_lathe_element_3d.h"
#include "vek_common/shapes/vek_w_mesh_element_3d.h"
#include "vek_common/shapes/vek_w_mesh_slice_3d.h"
#include "vek_common/shapes/vek_w_plane_element_3d.h"
#include "vek_common/shapes/vek_w_polygon_hull_element_3d.h"
#include "vek_common/shapes/vek_w_shape_element_3d.h"
#include "vek_common/shapes/vek_w_sphere_element_3d.h"
#include "vek_common/shapes/vek_w_torus_element_3d.h"
#include "vek_common/shapes/vek_w_tube_element_3d.h"

// A double p_double<T> of p_interface<T> over p_base (the double of the
// base interface) that logs the operations of p_list; its collectCases
// gives the cases of every level.
#define VEK_TEST_SHAPES_DOUBLE(p_double, p_base, p_interface, p_list)                   \
    template <typename T>                                                               \
    struct p_double##Cases : ::vek::p_interface<T> {                                    \
        typedef ::vek::p_interface<T> Interface;                                        \
        static void collect(std::vector<::vek_test::ForwardingCase>& p_cases)           \
        {                                                                               \
            p_list(VEK_TEST_CALLING_OPERATION)                                          \
        }                                                                               \
    };                                                                                  \
    template <typename T>                                                               \
    class p_double : public p_base, public virtual ::vek::p_interface<T> {              \
    public:                                                                             \
        p_list(VEK_TEST_RECORDING_OPERATION)                                            \
                                                                                        \
        static void collectCases(std::vector<::vek_test::ForwardingCase>& p_cases)      \
        {                                                                               \
            p_base::collectCases(p_cases);                                              \
            p_double##Cases<T>::collect(p_cases);                                       \
        }                                                                               \
    };

// The part of p_part<T> with the operations of p_list recorded.
#define VEK_TEST_RECORDING_TEMPLATE_PART(p_part, p_list)                           \
    namespace vek_test_shapes {                                                    \
    template <typename T>                                                          \
    class Recording##p_part : public ::vek_test::RecordingPart<::vek::p_part<T>> { \
    public:                                                                        \
        p_list(VEK_TEST_RECORDING_OPERATION)                                       \
    };                                                                             \
    }                                                                              \
    template <typename T>                                                          \
    struct vek_test::RecordingPartOf<vek::p_part<T>> {                             \
        typedef vek_test_shapes::Recording##p_part<T> Type;                        \
    };

namespace vek_test_shapes {

using namespace vek;
using namespace vek_test;
using namespace vek_test_elements;

}  // namespace vek_test_shapes

// These lines must stay outside any namespace. The macro opens vek_test_shapes for the recording
// class, then specialises vek_test::RecordingPartOf by its qualified name, which the language
// allows only from a scope enclosing vek_test. The block of using directives above comes first so
// that the expanded operation lists can find names of vek without qualification. The
// specialisations leave T open, so one line serves the float and the double instance. They precede
// the doubles because a specialisation declared after the template was already instantiated for
// that part would make the program ill-formed, possibly without a diagnostic.
VEK_TEST_RECORDING_TEMPLATE_PART(ShapeElement3DReserved, VEK_SHAPE_ELEMENT_3D_RESERVED_OPERATIONS)
VEK_TEST_RECORDING_TEMPLATE_PART(BoneBinding3DReserved, VEK_BONE_BINDING_3D_RESERVED_OPERATIONS)

namespace vek_test_shapes {

// VEK_TEST_SHAPES_DOUBLE takes the name of a single list, so the redeclared and own operations are
// joined under one name. That name is passed without parentheses and is expanded only inside the
// macro, once with the recording operation to define the overrides and once with the calling
// operation to build the cases; an operation listed here is therefore both recorded and exercised.
// By the counts in test_shape_wrappers.cpp, the redeclared half has 17 + 2 + 3 = 22 entries and
// the own half one, the private-part accessor, which gives 23 for this level.
#define VEK_TEST_SHAPE_ELEMENT_3D_OPERATIONS(X)     \
    VEK_I_SHAPE_ELEMENT_3D_REDECLARED_OPERATIONS(X) \
    VEK_I_SHAPE_ELEMENT_3D_OPERATIONS(X)

// All ten shape kinds below build on this double, so it has to come before them. Each level's
// collectCases first runs that of its base and then adds its own list, so an operation redeclared
// at several levels is called once through each of those interfaces. With the list lengths checked
// in test_shape_wrappers.cpp, the cuboid's double adds 23 cases here, 17 + 1 = 18 in its Own level
// and 12 in its last level: 53 on top of those of RecordingElement3D. A kind needs two levels
// because a macro cannot define a joined list while it expands.
VEK_TEST_SHAPES_DOUBLE(RecordingShapeElement3D, RecordingElement3D<T>, IShapeElement3D,
                       VEK_TEST_SHAPE_ELEMENT_3D_OPERATIONS)

// A shape kind's double: the kind's redeclared operations and its list.
#define VEK_TEST_SHAPE_KIND_DOUBLE(p_stem, p_upper)                                        \
    VEK_TEST_SHAPES_DOUBLE(Recording##p_stem##Element3DOwn, RecordingShapeElement3D<T>,     \
                           I##p_stem##Element3D, VEK_I_SHAPE_KIND_3D_REDECLARED_OPERATIONS) \
    VEK_TEST_SHAPES_DOUBLE(Recording##p_stem##Element3D, Recording##p_stem##Element3DOwn<T>, \
                           I##p_stem##Element3D, VEK_I_##p_upper##_ELEMENT_3D_OPERATIONS)

VEK_TEST_SHAPE_KIND_DOUBLE(Cuboid, CUBOID)
VEK_TEST_SHAPE_KIND_DOUBLE(Sphere, SPHERE)
VEK_TEST_SHAPE_KIND_DOUBLE(Torus, TORUS)
VEK_TEST_SHAPE_KIND_DOUBLE(Capsule, CAPSULE)
VEK_TEST_SHAPE_KIND_DOUBLE(Cylinder, CYLINDER)
VEK_TEST_SHAPE_KIND_DOUBLE(Cone, CONE)
VEK_TEST_SHAPE_KIND_DOUBLE(Tube, TUBE)
VEK_TEST_SHAPE_KIND_DOUBLE(Plane, PLANE)
VEK_TEST_SHAPE_KIND_DOUBLE(Extrusion, EXTRUSION)
VEK_TEST_SHAPE_KIND_DOUBLE(Lathe, LATHE)

#define VEK_TEST_POLYGON_HULL_ELEMENT_3D_OPERATIONS(X)     \
    VEK_I_POLYGON_HULL_ELEMENT_3D_REDECLARED_OPERATIONS(X) \
    VEK_I_POLYGON_HULL_ELEMENT_3D_OPERATIONS(X)

#define VEK_TEST_MESH_ELEMENT_3D_OPERATIONS(X)     \
    VEK_I_MESH_ELEMENT_3D_REDECLARED_OPERATIONS(X) \
    VEK_I_MESH_ELEMENT_3D_OPERATIONS(X)

#define VEK_TEST_MESH_SLICE_3D_OPERATIONS(X)     \
    VEK_I_SHAPES_OBJECT_REDECLARED_OPERATIONS(X) \
    VEK_I_MESH_SLICE_3D_OPERATIONS(X)

#define VEK_TEST_BONE_BINDING_3D_OPERATIONS(X)   \
    VEK_I_SHAPES_OBJECT_REDECLARED_OPERATIONS(X) \
    VEK_I_BONE_BINDING_3D_OPERATIONS(X)

VEK_TEST_SHAPES_DOUBLE(RecordingPolygonHullElement3D, RecordingElement3D<T>, IPolygonHullElement3D,
                       VEK_TEST_POLYGON_HULL_ELEMENT_3D_OPERATIONS)
VEK_TEST_SHAPES_DOUBLE(RecordingMeshElement3D, RecordingPolygonHullElement3D<T>, IMeshElement3D,
                       VEK_TEST_MESH_ELEMENT_3D_OPERATIONS)
VEK_TEST_SHAPES_DOUBLE(RecordingMeshSlice3D, RecordingObject, IMeshSlice3D, VEK_TEST_MESH_SLICE_3D_OPERATIONS)
VEK_TEST_SHAPES_DOUBLE(RecordingBoneBinding3D, RecordingObject, IBoneBinding3D, VEK_TEST_BONE_BINDING_3D_OPERATIONS)

}  // namespace vek_test_shapes

#endif
