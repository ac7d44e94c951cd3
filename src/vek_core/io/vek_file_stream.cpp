/*
 * Streams a file through one buffer of at most a block over a C FILE handle: reading (mode 0),
 * writing from empty (mode 1) or both (mode 2). open sets the handle and size; read and write move
 * m_position and m_bufferOffset together, while loadBlock and writeOut do the file access. In
 * modes 0 and 2 the buffer stands for the block around m_position; in mode 1 it holds bytes still
 * to be written at m_filePosition. A failed write sets m_writeFailed, which refuses further writes
 * until the file is closed, and flush and close report it.
 */
#include "vek_core/io/vek_file_stream.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_memory.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/os/vek_process.h"
#include "vek_core/io/vek_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace vek {

namespace {

// Offsets go through long: 64 bits on the supported platforms.
static_assert(sizeof(long) >= sizeof(int64_t), "file offsets need a 64-bit long");

bool_t seekFileStream(FILE* p_handle, uint64_t p_offset)
{
    // The range check comes first because a larger offset would turn negative in the cast to long.
    return p_offset <= static_cast<uint64_t>(LONG_MAX) && fseek(p_handle, static_cast<long>(p_offset), SEEK_SET) == 0;
}

// The size of a file opened for reading: fseek to the end, ftell, fseek
// back. False for what has no size to read (a directory, a pipe).
bool_t readFileStreamSize(FILE* p_handle, uint64_t& p_size)
{
    struct stat status;
    if (fstat(fileno(p_handle), &status) != 0 || S_ISDIR(status.st_mode)) {
        return 0;
    }
    if (fseek(p_handle, 0, SEEK_END) != 0) {
        return 0;
    }
    long end = ftell(p_handle);
    // ftell returns -1 on failure. The seek back to 0 matters because open records m_filePosition
    // as 0, and loadBlock skips its own seek when the positions agree.
    if (end < 0 || fseek(p_handle, 0, SEEK_SET) != 0) {
        return 0;
    }
    p_size = static_cast<uint64_t>(end);
    return 1;
}

// Opens the file as fopen would with p_modeText, but refuses what is no
// file to stream (logged): a named pipe, a socket, a directory, a block
// device. Character devices may be written (/dev/null, /dev/full). The
// open does not block: a named pipe would wait there for its other end.
FILE* openFileStream(const String& p_path, uint32_t p_mode, bool_t p_truncate, const char* p_modeText)
{
    // Mode 2 without p_truncate gets no O_CREAT, so a missing file makes the open fail, as "r+b"
    // would.
    int flags = p_mode == 0 ? O_RDONLY : p_mode == 1 ? O_WRONLY | O_CREAT | O_TRUNC : O_RDWR;
    if (p_mode == 2 && p_truncate) {
        flags |= O_CREAT | O_TRUNC;
    }
    // O_NOCTTY keeps a terminal from becoming the controlling terminal of the process, and
    // O_CLOEXEC keeps the descriptor out of programs started with exec.
    const int descriptor = ::open(p_path.getData(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        // A writer finds no reader on a named pipe, or a device or socket
        // that cannot be opened this way.
        if (errno == ENXIO) {
            VEK_LOG_WARN("Unable to open %s: not a regular file", p_path.getData());
        }
        return nullptr;
    }
    struct stat status;
    // The check is made on the descriptor, not the path, so it judges the very file that will be
    // streamed even if the path is replaced meanwhile.
    if (fstat(descriptor, &status) != 0) {
        close(descriptor);
        return nullptr;
    }
    if (!S_ISREG(status.st_mode) && !(p_mode != 0 && S_ISCHR(status.st_mode))) {
        VEK_LOG_WARN("Unable to open %s: not a regular file", p_path.getData());
        close(descriptor);
        return nullptr;
    }
    FILE* handle = nullptr;
    // Non-blocking mode was only for the open. Left on, a later write to a slow device could fail
    // with EAGAIN instead of waiting.
    if (fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) == 0) {
        handle = fdopen(descriptor, p_modeText);
    }
    // fdopen takes over the descriptor only when it succeeds; from then on fclose closes both.
    if (handle == nullptr) {
        close(descriptor);
    }
    return handle;
}

}  // namespace

