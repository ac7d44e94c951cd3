// The code every platform-neutral class of the system module repeats:
// identity, the private part with its steps, and clearing.
//
// A class X derives from WObject (or from another such class, its Base),
// keeps its steps as members (init_Backwards, release_Backwards) and its
// private part as m_reservedX. Its source file defines the part as
// XPart, derived from SystemClassPart<X, XReserved> with the part's own
// operations, before VEK_DEFINE_SYSTEM_CLASS.
#ifndef VEK_SYSTEM_DISPLAY_VEK_SYSTEM_CLASS_H
#define VEK_SYSTEM_DISPLAY_VEK_SYSTEM_CLASS_H

#include "vek_common/object/vek_class_macros.h"

namespace vek {

// The steps of the part run the owner's steps.
template <class X, class Part>
class SystemClassPart : public Part {
public:
    using Part::Part;

    void destroy() override { delete this; }
    void init_This() override { this->m_object->init_Backwards(); }
    void release_This() override { this->m_object->release_Backwards(); }
};

// p_object's outermost object seen as I (a back-end's or a wrapper's
// override answers there), or p_self when the outermost object is no I.
template <class I>
I* vek_getTopLevelAs(const IObject* p_object, I* p_self)
{
    I* topLevel = dynamic_cast<I*>(p_object->getTopLevelInterface());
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

#define VEK_SYSTEM_CLASS_STEPS \
    void init_Backwards();     \
    void release_Backwards();

// The constructor (p_base's, then p_attach, which creates the aggregated
// implementation where p_base is WObject, then the part, then the init
// step), the destructor (release step, then the part), identity and the
// part's accessor.
#define VEK_DEFINE_SYSTEM_CLASS(p_class, p_base, p_part, p_accessor, p_guid, p_attach) \
    p_class::p_class() : p_base(), m_reserved##p_class(nullptr)                        \
    {                                                                                  \
        p_attach;                                                                      \
        m_reserved##p_class = new p_class##Part(this);                                 \
        init_Backwards();                                                              \
    }                                                                                  \
    p_class::~p_class()                                                                \
    {                                                                                  \
        release_Backwards();                                                           \
        m_reserved##p_class->destroy();                                                \
    }                                                                                  \
    VEK_DEFINE_CLASS_IDENTITY(p_class, p_base, p_guid)                                 \
    p_part* p_class::p_accessor()                                                      \
    {                                                                                  \
        return m_reserved##p_class;                                                    \
    }

// clear: own release step, p_base's clear, own init step.
#define VEK_DEFINE_SYSTEM_CLASS_CLEAR(p_class, p_base) \
    void p_class::clear()                              \
    {                                                  \
        release_Backwards();                           \
        p_base::clear();                               \
        init_Backwards();                              \
    }

#endif
