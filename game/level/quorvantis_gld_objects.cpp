/*
 * Loads an OGLD file into reference-counted objects and frames. A file import only reads the bytes
 * and hands them to the memory import, which checks the directory, then has readObject parse each
 * entry and readFrame size each frame and pass its columns to the shared decoder. One pixel budget
 * runs through the whole import. A failure at any depth returns false up the chain, and the
 * library is emptied, so callers see all objects or none.
 */
#include "game/level/quorvantis_gld_objects.h"

#include "game/level/quorvantis_gld_format.h"
#include "game/level/quorvantis_gld_object_columns.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/io/vek_i_input_stream_file.h"

#include <cstring>

namespace {

constexpr uint32_t kMaxFrames = 140;
constexpr uint32_t kMaxHeaderKind = 5;
constexpr uint32_t kMaxRows = 65536;
// Four name bytes, then a 32-bit offset and a 32-bit size.
constexpr uint32_t kDirectoryEntrySize = 12;
constexpr uint32_t kLongNameSize = 30;
// The frame offsets start at byte 44, so these 48 bytes already count the zero word that ends the
// offset list.
constexpr uint32_t kObjectHeaderSize = 48;
constexpr uint32_t kFrameHeaderSize = 8;

// The bytes without their trailing blanks and zero bytes.
vek::String trimmedName(const uint8_t* p_bytes, size_t p_size)
{
    // Only the tail is cut, blanks and zeros in any mix: the four bytes 'A', 0, ' ', 0 leave "A",
    // while a blank before the last kept byte stays.
    while (p_size > 0 && (p_bytes[p_size - 1] == ' ' || p_bytes[p_size - 1] == 0)) {
        --p_size;
    }
    // (A length of 0 would make the string measure the bytes.)
    return p_size == 0 ? vek::String() : vek::String(reinterpret_cast<const char*>(p_bytes), p_size);
}

// Reads of a bounded stretch of the file: each one checks that its bytes
// lie inside it.
class Span {
public:
    Span(const uint8_t* p_data, uint64_t p_size) : m_data(p_data), m_size(p_size) {}

