// The public wrapper of ITextParser.
#ifndef VEK_COMMON_PARSING_VEK_W_TEXT_PARSER_H
#define VEK_COMMON_PARSING_VEK_W_TEXT_PARSER_H

#include "vek_common/io/vek_parser_wrapper_members.h"
#include "vek_common/io/vek_w_reader.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/parsing/vek_i_text_parser.h"

namespace vek {

// ITextParser is itself an IReader, so this wrapper extends WReader where WLexer extends WObject.
// The list expansion declares overrides for the parser's operations on top of that reader base.
class WTextParser : public WReader, public virtual ITextParser {
    VEK_WRAPPER_CLASS(WTextParser, ITextParser, TextParser)

    VEK_I_TEXT_PARSER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_IMPLEMENTATION_COPY_STEP
};

}  // namespace vek

#endif
