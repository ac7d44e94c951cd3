// The unit in which resources are held, saved, loaded and exchanged: its
// resources categories keyed by name, and a table of the name and content
// digest of each resource GUID.
#ifndef VEK_COMMON_RESOURCES_VEK_I_RESOURCES_PACK_H
#define VEK_COMMON_RESOURCES_VEK_I_RESOURCES_PACK_H

#include "vek_common/containers/vek_hash_multi_set.h"
#include "vek_common/resources/vek_i_resources_category.h"

// The operations of IResourcesPack, in order (vek_operation_lists.h). The
// finders give null when nothing is found; with p_addReference 1 the caller
// receives a reference of its own.
#define VEK_I_RESOURCES_PACK_OPERATIONS(X)                                                               \
    /* Stores the category under its name; 0 for null, an empty name or a                                \
       name already there. */                                                                            \
    X(bool_t, insertCategory, (IResourcesCategory* p_category), (p_category), )                          \
    /* Drops the categories map when it becomes empty. */                                                \
    X(bool_t, removeCategory, (const String& p_name), (p_name), )                                        \
    X(IResourcesCategory*, findCategory, (bool_t p_addReference, const String& p_name),                  \
      (p_addReference, p_name), )                                                                        \
    /* The categories map, null while the pack has none. */                                              \
    X(const IHashMapOfObjects<String>*, getCategories, (bool_t p_addReference), (p_addReference), const) \
    /* The categories map, made on first use. */                                                         \
    X(IHashMapOfObjects<String>*, getMutableCategories, (bool_t p_addReference), (p_addReference), )     \
    X(void, clearCategories, (), (), )                                                                   \
    /* "guidToDigestMap": resource GUID to its name and content digest. */                               \
    X(const GUIDToDigestMap&, getGUIDToDigestMap, (), (), const)                                         \
    X(GUIDToDigestMap&, getMutableGUIDToDigestMap, (), (), )                                             \
    /* Empties the table, then inserts every entry of the given one in its order. */                     \
    X(void, setGUIDToDigestMap, (const GUIDToDigestMap& p_map), (p_map), )                               \
    /* Adds to p_result every (category name, GUID) of p_references that names a                         \
       resource of the pack, and what those resources refer to, in turn. */                              \
    X(void, collectReferencedResources,                                                                  \
      (const HashMultiSet<String, GUID_t>& p_references, HashMultiSet<String, GUID_t>& p_result),        \
      (p_references, p_result), )                                                                        \
    /* Brings the content digests of the resources stored under the GUID up to                           \
       date, those of the resources they refer to first. */                                              \
    X(bool_t, updateResourceContentDigest, (const GUID_t& p_guid), (p_guid), const)                      \
    /* Imports the resources of p_src; p_guidMap receives the imported GUIDs                             \
       that now stand for resources already in the pack. */                                              \
    X(bool_t, mergeResourcesPack, (const IResourcesPack* p_src, HashMap<GUID_t, GUID_t>& p_guidMap),     \
      (p_src, p_guidMap), )                                                                              \
    X(ResourcesPackReserved*, getResourcesPackReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(ResourcesPackReserved, ResourcesPack, SerializablePartSteps)

typedef HashMap<GUID_t, GUIDDigestPair> GUIDToDigestMap;

class IResourcesPack : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_RESOURCES_PACK_CLASS_GUID; }

    VEK_I_RESOURCES_PACK_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IResourcesPack* vek_createObject<vek::IResourcesPack>()
{
    return vek_createCoreObjectFromSlot<vek::IResourcesPack>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_RESOURCES_PACK,
                                                             "ResourcesPack");
}

#endif
