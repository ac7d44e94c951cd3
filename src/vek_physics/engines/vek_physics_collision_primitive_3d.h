// One collision shape of one element for one collision pass of the 3D
// physics engine, in world coordinates.
#ifndef VEK_PHYSICS_ENGINES_VEK_PHYSICS_COLLISION_PRIMITIVE_3D_H
#define VEK_PHYSICS_ENGINES_VEK_PHYSICS_COLLISION_PRIMITIVE_3D_H

#include "vek_common/containers/vek_array.h"
#include "vek_common/geometry/vek_polygon_hull3d.h"
#include "vek_common/geometry/vek_transform3d.h"
#include "vek_common/math/vek_vector3.h"

#include <cstddef>
#include <cstdint>

namespace vek {

class IObject;
template <typename T>
class IElement3D;
template <typename T>
class ICollision3DAttribute;
template <typename T>
class IRigidBody3DAttribute;
template <typename T>
class IGridSceneStage3D;
template <typename T>
class ICollisionDetector;
template <typename T>
struct GridStageBlock;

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

// One record as the collision pass's pair loop reads it: its axis's middle
// (kept equal to the record's), its reach around it, its owner, whether it
// is active and whether it is round (a sphere or capsule).
template <typename T>
struct PhysicsPairBound3D {
    Vector3<T> middle;
    T reach = 0;
    IElement3D<T>* owner = nullptr;
    uint8_t active = 0;
    uint8_t round = 0;
    // Nonzero: no other active record has this record's owner.
    uint8_t soleOwner = 0;
};

// An active record's owner and index, sorted by owner to find the owners
// of one record.
template <typename T>
struct PhysicsOwnerSlot3D {
    IElement3D<T>* owner;
    size_t index;
};

// The detector's last answers for quads against one record's working
// capsule, keyed by the bits of every input (the detector is a pure
// function of them). Room for the quads a resting body meets in one call,
// so that the next call finds them all.
template <typename T>
struct PhysicsQuadContactMemo3D {
    static constexpr uint32_t kEntries = 8;
    // Both ends, the radius and the four corners.
    static constexpr uint32_t kInputs = 19;
    struct Entry {
        T inputs[kInputs];
        bool_t hit;
        Vector3<T> normal;
        T depth;
    };
    Entry entries[kEntries];
    uint32_t used = 0;
    // The entry a new answer takes when all are used.
    uint32_t next = 0;
    // The entry a search starts from.
    uint32_t start = 0;
};

// The surface attributes the grid-stage walks of one collision call found
// last, with the stage entry each was found in and that entry's vtable
// pointer (its class): the same entry of the same class gives the same
// answer. Nothing is held.
template <typename T>
struct GridStageLookups3D {
    const IObject* collisionEntry = nullptr;
    const void* collisionClass = nullptr;
    ICollision3DAttribute<T>* collision = nullptr;
    const IObject* rigidBodyEntry = nullptr;
    const void* rigidBodyClass = nullptr;
    IRigidBody3DAttribute<T>* rigidBody = nullptr;
};

// The arrays one collision pass of T's scenes fills, kept by the engine
// from pass to pass so that their storage stays; in use while a pass runs.
template <typename T>
struct PhysicsCollisionPassArrays3D {
    Array<PhysicsCollisionPrimitive3D<T>> primitives;
    Array<PhysicsPairBound3D<T>> bounds;
    Array<PhysicsQuadContactMemo3D<T>> quadMemos;
    Array<PhysicsOwnerSlot3D<T>> ownerOrder;
    GridStageLookups3D<T> stageLookups;
    bool inUse = false;

    PhysicsCollisionPassArrays3D()
    {
        primitives.setStorageMode(ARRAY_STORAGE_GROW_ONLY, ARRAY_GROWTH_POWER_OF_TWO);
        bounds.setStorageMode(ARRAY_STORAGE_GROW_ONLY, ARRAY_GROWTH_POWER_OF_TWO);
        quadMemos.setStorageMode(ARRAY_STORAGE_GROW_ONLY, ARRAY_GROWTH_POWER_OF_TWO);
        ownerOrder.setStorageMode(ARRAY_STORAGE_GROW_ONLY, ARRAY_GROWTH_POWER_OF_TWO);
    }
};

// The copy of a sphere's or capsule's shape that the grid-stage contacts
// move with the body (a sphere's two ends coincide).
template <typename T>
struct PhysicsWorkingCapsule3D {
    Vector3<T> pointA;
    Vector3<T> pointB;
    T radius = 0;
    // The record's detector answers, or null.
    PhysicsQuadContactMemo3D<T>* quadMemo = nullptr;
    // The call's last surface attributes for the ranged walk, or null.
    GridStageLookups3D<T>* stageLookups = nullptr;
};

// One body against one grid stage: what every surface test of the stage
// shares. Nothing is held; capsule and transform are moved in place.
template <typename T>
struct GridStageBody3D {
    IElement3D<T>* owner;
    IElement3D<T>* element;
    IGridSceneStage3D<T>* stage;
    PhysicsWorkingCapsule3D<T>* capsule;
    ICollisionDetector<T>* detector;
    Transform3D<T>* transform;
    ICollision3DAttribute<T>* collision;
    IRigidBody3DAttribute<T>* rigidBody;
    // The last surface attributes found (never a null answer, which may have
    // logged), until a callback runs: it may change the stage's arrays.
    uint32_t foundCollisionId = 0;
    ICollision3DAttribute<T>* foundCollision = nullptr;
    uint32_t foundRigidBodyId = 0;
    IRigidBody3DAttribute<T>* foundRigidBody = nullptr;
    // The ranged walk only: the body's exclusion group, read once until a
    // callback runs, and the capsule's extent along x, y and z grown by its
    // radius, kept with the capsule's moves.
    bool_t groupRead = 0;
    uint32_t group = 0;
    T from[3] = {0, 0, 0};
    T to[3] = {0, 0, 0};
    // The stage's grid and blocks, and their buffers as the walk reads them,
    // taken again after every callback: it may resize or replace them.
    const Array<uint32_t>* grid = nullptr;
    const Array<GridStageBlock<T>>* blockArray = nullptr;
    const uint32_t* cells = nullptr;
    size_t cellCount = 0;
    const GridStageBlock<T>* blocks = nullptr;
    size_t blockCount = 0;
};

// The cells under a body: rows p_r0 to p_r1 and columns p_c0 to p_c1 of a
// grid stage with hBlocks columns.
template <typename T>
struct GridStageCellRange3D {
    uint32_t r0;
    uint32_t r1;
    uint32_t c0;
    uint32_t c1;
    uint32_t hBlocks;
    T width;
    T depth;
};

}  // namespace vek

#endif
