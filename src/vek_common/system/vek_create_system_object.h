// Creation of the system module's objects by interface: the allocator the
// module registers under the interface's class GUID and the empty type name.
#ifndef VEK_COMMON_SYSTEM_VEK_CREATE_SYSTEM_OBJECT_H
#define VEK_COMMON_SYSTEM_VEK_CREATE_SYSTEM_OBJECT_H

#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/text/vek_string.h"

// A new I (count 0, owned by the caller), or null when nothing is registered
// under I's class GUID (or without application data, logged). An object
// that is not an I is released and gives null.
template <typename I>
I* vek_createSystemObject()
{
    static const vek::String s_typeName;
    vek::IObject* object = vek_createObjectFromGUIDAndTypeName(I::getClassGUIDStatic(), s_typeName);
    I* result = dynamic_cast<I*>(object);
    if (result == nullptr && object != nullptr) {
        object->release();
    }
    return result;
}

// The vek_createObject instance of a system interface.
#define VEK_DEFINE_CREATE_SYSTEM_OBJECT(p_interface)              \
    template <>                                                   \
    inline vek::p_interface* vek_createObject<vek::p_interface>() \
    {                                                             \
        return vek_createSystemObject<vek::p_interface>();        \
    }

#endif
