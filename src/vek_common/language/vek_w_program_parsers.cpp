/*
 * Defines the members of three parser wrappers by macro: a binary parser built on the binary
 * reader wrapper, a text parser built on the text parser wrapper, and an executable-program
 * variant of the latter. Each block expands its interface's operation list into forwarders that go
 * through that level's own pointer, then defines the state and copy steps on that level's private
 * part. The same lists produce the declarations in the header, so the two stay in step when a list
 * changes.
 */
#include "vek_common/language/vek_w_program_parsers.h"

namespace vek {

// The second argument must name the direct base of the class, and it differs from block to block:
// WBinaryReader here, WTextParser for the text parser and WProgramTextParser for the executable
// one. The reader's operations are therefore not forwarded again in this block; they come from
// WBinaryReader. The steps dereference m_interfaceProgramBinaryParser to reach the private part,
// so that pointer has to be set before any of them runs.
VEK_DEFINE_WRAPPER_CLASS(WProgramBinaryParser, WBinaryReader, IProgramBinaryParser, ProgramBinaryParser,
                         interfaceProgramBinaryParser)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                 \
    VEK_DEFINE_WRAPPER_FORWARDER(WProgramBinaryParser, IProgramBinaryParser, m_interfaceProgramBinaryParser, \
                                 p_ret, p_name, p_params, p_args, p_qual)
VEK_I_PROGRAM_BINARY_PARSER_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WProgramBinaryParser, m_interfaceProgramBinaryParser->getProgramBinaryParserReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WProgramBinaryParser, m_interfaceProgramBinaryParser->getProgramBinaryParserReserved())

VEK_DEFINE_WRAPPER_CLASS(WProgramTextParser, WTextParser, IProgramTextParser, ProgramTextParser,
                         interfaceProgramTextParser)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                           \
    VEK_DEFINE_WRAPPER_FORWARDER(WProgramTextParser, IProgramTextParser, m_interfaceProgramTextParser, \
                                 p_ret, p_name, p_params, p_args, p_qual)
VEK_I_PROGRAM_TEXT_PARSER_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WProgramTextParser, m_interfaceProgramTextParser->getProgramTextParserReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WProgramTextParser, m_interfaceProgramTextParser->getProgramTextParserReserved())

VEK_DEFINE_WRAPPER_CLASS(WExecutableProgramTextParser, WProgramTextParser, IExecutableProgramTextParser,
                         ExecutableProgramTextParser, interfaceExecutableProgramTextParser)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                 \
    VEK_DEFINE_WRAPPER_FORWARDER(WExecutableProgramTextParser, IExecutableProgramTextParser, \
                                 m_interfaceExecutableProgramTextParser, p_ret, p_name, p_params, p_args, p_qual)
VEK_I_EXECUTABLE_PROGRAM_TEXT_PARSER_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WExecutableProgramTextParser,
                               m_interfaceExecutableProgramTextParser->getExecutableProgramTextParserReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WExecutableProgramTextParser,
                             m_interfaceExecutableProgramTextParser->getExecutableProgramTextParserReserved())

}  // namespace vek
