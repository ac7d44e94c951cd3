/*
 * Drives one 2D scene through a frame: beginIteration re-links the instance elements,
 * updateTransforms rebuilds the scene's unfolded data from its draw order, and endIteration checks
 * that data and sweeps the templates. The calls must come in that order, because m_iterationBegun
 * is set by the first, required by the other two and cleared by the last. The scene tells its
 * number type at run time, and a member template for float or double then does the work. Template
 * relocation and the closing sweep share m_usedDynamicTemplates, which is emptied once the sweep
 * has read it.
 */
#include "vek_engine/geometry2d/vek_geometry_engine_2d.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/graphics_engines/vek_i_graphics_engine.h"
#include "vek_common/scenes/vek_i_scene_2d.h"
#include "vek_engine/resources/vek_engine_held_objects.h"
#include "vek_engine/resources/vek_engine_scene_check.h"
#include "vek_engine/resources/vek_engine_templates.h"

namespace vek {

namespace {

class GeometryEngine2DPart final : public StepsClassPart<GeometryEngine2D, GeometryEngine2DReserved> {
public:
    using StepsClassPart<GeometryEngine2D, GeometryEngine2DReserved>::StepsClassPart;
};

// Shared by beginIteration, which gives up without a handler, and endIteration, which then skips
// only the sweep.
const char* const kNoHandlerMessage2D = "Geometry engine doesn't have a resources handler. Cannot do anything.";

}  // namespace

GeometryEngine2D::GeometryEngine2D()
    : WObject(),
      m_currentScene(nullptr),
      m_viewport(),
      m_viewMatrix(),
      m_iterationBegun(0),
      m_resourcesHandler(nullptr),
      m_graphicsContext(nullptr),
      m_graphicsEngine(nullptr),
      m_usedDynamicTemplates(),
      m_walkPath(),
      m_relinkedRoots(),
      m_instanceWalkBudget(),
      m_walkingTemplate(0),
      m_reservedGeometryEngine2D(nullptr)
{
    // With the identity, a frame run before a view matrix is set leaves coordinates unchanged.
    m_viewMatrix.setIdentity();
    // The path grows and shrinks by one at every element: it keeps its
    // buffer.
    m_walkPath.setStorageMode(ARRAY_STORAGE_GROW_ONLY, ARRAY_GROWTH_POWER_OF_TWO);
    WObject::initObjectInterface();
    // Created here with new and given up by destroy() in the destructor, so the pointer is valid
    // for the engine's whole life.
    m_reservedGeometryEngine2D = new GeometryEngine2DPart(this);
    init_Backwards();
}

GeometryEngine2D::~GeometryEngine2D()
{
    // The held objects are given up while the reserved part still exists; the part goes last.
    release_Backwards();
    m_reservedGeometryEngine2D->destroy();
}

VEK_DEFINE_ENGINE_CLASS_IDENTITY(GeometryEngine2D, IGeometryEngine2D)

void GeometryEngine2D::init_Backwards()
{
    // Plain overwriting, with no reference given up: this may run only while nothing is held, as
    // in the constructor. Use release_Backwards to drop objects that are held.
    m_currentScene = nullptr;
    m_resourcesHandler = nullptr;
    m_graphicsContext = nullptr;
    m_graphicsEngine = nullptr;
    m_iterationBegun = 0;
}

void GeometryEngine2D::release_Backwards()
{
    vek_releaseHeld(m_resourcesHandler);
    vek_releaseHeld(m_graphicsContext);
    vek_releaseHeld(m_graphicsEngine);
    vek_releaseHeld(m_currentScene);
    m_usedDynamicTemplates.clear();
    m_viewport = Rect<double>();
    m_viewMatrix.setIdentity();
}

IResourcesHandler* GeometryEngine2D::getResourcesHandler(bool_t p_addRef)
{
    return vek_heldForCaller(m_resourcesHandler, p_addRef);
}

bool_t GeometryEngine2D::setResourcesHandler(IResourcesHandler* p_handler)
{
    // A null handler is accepted and also answers 1; beginIteration is where its absence is
    // refused.
    vek_replaceHeld(m_resourcesHandler, p_handler);
    return 1;
}

IGraphicsContext* GeometryEngine2D::getGraphicsContext(bool_t p_addRef)
{
    return vek_heldForCaller(m_graphicsContext, p_addRef);
}

void GeometryEngine2D::setGraphicsContext(IGraphicsContext* p_context)
{
    vek_replaceHeld(m_graphicsContext, p_context);
}

IGraphicsEngine* GeometryEngine2D::getGraphicsEngine(bool_t p_addRef)
{
    return vek_heldForCaller(m_graphicsEngine, p_addRef);
}

void GeometryEngine2D::setGraphicsEngine(IGraphicsEngine* p_engine)
{
    vek_replaceHeld(m_graphicsEngine, p_engine);
}

IObject* GeometryEngine2D::getCurrentScene(bool_t p_addRef)
{
    return vek_heldForCaller(m_currentScene, p_addRef);
}

void GeometryEngine2D::setCurrentScene(IObject* p_scene)
{
    vek_replaceHeld(m_currentScene, p_scene);
}

const Rect<double>& GeometryEngine2D::getViewport() const
{
    return m_viewport;
}

Rect<double>& GeometryEngine2D::getMutableViewport()
{
    // Writes through this reference reach the scene at the next updateTransforms, which copies the
    // viewport into the unfolded data.
    return m_viewport;
}

void GeometryEngine2D::setViewport(const Rect<double>& p_viewport)
{
    // The argument may be the engine's own member, obtained from getViewport or
    // getMutableViewport; there is nothing to copy then.
    if (&p_viewport != &m_viewport) {
        m_viewport = p_viewport;
    }
}

const Matrix3x3<double>& GeometryEngine2D::getViewMatrix() const
{
    return m_viewMatrix;
}

Matrix3x3<double>& GeometryEngine2D::getMutableViewMatrix()
{
    return m_viewMatrix;
}

void GeometryEngine2D::setViewMatrix(const Matrix3x3<double>& p_matrix)
{
    if (&p_matrix != &m_viewMatrix) {
        m_viewMatrix = p_matrix;
    }
}

GeometryEngine2DReserved* GeometryEngine2D::getGeometryEngine2DReserved()
{
    return m_reservedGeometryEngine2D;
}

bool_t GeometryEngine2D::beginIteration()
{
    // Checked before the scene, because the walk below relocates template references through this
    // handler. A refusal returns 0 and leaves m_iterationBegun as it was.
    if (m_resourcesHandler == nullptr) {
        VEK_LOG_WARN("%s", kNoHandlerMessage2D);
        return 0;
    }
    const EngineSceneKind kind = vek_checkEngineSceneOf<IScene2D>(m_currentScene, "scene 2D", __PRETTY_FUNCTION__);
    if (kind == EngineSceneKind::REFUSED) {
        return 0;
    }
    // Past the refusal the kind decides the cast: FLOAT takes the float interface and anything
    // else the double one, so a new kind would need its own branch here.
    if (kind == EngineSceneKind::FLOAT) {
        beginSceneIteration(dynamic_cast<IScene2D<float>*>(m_currentScene));
    } else {
        beginSceneIteration(dynamic_cast<IScene2D<double>*>(m_currentScene));
    }
    return 1;
}

template <typename T>
void GeometryEngine2D::beginSceneIteration(IScene2D<T>* p_scene)
{
    IElement2D<T>* space = p_scene->getMutableSpace(0);
    // A space without a child list begins an iteration too, so that the
    // frame's endIteration sweeps the templates.
    IListOfObjects* children = space->getNodes();
    // The set holds bare addresses. Roots left from an earlier frame would count as walked already
    // and would not be re-linked, so it is emptied before the walk and again after it.
    m_relinkedRoots.clear();
    for (IListOfObjects::iterator it = children != nullptr ? children->begin() : IListOfObjects::iterator();
         children != nullptr && it != children->end(); ++it) {
        // A child list read from a file may hold null entries: passed over.
        IElement2D<T>* child = castToElement2D<T>(*it);
        // A hidden child is skipped with its whole subtree, so the instances below it are not
        // re-linked in this iteration.
        if (child != nullptr && !child->isHidden(0)) {
            updateInstanceElementReference<T>(child, nullptr);
        }
    }
    m_relinkedRoots.clear();
    // Set only after the walk, so that updateTransforms cannot pass its check before the instances
    // are re-linked.
    m_iterationBegun = 1;
}

bool_t GeometryEngine2D::updateTransforms()
{
    // May run more than once within an iteration; it leaves the flag set, and each run rebuilds
    // the unfolded data.
    if (!m_iterationBegun) {
        VEK_LOG_WARN("Iteration has not begun. Cannot do anything.");
        return 0;
    }
    const EngineSceneKind kind = vek_checkEngineSceneOf<IScene2D>(m_currentScene, "scene 2D", __PRETTY_FUNCTION__);
    if (kind == EngineSceneKind::REFUSED) {
        return 0;
    }
    if (kind == EngineSceneKind::FLOAT) {
        updateSceneTransforms(dynamic_cast<IScene2D<float>*>(m_currentScene));
    } else {
        updateSceneTransforms(dynamic_cast<IScene2D<double>*>(m_currentScene));
    }
    return 1;
}

template <typename T>
void GeometryEngine2D::updateSceneTransforms(IScene2D<T>* p_scene)
{
    IScene2DReserved<T>* reserved = p_scene->getScene2DReserved();
    // Cleared before anything is written, so that this pass does not add to the results of the one
    // before.
    reserved->clearUnfoldedData();
    UnfoldedScene2DData<T>& data = reserved->getMutableUnfoldedData();
    // The engine keeps the viewport and view matrix in double; a float scene gets them narrowed
    // here, before the walk, which can then read them through p_reserved.
    data.m_viewport = Rect<T>(static_cast<T>(m_viewport.x), static_cast<T>(m_viewport.y),
                              static_cast<T>(m_viewport.width), static_cast<T>(m_viewport.height));
    for (uint32_t index = 0; index < Matrix3x3<T>::kElementCount; ++index) {
        data.m_viewMatrix.v[index] = static_cast<T>(m_viewMatrix.v[index]);
    }
    // Opened once per pass, not per root: all the roots below draw on the same budget for shared
    // templates.
    m_instanceWalkBudget.open();
    // The space itself gets no record: its draw-order entries are the roots.
    IElement2D<T>* space = const_cast<IElement2D<T>*>(p_scene->getSpace());
    const IArrayOfObjects* order = space != nullptr ? space->getUnfoldedDrawOrder() : nullptr;
    for (uint64_t index = 0; order != nullptr && index < order->getSize(); ++index) {
        // Null entries of orders built from files are passed over.
        IElement2D<T>* element = castToElement2D<T>(order->get(static_cast<uint32_t>(index)));
        if (element != nullptr && !element->isHidden(0)) {
            // Roots get a null parent, so they inherit nothing from the space. The last argument,
            // 0, asks for a record.
            updateElementTransform<T>(reserved, element, nullptr, 0);
        }
    }
}

void GeometryEngine2D::endIteration()
{
    if (!m_iterationBegun) {
        VEK_LOG_WARN("Iteration has not begun");
        return;
    }
    VEK_ASSERT(m_currentScene != NULL);
    const VariableTypeEnum type = m_currentScene->getTypeVariableType();
    // The reported type and the interface must agree. A scene that reports float but implements
    // only IScene2D<double> fails both tests and ends in the warning, with the iteration still
    // open and the used templates kept.
    if (type == VEK_VARIABLE_FLOAT && dynamic_cast<IScene2D<float>*>(m_currentScene) != nullptr) {
        checkUnfoldedElements(dynamic_cast<IScene2D<float>*>(m_currentScene));
    } else if (type == VEK_VARIABLE_DOUBLE && dynamic_cast<IScene2D<double>*>(m_currentScene) != nullptr) {
        checkUnfoldedElements(dynamic_cast<IScene2D<double>*>(m_currentScene));
    } else {
        VEK_LOG_WARN("Current scene:0x%p class variable type:0x%X is not supported", static_cast<void*>(m_currentScene),
                     static_cast<unsigned int>(type));
        return;
    }
    if (m_resourcesHandler == nullptr) {
        // The handler was taken away during the iteration: nothing to sweep.
        VEK_LOG_WARN("%s", kNoHandlerMessage2D);
    } else {
        // Must come before the clear below: the set names the templates whose content is to
        // survive the sweep.
        vek_sweepEngineTemplates(m_resourcesHandler, m_usedDynamicTemplates);
    }
    m_usedDynamicTemplates.clear();
    m_iterationBegun = 0;
}

template <typename T>
void GeometryEngine2D::checkUnfoldedElements(IScene2D<T>* p_scene)
{
    // The list stays as it is: it is what the graphics engine draws.
    const UnfoldedScene2DData<T>& data = p_scene->getScene2DReserved()->getUnfoldedData();
    for (size_t index = 0; index < data.m_elements.getSize(); ++index) {
        const UnfoldedElement2DMetadata<T>& unfoldedElement =
            const_cast<Array<UnfoldedElement2DMetadata<T>>&>(data.m_elements).getData()[index];
        // Only records of kind 0 are required to name an element; other kinds pass unchecked.
        // Nothing is changed here, the assertion is the whole effect.
        if (unfoldedElement.m_kind == 0) {
            VEK_ASSERT(unfoldedElement.m_element != NULL);
        }
    }
}

}  // namespace vek
