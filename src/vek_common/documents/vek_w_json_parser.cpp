#include "vek_common/documents/vek_w_json_parser.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WJsonParser, WTextParser, IJsonParser, JsonParser, interfaceJsonParser)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                     \
    VEK_DEFINE_WRAPPER_FORWARDER(WJsonParser, IJsonParser, m_interfaceJsonParser, p_ret, p_name, \
                                 p_params, p_args, p_qual)
VEK_I_JSON_PARSER_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WJsonParser, m_interfaceJsonParser->getJsonParserReserved())
VEK_DEFINE_WRAPPER_IMPLEMENTATION_COPY_STEP(WJsonParser, m_interfaceJsonParser->getJsonParserReserved())

}  // namespace vek
