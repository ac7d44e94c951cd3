// A binary writer under the language module's own class identity;
// writes as the core binary writer does.
#ifndef VEK_COMMON_LANGUAGE_VEK_I_PROGRAM_BINARY_WRITER_H
#define VEK_COMMON_LANGUAGE_VEK_I_PROGRAM_BINARY_WRITER_H

#include "vek_common/guids/vek_class_guids_language.h"
#include "vek_common/io/vek_i_binary_writer.h"
#include "vek_common/object/vek_create_registered_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"

// The operations of IProgramBinaryWriter after those of IBinaryWriter.
#define VEK_I_PROGRAM_BINARY_WRITER_OPERATIONS(X) \
    X(ProgramBinaryWriterReserved*, getProgramBinaryWriterReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(ProgramBinaryWriterReserved, ProgramBinaryWriter, CopyablePartSteps)

class IProgramBinaryWriter : public virtual IBinaryWriter {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_PROGRAM_BINARY_WRITER_CLASS_GUID; }

    VEK_I_PROGRAM_BINARY_WRITER_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

VEK_DEFINE_CREATE_REGISTERED_OBJECT(IProgramBinaryWriter)

#endif
