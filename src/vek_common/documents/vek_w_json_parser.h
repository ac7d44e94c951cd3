// The public wrapper of IJsonParser.
#ifndef VEK_COMMON_DOCUMENTS_VEK_W_JSON_PARSER_H
#define VEK_COMMON_DOCUMENTS_VEK_W_JSON_PARSER_H

#include "vek_common/documents/vek_i_json_parser.h"
#include "vek_common/io/vek_parser_wrapper_members.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/parsing/vek_w_text_parser.h"

namespace vek {

class WJsonParser : public WTextParser, public virtual IJsonParser {
    VEK_WRAPPER_CLASS(WJsonParser, IJsonParser, JsonParser)

    VEK_I_JSON_PARSER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_IMPLEMENTATION_COPY_STEP
};

}  // namespace vek

#endif
