// Drives the byte stream reader through arbitrary call sequences.
//
// Input: byte 0 is the number of operation bytes that follow; the rest of
// the input is the data read. Each operation byte picks an operation (low 5
// bits) and a direction (bit 7); some take arguments from the next operation
// bytes. The data lies in an exactly sized heap buffer so that the sanitizer
// sees any read outside it. Afterwards the data's 8-byte words go through
// writer-to-reader round trips of every form.

#include "vek_common/bytes/vek_base128.h"
#include "vek_common/bytes/vek_bytes_stream_reader.h"
#include "vek_common/bytes/vek_bytes_stream_writer.h"
#include "vek_common/containers/vek_array.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using vek::Array;
using vek::BytesStreamReader;
using vek::BytesStreamWriter;
using vek::RawTypeEnum;
using vek::ReadingBlock;

// Stops the process when the condition is false, in every build, unlike assert, so conditions may
// hold calls that must run. The do/while shell makes it one statement that fits under an unbraced
// if.
#define FUZZ_CHECK(p_condition)  \
    do {                         \
        if (!(p_condition)) {    \
            __builtin_trap();    \
        }                        \
    } while (0)

// A cursor over the operation bytes, which it borrows from the input. m_next grows by one per byte
// taken and never passes m_size.
struct OperationBytes {
    const uint8_t* m_bytes;
    size_t m_size;
    size_t m_next;

    bool done() const { return m_next >= m_size; }
    // Gives 0 once the bytes run out, so an operation cut off before its arguments still runs,
    // with zeros for them.
    uint8_t take() { return m_next < m_size ? m_bytes[m_next++] : 0; }
};

// Room for 2048 bytes, aligned for 8-byte values. Counts come from one byte, so the largest array
// read needs 255 * 8 = 2040 bytes; a wider count or element would need a larger buffer.
union Destination {
    uint64_t m_words[256];
    uint8_t m_bytes[256 * 8];
};

// Reads one value of fixed width, picked by p_kind modulo 11: kind 13 gives case 2, an int16_t.
// The result is ignored, since a refused read is a normal outcome on arbitrary data.
void readSingle(BytesStreamReader& p_reader, uint8_t p_kind, Destination& p_out)
{
    switch (p_kind % 11) {
    case 0: p_reader.readInt8(*reinterpret_cast<int8_t*>(p_out.m_bytes)); break;
    case 1: p_reader.readUInt8(p_out.m_bytes[0]); break;
    case 2: p_reader.readInt16(*reinterpret_cast<int16_t*>(p_out.m_bytes)); break;
    case 3: p_reader.readUInt16(*reinterpret_cast<uint16_t*>(p_out.m_bytes)); break;
    case 4: p_reader.readInt32(*reinterpret_cast<int32_t*>(p_out.m_bytes)); break;
    case 5: p_reader.readUInt32(*reinterpret_cast<uint32_t*>(p_out.m_bytes)); break;
    case 6: p_reader.readInt64(*reinterpret_cast<int64_t*>(p_out.m_bytes)); break;
    case 7: p_reader.readUInt64(p_out.m_words[0]); break;
    case 8: p_reader.readFloat(*reinterpret_cast<float*>(p_out.m_bytes)); break;
    case 9: p_reader.readDouble(*reinterpret_cast<double*>(p_out.m_bytes)); break;
    default: p_reader.readBoolean(p_out.m_bytes[0]); break;
    }
}

// The base-128 counterpart of readSingle, with a direction. The case numbers stand for other types
// here: kind 0 is an unsigned byte, not a signed one.
void readBase128(BytesStreamReader& p_reader, uint8_t p_kind, bool_t p_backwards, Destination& p_out)
{
    switch (p_kind % 11) {
    case 0: p_reader.readUInt8Base128(p_out.m_bytes[0], p_backwards); break;
    case 1: p_reader.readInt8Base128(*reinterpret_cast<int8_t*>(p_out.m_bytes), p_backwards); break;
    case 2: p_reader.readBooleanBase128(p_out.m_bytes[0], p_backwards); break;
    case 3: p_reader.readUInt16Base128(*reinterpret_cast<uint16_t*>(p_out.m_bytes), p_backwards); break;
    case 4: p_reader.readInt16Base128(*reinterpret_cast<int16_t*>(p_out.m_bytes), p_backwards); break;
    case 5: p_reader.readUInt32Base128(*reinterpret_cast<uint32_t*>(p_out.m_bytes), p_backwards); break;
    case 6: p_reader.readInt32Base128(*reinterpret_cast<int32_t*>(p_out.m_bytes), p_backwards); break;
    case 7: p_reader.readUInt64Base128(p_out.m_words[0], p_backwards); break;
    case 8: p_reader.readInt64Base128(*reinterpret_cast<int64_t*>(p_out.m_bytes), p_backwards); break;
    case 9: p_reader.readFloatBase128(*reinterpret_cast<float*>(p_out.m_bytes), p_backwards); break;
    default: p_reader.readDoubleBase128(*reinterpret_cast<double*>(p_out.m_bytes), p_backwards); break;
    }
}

