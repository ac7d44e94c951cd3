// The base of the output streams; made on its own it is a null stream.
#ifndef VEK_CORE_IO_VEK_OUTPUT_STREAM_H
#define VEK_CORE_IO_VEK_OUTPUT_STREAM_H

#include "vek_common/base/vek_types.h"
#include "vek_common/io/vek_i_output_stream.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/object/vek_object.h"
#include "vek_core/object/vek_object_class.h"

namespace vek {

class OutputStream;

class OutputStreamReserved : public ObjectPartReserved<OutputStream> {
public:
    using ObjectPartReserved::ObjectPartReserved;
};

// Writes nothing and reports failure; writeLine is built on writeString and
// serves every derived stream. Its identity is Object's.
class OutputStream : public Object, public virtual IOutputStream {
public:
    OutputStream();
    ~OutputStream() override;

    size_t write(const void* p_source, size_t p_size) override;
    bool_t writeString(const String& p_text) override;
    bool_t writeLine(const String& p_line) override;
    size_t getPosition() override;
    bool_t seek(int64_t p_offset, uint32_t p_origin) override;
    bool_t isOpen() override;
    // Nothing to flush: false, as for every other operation of the null stream.
    bool_t flush() override;
    OutputStreamReserved* getOutputStreamReserved() override;

private:
    OutputStreamReserved* m_outputStreamReserved;
};

}  // namespace vek

#endif
