// The public wrapper of IXmlParser.
#ifndef VEK_COMMON_DOCUMENTS_VEK_W_XML_PARSER_H
#define VEK_COMMON_DOCUMENTS_VEK_W_XML_PARSER_H

#include "vek_common/documents/vek_i_xml_parser.h"
#include "vek_common/io/vek_parser_wrapper_members.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/parsing/vek_w_text_parser.h"

namespace vek {

class WXmlParser : public WTextParser, public virtual IXmlParser {
    VEK_WRAPPER_CLASS(WXmlParser, IXmlParser, XmlParser)

    VEK_I_XML_PARSER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_IMPLEMENTATION_COPY_STEP
};

}  // namespace vek

#endif