    // Compares by subtraction because p_offset + p_count could wrap. With 10 bytes, offset 8 and
    // count 3 fail, since 3 > 10 - 8; a count of 0 at offset 10 passes.
    bool has(uint64_t p_offset, uint64_t p_count) const { return p_offset <= m_size && p_count <= m_size - p_offset; }
    bool u8(uint64_t p_offset, uint8_t& p_value) const
    {
        if (!has(p_offset, 1)) {
            return false;
        }
        p_value = m_data[p_offset];
        return true;
    }
    bool u16(uint64_t p_offset, uint16_t& p_value) const
    {
        if (!has(p_offset, 2)) {
            return false;
        }
        p_value = gldReadUInt16(m_data + p_offset);
        return true;
    }
    bool u32(uint64_t p_offset, uint32_t& p_value) const
    {
        if (!has(p_offset, 4)) {
            return false;
        }
        p_value = gldReadUInt32(m_data + p_offset);
        return true;
    }
    // Unchecked, unlike the reads above: callers must have established the range with has() or a
    // size test.
    const uint8_t* at(uint64_t p_offset) const { return m_data + p_offset; }
    uint64_t size() const { return m_size; }
    // Needs p_offset <= m_size; a larger one would wrap the remaining size to a huge value and
    // defeat the later checks.
    Span sub(uint64_t p_offset) const { return Span(m_data + p_offset, m_size - p_offset); }

private:
    const uint8_t* m_data;
    uint64_t m_size;
};

// One frame at the start of p_frame (r bytes); p_pixelBudget counts down
// the pixels the file may still hold.
bool readFrame(const Span& p_frame, GLDObjectFrame& p_result, uint64_t& p_pixelBudget,
               GLDObjectColumnDecoder& p_columns, vek::Array<unsigned int>& p_columnOffsets)
{
    if (p_frame.size() < kFrameHeaderSize || !p_frame.u16(0, p_result.width) || !p_frame.u16(2, p_result.frameWord1) ||
        !p_frame.u16(4, p_result.frameWord2) || !p_frame.u16(6, p_result.frameWord3)) {
        return false;
    }
    const uint32_t width = p_result.width;
    // Summed in 64 bits: words of 40 and 23 give 64 rows, and the largest words give 131071, which
    // the row limit then rejects.
    const uint64_t rows = uint64_t(p_result.frameWord1) + p_result.frameWord3 + 1;
    // The division keeps the whole table of 32-bit column offsets inside the frame: a frame of 48
    // bytes admits at most (48 - 8) / 4 = 10 columns.
    if (width < 1 || width > (p_frame.size() - kFrameHeaderSize) / 4 || rows > kMaxRows) {
        return false;
    }
    const uint64_t pixelCount = uint64_t(width) * rows;
    if (pixelCount > GLD_OBJECT_FRAME_PIXEL_LIMIT || pixelCount > p_pixelBudget) {
        return false;
    }
    // Charged before the pixel arrays are allocated, so the limit bounds memory as well as output.
    // Nothing is refunded on failure, because a failed frame ends the import.
    p_pixelBudget -= pixelCount;
    if (!p_columnOffsets.resize(width)) {
        return false;
    }
    for (uint32_t column = 0; column < width; ++column) {
        uint32_t& at = p_columnOffsets.m_data[column];
        // Column offsets count from the frame header, not from the end of the table. The decoder
        // relies on each being below the frame size.
        if (!p_frame.u32(kFrameHeaderSize + 4 * uint64_t(column), at) || at >= p_frame.size()) {
            return false;
        }
    }
    if (!p_result.pixels.resize(size_t(pixelCount)) || !p_result.mask.resize(size_t(pixelCount))) {
        return false;
    }
    // The decoder may leave rows that no post covers untouched, so both arrays must start at zero
    // for the mask to tell holes from pixels of value 0.
    std::memset(p_result.pixels.getData(), 0, size_t(pixelCount));
    std::memset(p_result.mask.getData(), 0, size_t(pixelCount));
    return p_columns.decode(p_frame.at(0), p_frame.size(), p_columnOffsets.getData(), width, uint32_t(rows),
                            p_result.pixels.getData(), p_result.mask.getData());
}

bool readObject(const Span& p_file, const ObjectDirectoryEntry& p_entry, const uint8_t* p_longName,
                GLDObject& p_object, uint64_t& p_pixelBudget, GLDObjectColumnDecoder& p_columns,
                vek::Array<unsigned int>& p_columnOffsets)
{
    // The offset is tested first so that the subtraction after it cannot wrap. The minimum size
    // covers the fixed header reads below, which is why some of them ignore their result.
    if (p_entry.offset > p_file.size() || p_entry.size > p_file.size() - p_entry.offset ||
        p_entry.size < kObjectHeaderSize) {
        return false;
    }
    const Span data(p_file.at(p_entry.offset), p_entry.size);
    p_object.name = trimmedName(p_entry.name, 4);
    p_object.longName = trimmedName(p_longName, kLongNameSize);
    uint8_t headerByte = 0;
    uint8_t headerKind = 0;
    if (!data.u16(0, p_object.frameCount) || !data.u16(2, p_object.headerWord1) ||
        !data.u16(4, p_object.headerWord2) || !data.u8(6, headerByte) || !data.u8(7, headerKind)) {
        return false;
    }
    // The byte is signed: 255 is stored as -1.
    p_object.headerByte = int8_t(headerByte);
    p_object.headerKind = headerKind;
    for (uint32_t k = 0; k < 4; ++k) {
        data.u16(8 + 2 * k, p_object.headerWords[k]);
    }
    std::memcpy(p_object.headerBytes, data.at(16), 8);
    for (uint32_t k = 0; k < 3; ++k) {
        p_object.tagNames[k] = trimmedName(data.at(24 + 4 * k), 4);
    }
    const uint32_t frameCount = p_object.frameCount;
    // 48 + 4 * frameCount is the end of the offset list with its closing zero. Two frames need 56
    // bytes: offsets at 44 and 48, the zero at 52.
    if (frameCount < 1 || frameCount > kMaxFrames || kObjectHeaderSize + 4 * frameCount > p_entry.size ||
        headerKind > kMaxHeaderKind) {
        return false;
    }
    if (!p_object.m_frames.resize(frameCount)) {
        return false;
    }
    // The destructor releases every non-null slot, so slots must be null before a frame can fail
    // and leave the list partly filled.
    for (uint32_t k = 0; k < frameCount; ++k) {
        p_object.m_frames.m_data[k] = nullptr;
    }
    for (uint32_t k = 0; k < frameCount; ++k) {
        uint32_t offset = 0;
        data.u32(44 + 4 * k, offset);
        GLDObjectFrame* frame = new GLDObjectFrame();
        // Offsets count from the object's start. The span given to a frame runs to the end of the
        // object, not to the next frame, and frames naming the same offset are each decoded and
        // charged to the budget.
        if (offset > p_entry.size || !readFrame(data.sub(offset), *frame, p_pixelBudget, p_columns, p_columnOffsets)) {
            frame->release();
            return false;
        }
        p_object.m_frames.m_data[k] = frame;
    }
    // Starts non-zero so that a read that failed could not pass for the closing zero.
    uint32_t end = 1;
    return data.u32(44 + 4 * uint64_t(frameCount), end) && end == 0;
}

}  // namespace

GLDObjectFrame::GLDObjectFrame() : width(0), frameWord1(0), frameWord2(0), frameWord3(0) {}

GLDObjectFrame::~GLDObjectFrame() {}

