// The program stream classes: a core reader or writer under a class
// identity of the language module, through the reader's or writer's
// wrapper, with no operation, member or field of its own.
#ifndef VEK_LANGUAGE_OBJECT_VEK_STREAM_CLASS_H
#define VEK_LANGUAGE_OBJECT_VEK_STREAM_CLASS_H

#include "vek_common/base/vek_log.h"
#include "vek_common/object/vek_class_macros.h"

// The class p_class over wrapper p_base, answering p_interface; its private
// part p_part is reached through p_accessor.
#define VEK_STREAM_CLASS(p_class, p_base, p_interface, p_part, p_accessor) \
    class p_class : public p_base, public virtual p_interface {            \
    public:                                                                \
        p_class();                                                         \
        ~p_class() override;                                               \
                                                                           \
        VEK_CLASS_IDENTITY                                              \
        VEK_CLASS_CLEARING_AND_COPYING(p_class)                         \
        p_part* p_accessor() override;                                     \
                                                                           \
    private:                                                               \
        p_part* m_reserved##p_class;                                       \
    };

// The wrapper creates the core implementation at construction. Copying
// takes what the implementation's own copy takes from the source's.
#define VEK_DEFINE_STREAM_CLASS(p_class, p_base, p_part, p_accessor, p_guid)                         \
    VEK_DEFINE_CLASS_WITH_PART(p_class, p_base, p_part, p_accessor, p_guid, p_base::initObjectInterface()) \
    VEK_DEFINE_STATELESS_CLASS_STEPS(p_class, p_base::copy_Backwards(p_src->m_interfaceObject))

#endif
