// A resource that holds another resource object, its content, and keeps it
// packed as bytes in the vbf encoding: the bytes travel with the pack, the
// content is rebuilt from them on demand.
#ifndef VEK_COMMON_RESOURCES_VEK_I_DYNAMIC_RESOURCE_H
#define VEK_COMMON_RESOURCES_VEK_I_DYNAMIC_RESOURCE_H

#include "vek_common/containers/vek_array.h"
#include "vek_common/resources/vek_i_resource.h"

// The operations of IDynamicResource after IResource's, in order
// (vek_operation_lists.h).
#define VEK_I_DYNAMIC_RESOURCE_OPERATIONS(X)                                        \
    /* "resourceGUID": the content object's GUID, zero while no content was set. */ \
    X(const GUID_t&, getResourceGUID, (), (), const)                                \
    X(void, setResourceGUID, (const GUID_t& p_guid), (p_guid), )                    \
    /* "readOnly": with 1, writing the resource does not pack the content again. */ \
    X(bool_t, isResourceReadOnly, (), (), const)                                    \
    X(void, setResourceReadOnly, (bool_t p_readOnly), (p_readOnly), )               \
    /* "packedData": the content as a vbf save. */                                  \
    X(const Array<unsigned char>&, getPackedData, (), (), const)                    \
    X(Array<unsigned char>&, getMutablePackedData, (), (), )                        \
    /* Empties the bytes, then copies the given ones. */                            \
    X(void, setPackedData, (const Array<unsigned char>& p_data), (p_data), )        \
    /* The content, or null; the caller always receives a reference of its          \
       own. */                                                                      \
    X(IResource*, getResource, (), (), )                                            \
    /* Holds a reference to the new content (null: none) and gives up the           \
       previous one; the descriptive members and the resource GUID are taken        \
       from the new content. */                                                     \
    X(void, setResource, (IResource* p_resource), (p_resource), )                   \
    /* Rebuilds the content from the packed bytes. */                               \
    X(bool_t, unpackResourceFromPackedData, (), (), )                               \
    /* Gives the descriptive members to the content, then packs it. */              \
    X(bool_t, packResourceToPackedData, (), (), )                                   \
    X(DynamicResourceReserved*, getDynamicResourceReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(DynamicResourceReserved, DynamicResource, SerializablePartSteps)

// The "readOnly" flag is named isResourceReadOnly here: isReadOnly and
// setReadOnly of IObject are the object's own deferred-file flag.
//
// Other names met for the same operations:
//   isReadOnly / setReadOnly     isResourceReadOnly / setResourceReadOnly
class IDynamicResource : public virtual IResource {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_DYNAMIC_RESOURCE_CLASS_GUID; }

    VEK_I_DYNAMIC_RESOURCE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IDynamicResource* vek_createObject<vek::IDynamicResource>()
{
    return vek_createCoreObjectFromSlot<vek::IDynamicResource>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_DYNAMIC_RESOURCE,
                                                               "DynamicResource");
}

#endif
