/*
 * Checks the rules for number and delimited literals directly, without a lexer. It covers the
 * built-in classification in strict and partial mode, single descriptors that match a prefix, a
 * body and a suffix, and descriptor lists, where the first match decides and the built-in rules
 * take what is left. Classifying judges a finished text, while the tests of beginnings ask whether
 * a text may still grow into a literal. The last test joins the two sides: on random texts, the
 * incremental scanner has to agree with the whole-text test at every length it reaches.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "vek_common/containers/vek_list.h"
#include "vek_core/parsing/vek_literal_type_classification.h"
#include "vek_core/parsing/vek_literal_type_descriptor.h"
#include "vek_core/parsing/vek_literal_type_number_scanner.h"

namespace test_literal_types {

using namespace vek;

namespace {

// m_found stands for both the return value and the result's own flag, so a row fits strict mode
// only: in partial mode "1e" is accepted and yet not found.
struct Expected {
    const char* m_text;
    bool m_found;
    uint32_t m_type;
    uint32_t m_integerType;
    uint32_t m_floatingType;
    uint32_t m_base;
    uint8_t m_unsigned;
    uint8_t m_longCount;
};

void expectResult(const Expected& p_case, bool_t p_accepted, const LiteralClassification& p_result)
{
    // Adds the text of the row to each failure below, since the failing line is the same for all
    // rows.
    SCOPED_TRACE(p_case.m_text);
    EXPECT_EQ(p_accepted != 0, p_case.m_found);
    EXPECT_EQ(p_result.m_found != 0, p_case.m_found);
    EXPECT_EQ(p_result.m_type, p_case.m_type);
    EXPECT_EQ(p_result.m_integerType, p_case.m_integerType);
    EXPECT_EQ(p_result.m_floatingType, p_case.m_floatingType);
    EXPECT_EQ(p_result.m_base, p_case.m_base);
    EXPECT_EQ(p_result.m_isUnsigned, p_case.m_unsigned);
    EXPECT_EQ(p_result.m_longCount, p_case.m_longCount);
    // A number has to leave the kinds of the other literals at 0.
    EXPECT_EQ(p_result.m_characterType, 0u);
    EXPECT_EQ(p_result.m_stringType, 0u);
}

// The third argument selects the mode: 0 asks for a complete literal, while 1 also accepts an
// unfinished one.
bool_t classifyStrict(const char* p_text, LiteralClassification& p_result)
{
    return vek_classifyNumberLiteral(p_text, std::strlen(p_text), 0, p_result);
}

bool_t acceptsPartial(const char* p_text)
{
    LiteralClassification result;
    return vek_classifyNumberLiteral(p_text, std::strlen(p_text), 1, result);
}

// Integer type 1 is what the built-in rules give a number without a suffix. A caller that adds a
// suffix has to set the type, the unsigned flag and the long count as well, because a descriptor
// does not derive them from its suffix text.
LiteralTypeDescriptor integerDescriptor(const char* p_prefix, const char* p_alternatePrefix, uint32_t p_base)
{
    LiteralTypeDescriptor descriptor;
    descriptor.m_type = 3;
    descriptor.m_integerType = 1;
    descriptor.m_base = p_base;
    descriptor.m_prefix = p_prefix;
    descriptor.m_alternatePrefix = p_alternatePrefix;
    return descriptor;
}

// p_kind is the floating type to report. The values used here match the built-in rules: 1 for f, 2
// for no suffix and 3 for l.
LiteralTypeDescriptor floatingDescriptor(const char* p_suffix, const char* p_alternateSuffix, uint32_t p_kind)
{
    LiteralTypeDescriptor descriptor;
    descriptor.m_type = 4;
    descriptor.m_floatingType = p_kind;
    descriptor.m_base = 1;
    descriptor.m_suffix = p_suffix;
    descriptor.m_alternateSuffix = p_alternateSuffix;
    descriptor.m_isFloating = 1;
    return descriptor;
}

// The C script parser's number forms, in its order.
void addCDescriptors(List<LiteralTypeDescriptor>& p_list)
{
    // Order counts, because the first descriptor that matches decides. None of these takes a plain
    // decimal such as "42": the first three need their prefix, the next one needs ul, and the
    // floating ones need a point or an exponent. Such texts fall to the built-in rules, so this
    // list exercises both.
    p_list.pushBack(integerDescriptor("0x", "0X", 2));
    p_list.pushBack(integerDescriptor("0b", "0B", 4));
    p_list.pushBack(integerDescriptor("0", "", 3));
    LiteralTypeDescriptor unsignedLong = integerDescriptor("", "", 1);
    unsignedLong.m_suffix = "ul";
    unsignedLong.m_alternateSuffix = "UL";
    unsignedLong.m_integerType = 4;
    unsignedLong.m_isUnsigned = 1;
    unsignedLong.m_longCount = 1;
    p_list.pushBack(unsignedLong);
    p_list.pushBack(floatingDescriptor("f", "F", 1));
    LiteralTypeDescriptor longDouble = floatingDescriptor("l", "L", 3);
    longDouble.m_longCount = 1;
    p_list.pushBack(longDouble);
    p_list.pushBack(floatingDescriptor("", "", 2));
}

}  // namespace

TEST(NumberClassificationTest, StrictTable)
{
    // After the found flag come type, integer type, floating type, base, unsigned flag and long
    // count. A leading 0 gives base 3 only when more digits follow and all are octal: 012 has base
    // 3, but 09 and 0 have base 1. The u may stand before or after the l's but not between them,
    // so 10ul and 10lu pass and 10lul fails. An f needs a point or an exponent, so 1f fails while
    // 2e+3F passes. A refused text leaves type 3 and zeros.
    const Expected cases[] = {
        {"0x1F", true, 3, 1, 0, 2, 0, 0},   {"0X1fu", true, 3, 2, 0, 2, 1, 0}, {"012", true, 3, 1, 0, 3, 0, 0},
        {"00", true, 3, 1, 0, 3, 0, 0},     {"09", true, 3, 1, 0, 1, 0, 0},    {"0", true, 3, 1, 0, 1, 0, 0},
        {"42", true, 3, 1, 0, 1, 0, 0},     {"0b101", true, 3, 1, 0, 4, 0, 0}, {"10u", true, 3, 2, 0, 1, 1, 0},
        {"10l", true, 3, 3, 0, 1, 0, 1},    {"10ul", true, 3, 4, 0, 1, 1, 1},  {"10lu", true, 3, 4, 0, 1, 1, 1},
        {"10LU", true, 3, 4, 0, 1, 1, 1},   {"10ll", true, 3, 5, 0, 1, 0, 2},  {"10lL", true, 3, 5, 0, 1, 0, 2},
        {"10ull", true, 3, 6, 0, 1, 1, 2},  {"10LLU", true, 3, 6, 0, 1, 1, 2}, {"1.5", true, 4, 0, 2, 1, 0, 0},
        {".5", true, 4, 0, 2, 1, 0, 0},     {"5.", true, 4, 0, 2, 1, 0, 0},    {"1e5", true, 4, 0, 2, 1, 0, 0},
        {"1E-5", true, 4, 0, 2, 1, 0, 0},   {"1.5f", true, 4, 0, 1, 1, 0, 0},  {"1.5L", true, 4, 0, 3, 1, 0, 1},
        {"2e+3F", true, 4, 0, 1, 1, 0, 0},  {"", false, 3, 0, 0, 0, 0, 0},     {"10lul", false, 3, 0, 0, 0, 0, 0},
        {"10uu", false, 3, 0, 0, 0, 0, 0},  {"10lll", false, 3, 0, 0, 0, 0, 0}, {"1f", false, 3, 0, 0, 0, 0, 0},
        {"1e", false, 3, 0, 0, 0, 0, 0},    {"1e+", false, 3, 0, 0, 0, 0, 0},  {"0x", false, 3, 0, 0, 0, 0, 0},
        {"0b", false, 3, 0, 0, 0, 0, 0},    {"0b102", false, 3, 0, 0, 0, 0, 0}, {".", false, 3, 0, 0, 0, 0, 0},
        {"1.5ff", false, 3, 0, 0, 0, 0, 0}, {"1..2", false, 3, 0, 0, 0, 0, 0}, {"x1", false, 3, 0, 0, 0, 0, 0},
    };
    for (const Expected& entry : cases) {
        LiteralClassification result;
        bool_t accepted = classifyStrict(entry.m_text, result);
        expectResult(entry, accepted, result);
    }
}

TEST(NumberClassificationTest, PartialModeAcceptsUnfinishedLiterals)
{
    // An exponent that has no digits yet keeps the text acceptable even when something else
    // follows, as in 1ex and 1e+-z. Once it has digits, a stray letter is refused, as in 1e5x. A
    // single point may still become .5, but two points or .e lead nowhere.
    for (const char* text : {"1e", "1e+", "1.5e-", "0x", "0b", ".", "1ex", "1e+-z", "0x1", "10u", "1."}) {
        EXPECT_TRUE(acceptsPartial(text)) << text;
    }
    for (const char* text : {"1f", "0xg", "..", "1e5x", "0b2", "10lul", ".e", "x"}) {
        EXPECT_FALSE(acceptsPartial(text)) << text;
    }
    // Unfinished texts are accepted but not found.
    LiteralClassification result;
    EXPECT_TRUE(vek_classifyNumberLiteral("1e", 2, 1, result));
    EXPECT_FALSE(result.m_found);
    EXPECT_EQ(result.m_type, 3u);
}

TEST(LiteralTypeDescriptorTest, KindsOfDescriptor)
{
    LiteralTypeDescriptor descriptor;
    EXPECT_FALSE(descriptor.isDelimited());
    EXPECT_FALSE(descriptor.isNumberDescriptor());
    descriptor.m_type = 4;
    EXPECT_TRUE(descriptor.isNumberDescriptor());
    // One delimiter alone puts the descriptor in neither group: it no longer counts as a number
    // and is not delimited until the closing one is set too.
    descriptor.m_openingDelimiter = '\'';
    EXPECT_FALSE(descriptor.isNumberDescriptor());
    EXPECT_FALSE(descriptor.isDelimited());
    descriptor.m_closingDelimiter = '\'';
    EXPECT_TRUE(descriptor.isDelimited());
    LiteralTypeDescriptor copy(descriptor);
    EXPECT_EQ(copy.m_openingDelimiter, '\'');
    EXPECT_EQ(copy.m_type, 4u);
}

TEST(LiteralTypeDescriptorTest, BodyCheckByDigitSet)
{
    // checkBody judges just the part between prefix and suffix and is looser than classify: the
    // empty body, "1e" and "." pass here, although classify refuses "0x", "1e" and "." as whole
    // texts. In the floating form a sign may stand only right after the e, and there is at most
    // one point, which must come before the exponent.
    LiteralTypeDescriptor hex = integerDescriptor("0x", "0X", 2);
    LiteralTypeDescriptor binary = integerDescriptor("0b", "", 4);
    LiteralTypeDescriptor octal = integerDescriptor("0", "", 3);
    LiteralTypeDescriptor decimal = integerDescriptor("", "", 1);
    LiteralTypeDescriptor floating = floatingDescriptor("", "", 2);
    struct Case {
        const LiteralTypeDescriptor* m_descriptor;
        const char* m_body;
        bool m_passes;
    };
    const Case cases[] = {
        {&hex, "09afAF", true},  {&hex, "g", false},       {&binary, "0110", true}, {&binary, "2", false},
        {&octal, "0717", true},  {&octal, "8", false},     {&decimal, "0189", true}, {&decimal, "a", false},
        {&hex, "", true},        {&floating, "1.5e+3", true}, {&floating, "1e", true}, {&floating, ".", true},
        {&floating, "1.2.3", false}, {&floating, "1e2.5", false}, {&floating, "e5", false}, {&floating, "1e2e3", false},
        {&floating, "+1", false}, {&floating, "1e5-", false}, {&floating, "1f", false},
    };
    for (const Case& entry : cases) {
        EXPECT_EQ(entry.m_descriptor->checkBody(entry.m_body, std::strlen(entry.m_body)) != 0, entry.m_passes)
            << entry.m_body;
    }
}

TEST(LiteralTypeDescriptorTest, ContinuationAcceptsBeginnings)
{
    LiteralTypeDescriptor hex = integerDescriptor("0x", "0X", 2);
    // "0" is accepted because it can still become "0x"; "0y" no longer can.
    for (const char* text : {"0", "0x", "0X", "0x1", "0XfF"}) {
        EXPECT_TRUE(hex.acceptsBeginning(text, std::strlen(text))) << text;
    }
    for (const char* text : {"1", "0xg", "0y"}) {
        EXPECT_FALSE(hex.acceptsBeginning(text, std::strlen(text))) << text;
    }
    // The empty alternate prefix of the octal form means no prefix at all.
    LiteralTypeDescriptor octal = integerDescriptor("0", "", 3);
    EXPECT_TRUE(octal.acceptsBeginning("17", 2));
    EXPECT_FALSE(octal.acceptsBeginning("8", 1));

    LiteralTypeDescriptor unsignedLong = integerDescriptor("", "", 1);
    unsignedLong.m_suffix = "ul";
    // "12u" holds the first half of the suffix ul. The letters have to come in the descriptor's
    // order, so "12lu" fails here although the built-in rules take 10lu.
    EXPECT_TRUE(unsignedLong.acceptsBeginning("12u", 3));
    EXPECT_TRUE(unsignedLong.acceptsBeginning("12ul", 4));
    EXPECT_FALSE(unsignedLong.acceptsBeginning("12ulx", 5));
    EXPECT_FALSE(unsignedLong.acceptsBeginning("12lu", 4));

    LiteralTypeDescriptor text;
    // Type 6 is no number type, so even a plain digit is refused.
    text.m_type = 6;
    EXPECT_FALSE(text.acceptsBeginning("1", 1));
}

TEST(LiteralTypeDescriptorTest, ClassifyNeedsPrefixSuffixAndBody)
{
    LiteralTypeDescriptor hex = integerDescriptor("0x", "0X", 2);
    // The result repeats what the descriptor says, not what the text suggests: 0X1F has no u, yet
    // it comes out unsigned with integer type 6.
    hex.m_integerType = 6;
    hex.m_isUnsigned = 1;
    LiteralClassification result;
    EXPECT_TRUE(hex.classify("0X1F", 4, result));
    EXPECT_TRUE(result.m_found);
    EXPECT_EQ(result.m_base, 2u);
    EXPECT_EQ(result.m_integerType, 6u);
    EXPECT_EQ(result.m_isUnsigned, 1);
    // Kept apart from result, which already holds a success: the two refused calls must leave the
    // found flag of this one unset.
    LiteralClassification empty;
    EXPECT_FALSE(hex.classify("0x", 2, empty));
    EXPECT_FALSE(hex.classify("1F", 2, empty));
    EXPECT_FALSE(empty.m_found);

    LiteralTypeDescriptor floatSuffix = floatingDescriptor("f", "F", 1);
    EXPECT_TRUE(floatSuffix.classify("1.5F", 4, result));
    EXPECT_EQ(result.m_type, 4u);
    EXPECT_EQ(result.m_floatingType, 1u);
    EXPECT_FALSE(floatSuffix.classify("1.5", 3, empty));
    // "15f" has the right suffix but neither a point nor an exponent, so it is no floating
    // literal.
    EXPECT_FALSE(floatSuffix.classify("15f", 3, empty));
    LiteralTypeDescriptor plain = floatingDescriptor("", "", 2);
    // No point and no exponent: never floating; an exponent needs digits.
    EXPECT_FALSE(plain.classify("15", 2, empty));
    EXPECT_FALSE(plain.classify("1e", 2, empty));
    EXPECT_FALSE(plain.classify(".", 1, empty));
    EXPECT_TRUE(plain.classify(".5", 2, result));
    EXPECT_TRUE(plain.classify("1e5", 3, result));
}

TEST(LiteralTypeDescriptorTest, EarlierDescriptorsShadowLaterOnes)
{
    List<LiteralTypeDescriptor> list;
    LiteralTypeDescriptor first = integerDescriptor("0x", "", 2);
    // Both descriptors match the same texts and differ only in integer type, so getting 5 shows
    // that the list is searched from the front.
    first.m_integerType = 5;
    LiteralTypeDescriptor second = integerDescriptor("0x", "", 2);
    second.m_integerType = 2;
    list.pushBack(first);
    list.pushBack(second);
    LiteralClassification result;
    vek_classifyNumber(list, "0x10", 4, result);
    EXPECT_EQ(result.m_integerType, 5u);
    // What no descriptor takes falls to the built-in rules.
    vek_classifyNumber(list, "1.5f", 4, result);
    EXPECT_EQ(result.m_type, 4u);
    EXPECT_EQ(result.m_floatingType, 1u);
    // result still holds the float of the call before, so type 3 and base 0 show that an
    // unsuccessful call resets it.
    vek_classifyNumber(list, "0x", 2, result);
    EXPECT_FALSE(result.m_found);
    EXPECT_EQ(result.m_type, 3u);
    EXPECT_EQ(result.m_base, 0u);
}

TEST(LiteralTypeDescriptorTest, OpeningNeedsPrefixAndDelimiterInsideTheInput)
{
    LiteralTypeDescriptor wide;
    wide.m_type = 6;
    wide.m_openingDelimiter = '"';
    wide.m_closingDelimiter = '"';
    wide.m_prefix = "L";
    const char text[] = "L\"x\"";
    // The return value is the length of the opening, prefix plus delimiter: L and the quote make
    // 2, and 0 means no match. The second pointer is the end of the input; text + 4 leaves out the
    // terminating zero of the array.
    EXPECT_EQ(wide.matchOpening(text, text + 4), 2u);
    EXPECT_EQ(wide.matchOpening(text + 1, text + 4), 0u);
    // The delimiter would lie past the end.
    EXPECT_EQ(wide.matchOpening(text, text + 1), 0u);

    LiteralTypeDescriptor character;
    character.m_type = 5;
    character.m_openingDelimiter = '\'';
    character.m_closingDelimiter = '\'';
    const char quoted[] = "'a'";
    EXPECT_EQ(character.matchOpening(quoted, quoted + 3), 1u);
    EXPECT_EQ(character.matchOpening(quoted + 1, quoted + 3), 0u);
    LiteralTypeDescriptor number = integerDescriptor("0x", "", 2);
    const char hexadecimal[] = "0x1";
    // A number form has no delimiter, so it opens nothing even where its prefix matches.
    EXPECT_EQ(number.matchOpening(hexadecimal, hexadecimal + 3), 0u);
}

// The incremental scanner must answer what the whole-text test answers.
TEST(NumberLiteralScannerTest, AgreesWithTheWholeTextTest)
{
    List<LiteralTypeDescriptor> none;
    List<LiteralTypeDescriptor> cForms;
    addCDescriptors(cForms);
    // Only characters that occur in numbers, plus a few that end them, so that random texts get
    // past the first characters often enough. The point is listed twice and is therefore drawn
    // twice as often as the others.
    const std::string alphabet = "0123456789..eE+-xXbBuUlLfFa_ ";
    // The fixed seed makes a failing text come up again on the next run with the same standard
    // library. The generator runs on across both lists, so the second list is tested with other
    // texts than the first.
    std::mt19937 random(12345);
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<size_t> length(1, 12);
    // One scanner serves all rounds, so begin has to clear whatever the last text left behind,
    // also when that text ended in a refusal.
    NumberLiteralScanner scanner;
    size_t longestAccepted = 0;
    for (const List<LiteralTypeDescriptor>* descriptors : {&none, &cForms}) {
        for (int round = 0; round < 40000; ++round) {
            std::string text;
            size_t count = length(random);
            for (size_t index = 0; index < count; ++index) {
                text.push_back(alphabet[pick(random)]);
            }
            scanner.begin(*descriptors);
            // Each step gives the scanner one more character, while vek_acceptsNumberBeginning
            // looks at the whole beginning again. For "1e5x" both should accept "1", "1e" and
            // "1e5" and refuse at the x. The round ends there, so the scanner is not extended
            // after a refusal.
            for (size_t end = 1; end <= text.size(); ++end) {
                bool_t expected = vek_acceptsNumberBeginning(*descriptors, text.data(), end);
                bool_t actual = scanner.extend(text.data(), end, 1);
                ASSERT_EQ(actual, expected) << "\"" << text.substr(0, end) << "\"";
                if (!expected) {
                    break;
                }
                longestAccepted = end > longestAccepted ? end : longestAccepted;
            }
        }
    }
    // Guards against an empty success: if both sides refused at the first character each time, all
    // comparisons above would hold without testing anything.
    EXPECT_GE(longestAccepted, 6u);
}

}  // namespace test_literal_types
