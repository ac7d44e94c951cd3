/*
 * Turns template references into usable template resources and tidies the "Templates" categories
 * afterwards. Relocation looks a reference's GUID up, stores the result in the reference and
 * reuses it on later calls; for a reference that holds a dynamic resource, it returns the unpacked
 * content and records the GUID as used. The sweep then reads that set, so it has to run after the
 * relocations that fill it. It also clears the changed marks, so code that compares them must run
 * before it.
 */
#include "vek_engine/resources/vek_engine_templates.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/resources/vek_i_dynamic_resource.h"
#include "vek_common/resources/vek_i_resources_category.h"

namespace vek {

namespace {

// Stands for no template: relocation skips the lookup for it, and emptying a reference stores it.
const GUID_t kZeroGUID{};

// The template the first category holding p_guid gives, or null (logged,
// but for a discarded one).
IResource* lookUpTemplate(IListOfObjects* p_categories, const GUID_t& p_guid, const EngineTemplateKind& p_kind,
                          const char* p_signature)
{
    const String guidText = vek_engineGUIDText(p_guid);
    for (IListOfObjects::iterator it = p_categories->begin(); it != p_categories->end(); ++it) {
        VEK_ASSERT(*it != NULL);
        VEK_ASSERT((*it)->findClassGUID(IResourcesCategory::getClassGUIDStatic()));
        // The first category that holds the GUID decides: if its resource is rejected below, later
        // categories are not tried.
        IResource* resource = dynamic_cast<IResourcesCategory*>(*it)->findResource(0, p_guid);
        if (resource == nullptr) {
            continue;
        }
        if (resource->isFlagged()) {
            return nullptr;
        }
        IDynamicResource* dynamic = dynamic_cast<IDynamicResource*>(resource);
        if (dynamic == nullptr) {
            if (!resource->findClassGUID(p_kind.m_classGUID)) {
                vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_signature,
                        "Template with guid:%s is not valid %s. Set object reference to NULL.", guidText.getData(),
                        p_kind.m_words);
                return nullptr;
            }
            return resource;
        }
        // getResource hands out a counted reference, which is given up below once the content is
        // known to exist.
        IResource* content = dynamic->getResource();
        if (content == nullptr) {
            if (!dynamic->unpackResourceFromPackedData()) {
                vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_signature,
                        "Unable to unpack content from dynamic resource with guid:%s. Set object reference to NULL.",
                        guidText.getData());
                return nullptr;
            }
            // Unpacking only reports success, so the content is fetched again and checked for null
            // separately.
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
        if (!content->findClassGUID(p_kind.m_classGUID)) {
            vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_signature,
                    "Unpacked content from dynamic resource with guid:%s is not valid %s. Set object reference to NULL.",
                    guidText.getData(), p_kind.m_words);
            return nullptr;
        }
        return content;
    }
    // Reached only when no category holds the GUID.
    vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_signature,
            "Template with guid:%s is NULL. Set object reference to NULL.", guidText.getData());
    return nullptr;
}

}  // namespace

String vek_engineGUIDText(const GUID_t& p_guid)
{
    return vek_convertGUIDToString(p_guid);
}

// The returned pointer is borrowed, so the caller must not release it. After a successful lookup
// the next call finds the object set and the GUID mark cleared, and skips the search; after a
// failed one the object is still null, so the next call searches again.
IResource* vek_relocateEngineTemplateReference(ObjectGUIDReference* p_reference, IResourcesHandler* p_handler,
                                               HashSet<GUID_t>& p_used, const EngineTemplateKind& p_kind,
                                               const char* p_signature)
{
    IObject* object = p_reference->getObject();
    if (p_reference->isGUIDSet() || object == nullptr) {
        // Copied by value because setObject rewrites the reference while being given this GUID.
        const GUID_t guid = p_reference->getGUID();
        IResource* result = nullptr;
        if (!(guid == kZeroGUID)) {
            IListOfObjects* categories =
                p_handler == nullptr ? nullptr : p_handler->findCategoriesByName(String("Templates"));
            // A null handler and a handler without such categories both end here, with the same
            // warning.
            if (categories == nullptr) {
                vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_signature,
                        "No resources associated to resource handler. Set object reference to NULL.");
            } else {
                result = lookUpTemplate(categories, guid, p_kind, p_signature);
                categories->release();
            }
        }
        // A null result is stored too, so a stale object does not survive a failed lookup. The
        // GUID is kept with it, and clearing the mark stops a repeated search once an object is
        // held.
        p_reference->setObject(result, guid);
        p_reference->setGUIDSet(0);
        if (result == nullptr) {
            return nullptr;
        }
        object = result;
    }
    VEK_ASSERT(object->findClassGUID(IResource::getClassGUIDStatic()));
    // An object stored by an earlier call may have been flagged since. It is let go here, but its
    // GUID stays in the reference.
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
    // Gives up the count getResource added; the dynamic resource still holds the content.
    unpackedResource->release();
    VEK_ASSERT(unpackedResource->findClassGUID(p_kind.m_classGUID));
    // The dynamic resource's GUID is recorded, not that of its content, because the sweep asks by
    // the former.
    if (!p_used.contains(dynamic->getGUID())) {
        p_used.pushBack(dynamic->getGUID());
    }
    return unpackedResource;
}

void vek_emptyEngineTemplateReference(ObjectGUIDReference& p_reference)
{
    // The GUID goes as well as the object, so the next relocation returns null without a search or
    // a warning.
    p_reference.setObject(nullptr, kZeroGUID);
    p_reference.setGUIDSet(0);
}

// Needs a non-null handler, unlike the relocation.
void vek_sweepEngineTemplates(IResourcesHandler* p_handler, const HashSet<GUID_t>& p_used)
{
    IListOfObjects* categories = p_handler->findCategoriesByName(String("Templates"));
    if (categories == nullptr) {
        return;
    }
    for (IListOfObjects::iterator it = categories->begin(); it != categories->end(); ++it) {
        VEK_ASSERT(*it != NULL);
        VEK_ASSERT((*it)->findClassGUID(IResourcesCategory::getClassGUIDStatic()));
        IResourcesCategory* category = dynamic_cast<IResourcesCategory*>(*it);
        // Flagged resources are gathered first and removed after the loop, since removing them
        // here would change the map being iterated.
        List<IResource*> discarded;
        IHashMapOfObjects<GUID_t>* resources = category->getResources();
        if (resources != nullptr) {
            for (IHashMapOfObjects<GUID_t>::iterator it2 = resources->begin(); it2 != resources->end(); ++it2) {
                VEK_ASSERT(it2->m_second != NULL);
                VEK_ASSERT(it2->m_second->findClassGUID(IResource::getClassGUIDStatic()));
                IResource* resource = dynamic_cast<IResource*>(it2->m_second);
                if (resource->isFlagged()) {
                    discarded.pushBack(resource);
                    continue;
                }
                IDynamicResource* dynamic = dynamic_cast<IDynamicResource*>(resource);
                if (dynamic != nullptr && !p_used.contains(resource->getGUID())) {
                    // An unused dynamic resource stays in its category but drops its unpacked
                    // content; a later lookup finds null there and unpacks it again.
                    dynamic->setResource(nullptr);
                }
                // Resets the mark for each resource that stays, so that the next round sees only
                // new changes.
                resource->setChanged(0);
            }
        }
        for (List<IResource*>::iterator it3 = discarded.begin(); it3 != discarded.end(); ++it3) {
            category->removeResource((*it3)->getGUID());
        }
    }
    // The list is counted for the caller, so it is released once the loop is done with it.
    categories->release();
}

}  // namespace vek
