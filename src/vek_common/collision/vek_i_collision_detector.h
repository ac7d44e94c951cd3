// Narrow-phase collision tests between simple primitives: spheres and
// capsules against spheres, capsules, triangles, quads and polygon hulls,
// and segments against triangles, quads and hulls.
#ifndef VEK_COMMON_COLLISION_VEK_I_COLLISION_DETECTOR_H
#define VEK_COMMON_COLLISION_VEK_I_COLLISION_DETECTOR_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/geometry/vek_polygon_hull3d.h"
#include "vek_common/guids/vek_class_guids_geometry.h"
#include "vek_common/math/vek_vector3.h"
#include "vek_common/object/vek_create_registered_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_i_object_operations.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/text/vek_string.h"

// The IObject operations whose answer depends on the instance, declared
// again by the interface: class name, type name, variable type and size,
// class GUID and the is-a walk.
#define VEK_I_COLLISION_DETECTOR_REDECLARED_OPERATIONS(X) \
    VEK_I_OBJECT_CLASS_NAME_OPERATIONS(X)                 \
    VEK_I_OBJECT_TYPE_OPERATIONS(X)                       \
    VEK_I_OBJECT_CLASS_IDENTITY_OPERATIONS(X)

// The operations ICollisionDetector<T> adds, in order. Every test answers
// true for an overlap or a hit and then writes each output whose pointer is
// not null; on false it writes nothing. Depths are the overlap (the radii
// less the distance between the closest features, 0 or more). Normals have
// unit length but for a zero-area triangle or quad (then zero). A quad
// q0, q1, q2, q3 is the triangles (q0, q1, q2) and (q0, q2, q3). The hull
// tests read p_points when it is not null, else the hull's own points, and
// skip every face with an index not below their count.
#define VEK_I_COLLISION_DETECTOR_OPERATIONS(X)                                                                   \
    /* Normal from A towards B; coincident centres give (1, 0, 0). Touching spheres do not collide. */           \
    X(bool_t, collideSphereWithSphere,                                                                           \
      (const Vector3<T>& p_centerA, const Vector3<T>& p_centerB, T p_radiusA, T p_radiusB, Vector3<T>* p_normal, \
       T* p_depth),                                                                                              \
      (p_centerA, p_centerB, p_radiusA, p_radiusB, p_normal, p_depth), )                                         \
    /* Normal from the triangle towards the centre; a centre on the triangle takes the face normal. */          \
    X(bool_t, collideSphereWithTriangle,                                                                         \
      (const Vector3<T>& p_center, const Vector3<T>& p_a, const Vector3<T>& p_b, const Vector3<T>& p_c,          \
       T p_radius, Vector3<T>* p_normal, T* p_depth),                                                            \
      (p_center, p_a, p_b, p_c, p_radius, p_normal, p_depth), )                                                  \
    /* The deeper triangle's contact; on equal depths the second triangle's. */                                  \
    X(bool_t, collideSphereWithQuad,                                                                             \
      (const Vector3<T>& p_center, const Vector3<T>& p_q0, const Vector3<T>& p_q1, const Vector3<T>& p_q2,       \
       const Vector3<T>& p_q3, T p_radius, Vector3<T>* p_normal, T* p_depth),                                    \
      (p_center, p_q0, p_q1, p_q2, p_q3, p_radius, p_normal, p_depth), )                                         \
    /* The deepest face (the earlier of equal ones), its normal negated: from the sphere towards the hull. */   \
    X(bool_t, collideSphereWithPolygonHull3D,                                                                    \
      (const Vector3<T>& p_center, const PolygonHull3D<T>& p_hull, const Array<Vector3<T>>* p_points,            \
       T p_radius, Vector3<T>* p_normal, T* p_depth),                                                            \
      (p_center, p_hull, p_points, p_radius, p_normal, p_depth), )                                               \
    /* The crossing point, the face normal normalize((b - a) x (c - a)) from whatever side, and the             \
       parameter in [0, 1] along the segment. A segment in the plane misses. */                                  \
    X(bool_t, intersectSegmentWithTriangle,                                                                      \
      (const Vector3<T>& p_start, const Vector3<T>& p_end, const Vector3<T>& p_a, const Vector3<T>& p_b,         \
       const Vector3<T>& p_c, Vector3<T>* p_point, Vector3<T>* p_normal, T* p_parameter),                        \
      (p_start, p_end, p_a, p_b, p_c, p_point, p_normal, p_parameter), )                                         \
    /* The nearer crossing; on equal parameters the first triangle's. */                                         \
    X(bool_t, intersectSegmentWithQuad,                                                                          \
      (const Vector3<T>& p_start, const Vector3<T>& p_end, const Vector3<T>& p_q0, const Vector3<T>& p_q1,       \
       const Vector3<T>& p_q2, const Vector3<T>& p_q3, Vector3<T>* p_point, Vector3<T>* p_normal,                \
       T* p_parameter),                                                                                          \
      (p_start, p_end, p_q0, p_q1, p_q2, p_q3, p_point, p_normal, p_parameter), )                                \
    /* The nearest crossing (the earlier of equal faces) with the face normal negated. */                        \
    X(bool_t, intersectSegmentWithPolygonHull3D,                                                                 \
      (const Vector3<T>& p_start, const Vector3<T>& p_end, const PolygonHull3D<T>& p_hull,                       \
       const Array<Vector3<T>>* p_points, Vector3<T>* p_point, Vector3<T>* p_normal, T* p_parameter),            \
      (p_start, p_end, p_hull, p_points, p_point, p_normal, p_parameter), )                                      \
    /* Normal from A towards B; axes that meet give (1, 0, 0). Touching capsules do not collide. A capsule     \
       whose two ends coincide is a sphere. */                                                                   \
    X(bool_t, collideCapsuleWithCapsule,                                                                         \
      (const Vector3<T>& p_startA, const Vector3<T>& p_endA, const Vector3<T>& p_startB, const Vector3<T>& p_endB, \
       T p_radiusA, T p_radiusB, Vector3<T>* p_normal, T* p_depth),                                              \
      (p_startA, p_endA, p_startB, p_endB, p_radiusA, p_radiusB, p_normal, p_depth), )                           \
    /* Normal from the triangle towards the axis, the face normal where the axis touches or crosses the         \
       triangle. A capsule exactly touching collides with depth 0. */                                            \
    X(bool_t, collideCapsuleWithTriangle,                                                                        \
      (const Vector3<T>& p_start, const Vector3<T>& p_end, const Vector3<T>& p_a, const Vector3<T>& p_b,         \
       const Vector3<T>& p_c, T p_radius, Vector3<T>* p_normal, T* p_depth),                                     \
      (p_start, p_end, p_a, p_b, p_c, p_radius, p_normal, p_depth), )                                            \
    /* The deeper triangle's contact; on equal depths the second triangle's. */                                  \
    X(bool_t, collideCapsuleWithQuad,                                                                            \
      (const Vector3<T>& p_start, const Vector3<T>& p_end, const Vector3<T>& p_q0, const Vector3<T>& p_q1,       \
       const Vector3<T>& p_q2, const Vector3<T>& p_q3, T p_radius, Vector3<T>* p_normal, T* p_depth),            \
      (p_start, p_end, p_q0, p_q1, p_q2, p_q3, p_radius, p_normal, p_depth), )                                   \
    /* The deepest face (the earlier of equal ones), its normal negated: from the capsule towards the hull. */  \
    X(bool_t, collideCapsuleWithPolygonHull3D,                                                                   \
      (const Vector3<T>& p_start, const Vector3<T>& p_end, const PolygonHull3D<T>& p_hull,                       \
       const Array<Vector3<T>>* p_points, T p_radius, Vector3<T>* p_normal, T* p_depth),                         \
      (p_start, p_end, p_hull, p_points, p_radius, p_normal, p_depth), )                                         \
    X(CollisionDetectorReserved<T>*, getCollisionDetectorReserved, (), (), )