FileStream::FileStream()
    : Object(),
      m_handle(nullptr),
      m_mode(2),
      m_size(0),
      m_buffer(nullptr),
      m_bufferLength(0),
      m_bufferCapacity(0),
      m_bufferOffset(0),
      m_position(0),
      m_filePosition(0),
      m_flushBeforeRead(0),
      m_writeFailed(0),
      m_fileStreamReserved(nullptr)
{
    m_fileStreamReserved = new FileStreamCoreReserved(this);
    init_Backwards();
}

FileStream::~FileStream()
{
    release_Backwards();
    m_fileStreamReserved->destroy();
    m_fileStreamReserved = nullptr;
}

VEK_DEFINE_OBJECT_IDENTITY(FileStream, Object, IFileStream, VEK_FILE_STREAM_CLASS_GUID)

bool_t FileStream::open(const String& p_path, uint32_t p_mode, bool_t p_truncate)
{
    if (m_handle != nullptr || p_mode > 2) {
        return 0;
    }
    String path;
    if (vek_isAbsolutePath(p_path)) {
        path = p_path;
    } else {
        if (!vek_getCurrentWorkingDirectory(path)) {
            return 0;
        }
        path += p_path;
    }
    path.convertBackslashesToSlashes();
    // A NUL inside the path would name another file.
    if (std::strlen(path.getData()) != path.getLength()) {
        return 0;
    }
    // Only a file whose content survives the open needs measuring; an emptied one starts with size
    // 0.
    bool_t keepsContent = p_mode == 0 || (p_mode == 2 && !p_truncate);
    const char* modeText = p_mode == 0 ? "rb" : p_mode == 1 ? "wb" : p_truncate ? "w+b" : "r+b";
    FILE* handle = openFileStream(path, p_mode, p_truncate, modeText);
    if (handle == nullptr) {
        return 0;
    }
    uint64_t size = 0;
    if (keepsContent && !readFileStreamSize(handle, size)) {
        fclose(handle);
        return 0;
    }
    // Members change only from here on, so a failed open leaves the stream closed.
    m_handle = handle;
    m_mode = p_mode;
    m_size = size;
    m_position = 0;
    m_bufferOffset = 0;
    m_bufferLength = 0;
    m_filePosition = 0;
    m_flushBeforeRead = 0;
    m_writeFailed = 0;
    releaseBuffer();
    return 1;
}

size_t FileStream::read(void* p_destination, size_t p_size)
{
    if (m_handle == nullptr || m_mode == 1) {
        return 0;
    }
    // A p_size of 0 asks for everything up to the end. With a size of 100 and m_position at 30, a
    // request for 0 or for 500 bytes becomes 70.
    uint64_t wanted = p_size == 0 ? kStreamReadAllSize : p_size;
    uint64_t left = m_size - m_position;
    if (wanted > left) {
        wanted = left;
    }
    if (wanted == 0) {
        return 0;
    }
    // There is no buffer after an open or after a seek out of the block; the load waits until
    // bytes are really wanted.
    if (m_buffer == nullptr && !loadBlock(getBlockStart())) {
        return 0;
    }
    uint8_t* destination = static_cast<uint8_t*>(p_destination);
    uint64_t count = 0;
    for (;;) {
        uint64_t held = m_bufferLength > m_bufferOffset ? m_bufferLength - m_bufferOffset : 0;
        uint64_t take = kBlockSize - m_bufferOffset;
        // Strictly less: a read ending exactly on the block's edge moves on to the next block and
        // returns from there. This keeps m_bufferOffset below kBlockSize between calls.
        bool_t endsInBlock = wanted < take;
        if (endsInBlock) {
            take = wanted;
        }
        // A file that gave fewer bytes than its size promised ends here.
        bool_t shortBlock = held < take;
        if (shortBlock) {
            take = held;
        }
        // A null destination skips the bytes: the position moves and they are counted, but nothing
        // is copied.
        if (destination != nullptr && take != 0) {
            std::memcpy(destination + count, m_buffer + m_bufferOffset, take);
        }
        m_bufferOffset += take;
        m_position += take;
        count += take;
        wanted -= take;
        if (endsInBlock || shortBlock) {
            return count;
        }
        // The block is used up: on to the next one.
        if (m_mode == 2) {
            // Has to come before loadBlock, which reuses the buffer and would overwrite bytes
            // written into this block.
            writeBackBlock();
        }
        m_bufferOffset = 0;
        if (!loadBlock(m_position)) {
            return count;
        }
        if (m_bufferLength == 0) {
            return count;
        }
    }
}

