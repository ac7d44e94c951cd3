// Resource: the implementation of IResource, what every resource has:
// descriptive texts, thumbnails that point at other resources, a content
// digest and whether that digest is out of date.
#ifndef VEK_CORE_RESOURCES_VEK_RESOURCE_H
#define VEK_CORE_RESOURCES_VEK_RESOURCE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/resources/vek_i_resource.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/object/vek_object.h"
#include "vek_core/object/vek_object_class.h"

namespace vek {

class Resource;

class ResourceCoreReserved final : public SerializableObjectPartReserved<Resource, ResourceReserved> {
public:
    using SerializableObjectPartReserved::SerializableObjectPartReserved;
};

// Stored fields: "name", "label", "groupName", "groupLabel" (attributes),
// "readme" and "thumbnailResourceIDs" (elements). The digest and the
// content-changed flag are not stored; clearing keeps the digest and sets
// the flag, and so does a copy.
class Resource : public Object, public virtual IResource {
public:
    Resource();
    ~Resource() override;

    VEK_OBJECT_IDENTITY(Resource)
    VEK_OBJECT_CLEARING(Resource)
    VEK_OBJECT_COPYING(Resource)
    VEK_OBJECT_SERIALIZING(Resource)

    // Thumbnails with a non-zero GUID, under "Textures".
    void collectResourceGUIDReferences(bool_t p_recursive,
                                       HashMultiSet<String, GUID_t>& p_references) const override;
    // The own GUID, then every mapped non-zero thumbnail GUID.
    void replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids) override;

    VEK_I_RESOURCE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

protected:
    // Empties the own thumbnails, then inserts p_thumbnails' entries in
    // order; the own map given as source is kept as it is.
    void assignThumbnails(const ThumbnailResourceIDMap& p_thumbnails);

    String m_name;
    String m_label;
    String m_groupName;
    String m_groupLabel;
    String m_readme;
    GUID_t m_contentDigest;
    ThumbnailResourceIDMap m_thumbnailResourceIDs;
    bool_t m_contentChanged;
    ResourceReserved* m_resourceReserved;
};

}  // namespace vek

#endif
