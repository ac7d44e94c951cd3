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
#include "vek_common/scenes/vek_unfolded_scene_3d_records.h"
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
    // Slows the space's direct children by their additional friction over
    // m_deltaT.
    template <typename T>
    void applyAdditionalFriction(IScene3D<T>* p_scene);

    // The surfaces of the cells under the working capsule against it, each
    // resolved contact moving only the body (and the capsule with it); true
    // when one was resolved.
    template <typename T>
    bool_t updateGridStageCollisions(IElement3D<T>* p_owner, IElement3D<T>* p_element, IGridSceneStage3D<T>* p_stage,
                                     PhysicsWorkingCapsule3D<T>& p_capsule, ICollisionDetector<T>* p_detector,
                                     Transform3D<T>* p_transform, ICollision3DAttribute<T>* p_collision,
                                     IRigidBody3DAttribute<T>* p_rigidBody);
    // A floor (facing +y) or ceiling (facing -y) at height p_height over the
    // cell's x/z bounds.
    template <typename T>
    bool_t collideGridStageFace(T p_height, T p_x0, T p_z0, T p_x1, T p_z1, T p_surfaceSpeed, bool_t p_floor,
                                uint32_t p_cell, ICollision3DAttribute<T>* p_surfaceCollision,
                                IRigidBody3DAttribute<T>* p_surfaceRigidBody, GridStageBody3D<T>& p_body);
    // The wall part p_part of edge p_edge between heights p_y1 and p_y2;
    // ors its answer into p_hit (no wall when the heights are equal).
    template <typename T>
    void collideGridStageEdge(T p_x0, T p_z0, T p_x1, T p_z1, T p_y1, T p_y2, uint32_t p_edge, uint32_t p_part,
                              uint32_t p_cell, ICollision3DAttribute<T>* p_surfaceCollision,
                              IRigidBody3DAttribute<T>* p_surfaceRigidBody, GridStageBody3D<T>& p_body,
                              bool_t& p_hit);
    // A wall in the plane x = p_plane (p_alongX false) or z = p_plane,
    // spanning p_from to p_to along it and p_bottom to p_top in y, facing
    // the side of p_facing (+1 or -1).
    template <typename T>
    bool_t collideGridStageWall(T p_plane, T p_from, T p_to, T p_bottom, T p_top, int32_t p_facing, bool_t p_alongX,
                                uint32_t p_surface, uint32_t p_part, uint32_t p_cell,
                                ICollision3DAttribute<T>* p_surfaceCollision,
                                IRigidBody3DAttribute<T>* p_surfaceRigidBody, GridStageBody3D<T>& p_body);
    // Pushes the body out by the depth beyond the slop and changes its speed
    // relative to the surface's; false when the depth is within the slop.
    template <typename T>
    bool_t resolveGridStageContact(T p_depth, T p_surfaceSpeed, const Vector3<T>& p_normal, Transform3D<T>* p_transform,
                                   IRigidBody3DAttribute<T>* p_rigidBody, IRigidBody3DAttribute<T>* p_surfaceRigidBody);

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
    // The same moves, keeping p_bounds' middles of the moved records; the
    // records of an element without children are found in p_bounds' owners
    // (only record p_record when it is the sole record of its owner
    // p_element and m_moveSoleRecords is on).
    template <typename T>
    void translateElementPrimitives(Array<PhysicsCollisionPrimitive3D<T>>& p_primitives,
                                    PhysicsPairBound3D<T>* p_bounds, IElement3D<T>* p_element,
                                    const Vector3<T>& p_offset, size_t p_record);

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
    // Whether a collision call keeps each record's detector answers for
    // quads and reuses them for the same inputs (off: every quad asks the
    // detector).
    bool_t m_keepQuadAnswers;
    // Whether those answers stay from call to call (the detector is the
    // engine's own and a pure function of the inputs they are kept by; off:
    // each call starts without answers).
    bool_t m_keepQuadAnswersBetweenCalls;
    // Whether the pair loop skips the round records surely apart four at a
    // time (off: one at a time).
    bool_t m_scanPairsByLanes;
    // Whether the grid-stage walk tests each surface's box against the
    // capsule's extent kept for the walk first (a surface surely apart then
    // makes only the lookups that may log), passes over the attribute arrays
    // for the ids of no attribute and takes a stage entry found earlier in
    // the call again when it is the same object of the same class (off:
    // every surface goes through the face and wall calls).
    bool_t m_walkGridStageByRanges;
    // Whether that walk's box tests take the three axes at once from the
    // extent and spans kept for the walk and the cell (off: axis by axis
    // from the surface's corners).
    bool_t m_testGridStageBoxesByLanes;
    // Whether the collision pass marks the records that are alone with
    // their owner and moves such a record without a look at the others
    // (off: every move looks at every record's owner).
    bool_t m_moveSoleRecords;

private:
    // The quad p_corners against the body: the test, the callback and the
    // resolution of a floor, ceiling or wall.
    template <typename T>
    bool_t collideGridStageQuad(const Vector3<T> (&p_corners)[4], T p_surfaceSpeed, uint32_t p_surface,
                                uint32_t p_part, uint32_t p_cell, ICollision3DAttribute<T>* p_surfaceCollision,
                                IRigidBody3DAttribute<T>* p_surfaceRigidBody, GridStageBody3D<T>& p_body);
    // collideGridStageQuad after its box test: the detector, the callback
    // and the resolution.
    template <typename T>
    bool_t touchGridStageQuad(const Vector3<T> (&p_corners)[4], T p_surfaceSpeed, uint32_t p_surface,
                              uint32_t p_part, uint32_t p_cell, ICollision3DAttribute<T>* p_surfaceCollision,
                              IRigidBody3DAttribute<T>* p_surfaceRigidBody, GridStageBody3D<T>& p_body);
    // The cells p_cells of the stage against the body, each surface's box
    // tested against the capsule's kept extent first: the calls and answers
    // of the cell loop of updateGridStageCollisions.
    template <typename T>
    bool_t walkGridStageCellsByRanges(const GridStageCellRange3D<T>& p_cells, GridStageBody3D<T>& p_body);
    // Fills record p_record from the unfolded entry; false leaves it
    // inactive without an owner.
    template <typename T>
    bool_t buildCollisionPrimitive(const UnfoldedElement3DMetadata<T>& p_entry,
                                   PhysicsCollisionPrimitive3D<T>& p_record);
    // The pair (A, B) of records: true when a contact was resolved.
    // p_bounds holds each round record's reach around its axis's middle; the
    // middles follow the records the contact moves.
    template <typename T>
    bool_t collidePrimitivePair(Array<PhysicsCollisionPrimitive3D<T>>& p_primitives, size_t p_a, size_t p_b,
                                ICollisionDetector<T>* p_detector, PhysicsPairBound3D<T>* p_bounds);

    // The checks updateMovements and updateCollisions share, logged under
    // p_signature; the scene's number type, or 0 when refused.
    VariableTypeEnum checkSceneStep(const char* p_signature);

    template <typename T>
    PhysicsCollisionPassArrays3D<T>& collisionPassArrays()
    {
        if constexpr (sizeof(T) == sizeof(float)) {
            return m_collisionPassArraysFloat;
        } else {
            return m_collisionPassArraysDouble;
        }
    }

    PhysicsCollisionPassArrays3D<float> m_collisionPassArraysFloat;
    PhysicsCollisionPassArrays3D<double> m_collisionPassArraysDouble;

    PhysicsEngine3DReserved* m_reservedPhysicsEngine3D;
};

}  // namespace vek

#endif
