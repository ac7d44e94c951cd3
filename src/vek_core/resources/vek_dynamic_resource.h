// DynamicResource: a resource that holds another resource, its content, and
// keeps it packed as the bytes of a vbf save. The bytes travel with the
// pack; the content is rebuilt from them on demand.
#ifndef VEK_CORE_RESOURCES_VEK_DYNAMIC_RESOURCE_H
#define VEK_CORE_RESOURCES_VEK_DYNAMIC_RESOURCE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/resources/vek_i_dynamic_resource.h"
#include "vek_core/resources/vek_resource.h"

namespace vek {

class DynamicResource;

class DynamicResourceCoreReserved final
    : public SerializableObjectPartReserved<DynamicResource, DynamicResourceReserved> {
public:
    using SerializableObjectPartReserved::SerializableObjectPartReserved;
};

// Stored fields after Resource's: "resourceGUID" (text, "" for zero) and
// "readOnly" (attributes), "packedData" (element), packed again from the
// content just before it is written unless readOnly is set. The content
// holds one reference of the dynamic resource's and is never stored but
// inside "packedData"; copies and reads hold the bytes only. Packing goes
// through a temporary array, so a failed pack keeps the previous bytes.
class DynamicResource : public Resource, public virtual IDynamicResource {
public:
    DynamicResource();
    ~DynamicResource() override;

    VEK_OBJECT_IDENTITY(DynamicResource)
    VEK_OBJECT_CLEARING(DynamicResource)
    VEK_OBJECT_COPYING(DynamicResource)
    VEK_OBJECT_SERIALIZING(DynamicResource)

    VEK_I_DYNAMIC_RESOURCE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

protected:
    // Takes the descriptive members and the resource GUID from the content.
    void takeMembersFromContent();
    // Tags and releases the content, if any.
    void dropContent();
    // Packs the content into p_data (empty on entry); logs a failure.
    bool_t packContent(Array<unsigned char>& p_data, bool_t p_saveDeferredFiles);

    GUID_t m_resourceGUID;
    bool_t m_resourceReadOnly;
    Array<unsigned char> m_packedData;
    IResource* m_content;
    DynamicResourceReserved* m_dynamicResourceReserved;
};

}  // namespace vek

#endif
