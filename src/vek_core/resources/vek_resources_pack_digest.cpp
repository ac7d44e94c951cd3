// updateResourceContentDigest: a resource's digest is the XXH3-128 hash of
// the raw form of a clone with renumbered GUIDs, no name or label, and its
// references replaced by the digests of the resources they name.
#include "vek_common/base/vek_log.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_core/resources/vek_resources_pack.h"

namespace vek {

namespace {

typedef HashMultiSet<String, GUID_t> References;

const String& fieldFileObject()
{
    static const String s_name("fileObject");
    return s_name;
}

// One call of the walk: the GUID, the next category to look in, and while a
// resource of it is being digested, that resource with its references and
// the next reference to bring up to date.
struct DigestFrame {
    GUID_t m_guid;
    IHashMapOfObjects<String>::const_iterator m_category;
    IResource* m_resource;
    References* m_references;
    const References::Entry* m_key;
    const HashSet<GUID_t>::Entry* m_value;
};

void startReferences(DigestFrame& p_frame)
{
    p_frame.m_key = p_frame.m_references->m_first;
    p_frame.m_value = p_frame.m_key != nullptr ? p_frame.m_key->m_values.m_first : nullptr;
    while (p_frame.m_key != nullptr && p_frame.m_value == nullptr) {
        p_frame.m_key = p_frame.m_key->m_next;
        p_frame.m_value = p_frame.m_key != nullptr ? p_frame.m_key->m_values.m_first : nullptr;
    }
}

void advanceReferences(DigestFrame& p_frame)
{
    p_frame.m_value = p_frame.m_value->m_next;
    while (p_frame.m_value == nullptr) {
        p_frame.m_key = p_frame.m_key->m_next;
        if (p_frame.m_key == nullptr) {
            return;
        }
        p_frame.m_value = p_frame.m_key->m_values.m_first;
    }
}

// The digest of p_resource, whose references p_references resolve in
// p_pack. 0 with a warning when its clone cannot be written.
bool_t computeDigest(IResourcesPack* p_pack, IResource* p_resource, const References& p_references, GUID_t& p_digest)
{
    IObject* copy = p_resource->clone();
    IResource* clone = ResourcesPack::resourceOf(copy);
    copy->renumberGUIDs(1);
    clone->setName(String());
    clone->setLabel(String());
    HashMap<GUID_t, GUID_t> remap;
    for (const References::Entry* key = p_references.m_first; key != nullptr; key = key->m_next) {
        IResourcesCategory* category = p_pack->findCategory(0, key->m_key);
        if (category == nullptr) {
            continue;
        }
        for (const HashSet<GUID_t>::Entry* value = key->m_values.m_first; value != nullptr; value = value->m_next) {
            IResource* target = category->findResource(0, value->m_key);
            if (target != nullptr) {
                remap.insert(value->m_key, target->getContentDigest());
            }
        }
    }
    copy->replaceGUIDsWhereAvailable(1, remap);
    IObject* created = vek_createObjectFromName(String("RawSerializer"));
    ISerializer* serializer = dynamic_cast<ISerializer*>(created);
    bool_t written = 0;
    if (serializer != nullptr && serializer->begin()) {
        serializer->setSavingDeferredFiles(0);
        bool_t hasObjectMembers = 0;
        written = 1;
        if (serializer->isHeaderPassRequired()) {
            written = serializer->beginWriteHeader() &&
                      serializer->writeHeaderSingleObject<IResource>(fieldFileObject(), clone, hasObjectMembers);
            serializer->endWriteHeader();
        }
        written = written && serializer->writeSingleObject<IResource>(fieldFileObject(), clone);
        if (written) {
            vek_computeDigestGUID(p_digest, serializer->getData(), serializer->getDataSize());
        }
    }
    if (!written) {
        VEK_LOG_WARN("Unable to write resource %s for its content digest", p_resource->getName().getData());
    }
    if (created != nullptr) {
        created->release();
    }
    copy->release();
    return written;
}

}  // namespace

// Depth first with the stack on the heap, in the order of a recursion over
// the references. A resource being digested counts as current for the
// walks below it (its flag is cleared while it is open), which cuts cycles;
// a failure sets the flags of the open resources again.
bool_t ResourcesPack::updateResourceContentDigest(const GUID_t& p_guid) const
{
    IResourcesPack* pack = dynamic_cast<IResourcesPack*>(getTopLevelInterface());
    if (pack == nullptr) {
        pack = const_cast<ResourcesPack*>(this);
    }
    const IHashMapOfObjects<String>* categories = pack->getCategories(0);
    if (categories == nullptr) {
        return 0;
    }
    List<DigestFrame> stack;
    stack.pushBack(DigestFrame{p_guid, categories->begin(), nullptr, nullptr, nullptr, nullptr});
    bool_t success = 1;
    while (success && !stack.isEmpty()) {
        DigestFrame& frame = stack.back();
        if (frame.m_resource == nullptr) {
            IResource* found = nullptr;
            while (found == nullptr && frame.m_category != categories->end()) {
                IHashMapOfObjects<String>::const_iterator it = frame.m_category;
                ++frame.m_category;
                VEK_ASSERT(it->m_second != NULL);
                VEK_ASSERT(it->m_second->findClassGUID(IResourcesCategory::getClassGUIDStatic()));
                IResource* resource = categoryOf(it->m_second)->findResource(0, frame.m_guid);
                if (resource != nullptr && resource->isContentChanged()) {
                    found = resource;
                }
            }
            if (found == nullptr) {
                stack.popBack();
                continue;
            }
            frame.m_resource = found;
            found->setContentChanged(0);
            frame.m_references = new References();
            found->collectResourceGUIDReferences(1, *frame.m_references);
            startReferences(frame);
            continue;
        }
        if (frame.m_key != nullptr) {
            const GUID_t guid = frame.m_value->m_key;
            advanceReferences(frame);
            stack.pushBack(DigestFrame{guid, categories->begin(), nullptr, nullptr, nullptr, nullptr});
            continue;
        }
        GUID_t digest{};
        if (computeDigest(pack, frame.m_resource, *frame.m_references, digest)) {
            frame.m_resource->setContentDigest(digest);
        } else {
            success = 0;
            break;
        }
        delete frame.m_references;
        frame.m_references = nullptr;
        frame.m_resource = nullptr;
    }
    for (List<DigestFrame>::iterator it = stack.begin(); it != stack.end(); ++it) {
        if (it->m_resource != nullptr) {
            it->m_resource->setContentChanged(1);
        }
        delete it->m_references;
    }
    return success;
}

}  // namespace vek
