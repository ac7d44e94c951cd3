// Reads and writes the bytes of a shared byte array.
#ifndef VEK_CORE_IO_VEK_MEMORY_STREAM_H
#define VEK_CORE_IO_VEK_MEMORY_STREAM_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/io/vek_i_memory_stream.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/object/vek_object.h"
#include "vek_core/object/vek_object_class.h"

namespace vek {

class MemoryStream;

class MemoryStreamCoreReserved final : public StateObjectPartReserved<MemoryStream, MemoryStreamReserved> {
public:
    using StateObjectPartReserved::StateObjectPartReserved;
};

// The position never passes the array's size as seen by the last read,
// write or seek; other owners of the array may shrink it in between, and the
// next operation copes. Copying and cloning are Object's and never carry the
// array.
class MemoryStream : public Object, public virtual IMemoryStream {
public:
    MemoryStream();
    ~MemoryStream() override;

    VEK_OBJECT_IDENTITY(MemoryStream)

    bool_t open(Array<unsigned char>* p_array, uint32_t p_mode) override;
    size_t read(void* p_destination, size_t p_size) override;
    bool_t readString(String& p_text, size_t p_characterCount) override;
    size_t write(const void* p_source, size_t p_size) override;
    // True when the whole text was written.
    bool_t writeString(const String& p_text) override;
    uint64_t getPosition() override;
    // A target before the start fails and keeps the position; one past the
    // end stops at the end.
    bool_t seek(int64_t p_offset, uint32_t p_origin) override;
    void close() override;
    uint32_t getMode() override;
    MemoryStreamReserved* getMemoryStreamReserved() override;

    // No array, mode 2, position 0.
    void init_Backwards();
    // Releases the array.
    void release_Backwards();

protected:
    // One reference held while open; null when closed.
    Array<unsigned char>* m_array;
    uint32_t m_mode;
    uint64_t m_position;

private:
    bool_t isReadable() const { return m_array != nullptr && m_mode != 1; }
    bool_t isWritable() const { return m_array != nullptr && m_mode != 0; }

    MemoryStreamReserved* m_memoryStreamReserved;
};

}  // namespace vek

#endif
