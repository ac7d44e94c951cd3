// Reads and writes the bytes of a shared byte array.
#ifndef VEK_CORE_IO_VEK_MEMORY_STREAM_H
#define VEK_CORE_IO_VEK_MEMORY_STREAM_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/io/vek_i_memory_stream.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/object/vek_object.h"

namespace vek {

class MemoryStream;

// The private part of a MemoryStream: the closed state, and giving up the
// array.
class MemoryStreamReserved {
public:
    // Asserts that there is an owner.
    explicit MemoryStreamReserved(MemoryStream* p_object);
    virtual ~MemoryStreamReserved();
    MemoryStreamReserved(const MemoryStreamReserved&) = delete;
    MemoryStreamReserved& operator=(const MemoryStreamReserved&) = delete;

    // No array, mode 2, position 0.
    virtual void init_This();
    // Releases the array.
    virtual void release_This();
    // Deletes the part itself.
    virtual void destroy();

    MemoryStream* m_object;
};

// The position never passes the array's size as seen by the last read,
// write or seek; other owners of the array may shrink it in between, and the
// next operation copes. Copying and cloning are Object's and never carry the
// array.
class MemoryStream : public Object, public virtual IMemoryStream {
public:
    MemoryStream();
    ~MemoryStream() override;

    const String& getClassName() const override;
    const GUID_t& getClassGUID() const override;
    bool_t findClassGUID(const GUID_t& p_classGUID) const override;
    IObject* queryInterface(const GUID_t& p_classGUID) override;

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

protected:
    friend class MemoryStreamReserved;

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
