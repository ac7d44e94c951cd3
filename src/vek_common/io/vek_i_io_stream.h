// An input stream and an output stream used as one object.
#ifndef VEK_COMMON_IO_VEK_I_IO_STREAM_H
#define VEK_COMMON_IO_VEK_I_IO_STREAM_H

#include "vek_common/base/vek_types.h"
#include "vek_common/io/vek_i_input_stream.h"
#include "vek_common/io/vek_i_output_stream.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/text/vek_string.h"

#include <cstddef>
#include <cstdint>

// The operations of IIOStream, in order (vek_operation_lists.h).
#define VEK_I_IO_STREAM_OPERATIONS(X)                                                                  \
    X(size_t, read, (void* p_destination, size_t p_size), (p_destination, p_size), )                   \
    X(bool_t, readString, (String& p_text, size_t p_characterCount), (p_text, p_characterCount), )     \
    X(bool_t, readLine, (String& p_line), (p_line), )                                                  \
    X(size_t, write, (const void* p_source, size_t p_size), (p_source, p_size), )                      \
    X(bool_t, writeString, (const String& p_text), (p_text), )                                         \
    X(bool_t, writeLine, (const String& p_line), (p_line), )                                           \
    /* The input half's, else the output half's, else 0. */                                            \
    X(size_t, getPosition, (), (), )                                                                   \
    /* True when every seek made succeeded; the output half is not moved                               \
       when the input half refuses. */                                                                 \
    X(bool_t, seek, (int64_t p_offset, uint32_t p_origin), (p_offset, p_origin), )                     \
    X(bool_t, isOpen, (), (), )                                                                        \
    X(bool_t, flush, (), (), )                                                                         \
    /* The halves, without a reference added. */                                                       \
    X(IInputStream*, getInputStream, (), (), )                                                         \
    X(IOutputStream*, getOutputStream, (), (), )                                                       \
    X(IOStreamReserved*, getIOStreamReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(IOStreamReserved, IOStream, StatePartSteps)

// Reads go to the input half, writes to the output half; each operation
// fails (0 or false) when its half is missing. The halves keep their own
// positions unless they share one underlying stream.
class IIOStream : public virtual IObject {
public:
    VEK_I_IO_STREAM_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

// An input/output stream of the core module without halves.
template <>
inline vek::IIOStream* vek_createObject<vek::IIOStream>()
{
    return vek_createCoreObjectFromSlot<vek::IIOStream>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_IO_STREAM, "IOStream");
}

#endif
