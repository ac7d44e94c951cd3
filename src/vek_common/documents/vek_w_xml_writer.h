// The public wrapper of IXmlWriter.
#ifndef VEK_COMMON_DOCUMENTS_VEK_W_XML_WRITER_H
#define VEK_COMMON_DOCUMENTS_VEK_W_XML_WRITER_H

#include "vek_common/documents/vek_i_xml_writer.h"
#include "vek_common/io/vek_parser_wrapper_members.h"
#include "vek_common/io/vek_w_text_writer.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

class WXmlWriter : public WTextWriter, public virtual IXmlWriter {
    VEK_WRAPPER_CLASS(WXmlWriter, IXmlWriter, XmlWriter)

    VEK_I_XML_WRITER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_IMPLEMENTATION_COPY_STEP
};

}  // namespace vek

#endif
