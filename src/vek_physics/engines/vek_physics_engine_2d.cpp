/*
 * Answers which element of a 2D scene lies under a point. The engine holds a scene and a resources
 * handler, and both are checked before each scene test. The test then walks the scene's unfolded
 * records from last to first, and the first record that yields an event decides the result. The
 * float and double entry points share one template, so the scene must be of the same number type
 * as the point.
 */
#include "vek_physics/engines/vek_physics_engine_2d.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/elements/vek_i_element_2d.h"
#include "vek_common/engine/vek_i_resources_handler.h"
#include "vek_common/scenes/vek_i_scene_2d.h"
#include "vek_common/typeinfo/vek_variable_type_enum.h"
#include "vek_physics/engines/vek_hit_test_element.h"
#include "vek_physics/engines/vek_hit_test_engine_steps.h"

namespace vek {

namespace {

// Supplies the destroy() through which the engine gives up its part. It deletes itself, so it must
// be created with new, as the constructor below does.
class PhysicsEngine2DPart final : public PhysicsEngine2DReserved {
public:
    using PhysicsEngine2DReserved::PhysicsEngine2DReserved;

    void destroy() override { delete this; }
};

}  // namespace

// Both held pointers start as null, so the first setter call finds nothing to give up. The part is
// made last because it receives this engine.
PhysicsEngine2D::PhysicsEngine2D()
    : WObject(), m_currentScene(nullptr), m_resourcesHandler(nullptr), m_reservedPhysicsEngine2D(nullptr)
{
    WObject::initObjectInterface();
    m_reservedPhysicsEngine2D = new PhysicsEngine2DPart(this);
}

// The held objects are replaced by null, which gives them up, while the part still exists; the
// part goes last.
PhysicsEngine2D::~PhysicsEngine2D()
{
    setResourcesHandler(nullptr);
    vek_replaceHitTestEngineHeld(m_currentScene, static_cast<IObject*>(nullptr));
    m_reservedPhysicsEngine2D->destroy();
}

const String& PhysicsEngine2D::getClassName() const
{
    return vek_getVariableTypeName(static_cast<const IPhysicsEngine2D*>(nullptr));
}

const GUID_t& PhysicsEngine2D::getClassGUID() const
{
    return VEK_PHYSICS_ENGINE_2D_CLASS_GUID;
}

bool_t PhysicsEngine2D::findClassGUID(const GUID_t& p_guid) const
{
    return p_guid == VEK_PHYSICS_ENGINE_2D_CLASS_GUID ? 1 : WObject::findClassGUID(p_guid);
}

// The cast selects the interface base, whose address may differ from WObject's. This branch adds
// no reference. It must accept the same GUID as findClassGUID.
IObject* PhysicsEngine2D::queryInterface(const GUID_t& p_guid)
{
    if (p_guid == VEK_PHYSICS_ENGINE_2D_CLASS_GUID) {
        return static_cast<IPhysicsEngine2D*>(this);
    }
    return WObject::queryInterface(p_guid);
}

bool_t PhysicsEngine2D::setResourcesHandler(IResourcesHandler* p_handler)
{
    vek_replaceHitTestEngineHeld(m_resourcesHandler, p_handler);
    return 1;
}

// The signature is taken here so that warnings from the shared template name the public method
// that was called.
HitTestEvent* PhysicsEngine2D::performHitTestToSceneFloat(const Vector2<float>& p_point)
{
    return performHitTestToScene2D(p_point, __PRETTY_FUNCTION__);
}

HitTestEvent* PhysicsEngine2D::performHitTestToSceneDouble(const Vector2<double>& p_point)
{
    return performHitTestToScene2D(p_point, __PRETTY_FUNCTION__);
}

// With p_addRef zero the pointer is borrowed and no reference is added for the caller; otherwise
// the caller has one to release. Null is returned as it is when no scene is set.
IObject* PhysicsEngine2D::getCurrentScene(bool_t p_addRef)
{
    if (p_addRef && m_currentScene != nullptr) {
        m_currentScene->addRef();
    }
    return m_currentScene;
}

// Any object is accepted here. One that is not a 2D scene shows up only at the next hit test,
// which warns and returns null.
void PhysicsEngine2D::setCurrentScene(IObject* p_scene)
{
    vek_replaceHitTestEngineHeld(m_currentScene, p_scene);
}

PhysicsEngine2DReserved* PhysicsEngine2D::getPhysicsEngine2DReserved()
{
    return m_reservedPhysicsEngine2D;
}

template <typename T>
HitTestEvent* PhysicsEngine2D::performHitTestToElement(const Vector2<T>& p_point, IElement2D<T>* p_sceneElement,
                                                       IElement2D<T>* p_parent)
{
    VEK_ASSERT(p_sceneElement != NULL);
    return vek_performHitTestToElement(p_point, p_sceneElement, p_parent, HitTestSpace::SCENE_2D);
}

// From the top record down; records of kinds 0 and 1 are tested alike, the
// others skipped.
template <typename T>
HitTestEvent* PhysicsEngine2D::performHitTestToScene2D(const Vector2<T>& p_point, const char* p_signature)
{
    if (!vek_checkHitTestScene<T>(m_resourcesHandler, m_currentScene, p_signature)) {
        return nullptr;
    }
    // The number type is part of the class: a scene of double gives null for a float point and
    // ends in the warning below.
    IScene2D<T>* scene = dynamic_cast<IScene2D<T>*>(m_currentScene);
    IScene2DReserved<T>* part = scene != nullptr ? scene->getScene2DReserved() : nullptr;
    if (part == nullptr) {
        vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_signature,
                "Current scene is not a 2D scene. Cannot do anything.");
        return nullptr;
    }
    Array<UnfoldedElement2DMetadata<T>>& records =
        const_cast<Array<UnfoldedElement2DMetadata<T>>&>(part->getUnfoldedData().m_elements);
    // The test comes before the decrement takes effect in the body, so an unsigned index works: 3
    // records are visited as 2, 1, 0, and an empty list is never entered.
    for (size_t index = records.getSize(); index-- > 0;) {
        const UnfoldedElement2DMetadata<T>& unfoldedElement = records.getData()[index];
        if (unfoldedElement.m_kind > 1) {
            continue;
        }
        if (unfoldedElement.m_element == NULL) {
            vek_assertionFailed(VEK_MODULE_NAME, p_signature, "unfoldedElement.m_element != NULL");
        }
        HitTestEvent* event = performHitTestToElement(p_point, unfoldedElement.m_element, unfoldedElement.m_parent);
        if (event == nullptr) {
            continue;
        }
        // An inactive event still ends the search: records below it are not tried, and the caller
        // gets null as if nothing were hit. The event is destroyed here because nobody else
        // receives it. With an inactive hit on record 2, a hit on record 1 is never found.
        if (event->isInactive()) {
            event->destroy();
            return nullptr;
        }
        return event;
    }
    return nullptr;
}

// This public template is defined here, so its two instances must be named for other sources to
// link. The private scene test needs none, being called only above.
template HitTestEvent* PhysicsEngine2D::performHitTestToElement<float>(const Vector2<float>&, IElement2D<float>*,
                                                                       IElement2D<float>*);
template HitTestEvent* PhysicsEngine2D::performHitTestToElement<double>(const Vector2<double>&, IElement2D<double>*,
                                                                        IElement2D<double>*);

}  // namespace vek
