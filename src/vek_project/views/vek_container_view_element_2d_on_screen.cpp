// The on-screen pass: every frame, the unfolded items that intersect the
// visible area get an instance element each, placed in the items container;
// the columns header, item styles and measuring run first when what they
// depend on changed, and the sizes readers scroll by are refreshed last.
#include "vek_project/views/vek_container_view_element_2d.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/elements/vek_i_multi_aspect_element_2d.h"
#include "vek_common/object/vek_create_object.h"

#include <algorithm>

namespace vek {

namespace {

// The element whose size follows the content: p_self, or its ancestor
// p_levels up, a multi-aspect element standing for its parent. Held with a
// reference for the caller; null when there is none.
template <typename T>
ITreeNodeListOfObjects* findResizeCandidate(IElement2D<T>* p_self)
{
    ITreeNodeListOfObjects* candidate = nullptr;
    const uint32_t levels = p_self->getParentToResize();
    if (levels == 0) {
        candidate = p_self;
        candidate->addRef();
    } else {
        candidate = p_self->getParent(levels);
    }
    if (candidate != nullptr && candidate->findClassGUID(IMultiAspectElement2D<T>::getClassGUIDStatic()) &&
        dynamic_cast<IMultiAspectElement2D<T>*>(candidate) != nullptr) {
        ITreeNodeListOfObjects* parent = candidate->getParent(1);
        candidate->release();
        candidate = parent;
    }
    return candidate;
}

}  // namespace

template <typename T>
void ContainerViewElement2D<T>::unfoldElementsOnScreen(ICanvasReserved<T>* p_canvas, const Rect<T>& p_area,
                                                       IElement2D<T>* p_container, IObject* p_compositor,
                                                       ContainerViewUpdateReferenceCallback<T> p_updateReference,
                                                       ContainerViewUpdateTransformCallback<T> p_updateTransform)
{
    if (p_canvas == nullptr) {
        VEK_LOG_WARN("Canvas reserved is NULL");
        return;
    }
    if (p_container == nullptr) {
        VEK_LOG_WARN("Items container is NULL");
        return;
    }
    if (p_compositor == nullptr) {
        VEK_LOG_WARN("Compositor is NULL");
        return;
    }
    if (p_updateReference == nullptr) {
        VEK_LOG_WARN("Update reference callback is NULL");
        return;
    }
    if (p_updateTransform == nullptr) {
        VEK_LOG_WARN("Update transform callback is NULL");
        return;
    }

    // Elements of rows an unfolding replaced, taken out of the items
    // container by the compositor ahead of this pass: none is kept.
    if (m_unfoldedElementsStale) {
        m_unfoldedElementsStale = 0;
        if (m_unfoldedElements != nullptr) {
            m_unfoldedElements->release();
            m_unfoldedElements = nullptr;
        }
    }

    IElement2D<T>* self = m_passElementCasts.cast(this->getTopLevelInterface());
    if (self == nullptr) {
        self = this;
    }
    const RectSize<T> oldSize = m_tempContainerSizeOnScreen;

    const T headerHeight = updateColumnsHeader(p_area, p_container);
    if (!p_container->isTransformUpdated()) {
        p_updateTransform(p_compositor, p_canvas, p_container, self, p_area, 1, 1);
    }

    // The available size: the container's device size at a known scaling,
    // else the rectangle below the header.
    Element2DReserved<T>* containerReserved = p_container->getElement2DReserved();
    const T scaling = containerReserved != nullptr ? containerReserved->getSolvedDisplayScaling() : T(0);
    T availableWidth = p_area.width;
    T availableHeight = p_area.height - headerHeight;
    if (scaling > 0) {
        const Rect<T>& device = containerReserved->getResourceRect();
        availableWidth = device.width / scaling;
        availableHeight = device.height / scaling;
    }
    // At least 0; a size the layout could not solve (NaN) counts as none.
    availableWidth = availableWidth > 0 ? availableWidth : T(0);
    availableHeight = availableHeight > 0 ? availableHeight : T(0);

    if (m_unfoldedViewItems == nullptr) {
        if (m_unfoldedElements != nullptr) {
            m_unfoldedElements->release();
            m_unfoldedElements = nullptr;
        }
        m_tempContainerSizeOnScreen = RectSize<T>(availableWidth, availableHeight);
        m_tempMaxContainerSize = RectSize<T>(T(m_columnLayout.totalWidth), T(0));
        m_tempAverageItemSize = RectSize<T>(T(0), T(0));
        if (m_tempContainerSizeOnScreen != oldSize) {
            self->setLayoutChanged(1);
        }
        return;
    }

    // The element resized to the content: read by the measuring alone. The
    // flat path looks it up only when that can run (below, once the flags
    // that raise the layout are known).
    ITreeNodeListOfObjects* resizeCandidate = nullptr;
    IElement2D<T>* resizeTarget = nullptr;
    if (!m_flatOnScreenPass) {
        resizeCandidate = findResizeCandidate<T>(self);
        resizeTarget = m_passElementCasts.cast(resizeCandidate);
    }

    // What changed since the last pass.
    if (!(m_itemTextFont == m_lastItemFont)) {
        m_lastItemFont = m_itemTextFont;
        m_itemFontChanged = 1;
    }
    if (scaling != m_lastDisplayScaling) {
        m_lastDisplayScaling = scaling;
        if (m_hasContentFittingItems) {
            m_layoutDirty = 1;
        }
    }
    checkMutableLayoutRows();
    if (m_itemChangeSignal->m_changeCount != m_lastItemChangeCount) {
        m_itemFontChanged = 1;
    }
    bool_t rebuildRows = m_layoutDirty;
    if (m_itemFontChanged) {
        m_layoutRowsValid = 0;
        m_layoutDirty = 1;
        rebuildRows = 1;
    }

    bool_t* const styleFlags[] = {&m_itemFontChanged,
                                  &m_itemTextColorChanged,
                                  &m_itemBackgroundChanged,
                                  &m_itemOutOfFocusTextColorChanged,
                                  &m_itemOutOfFocusBackgroundChanged,
                                  &m_itemMouseOnTextColorChanged,
                                  &m_itemMouseOnBackgroundChanged,
                                  &m_itemSelectedTextColorChanged,
                                  &m_itemSelectedBackgroundChanged,
                                  &m_itemSelectedOutOfFocusTextColorChanged,
                                  &m_itemSelectedOutOfFocusBackgroundChanged,
                                  &m_itemSelectedMouseOnTextColorChanged,
                                  &m_itemSelectedMouseOnBackgroundChanged};
    const bool_t anyStyleFlag =
        std::any_of(std::begin(styleFlags), std::end(styleFlags), [](const bool_t* p_flag) { return *p_flag; });
    // Without a restyling no callback runs before the measuring, so the
    // layout flag is final here.
    if (m_flatOnScreenPass && (m_layoutDirty || anyStyleFlag)) {
        resizeCandidate = findResizeCandidate<T>(self);
        resizeTarget = m_passElementCasts.cast(resizeCandidate);
    }
    bool_t stylesApplied = 0;
    if (anyStyleFlag) {
        stylesApplied = applyItemStyles(p_container, p_compositor, p_updateReference);
    }

    bool_t targetResized = 0;
    if (m_layoutDirty) {
        targetResized = measureViewItems(p_canvas, p_area, p_container, p_compositor, p_updateReference,
                                         p_updateTransform, availableWidth, scaling, resizeTarget);
    }

    OnScreenPlacement ownPlacement;
    OnScreenPlacement& placement = m_flatOnScreenPass ? m_passPlacement : ownPlacement;
    placement.m_items.setSizeWithinCapacity(0);
    placement.m_rects.setSizeWithinCapacity(0);
    placement.m_contentHeight = 0;
    placement.m_heightSum = 0;
    placement.m_count = 0;
    placeOnScreenItems(availableWidth, availableHeight, rebuildRows, placement);

    // The elements of the last pass, held until the end of this one: the
    // map itself when it is updated in place, else a map apart from the new
    // one.
    IHashMapOfObjects<GUID_t>* prevUnfoldedElements = m_unfoldedElements;
    const bool_t inPlace = m_flatOnScreenPass && m_inPlaceElementMap && prevUnfoldedElements != nullptr &&
                           prevUnfoldedElements->getReferenceCount() == 0 &&
                           prepareInPlaceElements(prevUnfoldedElements, placement);
    if (!inPlace) {
        if (prevUnfoldedElements == nullptr) {
            prevUnfoldedElements = vek_createObject<IHashMapOfObjects<GUID_t>>();
            VEK_ASSERT(prevUnfoldedElements != NULL);
        }
        if (m_flatOnScreenPass && m_spareElementMap != nullptr) {
            m_unfoldedElements = m_spareElementMap;
            m_spareElementMap = nullptr;
        } else {
            m_unfoldedElements = vek_createObject<IHashMapOfObjects<GUID_t>>();
        }
        VEK_ASSERT(m_unfoldedElements != NULL);
    }
    updateOnScreenElements(prevUnfoldedElements, placement, p_container, p_compositor, p_updateReference,
                           stylesApplied, availableWidth);

    for (bool_t* flag : styleFlags) {
        *flag = 0;
    }

    // The sizes readers scroll by.
    m_tempContainerSizeOnScreen = RectSize<T>(availableWidth - m_marginLeft - m_marginRight,
                                              availableHeight - m_marginTop - m_marginBottom);
    const T contentWidth = m_columnsHeaderShown ? T(m_columnLayout.totalWidth) : m_widestItemWidth;
    m_tempMaxContainerSize = RectSize<T>(contentWidth, T(placement.m_contentHeight));
    m_tempAverageItemSize = RectSize<T>(
        contentWidth, placement.m_count > 0 ? T(placement.m_heightSum / double(placement.m_count)) : T(1));
    if (m_tempContainerSizeOnScreen != oldSize) {
        self->setLayoutChanged(1);
    }

    // Elements of items that left the screen and were not reused go here,
    // in the map's order; a map no one else holds is kept for the next pass.
    if (inPlace) {
        releaseInPlaceLeftovers(prevUnfoldedElements);
    } else if (m_flatOnScreenPass && m_spareElementMap == nullptr &&
               prevUnfoldedElements->getReferenceCount() == 0) {
        while (!prevUnfoldedElements->isEmpty()) {
            IHashMapOfObjects<GUID_t>::iterator first = prevUnfoldedElements->begin();
            prevUnfoldedElements->remove(first);
        }
        m_spareElementMap = prevUnfoldedElements;
    } else {
        prevUnfoldedElements->release();
    }

    if (resizeTarget != nullptr && targetResized) {
        resetTransformUpdated(resizeTarget);
        resizeTarget->setLayoutChanged(1);
        IElement2D<T>* parent = nullptr;
        ITreeNodeListOfObjects* grandparent = resizeTarget->getParent(2);
        if (grandparent != nullptr) {
            grandparent->release();
            ITreeNodeListOfObjects* parentNode = resizeTarget->getParent(1);
            parent = dynamic_cast<IElement2D<T>*>(parentNode);
            if (parent == nullptr && parentNode != nullptr) {
                parentNode->release();
            }
        }
        p_updateTransform(p_compositor, p_canvas, resizeTarget, parent, p_area, 1, 0);
        if (parent != nullptr) {
            parent->release();
        }
    }
    if (resizeCandidate != nullptr) {
        resizeCandidate->release();
    }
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
