/*
 * Turns the unfolded element list of the current 2D scene into one rendering layer.
 * renderSceneIntoLayer checks the scene, fills the environment with the view matrix and the time,
 * and has recordLayer run drawScene while the layer is recorded. drawScene repeats the checks,
 * since it can also be called by itself, and walks the list in order. A float scene draws its
 * elements through ElementDrawing2D, while a double scene draws its item elements only. A pending
 * pointer query is used up by the first drawScene that passes the checks.
 */
#include "vek_graphics/engines/vek_graphics_engine_2d.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/scenes/vek_i_scene_2d.h"

namespace vek {

namespace {

class GraphicsEngine2DPart final : public GraphicsEngine2DReserved {
public:
    using GraphicsEngine2DReserved::GraphicsEngine2DReserved;

    void destroy() override { delete this; }
};

enum class SceneKind2D { REFUSED, FLOAT, DOUBLE };

// The checks renderSceneIntoLayer and drawScene share (warnings logged).
SceneKind2D checkScene(const GraphicsEngine2D& p_engine)
{
    if (p_engine.m_resourcesHandler == nullptr) {
        VEK_LOG_WARN("Graphics engine doesn't have a resources handler. Cannot do anything.");
        return SceneKind2D::REFUSED;
    }
    if (p_engine.m_graphicsContext == nullptr) {
        VEK_LOG_WARN("Graphics engine doesn't have a graphics context. Cannot do anything.");
        return SceneKind2D::REFUSED;
    }
    IObject* scene = p_engine.m_currentScene;
    if (scene == nullptr) {
        VEK_LOG_WARN("Current scene is NULL. Cannot do anything.");
        return SceneKind2D::REFUSED;
    }
    // The float instance's GUID is asked for double scenes too; a double scene has to pass this
    // test to reach its own branch below. The variable type and the cast then tell the two apart.
    if (!scene->findClassGUID(IScene2D<float>::getClassGUIDStatic())) {
        VEK_LOG_WARN("Current scene is not a 2D scene. Cannot do anything.");
        return SceneKind2D::REFUSED;
    }
    const VariableTypeEnum type = scene->getTypeVariableType();
    if (type == VEK_VARIABLE_FLOAT && dynamic_cast<IScene2D<float>*>(scene) != nullptr) {
        return SceneKind2D::FLOAT;
    }
    if (type == VEK_VARIABLE_DOUBLE && dynamic_cast<IScene2D<double>*>(scene) != nullptr) {
        return SceneKind2D::DOUBLE;
    }
    VEK_LOG_WARN("Current scene:0x%p class variable type:0x%X is not supported", static_cast<void*>(scene),
                 static_cast<unsigned int>(type));
    return SceneKind2D::REFUSED;
}

// The result of the cast is not tested, so checkScene must have returned the kind that matches T
// for this very scene. The reference points into the scene's own data.
template <typename T>
const UnfoldedScene2DData<T>& unfoldedDataOf(IObject* p_scene)
{
    return dynamic_cast<IScene2D<T>*>(p_scene)->getScene2DReserved()->getUnfoldedData();
}

// Calls p_draw with a copy of every entry of kind 0 or 1, first to last; the
// list's size is read again after every entry.
template <typename T, class Draw>
void walkUnfoldedElements(const UnfoldedScene2DData<T>& p_data, Draw p_draw)
{
    for (size_t index = 0; index < p_data.m_elements.getSize(); ++index) {
        // Drawing may change the list and move its storage, so the entry is copied; a reference
        // into the array could dangle in the middle of p_draw.
        const UnfoldedElement2DMetadata<T> unfoldedElement = p_data.m_elements.m_data[index];
        if (unfoldedElement.m_kind >= 2) {
            continue;
        }
        VEK_ASSERT(unfoldedElement.m_element != NULL);
        p_draw(unfoldedElement);
    }
}

}  // namespace

// The drawing base receives this engine, so both bases work on the same context, handler and
// scene.
GraphicsEngine2D::GraphicsEngine2D()
    : GraphicsEngine(), ElementDrawing2D(this, Layout::SCENE), m_reservedGraphicsEngine2D(nullptr)
{
    m_reservedGraphicsEngine2D = new GraphicsEngine2DPart(this);
}

GraphicsEngine2D::~GraphicsEngine2D()
{
    m_reservedGraphicsEngine2D->destroy();
}

VEK_DEFINE_OBJECT_IDENTITY(GraphicsEngine2D, GraphicsEngine, IGraphicsEngine2D, VEK_GRAPHICS_ENGINE_2D_CLASS_GUID)

GraphicsEngine2DReserved* GraphicsEngine2D::getGraphicsEngine2DReserved()
{
    return m_reservedGraphicsEngine2D;
}

// Returns null when a check refuses the scene, before any layer is begun. The environment is
// complete before recordLayer gets it.
IDraw2DRenderingLayer* GraphicsEngine2D::renderSceneIntoLayer(int64_t p_time)
{
    Draw2DEnvironment environment;
    switch (checkScene(*this)) {
    case SceneKind2D::FLOAT:
        environment.m_worldViewMatrix = unfoldedDataOf<float>(m_currentScene).m_viewMatrix;
        break;
    case SceneKind2D::DOUBLE:
        // The environment holds float matrices, so the view matrix of a double scene is narrowed
        // here.
        environment.m_worldViewMatrix = vek_toFloatMatrix(unfoldedDataOf<double>(m_currentScene).m_viewMatrix);
        break;
    default:
        return nullptr;
    }
    environment.m_time = layerTime(p_time);

    // When this engine is part of a larger object, drawing goes through that object's interface,
    // so that its own drawScene is the one called. If the outermost object is not a 2D engine,
    // this engine draws itself.
    IGraphicsEngine2D* outermost = dynamic_cast<IGraphicsEngine2D*>(getTopLevelInterface());
    if (outermost == nullptr) {
        outermost = this;
    }
    return recordLayer(
        m_graphicsContext, environment, [outermost]() { return outermost->drawScene(); },
        "Graphics engine 2D is unable to draw current scene");
}

bool_t GraphicsEngine2D::drawScene()
{
    const SceneKind2D kind = checkScene(*this);
    if (kind == SceneKind2D::REFUSED) {
        return 0;
    }
    // The query is taken only after the checks, so a refused scene leaves it pending for a later
    // call. From here on this method owns it.
    PointerFeedbackQuery* query = takePointerFeedbackQuery();
    if (kind == SceneKind2D::FLOAT) {
        walkUnfoldedElements(unfoldedDataOf<float>(m_currentScene),
                             [this, query](const UnfoldedElement2DMetadata<float>& p_entry) {
                                 drawElement(p_entry.m_element, p_entry.m_parent, query);
                             });
    } else {
        // A double scene draws its GUI items only.
        walkUnfoldedElements(unfoldedDataOf<double>(m_currentScene),
                             [this](const UnfoldedElement2DMetadata<double>& p_entry) {
                                 // The class GUID is compared for equality, so an element of a
                                 // class derived from the item element is passed over, which
                                 // findClassGUID might have let through.
                                 if (p_entry.m_element->getClassGUID() == VEK_ITEM_ELEMENT_2D_CLASS_GUID) {
                                     drawItemElement2D(p_entry.m_element, p_entry.m_parent);
                                 }
                             });
    }
    // The query lives for one walk. It is deleted after a double scene too, although no element
    // there was given it.
    delete query;
    return 1;
}

bool_t GraphicsEngine2D::setPointerFeedbackQuery(const Vector2<float>& p_point, int32_t p_lineOffset,
                                                 bool_t p_inLayerCoordinates)
{
    return replacePointerFeedbackQuery(p_point, p_lineOffset, p_inLayerCoordinates);
}

PointerFeedbackQuery* GraphicsEngine2D::takePointerFeedbackQuery()
{
    return handOverPointerFeedbackQuery();
}

PointerFeedbackQuery* GraphicsEngine2D::getPointerFeedbackQuery()
{
    // The query stays pending and stays owned by the engine; takePointerFeedbackQuery is the call
    // that hands it over.
    return m_pointerFeedbackQuery;
}

bool_t GraphicsEngine2D::addRenderingBarrierQuery(RenderingBarrierQueryCallback p_callback, RefCountedData* p_data)
{
    return forwardRenderingBarrierQuery(p_callback, p_data);
}

}  // namespace vek
