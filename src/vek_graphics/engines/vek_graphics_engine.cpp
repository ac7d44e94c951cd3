/*
 * Keeps what a graphics engine shares between frames: the context, the handler, the scene and the
 * caches made from them. An iteration runs from beginIteration, which fetches the categories and
 * sets the marks of the cached entries to 0, to endIteration, which drops the entries still at 0
 * and sweeps the categories. Drawing in between has to mark what it uses, or it is lost at the
 * end. Changing the context or the scene empties the device caches while the old object is still
 * held. The maps own one reference per key, so removing an entry and releasing its key go
 * together.
 */
#include "vek_graphics/engines/vek_graphics_engine.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/gui_visuals/vek_gui_box_buffer_cache.h"
#include "vek_common/gui_visuals/vek_gui_context_theme.h"
#include "vek_common/gui_visuals/vek_gui_item_visual.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/shapes/vek_i_item_element_2d.h"
#include "vek_common/object/vek_counted_reference.h"
#include "vek_common/resources/vek_i_dynamic_resource.h"
#include "vek_common/resources/vek_i_resources_category.h"

namespace vek {

namespace {

class GraphicsEnginePart final : public GraphicsEngineReserved {
public:
    using GraphicsEngineReserved::GraphicsEngineReserved;

    // The part is allocated with new in the engine's constructor and deletes itself here, so it
    // must not be touched after this call.
    void destroy() override { delete this; }
};

// Empties p_map, then releases every key it held.
template <class Map>
void releaseKeys(Map& p_map)
{
    // The keys are copied out so that the map is already empty when the first release runs; a
    // release may destroy an object, and no entry then names it.
    Array<IObject*> keys;
    for (auto it = p_map.begin(); it != p_map.end(); ++it) {
        keys.pushBack(it->m_first);
    }
    p_map.clear();
    for (size_t index = 0; index < keys.getSize(); ++index) {
        keys.m_data[index]->release();
    }
}

// The visual of the item element p_key (float or double instance), or null.
GuiItemVisual2D* itemVisualOf(IObject* p_key)
{
    // The two instances are unrelated types to dynamic_cast, so each is tried in turn; a null
    // p_key fails both casts and gives null.
    if (IItemElement2D<float>* item = dynamic_cast<IItemElement2D<float>*>(p_key)) {
        return item->getItemVisual();
    }
    if (IItemElement2D<double>* item = dynamic_cast<IItemElement2D<double>*>(p_key)) {
        return item->getItemVisual();
    }
    return nullptr;
}

// Each visual gives up its render data, then the key goes.
void dropItemElements(const Array<IObject*>& p_keys)
{
    for (size_t index = 0; index < p_keys.getSize(); ++index) {
        // The render data is dropped before the release, because the release may destroy the
        // element and its visual with it.
        if (GuiItemVisual2D* visual = itemVisualOf(p_keys.m_data[index])) {
            visual->releaseRenderData();
        }
        p_keys.m_data[index]->release();
    }
}

constexpr uint64_t kGuiBoxBufferCacheCapacity = 128;

}  // namespace

GraphicsEngine::GraphicsEngine()
    : WObject(),
      m_currentScene(nullptr),
      m_resourcesHandler(nullptr),
      m_texturesCategories(nullptr),
      m_materialsCategories(nullptr),
      m_graphicsContext(nullptr),
      m_usedDynamicResources(),
      m_guiBoxBufferCache(new GuiBoxBufferCache(kGuiBoxBufferCacheCapacity)),
      m_guiItemRendering(),
      m_drawnItemElements(),
      m_guiColorUniformStamps(),
      m_previewMaterial(nullptr),
      m_previewDeviceMaterial(nullptr),
      m_checkedMaterials(),
      m_reservedGraphicsEngine(nullptr)
{
    WObject::initObjectInterface();
    // The drawing context is given the box cache here, which is why the destructor releases it
    // before deleting the cache.
    m_guiItemRendering.init(m_guiBoxBufferCache);
    m_reservedGraphicsEngine = new GraphicsEnginePart(this);
}

// The device caches go first, while the context is still referenced. The reserved part is
// destroyed before the members it could reach through the engine are gone, and the box cache is
// deleted last.
GraphicsEngine::~GraphicsEngine()
{
    releaseDeviceCaches();
    vek_releaseCountedReference(m_graphicsContext);
    setResourcesHandler(nullptr);
    vek_releaseCountedReference(m_currentScene);
    m_reservedGraphicsEngine->destroy();
    m_guiItemRendering.release();
    delete m_guiBoxBufferCache;
}

VEK_DEFINE_OBJECT_IDENTITY(GraphicsEngine, WObject, IGraphicsEngine, VEK_GRAPHICS_ENGINE_CLASS_GUID)

bool_t GraphicsEngine::setResourcesHandler(IResourcesHandler* p_handler)
{
    // The category lists and the set of used resources belong to the old handler, so they go with
    // it. If this happens during an iteration, endIteration finds no lists and sweeps nothing.
    vek_replaceCountedReference(m_resourcesHandler, p_handler);
    vek_releaseCountedReference(m_texturesCategories);
    vek_releaseCountedReference(m_materialsCategories);
    m_usedDynamicResources.clear();
    return 1;
}

IGraphicsContext* GraphicsEngine::getGraphicsContext(bool_t p_addReference)
{
    return vek_getCountedReference(m_graphicsContext, p_addReference);
}

// There is no test for an unchanged context: setting the same one again also empties the caches,
// which are then rebuilt by later drawing.
void GraphicsEngine::setGraphicsContext(IGraphicsContext* p_context)
{
    releaseDeviceCaches();
    vek_replaceCountedReference(m_graphicsContext, p_context);
    // The box cache is told last, after its old content was invalidated and the member holds the
    // new context.
    m_guiBoxBufferCache->setGraphicsContext(m_graphicsContext);
}

IObject* GraphicsEngine::getCurrentScene(bool_t p_addReference)
{
    return vek_getCountedReference(m_currentScene, p_addReference);
}

void GraphicsEngine::setCurrentScene(IObject* p_scene)
{
    // Setting the scene already in use keeps the caches, unlike setGraphicsContext with an
    // unchanged context.
    if (p_scene == m_currentScene) {
        return;
    }
    releaseDeviceCaches();
    vek_replaceCountedReference(m_currentScene, p_scene);
}

GraphicsEngineReserved* GraphicsEngine::getGraphicsEngineReserved()
{
    return m_reservedGraphicsEngine;
}

bool_t GraphicsEngine::beginIteration()
{
    // Without a handler the call fails before any mark is reset, so a caller that gets 0 must not
    // go on to draw the frame.
    if (m_resourcesHandler == nullptr) {
        VEK_LOG_WARN("%s", kNoHandlerMessage);
        return 0;
    }
    // A list may still be held when the previous iteration was not ended; it is released before
    // the pointer is overwritten, or its reference would leak.
    vek_releaseCountedReference(m_texturesCategories);
    m_texturesCategories = m_resourcesHandler->findCategoriesByName(String("Textures"));
    vek_releaseCountedReference(m_materialsCategories);
    m_materialsCategories = m_resourcesHandler->findCategoriesByName(String("Materials"));
    m_checkedMaterials.clear();
    // Only the marks go back to 0; the entries and their references stay, so an element drawn
    // again in this iteration keeps its render data.
    for (auto it = m_drawnItemElements.begin(); it != m_drawnItemElements.end(); ++it) {
        it->m_second = 0;
    }
    for (auto it = m_guiColorUniformStamps.begin(); it != m_guiColorUniformStamps.end(); ++it) {
        // The stamp in m_first is kept, since it tells which theme the uniforms were last written
        // for; only the use mark in m_second is cleared.
        it->m_second.m_second = 0;
    }
    return 1;
}

void GraphicsEngine::endIteration()
{
    // The unused keys are gathered first, because removing entries during the walk would disturb
    // the iterator.
    Array<IObject*> unused;
    for (auto it = m_guiColorUniformStamps.begin(); it != m_guiColorUniformStamps.end(); ++it) {
        if (it->m_second.m_second == 0) {
            unused.pushBack(it->m_first);
        }
    }
    for (size_t index = 0; index < unused.getSize(); ++index) {
        // The entry is removed before the release, so that the map does not hold a key whose
        // object may be gone.
        m_guiColorUniformStamps.remove(unused.m_data[index]);
        unused.m_data[index]->release();
    }
    Array<IObject*> undrawn;
    for (auto it = m_drawnItemElements.begin(); it != m_drawnItemElements.end(); ++it) {
        if (it->m_second == 0) {
            undrawn.pushBack(it->m_first);
        }
    }
    for (size_t index = 0; index < undrawn.getSize(); ++index) {
        m_drawnItemElements.remove(undrawn.m_data[index]);
    }
    // All the undrawn entries have left the map by now, so this call can give back the reference
    // each of them held.
    dropItemElements(undrawn);
    sweepCategories(m_texturesCategories);
    sweepCategories(m_materialsCategories);
    // The set is read by both sweeps above, so it can be emptied only after them.
    m_usedDynamicResources.clear();
    m_checkedMaterials.clear();
}

// Removes the discarded resources of every category of the list and drops
// the unpacked content of the dynamic ones the iteration did not use; then
// gives the list up.
void GraphicsEngine::sweepCategories(IListOfObjects*& p_categories)
{
    if (p_categories == nullptr) {
        return;
    }
    for (IListOfObjects::iterator it = p_categories->begin(); it != p_categories->end(); ++it) {
        VEK_ASSERT(*it != NULL);
        VEK_ASSERT((*it)->findClassGUID(IResourcesCategory::getClassGUIDStatic()));
        IResourcesCategory* category = dynamic_cast<IResourcesCategory*>(*it);
        Array<GUID_t> discarded;
        IHashMapOfObjects<GUID_t>* resources = category->getResources();
        if (resources != nullptr) {
            for (IHashMapOfObjects<GUID_t>::iterator it2 = resources->begin(); it2 != resources->end(); ++it2) {
                VEK_ASSERT(it2->m_second != NULL);
                VEK_ASSERT(it2->m_second->findClassGUID(IResource::getClassGUIDStatic()));
                IResource* resource = m_resourceCasts.cast(it2->m_second);
                // A flagged resource is only noted here and skips the test for dynamic content, as
                // it is about to leave the category anyway.
                if (resource->isFlagged()) {
                    discarded.pushBack(resource->getGUID());
                    continue;
                }
                IDynamicResource* dynamic = m_dynamicResourceCasts.cast(resource);
                // The cast gives null for a resource that is not dynamic, and such a resource is
                // left alone.
                if (dynamic != nullptr && !m_usedDynamicResources.contains(resource->getGUID())) {
                    dynamic->setResource(nullptr);
                }
            }
        }
        // Removal waits until the walk over the map has ended, since it changes that map. The
        // array holds copies of the GUIDs, which stay valid when the resource itself goes.
        for (size_t index = 0; index < discarded.getSize(); ++index) {
            category->removeResource(discarded.m_data[index]);
        }
    }
    vek_releaseCountedReference(p_categories);
}

// Called by the destructor and before a new context or scene is set. It may run at any point
// between frames, and the next drawing fills the caches again.
void GraphicsEngine::releaseDeviceCaches()
{
    releaseKeys(m_guiColorUniformStamps);
    Array<IObject*> drawn;
    for (auto it = m_drawnItemElements.begin(); it != m_drawnItemElements.end(); ++it) {
        drawn.pushBack(it->m_first);
    }
    // The map is emptied before the elements are dropped, so that nothing reached from their
    // release finds a stale entry.
    m_drawnItemElements.clear();
    dropItemElements(drawn);
    m_guiItemRendering.release();
    m_guiBoxBufferCache->invalidate();
    vek_releaseCountedReference(m_previewDeviceMaterial);
    vek_releaseCountedReference(m_previewMaterial);
}

GuiTheme GraphicsEngine::currentGuiTheme() const
{
    return vek_getGuiThemeOfContext(m_graphicsContext);
}

}  // namespace vek
