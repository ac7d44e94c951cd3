/*
 * Runs physics iterations over the one scene the engine holds and keeps the references, callbacks
 * and step length they use. A resources handler and a scene must be set before beginIteration
 * succeeds; the movement and collision updates are then accepted until endIteration. Both updates
 * pick their float or double code through checkSceneStep and finish by finalizing positions. Held
 * objects are swapped and dropped through two small helpers that pair each stored pointer with one
 * reference.
 */
#include "vek_physics/engines/vek_physics_engine_3d.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/engine/vek_i_resources_handler.h"
#include "vek_common/scenes/vek_i_scene_3d.h"
#include "vek_physics/engines/vek_physics_casts.h"

namespace vek {

namespace {

class PhysicsEngine3DPart final : public PhysicsEngine3DReserved {
public:
    using PhysicsEngine3DReserved::PhysicsEngine3DReserved;

    // Deletes the object itself, so a part must come from new and must not be used after this
    // call.
    void destroy() override { delete this; }
};

// A setter's exchange: the new object's reference first, so that setting
// the held object again keeps it.
template <class C>
void replacePhysicsEngineHeld(C*& p_member, C* p_new)
{
    if (p_new != nullptr) {
        p_new->addRef();
    }
    // When both pointers are the same object with one reference, the count goes 1, 2, 1. Releasing
    // first could take it to 0 and leave p_new dangling.
    if (p_member != nullptr) {
        p_member->release();
    }
    p_member = p_new;
}

// Clears the field after the release, so a second call does nothing.
template <class C>
void releasePhysicsEngineHeld(C*& p_member)
{
    if (p_member != nullptr) {
        p_member->release();
        p_member = nullptr;
    }
}

}  // namespace

// Detectors, callbacks, handler and scene start null, and the six switches start at 1, which turns
// on the answer reuse, lane tests and shortcuts described at their declarations.
PhysicsEngine3D::PhysicsEngine3D()
    : WObject(),
      m_currentScene(nullptr),
      m_iterationBegun(0),
      m_deltaT(0.0),
      m_elementCollisionCallbackFloat(nullptr),
      m_elementCollisionCallbackDouble(nullptr),
      m_gridStageCollisionCallbackFloat(nullptr),
      m_gridStageCollisionCallbackDouble(nullptr),
      m_resourcesHandler(nullptr),
      m_collisionDetectorFloat(nullptr),
      m_collisionDetectorDouble(nullptr),
      m_keepQuadAnswers(1),
      m_keepQuadAnswersBetweenCalls(1),
      m_scanPairsByLanes(1),
      m_walkGridStageByRanges(1),
      m_testGridStageBoxesByLanes(1),
      m_moveSoleRecords(1),
      m_reservedPhysicsEngine3D(nullptr)
{
    WObject::initObjectInterface();
    m_reservedPhysicsEngine3D = new PhysicsEngine3DPart(this);
}

PhysicsEngine3D::~PhysicsEngine3D()
{
    // A null argument makes the setter release the old handler and store null.
    setResourcesHandler(nullptr);
    releasePhysicsEngineHeld(m_collisionDetectorFloat);
    releasePhysicsEngineHeld(m_collisionDetectorDouble);
    releasePhysicsEngineHeld(m_currentScene);
    // Runs without a null test because the constructor sets the part.
    m_reservedPhysicsEngine3D->destroy();
}

const String& PhysicsEngine3D::getClassName() const
{
    // The null pointer serves only for its static type, so the name is asked for the interface and
    // not for this class.
    return vek_getVariableTypeName(static_cast<const IPhysicsEngine3D*>(nullptr));
}

const GUID_t& PhysicsEngine3D::getClassGUID() const
{
    return VEK_PHYSICS_ENGINE_3D_CLASS_GUID;
}

// Accepts the same engine GUID as queryInterface and leaves the rest to WObject; keep the two in
// step when adding an interface.
bool_t PhysicsEngine3D::findClassGUID(const GUID_t& p_guid) const
{
    return p_guid == VEK_PHYSICS_ENGINE_3D_CLASS_GUID ? 1 : WObject::findClassGUID(p_guid);
}

IObject* PhysicsEngine3D::queryInterface(const GUID_t& p_guid)
{
    if (p_guid == VEK_PHYSICS_ENGINE_3D_CLASS_GUID) {
        // The interface is a virtual base, so its address can differ from this; the cast makes the
        // adjustment. No reference is added here.
        return static_cast<IPhysicsEngine3D*>(this);
    }
    return WObject::queryInterface(p_guid);
}

bool_t PhysicsEngine3D::setResourcesHandler(IResourcesHandler* p_handler)
{
    replacePhysicsEngineHeld(m_resourcesHandler, p_handler);
    return 1;
}

// With p_addRef set, the caller owes a release; otherwise the pointer is borrowed from the engine.
// Null is returned when no scene is set.
IObject* PhysicsEngine3D::getCurrentScene(bool_t p_addRef)
{
    if (p_addRef && m_currentScene != nullptr) {
        m_currentScene->addRef();
    }
    return m_currentScene;
}

// Takes an object of whatever class, or null; whether it is a usable 3D scene is tested only when
// an update runs.
void PhysicsEngine3D::setCurrentScene(IObject* p_scene)
{
    replacePhysicsEngineHeld(m_currentScene, p_scene);
}

// All refusals come before the first write, so a failed call leaves an iteration already begun,
// and its step length, unchanged.
bool_t PhysicsEngine3D::beginIteration(double p_deltaT)
{
    if (m_resourcesHandler == nullptr) {
        VEK_LOG_WARN("Physics engine doesn't have a resources handler. Cannot do anything.");
        return 0;
    }
    if (p_deltaT == 0.0) {
        VEK_LOG_WARN("deltaT is 0. Cannot do anything.");
        return 0;
    }
    if (m_currentScene == nullptr) {
        VEK_LOG_WARN("Current scene is NULL. Cannot do anything.");
        return 0;
    }
    m_iterationBegun = 1;
    m_deltaT = p_deltaT;
    return 1;
}

void PhysicsEngine3D::endIteration()
{
    if (!m_iterationBegun) {
        VEK_LOG_WARN("Iteration has not begun");
        return;
    }
    VEK_ASSERT(m_currentScene != NULL);
    m_iterationBegun = 0;
    // Back to the idle value: after a step of 0.02 this returns to 0.0, which the asserts in the
    // updates would catch. The scene stays held for the next iteration.
    m_deltaT = 0.0;
}

// Takes the caller's signature so that a warning names the update that was refused.
VariableTypeEnum PhysicsEngine3D::checkSceneStep(const char* p_signature)
{
    if (!m_currentScene->findClassGUID(VEK_SCENE_3D_CLASS_GUID)) {
        vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_signature, "Current scene is not a 3D scene. Cannot do anything.");
        return VEK_VARIABLE_NONE;
    }
    const VariableTypeEnum type = m_currentScene->getTypeVariableType();
    // The reported type and the cast must agree, so callers can repeat the cast without testing
    // for null.
    if ((type == VEK_VARIABLE_FLOAT && vek_physicsCast<IScene3D<float>>(m_currentScene) != nullptr) ||
        (type == VEK_VARIABLE_DOUBLE && vek_physicsCast<IScene3D<double>>(m_currentScene) != nullptr)) {
        return type;
    }
    vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_signature, "Current scene:0x%p class variable type:0x%X is not supported",
            static_cast<void*>(m_currentScene), static_cast<unsigned int>(type));
    return VEK_VARIABLE_NONE;
}

