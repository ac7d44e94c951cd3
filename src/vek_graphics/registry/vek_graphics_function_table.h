// The graphics module's classes and functions: their registration with the
// application data and the entries of the graphics function table.
#ifndef VEK_GRAPHICS_REGISTRY_VEK_GRAPHICS_FUNCTION_TABLE_H
#define VEK_GRAPHICS_REGISTRY_VEK_GRAPHICS_FUNCTION_TABLE_H

#include "vek_common/app/vek_factory_table.h"
#include "vek_common/app/vek_graphics_factory_slots.h"

namespace vek {

// The create function of class T as its slot's interface I: a new T with
// reference count 0, owned by the caller.
template <typename T, typename I>
I* createGraphicsObject()
{
    return new T();
}

// Registers every graphics class of the build but DeviceLight by class name
// and by (class GUID, empty type name) with the process-wide application
// data, in slot order. A name or pair that is taken already keeps its first
// class.
void registerGraphicsClasses();

// Stores the create function of every graphics class of the build and the
// module's functions of slots 67 to 70 into their slots, all under one hold
// of the table's write lock. Slots of classes and functions outside the
// build are left null.
void fillGraphicsFunctionTable(GraphicsFactoryTable& p_table);

}  // namespace vek

#endif
