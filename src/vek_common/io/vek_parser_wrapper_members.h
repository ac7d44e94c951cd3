// The copy member of the lexer, reader, parser and writer wrappers: it takes
// the source's implementation itself, not a source wrapper, and hands it on
// to the private part's copy step (vek_wrapper_members.h has the rest).
//
//   in the class body:        VEK_WRAPPER_IMPLEMENTATION_COPY_STEP
//   in the source file:       VEK_DEFINE_WRAPPER_IMPLEMENTATION_COPY_STEP(WX, part)
//                             (inside namespace vek)
//
// where part reaches the private part through the interface's own accessor.
#ifndef VEK_COMMON_IO_VEK_PARSER_WRAPPER_MEMBERS_H
#define VEK_COMMON_IO_VEK_PARSER_WRAPPER_MEMBERS_H

#include "vek_common/base/vek_log.h"
#include "vek_common/object/vek_i_object.h"

// Copies the class's members from p_src, an implementation of the same class
// (required).
#define VEK_WRAPPER_IMPLEMENTATION_COPY_STEP void copy_Backwards(const ::vek::IObject* p_src);

#define VEK_DEFINE_WRAPPER_IMPLEMENTATION_COPY_STEP(p_class, p_part) \
    void p_class::copy_Backwards(const IObject* p_src)               \
    {                                                                \
        VEK_ASSERT(p_src != NULL);                                   \
        p_part->copy_This(p_src);                                    \
    }

#endif
