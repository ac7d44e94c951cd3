// An input stream and an output stream used as one object.
#ifndef VEK_COMMON_IO_VEK_I_IO_STREAM_H
#define VEK_COMMON_IO_VEK_I_IO_STREAM_H

#include "vek_common/base/vek_types.h"
#include "vek_common/io/vek_i_input_stream.h"
#include "vek_common/io/vek_i_output_stream.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/text/vek_string.h"

#include <cstddef>
#include <cstdint>

namespace vek {

class IOStreamReserved;

// Reads go to the input half, writes to the output half; each operation
// fails (0 or false) when its half is missing. The halves keep their own
// positions unless they share one underlying stream.
class IIOStream : public virtual IObject {
public:
    virtual size_t read(void* p_destination, size_t p_size) = 0;
    virtual bool_t readString(String& p_text, size_t p_characterCount) = 0;
    virtual bool_t readLine(String& p_line) = 0;
    virtual size_t write(const void* p_source, size_t p_size) = 0;
    virtual bool_t writeString(const String& p_text) = 0;
    virtual bool_t writeLine(const String& p_line) = 0;
    // The input half's, else the output half's, else 0.
    virtual size_t getPosition() = 0;
    // True when every seek made succeeded; the output half is not moved
    // when the input half refuses.
    virtual bool_t seek(int64_t p_offset, uint32_t p_origin) = 0;
    virtual bool_t isOpen() = 0;
    virtual bool_t flush() = 0;
    // The halves, without a reference added.
    virtual IInputStream* getInputStream() = 0;
    virtual IOutputStream* getOutputStream() = 0;
    virtual IOStreamReserved* getIOStreamReserved() = 0;
};

}  // namespace vek

// An input/output stream of the core module without halves.
template <>
inline vek::IIOStream* vek_createObject<vek::IIOStream>()
{
    return vek_createCoreObjectFromSlot<vek::IIOStream>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_IO_STREAM, "IOStream");
}

#endif
