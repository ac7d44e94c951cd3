// ResourcesPack: resources categories keyed by the name they had when
// inserted ("categories"), and a table of the name and content digest of each
// resource GUID ("guidToDigestMap").
#ifndef VEK_CORE_RESOURCES_VEK_RESOURCES_PACK_H
#define VEK_CORE_RESOURCES_VEK_RESOURCES_PACK_H

#include "vek_common/base/vek_types.h"
#include "vek_common/resources/vek_i_resources_pack.h"
#include "vek_core/object/vek_object.h"
#include "vek_core/object/vek_object_class.h"

namespace vek {

class ResourcesPackCoreReserved final
    : public SerializableObjectPartReserved<ResourcesPack, ResourcesPackReserved> {
public:
    using SerializableObjectPartReserved::SerializableObjectPartReserved;
};

// Reading keeps only categories (other objects of the list are dropped with
// a warning). The digest, the merge and collectReferencedResources work
// through the top-level interface and walk with explicit stacks, so that a
// long chain of references needs no deep recursion.
class ResourcesPack : public Object, public virtual IResourcesPack {
public:
    ResourcesPack();
    ~ResourcesPack() override;

    VEK_OBJECT_IDENTITY(ResourcesPack)
    VEK_OBJECT_CLEARING(ResourcesPack)
    VEK_OBJECT_COPYING(ResourcesPack)
    VEK_OBJECT_SERIALIZING(ResourcesPack)

    void collectResourceGUIDReferences(bool_t p_recursive, HashMultiSet<String, GUID_t>& p_references) const override;
    void collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const override;
    void replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids) override;

    VEK_I_RESOURCES_PACK_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    // The category stored in a map entry; asserts that it is one (callers
    // assert the entry first, so that the line names it).
    static IResourcesCategory* categoryOf(IObject* p_object);
    // The resource stored in a map entry; asserts that it is one.
    static IResource* resourceOf(IObject* p_object);

protected:
    IHashMapOfObjects<String>* m_categories;
    GUIDToDigestMap m_guidToDigestMap;
    ResourcesPackReserved* m_resourcesPackReserved;
};

}  // namespace vek

#endif
