// The 3D physics engine: the iteration protocol over one 3D scene, the
// movement step of its rigid bodies, their axis locks and screen loops, and
// what the collision pass uses (grid-stage lookups, callbacks, detectors,
// primitive moves).
#ifndef VEK_PHYSICS_ENGINES_VEK_PHYSICS_ENGINE_3D_H
#define VEK_PHYSICS_ENGINES_VEK_PHYSICS_ENGINE_3D_H

#include "vek_common/collision/vek_i_collision_detector.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/object/vek_object_identity.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/physics/vek_i_collision_3d_attribute.h"
#include "vek_common/physics/vek_i_physics_engine_3d.h"
#include "vek_common/physics/vek_i_rigid_body_3d_attribute.h"
#include "vek_physics/engines/vek_physics_collision_primitive_3d.h"

namespace vek {

template <typename T>
class IScene3D;
template <typename T>
class IGridSceneStage3D;

// Between a successful beginIteration and endIteration the engine is
// iterating. Every other IObject operation is WObject's.
class PhysicsEngine3D : public WObject, public virtual IPhysicsEngine3D {
public:
    PhysicsEngine3D();
    // Gives up the handler, both detectors and the scene, then the part.
    ~PhysicsEngine3D() override;
    PhysicsEngine3D(const PhysicsEngine3D&) = delete;
    PhysicsEngine3D& operator=(const PhysicsEngine3D&) = delete;

    VEK_OBJECT_IDENTITY(PhysicsEngine3D)
    VEK_I_PHYSICS_ENGINE_3D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    // One forward Euler step of the space's direct children that carry a
    // rigid body and are not immovable; gravity along -y.
    template <typename T>
    void updateSceneMovements(IScene3D<T>* p_scene);
    // The axis locks, then the screen loops (through the projection and
    // view matrices the scene keeps with its unfolded elements) of the
    // space's direct children that carry a rigid body.
    template <typename T>
    void finalizeScenePositions(IScene3D<T>* p_scene);
    // The collision passes: true when the last one still resolved a contact.
    template <typename T>
    bool_t updateSceneCollisions(IScene3D<T>* p_scene);

    // The stage's attribute at p_index (0xFFFFFFFE: none), or null (the
    // wrong class logged). No reference added.
    template <typename T>
    ICollision3DAttribute<T>* getGridStageCollision3D(IGridSceneStage3D<T>* p_stage, uint32_t p_index);
    template <typename T>
    IRigidBody3DAttribute<T>* getGridStageRigidBody3D(IGridSceneStage3D<T>* p_stage, uint32_t p_index);

    // The callback of T's scenes with the arguments unchanged; true without
    // one.
    template <typename T>
    bool_t callElementCollisionCallback(IElement3D<T>* p_ownerA, IElement3D<T>* p_elementA,
                                        ICollision3DAttribute<T>* p_collisionA, IRigidBody3DAttribute<T>* p_rigidBodyA,
                                        IElement3D<T>* p_ownerB, IElement3D<T>* p_elementB,
                                        ICollision3DAttribute<T>* p_collisionB, IRigidBody3DAttribute<T>* p_rigidBodyB,
                                        const Vector3<T>& p_normal, T p_depth);
    template <typename T>
    bool_t callGridStageCollisionCallback(IElement3D<T>* p_owner, IElement3D<T>* p_element,
                                          ICollision3DAttribute<T>* p_collision, IRigidBody3DAttribute<T>* p_rigidBody,
                                          IGridSceneStage3D<T>* p_stage, ICollision3DAttribute<T>* p_surfaceCollision,
                                          IRigidBody3DAttribute<T>* p_surfaceRigidBody, uint32_t p_cell,
                                          uint32_t p_surface, uint32_t p_part, const Vector3<T>& p_normal, T p_depth);

    // The detector field of T's scenes (owned; null until the collision
    // pass makes one).
    template <typename T>
    ICollisionDetector<T>*& collisionDetector()
    {
        if constexpr (sizeof(T) == sizeof(float)) {
            return m_collisionDetectorFloat;
        } else {
            return m_collisionDetectorDouble;
        }
    }

    // Moves by p_offset the active records whose owner is p_element or has
    // it among its ancestors (at most 64 levels up).
    template <typename T>
    void translateElementPrimitives(Array<PhysicsCollisionPrimitive3D<T>>& p_primitives, IElement3D<T>* p_element,
                                    const Vector3<T>& p_offset);

    IObject* m_currentScene;
    bool_t m_iterationBegun;
    double m_deltaT;
    ElementCollisionCallback<float> m_elementCollisionCallbackFloat;
    ElementCollisionCallback<double> m_elementCollisionCallbackDouble;
    GridStageCollisionCallback<float> m_gridStageCollisionCallbackFloat;
    GridStageCollisionCallback<double> m_gridStageCollisionCallbackDouble;
    IResourcesHandler* m_resourcesHandler;
    ICollisionDetector<float>* m_collisionDetectorFloat;
    ICollisionDetector<double>* m_collisionDetectorDouble;

private:
    // The checks updateMovements and updateCollisions share, logged under
    // p_signature; the scene's number type, or 0 when refused.
    VariableTypeEnum checkSceneStep(const char* p_signature);

    PhysicsEngine3DReserved* m_reservedPhysicsEngine3D;
};

}  // namespace vek

#endif
