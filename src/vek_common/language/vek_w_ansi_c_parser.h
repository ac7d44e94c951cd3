// The public wrapper of the ANSI C parser.
#ifndef VEK_COMMON_LANGUAGE_VEK_W_ANSI_C_PARSER_H
#define VEK_COMMON_LANGUAGE_VEK_W_ANSI_C_PARSER_H

#include "vek_common/language/vek_i_ansi_c_parser.h"
#include "vek_common/language/vek_w_program_parsers.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

// A class derived from it replaces any parser operation; the parser calls
// its own operations on this outermost object.
//
// Other names met: setUserCallback (setIncludeResolver).
class WAnsiCParser : public WExecutableProgramTextParser, public virtual IAnsiCParser {
    VEK_WRAPPER_CLASS(WAnsiCParser, IAnsiCParser, AnsiCParser)

    VEK_I_ANSI_C_PARSER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WAnsiCParser)
};

}  // namespace vek

#endif
