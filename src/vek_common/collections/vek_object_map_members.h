// What the keyed object map interfaces write the same way: their class name
// and the owner of their private part.
#ifndef VEK_COMMON_COLLECTIONS_VEK_OBJECT_MAP_MEMBERS_H
#define VEK_COMMON_COLLECTIONS_VEK_OBJECT_MAP_MEMBERS_H

#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_object_map_keys.h"
#include "vek_common/text/vek_string.h"

// In the public part of the interface template's body (K its key type): the
// class name, "HashMapOfObjects{int32}" for p_class HashMapOfObjects, one
// String for the whole process, built by the first caller while any other
// waits.
#define VEK_OBJECT_MAP_CLASS_NAME(p_class)                                                          \
    static const ::vek::String& getClassNameStatic()                                               \
    {                                                                                              \
        static const ::vek::String s_className(::vek::String(#p_class) +                           \
                                               ::vek::ObjectMapKey<K>::c_classNameSuffix);         \
        return s_className;                                                                        \
    }

// In the body of the private part template p_part of the core class template
// p_owner (declared before it): the part keeps its owner and asserts that
// there is one. The core module derives the part that runs the owner's steps.
#define VEK_OBJECT_MAP_PRIVATE_PART(p_part, p_owner)                                          \
public:                                                                                      \
    explicit p_part(p_owner<K>* p_object) : m_object(p_object) { VEK_ASSERT(m_object != NULL); } \
                                                                                             \
    p_owner<K>* m_object;

#endif
