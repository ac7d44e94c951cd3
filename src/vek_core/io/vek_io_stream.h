// The base of the input/output streams: forwards to an input half and an
// output half.
#ifndef VEK_CORE_IO_VEK_IO_STREAM_H
#define VEK_CORE_IO_VEK_IO_STREAM_H

#include "vek_common/base/vek_types.h"
#include "vek_common/io/vek_i_input_stream.h"
#include "vek_common/io/vek_i_io_stream.h"
#include "vek_common/io/vek_i_output_stream.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/object/vek_object.h"
#include "vek_core/object/vek_object_class.h"

namespace vek {

class IOStream;

class IOStreamCoreReserved final : public StateObjectPartReserved<IOStream, IOStreamReserved> {
public:
    using StateObjectPartReserved::StateObjectPartReserved;
};

// Made on its own it has no halves and does nothing. Its identity is
// Object's; copying and cloning never carry the halves.
class IOStream : public Object, public virtual IIOStream {
public:
    IOStream();
    ~IOStream() override;

    size_t read(void* p_destination, size_t p_size) override;
    bool_t readString(String& p_text, size_t p_characterCount) override;
    bool_t readLine(String& p_line) override;
    size_t write(const void* p_source, size_t p_size) override;
    bool_t writeString(const String& p_text) override;
    bool_t writeLine(const String& p_line) override;
    size_t getPosition() override;
    // The input half first; the output half only when that succeeded.
    bool_t seek(int64_t p_offset, uint32_t p_origin) override;
    bool_t isOpen() override;
    // The output half's flush; false without one.
    bool_t flush() override;
    IInputStream* getInputStream() override;
    IOutputStream* getOutputStream() override;
    IOStreamReserved* getIOStreamReserved() override;

    // The two halves start null; release gives up their references.
    void init_Backwards();
    void release_Backwards();

protected:
    // One reference held on each; null when absent.
    IInputStream* m_inputStream;
    IOutputStream* m_outputStream;

private:
    IOStreamReserved* m_ioStreamReserved;
};

}  // namespace vek

#endif
