// Reads and writes a file through one block buffer of 262,144 bytes.
#ifndef VEK_CORE_IO_VEK_FILE_STREAM_H
#define VEK_CORE_IO_VEK_FILE_STREAM_H

#include "vek_common/base/vek_types.h"
#include "vek_common/io/vek_i_file_stream.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/object/vek_object.h"
#include "vek_core/object/vek_object_class.h"

#include <cstdint>
#include <cstdio>

namespace vek {

class FileStream;

class FileStreamCoreReserved final : public StateObjectPartReserved<FileStream, FileStreamReserved> {
public:
    using StateObjectPartReserved::StateObjectPartReserved;
};

// Modes 0 and 2 hold the block that contains the position (blocks start at
// multiples of 262,144 in the file) or none, after open and after a seek to
// another block; mode 2 writes a held block back before it lets go of it.
// Mode 1 collects bytes in the buffer and writes them out whenever 262,144
// are there, at a seek, a flush and a close.
class FileStream : public Object, public virtual IFileStream {
public:
    static constexpr uint64_t kBlockSize = 0x40000;

    FileStream();
    ~FileStream() override;

    VEK_OBJECT_IDENTITY(FileStream)

    bool_t open(const String& p_path, uint32_t p_mode, bool_t p_truncate) override;
    size_t read(void* p_destination, size_t p_size) override;
    bool_t readString(String& p_text, size_t p_characterCount) override;
    size_t write(const void* p_source, size_t p_size) override;
    // True when the whole text was written.
    bool_t writeString(const String& p_text) override;
    uint64_t getPosition() override;
    // A target before the start fails and keeps the position; one past the
    // end stops at the end.
    bool_t seek(int64_t p_offset, uint32_t p_origin) override;
    bool_t flush() override;
    bool_t close() override;
    uint64_t getSize() override;
    uint32_t getMode() override;
    FileStreamReserved* getFileStreamReserved() override;

    // The closed state.
    void init_Backwards();
    // Closes the file without resetting the fields (for the destructor).
    void release_Backwards();

protected:
    FILE* m_handle;
    // 2 when closed.
    uint32_t m_mode;
    // Taken from the file at open, raised by every write that goes past it.
    uint64_t m_size;
    // Null when no block is held (modes 0 and 2).
    uint8_t* m_buffer;
    // Bytes of the held block in the buffer.
    uint64_t m_bufferLength;
    uint64_t m_bufferCapacity;
    // The cursor in the buffer: m_position minus the start of the block
    // (modes 0 and 2), or the number of buffered bytes (mode 1).
    uint64_t m_bufferOffset;
    uint64_t m_position;
    // Modes 0 and 2: where the C library's position stands (kUnknownOffset
    // when not known); mode 1: where the buffered bytes begin.
    uint64_t m_filePosition;
    // A block was written: flush before the next block is read.
    bool_t m_flushBeforeRead;
    // Bytes the caller was told are written did not reach the file: writes
    // are refused, flush and close report failure.
    bool_t m_writeFailed;

private:
    static constexpr uint64_t kUnknownOffset = UINT64_MAX;

    uint64_t getBlockStart() const { return m_position - m_bufferOffset; }
    // Flushes and closes the file and frees the buffer; the other fields stay.
    bool_t closeFile();
    // Capacity for p_length bytes (at least 1): the first allocation takes
    // the length, later ones double the capacity until it fits.
    void reserveBuffer(uint64_t p_length);
    void releaseBuffer();
    // Zeroes the buffer between the held bytes and the cursor, so that no
    // byte of unknown value is ever written.
    void fillBufferGap();
    // Reads the block that starts at p_start into the buffer; false (no
    // block held) when the file cannot be positioned there.
    bool_t loadBlock(uint64_t p_start);
    // Writes p_length bytes at p_offset and flushes; false when not all
    // reached the file.
    bool_t writeOut(const uint8_t* p_bytes, uint64_t p_length, uint64_t p_offset);
    // Mode 2: writes the held block back.
    bool_t writeBackBlock();
    // After a failed write: the buffered bytes are gone, writes are refused.
    void failWrite();

    FileStreamReserved* m_fileStreamReserved;
};

}  // namespace vek

#endif
