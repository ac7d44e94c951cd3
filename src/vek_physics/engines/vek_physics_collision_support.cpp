// What the collision pass of the 3D physics engine uses: the attribute
// lookups of grid-stage blocks, the contact callbacks and the moves of
// collision primitives.
#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/elements/vek_i_element_3d.h"
#include "vek_common/scenes/vek_i_grid_scene_stage_3d.h"
#include "vek_physics/engines/vek_physics_casts.h"
#include "vek_physics/engines/vek_physics_engine_3d.h"

namespace vek {

namespace {

// A block's reference to no attribute.
constexpr uint32_t kNoStageAttribute = 0xFFFFFFFEu;

// The deepest ancestor that translateElementPrimitives looks at.
constexpr uint32_t kPrimitiveOwnerLevels = 64;

// The entry p_index of p_array when it is an A; the wrong class logs
// p_wrongClass. Null for the index of no attribute and for missing arrays,
// indices and entries.
template <class A>
A* stageAttributeAt(const IArrayOfObjects* p_array, uint32_t p_index, const char* p_wrongClass,
                    const char* p_signature)
{
    // An index of no attribute, a stage without the array and an index past its end are ordinary
    // absences, so they give null without a warning. The size test has to come before get().
    if (p_index == kNoStageAttribute || p_array == nullptr || p_index >= p_array->getSize()) {
        return nullptr;
    }
    IObject* entry = p_array->get(p_index);
    if (entry == nullptr) {
        return nullptr;
    }
    // The class GUID is asked first, and the cast then finds the A subobject. Either one failing
    // leaves null, so both end in the same warning. The entry was tested for null above because
    // findClassGUID is called on it.
    A* attribute = entry->findClassGUID(A::getClassGUIDStatic()) ? vek_physicsCast<A>(entry) : nullptr;
    if (attribute == nullptr) {
        // Nothing remembers the failure: an entry of the wrong class logs again at each lookup of
        // it.
        vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_signature, "%s", p_wrongClass);
    }
    return attribute;
}

// Whether p_element is p_owner or one of its first 64 ancestors (the walk
// stops at a parent that is not a 3D element of T).
template <typename T>
bool_t ownsPrimitive(IElement3D<T>* p_owner, IElement3D<T>* p_element)
{
    // A body that is itself the moved element is the cheapest match and needs no parent walk.
    if (p_owner == p_element) {
        return 1;
    }
    IElement3D<T>* current = p_owner;
    // Level 0 tests the direct parent and level 63 the 64th ancestor. A moved element 65 levels up
    // is not found, and the records below it stay where they are. The bound also ends the walk
    // should the parent links ever form a loop.
    for (uint32_t level = 0; level < kPrimitiveOwnerLevels; ++level) {
        // The argument 1 asks for a reference, which release() below gives back. That call stands
        // before the null test of the cast, so both outcomes pay it back.
        ITreeNodeListOfObjects* parentNode = current->getParent(1);
        if (parentNode == nullptr) {
            return 0;
        }
        IElement3D<T>* parent = parentNode->findClassGUID(IElement3D<T>::getClassGUIDStatic())
                                    ? vek_physicsCast<IElement3D<T>>(parentNode)
                                    : nullptr;
        // The tree keeps the parent alive: the pointer is still compared.
        parentNode->release();
        if (parent == nullptr) {
            return 0;
        }
        if (parent == p_element) {
            return 1;
        }
        current = parent;
    }
    return 0;
}

}  // namespace

// The stage must not be null, as it is used untested. __PRETTY_FUNCTION__ is taken here and not in
// the helper, so that a warning names this method and its number type.
template <typename T>
ICollision3DAttribute<T>* PhysicsEngine3D::getGridStageCollision3D(IGridSceneStage3D<T>* p_stage, uint32_t p_index)
{
    return stageAttributeAt<ICollision3DAttribute<T>>(p_stage->getCollisionAttributes(), p_index,
                                                      "Physics attribute for collisions is not Collision3DAttribute",
                                                      __PRETTY_FUNCTION__);
}

template <typename T>
IRigidBody3DAttribute<T>* PhysicsEngine3D::getGridStageRigidBody3D(IGridSceneStage3D<T>* p_stage, uint32_t p_index)
{
    return stageAttributeAt<IRigidBody3DAttribute<T>>(
        p_stage->getRigidBodyAttributes(), p_index, "Physics attribute for rigid bodies is not RigidBody3DAttribute",
        __PRETTY_FUNCTION__);
}