GLDObject::GLDObject() : frameCount(0), headerWord1(0), headerWord2(0), headerByte(0), headerKind(0)
{
    std::memset(headerWords, 0, sizeof(headerWords));
    std::memset(headerBytes, 0, sizeof(headerBytes));
}

GLDObject::~GLDObject()
{
    for (size_t k = 0; k < m_frames.getSize(); ++k) {
        if (m_frames.m_data[k] != nullptr) {
            m_frames.m_data[k]->release();
        }
    }
}

GLDObjects::GLDObjects() {}

GLDObjects::~GLDObjects()
{
    clear();
}

void GLDObjects::clear()
{
    for (size_t k = 0; k < m_items.getSize(); ++k) {
        if (m_items.m_data[k] != nullptr) {
            m_items.m_data[k]->release();
        }
    }
    // Dropping the pointers after their release lets clear() run again, as it does on a new import
    // and in the destructor.
    m_items.clear();
}

GLDObject* GLDObjects::find(const vek::String& p_name) const
{
    for (size_t k = 0; k < m_items.getSize(); ++k) {
        if (m_items.m_data[k] != nullptr && m_items.m_data[k]->name == p_name) {
            return m_items.m_data[k];
        }
    }
    return nullptr;
}

bool_t GLDObjects::importFromFile(const vek::String& p_fileName)
{
    clear();
    vek::IInputStreamFile* inputFile = vek_createObject<vek::IInputStreamFile>();
    VEK_ASSERT(inputFile != NULL);
    if (!inputFile->open(p_fileName)) {
        inputFile->release();
        return 0;
    }
    const uint64_t size = inputFile->getSize();
    vek::Array<unsigned char> bytes;
    // The 12 bytes needed at least are the tag, the directory offset and the object count. The
    // upper bound keeps every position within the 32-bit offsets of the format and of the
    // decoder's lists. A short read counts as failure.
    bool read = size > 11 && size < (uint64_t(1) << 32) && bytes.resize(size_t(size)) &&
                inputFile->read(bytes.getData(), size_t(size)) == size;
    inputFile->release();
    return read && importFromMemory(bytes.getData(), size_t(size));
}

bool_t GLDObjects::importFromMemory(const uint8_t* p_bytes, size_t p_size)
{
    clear();
    const uint64_t size = p_size;
    if (p_bytes == nullptr || size <= 11 || size >= (uint64_t(1) << 32)) {
        return 0;
    }
    const Span file(p_bytes, size);
    uint32_t directory = 0;
    uint32_t count = 0;
    // Each object takes 42 bytes here, 12 of entry and 30 of long name. A 100-byte file with its
    // directory at 12 can hold (100 - 12 - 4) / 42 = 2. The has() test must come before the
    // subtraction, and the bound keeps a false count from causing a large allocation.
    if (std::memcmp(file.at(0), "OGLD", 4) != 0 || !file.u32(4, directory) || !file.has(directory, 4) ||
        !file.u32(directory, count) || count > (size - directory - 4) / 42) {
        return 0;
    }
    vek::Array<ObjectDirectoryEntry> entries;
    if (!entries.resize(count)) {
        return 0;
    }
    for (uint32_t k = 0; k < count; ++k) {
        const uint64_t at = uint64_t(directory) + 4 + uint64_t(kDirectoryEntrySize) * k;
        ObjectDirectoryEntry& entry = entries.m_data[k];
        if (!file.has(at, kDirectoryEntrySize)) {
            return 0;
        }
        std::memcpy(entry.name, file.at(at), 4);
        file.u32(at + 4, entry.offset);
        file.u32(at + 8, entry.size);
    }
    // The long names follow the last entry as one block, in entry order.
    const uint64_t longNames = uint64_t(directory) + 4 + uint64_t(kDirectoryEntrySize) * count;
    if (!file.has(longNames, uint64_t(kLongNameSize) * count) || !m_items.resize(count)) {
        return 0;
    }
    for (uint32_t k = 0; k < count; ++k) {
        m_items.m_data[k] = nullptr;
    }
    uint64_t pixelBudget = GLD_OBJECT_FILE_PIXEL_LIMIT;
    // One decoder serves all frames because its mark bits span the whole file; they are allocated
    // at the first decode, and each decode clears the marks it set.
    GLDObjectColumnDecoder columns(p_bytes, size);
    vek::Array<unsigned int> columnOffsets;
    for (uint32_t k = 0; k < count; ++k) {
        GLDObject* object = new GLDObject();
        if (!readObject(file, entries.m_data[k], file.at(longNames + uint64_t(kLongNameSize) * k), *object,
                        pixelBudget, columns, columnOffsets)) {
            // The failed object is not in m_items yet, so it is released here, and clear() then
            // releases the ones stored before it.
            object->release();
            clear();
            return 0;
        }
        m_items.m_data[k] = object;
    }
    return 1;
}
