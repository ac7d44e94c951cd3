// Template references of instance elements: their relocation in the
// "Templates" categories of the resources handler and the walk that
// re-links every instance element of a scene at the start of an iteration.
#include "vek_common/base/vek_log.h"
#include "vek_common/elements/vek_i_instance_element_3d.h"
#include "vek_common/elements/vek_i_multi_aspect_element_3d.h"
#include "vek_common/elements/vek_i_template_3d.h"
#include "vek_common/resources/vek_i_dynamic_resource.h"
#include "vek_common/resources/vek_i_resources_category.h"
#include "vek_engine/geometry3d/vek_engine_scene_kinds.h"
#include "vek_engine/geometry3d/vek_engine_walk_path.h"
#include "vek_engine/geometry3d/vek_geometry_engine_3d.h"

namespace vek {

namespace {

const GUID_t kZeroGUID{};

bool_t isTemplate3D(const IObject* p_object)
{
    return p_object->findClassGUID(ITemplate3D<float>::getClassGUIDStatic());
}

// The template the first category holding p_guid gives, or null (logged,
// but for a discarded one).
IResource* lookUpTemplate(IListOfObjects* p_categories, const GUID_t& p_guid, const char* p_signature)
{
    const String guidText = vek_engineGUIDText(p_guid);
    for (IListOfObjects::iterator it = p_categories->begin(); it != p_categories->end(); ++it) {
        VEK_ASSERT(*it != NULL);
        VEK_ASSERT((*it)->findClassGUID(IResourcesCategory::getClassGUIDStatic()));
        IResource* resource = dynamic_cast<IResourcesCategory*>(*it)->findResource(0, p_guid);
        if (resource == nullptr) {
            continue;
        }
        if (resource->isFlagged()) {
            return nullptr;
        }
        IDynamicResource* dynamic = dynamic_cast<IDynamicResource*>(resource);
        if (dynamic == nullptr) {
            if (!isTemplate3D(resource)) {
                vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_signature,
                        "Template with guid:%s is not valid template 3D. Set object reference to NULL.",
                        guidText.getData());
                return nullptr;
            }
            return resource;
        }
        IResource* content = dynamic->getResource();
        if (content == nullptr) {
            if (!dynamic->unpackResourceFromPackedData()) {
                vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_signature,
                        "Unable to unpack content from dynamic resource with guid:%s. Set object reference to NULL.",
                        guidText.getData());
                return nullptr;
            }
            content = dynamic->getResource();
        }
        if (content == nullptr) {
            vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_signature,
                    "Unpacked content from dynamic resource with guid:%s is NULL. Set object reference to NULL.",
                    guidText.getData());
            return nullptr;
        }
        // The dynamic resource keeps the content; the caller's reference
        // goes on storing it.
        content->release();
        if (!isTemplate3D(content)) {
            vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_signature,
                    "Unpacked content from dynamic resource with guid:%s is not valid template 3D. Set object "
                    "reference to NULL.",
                    guidText.getData());
            return nullptr;
        }
        return content;
    }
    vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_signature,
            "Template with guid:%s is NULL. Set object reference to NULL.", guidText.getData());
    return nullptr;
}

void emptyReference(ObjectGUIDReference& p_reference)
{
    p_reference.setObject(nullptr, kZeroGUID);
    p_reference.setGUIDSet(0);
}

}  // namespace

