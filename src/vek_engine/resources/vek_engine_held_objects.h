// The counted members of the engine module's classes: a getter adds a
// reference for the caller on request, a setter takes the new reference
// before it gives up the old one (so that setting the held object again
// keeps it), a release gives it up and forgets it.
#ifndef VEK_ENGINE_RESOURCES_VEK_ENGINE_HELD_OBJECTS_H
#define VEK_ENGINE_RESOURCES_VEK_ENGINE_HELD_OBJECTS_H

#include "vek_common/base/vek_types.h"

namespace vek {

template <class C>
C* vek_heldForCaller(C* p_member, bool_t p_addRef)
{
    if (p_addRef && p_member != nullptr) {
        p_member->addRef();
    }
    return p_member;
}

template <class C>
void vek_replaceHeld(C*& p_member, C* p_new)
{
    if (p_new != nullptr) {
        p_new->addRef();
    }
    if (p_member != nullptr) {
        p_member->release();
    }
    p_member = p_new;
}

template <class C>
void vek_releaseHeld(C*& p_member)
{
    if (p_member != nullptr) {
        p_member->release();
        p_member = nullptr;
    }
}

}  // namespace vek

#endif
