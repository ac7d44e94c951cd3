// The reference rules of the records' object members.
#ifndef VEK_SYSTEM_DISPLAY_VEK_COUNTED_REFERENCE_H
#define VEK_SYSTEM_DISPLAY_VEK_COUNTED_REFERENCE_H

#include "vek_common/base/vek_types.h"

namespace vek {

// Adds a reference to p_object (null allowed), gives up the one p_member
// held, and keeps p_object: setting the object already held keeps one
// reference.
template <class T>
void vek_replaceReference(T*& p_member, T* p_object)
{
    if (p_object != nullptr) {
        p_object->addRef();
    }
    if (p_member != nullptr) {
        p_member->release();
    }
    p_member = p_object;
}

// p_member, with a reference for the caller when p_addRef is set and there
// is an object.
template <class T>
T* vek_getReference(T* p_member, bool_t p_addRef)
{
    if (p_addRef && p_member != nullptr) {
        p_member->addRef();
    }
    return p_member;
}

}  // namespace vek

#endif
