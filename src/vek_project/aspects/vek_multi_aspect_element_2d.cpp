#include "vek_project/aspects/vek_multi_aspect_element_2d.h"

#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/collections/vek_i_tree_node_list_of_objects.h"
#include "vek_project/aspects/vek_multi_aspect_element_level_members.h"

namespace vek {

// The 2D multi-aspect element's private part: the class level's steps.
template <typename T>
class MultiAspectElement2DPrivatePart final
    : public SerializableClassPart<MultiAspectElement2D<T>, MultiAspectElement2DReserved<T>> {
public:
    using SerializableClassPart<MultiAspectElement2D<T>, MultiAspectElement2DReserved<T>>::SerializableClassPart;
};

template <typename T>
MultiAspectElement2D<T>::MultiAspectElement2D()
    : Element2D<T>(), m_reservedMultiAspectElement2D(nullptr), m_multiAspect()
{
    m_reservedMultiAspectElement2D = new MultiAspectElement2DPrivatePart<T>(this);
    init_Backwards();
}

VEK_DEFINE_MULTI_ASPECT_ELEMENT_LEVEL(MultiAspectElement2D, Element2D, 2D)

// Every 2D multi-aspect child of the parent element selects p_others (this
// element, as its top-level interface, p_own), or "Normal" when it has no
// aspect for that action; other children are left alone.
template <typename T>
bool_t MultiAspectElement2D<T>::setSelectedAspectActionAmongSiblings(const String& p_own, const String& p_others)
{
    static const String s_normal("Normal");
    IMultiAspectElement2D<T>* top = getTopLevelMultiAspect();
    ITreeNodeListOfObjects* parent = top->getParent(1);
    if (parent == nullptr) {
        return 0;
    }
    IListOfObjects* children = parent->findClassGUID(VEK_ELEMENT_CLASS_GUID) ? parent->getNodes() : nullptr;
    if (children == nullptr) {
        parent->release();
        return 0;
    }
    const IObject* self = top;
    for (IListOfObjects::iterator it = children->begin(); it != children->end(); ++it) {
        IObject* child = *it;
        if (child == nullptr || !child->findClassGUID(VEK_MULTI_ASPECT_ELEMENT_2D_CLASS_GUID)) {
            continue;
        }
        IMultiAspectElement2D<T>* sibling = dynamic_cast<IMultiAspectElement2D<T>*>(child);
        if (sibling == nullptr) {
            continue;
        }
        if (!sibling->setSelectedAspectAction(child == self ? p_own : p_others)) {
            sibling->setSelectedAspectAction(s_normal);
        }
    }
    parent->release();
    return 1;
}

template class MultiAspectElement2D<float>;
template class MultiAspectElement2D<double>;

}  // namespace vek
