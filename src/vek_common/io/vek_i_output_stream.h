// Write side of the byte streams.
#ifndef VEK_COMMON_IO_VEK_I_OUTPUT_STREAM_H
#define VEK_COMMON_IO_VEK_I_OUTPUT_STREAM_H

#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/text/vek_string.h"

#include <cstddef>
#include <cstdint>

namespace vek {

class OutputStreamReserved;

// Positions, seek origins and results as for IInputStream.
class IOutputStream : public virtual IObject {
public:
    // Copies the bytes at the position and moves past them; returns how many
    // were written (0 for a null source or a size of 0).
    virtual size_t write(const void* p_source, size_t p_size) = 0;
    // The text's bytes without the terminating NUL; false unless all of them
    // were written (so always for the empty text).
    virtual bool_t writeString(const String& p_text) = 0;
    // The line, then "\n"; nothing more when the line could not be written.
    virtual bool_t writeLine(const String& p_line) = 0;
    virtual size_t getPosition() = 0;
    virtual bool_t seek(int64_t p_offset, uint32_t p_origin) = 0;
    virtual bool_t isOpen() = 0;
    // Hands buffered bytes on to the underlying data; false when they, or
    // bytes handed on earlier, could not be stored.
    virtual bool_t flush() = 0;
    virtual OutputStreamReserved* getOutputStreamReserved() = 0;
};

}  // namespace vek

// A null output stream of the core module (writes nothing).
template <>
inline vek::IOutputStream* vek_createObject<vek::IOutputStream>()
{
    return vek_createCoreObjectFromSlot<vek::IOutputStream>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_OUTPUT_STREAM, "OutputStream");
}

#endif
