// The common base of the text writers.
#ifndef VEK_COMMON_IO_VEK_I_TEXT_WRITER_H
#define VEK_COMMON_IO_VEK_I_TEXT_WRITER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/io/vek_i_writer.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"

// The operations of ITextWriter, in order (vek_operation_lists.h).
#define VEK_I_TEXT_WRITER_OPERATIONS(X)                                                             \
    X(TextWriterReserved*, getTextWriterReserved, (), (), )

namespace vek {

// Comes ahead of the interface because getTextWriterReserved returns a pointer to it; the
// wrapper's copy step calls copy_This on this part.
VEK_DECLARE_PRIVATE_PART(TextWriterReserved, TextWriter, CopyablePartSteps)

class ITextWriter : public virtual IWriter {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_TEXT_WRITER_CLASS_GUID; }

    // WTextWriter makes its forwarders from this same list, so a new operation is added to the
    // list, not here.
    VEK_I_TEXT_WRITER_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

// Stands outside namespace vek because the primary template is global, and a specialization has to
// be declared in a namespace that encloses it.
template <>
inline vek::ITextWriter* vek_createObject<vek::ITextWriter>()
{
    return vek_createCoreObjectFromSlot<vek::ITextWriter>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_TEXT_WRITER, "TextWriter");
}

#endif