bool_t PhysicsEngine3D::updateMovements()
{
    if (!m_iterationBegun) {
        VEK_LOG_WARN("Iteration has not begun. Cannot do anything.");
        return 0;
    }
    VEK_ASSERT(m_currentScene != NULL);
    VEK_ASSERT(m_deltaT != 0);
    const VariableTypeEnum type = checkSceneStep(__PRETTY_FUNCTION__);
    if (type == VEK_VARIABLE_FLOAT) {
        IScene3D<float>* scene = vek_physicsCast<IScene3D<float>>(m_currentScene);
        updateSceneMovements(scene);
        // Must follow the movement step, so that axis locks and screen loops act on the new
        // positions.
        finalizeScenePositions(scene);
        return 1;
    }
    if (type == VEK_VARIABLE_DOUBLE) {
        IScene3D<double>* scene = vek_physicsCast<IScene3D<double>>(m_currentScene);
        updateSceneMovements(scene);
        finalizeScenePositions(scene);
        return 1;
    }
    return 0;
}

// The return value says whether the pass ran, not whether anything touched; contacts are reported
// through p_collided, which may be null and is left unwritten on refusal.
bool_t PhysicsEngine3D::updateCollisions(bool_t* p_collided)
{
    if (!m_iterationBegun) {
        VEK_LOG_WARN("Iteration has not begun. Cannot do anything.");
        return 0;
    }
    VEK_ASSERT(m_currentScene != NULL);
    VEK_ASSERT(m_deltaT != 0);
    const VariableTypeEnum type = checkSceneStep(__PRETTY_FUNCTION__);
    bool_t collided = 0;
    if (type == VEK_VARIABLE_FLOAT) {
        IScene3D<float>* scene = vek_physicsCast<IScene3D<float>>(m_currentScene);
        collided = updateSceneCollisions(scene);
        // Contacts may have pushed bodies off a locked axis or past a loop edge, so positions are
        // finalized again, even when collided is 0.
        finalizeScenePositions(scene);
    } else if (type == VEK_VARIABLE_DOUBLE) {
        IScene3D<double>* scene = vek_physicsCast<IScene3D<double>>(m_currentScene);
        collided = updateSceneCollisions(scene);
        finalizeScenePositions(scene);
    } else {
        return 0;
    }
    if (p_collided != nullptr) {
        *p_collided = collided;
    }
    return 1;
}

