// What the engines that walk 2D elements (the 2D geometry engine and the
// compositor) share: an instance's unfolded tree once its template reference
// was relocated, and an element's effective flags.
#ifndef VEK_ENGINE_RESOURCES_VEK_ENGINE_INSTANCES_2D_H
#define VEK_ENGINE_RESOURCES_VEK_ENGINE_INSTANCES_2D_H

#include "vek_common/base/vek_log.h"
#include "vek_common/elements/vek_i_instance_element_2d.h"
#include "vek_common/elements/vek_i_template_2d.h"
#include "vek_engine/resources/vek_engine_templates.h"

namespace vek {

// p_found: what the relocation found; p_wasSet: whether the reference held a
// GUID before it. The unfolded tree is dropped when a set GUID found
// nothing, when the template is flagged for removal or has no content (then
// warned under p_signature, and the reference emptied), and made anew from
// a template first met or changed.
template <typename T>
void vek_relinkEngineInstance2D(IInstanceElement2D<T>* p_instance, IResource* p_found, bool_t p_wasSet,
                                const char* p_signature)
{
    if (p_found == nullptr) {
        if (p_wasSet) {
            p_instance->setUnfoldedAspect(nullptr);
        }
        return;
    }
    ITemplate2D<T>* relocated = dynamic_cast<ITemplate2D<T>*>(p_found);
    if (relocated == nullptr) {
        return;
    }
    ObjectGUIDReference& reference = p_instance->getMutableReference();
    if (relocated->isFlagged()) {
        vek_emptyEngineTemplateReference(reference);
        p_instance->setUnfoldedAspect(nullptr);
        return;
    }
    if (p_instance->getUnfoldedAspect() != nullptr && !relocated->isChanged()) {
        return;
    }
    IElement* content = relocated->getContent(0);
    if (content == nullptr) {
        vek_log(VEK_MODULE_NAME, 0, 2, p_signature,
                "Template with guid:%s found in resources doesn't have valid content. Cleanup object reference to "
                "null.",
                vek_engineGUIDText(relocated->getGUID()).getData());
        vek_emptyEngineTemplateReference(reference);
        p_instance->setUnfoldedAspect(nullptr);
    } else if (IElement2D<T>* root = dynamic_cast<IElement2D<T>*>(content)) {
        p_instance->setUnfoldedAspect(root);
        p_instance->updateUnfoldedAspect();
    }
}

// The element's effective flags under its parent's (p_parent null at the
// top), in p_reserved (its private part), each stored before the next is
// asked (visibility sees the hidden state just set); a false parent value
// is stored without asking the element. Hidden applies when the parent's
// or the element's own applies.
template <typename T>
void vek_inheritEffectiveFlags2D(IElement2D<T>* p_element, ElementReserved* p_reserved, ElementReserved* p_parent)
{
    ElementReserved* const reserved = p_reserved;
    reserved->setEffectiveHiddenApplied((p_parent != nullptr && p_parent->isEffectiveHiddenApplied()) ||
                                        reserved->isHiddenApplied());
    reserved->setEffectivelyVisible((p_parent == nullptr || p_parent->isEffectivelyVisible()) &&
                                    p_element->isVisible(0));
    reserved->setEffectiveCollision((p_parent == nullptr || p_parent->hasEffectiveCollision()) &&
                                    p_element->hasCollision());
    reserved->setEffectivelyEnabled((p_parent == nullptr || p_parent->isEffectivelyEnabled()) &&
                                    p_element->isEnabled());
    reserved->setEffectiveHLoop((p_parent == nullptr || p_parent->getEffectiveHLoop()) && p_element->getHLoop());
    reserved->setEffectiveVLoop((p_parent == nullptr || p_parent->getEffectiveVLoop()) && p_element->getVLoop());
}

// The same with the element's own private part asked for.
template <typename T>
void vek_inheritEffectiveFlags2D(IElement2D<T>* p_element, ElementReserved* p_parent)
{
    vek_inheritEffectiveFlags2D<T>(p_element, p_element->getElementReserved(), p_parent);
}

}  // namespace vek

#endif
