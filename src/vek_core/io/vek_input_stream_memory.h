// An input stream over a byte array, through a MemoryStream.
#ifndef VEK_CORE_IO_VEK_INPUT_STREAM_MEMORY_H
#define VEK_CORE_IO_VEK_INPUT_STREAM_MEMORY_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/io/vek_i_input_stream_memory.h"
#include "vek_common/io/vek_i_memory_stream.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/io/vek_input_stream.h"
#include "vek_core/object/vek_object_class.h"

namespace vek {

class InputStreamMemory;

class InputStreamMemoryCoreReserved final
    : public StateObjectPartReserved<InputStreamMemory, InputStreamMemoryReserved> {
public:
    using StateObjectPartReserved::StateObjectPartReserved;
};

// Without a memory stream every read fails; with one it counts as open.
class InputStreamMemory : public InputStream, public virtual IInputStreamMemory {
public:
    InputStreamMemory();
    ~InputStreamMemory() override;

    VEK_OBJECT_IDENTITY(InputStreamMemory)

    size_t read(void* p_destination, size_t p_size) override;
    bool_t readString(String& p_text, size_t p_characterCount) override;
    size_t getPosition() override;
    bool_t seek(int64_t p_offset, uint32_t p_origin) override;
    bool_t isOpen() override;

    bool_t open(Array<unsigned char>* p_array) override;
    // Replaces a memory stream set before, giving up its reference.
    void setMemoryStream(IMemoryStream* p_memoryStream) override;
    InputStreamMemoryReserved* getInputStreamMemoryReserved() override;

    // No memory stream at first; release gives up its reference.
    void init_Backwards();
    void release_Backwards();

protected:
    // One reference held; null until open or setMemoryStream.
    IMemoryStream* m_memory;

private:
    InputStreamMemoryReserved* m_inputStreamMemoryReserved;
};

}  // namespace vek

#endif
