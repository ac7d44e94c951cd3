// Reading and writing one byte array through one MemoryStream.
#ifndef VEK_CORE_IO_VEK_IO_STREAM_MEMORY_H
#define VEK_CORE_IO_VEK_IO_STREAM_MEMORY_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/io/vek_i_io_stream_memory.h"
#include "vek_common/io/vek_i_memory_stream.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/io/vek_io_stream.h"

namespace vek {

class IOStreamMemory;

// The private part of an IOStreamMemory: no memory stream at first, and
// giving up its reference.
class IOStreamMemoryReserved {
public:
    // Asserts that there is an owner.
    explicit IOStreamMemoryReserved(IOStreamMemory* p_object);
    virtual ~IOStreamMemoryReserved();
    IOStreamMemoryReserved(const IOStreamMemoryReserved&) = delete;
    IOStreamMemoryReserved& operator=(const IOStreamMemoryReserved&) = delete;

    virtual void init_This();
    virtual void release_This();
    // Deletes the part itself.
    virtual void destroy();

    IOStreamMemory* m_object;
};

// The halves are an InputStreamMemory and an OutputStreamMemory over the one
// memory stream, which therefore holds three references while both exist.
class IOStreamMemory : public IOStream, public virtual IIOStreamMemory {
public:
    IOStreamMemory();
    ~IOStreamMemory() override;

    const String& getClassName() const override;
    const GUID_t& getClassGUID() const override;
    bool_t findClassGUID(const GUID_t& p_classGUID) const override;
    IObject* queryInterface(const GUID_t& p_classGUID) override;

    // The halves share one position: the memory stream is moved once, so an
    // offset from the current position counts once.
    bool_t seek(int64_t p_offset, uint32_t p_origin) override;

    bool_t open(Array<unsigned char>* p_array) override;
    // Replaces a memory stream set before and, as open does, gives the
    // object its two halves over the new one.
    void setMemoryStream(IMemoryStream* p_memoryStream) override;
    IOStreamMemoryReserved* getIOStreamMemoryReserved() override;

protected:
    friend class IOStreamMemoryReserved;

    // One reference held; null until open or setMemoryStream.
    IMemoryStream* m_memory;

private:
    // Creates the missing halves over m_memory, or hands it to existing ones.
    void attachHalves();

    IOStreamMemoryReserved* m_ioStreamMemoryReserved;
};

}  // namespace vek

#endif
