// An output stream into a byte array, through a MemoryStream.
#ifndef VEK_CORE_IO_VEK_OUTPUT_STREAM_MEMORY_H
#define VEK_CORE_IO_VEK_OUTPUT_STREAM_MEMORY_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/io/vek_i_memory_stream.h"
#include "vek_common/io/vek_i_output_stream_memory.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/io/vek_output_stream.h"
#include "vek_core/object/vek_object_class.h"

namespace vek {

class OutputStreamMemory;

class OutputStreamMemoryCoreReserved final
    : public StateObjectPartReserved<OutputStreamMemory, OutputStreamMemoryReserved> {
public:
    using StateObjectPartReserved::StateObjectPartReserved;
};

// Without a memory stream every write fails; with one it counts as open.
class OutputStreamMemory : public OutputStream, public virtual IOutputStreamMemory {
public:
    OutputStreamMemory();
    ~OutputStreamMemory() override;

    VEK_OBJECT_IDENTITY(OutputStreamMemory)

    size_t write(const void* p_source, size_t p_size) override;
    bool_t writeString(const String& p_text) override;
    size_t getPosition() override;
    bool_t seek(int64_t p_offset, uint32_t p_origin) override;
    bool_t isOpen() override;
    // Writes go straight into the array: true when there is a memory stream.
    bool_t flush() override;

    bool_t open(Array<unsigned char>* p_array) override;
    // Replaces a memory stream set before, giving up its reference.
    void setMemoryStream(IMemoryStream* p_memoryStream) override;
    OutputStreamMemoryReserved* getOutputStreamMemoryReserved() override;

    // No memory stream at first; release gives up its reference.
    void init_Backwards();
    void release_Backwards();

protected:
    // One reference held; null until open or setMemoryStream.
    IMemoryStream* m_memory;

private:
    OutputStreamMemoryReserved* m_outputStreamMemoryReserved;
};

}  // namespace vek

#endif
