// Read side of the byte streams.
#ifndef VEK_COMMON_IO_VEK_I_INPUT_STREAM_H
#define VEK_COMMON_IO_VEK_I_INPUT_STREAM_H

#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/text/vek_string.h"

#include <cstddef>
#include <cstdint>

// The byte operations of IInputStream, which the file and memory input
// streams declare again (vek_operation_lists.h).
#define VEK_I_INPUT_STREAM_BYTE_OPERATIONS(X)                                                          \
    /* Copies up to p_size bytes from the position and moves past them; a                              \
       null destination skips them. A size of 0 asks for 0xFFFFFFFF bytes.                            \
       Returns the number of bytes consumed. */                                                        \
    X(size_t, read, (void* p_destination, size_t p_size), (p_destination, p_size), )                   \
    /* Appends p_characterCount whole characters (0: all that is left) and                             \
       moves exactly past them; false when nothing could be read. */                                   \
    X(bool_t, readString, (String& p_text, size_t p_characterCount), (p_text, p_characterCount), )

#define VEK_I_INPUT_STREAM_POSITION_OPERATIONS(X)                                                      \
    X(size_t, getPosition, (), (), )                                                                   \
    /* Never moves past the end of the data. */                                                        \
    X(bool_t, seek, (int64_t p_offset, uint32_t p_origin), (p_offset, p_origin), )                     \
    /* Whether the stream has its underlying memory or file stream. */                                 \
    X(bool_t, isOpen, (), (), )

// The operations of IInputStream, in order.
#define VEK_I_INPUT_STREAM_OPERATIONS(X)                                                               \
    VEK_I_INPUT_STREAM_BYTE_OPERATIONS(X)                                                              \
    /* Appends the next line with its "\n"; a last line without one is                                 \
       appended too, but that call answers false. */                                                   \
    X(bool_t, readLine, (String& p_line), (p_line), )                                                  \
    VEK_I_INPUT_STREAM_POSITION_OPERATIONS(X)                                                          \
    X(InputStreamReserved*, getInputStreamReserved, (), (), )

// The operations of IInputStream that a derived input stream declares again,
// in order: all but readLine and the accessor.
#define VEK_I_INPUT_STREAM_REDECLARED_OPERATIONS(X)                                                    \
    VEK_I_INPUT_STREAM_BYTE_OPERATIONS(X)                                                              \
    VEK_I_INPUT_STREAM_POSITION_OPERATIONS(X)

namespace vek {

class InputStreamReserved;

// Positions and counts are bytes. Seek origins: 0 from the start, 1 from the
// current position, 2 from the end of the data; any other origin keeps the
// position. Text is UTF-8, counted in characters by their lead bytes.
// Failures are reported by the result only.
class IInputStream : public virtual IObject {
public:
    VEK_I_INPUT_STREAM_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

// A null input stream of the core module (reads nothing).
template <>
inline vek::IInputStream* vek_createObject<vek::IInputStream>()
{
    return vek_createCoreObjectFromSlot<vek::IInputStream>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_INPUT_STREAM, "InputStream");
}

#endif
