/*
 * Checks three things: the map built from an array of names, the lookup of a name or array element
 * in it, and the split of a path at its first dot. The path tests chain the last two: the split
 * puts the text before the dot in one String and the remainder in another, then findNameIndex
 * turns the first part into a position. For an element such as colors[2] the lookup also writes
 * the subscript to an out parameter, which starts at a marker value so that a skipped write can be
 * told from a real one.
 */
#include "vek_common/typeinfo/vek_name_index_map.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace test_name_index_map {

namespace {

// Start value of the out parameter before a lookup. A case that expects it back proves that
// findNameIndex wrote nothing; 0 could not show this, as it is a possible subscript.
constexpr uint32_t kUntouched = 0xA5A5A5A5;

typedef vek::HashMap<vek::String, uint32_t> NameMap;

// The caller owns the result. x is at 0, y at 1 and the array entry at 2, stored under its literal
// text colors[i].
std::unique_ptr<NameMap> makeMap()
{
    static const char* const names[] = {"x", "y", "colors[i]"};
    return std::unique_ptr<NameMap>(vek_createNameIndexMap(3, names));
}

// Copies by length and not up to the first NUL, so the split test can compare a text that holds a
// NUL byte.
std::string text(const vek::String& p_string)
{
    return std::string(p_string.getData(), p_string.getLength());
}

}  // namespace

TEST(NameIndexMap, HoldsEachNameWithItsPositionInArrayOrder)
{
    std::unique_ptr<NameMap> map = makeMap();
    // Must stop the test on failure, because the loop below would read past the three expected
    // names if the map held more.
    ASSERT_EQ(map->getSize(), 3u);
    const char* expected[] = {"x", "y", "colors[i]"};
    uint32_t index = 0;
    // Iteration is expected to follow the array, so the same counter checks both the visiting
    // order and the stored position.
    for (NameMap::iterator it = map->begin(); it != map->end(); ++it, ++index) {
        EXPECT_EQ(text(it->m_first), expected[index]);
        EXPECT_EQ(it->m_second, index);
    }
}

TEST(NameIndexMap, RepeatedAndNullNames)
{
    const char* const names[] = {"a", "b", "a", nullptr, "c"};
    std::unique_ptr<NameMap> map(vek_createNameIndexMap(5, names));
    // Five entries leave three names. The second "a" does not replace the first, which keeps 0,
    // and the skipped entries still count towards positions, so "c" is 4 and not 2.
    EXPECT_EQ(map->getSize(), 3u);
    uint32_t arrayIndex = kUntouched;
    EXPECT_EQ(vek::String("a").findNameIndex(arrayIndex, *map), 0u);
    EXPECT_EQ(vek::String("c").findNameIndex(arrayIndex, *map), 4u);
    // The null entry was left out and not stored as an empty name.
    EXPECT_EQ(vek::String("").findNameIndex(arrayIndex, *map), VEK_NAME_INDEX_NOT_FOUND);

    // Without an array the count of 7 is ignored, and a count of 0 gives an empty map even when
    // names are passed.
    std::unique_ptr<NameMap> empty(vek_createNameIndexMap(7, nullptr));
    EXPECT_TRUE(empty->isEmpty());
    std::unique_ptr<NameMap> none(vek_createNameIndexMap(0, names));
    EXPECT_TRUE(none->isEmpty());
}

