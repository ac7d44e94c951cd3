#include "vek_project/instances/vek_instance_element_3d.h"

#include "vek_common/elements/vek_i_multi_aspect_element_3d.h"
#include "vek_common/elements/vek_i_template_3d.h"
#include "vek_project/instances/vek_instance_element_level_members.h"

namespace vek {

// The 3D instance's private part: the class level's steps and the
// remembered template.
template <typename T>
class InstanceElement3DPrivatePart final
    : public SerializableClassPart<InstanceElement3D<T>, InstanceElement3DReserved<T>> {
public:
    using SerializableClassPart<InstanceElement3D<T>, InstanceElement3DReserved<T>>::SerializableClassPart;

    bool_t isUpToDateWithTemplate(ITemplate3D<T>* p_template) override
    {
        return this->m_object->isUpToDateWithTemplateOf(p_template);
    }
    void rememberTemplate(ITemplate3D<T>* p_template) override { this->m_object->rememberTemplateOf(p_template); }
};

template <typename T>
InstanceElement3D<T>::InstanceElement3D()
    : Element3D<T>(), m_instance(), m_unfoldedTemplateGUID(), m_unfoldedTemplateVersion(0),
      m_reservedInstanceElement3D(nullptr)
{
    m_reservedInstanceElement3D = new InstanceElement3DPrivatePart<T>(this);
    init_Backwards();
}

VEK_DEFINE_INSTANCE_ELEMENT_LEVEL(InstanceElement3D, Element3D, 3D)

// The steps of this level.

template <typename T>
void InstanceElement3D<T>::init_Backwards()
{
    m_instance.init();
    m_unfoldedTemplateGUID = GUID_t{};
    m_unfoldedTemplateVersion = 0;
}

template <typename T>
void InstanceElement3D<T>::release_Backwards()
{
    m_instance.release();
}

// The typed aspect setters.

#define VEK_INSTANCE_ELEMENT_3D_SETTER(p_type, p_suffix) \
    VEK_DEFINE_INSTANCE_ELEMENT_ASPECT_SETTER(InstanceElement3D, p_type, p_suffix)
VEK_ASPECT_VALUE_TYPES(VEK_INSTANCE_ELEMENT_3D_SETTER)
#undef VEK_INSTANCE_ELEMENT_3D_SETTER

// Selection and the unfolded aspect.

template <typename T>
bool_t InstanceElement3D<T>::selectAspect(InstanceSelectionEnum p_which, const String& p_name, String& p_member)
{
    return vek_selectInstanceAspect<IMultiAspectElement3D<T>>(m_instance.m_unfoldedAspect, m_instance.m_moldedAspect,
                                                                p_which, p_name, p_member);
}

// Content that holds this instance, or that an enclosing unfolding of the
// same template holds, would show itself without end: refused.
template <typename T>
void InstanceElement3D<T>::setUnfoldedAspect(IElement3D<T>* p_aspect)
{
    this->raiseWalkChangeSignals();
    m_unfoldedTemplateGUID = GUID_t{};
    m_unfoldedTemplateVersion = 0;
    IObject* top = this->getTopLevelInterface();
    if (p_aspect != nullptr && m_instance.isSelfInstancing(top, p_aspect)) {
        m_instance.refuseUnfoldedAspect();
        return;
    }
    UnfoldCharge charge;
    if (p_aspect != nullptr && m_instance.m_moldedAspect && !m_instance.admitUnfolding(top, p_aspect, charge)) {
        return;
    }
    IElement3D<T>* copy = m_instance.replaceUnfoldedAspect(top, p_aspect, charge);
    if (copy == nullptr) {
        return;
    }
    vek_applyInstanceSelection<IMultiAspectElement3D<T>>(copy, m_instance.m_selectedAspectFeature,
                                                         m_instance.m_selectedAspectState,
                                                         m_instance.m_selectedAspectAction);
}

// The remembered template.

template <typename T>
bool_t InstanceElement3D<T>::isUpToDateWithTemplateOf(ITemplate3D<T>* p_template)
{
    return p_template->getGUID() == m_unfoldedTemplateGUID &&
           p_template->getContentVersion() == m_unfoldedTemplateVersion;
}

template <typename T>
void InstanceElement3D<T>::rememberTemplateOf(ITemplate3D<T>* p_template)
{
    m_unfoldedTemplateGUID = p_template->getGUID();
    m_unfoldedTemplateVersion = p_template->getContentVersion();
}

template class InstanceElement3D<float>;
template class InstanceElement3D<double>;

}  // namespace vek
