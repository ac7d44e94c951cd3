/*
 * Finds the topmost element of the current canvas that answers at a point. Float and double entry
 * points share one template, which checks the handler and scene, then walks the canvas's unfolded
 * records from last to first and asks each unclipped element for an event. The handler and the
 * scene must be set before a hit test; without them it ends with null. The records are read as the
 * compositor left them, so results are only as current as that list.
 */
#include "vek_physics/engines/vek_tester_engine.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/elements/vek_i_element_2d.h"
#include "vek_common/engine/vek_i_resources_handler.h"
#include "vek_common/scenes/vek_i_canvas.h"
#include "vek_common/typeinfo/vek_variable_type_enum.h"
#include "vek_physics/engines/vek_hit_test_element.h"
#include "vek_physics/engines/vek_hit_test_engine_steps.h"

namespace vek {

namespace {

// The engine holds this part through its base type and ends it with destroy(), which deletes it;
// the part must therefore come from new and not be touched afterwards.
class TesterEnginePart final : public TesterEngineReserved {
public:
    using TesterEngineReserved::TesterEngineReserved;

    void destroy() override { delete this; }
};

}  // namespace

TesterEngine::TesterEngine()
    : WObject(), m_currentScene(nullptr), m_resourcesHandler(nullptr), m_reservedTesterEngine(nullptr)
{
    WObject::initObjectInterface();
    m_reservedTesterEngine = new TesterEnginePart(this);
}

TesterEngine::~TesterEngine()
{
    // Virtual calls in a destructor resolve to this class, so this setter runs even for a derived
    // engine.
    setResourcesHandler(nullptr);
    vek_replaceHitTestEngineHeld(m_currentScene, static_cast<IObject*>(nullptr));
    m_reservedTesterEngine->destroy();
}

const String& TesterEngine::getClassName() const
{
    // The null pointer only carries a type: the reported name is that of the interface, not of
    // TesterEngine.
    return vek_getVariableTypeName(static_cast<const ITesterEngine*>(nullptr));
}

const GUID_t& TesterEngine::getClassGUID() const
{
    return VEK_TESTER_ENGINE_CLASS_GUID;
}

bool_t TesterEngine::findClassGUID(const GUID_t& p_guid) const
{
    return p_guid == VEK_TESTER_ENGINE_CLASS_GUID ? 1 : WObject::findClassGUID(p_guid);
}

IObject* TesterEngine::queryInterface(const GUID_t& p_guid)
{
    if (p_guid == VEK_TESTER_ENGINE_CLASS_GUID) {
        // The cast picks the ITesterEngine subobject, a virtual base whose address can differ from
        // this. No reference is added on this path.
        return static_cast<ITesterEngine*>(this);
    }
    return WObject::queryInterface(p_guid);
}

bool_t TesterEngine::setResourcesHandler(IResourcesHandler* p_handler)
{
    vek_replaceHitTestEngineHeld(m_resourcesHandler, p_handler);
    return 1;
}

HitTestEvent* TesterEngine::performHitTestToSceneFloat(const Vector2<float>& p_point)
{
    // The signature is passed down so that log lines name this entry point rather than the shared
    // template.
    return performHitTestToCanvas(p_point, __PRETTY_FUNCTION__);
}

HitTestEvent* TesterEngine::performHitTestToSceneDouble(const Vector2<double>& p_point)
{
    return performHitTestToCanvas(p_point, __PRETTY_FUNCTION__);
}

IObject* TesterEngine::getCurrentScene(bool_t p_addRef)
{
    // With p_addRef set the caller gets a reference of its own to release; otherwise the pointer
    // is borrowed from the engine.
    if (p_addRef && m_currentScene != nullptr) {
        m_currentScene->addRef();
    }
    return m_currentScene;
}

void TesterEngine::setCurrentScene(IObject* p_scene)
{
    vek_replaceHitTestEngineHeld(m_currentScene, p_scene);
}

TesterEngineReserved* TesterEngine::getTesterEngineReserved()
{
    return m_reservedTesterEngine;
}

template <typename T>
HitTestEvent* TesterEngine::performHitTestToElement(const Vector2<T>& p_point, IElement2D<T>* p_sceneElement,
                                                    IElement2D<T>* p_parent)
{
    VEK_ASSERT(p_sceneElement != NULL);
    return vek_performHitTestToElement(p_point, p_sceneElement, p_parent, HitTestSpace::CANVAS);
}

// From the top record down: clip ranges (of elements with effective
// collision) narrow the tested area on their closing record, which comes
// first in this order, and restore it on their opening one. A closing
// record met with nothing saved (not in a list the compositor builds)
// leaves the area as it is.
template <typename T>
HitTestEvent* TesterEngine::performHitTestToCanvas(const Vector2<T>& p_point, const char* p_signature)
{
    if (!vek_checkHitTestScene<T>(m_resourcesHandler, m_currentScene, p_signature)) {
        return nullptr;
    }
    // The scene is held as a plain IObject, so one that doesn't implement ICanvas for this number
    // type gives null here and ends in the warning below.
    ICanvas<T>* canvas = dynamic_cast<ICanvas<T>*>(m_currentScene);
    ICanvasReserved<T>* part = canvas != nullptr ? canvas->getCanvasReserved() : nullptr;
    if (part == nullptr) {
        vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_signature, "Current scene is not a canvas. Cannot do anything.");
        return nullptr;
    }
    Array<UnfoldedCanvasElementMetadata<T>>& records =
        const_cast<Array<UnfoldedCanvasElementMetadata<T>>&>(part->getUnfoldedData().m_elements);
    // A stack with the value of inside from before each open clip range. For a point outside clip
    // A, the closing record saves 1 and sets inside to 0, A's content is skipped, and the opening
    // record restores 1.
    Array<uint8_t> saved;
    bool_t inside = 1;
    // The test comes before the decrement, so an empty list runs no pass and the unsigned index
    // doesn't wrap.
    for (size_t index = records.getSize(); index-- > 0;) {
        const UnfoldedCanvasElementMetadata<T>& unfoldedElement = records.getData()[index];
        if (unfoldedElement.m_kind == VEK_UNFOLDED_CANVAS_ELEMENT) {
            if (!inside) {
                continue;
            }
            if (unfoldedElement.m_element == NULL) {
                vek_assertionFailed(VEK_MODULE_NAME, p_signature, "unfoldedElement.m_element != NULL");
            }
            HitTestEvent* event = performHitTestToElement(p_point, unfoldedElement.m_element, unfoldedElement.m_parent);
            if (event == nullptr) {
                continue;
            }
            // An inactive event still ends the search: the element blocks those beneath it, and
            // the caller sees no hit.
            if (event->isInactive()) {
                event->destroy();
                return nullptr;
            }
            return event;
        }
        if (unfoldedElement.m_element == NULL) {
            vek_assertionFailed(VEK_MODULE_NAME, p_signature, "unfoldedElement.m_element != NULL");
        }
        ElementReserved* flags = unfoldedElement.m_element->getElementReserved();
        // Both records of a range read the same flag, so they are skipped or counted together and
        // the stack stays paired.
        if (flags == nullptr || !flags->hasEffectiveCollision()) {
            continue;
        }
        if (unfoldedElement.m_kind == VEK_UNFOLDED_CANVAS_CLIP_END) {
            // Saved even when already outside, so that a nested range's opening record pops its
            // own entry: outside the outer clip, the inner range saves 0 and restores 0.
            saved.pushBack(static_cast<uint8_t>(inside ? 1 : 0));
            // A nested clip can only narrow: once outside, its rectangle isn't tested.
            if (inside) {
                Element2DReserved<T>* solved = unfoldedElement.m_element->getElement2DReserved();
                inside = isPointInsideElementRect(p_point, vek_getHitTestRect(solved, HitTestSpace::CANVAS),
                                                  solved->getSolvedMatrix());
            }
        } else if (!saved.isEmpty()) {
            inside = saved.popBack() != 0 ? 1 : 0;
        }
    }
    return nullptr;
}

// The template body is in this source file, so both number types are instantiated here for callers
// that see only the declaration.
template HitTestEvent* TesterEngine::performHitTestToElement<float>(const Vector2<float>&, IElement2D<float>*,
                                                                    IElement2D<float>*);
template HitTestEvent* TesterEngine::performHitTestToElement<double>(const Vector2<double>&, IElement2D<double>*,
                                                                     IElement2D<double>*);

}  // namespace vek