bool_t FileStream::readString(String& p_text, size_t p_characterCount)
{
    if (m_handle == nullptr || m_mode == 1) {
        return 0;
    }
    return vek_readStreamCharacters(
        p_text, p_characterCount, m_size - m_position,
        [this](void* p_buffer, size_t p_size) { return read(p_buffer, p_size); },
        [this](size_t p_back) { return seek(static_cast<int64_t>(m_position - p_back), 0); });
}

size_t FileStream::write(const void* p_source, size_t p_size)
{
    if (m_handle == nullptr || m_mode == 0 || p_size == 0 || p_source == nullptr || m_writeFailed) {
        return 0;
    }
    if (m_buffer == nullptr) {
        if (m_mode == 2) {
            // Loading first lets the bytes around the new ones survive when the block is written
            // back. Mode 1 cannot do this, as its handle is write-only.
            if (!loadBlock(getBlockStart())) {
                return 0;
            }
        } else {
            m_bufferOffset = 0;
            m_bufferLength = 0;
        }
    }
    const uint8_t* source = static_cast<const uint8_t*>(p_source);
    uint64_t done = 0;
    uint64_t left = p_size;
    // Only full buffers leave in this loop. With m_bufferOffset at kBlockSize - 10 and 25 bytes to
    // write, 10 complete the block and 15 stay for the buffer.
    while (m_bufferOffset + left >= kBlockSize) {
        // Fill the buffer up to a whole block and write it out.
        uint64_t chunk = kBlockSize - m_bufferOffset;
        reserveBuffer(kBlockSize);
        fillBufferGap();
        std::memcpy(m_buffer + m_bufferOffset, source + done, chunk);
        // In mode 1 the start need not be a multiple of kBlockSize, since a seek can put
        // m_filePosition anywhere.
        uint64_t start = m_mode == 1 ? m_filePosition : getBlockStart();
        if (!writeOut(m_buffer, kBlockSize, start)) {
            failWrite();
            return done;
        }
        m_flushBeforeRead = 1;
        done += chunk;
        left -= chunk;
        m_position += chunk;
        m_bufferOffset = 0;
        m_bufferLength = 0;
        m_filePosition = start + kBlockSize;
        if (m_size < m_position) {
            m_size = m_position;
        }
        // Mode 2: bytes after the ones still to come must be kept.
        if (m_mode == 2 && left < kBlockSize && m_position + left < m_size) {
            // Example: the file has 2 * kBlockSize bytes and kBlockSize + 10 are written at 0.
            // After the first block 10 are left, so the second block is loaded and only its first
            // 10 bytes are replaced.
            if (!loadBlock(m_position)) {
                failWrite();
                return done;
            }
        }
    }
    if (left > 0) {
        reserveBuffer(m_bufferOffset + left);
        fillBufferGap();
        std::memcpy(m_buffer + m_bufferOffset, source + done, left);
        m_bufferOffset += left;
        // Overwriting the front of a block must not shorten it: with 100 bytes held and 10 written
        // at offset 0, the length stays 100.
        if (m_bufferLength < m_bufferOffset) {
            m_bufferLength = m_bufferOffset;
        }
        m_position += left;
        done += left;
    }
    if (m_size < m_position) {
        m_size = m_position;
    }
    return done;
}

bool_t FileStream::writeString(const String& p_text)
{
    if (m_handle == nullptr || m_mode == 0 || p_text.getLength() == 0) {
        return 0;
    }
    // A write cut short counts as a failure, even though part of the text may have been taken.
    return write(p_text.getData(), p_text.getLength()) == p_text.getLength() ? 1 : 0;
}

uint64_t FileStream::getPosition()
{
    return m_position;
}

