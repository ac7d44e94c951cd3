// The 3D physics engine: moves the rigid bodies of one 3D scene in
// iterations (one per simulation sub-step) and resolves their contacts.
// Each iteration is beginIteration, updateMovements, the caller's own
// position corrections, updateCollisions, endIteration.
#ifndef VEK_COMMON_PHYSICS_VEK_I_PHYSICS_ENGINE_3D_H
#define VEK_COMMON_PHYSICS_VEK_I_PHYSICS_ENGINE_3D_H

#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_physics.h"
#include "vek_common/object/vek_create_registered_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_i_object_operations.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/physics/vek_physics_collision_callbacks.h"

// The IObject operations the physics engines declare again.
#define VEK_I_PHYSICS_ENGINE_REDECLARED_OPERATIONS(X) \
    VEK_I_OBJECT_CLASS_NAME_OPERATIONS(X)             \
    VEK_I_OBJECT_CLASS_IDENTITY_OPERATIONS(X)

// The operations of IPhysicsEngine3D, in order (vek_operation_lists.h). The
// setters take a reference on the new object (null allowed) before they
// give up the old one.
#define VEK_I_PHYSICS_ENGINE_3D_OPERATIONS(X)                                                                   \
    /* Always 1; the handler must be set for beginIteration. */                                                  \
    X(bool_t, setResourcesHandler, (IResourcesHandler* p_handler), (p_handler), )                               \
    X(IObject*, getCurrentScene, (bool_t p_addRef), (p_addRef), )                                               \
    X(void, setCurrentScene, (IObject* p_scene), (p_scene), )                                                   \
    /* 0 (logged, nothing changed) without a handler, for a time of exactly 0                                     \
       or without a scene. Again before endIteration: only the time changes. */                                 \
    X(bool_t, beginIteration, (double p_deltaT), (p_deltaT), )                                                  \
    X(void, endIteration, (), (), )                                                                             \
    /* One forward Euler step of the space's direct children, then their axis                                    \
       locks and screen loops. 0 (logged) outside an iteration or for a scene                                    \
       that is not a float or double 3D scene. */                                                               \
    X(bool_t, updateMovements, (), (), )                                                                        \
    /* The collision passes, then the locks and loops again; p_collided (may                                     \
       be null) is set to whether the last pass still resolved a contact. */                                    \
    X(bool_t, updateCollisions, (bool_t * p_collided), (p_collided), )                                          \
    X(ElementCollisionCallback<float>, getElementCollisionCallbackFloat, (), (), )                              \
    X(ElementCollisionCallback<double>, getElementCollisionCallbackDouble, (), (), )                            \
    X(GridStageCollisionCallback<float>, getGridStageCollisionCallbackFloat, (), (), )                          \
    X(GridStageCollisionCallback<double>, getGridStageCollisionCallbackDouble, (), (), )                        \
    /* Null removes the callback. */                                                                            \
    X(void, setElementCollisionCallbackFloat, (ElementCollisionCallback<float> p_callback), (p_callback), )     \
    X(void, setElementCollisionCallbackDouble, (ElementCollisionCallback<double> p_callback), (p_callback), )   \
    X(void, setGridStageCollisionCallbackFloat, (GridStageCollisionCallback<float> p_callback), (p_callback), ) \
    X(void, setGridStageCollisionCallbackDouble, (GridStageCollisionCallback<double> p_callback), (p_callback), ) \
    X(PhysicsEngine3DReserved*, getPhysicsEngine3DReserved, (), (), )

namespace vek {

class IResourcesHandler;
class PhysicsEngine3D;

// The engine's private part: nothing but its owner.
class PhysicsEngine3DReserved : public PartSteps {
public:
    explicit PhysicsEngine3DReserved(PhysicsEngine3D* p_object) : m_object(p_object) { VEK_ASSERT(m_object != NULL); }

    PhysicsEngine3D* m_object;
};

// Class name "PhysicsEngine3D", empty type name. Not copied, not stored.
//
// Other names met for the same operations:
//   getElementCollisionCallbackFloat / ...Double      getCollisionCallbackFloat / ...Double
//   getGridStageCollisionCallbackFloat / ...Double    getGridCollisionCallbackFloat / ...Double
//   setElementCollisionCallbackFloat / ...Double      setCollisionCallbackFloat / ...Double
//   setGridStageCollisionCallbackFloat / ...Double    setGridCollisionCallbackFloat / ...Double
//   getPhysicsEngine3DReserved                        getReserved
class IPhysicsEngine3D : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_PHYSICS_ENGINE_3D_CLASS_GUID; }

    virtual ~IPhysicsEngine3D() = 0;

    VEK_I_PHYSICS_ENGINE_REDECLARED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_I_PHYSICS_ENGINE_3D_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

inline IPhysicsEngine3D::~IPhysicsEngine3D()
{
}

}  // namespace vek

// "PhysicsEngine3D" (vek_w_physics_engine_3d.cpp).
const vek::String& vek_getVariableTypeName(const vek::IPhysicsEngine3D*);

VEK_DEFINE_CREATE_REGISTERED_OBJECT(IPhysicsEngine3D)

#endif
