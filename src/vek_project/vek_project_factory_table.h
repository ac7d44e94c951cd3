// The project module's classes: their registration with the application
// data and the create functions of the project factory table.
#ifndef VEK_PROJECT_VEK_PROJECT_FACTORY_TABLE_H
#define VEK_PROJECT_VEK_PROJECT_FACTORY_TABLE_H

#include "vek_common/app/vek_factory_table.h"
#include "vek_common/app/vek_project_factory_slots.h"

namespace vek {

// The create function of class T as its slot's interface I: a new T with
// reference count 0, owned by the caller.
template <typename T, typename I>
I* createProjectObject()
{
    return new T();
}

// Registers every project class of the build by class name and by (class
// GUID, type name) with the process-wide application data, in slot order. A
// name or pair that is taken already keeps its first class.
void registerProjectClasses();

// Stores the create function of every project class of the build into its
// slot, all under one hold of the table's write lock. Slots of classes
// outside the build are left null.
void fillProjectFactoryTable(ProjectFactoryTable& p_table);

}  // namespace vek

#endif
