// Reads configuration text of "[section]" headers, "key = value" pairs and
// "#" comments into sections of pairs.
#ifndef VEK_COMMON_CONFIG_VEK_I_CONFIG_PARSER_H
#define VEK_COMMON_CONFIG_VEK_I_CONFIG_PARSER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/parsing/vek_i_text_parser.h"

namespace vek {

class ConfigParserReserved;
class ConfigSection;

// Use: setData (the text), initialize, parse, then getSections and each
// section's pairs; deinitialize or release when done. The parser holds one
// reference on each section; a caller that keeps a section longer adds its
// own.
class IConfigParser : public virtual ITextParser {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_CONFIG_PARSER_CLASS_GUID; }

    // In file order; sections of the same name are all kept.
    virtual const List<ConfigSection*>& getSections() const = 0;
    virtual ConfigParserReserved* getConfigParserReserved() = 0;
};

}  // namespace vek

template <>
inline vek::IConfigParser* vek_createObject<vek::IConfigParser>()
{
    return vek_createCoreObjectFromSlot<vek::IConfigParser>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_CONFIG_PARSER, "ConfigParser");
}

#endif
