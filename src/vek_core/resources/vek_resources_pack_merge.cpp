// mergeResourcesPack: imports another pack's resources, recycling those
// whose content equals a resource already in the pack.
#include "vek_common/base/vek_log.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_core/resources/vek_resources_pack.h"

namespace vek {

namespace {

// A digest that stands for the content: computed (flag clear) and not zero.
bool_t hasCurrentDigest(const IResource* p_resource)
{
    // Callers ignore the result of updateResourceContentDigest: when it fails the changed flag is
    // set again, and this test then rejects the old digest.
    const GUID_t& digest = p_resource->getContentDigest();
    return !p_resource->isContentChanged() && !(digest == GUID_t{});
}

bool_t sameContent(const IResource* p_first, const IResource* p_second)
{
    // The name plays no part, since the digest is taken from a clone without name and label: two
    // equal contents called "a" and "b" match. Without the checks two resources whose digests are
    // still zero would pass as equal.
    return hasCurrentDigest(p_first) && hasCurrentDigest(p_second) &&
           p_first->getContentDigest() == p_second->getContentDigest();
}

// Mode 2: the resource of the category that best matches a digest table
// entry (3 digest and name, 2 digest, 1 name), the first of the best.
IResource* bestMatch(IResourcesPack* p_pack, IHashMapOfObjects<GUID_t>* p_resources, const GUIDDigestPair& p_pair)
{
    IResource* best = nullptr;
    int score = 0;
    for (IHashMapOfObjects<GUID_t>::iterator it = p_resources->begin(); it != p_resources->end(); ++it) {
        VEK_ASSERT(it->m_second != NULL);
        VEK_ASSERT(it->m_second->findClassGUID(IResource::getClassGUIDStatic()));
        IResource* resource = ResourcesPack::resourceOf(it->m_second);
        p_pack->updateResourceContentDigest(resource->getGUID());
        const bool_t digestEqual = hasCurrentDigest(resource) && !(p_pair.m_digest == GUID_t{}) &&
                                   resource->getContentDigest() == p_pair.m_digest;
        const bool_t nameEqual = resource->getName() == p_pair.m_name;
        const int own = digestEqual ? (nameEqual ? 3 : 2) : (nameEqual ? 1 : 0);
        // Strictly greater keeps the first of equals. With scores 1, 2, 2, 3 in map order best
        // moves to the first, second and fourth resource; a score of 0 never wins, so without a
        // match the result is null. An alias entry brings the same resource again with the same
        // score and changes nothing.
        if (own > score) {
            score = own;
            best = resource;
        }
    }
    return best;
}

}  // namespace

// Digests match only when both are current and not zero: a failed or stale
// computation recycles nothing.
bool_t ResourcesPack::mergeResourcesPack(const IResourcesPack* p_src, HashMap<GUID_t, GUID_t>& p_guidMap)
{
    if (p_src == nullptr) {
        return 0;
    }
    IResourcesPack* pack = dynamic_cast<IResourcesPack*>(getTopLevelInterface());
    if (pack == nullptr) {
        pack = this;
    }
    const IHashMapOfObjects<String>* sourceCategories = p_src->getCategories(0);
    // A source with a digest table but no categories brings nothing to import: its entries are
    // matched against the resources present, and the pack gains no resource. Only p_guidMap is
    // filled, and digests are refreshed on the way.
    if (sourceCategories == nullptr) {
        const IHashMapOfObjects<String>* categories = pack->getCategories(0);
        if (categories == nullptr) {
            return 1;
        }
        for (IHashMapOfObjects<String>::const_iterator it = categories->begin(); it != categories->end(); ++it) {
            VEK_ASSERT(it->m_second != NULL);
            VEK_ASSERT(it->m_second->findClassGUID(IResourcesCategory::getClassGUIDStatic()));
            IHashMapOfObjects<GUID_t>* resources = categoryOf(it->m_second)->getResources();
            if (resources == nullptr) {
                continue;
            }
            const GUIDToDigestMap& table = p_src->getGUIDToDigestMap();
            for (const GUIDToDigestMap::HashMapEntry* entry = table.m_first; entry != nullptr; entry = entry->m_next) {
                IResource* match = bestMatch(pack, resources, entry->m_second);
                if (match != nullptr) {
                    p_guidMap.insert(entry->m_first, match->getGUID());
                }
            }
        }
        return 1;
    }
    List<IResource*> added;
    for (IHashMapOfObjects<String>::const_iterator it = sourceCategories->begin(); it != sourceCategories->end(); ++it) {
        VEK_ASSERT(it->m_second != NULL);
        VEK_ASSERT(it->m_second->findClassGUID(IResourcesCategory::getClassGUIDStatic()));
        IResourcesCategory* sourceCategory = categoryOf(it->m_second);
        // The reference added here, or the one a new category is created with, is given up by the
        // release at the end of the loop body.
        IResourcesCategory* dstCategory = pack->findCategory(1, it->m_first);
        if (dstCategory == nullptr) {
            dstCategory = vek_createObject<IResourcesCategory>();
            VEK_ASSERT(dstCategory != NULL);
            // The name has to be set first: insertCategory refuses an empty name and uses the name
            // as key.
            dstCategory->setName(sourceCategory->getName());
            pack->insertCategory(dstCategory);
        }
        VEK_LOG_DEBUG("Imported resources category:%s", it->m_first.getData());
        IHashMapOfObjects<GUID_t>* sourceResources = sourceCategory->getResources();
        if (sourceResources != nullptr) {
            for (IHashMapOfObjects<GUID_t>::iterator it2 = sourceResources->begin(); it2 != sourceResources->end();
                 ++it2) {
                VEK_ASSERT(it2->m_second != NULL);
                VEK_ASSERT(it2->m_second->findClassGUID(IResource::getClassGUIDStatic()));
                IResource* imported = resourceOf(it2->m_second);
                const GUID_t importedGUID = imported->getGUID();
                const String key = vek_convertGUIDToString(it2->m_first);
                // The GUID is known in the target, so references to it stay valid and no mapping
                // is needed; the contents are not compared.
                if (dstCategory->findResource(0, importedGUID) != nullptr) {
                    VEK_LOG_DEBUG("    Imported resource:%s {%s} already exists in resources pack. Nothing to do",
                                  imported->getName().getData(), key.getData());
                    continue;
                }
                // Digested by the source pack, because the references of the resource are resolved
                // among that pack's categories.
                p_src->updateResourceContentDigest(importedGUID);
                IResource* match = nullptr;
                // Fetched anew for each resource, since getResources can be null until the first
                // pushBackResource. Resources added earlier in this merge are compared as well.
                IHashMapOfObjects<GUID_t>* dstResources = dstCategory->getResources();
                if (dstResources != nullptr) {
                    for (IHashMapOfObjects<GUID_t>::iterator it3 = dstResources->begin();
                         match == nullptr && it3 != dstResources->end(); ++it3) {
                        VEK_ASSERT(it3->m_second != NULL);
                        VEK_ASSERT(it3->m_second->findClassGUID(IResource::getClassGUIDStatic()));
                        IResource* existing = resourceOf(it3->m_second);
                        pack->updateResourceContentDigest(existing->getGUID());
                        if (sameContent(imported, existing)) {
                            match = existing;
                        }
                    }
                }
                if (match != nullptr) {
                    const GUID_t existingGUID = match->getGUID();
                    VEK_LOG_DEBUG("    Imported resource:%s {%s} has the same content of existing resource:%s {%s}. "
                                  "Recycle the existing resource",
                                  imported->getName().getData(), vek_convertGUIDToString(importedGUID).getData(),
                                  match->getName().getData(), vek_convertGUIDToString(existingGUID).getData());
                    // Serves the caller and the final loop alike: references to the imported GUID
                    // are turned to the existing resource.
                    p_guidMap.insert(importedGUID, existingGUID);
                    continue;
                }
                VEK_LOG_DEBUG("    Imported resource:%s {%s} doesn't exist in resources pack. Add it to resources pack",
                              imported->getName().getData(), key.getData());
                // Working on a clone leaves the source pack's resource as it was when the
                // references are rewritten below.
                IResource* clone = resourceOf(imported->clone());
                dstCategory->pushBackResource(clone);
                added.pushBack(clone);
            }
        }
        dstCategory->release();
    }
    // The rewriting waits until the source categories are done, as a clone may refer to a resource
    // met later. If A refers to B, A is added first and B is then recycled as X, the mapping from
    // B to X does not exist yet when A is cloned. Entries the caller had already put in p_guidMap
    // are applied too.
    for (List<IResource*>::iterator it2 = added.begin(); it2 != added.end(); ++it2) {
        VEK_ASSERT(*it2 != NULL);
        VEK_ASSERT((*it2)->findClassGUID(IResource::getClassGUIDStatic()));
        (*it2)->replaceGUIDsWhereAvailable(1, p_guidMap);
        (*it2)->release();
    }
    return 1;
}

}  // namespace vek
