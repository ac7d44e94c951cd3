// The aspect selection (feature, state, action) of an instance element and
// how it reaches a multi-aspect unfolded aspect; M is the multi-aspect
// interface of the instance's dimension.
#ifndef VEK_PROJECT_INSTANCES_VEK_INSTANCE_ELEMENT_SELECTION_H
#define VEK_PROJECT_INSTANCES_VEK_INSTANCE_ELEMENT_SELECTION_H

#include "vek_common/base/vek_types.h"
#include "vek_common/elements/vek_i_element.h"
#include "vek_common/text/vek_string.h"

namespace vek {

enum InstanceSelectionEnum {
    VEK_INSTANCE_SELECTION_FEATURE = 0,
    VEK_INSTANCE_SELECTION_STATE = 1,
    VEK_INSTANCE_SELECTION_ACTION = 2,
};

// p_target's selection of that kind: the view item's or the multi-aspect
// element's.
template <class S>
bool_t vek_selectOnInstanceTarget(S* p_target, InstanceSelectionEnum p_which, const String& p_name)
{
    switch (p_which) {
    case VEK_INSTANCE_SELECTION_FEATURE:
        return p_target->setSelectedAspectFeature(p_name);
    case VEK_INSTANCE_SELECTION_STATE:
        return p_target->setSelectedAspectState(p_name);
    default:
        return p_target->setSelectedAspectAction(p_name);
    }
}

template <class S>
const String& vek_getInstanceTargetSelection(S* p_target, InstanceSelectionEnum p_which)
{
    switch (p_which) {
    case VEK_INSTANCE_SELECTION_FEATURE:
        return p_target->getSelectedAspectFeature();
    case VEK_INSTANCE_SELECTION_STATE:
        return p_target->getSelectedAspectState();
    default:
        return p_target->getSelectedAspectAction();
    }
}

// The multi-aspect view of p_aspect, or null.
template <class M>
M* vek_getInstanceMultiAspect(IElement* p_aspect)
{
    if (p_aspect == nullptr || !p_aspect->findClassGUID(M::getClassGUIDStatic())) {
        return nullptr;
    }
    return dynamic_cast<M*>(p_aspect);
}

// Selects p_name on the unfolded aspect p_aspect, molded (p_molded), and
// stores what it took in p_member (the name itself when the aspect is not
// multi-aspect). False, with nothing stored, without such an aspect or when
// the aspect refuses.
template <class M>
bool_t vek_selectInstanceAspect(IElement* p_aspect, bool_t p_molded, InstanceSelectionEnum p_which,
                                const String& p_name, String& p_member)
{
    if (p_aspect == nullptr || !p_molded) {
        return 0;
    }
    M* multi = vek_getInstanceMultiAspect<M>(p_aspect);
    if (multi == nullptr) {
        p_member = p_name;
        return 1;
    }
    if (!vek_selectOnInstanceTarget(multi, p_which, p_name)) {
        return 0;
    }
    p_member = vek_getInstanceTargetSelection(multi, p_which);
    return 1;
}

// A new molded copy takes the instance's selection, "Normal" where it
// refuses one.
template <class M>
void vek_applyInstanceSelection(IElement* p_copy, const String& p_feature, const String& p_state,
                                const String& p_action)
{
    static const String s_normal("Normal");
    M* multi = vek_getInstanceMultiAspect<M>(p_copy);
    if (multi == nullptr) {
        return;
    }
    const String* names[3] = {&p_feature, &p_state, &p_action};
    for (uint32_t index = 0; index < 3; ++index) {
        const InstanceSelectionEnum which = static_cast<InstanceSelectionEnum>(index);
        if (!vek_selectOnInstanceTarget(multi, which, *names[index])) {
            vek_selectOnInstanceTarget(multi, which, s_normal);
        }
    }
}

}  // namespace vek

#endif
