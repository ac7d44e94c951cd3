#include "vek_common/documents/vek_w_xml_parser.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WXmlParser, WTextParser, IXmlParser, XmlParser, interfaceXmlParser)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                  \
    VEK_DEFINE_WRAPPER_FORWARDER(WXmlParser, IXmlParser, m_interfaceXmlParser, p_ret, p_name, \
                                 p_params, p_args, p_qual)
VEK_I_XML_PARSER_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WXmlParser, m_interfaceXmlParser->getXmlParserReserved())
VEK_DEFINE_WRAPPER_IMPLEMENTATION_COPY_STEP(WXmlParser, m_interfaceXmlParser->getXmlParserReserved())

}  // namespace vek
