#include "vek_common/documents/vek_w_xml_writer.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WXmlWriter, WTextWriter, IXmlWriter, XmlWriter, interfaceXmlWriter)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                  \
    VEK_DEFINE_WRAPPER_FORWARDER(WXmlWriter, IXmlWriter, m_interfaceXmlWriter, p_ret, p_name, \
                                 p_params, p_args, p_qual)
VEK_I_XML_WRITER_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WXmlWriter, m_interfaceXmlWriter->getXmlWriterReserved())
VEK_DEFINE_WRAPPER_IMPLEMENTATION_COPY_STEP(WXmlWriter, m_interfaceXmlWriter->getXmlWriterReserved())

}  // namespace vek
