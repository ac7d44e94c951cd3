// The engines' one entry to the program's resources: the packs in use, the
// categories of a name across them, and three maps in which other parts of
// the program keep device-side objects (textures, materials, templates).
#ifndef VEK_COMMON_ENGINE_VEK_I_RESOURCES_HANDLER_H
#define VEK_COMMON_ENGINE_VEK_I_RESOURCES_HANDLER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/guids/vek_class_guids_engine.h"
#include "vek_common/object/vek_create_registered_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_i_object_operations.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/text/vek_string.h"

// The IObject operations the engine module's interfaces declare again: the
// class name and the identity.
#define VEK_I_ENGINE_REDECLARED_OPERATIONS(X) \
    VEK_I_OBJECT_CLASS_NAME_OPERATIONS(X)     \
    VEK_I_OBJECT_CLASS_IDENTITY_OPERATIONS(X)

// The operations of IResourcesHandler, in order (vek_operation_lists.h).
// The plain getters give the container or null and create nothing; the
// mutable ones create it on first use and, with p_addRef set, add a
// reference for the caller; a release gives the container up (the next
// mutable getter makes a new, empty one).
#define VEK_I_RESOURCES_HANDLER_OPERATIONS(X)                                                  \
    /* The IResourcesPack objects, in the order the program added them. */                     \
    X(IListOfObjects*, getResourcesPacks, (), (), const)                                       \
    X(IListOfObjects*, getMutableResourcesPacks, (bool_t p_addRef), (p_addRef), )              \
    X(void, releaseResourcesPacks, (), (), )                                                   \
    /* A new list (the caller releases it) of the packs' categories of that                    \
       name, in pack order; null when no pack has one. */                                      \
    X(IListOfObjects*, findCategoriesByName, (const String& p_name), (p_name), const)          \
    X(IHashMapOfObjects<IObject*>*, getDeviceTextures, (), (), const)                          \
    X(IHashMapOfObjects<IObject*>*, getMutableDeviceTextures, (bool_t p_addRef), (p_addRef), ) \
    X(void, releaseDeviceTextures, (), (), )                                                   \
    X(IHashMapOfObjects<IObject*>*, getDeviceMaterials, (), (), const)                         \
    X(IHashMapOfObjects<IObject*>*, getMutableDeviceMaterials, (bool_t p_addRef), (p_addRef), )\
    X(void, releaseDeviceMaterials, (), (), )                                                  \
    X(IHashMapOfObjects<IObject*>*, getDeviceTemplates, (), (), const)                         \
    X(IHashMapOfObjects<IObject*>*, getMutableDeviceTemplates, (bool_t p_addRef), (p_addRef), )\
    X(void, releaseDeviceTemplates, (), (), )                                                  \
    X(ResourcesHandlerReserved*, getResourcesHandlerReserved, (), (), )

namespace vek {

// The handler's private part: the two state steps.
VEK_DECLARE_PRIVATE_PART(ResourcesHandlerReserved, ResourcesHandler, StatePartSteps)

// Class name "ResourcesHandler", empty type name. Not copied, not stored.
//
// Other names met for the same operations:
//   getResourcesHandlerReserved    getReserved
class IResourcesHandler : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_RESOURCES_HANDLER_CLASS_GUID; }

    virtual ~IResourcesHandler() = 0;

    VEK_I_ENGINE_REDECLARED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_I_RESOURCES_HANDLER_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

inline IResourcesHandler::~IResourcesHandler()
{
}

}  // namespace vek

// "ResourcesHandler", the handler's class name; the pointer only selects the
// overload. One String for the whole process (vek_w_resources_handler.cpp).
const vek::String& vek_getVariableTypeName(const vek::IResourcesHandler*);

VEK_DEFINE_CREATE_REGISTERED_OBJECT(IResourcesHandler)

#endif
