/*
 * Splits a UTF-8 text into grapheme clusters and words and answers cursor queries from the result.
 * setText stores the text, then computeBoundaries decodes it once into records of unpacked
 * properties and walks the neighbouring pairs, carrying a little state for the rules that need
 * more context than two characters. Break offsets are appended in rising order to two arrays,
 * which the queries search by bisection. Word queries finish with a cluster query, so a cursor
 * does not end up inside a cluster.
 */
#include "vek_common/text/vek_text_boundaries.h"

#include "vek_common/text/vek_text_boundaries_tables.h"

namespace vek {

namespace {

// Grapheme_Cluster_Break values (bits 0-3 of the properties), 0 is Other.
constexpr uint8_t kGraphemeCR = 1;
constexpr uint8_t kGraphemeLF = 2;
constexpr uint8_t kGraphemeControl = 3;
constexpr uint8_t kGraphemeExtend = 4;
constexpr uint8_t kGraphemeZWJ = 5;
constexpr uint8_t kGraphemeRegionalIndicator = 6;
constexpr uint8_t kGraphemePrepend = 7;
constexpr uint8_t kGraphemeSpacingMark = 8;
constexpr uint8_t kGraphemeL = 9;
constexpr uint8_t kGraphemeV = 10;
constexpr uint8_t kGraphemeT = 11;
constexpr uint8_t kGraphemeLV = 12;
constexpr uint8_t kGraphemeLVT = 13;

// Word_Break values (bits 4-8), 0 is Other.
constexpr uint8_t kWordCR = 1;
constexpr uint8_t kWordLF = 2;
constexpr uint8_t kWordNewline = 3;
constexpr uint8_t kWordExtend = 4;
constexpr uint8_t kWordZWJ = 5;
constexpr uint8_t kWordRegionalIndicator = 6;
constexpr uint8_t kWordFormat = 7;
constexpr uint8_t kWordKatakana = 8;
constexpr uint8_t kWordHebrewLetter = 9;
constexpr uint8_t kWordALetter = 10;
constexpr uint8_t kWordSingleQuote = 11;
constexpr uint8_t kWordDoubleQuote = 12;
constexpr uint8_t kWordMidNumLet = 13;
constexpr uint8_t kWordMidLetter = 14;
constexpr uint8_t kWordMidNum = 15;
constexpr uint8_t kWordNumeric = 16;
constexpr uint8_t kWordExtendNumLet = 17;
constexpr uint8_t kWordWSegSpace = 18;
// Stands for the start or the end of the text.
constexpr uint8_t kWordNone = 0xFF;

// Indic_Conjunct_Break values (bits 9-10).
constexpr uint8_t kConjunctNone = 0;
constexpr uint8_t kConjunctConsonant = 1;
constexpr uint8_t kConjunctExtend = 2;
constexpr uint8_t kConjunctLinker = 3;

// Progress through Consonant [Extend Linker]* Linker [Extend Linker]*.
constexpr uint8_t kConjunctStateNone = 0;
constexpr uint8_t kConjunctStateConsonant = 1;
constexpr uint8_t kConjunctStateLinker = 2;

// Precomposed Hangul syllables come in groups of 28: one without a trailing consonant (LV), then
// 27 with one (LVT).
constexpr uint32_t kHangulFirst = 0xAC00;
constexpr uint32_t kHangulLast = 0xD7A3;
constexpr uint32_t kHangulTCount = 28;

// One decoded character. The offset is where its first byte lies and is what gets stored as a
// boundary, so results count bytes, not characters.
struct BoundaryCharacter {
    uint64_t m_offset;
    uint8_t m_grapheme;
    uint8_t m_word;
    uint8_t m_conjunct;
    uint8_t m_pictographic;
};

// Bisects for the first range whose m_last is not below the code point. As the ranges are sorted
// and disjoint, only that one can hold it, and a single look at m_first then tells a hit from a
// gap.
uint16_t lookUpProperties(uint32_t p_codePoint)
{
    if (p_codePoint < 0x80) {
        return kTextBoundaryAsciiProperties[p_codePoint];
    }
    size_t low = 0;
    size_t high = kTextBoundaryRangeCount;
    while (low < high) {
        size_t middle = low + (high - low) / 2;
        if (kTextBoundaryRanges[middle].m_last < p_codePoint) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    // low equals the range count for a code point above all ranges, so the index is tested before
    // the entry is read.
    if (low < kTextBoundaryRangeCount && kTextBoundaryRanges[low].m_first <= p_codePoint) {
        return kTextBoundaryRanges[low].m_properties;
    }
    return 0;
}

// Unpacks the bit fields; 0x0444, for example, gives grapheme 4, word 4, conjunct 2 and
// pictographic 0. The Hangul test needs one comparison only, because a code point below 0xAC00
// wraps to a huge unsigned value.
void classify(uint32_t p_codePoint, BoundaryCharacter& p_character)
{
    uint16_t properties = lookUpProperties(p_codePoint);
    p_character.m_grapheme = static_cast<uint8_t>(properties & 0xF);
    p_character.m_word = static_cast<uint8_t>((properties >> 4) & 0x1F);
    p_character.m_conjunct = static_cast<uint8_t>((properties >> 9) & 0x3);
    p_character.m_pictographic = static_cast<uint8_t>((properties >> 11) & 0x1);
    // The table does not tell Hangul LV syllables from LVT ones.
    if (p_codePoint - kHangulFirst <= kHangulLast - kHangulFirst) {
        // 0xAC00 has remainder 0 and is LV, 0xAC01 to 0xAC1B are LVT, and 0xAC1C starts the next
        // group with remainder 0.
        p_character.m_grapheme = (p_codePoint - kHangulFirst) % kHangulTCount == 0 ? kGraphemeLV : kGraphemeLVT;
    }
}

bool isControlLike(uint8_t p_grapheme)
{
    return p_grapheme == kGraphemeControl || p_grapheme == kGraphemeCR || p_grapheme == kGraphemeLF;
}

// Extended grapheme cluster rules for the pair (previous, current).
bool isGraphemeBreak(const BoundaryCharacter& p_previous, const BoundaryCharacter& p_current,
                     bool p_pictographicBeforePrevious, uint8_t p_conjunctState, size_t p_regionalCount)
{
    // The first matching rule decides, so the order of the checks matters.
    uint8_t previous = p_previous.m_grapheme;
    uint8_t current = p_current.m_grapheme;
    // Has to come before the control rule, which would otherwise split CR LF into two clusters.
    if (previous == kGraphemeCR && current == kGraphemeLF) {
        return false;
    }
    // Has to come before the Extend rule: a combining mark after a line feed starts a cluster of
    // its own.
    if (isControlLike(previous) || isControlLike(current)) {
        return true;
    }
    // This and the next two checks keep a Hangul syllable spelled in separate letters together:
    // leading consonants, then vowels, then trailing consonants.
    if (previous == kGraphemeL &&
        (current == kGraphemeL || current == kGraphemeV || current == kGraphemeLV || current == kGraphemeLVT)) {
        return false;
    }
    if ((previous == kGraphemeLV || previous == kGraphemeV) && (current == kGraphemeV || current == kGraphemeT)) {
        return false;
    }
    if ((previous == kGraphemeLVT || previous == kGraphemeT) && current == kGraphemeT) {
        return false;
    }
    if (current == kGraphemeExtend || current == kGraphemeZWJ || current == kGraphemeSpacingMark) {
        return false;
    }
    if (previous == kGraphemePrepend) {
        return false;
    }
    // Joins conjuncts such as U+0915 U+094D U+0937, where the linker in the middle ties two
    // consonants into one cluster.
    if (p_conjunctState == kConjunctStateLinker && p_current.m_conjunct == kConjunctConsonant) {
        return false;
    }
    // Joins emoji sequences. The flag covers the text before the ZWJ, so a ZWJ that follows a
    // plain letter does not join the pictograph after it.
    if (previous == kGraphemeZWJ && p_pictographicBeforePrevious && p_current.m_pictographic != 0) {
        return false;
    }
    // The count includes the previous character, so an odd count means that it is the first half
    // of a flag. With four indicators the counts are 1, 2 and 3, giving join, break, join: two
    // flags.
    if (previous == kGraphemeRegionalIndicator && current == kGraphemeRegionalIndicator && (p_regionalCount & 1) != 0) {
        return false;
    }
    return true;
}

bool isWordIgnorable(uint8_t p_word)
{
    return p_word == kWordExtend || p_word == kWordFormat || p_word == kWordZWJ;
}

bool isLineBreakWord(uint8_t p_word)
{
    return p_word == kWordCR || p_word == kWordLF || p_word == kWordNewline;
}

bool isAHLetter(uint8_t p_word)
{
    return p_word == kWordALetter || p_word == kWordHebrewLetter;
}

bool isMidNumLetQ(uint8_t p_word)
{
    return p_word == kWordMidNumLet || p_word == kWordSingleQuote;
}

// Word rules from WB5 on, over characters with Extend, Format and ZWJ already
// attached to what precedes them: p_before and p_previous are the two last
// such characters before the current one, p_next the first after it.
bool isWordBreak(uint8_t p_before, uint8_t p_previous, uint8_t p_current, uint8_t p_next, size_t p_regionalCount)
{
    // With the check on p_before below, this keeps "can't" whole. At the quote, p_next is a
    // letter, so there is no break before it; at the "t", p_before is a letter, so there is none
    // after it. Both halves are needed, and a trailing quote without a letter after it splits off.
    if (isAHLetter(p_previous)) {
        if (isAHLetter(p_current)) {
            return false;
        }
        if ((p_current == kWordMidLetter || isMidNumLetQ(p_current)) && isAHLetter(p_next)) {
            return false;
        }
    }
    if (isAHLetter(p_before) && (p_previous == kWordMidLetter || isMidNumLetQ(p_previous)) && isAHLetter(p_current)) {
        return false;
    }
    // After a Hebrew letter a single quote joins even at the end of a word, while a double quote
    // joins only between two Hebrew letters.
    if (p_previous == kWordHebrewLetter) {
        if (p_current == kWordSingleQuote) {
            return false;
        }
        if (p_current == kWordDoubleQuote && p_next == kWordHebrewLetter) {
            return false;
        }
    }
    if (p_before == kWordHebrewLetter && p_previous == kWordDoubleQuote && p_current == kWordHebrewLetter) {
        return false;
    }
    if (p_previous == kWordNumeric && (p_current == kWordNumeric || isAHLetter(p_current))) {
        return false;
    }
    if (isAHLetter(p_previous) && p_current == kWordNumeric) {
        return false;
    }
    // The right half of the number rule: in "3,14" it joins the "1" to the comma. The next check
    // is the left half and joins the comma to the "3", but only when a digit follows, so the comma
    // in "3, " splits off.
    if (p_before == kWordNumeric && (p_previous == kWordMidNum || isMidNumLetQ(p_previous)) &&
        p_current == kWordNumeric) {
        return false;
    }
    if (p_previous == kWordNumeric && (p_current == kWordMidNum || isMidNumLetQ(p_current)) &&
        p_next == kWordNumeric) {
        return false;
    }
    if (p_previous == kWordKatakana && p_current == kWordKatakana) {
        return false;
    }
    // Connectors such as the underscore join on both sides, so "a_1" is one word.
    if (p_current == kWordExtendNumLet && (isAHLetter(p_previous) || p_previous == kWordNumeric ||
                                           p_previous == kWordKatakana || p_previous == kWordExtendNumLet)) {
        return false;
    }
    if (p_previous == kWordExtendNumLet &&
        (isAHLetter(p_current) || p_current == kWordNumeric || p_current == kWordKatakana)) {
        return false;
    }
    if (p_previous == kWordRegionalIndicator && p_current == kWordRegionalIndicator && (p_regionalCount & 1) != 0) {
        return false;
    }
    // Whatever no rule joins is split, so most punctuation forms segments of its own.
    return true;
}

// Returns the index of the first boundary at or after the offset, or the size if there is none. In
// {0, 1, 4} offset 2 gives index 2 and offset 1 gives index 1.
size_t findFirstNotBelow(const Array<uint64_t>& p_boundaries, uint64_t p_offset)
{
    const uint64_t* values = p_boundaries.m_data;
    size_t low = 0;
    size_t high = p_boundaries.m_size;
    while (low < high) {
        size_t middle = low + (high - low) / 2;
        if (values[middle] < p_offset) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

}  // namespace

void TextBoundaries::setText(const String& p_text)
{
    // An empty cluster array marks boundaries that are not computed: a successful run stores at
    // least the 0, even for an empty text.
    if (!m_clusterBoundaries.isEmpty() && p_text == m_text) {
        return;
    }
    m_text = p_text;
    // computeBoundaries only appends, so both arrays must be empty before it runs.
    m_clusterBoundaries.clear();
    m_wordBoundaries.clear();
    computeBoundaries();
}

void TextBoundaries::clear()
{
    m_text.clear();
    m_clusterBoundaries.clear();
    m_wordBoundaries.clear();
}

void TextBoundaries::computeBoundaries()
{
    const char* text = m_text.getData();
    size_t length = m_text.getLength();

    // One record per character; a character takes at least one byte.
    Array<BoundaryCharacter> characters;
    // If the memory is not available, both arrays stay empty; the queries then give 0, and setText
    // with the same text tries again.
    if (!characters.resize(length)) {
        return;
    }
    BoundaryCharacter* records = characters.getData();
    size_t count = 0;
    size_t offset = 0;
    while (offset < length) {
        // Goes through uint8_t because char may be signed, which would turn bytes from 0x80 up
        // into huge code points.
        uint32_t codePoint = static_cast<uint8_t>(text[offset]);
        size_t consumed = 1;
        if (codePoint >= 0x80) {
            // The decoder has to report at least one byte consumed, or the loop would not advance
            // and the records could run out.
            consumed = vek_decodeUTF8Character(text + offset, length - offset, codePoint);
        }
        BoundaryCharacter& record = records[count++];
        record.m_offset = offset;
        classify(codePoint, record);
        offset += consumed;
    }

    // Pushed before the check for an empty text, which thus gets the single boundary 0 and not a
    // second one for its end.
    m_clusterBoundaries.pushBack(uint64_t(0));
    m_wordBoundaries.pushBack(uint64_t(0));
    if (count == 0) {
        return;
    }

    const BoundaryCharacter& first = records[0];
    // Grapheme state: whether the characters up to the one before the
    // previous, and up to the previous, end an Extended_Pictographic Extend*
    // sequence; the conjunct state; consecutive Regional_Indicators.
    bool pictographicBeforePrevious = false;
    bool pictographicPrevious = first.m_pictographic != 0;
    uint8_t conjunctState = first.m_conjunct == kConjunctConsonant ? kConjunctStateConsonant : kConjunctStateNone;
    size_t graphemeRegionalCount = first.m_grapheme == kGraphemeRegionalIndicator ? 1 : 0;

    // Word state over characters with Extend, Format and ZWJ attached: the
    // last two, the Regional_Indicators in a row, and the look-ahead to the
    // next character that does not attach.
    uint8_t wordBefore = kWordNone;
    uint8_t wordPrevious = first.m_word;
    size_t wordRegionalCount = first.m_word == kWordRegionalIndicator ? 1 : 0;
    // Moves only forward through the whole loop, so long runs of combining marks are not scanned
    // again for each character.
    size_t lookAhead = 1;

    for (size_t index = 1; index < count; ++index) {
        const BoundaryCharacter& previous = records[index - 1];
        const BoundaryCharacter& current = records[index];

        // The state still describes the text up to the previous character here, so all updates
        // come after the check.
        if (isGraphemeBreak(previous, current, pictographicBeforePrevious, conjunctState, graphemeRegionalCount)) {
            m_clusterBoundaries.pushBack(current.m_offset);
        }
        // Shifted before the newer flag is overwritten. For pictograph, Extend, ZWJ, pictograph
        // the newer flag becomes true, true, false; at the last character the older one is still
        // true, and the emoji join.
        pictographicBeforePrevious = pictographicPrevious;
        pictographicPrevious =
            current.m_pictographic != 0 || (pictographicPrevious && current.m_grapheme == kGraphemeExtend);
        switch (current.m_conjunct) {
        case kConjunctConsonant:
            conjunctState = kConjunctStateConsonant;
            break;
        case kConjunctLinker:
            // A linker counts only after a consonant. Extend leaves the state alone, so marks may
            // stand between linker and consonant.
            if (conjunctState != kConjunctStateNone) {
                conjunctState = kConjunctStateLinker;
            }
            break;
        case kConjunctExtend:
            break;
        case kConjunctNone:
        default:
            conjunctState = kConjunctStateNone;
            break;
        }
        graphemeRegionalCount = current.m_grapheme == kGraphemeRegionalIndicator ? graphemeRegionalCount + 1 : 0;

        // The first rules look at the character directly before, marks included; isWordBreak gets
        // wordPrevious, which skips them. Two spaces with a combining mark between them therefore
        // do not join.
        uint8_t rawPrevious = previous.m_word;
        uint8_t word = current.m_word;
        bool wordBreak;
        bool attaches = false;
        if (rawPrevious == kWordCR && word == kWordLF) {
            wordBreak = false;
        } else if (isLineBreakWord(rawPrevious) || isLineBreakWord(word)) {
            // attaches stays false, so a mark after a line break starts a segment and becomes
            // wordPrevious itself.
            wordBreak = true;
        } else if (rawPrevious == kWordZWJ && current.m_pictographic != 0) {
            wordBreak = false;
            attaches = isWordIgnorable(word);
        } else if (rawPrevious == kWordWSegSpace && word == kWordWSegSpace) {
            wordBreak = false;
        } else if (isWordIgnorable(word)) {
            wordBreak = false;
            // Leaves the word state untouched, so the letters on either side of the mark still see
            // each other.
            attaches = true;
        } else {
            // The earlier branches do not move lookAhead, so it may have fallen behind the current
            // character.
            if (lookAhead <= index) {
                lookAhead = index + 1;
            }
            while (lookAhead < count && isWordIgnorable(records[lookAhead].m_word)) {
                ++lookAhead;
            }
            uint8_t next = lookAhead < count ? records[lookAhead].m_word : kWordNone;
            wordBreak = isWordBreak(wordBefore, wordPrevious, word, next, wordRegionalCount);
        }
        if (wordBreak) {
            m_wordBoundaries.pushBack(current.m_offset);
        }
        if (!attaches) {
            wordBefore = wordPrevious;
            wordPrevious = word;
            // Marks that attach do not get here, so unlike the grapheme count this one survives a
            // mark between two indicators.
            wordRegionalCount = word == kWordRegionalIndicator ? wordRegionalCount + 1 : 0;
        }
    }

    // Closes the last segment, so that neighbouring entries of an array always delimit one.
    m_clusterBoundaries.pushBack(uint64_t(length));
    m_wordBoundaries.pushBack(uint64_t(length));
}

// For a text of 3 bytes, offset 9 becomes 2, or 3 with p_toEnd. The empty text is handled first
// because length - 1 would wrap around.
uint64_t TextBoundaries::clampOffset(uint64_t p_offset, bool_t p_toEnd) const
{
    uint64_t length = m_text.getLength();
    if (length == 0) {
        return 0;
    }
    uint64_t limit = p_toEnd ? length : length - 1;
    return p_offset < limit ? p_offset : limit;
}

// With boundaries {0, 1, 4}, offset 2 finds 4 and steps back to 1. Offset 4 is clamped to 3 and
// gives 1 as well.
uint64_t TextBoundaries::getClusterStart(uint64_t p_offset) const
{
    size_t size = m_clusterBoundaries.m_size;
    if (size == 0) {
        return 0;
    }
    const uint64_t* boundaries = m_clusterBoundaries.m_data;
    uint64_t offset = clampOffset(p_offset, 0);
    size_t index = findFirstNotBelow(m_clusterBoundaries, offset);
    if (index < size && boundaries[index] == offset) {
        return offset;
    }
    return boundaries[index > 0 ? index - 1 : 0];
}

uint64_t TextBoundaries::getClusterBoundaryAtOrAfter(uint64_t p_offset) const
{
    size_t size = m_clusterBoundaries.m_size;
    if (size == 0) {
        return 0;
    }
    // Clamped to the length, not the last byte: the end of the text is the
    // boundary at or after any offset past the last byte.
    size_t index = findFirstNotBelow(m_clusterBoundaries, clampOffset(p_offset, 1));
    return m_clusterBoundaries.m_data[index < size ? index : size - 1];
}

// With {0, 1, 4}, offset 4 gives 1; so does offset 2, since from inside a cluster the step goes to
// that cluster's start.
uint64_t TextBoundaries::getPreviousClusterBoundary(uint64_t p_offset, size_t* p_index) const
{
    size_t size = m_clusterBoundaries.m_size;
    if (size == 0) {
        if (p_index != nullptr) {
            *p_index = 0;
        }
        return 0;
    }
    // Clamped to the length: from the end of the text the step goes to the
    // start of the last cluster.
    size_t index = findFirstNotBelow(m_clusterBoundaries, clampOffset(p_offset, 1));
    if (index >= size) {
        index = size - 1;
    }
    if (index > 0) {
        --index;
    }
    if (p_index != nullptr) {
        *p_index = index;
    }
    return m_clusterBoundaries.m_data[index];
}

// With {0, 1, 4}, offset 1 is a boundary and moves on to 4; offset 2 already finds 4 and must not
// skip it.
uint64_t TextBoundaries::getNextClusterBoundary(uint64_t p_offset, size_t* p_index) const
{
    size_t size = m_clusterBoundaries.m_size;
    if (size == 0) {
        if (p_index != nullptr) {
            *p_index = 0;
        }
        return 0;
    }
    const uint64_t* boundaries = m_clusterBoundaries.m_data;
    uint64_t offset = clampOffset(p_offset, 0);
    size_t index = findFirstNotBelow(m_clusterBoundaries, offset);
    if (index >= size) {
        index = size - 1;
    } else if (boundaries[index] == offset && index + 1 < size) {
        ++index;
    }
    if (p_index != nullptr) {
        *p_index = index;
    }
    return boundaries[index];
}

// For "ab cd" the word boundaries are {0, 2, 3, 5}. Offset 4 gives 3; offset 3 passes over the
// blank segment [2, 3) and gives 0.
uint64_t TextBoundaries::getPreviousWordStart(uint64_t p_offset) const
{
    size_t size = m_wordBoundaries.m_size;
    if (size == 0) {
        return 0;
    }
    const uint64_t* boundaries = m_wordBoundaries.m_data;
    // Clamped to the length, so that from the end of the text the last word
    // counts whatever its length.
    size_t index = findFirstNotBelow(m_wordBoundaries, clampOffset(p_offset, 1));
    if (index >= size) {
        index = size - 1;
    }
    // The segment [boundaries[index - 1], boundaries[index]).
    while (index > 1 && m_text.isWhiteSpace(boundaries[index - 1], boundaries[index])) {
        --index;
    }
    // A word boundary may fall inside a cluster, so the result is moved back to the cluster's
    // start.
    return getClusterStart(index > 0 ? boundaries[index - 1] : 0);
}

// For "ab cd", offset 0 steps past its own boundary to 2, passes over the blank and gives 3.
uint64_t TextBoundaries::getNextWordStart(uint64_t p_offset) const
{
    size_t size = m_wordBoundaries.m_size;
    if (size == 0) {
        return 0;
    }
    const uint64_t* boundaries = m_wordBoundaries.m_data;
    uint64_t offset = clampOffset(p_offset, 0);
    size_t index = findFirstNotBelow(m_wordBoundaries, offset);
    if (index < size && boundaries[index] == offset) {
        ++index;
    }
    // The segment [boundaries[index], boundaries[index + 1]).
    while (index + 1 < size && m_text.isWhiteSpace(boundaries[index], boundaries[index + 1])) {
        ++index;
    }
    // The last boundary is the end of the text, where no word starts. The offset is passed on
    // unclamped, so one at or past the end gives the length.
    if (index + 1 >= size) {
        return getClusterBoundaryAtOrAfter(p_offset);
    }
    return getClusterBoundaryAtOrAfter(boundaries[index]);
}

}  // namespace vek
