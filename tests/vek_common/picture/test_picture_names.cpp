// Names of the pixel formats and colour spaces: both converter forms, both
// directions, exact matching, unknown names and values, a first call from
// several threads at once.
#include "vek_common/graphics/vek_pixel_format.h"
#include "vek_common/picture/vek_pixel_format_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

namespace test_picture_names {

namespace {

// Checks the converters between names and numbers of pixel formats and colour spaces, with the
// shared format table as the list of expected pairs. A last argument of 1 reads the name and fills
// the value, 0 does the reverse, so the same two arguments change roles between calls. One test
// checks the table's own order and uniqueness; others loop over it in both directions. Refused
// input must return false and leave the output as it was, which is why outputs there start with
// marks such as 77 or "kept".
std::string toText(const vek::String& p_text) { return std::string(p_text.getData(), p_text.getLength()); }

// A pair written out by hand. A round trip through the table would still agree if the table held a
// wrong number; these pairs would not.
struct NamedValue {
    const char* m_name;
    uint32_t m_value;
};

// Firsts and lasts of the families, formats with and without a layout.
const NamedValue kKnownFormats[] = {
    {"NONE", 0},           {"INDEX_1", 1},
    {"INDEX_16_BE", 6},    {"LUMINANCE_1", 50},
    {"ALPHA_64_BE_DOUBLE", 114}, {"INDEX_ALPHA_2", 150},
    {"ALPHA_LUMINANCE_128_BE_DOUBLE", 315}, {"BGR_233_8", 351},
    {"BGR_565_16_BE", 423}, {"XBGR_4444_16_BE", 443},
    {"RGBA_32", 500},      {"XBGR_32", 507},
    {"BGR_48_BE_HALF_FLOAT", 557}, {"RGBA_64_BE", 601},
    {"XBGR_128_BE_FLOAT", 715}, {"XY_32_LE_HALF_FLOAT", 800},
    {"HSV_24", 850},       {"CMYK_32", 906},
    {"XYZ_96_BE_FLOAT", 1161}, {"CMYK_128_BE_FLOAT", 1201},
    {"YUV_I420", 1250},    {"YUV_I444", 1257},
};

}  // namespace

TEST(PictureNames, EveryFormatHasOneNameAndEachNameOneValue)
{
    // The counts are fixed, so a format added to or taken from the table needs new numbers here
    // and after the loop.
    ASSERT_EQ(289u, vek::kPixelFormatNameCount);
    std::set<std::string> names;
    std::set<uint32_t> values;
    uint32_t described = 0;
    for (uint32_t index = 0; index < vek::kPixelFormatNameCount; ++index) {
        const vek::NameValueEntry& entry = vek::kPixelFormatNames[index];
        names.insert(entry.m_name);
        values.insert(entry.m_value);
        if (index > 0) {
            EXPECT_LT(vek::kPixelFormatNames[index - 1].m_value, entry.m_value);
        }
        vek::PixelFormatDescriptor descriptor = {};
        // NONE (0) never reaches the descriptor lookup. Of the other 288 entries, 204 must have a
        // descriptor; the rest have a name only.
        if (entry.m_value != 0 &&
            vek_getPixelFormatDescriptor(static_cast<vek::PixelFormatEnum>(entry.m_value), descriptor)) {
            ++described;
        }
    }
    EXPECT_EQ(289u, names.size());
    EXPECT_EQ(289u, values.size());
    EXPECT_EQ(204u, described);
}

TEST(PictureNames, BothFormsConvertEveryNameBothWays)
{
    for (uint32_t index = 0; index < vek::kPixelFormatNameCount; ++index) {
        const vek::NameValueEntry& entry = vek::kPixelFormatNames[index];
        vek::String name(entry.m_name);
        // -1 and 0xFFFF belong to no format, so a converter that returned true without writing
        // would fail the comparisons below.
        int32_t wide = -1;
        uint16_t narrow = 0xFFFF;
        ASSERT_TRUE(vek_convertPixelFormatEnum(name, wide, 1)) << entry.m_name;
        ASSERT_TRUE(vek_convertPixelFormatEnum(name, narrow, 1)) << entry.m_name;
        EXPECT_EQ(static_cast<int32_t>(entry.m_value), wide);
        EXPECT_EQ(entry.m_value, narrow);
        vek::String wideName;
        vek::String narrowName;
        ASSERT_TRUE(vek_convertPixelFormatEnum(wideName, wide, 0));
        ASSERT_TRUE(vek_convertPixelFormatEnum(narrowName, narrow, 0));
        EXPECT_EQ(entry.m_name, toText(wideName));
        EXPECT_EQ(entry.m_name, toText(narrowName));
    }
    for (const NamedValue& known : kKnownFormats) {
        vek::String name(known.m_name);
        uint16_t value = 0;
        EXPECT_TRUE(vek_convertPixelFormatEnum(name, value, 1)) << known.m_name;
        EXPECT_EQ(known.m_value, value) << known.m_name;
    }
}

TEST(PictureNames, UnknownNamesAndValuesLeaveTheOtherSideAlone)
{
    // Near misses of RGBA_32: wrong case, a blank at either end, a name cut short and one with a
    // digit too many.
    const char* const unknownNames[] = {"rgba_32", " RGBA_32", "RGBA_32 ", "", "RGBA", "RGBA_320"};
    for (const char* text : unknownNames) {
        vek::String name(text);
        int32_t wide = 77;
        uint16_t narrow = 77;
        EXPECT_FALSE(vek_convertPixelFormatEnum(name, wide, 1)) << '"' << text << '"';
        EXPECT_FALSE(vek_convertPixelFormatEnum(name, narrow, 1)) << '"' << text << '"';
        EXPECT_EQ(77, wide);
        EXPECT_EQ(77, narrow);
    }
    // Most of these sit just past a family: 7 follows INDEX_16_BE (6) and 1258 follows YUV_I444
    // (1257). 0x10000 + 500 would pass as RGBA_32 (500) if the wide form cut its value to 16 bits.
    const int32_t unknownValues[] = {7, 49, 316, 1258, 65535, -1, 0x10000 + 500};
    for (int32_t value : unknownValues) {
        vek::String name("kept");
        int32_t wide = value;
        EXPECT_FALSE(vek_convertPixelFormatEnum(name, wide, 0)) << value;
        EXPECT_EQ("kept", toText(name));
        // The narrow form only gets values that fit. The cast would turn 0x10000 + 500 into 500, a
        // known format, and the expected refusal would not come.
        if (value >= 0 && value <= 0xFFFF) {
            uint16_t narrow = static_cast<uint16_t>(value);
            EXPECT_FALSE(vek_convertPixelFormatEnum(name, narrow, 0)) << value;
            EXPECT_EQ("kept", toText(name));
        }
    }
}

TEST(PictureNames, ColorSpaces)
{
    const char* const names[] = {"NONE", "RGB", "BT_601", "BT_601_FR", "BT_709", "BT_709_FR"};
    for (uint8_t value = 0; value < 6; ++value) {
        vek::String name(names[value]);
        uint8_t read = 99;
        EXPECT_TRUE(vek_convertColorSpaceEnum(name, read, 1));
        EXPECT_EQ(value, read);
        vek::String written;
        uint8_t code = value;
        EXPECT_TRUE(vek_convertColorSpaceEnum(written, code, 0));
        EXPECT_EQ(names[value], toText(written));
    }
    vek::String name("kept");
    // The first value past the six names. It also serves as the mark for the failed name lookup
    // below, which must leave it at 6.
    uint8_t code = 6;
    EXPECT_FALSE(vek_convertColorSpaceEnum(name, code, 0));
    EXPECT_EQ("kept", toText(name));
    vek::String lower("bt_709");
    EXPECT_FALSE(vek_convertColorSpaceEnum(lower, code, 1));
    EXPECT_EQ(6, code);
}

// Run in a process of its own: the first call of the converters happens here.
TEST(PictureNames, FirstCallsFromSeveralThreads)
{
    std::vector<std::thread> threads;
    // One counter per thread, sized before any thread starts: each thread touches its own element
    // only, so no lock is needed, and the counts are read after the joins.
    std::vector<int> failures(8, 0);
    for (int thread = 0; thread < 8; ++thread) {
        threads.emplace_back([thread, &failures]() {
            for (uint32_t index = 0; index < vek::kPixelFormatNameCount; ++index) {
                const vek::NameValueEntry& entry = vek::kPixelFormatNames[index];
                vek::String name(entry.m_name);
                uint16_t value = 0;
                vek::String back;
                if (!vek_convertPixelFormatEnum(name, value, 1) || value != entry.m_value ||
                    !vek_convertPixelFormatEnum(back, value, 0) || toText(back) != entry.m_name) {
                    ++failures[thread];
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (int count : failures) {
        EXPECT_EQ(0, count);
    }
}

}  // namespace test_picture_names