IResource* GeometryEngine3D::relocateTemplateReference(ObjectGUIDReference* p_reference)
{
    IObject* object = p_reference->getObject();
    if (p_reference->isGUIDSet() || object == nullptr) {
        const GUID_t guid = p_reference->getGUID();
        IResource* result = nullptr;
        if (!(guid == kZeroGUID)) {
            IListOfObjects* categories =
                m_resourcesHandler == nullptr ? nullptr : m_resourcesHandler->findCategoriesByName(String("Templates"));
            if (categories == nullptr) {
                VEK_LOG_WARN("No resources associated to resource handler. Set object reference to NULL.");
            } else {
                result = lookUpTemplate(categories, guid, __PRETTY_FUNCTION__);
                categories->release();
            }
        }
        p_reference->setObject(result, guid);
        p_reference->setGUIDSet(0);
        if (result == nullptr) {
            return nullptr;
        }
        object = result;
    }
    VEK_ASSERT(object->findClassGUID(IResource::getClassGUIDStatic()));
    if (object->isFlagged()) {
        p_reference->setObject(nullptr, p_reference->getGUID());
        return nullptr;
    }
    IDynamicResource* dynamic = dynamic_cast<IDynamicResource*>(object);
    if (dynamic == nullptr) {
        return dynamic_cast<IResource*>(object);
    }
    IResource* unpackedResource = dynamic->getResource();
    VEK_ASSERT(unpackedResource != NULL);
    unpackedResource->release();
    VEK_ASSERT(unpackedResource->findClassGUID(ITemplate3D<float>::getClassGUIDStatic()));
    if (!m_usedDynamicTemplates.contains(dynamic->getGUID())) {
        m_usedDynamicTemplates.pushBack(dynamic->getGUID());
    }
    return unpackedResource;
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
    // Class GUIDs first: a failing dynamic_cast walks the whole class
    // hierarchy.
    IInstanceElement3D<T>* instance = p_element->findClassGUID(IInstanceElement3D<T>::getClassGUIDStatic())
                                          ? dynamic_cast<IInstanceElement3D<T>*>(p_element)
                                          : nullptr;
    IMultiAspectElement3D<T>* multiAspect =
        instance == nullptr && p_element->findClassGUID(IMultiAspectElement3D<T>::getClassGUIDStatic())
            ? dynamic_cast<IMultiAspectElement3D<T>*>(p_element)
            : nullptr;
    if (instance != nullptr) {
        ObjectGUIDReference& reference = instance->getMutableReference();
        const bool_t wasSet = reference.isGUIDSet();
        IGeometryEngine3D* topLevel = dynamic_cast<IGeometryEngine3D*>(getTopLevelInterface());
        IResource* found = (topLevel != nullptr ? topLevel : this)->relocateTemplateReference(&reference);
        ITemplate3D<T>* relocated = dynamic_cast<ITemplate3D<T>*>(found);
        if (found == nullptr) {
            if (wasSet) {
                instance->setUnfoldedAspect(nullptr);
            }
        } else if (relocated != nullptr) {
            if (relocated->isFlagged()) {
                emptyReference(reference);
                instance->setUnfoldedAspect(nullptr);
            } else if (instance->getUnfoldedAspect() == nullptr || relocated->isChanged() ||
                       !instance->getInstanceElement3DReserved()->isUpToDateWithTemplate(relocated)) {
                IElement* content = relocated->getContent(0);
                if (content == nullptr) {
                    VEK_LOG_WARN("Template with guid:%s found in resources doesn't have valid content. Cleanup object "
                                 "reference to null.",
                                 vek_engineGUIDText(relocated->getGUID()).getData());
                    emptyReference(reference);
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
        // re-links it for every instance that shows it.
        if (root != nullptr && !instance->isHidden(0) && m_relinkedRoots.pushBack(root)) {
            updateInstanceElementReference<T>(root, p_element);
        }
    } else if (multiAspect != nullptr) {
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
    if (IElement3D<T>* target = castToElement3D<T>(p_element->findByShortcut())) {
        updateInstanceElementReference<T>(target, p_element);
    }
    IListOfObjects* children = p_element->getNodes();
    if (children == nullptr) {
        return;
    }
    for (IListOfObjects::iterator it = children->begin(); it != children->end(); ++it) {
        // Null entries of lists read from files are passed over.
        IElement3D<T>* child = castToElement3D<T>(*it);
        if (child != nullptr && !child->isHidden(0)) {
            updateInstanceElementReference<T>(child, p_element);
        }
    }
}

template void GeometryEngine3D::updateInstanceElementReference<float>(IElement3D<float>*, IElement3D<float>*);
template void GeometryEngine3D::updateInstanceElementReference<double>(IElement3D<double>*, IElement3D<double>*);

}  // namespace vek
