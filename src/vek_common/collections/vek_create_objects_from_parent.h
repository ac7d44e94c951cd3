// One new object of every registered class that derives from a parent
// class, in a new list of objects.
#ifndef VEK_COMMON_COLLECTIONS_VEK_CREATE_OBJECTS_FROM_PARENT_H
#define VEK_COMMON_COLLECTIONS_VEK_CREATE_OBJECTS_FROM_PARENT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/text/vek_string.h"

// Walks the allocators by (class GUID, type name) in registration order and
// keeps each new object that answers findClassGUID for the parent and is not
// of the parent class itself: a class template contributes one object per
// registered type name. The list (count 0, owned by the caller) is their only
// owner; it is empty when nothing derives from the parent or the GUID is
// unknown. Null, with a warning, without application data. Holds the read
// side of the allocator lock for the whole walk.
vek::IListOfObjects* vek_createObjectsFromParentGUID(const GUID_t& p_parentGUID);

// The same for the class registered under that name (found by creating one
// object of it); null, without a message, for an unknown name.
vek::IListOfObjects* vek_createObjectsFromParentName(const vek::String& p_parentClassName);

#endif
