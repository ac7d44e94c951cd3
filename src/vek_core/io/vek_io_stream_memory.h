// Reading and writing one byte array through one MemoryStream.
#ifndef VEK_CORE_IO_VEK_IO_STREAM_MEMORY_H
#define VEK_CORE_IO_VEK_IO_STREAM_MEMORY_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/io/vek_i_io_stream_memory.h"
#include "vek_common/io/vek_i_memory_stream.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/io/vek_io_stream.h"
#include "vek_core/object/vek_object_class.h"

namespace vek {

class IOStreamMemory;

class IOStreamMemoryCoreReserved final : public StateObjectPartReserved<IOStreamMemory, IOStreamMemoryReserved> {
public:
    using StateObjectPartReserved::StateObjectPartReserved;
};

// The halves are an InputStreamMemory and an OutputStreamMemory over the one
// memory stream, which therefore holds three references while both exist.
class IOStreamMemory : public IOStream, public virtual IIOStreamMemory {
public:
    IOStreamMemory();
    ~IOStreamMemory() override;

    VEK_OBJECT_IDENTITY(IOStreamMemory)

    // The halves share one position: the memory stream is moved once, so an
    // offset from the current position counts once.
    bool_t seek(int64_t p_offset, uint32_t p_origin) override;

    bool_t open(Array<unsigned char>* p_array) override;
    // Replaces a memory stream set before and, as open does, gives the
    // object its two halves over the new one.
    void setMemoryStream(IMemoryStream* p_memoryStream) override;
    IOStreamMemoryReserved* getIOStreamMemoryReserved() override;

    // No memory stream at first; release gives up its reference.
    void init_Backwards();
    void release_Backwards();

protected:
    // One reference held; null until open or setMemoryStream.
    IMemoryStream* m_memory;

private:
    // Creates the missing halves over m_memory, or hands it to existing ones.
    void attachHalves();

    IOStreamMemoryReserved* m_ioStreamMemoryReserved;
};

}  // namespace vek

#endif
