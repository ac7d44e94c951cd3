// The GLD objects library: a file written by the OGLD writer read back
// field by field, the format's edge cases, and hostile files, which leave
// the library empty.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "game/level/quorvantis_gld_objects.h"
#include "quorvantis_gld_writer.h"
#include "quorvantis_ogld_writer.h"
#include "vek_common/os/vek_test_outside_tools.h"
#include "vek_core/vek_test_core_setup.h"

namespace test_gld_objects {

using gld_writer::ObjectEntry;
using gld_writer::ObjectFrame;
using gld_writer::ObjectsLayout;
using Bytes = std::vector<uint8_t>;

// A 3 x 4 frame (word1 2, word3 1): column 0 two posts, column 1 none,
// column 2 one post reaching the last row.
ObjectFrame smallFrame()
{
    // A frame has word1 + word3 + 1 rows, here 2 + 1 + 1 = 4.
    ObjectFrame frame;
    frame.word1 = 2;
    frame.word2 = 77;
    frame.word3 = 1;
    // A post is a first row and its pixels. Rows count from the top of the frame, not from the
    // post before, so {3, {3}} puts the pixel 3 on row 3.
    frame.columns = {{{0, {1, 2}}, {3, {3}}}, {}, {{1, {7, 8, 9}}}};
    return frame;
}

std::vector<ObjectEntry> library()
{
    ObjectEntry skull;
    skull.name = "SK";
    skull.longName = "Skull with  spaces";
    skull.headerWord1 = 0xABCD;
    skull.headerWord2 = 2;
    skull.headerByte = -3;
    skull.headerKind = 5;
    skull.headerWords[3] = 9;
    skull.headerBytes[7] = 200;
    skull.tagNames[0] = "TAG1";
    skull.tagNames[2] = "X";
    skull.frames = {smallFrame(), smallFrame()};
    skull.frames[1].columns[1] = {{0, {5}}};
    ObjectEntry ammo;
    ammo.name = "AMMO";
    ammo.frames = {smallFrame()};
    ObjectEntry twin = ammo;
    twin.longName = "second";
    return {skull, ammo, twin};
}

// The library read from a file of the bytes; the same bytes read from
// memory must give the same answer and number of objects.
bool importBytes(GLDObjects& p_objects, const vek_test::TemporaryDirectory& p_folder, const Bytes& p_bytes)
{
    GLDObjects fromMemory;
    const bool inMemory = fromMemory.importFromMemory(p_bytes.data(), p_bytes.size()) != 0;
    const std::string file = p_folder.file("objects.ogld");
    EXPECT_TRUE(gld_writer::writeBytes(file, p_bytes));
    const bool loaded = p_objects.importFromFile(vek::String(file.c_str())) != 0;
    EXPECT_EQ(loaded, inMemory);
    // fromMemory starts empty on each call while p_objects may still hold an earlier library, so
    // equal sizes also show that no old objects were kept.
    EXPECT_EQ(p_objects.m_items.getSize(), fromMemory.m_items.getSize());
    return loaded;
}

// Numbers in the file have their high byte first, so {0, 0, 0, 8} reads as 8. Four bytes must
// exist from p_at on.
uint32_t get32(const Bytes& p_bytes, size_t p_at)
{
    return (uint32_t(p_bytes[p_at]) << 24) | (uint32_t(p_bytes[p_at + 1]) << 16) | (uint32_t(p_bytes[p_at + 2]) << 8) |
           p_bytes[p_at + 3];
}

void set16(Bytes& p_bytes, size_t p_at, uint32_t p_value)
{
    p_bytes[p_at] = uint8_t(p_value >> 8);
    p_bytes[p_at + 1] = uint8_t(p_value);
}

void set32(Bytes& p_bytes, size_t p_at, uint32_t p_value)
{
    for (uint32_t k = 0; k < 4; ++k) {
        p_bytes[p_at + k] = uint8_t(p_value >> (24 - 8 * k));
    }
}

TEST(GldObjectsTest, ReadsALibraryFieldByField)
{
    vek_test::CoreSetup setup(true);
    vek_test::TemporaryDirectory folder;
    Bytes file;
    std::string error;
    ASSERT_TRUE(gld_writer::objectsFile(library(), file, nullptr, &error)) << error;
    GLDObjects objects;
    ASSERT_TRUE(importBytes(objects, folder, file));
    ASSERT_EQ(objects.m_items.getSize(), 3u);
    const GLDObject* skull = objects.m_items.getData()[0];
    EXPECT_STREQ(skull->name.getData(), "SK");
    EXPECT_STREQ(skull->longName.getData(), "Skull with  spaces");
    EXPECT_EQ(skull->frameCount, 2);
    EXPECT_EQ(skull->headerWord1, 0xABCD);
    EXPECT_EQ(skull->headerWord2, 2);
    EXPECT_EQ(skull->headerByte, -3);
    EXPECT_EQ(skull->headerKind, 5);
    EXPECT_EQ(skull->headerWords[3], 9);
    EXPECT_EQ(skull->headerBytes[7], 200);
    EXPECT_STREQ(skull->tagNames[0].getData(), "TAG1");
    EXPECT_STREQ(skull->tagNames[1].getData(), "");
    EXPECT_STREQ(skull->tagNames[2].getData(), "X");
    ASSERT_EQ(skull->m_frames.getSize(), 2u);
    const GLDObjectFrame* frame = skull->m_frames.m_data[0];
    EXPECT_EQ(frame->width, 3);
    EXPECT_EQ(frame->frameWord1, 2);
    EXPECT_EQ(frame->frameWord2, 77);
    EXPECT_EQ(frame->frameWord3, 1);
    ASSERT_EQ(frame->pixels.getSize(), 12u);
    const Bytes pixels(frame->pixels.m_data, frame->pixels.m_data + 12);
    const Bytes mask(frame->mask.m_data, frame->mask.m_data + 12);
    // Pixels are stored row by row: row 1, column 2 is at 1 * 3 + 2 = 5 and holds the 7. Places no
    // post covers hold 0, and only the mask tells them from a covered pixel of value 0.
    EXPECT_EQ(pixels, (Bytes{1, 0, 0, 2, 0, 7, 0, 0, 8, 3, 0, 9}));
    EXPECT_EQ(mask, (Bytes{1, 0, 0, 1, 0, 1, 0, 0, 1, 1, 0, 1}));
    EXPECT_EQ(skull->m_frames.m_data[1]->pixels.m_data[1], 5);

    EXPECT_EQ(objects.find(vek::String("AMMO")), objects.m_items.getData()[1]) << "the first of two";
    EXPECT_EQ(objects.find(vek::String("SK")), skull);
    EXPECT_EQ(objects.find(vek::String("SK  ")), nullptr);
    objects.clear();
    EXPECT_EQ(objects.m_items.getSize(), 0u);
}

TEST(GldObjectsTest, EdgeCasesOfTheFormat)
{
    vek_test::CoreSetup setup(true);
    vek_test::TemporaryDirectory folder;
    GLDObjects objects;
    // Twelve bytes make a valid file: the magic, a directory offset of 8 and, at that place, a
    // count of 0. It reads as an empty library, not as a failure.
    EXPECT_TRUE(importBytes(objects, folder, {'O', 'G', 'L', 'D', 0, 0, 0, 8, 0, 0, 0, 0}));
    EXPECT_EQ(objects.m_items.getSize(), 0u);

    // Names: A B blank blank, A B 0 0, four blanks, 0 then a letter.
    std::vector<ObjectEntry> entries = library();
    entries.resize(1);
    entries.resize(4, entries[0]);
    Bytes file;
    ObjectsLayout layout;
    ASSERT_TRUE(gld_writer::objectsFile(entries, file, &layout, nullptr));
    const char names[4][4] = {{'A', 'B', ' ', ' '}, {'A', 'B', 0, 0}, {' ', ' ', ' ', ' '}, {0, 'Q', ' ', 0}};
    for (uint32_t k = 0; k < 4; ++k) {
        // The directory is a 4-byte count followed by 12-byte entries that begin with the name, so
        // the name of entry 2 is at directory + 4 + 24.
        std::copy(names[k], names[k] + 4, file.begin() + layout.directory + 4 + 12 * k);
    }
    ASSERT_TRUE(importBytes(objects, folder, file));
    // Blanks and zeros are cut from the end only: four blanks become an empty name, while {0, 'Q',
    // ' ', 0} keeps its first two bytes.
    EXPECT_STREQ(objects.m_items.getData()[0]->name.getData(), "AB");
    EXPECT_STREQ(objects.m_items.getData()[1]->name.getData(), "AB");
    EXPECT_EQ(objects.m_items.getData()[2]->name.getLength(), 0u);
    EXPECT_EQ(objects.m_items.getData()[3]->name.getLength(), 2u) << "a zero byte before a letter stays";

    // A frame may overlap the header and columns share posts: frame 1 at the
    // offset of frame 0, and column 1 at column 0's posts.
    file.clear();
    ASSERT_TRUE(gld_writer::objectsFile(library(), file, &layout, nullptr));
    const uint32_t object = layout.objectOffsets[0];
    // The frame table begins at byte 44 of the object, so byte 48 is the entry of frame 1. Its
    // offsets count from the object's start.
    set32(file, object + 48, layout.frameOffsets[0][0]);
    const uint32_t frame = object + layout.frameOffsets[0][0];
    // Column offsets begin at byte 8 of the frame and count from the frame's start; byte 12 is
    // therefore column 1.
    set32(file, frame + 12, get32(file, frame + 8));
    ASSERT_TRUE(importBytes(objects, folder, file));
    EXPECT_EQ(objects.m_items.getData()[0]->m_frames.getData()[1]->pixels.m_data[0], 1);
    EXPECT_EQ(objects.m_items.getData()[0]->m_frames.getData()[0]->mask.m_data[1], 1) << "column 1 shares column 0";
}

// Columns that start inside other columns' chains (at a post, inside a
// post's pixels, at the end byte) decode as if each had its own copy of the
// posts it runs through, later posts over earlier ones.
TEST(GldObjectsTest, SharedPostsDecodeAsTheirUnsharedCopies)
{
    vek_test::CoreSetup setup(true);
    vek_test::TemporaryDirectory folder;
    ObjectFrame frame;
    frame.word1 = 7;  // 8 rows
    // Posts of column 0 at bytes 0, 5, 9, 14 and 17, its end byte at 22; the
    // pixels 0, 1, 7 of the third post read as a post of their own from 11.
    frame.columns = {{{0, {1, 2, 3}}, {2, {4, 5}}, {0, {0, 1, 7}}, {1, {6}}, {5, {7, 8, 9}}}, {{3, {9, 9}}}};
    frame.columns.resize(12);
    frame.columns[11] = {{6, {3, 4}}};
    // An entry maps a column to a source column and a byte offset in that column's chain. Column
    // 1's single post takes 2 + 2 bytes, so offset 4, used by column 9, is its end byte.
    frame.sharedStarts = {{2, {0, 0}},  {3, {0, 5}}, {4, {0, 11}}, {5, {0, 22}}, {6, {0, 17}},
                          {7, {0, 0}},  {8, {1, 0}}, {9, {1, 4}},  {10, {0, 14}}};
    // A frame of 600 rows, posts reaching row 508: shared columns end there.
    ObjectFrame high;
    high.word1 = 599;
    // The first post covers rows 254 to 508 and takes 2 + 255 = 257 bytes, so column 2, which
    // starts at byte 257 of this chain, begins with the post at row 200.
    high.columns = {{{254, std::vector<uint8_t>(255, 4)}, {200, {5, 6}}, {0, {1}}}, {}, {}, {{254, {7, 8}}}, {}};
    high.sharedStarts = {{1, {0, 0}}, {2, {0, 257}}, {4, {3, 0}}};
    std::vector<ObjectFrame> frames;
    std::string error;
    // Each frame is stored next to a copy whose columns have posts of their own: even places hold
    // the shared form, odd places the copy, and the loop below compares them in pairs.
    for (const ObjectFrame& source : {frame, high}) {
        ObjectFrame unshared;
        ASSERT_TRUE(gld_writer::unsharedFrame(source, unshared, &error)) << error;
        frames.push_back(source);
        frames.push_back(unshared);
    }
    ObjectEntry entry;
    entry.name = "SHRD";
    entry.frames = frames;
    Bytes file;
    ASSERT_TRUE(gld_writer::objectsFile({entry}, file, nullptr, &error)) << error;
    GLDObjects objects;
    ASSERT_TRUE(importBytes(objects, folder, file));
    for (uint32_t k = 0; k < 4; k += 2) {
        const GLDObjectFrame* one = objects.m_items.getData()[0]->m_frames.getData()[k];
        const GLDObjectFrame* other = objects.m_items.getData()[0]->m_frames.getData()[k + 1];
        ASSERT_EQ(one->pixels.getSize(), other->pixels.getSize());
        const size_t size = one->pixels.getSize();
        EXPECT_EQ(Bytes(one->pixels.m_data, one->pixels.m_data + size),
                  Bytes(other->pixels.m_data, other->pixels.m_data + size)) << k;
        EXPECT_EQ(Bytes(one->mask.m_data, one->mask.m_data + size), Bytes(other->mask.m_data, other->mask.m_data + size))
            << k;
    }
    const GLDObjectFrame* shared = objects.m_items.getData()[0]->m_frames.getData()[0];
    ASSERT_EQ(shared->pixels.getSize(), 12u * 8u);
    EXPECT_EQ(objects.m_items.getData()[0]->m_frames.getData()[2]->pixels.m_data[508 * 5 + 1], 4);
    // Column 4: 7 on row 0, then the last two posts.
    const auto column = [&](uint32_t p_column) {
        Bytes values;
        for (uint32_t row = 0; row < 8; ++row) {
            values.push_back(shared->mask.m_data[row * 12 + p_column] ? shared->pixels.m_data[row * 12 + p_column] : 255);
        }
        return values;
    };
    EXPECT_EQ(column(4), (Bytes{7, 6, 255, 255, 255, 7, 8, 9}));
    // Column 2 walks all of column 0: two posts give 1 2 4 5 on rows 0 to 3, the third overwrites
    // rows 0 to 2 with 0 1 7, the fourth puts 6 on row 1 and the last fills rows 5 to 7. Row 4
    // stays uncovered.
    EXPECT_EQ(column(2), (Bytes{0, 6, 7, 5, 255, 7, 8, 9}));
    EXPECT_EQ(column(5), Bytes(8, 255)) << "at the end byte";

    // A post that frame 0 accepted is checked again against frame 1's rows.
    ObjectFrame tall;
    tall.word1 = 7;
    tall.columns = {{{0, {1}}}};
    ObjectFrame low;
    low.word1 = 3;
    low.columns = {{{6, {5}}}};
    entry.frames = {tall, low};
    ObjectsLayout layout;
    ASSERT_TRUE(gld_writer::objectsFile({entry}, file, &layout, &error)) << error;
    const uint32_t tallAt = layout.objectOffsets[0] + layout.frameOffsets[0][0];
    const uint32_t lowAt = layout.objectOffsets[0] + layout.frameOffsets[0][1];
    // In a frame of one column the posts start at 8 + 4 = 12. The offset written here counts from
    // tall's start, so tall's column now reads low's post at row 6, which fits tall's 8 rows but
    // not low's 4.
    set32(file, tallAt + 8, lowAt + 12 - tallAt);
    EXPECT_FALSE(importBytes(objects, folder, file));
    set16(file, lowAt + 2, 7);
    ASSERT_TRUE(importBytes(objects, folder, file)) << "with 8 rows";
    EXPECT_EQ(objects.m_items.getData()[0]->m_frames.getData()[0]->pixels.m_data[6], 5);
}

// 65,535 columns over one chain of 65,534 one-pixel posts, each column at
// the chain's start or one post further than the one before: a walk of the
// whole chain per column takes seconds in a release build, minutes under the
// sanitizers.
TEST(GldObjectsTest, AChainSharedByEveryColumnIsReadOnce)
{
    vek_test::CoreSetup setup(true);
    vek_test::TemporaryDirectory folder;
    constexpr uint32_t kWidth = 65535;
    constexpr uint32_t kPosts = kWidth - 1;
    ObjectFrame frame;
    frame.word1 = 3;  // 4 rows; post k on row k % 4 with the pixel k % 251
    frame.columns.resize(kWidth);
    for (uint32_t k = 0; k < kPosts; ++k) {
        // Rows repeat after 4 posts and pixels after 251, which share no factor. A pixel taken
        // from a wrong post of the same row therefore differs unless the two posts are a multiple
        // of 1004 apart.
        frame.columns[0].push_back({uint8_t(k % 4), {uint8_t(k % 251)}});
    }
    // Column c starts at post c - 1 when c is odd, at post 0 when even.
    const auto firstPost = [](uint32_t p_column) { return p_column % 2 == 1 ? p_column - 1 : 0u; };
    for (uint32_t column = 1; column < kWidth; ++column) {
        // A post of one pixel takes 3 bytes: row, length, pixel. Column 5 starts at post 4, hence
        // at byte 12.
        frame.sharedStarts[column] = {0u, 3 * firstPost(column)};
    }
    ObjectEntry entry;
    entry.name = "LONG";
    entry.frames = {frame};
    Bytes file;
    std::string error;
    ASSERT_TRUE(gld_writer::objectsFile({entry}, file, nullptr, &error)) << error;
    GLDObjects objects;
    // The time covers both imports in importBytes(), from memory and from the file. Walking the
    // chain anew for every column would read about 3.2 billion posts, while the file holds 65,534.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(importBytes(objects, folder, file));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 10.0) << "about 0.01 s in release builds";
    const GLDObjectFrame* decoded = objects.m_items.getData()[0]->m_frames.getData()[0];
    ASSERT_EQ(decoded->pixels.getSize(), size_t(kWidth) * 4);
    // Row r of a column from post s: the last post k >= s with k % 4 == r.
    uint32_t wrong = 0;
    for (uint32_t column = 0; column < kWidth; ++column) {
        for (uint32_t row = 0; row < 4; ++row) {
            // kPosts - 1 is 65533, which falls on row 1. For row 3 the remainder (65533 - 3) % 4
            // is 2, so the last post on that row is 65531.
            const uint32_t last = kPosts - 1 - (kPosts - 1 - row) % 4;
            const bool covered = last >= firstPost(column);
            const size_t at = size_t(row) * kWidth + column;
            wrong += decoded->mask.m_data[at] != (covered ? 1 : 0) ||
                     decoded->pixels.m_data[at] != (covered ? last % 251 : 0);
        }
    }
    EXPECT_EQ(wrong, 0u);
}

TEST(GldObjectsTest, HostileFilesLeaveTheLibraryEmpty)
{
    vek_test::CoreSetup setup(true);
    vek_test::TemporaryDirectory folder;
    std::vector<ObjectEntry> one = library();
    one.resize(1);
    one[0].frames.resize(1);
    Bytes file;
    ObjectsLayout layout;
    ASSERT_TRUE(gld_writer::objectsFile(one, file, &layout, nullptr));
    // d, o, f and post are positions in the whole file. Offsets stored in the file count from
    // their object or frame, so that start is added to them.
    const uint32_t d = layout.directory;
    const uint32_t o = layout.objectOffsets[0];
    const uint32_t f = o + layout.frameOffsets[0][0];
    const uint32_t post = f + get32(file, f + 8);

    struct Case {
        std::string what;
        Bytes bytes;
    };
    std::vector<Case> cases;
    for (size_t cut = 0; cut < file.size(); ++cut) {
        cases.push_back({"cut at " + std::to_string(cut), Bytes(file.begin(), file.begin() + long(cut))});
    }
    // Each case changes a fresh copy of the valid file, so the changes do not add up from one case
    // to the next.
    const auto patched = [&](const char* p_what, auto p_change) {
        Bytes bytes = file;
        p_change(bytes);
        cases.push_back({p_what, bytes});
    };
    patched("wrong magic", [](Bytes& p_b) { p_b[3] = 'X'; });
    patched("directory past the end", [&](Bytes& p_b) { set32(p_b, 4, uint32_t(p_b.size())); });
    patched("no count after the directory offset", [&](Bytes& p_b) { set32(p_b, 4, uint32_t(p_b.size() - 3)); });
    patched("too many objects", [&](Bytes& p_b) { set32(p_b, d, 2); });
    // At 12 bytes an entry this count needs more than 32 bits can hold; the low 32 bits of the
    // product are 0xFFFFFFF4.
    patched("count 0xFFFFFFFF", [&](Bytes& p_b) { set32(p_b, d, 0xFFFFFFFFu); });
    // Offset plus object size passes 2^32 here, so a 32-bit sum would wrap round to a small
    // position that lies inside the file.
    patched("object offset past the end", [&](Bytes& p_b) { set32(p_b, d + 8, 0xFFFFFFF0u); });
    patched("object size past the end", [&](Bytes& p_b) { set32(p_b, d + 12, uint32_t(p_b.size())); });
    patched("object size below 48", [&](Bytes& p_b) { set32(p_b, d + 12, 47); });
    patched("no frames", [&](Bytes& p_b) { set16(p_b, o, 0); });
    patched("141 frames", [&](Bytes& p_b) { set16(p_b, o, 141); });
    patched("a frame table past the size", [&](Bytes& p_b) { set16(p_b, o, 140); });
    patched("header kind 6", [&](Bytes& p_b) { p_b[o + 7] = 6; });
    patched("frame offset past the size", [&](Bytes& p_b) { set32(p_b, o + 44, 0x7FFFFFFFu); });
    // Leaves 7 bytes between the frame's start and the object's end, one short of the 8 that
    // precede the column offsets.
    patched("fewer than 8 frame bytes", [&](Bytes& p_b) { set32(p_b, o + 44, get32(p_b, d + 12) - 7); });
    patched("width 0", [&](Bytes& p_b) { set16(p_b, f, 0); });
    patched("width past the frame", [&](Bytes& p_b) { set16(p_b, f, 60000); });
    patched("65537 rows", [&](Bytes& p_b) { set16(p_b, f + 2, 65535), set16(p_b, f + 6, 1); });
    patched("column offset past the frame", [&](Bytes& p_b) { set32(p_b, f + 8, 0x00FFFFFFu); });
    patched("a post of length 0", [&](Bytes& p_b) { p_b[post + 1] = 0; });
    // Column 1 now starts at the first post's pixels 1 and 2. They read as row 1, length 2, the
    // next two bytes as its pixels, and then comes 3 as the row of a post whose length is column
    // 0's end byte.
    patched("a column inside a post, reading past the last row", [&](Bytes& p_b) { set32(p_b, f + 12, post - f + 2); });
    // With its length of 2, a post at row 3 would also fill row 4, and the last row is 3.
    patched("a post a row past the frame", [&](Bytes& p_b) { p_b[post] = 3; });
    // word1 = 300 makes the frame high enough for 250 pixels, so the rows cannot be the reason for
    // the refusal, only the end of the data.
    patched("a post past the data", [&](Bytes& p_b) { p_b[post + 1] = 250, p_b[post] = 0, set16(p_b, f + 2, 300); });
    patched("no zero after the frame table", [&](Bytes& p_b) { set32(p_b, o + 48, 5); });

    GLDObjects objects;
    for (const Case& c : cases) {
        // The valid file is loaded before each case, so the size of 0 afterwards shows that a
        // failed import empties a library that was filled.
        ASSERT_TRUE(importBytes(objects, folder, file));
        ASSERT_EQ(objects.m_items.getSize(), 1u);
        EXPECT_FALSE(importBytes(objects, folder, c.bytes)) << c.what;
        EXPECT_EQ(objects.m_items.getSize(), 0u) << c.what;
    }

    // A post ending on the last row is accepted.
    Bytes last = file;
    last[post] = 1;
    EXPECT_TRUE(importBytes(objects, folder, last));
}

// Frames above 2^24 pixels, and files above 2^26 in all, are refused; the
// frames may all be one stretch of the file.
TEST(GldObjectsTest, ThePixelBudgetBoundsFramesAndFiles)
{
    vek_test::CoreSetup setup(true);
    vek_test::TemporaryDirectory folder;
    struct Case {
        uint32_t width;
        uint32_t frames;
        bool accepted;
    };
    // Each frame has 65536 rows. 256 columns give exactly 2^24 pixels, 257 give more. 200 columns
    // give 13,107,200 pixels, so five frames stay below 2^26 = 67,108,864 with 65,536,000, and six
    // exceed it with 78,643,200.
    for (const Case& c : {Case{256, 1, true}, Case{257, 1, false}, Case{200, 5, true}, Case{200, 6, false}}) {
        ObjectEntry entry;
        entry.name = "BIG";
        ObjectFrame frame;
        frame.word1 = 65535;
        // The columns have no posts, so the file stays small however many pixels its frames stand
        // for.
        frame.columns.resize(c.width);
        entry.frames = {frame};
        Bytes file;
        ObjectsLayout layout;
        ASSERT_TRUE(gld_writer::objectsFile({entry}, file, &layout, nullptr));
        // Every frame of the table names the one written frame.
        const uint32_t o = layout.objectOffsets[0];
        Bytes data(file.begin() + o, file.begin() + layout.directory);
        Bytes object(data.begin(), data.begin() + 44);
        set16(object, 0, c.frames);
        // The frame comes after the header, one 4-byte offset per frame and a closing zero word;
        // with 5 frames it starts at 44 + 20 + 4 = 68.
        const uint32_t frameStart = 44 + 4 * c.frames + 4;
        for (uint32_t k = 0; k < c.frames; ++k) {
            gld_writer::put32(object, frameStart);
        }
        gld_writer::put32(object, 0);
        // The frame can be moved as one piece because its column offsets count from its own start.
        object.insert(object.end(), data.begin() + long(layout.frameOffsets[0][0]), data.end());
        std::vector<uint8_t> bytes = {'O', 'G', 'L', 'D'};
        gld_writer::put32(bytes, uint32_t(8 + object.size()));
        bytes.insert(bytes.end(), object.begin(), object.end());
        gld_writer::put32(bytes, 1);
        bytes.insert(bytes.end(), {'B', 'I', 'G', ' '});
        gld_writer::put32(bytes, 8);
        gld_writer::put32(bytes, uint32_t(object.size()));
        bytes.insert(bytes.end(), 30, ' ');
        GLDObjects objects;
        EXPECT_EQ(importBytes(objects, folder, bytes), c.accepted) << c.width << " x " << c.frames;
        EXPECT_EQ(objects.m_items.getSize(), c.accepted ? 1u : 0u);
    }
}

}  // namespace test_gld_objects
