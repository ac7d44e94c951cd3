#include "vek_common/text/vek_text_boundaries.h"

#include "vek_common/containers/vek_array.h"
#include "vek_common/text/vek_string.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace test_text_boundaries {

namespace {

using vek::String;
using vek::TextBoundaries;

std::vector<uint64_t> values(const vek::Array<uint64_t>& p_array)
{
    return std::vector<uint64_t>(p_array.m_data, p_array.m_data + p_array.m_size);
}

String makeString(const std::string& p_bytes)
{
    String result;
    result.assign(p_bytes.data(), p_bytes.size());
    return result;
}

std::string encode(uint32_t p_codePoint)
{
    char bytes[4];
    size_t count = vek_encodeUTF8Character(p_codePoint, bytes);
    return std::string(bytes, count);
}

// ---------------------------------------------------------------------------
// The Unicode break test files: each line lists code points with "÷" where a
// break falls and "×" where none does.

const char kGraphemeTestFile[] = "/usr/share/unicode/auxiliary/GraphemeBreakTest.txt";
const char kWordTestFile[] = "/usr/share/unicode/auxiliary/WordBreakTest.txt";

// Cases where these boundaries are meant to differ from the installed test
// files, each with its reason, written as in the file ("÷ 0915 × 094D ...").
// The tables and rules here follow Unicode 15.1, the first version with
// Indic_Conjunct_Break; the installed files come from Unicode 15.0 and hold
// no case that 15.1 changed (they have no Indic conjunct cases at all), so
// both lists are empty. Newer files may bring cases whose properties changed
// after 15.1: list them here with the reason.
const std::set<std::string> kGraphemeCasesExpectedToDiffer = {};

const std::set<std::string> kWordCasesExpectedToDiffer = {};

struct BreakCase {
    size_t m_line;
    std::string m_notation;  // the case as written, without its comment
    std::string m_text;      // UTF-8
    std::vector<uint32_t> m_codePoints;
    std::vector<uint64_t> m_boundaries;
};

// Reads every case of a break test file; false with a message when the file
// cannot be read or a line cannot be parsed.
bool readBreakCases(const char* p_path, std::vector<BreakCase>& p_cases, std::string& p_error)
{
    std::ifstream input(p_path);
    if (!input) {
        p_error = std::string("cannot read ") + p_path +
                  " (package unicode-data; scripts/install_dependencies.sh installs it)";
        return false;
    }
    const std::string kBreak = "\xC3\xB7";     // ÷
    const std::string kNoBreak = "\xC3\x97";   // ×
    std::string line;
    size_t lineNumber = 0;
    while (std::getline(input, line)) {
        ++lineNumber;
        size_t comment = line.find('#');
        if (comment != std::string::npos) {
            line.erase(comment);
        }
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) {
            line.pop_back();
        }
        if (line.empty()) {
            continue;
        }
        BreakCase breakCase;
        breakCase.m_line = lineNumber;
        breakCase.m_notation = line;
        std::istringstream tokens(line);
        std::string token;
        bool expectMark = true;
        while (tokens >> token) {
            if (expectMark) {
                if (token == kBreak) {
                    breakCase.m_boundaries.push_back(breakCase.m_text.size());
                } else if (token != kNoBreak) {
                    p_error = std::string(p_path) + ":" + std::to_string(lineNumber) + ": bad mark " + token;
                    return false;
                }
            } else {
                char* end = nullptr;
                unsigned long codePoint = std::strtoul(token.c_str(), &end, 16);
                if (end == token.c_str() || *end != 0 || codePoint > 0x10FFFF ||
                    (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
                    p_error = std::string(p_path) + ":" + std::to_string(lineNumber) + ": bad code point " + token;
                    return false;
                }
                breakCase.m_codePoints.push_back(static_cast<uint32_t>(codePoint));
                breakCase.m_text += encode(static_cast<uint32_t>(codePoint));
            }
            expectMark = !expectMark;
        }
        if (expectMark || breakCase.m_codePoints.empty()) {
            p_error = std::string(p_path) + ":" + std::to_string(lineNumber) + ": incomplete case";
            return false;
        }
        p_cases.push_back(breakCase);
    }
    if (p_cases.empty()) {
        p_error = std::string("no cases in ") + p_path;
        return false;
    }
    return true;
}

// The case in the file's notation with the given boundaries.
std::string notate(const BreakCase& p_case, const std::vector<uint64_t>& p_boundaries)
{
    std::set<uint64_t> breaks(p_boundaries.begin(), p_boundaries.end());
    std::string result;
    uint64_t offset = 0;
    for (uint32_t codePoint : p_case.m_codePoints) {
        result += breaks.count(offset) ? "\xC3\xB7 " : "\xC3\x97 ";
        char hex[16];
        std::snprintf(hex, sizeof hex, "%04X ", codePoint);
        result += hex;
        offset += encode(codePoint).size();
    }
    result += breaks.count(offset) ? "\xC3\xB7" : "\xC3\x97";
    return result;
}

enum class BoundaryKind { kCluster, kWord };

void checkBreakFile(const char* p_path, BoundaryKind p_kind, const std::set<std::string>& p_expectedToDiffer)
{
    std::vector<BreakCase> cases;
    std::string error;
    ASSERT_TRUE(readBreakCases(p_path, cases, error)) << error;

    std::set<std::string> seen;
    size_t differing = 0;
    TextBoundaries boundaries;
    for (const BreakCase& breakCase : cases) {
        boundaries.setText(makeString(breakCase.m_text));
        std::vector<uint64_t> actual = values(p_kind == BoundaryKind::kCluster ? boundaries.getClusterBoundaries()
                                                                              : boundaries.getWordBoundaries());
        bool expectedToDiffer = p_expectedToDiffer.count(breakCase.m_notation) != 0;
        if (expectedToDiffer) {
            seen.insert(breakCase.m_notation);
            ++differing;
            EXPECT_NE(breakCase.m_boundaries, actual)
                << p_path << ":" << breakCase.m_line << " is listed as differing but matches: "
                << breakCase.m_notation;
        } else {
            EXPECT_EQ(breakCase.m_boundaries, actual)
                << p_path << ":" << breakCase.m_line << "\n  expected " << breakCase.m_notation << "\n  computed "
                << notate(breakCase, actual);
        }
    }
    for (const std::string& notation : p_expectedToDiffer) {
        EXPECT_TRUE(seen.count(notation) != 0) << "listed case not in " << p_path << ": " << notation;
    }
    std::printf("%s: %zu cases, %zu expected to differ\n", p_path, cases.size(), differing);
}

TEST(TextBoundariesUnicodeTests, GraphemeBreakTestFile)
{
    checkBreakFile(kGraphemeTestFile, BoundaryKind::kCluster, kGraphemeCasesExpectedToDiffer);
}

TEST(TextBoundariesUnicodeTests, WordBreakTestFile)
{
    checkBreakFile(kWordTestFile, BoundaryKind::kWord, kWordCasesExpectedToDiffer);
}

// ---------------------------------------------------------------------------
// Own cases.

struct SegmentationCase {
    const char* m_name;
    std::string m_bytes;
    std::vector<uint64_t> m_clusters;
    std::vector<uint64_t> m_words;
};

TEST(TextBoundaries, SegmentsTexts)
{
    const std::string kRegionalF = encode(0x1F1EB);
    const std::string kRegionalR = encode(0x1F1F7);
    const std::string kZwj = encode(0x200D);
    const SegmentationCase cases[] = {
        {"empty", "", {0}, {0}},
        {"e and a combining acute accent", "e\xCC\x81", {0, 3}, {0, 3}},
        {"flag of two regional indicators", kRegionalF + kRegionalR, {0, 8}, {0, 8}},
        {"three regional indicators", kRegionalF + kRegionalR + kRegionalF, {0, 8, 12}, {0, 8, 12}},
        {"family of pictographs joined by ZWJ",
         encode(0x1F468) + kZwj + encode(0x1F469) + kZwj + encode(0x1F467), {0, 18}, {0, 18}},
        {"CR LF between letters", "a\r\nb", {0, 1, 3, 4}, {0, 1, 3, 4}},
        {"apostrophe inside a word", "can't stop.", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {0, 5, 6, 10, 11}},
        {"decimal number", "3.14", {0, 1, 2, 3, 4}, {0, 4}},
        {"low line joins letters", "a_b", {0, 1, 2, 3}, {0, 3}},
        {"NUL bytes inside the text", std::string("a\0b", 3), {0, 1, 2, 3}, {0, 1, 2, 3}},
        // Devanagari KA, VIRAMA, SSA: one conjunct cluster.
        {"Indic conjunct", encode(0x915) + encode(0x94D) + encode(0x937), {0, 9}, {0, 9}},
        // KA, VIRAMA, ZWJ, SSA: the joiner keeps the conjunct together.
        {"Indic conjunct with ZWJ", encode(0x915) + encode(0x94D) + kZwj + encode(0x937), {0, 12}, {0, 12}},
        // Hangul: LV + T joins, LVT + V breaks (syllable kinds come from the code point).
        {"Hangul LV syllable and trailing jamo", encode(0xAC00) + encode(0x11A8), {0, 6}, {0, 6}},
        {"Hangul LVT syllable and vowel jamo", encode(0xAC01) + encode(0x1161), {0, 3, 6}, {0, 6}},
        {"Hangul LVT syllable and trailing jamo", encode(0xD7A3) + encode(0x11A8), {0, 6}, {0, 6}},
        // Malayalam dot reph (Prepend, ALetter) and a comma: one cluster, two words.
        {"prepended mark", encode(0xD4E) + ",", {0, 4}, {0, 3, 4}},
        // Invalid bytes take part as U+FFFD (Other): each its own cluster and word.
        {"invalid bytes", "a\xFF\xC3", {0, 1, 2, 3}, {0, 1, 2, 3}},
        {"cut-short sequence at the end", "ab\xE2\x82", {0, 1, 2, 4}, {0, 2, 4}},
        {"invalid byte followed by a combining mark", "\xFF\xCC\x81", {0, 3}, {0, 3}},
        {"encoded surrogate", "\xED\xA0\x80", {0, 1, 2, 3}, {0, 1, 2, 3}},
    };
    TextBoundaries boundaries;
    for (const SegmentationCase& segmentationCase : cases) {
        boundaries.setText(makeString(segmentationCase.m_bytes));
        EXPECT_EQ(segmentationCase.m_clusters, values(boundaries.getClusterBoundaries())) << segmentationCase.m_name;
        EXPECT_EQ(segmentationCase.m_words, values(boundaries.getWordBoundaries())) << segmentationCase.m_name;
    }
}

TEST(TextBoundaries, ClusterQueries)
{
    // a, e + combining acute, b: clusters 0, 1, 4, 5.
    TextBoundaries boundaries;
    boundaries.setText(String("ae\xCC\x81" "b"));
    ASSERT_EQ((std::vector<uint64_t>{0, 1, 4, 5}), values(boundaries.getClusterBoundaries()));
    struct Query {
        uint64_t m_offset;
        uint64_t m_start;
        uint64_t m_atOrAfter;
        uint64_t m_previous;
        size_t m_previousIndex;
        uint64_t m_next;
        size_t m_nextIndex;
    };
    const Query queries[] = {
        {0, 0, 0, 0, 0, 1, 1},
        {1, 1, 1, 0, 0, 4, 2},
        {2, 1, 4, 1, 1, 4, 2},
        {3, 1, 4, 1, 1, 4, 2},
        {4, 4, 4, 1, 1, 5, 3},
        {5, 4, 5, 4, 2, 5, 3},  // the end of the text
        {1000, 4, 5, 4, 2, 5, 3},
        {UINT64_MAX, 4, 5, 4, 2, 5, 3},
    };
    for (const Query& query : queries) {
        size_t previousIndex = 99;
        size_t nextIndex = 99;
        EXPECT_EQ(query.m_start, boundaries.getClusterStart(query.m_offset)) << query.m_offset;
        EXPECT_EQ(query.m_atOrAfter, boundaries.getClusterBoundaryAtOrAfter(query.m_offset)) << query.m_offset;
        EXPECT_EQ(query.m_previous, boundaries.getPreviousClusterBoundary(query.m_offset, &previousIndex))
            << query.m_offset;
        EXPECT_EQ(query.m_previousIndex, previousIndex) << query.m_offset;
        EXPECT_EQ(query.m_next, boundaries.getNextClusterBoundary(query.m_offset, &nextIndex)) << query.m_offset;
        EXPECT_EQ(query.m_nextIndex, nextIndex) << query.m_offset;
    }

    // From the end of a text whose last cluster is one byte, the step left
    // lands on that cluster's start and nothing is found before the end.
    boundaries.setText(String("ab"));
    EXPECT_EQ(1u, boundaries.getPreviousClusterBoundary(2));
    EXPECT_EQ(1u, boundaries.getPreviousClusterBoundary(7));
    EXPECT_EQ(2u, boundaries.getClusterBoundaryAtOrAfter(2));
    EXPECT_EQ(1u, boundaries.getClusterStart(2));
}

TEST(TextBoundaries, WordQueries)
{
    TextBoundaries boundaries;
    boundaries.setText(String("hello world"));
    EXPECT_EQ(6u, boundaries.getNextWordStart(2));
    EXPECT_EQ(0u, boundaries.getPreviousWordStart(6));

    // Words at 0, 5 and 9, separated by runs of blanks.
    boundaries.setText(String("one  two three "));
    ASSERT_EQ((std::vector<uint64_t>{0, 3, 5, 8, 9, 14, 15}), values(boundaries.getWordBoundaries()));
    struct Query {
        uint64_t m_offset;
        uint64_t m_previousStart;
        uint64_t m_nextStart;
    };
    const Query queries[] = {
        {0, 0, 5}, {2, 0, 5}, {3, 0, 5}, {4, 0, 5}, {5, 0, 9}, {7, 5, 9},
        // No word after "three": the next start stays at the offset.
        {9, 5, 9}, {12, 9, 12}, {14, 9, 14}, {15, 9, 15}, {99, 9, 15},
    };
    for (const Query& query : queries) {
        EXPECT_EQ(query.m_previousStart, boundaries.getPreviousWordStart(query.m_offset)) << query.m_offset;
        EXPECT_EQ(query.m_nextStart, boundaries.getNextWordStart(query.m_offset)) << query.m_offset;
    }

    // The last word counts from the end of the text whatever its length.
    boundaries.setText(String("ab c"));
    EXPECT_EQ(3u, boundaries.getPreviousWordStart(4));
    EXPECT_EQ(3u, boundaries.getNextWordStart(0));
    EXPECT_EQ(4u, boundaries.getNextWordStart(4));

    // Word starts land on cluster boundaries: the word boundary between a
    // prepended mark and a comma falls inside their cluster.
    boundaries.setText(makeString(encode(0xD4E) + ", x"));
    ASSERT_EQ((std::vector<uint64_t>{0, 3, 4, 5, 6}), values(boundaries.getWordBoundaries()));
    ASSERT_EQ((std::vector<uint64_t>{0, 4, 5, 6}), values(boundaries.getClusterBoundaries()));
    EXPECT_EQ(0u, boundaries.getPreviousWordStart(4));
    EXPECT_EQ(4u, boundaries.getNextWordStart(0));
}

TEST(TextBoundaries, EmptyAndUnsetObjectsAnswerZero)
{
    TextBoundaries unset;
    TextBoundaries empty;
    empty.setText(String());
    EXPECT_EQ(0u, unset.getClusterBoundaries().m_size);
    EXPECT_EQ((std::vector<uint64_t>{0}), values(empty.getClusterBoundaries()));
    EXPECT_EQ((std::vector<uint64_t>{0}), values(empty.getWordBoundaries()));
    for (const TextBoundaries* boundaries : {&unset, &empty}) {
        for (uint64_t offset : {uint64_t(0), uint64_t(1), UINT64_MAX}) {
            size_t index = 99;
            EXPECT_EQ(0u, boundaries->getClusterStart(offset));
            EXPECT_EQ(0u, boundaries->getClusterBoundaryAtOrAfter(offset));
            EXPECT_EQ(0u, boundaries->getPreviousClusterBoundary(offset, &index));
            EXPECT_EQ(0u, index);
            EXPECT_EQ(0u, boundaries->getNextClusterBoundary(offset, &index));
            EXPECT_EQ(0u, index);
            EXPECT_EQ(0u, boundaries->getPreviousWordStart(offset));
            EXPECT_EQ(0u, boundaries->getNextWordStart(offset));
        }
    }
}

TEST(TextBoundaries, ComputesOncePerText)
{
    TextBoundaries boundaries;
    boundaries.setText(String("abc"));
    // Mark the stored result: a recomputation would overwrite the mark.
    boundaries.getClusterBoundaries().m_data[1] = 77;
    boundaries.setText(String("abc"));
    EXPECT_EQ(77u, boundaries.getClusterBoundaries().m_data[1]);
    boundaries.setText(String("abd"));
    EXPECT_EQ((std::vector<uint64_t>{0, 1, 2, 3}), values(boundaries.getClusterBoundaries()));

    boundaries.clear();
    EXPECT_EQ(0u, boundaries.getClusterBoundaries().m_size);
    EXPECT_EQ(0u, boundaries.getWordBoundaries().m_size);
    EXPECT_EQ(0u, boundaries.getNextClusterBoundary(0));
    // After clear the empty text is computed again.
    boundaries.setText(String());
    EXPECT_EQ((std::vector<uint64_t>{0}), values(boundaries.getClusterBoundaries()));
}

// Arbitrary bytes: boundaries stay sorted, inside the text and on character
// starts, and every query stays within the text.
TEST(TextBoundaries, ArbitraryBytesKeepTheInvariants)
{
    const uint8_t kPieces[][4] = {
        {0x61}, {0x20}, {0x0D}, {0x0A}, {0x27}, {0x2E}, {0x31}, {0xFF}, {0x80}, {0xC3}, {0xCC, 0x81},
        {0xE2, 0x80, 0x8D}, {0xF0, 0x9F, 0x87, 0xAB}, {0xF0, 0x9F, 0x91, 0xA8}, {0xE0, 0xA4, 0x95},
        {0xE0, 0xA5, 0x8D}, {0xEA, 0xB0, 0x80}, {0xE1, 0x86, 0xA8}, {0xD8, 0x80}, {0xF0, 0x9F}};
    const size_t kPieceCount = sizeof kPieces / sizeof kPieces[0];
    uint32_t seed = 12345;
    auto random = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    TextBoundaries boundaries;
    for (int round = 0; round < 3000; ++round) {
        std::string bytes;
        size_t pieces = random() % 24;
        for (size_t piece = 0; piece < pieces; ++piece) {
            const uint8_t* chosen = kPieces[random() % kPieceCount];
            size_t size = 1;
            while (size < 4 && chosen[size] != 0) {
                ++size;
            }
            bytes.append(reinterpret_cast<const char*>(chosen), size);
        }
        boundaries.setText(makeString(bytes));
        // Character starts as the decoder finds them.
        std::set<uint64_t> starts;
        for (size_t offset = 0; offset < bytes.size();) {
            starts.insert(offset);
            uint32_t codePoint;
            offset += vek_decodeUTF8Character(bytes.data() + offset, bytes.size() - offset, codePoint);
        }
        starts.insert(bytes.size());
        for (const vek::Array<uint64_t>* array : {&boundaries.getClusterBoundaries(), &boundaries.getWordBoundaries()}) {
            std::vector<uint64_t> found = values(*array);
            ASSERT_FALSE(found.empty());
            EXPECT_EQ(0u, found.front());
            EXPECT_EQ(bytes.size(), found.back());
            for (size_t index = 0; index < found.size(); ++index) {
                EXPECT_TRUE(starts.count(found[index]) != 0) << bytes.size();
                if (index > 0) {
                    EXPECT_LT(found[index - 1], found[index]);
                }
            }
        }
        for (uint64_t offset = 0; offset <= bytes.size() + 1; ++offset) {
            EXPECT_LE(boundaries.getClusterStart(offset), offset);
            EXPECT_GE(boundaries.getClusterBoundaryAtOrAfter(offset), offset < bytes.size() ? offset : bytes.size());
            EXPECT_LE(boundaries.getNextClusterBoundary(offset), bytes.size());
            EXPECT_LE(boundaries.getPreviousWordStart(offset), bytes.size());
            EXPECT_LE(boundaries.getNextWordStart(offset), bytes.size());
        }
    }
}

}  // namespace

}  // namespace test_text_boundaries
