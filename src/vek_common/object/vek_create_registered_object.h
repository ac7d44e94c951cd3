// Creation by interface of the objects a component module registers: the
// allocator under the interface's class GUID and a type name (empty for
// plain classes).
#ifndef VEK_COMMON_OBJECT_VEK_CREATE_REGISTERED_OBJECT_H
#define VEK_COMMON_OBJECT_VEK_CREATE_REGISTERED_OBJECT_H

#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/typeinfo/vek_type_codes.h"

// A new I (count 0, owned by the caller), or null when nothing is registered
// under I's class GUID and p_typeName (or without application data, logged).
// An object that is not an I is released and gives null.
template <typename I>
I* vek_createRegisteredObject(const vek::String& p_typeName)
{
    vek::IObject* object = vek_createObjectFromGUIDAndTypeName(I::getClassGUIDStatic(), p_typeName);
    I* result = dynamic_cast<I*>(object);
    if (result == nullptr && object != nullptr) {
        object->release();
    }
    return result;
}

// The same under the empty type name.
template <typename I>
I* vek_createRegisteredObject()
{
    static const vek::String s_typeName;
    return vek_createRegisteredObject<I>(s_typeName);
}

// The vek_createObject instance of an interface whose objects are created
// that way.
#define VEK_DEFINE_CREATE_REGISTERED_OBJECT(p_interface)          \
    template <>                                                   \
    inline vek::p_interface* vek_createObject<vek::p_interface>() \
    {                                                             \
        return vek_createRegisteredObject<vek::p_interface>();    \
    }

// The vek_createObject instances of p_interface<float> and
// p_interface<double>, registered under the type names "float" and "double"
// (the Strings vek_getVariableTypeName gives for the number types).
#define VEK_DEFINE_CREATE_REGISTERED_TEMPLATE_OBJECTS(p_interface)                                      \
    template <>                                                                                         \
    inline vek::p_interface<float>* vek_createObject<vek::p_interface<float>>()                         \
    {                                                                                                   \
        return vek_createRegisteredObject<vek::p_interface<float>>(                                     \
            vek_getVariableTypeName(static_cast<const float*>(nullptr)));                               \
    }                                                                                                   \
    template <>                                                                                         \
    inline vek::p_interface<double>* vek_createObject<vek::p_interface<double>>()                       \
    {                                                                                                   \
        return vek_createRegisteredObject<vek::p_interface<double>>(                                    \
            vek_getVariableTypeName(static_cast<const double*>(nullptr)));                              \
    }

#endif
