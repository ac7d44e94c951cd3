// An input stream over a file.
#ifndef VEK_COMMON_IO_VEK_I_INPUT_STREAM_FILE_H
#define VEK_COMMON_IO_VEK_I_INPUT_STREAM_FILE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/io/vek_i_file_stream.h"
#include "vek_common/io/vek_i_input_stream.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

// The operations of IInputStreamFile, in order (vek_operation_lists.h): the
// ones of IInputStream it implements itself, then its own.
#define VEK_I_INPUT_STREAM_FILE_OPERATIONS(X)                                                          \
    VEK_I_INPUT_STREAM_REDECLARED_OPERATIONS(X)                                                        \
    /* Creates a file stream and opens the file read only. The file stream is                          \
       kept even when its open fails: the stream then counts as open, reads                            \
       nothing and refuses another open; callers discard it. */                                        \
    X(bool_t, open, (const String& p_path), (p_path), )                                                \
    /* The file's size; 0 without a file stream. */                                                    \
    X(uint64_t, getSize, (), (), )                                                                     \
    /* Reads through the given file stream (required; a reference is held). */                         \
    X(void, setFileStream, (IFileStream* p_fileStream), (p_fileStream), )                              \
    X(InputStreamFileReserved*, getInputStreamFileReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(InputStreamFileReserved, InputStreamFile, StatePartSteps)

class IInputStreamFile : public virtual IInputStream {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_INPUT_STREAM_FILE_CLASS_GUID; }

    VEK_I_INPUT_STREAM_FILE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IInputStreamFile* vek_createObject<vek::IInputStreamFile>()
{
    return vek_createCoreObjectFromSlot<vek::IInputStreamFile>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_INPUT_STREAM_FILE,
                                                               "InputStreamFile");
}

#endif
