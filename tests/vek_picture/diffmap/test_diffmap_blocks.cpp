// Diffmap blocks: rectangles drawn and extracted, conversion between block
// sizes, drawing one diffmap into another, slices and the log picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/containers/vek_array.h"
#include "vek_picture/diffmap/vek_diffmap.h"
#include "vek_picture/diffmap/vek_test_diffmap_rows.h"
#include "vek_picture/image/vek_test_picture_setup.h"

namespace test_diffmap_blocks {

using namespace vek;
using namespace vek_test;

namespace {

// One string per block row. A digit is the block's value, so the expected rows below show both
// which blocks were touched and what was written into them.
typedef std::vector<std::string> Rows;

// A diffmap of p_rows in blocks of p_blockSize pixels.
Diffmap* diffmapOf(const Rows& p_rows, uint32_t p_blockSize = 32)
{
    Diffmap* diffmap = new Diffmap();
    // The first row sets the column count, so all rows must have its length. Without rows the
    // image height is 0, which init refuses.
    const uint32_t columns = p_rows.empty() ? 1 : static_cast<uint32_t>(p_rows[0].size());
    // The image is an exact multiple of the block size, so the grid has just the blocks of p_rows:
    // four columns of 32 make 128 pixels. EXPECT is used because ASSERT cannot return from a
    // function that has a result.
    EXPECT_TRUE(diffmap->init(columns * p_blockSize, static_cast<uint32_t>(p_rows.size()) * p_blockSize,
                              p_blockSize, p_blockSize, 0));
    setDiffmapRows(diffmap, p_rows);
    // The caller owns the diffmap and has to release it.
    return diffmap;
}

// Copies the rectangles into a vector, so that lists compare by value, order included.
std::vector<Rect<int>> rectsOf(const Array<Rect<int>>& p_rects)
{
    return std::vector<Rect<int>>(p_rects.m_data, p_rects.m_data + p_rects.m_size);
}

}  // namespace

TEST(DiffmapBlocks, DrawRectClipsToTheGrid)
{
    PictureSetup setup;
    struct Case {
        Rect<int> m_rect;
        Rows m_expected;
    };
    // Rectangles are x, y, width and height in blocks, not pixels. The one at (-1, -1) with size 3
    // x 3 covers columns and rows -1 to 1, so four blocks remain. INT32_MIN + INT32_MAX ends at
    // -1, left of the grid, and draws nothing. 1 + INT32_MAX does not fit in an int, yet columns 1
    // to 3 must still be drawn.
    const Case cases[] = {{Rect<int>(-1, -1, 3, 3), {"1100", "1100"}},
                          {Rect<int>(4, 0, 1, 1), {"0000", "0000"}},
                          {Rect<int>(0, 0, 0, 5), {"0000", "0000"}},
                          {Rect<int>(2, 1, 10, 10), {"0000", "0011"}},
                          {Rect<int>(INT32_MIN, 0, INT32_MAX, 1), {"0000", "0000"}},
                          {Rect<int>(1, 0, INT32_MAX, INT32_MAX), {"0111", "0111"}}};
    for (const Case& item : cases) {
        Diffmap* diffmap = diffmapOf({"0000", "0000"});
        diffmap->drawRect(item.m_rect, 1);
        EXPECT_EQ(item.m_expected, diffmapRows(diffmap)) << item.m_rect.x << "," << item.m_rect.y;
        diffmap->release();
    }

    Diffmap* diffmap = diffmapOf({"0000", "0000"});
    Array<Rect<int>> rects;
    rects.pushBack(Rect<int>(0, 0, 1, 1));
    rects.pushBack(Rect<int>(3, 1, 1, 1));
    // All rectangles of the list get the same value.
    diffmap->drawRects(rects, 2);
    EXPECT_EQ(Rows({"2000", "0002"}), diffmapRows(diffmap));
    diffmap->release();
}

TEST(DiffmapBlocks, ExtractRects)
{
    PictureSetup setup;
    struct Case {
        Rows m_rows;
        std::vector<Rect<int>> m_expected;
    };
    // The expected order follows a scan by rows from the top left: take the longest run of set
    // blocks, then extend it down while the whole run stays set. In "0110" over "1111" the run in
    // columns 1 and 2 grows to two rows, which leaves the outer blocks of the second row as
    // rectangles of their own. Blocks touching only at a corner are not joined.
    const Case cases[] = {
        {{"1101", "1101", "0110"}, {Rect<int>(0, 0, 2, 2), Rect<int>(3, 0, 1, 2), Rect<int>(1, 2, 2, 1)}},
        {{"111", "111"}, {Rect<int>(0, 0, 3, 2)}},
        {{"101", "010"}, {Rect<int>(0, 0, 1, 1), Rect<int>(2, 0, 1, 1), Rect<int>(1, 1, 1, 1)}},
        {{"000", "000"}, {}},
        {{"0110", "1111"}, {Rect<int>(1, 0, 2, 2), Rect<int>(0, 1, 1, 1), Rect<int>(3, 1, 1, 1)}},
    };
    for (const Case& item : cases) {
        // The rectangles are the same either way; keep only decides whether the blocks stay set.
        for (bool_t keep : {bool_t(1), bool_t(0)}) {
            Diffmap* diffmap = diffmapOf(item.m_rows);
            Array<Rect<int>> rects;
            // An entry already in the array must stay in front, since extraction appends.
            rects.pushBack(Rect<int>(9, 9, 9, 9));
            diffmap->extractRects(rects, keep);
            std::vector<Rect<int>> expected = {Rect<int>(9, 9, 9, 9)};
            expected.insert(expected.end(), item.m_expected.begin(), item.m_expected.end());
            EXPECT_EQ(expected, rectsOf(rects)) << item.m_rows[0];
            // With keep at 0 the whole grid ends up cleared.
            EXPECT_EQ(keep ? item.m_rows : Rows(item.m_rows.size(), std::string(item.m_rows[0].size(), '0')),
                      diffmapRows(diffmap));
            diffmap->release();
        }
    }
}

TEST(DiffmapBlocks, ConvertBetweenBlockSizes)
{
    PictureSetup setup;
    struct Case {
        Rows m_source;
        uint32_t m_sourceBlock;
        uint32_t m_destinationBlock;
        uint32_t m_width;
        uint32_t m_height;
        Rows m_expected;
    };
    // Blocks are matched by the pixels they cover. In the first case the set block spans pixels 32
    // to 63, which are columns 2 and 3 of the 16-pixel grid, in both rows. In the second the set
    // block covers pixels 16 to 31 each way and falls into the first 32-pixel block. Set blocks
    // are written as 3, the value passed to convert, not as their source value.
    const Case cases[] = {
        {{"01"}, 32, 16, 64, 32, {"0033", "0033"}},
        {{"0000", "0100"}, 16, 32, 64, 32, {"30"}},
        {{"101", "011"}, 32, 32, 96, 64, {"303", "033"}},
        {{"101", "011"}, 32, 64, 96, 64, {"33"}},
        {{"000"}, 32, 8, 96, 32, {"000000000000", "000000000000", "000000000000", "000000000000"}},
        // Blocks past the destination's image are clipped away.
        {{"11"}, 32, 32, 32, 32, {"3"}},
    };
    for (const Case& item : cases) {
        Diffmap* source = diffmapOf(item.m_source, item.m_sourceBlock);
        Diffmap* destination = new Diffmap();
        ASSERT_TRUE(destination->init(item.m_width, item.m_height, item.m_destinationBlock,
                                      item.m_destinationBlock, 0));
        EXPECT_TRUE(source->convert(destination, 3));
        EXPECT_EQ(item.m_expected, diffmapRows(destination)) << item.m_source[0];
        // Converting leaves the source as it was.
        EXPECT_EQ(item.m_source, diffmapRows(source));
        source->release();
        destination->release();
    }

    // No destination, or one without a block size, is refused.
    Diffmap* source = diffmapOf({"1"});
    Diffmap* unlaid = new Diffmap();
    EXPECT_FALSE(source->convert(nullptr, 1));
    EXPECT_FALSE(source->convert(unlaid, 1));
    const std::string log = setup.logText();
    EXPECT_NE(std::string::npos, log.find("Unable to convert into a NULL dst diffmap"));
    EXPECT_NE(std::string::npos, log.find("Unable to convert into a dst diffmap with block size 0x0"));
    source->release();
    unlaid->release();
}

TEST(DiffmapBlocks, DrawDiffmap)
{
    PictureSetup setup;
    // Source blocks that are not 0 are written as 5 whatever their own value, here 1 and 2. Clear
    // source blocks leave the target alone, so its 1 at the top left stays.
    Diffmap* target = diffmapOf({"1000", "0000"});
    Diffmap* source = diffmapOf({"0100", "0020"});
    EXPECT_TRUE(target->drawDiffmap(source, 5));
    EXPECT_EQ(Rows({"1500", "0050"}), diffmapRows(target));

    // Same width but one row more, so the row count alone is enough for a refusal.
    Diffmap* taller = diffmapOf({"1111", "1111", "1111"});
    EXPECT_FALSE(target->drawDiffmap(taller, 5));
    EXPECT_NE(std::string::npos, setup.logText().find("Source diffmap size:4x2 is different than diffmap size:4x3"));
    EXPECT_FALSE(target->drawDiffmap(nullptr, 5));
    EXPECT_NE(std::string::npos, setup.logText().find("Unable to draw a NULL source diffmap"));
    // Neither refusal changed a block.
    EXPECT_EQ(Rows({"1500", "0050"}), diffmapRows(target));
    for (Diffmap* diffmap : {target, source, taller}) {
        diffmap->release();
    }
}

TEST(DiffmapBlocks, CreateSlice)
{
    PictureSetup setup;
    // Set blocks are numbered from 0 in row order, here five of them: the 1, 7 and 1 of the first
    // row, then the two of the second.
    Diffmap* diffmap = diffmapOf({"1071", "0011"});
    struct Case {
        uint32_t m_first;
        uint32_t m_last;
        Rows m_expected;
    };
    // Both ends of the range are included. Blocks 1 to 3 are the 7 and the last 1 of the first row
    // and the first 1 of the second. A reversed range, or one past block 4, selects nothing, and a
    // last index that is too large just takes the rest. Selected blocks become 1, so the 7 does
    // not survive.
    const Case cases[] = {{1, 3, {"0011", "0010"}},
                          {0, 0, {"1000", "0000"}},
                          {3, 1, {"0000", "0000"}},
                          {5, 9, {"0000", "0000"}},
                          {0, 0xFFFFFFFFu, {"1011", "0011"}}};
    for (const Case& item : cases) {
        IDiffmap* slice = diffmap->createSlice(item.m_first, item.m_last);
        ASSERT_NE(nullptr, slice);
        // A slice keeps the full image size; only the set blocks differ.
        EXPECT_EQ(128u, slice->getImageWidth());
        EXPECT_EQ(item.m_expected, diffmapRows(slice)) << item.m_first << "-" << item.m_last;
        slice->release();
    }
    diffmap->release();

    // A diffmap never laid out gives a new, empty one.
    Diffmap* unlaid = new Diffmap();
    IDiffmap* slice = unlaid->createSlice(0, 5);
    ASSERT_NE(nullptr, slice);
    EXPECT_EQ(0u, slice->getDataSize());
    // The layout of the new diffmap is refused and logged, but the caller still gets an object to
    // release.
    EXPECT_NE(std::string::npos, setup.logText().find("imageWidth is 0"));
    slice->release();
    unlaid->release();
}

TEST(DiffmapBlocks, PrintToLog)
{
    PictureSetup setup;
    Diffmap* diffmap = diffmapOf({"101", "001"});
    diffmap->printToLog(LOG_LEVEL_ERROR, 0);
    // This check has to come before the next print, because the log keeps its earlier text.
    EXPECT_EQ(std::string::npos, setup.logText().find("Diffmap {"));
    diffmap->printToLog(LOG_LEVEL_INFO, 0);
    // '#' is a set block and '+' a clear one, each row on its own line, indented by four spaces.
    EXPECT_NE(std::string::npos,
              setup.logText().find("Diffmap {imageWidth:96, imageHeight:64, hBlocks:3, vBlocks:2, blockWidth:32, "
                                   "blockHeight:32}:\n    #+#\n    ++#"));
    diffmap->printToLog(LOG_LEVEL_TRACE, 0);
    EXPECT_NE(std::string::npos, setup.logText().find("Unsupported log level:5"));
    diffmap->release();
}

}  // namespace test_diffmap_blocks
