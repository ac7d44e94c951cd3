/*
 * Drives a compositor pass over one held scene, a float or double canvas, in three ordered calls:
 * beginIteration(), updateTransforms() and endIteration(). The first walks the visible children of
 * the root and sets m_iterationBegun, which the other two require. The second rebuilds the
 * canvas's list of unfolded records from the viewport, view matrix and scalings, through a layout
 * plan when one can be used and an ordinary draw-order walk otherwise. The last resets the
 * run-time state of the recorded elements, sweeps templates and clears the flag. Entry points are
 * untyped, and the work is done in templates chosen by the scene's number type.
 */
#include "vek_engine/compositor/vek_compositor_engine.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/graphics_engines/vek_i_graphics_engine.h"
#include "vek_common/scenes/vek_i_canvas.h"
#include "vek_engine/resources/vek_engine_held_objects.h"
#include "vek_engine/resources/vek_engine_scene_check.h"
#include "vek_engine/resources/vek_engine_templates.h"

namespace vek {

namespace {

// Concrete form of the reserved part: it adds nothing to its base but the inherited constructors.
// The engine creates one in its constructor and ends it through destroy().
class CompositorEnginePart final : public StepsClassPart<CompositorEngine, CompositorEngineReserved> {
public:
    using StepsClassPart<CompositorEngine, CompositorEngineReserved>::StepsClassPart;
};

// Logged by beginIteration(), where it ends the call, and by endIteration(), where the call goes
// on and the iteration is still closed.
const char* const kCompositorNoHandlerMessage =
    "Compositor engine doesn't have a resources handler. Cannot do anything.";

// p_step(canvas) on p_scene as the canvas of its number type; false, with
// the scene check's warning logged under p_signature, when it is none.
template <class Step>
bool_t onCanvas(IObject* p_scene, const char* p_signature, const Step& p_step)
{
    const EngineSceneKind kind = vek_checkEngineSceneOf<ICanvas>(p_scene, "canvas", p_signature, "canvas");
    if (kind == EngineSceneKind::REFUSED) {
        return 0;
    }
    // Any kind that is neither REFUSED nor FLOAT is handled as double. p_step is instantiated for
    // both canvas types, so it has to compile with either; the callers pass generic lambdas for
    // that.
    if (kind == EngineSceneKind::FLOAT) {
        p_step(dynamic_cast<ICanvas<float>*>(p_scene));
    } else {
        p_step(dynamic_cast<ICanvas<double>*>(p_scene));
    }
    return 1;
}

}  // namespace

CompositorEngine::CompositorEngine()
    : WObject(),
      m_currentScene(nullptr),
      m_viewport(),
      m_viewMatrix(),
      m_displayScaling(1.0),
      m_contentScaling(1.0),
      m_contentZoom(1.0),
      m_iterationBegun(0),
      m_resourcesHandler(nullptr),
      m_graphicsContext(nullptr),
      m_graphicsEngine(nullptr),
      m_usedTemplates(),
      m_planLayout(1),
      m_plannedPasses(0),
      m_keepWalkAnswers(1),
      m_keptAnswers(0),
      m_keepLayouts(1),
      m_keptLayouts(0),
      m_walkPath(),
      m_relinkedRoots(),
      m_instanceWalkBudget(),
      m_walkingTemplate(0),
      m_passDisplayScaling(1.0),
      m_passContentScale(1.0),
      m_floatCasts(),
      m_doubleCasts(),
      m_floatPlan(),
      m_doublePlan(),
      m_floatRecords(),
      m_doubleRecords(),
      m_recordPasses(0),
      m_planBuilds(0),
      m_planPath(),
      m_walkSourceCasts(),
      m_planListEntries(),
      m_planChildNodes(),
      m_planWalking(0),
      m_reservedCompositorEngine(nullptr)
{
    m_viewMatrix.setIdentity();
    // The path grows and shrinks by one at every element: it keeps its
    // buffer.
    m_walkPath.setStorageMode(ARRAY_STORAGE_GROW_ONLY, ARRAY_GROWTH_POWER_OF_TWO);
    WObject::initObjectInterface();
    // The part is given this engine, so it is made after the object interface has been set up.
    m_reservedCompositorEngine = new CompositorEnginePart(this);
    init_Backwards();
}

CompositorEngine::~CompositorEngine()
{
    // Held objects and layout plans go first, while the reserved part still exists.
    release_Backwards();
    m_reservedCompositorEngine->destroy();
}

VEK_DEFINE_ENGINE_CLASS_IDENTITY(CompositorEngine, ICompositorEngine)

void CompositorEngine::init_Backwards()
{
    m_currentScene = nullptr;
    m_resourcesHandler = nullptr;
    m_graphicsContext = nullptr;
    m_graphicsEngine = nullptr;
    m_displayScaling = 1.0;
    m_contentScaling = 1.0;
    m_contentZoom = 1.0;
    m_iterationBegun = 0;
}

void CompositorEngine::release_Backwards()
{
    // Scalings and m_iterationBegun are not touched here; init_Backwards() is what sets those.
    vek_releaseHeld(m_resourcesHandler);
    vek_releaseHeld(m_graphicsContext);
    vek_releaseHeld(m_graphicsEngine);
    vek_releaseHeld(m_currentScene);
    dropLayoutPlans();
    m_usedTemplates.clear();
    m_viewport = Rect<double>();
    m_viewMatrix.setIdentity();
}

// The outermost object that contains this engine, if it is a compositor engine itself, else this
// engine. updateCanvasTransforms() reads the scalings through it, so getters supplied by an outer
// object win over the members here.
ICompositorEngine* CompositorEngine::topLevelEngine()
{
    ICompositorEngine* topLevel = dynamic_cast<ICompositorEngine*>(getTopLevelInterface());
    return topLevel != nullptr ? topLevel : this;
}

IResourcesHandler* CompositorEngine::getResourcesHandler(bool_t p_addRef)
{
    return vek_heldForCaller(m_resourcesHandler, p_addRef);
}

bool_t CompositorEngine::setResourcesHandler(IResourcesHandler* p_handler)
{
    vek_replaceHeld(m_resourcesHandler, p_handler);
    return 1;
}

IGraphicsContext* CompositorEngine::getGraphicsContext(bool_t p_addRef)
{
    return vek_heldForCaller(m_graphicsContext, p_addRef);
}

void CompositorEngine::setGraphicsContext(IGraphicsContext* p_context)
{
    vek_replaceHeld(m_graphicsContext, p_context);
}

IGraphicsEngine* CompositorEngine::getGraphicsEngine(bool_t p_addRef)
{
    return vek_heldForCaller(m_graphicsEngine, p_addRef);
}

void CompositorEngine::setGraphicsEngine(IGraphicsEngine* p_engine)
{
    vek_replaceHeld(m_graphicsEngine, p_engine);
}

IObject* CompositorEngine::getCurrentScene(bool_t p_addRef)
{
    return vek_heldForCaller(m_currentScene, p_addRef);
}

void CompositorEngine::setCurrentScene(IObject* p_scene)
{
    // Plan nodes point at elements of the scene they were built from, so a different scene makes
    // them useless. They are dropped while the old scene is still held. Setting the same scene
    // again keeps the plans.
    if (p_scene != m_currentScene) {
        dropLayoutPlans();
    }
    vek_replaceHeld(m_currentScene, p_scene);
}

const Rect<double>& CompositorEngine::getViewport() const
{
    return m_viewport;
}

// Changes written through this reference take effect at the next updateTransforms(), which copies
// the viewport anew on each pass.
Rect<double>& CompositorEngine::getMutableViewport()
{
    return m_viewport;
}

void CompositorEngine::setViewport(const Rect<double>& p_viewport)
{
    // The argument may be the very reference getMutableViewport() gave out; then there is nothing
    // to copy.
    if (&p_viewport != &m_viewport) {
        m_viewport = p_viewport;
    }
}

const Matrix3x3<double>& CompositorEngine::getViewMatrix() const
{
    return m_viewMatrix;
}

Matrix3x3<double>& CompositorEngine::getMutableViewMatrix()
{
    return m_viewMatrix;
}

void CompositorEngine::setViewMatrix(const Matrix3x3<double>& p_matrix)
{
    if (&p_matrix != &m_viewMatrix) {
        m_viewMatrix = p_matrix;
    }
}

double CompositorEngine::getDisplayScaling()
{
    return m_displayScaling;
}

// No value is refused here, yet the viewport is divided by the scaling during updateTransforms(),
// so callers must keep it non-zero.
void CompositorEngine::setDisplayScaling(double p_scaling)
{
    m_displayScaling = p_scaling;
}

double CompositorEngine::getContentScaling()
{
    return m_contentScaling;
}

void CompositorEngine::setContentScaling(double p_scaling)
{
    m_contentScaling = p_scaling;
}

double CompositorEngine::getContentZoom()
{
    return m_contentZoom;
}

void CompositorEngine::setContentZoom(double p_zoom)
{
    m_contentZoom = p_zoom;
}

CompositorEngineReserved* CompositorEngine::getCompositorEngineReserved()
{
    return m_reservedCompositorEngine;
}

// Needs a resources handler and a scene that passes the canvas check. The result tells that the
// canvas was accepted: a root without a child list still gives 1 but leaves m_iterationBegun as it
// was.
bool_t CompositorEngine::beginIteration()
{
    if (m_resourcesHandler == nullptr) {
        VEK_LOG_WARN("%s", kCompositorNoHandlerMessage);
        return 0;
    }
    return onCanvas(m_currentScene, __PRETTY_FUNCTION__, [this](auto* p_canvas) { beginCanvasIteration(p_canvas); });
}

template <typename T>
void CompositorEngine::beginCanvasIteration(ICanvas<T>* p_canvas)
{
    IElement2D<T>* root = p_canvas->getMutableRoot(0);
    IListOfObjects* children = root->getNodes();
    // A root without a child list begins no iteration.
    if (children == nullptr) {
        return;
    }
    // Emptied before and after the loop, so nothing noted in one walk is carried into another.
    m_relinkedRoots.clear();
    for (IListOfObjects::iterator it = children->begin(); it != children->end(); ++it) {
        // A child list read from a file may hold null entries: passed over.
        IElement2D<T>* child = castToElement2D<T>(*it);
        if (child != nullptr && !child->isHidden(0)) {
            updateInstanceElementReference<T>(child, nullptr);
        }
    }
    m_relinkedRoots.clear();
    // Set only once the whole walk is done; updateTransforms() and endIteration() refuse to work
    // without it.
    m_iterationBegun = 1;
}

// Leaves m_iterationBegun set, so it may be called repeatedly within one iteration, each call
// rebuilding the records.
bool_t CompositorEngine::updateTransforms()
{
    if (!m_iterationBegun) {
        VEK_LOG_WARN("Iteration has not begun. Cannot do anything.");
        return 0;
    }
    return onCanvas(m_currentScene, __PRETTY_FUNCTION__, [this](auto* p_canvas) { updateCanvasTransforms(p_canvas); });
}

// Rebuilds the canvas's records in a fixed order: settle the pass scalings, put the previous
// records in keeping, clear the list, copy viewport and view matrix, walk the draw order, then
// close the keeping. Without a root or a draw order the list stays empty.
template <typename T>
void CompositorEngine::updateCanvasTransforms(ICanvas<T>* p_canvas)
{
    ICompositorEngine* engine = topLevelEngine();
    m_passDisplayScaling = engine->getDisplayScaling();
    // Scaling and zoom multiply: a content scaling of 2.0 with a zoom of 1.5 gives 3.0 for this
    // pass.
    m_passContentScale = engine->getContentScaling() * engine->getContentZoom();
    const T displayScaling = static_cast<T>(m_passDisplayScaling);
    m_instanceWalkBudget.open();
    m_walkingTemplate = 0;
    ICanvasReserved<T>* reserved = p_canvas->getCanvasReserved();
    UnfoldedCanvasData<T>& data = reserved->getMutableUnfoldedData();
    // Read before the list is handed to the kept records and cleared, since it sizes the storage
    // taken further down.
    const size_t lastRecordCount = data.m_elements.getSize();
    IElement2D<T>* root = const_cast<IElement2D<T>*>(p_canvas->getRoot());
    CompositorLayoutPlan<T>& plan = layoutPlan<T>();
    CompositorKeptRecords<T>& kept = keptRecords<T>();
    // m_recordPasses is above zero when a walk has led back into this function. Only the outermost
    // pass may keep and reuse records; an inner one makes the keeping forget them.
    const bool_t outermost = m_recordPasses == 0;
    if (outermost) {
        // The earlier records are tied to a plan build only if planning is on, no plan is being
        // walked and the plan still matches this root. Otherwise 0 is passed in place of a build
        // number.
        const bool_t inStep = m_planLayout && !m_planWalking && root != nullptr && plan.isInStep(root);
        kept.begin(data.m_elements, inStep ? plan.m_build : 0);
        // Noted again by a planned pass, for the end of the iteration.
        plan.m_recordNodes.setStorageMode(ARRAY_STORAGE_GROW_ONLY, ARRAY_GROWTH_POWER_OF_TWO);
        plan.m_recordNodes.resize(0);
    } else {
        kept.forget();
    }
    ++m_recordPasses;
    reserved->clearUnfoldedData();
    const Rect<T> viewport(static_cast<T>(m_viewport.x), static_cast<T>(m_viewport.y),
                           static_cast<T>(m_viewport.width), static_cast<T>(m_viewport.height));
    // The canvas receives the viewport undivided; only the root rectangle below is in units
    // divided by the display scaling.
    data.m_viewport = viewport;
    for (uint32_t index = 0; index < Matrix3x3<T>::kElementCount; ++index) {
        data.m_viewMatrix.v[index] = static_cast<T>(m_viewMatrix.v[index]);
    }
    const IArrayOfObjects* order = root != nullptr ? root->getUnfoldedDrawOrder() : nullptr;
    bool_t planned = 0;
    if (order != nullptr) {
        // About as many records as last time come: their storage is taken
        // at once, and the list is left in the storage mode a cleared list
        // has.
        data.m_elements.setStorageMode(ARRAY_STORAGE_GROW_ONLY, ARRAY_GROWTH_POWER_OF_TWO);
        data.m_elements.resize(lastRecordCount);
        data.m_elements.resize(0);
        // With a viewport of 10, 20, 800, 600 and a display scaling of 2, the walk starts from 5,
        // 10, 400, 300.
        const Rect<T> rootRect(viewport.x / displayScaling, viewport.y / displayScaling,
                               viewport.width / displayScaling, viewport.height / displayScaling);
        // When no planned pass can begin, the siblings are linked first and the draw order is
        // walked directly. A planned pass that did begin must be closed by endPlannedPass().
        planned = beginPlannedPass<T>(root);
        if (planned) {
            updatePlannedChildren<T>(reserved, 0, root, nullptr, order, rootRect, 0);
            endPlannedPass<T>();
        } else {
            linkSiblings<T>(root);
            updateDrawOrder<T>(reserved, nullptr, order, rootRect, 0, 0);
        }
        data.m_elements.setStorageMode(ARRAY_STORAGE_FITTED, ARRAY_GROWTH_POWER_OF_TWO);
    }
    --m_recordPasses;
    if (outermost) {
        // The build number is read again, not reused from the start of the pass, because
        // beginPlannedPass() has run in between. An unplanned pass hands over 0.
        kept.end(data.m_elements, planned ? plan.m_build : 0);
    }
}

// Closes the iteration even when the scene or the handler is gone, skipping only the step that
// needed it. A scene of an unsupported type is different: the call returns early, with the flag
// and the used templates left as they are.
void CompositorEngine::endIteration()
{
    if (!m_iterationBegun) {
        VEK_LOG_WARN("Iteration has not begun");
        return;
    }
    if (m_currentScene == nullptr) {
        // The scene was taken away during the iteration: no records to
        // reset.
        VEK_LOG_WARN("Current scene is NULL. Cannot do anything.");
    } else {
        const VariableTypeEnum type = m_currentScene->getTypeVariableType();
        // Both the reported number type and the actual interface must agree before the scene is
        // treated as a canvas of that type.
        if (type == VEK_VARIABLE_FLOAT && dynamic_cast<ICanvas<float>*>(m_currentScene) != nullptr) {
            resetUnfoldedElements(dynamic_cast<ICanvas<float>*>(m_currentScene));
        } else if (type == VEK_VARIABLE_DOUBLE && dynamic_cast<ICanvas<double>*>(m_currentScene) != nullptr) {
            resetUnfoldedElements(dynamic_cast<ICanvas<double>*>(m_currentScene));
        } else {
            VEK_LOG_WARN("Current scene:0x%p class variable type:0x%X is not supported",
                         static_cast<void*>(m_currentScene), static_cast<unsigned int>(type));
            return;
        }
    }
    if (m_resourcesHandler == nullptr) {
        // The handler was taken away during the iteration: nothing to sweep.
        VEK_LOG_WARN("%s", kCompositorNoHandlerMessage);
    } else {
        vek_sweepEngineTemplates(m_resourcesHandler, m_usedTemplates);
    }
    // Cleared after the sweep has read it, so the next iteration collects its own set.
    m_usedTemplates.clear();
    m_iterationBegun = 0;
}

// Clears the previous-element link and the transform-updated flag of each recorded element, so
// neither is carried into the next iteration.
template <typename T>
void CompositorEngine::resetUnfoldedElements(ICanvas<T>* p_canvas)
{
    // The list stays as it is: it is what the renderer has drawn. A
    // record's element keeping its run-time state in the plan (the node
    // noted beside the record holding it still) is reset there.
    const UnfoldedCanvasData<T>& data = p_canvas->getCanvasReserved()->getUnfoldedData();
    Array<UnfoldedCanvasElementMetadata<T>>& elements =
        const_cast<Array<UnfoldedCanvasElementMetadata<T>>&>(data.m_elements);
    CompositorLayoutPlan<T>& plan = layoutPlan<T>();
    const uint32_t* recordNodes = plan.m_recordNodes.getData();
    const size_t noted = plan.m_recordNodes.getSize();
    const CompositorPlanNode<T>* nodes = plan.m_nodes.getData();
    const size_t nodeCount = plan.m_nodes.getSize();
    for (size_t index = 0; index < elements.getSize(); ++index) {
        const UnfoldedCanvasElementMetadata<T>& unfoldedElement = elements.getData()[index];
        if (unfoldedElement.m_kind == VEK_UNFOLDED_CANVAS_ELEMENT) {
            VEK_ASSERT(unfoldedElement.m_element != NULL);
            // Record and node lists run in parallel by index, but the node list may be shorter:
            // with 7 records and 4 noted nodes, records 4 to 6 get kNotPlanned.
            const uint32_t node = index < noted ? recordNodes[index] : kNotPlanned;
            // The node is used only if it exists in the plan and still names the same element as
            // the record, which rules out numbers noted for another layout. Without a lent state,
            // the element itself is reset.
            Element2DRunTimeState<T>* state =
                node < nodeCount && nodes[node].m_element == unfoldedElement.m_element ? plan.lentState(node) : nullptr;
            if (state != nullptr) {
                state->m_previousElement = nullptr;
                state->m_transformUpdated = 0;
            } else {
                unfoldedElement.m_element->getElement2DReserved()->setPreviousElement(nullptr);
                unfoldedElement.m_element->setTransformUpdated(0);
            }
        }
    }
}

}  // namespace vek
