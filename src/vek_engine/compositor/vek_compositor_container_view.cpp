// A container view's items on screen: the view unfolds its items into
// instance elements placed in its items container, calling back into the
// engine to relink and lay each out, and the elements it put on screen
// become the container's children until the next unfolding.
#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/elements/vek_i_container_view_element_2d.h"
#include "vek_common/object/vek_object_casts.h"
#include "vek_engine/compositor/vek_compositor_engine.h"
#include "vek_engine/resources/vek_engine_walk_path.h"

namespace vek {

namespace {

// The child of a container view that holds its elements on screen.
const char* const kItemsContainerName = "ContainerViewElement2DItemsContainer";

bool_t isAmongChildrenOf(IElement* p_parent, IObject* p_child)
{
    IListOfObjects* children = p_parent->getNodes();
    return children != nullptr && children->find(p_child) != children->end();
}

// The engine a view's callback is handed, cast once per class.
CompositorEngine* containerViewCompositorOf(IObject* p_compositor)
{
    thread_local ObjectCasts<CompositorEngine> s_casts;
    return s_casts.cast(p_compositor);
}

}  // namespace

template <typename T>
void CompositorEngine::updateContainerViewItems(ICanvasReserved<T>* p_canvasReserved,
                                                IContainerViewElement2D<T>* p_view, const Rect<T>& p_childRect)
{
    IElement2D<T>* container =
        castToElement2D<T>(p_view->findByNameAndIndex(String(kItemsContainerName), 0, 0));
    // A container already on the walk's path is not entered again.
    if (container == nullptr || vek_isOnEngineWalkPath(m_walkPath, container)) {
        return;
    }
    // Ahead of the walk of the view's children, which lays it out for good
    // with its records.
    const auto layOutContainer = [&]() {
        if (!container->isTransformUpdated()) {
            updateElementTransform<T>(p_canvasReserved, container, p_view, p_childRect, 1, 1);
        }
    };
    layOutContainer();
    // The elements of the last unfolding leave the container: the ones
    // still on screen come back below, the others are no longer shown.
    if (IHashMapOfObjects<GUID_t>* previous = p_view->getUnfoldedElements(0)) {
        for (IHashMapOfObjects<GUID_t>::iterator it = previous->begin(); it != previous->end(); ++it) {
            IElement2D<T>* element = castToElement2D<T>(it->m_second);
            if (element != nullptr && isAmongChildrenOf(container, element)) {
                container->remove(element);
            }
        }
    }
    p_view->unfoldElementsOnScreen(p_canvasReserved, p_childRect, container, static_cast<IObject*>(this),
                                   &CompositorEngine::updateUnfoldedReference<T>,
                                   &CompositorEngine::updateUnfoldedTransform<T>);
    // The view may have moved the container.
    layOutContainer();
    IHashMapOfObjects<GUID_t>* elements = p_view->getUnfoldedElements(0);
    if (elements == nullptr) {
        return;
    }
    for (IHashMapOfObjects<GUID_t>::iterator it = elements->begin(); it != elements->end(); ++it) {
        IObject* elementObject = it->m_second;
        VEK_ASSERT(elementObject != NULL);
        IElement2D<T>* element = castToElement2D<T>(elementObject);
        // An element the container holds as its own child is not added twice.
        if (element != nullptr && !isAmongChildrenOf(container, element)) {
            container->pushBack(element);
        }
    }
}

template <typename T>
void CompositorEngine::updateUnfoldedReference(IObject* p_compositor, IElement2D<T>* p_element,
                                               IElement2D<T>* p_parent)
{
    CompositorEngine* engine = containerViewCompositorOf(p_compositor);
    VEK_ASSERT(engine != NULL);
    engine->updateInstanceElementReference<T>(p_element, p_parent);
}

template <typename T>
void CompositorEngine::updateUnfoldedTransform(IObject* p_compositor, ICanvasReserved<T>* p_canvasReserved,
                                               IElement2D<T>* p_element, IElement2D<T>* p_parent,
                                               const Rect<T>& p_parentRect, bool_t p_noRecords,
                                               bool_t p_keepUpdatedFlag)
{
    CompositorEngine* engine = containerViewCompositorOf(p_compositor);
    VEK_ASSERT(engine != NULL);
    engine->updateElementTransform<T>(p_canvasReserved, p_element, p_parent, p_parentRect, p_noRecords,
                                      p_keepUpdatedFlag);
}

#define VEK_INSTANTIATE_CONTAINER_VIEW(T)                                                                      \
    template void CompositorEngine::updateContainerViewItems<T>(ICanvasReserved<T>*, IContainerViewElement2D<T>*, \
                                                                const Rect<T>&);
VEK_INSTANTIATE_CONTAINER_VIEW(float)
VEK_INSTANTIATE_CONTAINER_VIEW(double)
#undef VEK_INSTANTIATE_CONTAINER_VIEW

}  // namespace vek
