// The core module's classes: their registration with the application data
// and the create functions of the core factory table.
#ifndef VEK_CORE_VEK_CORE_FACTORY_TABLE_H
#define VEK_CORE_VEK_CORE_FACTORY_TABLE_H

#include "vek_common/app/vek_core_factory_slots.h"
#include "vek_common/app/vek_factory_table.h"
#include "vek_common/object/vek_i_object.h"

namespace vek {

// The create function of class T as its slot's interface I: a new T with
// reference count 0, owned by the caller.
template <typename T, typename I>
I* createCoreObject()
{
    return new T();
}

// Registers every core class by class name and by (class GUID, type name)
// with the process-wide application data, in slot order. A name or pair that
// is taken already keeps its first class.
void registerCoreClasses();

// Stores the create function of every core class into its slot, all under
// one hold of the table's write lock. Slots of classes outside the build are
// left null.
void fillCoreFactoryTable(CoreFactoryTable& p_table);

}  // namespace vek

#endif
