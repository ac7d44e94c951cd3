// Reads configuration text of "[section]" headers, "key = value" pairs and
// "#" comments into sections of pairs.
#ifndef VEK_COMMON_CONFIG_VEK_I_CONFIG_PARSER_H
#define VEK_COMMON_CONFIG_VEK_I_CONFIG_PARSER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/parsing/vek_i_text_parser.h"

// The operations of IConfigParser, in order (vek_operation_lists.h).
#define VEK_I_CONFIG_PARSER_OPERATIONS(X)                                                           \
    /* In file order; sections of the same name are all kept. */                                    \
    X(const List<ConfigSection*>&, getSections, (), (), const)                                      \
    X(ConfigParserReserved*, getConfigParserReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(ConfigParserReserved, ConfigParser, CopyablePartSteps)

class ConfigSection;

// Use: setData (the text), initialize, parse, then getSections and each
// section's pairs; deinitialize or release when done. The parser holds one
// reference on each section; a caller that keeps a section longer adds its
// own.
class IConfigParser : public virtual ITextParser {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_CONFIG_PARSER_CLASS_GUID; }

    VEK_I_CONFIG_PARSER_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IConfigParser* vek_createObject<vek::IConfigParser>()
{
    return vek_createCoreObjectFromSlot<vek::IConfigParser>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_CONFIG_PARSER, "ConfigParser");
}

#endif