namespace vek {

template <typename T>
class CollisionDetector;

// The collision detector's private part: only the state steps, which do
// nothing (the detector keeps no state).
template <typename T>
class CollisionDetectorReserved : public StatePartSteps {
public:
    explicit CollisionDetectorReserved(CollisionDetector<T>* p_object) : m_object(p_object)
    {
        VEK_ASSERT(m_object != NULL);
    }

    CollisionDetector<T>* m_object;
};

// T is float or double; both instances share the class GUID and are told
// apart by the type names "float" and "double". The tests keep no state and
// allocate nothing.
//
// Other names met for the same operations (some with the radius before the
// hull or the corners):
//   collideSphereWithSphere            testSphereSphere, intersectSphereSphere
//   collideSphereWithTriangle          testSphereTriangle
//   collideSphereWithQuad              testSphereQuad
//   collideSphereWithPolygonHull3D     testSpherePolygonHull, intersectSphereHull
//   intersectSegmentWithTriangle       testSegmentTriangle
//   intersectSegmentWithQuad           testSegmentQuad
//   intersectSegmentWithPolygonHull3D  testSegmentPolygonHull
//   collideCapsuleWithCapsule          testCapsuleCapsule, intersectCapsuleCapsule
//   collideCapsuleWithTriangle         testCapsuleTriangle, intersectCapsuleTriangle
//   collideCapsuleWithQuad             testCapsuleQuad, intersectCapsuleQuad
//   collideCapsuleWithPolygonHull3D    testCapsulePolygonHull, intersectCapsuleHull
//   getCollisionDetectorReserved       getReserved
template <typename T>
class ICollisionDetector : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_COLLISION_DETECTOR_CLASS_GUID; }

    virtual ~ICollisionDetector() = 0;

    VEK_I_COLLISION_DETECTOR_REDECLARED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_I_COLLISION_DETECTOR_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

template <typename T>
ICollisionDetector<T>::~ICollisionDetector()
{
}

}  // namespace vek

// "CollisionDetector{float}" and "CollisionDetector{double}", the class names
// of the detector; the pointer only selects the overload. One String each for
// the whole process (vek_w_collision_detector.cpp).
const vek::String& vek_getVariableTypeName(const vek::ICollisionDetector<float>*);
const vek::String& vek_getVariableTypeName(const vek::ICollisionDetector<double>*);

VEK_DEFINE_CREATE_REGISTERED_TEMPLATE_OBJECTS(ICollisionDetector)

#endif
