// The counted references that objects hold as members.
#ifndef VEK_COMMON_OBJECT_VEK_COUNTED_REFERENCE_H
#define VEK_COMMON_OBJECT_VEK_COUNTED_REFERENCE_H

#include "vek_common/base/vek_types.h"

namespace vek {

// Takes a reference on p_object (when set), then releases the one held, then
// stores p_object: holding the same object again keeps it alive.
template <typename T>
void vek_replaceCountedReference(T*& p_member, T* p_object)
{
    if (p_object != nullptr) {
        p_object->addRef();
    }
    if (p_member != nullptr) {
        p_member->release();
    }
    p_member = p_object;
}

// The held object, with a reference added for the caller when p_addRef is set.
template <typename T>
T* vek_getCountedReference(T* p_member, bool_t p_addRef)
{
    if (p_addRef && p_member != nullptr) {
        p_member->addRef();
    }
    return p_member;
}

// Releases the held object, if any, and empties the member.
template <typename T>
void vek_releaseCountedReference(T*& p_member)
{
    if (p_member != nullptr) {
        p_member->release();
        p_member = nullptr;
    }
}

}  // namespace vek

#endif
