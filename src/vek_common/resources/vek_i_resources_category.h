// A named set of resources inside a resources pack, keyed by their GUIDs and
// also found by name.
#ifndef VEK_COMMON_RESOURCES_VEK_I_RESOURCES_CATEGORY_H
#define VEK_COMMON_RESOURCES_VEK_I_RESOURCES_CATEGORY_H

#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/resources/vek_i_resource.h"

// The operations of IResourcesCategory, in order (vek_operation_lists.h).
// The finders give null when nothing is found; with p_addReference 1 the
// caller receives a reference of its own.
#define VEK_I_RESOURCES_CATEGORY_OPERATIONS(X)                                                             \
    /* The pack keeps the category under the name it had when inserted. */                                 \
    X(const String&, getName, (), (), const)                                                               \
    X(void, setName, (const String& p_name), (p_name), )                                                   \
    X(IResource*, findResource, (bool_t p_addReference, const GUID_t& p_guid), (p_addReference, p_guid), ) \
    X(IResource*, findResourceByName, (bool_t p_addReference, const String& p_name),                       \
      (p_addReference, p_name), )                                                                          \
    /* "resources": the map itself, null while the category is empty. */                                   \
    X(IHashMapOfObjects<GUID_t>*, getResources, (), (), )                                                  \
    /* Stores the resource under its GUID (a dynamic resource also under its                               \
       content's GUID); 0 when a GUID is already there. */                                                 \
    X(bool_t, pushBackResource, (IResource* p_resource), (p_resource), )                                   \
    X(bool_t, removeResource, (const GUID_t& p_guid), (p_guid), )                                          \
    X(void, clearResources, (), (), )                                                                      \
    X(ResourcesCategoryReserved*, getResourcesCategoryReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(ResourcesCategoryReserved, ResourcesCategory, SerializablePartSteps)

class IResourcesCategory : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_RESOURCES_CATEGORY_CLASS_GUID; }

    VEK_I_RESOURCES_CATEGORY_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IResourcesCategory* vek_createObject<vek::IResourcesCategory>()
{
    return vek_createCoreObjectFromSlot<vek::IResourcesCategory>(__PRETTY_FUNCTION__,
                                                                 vek::VEK_CORE_SLOT_RESOURCES_CATEGORY,
                                                                 "ResourcesCategory");
}

#endif
