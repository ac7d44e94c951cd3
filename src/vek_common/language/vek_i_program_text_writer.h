// A text writer under the language module's own class identity;
// writes as the core text writer does.
#ifndef VEK_COMMON_LANGUAGE_VEK_I_PROGRAM_TEXT_WRITER_H
#define VEK_COMMON_LANGUAGE_VEK_I_PROGRAM_TEXT_WRITER_H

#include "vek_common/guids/vek_class_guids_language.h"
#include "vek_common/io/vek_i_text_writer.h"
#include "vek_common/object/vek_create_registered_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"

// The operations of IProgramTextWriter after those of ITextWriter.
#define VEK_I_PROGRAM_TEXT_WRITER_OPERATIONS(X) \
    X(ProgramTextWriterReserved*, getProgramTextWriterReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(ProgramTextWriterReserved, ProgramTextWriter, CopyablePartSteps)

class IProgramTextWriter : public virtual ITextWriter {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_PROGRAM_TEXT_WRITER_CLASS_GUID; }

    VEK_I_PROGRAM_TEXT_WRITER_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

VEK_DEFINE_CREATE_REGISTERED_OBJECT(IProgramTextWriter)

#endif
