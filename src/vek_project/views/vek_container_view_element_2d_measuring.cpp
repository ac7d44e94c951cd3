// The measuring of the on-screen pass: each shown item's content size,
// read back from an instance element of its template laid out with the
// item's data, stored in the item for placement and the layout rows; the
// widest item, the height of the first rows and the resize of an ancestor
// anchored to the content.
#include "vek_project/views/vek_container_view_element_2d.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/elements/vek_i_instance_element_2d.h"
#include "vek_common/geometry/vek_geometry_enums.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_project/templates/vek_template_2d.h"
#include "vek_project/views/vek_view_item.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vek {

namespace {

// The indentation per unfold level, single precision in both instances.
float measuringIndentation(TreeViewModeEnum p_mode)
{
    switch (p_mode) {
        case VEK_TREE_VIEW_MODE_HIERARCHY:
            return 12.0f;
        case VEK_TREE_VIEW_MODE_INDENTATION:
            return 20.0f;
        default:
            return 0.0f;
    }
}

// The entry of p_map for p_template when it is a 2D template of this T;
// null when there is none (the entry's value may still be null).
template <typename T>
IObject* const* measurablePrecalculatedEntry(IHashMapOfObjects<IObject*>* p_map, IObject* p_template)
{
    if (p_map == nullptr || p_template == nullptr || dynamic_cast<Template2D<T>*>(p_template) == nullptr) {
        return nullptr;
    }
    IHashMapOfObjects<IObject*>::iterator found = p_map->find(p_template);
    return found != p_map->end() ? &found->m_second : nullptr;
}

// p_width raised to whole device pixels at p_scaling (> 0): the quotient
// of the pixels it covers, nudged up when it multiplies back short of
// them, never below p_width.
template <typename T>
T snapWidthToDevicePixels(T p_width, T p_scaling)
{
    const T pixels = std::ceil(p_scaling * p_width);
    T snapped = pixels / p_scaling;
    if (snapped * p_scaling < pixels) {
        snapped = std::nextafter(snapped, std::numeric_limits<T>::infinity());
    }
    return std::max(snapped, p_width);
}

// The rectangle of a feedback value, of either number type.
template <typename T>
bool_t measuredFeedbackRect(const VariableValue* p_value, Rect<T>& p_rect)
{
    if (p_value == nullptr) {
        return 0;
    }
    if (p_value->getType() == VEK_VARIABLE_RECT_FLOAT) {
        const Rect<float>& rect = p_value->getValueRectFloat();
        p_rect = Rect<T>(T(rect.x), T(rect.y), T(rect.width), T(rect.height));
        return 1;
    }
    if (p_value->getType() == VEK_VARIABLE_RECT_DOUBLE) {
        const Rect<double>& rect = p_value->getValueRectDouble();
        p_rect = Rect<T>(T(rect.x), T(rect.y), T(rect.width), T(rect.height));
        return 1;
    }
    return 0;
}

// The number of a feedback value, of either floating type.
bool_t measuredFeedbackNumber(const VariableValue* p_value, float& p_number)
{
    if (p_value == nullptr) {
        return 0;
    }
    if (p_value->getType() == VEK_VARIABLE_FLOAT) {
        p_number = p_value->getValueFloat();
        return 1;
    }
    if (p_value->getType() == VEK_VARIABLE_DOUBLE) {
        p_number = float(p_value->getValueDouble());
        return 1;
    }
    return 0;
}

// What an instance element of the item's template reads back after its
// layout: the content rectangle (fetched once) and the shortcut width.
template <typename T>
class MeasuredFeedback {
public:
    explicit MeasuredFeedback(IInstanceElement2D<T>* p_element) : m_element(p_element) {}
    MeasuredFeedback(const MeasuredFeedback&) = delete;
    MeasuredFeedback& operator=(const MeasuredFeedback&) = delete;

