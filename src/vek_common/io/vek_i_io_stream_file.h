// Reading and writing one file with one shared position.
#ifndef VEK_COMMON_IO_VEK_I_IO_STREAM_FILE_H
#define VEK_COMMON_IO_VEK_I_IO_STREAM_FILE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/io/vek_i_file_stream.h"
#include "vek_common/io/vek_i_io_stream.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/text/vek_string.h"

// The operations of IIOStreamFile after IIOStream's, in order
// (vek_operation_lists.h).
#define VEK_I_IO_STREAM_FILE_OPERATIONS(X)                                                             \
    /* Opens a file stream for reading and writing (p_truncate empties the                             \
       file) and builds the two halves on it; false, keeping nothing, when                             \
       that open fails or the object has a file stream already. */                                     \
    X(bool_t, open, (const String& p_path, bool_t p_truncate), (p_path, p_truncate), )                 \
    /* Works through the given file stream (required; a reference is held). */                         \
    X(void, setFileStream, (IFileStream* p_fileStream), (p_fileStream), )                              \
    X(IOStreamFileReserved*, getIOStreamFileReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(IOStreamFileReserved, IOStreamFile, StatePartSteps)

// Both halves go through one file stream, so they share its position.
class IIOStreamFile : public virtual IIOStream {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_IO_STREAM_FILE_CLASS_GUID; }

    VEK_I_IO_STREAM_FILE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IIOStreamFile* vek_createObject<vek::IIOStreamFile>()
{
    return vek_createCoreObjectFromSlot<vek::IIOStreamFile>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_IO_STREAM_FILE, "IOStreamFile");
}

#endif