// Reads p_count values into p_out from its start. The count is not checked here: the caller must
// keep it at 256 or less, or the 8-byte kinds overrun the buffer.
void readMultiple(BytesStreamReader& p_reader, uint8_t p_kind, uint32_t p_count, Destination& p_out)
{
    void* out = p_out.m_bytes;
    switch (p_kind % 11) {
    case 0: p_reader.readMultipleInt8(p_count, static_cast<int8_t*>(out)); break;
    case 1: p_reader.readMultipleUInt8(p_count, static_cast<uint8_t*>(out)); break;
    case 2: p_reader.readMultipleInt16(p_count, static_cast<int16_t*>(out)); break;
    case 3: p_reader.readMultipleUInt16(p_count, static_cast<uint16_t*>(out)); break;
    case 4: p_reader.readMultipleInt32(p_count, static_cast<int32_t*>(out)); break;
    case 5: p_reader.readMultipleUInt32(p_count, static_cast<uint32_t*>(out)); break;
    case 6: p_reader.readMultipleInt64(p_count, static_cast<int64_t*>(out)); break;
    case 7: p_reader.readMultipleUInt64(p_count, static_cast<uint64_t*>(out)); break;
    case 8: p_reader.readMultipleFloat(p_count, static_cast<float*>(out)); break;
    case 9: p_reader.readMultipleDouble(p_count, static_cast<double*>(out)); break;
    default: p_reader.readMultipleBoolean(p_count, static_cast<bool_t*>(out)); break;
    }
}

// As readMultiple, but from base-128 forms. The room needed depends on the decoded width, not on
// the encoded length, so the same limit on p_count holds.
void readMultipleBase128(BytesStreamReader& p_reader, uint8_t p_kind, uint32_t p_count, Destination& p_out)
{
    void* out = p_out.m_bytes;
    switch (p_kind % 11) {
    case 0: p_reader.readMultipleBooleanBase128(p_count, static_cast<bool_t*>(out)); break;
    case 1: p_reader.readMultipleInt8Base128(p_count, static_cast<int8_t*>(out)); break;
    case 2: p_reader.readMultipleUInt8Base128(p_count, static_cast<uint8_t*>(out)); break;
    case 3: p_reader.readMultipleInt16Base128(p_count, static_cast<int16_t*>(out)); break;
    case 4: p_reader.readMultipleUInt16Base128(p_count, static_cast<uint16_t*>(out)); break;
    case 5: p_reader.readMultipleInt32Base128(p_count, static_cast<int32_t*>(out)); break;
    case 6: p_reader.readMultipleUInt32Base128(p_count, static_cast<uint32_t*>(out)); break;
    case 7: p_reader.readMultipleInt64Base128(p_count, static_cast<int64_t*>(out)); break;
    case 8: p_reader.readMultipleUInt64Base128(p_count, static_cast<uint64_t*>(out)); break;
    case 9: p_reader.readMultipleFloatBase128(p_count, static_cast<float*>(out)); break;
    default: p_reader.readMultipleDoubleBase128(p_count, static_cast<double*>(out)); break;
    }
}

// A pushed block lies within the data (a base-128 block: its bytes end at
// its start, walking backwards).
void checkTopBlock(BytesStreamReader& p_reader, RawTypeEnum p_type)
{
    // A reader without data counts as size 0. The caller must have just pushed a block with
    // success, as the last entry is read without a check for an empty list.
    uint64_t dataSize = p_reader.m_data != nullptr ? p_reader.m_data->getSize() : 0;
    const ReadingBlock& block = p_reader.m_blocks->getData()[p_reader.m_blocks->getSize() - 1];
    if (p_type == vek::VEK_RAW_TYPE_BASE128) {
        // m_start is the index of the block's last byte here, so a block starting at 4 can have at
        // most 5 bytes, those at 4 down to 0. Ten bytes of 7 bits each are what a 64-bit value
        // needs at most.
        FUZZ_CHECK(block.m_start < dataSize && block.m_length >= 1 && block.m_length <= 10 &&
                   block.m_length <= block.m_start + 1);
    } else {
        // The length is tested first so that the subtraction cannot wrap. With 10 bytes of data
        // and a length of 4, the start may be 6 at most; adding start and length instead could
        // overflow.
        FUZZ_CHECK(block.m_length <= dataSize && block.m_start <= dataSize - block.m_length);
    }
}

