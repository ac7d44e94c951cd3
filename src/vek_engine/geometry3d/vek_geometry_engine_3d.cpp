/*
 * Holds the scene, view state and resources handler of a 3D frame and drives the frame protocol.
 * beginIteration relinks the instance elements, updateTransforms may run after it, and
 * endIteration flags elements, sweeps the templates and closes the iteration. Each of these picks
 * the float or the double path from the current scene and hands over to a templated worker.
 * m_iterationBegun carries the state from call to call, and m_usedDynamicTemplates collects the
 * templates the sweep must leave filled. Walks and relinks kept between frames belong to one
 * scene, so setting a scene drops them.
 */
#include "vek_engine/geometry3d/vek_geometry_engine_3d.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/scenes/vek_i_scene_3d.h"
#include "vek_engine/geometry3d/vek_engine_scene_kinds.h"
#include "vek_engine/resources/vek_engine_held_objects.h"
#include "vek_engine/resources/vek_engine_templates.h"

namespace vek {

namespace {

// Keeps no state of its own here: both calls act on the engine it was built with, through
// m_object.
class GeometryEngine3DPart final : public StepsClassPart<GeometryEngine3D, GeometryEngine3DReserved> {
public:
    using StepsClassPart<GeometryEngine3D, GeometryEngine3DReserved>::StepsClassPart;