ElementCollisionCallback<float> PhysicsEngine3D::getElementCollisionCallbackFloat()
{
    return m_elementCollisionCallbackFloat;
}

ElementCollisionCallback<double> PhysicsEngine3D::getElementCollisionCallbackDouble()
{
    return m_elementCollisionCallbackDouble;
}

GridStageCollisionCallback<float> PhysicsEngine3D::getGridStageCollisionCallbackFloat()
{
    return m_gridStageCollisionCallbackFloat;
}

GridStageCollisionCallback<double> PhysicsEngine3D::getGridStageCollisionCallbackDouble()
{
    return m_gridStageCollisionCallbackDouble;
}

// Float and double scenes have separate callback fields, so setting one leaves the other as it
// was.
void PhysicsEngine3D::setElementCollisionCallbackFloat(ElementCollisionCallback<float> p_callback)
{
    m_elementCollisionCallbackFloat = p_callback;
}

void PhysicsEngine3D::setElementCollisionCallbackDouble(ElementCollisionCallback<double> p_callback)
{
    m_elementCollisionCallbackDouble = p_callback;
}

void PhysicsEngine3D::setGridStageCollisionCallbackFloat(GridStageCollisionCallback<float> p_callback)
{
    m_gridStageCollisionCallbackFloat = p_callback;
}

void PhysicsEngine3D::setGridStageCollisionCallbackDouble(GridStageCollisionCallback<double> p_callback)
{
    m_gridStageCollisionCallbackDouble = p_callback;
}

// The engine keeps ownership of the part; callers must not destroy it.
PhysicsEngine3DReserved* PhysicsEngine3D::getPhysicsEngine3DReserved()
{
    return m_reservedPhysicsEngine3D;
}

}  // namespace vek
