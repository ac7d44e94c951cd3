// The element update of the on-screen pass: one instance element per placed
// item, kept from the last pass by the item's GUID, else taken over from an
// item that left the screen with the same template, else cloned from the
// precalculated element of the template; then styled, bounded, selected and
// given its cells, tree data and cell hosts.
#include "vek_project/views/vek_container_view_element_2d.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/elements/vek_i_instance_element_2d.h"
#include "vek_common/geometry/vek_geometry_enums.h"
#include "vek_common/gui_items/vek_gui_item_style_copy.h"
#include "vek_common/gui_items/vek_gui_item_style_set.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/shapes/vek_i_item_element_2d.h"
#include "vek_project/templates/vek_template_2d.h"
#include "vek_project/views/vek_view_item.h"

#include <algorithm>

namespace vek {

namespace {

// The indentation per unfold level, single precision in both instances.
float onScreenIndentation(TreeViewModeEnum p_mode)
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

// The molded aspect of p_element when it is an item element; null otherwise.
template <typename T>
IItemElement2D<T>* onScreenItemElementOf(IInstanceElement2D<T>* p_element, ObjectCasts<IItemElement2D<T>>& p_casts)
{
    IElement2D<T>* aspect = p_element != nullptr ? p_element->getUnfoldedAspect() : nullptr;
    if (aspect == nullptr || aspect->getClassGUID() != IItemElement2D<T>::getClassGUIDStatic()) {
        return nullptr;
    }
    return p_casts.cast(aspect);
}

template <typename T>
ExtRect<T> onScreenBoundary(const Rect<T>& p_rect, uint8_t p_widthAnchor)
{
    return ExtRect<T>(p_rect, 0, 0, p_widthAnchor, 0, T(0), T(65536), T(0), T(65536), ExtVector2<T>());
}

// The first element of p_previous that shows p_templateGUID; the map's
// position of it in p_position. Null when none.
template <typename T>
IInstanceElement2D<T>* findReusableElement(IHashMapOfObjects<GUID_t>* p_previous, const GUID_t& p_templateGUID,
                                           IHashMapOfObjects<GUID_t>::iterator& p_position,
                                           ObjectCasts<IInstanceElement2D<T>>& p_casts)
{
    for (IHashMapOfObjects<GUID_t>::iterator it = p_previous->begin(); it != p_previous->end(); ++it) {
        IInstanceElement2D<T>* element = p_casts.cast(it->m_second);
        if (element != nullptr && element->getReference().getGUID() == p_templateGUID) {
            p_position = it;
            return element;
        }
    }
    return nullptr;
}

}  // namespace

template <typename T>
IInstanceElement2D<T>* ContainerViewElement2D<T>::reuseInPlaceElement(IHashMapOfObjects<GUID_t>* p_map,
                                                                      const GUID_t& p_templateGUID,
                                                                      IViewItem<T>* p_item)
{
    const size_t count = m_passLeftEntries.getSize();
    ElementMapEntry** left = m_passLeftEntries.getData();
    for (size_t index = 0; index < count; ++index) {
        if (left[index] == nullptr) {
            continue;
        }
        IInstanceElement2D<T>* element = m_passInstanceCasts.cast(left[index]->m_second);
        if (element == nullptr || element->getReference().getGUID() != p_templateGUID) {
            continue;
        }
        element->addRef();
        element->getInstanceElement2DReserved()->setBoundViewItem(p_item);
        IHashMapOfObjects<GUID_t>::iterator position = p_map->end();
        position.m_entry = left[index];
        position.m_prev = left[index]->m_prev;
        left[index] = nullptr;
        p_map->remove(position);
        p_item->setChanged(1);
        return element;
    }
    return nullptr;
}

template <typename T>
void ContainerViewElement2D<T>::updateOnScreenElements(IHashMapOfObjects<GUID_t>* p_previous,
                                                       const OnScreenPlacement& p_placement,
                                                       IElement2D<T>* p_itemsContainer, IObject* p_compositor,
                                                       ContainerViewUpdateReferenceCallback<T> p_updateReference,
                                                       bool_t p_stylesApplied, T p_availableWidth)
{
    m_lastItemChangeCount = m_itemChangeSignal->m_changeCount;

    const size_t count = p_placement.m_items.getSize();
    IViewItem<T>* const* items = const_cast<OnScreenPlacement&>(p_placement).m_items.getData();
    const Rect<T>* rects = const_cast<OnScreenPlacement&>(p_placement).m_rects.getData();

    // Items that stay on screen keep their elements: held in the new map,
    // by placement index on the flat path, or left in their entries of the
    // map updated in place (found ahead of the pass).
    const bool_t flat = m_flatOnScreenPass;
    const bool_t inPlace = flat && p_previous == m_unfoldedElements;
    ElementMapEntry* const* stayingEntries = inPlace ? m_passStayingEntries.getData() : nullptr;
    ElementMapEntry* const* nextStaying = inPlace ? m_passNextStaying.getData() : nullptr;
    if (inPlace) {
        // Nothing to hold.
    } else if (flat) {
        m_passKeptElements.setSizeWithinCapacity(0);
        m_passKeptElements.resize(count);
    }
    IObject** keptElements = flat && !inPlace ? m_passKeptElements.getData() : nullptr;
    for (size_t index = 0; !inPlace && index < count; ++index) {
        const GUID_t& guid = items[index]->getGUID();
        IHashMapOfObjects<GUID_t>::iterator itm = p_previous->find(guid);
        if (itm == p_previous->end()) {
            if (flat) {
                keptElements[index] = nullptr;
            }
            continue;
        }
        VEK_ASSERT(itm->m_second != NULL);
        if (flat) {
            keptElements[index] = itm->m_second;
            itm->m_second->addRef();
        } else {
            m_unfoldedElements->pushBack(guid, itm->m_second, nullptr);
        }
        p_previous->remove(itm);
    }

    const float indentation = onScreenIndentation(m_treeViewMode);
    for (size_t index = 0; index < count; ++index) {
        IViewItem<T>* item = items[index];
        const Rect<T>& r = rects[index];
        // A staying entry has its key already.
        ElementMapEntry* stayingEntry = inPlace ? stayingEntries[index] : nullptr;
        const GUID_t guid = stayingEntry != nullptr ? stayingEntry->m_first : item->getGUID();
        const ObjectGUIDReference& aspectTemplate = item->getAspectTemplate();
        // The template and its precalculated element, read by a clone and a
        // restyling only: the flat path looks them up for those alone.
        IObject* templateObject = nullptr;
        IObject* const* precalculatedEntry = nullptr;
        const auto findPrecalculated = [&]() {
            templateObject = aspectTemplate.getObject();
            if (templateObject != nullptr && (flat ? m_passTemplateCasts.cast(templateObject)
                                                   : dynamic_cast<Template2D<T>*>(templateObject)) == nullptr) {
                templateObject = nullptr;
            }
            if (templateObject != nullptr && m_precalculatedElements != nullptr) {
                IHashMapOfObjects<IObject*>::iterator found = m_precalculatedElements->find(templateObject);
                if (found != m_precalculatedElements->end()) {
                    precalculatedEntry = &found->m_second;
                }
            }
        };
        if (!flat) {
            findPrecalculated();
        }

        // 1. The element: kept, reused or cloned.
        IInstanceElement2D<T>* element = nullptr;
        // An item placed twice finds the element its first place took in
        // the new map.
        IObject* keptElement = flat && !inPlace ? keptElements[index] : nullptr;
        if (stayingEntry != nullptr) {
            element = m_passStayingElements.getData()[index];
        } else if (inPlace) {
            element = reuseInPlaceElement(p_previous, aspectTemplate.getGUID(), item);
        }
        IHashMapOfObjects<GUID_t>::iterator kept = keptElement != nullptr || inPlace
                                                       ? IHashMapOfObjects<GUID_t>::iterator()
                                                       : m_unfoldedElements->find(guid);
        if (inPlace) {
            // Found above.
        } else if (keptElement != nullptr) {
            element = m_passInstanceCasts.cast(keptElement);
            if (element == nullptr) {
                keptElement->release();
            }
        } else if (kept != m_unfoldedElements->end()) {
            element = m_passInstanceCasts.cast(kept->m_second);
            if (element != nullptr) {
                element->addRef();
            }
            m_unfoldedElements->remove(kept);
        } else {
            IHashMapOfObjects<GUID_t>::iterator position = p_previous->end();
            element = findReusableElement<T>(p_previous, aspectTemplate.getGUID(), position, m_passInstanceCasts);
            if (element != nullptr) {
                element->addRef();
                element->getInstanceElement2DReserved()->setBoundViewItem(item);
                p_previous->remove(position);
                item->setChanged(1);
            }
        }
        if (flat && (element == nullptr || p_stylesApplied)) {
            findPrecalculated();
        }
        if (element == nullptr) {
            if (precalculatedEntry == nullptr) {
                // No template to show the item with: no element this pass.
                continue;
            }
            IInstanceElement2D<T>* precalcInstanceElement2D = dynamic_cast<IInstanceElement2D<T>*>(*precalculatedEntry);
            VEK_ASSERT(precalcInstanceElement2D != NULL);
            IObject* clone = precalcInstanceElement2D->clone();
            IInstanceElement2D<T>* instanceElement2D = dynamic_cast<IInstanceElement2D<T>*>(clone);
            if (instanceElement2D == nullptr && clone != nullptr) {
                clone->release();
            }
            VEK_ASSERT(instanceElement2D != NULL);
            instanceElement2D->getInstanceElement2DReserved()->setBoundViewItem(item);
            ObjectGUIDReference& reference = instanceElement2D->getMutableReference();
            reference.setObject(templateObject, aspectTemplate.getGUID());
            reference.setGUIDSet(0);
            instanceElement2D->setParentToResize(2);
            instanceElement2D->setSignalEventToParent(2);
            instanceElement2D->setParent(p_itemsContainer);
            instanceElement2D->setUnfoldedAspect(precalcInstanceElement2D->getUnfoldedAspect());
            instanceElement2D->enterUnfoldCallback();
            p_updateReference(p_compositor, instanceElement2D, p_itemsContainer);
            instanceElement2D->leaveUnfoldCallback();
            item->setChanged(1);
            element = instanceElement2D;
        }

        // 2. The style of a restyled template.
        // Read by the restyling and by a row reaching to the right edge
        // only; the flat path looks it up for those alone.
        // The flat path reads the item's boundary once for this and step 4.
        const ItemBoundary<T>* flatBoundary = flat ? &item->getItemBoundary() : nullptr;
        const bool_t itemElementRead =
            !flat || p_stylesApplied || (m_viewMode == VEK_VIEW_MODE_ROWS && flatBoundary->fitColumnWidth);
        IItemElement2D<T>* itemElement =
            itemElementRead ? onScreenItemElementOf(element, m_passItemElementCasts) : nullptr;
        if (p_stylesApplied && itemElement != nullptr && precalculatedEntry != nullptr) {
            IItemElement2D<T>* source =
                onScreenItemElementOf(m_passInstanceCasts.cast(*precalculatedEntry), m_passItemElementCasts);
            if (source != nullptr) {
                const GuiItemStyleSet& from = *source->getItemStyle();
                GuiItemStyleSet* to = itemElement->getMutableItemStyle();
                vek_copyGuiItemStyles(*to, from);
                to->selectedInactive = from.selectedInactive;
                to->selectedHover = from.selectedHover;
                std::copy(from.backgroundHidden, from.backgroundHidden + kGuiItemBackgroundCount,
                          to->backgroundHidden);
                item->setChanged(1);
            }
        }

        // 3. The item's identity.
        if (item->isChanged()) {
            element->setName(item->getName());
            element->setIndex(item->getIndex());
            element->setEnabled(item->isEnabled());
            element->setVisible(item->isVisible());
            element->setStretchToBoundary(0);
            element->setParent(p_itemsContainer);
        }

        // 4. The boundary.
        const ItemBoundary<T>& ib = flat ? *flatBoundary : item->getItemBoundary();
        // Read only with an indentation; the flat path asks for the level
        // then alone.
        const float levelIndent =
            !flat || indentation > 0 ? float(item->getLevel()) * indentation + 4.0f : 4.0f;
        if (m_viewMode == VEK_VIEW_MODE_ROWS && !ib.fitColumnWidth) {
            Rect<T> placed(r.x + ib.marginLeft, r.y + ib.marginTop, r.width, r.height);
            if (indentation > 0) {
                placed.x += T(levelIndent);
            }
            element->setBoundary(onScreenBoundary(placed, 0));
        } else if (m_viewMode == VEK_VIEW_MODE_ROWS) {
            element->setBoundary(onScreenBoundary(
                Rect<T>(r.x + ib.marginLeft - m_marginLeft, r.y + ib.marginTop, -ib.marginRight, r.height),
                VEK_SIZE_WIDTH_ANCHOR_RIGHT));
            if (indentation > 0 && item->isChanged()) {
                if (itemElement != nullptr) {
                    itemElement->getMutableItemStyle()->indent = levelIndent;
                } else {
                    element->setAspectVariableValue(String("Indent"), levelIndent);
                }
            }
        } else {
            element->setBoundary(
                onScreenBoundary(Rect<T>(r.x + ib.marginLeft, r.y + ib.marginTop, r.width, r.height), 0));
        }

        // 5. The aspect selection and variables, once per change.
        if (item->isChanged()) {
            element->setSelectedAspectFeature(item->getSelectedAspectFeature());
            element->setSelectedAspectState(item->getSelectedAspectState());
            element->setSelectedAspectAction(item->getSelectedAspectAction());
            element->enterItemCallback();
            const bool_t accepted = item->prepareInstanceElement(element);
            element->leaveItemCallback();
            if (accepted && item->copyAspectVariablesToInstanceElement(element)) {
                item->setChanged(0);
            }
        }

        // 6. Under a columns header a row spans every column.
        if (m_columnsHeaderShown) {
            ExtRect<T> boundary = element->getBoundary();
            boundary.x = m_marginLeft - m_offsetPosition.x;
            boundary.width =
                std::max(p_availableWidth - m_marginLeft - m_marginRight, T(m_columnLayout.totalWidth));
            boundary.widthAnchor = 0;
            element->setBoundary(boundary);
        }

        // 7. and 8. Cells, tree data and cell hosts; the flat path looks the
        // item element up once for the three.
        if (flat) {
            IElement2D<T>* aspect = element->getUnfoldedAspect();
            IItemElement2D<T>* rowItemElement =
                aspect != nullptr && aspect->getClassGUID() == IItemElement2D<T>::getClassGUIDStatic()
                    ? m_passItemElementCasts.cast(aspect)
                    : nullptr;
            GuiItemStyleSet* rowStyle = rowItemElement != nullptr ? rowItemElement->getMutableItemStyle() : nullptr;
            buildRowCellsIn(item, rowStyle, p_availableWidth);
            applyTreeBranchesIn(item, rowStyle);
            updateCellHostsIn(item, aspect, rowItemElement != nullptr ? rowStyle : nullptr, p_compositor,
                              p_updateReference);
        } else {
            buildRowCells(item, element, p_availableWidth);
            applyTreeBranches(item, element->getUnfoldedAspect());
            updateCellHosts(item, element, p_compositor, p_updateReference);
        }

        // 9. On screen: a staying entry is in its place already; a new one
        // goes before the next staying entry.
        if (stayingEntry != nullptr) {
            continue;
        }
        if (inPlace && nextStaying[index] != nullptr) {
            IHashMapOfObjects<GUID_t>::iterator before = m_unfoldedElements->end();
            before.m_entry = nextStaying[index];
            before.m_prev = nextStaying[index]->m_prev;
            m_unfoldedElements->insert(guid, before, 0, element, nullptr);
        } else {
            m_unfoldedElements->pushBack(guid, element, nullptr);
        }
        element->release();
    }
}

// The class itself is compiled with its other members (vek_container_view_element_2d.cpp).
#define VEK_CONTAINER_VIEW_ON_SCREEN_ELEMENTS_INSTANCES(T)                                                    \
    template IInstanceElement2D<T>* ContainerViewElement2D<T>::reuseInPlaceElement(                          \
        IHashMapOfObjects<GUID_t>*, const GUID_t&, IViewItem<T>*);                                            \
    template void ContainerViewElement2D<T>::updateOnScreenElements(                                          \
        IHashMapOfObjects<GUID_t>*, const OnScreenPlacement&, IElement2D<T>*, IObject*,                       \
        ContainerViewUpdateReferenceCallback<T>, bool_t, T);
VEK_CONTAINER_VIEW_ON_SCREEN_ELEMENTS_INSTANCES(float)
VEK_CONTAINER_VIEW_ON_SCREEN_ELEMENTS_INSTANCES(double)
#undef VEK_CONTAINER_VIEW_ON_SCREEN_ELEMENTS_INSTANCES

}  // namespace vek
