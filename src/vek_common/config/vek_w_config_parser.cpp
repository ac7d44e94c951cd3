/*
 * Defines WConfigParser by expanding IConfigParser's operation list into forwarders to
 * m_interfaceConfigParser.
 */
#include "vek_common/config/vek_w_config_parser.h"

namespace vek {

// Only IConfigParser's own operations are expanded below; the text parser ones are left to the
// WTextParser base.
VEK_DEFINE_WRAPPER_CLASS(WConfigParser, WTextParser, IConfigParser, ConfigParser, interfaceConfigParser)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                           \
    VEK_DEFINE_WRAPPER_FORWARDER(WConfigParser, IConfigParser, m_interfaceConfigParser, p_ret, p_name, \
                                 p_params, p_args, p_qual)
VEK_I_CONFIG_PARSER_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WConfigParser, m_interfaceConfigParser->getConfigParserReserved())
VEK_DEFINE_WRAPPER_IMPLEMENTATION_COPY_STEP(WConfigParser, m_interfaceConfigParser->getConfigParserReserved())

}  // namespace vek
