// Reads the framework's JSON text into a tree of JsonElement nodes.
#ifndef VEK_COMMON_DOCUMENTS_VEK_I_JSON_PARSER_H
#define VEK_COMMON_DOCUMENTS_VEK_I_JSON_PARSER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/parsing/vek_i_text_parser.h"

// The operations of IJsonParser, in order (vek_operation_lists.h).
#define VEK_I_JSON_PARSER_OPERATIONS(X)                                                             \
    /* The root of the last parse, or null; no reference is added. */                               \
    X(JsonElement*, getRootElement, (), (), )                                                       \
    X(JsonParserReserved*, getJsonParserReserved, (), (), )

namespace vek {

class JsonElement;

VEK_DECLARE_PRIVATE_PART(JsonParserReserved, JsonParser, CopyablePartSteps)

// parse (of ITextParser) builds a new tree from the input bytes; the tree
// holds views into them, so the input must stay alive and unchanged while
// the tree is used.
class IJsonParser : public virtual ITextParser {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_JSON_PARSER_CLASS_GUID; }

    VEK_I_JSON_PARSER_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IJsonParser* vek_createObject<vek::IJsonParser>()
{
    return vek_createCoreObjectFromSlot<vek::IJsonParser>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_JSON_PARSER, "JsonParser");
}

#endif
