/*
 * Implements the collision detector interface by handing each test to the function of the same
 * name in the collision namespace. The result goes into a local contact or segment hit, and only a
 * hit is copied out through the caller's pointers, so a miss leaves the outputs untouched. The
 * tests read nothing from the object, so their answers depend on the arguments alone. The member
 * definitions are visible only here, which is why the instances for both number types are made at
 * the end.
 */
#include "vek_geometry/collision/vek_collision_detector.h"

#include "vek_common/math/vek_number_class_identity.h"
#include "vek_geometry/collision/vek_collision_queries.h"

namespace vek {

namespace {

template <typename T>
class CollisionDetectorPart final : public StepsClassPart<CollisionDetector<T>, CollisionDetectorReserved<T>> {
public:
    using StepsClassPart<CollisionDetector<T>, CollisionDetectorReserved<T>>::StepsClassPart;
};

// The outputs of a contact, each through its pointer when that is not null.
template <typename T>
bool_t writeContact(const collision::Contact<T>& p_contact, Vector3<T>* p_normal, T* p_depth)
{
    if (p_normal != nullptr) {
        *p_normal = p_contact.normal;
    }
    if (p_depth != nullptr) {
        *p_depth = p_contact.depth;
    }
    // The constant 1 lets the call stand on the right of && without changing the answer of the
    // test on its left.
    return 1;
}

template <typename T>
bool_t writeSegmentHit(const collision::SegmentHit<T>& p_hit, Vector3<T>* p_point, Vector3<T>* p_normal,
                       T* p_parameter)
{
    // Each output is optional on its own: a caller that wants only the parameter passes null for
    // the point and the normal.
    if (p_point != nullptr) {
        *p_point = p_hit.point;
    }
    if (p_normal != nullptr) {
        *p_normal = p_hit.normal;
    }
    if (p_parameter != nullptr) {
        *p_parameter = p_hit.parameter;
    }
    return 1;
}

}  // namespace

template <typename T>
CollisionDetector<T>::CollisionDetector() : WObject(), m_reservedCollisionDetector(nullptr)
{
    WObject::initObjectInterface();
    m_reservedCollisionDetector = new CollisionDetectorPart<T>(this);
    init_Backwards();
}

template <typename T>
CollisionDetector<T>::~CollisionDetector()
{
    release_Backwards();
    m_reservedCollisionDetector->destroy();
}

template <typename T>
const String& CollisionDetector<T>::getClassName() const
{
    // The typed null pointer only carries the type, so the name depends on T and not on the
    // object.
    return vek_getVariableTypeName(static_cast<const ICollisionDetector<T>*>(nullptr));
}

VEK_DEFINE_NUMBER_CLASS_GUID_IDENTITY(CollisionDetector, WObject, ICollisionDetector, VEK_COLLISION_DETECTOR_CLASS_GUID)
VEK_DEFINE_NUMBER_CLASS_TYPE(CollisionDetector)

template <typename T>
void CollisionDetector<T>::init_Backwards()
{
}

template <typename T>
void CollisionDetector<T>::release_Backwards()
{
}

template <typename T>
CollisionDetectorReserved<T>* CollisionDetector<T>::getCollisionDetectorReserved()
{
    return m_reservedCollisionDetector;
}

// The normal points from A to B. Radii 1 and 1 with centres 1.5 apart overlap with depth 0.5,
// while centres exactly 2 apart are a miss. Coinciding centres have no direction and give (1, 0,
// 0) with the sum of the radii as depth.
template <typename T>
bool_t CollisionDetector<T>::collideSphereWithSphere(const Vector3<T>& p_centerA, const Vector3<T>& p_centerB,
                                                     T p_radiusA, T p_radiusB, Vector3<T>* p_normal, T* p_depth)
{
    collision::Contact<T> contact;
    // The contact's depth starts without a value and a miss leaves it so; the && keeps
    // writeContact from reading it then.
    return collision::collideSphereWithSphere(p_centerA, p_centerB, p_radiusA, p_radiusB, contact) &&
           writeContact(contact, p_normal, p_depth);
}

// The normal points from the triangle's closest point to the centre: a centre 0.25 above the face
// with radius 1 gives depth 0.75. A centre on the triangle takes the face normal instead, whose
// side follows from the order of a, b and c.
template <typename T>
bool_t CollisionDetector<T>::collideSphereWithTriangle(const Vector3<T>& p_center, const Vector3<T>& p_a,
                                                       const Vector3<T>& p_b, const Vector3<T>& p_c, T p_radius,
                                                       Vector3<T>* p_normal, T* p_depth)
{
    collision::Contact<T> contact;
    return collision::collideSphereWithTriangle(p_center, p_a, p_b, p_c, p_radius, contact) &&
           writeContact(contact, p_normal, p_depth);
}

// The quad is tested as the triangles q0 q1 q2 and q0 q2 q3, so the corners must be given in order
// around it. The deeper contact wins, and at equal depths the second triangle's.
template <typename T>
bool_t CollisionDetector<T>::collideSphereWithQuad(const Vector3<T>& p_center, const Vector3<T>& p_q0,
                                                   const Vector3<T>& p_q1, const Vector3<T>& p_q2,
                                                   const Vector3<T>& p_q3, T p_radius, Vector3<T>* p_normal,
                                                   T* p_depth)
{
    collision::Contact<T> contact;
    return collision::collideSphereWithQuad(p_center, p_q0, p_q1, p_q2, p_q3, p_radius, contact) &&
           writeContact(contact, p_normal, p_depth);
}

// Points passed in p_points take the place of the hull's own vertices, so the same faces can be
// tested at other positions. The normal is the reverse of the single face tests' one. Only faces
// are tested: a sphere inside the hull that reaches none of them is a miss.
template <typename T>
bool_t CollisionDetector<T>::collideSphereWithPolygonHull3D(const Vector3<T>& p_center, const PolygonHull3D<T>& p_hull,
                                                            const Array<Vector3<T>>* p_points, T p_radius,
                                                            Vector3<T>* p_normal, T* p_depth)
{
    collision::Contact<T> contact;
    return collision::collideSphereWithPolygonHull3D(p_center, p_hull, p_points, p_radius, contact) &&
           writeContact(contact, p_normal, p_depth);
}

// Both sides of the triangle can be hit, and the normal follows the corner order whichever side
// the segment comes from. A segment from z = 1 to z = -3 crosses a triangle at z = 0 with
// parameter 0.25. One that lies in the triangle's plane is a miss.
template <typename T>
bool_t CollisionDetector<T>::intersectSegmentWithTriangle(const Vector3<T>& p_start, const Vector3<T>& p_end,
                                                          const Vector3<T>& p_a, const Vector3<T>& p_b,
                                                          const Vector3<T>& p_c, Vector3<T>* p_point,
                                                          Vector3<T>* p_normal, T* p_parameter)
{
    collision::SegmentHit<T> hit;
    return collision::intersectSegmentWithTriangle(p_start, p_end, p_a, p_b, p_c, hit) &&
           writeSegmentHit(hit, p_point, p_normal, p_parameter);
}

// Of the two triangles' hits the one nearer the start wins; at equal parameters the first
// triangle's stays, unlike the contacts, where the second does.
template <typename T>
bool_t CollisionDetector<T>::intersectSegmentWithQuad(const Vector3<T>& p_start, const Vector3<T>& p_end,
                                                      const Vector3<T>& p_q0, const Vector3<T>& p_q1,
                                                      const Vector3<T>& p_q2, const Vector3<T>& p_q3,
                                                      Vector3<T>* p_point, Vector3<T>* p_normal, T* p_parameter)
{
    collision::SegmentHit<T> hit;
    return collision::intersectSegmentWithQuad(p_start, p_end, p_q0, p_q1, p_q2, p_q3, hit) &&
           writeSegmentHit(hit, p_point, p_normal, p_parameter);
}

// Gives the face hit nearest the start, with that face's normal reversed.
template <typename T>
bool_t CollisionDetector<T>::intersectSegmentWithPolygonHull3D(const Vector3<T>& p_start, const Vector3<T>& p_end,
                                                               const PolygonHull3D<T>& p_hull,
                                                               const Array<Vector3<T>>* p_points, Vector3<T>* p_point,
                                                               Vector3<T>* p_normal, T* p_parameter)
{
    collision::SegmentHit<T> hit;
    return collision::intersectSegmentWithPolygonHull3D(p_start, p_end, p_hull, p_points, hit) &&
           writeSegmentHit(hit, p_point, p_normal, p_parameter);
}

// The normal points from A's axis to B's. Parallel axes side by side 1.5 apart with radii 1 and 1
// give depth 0.5; axes that cross have no direction between them and give (1, 0, 0).
template <typename T>
bool_t CollisionDetector<T>::collideCapsuleWithCapsule(const Vector3<T>& p_startA, const Vector3<T>& p_endA,
                                                       const Vector3<T>& p_startB, const Vector3<T>& p_endB,
                                                       T p_radiusA, T p_radiusB, Vector3<T>* p_normal, T* p_depth)
{
    collision::Contact<T> contact;
    return collision::collideCapsuleWithCapsule(p_startA, p_endA, p_startB, p_endB, p_radiusA, p_radiusB, contact) &&
           writeContact(contact, p_normal, p_depth);
}

// A capsule with both ends beyond the radius on one side of the plane is ruled out first;
// otherwise the nearest of up to six point pairs decides. The limit is inclusive: an axis exactly
// 1 away with radius 1 is a hit of depth 0, where the sphere test answers a miss.
template <typename T>
bool_t CollisionDetector<T>::collideCapsuleWithTriangle(const Vector3<T>& p_start, const Vector3<T>& p_end,
                                                        const Vector3<T>& p_a, const Vector3<T>& p_b,
                                                        const Vector3<T>& p_c, T p_radius, Vector3<T>* p_normal,
                                                        T* p_depth)
{
    collision::Contact<T> contact;
    return collision::collideCapsuleWithTriangle(p_start, p_end, p_a, p_b, p_c, p_radius, contact) &&
           writeContact(contact, p_normal, p_depth);
}

// Normal and depth come from one of the two triangles, not from a blend, so the normal can jump as
// the capsule moves across the diagonal of a bent quad.
template <typename T>
bool_t CollisionDetector<T>::collideCapsuleWithQuad(const Vector3<T>& p_start, const Vector3<T>& p_end,
                                                    const Vector3<T>& p_q0, const Vector3<T>& p_q1,
                                                    const Vector3<T>& p_q2, const Vector3<T>& p_q3, T p_radius,
                                                    Vector3<T>* p_normal, T* p_depth)
{
    collision::Contact<T> contact;
    return collision::collideCapsuleWithQuad(p_start, p_end, p_q0, p_q1, p_q2, p_q3, p_radius, contact) &&
           writeContact(contact, p_normal, p_depth);
}

// Reports one face only, the deepest, even when the capsule touches several; the normal is
// reversed as in the sphere's hull test.
template <typename T>
bool_t CollisionDetector<T>::collideCapsuleWithPolygonHull3D(const Vector3<T>& p_start, const Vector3<T>& p_end,
                                                             const PolygonHull3D<T>& p_hull,
                                                             const Array<Vector3<T>>* p_points, T p_radius,
                                                             Vector3<T>* p_normal, T* p_depth)
{
    collision::Contact<T> contact;
    return collision::collideCapsuleWithPolygonHull3D(p_start, p_end, p_hull, p_points, p_radius, contact) &&
           writeContact(contact, p_normal, p_depth);
}

// These must match the header's extern template declarations; another T would compile in its users
// but find no definitions when linking.
template class CollisionDetector<float>;
template class CollisionDetector<double>;

}  // namespace vek
