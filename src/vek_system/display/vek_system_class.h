// Helpers of the platform-neutral classes of the system module. A class X
// derives from WObject (or another such class), keeps its state steps as
// members (VEK_CLASS_STATE_STEPS) and its private part as m_reservedX; its
// source file defines the part as XPart, derived from
// StepsClassPart<X, XReserved> with the part's own operations, then
// VEK_DEFINE_CLASS_LIFETIME and VEK_DEFINE_CLASS_CLEAR
// (vek_class_macros.h).
#ifndef VEK_SYSTEM_DISPLAY_VEK_SYSTEM_CLASS_H
#define VEK_SYSTEM_DISPLAY_VEK_SYSTEM_CLASS_H

#include "vek_common/object/vek_class_macros.h"

namespace vek {

// p_object's outermost object seen as I (a back-end's or a wrapper's
// override answers there), or p_self when the outermost object is no I.
template <class I>
I* vek_getTopLevelAs(const IObject* p_object, I* p_self)
{
    IObject* outermost = p_object->getTopLevelInterface();
    // Not aggregated: the outermost object is p_object's own, whose one I
    // (the interfaces are virtual bases) is p_self.
    if (outermost == nullptr || dynamic_cast<const void*>(outermost) == dynamic_cast<const void*>(p_object)) {
        return p_self;
    }
    I* topLevel = dynamic_cast<I*>(outermost);
    return topLevel != nullptr ? topLevel : p_self;
}

// The implementation name of the bases: empty.
inline const String& vek_getEmptyImplementationName()
{
    static const String s_name;
    return s_name;
}

// Marks the arguments of an operation that ignores them as used.
template <class... T>
inline void vek_ignoreArguments(const T&...)
{
}

}  // namespace vek

// An operation of p_class (given as an operation-list entry) that answers
// false, null or 0 and does nothing else.
#define VEK_DEFINE_ANSWER_ZERO_OPERATION(p_class, p_ret, p_name, p_params, p_args, p_qual) \
    p_ret p_class::p_name p_params p_qual                                                  \
    {                                                                                      \
        ::vek::vek_ignoreArguments p_args;                                                 \
        return static_cast<p_ret>(0);                                                      \
    }

#endif