// Runs the operations on a single reader, so position, blocks and frames left by one operation are
// the starting state of the next. Each round takes at least one byte, which ends the loop.
void runOperations(OperationBytes& p_ops, Array<unsigned char>& p_data)
{
    BytesStreamReader reader;
    reader.setData(&p_data);
    Destination out;
    std::memset(&out, 0, sizeof(out));
    while (!p_ops.done()) {
        uint8_t op = p_ops.take();
        bool_t backwards = (op & 0x80) != 0 ? 1 : 0;
        // Bit 6 changes an operation's argument: a larger byte count, a raw type code of 16 bits,
        // a block index near the top of the range, or no data at all. Byte 0xC3 is operation 3
        // with both flags set.
        bool_t wide = (op & 0x40) != 0 ? 1 : 0;
        switch (op & 0x1F) {
        case 0:
        case 1: {
            size_t size = p_ops.take();
            // Scaling by 64 lets one byte reach sizes up to 16320, which the next line cuts to the
            // 2048 bytes of the destination.
            if (wide) size = size * 64;
            if (size > sizeof(out)) size = sizeof(out);
            if ((op & 0x1F) == 0) {
                reader.readBytes(out.m_bytes, size);
            } else {
                reader.readBytesBackwards(out.m_bytes, size);
            }
            break;
        }
        case 2:
            readSingle(reader, p_ops.take(), out);
            break;
        // Operations listed under several numbers are picked more often: this one has 3 of the 32
        // codes.
        case 3:
        case 4:
        case 5:
            readBase128(reader, p_ops.take(), backwards, out);
            break;
        case 6:
            // The compact reads take no direction, so the bit picks the signed or the unsigned
            // form.
            if (backwards) {
                reader.readCompactInt32(*reinterpret_cast<int32_t*>(out.m_bytes));
            } else {
                reader.readCompactUInt32(*reinterpret_cast<uint32_t*>(out.m_bytes));
            }
            break;
        case 7: {
            // Taken in its own statement because the order in which call arguments are evaluated
            // is unspecified; two take() calls in one argument list could swap kind and count.
            uint8_t kind = p_ops.take();
            readMultiple(reader, kind, p_ops.take(), out);
            break;
        }
        case 8: {
            uint8_t kind = p_ops.take();
            readMultipleBase128(reader, kind, p_ops.take(), out);
            break;
        }
        case 9:
        case 10:
            reader.seekBlockEnd();
            break;
        case 11:
        case 12:
        case 13:
        case 14: {
            // Mostly the valid codes, sometimes any code.
            static const uint8_t codes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 15, 16, 253, 254, 255};
            uint8_t pick = p_ops.take();
            // Wide codes have the low byte first: 0x2C then 0x01 gives 300. Otherwise the byte
            // indexes the 16 entries, so 20 gives codes[4], which is 5.
            uint32_t code = wide ? pick | (uint32_t(p_ops.take()) << 8) : codes[pick % sizeof(codes)];
            RawTypeEnum type = static_cast<RawTypeEnum>(code);
            // The block list may still be null here, which counts as no blocks.
            size_t before = reader.m_blocks != nullptr ? reader.m_blocks->getSize() : 0;
            // A push that succeeds adds exactly one block, and one that is refused must leave the
            // count as it was.
            if (reader.pushBlock(type)) {
                FUZZ_CHECK(reader.m_blocks->getSize() == before + 1);
                checkTopBlock(reader, type);
            } else if (reader.m_blocks != nullptr) {
                FUZZ_CHECK(reader.m_blocks->getSize() == before);
            }
            break;
        }
        case 15:
        case 16:
            reader.pushFrame();
            break;
        case 17:
        case 18:
        case 19: {
            uint64_t index = p_ops.take();
            // Turns a small byte into a huge index, 3 into 2^64 - 4, where careless index
            // arithmetic would wrap around.
            if (wide) index = UINT64_MAX - index;
            reader.seekBlock(index);
            break;
        }
        case 20:
        case 21:
            reader.popFrame();
            break;
        case 22:
            // With null data the operations that follow run on a reader without bytes, until this
            // operation or the reset attaches the data again.
            reader.setData(wide ? nullptr : &p_data);
            break;
        case 23:
            // The data is set again after the reset so that later operations have bytes to read.
            reader.reset();
            reader.setData(&p_data);
            break;
        // Numbers 24 to 31. Both reads use the same kind, and the backwards one starts wherever
        // the forward one left the position.
        default: {
            // Forward reads of a whole kind, then a backwards one.
            uint8_t kind = p_ops.take();
            readBase128(reader, kind, 0, out);
            readBase128(reader, kind, 1, out);
            break;
        }
        }
    }
}