TEST(NameIndexMap, SplitAtFirstDot)
{
    struct Case {
        const char* path;
        const char* name;
        const char* rest;
    };
    // Only the first dot separates, so ".." gives an empty name and "." as the rest. Without a dot
    // the whole text is the name.
    const Case cases[] = {
        {"a.b.c", "a", "b.c"}, {"abc", "abc", ""}, {".b", "", "b"}, {"a.", "a", ""},
        {"", "", ""},          {".", "", ""},      {"..", "", "."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Both outputs start with text, so a split that forgets to clear one fails; "abc" has to
        // empty the rest.
        vek::String name("stale");
        vek::String rest("stale");
        vek::String(c.path).splitAtFirstDot(name, rest);
        EXPECT_EQ(text(name), c.name);
        EXPECT_EQ(text(rest), c.rest);
    }
    // Bytes after a NUL inside the text take part.
    vek::String name;
    vek::String rest;
    // The explicit length is needed, since a plain C string would end after "a".
    vek::String("a\0b.c", 5).splitAtFirstDot(name, rest);
    EXPECT_EQ(text(name), std::string("a\0b", 3));
    EXPECT_EQ(text(rest), "c");
}

TEST(NameIndexMap, SplitIntoTheTextItself)
{
    // Longer than the inline buffer, so a premature release would show.
    const std::string head(80, 'h');
    const std::string tail(90, 't');
    const std::string path = head + "." + tail;

    vek::String text1(path.c_str());
    vek::String rest;
    // The text is its own name output here. Shortening it to the head must not lose the tail
    // before that has been copied to the rest.
    text1.splitAtFirstDot(text1, rest);
    EXPECT_EQ(text(text1), head);
    EXPECT_EQ(text(rest), tail);

    vek::String text2(path.c_str());
    vek::String name;
    // The opposite case: the rest overwrites the source, so the name has to come from the old
    // content.
    text2.splitAtFirstDot(name, text2);
    EXPECT_EQ(text(name), head);
    EXPECT_EQ(text(text2), tail);

    vek::String text3("solo");
    // With one object as both outputs the rest is what remains, and for "solo" the rest is empty.
    text3.splitAtFirstDot(text3, text3);
    EXPECT_TRUE(text3.isEmpty());
}

TEST(NameIndexMap, ResolvesMemberPaths)
{
    std::unique_ptr<NameMap> map = makeMap();
    struct Case {
        const char* path;
        uint32_t index;
        uint32_t arrayIndex;
        const char* rest;
    };
    // A subscript matches the key colors[i] only when it is all decimal digits and fits 32 bits.
    // 4294967295 is the last one accepted, also with leading zeros, so the digit count is not the
    // limit. 4294967298 would wrap to 2 in 32 bits and must be refused. The literal colors[i]
    // matches as a plain name and writes no subscript, while x[3] fails because only x is in the
    // map.
    const Case cases[] = {
        {"colors[2].r", 2, 2, "r"},
        {"z", VEK_NAME_INDEX_NOT_FOUND, kUntouched, ""},
        {"x", 0, kUntouched, ""},
        {"y.w", 1, kUntouched, "w"},
        {"colors[i]", 2, kUntouched, ""},
        {"colors[17]", 2, 17, ""},
        {"colors[]", VEK_NAME_INDEX_NOT_FOUND, kUntouched, ""},
        {"colors[ 5]", VEK_NAME_INDEX_NOT_FOUND, kUntouched, ""},
        {"colors[5 ]", VEK_NAME_INDEX_NOT_FOUND, kUntouched, ""},
        {"colors[+5]", VEK_NAME_INDEX_NOT_FOUND, kUntouched, ""},
        {"colors[0x5]", VEK_NAME_INDEX_NOT_FOUND, kUntouched, ""},
        {"colors[-1]", VEK_NAME_INDEX_NOT_FOUND, kUntouched, ""},
        {"colors[4294967295]", 2, 0xFFFFFFFF, ""},
        {"colors[004294967295]", 2, 0xFFFFFFFF, ""},
        {"colors[4294967296]", VEK_NAME_INDEX_NOT_FOUND, kUntouched, ""},
        {"colors[4294967298]", VEK_NAME_INDEX_NOT_FOUND, kUntouched, ""},
        {"colors[99999999999999999999]", VEK_NAME_INDEX_NOT_FOUND, kUntouched, ""},
        {"colors[7]]", 2, 7, ""},
        {"colors[3", VEK_NAME_INDEX_NOT_FOUND, kUntouched, ""},
        {"colors]3[", VEK_NAME_INDEX_NOT_FOUND, kUntouched, ""},
        {"colors", VEK_NAME_INDEX_NOT_FOUND, kUntouched, ""},
        {"x[3]", VEK_NAME_INDEX_NOT_FOUND, kUntouched, ""},
        {"[3]", VEK_NAME_INDEX_NOT_FOUND, kUntouched, ""},
        {"", VEK_NAME_INDEX_NOT_FOUND, kUntouched, ""},
        {".x", VEK_NAME_INDEX_NOT_FOUND, kUntouched, "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        vek::String name;
        vek::String rest;
        vek::String(c.path).splitAtFirstDot(name, rest);
        // Set again for each case, so that a subscript from the previous case cannot pass for a
        // result of this one.
        uint32_t arrayIndex = kUntouched;
        EXPECT_EQ(name.findNameIndex(arrayIndex, *map), c.index);
        EXPECT_EQ(arrayIndex, c.arrayIndex);
        EXPECT_EQ(text(rest), c.rest);
    }
}

TEST(NameIndexMap, ArrayEntryWithoutAName)
{
    const char* const names[] = {"v", "[i]"};
    std::unique_ptr<NameMap> map(vek_createNameIndexMap(2, names));
    uint32_t arrayIndex = kUntouched;
    // The part before the bracket may be empty if the map holds the key [i]. With the map of
    // makeMap, which lacks that key, [3] is not found.
    EXPECT_EQ(vek::String("[4]").findNameIndex(arrayIndex, *map), 1u);
    EXPECT_EQ(arrayIndex, 4u);
}

}  // namespace test_name_index_map
