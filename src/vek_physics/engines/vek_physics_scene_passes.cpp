// The scene passes of the 3D physics engine over the space's direct
// children: the movement step, the locks and loops and the additional
// friction.
#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/elements/vek_i_element_3d.h"
#include "vek_common/math/vek_vector4.h"
#include "vek_common/scenes/vek_i_scene_3d.h"
#include "vek_physics/engines/vek_physics_casts.h"
#include "vek_physics/engines/vek_physics_engine_3d.h"

namespace vek {

namespace {

// Calls p_visit(transform, attribute) for every direct child of the space
// that is a 3D element of T with a rigid body of T, in list order. Null
// entries (a stored child list may hold them) and other objects are passed
// over; a physics attribute 1 of another class is logged and passed over.
template <typename T, class Visit>
void forEachSpaceRigidBody(IScene3D<T>* p_scene, Visit p_visit)
{
    IElement3D<T>* space = p_scene->getMutableSpace(0);
    IListOfObjects* children = space != nullptr ? space->getNodes() : nullptr;
    if (children == nullptr) {
        return;
    }
    for (IListOfObjects::iterator it = children->begin(); it != children->end(); ++it) {
        if (*it == nullptr || !(*it)->findClassGUID(IElement3D<T>::getClassGUIDStatic())) {
            continue;
        }
        IElement3D<T>* child = vek_physicsCast<IElement3D<T>>(*it);
        if (child == nullptr) {
            continue;
        }
        Transform3D<T>& transform = child->getMutableTransform();
        IPhysicsAttribute* attribute = child->getPhysicsAttribute(1);
        if (attribute == nullptr) {
            continue;
        }
        IRigidBody3DAttribute<T>* rigidBody = vek_physicsCast<IRigidBody3DAttribute<T>>(attribute);
        if (rigidBody == nullptr) {
            VEK_LOG_WARN("Physics attribute for rigid bodies is not RigidBody3DAttribute");
            continue;
        }
        p_visit(transform, *rigidBody);
    }
}

// Shifts p_value by 2 w towards the view when p_value / w is beyond -1 or 1.
template <typename T>
bool_t wrapClipCoordinate(T& p_value, T p_w)
{
    if (p_value / p_w < T(-1)) {
        p_value += 2 * p_w;
        return 1;
    }
    if (p_value / p_w > T(1)) {
        p_value -= 2 * p_w;
        return 1;
    }
    return 0;
}

}  // namespace

template <typename T>
void PhysicsEngine3D::updateSceneMovements(IScene3D<T>* p_scene)
{
    const T dt = static_cast<T>(m_deltaT);
    const T gravity = static_cast<T>(p_scene->getGravityForce());
    forEachSpaceRigidBody(p_scene, [&](Transform3D<T>& p_transform, IRigidBody3DAttribute<T>& p_body) {
        if (p_body.getImmovable()) {
            return;
        }
        const Vector3<T> acceleration = p_body.getLinearAcceleration() + Vector3<T>(0, -gravity, 0);
        Vector3<T>& linearSpeed = p_body.getMutableLinearSpeed();
        p_transform.position += linearSpeed * dt;
        linearSpeed += acceleration * dt;
        Vector3<T>& angularSpeed = p_body.getMutableAngularSpeed();
        p_transform.rotation += angularSpeed * dt;
        angularSpeed += p_body.getAngularAcceleration() * dt;
    });
}

template <typename T>
void PhysicsEngine3D::finalizeScenePositions(IScene3D<T>* p_scene)
{
    const UnfoldedScene3DData<T>& data = p_scene->getScene3DReserved()->getUnfoldedData();
    // Made for the first body with a loop.
    Matrix4x4<T> clip;
    bool_t clipMade = 0;
    Matrix4x4<T> inverse;
    bool_t inverted = 0;
    forEachSpaceRigidBody(p_scene, [&](Transform3D<T>& p_transform, IRigidBody3DAttribute<T>& p_body) {
        Vector3<T>& position = p_transform.position;
        if (p_body.getXLock()) {
            position.x = 0;
        }
        if (p_body.getYLock()) {
            position.y = 0;
        }
        if (p_body.getZLock()) {
            position.z = 0;
        }
        const bool_t hLoop = p_body.getHLoop();
        const bool_t vLoop = p_body.getVLoop();
        if (!hLoop && !vLoop) {
            return;
        }
        if (!clipMade) {
            clip = data.m_projectionMatrix * data.m_viewMatrix;
            clipMade = 1;
        }
        Vector4<T> c = clip * Vector4<T>(position.x, position.y, position.z, 1);
        bool_t shifted = 0;
        if (hLoop) {
            shifted = wrapClipCoordinate(c.x, c.w);
        }
        if (vLoop) {
            shifted = wrapClipCoordinate(c.y, c.w) || shifted;
        }
        if (!shifted) {
            return;
        }
        // Made once per pass, for the first body that left the view.
        if (!inverted) {
            inverse = clip;
            inverse.invert();
            inverted = 1;
        }
        const Vector4<T> back = inverse * c;
        position = Vector3<T>(back.x, back.y, back.z);
    });
}

template <typename T>
void PhysicsEngine3D::applyAdditionalFriction(IScene3D<T>* p_scene)
{
    const T dt = static_cast<T>(m_deltaT);
    forEachSpaceRigidBody(p_scene, [&](Transform3D<T>&, IRigidBody3DAttribute<T>& p_body) {
        const T friction = p_body.getAdditionalFriction();
        if (!(friction > 0)) {
            return;
        }
        Vector3<T> direction = p_body.getLinearSpeed();
        // A speed the friction would stop within the step is left as it is.
        if (!(direction.getLength() > dt * friction)) {
            return;
        }
        direction.normalize();
        p_body.getMutableLinearSpeed() += direction * (-friction * dt);
    });
}

template void PhysicsEngine3D::updateSceneMovements(IScene3D<float>*);
template void PhysicsEngine3D::updateSceneMovements(IScene3D<double>*);
template void PhysicsEngine3D::finalizeScenePositions(IScene3D<float>*);
template void PhysicsEngine3D::finalizeScenePositions(IScene3D<double>*);
template void PhysicsEngine3D::applyAdditionalFriction(IScene3D<float>*);
template void PhysicsEngine3D::applyAdditionalFriction(IScene3D<double>*);

}  // namespace vek