// The byte functions agree with the reader on data that holds a finished
// value, and never read past the longest form. A checked read that succeeds
// gives what the plain read gives.
void checkByteFunctions(Array<unsigned char>& p_data)
{
    size_t size = p_data.getSize();
    const uint8_t* bytes = p_data.getData();
    // The byte function is given no size, so it may only be called when the longest form fits in
    // the data.
    if (size >= VEK_BASE128_MAX_BYTES_64) {
        uint8_t count = 0;
        uint64_t value = 0;
        bool_t decoded = vek_readUInt64Base128Bytes(bytes, value, &count);
        FUZZ_CHECK(count >= 1 && count <= VEK_BASE128_MAX_BYTES_64);
        // A fresh reader starts at position 0, so its position after one read can be compared with
        // the byte count directly.
        BytesStreamReader reader;
        reader.setData(&p_data);
        uint64_t streamed = 0;
        bool_t ok = reader.readUInt64Base128(streamed, 0);
        // Both must agree on failure too: a refused value still has to move the reader by the
        // count that the byte function reports.
        FUZZ_CHECK(ok == decoded && reader.m_position == count);
        if (ok) {
            FUZZ_CHECK(streamed == value);
        }
    }
    if (size >= VEK_BASE128_MAX_BYTES_32) {
        uint8_t count = 0;
        int32_t value = 0;
        // Only the count is checked here; the value and the result are not compared with anything.
        vek_readInt32Base128Bytes(bytes, value, &count);
        FUZZ_CHECK(count >= 1 && count <= VEK_BASE128_MAX_BYTES_32);

        // Two readers, because each read moves its reader's position and both must start from the
        // same byte.
        BytesStreamReader plain;
        BytesStreamReader checked;
        plain.setData(&p_data);
        checked.setData(&p_data);
        uint32_t plainValue = 0;
        uint32_t checkedValue = 0;
        bool_t plainRead = plain.readUInt32Base128(plainValue, 0);
        // The comparison goes one way only: the checked read may refuse what the plain read
        // accepts, but what it accepts must match in value and in position.
        if (checked.readUInt32Base128Checked(checkedValue, 0)) {
            FUZZ_CHECK(plainRead && plainValue == checkedValue && plain.m_position == checked.m_position);
        }
    }
}

// Writes a value twice and reads it back twice in each direction. The second copy shows that the
// first read stopped exactly at the border between them.
template <typename T>
void roundTrip(T p_value, bool_t (BytesStreamWriter::*p_write)(const T&, bool_t),
               bool_t (BytesStreamReader::*p_read)(T&, bool_t))
{
    // This loop ends because bool_t is an integer type that can reach 2; a C++ bool could not.
    for (bool_t backwards = 0; backwards <= 1; ++backwards) {
        Array<unsigned char> data;
        BytesStreamWriter writer;
        writer.setData(&data);
        FUZZ_CHECK((writer.*p_write)(p_value, backwards));
        FUZZ_CHECK((writer.*p_write)(p_value, backwards));
        BytesStreamReader reader;
        reader.setData(&data);
        // Backwards reads start at the end of the data. Both values are equal, so the reversed
        // order does not matter.
        if (backwards) {
            reader.seekBlockEnd();
        }
        for (int i = 0; i < 2; ++i) {
            T value{};
            FUZZ_CHECK((reader.*p_read)(value, backwards));
            FUZZ_CHECK(value == p_value);
        }
        // Both copies are used up by now, so a third read has to be refused.
        T extra{};
        FUZZ_CHECK(!(reader.*p_read)(extra, backwards));
    }
}

