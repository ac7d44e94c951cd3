// Write side of the byte streams.
#ifndef VEK_COMMON_IO_VEK_I_OUTPUT_STREAM_H
#define VEK_COMMON_IO_VEK_I_OUTPUT_STREAM_H

#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/text/vek_string.h"

#include <cstddef>
#include <cstdint>

// The byte operations of IOutputStream, which the file and memory output
// streams declare again (vek_operation_lists.h).
#define VEK_I_OUTPUT_STREAM_BYTE_OPERATIONS(X)                                                         \
    /* Copies the bytes at the position and moves past them; returns how many                          \
       were written (0 for a null source or a size of 0). */                                           \
    X(size_t, write, (const void* p_source, size_t p_size), (p_source, p_size), )                      \
    /* The text's bytes without the terminating NUL; false unless all of them                          \
       were written (so always for the empty text). */                                                 \
    X(bool_t, writeString, (const String& p_text), (p_text), )

#define VEK_I_OUTPUT_STREAM_POSITION_OPERATIONS(X)                                                     \
    X(size_t, getPosition, (), (), )                                                                   \
    X(bool_t, seek, (int64_t p_offset, uint32_t p_origin), (p_offset, p_origin), )                     \
    X(bool_t, isOpen, (), (), )                                                                        \
    /* Hands buffered bytes on to the underlying data; false when they, or                             \
       bytes handed on earlier, could not be stored. */                                                \
    X(bool_t, flush, (), (), )

// The operations of IOutputStream, in order.
#define VEK_I_OUTPUT_STREAM_OPERATIONS(X)                                                              \
    VEK_I_OUTPUT_STREAM_BYTE_OPERATIONS(X)                                                             \
    /* The line, then "\n"; nothing more when the line could not be written. */                        \
    X(bool_t, writeLine, (const String& p_line), (p_line), )                                           \
    VEK_I_OUTPUT_STREAM_POSITION_OPERATIONS(X)                                                         \
    X(OutputStreamReserved*, getOutputStreamReserved, (), (), )

// The operations of IOutputStream that a derived output stream declares
// again, in order: all but writeLine and the accessor.
#define VEK_I_OUTPUT_STREAM_REDECLARED_OPERATIONS(X)                                                   \
    VEK_I_OUTPUT_STREAM_BYTE_OPERATIONS(X)                                                             \
    VEK_I_OUTPUT_STREAM_POSITION_OPERATIONS(X)

namespace vek {

class OutputStreamReserved;

// Positions, seek origins and results as for IInputStream.
class IOutputStream : public virtual IObject {
public:
    VEK_I_OUTPUT_STREAM_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

// A null output stream of the core module (writes nothing).
template <>
inline vek::IOutputStream* vek_createObject<vek::IOutputStream>()
{
    return vek_createCoreObjectFromSlot<vek::IOutputStream>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_OUTPUT_STREAM, "OutputStream");
}

#endif