bool_t FileStream::seek(int64_t p_offset, uint32_t p_origin)
{
    if (m_handle == nullptr) {
        return 0;
    }
    uint64_t target;
    if (!vek_getStreamSeekTarget(m_position, m_size, p_offset, p_origin, target)) {
        return 0;
    }
    if (m_mode == 1) {
        // The buffered bytes belong at the old m_filePosition, so they must go out before it
        // changes.
        if (!flush()) {
            return 0;
        }
        m_position = target;
        m_filePosition = target;
        m_bufferOffset = 0;
        m_bufferLength = 0;
        return 1;
    }
    uint64_t start = getBlockStart();
    // Within the current block only the offset moves, and the buffer with any unwritten bytes
    // stays. The first test keeps the unsigned subtraction from wrapping.
    if (target >= start && target - start < kBlockSize) {
        m_bufferOffset = target - start;
        m_position = target;
        return 1;
    }
    if (m_mode == 2 && !writeBackBlock()) {
        return 0;
    }
    releaseBuffer();
    m_position = target;
    // releaseBuffer does not touch m_bufferOffset, so it is set here for the next load: a target
    // of 3 * kBlockSize + 7 gives 7.
    m_bufferOffset = target % kBlockSize;
    return 1;
}

bool_t FileStream::flush()
{
    if (m_handle == nullptr) {
        return 0;
    }
    if (m_mode == 1) {
        if (m_bufferOffset > 0) {
            if (writeOut(m_buffer, m_bufferOffset, m_filePosition)) {
                m_filePosition += m_bufferOffset;
                m_bufferOffset = 0;
                m_bufferLength = 0;
                if (m_size < m_filePosition) {
                    m_size = m_filePosition;
                }
            } else {
                failWrite();
            }
        }
    } else if (m_mode == 2) {
        // The block stays in the buffer and m_bufferOffset does not move, so reading and writing
        // go on from the same place.
        writeBackBlock();
    }
    // An earlier failure is reported again by each later flush, even with nothing left to write.
    return m_writeFailed ? 0 : 1;
}

bool_t FileStream::close()
{
    if (m_handle == nullptr) {
        return 0;
    }
    bool_t closed = closeFile();
    // This clears pointers without freeing anything, so it must follow closeFile. Afterwards the
    // stream can be opened again.
    init_Backwards();
    return closed;
}

uint64_t FileStream::getSize()
{
    return m_size;
}

uint32_t FileStream::getMode()
{
    return m_mode;
}

FileStreamReserved* FileStream::getFileStreamReserved()
{
    return m_fileStreamReserved;
}

void FileStream::init_Backwards()
{
    m_handle = nullptr;
    m_mode = 2;
    m_size = 0;
    m_buffer = nullptr;
    m_bufferLength = 0;
    m_bufferCapacity = 0;
    m_bufferOffset = 0;
    m_position = 0;
    m_filePosition = 0;
    m_flushBeforeRead = 0;
    m_writeFailed = 0;
}

void FileStream::release_Backwards()
{
    if (m_handle != nullptr) {
        // The result is dropped here, so a caller who must know whether the last bytes were
        // written has to call close first.
        closeFile();
    }
}

bool_t FileStream::closeFile()
{
    bool_t closed = flush();
    // The close itself can report a write the system could not complete.
    if (fclose(m_handle) != 0) {
        closed = 0;
    }
    // fclose ends the handle even when it reports an error, so it must not be used again in either
    // case.
    m_handle = nullptr;
    releaseBuffer();
    return closed;
}

void FileStream::reserveBuffer(uint64_t p_length)
{
    // One byte is the least, so that an empty block still has a non-null buffer and the doubling
    // below starts above 0.
    if (p_length == 0) {
        p_length = 1;
    }
    if (m_buffer == nullptr) {
        m_buffer = static_cast<uint8_t*>(vek_allocateMemoryOrAbort(p_length));
        m_bufferCapacity = p_length;
        return;
    }
    if (m_bufferCapacity >= p_length) {
        return;
    }
    uint64_t capacity = m_bufferCapacity;
    // Doubles until it fits: a capacity of 100 grows to 400 for a length of 250.
    while (capacity < p_length) {
        capacity *= 2;
    }
    m_buffer = static_cast<uint8_t*>(vek_reallocateMemoryOrAbort(m_buffer, capacity));
    m_bufferCapacity = capacity;
}

