// The unfolding of the rows into instance elements on screen is not built
// yet: the operation leaves the element as it is and says so once per
// process.
#include "vek_project/views/vek_container_view_element_2d.h"

#include "vek_common/base/vek_log.h"

namespace vek {

namespace {

void warnContainerViewUnfoldingMissing(bool_t& p_warned, const char* p_operation)
{
    if (!p_warned) {
        p_warned = 1;
        VEK_LOG_WARN("%s: container views do not unfold their items yet", p_operation);
    }
}

}  // namespace

template <typename T>
void ContainerViewElement2D<T>::unfoldElementsOnScreen(ICanvasReserved<T>* p_canvas, const Rect<T>& p_area,
                                                       IElement2D<T>* p_container, IObject* p_compositor,
                                                       ContainerViewUpdateReferenceCallback<T> p_updateReference,
                                                       ContainerViewUpdateTransformCallback<T> p_updateTransform)
{
    (void)p_canvas;
    (void)p_area;
    (void)p_container;
    (void)p_compositor;
    (void)p_updateReference;
    (void)p_updateTransform;
    static bool_t s_warned = 0;
    warnContainerViewUnfoldingMissing(s_warned, "unfoldElementsOnScreen");
}

// The class itself is compiled with its other members (vek_container_view_element_2d.cpp).
#define VEK_CONTAINER_VIEW_ON_SCREEN_INSTANCES(T)                                                                 \
    template void ContainerViewElement2D<T>::unfoldElementsOnScreen(                                              \
        ICanvasReserved<T>*, const Rect<T>&, IElement2D<T>*, IObject*, ContainerViewUpdateReferenceCallback<T>, \
        ContainerViewUpdateTransformCallback<T>);
VEK_CONTAINER_VIEW_ON_SCREEN_INSTANCES(float)
VEK_CONTAINER_VIEW_ON_SCREEN_INSTANCES(double)
#undef VEK_CONTAINER_VIEW_ON_SCREEN_INSTANCES

}  // namespace vek