    void setSequenceTime(double p_time) override { m_object->m_sequenceTime = p_time; }
    GUID_t findSequenceCameraGUID() override { return vek_findSequenceCameraGUID(*m_object); }
};

const char* const kNoHandlerMessage = "Geometry engine doesn't have a resources handler. Cannot do anything.";

}  // namespace

// The held pointers start null because the setters replace whatever they find there. Every keep
// switch starts on, so a new engine reuses walks, relinks and buffers until a switch is cleared.
GeometryEngine3D::GeometryEngine3D()
    : WObject(),
      m_currentScene(nullptr),
      m_sequenceTime(-1.0),
      m_viewport(),
      m_viewMatrix(),
      m_projectionMatrix(),
      m_iterationBegun(0),
      m_resourcesHandler(nullptr),
      m_attachedObject1(nullptr),
      m_attachedObject2(nullptr),
      m_usedDynamicTemplates(),
      m_walkPath(),
      m_relinkedRoots(),
      m_instanceWalkBudget(),
      m_recordCountHint(0),
      m_keepRecordBuffer(1),
      m_castKindsThroughTables(1),
      m_keepWalks(1),
      m_keepWalkArrays(1),
      m_keepInstanceOverrides(1),
      m_copiedWalks(0),
      m_arrayedWalks(0),
      m_replayedRelinks(0),
      m_coursedRelinks(0),
      m_walkWatch(nullptr),
      m_walkRefused(0),
      m_walkReads(nullptr),
      m_floatArrays(nullptr),
      m_doubleArrays(nullptr),
      m_relinkRecording(nullptr),
      m_posesMade(0),
      m_reservedGeometryEngine3D(nullptr)
{
    // Identity leaves coordinates unchanged until a caller sets a matrix; release_Backwards zeroes
    // both instead.
    m_viewMatrix.setIdentity();
    m_projectionMatrix.setIdentity();
    // The path grows and shrinks by one at every element: it keeps its
    // buffer.
    m_walkPath.setStorageMode(ARRAY_STORAGE_GROW_ONLY, ARRAY_GROWTH_POWER_OF_TWO);
    WObject::initObjectInterface();
    // Owned by the engine; the destructor gives it up with destroy(), after the held objects are
    // released.
    m_reservedGeometryEngine3D = new GeometryEngine3DPart(this);
    init_Backwards();
}

GeometryEngine3D::~GeometryEngine3D()
{
    release_Backwards();
    m_reservedGeometryEngine3D->destroy();
}

VEK_DEFINE_ENGINE_CLASS_IDENTITY(GeometryEngine3D, IGeometryEngine3D)

void GeometryEngine3D::init_Backwards()
{
    // Overwrites the held pointers without releasing them, so it belongs on an engine that holds
    // nothing: a new one, or one that release_Backwards has emptied.
    m_attachedObject2 = nullptr;
    m_currentScene = nullptr;
    m_resourcesHandler = nullptr;
    m_attachedObject1 = nullptr;
    m_iterationBegun = 0;
    m_sequenceTime = -1.0;
}

void GeometryEngine3D::release_Backwards()
{
    // What was kept goes first, while the scene it was recorded from is still held.
    m_floatWalks.drop();
    m_doubleWalks.drop();
    m_relinks.drop();
    vek_releaseHeld(m_resourcesHandler);
    vek_releaseHeld(m_attachedObject1);
    vek_releaseHeld(m_attachedObject2);
    vek_releaseHeld(m_currentScene);
    m_usedDynamicTemplates.clear();
    m_viewport = Rect<double>();
    m_viewMatrix.setZero();
    m_projectionMatrix.setZero();
}

IResourcesHandler* GeometryEngine3D::getResourcesHandler(bool_t p_addRef)
{
    return vek_heldForCaller(m_resourcesHandler, p_addRef);
}

bool_t GeometryEngine3D::setResourcesHandler(IResourcesHandler* p_handler)
{
    vek_replaceHeld(m_resourcesHandler, p_handler);
    return 1;
}

IObject* GeometryEngine3D::getAttachedObject1(bool_t p_addRef)
{
    return vek_heldForCaller(m_attachedObject1, p_addRef);
}

void GeometryEngine3D::setAttachedObject1(IObject* p_object)
{
    vek_replaceHeld(m_attachedObject1, p_object);
}

IObject* GeometryEngine3D::getAttachedObject2(bool_t p_addRef)
{
    return vek_heldForCaller(m_attachedObject2, p_addRef);
}

void GeometryEngine3D::setAttachedObject2(IObject* p_object)
{
    vek_replaceHeld(m_attachedObject2, p_object);
}

IObject* GeometryEngine3D::getCurrentScene(bool_t p_addRef)
{
    return vek_heldForCaller(m_currentScene, p_addRef);
}

void GeometryEngine3D::setCurrentScene(IObject* p_scene)
{
    // Setting the same scene again has the same effect as a new one: no sequence time, and the
    // next frame starts without kept walks or relinks.
    m_sequenceTime = -1.0;
    m_floatWalks.drop();
    m_doubleWalks.drop();
    m_relinks.drop();
    vek_replaceHeld(m_currentScene, p_scene);
}

const Rect<double>& GeometryEngine3D::getViewport() const
{
    return m_viewport;
}

Rect<double>& GeometryEngine3D::getMutableViewport()
{
    return m_viewport;
}

void GeometryEngine3D::setViewport(const Rect<double>& p_viewport)
{
    // A caller may pass back the reference it got from getMutableViewport; the copy onto itself is
    // then skipped. The matrix setters do the same.
    if (&p_viewport != &m_viewport) {
        m_viewport = p_viewport;
    }
}

const Matrix4x4<double>& GeometryEngine3D::getViewMatrix() const
{
    return m_viewMatrix;
}

Matrix4x4<double>& GeometryEngine3D::getMutableViewMatrix()
{
    return m_viewMatrix;
}

void GeometryEngine3D::setViewMatrix(const Matrix4x4<double>& p_matrix)
{
    if (&p_matrix != &m_viewMatrix) {
        m_viewMatrix = p_matrix;
    }
}

const Matrix4x4<double>& GeometryEngine3D::getProjectionMatrix() const
{
    return m_projectionMatrix;
}

Matrix4x4<double>& GeometryEngine3D::getMutableProjectionMatrix()
{
    return m_projectionMatrix;
}

void GeometryEngine3D::setProjectionMatrix(const Matrix4x4<double>& p_matrix)
{
    if (&p_matrix != &m_projectionMatrix) {
        m_projectionMatrix = p_matrix;
    }
}

GeometryEngine3DReserved* GeometryEngine3D::getGeometryEngine3DReserved()
{
    return m_reservedGeometryEngine3D;
}

// Returns 0 without a handler or with a scene the check refuses, and then leaves m_iterationBegun
// as it was.
bool_t GeometryEngine3D::beginIteration()
{
    if (m_resourcesHandler == nullptr) {
        VEK_LOG_WARN("%s", kNoHandlerMessage);
        return 0;
    }
    EngineSceneKind kind = vek_checkEngineScene(m_currentScene, __PRETTY_FUNCTION__);
    if (kind == EngineSceneKind::REFUSED) {
        return 0;
    }
    // REFUSED has been dealt with, so any kind but FLOAT is taken as a double scene.
    if (kind == EngineSceneKind::FLOAT) {
        beginSceneIteration(dynamic_cast<IScene3D<float>*>(m_currentScene));
    } else {
        beginSceneIteration(dynamic_cast<IScene3D<double>*>(m_currentScene));
    }
    return 1;
}

// Relinks the shown top-level elements, through relinkSpace when walks are kept and by a plain
// walk of each otherwise, and marks the iteration begun only afterwards.
template <typename T>
void GeometryEngine3D::beginSceneIteration(IScene3D<T>* p_scene)
{
    IElement3D<T>* space = p_scene->getMutableSpace(0);
    // A space without a child list begins an iteration too, so that the
    // frame's endIteration sweeps the templates.
    IListOfObjects* children = space->getNodes();
    // The set counts for one beginIteration only: a root left from an earlier frame would be taken
    // for already walked and its instances would not be relinked.
    m_relinkedRoots.clear();
    m_replayedRelinks = 0;
    m_coursedRelinks = 0;
    // The scene is compared by address. Recordings of another scene, or any left from before
    // keeping was switched off, must not be replayed.
    if (!m_keepWalks || m_relinks.m_scene != static_cast<const void*>(p_scene)) {
        m_relinks.drop();
    }
    if (m_keepWalks) {
        m_relinks.m_scene = p_scene;
        relinkSpace<T>(children);
    } else {
        // Without a child list a default iterator stands in, and the null test in the condition
        // ends the loop before that iterator is compared or read.
        for (IListOfObjects::iterator it = children != nullptr ? children->begin() : IListOfObjects::iterator();
             children != nullptr && it != children->end(); ++it) {
            // A child list read from a file may hold null entries: passed
            // over.
            IElement3D<T>* child = castToElement3D<T>(*it);
            if (child != nullptr && !child->isHidden(0)) {
                // No element's walk reached a top-level element, hence the null parent.
                updateInstanceElementReference<T>(child, nullptr);
            }
        }
    }
    // A template root may be gone by the next frame and its address used again, so no address
    // stays in the set.
    m_relinkedRoots.clear();
    m_iterationBegun = 1;
}

bool_t GeometryEngine3D::updateTransforms(double p_time)
{
    if (!m_iterationBegun) {
        VEK_LOG_WARN("Iteration has not begun. Cannot do anything.");
        return 0;
    }
    // Checked again because setCurrentScene may have replaced the scene since beginIteration.
    EngineSceneKind kind = vek_checkEngineScene(m_currentScene, __PRETTY_FUNCTION__);
    if (kind == EngineSceneKind::REFUSED) {
        return 0;
    }
    if (kind == EngineSceneKind::FLOAT) {
        updateSceneTransforms(dynamic_cast<IScene3D<float>*>(m_currentScene), p_time);
    } else {
        updateSceneTransforms(dynamic_cast<IScene3D<double>*>(m_currentScene), p_time);
    }
    return 1;
}

void GeometryEngine3D::endIteration()
{
    if (!m_iterationBegun) {
        VEK_LOG_WARN("Iteration has not begun");
        return;
    }
    VEK_ASSERT(m_currentScene != NULL);
    // The reported type and the cast must agree: a scene that reports float but is no
    // IScene3D<float> ends at the warning.
    const VariableTypeEnum type = m_currentScene->getTypeVariableType();
    if (type == VEK_VARIABLE_FLOAT && dynamic_cast<IScene3D<float>*>(m_currentScene) != nullptr) {
        flagUnfoldedElements(dynamic_cast<IScene3D<float>*>(m_currentScene));
    } else if (type == VEK_VARIABLE_DOUBLE && dynamic_cast<IScene3D<double>*>(m_currentScene) != nullptr) {
        flagUnfoldedElements(dynamic_cast<IScene3D<double>*>(m_currentScene));
    } else {
        VEK_LOG_WARN("Current scene:0x%p class variable type:0x%X is not supported", static_cast<void*>(m_currentScene),
                     static_cast<unsigned int>(type));
        // The iteration stays open and the used templates stay noted, so endIteration can still
        // complete once a supported scene is set.
        return;
    }
    if (m_resourcesHandler == nullptr) {
        // The handler was taken away during the iteration: nothing to sweep.
        VEK_LOG_WARN("%s", kNoHandlerMessage);
    } else {
        // The set names the templates that keep their content, so it is cleared after the sweep
        // and not before.
        vek_sweepEngineTemplates(m_resourcesHandler, m_usedDynamicTemplates);
    }
    m_usedDynamicTemplates.clear();
    m_iterationBegun = 0;
}

}  // namespace vek
