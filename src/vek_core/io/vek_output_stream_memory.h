// An output stream into a byte array, through a MemoryStream.
#ifndef VEK_CORE_IO_VEK_OUTPUT_STREAM_MEMORY_H
#define VEK_CORE_IO_VEK_OUTPUT_STREAM_MEMORY_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/io/vek_i_memory_stream.h"
#include "vek_common/io/vek_i_output_stream_memory.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/io/vek_output_stream.h"

namespace vek {

class OutputStreamMemory;

// The private part of an OutputStreamMemory: no memory stream at first, and
// giving up its reference.
class OutputStreamMemoryReserved {
public:
    // Asserts that there is an owner.
    explicit OutputStreamMemoryReserved(OutputStreamMemory* p_object);
    virtual ~OutputStreamMemoryReserved();
    OutputStreamMemoryReserved(const OutputStreamMemoryReserved&) = delete;
    OutputStreamMemoryReserved& operator=(const OutputStreamMemoryReserved&) = delete;

    virtual void init_This();
    virtual void release_This();
    // Deletes the part itself.
    virtual void destroy();

    OutputStreamMemory* m_object;
};

// Without a memory stream every write fails; with one it counts as open.
class OutputStreamMemory : public OutputStream, public virtual IOutputStreamMemory {
public:
    OutputStreamMemory();
    ~OutputStreamMemory() override;

    const String& getClassName() const override;
    const GUID_t& getClassGUID() const override;
    bool_t findClassGUID(const GUID_t& p_classGUID) const override;
    IObject* queryInterface(const GUID_t& p_classGUID) override;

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

protected:
    friend class OutputStreamMemoryReserved;

    // One reference held; null until open or setMemoryStream.
    IMemoryStream* m_memory;

private:
    OutputStreamMemoryReserved* m_outputStreamMemoryReserved;
};

}  // namespace vek

#endif
