/*
 * Defines WTextParser's forwarders to m_interfaceTextParser from the operation list that also
 * declares them. The list covers the parser's own operations and holds none for the input bytes,
 * such as setData, which belong to the reader.
 */
#include "vek_common/parsing/vek_w_text_parser.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WTextParser, WReader, ITextParser, TextParser, interfaceTextParser)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                     \
    VEK_DEFINE_WRAPPER_FORWARDER(WTextParser, ITextParser, m_interfaceTextParser, p_ret, p_name, \
                                 p_params, p_args, p_qual)
VEK_I_TEXT_PARSER_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WTextParser, m_interfaceTextParser->getTextParserReserved())
VEK_DEFINE_WRAPPER_IMPLEMENTATION_COPY_STEP(WTextParser, m_interfaceTextParser->getTextParserReserved())

}  // namespace vek