    // Null when the template declares no content rectangle.
    const Rect<T>* contentRect()
    {
        if (!m_contentFetched) {
            m_contentFetched = 1;
            VariableValue* value = m_element->getFeedbackValue(String("Temp_ContentRect"), 0);
            m_hasContent = measuredFeedbackRect(value, m_content);
            if (value != nullptr) {
                value->release();
            }
        }
        return m_hasContent ? &m_content : nullptr;
    }

    bool_t shortcutWidth(float& p_width)
    {
        VariableValue* value = m_element->getFeedbackValue(String("Temp_ShortcutWidth"), 0);
        const bool_t found = measuredFeedbackNumber(value, p_width);
        if (value != nullptr) {
            value->release();
        }
        return found;
    }

private:
    IInstanceElement2D<T>* m_element;
    Rect<T> m_content;
    bool_t m_contentFetched = 0;
    bool_t m_hasContent = 0;
};

// An item without a font of its own borrows the view's for the time its
// element takes the item's data, and is given its own back.
template <typename T>
class MeasuringLentFont {
public:
    MeasuringLentFont(IViewItem<T>* p_item, const FontDescription& p_font)
        : m_item(p_item), m_lent(!p_item->hasOwnFont())
    {
        if (m_lent) {
            m_own = p_item->getFont();
            p_item->setFont(p_font);
        }
    }
    MeasuringLentFont(const MeasuringLentFont&) = delete;
    MeasuringLentFont& operator=(const MeasuringLentFont&) = delete;
    ~MeasuringLentFont() { giveBack(); }

    void giveBack()
    {
        if (m_lent) {
            m_lent = 0;
            m_item->setFont(m_own);
            m_item->setFontOverridden(0);
        }
    }

private:
    IViewItem<T>* m_item;
    bool_t m_lent;
    FontDescription m_own;
};

}  // namespace