// Takes at most the first 16 whole words of the data, and ignores a tail shorter than 8 bytes: 20
// bytes give the words at 0 and 8. The limit bounds the time of one input.
void checkRoundTrips(const uint8_t* p_bytes, size_t p_size)
{
    for (size_t offset = 0; offset + 8 <= p_size && offset < 8 * 16; offset += 8) {
        uint64_t word;
        // Copied because the address need not be aligned for a uint64_t.
        std::memcpy(&word, p_bytes + offset, 8);
        // The narrower types take the low bits of the word, so one word tests every width.
        roundTrip<uint16_t>(static_cast<uint16_t>(word), &BytesStreamWriter::writeUInt16Base128,
                            &BytesStreamReader::readUInt16Base128);
        roundTrip<int16_t>(static_cast<int16_t>(word), &BytesStreamWriter::writeInt16Base128,
                           &BytesStreamReader::readInt16Base128);
        roundTrip<uint32_t>(static_cast<uint32_t>(word), &BytesStreamWriter::writeUInt32Base128,
                            &BytesStreamReader::readUInt32Base128);
        roundTrip<int32_t>(static_cast<int32_t>(word), &BytesStreamWriter::writeInt32Base128,
                           &BytesStreamReader::readInt32Base128);
        roundTrip<uint64_t>(word, &BytesStreamWriter::writeUInt64Base128, &BytesStreamReader::readUInt64Base128);
        roundTrip<int64_t>(static_cast<int64_t>(word), &BytesStreamWriter::writeInt64Base128,
                           &BytesStreamReader::readInt64Base128);

        // Compact and raw forms, and the block length around them.
        Array<unsigned char> data;
        BytesStreamWriter writer;
        writer.setData(&data);
        // The two compact values are the halves of the word: 0x1122334455667788 gives low
        // 0x55667788 and high 0x11223344.
        uint32_t low = static_cast<uint32_t>(word);
        int32_t high = static_cast<int32_t>(word >> 32);
        // The && chain fixes the order of the writes and stops at the first failure. The reads
        // below must follow the same order of values.
        FUZZ_CHECK(writer.beginBlock() && writer.writeCompactUInt32(low) && writer.writeCompactInt32(high) &&
                   writer.writeUInt64(word) && writer.endBlock());
        BytesStreamReader reader;
        reader.setData(&data);
        // The block is pushed from the end of the data, then its frame is entered and its first
        // block sought, before any value is read.
        reader.seekBlockEnd();
        FUZZ_CHECK(reader.pushBlock(vek::VEK_RAW_TYPE_STRUCTURE) && reader.pushFrame() && reader.seekBlock(0));
        uint64_t length = reader.m_blockLength;
        uint32_t lowRead = 0;
        int32_t highRead = 0;
        uint64_t wordRead = 0;
        FUZZ_CHECK(reader.readCompactUInt32(lowRead) && reader.readCompactInt32(highRead) &&
                   reader.readUInt64(wordRead));
        // Ending at the block's length shows that the block holds exactly the three values, with
        // nothing left over.
        FUZZ_CHECK(lowRead == low && highRead == high && wordRead == word && reader.m_position == length);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The reader logs every refused read; keep the console quiet.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) {
        // A failed redirect only leaves the output noisy, so the run goes on. libFuzzer reports on
        // stderr, which is untouched.
        return 0;
    }
    return 0;
}

// Splits the input into operations and data, then runs the operation sequence, the byte function
// comparison and the round trips on that data.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    if (p_size == 0) {
        return 0;
    }
    // Clamped to what is there: in 10 bytes, a first byte of 3 leaves 6 bytes of data, while 200
    // makes all 9 remaining bytes operations. The empty input returned above, so p_size - 1 cannot
    // wrap.
    size_t opCount = p_data[0] < p_size - 1 ? p_data[0] : p_size - 1;
    OperationBytes ops = {p_data + 1, opCount, 0};
    size_t payloadSize = p_size - 1 - opCount;
    // Asks for one byte when there is no data, since malloc(0) may return null and memcpy needs a
    // valid pointer even for zero bytes.
    uint8_t* buffer = static_cast<uint8_t*>(std::malloc(payloadSize == 0 ? 1 : payloadSize));
    std::memcpy(buffer, p_data + 1 + opCount, payloadSize);

    Array<unsigned char> data;
    // The buffer stays owned by this function, so it must not be freed before the last check has
    // run. Empty data is attached as null, to cover that case as well.
    data.attachExternal(payloadSize == 0 ? nullptr : buffer, payloadSize);
    runOperations(ops, data);
    checkByteFunctions(data);
    checkRoundTrips(buffer, payloadSize);

    std::free(buffer);
    return 0;
}
