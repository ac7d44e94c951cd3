// Read side of the byte streams.
#ifndef VEK_COMMON_IO_VEK_I_INPUT_STREAM_H
#define VEK_COMMON_IO_VEK_I_INPUT_STREAM_H

#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/text/vek_string.h"

#include <cstddef>
#include <cstdint>

namespace vek {

class InputStreamReserved;

// Positions and counts are bytes. Seek origins: 0 from the start, 1 from the
// current position, 2 from the end of the data; any other origin keeps the
// position. Text is UTF-8, counted in characters by their lead bytes.
// Failures are reported by the result only.
class IInputStream : public virtual IObject {
public:
    // Copies up to p_size bytes from the position and moves past them; a
    // null destination skips them. A size of 0 asks for 0xFFFFFFFF bytes.
    // Returns the number of bytes consumed.
    virtual size_t read(void* p_destination, size_t p_size) = 0;
    // Appends p_characterCount whole characters (0: all that is left) and
    // moves exactly past them; false when nothing could be read.
    virtual bool_t readString(String& p_text, size_t p_characterCount) = 0;
    // Appends the next line with its "\n"; a last line without one is
    // appended too, but that call answers false.
    virtual bool_t readLine(String& p_line) = 0;
    virtual size_t getPosition() = 0;
    // Never moves past the end of the data.
    virtual bool_t seek(int64_t p_offset, uint32_t p_origin) = 0;
    // Whether the stream has its underlying memory or file stream.
    virtual bool_t isOpen() = 0;
    virtual InputStreamReserved* getInputStreamReserved() = 0;
};

}  // namespace vek

// A null input stream of the core module (reads nothing).
template <>
inline vek::IInputStream* vek_createObject<vek::IInputStream>()
{
    return vek_createCoreObjectFromSlot<vek::IInputStream>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_INPUT_STREAM, "InputStream");
}

#endif