template <typename T>
bool_t ContainerViewElement2D<T>::measureViewItems(ICanvasReserved<T>* p_canvas, const Rect<T>& p_rect,
                                                   IElement2D<T>* p_itemsContainer, IObject* p_compositor,
                                                   ContainerViewUpdateReferenceCallback<T> p_updateReference,
                                                   ContainerViewUpdateTransformCallback<T> p_updateTransform,
                                                   T p_availableWidth, T p_displayScaling,
                                                   IElement2D<T>* p_resizeTarget)
{
    m_hasContentFittingItems = 0;
    const float indentation = measuringIndentation(m_treeViewMode);
    const bool_t iconRows = m_viewMode == VEK_VIEW_MODE_ICONS;
    const T rowLimit = m_marginNewline ? p_availableWidth - m_marginRight : m_marginLeft + m_maxHorizontalSpace;

    T x = m_marginLeft;
    T height = m_marginTop;
    T rowHeight = 0;
    uint64_t rowCount = 0;
    bool_t rowOpen = 0;
    T visibleHeight = 0;
    T widest = 0;
    T widestShortcut = 0;
    // The last measurement: its size and the boundary of the item measured.
    T width = 0;
    T itemHeight = 0;
    ItemBoundary<T> measuredBoundary;
    bool_t measured = 0;
    IInstanceElement2D<T>* measuring = nullptr;
    IObject* measuringTemplate = nullptr;

    const uint64_t count = m_unfoldedViewItems != nullptr ? m_unfoldedViewItems->getSize() : 0;
    for (uint64_t index = 0; index < count; ++index) {
        IViewItem<T>* item = ViewItem<T>::getViewItemOfNode(m_unfoldedViewItems->get(uint32_t(index)));
        if (item == nullptr || item->isHidden()) {
            continue;
        }
        // An item kind without a private part has nowhere to keep a size.
        ViewItemReserved<T>* reserved = item->getViewItemReserved();
        if (reserved == nullptr) {
            continue;
        }
        const ItemBoundary<T>& boundary = item->getItemBoundary();
        m_hasContentFittingItems |= boundary.addContentWidth || boundary.addContentHeight;
        reserved->lockLayoutChanges(1);

        // Regular items take the last measurement; an item that was skipped
        // leaves nothing to take.
        if (m_irregularItems || !measured) {
            IObject* templateObject = item->getAspectTemplate().getObject();
            IObject* const* precalculated = measurablePrecalculatedEntry<T>(m_precalculatedElements, templateObject);
            if (precalculated == nullptr) {
                // Not counted.
                reserved->lockLayoutChanges(0);
                continue;
            }
            IInstanceElement2D<T>* instanceElement2D = dynamic_cast<IInstanceElement2D<T>*>(*precalculated);
            VEK_ASSERT(instanceElement2D != NULL);

            if (measuring == nullptr || templateObject != measuringTemplate) {
                if (measuring != nullptr) {
                    measuring->release();
                    measuring = nullptr;
                }
                IObject* clone = instanceElement2D->clone();
                measuring = dynamic_cast<IInstanceElement2D<T>*>(clone);
                if (measuring == nullptr && clone != nullptr) {
                    clone->release();
                }
                VEK_ASSERT(measuring != NULL);
                measuringTemplate = templateObject;
                ObjectGUIDReference& reference = measuring->getMutableReference();
                reference.setObject(templateObject, item->getAspectTemplate().getGUID());
                reference.setGUIDSet(0);
                measuring->setParentToResize(2);
                measuring->setSignalEventToParent(2);
                measuring->setParent(p_itemsContainer);
                measuring->setUnfoldedAspect(instanceElement2D->getUnfoldedAspect());
                p_updateReference(p_compositor, measuring, p_itemsContainer);
            }

            measuring->setName(item->getName());
            measuring->setIndex(item->getIndex());
            measuring->setEnabled(item->isEnabled());
            measuring->setVisible(1);
            measuring->setStretchToBoundary(0);
            // Fills the items container.
            measuring->setBoundary(ExtRect<T>(Rect<T>(0, 0, 0, 0), 0, 0, VEK_SIZE_WIDTH_ANCHOR_RIGHT,
                                              VEK_SIZE_HEIGHT_ANCHOR_BOTTOM, T(0), T(65536), T(0), T(65536),
                                              ExtVector2<T>()));
            measuring->setSelectedAspectFeature(item->getSelectedAspectFeature());
            measuring->setSelectedAspectState(item->getSelectedAspectState());
            measuring->setSelectedAspectAction(item->getSelectedAspectAction());

            const bool_t wasChanged = item->isChanged();
            item->setChanged(1);
            MeasuringLentFont<T> lentFont(item, m_itemTextFont);
            measuring->enterItemCallback();
            const bool_t accepted = item->prepareInstanceElement(measuring);
            measuring->leaveItemCallback();
            const bool_t copied = accepted && item->copyAspectVariablesToInstanceElement(measuring);
            lentFont.giveBack();
            if (!copied) {
                // Not measured: the changed flag stays set.
                reserved->lockLayoutChanges(0);
                continue;
            }
            item->setChanged(wasChanged);
            p_updateTransform(p_compositor, p_canvas, measuring, p_itemsContainer, p_rect, 1, 1);

            const T levelIndent = T(float(item->getLevel()) * indentation);
            MeasuredFeedback<T> feedback(measuring);
            width = boundary.fixedSize.width;
            if (boundary.addContentWidth) {
                const Rect<T>* content = feedback.contentRect();
                if (content != nullptr) {
                    width += content->width;
                }
                if (boundary.fitColumnWidth) {
                    width += levelIndent;
                }
                if (p_displayScaling > 0 && width > 0) {
                    width = snapWidthToDevicePixels(width, p_displayScaling);
                }
            }
            width = std::max(boundary.minWidth, std::min(width, boundary.maxWidth));
            widest = std::max(widest, boundary.fitColumnWidth ? width : levelIndent + width);

            itemHeight = boundary.fixedSize.height;
            if (boundary.addContentHeight) {
                const Rect<T>* content = feedback.contentRect();
                if (content != nullptr) {
                    itemHeight += content->height;
                }
            }
            itemHeight = std::max(boundary.minHeight, std::min(itemHeight, boundary.maxHeight));

            float shortcut = 0;
            if (feedback.shortcutWidth(shortcut)) {
                m_hasContentFittingItems |= shortcut > 0;
                reserved->setShortcutWidth(T(shortcut));
                widestShortcut = std::max(widestShortcut, T(shortcut));
            }
            measuredBoundary = boundary;
            measured = 1;
        }

        if (measuredBoundary.addContentWidth || measuredBoundary.addContentHeight) {
            Rect<T> content = reserved->getContentRect();
            if (measuredBoundary.addContentWidth) {
                content.width = width;
            }
            if (measuredBoundary.addContentHeight) {
                content.height = itemHeight;
            }
            reserved->setContentRect(content);
        }

        if (iconRows) {
            const T right = x + width;
            rowHeight = std::max(itemHeight, rowHeight);
            rowOpen = 1;
            x = right;
            if (right > rowLimit || index + 1 == count) {
                height += rowHeight;
                ++rowCount;
                rowHeight = 0;
                rowOpen = 0;
                x = m_marginLeft + width;
            }
        } else {
            ++rowCount;
            height += itemHeight;
        }
        if (m_maxHeightInRows == 0 || rowCount < m_maxHeightInRows) {
            visibleHeight = std::max(visibleHeight, height);
        }
        reserved->lockLayoutChanges(0);
    }
    // A row left open by hidden or skipped items at the end still counts.
    if (rowOpen) {
        height += rowHeight;
        ++rowCount;
        if (m_maxHeightInRows == 0 || rowCount < m_maxHeightInRows) {
            visibleHeight = std::max(visibleHeight, height);
        }
    }

    // Room for a vertical scroll bar.
    if (m_maxHeightInRows != 0 && m_maxHeightInRows < count) {
        widest += 16;
    }
    m_widestItemWidth = widest;
    if (measuring != nullptr) {
        measuring->release();
    }

    bool_t resized = 0;
    if (p_resizeTarget != nullptr) {
        const ExtRect<T>& target = p_resizeTarget->getBoundary();
        Rect<T>& solved = p_resizeTarget->getElement2DReserved()->getMutableSolvedRect();
        if (target.widthAnchor == VEK_SIZE_WIDTH_ANCHOR_CONTENT_WIDTH && m_viewMode == VEK_VIEW_MODE_ROWS) {
            solved.width = widest + m_marginLeft + m_marginRight + (widestShortcut > 0 ? widestShortcut + 32 : T(0));
            resized = 1;
        }
        if (target.heightAnchor == VEK_SIZE_HEIGHT_ANCHOR_CONTENT_HEIGHT) {
            // visibleHeight starts from marginTop already; the boundary's
            // height is extra room.
            solved.height = visibleHeight + m_marginTop + m_marginBottom + target.height + 3;
            resized = 1;
        }
    }
    m_layoutDirty = 0;
    return resized;
}

// The class itself is compiled with its other members (vek_container_view_element_2d.cpp).
#define VEK_CONTAINER_VIEW_MEASURING_INSTANCES(T)                                                                  \
    template bool_t ContainerViewElement2D<T>::measureViewItems(                                                   \
        ICanvasReserved<T>*, const Rect<T>&, IElement2D<T>*, IObject*, ContainerViewUpdateReferenceCallback<T>, \
        ContainerViewUpdateTransformCallback<T>, T, T, IElement2D<T>*);
VEK_CONTAINER_VIEW_MEASURING_INSTANCES(float)
VEK_CONTAINER_VIEW_MEASURING_INSTANCES(double)
#undef VEK_CONTAINER_VIEW_MEASURING_INSTANCES

}  // namespace vek
