// Reading and writing a file through one block buffer.
#ifndef VEK_COMMON_IO_VEK_I_FILE_STREAM_H
#define VEK_COMMON_IO_VEK_I_FILE_STREAM_H

#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/text/vek_string.h"

#include <cstddef>
#include <cstdint>

// The operations of IFileStream, in order (vek_operation_lists.h).
#define VEK_I_FILE_STREAM_OPERATIONS(X)                                                       \
    /* A relative path is taken under the working directory; backslashes                   \
       become "/". p_truncate empties the file in mode 2. False, with the                  \
       stream closed, when the file cannot be opened as asked or its size                  \
       cannot be read, and when a file is open already. Only regular files                 \
       are opened (character devices also for writing); anything else, a                   \
       named pipe included, fails at once with a log line. */                              \
    X(bool_t, open, (const String& p_path, uint32_t p_mode, bool_t p_truncate),              \
      (p_path, p_mode, p_truncate), )                                                       \
    X(size_t, read, (void* p_destination, size_t p_size), (p_destination, p_size), )         \
    X(bool_t, readString, (String& p_text, size_t p_characterCount), (p_text, p_characterCount), ) \
    X(size_t, write, (const void* p_source, size_t p_size), (p_source, p_size), )            \
    X(bool_t, writeString, (const String& p_text), (p_text), )                               \
    X(uint64_t, getPosition, (), (), )                                                       \
    X(bool_t, seek, (int64_t p_offset, uint32_t p_origin), (p_offset, p_origin), )           \
    /* Hands the buffered bytes to the file; false when they or bytes handed               \
       on earlier were not stored, or when no file is open. */                             \
    X(bool_t, flush, (), (), )                                                               \
    /* Flushes and closes the file; false when either failed, when an earlier              \
       write was lost, or when no file was open. The stream is closed                      \
       afterwards in any case and may be opened again. */                                  \
    X(bool_t, close, (), (), )                                                               \
    /* The file's size as the stream sees it, including buffered writes. */                \
    X(uint64_t, getSize, (), (), )                                                           \
    X(uint32_t, getMode, (), (), )                                                           \
    X(FileStreamReserved*, getFileStreamReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(FileStreamReserved, FileStream, StatePartSteps)

// Stream modes: 0 read only, 1 write only (the file is created or
// truncated), 2 read and write. Read, write, seek and text as for
// IInputStream and IOutputStream; a closed stream, or one of the wrong mode,
// does nothing and reports failure.
//
// Writes are buffered: a write that fails to reach the file makes that call
// count only what was stored, refuses further writes, and makes flush and
// close answer false. Reads never hand out bytes the file did not give.
class IFileStream : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_FILE_STREAM_CLASS_GUID; }

    VEK_I_FILE_STREAM_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IFileStream* vek_createObject<vek::IFileStream>()
{
    return vek_createCoreObjectFromSlot<vek::IFileStream>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_FILE_STREAM, "FileStream");
}

#endif
