// One collision shape of one element for one collision pass of the 3D
// physics engine, in world coordinates.
#ifndef VEK_PHYSICS_ENGINES_VEK_PHYSICS_COLLISION_PRIMITIVE_3D_H
#define VEK_PHYSICS_ENGINES_VEK_PHYSICS_COLLISION_PRIMITIVE_3D_H

#include "vek_common/containers/vek_array.h"
#include "vek_common/geometry/vek_polygon_hull3d.h"
#include "vek_common/geometry/vek_transform3d.h"
#include "vek_common/math/vek_vector3.h"

#include <cstdint>

namespace vek {

template <typename T>
class IElement3D;
template <typename T>
class ICollision3DAttribute;
template <typename T>
class IRigidBody3DAttribute;

// Kinds of shape.
constexpr uint8_t VEK_PHYSICS_PRIMITIVE_SPHERE = 0;
constexpr uint8_t VEK_PHYSICS_PRIMITIVE_CAPSULE = 1;
constexpr uint8_t VEK_PHYSICS_PRIMITIVE_POLYGON_HULL = 2;

// No references are held. A copy is field by field, with its own copy of
// the points (an owned array, growing by powers of two).
template <typename T>
struct PhysicsCollisionPrimitive3D {
    // Nonzero: the record holds a shape; the others are skipped.
    uint8_t active = 0;
    uint8_t kind = VEK_PHYSICS_PRIMITIVE_SPHERE;
    // The element that carries the collision attribute (the shape).
    IElement3D<T>* element = nullptr;
    // The body whose transform moves the shape: the element itself or an
    // element that carries it.
    IElement3D<T>* owner = nullptr;
    Transform3D<T>* transform = nullptr;
    ICollision3DAttribute<T>* collisionAttribute = nullptr;
    // The element's rigid body, else the owner's; null for a static shape.
    IRigidBody3DAttribute<T>* rigidBodyAttribute = nullptr;
    // Polygon hulls only: its faces index points.
    const PolygonHull3D<T>* polygonHull = nullptr;
    // Sphere: the centre, twice; capsule: the two ends of its axis.
    Vector3<T> pointA;
    Vector3<T> pointB;
    T radius = 0;
    Array<Vector3<T>> points;
};

}  // namespace vek

#endif
