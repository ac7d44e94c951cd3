/*
 * Defines WLexer's forwarders to m_interfaceLexer by expanding the same operation list that
 * declares them in the class, which keeps declarations and definitions in step when the list
 * changes.
 */
#include "vek_common/parsing/vek_w_lexer.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WLexer, WObject, ILexer, Lexer, interfaceLexer)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                \
    VEK_DEFINE_WRAPPER_FORWARDER(WLexer, ILexer, m_interfaceLexer, p_ret, p_name, p_params, p_args, p_qual)
VEK_I_LEXER_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WLexer, m_interfaceLexer->getLexerReserved())
VEK_DEFINE_WRAPPER_IMPLEMENTATION_COPY_STEP(WLexer, m_interfaceLexer->getLexerReserved())

}  // namespace vek
