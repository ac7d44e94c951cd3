// Codes and names of the geometry enumerations: the converters both ways,
// the name functions, the name lists and the variable type codes.
#include "vek_common/geometry/vek_geometry_enum_converters.h"
#include "vek_common/geometry/vek_geometry_enum_names.h"
#include "vek_common/geometry/vek_geometry_variable_types.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace test_geometry_enums {

namespace {

// All nine converters share this signature, so one table can drive them. The last argument sets
// the direction: 0 reads the code and writes the name, 1 reads the name and writes the code. The
// result tells whether the input was known.
typedef bool_t (*Converter)(vek::String&, uint8_t&, bool_t);

// Takes the stored length instead of stopping at a zero byte, so a text such as LEFT followed by a
// zero byte stays five characters long and differs from plain LEFT in comparisons.
std::string toText(const vek::String& p_text) { return std::string(p_text.getData(), p_text.getLength()); }

// The names of codes 0 onwards, without the separators.
const std::vector<std::string> kPositionXTextNames = {
    "LEFT", "RIGHT", "CENTER", "PARENT_WIDTH_PERCENT", "ABSOLUTE", "PREV_LEFT", "PREV_RIGHT", "PREV_CENTER",
    "PREV_LEFT_PLUS_WIDTH_PERCENT", "NEXT_LEFT", "NEXT_RIGHT", "NEXT_CENTER", "NEXT_LEFT_PLUS_WIDTH_PERCENT",
    "RIGHT_MINUS_SIZE", "PARENT_WIDTH_PERCENT_MINUS_WIDTH", "PARENT_WIDTH_PERCENT_WITHOUT_WIDTH",
};
// Differs from the list above only at index 13: the name function gives RIGHT_MINUS_WIDTH where
// the converter gives RIGHT_MINUS_SIZE. The two lists have to stay apart, since each one is the
// expectation for a different set of functions.
const std::vector<std::string> kPositionXNames = {
    "LEFT", "RIGHT", "CENTER", "PARENT_WIDTH_PERCENT", "ABSOLUTE", "PREV_LEFT", "PREV_RIGHT", "PREV_CENTER",
    "PREV_LEFT_PLUS_WIDTH_PERCENT", "NEXT_LEFT", "NEXT_RIGHT", "NEXT_CENTER", "NEXT_LEFT_PLUS_WIDTH_PERCENT",
    "RIGHT_MINUS_WIDTH", "PARENT_WIDTH_PERCENT_MINUS_WIDTH", "PARENT_WIDTH_PERCENT_WITHOUT_WIDTH",
};
// The index of an entry is its code, so a name put in the middle would shift every code after it.
// The order follows the x list axis for axis: index 8, for example, is the start of the previous
// element plus a percentage of the size in both.
const std::vector<std::string> kPositionYNames = {
    "TOP", "BOTTOM", "CENTER", "PARENT_HEIGHT_PERCENT", "ABSOLUTE", "PREV_TOP", "PREV_BOTTOM", "PREV_CENTER",
    "PREV_TOP_PLUS_HEIGHT_PERCENT", "NEXT_TOP", "NEXT_BOTTOM", "NEXT_CENTER", "NEXT_TOP_PLUS_HEIGHT_PERCENT",
    "BOTTOM_MINUS_HEIGHT", "PARENT_HEIGHT_PERCENT_MINUS_HEIGHT", "PARENT_HEIGHT_PERCENT_WITHOUT_HEIGHT",
};
const std::vector<std::string> kPositionZNames = {
    "NEAR", "FAR", "CENTER", "PARENT_DEPTH_PERCENT", "ABSOLUTE", "PREV_NEAR", "PREV_FAR", "PREV_CENTER",
    "PREV_NEAR_PLUS_DEPTH_PERCENT", "NEXT_NEAR", "NEXT_FAR", "NEXT_CENTER", "NEXT_NEAR_PLUS_DEPTH_PERCENT",
    "FAR_MINUS_DEPTH", "PARENT_DEPTH_PERCENT_MINUS_DEPTH", "PARENT_DEPTH_PERCENT_WITHOUT_DEPTH",
};
// The size anchors have a numbering of their own, although they share words with the positions:
// LEFT is 7 here but 0 among the x anchors. The 23 entries take codes 0 to 22.
const std::vector<std::string> kSizeWidthNames = {
    "WIDTH", "PARENT_WIDTH", "PARENT_WIDTH_PERCENT", "RATIO", "RATIO_ASPECT", "RATIO_ASPECT_UPPER_LIMIT",
    "RATIO_ASPECT_LOWER_LIMIT", "LEFT", "RIGHT", "CENTER", "PREV_LEFT", "PREV_RIGHT", "PREV_CENTER", "PREV_WIDTH",
    "PREV_WIDTH_PERCENT", "NEXT_LEFT", "NEXT_RIGHT", "NEXT_CENTER", "NEXT_WIDTH", "NEXT_WIDTH_PERCENT",
    "WIDTH_NEWLINE", "CONTENT_WIDTH", "CONTENT_WIDTH_NO_DS",
};
const std::vector<std::string> kSizeHeightNames = {
    "HEIGHT", "PARENT_HEIGHT", "PARENT_HEIGHT_PERCENT", "RATIO", "RATIO_ASPECT", "RATIO_ASPECT_UPPER_LIMIT",
    "RATIO_ASPECT_LOWER_LIMIT", "TOP", "BOTTOM", "CENTER", "PREV_TOP", "PREV_BOTTOM", "PREV_CENTER", "PREV_HEIGHT",
    "PREV_HEIGHT_PERCENT", "NEXT_TOP", "NEXT_BOTTOM", "NEXT_CENTER", "NEXT_HEIGHT", "NEXT_HEIGHT_PERCENT",
    "HEIGHT_NEWLINE", "CONTENT_HEIGHT", "CONTENT_HEIGHT_NO_DS",
};
// One entry shorter than width and height: it ends with CONTENT_DEPTH at code 21 and has no NO_DS
// form, so code 22 is unknown for depth alone among the three sizes.
const std::vector<std::string> kSizeDepthNames = {
    "DEPTH", "PARENT_DEPTH", "PARENT_DEPTH_PERCENT", "RATIO", "RATIO_ASPECT", "RATIO_ASPECT_UPPER_LIMIT",
    "RATIO_ASPECT_LOWER_LIMIT", "NEAR", "FAR", "CENTER", "PREV_NEAR", "PREV_FAR", "PREV_CENTER", "PREV_DEPTH",
    "PREV_DEPTH_PERCENT", "NEXT_NEAR", "NEXT_FAR", "NEXT_CENTER", "NEXT_DEPTH", "NEXT_DEPTH_PERCENT", "DEPTH_NEWLINE",
    "CONTENT_DEPTH",
};
const std::vector<std::string> kSplineTypeNames = {
    "LINEAR", "QUADRATIC", "CUBIC", "BEZIER_QUADRATIC", "BEZIER_CUBIC", "NURBS_QUADRATIC", "NURBS_CUBIC",
};
// NEAREST comes first, so the names shared with the spline types sit one code higher here: LINEAR
// is 1 instead of 0, and BEZIER_CUBIC is 5 instead of 4.
const std::vector<std::string> kGraphInterpolationNames = {
    "NEAREST", "LINEAR", "QUADRATIC", "CUBIC", "BEZIER_QUADRATIC", "BEZIER_CUBIC", "ROUND",
};
const std::vector<std::string> kFilletTypeNames = {
    "LINEAR", "CONVEX", "CONCAVE", "HALFCIRCLE", "ONESTEP", "TWOSTEPS", "ENGRAVED",
};
const std::vector<std::string> kHorizontalPlacementNames = {
    "LEFT", "RIGHT", "CENTER",
};
const std::vector<std::string> kVerticalPlacementNames = {
    "TOP", "BOTTOM", "CENTER",
};
const std::vector<std::string> kAxisNames = {
    "X", "Y", "Z",
};


// The map is ordered by code. The list test depends on this, because walking the map must give the
// names in ascending code order, with the separators after the ordinary names.
typedef std::map<int, std::string> CodeNames;

// Codes 0 onwards named p_ordinary, then 128 to 143 named p_prefix 1 to 16
// (no separators for a null prefix).
CodeNames codeNames(const std::vector<std::string>& p_ordinary, const char* p_separatorPrefix)
{
    CodeNames names;
    for (size_t code = 0; code < p_ordinary.size(); ++code) {
        names[static_cast<int>(code)] = p_ordinary[code];
    }
    // The null test is part of the loop condition, so enumerations without separators skip the
    // loop and never build a string from a null pointer. The number in a name starts at 1 while
    // the codes start at 128: n = 1 gives 127 + 1 = 128 and n = 16 gives 143.
    for (int n = 1; p_separatorPrefix != nullptr && n <= 16; ++n) {
        names[127 + n] = std::string(p_separatorPrefix) + std::to_string(n);
    }
    return names;
}

// One row of the converter tests. m_count is written by hand and not taken from m_names, so a name
// lost from or added to one of the lists above shows up as a mismatch.
struct ConvertedEnumeration {
    const char* m_label;
    Converter m_converter;
    CodeNames m_names;
    size_t m_count;
};

// The nine converters with every code each one knows, as text files store them.
std::vector<ConvertedEnumeration> convertedEnumerations()
{
    // The counts are the ordinary names plus 16 separators where a prefix is given: 16 + 16 = 32
    // for positions, 23 + 16 = 39 for width and height, 22 + 16 = 38 for depth. The last three
    // have no separators, so 7 names are all they know.
    return {
        {"x anchor", vek_convertPositionXAnchorEnum, codeNames(kPositionXTextNames, "V_SEPARATOR_"), 32},
        {"y anchor", vek_convertPositionYAnchorEnum, codeNames(kPositionYNames, "H_SEPARATOR_"), 32},
        {"z anchor", vek_convertPositionZAnchorEnum, codeNames(kPositionZNames, "D_SEPARATOR_"), 32},
        {"width anchor", vek_convertSizeWidthAnchorEnum, codeNames(kSizeWidthNames, "V_SEPARATOR_"), 39},
        {"height anchor", vek_convertSizeHeightAnchorEnum, codeNames(kSizeHeightNames, "H_SEPARATOR_"), 39},
        {"depth anchor", vek_convertSizeDepthAnchorEnum, codeNames(kSizeDepthNames, "D_SEPARATOR_"), 38},
        {"spline type", vek_convertSplineTypeEnum, codeNames(kSplineTypeNames, nullptr), 7},
        {"graph interpolation", vek_convertGraphInterpolationEnum, codeNames(kGraphInterpolationNames, nullptr), 7},
        {"fillet type", vek_convertFilletTypeEnum, codeNames(kFilletTypeNames, nullptr), 7},
    };
}

// Stands in the string before each conversion. A refused code must leave it whole, and an accepted
// one must replace it completely; being longer than the names, it would show leftover characters
// if only its beginning were overwritten.
const char kPreviousText[] = "text that was in the string before, longer than any name";

// Tries all 256 values a byte can hold on each converter, so the gap between the ordinary names
// and code 128, and the range above 143, are covered as well as the known codes.
TEST(GeometryEnumConverters, EveryCodeRoundTripsAndOtherCodesAreRefused)
{
    for (const ConvertedEnumeration& enumeration : convertedEnumerations()) {
        ASSERT_EQ(enumeration.m_names.size(), enumeration.m_count) << enumeration.m_label;
        for (int code = 0; code <= 255; ++code) {
            SCOPED_TRACE(std::string(enumeration.m_label) + " code " + std::to_string(code));
            vek::String name(kPreviousText);
            uint8_t value = static_cast<uint8_t>(code);
            const CodeNames::const_iterator expected = enumeration.m_names.find(code);
            if (expected == enumeration.m_names.end()) {
                // A refusal must have no side effect: both the string and the code keep what they
                // held before the call.
                EXPECT_FALSE(enumeration.m_converter(name, value, 0));
                EXPECT_EQ(toText(name), kPreviousText);
                EXPECT_EQ(value, code);
                continue;
            }
            // A fatal check, because the name produced here is the input of the way back below.
            ASSERT_TRUE(enumeration.m_converter(name, value, 0));
            EXPECT_EQ(toText(name), expected->second);
            // Starts one off the expected code, so a converter that returned true without writing
            // the value would be caught. For code 255 the cast wraps to 0, which still differs.
            uint8_t back = static_cast<uint8_t>(code + 1);
            EXPECT_TRUE(enumeration.m_converter(name, back, 1));
            EXPECT_EQ(back, code);
        }
    }
}

// Pins single pairs as literal numbers, independent of the lists above. The same word is put to
// several converters to show that each one looks only in its own enumeration: CENTER is 2 for
// positions and 9 for sizes.
TEST(GeometryEnumConverters, NamesGiveTheCodesOfTheirOwnEnumeration)
{
    struct Case {
        Converter m_converter;
        const char* m_name;
        int m_code;
    };
    const Case cases[] = {
        {vek_convertPositionXAnchorEnum, "LEFT", 0},
        {vek_convertSizeWidthAnchorEnum, "LEFT", 7},
        {vek_convertPositionXAnchorEnum, "CENTER", 2},
        {vek_convertPositionYAnchorEnum, "CENTER", 2},
        {vek_convertPositionZAnchorEnum, "CENTER", 2},
        {vek_convertSizeWidthAnchorEnum, "CENTER", 9},
        {vek_convertSizeHeightAnchorEnum, "CENTER", 9},
        {vek_convertSizeDepthAnchorEnum, "CENTER", 9},
        {vek_convertPositionXAnchorEnum, "PARENT_WIDTH_PERCENT", 3},
        {vek_convertSizeWidthAnchorEnum, "PARENT_WIDTH_PERCENT", 2},
        {vek_convertPositionXAnchorEnum, "RIGHT_MINUS_SIZE", 13},
        {vek_convertSizeWidthAnchorEnum, "CONTENT_WIDTH_NO_DS", 22},
        {vek_convertPositionXAnchorEnum, "V_SEPARATOR_10", 137},
        {vek_convertSizeHeightAnchorEnum, "H_SEPARATOR_16", 143},
        {vek_convertSizeDepthAnchorEnum, "D_SEPARATOR_1", 128},
        {vek_convertSplineTypeEnum, "LINEAR", 0},
        {vek_convertGraphInterpolationEnum, "LINEAR", 1},
        {vek_convertFilletTypeEnum, "LINEAR", 0},
        {vek_convertGraphInterpolationEnum, "NEAREST", 0},
    };
    for (const Case& c : cases) {
        vek::String name(c.m_name);
        // 0xEE is 238, above the highest known code 143, so it can't be mistaken for a result if
        // the converter leaves the value alone.
        uint8_t value = 0xEE;
        EXPECT_TRUE(c.m_converter(name, value, 1)) << c.m_name;
        EXPECT_EQ(value, c.m_code) << c.m_name;
    }
}

TEST(GeometryEnumConverters, OnlyExactNamesAreKnown)
{
    struct Case {
        Converter m_converter;
        // Held as a vek::String and not as a character pointer, because one case contains a zero
        // byte and its length of 5 would be lost in a plain C string.
        vek::String m_text;
    };
    // Covers wrong case, blanks at either end, the empty text, a number instead of a name and a
    // trailing zero byte. The separator cases lie just outside 1 to 16 or carry a leading zero,
    // and the rest are names that belong to another enumeration or, like RIGHT_MINUS_WIDTH, to the
    // name function alone.
    const Case cases[] = {
        {vek_convertPositionXAnchorEnum, vek::String("left")},
        {vek_convertPositionXAnchorEnum, vek::String(" LEFT")},
        {vek_convertPositionXAnchorEnum, vek::String("LEFT ")},
        {vek_convertPositionXAnchorEnum, vek::String("")},
        {vek_convertPositionXAnchorEnum, vek::String("0")},
        {vek_convertPositionXAnchorEnum, vek::String("LEFT\0", 5)},
        {vek_convertPositionXAnchorEnum, vek::String("RIGHT_MINUS_WIDTH")},
        {vek_convertPositionXAnchorEnum, vek::String("V_SEPARATOR_0")},
        {vek_convertPositionXAnchorEnum, vek::String("V_SEPARATOR_17")},
        {vek_convertPositionXAnchorEnum, vek::String("V_SEPARATOR_01")},
        {vek_convertPositionXAnchorEnum, vek::String("H_SEPARATOR_1")},
        {vek_convertPositionXAnchorEnum, vek::String("WIDTH")},
        {vek_convertSizeDepthAnchorEnum, vek::String("CONTENT_DEPTH_NO_DS")},
        {vek_convertSplineTypeEnum, vek::String("NEAREST")},
        {vek_convertGraphInterpolationEnum, vek::String("NURBS_CUBIC")},
        {vek_convertFilletTypeEnum, vek::String("ROUND")},
    };
    for (const Case& c : cases) {
        // The converter takes the string by non-const reference, so it works on a copy. The
        // untouched original is then what the copy is compared with after the refusal.
        vek::String name(c.m_text);
        uint8_t value = 0xEE;
        EXPECT_FALSE(c.m_converter(name, value, 1)) << toText(c.m_text);
        EXPECT_EQ(value, 0xEE) << toText(c.m_text);
        EXPECT_EQ(toText(name), toText(c.m_text));
    }
}

TEST(GeometryEnumConverters, ThreadsMakingTheFirstCallTogetherAllGetTheTables)
{
    // Built before the threads start and only read by them, so it needs no lock. Building it takes
    // the addresses of the converters without calling them, so this step doesn't trigger the first
    // call itself.
    const std::vector<ConvertedEnumeration> enumerations = convertedEnumerations();
    const unsigned kThreadCount = 16;
    std::atomic<unsigned> ready(0);
    std::atomic<bool> go(false);
    // The threads only count mismatches here; the check is made once, on the main thread, after
    // they have all ended.
    std::atomic<unsigned> wrong(0);
    std::vector<std::thread> threads;
    for (unsigned index = 0; index < kThreadCount; ++index) {
        // The index is captured by value because the loop changes it while earlier threads are
        // already running. Everything else is captured by reference and stays alive until the
        // joins below.
        threads.emplace_back([&, index] {
            ready.fetch_add(1);
            // Spins without yielding, so the threads leave the loop as close together as possible
            // once the flag is set. A sleep or yield here would spread out their first calls.
            while (!go.load()) {
            }
            // Each thread starts with another converter, so every one has
            // several threads making its first call.
            for (size_t step = 0; step < enumerations.size(); ++step) {
                // The remainder wraps the walk round, so each thread still visits all nine. Thread
                // 9 starts at (9 + 0) % 9 = 0, the same converter as thread 0, and thread 10
                // shares its start with thread 1.
                const ConvertedEnumeration& enumeration = enumerations[(index + step) % enumerations.size()];
                for (const CodeNames::value_type& entry : enumeration.m_names) {
                    vek::String name;
                    uint8_t value = static_cast<uint8_t>(entry.first);
                    uint8_t back = 0xEE;
                    // The order matters: the first call fills the name that the second one reads
                    // back. The short circuit stops at the first failure, so an entry adds at most
                    // one to the count.
                    if (!enumeration.m_converter(name, value, 0) || toText(name) != entry.second ||
                        !enumeration.m_converter(name, back, 1) || back != entry.first) {
                        wrong.fetch_add(1);
                    }
                }
            }
        });
    }
    // Waits until all 16 threads have reported in. Setting the flag earlier would let the first
    // ones finish the initial calls before the others exist.
    while (ready.load() != kThreadCount) {
        std::this_thread::yield();
    }
    go.store(true);
    // Every thread must be joined before the counter is read and before the captured locals go out
    // of scope. Destroying a thread that is still joinable would end the program.
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(wrong.load(), 0u);
}

// One row of the name tests. Each name function takes its own enumeration type, so m_name holds a
// wrapper with a common int64_t parameter that lets the tests pass codes outside the enumeration.
struct NamedEnumeration {
    const char* m_label;
    const char* (*m_name)(int64_t);
    void (*m_append)(vek::List<vek::String>&);
    CodeNames m_names;
};

// The name function is a template argument and not a call argument, so each instance is a separate
// plain function whose address fits the m_name pointer. The cast to the enumeration type happens
// inside it.
template <typename E, const char* (*F)(E)>
const char* nameOf(int64_t p_code)
{
    return F(static_cast<E>(p_code));
}

// The nine enumerations with a name function, with their display names.
std::vector<NamedEnumeration> namedEnumerations()
{
    // The x anchor row uses kPositionXNames, not the list for text files. The placements and axes
    // have no separators, so they get a null prefix.
    return {
        {"x anchor", nameOf<vek::PositionXAnchorEnum, vek_getPositionXAnchorName>, vek_appendPositionXAnchorNames,
         codeNames(kPositionXNames, "V_SEPARATOR_")},
        {"y anchor", nameOf<vek::PositionYAnchorEnum, vek_getPositionYAnchorName>, vek_appendPositionYAnchorNames,
         codeNames(kPositionYNames, "H_SEPARATOR_")},
        {"z anchor", nameOf<vek::PositionZAnchorEnum, vek_getPositionZAnchorName>, vek_appendPositionZAnchorNames,
         codeNames(kPositionZNames, "D_SEPARATOR_")},
        {"width anchor", nameOf<vek::SizeWidthAnchorEnum, vek_getSizeWidthAnchorName>, vek_appendSizeWidthAnchorNames,
         codeNames(kSizeWidthNames, "V_SEPARATOR_")},
        {"height anchor", nameOf<vek::SizeHeightAnchorEnum, vek_getSizeHeightAnchorName>,
         vek_appendSizeHeightAnchorNames, codeNames(kSizeHeightNames, "H_SEPARATOR_")},
        {"depth anchor", nameOf<vek::SizeDepthAnchorEnum, vek_getSizeDepthAnchorName>, vek_appendSizeDepthAnchorNames,
         codeNames(kSizeDepthNames, "D_SEPARATOR_")},
        {"horizontal placement", nameOf<vek::HorizontalPlacementEnum, vek_getHorizontalPlacementName>,
         vek_appendHorizontalPlacementNames, codeNames(kHorizontalPlacementNames, nullptr)},
        {"vertical placement", nameOf<vek::VerticalPlacementEnum, vek_getVerticalPlacementName>,
         vek_appendVerticalPlacementNames, codeNames(kVerticalPlacementNames, nullptr)},
        {"axis", nameOf<vek::AxisEnum, vek_getAxisName>, vek_appendAxisNames, codeNames(kAxisNames, nullptr)},
    };
}

std::vector<std::string> listTexts(const vek::List<vek::String>& p_list)
{
    std::vector<std::string> texts;
    for (vek::List<vek::String>::const_iterator it = p_list.begin(); it != p_list.end(); ++it) {
        texts.push_back(toText(*it));
    }
    return texts;
}

TEST(GeometryEnumNames, EveryCodeHasItsNameAndOthersAreUnknown)
{
    for (const NamedEnumeration& enumeration : namedEnumerations()) {
        // Values far outside the byte range: minus one and the two ends of the 32-bit range. The
        // lowest is written as a subtraction because its positive counterpart doesn't fit in 32
        // bits.
        for (int64_t code : {int64_t(-1), int64_t(0x7FFFFFFF), int64_t(-0x7FFFFFFF - 1)}) {
            EXPECT_STREQ(enumeration.m_name(code), "Unknown") << enumeration.m_label << " " << code;
        }
        // Goes past 255 on purpose. If a name function cut the code down to a byte, 256 would come
        // back as the name of code 0 instead of Unknown.
        for (int64_t code = 0; code <= 300; ++code) {
            const CodeNames::const_iterator expected = enumeration.m_names.find(static_cast<int>(code));
            const char* name = enumeration.m_name(code);
            // Has to be fatal, since the comparison below builds on the pointer and would read
            // through null. There the std::string on the right makes it a comparison of
            // characters, not of addresses.
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(name, expected == enumeration.m_names.end() ? std::string("Unknown") : expected->second)
                << enumeration.m_label << " code " << code;
        }
    }
}

// Fixes the one difference between display names and stored names, so that neither side is changed
// to match the other. Code 13 must still be written to text files as RIGHT_MINUS_SIZE.
TEST(GeometryEnumNames, XAnchor13IsNamedOtherwiseThanInTextFiles)
{
    EXPECT_STREQ(vek_getPositionXAnchorName(vek::VEK_POSITION_X_ANCHOR_RIGHT_MINUS_WIDTH), "RIGHT_MINUS_WIDTH");
    vek::String name;
    uint8_t code = 13;
    ASSERT_TRUE(vek_convertPositionXAnchorEnum(name, code, 0));
    EXPECT_EQ(toText(name), "RIGHT_MINUS_SIZE");
    EXPECT_STREQ(vek_getSizeDepthAnchorName(static_cast<vek::SizeDepthAnchorEnum>(22)), "Unknown");
}

TEST(GeometryEnumNames, ListsAppendEveryNameInCodeOrder)
{
    for (const NamedEnumeration& enumeration : namedEnumerations()) {
        // The entry already in the list must still be first afterwards, which shows that the
        // function appends and doesn't clear.
        std::vector<std::string> expected{"kept"};
        for (const CodeNames::value_type& entry : enumeration.m_names) {
            expected.push_back(entry.second);
        }
        vek::List<vek::String> list;
        list.pushBack(vek::String("kept"));
        enumeration.m_append(list);
        EXPECT_EQ(listTexts(list), expected) << enumeration.m_label;
    }

    // Two calls on one list add the names twice, without removing duplicates: 2 * 32 = 64. Indexes
    // 0 to 15 are the ordinary names, 16 to 31 the separators, and index 32 begins the second
    // round.
    vek::List<vek::String> twice;
    vek_appendPositionXAnchorNames(twice);
    vek_appendPositionXAnchorNames(twice);
    const std::vector<std::string> texts = listTexts(twice);
    ASSERT_EQ(texts.size(), 64u);
    EXPECT_EQ(texts[0], "LEFT");
    EXPECT_EQ(texts[15], "PARENT_WIDTH_PERCENT_WITHOUT_WIDTH");
    EXPECT_EQ(texts[16], "V_SEPARATOR_1");
    EXPECT_EQ(texts[31], "V_SEPARATOR_16");
    EXPECT_EQ(texts[32], "LEFT");

    vek::List<vek::String> depth;
    // Position in the list and code part ways after the ordinary names. Index 21 is code 21, but
    // index 22 is the first separator, whose code is 128, because unused codes leave no gap in the
    // list.
    vek_appendSizeDepthAnchorNames(depth);
    const std::vector<std::string> depthTexts = listTexts(depth);
    ASSERT_EQ(depthTexts.size(), 38u);
    EXPECT_EQ(depthTexts[21], "CONTENT_DEPTH");
    EXPECT_EQ(depthTexts[22], "D_SEPARATOR_1");
}

// The null pointer only carries the type that selects the code, so no object of T has to be made.
// Being constexpr, it can also serve in the static assertions below.
template <typename T>
constexpr int typeCode()
{
    return vek_getVariableType(static_cast<const T*>(nullptr));
}

// Proves that the codes are available at compile time. They agree with the table in the test:
// ExtRect of int32_t is at index 30, 35 + 30 = 65, and the last entry at index 35 gives 70.
static_assert(typeCode<vek::ExtRect<int32_t>>() == 65);
static_assert(typeCode<vek::ExtBox<double>>() == 70);

TEST(GeometryVariableTypes, CodesRunRowByRowFrom35To70)
{
    // The order of this table is the expectation itself, since entry k must have code 35 + k. The
    // two-dimensional vectors, sizes and rectangles have four element types each, and the other
    // families only float and double. A type put in the middle would move all codes behind it.
    const int codes[] = {
        typeCode<vek::ExtPositionX<float>>(),        typeCode<vek::ExtPositionX<double>>(),
        typeCode<vek::ExtPositionY<float>>(),        typeCode<vek::ExtPositionY<double>>(),
        typeCode<vek::ExtPositionZ<float>>(),        typeCode<vek::ExtPositionZ<double>>(),
        typeCode<vek::ExtDimensionWidth<float>>(),   typeCode<vek::ExtDimensionWidth<double>>(),
        typeCode<vek::ExtDimensionHeight<float>>(),  typeCode<vek::ExtDimensionHeight<double>>(),
        typeCode<vek::ExtDimensionDepth<float>>(),   typeCode<vek::ExtDimensionDepth<double>>(),
        typeCode<vek::ExtVector2<int32_t>>(),        typeCode<vek::ExtVector2<int64_t>>(),
        typeCode<vek::ExtVector2<float>>(),          typeCode<vek::ExtVector2<double>>(),
        typeCode<vek::ExtVector3<float>>(),          typeCode<vek::ExtVector3<double>>(),
        typeCode<vek::RectSize<int32_t>>(),          typeCode<vek::RectSize<int64_t>>(),
        typeCode<vek::RectSize<float>>(),            typeCode<vek::RectSize<double>>(),
        typeCode<vek::Rect<int32_t>>(),              typeCode<vek::Rect<int64_t>>(),
        typeCode<vek::Rect<float>>(),                typeCode<vek::Rect<double>>(),
        typeCode<vek::BoxSize<float>>(),             typeCode<vek::BoxSize<double>>(),
        typeCode<vek::Box<float>>(),                 typeCode<vek::Box<double>>(),
        typeCode<vek::ExtRect<int32_t>>(),           typeCode<vek::ExtRect<int64_t>>(),
        typeCode<vek::ExtRect<float>>(),             typeCode<vek::ExtRect<double>>(),
        typeCode<vek::ExtBox<float>>(),              typeCode<vek::ExtBox<double>>(),
    };
    // The range 35 to 70 holds 70 - 35 + 1 = 36 codes, so a missing or extra row is reported here
    // before the loop reads the table by index.
    ASSERT_EQ(sizeof(codes) / sizeof(codes[0]), 36u);
    for (int index = 0; index < 36; ++index) {
        EXPECT_EQ(codes[index], 35 + index);
    }
}

}  // namespace

}  // namespace test_geometry_enums
