/*
 * Defines the ANSI C parser's wrapper by macros: one forwarder for each entry of the operation
 * list, going through m_interfaceAnsiCParser, then the state and copy steps, which use the
 * reserved part obtained from that same interface.
 */
#include "vek_common/language/vek_w_ansi_c_parser.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WAnsiCParser, WExecutableProgramTextParser, IAnsiCParser, AnsiCParser, interfaceAnsiCParser)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                    \
    VEK_DEFINE_WRAPPER_FORWARDER(WAnsiCParser, IAnsiCParser, m_interfaceAnsiCParser, p_ret, p_name, p_params, \
                                 p_args, p_qual)
VEK_I_ANSI_C_PARSER_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WAnsiCParser, m_interfaceAnsiCParser->getAnsiCParserReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WAnsiCParser, m_interfaceAnsiCParser->getAnsiCParserReserved())

}  // namespace vek
