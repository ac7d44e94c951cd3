// The public wrapper of ILexer.
#ifndef VEK_COMMON_PARSING_VEK_W_LEXER_H
#define VEK_COMMON_PARSING_VEK_W_LEXER_H

#include "vek_common/io/vek_parser_wrapper_members.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/parsing/vek_i_lexer.h"

namespace vek {

// Presents the ILexer operations on top of WObject, with overrides declared from the shared list.
// ILexer is a virtual base, so a further path to it adds no second copy.
class WLexer : public WObject, public virtual ILexer {
    VEK_WRAPPER_CLASS(WLexer, ILexer, Lexer)

    VEK_I_LEXER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_IMPLEMENTATION_COPY_STEP
};

}  // namespace vek

#endif
