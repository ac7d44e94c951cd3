// Members holding one reference of the object they point to.
#ifndef VEK_GRAPHICS_BUFFERS_VEK_COUNTED_REFERENCE_H
#define VEK_GRAPHICS_BUFFERS_VEK_COUNTED_REFERENCE_H

#include "vek_common/base/vek_types.h"

namespace vek {

// Takes a reference on the new object (null allowed), then gives up the old
// one, so storing the object already held keeps exactly one reference.
template <typename T>
void vek_replaceCountedReference(T*& p_slot, T* p_object)
{
    if (p_object != nullptr) {
        p_object->addRef();
    }
    if (p_slot != nullptr) {
        p_slot->release();
    }
    p_slot = p_object;
}

// The held object, with a reference added for the caller when asked.
template <typename T>
T* vek_getCountedReference(T* p_held, bool_t p_addRef)
{
    if (p_addRef && p_held != nullptr) {
        p_held->addRef();
    }
    return p_held;
}

}  // namespace vek

#endif