void FileStream::releaseBuffer()
{
    if (m_buffer != nullptr) {
        vek_freeMemory(m_buffer);
        m_buffer = nullptr;
    }
    m_bufferCapacity = 0;
    m_bufferLength = 0;
}

void FileStream::fillBufferGap()
{
    if (m_bufferOffset > m_bufferLength) {
        // Newly allocated memory is not cleared. With 10 bytes held and the offset at 50, bytes 10
        // to 49 become 0 instead of stray data reaching the file.
        std::memset(m_buffer + m_bufferLength, 0, m_bufferOffset - m_bufferLength);
    }
}

bool_t FileStream::loadBlock(uint64_t p_start)
{
    // With m_size at kBlockSize + 10, the block starting at kBlockSize gets length 10. A start at
    // or past the end gives an empty block, which counts as success.
    uint64_t length = p_start < m_size ? m_size - p_start : 0;
    if (length > kBlockSize) {
        length = kBlockSize;
    }
    reserveBuffer(length);
    m_bufferLength = 0;
    // A stream open for both directions needs a flush or a seek between a write and the next read,
    // and the seek below is left out when the position already fits.
    if (m_flushBeforeRead) {
        m_flushBeforeRead = 0;
        fflush(m_handle);
    }
    if (length == 0) {
        return 1;
    }
    if (m_filePosition != p_start) {
        if (!seekFileStream(m_handle, p_start)) {
            m_filePosition = kUnknownOffset;
            releaseBuffer();
            return 0;
        }
        m_filePosition = p_start;
    }
    size_t got = fread(m_buffer, 1, length, m_handle);
    // A short read is no failure here: read sees the smaller m_bufferLength and stops. The unknown
    // offset makes the next load seek again.
    if (got < length) {
        clearerr(m_handle);
        m_filePosition = kUnknownOffset;
    } else {
        m_filePosition = p_start + got;
    }
    m_bufferLength = got;
    return 1;
}

bool_t FileStream::writeOut(const uint8_t* p_bytes, uint64_t p_length, uint64_t p_offset)
{
    // Always positioned: the C library needs a seek between a read and a write.
    if (!seekFileStream(m_handle, p_offset)) {
        m_filePosition = kUnknownOffset;
        return 0;
    }
    bool_t written = fwrite(p_bytes, 1, p_length, m_handle) == p_length;
    // Pushes the bytes out of the C library's own buffer at once, so that an error shows in this
    // call and not in a later one.
    if (fflush(m_handle) != 0) {
        written = 0;
    }
    if (!written) {
        clearerr(m_handle);
    }
    // In mode 1 m_filePosition marks where the buffer begins, so write and flush advance it
    // themselves.
    if (m_mode != 1) {
        m_filePosition = written ? p_offset + p_length : kUnknownOffset;
    }
    return written;
}

bool_t FileStream::writeBackBlock()
{
    if (m_buffer == nullptr || m_bufferLength == 0) {
        return 1;
    }
    uint64_t start = getBlockStart();
    // A held block is written whether or not it was changed. Only m_bufferLength bytes go out, so
    // a short last block does not pad the file.
    if (!writeOut(m_buffer, m_bufferLength, start)) {
        m_writeFailed = 1;
        return 0;
    }
    if (m_size < start + m_bufferLength) {
        m_size = start + m_bufferLength;
    }
    return 1;
}

void FileStream::failWrite()
{
    m_writeFailed = 1;
    if (m_size < m_position) {
        m_size = m_position;
    }
    if (m_mode == 1) {
        // The buffered bytes are given up, and the now empty buffer starts at the current
        // position.
        m_filePosition = m_position;
        m_bufferOffset = 0;
        m_bufferLength = 0;
    } else {
        // Dropping the block makes the next read load it from the file again, with the offset
        // worked out anew from m_position.
        releaseBuffer();
        m_bufferOffset = m_position % kBlockSize;
        m_filePosition = kUnknownOffset;
    }
}

}  // namespace vek
