// Creation of a module's objects by interface, through the module's factory
// table in the application data.
#ifndef VEK_COMMON_OBJECT_VEK_CREATE_OBJECT_H
#define VEK_COMMON_OBJECT_VEK_CREATE_OBJECT_H

#include "vek_common/object/vek_i_object.h"

// One instance per interface. Returns a new object with reference count 0,
// owned by the caller, or null when there is no application data (logged) or
// the module that fills the slot has not been initialised.
template <typename T>
T* vek_createObject();

// A plain Object of the core module.
template <>
vek::IObject* vek_createObject<vek::IObject>();

#endif
