// Template references of 2D instance elements: their relocation in the
// "Templates" categories of the resources handler and the walk that
// re-links every instance element of a scene at the start of an iteration.
#include "vek_common/base/vek_log.h"
#include "vek_common/elements/vek_i_instance_element_2d.h"
#include "vek_common/elements/vek_i_multi_aspect_element_2d.h"
#include "vek_common/elements/vek_i_template_2d.h"
#include "vek_engine/geometry2d/vek_geometry_engine_2d.h"
#include "vek_engine/resources/vek_engine_instances_2d.h"
#include "vek_engine/resources/vek_engine_templates.h"
#include "vek_engine/resources/vek_engine_walk_path.h"

namespace vek {

namespace {

const EngineTemplateKind kTemplate2D{ITemplate2D<float>::getClassGUIDStatic(), "template 2D"};

}  // namespace

IResource* GeometryEngine2D::relocateTemplateReference(ObjectGUIDReference* p_reference)
{
    return vek_relocateEngineTemplateReference(p_reference, m_resourcesHandler, m_usedDynamicTemplates, kTemplate2D,
                                               __PRETTY_FUNCTION__);
}

template <typename T>
void GeometryEngine2D::updateInstanceElementReference(IElement2D<T>* p_element, IElement2D<T>* p_parent)
{
    // The walk that reached p_element; nothing here depends on it.
    (void)p_parent;
    EngineWalkStep step(m_walkPath, p_element);
    if (!step.isEntered()) {
        return;
    }
    // Class GUIDs first: a failing dynamic_cast walks the whole class
    // hierarchy.
    IInstanceElement2D<T>* instance = p_element->findClassGUID(IInstanceElement2D<T>::getClassGUIDStatic())
                                          ? dynamic_cast<IInstanceElement2D<T>*>(p_element)
                                          : nullptr;
    IMultiAspectElement2D<T>* multiAspect =
        instance == nullptr && p_element->findClassGUID(IMultiAspectElement2D<T>::getClassGUIDStatic())
            ? dynamic_cast<IMultiAspectElement2D<T>*>(p_element)
            : nullptr;
    if (instance != nullptr) {
        ObjectGUIDReference& reference = instance->getMutableReference();
        const bool_t wasSet = reference.isGUIDSet();
        IGeometryEngine2D* topLevel = dynamic_cast<IGeometryEngine2D*>(getTopLevelInterface());
        IResource* found = (topLevel != nullptr ? topLevel : this)->relocateTemplateReference(&reference);
        vek_relinkEngineInstance2D<T>(instance, found, wasSet, __PRETTY_FUNCTION__);
        IElement2D<T>* root = instance->getUnfoldedAspect();
        if (root != nullptr && !instance->isHidden(0) && m_relinkedRoots.pushBack(root)) {
            updateInstanceElementReference<T>(root, p_element);
        }
    } else if (multiAspect != nullptr) {
        Array<ObjectGUIDReference>* layers = multiAspect->getSelectedElementLayers();
        for (size_t index = 0; layers != nullptr && index < layers->getSize(); ++index) {
            IElement2D<T>* layer = castToElement2D<T>(layers->getData()[index].getObject());
            if (layer != nullptr && !layer->isHidden(0)) {
                updateInstanceElementReference<T>(layer, p_element);
            }
        }
        return;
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

template void GeometryEngine2D::updateInstanceElementReference<float>(IElement2D<float>*, IElement2D<float>*);
template void GeometryEngine2D::updateInstanceElementReference<double>(IElement2D<double>*, IElement2D<double>*);

}  // namespace vek
