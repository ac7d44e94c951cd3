// Reads UTF-8 XML text into a tree of XmlElement nodes.
#ifndef VEK_COMMON_DOCUMENTS_VEK_I_XML_PARSER_H
#define VEK_COMMON_DOCUMENTS_VEK_I_XML_PARSER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/parsing/vek_i_text_parser.h"

// The operations of IXmlParser, in order (vek_operation_lists.h).
#define VEK_I_XML_PARSER_OPERATIONS(X)                                                              \
    /* The nameless root of the last parse (the top-level elements are its                          \
       children), or null; no reference is added. */                                                \
    X(XmlElement*, getRootElement, (), (), )                                                        \
    X(XmlParserReserved*, getXmlParserReserved, (), (), )

namespace vek {

class XmlElement;

VEK_DECLARE_PRIVATE_PART(XmlParserReserved, XmlParser, CopyablePartSteps)

// parse (of ITextParser) builds a new tree from the input bytes; the tree
// holds views into them, so the input must stay alive and unchanged while
// the tree is used.
class IXmlParser : public virtual ITextParser {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_XML_PARSER_CLASS_GUID; }

    VEK_I_XML_PARSER_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IXmlParser* vek_createObject<vek::IXmlParser>()
{
    return vek_createCoreObjectFromSlot<vek::IXmlParser>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_XML_PARSER, "XmlParser");
}

#endif
