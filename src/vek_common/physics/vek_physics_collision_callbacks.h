// The contact callbacks the 3D physics engine asks before it resolves a
// contact: false ignores the contact; no callback counts as true.
#ifndef VEK_COMMON_PHYSICS_VEK_PHYSICS_COLLISION_CALLBACKS_H
#define VEK_COMMON_PHYSICS_VEK_PHYSICS_COLLISION_CALLBACKS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/math/vek_vector3.h"

#include <cstdint>

namespace vek {

template <typename T>
class IElement3D;
template <typename T>
class ICollision3DAttribute;
template <typename T>
class IRigidBody3DAttribute;
template <typename T>
class IGridSceneStage3D;

// Two elements in contact: for A, then for B, the owner (the body), the
// element (the shape), its collision attribute and the rigid body (may be
// null); then the normal from A towards B and the depth.
template <typename T>
using ElementCollisionCallback = bool_t (*)(IElement3D<T>* p_ownerA, IElement3D<T>* p_elementA,
                                            ICollision3DAttribute<T>* p_collisionA,
                                            IRigidBody3DAttribute<T>* p_rigidBodyA, IElement3D<T>* p_ownerB,
                                            IElement3D<T>* p_elementB, ICollision3DAttribute<T>* p_collisionB,
                                            IRigidBody3DAttribute<T>* p_rigidBodyB, const Vector3<T>& p_normal,
                                            T p_depth);

// An element against a surface of a grid-stage block: the owner, the
// element, its collision attribute, the body's rigid body (may be null), the
// stage, the surface's collision and rigid-body attributes (may be null),
// the cell index, the surface code (0 floor, 1 ceiling, 2 to 5 the edge
// walls), the part code, the normal from the surface towards the body and
// the depth.
template <typename T>
using GridStageCollisionCallback = bool_t (*)(IElement3D<T>* p_owner, IElement3D<T>* p_element,
                                              ICollision3DAttribute<T>* p_collision,
                                              IRigidBody3DAttribute<T>* p_rigidBody, IGridSceneStage3D<T>* p_stage,
                                              ICollision3DAttribute<T>* p_surfaceCollision,
                                              IRigidBody3DAttribute<T>* p_surfaceRigidBody, uint32_t p_cell,
                                              uint32_t p_surface, uint32_t p_part, const Vector3<T>& p_normal,
                                              T p_depth);

}  // namespace vek

#endif
