// The identity every class of the engine module answers itself: its class
// name (the one String of its interface's vek_getVariableTypeName), its
// class GUID (its interface's) and the is-a walk, which leaves other GUIDs
// to the aggregated object.
#ifndef VEK_ENGINE_RESOURCES_VEK_ENGINE_CLASS_IDENTITY_H
#define VEK_ENGINE_RESOURCES_VEK_ENGINE_CLASS_IDENTITY_H

#include "vek_common/object/vek_object_identity.h"
#include "vek_common/object/vek_w_object.h"

#define VEK_ENGINE_CLASS_IDENTITY VEK_OBJECT_IDENTITY(p_class)

// In the class's source file, inside namespace vek.
#define VEK_DEFINE_ENGINE_CLASS_IDENTITY(p_class, p_interface)                              \
    const String& p_class::getClassName() const                                             \
    {                                                                                       \
        return vek_getVariableTypeName(static_cast<const p_interface*>(nullptr));           \
    }                                                                                       \
    const GUID_t& p_class::getClassGUID() const                                             \
    {                                                                                       \
        return p_interface::getClassGUIDStatic();                                           \
    }                                                                                       \
    bool_t p_class::findClassGUID(const GUID_t& p_guid) const                               \
    {                                                                                       \
        return p_guid == p_interface::getClassGUIDStatic() ? 1 : WObject::findClassGUID(p_guid); \
    }                                                                                       \
    IObject* p_class::queryInterface(const GUID_t& p_guid)                                  \
    {                                                                                       \
        if (p_guid == p_interface::getClassGUIDStatic()) {                                  \
            return static_cast<p_interface*>(this);                                         \
        }                                                                                   \
        return WObject::queryInterface(p_guid);                                             \
    }

#endif
