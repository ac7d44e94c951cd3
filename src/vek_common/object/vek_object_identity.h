// The identity operations every object class writes the same way: its class
// name, its class GUID, the GUIDs of its class chain and the interface query.
#ifndef VEK_COMMON_OBJECT_VEK_OBJECT_IDENTITY_H
#define VEK_COMMON_OBJECT_VEK_OBJECT_IDENTITY_H

#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/text/vek_string.h"

// In the public part of the class body.
#define VEK_OBJECT_IDENTITY(p_class)                                    \
    const ::vek::String& getClassName() const override;                 \
    const ::GUID_t& getClassGUID() const override;                      \
    ::bool_t findClassGUID(const ::GUID_t& p_classGUID) const override; \
    ::vek::IObject* queryInterface(const ::GUID_t& p_classGUID) override;

// In the class's source file, inside namespace vek. The class answers its own
// GUID with its interface p_interface and leaves every other GUID to
// p_base; its class name is its C++ name.
#define VEK_DEFINE_OBJECT_IDENTITY(p_class, p_base, p_interface, p_classGUID) \
    const String& p_class::getClassName() const                               \
    {                                                                         \
        static const String s_className(#p_class);                            \
        return s_className;                                                   \
    }                                                                         \
    const GUID_t& p_class::getClassGUID() const                               \
    {                                                                         \
        return p_classGUID;                                                   \
    }                                                                         \
    bool_t p_class::findClassGUID(const GUID_t& p_guid) const                 \
    {                                                                         \
        return p_guid == p_classGUID ? 1 : p_base::findClassGUID(p_guid);     \
    }                                                                         \
    IObject* p_class::queryInterface(const GUID_t& p_guid)                    \
    {                                                                         \
        if (p_guid == p_classGUID) {                                          \
            return static_cast<p_interface*>(this);                           \
        }                                                                     \
        return p_base::queryInterface(p_guid);                                \
    }

#endif
