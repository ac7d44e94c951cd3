// ResourcesCategory: a named set of resources inside a resources pack,
// keyed by GUID, with an advisory index from resource name to GUID.
#ifndef VEK_CORE_RESOURCES_VEK_RESOURCES_CATEGORY_H
#define VEK_CORE_RESOURCES_VEK_RESOURCES_CATEGORY_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/resources/vek_i_resources_category.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/object/vek_object.h"
#include "vek_core/object/vek_object_class.h"

namespace vek {

class ResourcesCategory;

class ResourcesCategoryCoreReserved final
    : public SerializableObjectPartReserved<ResourcesCategory, ResourcesCategoryReserved> {
public:
    using SerializableObjectPartReserved::SerializableObjectPartReserved;
};

// Every resource is stored under its GUID; a dynamic resource added with
// pushBackResource also under its resource GUID (an alias entry), so that
// references to its content find it. Resources that come in by reading,
// copying or GUID replacement are stored under their GUID only.
// m_resources is null while the category is empty. The name index keeps
// the first GUID inserted under a name; every lookup through it is checked
// against the resource's current name.
//
// Stored fields: "name" (attribute) and "resources" (a list of every value
// of the map, alias entries included, or a null object); reading keeps the
// first of equal GUIDs and only resources.
class ResourcesCategory : public Object, public virtual IResourcesCategory {
public:
    ResourcesCategory();
    ~ResourcesCategory() override;

    VEK_OBJECT_IDENTITY(ResourcesCategory)
    VEK_OBJECT_CLEARING(ResourcesCategory)
    VEK_OBJECT_COPYING(ResourcesCategory)
    VEK_OBJECT_SERIALIZING(ResourcesCategory)

    void collectResourceGUIDReferences(bool_t p_recursive,
                                       HashMultiSet<String, GUID_t>& p_references) const override;
    void collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const override;
    // Each stored resource is visited once, then stored under its new GUID
    // only; the name index follows.
    void replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids) override;

    VEK_I_RESOURCES_CATEGORY_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

protected:
    // Creates m_resources when there is none.
    void ensureResources();
    // Stores p_resource under its GUID with its name in the index; 0 when
    // the GUID is there already.
    bool_t storeUnderOwnGUID(IResource* p_resource);

    String m_name;
    IHashMapOfObjects<GUID_t>* m_resources;
    HashMap<String, GUID_t> m_nameIndex;
    ResourcesCategoryReserved* m_resourcesCategoryReserved;
};

}  // namespace vek

#endif