// Hands one contact between two elements to the callback of number type T and returns its answer
// unchanged. The normal and depth are passed as given, and A and B keep their order.
template <typename T>
bool_t PhysicsEngine3D::callElementCollisionCallback(IElement3D<T>* p_ownerA, IElement3D<T>* p_elementA,
                                                     ICollision3DAttribute<T>* p_collisionA,
                                                     IRigidBody3DAttribute<T>* p_rigidBodyA, IElement3D<T>* p_ownerB,
                                                     IElement3D<T>* p_elementB, ICollision3DAttribute<T>* p_collisionB,
                                                     IRigidBody3DAttribute<T>* p_rigidBodyB,
                                                     const Vector3<T>& p_normal, T p_depth)
{
    ElementCollisionCallback<T> callback;
    // The branch is chosen at compile time because the two members take different argument types:
    // the assignment for the other number type would not compile.
    if constexpr (sizeof(T) == sizeof(float)) {
        callback = m_elementCollisionCallbackFloat;
    } else {
        callback = m_elementCollisionCallbackDouble;
    }
    // Without a callback the answer is 1, the same as from a callback that returns 1, so the
    // caller needs no separate case.
    if (callback == nullptr) {
        return 1;
    }
    return callback(p_ownerA, p_elementA, p_collisionA, p_rigidBodyA, p_ownerB, p_elementB, p_collisionB,
                    p_rigidBodyB, p_normal, p_depth);
}

// The counterpart for a body against a stage surface: the stage and the cell, surface and part
// numbers stand where the second owner and element would. The callback is picked by T and defaults
// to 1 in the same way.
template <typename T>
bool_t PhysicsEngine3D::callGridStageCollisionCallback(IElement3D<T>* p_owner, IElement3D<T>* p_element,
                                                       ICollision3DAttribute<T>* p_collision,
                                                       IRigidBody3DAttribute<T>* p_rigidBody,
                                                       IGridSceneStage3D<T>* p_stage,
                                                       ICollision3DAttribute<T>* p_surfaceCollision,
                                                       IRigidBody3DAttribute<T>* p_surfaceRigidBody, uint32_t p_cell,
                                                       uint32_t p_surface, uint32_t p_part,
                                                       const Vector3<T>& p_normal, T p_depth)
{
    GridStageCollisionCallback<T> callback;
    if constexpr (sizeof(T) == sizeof(float)) {
        callback = m_gridStageCollisionCallbackFloat;
    } else {
        callback = m_gridStageCollisionCallbackDouble;
    }
    if (callback == nullptr) {
        return 1;
    }
    return callback(p_owner, p_element, p_collision, p_rigidBody, p_stage, p_surfaceCollision, p_surfaceRigidBody,
                    p_cell, p_surface, p_part, p_normal, p_depth);
}

// Shifts the shapes of p_element and of its descendants after the element has moved, so that later
// tests in the pass see the new place. Pair bounds are not touched here: a caller that keeps them
// must use the overload below, or their middles go stale.
template <typename T>
void PhysicsEngine3D::translateElementPrimitives(Array<PhysicsCollisionPrimitive3D<T>>& p_primitives,
                                                 IElement3D<T>* p_element, const Vector3<T>& p_offset)
{
    if (p_element == nullptr) {
        return;
    }
    // An element without children is nobody's ancestor: only its own
    // records move, and no parent walk is needed.
    const IListOfObjects* children = p_element->getNodes();
    const bool_t leaf = children == nullptr || children->isEmpty();
    PhysicsCollisionPrimitive3D<T>* records = p_primitives.getData();
    for (size_t index = 0; index < p_primitives.getSize(); ++index) {
        PhysicsCollisionPrimitive3D<T>& record = records[index];
        // The owner decides, not the element with the shape: if body A carries shape element B,
        // moving B alone leaves the record in place. The null test must precede ownsPrimitive,
        // which calls getParent on the owner.
        if (record.active == 0 || record.owner == nullptr ||
            (leaf ? record.owner != p_element : !ownsPrimitive(record.owner, p_element))) {
            continue;
        }
        // Both points move even for a sphere, whose two ends must stay equal: a centre (1, 2, 3)
        // moved by (0, 0.5, 0) gives (1, 2.5, 3) twice. The radius is unaffected by a shift.
        record.pointA += p_offset;
        record.pointB += p_offset;
        // Hull faces refer to points by index, so the points are shifted in place and keep their
        // order and count.
        Vector3<T>* points = record.points.getData();
        for (size_t point = 0; point < record.points.getSize(); ++point) {
            points[point] += p_offset;
        }
    }
}

