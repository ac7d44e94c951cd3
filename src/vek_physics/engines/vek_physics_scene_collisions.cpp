// The collision pass of the 3D physics engine: one primitive per unfolded
// sphere, capsule or polygon hull with a collision attribute, then up to
// four passes of grid-stage contacts and pair contacts, each resolved at
// once, then the additional friction.
#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/elements/vek_i_element_3d.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/object/vek_create_registered_object.h"
#include "vek_common/scenes/vek_i_grid_scene_stage_3d.h"
#include "vek_common/scenes/vek_i_scene_3d.h"
#include "vek_common/shapes/vek_i_capsule_element_3d.h"
#include "vek_common/shapes/vek_i_polygon_hull_element_3d.h"
#include "vek_common/shapes/vek_i_sphere_element_3d.h"
#include "vek_physics/engines/vek_physics_contact_math.h"
#include "vek_physics/engines/vek_physics_casts.h"
#include "vek_physics/engines/vek_physics_engine_3d.h"
#include "vek_physics/engines/vek_physics_pair_scan.h"

#include <algorithm>
#include <functional>

namespace vek {

namespace {

// The number of passes one call runs at most.
constexpr uint32_t kCollisionPasses = 4;

// p_node as a 3D element of T, or null; the reference stays with the caller.
template <typename T>
IElement3D<T>* asElement3D(ITreeNodeListOfObjects* p_node)
{
    // The class is asked for before the cast, so a node of another kind gives null rather than a
    // wrongly typed pointer. No reference is added or dropped on either way out, which lets
    // findCollisionOwner release the node itself when this gives null.
    if (p_node == nullptr || !p_node->findClassGUID(VEK_ELEMENT_3D_CLASS_GUID)) {
        return nullptr;
    }
    return vek_physicsCast<IElement3D<T>>(p_node);
}

// The body that carries p_element's collision attribute p_collision, with a
// reference added, or null (nothing held).
template <typename T>
IElement3D<T>* findCollisionOwner(const UnfoldedElement3DMetadata<T>& p_entry,
                                  ICollision3DAttribute<T>* p_collision)
{
    // An instance in the entry takes precedence: it is the owner whatever the attribute's event
    // parent says. The reference added here matches the one the climb below hands over, so the
    // caller releases the owner in the same way in each case.
    if (p_entry.m_instance != nullptr) {
        p_entry.m_instance->addRef();
        return p_entry.m_instance;
    }
    // The number of parents to climb from the element: 0 makes the element its own owner, 1 asks
    // for its parent, 2 for its grandparent.
    const uint32_t levels = p_collision->getEventParent();
    if (levels == 0) {
        p_entry.m_element->addRef();
        return p_entry.m_element;
    }
    // This pointer comes with a reference held. Each path below either releases it or passes it on
    // to the caller as the returned owner.
    ITreeNodeListOfObjects* ancestor = p_entry.m_element->getParent(levels);
    if (ancestor == nullptr) {
        return nullptr;
    }
    if (ancestor->findClassGUID(VEK_MULTI_ASPECT_ELEMENT_3D_CLASS_GUID)) {
        // The aspect stands for its parent.
        ITreeNodeListOfObjects* parent = ancestor->getParent(1);
        // The aspect is let go only after its parent has been fetched from it, and before the null
        // test, so a missing parent leaves nothing held.
        ancestor->release();
        if (parent == nullptr) {
            return nullptr;
        }
        ancestor = parent;
    }
    IElement3D<T>* owner = asElement3D<T>(ancestor);
    if (owner == nullptr) {
        // The cast passed no reference on, so the ancestor is released here to keep the promise
        // that a null answer holds nothing.
        ancestor->release();
    }
    return owner;
}

// Physics attribute 1 of p_element as a rigid body of T; p_wrongClass set
// when one is there of another class.
template <typename T>
IRigidBody3DAttribute<T>* rigidBodyOf(IElement3D<T>* p_element, bool& p_wrongClass)
{
    // Slot 1 holds the rigid body. When the slot is empty, p_wrongClass keeps the value the caller
    // gave it, so the caller has to set it to false first; null with false then means that there
    // is simply no body.
    IPhysicsAttribute* attribute = p_element->getPhysicsAttribute(1);
    if (attribute == nullptr) {
        return nullptr;
    }
    IRigidBody3DAttribute<T>* body = attribute->getClassGUID() == VEK_RIGID_BODY_3D_ATTRIBUTE_CLASS_GUID
                                         ? vek_physicsCast<IRigidBody3DAttribute<T>>(attribute)
                                         : nullptr;
    p_wrongClass = body == nullptr;
    return body;
}

// The world geometry of a sphere or capsule of radius p_radius and axis
// height p_height (0 for a sphere) under p_matrix.
template <typename T>
void placeRoundShape(PhysicsCollisionPrimitive3D<T>& p_record, const Matrix4x4<T>& p_matrix, T p_radius, T p_height)
{
    // The shape lies along its local y axis. For radius 1 and height 4 the local ends are (0, -2,
    // 0) and (0, 2, 0) and the rim point is (1, 2, 0); a matrix that scales by 3 puts the ends 12
    // apart and makes the radius 3. With height 0 both ends fall on the sphere's centre. The
    // radius is measured after the transform, along the image of local x, so translation and
    // rotation leave it alone.
    const T half = p_height / 2;
    p_record.pointA = p_matrix * Vector3<T>(0, -half, 0);
    p_record.pointB = p_matrix * Vector3<T>(0, half, 0);
    const Vector3<T> rim = p_matrix * Vector3<T>(p_radius, half, 0);
    p_record.radius = (rim - p_record.pointB).getLength();
}

// Marks the active records whose owner no other active record has.
template <typename T>
void markSoleOwners(Array<PhysicsOwnerSlot3D<T>>& p_order, PhysicsPairBound3D<T>* p_bounds, size_t p_count)
{
    // Without room for the slots the marks stay as the caller left them; updateSceneCollisions has
    // set them all to 0 by then, so no record is wrongly taken for a sole one.
    if (!p_order.resize(p_count)) {
        return;
    }
    PhysicsOwnerSlot3D<T>* slots = p_order.getData();
    size_t used = 0;
    for (size_t index = 0; index < p_count; ++index) {
        if (p_bounds[index].active != 0 && p_bounds[index].owner != nullptr) {
            slots[used++] = {p_bounds[index].owner, index};
        }
    }
    // Sorting by owner puts equal owners next to each other, so the loop below needs to look at
    // the two neighbours alone instead of at all pairs. std::less is used because it gives
    // pointers to unrelated objects a total order, which the plain operator does not promise.
    std::sort(slots, slots + used, [](const PhysicsOwnerSlot3D<T>& p_a, const PhysicsOwnerSlot3D<T>& p_b) {
        return std::less<IElement3D<T>*>()(p_a.owner, p_b.owner);
    });
    for (size_t slot = 0; slot < used; ++slot) {
        // With the owners A, B, A the sorted slots are A, A, B: the first two each have an equal
        // neighbour and get 0, and B gets 1. The slot's index leads back to the record's place
        // before the sort.
        const bool sameAsBefore = slot > 0 && slots[slot - 1].owner == slots[slot].owner;
        const bool sameAsNext = slot + 1 < used && slots[slot + 1].owner == slots[slot].owner;
        p_bounds[slots[slot].index].soleOwner = sameAsBefore || sameAsNext ? 0 : 1;
    }
}

}  // namespace

// Fills p_record from one unfolded entry and returns 1, or returns 0 and leaves the record
// inactive. On success the record keeps the reference to the owner that findCollisionOwner took,
// and updateSceneCollisions gives it back at the end of the call. The record has to be reset
// beforehand, because the early returns do not touch it.
template <typename T>
bool_t PhysicsEngine3D::buildCollisionPrimitive(const UnfoldedElement3DMetadata<T>& p_entry,
                                                PhysicsCollisionPrimitive3D<T>& p_record)
{
    VEK_ASSERT(p_entry.m_element != NULL);
    IElement3D<T>* element = p_entry.m_element;
    // Slot 2 holds the collision attribute. An element without one is no collider and is passed
    // over without a log line.
    IPhysicsAttribute* attribute = element->getPhysicsAttribute(2);
    if (attribute == nullptr) {
        return 0;
    }
    ICollision3DAttribute<T>* collision = attribute->getClassGUID() == VEK_COLLISION_3D_ATTRIBUTE_CLASS_GUID
                                              ? vek_physicsCast<ICollision3DAttribute<T>>(attribute)
                                              : nullptr;
    if (collision == nullptr) {
        VEK_LOG_WARN("Physics attribute for collision is not Collision3DAttribute");
        return 0;
    }
    // From here on a reference to the owner is held, so each failing path below has to release it.
    IElement3D<T>* owner = findCollisionOwner(p_entry, collision);
    if (owner == nullptr) {
        return 0;
    }
    bool wrongClass = false;
    // The element's own rigid body goes first when another body owns the element, and the owner's
    // is the fallback. An attribute of the wrong class on the element stops the search, so the
    // fallback does not hide it. When the element is its own owner it is asked just once. Finding
    // no body at all is no failure: the primitive then gives contacts that are reported but not
    // resolved.
    IRigidBody3DAttribute<T>* rigidBody = owner != element ? rigidBodyOf(element, wrongClass) : nullptr;
    if (rigidBody == nullptr && !wrongClass) {
        rigidBody = rigidBodyOf(owner, wrongClass);
    }
    if (wrongClass) {
        VEK_LOG_WARN("Physics attribute for rigid bodies is not RigidBody3DAttribute");
        owner->release();
        return 0;
    }
    const GUID_t& elementClass = element->getClassGUID();
    const Matrix4x4<T>& matrix = p_entry.m_matrix;
    // Stays false for an element of any other class and for a shape that cannot be read, which
    // sends both to the shared clean-up below.
    bool placed = false;
    if (elementClass == VEK_SPHERE_ELEMENT_3D_CLASS_GUID) {
        p_record.kind = VEK_PHYSICS_PRIMITIVE_SPHERE;
        ISphereElement3D<T>* sphere = vek_physicsCast<ISphereElement3D<T>>(element);
        const Sphere<T>* shape = sphere != nullptr ? sphere->getSphere() : nullptr;
        if (shape != nullptr) {
            placeRoundShape(p_record, matrix, shape->radius, T(0));
            placed = true;
        }
    } else if (elementClass == VEK_CAPSULE_ELEMENT_3D_CLASS_GUID) {
        p_record.kind = VEK_PHYSICS_PRIMITIVE_CAPSULE;
        ICapsuleElement3D<T>* capsule = vek_physicsCast<ICapsuleElement3D<T>>(element);
        const Capsule<T>* shape = capsule != nullptr ? capsule->getCapsule() : nullptr;
        if (shape != nullptr) {
            placeRoundShape(p_record, matrix, shape->radius, shape->height);
            placed = true;
        }
    } else if (elementClass == VEK_POLYGON_HULL_ELEMENT_3D_CLASS_GUID) {
        p_record.kind = VEK_PHYSICS_PRIMITIVE_POLYGON_HULL;
        IPolygonHullElement3D<T>* hullElement = vek_physicsCast<IPolygonHullElement3D<T>>(element);
        const PolygonHull3D<T>* hull = hullElement != nullptr ? hullElement->getPolygonHull3D() : nullptr;
        // The test for an empty hull comes first, so the transformed points are asked for only
        // when there are some.
        const Array<Vector3<T>>* world =
            hull != nullptr && !hull->points.isEmpty() ? hullElement->getTransformedPoints(matrix) : nullptr;
        if (world != nullptr) {
            p_record.polygonHull = hull;
            p_record.points.clear();
            if (p_record.points.resize(world->getSize())) {
                for (size_t index = 0; index < world->getSize(); ++index) {
                    // The points are copied, so the record has its own world points, the ones
                    // collidePrimitivePair hands to the detector along with the hull.
                    p_record.points.getData()[index] = world->m_data[index];
                }
                placed = true;
            }
        }
    }
    // A body whose place, size or speed is not a number takes part in no
    // contact: it would carry the non-number into every body it touched.
    if (placed && p_record.kind != VEK_PHYSICS_PRIMITIVE_POLYGON_HULL &&
        !(vek_physicsIsFinite(p_record.pointA) && vek_physicsIsFinite(p_record.pointB) &&
          std::isfinite(p_record.radius))) {
        placed = false;
    }
    if (placed && rigidBody != nullptr && !vek_physicsIsFinite(rigidBody->getLinearSpeed())) {
        placed = false;
    }
    if (!placed) {
        // The one clean-up for everything that failed after the owner was found. The record's
        // owner is still null at this point, so the release loop at the end of
        // updateSceneCollisions does not drop the same reference twice.
        owner->release();
        p_record.polygonHull = nullptr;
        p_record.points.clear();
        return 0;
    }
    p_record.element = element;
    p_record.owner = owner;
    // The transform is the owner's and not the element's: a contact on one part pushes the whole
    // body.
    p_record.transform = &owner->getMutableTransform();
    p_record.collisionAttribute = collision;
    p_record.rigidBodyAttribute = rigidBody;
    p_record.active = 1;
    return 1;
}

// Returns 1 when the contact was resolved between two rigid bodies of which at least one has an
// inverse mass above zero, even if it was too shallow to move them and they were already
// separating. No contact, a refusing callback, a missing rigid body and two bodies of zero inverse
// mass all give 0. The caller runs another pass as long as some pair gives 1.
template <typename T>
bool_t PhysicsEngine3D::collidePrimitivePair(Array<PhysicsCollisionPrimitive3D<T>>& p_primitives, size_t p_a,
                                             size_t p_b, ICollisionDetector<T>* p_detector,
                                             PhysicsPairBound3D<T>* p_bounds)
{
    PhysicsCollisionPrimitive3D<T>& a = p_primitives.getData()[p_a];
    PhysicsCollisionPrimitive3D<T>& b = p_primitives.getData()[p_b];
    // Round shapes surely apart are not worth the detector's closest points.
    if (a.kind != VEK_PHYSICS_PRIMITIVE_POLYGON_HULL && b.kind != VEK_PHYSICS_PRIMITIVE_POLYGON_HULL &&
        vek_physicsCapsulesSurelyApart((a.pointA + a.pointB) * T(0.5), p_bounds[p_a].reach,
                                       (b.pointA + b.pointB) * T(0.5), p_bounds[p_b].reach)) {
        return 0;
    }
    IRigidBody3DAttribute<T>* ra = a.rigidBodyAttribute;
    IRigidBody3DAttribute<T>* rb = b.rigidBodyAttribute;
    if (ra != nullptr && rb != nullptr) {
        const uint32_t group = ra->getExclusionGroup();
        // Group 0 means no group: two bodies of group 3 pass through each other, while two of
        // group 0, or one of 3 and one of 4, still collide. A primitive without a rigid body is
        // not subject to this.
        if (group != 0 && group == rb->getExclusionGroup()) {
            return 0;
        }
    }
    Vector3<T> normal(0, 0, 0);
    T depth = 0;
    bool_t hit = 0;
    const bool aHull = a.kind == VEK_PHYSICS_PRIMITIVE_POLYGON_HULL;
    const bool bHull = b.kind == VEK_PHYSICS_PRIMITIVE_POLYGON_HULL;
    if (aHull && bHull) {
        // Two hulls give no contact; a hull meets spheres and capsules alone.
        return 0;
    }
    if (bHull) {
        if (b.polygonHull == nullptr) {
            return 0;
        }
        hit = a.kind == VEK_PHYSICS_PRIMITIVE_SPHERE
                  ? p_detector->collideSphereWithPolygonHull3D(a.pointA, *b.polygonHull, &b.points, a.radius, &normal,
                                                               &depth)
                  : p_detector->collideCapsuleWithPolygonHull3D(a.pointA, a.pointB, *b.polygonHull, &b.points,
                                                                a.radius, &normal, &depth);
    } else if (aHull) {
        if (a.polygonHull == nullptr) {
            return 0;
        }
        hit = b.kind == VEK_PHYSICS_PRIMITIVE_SPHERE
                  ? p_detector->collideSphereWithPolygonHull3D(b.pointA, *a.polygonHull, &a.points, b.radius, &normal,
                                                               &depth)
                  : p_detector->collideCapsuleWithPolygonHull3D(b.pointA, b.pointB, *a.polygonHull, &a.points,
                                                                b.radius, &normal, &depth);
        // The detector takes the round shape first, which here is b. Turning the normal round
        // brings it back to the direction the rest of the method counts on, from a towards b.
        normal *= T(-1);
    } else if (a.kind == VEK_PHYSICS_PRIMITIVE_SPHERE && b.kind == VEK_PHYSICS_PRIMITIVE_SPHERE) {
        hit = p_detector->collideSphereWithSphere(a.pointA, b.pointA, a.radius, b.radius, &normal, &depth);
    } else {
        // A sphere is the capsule whose two ends are its centre.
        const Vector3<T>& endA = a.kind == VEK_PHYSICS_PRIMITIVE_SPHERE ? a.pointA : a.pointB;
        const Vector3<T>& endB = b.kind == VEK_PHYSICS_PRIMITIVE_SPHERE ? b.pointA : b.pointB;
        hit = p_detector->collideCapsuleWithCapsule(a.pointA, endA, b.pointA, endB, a.radius, b.radius, &normal,
                                                    &depth);
    }
    // A degenerate hull can give a contact that is not a number: no callback
    // sees it and no body takes it.
    if (!hit || !vek_physicsIsFinite(normal) || !std::isfinite(depth)) {
        return 0;
    }
    // The callback comes before the rigid bodies are looked at, so contacts of elements without
    // one are reported as well. An answer of 0 leaves positions and speeds as they are.
    if (!callElementCollisionCallback<T>(a.owner, a.element, a.collisionAttribute, ra, b.owner, b.element,
                                         b.collisionAttribute, rb, normal, depth)) {
        return 0;
    }
    if (ra == nullptr || rb == nullptr) {
        return 0;
    }
    const T invA = vek_physicsInverseMass(*ra);
    const T invB = vek_physicsInverseMass(*rb);
    const T sum = invA + invB;
    // Neither body can be moved, and the divisions by the sum below would have no meaning.
    if (sum == 0) {
        return 0;
    }
    const T slop = static_cast<T>(kPhysicsContactSlop);
    if (depth > slop) {
        // Only the depth beyond the slop is taken out, shared by inverse mass. With 0.4 beyond it
        // and inverse masses 1 and 3 the sum is 4 and the correction 0.1 long: a goes back by 0.1,
        // b goes forward by 0.3, and together they make up the 0.4.
        const Vector3<T> correction = normal * ((depth - slop) / sum);
        const Vector3<T> moveA = correction * -invA;
        const Vector3<T> moveB = correction * invB;
        a.transform->position += moveA;
        b.transform->position += moveB;
        // Both records are read again from the array: the moves go through
        // every record of each owner.
        IElement3D<T>* ownerA = a.owner;
        IElement3D<T>* ownerB = b.owner;
        // The transforms have moved but the records hold world points, so these have to follow at
        // once for later pairs of the same pass to see the new places.
        translateElementPrimitives(p_primitives, p_bounds, ownerA, moveA, p_a);
        translateElementPrimitives(p_primitives, p_bounds, ownerB, moveB, p_b);
    }
    Vector3<T> speedA = ra->getLinearSpeed();
    Vector3<T> speedB = rb->getLinearSpeed();
    // The speed of b relative to a along the normal: negative when they close in, positive when
    // they already separate, in which case the speeds are left alone.
    const T approach = (speedB - speedA).dotProduct(normal);
    if (approach <= 0) {
        const T restitution = vek_physicsCombinedRestitution(vek_physicsCombineMode(*ra, *rb),
                                                             ra->getRestitutionFactor(), rb->getRestitutionFactor(), T(1));
        // With inverse masses 1 and 1, a restitution of 0.5 and an approach of -4, j is 1.5 * 4 /
        // 2 = 3. Then a loses 3 and b gains 3 along the normal, and the approach goes from -4 to
        // 2, half the speed in the other direction.
        const T j = -(1 + restitution) * approach / sum;
        speedA -= normal * (j * invA);
        speedB += normal * (j * invB);
        // Taken after the normal impulse, so friction works on the speeds the bounce has left.
        // Like j, the friction impulse goes to the two bodies with opposite signs, each scaled by
        // its inverse mass.
        const Vector3<T> relative = speedB - speedA;
        Vector3<T> tangent;
        if (vek_physicsContactTangent(relative, normal, tangent)) {
            const T mu = vek_physicsPairFriction(ra->getFrictionCoefficient(), rb->getFrictionCoefficient());
            const T jt = vek_physicsFrictionImpulse(relative, tangent, sum, mu, j);
            speedA -= tangent * (jt * invA);
            speedB += tangent * (jt * invB);
        }
        // The limits are applied after the new speeds are stored, since they work on what the body
        // holds.
        ra->setLinearSpeed(speedA);
        rb->setLinearSpeed(speedB);
        ra->limitLinearSpeedAndAcceleration();
        rb->limitLinearSpeedAndAcceleration();
    }
    return 1;
}

// Returns 1 when all the allowed passes still resolved something, and 0 once a pass found nothing
// more to do. The unfolded matrices are read once, while the primitives are built; from then on
// the records are kept up to date by translating them along with their owners' transforms.
template <typename T>
bool_t PhysicsEngine3D::updateSceneCollisions(IScene3D<T>* p_scene)
{
    // A reference to the engine's own slot, so the detector made on the first call for this
    // precision serves the later ones. The type name picks the registered class that fits T.
    ICollisionDetector<T>*& held = this->template collisionDetector<T>();
    if (held == nullptr) {
        static const String s_typeName(sizeof(T) == sizeof(float) ? "float" : "double");
        held = vek_createRegisteredObject<ICollisionDetector<T>>(s_typeName);
    }
    ICollisionDetector<T>* collisionDetector = held;
    VEK_ASSERT(collisionDetector != NULL);

    const UnfoldedScene3DData<T>& data = p_scene->getScene3DReserved()->getUnfoldedData();
    const size_t count = data.m_elements.getSize();
    // The engine's kept arrays; a pass that a callback runs inside this one
    // has arrays of its own.
    PhysicsCollisionPassArrays3D<T>& kept = this->template collisionPassArrays<T>();
    PhysicsCollisionPassArrays3D<T> nested;
    // A nested pass sets the mark on its own local arrays, so the outer pass's mark and the
    // records it is walking through stay untouched.
    PhysicsCollisionPassArrays3D<T>& arrays = kept.inUse ? nested : kept;
    arrays.inUse = true;
    Array<PhysicsCollisionPrimitive3D<T>>& primitives = arrays.primitives;
    primitives.resize(count);
    PhysicsCollisionPrimitive3D<T>* records = primitives.getData();
    for (size_t index = 0; index < count; ++index) {
        // Kept slots hold the last pass's records.
        records[index].active = 0;
        // A record that is never filled counts as a sphere of reach 0 at the origin. It may
        // therefore pass through the round tests, and it is its active flag that keeps it out of
        // the contacts.
        records[index].kind = VEK_PHYSICS_PRIMITIVE_SPHERE;
        records[index].element = nullptr;
        records[index].owner = nullptr;
        records[index].transform = nullptr;
        records[index].collisionAttribute = nullptr;
        records[index].rigidBodyAttribute = nullptr;
        records[index].polygonHull = nullptr;
        records[index].pointA = Vector3<T>();
        records[index].pointB = Vector3<T>();
        records[index].radius = 0;
        records[index].points.clear();
        const UnfoldedElement3DMetadata<T>& entry = data.m_elements.m_data[index];
        if (entry.m_kind == VEK_UNFOLDED_3D_ELEMENT || entry.m_kind == VEK_UNFOLDED_3D_LOOP_COPY) {
            buildCollisionPrimitive(entry, records[index]);
        }
    }

    // What the pair loop reads of every record, side by side: the reach of
    // every round shape around its axis's middle, which moves with it (the
    // moves of the records keep their middles).
    arrays.stageLookups = GridStageLookups3D<T>();
    // A record's answers are kept by the bits of every input, whichever body
    // the record holds now; only slots new to the array start empty.
    Array<PhysicsQuadContactMemo3D<T>>& quadMemos = arrays.quadMemos;
    const size_t keptMemos = m_keepQuadAnswersBetweenCalls ? quadMemos.getSize() : 0;
    quadMemos.resize(count);
    // With answers kept, 5 old slots and a count of 8, slots 5 to 7 are cleared and 0 to 4 keep
    // theirs. Without keeping, the loop starts at 0 and clears them all.
    for (size_t index = keptMemos; index < quadMemos.getSize(); ++index) {
        quadMemos.getData()[index].used = 0;
        quadMemos.getData()[index].next = 0;
        quadMemos.getData()[index].start = 0;
    }
    Array<PhysicsPairBound3D<T>>& bounds = arrays.bounds;
    bounds.resize(count);
    PhysicsPairBound3D<T>* bound = bounds.getData();
    for (size_t index = 0; index < count; ++index) {
        bound[index].middle = (records[index].pointA + records[index].pointB) * T(0.5);
    }
    for (size_t index = 0; index < count; ++index) {
        bound[index].reach = records[index].active != 0
                                 ? vek_physicsCapsuleReach(records[index].pointA, records[index].pointB,
                                                           records[index].radius)
                                 : T(0);
        bound[index].owner = records[index].owner;
        bound[index].active = records[index].active;
        bound[index].round = records[index].kind != VEK_PHYSICS_PRIMITIVE_POLYGON_HULL ? 1 : 0;
        // The mark starts at 0, which is also what stays when m_moveSoleRecords is off.
        bound[index].soleOwner = 0;
    }
    if (m_moveSoleRecords) {
        markSoleOwners(arrays.ownerOrder, bound, count);
    }

    const IListOfObjects* stages = p_scene->getStages();
    bool_t result = 0;
    // The counter goes down at the end of the body, after a pass that resolved something. An empty
    // scene skips the loop and still gets the additional friction.
    for (uint32_t passesLeft = kCollisionPasses; count != 0;) {
        bool_t resolved = 0;
        for (size_t i = 0; i < count; ++i) {
            if (records[i].active == 0) {
                continue;
            }
            if (records[i].kind != VEK_PHYSICS_PRIMITIVE_POLYGON_HULL && stages != nullptr) {
                PhysicsWorkingCapsule3D<T> capsule;
                capsule.pointA = records[i].pointA;
                capsule.pointB = records[i].pointB;
                capsule.radius = records[i].radius;
                // The memo belongs to the slot of this record. It is left out when the switch is
                // off or when the memo array did not get its full size, so the index cannot run
                // past its end.
                capsule.quadMemo =
                    m_keepQuadAnswers && quadMemos.getSize() == count ? &quadMemos.getData()[i] : nullptr;
                capsule.stageLookups = &arrays.stageLookups;
                for (IListOfObjects::const_iterator it = stages->begin(); it != stages->end(); ++it) {
                    // A stored stage list may hold empty entries.
                    IObject* object = *it;
                    if (object == nullptr || !object->findClassGUID(VEK_GRID_SCENE_STAGE_3D_CLASS_GUID)) {
                        continue;
                    }
                    IGridSceneStage3D<T>* stage = vek_physicsCast<IGridSceneStage3D<T>>(object);
                    if (stage == nullptr) {
                        continue;
                    }
                    PhysicsCollisionPrimitive3D<T>& record = records[i];
                    // The stage contact moves the owner through its transform, so the place before
                    // the call is needed to work out how far all the records of that owner have to
                    // follow.
                    const Vector3<T> before = record.transform->position;
                    if (updateGridStageCollisions(record.owner, record.element, stage, capsule, collisionDetector,
                                                  record.transform, record.collisionAttribute,
                                                  record.rigidBodyAttribute)) {
                        translateElementPrimitives(primitives, bound, record.owner,
                                                   record.transform->position - before, i);
                        resolved = 1;
                    }
                }
            }
            // Owner, reach and round flag are read from this copy. The middle is not: a resolved
            // pair can move record i, so the tests below read it afresh from bound[i].
            const PhysicsPairBound3D<T> first = bound[i];
            for (size_t j = i + 1; j < count; ++j) {
                if (m_scanPairsByLanes && first.round != 0) {
                    // Past the records the test below surely skips; read
                    // again after every pair that may have moved some.
                    j = vek_physicsNextPairToTest(bound, i, j, count, first.reach);
                    if (j == count) {
                        break;
                    }
                }
                const PhysicsPairBound3D<T>& second = bound[j];
                // The scan does not look at the active flag, so an inactive record it stops at is
                // dropped here. Parts of the same owner do not collide with each other.
                if (second.active == 0 || second.owner == first.owner) {
                    continue;
                }
                // The test collidePrimitivePair starts with, on the side copy.
                if (first.round != 0 && second.round != 0 &&
                    vek_physicsCapsulesSurelyApart(bound[i].middle, first.reach, second.middle, second.reach)) {
                    continue;
                }
                if (collidePrimitivePair(primitives, i, j, collisionDetector, bound)) {
                    resolved = 1;
                }
            }
        }
        // Nothing was resolved, so another pass would start from the same places and speeds.
        if (!resolved) {
            break;
        }
        // Reaches 0 after the fourth pass that resolved something, which is the one way to a
        // result of 1.
        if (--passesLeft == 0) {
            result = 1;
            break;
        }
    }

    // Runs once per call, after the passes, so the contacts are resolved with speeds that this
    // friction has not yet slowed.
    applyAdditionalFriction(p_scene);

    // Gives back the references taken while the primitives were built. Slots that failed to build
    // have a null owner and are passed over. Clearing the pointer matters because the kept array
    // outlives this call.
    for (size_t index = 0; index < count; ++index) {
        if (records[index].owner != nullptr) {
            records[index].owner->release();
            records[index].owner = nullptr;
        }
    }
    // Frees the engine's arrays for the next call; it comes last, after the final use of the
    // records.
    arrays.inUse = false;
    return result;
}

// The template's body is in this source file, so other sources can link to these two precisions
// only; instantiating them also brings in the helpers they call here.
template bool_t PhysicsEngine3D::updateSceneCollisions(IScene3D<float>*);
template bool_t PhysicsEngine3D::updateSceneCollisions(IScene3D<double>*);

}  // namespace vek
