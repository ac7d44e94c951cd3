// The public wrapper of IConfigParser.
#ifndef VEK_COMMON_CONFIG_VEK_W_CONFIG_PARSER_H
#define VEK_COMMON_CONFIG_VEK_W_CONFIG_PARSER_H

#include "vek_common/config/vek_i_config_parser.h"
#include "vek_common/io/vek_parser_wrapper_members.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/parsing/vek_w_text_parser.h"

namespace vek {

// Wraps a config parser on top of the text parser wrapper. Its overrides expand from the same list
// as the interface's pure operations, so a new list entry needs no edit here.
class WConfigParser : public WTextParser, public virtual IConfigParser {
    VEK_WRAPPER_CLASS(WConfigParser, IConfigParser, ConfigParser)

    VEK_I_CONFIG_PARSER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_IMPLEMENTATION_COPY_STEP
};

}  // namespace vek

#endif
