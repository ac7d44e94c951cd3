// The public wrappers of the program parser interfaces.
#ifndef VEK_COMMON_LANGUAGE_VEK_W_PROGRAM_PARSERS_H
#define VEK_COMMON_LANGUAGE_VEK_W_PROGRAM_PARSERS_H

#include "vek_common/io/vek_w_binary_reader.h"
#include "vek_common/language/vek_i_program_binary_parser.h"
#include "vek_common/language/vek_i_program_text_parsers.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/parsing/vek_w_text_parser.h"

namespace vek {

// Declares wrapper classes that place program parsing on top of the general input wrappers: the
// binary parser extends WBinaryReader, while the text parser extends WTextParser and is itself
// extended for executable programs. The binary and text sides have no program parser base in
// common here, so a change to one operation list does not reach the other side.
class WProgramBinaryParser : public WBinaryReader, public virtual IProgramBinaryParser {
    VEK_WRAPPER_CLASS(WProgramBinaryParser, IProgramBinaryParser, ProgramBinaryParser)

    VEK_I_PROGRAM_BINARY_PARSER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WProgramBinaryParser)
};

// A class derived from it replaces any parser operation; the parser calls
// its operations on this outermost object.
class WProgramTextParser : public WTextParser, public virtual IProgramTextParser {
    // The operations of ITextParser's wrapper are inherited from WTextParser; the list below adds
    // only those of IProgramTextParser.
    VEK_WRAPPER_CLASS(WProgramTextParser, IProgramTextParser, ProgramTextParser)

    VEK_I_PROGRAM_TEXT_PARSER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WProgramTextParser)
};

// Overrides made for the IProgramTextParser operations in a class derived from this one work as
// they do under WProgramTextParser, because this class inherits them as virtual functions.
class WExecutableProgramTextParser : public WProgramTextParser, public virtual IExecutableProgramTextParser {
    VEK_WRAPPER_CLASS(WExecutableProgramTextParser, IExecutableProgramTextParser, ExecutableProgramTextParser)

    VEK_I_EXECUTABLE_PROGRAM_TEXT_PARSER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WExecutableProgramTextParser)
};

}  // namespace vek

#endif
