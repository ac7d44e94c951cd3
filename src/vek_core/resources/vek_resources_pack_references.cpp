// The GUID operations of a resources pack and collectReferencedResources.
#include "vek_common/base/vek_log.h"
#include "vek_common/containers/vek_list.h"
#include "vek_core/resources/vek_resources_pack.h"

namespace vek {

namespace {

// A pair is one String key with one GUID from that key's value set; the walk below follows the
// entry links of both levels directly.
typedef HashMultiSet<String, GUID_t> References;

// One set of references being walked: its next pair, and the set itself
// when the walk made it.
struct ReferenceFrame {
    // Null for the caller's set, which the walk must not free; otherwise the set is deleted when
    // its frame is popped.
    References* m_owned;
    // A null key marks a frame with no pairs left; while it is set, m_value points at the pair to
    // visit next.
    const References::Entry* m_key;
    const HashSet<GUID_t>::Entry* m_value;
};

// Keys with an empty value set are skipped, so the frame starts on a real pair or is finished at
// once: with A holding nothing and B holding one GUID, it starts at B.
ReferenceFrame startFrame(const References& p_references, References* p_owned)
{
    ReferenceFrame frame{p_owned, p_references.m_first, nullptr};
    while (frame.m_key != nullptr && frame.m_key->m_values.m_first == nullptr) {
        frame.m_key = frame.m_key->m_next;
    }
    if (frame.m_key != nullptr) {
        frame.m_value = frame.m_key->m_values.m_first;
    }
    return frame;
}

// The frame must still stand on a pair, as m_value is read without a test. When the current value
// set runs out, the loop passes over keys with empty sets until it finds a value or runs out of
// keys.
void advanceFrame(ReferenceFrame& p_frame)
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

bool_t containsPair(const References& p_set, const String& p_name, const GUID_t& p_guid)
{
    References::const_iterator it = p_set.find(p_name);
    return it != p_set.end() && it->m_values.contains(p_guid);
}

}  // namespace

void ResourcesPack::collectResourceGUIDReferences(bool_t p_recursive, HashMultiSet<String, GUID_t>& p_references) const
{
    Object::collectResourceGUIDReferences(p_recursive, p_references);
    if (m_categories == nullptr) {
        return;
    }
    const IHashMapOfObjects<String>* categories = m_categories;
    for (IHashMapOfObjects<String>::const_iterator it = categories->begin(); it != categories->end(); ++it) {
        VEK_ASSERT(it->m_second != NULL);
        VEK_ASSERT(it->m_second->findClassGUID(IResourcesCategory::getClassGUIDStatic()));
        categoryOf(it->m_second)->collectResourceGUIDReferences(p_recursive, p_references);
    }
}

void ResourcesPack::collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const
{
    Object::collectGUIDsWhereAvailable(p_recursive, p_guids);
    if (m_categories == nullptr) {
        return;
    }
    const IHashMapOfObjects<String>* categories = m_categories;
    for (IHashMapOfObjects<String>::const_iterator it = categories->begin(); it != categories->end(); ++it) {
        VEK_ASSERT(it->m_second != NULL);
        VEK_ASSERT(it->m_second->findClassGUID(IResourcesCategory::getClassGUIDStatic()));
        categoryOf(it->m_second)->collectGUIDsWhereAvailable(p_recursive, p_guids);
    }
}

// The digest table and the categories map's own GUID stay.
void ResourcesPack::replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids)
{
    Object::replaceGUIDsWhereAvailable(p_recursive, p_guids);
    if (m_categories == nullptr) {
        return;
    }
    for (IHashMapOfObjects<String>::iterator it = m_categories->begin(); it != m_categories->end(); ++it) {
        VEK_ASSERT(it->m_second != NULL);
        VEK_ASSERT(it->m_second->findClassGUID(IResourcesCategory::getClassGUIDStatic()));
        categoryOf(it->m_second)->replaceGUIDsWhereAvailable(p_recursive, p_guids);
    }
}

// Depth first, each pair followed by what its resource refers to, as a
// recursion would visit them; the stack lives on the heap. A pair already in
// the result is neither added again nor followed, which cuts cycles.
void ResourcesPack::collectReferencedResources(const HashMultiSet<String, GUID_t>& p_references,
                                               HashMultiSet<String, GUID_t>& p_result)
{
    // The lookups go through the top level interface when that is a resources pack itself, and
    // through this object otherwise.
    IResourcesPack* pack = dynamic_cast<IResourcesPack*>(getTopLevelInterface());
    if (pack == nullptr) {
        pack = this;
    }
    List<ReferenceFrame> stack;
    stack.pushBack(startFrame(p_references, nullptr));
    while (!stack.isEmpty()) {
        ReferenceFrame& frame = stack.back();
        if (frame.m_key == nullptr) {
            // For the caller's set this deletes a null pointer, which does nothing.
            delete frame.m_owned;
            stack.popBack();
            continue;
        }
        // The pair is copied out because advanceFrame moves the frame off it. Advancing before the
        // push also lets the frame resume at its next pair once the inner frame is popped.
        const String name = frame.m_key->m_key;
        const GUID_t guid = frame.m_value->m_key;
        advanceFrame(frame);
        if (containsPair(p_result, name, guid)) {
            continue;
        }
        IResourcesCategory* category = pack->findCategory(0, name);
        IResource* resource = category != nullptr ? category->findResource(0, guid) : nullptr;
        // A pair that resolves to no resource is dropped and does not reach the result.
        if (resource == nullptr) {
            continue;
        }
        // The pair goes in before its references are walked: if A refers to B and B back to A, the
        // second A is found in the result and skipped.
        p_result.insert(name, guid, nullptr);
        References* inner = new References();
        resource->collectResourceGUIDReferences(1, *inner);
        // The new frame takes ownership of inner. The frame reference from the top of the loop is
        // not used after this push.
        stack.pushBack(startFrame(*inner, inner));
    }
}

}  // namespace vek
