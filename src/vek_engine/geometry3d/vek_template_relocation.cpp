// Template references of instance elements: their relocation in the
// "Templates" categories of the resources handler and the walk that
// re-links every instance element of a scene at the start of an iteration.
#include "vek_common/base/vek_log.h"
#include "vek_common/elements/vek_i_instance_element_3d.h"
#include "vek_common/elements/vek_i_multi_aspect_element_3d.h"
#include "vek_common/elements/vek_i_template_3d.h"
#include "vek_engine/geometry3d/vek_geometry_engine_3d.h"
#include "vek_engine/resources/vek_engine_templates.h"
#include "vek_engine/resources/vek_engine_walk_path.h"

namespace vek {

namespace {

const EngineTemplateKind kTemplate3D{ITemplate3D<float>::getClassGUIDStatic(), "template 3D"};

}  // namespace

IResource* GeometryEngine3D::relocateTemplateReference(ObjectGUIDReference* p_reference)
{
    return vek_relocateEngineTemplateReference(p_reference, m_resourcesHandler, m_usedDynamicTemplates, kTemplate3D,
                                               __PRETTY_FUNCTION__);
}

template <typename T>
void GeometryEngine3D::relinkInstance(IInstanceElement3D<T>* p_instance, IElement3D<T>* p_element)
{
    IInstanceElement3D<T>* instance = p_instance;
    ObjectGUIDReference& reference = instance->getMutableReference();
    const bool_t wasSet = reference.isGUIDSet();
    IGeometryEngine3D* topLevel = topLevelEngine();
    IResource* found = (topLevel != nullptr ? topLevel : this)->relocateTemplateReference(&reference);
    ITemplate3D<T>* relocated = castToTemplate<T>(found);
    if (found == nullptr) {
        if (wasSet) {
            instance->setUnfoldedAspect(nullptr);
        }
    } else if (relocated != nullptr) {
        if (relocated->isFlagged()) {
            vek_emptyEngineTemplateReference(reference);
            instance->setUnfoldedAspect(nullptr);
        } else if (instance->getUnfoldedAspect() == nullptr || relocated->isChanged() ||
                   !instance->getInstanceElement3DReserved()->isUpToDateWithTemplate(relocated)) {
            IElement* content = relocated->getContent(0);
            if (content == nullptr) {
                VEK_LOG_WARN("Template with guid:%s found in resources doesn't have valid content. Cleanup object "
                             "reference to null.",
                             vek_engineGUIDText(relocated->getGUID()).getData());
                vek_emptyEngineTemplateReference(reference);
                instance->setUnfoldedAspect(nullptr);
            } else if (IElement3D<T>* root = dynamic_cast<IElement3D<T>*>(content)) {
                instance->setUnfoldedAspect(root);
                instance->updateUnfoldedAspect();
                instance->getInstanceElement3DReserved()->rememberTemplate(relocated);
            }
        }
    }
    IElement3D<T>* root = instance->getUnfoldedAspect();
    // What a walk of a root does depends on the root alone: one walk
    // re-links it for every instance that shows it. A recorded walk leaves
    // it out (it is walked whole wherever it is first reached).
    if (root != nullptr && !instance->isHidden(0) && m_relinkedRoots.pushBack(root)) {
        KeptWalkWatch* const watch = m_walkWatch;
        KeptWalkReads* const reads = m_walkReads;
        RelinkRecording* const recording = m_relinkRecording;
        m_walkWatch = nullptr;
        m_walkReads = nullptr;
        m_relinkRecording = nullptr;
        updateInstanceElementReference<T>(root, p_element);
        m_walkWatch = watch;
        m_walkReads = reads;
        m_relinkRecording = recording;
    }
}

template <typename T>
void GeometryEngine3D::updateInstanceElementReference(IElement3D<T>* p_element, IElement3D<T>* p_parent)
{
    // The walk that reached p_element; nothing here depends on it.
    (void)p_parent;
    EngineWalkStep step(m_walkPath, p_element);
    if (!step.isEntered()) {
        return;
    }
    const bool_t keeping = isKeepingWalk();
    if (keeping) {
        watchWalked(static_cast<IObject*>(p_element));
    }
    // Class GUIDs first: a failing dynamic_cast walks the whole class
    // hierarchy.
    IInstanceElement3D<T>* instance = p_element->findClassGUID(IInstanceElement3D<T>::getClassGUIDStatic())
                                          ? castToInstance<T>(p_element)
                                          : nullptr;
    IMultiAspectElement3D<T>* multiAspect =
        instance == nullptr && p_element->findClassGUID(IMultiAspectElement3D<T>::getClassGUIDStatic())
            ? castToMultiAspect<T>(p_element)
            : nullptr;
    if (instance != nullptr) {
        if (m_relinkRecording != nullptr) {
            RelinkRecording& recording = *m_relinkRecording;
            recording.m_reached.pushBack(RelinkReached{static_cast<const void*>(instance),
                                                       static_cast<uint32_t>(recording.m_paths.getSize()),
                                                       static_cast<uint32_t>(m_walkPath.getSize())});
            for (size_t index = 0; index < m_walkPath.getSize(); ++index) {
                recording.m_paths.pushBack(m_walkPath.getData()[index]);
            }
        }
        relinkInstance<T>(instance, p_element);
    } else if (multiAspect != nullptr) {
        if (keeping) {
            // The selected layers are handed out for writing.
            refuseKeptWalk();
        }
        Array<ObjectGUIDReference>* layers = multiAspect->getSelectedElementLayers();
        if (layers == nullptr) {
            return;
        }
        for (size_t index = 0; index < layers->getSize(); ++index) {
            IElement3D<T>* layer = castToElement3D<T>(layers->getData()[index].getObject());
            if (layer != nullptr && !layer->isHidden(0)) {
                updateInstanceElementReference<T>(layer, p_element);
            }
        }
        return;
    }
    if (isCheckingKeptWalk() && (!p_element->getShortcutDepartureTargetParentKeyword().isEmpty() ||
                                 !p_element->getShortcutDepartureTargetName().isEmpty())) {
        // A shortcut's target is found by names anywhere above.
        refuseKeptWalk();
    }
    if (IElement3D<T>* target = castToElement3D<T>(p_element->findByShortcut())) {
        updateInstanceElementReference<T>(target, p_element);
    }
    IListOfObjects* children = p_element->getNodes();
    if (keeping) {
        watchWalkedList(children);
    }
    if (children == nullptr) {
        return;
    }
    for (IListOfObjects::iterator it = children->begin(); it != children->end(); ++it) {
        // Null entries of lists read from files are passed over.
        IElement3D<T>* child = castToElement3D<T>(*it);
        if (child == nullptr) {
            continue;
        }
        if (keeping) {
            // Its hidden flag is read even when it is not entered.
            watchWalked(static_cast<IObject*>(child));
        }
        if (!child->isHidden(0)) {
            updateInstanceElementReference<T>(child, p_element);
        }
    }
}

template void GeometryEngine3D::updateInstanceElementReference<float>(IElement3D<float>*, IElement3D<float>*);
template void GeometryEngine3D::updateInstanceElementReference<double>(IElement3D<double>*, IElement3D<double>*);
template void GeometryEngine3D::relinkInstance<float>(IInstanceElement3D<float>*, IElement3D<float>*);
template void GeometryEngine3D::relinkInstance<double>(IInstanceElement3D<double>*, IElement3D<double>*);

}  // namespace vek
