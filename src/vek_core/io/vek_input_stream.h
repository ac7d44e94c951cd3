// The base of the input streams; made on its own it is a null stream.
#ifndef VEK_CORE_IO_VEK_INPUT_STREAM_H
#define VEK_CORE_IO_VEK_INPUT_STREAM_H

#include "vek_common/base/vek_types.h"
#include "vek_common/io/vek_i_input_stream.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/object/vek_object.h"
#include "vek_core/object/vek_object_class.h"

namespace vek {

class InputStream;

class InputStreamReserved : public ObjectPartReserved<InputStream> {
public:
    using ObjectPartReserved::ObjectPartReserved;
};

// Reads nothing and reports failure; readLine is built on readString and
// seek and serves every derived stream. Its identity is Object's.
class InputStream : public Object, public virtual IInputStream {
public:
    InputStream();
    ~InputStream() override;

    size_t read(void* p_destination, size_t p_size) override;
    bool_t readString(String& p_text, size_t p_characterCount) override;
    // Asks readString for 1, 2, 4, ... characters until a "\n" turns up,
    // then steps back over what was read after it.
    bool_t readLine(String& p_line) override;
    size_t getPosition() override;
    bool_t seek(int64_t p_offset, uint32_t p_origin) override;
    bool_t isOpen() override;
    InputStreamReserved* getInputStreamReserved() override;

private:
    InputStreamReserved* m_inputStreamReserved;
};

}  // namespace vek

#endif
