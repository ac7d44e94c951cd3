// The qoix codec: exact bytes of small files, strict decoding, size limits,
// round trips and files.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "vek_picture/qoix/vek_qoix.h"
#include "vek_test_temporary_trees.h"

namespace test_qoix {

namespace {

// Tests the qoix encoder and decoder against files put together by hand, then against each other.
// header, file and kTrailer build such a file; encode and decode wrap the library calls, copy the
// result into a vector and free the library's buffer. From there the tests go from exact op bytes
// to damaged files, refused descriptions, round trips over all channel counts and depths, and
// files on disk. The encoder reports a refusal with a null pointer and length 0, the decoder with
// a null pointer and an untouched description.
typedef std::vector<unsigned char> Bytes;

// These eight bytes close every file. The decoder compares them, so a file whose last byte is not
// 1 is refused.
const Bytes kTrailer = {0, 0, 0, 0, 0, 0, 0, 1};

// Builds the 16 header bytes: four of magic, width and height with the high byte first, then
// version 1, channels, bits and colour space. A width of 300 becomes 0, 0, 1, 0x2C. Values are not
// checked, since the corrupt cases need impossible ones.
Bytes header(uint32_t p_width, uint32_t p_height, uint8_t p_channels, uint8_t p_bits, uint8_t p_colorSpace = 0)
{
    return {'q',
            'o',
            'i',
            'x',
            uint8_t(p_width >> 24),
            uint8_t(p_width >> 16),
            uint8_t(p_width >> 8),
            uint8_t(p_width),
            uint8_t(p_height >> 24),
            uint8_t(p_height >> 16),
            uint8_t(p_height >> 8),
            uint8_t(p_height),
            1,
            p_channels,
            p_bits,
            p_colorSpace};
}

// Header, ops and trailer.
Bytes file(const Bytes& p_header, const Bytes& p_ops)
{
    Bytes result = p_header;
    result.insert(result.end(), p_ops.begin(), p_ops.end());
    result.insert(result.end(), kTrailer.begin(), kTrailer.end());
    return result;
}

// Takes any values, valid or not, and sets the colour space to 0; a test that wants another one
// changes it afterwards.
qoix_desc describe(uint32_t p_width, uint32_t p_height, uint8_t p_channels, uint8_t p_bits)
{
    qoix_desc desc;
    desc.width = p_width;
    desc.height = p_height;
    desc.channels = p_channels;
    desc.bits = p_bits;
    desc.colorspace = 0;
    return desc;
}

// The encoded file, empty when the encoder refused.
Bytes encode(const Bytes& p_pixels, const qoix_desc& p_desc)
{
    // The length starts at a value no refusal may leave behind, so the check for 0 below proves
    // that the encoder wrote it.
    size_t length = 12345;
    void* encoded = qoix_encode(p_pixels.data(), &p_desc, &length);
    if (encoded == nullptr) {
        EXPECT_EQ(0u, length);
        return Bytes();
    }
    Bytes result(static_cast<unsigned char*>(encoded), static_cast<unsigned char*>(encoded) + length);
    // The caller owns the buffer and gives it back with free, not delete, once the bytes are
    // copied.
    std::free(encoded);
    return result;
}

// The decoded pixels; p_decoded tells whether decoding succeeded.
Bytes decode(const Bytes& p_file, qoix_desc& p_desc, bool& p_decoded)
{
    void* pixels = qoix_decode(p_file.data(), p_file.size(), &p_desc);
    // The flag is needed because an empty vector alone would not say why it is empty. It is set
    // before the early return, so callers can rely on it either way.
    p_decoded = pixels != nullptr;
    if (pixels == nullptr) {
        return Bytes();
    }
    // The size comes from the description the decoder filled in. The first factor is widened to
    // size_t so that the whole product is computed in that type, not in 32 bits.
    const size_t size = size_t(p_desc.width) * p_desc.height * p_desc.channels * (p_desc.bits / 8);
    Bytes result(static_cast<unsigned char*>(pixels), static_cast<unsigned char*>(pixels) + size);
    std::free(pixels);
    return result;
}

Bytes repeated(const Bytes& p_pixel, size_t p_count)
{
    Bytes result;
    for (size_t i = 0; i < p_count; ++i) {
        result.insert(result.end(), p_pixel.begin(), p_pixel.end());
    }
    return result;
}

}  // namespace

TEST(Qoix, SmallFilesHaveTheirExactBytes)
{
    struct Case {
        const char* m_name;
        qoix_desc m_desc;
        Bytes m_pixels;
        Bytes m_ops;
    };
    // Decoding starts from (0, 0, 0, maximum alpha). 0xC0 plus n is a run of n + 1 pixels, at most
    // 62 (0xFD), so 64 start pixels take 0xFD and 0xC1. For (1, 2, 3), LUMA stores green 2 + 32 in
    // 0xA2, and red and blue relative to green, -1 + 8 and 1 + 8, in 0x79. In the last row the
    // differences are 1, -1 and 0, as 65535 wraps round to -1; with 2 added to each, DIFF gives
    // 0x76.
    const Case cases[] = {
        {"rgba start pixel", describe(1, 1, 4, 8), {0, 0, 0, 255}, {0xC0}},
        {"grey zero takes the maximum alpha", describe(1, 1, 1, 8), {0}, {0xC0}},
        {"16-bit grey sample", describe(1, 1, 1, 16), {0x12, 0x34}, {0xFE, 0x12, 0x34}},
        {"64 start pixels", describe(8, 8, 4, 8), repeated({0, 0, 0, 255}, 64), {0xFD, 0xC1}},
        {"63 equal pixels", describe(63, 1, 3, 8), repeated({200, 0, 0}, 63), {0xFE, 200, 0, 0, 0xFD}},
        {"run ends at the last pixel", describe(5, 1, 3, 8), repeated({200, 0, 0}, 5), {0xFE, 200, 0, 0, 0xC3}},
        // LUMA, RGB, then INDEX 59, the folded hash position of (1, 2, 3, 255).
        {"hash position 59",
         describe(3, 1, 4, 8),
         {1, 2, 3, 255, 100, 100, 100, 255, 1, 2, 3, 255},
         {0xA2, 0x79, 0xFE, 100, 100, 100, 0x3B}},
        // (0, 0, 0, 65535) sits at position 37, (256, 0, 0, 65535) at 14.
        {"16-bit hash position 37",
         describe(4, 1, 4, 16),
         {1, 0, 0, 0, 0, 0, 255, 255, 0, 0, 0, 0, 0, 0, 255, 255, 1, 0, 0, 0, 0, 0, 255, 255, 0, 0, 0, 0, 0, 0, 255, 255},
         {0xFE, 1, 0, 0, 0, 0, 0, 0xFE, 0, 0, 0, 0, 0, 0, 0x0E, 0x25}},
        // Grey images carry one colour sample; alpha changes take RGBA.
        {"grey with alpha", describe(3, 1, 2, 8), {10, 255, 10, 0, 11, 0}, {0xAA, 0x88, 0xFF, 10, 0, 0x7F}},
        {"16-bit diff", describe(2, 1, 3, 16), {0, 1, 0xFF, 0xFF, 0, 0, 0, 1, 0xFF, 0xFF, 0, 0}, {0x76, 0xC0}},
    };
    for (const Case& item : cases) {
        const Bytes encoded = encode(item.m_pixels, item.m_desc);
        // The expected file is built without the encoder, from the same description, so header and
        // trailer are checked along with the ops.
        const Bytes expected = file(header(item.m_desc.width, item.m_desc.height, item.m_desc.channels,
                                           item.m_desc.bits),
                                    item.m_ops);
        EXPECT_EQ(expected, encoded) << item.m_name;
        qoix_desc desc = {};
        bool decoded = false;
        // Decoding the encoder's own output must return the input pixels, so each row also tests
        // the decoder on its ops.
        EXPECT_EQ(item.m_pixels, decode(encoded, desc, decoded)) << item.m_name;
        EXPECT_TRUE(decoded) << item.m_name;
    }
    // Sixteen header bytes, one op and eight trailer bytes make 25. Sixty-four start pixels need a
    // second run op, hence 26.
    EXPECT_EQ(25u, encode({0, 0, 0, 255}, describe(1, 1, 4, 8)).size());
    EXPECT_EQ(26u, encode(repeated({0, 0, 0, 255}, 64), describe(64, 1, 4, 8)).size());
}

TEST(Qoix, DecoderRejectsCorruptFiles)
{
    // A valid 3-channel file of three pixels: RGB, DIFF, RUN of one.
    const Bytes rgbHeader = header(3, 1, 3, 8);
    // The pixels are (10, 20, 30), then (11, 21, 31) because 0x7F adds 1 to each colour, then the
    // same again from the run. The damaged files below differ from this one in a single place, so
    // each refusal has one cause.
    const Bytes valid = file(rgbHeader, {0xFE, 10, 20, 30, 0x7F, 0xC0});
    struct Case {
        const char* m_name;
        Bytes m_file;
        bool m_decodes;
    };
    Bytes badTrailer = valid;
    badTrailer.back() = 0;
    Bytes version2 = valid;
    // Byte 12 is the version, after four bytes each of magic, width and height.
    version2[12] = 2;
    Bytes spareByte = file(rgbHeader, {0xFE, 10, 20, 30, 0x7F, 0xC0, 0x00});
    Bytes badMagic = valid;
    badMagic[3] = 'f';
    Bytes truncated = valid;
    // Erasing at one iterator removes one byte, the ninth from the end. That is the run op 0xC0
    // just before the trailer; the trailer stays whole and one pixel is left without an op.
    truncated.erase(truncated.end() - 9);
    // The shortest row has 23 bytes, one less than header and trailer together. For a width of 2,
    // 0xC2 is a run of three and too long, while 0xC1 fits exactly. Grey images need equal
    // differences in all colours: 0x7A means 1, 0, 0 and is refused, 0x7F means 1, 1, 1 and
    // passes. In the last row a pixel of four 16-bit samples can take 9 bytes with its op, and
    // 238609292 * 9 = 2147483628 no longer fits the limit, while one pixel less gives 2147483619.
    const Case cases[] = {
        {"valid", valid, true},
        {"trailer not 00..01", badTrailer, false},
        {"version 2", version2, false},
        {"spare byte before the trailer", spareByte, false},
        {"magic qoif", badMagic, false},
        {"last op missing", truncated, false},
        {"shorter than header and trailer", Bytes(valid.begin(), valid.begin() + 23), false},
        {"channels 0", file(header(1, 1, 0, 8), {0xC0}), false},
        {"channels 5", file(header(1, 1, 5, 8), {0xC0}), false},
        {"bits 12", file(header(1, 1, 3, 12), {0xC0}), false},
        {"colour space 2", file(header(1, 1, 3, 8, 2), {0xC0}), false},
        {"colour space 1", file(header(1, 1, 3, 8, 1), {0xC0}), true},
        {"width 0", file(header(0, 1, 3, 8), {0xC0}), false},
        {"height 0", file(header(1, 0, 3, 8), {0xC0}), false},
        {"RGBA op without alpha", file(header(1, 1, 3, 8), {0xFF, 1, 2, 3, 4}), false},
        {"RGBA op with alpha", file(header(1, 1, 4, 8), {0xFF, 1, 2, 3, 4}), true},
        {"run beyond the last pixel", file(header(2, 1, 3, 8), {0xC2}), false},
        {"run up to the last pixel", file(header(2, 1, 3, 8), {0xC1}), true},
        {"grey DIFF with dr != dg", file(header(1, 1, 2, 8), {0x7A}), false},
        {"grey DIFF with equal differences", file(header(1, 1, 2, 8), {0x7F}), true},
        {"grey LUMA with dr != dg", file(header(1, 1, 1, 8), {0xA0, 0x98}), false},
        {"op stream shorter than one byte per 62 pixels", file(header(63, 1, 3, 8), {0xFD}), false},
        {"pixels left when the stream ends", file(header(2, 1, 3, 8), {0xC0}), false},
        {"RGB op cut by the trailer", file(header(1, 1, 3, 8), {0xFE, 1, 2}), false},
        {"16-bit RGB op cut by the trailer", file(header(1, 1, 1, 16), {0xFE, 1}), false},
        {"LUMA cut by the trailer", file(header(1, 1, 3, 8), {0xA0}), false},
        {"65536 x 65536 x 4", file(header(65536, 65536, 4, 8), {0xFD}), false},
        // One pixel beyond the limit, with enough ops for every pixel.
        {"beyond the size limit", file(header(238609292, 1, 4, 16), Bytes(238609292 / 62 + 1, 0xFD)), false},
    };
    for (const Case& item : cases) {
        // The sevens are a mark: a refused file must leave them in place, so the decoder may fill
        // in the description only once it has succeeded.
        qoix_desc desc = describe(7, 7, 7, 7);
        bool decoded = false;
        decode(item.m_file, desc, decoded);
        EXPECT_EQ(item.m_decodes, decoded) << item.m_name;
        if (!decoded) {
            EXPECT_EQ(7u, desc.width) << item.m_name << ": the description stays as it was";
        }
    }
    qoix_desc desc = {};
    // The other arguments are valid in both calls, so the null pointer alone causes the refusal.
    EXPECT_EQ(nullptr, qoix_decode(nullptr, valid.size(), &desc));
    EXPECT_EQ(nullptr, qoix_decode(valid.data(), valid.size(), nullptr));
}

TEST(Qoix, EncoderRefusesBadDescriptions)
{
    // Sixty-four bytes are far fewer than the large descriptions claim, so the encoder has to
    // refuse them before it reads pixels.
    const Bytes pixels(64, 0);
    // 65536 * 65536 is 0 in 32-bit arithmetic, so the check has to use a wider type or it would
    // take this image for an empty one.
    qoix_desc tooLarge = describe(65536, 65536, 4, 8);
    // With one op byte and four samples a pixel can take 5 bytes. One row of 2147483623 / 5 =
    // 429496724 pixels then needs 2147483620 bytes, just below that number; the second row doubles
    // it to 4294967240, which is too much.
    qoix_desc largestWidth = describe(2147483623u / 5, 2, 4, 8);
    qoix_desc badChannels = describe(1, 1, 5, 8);
    qoix_desc noChannels = describe(1, 1, 0, 8);
    qoix_desc badBits = describe(1, 1, 3, 12);
    qoix_desc badColorSpace = describe(1, 1, 3, 8);
    badColorSpace.colorspace = 2;
    qoix_desc noWidth = describe(0, 1, 3, 8);
    qoix_desc noHeight = describe(1, 0, 3, 8);
    const qoix_desc* refused[] = {&tooLarge, &largestWidth, &badChannels, &noChannels,
                                  &badBits,  &badColorSpace, &noWidth,    &noHeight};
    for (const qoix_desc* desc : refused) {
        size_t length = 99;
        EXPECT_EQ(nullptr, qoix_encode(pixels.data(), desc, &length)) << desc->width << "x" << desc->height;
        EXPECT_EQ(0u, length);
    }
    // This description is valid, so each call below fails for its null argument only. The last one
    // has no length to set to 0 and must still return null.
    const qoix_desc good = describe(1, 1, 3, 8);
    size_t length = 99;
    EXPECT_EQ(nullptr, qoix_encode(nullptr, &good, &length));
    EXPECT_EQ(0u, length);
    EXPECT_EQ(nullptr, qoix_encode(pixels.data(), nullptr, &length));
    EXPECT_EQ(nullptr, qoix_encode(pixels.data(), &good, nullptr));
}

TEST(Qoix, RoundTripsEveryChannelCountAndDepth)
{
    const uint32_t width = 67;
    const uint32_t height = 45;
    for (uint8_t bits : {uint8_t(8), uint8_t(16)}) {
        for (uint8_t channels = 1; channels <= 4; ++channels) {
            const qoix_desc desc = describe(width, height, channels, bits);
            const size_t sampleCount = size_t(width) * height * channels;
            const uint32_t bytes = bits / 8;
            Bytes noise(sampleCount * bytes);
            Bytes smooth(sampleCount * bytes);
            // The seed is fixed for each combination of channels and depth, so a failure can be
            // repeated, yet the combinations get different noise. The unsigned arithmetic below
            // wraps modulo 2^32 by definition.
            uint32_t seed = 12345u + channels * 7u + bits;
            for (size_t i = 0; i < sampleCount; ++i) {
                const size_t pixel = i / channels;
                const uint32_t x = uint32_t(pixel % width);
                const uint32_t y = uint32_t(pixel / width);
                const uint32_t channel = uint32_t(i % channels);
                seed = seed * 1664525u + 1013904223u;
                // Gradients with small steps, runs, a few jumps and flat alpha areas.
                uint32_t value = x / 3 + y * (channel + 1) + ((x / 16 + y / 8) % 3 == 0 ? (seed >> 30) : 0);
                // The last channel of an even count is alpha: channel 1 of 2 or channel 3 of 4.
                // The first 20 columns are opaque, 0xFFFF being cut to 255 in 8 bits; after that
                // the value changes every 8 columns, for example 15 for x from 24 to 31.
                if (channel + 1u == channels && channels % 2 == 0) {
                    value = x < 20 ? 0xFFFF : x / 8 * 5;
                }
                if (bits == 8) {
                    smooth[i] = uint8_t(value);
                    noise[i] = uint8_t(seed >> 24);
                } else {
                    // 16-bit samples lie with the high byte first whatever the machine's order;
                    // 0x0105 is stored as 1, 5.
                    smooth[2 * i] = uint8_t(value >> 8);
                    smooth[2 * i + 1] = uint8_t(value);
                    noise[2 * i] = uint8_t(seed >> 24);
                    noise[2 * i + 1] = uint8_t(seed >> 16);
                }
            }
            for (const Bytes* pixels : {&noise, &smooth}) {
                const Bytes encoded = encode(*pixels, desc);
                // encode returns an empty vector for a refusal, and decoding that would only hide
                // the real cause.
                ASSERT_FALSE(encoded.empty());
                qoix_desc decodedDesc = {};
                bool decoded = false;
                const Bytes result = decode(encoded, decodedDesc, decoded);
                ASSERT_TRUE(decoded) << int(channels) << " channels, " << int(bits) << " bits";
                // The vectors are compared inside EXPECT_TRUE so that a failure prints the
                // channels and bits instead of thousands of bytes.
                EXPECT_TRUE(result == *pixels) << int(channels) << " channels, " << int(bits) << " bits";
                EXPECT_EQ(width, decodedDesc.width);
                EXPECT_EQ(height, decodedDesc.height);
                EXPECT_EQ(channels, decodedDesc.channels);
                EXPECT_EQ(bits, decodedDesc.bits);
                EXPECT_EQ(0, decodedDesc.colorspace);
                // Only the smooth picture has to shrink. Noise may come out larger than its
                // pixels, since a full colour op puts one byte in front of the samples.
                if (pixels == &smooth) {
                    EXPECT_LT(encoded.size(), pixels->size()) << int(channels) << " channels, " << int(bits);
                }
            }
        }
    }
}

TEST(Qoix, WritesAndReadsFiles)
{
    const vek_test::TemporaryDirectory folder("vek_qoix_test");
    ASSERT_TRUE(folder.made());
    const std::string& directory = folder.path();
    const std::string path = directory + "/picture.qoix";
    const std::string shortPath = directory + "/short.qoix";

    const qoix_desc desc = describe(3, 2, 2, 16);
    // Three by two pixels of two 16-bit samples make 24 bytes. The factor 37 spreads the values,
    // wrapping at 256, so that neighbours differ by more than a small step.
    Bytes pixels(3 * 2 * 2 * 2);
    for (size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = uint8_t(i * 37);
    }
    EXPECT_EQ(1, qoix_write(path.c_str(), pixels.data(), &desc));
    qoix_desc readDesc = {};
    void* read = qoix_read(path.c_str(), &readDesc);
    // An assert, not an expect, because the memcmp below would read through a null pointer.
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(0, std::memcmp(read, pixels.data(), pixels.size()));
    EXPECT_EQ(3u, readDesc.width);
    EXPECT_EQ(2u, readDesc.height);
    EXPECT_EQ(2, readDesc.channels);
    EXPECT_EQ(16, readDesc.bits);
    std::free(read);

    std::FILE* shortFile = std::fopen(shortPath.c_str(), "wb");
    ASSERT_NE(nullptr, shortFile);
    std::fwrite("qoix", 1, 4, shortFile);
    // The file is closed before it is read, as the four bytes may sit in the stream's buffer until
    // then. They hold a correct magic, so the missing rest of the header is what makes the read
    // fail.
    std::fclose(shortFile);
    EXPECT_EQ(nullptr, qoix_read(shortPath.c_str(), &readDesc));
    EXPECT_EQ(nullptr, qoix_read((directory + "/missing.qoix").c_str(), &readDesc));
    // On Linux fopen can open a directory for reading and the failure comes later, so a null check
    // after opening is not enough here.
    EXPECT_EQ(nullptr, qoix_read(directory.c_str(), &readDesc));
    EXPECT_EQ(nullptr, qoix_read(nullptr, &readDesc));
    EXPECT_EQ(nullptr, qoix_read(path.c_str(), nullptr));

    // The folder in this path does not exist and is not created by the writer, which reports 0.
    EXPECT_EQ(0, qoix_write((directory + "/missing/picture.qoix").c_str(), pixels.data(), &desc));
    const qoix_desc refused = describe(0, 2, 2, 16);
    // The path is the one written successfully above, so the zero width alone makes this fail.
    EXPECT_EQ(0, qoix_write(path.c_str(), pixels.data(), &refused));
    EXPECT_EQ(0, qoix_write(nullptr, pixels.data(), &desc));
}

}  // namespace test_qoix
