#include "vek_graphics/engines/vek_graphics_engine.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/object/vek_counted_reference.h"
#include "vek_common/resources/vek_i_dynamic_resource.h"
#include "vek_common/resources/vek_i_resources_category.h"

namespace vek {

namespace {

class GraphicsEnginePart final : public GraphicsEngineReserved {
public:
    using GraphicsEngineReserved::GraphicsEngineReserved;

    void destroy() override { delete this; }
};

// Empties p_map, then releases every key it held.
template <class Map>
void releaseKeys(Map& p_map)
{
    Array<IObject*> keys;
    for (auto it = p_map.begin(); it != p_map.end(); ++it) {
        keys.pushBack(it->m_first);
    }
    p_map.clear();
    for (size_t index = 0; index < keys.getSize(); ++index) {
        keys.m_data[index]->release();
    }
}

}  // namespace

GraphicsEngine::GraphicsEngine()
    : WObject(),
      m_currentScene(nullptr),
      m_resourcesHandler(nullptr),
      m_texturesCategories(nullptr),
      m_materialsCategories(nullptr),
      m_graphicsContext(nullptr),
      m_usedDynamicResources(),
      m_guiColorUniformStamps(),
      m_checkedMaterials(),
      m_reservedGraphicsEngine(nullptr)
{
    WObject::initObjectInterface();
    m_reservedGraphicsEngine = new GraphicsEnginePart(this);
}

GraphicsEngine::~GraphicsEngine()
{
    releaseDeviceCaches();
    vek_releaseCountedReference(m_graphicsContext);
    setResourcesHandler(nullptr);
    vek_releaseCountedReference(m_currentScene);
    m_reservedGraphicsEngine->destroy();
}

VEK_DEFINE_OBJECT_IDENTITY(GraphicsEngine, WObject, IGraphicsEngine, VEK_GRAPHICS_ENGINE_CLASS_GUID)

bool_t GraphicsEngine::setResourcesHandler(IResourcesHandler* p_handler)
{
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

void GraphicsEngine::setGraphicsContext(IGraphicsContext* p_context)
{
    releaseDeviceCaches();
    vek_replaceCountedReference(m_graphicsContext, p_context);
}

IObject* GraphicsEngine::getCurrentScene(bool_t p_addReference)
{
    return vek_getCountedReference(m_currentScene, p_addReference);
}

void GraphicsEngine::setCurrentScene(IObject* p_scene)
{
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
    if (m_resourcesHandler == nullptr) {
        VEK_LOG_WARN("%s", kNoHandlerMessage);
        return 0;
    }
    vek_releaseCountedReference(m_texturesCategories);
    m_texturesCategories = m_resourcesHandler->findCategoriesByName(String("Textures"));
    vek_releaseCountedReference(m_materialsCategories);
    m_materialsCategories = m_resourcesHandler->findCategoriesByName(String("Materials"));
    m_checkedMaterials.clear();
    for (auto it = m_guiColorUniformStamps.begin(); it != m_guiColorUniformStamps.end(); ++it) {
        it->m_second.m_second = 0;
    }
    return 1;
}

void GraphicsEngine::endIteration()
{
    Array<IObject*> unused;
    for (auto it = m_guiColorUniformStamps.begin(); it != m_guiColorUniformStamps.end(); ++it) {
        if (it->m_second.m_second == 0) {
            unused.pushBack(it->m_first);
        }
    }
    for (size_t index = 0; index < unused.getSize(); ++index) {
        m_guiColorUniformStamps.remove(unused.m_data[index]);
        unused.m_data[index]->release();
    }
    sweepCategories(m_texturesCategories);
    sweepCategories(m_materialsCategories);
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
                if (resource->isFlagged()) {
                    discarded.pushBack(resource->getGUID());
                    continue;
                }
                IDynamicResource* dynamic = m_dynamicResourceCasts.cast(resource);
                if (dynamic != nullptr && !m_usedDynamicResources.contains(resource->getGUID())) {
                    dynamic->setResource(nullptr);
                }
            }
        }
        for (size_t index = 0; index < discarded.getSize(); ++index) {
            category->removeResource(discarded.m_data[index]);
        }
    }
    vek_releaseCountedReference(p_categories);
}

void GraphicsEngine::releaseDeviceCaches()
{
    releaseKeys(m_guiColorUniformStamps);
}

void GraphicsEngine::drawItemElement2D(IElement2D<float>* p_element, IElement* p_owner)
{
    (void)p_element;
    (void)p_owner;
}

void GraphicsEngine::drawItemElement2D(IElement2D<double>* p_element, IElement* p_owner)
{
    (void)p_element;
    (void)p_owner;
}

}  // namespace vek
