// An output stream into a file.
#ifndef VEK_COMMON_IO_VEK_I_OUTPUT_STREAM_FILE_H
#define VEK_COMMON_IO_VEK_I_OUTPUT_STREAM_FILE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/io/vek_i_file_stream.h"
#include "vek_common/io/vek_i_output_stream.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/text/vek_string.h"

// The operations of IOutputStreamFile, in order (vek_operation_lists.h): the
// ones of IOutputStream it implements itself, then its own.
#define VEK_I_OUTPUT_STREAM_FILE_OPERATIONS(X)                                                         \
    VEK_I_OUTPUT_STREAM_REDECLARED_OPERATIONS(X)                                                       \
    /* Creates a file stream and opens the file write only (created or                                 \
       emptied); kept even when its open fails, as for IInputStreamFile. */                            \
    X(bool_t, open, (const String& p_path), (p_path), )                                                \
    /* Writes through the given file stream (required; a reference is held). */                        \
    X(void, setFileStream, (IFileStream* p_fileStream), (p_fileStream), )                              \
    X(OutputStreamFileReserved*, getOutputStreamFileReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(OutputStreamFileReserved, OutputStreamFile, StatePartSteps)

// The file is closed when the last reference to its file stream goes; a
// caller that must know whether every byte reached the file checks flush,
// or gives the stream a file stream of its own and closes that.
class IOutputStreamFile : public virtual IOutputStream {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_OUTPUT_STREAM_FILE_CLASS_GUID; }

    VEK_I_OUTPUT_STREAM_FILE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IOutputStreamFile* vek_createObject<vek::IOutputStreamFile>()
{
    return vek_createCoreObjectFromSlot<vek::IOutputStreamFile>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_OUTPUT_STREAM_FILE,
                                                                "OutputStreamFile");
}

#endif
