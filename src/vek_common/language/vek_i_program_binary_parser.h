// A binary reader under the language module's own class identity;
// reads as the core binary reader does.
#ifndef VEK_COMMON_LANGUAGE_VEK_I_PROGRAM_BINARY_PARSER_H
#define VEK_COMMON_LANGUAGE_VEK_I_PROGRAM_BINARY_PARSER_H

#include "vek_common/guids/vek_class_guids_language.h"
#include "vek_common/io/vek_i_binary_reader.h"
#include "vek_common/object/vek_create_registered_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"

// The operations of IProgramBinaryParser after those of IBinaryReader.
#define VEK_I_PROGRAM_BINARY_PARSER_OPERATIONS(X) \
    X(ProgramBinaryParserReserved*, getProgramBinaryParserReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(ProgramBinaryParserReserved, ProgramBinaryParser, CopyablePartSteps)

class IProgramBinaryParser : public virtual IBinaryReader {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_PROGRAM_BINARY_PARSER_CLASS_GUID; }

    VEK_I_PROGRAM_BINARY_PARSER_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

VEK_DEFINE_CREATE_REGISTERED_OBJECT(IProgramBinaryParser)

#endif
