#include "vek_common/bytes/vek_compression.h"
#include "vek_common/bytes/vek_hashing.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include <lz4.h>
#include <xxhash.h>
#include <zlib.h>

namespace test_compression {

namespace {

using Bytes = std::vector<unsigned char>;
using ByteArray = vek::Array<unsigned char>;

typedef size_t (*CompressFunction)(const void*, size_t, ByteArray&, bool_t);
typedef size_t (*DecompressFunction)(const void*, size_t, void*, size_t);

struct Format {
    const char* m_name;
    CompressFunction m_compress;
    DecompressFunction m_decompress;
    size_t (*m_bound)(size_t);
};

size_t lz4Bound(size_t p_size)
{
    return static_cast<size_t>(LZ4_compressBound(static_cast<int>(p_size)));
}

size_t zipBound(size_t p_size)
{
    return static_cast<size_t>(compressBound(static_cast<uLong>(p_size)));
}

const Format kFormats[] = {
    {"lz4", vek_compressDataLZ4, vek_decompressDataLZ4, lz4Bound},
    {"zip", vek_compressDataZip, vek_decompressDataZip, zipBound},
};

// Deterministic bytes that compress poorly.
Bytes noise(size_t p_size, uint32_t p_seed)
{
    Bytes bytes(p_size);
    uint32_t state = p_seed * 2654435761u + 1;
    for (unsigned char& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<unsigned char>(state >> 24);
    }
    return bytes;
}

Bytes text(const std::string& p_text)
{
    return Bytes(p_text.begin(), p_text.end());
}

Bytes contentsOf(ByteArray& p_array)
{
    return Bytes(p_array.getData(), p_array.getData() + p_array.getSize());
}

std::vector<Bytes> sampleInputs()
{
    std::string repeated;
    for (int i = 0; i < 200; ++i) {
        repeated += "level " + std::to_string(i % 7) + " door key; ";
    }
    return {Bytes{0x42}, text("Quorvantis"), Bytes(1000, 0), text(repeated), noise(100000, 3)};
}

TEST(Compression, RoundTripsThroughEachFormat)
{
    for (const Format& format : kFormats) {
        for (const Bytes& input : sampleInputs()) {
            ByteArray packed;
            size_t packedSize = format.m_compress(input.data(), input.size(), packed, 1);
            ASSERT_NE(packedSize, 0u) << format.m_name << " " << input.size();
            EXPECT_EQ(packed.getSize(), packedSize) << format.m_name;

            Bytes output(input.size() + 16, 0xEE);
            EXPECT_EQ(format.m_decompress(packed.getData(), packedSize, output.data(), output.size()), input.size())
                << format.m_name << " " << input.size();
            output.resize(input.size());
            EXPECT_EQ(output, input) << format.m_name;
        }
    }
}

TEST(Compression, ShrinkTrimsTheArrayOtherwiseTheBoundStays)
{
    Bytes zeros(1000, 0);
    for (const Format& format : kFormats) {
        ByteArray kept;
        size_t keptSize = format.m_compress(zeros.data(), zeros.size(), kept, 0);
        EXPECT_EQ(kept.getSize(), format.m_bound(zeros.size())) << format.m_name;
        EXPECT_LT(keptSize, kept.getSize()) << format.m_name;

        ByteArray trimmed;
        size_t trimmedSize = format.m_compress(zeros.data(), zeros.size(), trimmed, 1);
        EXPECT_EQ(trimmedSize, keptSize) << format.m_name;
        EXPECT_EQ(trimmed.getSize(), trimmedSize) << format.m_name;

        // The untrimmed array's first bytes are the compressed data.
        Bytes output(zeros.size());
        EXPECT_EQ(format.m_decompress(kept.getData(), keptSize, output.data(), output.size()), zeros.size());
        EXPECT_EQ(output, zeros);
    }
}

TEST(Compression, RejectedInputLeavesTheArrayUnchanged)
{
    const unsigned char data[4] = {1, 2, 3, 4};
    for (const Format& format : kFormats) {
        ByteArray out;
        out.pushBack(data, 3);
        EXPECT_EQ(format.m_compress(nullptr, 10, out, 1), 0u) << format.m_name;
        EXPECT_EQ(format.m_compress(data, 0, out, 1), 0u) << format.m_name;
        EXPECT_EQ(contentsOf(out), (Bytes{1, 2, 3})) << format.m_name;
    }
}

TEST(Compression, SizesBeyondTheLibraryLimitsFailWithoutReading)
{
    // Only a few bytes exist behind these pointers: the size checks must come
    // before any access (the sanitizer build would catch a read).
    unsigned char data[16] = {};
    unsigned char output[16] = {};
    ByteArray out;
    out.pushBack(data, 2);

    EXPECT_EQ(vek_compressDataLZ4(data, size_t(LZ4_MAX_INPUT_SIZE) + 1, out, 1), 0u);
    EXPECT_EQ(vek_compressDataZip(data, size_t(1) << 32, out, 1), 0u);
    EXPECT_EQ(out.getSize(), 2u);

    EXPECT_EQ(vek_decompressDataLZ4(data, size_t(INT_MAX) + 1, output, sizeof(output)), 0u);
    EXPECT_EQ(vek_decompressDataLZ4(data, sizeof(data), output, size_t(INT_MAX) + 1), 0u);
    EXPECT_EQ(vek_decompressDataZip(data, size_t(1) << 32, output, sizeof(output)), 0u);
    EXPECT_EQ(vek_decompressDataZip(data, sizeof(data), output, size_t(1) << 32), 0u);
}

TEST(Compression, ArrayRefusingTheBoundFails)
{
    Bytes input = text("a fixed external buffer cannot grow to the bound");
    unsigned char storage[8] = {};
    for (const Format& format : kFormats) {
        ByteArray external;
        external.attachExternal(storage, sizeof(storage));
        EXPECT_EQ(format.m_compress(input.data(), input.size(), external, 1), 0u) << format.m_name;
        EXPECT_EQ(external.getSize(), sizeof(storage)) << format.m_name;
    }
}

TEST(Compression, DecompressWithMissingArgumentsReturnsZero)
{
    unsigned char data[4] = {0x10, 'a', 0, 0};
    unsigned char output[4] = {0x77, 0x77, 0x77, 0x77};
    for (const Format& format : kFormats) {
        EXPECT_EQ(format.m_decompress(data, sizeof(data), output, 0), 0u) << format.m_name;
        EXPECT_EQ(format.m_decompress(data, 0, output, sizeof(output)), 0u) << format.m_name;
        EXPECT_EQ(format.m_decompress(nullptr, sizeof(data), output, sizeof(output)), 0u) << format.m_name;
        EXPECT_EQ(format.m_decompress(data, sizeof(data), nullptr, sizeof(output)), 0u) << format.m_name;
    }
    EXPECT_EQ(output[0], 0x77);
}

// Every cut of a valid stream fails cleanly: no crash, no read past the cut,
// never the expected size.
TEST(Compression, TruncatedDataFails)
{
    Bytes input = noise(3000, 9);
    Bytes half(input.begin(), input.begin() + 1500);
    input.insert(input.end(), half.begin(), half.end());  // something to match
    for (const Format& format : kFormats) {
        ByteArray packed;
        size_t packedSize = format.m_compress(input.data(), input.size(), packed, 1);
        ASSERT_NE(packedSize, 0u);
        Bytes output(input.size());
        for (size_t cut = 1; cut < packedSize; ++cut) {
            // A copy of exactly the cut length, so a read beyond it is caught.
            Bytes truncated(packed.getData(), packed.getData() + cut);
            size_t result = format.m_decompress(truncated.data(), truncated.size(), output.data(), output.size());
            EXPECT_NE(result, input.size()) << format.m_name << " cut " << cut;
            EXPECT_LE(result, output.size()) << format.m_name << " cut " << cut;
        }
    }
}

TEST(Compression, CorruptedZipDataFails)
{
    Bytes input = text("the checksum trailer catches any change to a zlib stream's bytes");
    ByteArray packed;
    size_t packedSize = vek_compressDataZip(input.data(), input.size(), packed, 1);
    ASSERT_NE(packedSize, 0u);
    Bytes output(input.size());
    for (size_t position = 0; position < packedSize; ++position) {
        Bytes corrupted(packed.getData(), packed.getData() + packedSize);
        corrupted[position] ^= 0x5A;
        EXPECT_EQ(vek_decompressDataZip(corrupted.data(), corrupted.size(), output.data(), output.size()), 0u)
            << "byte " << position;
    }
    // An output too small for the data is a failure too.
    EXPECT_EQ(vek_decompressDataZip(packed.getData(), packedSize, output.data(), output.size() - 1), 0u);
}

// The library reports bad blocks with a negative code; it must not turn into
// a huge count.
TEST(Compression, InvalidLZ4BlocksGiveZero)
{
    const Bytes blocks[] = {
        {0xF0},                      // 15+ literals, length byte missing
        {0x30, 'a'},                 // 3 literals announced, 1 present
        {0x1F, 'a', 0xFF, 0xFF},     // match offset before the start of the output
        {0x10, 'a', 0x01, 0x00, 0x0F},  // match running past the output capacity
    };
    for (const Bytes& block : blocks) {
        Bytes output(8, 0);
        EXPECT_EQ(vek_decompressDataLZ4(block.data(), block.size(), output.data(), output.size()), 0u)
            << block.size();
    }
    // Garbage of every length: any result stays within the capacity.
    Bytes garbage = noise(512, 77);
    Bytes output(256);
    for (size_t size = 1; size <= garbage.size(); size += 7) {
        Bytes piece(garbage.begin(), garbage.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_LE(vek_decompressDataLZ4(piece.data(), piece.size(), output.data(), output.size()), output.size());
    }
}

TEST(Compression, ZipInteroperatesWithZlib)
{
    Bytes input = noise(20000, 5);
    input.insert(input.end(), 5000, 'z');

    // zlib's own deflate, default settings, into ours.
    z_stream stream = {};
    ASSERT_EQ(deflateInit(&stream, Z_DEFAULT_COMPRESSION), Z_OK);
    Bytes deflated(deflateBound(&stream, static_cast<uLong>(input.size())));
    stream.next_in = input.data();
    stream.avail_in = static_cast<uInt>(input.size());
    stream.next_out = deflated.data();
    stream.avail_out = static_cast<uInt>(deflated.size());
    ASSERT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    deflated.resize(stream.total_out);
    deflateEnd(&stream);

    Bytes output(input.size());
    EXPECT_EQ(vek_decompressDataZip(deflated.data(), deflated.size(), output.data(), output.size()), input.size());
    EXPECT_EQ(output, input);

    // Ours into zlib's inflater.
    ByteArray packed;
    size_t packedSize = vek_compressDataZip(input.data(), input.size(), packed, 1);
    ASSERT_NE(packedSize, 0u);
    Bytes inflated(input.size());
    uLongf inflatedSize = static_cast<uLongf>(inflated.size());
    EXPECT_EQ(uncompress(inflated.data(), &inflatedSize, packed.getData(), static_cast<uLong>(packedSize)), Z_OK);
    EXPECT_EQ(inflatedSize, input.size());
    EXPECT_EQ(inflated, input);
}

TEST(Compression, LZ4InteroperatesWithTheBlockFormat)
{
    Bytes input = text(std::string(3000, 'q') + "tail");
    input.insert(input.end(), 2000, 'r');

    ByteArray packed;
    size_t packedSize = vek_compressDataLZ4(input.data(), input.size(), packed, 1);
    ASSERT_NE(packedSize, 0u);
    Bytes output(input.size());
    const char* source = reinterpret_cast<const char*>(packed.getData());
    EXPECT_EQ(LZ4_decompress_safe(source, reinterpret_cast<char*>(output.data()), static_cast<int>(packedSize),
                                  static_cast<int>(output.size())),
              static_cast<int>(input.size()));
    EXPECT_EQ(output, input);

    // A block made with a different acceleration decompresses here too.
    Bytes fast(lz4Bound(input.size()));
    int fastSize = LZ4_compress_fast(reinterpret_cast<const char*>(input.data()), reinterpret_cast<char*>(fast.data()),
                                     static_cast<int>(input.size()), static_cast<int>(fast.size()), 9);
    ASSERT_GT(fastSize, 0);
    std::fill(output.begin(), output.end(), 0);
    EXPECT_EQ(vek_decompressDataLZ4(fast.data(), static_cast<size_t>(fastSize), output.data(), output.size()),
              input.size());
    EXPECT_EQ(output, input);
}

TEST(Hashing, MatchesTheReferenceValues)
{
    // The empty input's digests as xxHash defines them.
    EXPECT_EQ(vek_xxHash32(nullptr, 0, 0), 0x02CC5D05u);
    EXPECT_EQ(vek_xxHash64(nullptr, 0, 0), 0xEF46DB3751D8E999ull);
    EXPECT_EQ(vek_xxHash32("", 0, 0), 0x02CC5D05u);

    struct Case {
        Bytes m_data;
        uint64_t m_seed;
    };
    const Case cases[] = {
        {Bytes{}, 1},
        {text("a"), 0},
        {text("abc"), 0x9E3779B1u},
        {text("0123456789abcdef"), 7},              // one full 32-bit stripe
        {text("0123456789abcdef0123456789abcdef"), 0},  // one full 64-bit stripe
        {noise(1001, 2), 0xFFFFFFFFu},
        {noise(4096, 8), 0x123456789ABCDEFull},
    };
    for (const Case& sample : cases) {
        const void* data = sample.m_data.data();
        size_t size = sample.m_data.size();
        EXPECT_EQ(vek_xxHash32(data, size, static_cast<uint32_t>(sample.m_seed)),
                  XXH32(data, size, static_cast<uint32_t>(sample.m_seed)))
            << size;
        EXPECT_EQ(vek_xxHash64(data, size, sample.m_seed), XXH64(data, size, sample.m_seed)) << size;
    }
    // The seed changes the digest.
    EXPECT_NE(vek_xxHash32("abc", 3, 0), vek_xxHash32("abc", 3, 1));
    EXPECT_NE(vek_xxHash64("abc", 3, 0), vek_xxHash64("abc", 3, 1));
}

}  // namespace

}  // namespace test_compression
