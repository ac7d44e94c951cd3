// A framework object kept in a resources category: descriptive texts, the
// thumbnails that show it, a digest of its content and whether that digest
// is out of date. The resources of other modules (sounds, textures,
// materials, templates) build on it through its wrapper.
#ifndef VEK_COMMON_RESOURCES_VEK_I_RESOURCE_H
#define VEK_COMMON_RESOURCES_VEK_I_RESOURCE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_object_references.h"

// The operations of IResource, in order (vek_operation_lists.h). Setters copy
// their argument.
#define VEK_I_RESOURCE_OPERATIONS(X)                                                                 \
    /* "name": categories find resources by it. */                                                   \
    X(const String&, getName, (), (), const)                                                         \
    X(void, setName, (const String& p_name), (p_name), )                                             \
    /* "label", "groupName", "groupLabel", "readme". */                                              \
    X(const String&, getLabel, (), (), const)                                                        \
    X(void, setLabel, (const String& p_label), (p_label), )                                          \
    X(const String&, getGroupName, (), (), const)                                                    \
    X(void, setGroupName, (const String& p_groupName), (p_groupName), )                              \
    X(const String&, getGroupLabel, (), (), const)                                                   \
    X(void, setGroupLabel, (const String& p_groupLabel), (p_groupLabel), )                           \
    X(const String&, getReadme, (), (), const)                                                       \
    X(void, setReadme, (const String& p_readme), (p_readme), )                                       \
    /* The digest of the content, all zero in a new resource. */                                     \
    X(const GUID_t&, getContentDigest, (), (), const)                                                \
    X(GUID_t&, getMutableContentDigest, (), (), )                                                    \
    X(void, setContentDigest, (const GUID_t& p_digest), (p_digest), )                                \
    /* "thumbnailResourceIDs": thumbnail name to the image resource that shows it. */                \
    X(const ThumbnailResourceIDMap&, getThumbnailResourceIDs, (), (), const)                         \
    X(ThumbnailResourceIDMap&, getMutableThumbnailResourceIDs, (), (), )                             \
    /* Empties the map, then inserts every entry of the given one in its order. */                   \
    X(void, setThumbnailResourceIDs, (const ThumbnailResourceIDMap& p_thumbnails), (p_thumbnails), ) \
    /* 1 while the content digest must be computed again. */                                         \
    X(bool_t, isContentChanged, (), (), const)                                                       \
    X(void, setContentChanged, (bool_t p_changed), (p_changed), )                                    \
    X(ResourceReserved*, getResourceReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(ResourceReserved, Resource, SerializablePartSteps)

typedef HashMap<String, ResourceID> ThumbnailResourceIDMap;

class IResource : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_RESOURCE_CLASS_GUID; }

    VEK_I_RESOURCE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IResource* vek_createObject<vek::IResource>()
{
    return vek_createCoreObjectFromSlot<vek::IResource>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_RESOURCE, "Resource");
}

#endif