// Moves the same records as the overload above and also keeps p_bounds in step. p_bounds must run
// parallel to p_primitives, with an entry for each record. p_record is only a hint to where the
// element's record lies; an index at or past the count means a full scan.
template <typename T>
void PhysicsEngine3D::translateElementPrimitives(Array<PhysicsCollisionPrimitive3D<T>>& p_primitives,
                                                 PhysicsPairBound3D<T>* p_bounds, IElement3D<T>* p_element,
                                                 const Vector3<T>& p_offset, size_t p_record)
{
    if (p_element == nullptr) {
        return;
    }
    PhysicsCollisionPrimitive3D<T>* records = p_primitives.getData();
    const size_t count = p_primitives.getSize();
    const IListOfObjects* children = p_element->getNodes();
    // Records of descendants have other owners, so comparing the bounds' owners would miss them.
    // The overload with the ancestor walk moves them instead.
    if (children != nullptr && !children->isEmpty()) {
        translateElementPrimitives(p_primitives, p_element, p_offset);
        for (size_t index = 0; index < count; ++index) {
            // Which records moved is not reported back, so each middle is taken again. For a
            // record that did not move, the same ends give the same middle.
            p_bounds[index].middle = (records[index].pointA + records[index].pointB) * T(0.5);
        }
        return;
    }
    // The bounds' owners and flags are the records' own, side by side.
    size_t first = 0;
    size_t end = count;
    // When the hinted record is the only active one of this owner, the scan shrinks to it:
    // p_record 5 gives the range 5 to 6, end excluded. The index is checked before p_bounds is
    // read, and the owner is compared because the hint may name another body's record. The full
    // scan would move the same record, only more slowly.
    if (m_moveSoleRecords && p_record < count && p_bounds[p_record].soleOwner != 0 &&
        p_bounds[p_record].owner == p_element) {
        first = p_record;
        end = p_record + 1;
    }
    for (size_t index = first; index < end; ++index) {
        // The small bounds are read first, so a large record is loaded only when it has to move.
        if (p_bounds[index].owner != p_element || p_bounds[index].active == 0) {
            continue;
        }
        PhysicsCollisionPrimitive3D<T>& record = records[index];
        record.pointA += p_offset;
        record.pointB += p_offset;
        Vector3<T>* points = record.points.getData();
        for (size_t point = 0; point < record.points.getSize(); ++point) {
            points[point] += p_offset;
        }
        // Taken from the moved ends rather than shifted by p_offset, so rounding cannot let it
        // drift from them: ends (0, 0, 0) and (0, 2, 0) give (0, 1, 0). The reach stays as it is,
        // since a shift changes no size.
        p_bounds[index].middle = (record.pointA + record.pointB) * T(0.5);
    }
}

// The templates are defined in this source file, so other sources can link only to the instances
// listed here. A new template method, or a changed signature, needs its line in this list.
#define VEK_PHYSICS_COLLISION_SUPPORT_INSTANCES(T)                                                                   \
    template ICollision3DAttribute<T>* PhysicsEngine3D::getGridStageCollision3D(IGridSceneStage3D<T>*, uint32_t);   \
    template IRigidBody3DAttribute<T>* PhysicsEngine3D::getGridStageRigidBody3D(IGridSceneStage3D<T>*, uint32_t);   \
    template bool_t PhysicsEngine3D::callElementCollisionCallback(                                                   \
        IElement3D<T>*, IElement3D<T>*, ICollision3DAttribute<T>*, IRigidBody3DAttribute<T>*, IElement3D<T>*,        \
        IElement3D<T>*, ICollision3DAttribute<T>*, IRigidBody3DAttribute<T>*, const Vector3<T>&, T);                 \
    template bool_t PhysicsEngine3D::callGridStageCollisionCallback(                                                 \
        IElement3D<T>*, IElement3D<T>*, ICollision3DAttribute<T>*, IRigidBody3DAttribute<T>*, IGridSceneStage3D<T>*, \
        ICollision3DAttribute<T>*, IRigidBody3DAttribute<T>*, uint32_t, uint32_t, uint32_t, const Vector3<T>&, T);   \
    template void PhysicsEngine3D::translateElementPrimitives(Array<PhysicsCollisionPrimitive3D<T>>&,               \
                                                              IElement3D<T>*, const Vector3<T>&);                   \
    template void PhysicsEngine3D::translateElementPrimitives(Array<PhysicsCollisionPrimitive3D<T>>&,               \
                                                              PhysicsPairBound3D<T>*, IElement3D<T>*,               \
                                                              const Vector3<T>&, size_t);

// Number types other than these two would compile against the declarations but fail to link.
VEK_PHYSICS_COLLISION_SUPPORT_INSTANCES(float)
VEK_PHYSICS_COLLISION_SUPPORT_INSTANCES(double)

#undef VEK_PHYSICS_COLLISION_SUPPORT_INSTANCES

}  // namespace vek
