// The bytes of GLD level files: the unpacker's cases, big-endian reads, the
// texture-name rule, the effect type names, and the writer's packings
// round-tripping through the unpacker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/quorvantis_gld_format.h"
#include "quorvantis_gld_writer.h"
#include "vek_common/io/vek_i_output_stream_memory.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_test_owned.h"

namespace test_gld_format {

using Bytes = std::vector<uint8_t>;

// Runs one packed buffer through the unpacker and returns what it wrote. The array outlives the
// stream writing into it, as it is declared first.
Bytes unpack(const Bytes& p_packed)
{
    vek::Array<unsigned char> out;
    vek_test::Owned<vek::IOutputStreamMemory> stream(vek_createObject<vek::IOutputStreamMemory>());
    EXPECT_TRUE(stream->open(&out));
    gldUnpack(p_packed.data(), p_packed.size(), stream.get());
    // Flushed before the array is read, so that bytes still held by the stream are not missed.
    stream->flush();
    return Bytes(out.getData(), out.getData() + out.getSize());
}

TEST(GldUnpackTest, UnpacksTheCasesOfTheFormat)
{
    vek_test::CoreSetup setup(true);
    struct Case {
        const char* what;
        Bytes packed;
        Bytes expected;
    };
    // Eighteen bytes: the literal itself and the 17 copied from it.
    const Bytes seventeenA(18, 'A');
    // A flag byte is read from its top bit, 0 for a literal and 1 for a match. A match's first
    // byte carries the length less 2 in its low four bits, and a zero there ends the stream. So
    // 0x60 means literal, match, match: 'A', then 0x0F 0x01 copies 15 + 2 = 17 bytes from distance
    // 1, then 0x00 ends it.
    const Case cases[] = {
        {"an end marker first", {0x80, 0x00}, {}},
        {"eight literals", {0x00, 1, 2, 3, 4, 5, 6, 7, 8, 0x80, 0x00}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"distance 1, length 17 after a literal", {0x60, 'A', 0x0F, 0x01, 0x00}, seventeenA},
        {"a near match of length 3", {0x30, 'x', 'y', 0x01, 0x02, 0x00}, {'x', 'y', 'x', 'y', 'x'}},
        {"distance 0 at the start copies the window's zeros", {0x60, 'q', 0x02, 0x00, 0x00}, {'q', 0, 0, 0, 0}},
        {"bits after the marker are ignored", {0x5F, 'z', 0x00, 'w', 'w'}, {'z'}},
        {"a stream without its marker ends with the input", {0x00, 'a', 'b', 'c'}, {'a', 'b', 'c'}},
        {"a match cut after its first byte", {0x40, 'a', 0x11}, {'a'}},
        {"nothing at all", {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(unpack(c.packed), c.expected) << c.what;
    }
}

TEST(GldUnpackTest, WriterPackingsRoundTripAcrossTheWindow)
{
    vek_test::CoreSetup setup(true);
    // 100 KB of text-like data with long repeats and runs, so that matches
    // overlap and reach back across the window's wrap.
    Bytes data;
    // A fixed seed and unsigned arithmetic, which wraps by definition, give the same data on every
    // run.
    uint32_t state = 12345;
    while (data.size() < 100000) {
        state = state * 1103515245u + 12345u;
        const uint32_t kind = (state >> 16) % 4;
        // The size check keeps the subtraction below from wrapping, since the distance can reach
        // 4095. Until then kind 0 falls through to a single letter.
        if (kind == 0 && data.size() > 5000) {
            const size_t from = data.size() - 1 - (state >> 8) % 4095;
            for (size_t k = 0; k < 40; ++k) {
                // With a distance under 40 this reads bytes that the loop has just appended, which
                // produces the overlapping repeats.
                data.push_back(data[from + k]);
            }
        } else if (kind == 1) {
            data.insert(data.end(), 30, uint8_t(state >> 24));
        } else {
            data.push_back(uint8_t('a' + (state >> 20) % 26));
        }
    }
    // A block of 4096 bytes repeated: matches of distance 4096, stored as 0.
    Bytes period;
    // The seed must not be zero: shifts and exclusive-ors would then yield zeros for good, and the
    // block would compress within itself.
    uint32_t noise = 2463534242u;
    for (uint32_t k = 0; k < 4096; ++k) {
        noise ^= noise << 13, noise ^= noise >> 17, noise ^= noise << 5;
        period.push_back(uint8_t(noise));
    }
    // The vector grows by one for each byte read, so k stays exactly 4096 behind the end, and the
    // result is the block three times over, 12288 bytes.
    for (uint32_t k = 0; k < 2 * 4096; ++k) {
        period.push_back(period[k]);
    }
    const Bytes periodPacked = gld_writer::pack(period, gld_writer::Packing::Greedy);
    EXPECT_EQ(unpack(periodPacked), period);
    // The first block as literals, the rest as matches of 17 bytes.
    EXPECT_LT(periodPacked.size(), 4096u * 9 / 8 + 2 * 4096u / 17 * 2 + 200);
    for (gld_writer::Packing packing : {gld_writer::Packing::Literal, gld_writer::Packing::Greedy}) {
        const Bytes packed = gld_writer::pack(data, packing);
        EXPECT_EQ(unpack(packed), data);
        EXPECT_EQ(gld_writer::pack(data, packing), packed) << "the same input gives the same bytes";
        if (packing == gld_writer::Packing::Greedy) {
            // Literals alone would come out larger than the input, so this fails if the greedy
            // packing stops finding matches.
            EXPECT_LT(packed.size(), data.size() / 2);
        }
    }
}

TEST(GldFormatTest, ReadsBigEndianNumbers)
{
    // Both halves have their top bit set and no two bytes are equal, so a swapped order or a lost
    // sign shows up. 0xFEDC is 65244, and as a signed number 65244 - 65536 = -292.
    const uint8_t bytes[4] = {0xFE, 0xDC, 0x80, 0x01};
    EXPECT_EQ(gldReadUInt16(bytes), 0xFEDCu);
    EXPECT_EQ(gldReadInt16(bytes), int16_t(-292));
    EXPECT_EQ(gldReadUInt32(bytes), 0xFEDC8001u);
    EXPECT_EQ(gldReadInt32(bytes), int32_t(0xFEDC8001u));
}

TEST(GldFormatTest, MaterialNamesAndEffectTypeNames)
{
    struct Case {
        // Eight name bytes; the ninth is left out of the initialisers and is therefore zero.
        const char bytes[9];
        const char* name;
    };
    // A name ends at its first zero, or at a space that follows a letter, while a leading space is
    // kept. Eight letters without a terminator are a full name.
    const Case cases[] = {
        {{'B', 'R', 'I', 'C', 'K', 0, 0, 0}, "BRICK"},
        {{'F', 'L', 'O', 'O', 'R', ' ', '2', 0}, "FLOOR"},
        {{' ', 'L', 'E', 'A', 'D', 0, 0, 0}, " LEAD"},
        {{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'}, "ABCDEFGH"},
        {{0, 'X', 0, 0, 0, 0, 0, 0}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(gldMaterialName(reinterpret_cast<const uint8_t*>(c.bytes)).getData(), c.name) << c.name;
    }
    // Indexed by type number, so the order is part of the expectation. A type added without a name
    // here leaves a null entry, which fails the comparison.
    const char* const names[EFFECT_TYPE_COUNT] = {
        "No name",  "Ceil up",      "Floor up",  "Ceil Down", "Floor Down", "Door",         "Door2",
        "Lift up",  "Lift down",    "Light up",  "Light down", "Terminal",  "Door down",    "Linked light",
        "End level", "Teleport",    "Blinking lights", "Active enemy", "Lift"};
    for (uint32_t type = 0; type < EFFECT_TYPE_COUNT; ++type) {
        EXPECT_STREQ(gldEffectTypeName(type), names[type]);
    }
    // The count itself is the first number out of range and gives null, not a placeholder text.
    EXPECT_EQ(gldEffectTypeName(EFFECT_TYPE_COUNT), nullptr);
}

TEST(GldWriterTest, RefusesWhatTheFormatCannotHold)
{
    struct Case {
        const char* what;
        // Lambdas without captures convert to plain function pointers, so each case can carry its
        // own change.
        void (*change)(gld_writer::Level&);
    };
    const Case cases[] = {
        {"effect id 32768", [](gld_writer::Level& p_level) { p_level.groups = {{{32768, 5, 0, 0, 0}}}; }},
        {"a texture name of 9 bytes", [](gld_writer::Level& p_level) { p_level.materials = {"ABCDEFGHI"}; }},
        {"an object kind of 5 bytes", [](gld_writer::Level& p_level) { p_level.kinds = {"SKULL"}; }},
        {"a short grid", [](gld_writer::Level& p_level) { p_level.grid.resize(100); }},
    };
    for (const Case& c : cases) {
        // Every case starts from a default level with one change, so a refusal comes from that
        // change. Each must also leave a message.
        gld_writer::Level level;
        c.change(level);
        Bytes data;
        std::string error;
        EXPECT_FALSE(gld_writer::levelData(level, data, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    gld_writer::Level level;
    // The largest values that fit, right beside the refused ones: id 32767 against 32768, and a
    // name of 8 bytes against 9.
    level.groups = {{{32767, 5, 0, 0, 0}}};
    level.materials = {"ABCDEFGH"};
    Bytes data;
    // The error pointer may be null when the level is accepted.
    EXPECT_TRUE(gld_writer::levelData(level, data, nullptr));
    const Bytes file = gld_writer::levelFile(data, gld_writer::Packing::Literal);
    // More than the prefix alone, so packed data must follow it.
    ASSERT_GT(file.size(), gld_writer::kPrefixSize);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "QRVS");
}

}  // namespace test_gld_format
