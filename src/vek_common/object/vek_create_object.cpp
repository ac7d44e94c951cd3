/*
 * Creates plain core objects through the core factory table.
 */
#include "vek_common/object/vek_create_object.h"

#include "vek_common/object/vek_core_object_factory.h"

template <>
vek::IObject* vek_createObject<vek::IObject>()
{
    // The slot's creator is called as a function returning vek::IObject*, so it must be one.
    return vek_createCoreObjectFromSlot<vek::IObject>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_OBJECT, "Object");
}
