#include "vek_project/instances/vek_instance_element_2d.h"

#include "vek_common/collections/vek_i_tree_node_list_of_objects.h"
#include "vek_common/elements/vek_i_multi_aspect_element_2d.h"
#include "vek_project/instances/vek_instance_element_level_members.h"

namespace vek {

// The 2D instance's private part: the class level's steps and the bound
// view item.
template <typename T>
class InstanceElement2DPrivatePart final
    : public SerializableClassPart<InstanceElement2D<T>, InstanceElement2DReserved<T>> {
public:
    using SerializableClassPart<InstanceElement2D<T>, InstanceElement2DReserved<T>>::SerializableClassPart;

    IViewItem<T>* getBoundViewItem(bool_t p_addRef) override { return this->m_object->getBoundViewItemOf(p_addRef); }
    void setBoundViewItem(IViewItem<T>* p_item) override { this->m_object->setBoundViewItemOf(p_item); }
};

template <typename T>
InstanceElement2D<T>::InstanceElement2D()
    : Element2D<T>(), m_instance(), m_boundViewItem(nullptr), m_reservedInstanceElement2D(nullptr)
{
    m_reservedInstanceElement2D = new InstanceElement2DPrivatePart<T>(this);
    init_Backwards();
}

VEK_DEFINE_INSTANCE_ELEMENT_LEVEL(InstanceElement2D, Element2D, 2D)

// The steps of this level.

template <typename T>
void InstanceElement2D<T>::init_Backwards()
{
    m_instance.init();
    m_boundViewItem = nullptr;
}

template <typename T>
void InstanceElement2D<T>::release_Backwards()
{
    m_instance.release();
    if (m_boundViewItem != nullptr) {
        m_boundViewItem->release();
        m_boundViewItem = nullptr;
    }
}

// The typed aspect setters.

#define VEK_INSTANCE_ELEMENT_2D_SETTER(p_type, p_suffix) \
    VEK_DEFINE_INSTANCE_ELEMENT_ASPECT_SETTER(InstanceElement2D, p_type, p_suffix)
VEK_ASPECT_VALUE_TYPES(VEK_INSTANCE_ELEMENT_2D_SETTER)
#undef VEK_INSTANCE_ELEMENT_2D_SETTER

// Selection and the unfolded aspect.

template <typename T>
bool_t InstanceElement2D<T>::selectAspect(InstanceSelectionEnum p_which, const String& p_name, String& p_member)
{
    if (!vek_selectInstanceAspect<IMultiAspectElement2D<T>>(m_instance.m_unfoldedAspect, m_instance.m_moldedAspect,
                                                             p_which, p_name, p_member)) {
        return 0;
    }
    // No cast when no wrapper holds this element.
    IObject* outer = this->getTopLevelInterface();
    IInstanceElement2D<T>* self = this;
    IInstanceElement2D<T>* top =
        outer == static_cast<IObject*>(self) ? self : dynamic_cast<IInstanceElement2D<T>*>(outer);
    InstanceElement2DReserved<T>* part =
        top != nullptr ? top->getInstanceElement2DReserved() : m_reservedInstanceElement2D;
    IViewItem<T>* item = part->getBoundViewItem(0);
    if (item == nullptr) {
        return 1;
    }
    return vek_selectOnInstanceTarget(item, p_which, p_member);
}

template <typename T>
bool_t InstanceElement2D<T>::setSelectedAspectActionAmongSiblings(const String& p_own, const String& p_others)
{
    static const String s_normal("Normal");
    IObject* top = this->getTopLevelInterface();
    ITreeNodeListOfObjects* node = dynamic_cast<ITreeNodeListOfObjects*>(top);
    ITreeNodeListOfObjects* parent = node != nullptr ? node->getParent(1) : nullptr;
    if (parent == nullptr) {
        return 0;
    }
    IListOfObjects* children =
        parent->findClassGUID(IElement::getClassGUIDStatic()) ? parent->getNodes() : nullptr;
    if (children == nullptr) {
        parent->release();
        return 0;
    }
    for (IListOfObjects::iterator it = children->begin(); it != children->end(); ++it) {
        IObject* child = *it;
        if (child == nullptr || !child->findClassGUID(VEK_INSTANCE_ELEMENT_2D_CLASS_GUID)) {
            continue;
        }
        IInstanceElement2D<T>* sibling = dynamic_cast<IInstanceElement2D<T>*>(child);
        if (sibling == nullptr) {
            continue;
        }
        if (!sibling->setSelectedAspectAction(child == top ? p_own : p_others)) {
            sibling->setSelectedAspectAction(s_normal);
        }
    }
    parent->release();
    return 1;
}

// Content that holds this instance, or that an enclosing unfolding of the
// same template holds, would show itself without end: refused.
template <typename T>
void InstanceElement2D<T>::setUnfoldedAspect(IElement2D<T>* p_aspect)
{
    IObject* top = this->getTopLevelInterface();
    if (p_aspect != nullptr && m_instance.isSelfInstancing(top, p_aspect)) {
        m_instance.refuseUnfoldedAspect();
        return;
    }
    UnfoldCharge charge;
    if (p_aspect != nullptr && m_instance.m_moldedAspect && !m_instance.admitUnfolding(top, p_aspect, charge)) {
        return;
    }
    IElement2D<T>* copy = m_instance.replaceUnfoldedAspect(top, p_aspect, charge);
    if (copy == nullptr) {
        return;
    }
    copy->setAsUnfoldedAspect(1);
    vek_applyInstanceSelection<IMultiAspectElement2D<T>>(copy, m_instance.m_selectedAspectFeature,
                                                         m_instance.m_selectedAspectState,
                                                         m_instance.m_selectedAspectAction);
}

// The bound view item.

template <typename T>
IViewItem<T>* InstanceElement2D<T>::getBoundViewItemOf(bool_t p_addRef)
{
    if (p_addRef && m_boundViewItem != nullptr) {
        m_boundViewItem->addRef();
    }
    return m_boundViewItem;
}

template <typename T>
void InstanceElement2D<T>::setBoundViewItemOf(IViewItem<T>* p_item)
{
    if (p_item != nullptr) {
        p_item->addRef();
    }
    if (m_boundViewItem != nullptr) {
        m_boundViewItem->release();
    }
    m_boundViewItem = p_item;
}

template class InstanceElement2D<float>;
template class InstanceElement2D<double>;

}  // namespace vek
