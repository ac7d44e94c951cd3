// Template references of the canvas's instance elements: their relocation
// in the "Templates" categories of the resources handler and the walk that
// re-links every instance element of a canvas at the start of an iteration.
#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/elements/vek_i_container_view_element_2d.h"
#include "vek_common/elements/vek_i_template_2d.h"
#include "vek_common/elements/vek_i_view_item.h"
#include "vek_engine/compositor/vek_compositor_engine.h"
#include "vek_engine/resources/vek_engine_instance_walk_2d.h"
#include "vek_engine/resources/vek_engine_templates.h"

namespace vek {

namespace {

const EngineTemplateKind kCompositorTemplate{ITemplate2D<float>::getClassGUIDStatic(), "template 2D"};

// A container view's items unfolded and, while their array is flagged
// changed, their aspect templates relocated through p_engine; the flag is
// cleared after. Nothing for other classes.
template <typename T>
void relocateViewItemTemplates(ICompositorEngine* p_engine, IElement2D<T>* p_element)
{
    IContainerViewElement2D<T>* view = vek_castByClassGUID<IContainerViewElement2D<T>>(p_element);
    if (view == nullptr) {
        return;
    }
    uint32_t depth = 0;
    view->unfoldViewItems(nullptr, depth);
    IArrayOfObjects* items = view->getUnfoldedViewItems(0);
    if (items == nullptr || !items->isChanged()) {
        return;
    }
    for (uint64_t index = 0; index < items->getSize(); ++index) {
        IViewItem<T>* item = dynamic_cast<IViewItem<T>*>(items->get(static_cast<uint32_t>(index)));
        if (item != nullptr) {
            p_engine->relocateTemplateReference(&item->getAspectTemplate());
        }
    }
    items->setChanged(0);
}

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
    ICompositorEngine* engine = topLevelEngine();
    vek_relinkEngineInstanceTree2D<T>(
        p_element, m_walkPath, m_relinkedRoots, [this](IObject* p_object) { return castToElement2D<T>(p_object); },
        [engine](ObjectGUIDReference* p_reference) { return engine->relocateTemplateReference(p_reference); },
        [engine](IElement2D<T>* p_other) { relocateViewItemTemplates<T>(engine, p_other); }, __PRETTY_FUNCTION__);
}

template void CompositorEngine::updateInstanceElementReference<float>(IElement2D<float>*, IElement2D<float>*);
template void CompositorEngine::updateInstanceElementReference<double>(IElement2D<double>*, IElement2D<double>*);

}  // namespace vek
