// Template references of the canvas's instance elements: their relocation
// in the "Templates" categories of the resources handler and the walk that
// re-links every instance element of a canvas at the start of an iteration.
#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/elements/vek_i_container_view_element_2d.h"
#include "vek_common/elements/vek_i_instance_element_2d.h"
#include "vek_common/elements/vek_i_multi_aspect_element_2d.h"
#include "vek_common/elements/vek_i_template_2d.h"
#include "vek_common/elements/vek_i_view_item.h"
#include "vek_engine/compositor/vek_compositor_engine.h"
#include "vek_engine/resources/vek_engine_instances_2d.h"
#include "vek_engine/resources/vek_engine_templates.h"
#include "vek_engine/resources/vek_engine_walk_path.h"

namespace vek {

namespace {

const EngineTemplateKind kCompositorTemplate{ITemplate2D<float>::getClassGUIDStatic(), "template 2D"};

}  // namespace

IResource* CompositorEngine::relocateTemplateReference(ObjectGUIDReference* p_reference)
{
    return vek_relocateEngineTemplateReference(p_reference, m_resourcesHandler, m_usedTemplates, kCompositorTemplate,
                                               __PRETTY_FUNCTION__);
}

template <typename T>
void CompositorEngine::updateInstanceElementReference(IElement2D<T>* p_element, IElement2D<T>* p_parent)
{
    // The walk that reached p_element; nothing here depends on it.
    (void)p_parent;
    EngineWalkStep step(m_walkPath, p_element);
    if (!step.isEntered()) {
        return;
    }
    if (IInstanceElement2D<T>* instance = vek_castByClassGUID<IInstanceElement2D<T>>(p_element)) {
        ObjectGUIDReference& reference = instance->getMutableReference();
        const bool_t wasSet = reference.isGUIDSet();
        IResource* found = topLevelEngine()->relocateTemplateReference(&reference);
        vek_relinkEngineInstance2D<T>(instance, found, wasSet, __PRETTY_FUNCTION__);
        IElement2D<T>* root = instance->getUnfoldedAspect();
        if (root != nullptr && !instance->isHidden(0) && m_relinkedRoots.pushBack(root)) {
            updateInstanceElementReference<T>(root, p_element);
        }
    } else if (IMultiAspectElement2D<T>* multiAspect = vek_castByClassGUID<IMultiAspectElement2D<T>>(p_element)) {
        Array<ObjectGUIDReference>* aspects = multiAspect->getSelectedElementLayers();
        for (size_t index = 0; aspects != nullptr && index < aspects->getSize(); ++index) {
            IElement2D<T>* aspect = castToElement2D<T>(aspects->getData()[index].getObject());
            if (aspect != nullptr && !aspect->isHidden(0)) {
                updateInstanceElementReference<T>(aspect, p_element);
            }
        }
        return;
    } else if (IContainerViewElement2D<T>* view = vek_castByClassGUID<IContainerViewElement2D<T>>(p_element)) {
        uint32_t depth = 0;
        view->unfoldViewItems(nullptr, depth);
        IArrayOfObjects* items = view->getUnfoldedViewItems(0);
        if (items != nullptr && items->isChanged()) {
            for (uint64_t index = 0; index < items->getSize(); ++index) {
                IViewItem<T>* item = dynamic_cast<IViewItem<T>*>(items->get(static_cast<uint32_t>(index)));
                if (item != nullptr) {
                    topLevelEngine()->relocateTemplateReference(&item->getAspectTemplate());
                }
            }
            items->setChanged(0);
        }
    }
    if (IElement2D<T>* target = castToElement2D<T>(p_element->findByShortcut())) {
        updateInstanceElementReference<T>(target, p_element);
    }
    IListOfObjects* children = p_element->getNodes();
    if (children == nullptr) {
        return;
    }
    for (IListOfObjects::iterator it = children->begin(); it != children->end(); ++it) {
        // Null entries of lists read from files are passed over.
        IElement2D<T>* child = castToElement2D<T>(*it);
        if (child != nullptr && !child->isHidden(0)) {
            updateInstanceElementReference<T>(child, p_element);
        }
    }
}

template void CompositorEngine::updateInstanceElementReference<float>(IElement2D<float>*, IElement2D<float>*);
template void CompositorEngine::updateInstanceElementReference<double>(IElement2D<double>*, IElement2D<double>*);

}  // namespace vek
