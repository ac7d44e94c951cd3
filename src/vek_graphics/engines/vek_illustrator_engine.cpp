/*
 * Records the current canvas's unfolded element list as one 2D layer, with at most one
 * interruption for a callback. renderCanvasIntoLayer checks the scene, fills an environment with
 * view matrix and time, and hands recordLayer a lambda that calls drawCanvas on the outermost
 * interface. drawCanvas is drawCanvasWithLayerBreak without a break; the latter checks the scene
 * again because it can also be entered directly. The pending pointer query is shared state that a
 * drawing takes out of the engine and deletes at its end.
 */
#include "vek_graphics/engines/vek_illustrator_engine.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/scenes/vek_i_canvas.h"

namespace vek {

namespace {

class IllustratorEnginePart final : public IllustratorEngineReserved {
public:
    using IllustratorEngineReserved::IllustratorEngineReserved;

    // The object frees itself, so it must come from new and must not be used after this call.
    void destroy() override { delete this; }
    bool_t drawCanvasWithLayerBreak(IElement2D<float>* p_breakElement, Draw2DLayerBreakCallback p_callback,
                                    void* p_userData) override
    {
        return m_object->drawCanvasWithLayerBreak(p_breakElement, p_callback, p_userData);
    }
};

// FLOAT and DOUBLE promise that the scene casts to the ICanvas of that type; unfoldedCanvasOf
// relies on it.
enum class CanvasKind { REFUSED, FLOAT, DOUBLE };

// The checks renderCanvasIntoLayer and drawCanvasWithLayerBreak share
// (warnings logged); p_sceneWord names the scene in the type warning.
CanvasKind checkCanvas(const IllustratorEngine& p_engine, const char* p_sceneWord)
{
    if (p_engine.m_resourcesHandler == nullptr) {
        VEK_LOG_WARN("Illustrator engine doesn't have a resources handler. Cannot do anything.");
        return CanvasKind::REFUSED;
    }
    if (p_engine.m_graphicsContext == nullptr) {
        VEK_LOG_WARN("Illustrator engine doesn't have a graphics context. Cannot do anything.");
        return CanvasKind::REFUSED;
    }
    IObject* scene = p_engine.m_currentScene;
    // Must be ruled out before the calls on scene below.
    if (scene == nullptr) {
        VEK_LOG_WARN("Current scene is NULL. Cannot do anything.");
        return CanvasKind::REFUSED;
    }
    // The float interface's GUID is tested for both kinds, so a double canvas must answer to it
    // too to get past here.
    if (!scene->findClassGUID(ICanvas<float>::getClassGUIDStatic())) {
        VEK_LOG_WARN("Current scene is not a canvas. Cannot do anything.");
        return CanvasKind::REFUSED;
    }
    const VariableTypeEnum type = scene->getTypeVariableType();
    // Type tag and cast must agree: a scene tagged float that doesn't cast to ICanvas<float> ends
    // at the warning below and is refused.
    if (type == VEK_VARIABLE_FLOAT && dynamic_cast<ICanvas<float>*>(scene) != nullptr) {
        return CanvasKind::FLOAT;
    }
    if (type == VEK_VARIABLE_DOUBLE && dynamic_cast<ICanvas<double>*>(scene) != nullptr) {
        return CanvasKind::DOUBLE;
    }
    VEK_LOG_WARN("Current %s:0x%p class variable type:0x%X is not supported", p_sceneWord, static_cast<void*>(scene),
                 static_cast<unsigned int>(type));
    return CanvasKind::REFUSED;
}

// T must match the kind checkCanvas returned for this scene, because the cast result is
// dereferenced untested. Callers get a reference, not a copy.
template <typename T>
const UnfoldedCanvasData<T>& unfoldedCanvasOf(IObject* p_scene)
{
    return dynamic_cast<ICanvas<T>*>(p_scene)->getCanvasReserved()->getUnfoldedData();
}

}  // namespace

IllustratorEngine::IllustratorEngine()
    : GraphicsEngine(), ElementDrawing2D(this, Layout::CANVAS), m_reservedIllustratorEngine(nullptr)
{
    m_reservedIllustratorEngine = new IllustratorEnginePart(this);
}

IllustratorEngine::~IllustratorEngine()
{
    // The engine owns this part, created in its constructor, and ends it through destroy() instead
    // of a delete of its own.
    m_reservedIllustratorEngine->destroy();
}

VEK_DEFINE_OBJECT_IDENTITY(IllustratorEngine, GraphicsEngine, IIllustratorEngine, VEK_ILLUSTRATOR_ENGINE_CLASS_GUID)

IllustratorEngineReserved* IllustratorEngine::getIllustratorEngineReserved()
{
    return m_reservedIllustratorEngine;
}

IDraw2DRenderingLayer* IllustratorEngine::renderCanvasIntoLayer(int64_t p_time)
{
    Draw2DEnvironment environment;
    switch (checkCanvas(*this, "scene")) {
    case CanvasKind::FLOAT:
        environment.m_worldViewMatrix = unfoldedCanvasOf<float>(m_currentScene).m_viewMatrix;
        break;
    case CanvasKind::DOUBLE:
        // The environment takes a float matrix, so a double canvas's view matrix is narrowed here.
        environment.m_worldViewMatrix = vek_toFloatMatrix(unfoldedCanvasOf<double>(m_currentScene).m_viewMatrix);
        break;
    default:
        // Reached for REFUSED, whose warning checkCanvas has already logged; nothing has been
        // recorded yet.
        return nullptr;
    }
    environment.m_time = layerTime(p_time);

    // Drawing starts at the top-level interface, so an object above this engine that implements
    // IIllustratorEngine gets its own drawCanvas called. Without one, the engine calls itself.
    IIllustratorEngine* outermost = dynamic_cast<IIllustratorEngine*>(getTopLevelInterface());
    if (outermost == nullptr) {
        outermost = this;
    }
    return recordLayer(
        m_graphicsContext, environment, [outermost]() { return outermost->drawCanvas(); },
        "Illustrator engine is unable to draw canvas");
}

bool_t IllustratorEngine::drawCanvas()
{
    // A null callback means no break is ever pending, so the list is drawn in one run.
    return drawCanvasWithLayerBreak(nullptr, nullptr, nullptr);
}

bool_t IllustratorEngine::drawCanvasWithLayerBreak(IElement2D<float>* p_breakElement,
                                                   Draw2DLayerBreakCallback p_callback, void* p_userData)
{
    const CanvasKind kind = checkCanvas(*this, "canvas");
    // Returning before the query is taken leaves it pending for a later drawing.
    if (kind == CanvasKind::REFUSED) {
        return 0;
    }
    // From here this method owns the query, so each way out has to reach the delete at the end.
    // That is why a stopped drawing leaves the loop with break and not with return.
    PointerFeedbackQuery* query = takePointerFeedbackQuery();
    bool_t drawn = 1;
    if (kind == CanvasKind::FLOAT) {
        const UnfoldedCanvasData<float>& data = unfoldedCanvasOf<float>(m_currentScene);
        bool breakPending = p_callback != nullptr;
        // The clip records opened while the break is pending (no references).
        Array<IElement2D<float>*> openClips;
        for (size_t index = 0; index < data.m_elements.getSize(); ++index) {
            const UnfoldedCanvasElementMetadata<float> entry = data.m_elements.m_data[index];
            IElement2D<float>* element = entry.m_element;
            VEK_ASSERT(element != NULL);
            // Kinds from CLIP_BEGIN upward are clip records: an equal kind opens a clip, a higher
            // one closes it. Lower kinds are drawn.
            if (entry.m_kind >= VEK_UNFOLDED_CANVAS_CLIP_BEGIN) {
                const bool begin = entry.m_kind == VEK_UNFOLDED_CANVAS_CLIP_BEGIN;
                applyElementClipRect(m_graphicsContext, element, begin ? 1 : 0);
                if (breakPending && begin) {
                    openClips.pushBack(element);
                } else if (breakPending && openClips.getSize() != 0) {
                    openClips.resize(openClips.getSize() - 1);
                }
                continue;
            }
            drawElement(element, entry.m_parent, query);
            // Tested after drawElement, so the break element lies before the split. A record met
            // while the element is invisible doesn't use up the break; a later record of the same
            // element still can.
            if (!breakPending || entry.m_kind != VEK_UNFOLDED_CANVAS_ELEMENT || element != p_breakElement ||
                !element->getElementReserved()->isEffectivelyVisible()) {
                continue;
            }
            // Cleared before the callback, so further records of the same element can't trigger a
            // second break.
            breakPending = false;
            // clip runs one above the index because size_t can't go below 0: with two open clips,
            // indexes 1 and then 0 are restored.
            for (size_t clip = openClips.getSize(); clip > 0; --clip) {
                applyElementClipRect(m_graphicsContext, openClips.m_data[clip - 1], 0);
            }
            // When the callback returns 0, the clips stay closed and the remaining records, their
            // end records included, are skipped.
            if (!p_callback(p_userData)) {
                drawn = 0;
                break;
            }
            // Reopening gives the end records still to come in the list their open clips back.
            for (size_t clip = 0; clip < openClips.getSize(); ++clip) {
                applyElementClipRect(m_graphicsContext, openClips.m_data[clip], 1);
            }
        }
    } else {
        // A double canvas draws its GUI items only.
        const UnfoldedCanvasData<double>& data = unfoldedCanvasOf<double>(m_currentScene);
        for (size_t index = 0; index < data.m_elements.getSize(); ++index) {
            const UnfoldedCanvasElementMetadata<double> unfoldedElement = data.m_elements.m_data[index];
            VEK_ASSERT(unfoldedElement.m_element != NULL);
            // Clip records are skipped, so no clip rectangles are applied here. The class GUID
            // must be equal, which leaves out elements that report a different class.
            if (unfoldedElement.m_kind < VEK_UNFOLDED_CANVAS_CLIP_BEGIN &&
                unfoldedElement.m_element->getClassGUID() == VEK_ITEM_ELEMENT_2D_CLASS_GUID) {
                drawItemElement2D(unfoldedElement.m_element, unfoldedElement.m_parent);
            }
        }
    }
    // Both branches end here, also after a stopped drawing; a null query is fine for delete.
    delete query;
    return drawn;
}

void IllustratorEngine::applyElementClipRect(IGraphicsContext* p_context, IElement2D<float>* p_element, bool_t p_set)
{
    Element2DReserved<float>* reserved = p_element->getElement2DReserved();
    // The size record is also called the draw rectangle.
    const Rect<float>& drawRect = reserved->getResourceRect();
    // A copy, so that taking off text margins doesn't change the element's own rectangle.
    Rect<float> rect(drawRect.x, drawRect.y, drawRect.width, drawRect.height);
    ITextElement2D<float>* text = p_element->getClassGUID() == VEK_TEXT_ELEMENT_2D_CLASS_GUID
                                      ? dynamic_cast<ITextElement2D<float>*>(p_element)
                                      : nullptr;
    if (text != nullptr) {
        const TextPage& page = text->getPage();
        const float left = static_cast<float>(page.marginLeft);
        const float right = static_cast<float>(page.marginRight);
        const float top = static_cast<float>(page.marginTop);
        const float bottom = static_cast<float>(page.marginBottom);
        // The origin moves by left and top while the size loses both margins of its axis. A
        // rectangle at (10, 20) of 200 x 100 with margins left 5, right 15, top 4, bottom 6
        // becomes (15, 24) of 180 x 90.
        rect = Rect<float>(rect.x + left, rect.y + top, rect.width - (left + right), rect.height - (top + bottom));
    }
    // Set and restore each compute rectangle and matrix afresh, so the two match only if the
    // element's layout and margins stay unchanged in between.
    if (p_set) {
        p_context->cmdDraw2DSetClipRect(rect, reserved->getSolvedRenderMatrix());
    } else {
        p_context->cmdDraw2DRestoreClipRect(rect, reserved->getSolvedRenderMatrix());
    }
}

bool_t IllustratorEngine::setPointerFeedbackQuery(const Vector2<float>& p_point, int32_t p_lineOffset,
                                                  bool_t p_inLayerCoordinates)
{
    return replacePointerFeedbackQuery(p_point, p_lineOffset, p_inLayerCoordinates);
}

// The caller becomes the owner and must delete the result, as drawCanvasWithLayerBreak does.
PointerFeedbackQuery* IllustratorEngine::takePointerFeedbackQuery()
{
    return handOverPointerFeedbackQuery();
}

// Only looks at the pending query: it stays with the engine, and the caller must not delete it.
PointerFeedbackQuery* IllustratorEngine::getPointerFeedbackQuery()
{
    return m_pointerFeedbackQuery;
}

bool_t IllustratorEngine::addRenderingBarrierQuery(RenderingBarrierQueryCallback p_callback, RefCountedData* p_data)
{
    return forwardRenderingBarrierQuery(p_callback, p_data);
}

}  // namespace vek
