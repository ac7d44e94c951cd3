// Diffmaps of two frames, packed blocks and drawing them back: the grid of
// cells, clipped edge blocks, several pixel formats and the refusals.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "vek_picture/diffmap/vek_test_diffmap_rows.h"
#include "vek_picture/image/vek_image.h"
#include "vek_picture/image/vek_test_picture_setup.h"

namespace test_image_packed_blocks {

using namespace vek;
using namespace vek_test;

namespace {

// Expected images are built as byte vectors by plain loops and compared whole, so a stray write in
// padding or another plane fails as well.
typedef std::vector<unsigned char> Bytes;
// One string for each row of blocks, with one digit per block giving its flag. An empty list
// leaves a new diffmap without set blocks.
typedef std::vector<std::string> Rows;

// Takes a const image but returns a writable pointer. The helpers that are given a const image
// only read through it; tests write only to images of their own.
unsigned char* bytesOf(const IImage* p_image)
{
    return static_cast<unsigned char*>(const_cast<void*>(p_image->getData()));
}

Bytes allBytes(const IImage* p_image)
{
    return Bytes(bytesOf(p_image), bytesOf(p_image) + p_image->getDataSize());
}

// Used as the bits of one pixel in the first plane. A function that returns a value cannot use
// ASSERT, so an unknown format is recorded as a failure and the zeroed descriptor makes the result
// 0.
uint32_t bitsOf(PixelFormatEnum p_format)
{
    PixelFormatDescriptor descriptor = {};
    EXPECT_TRUE(vek_getPixelFormatDescriptor(p_format, descriptor));
    return descriptor.m_bitsPerPixel;
}

// Every byte of the data from a small generator seeded with p_seed.
Image* noiseImage(PixelFormatEnum p_format, uint32_t p_width, uint32_t p_height, uint32_t p_seed)
{
    Image* image = new Image();
    image->init(p_width, p_height, 0, p_format, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
    EXPECT_EQ(p_width, image->getWidth());
    // Unsigned arithmetic wraps on purpose. The result depends only on the seed, so a failing case
    // gives the same bytes in the next run.
    uint32_t state = p_seed * 2654435761u + 1;
    for (size_t index = 0; index < image->getDataSize(); ++index) {
        state = state * 1664525u + 1013904223u;
        // The top byte is taken because the low bits of such a generator repeat after very short
        // periods.
        bytesOf(image)[index] = static_cast<unsigned char>(state >> 24);
    }
    return image;
}

// Gives a second frame that starts out equal. The tests alter the copy and keep the first as the
// previous frame, so the two must not share their bytes. The caller releases the copy.
Image* copyOf(const Image* p_image)
{
    Image* copy = new Image();
    copy->copyFromSameClass(p_image);
    return copy;
}

// Width and height are those of the image in pixels, not counts of blocks. The number of blocks is
// rounded up, so 100x50 pixels in blocks of 16x16 give 7 columns and 4 rows of flags. The caller
// releases the diffmap.
IDiffmap* diffmapOf(uint32_t p_width, uint32_t p_height, uint32_t p_blockWidth, uint32_t p_blockHeight,
                    const Rows& p_rows)
{
    IDiffmap* diffmap = vek_createObject<IDiffmap>();
    EXPECT_TRUE(diffmap->init(p_width, p_height, p_blockWidth, p_blockHeight, 0));
    setDiffmapRows(diffmap, p_rows);
    return diffmap;
}

// The bytes of block (i, j) on row t of it, clipped to the image: from the
// byte of its first pixel to the byte of its last one.
struct BlockRow {
    size_t m_offset;
    size_t m_bytes;
    // False for a row below the image or a block to the right of it; the other two fields are then
    // 0 and no byte may be copied.
    bool m_inside;
};

// Worked example: for 100x50 pixels of 4 bytes and 16x16 blocks, block (6, 3) starts at x 96 and
// is cut at 100. Its row 0 is 16 bytes long and begins at 48 * pitch + 384. Rows 0 and 1 are image
// rows 48 and 49; from row 2 on y reaches 50 and the row lies outside.
BlockRow blockRow(const IImage* p_image, IDiffmap* p_diffmap, uint32_t p_i, uint32_t p_j, uint32_t p_t)
{
    const uint64_t bits = bitsOf(p_image->getFormat());
    const uint64_t x0 = uint64_t(p_i) * p_diffmap->getBlockWidth();
    const uint64_t y = uint64_t(p_j) * p_diffmap->getBlockHeight() + p_t;
    uint64_t x1 = x0 + p_diffmap->getBlockWidth();
    x1 = x1 < p_image->getWidth() ? x1 : p_image->getWidth();
    // The second condition catches a block that starts at or beyond the right edge: x1 has been
    // cut to the width and is then no larger than x0.
    if (y >= p_image->getHeight() || x0 >= x1) {
        return {0, 0, false};
    }
    // The start is rounded down and the end up to whole bytes, so a last byte that is only partly
    // used belongs to the row. With 17 pixels of 4 bits and blocks 4 wide, the last block holds
    // pixel 16 alone: (68 + 7) / 8 - 64 / 8 = 1 byte.
    return {size_t(y * p_image->getPitch() + x0 * bits / 8), size_t((x1 * bits + 7) / 8 - x0 * bits / 8), true};
}

// What the packed blocks of p_image should hold, worked out block by block:
// the n-th changed block in cell (n % columns, n / columns), zeros elsewhere.
Bytes expectedPackedBytes(const IImage* p_image, IDiffmap* p_diffmap, const IImage* p_packed)
{
    // Starting from zeros covers empty cells, the unused part of clipped blocks and the padding,
    // so these have to be zero in the packed image too.
    Bytes expected(p_packed->getDataSize(), 0);
    const uint64_t bits = bitsOf(p_image->getFormat());
    // The number of columns is taken from the packed image itself; callers check it against the
    // table separately. The packed image must be at least one block wide, or the division by
    // columns below would be by zero.
    const uint32_t columns = p_packed->getWidth() / p_diffmap->getBlockWidth();
    uint32_t ordinal = 0;
    for (uint32_t j = 0; j < p_diffmap->getVBlocks(); ++j) {
        for (uint32_t i = 0; i < p_diffmap->getHBlocks(); ++i) {
            // Any value other than 0 marks a changed block.
            if (p_diffmap->getData()[j * p_diffmap->getHBlocks() + i] == 0) {
                continue;
            }
            const uint32_t cellX = ordinal % columns;
            const uint32_t cellY = ordinal / columns;
            // Counts changed blocks only, in row order. Drawing relies on the same order, since
            // the cells carry no position of their own.
            ++ordinal;
            for (uint32_t t = 0; t < p_diffmap->getBlockHeight(); ++t) {
                const BlockRow row = blockRow(p_image, p_diffmap, i, j, t);
                if (!row.m_inside) {
                    continue;
                }
                // Each cell has the full block size even when its block is clipped, so cells start
                // at fixed steps. With 16-pixel blocks of 3-byte pixels, cell column 1 starts at
                // byte 48 of its row.
                const size_t at = (size_t(cellY) * p_diffmap->getBlockHeight() + t) * p_packed->getPitch() +
                                  size_t(uint64_t(cellX) * p_diffmap->getBlockWidth() * bits / 8);
                std::memcpy(&expected[at], bytesOf(p_image) + row.m_offset, row.m_bytes);
            }
        }
    }
    return expected;
}

// p_target's bytes with the changed blocks of p_image put in.
Bytes expectedDrawnBytes(const IImage* p_target, const IImage* p_image, IDiffmap* p_diffmap)
{
    // Blocks without a flag keep the bytes of the target. One offset serves both images, so
    // p_target must have the same format, size and pitch as p_image.
    Bytes expected = allBytes(p_target);
    for (uint32_t j = 0; j < p_diffmap->getVBlocks(); ++j) {
        for (uint32_t i = 0; i < p_diffmap->getHBlocks(); ++i) {
            if (p_diffmap->getData()[j * p_diffmap->getHBlocks() + i] == 0) {
                continue;
            }
            for (uint32_t t = 0; t < p_diffmap->getBlockHeight(); ++t) {
                const BlockRow row = blockRow(p_image, p_diffmap, i, j, t);
                if (row.m_inside) {
                    std::memcpy(&expected[row.m_offset], bytesOf(p_image) + row.m_offset, row.m_bytes);
                }
            }
        }
    }
    return expected;
}

// Packs the changed blocks of p_image, checks the cells, draws them into a
// blank image and checks that only the changed blocks arrived.
void expectPackAndDraw(Image* p_image, IDiffmap* p_diffmap, uint32_t p_columns, uint32_t p_rows,
                       const std::string& p_name)
{
    IImage* packed = p_image->extractPackedBlocks(p_diffmap);
    // In a helper, ASSERT leaves only the helper. The calling test goes on to its next case after
    // the failure has been recorded.
    ASSERT_NE(nullptr, packed) << p_name;
    EXPECT_EQ(p_image->getFormat(), packed->getFormat()) << p_name;
    // p_columns and p_rows count cells, not pixels.
    EXPECT_EQ(p_columns * p_diffmap->getBlockWidth(), packed->getWidth()) << p_name;
    EXPECT_EQ(p_rows * p_diffmap->getBlockHeight(), packed->getHeight()) << p_name;
    EXPECT_EQ(expectedPackedBytes(p_image, p_diffmap, packed), allBytes(packed)) << p_name;

    Image* blank = noiseImage(p_image->getFormat(), p_image->getWidth(), p_image->getHeight(), 0);
    // Replaces the noise by one value, so a byte that should not have been drawn stands out.
    std::memset(bytesOf(blank), 0xEE, blank->getDataSize());
    // Has to be worked out before the drawing, because it starts from the bytes blank holds at
    // that moment.
    const Bytes expected = expectedDrawnBytes(blank, p_image, p_diffmap);
    EXPECT_TRUE(blank->drawPackedBlocks(packed, p_diffmap)) << p_name;
    EXPECT_EQ(expected, allBytes(blank)) << p_name;
    blank->release();
    packed->release();
}

// Flips one bit of pixel (x, y) of the first plane.
void touchPixel(IImage* p_image, uint32_t p_x, uint32_t p_y)
{
    const uint64_t bits = bitsOf(p_image->getFormat());
    // The bit lies at the start of the pixel: in a 4-bit format pixel 1 is bit 4 of byte 0, in
    // formats of whole bytes it is bit 0 of the first byte. Touching the same pixel twice restores
    // it.
    bytesOf(p_image)[p_y * p_image->getPitch() + p_x * bits / 8] ^= static_cast<unsigned char>(1u << (p_x * bits % 8));
}

}  // namespace

TEST(ImagePackedBlocks, NewDiffmapFlagsTheChangedBlocks)
{
    PictureSetup setup;
    struct Case {
        const char* m_name;
        PixelFormatEnum m_format;
        std::vector<std::pair<uint32_t, uint32_t>> m_touched;
        Rows m_expected;
    };
    // A pixel belongs to block (x / 16, y / 16). Pixels (15, 16) and (16, 15) lie on either side
    // of a block edge and give blocks (0, 1) and (1, 0). Pixel (99, 49) is the last of the image
    // and gives block (6, 3), which holds just 4x2 pixels.
    const Case cases[] = {
        {"identical", VEK_PIXEL_FORMAT_RGBA_32, {}, {"0000000", "0000000", "0000000", "0000000"}},
        {"clipped corner block", VEK_PIXEL_FORMAT_RGBA_32, {{99, 49}}, {"0000000", "0000000", "0000000", "0000001"}},
        {"first and block edges", VEK_PIXEL_FORMAT_RGB_24, {{0, 0}, {15, 16}, {16, 15}, {96, 0}},
         {"1100001", "1000000", "0000000", "0000000"}},
        {"16-bit pixels", VEK_PIXEL_FORMAT_LUMINANCE_16_LE, {{47, 31}, {48, 32}},
         {"0000000", "0010000", "0001000", "0000000"}},
        {"8-bit pixels", VEK_PIXEL_FORMAT_LUMINANCE_8, {{99, 0}, {0, 49}},
         {"0000001", "0000000", "0000000", "1000000"}},
        {"first plane of YUV", VEK_PIXEL_FORMAT_YUV_I420, {{50, 20}}, {"0000000", "0001000", "0000000", "0000000"}},
    };
    for (const Case& item : cases) {
        Image* previous = noiseImage(item.m_format, 100, 50, 7);
        Image* current = copyOf(previous);
        for (const auto& pixel : item.m_touched) {
            touchPixel(current, pixel.first, pixel.second);
        }
        // With no diffmap passed in, the call creates one, which the test then owns and releases.
        // Its flags are 1 for changed blocks.
        IDiffmap* diffmap = current->extractDiffmap(nullptr, previous, 16, 16);
        ASSERT_NE(nullptr, diffmap) << item.m_name;
        // 100 / 16 and 50 / 16 are rounded up, so the clipped blocks at the right and bottom edges
        // count.
        EXPECT_EQ(7u, diffmap->getHBlocks()) << item.m_name;
        EXPECT_EQ(4u, diffmap->getVBlocks()) << item.m_name;
        EXPECT_EQ(item.m_expected, diffmapRows(diffmap)) << item.m_name;
        diffmap->release();
        previous->release();
        current->release();
    }
}

// Bytes after a row's pixels and the other planes of a YUV image are no
// pixels of the compared plane.
TEST(ImagePackedBlocks, DiffmapIgnoresPaddingAndOtherPlanes)
{
    PictureSetup setup;
    const PixelFormatEnum formats[] = {VEK_PIXEL_FORMAT_RGB_24, VEK_PIXEL_FORMAT_YUV_I420};
    for (PixelFormatEnum format : formats) {
        Image* previous = noiseImage(format, 30, 20, 3);
        Image* current = copyOf(previous);
        // The pixels of a row take 30 * 3 = 90 bytes in RGB_24 and 30 bytes in the first plane of
        // I420.
        const uint32_t rowBytes = format == VEK_PIXEL_FORMAT_RGB_24 ? 90 : 30;
        // Without padding, the byte flipped below would be the first pixel of the next row and the
        // diffmap would rightly not be empty.
        ASSERT_LT(rowBytes, current->getPitch());
        for (uint32_t y = 0; y < 20; ++y) {
            // Flips the byte directly behind the last pixel, the first one that a row length
            // rounded up too far would compare.
            bytesOf(current)[y * current->getPitch() + rowBytes] ^= 0xFF;
        }
        // Starts behind the 20 rows of the first plane, so it alters the remaining planes of the
        // YUV image.
        for (size_t index = size_t(current->getPitch()) * 20; index < current->getDataSize(); ++index) {
            bytesOf(current)[index] ^= 0xFF;
        }
        IDiffmap* diffmap = current->extractDiffmap(nullptr, previous, 8, 8);
        ASSERT_NE(nullptr, diffmap);
        EXPECT_TRUE(diffmap->isEmpty()) << format;
        diffmap->release();
        previous->release();
        current->release();
    }
}

// Only pixel (40, 20) differs: block (2, 1) of 16 x 16 blocks, (1, 0) of
// 32 x 32 ones.
TEST(ImagePackedBlocks, GivenDiffmapIsNarrowedToTheChangedBlocks)
{
    PictureSetup setup;
    struct Case {
        const char* m_name;
        Rows m_given;
        uint32_t m_blockSize;
        Rows m_expected;
    };
    // Flags that survive keep their own value, here 5, and are not set to 1. In the last case the
    // 7x4 diffmap is walked in steps of 32 pixels: pixel (40, 20) falls into block (1, 0), and as
    // only 4x2 such blocks cover the image, the flags beyond them are cleared.
    const Case cases[] = {
        {"every block flagged", {"5555555", "5555555", "5555555", "5555555"}, 16,
         {"0000000", "0050000", "0000000", "0000000"}},
        // The changed block is not flagged, so it is not looked at.
        {"another block flagged", {"0010000", "0000000", "0000000", "0000000"}, 16,
         {"0000000", "0000000", "0000000", "0000000"}},
        // The blocks of the arguments, not the diffmap's own: blocks of the
        // walk that lie outside the image are cleared.
        {"blocks of the arguments", {"5555555", "5555555", "5555555", "5555555"}, 32,
         {"0500000", "0000000", "0000000", "0000000"}},
    };
    for (const Case& item : cases) {
        Image* previous = noiseImage(VEK_PIXEL_FORMAT_RGBA_32, 100, 50, 11);
        Image* current = copyOf(previous);
        touchPixel(current, 40, 20);
        IDiffmap* given = diffmapOf(100, 50, 16, 16, item.m_given);
        // The diffmap passed in is changed in place and returned itself, so the test releases it
        // once and not twice.
        EXPECT_EQ(given, current->extractDiffmap(given, previous, item.m_blockSize, item.m_blockSize)) << item.m_name;
        EXPECT_EQ(item.m_expected, diffmapRows(given)) << item.m_name;
        given->release();
        previous->release();
        current->release();
    }
}

TEST(ImagePackedBlocks, DiffmapRefusals)
{
    struct Case {
        const char* m_name;
        PixelFormatEnum m_format;
        PixelFormatEnum m_previousFormat;
        uint32_t m_previousHeight;
        // The image is still created and later released; only the argument is replaced by null.
        bool m_noPrevious;
        // Chooses between a diffmap made by the call and one passed in, because the two take
        // different paths to their refusals.
        bool m_given;
        uint32_t m_blockWidth;
        const char* m_message;
    };
    // The other formats and sizes equal those of the current frame, so each row has one reason to
    // be refused. Only the height differs in the size case, 51 against 50. A block width of 0 is
    // reported in different words on the two paths: creating a diffmap fails, while a given one
    // needs a check of the block size, shown as 0x16 for width 0 and height 16.
    const Case cases[] = {
        {"no previous frame", VEK_PIXEL_FORMAT_RGBA_32, VEK_PIXEL_FORMAT_RGBA_32, 50, true, false, 16,
         "Unable to calculate diffmap: prevImage is NULL"},
        {"other format", VEK_PIXEL_FORMAT_RGBA_32, VEK_PIXEL_FORMAT_BGRA_32, 50, false, false, 16,
         "Unable to calculate diffmap: prevImage has different color format"},
        {"other size", VEK_PIXEL_FORMAT_RGBA_32, VEK_PIXEL_FORMAT_RGBA_32, 51, false, false, 16,
         "Unable to calculate diffmap: size mismatch (currImage {width: 100, height: 50}, prevImage {width: 100, "
         "height: 51})"},
        {"64-bit pixels, new diffmap", VEK_PIXEL_FORMAT_RGBA_64_LE, VEK_PIXEL_FORMAT_RGBA_64_LE, 50, false, false, 16,
         "Unsupported bits per plane:64"},
        {"64-bit pixels, given diffmap", VEK_PIXEL_FORMAT_RGBA_64_LE, VEK_PIXEL_FORMAT_RGBA_64_LE, 50, false, true,
         16, "Unsupported bits per plane:64"},
        {"4-bit pixels", VEK_PIXEL_FORMAT_INDEX_4, VEK_PIXEL_FORMAT_INDEX_4, 50, false, false, 16,
         "Unsupported bits per plane:4"},
        {"block width 0, new diffmap", VEK_PIXEL_FORMAT_RGBA_32, VEK_PIXEL_FORMAT_RGBA_32, 50, false, false, 0,
         "Unable to calculate diffmap: cannot create new diffmap with given arguments"},
        {"block width 0, given diffmap", VEK_PIXEL_FORMAT_RGBA_32, VEK_PIXEL_FORMAT_RGBA_32, 50, false, true, 0,
         "Unable to calculate diffmap: block size 0x16 is empty"},
    };
    for (const Case& item : cases) {
        // Created anew for each row because two rows expect the same message about 64 bits; with a
        // shared log the second would pass on the message of the first.
        PictureSetup setup;
        Image* current = noiseImage(item.m_format, 100, 50, 1);
        Image* previous = noiseImage(item.m_previousFormat, 100, item.m_previousHeight, 2);
        IDiffmap* given = item.m_given ? diffmapOf(100, 50, 16, 16, {"1111111", "0000000", "0000000", "1000000"})
                                       : nullptr;
        EXPECT_EQ(nullptr, current->extractDiffmap(given, item.m_noPrevious ? nullptr : previous, item.m_blockWidth,
                                                   16))
            << item.m_name;
        EXPECT_NE(std::string::npos, setup.logText().find(item.m_message)) << item.m_name;
        if (given != nullptr) {
            // A refusal must come before any flag is cleared, so the given diffmap keeps its
            // pattern.
            EXPECT_EQ(Rows({"1111111", "0000000", "0000000", "1000000"}), diffmapRows(given)) << item.m_name;
            given->release();
        }
        current->release();
        previous->release();
    }
}

// Data that does not hold the pixels its width, height and pitch promise is
// refused instead of read beyond its end.
TEST(ImagePackedBlocks, DiffmapRefusesDataSmallerThanTheImage)
{
    PictureSetup setup;
    // Exactly the 19600 bytes that 49 rows of 100 pixels with 4 bytes each need. The image bound
    // to them does not hold a copy the test could rely on, so the vector stays alive until the
    // end.
    std::vector<unsigned char> small(100 * 4 * 49, 0);
    Image* bound = new Image();
    bound->bindFixedSizeData(small.data(), 100, 49, 400, VEK_PIXEL_FORMAT_RGBA_32, VEK_COLOR_SPACE_RGB,
                             VEK_PIXEL_FORMAT_NONE, 0);
    Image* whole = noiseImage(VEK_PIXEL_FORMAT_RGBA_32, 100, 49, 1);
    // A pitch of 1 leaves the 49 rows 49 bytes, far fewer than 400 bytes a row.
    std::vector<unsigned char> tiny(49, 0);
    Image* narrowPitch = new Image();
    narrowPitch->bindFixedSizeData(tiny.data(), 100, 49, 1, VEK_PIXEL_FORMAT_RGBA_32, VEK_COLOR_SPACE_RGB,
                                   VEK_PIXEL_FORMAT_NONE, 0);
    // The short image is tried once as the previous frame and once as the current one, as either
    // is read during the comparison. Size and format agree, so only the length of the data can
    // cause the refusal.
    EXPECT_EQ(nullptr, whole->extractDiffmap(nullptr, narrowPitch, 16, 16));
    EXPECT_EQ(nullptr, narrowPitch->extractDiffmap(nullptr, whole, 16, 16));
    EXPECT_NE(std::string::npos,
              setup.logText().find("Unable to calculate diffmap: image data smaller than its 100x49"));
    // Data that ends exactly with the last pixel is enough; the check must not ask for more.
    IDiffmap* diffmap = bound->extractDiffmap(nullptr, whole, 16, 16);
    ASSERT_NE(nullptr, diffmap);
    diffmap->release();
    bound->release();
    whole->release();
    narrowPitch->release();
}

// Cell grids for n changed blocks: e + f columns by e - f rows, with
// e = ceil(sqrt(n)) and f = floor(sqrt(e * e - n)).
TEST(ImagePackedBlocks, GridOfCellsForEachCount)
{
    PictureSetup setup;
    struct Case {
        uint32_t m_changed;
        uint32_t m_columns;
        uint32_t m_rows;
    };
    // The grid has (e + f) * (e - f) = e * e - f * f cells, and f * f is at most e * e - n, so
    // there is room for n blocks. For n = 13, e is 4 and f is 1, which gives 5x3 = 15 cells with 2
    // left empty. For n = 99, 11x9 fits exactly.
    const Case cases[] = {{1, 1, 1}, {2, 3, 1},  {3, 3, 1},  {4, 2, 2},  {5, 5, 1},    {7, 4, 2},
                          {8, 4, 2}, {13, 5, 3}, {17, 7, 3}, {99, 11, 9}, {100, 10, 10}, {143, 13, 11}};
    // Neither side is a multiple of 16, so the last of the 12 columns and of the 9 rows are
    // clipped.
    Image* image = noiseImage(VEK_PIXEL_FORMAT_RGB_24, 190, 130, 5);
    for (const Case& item : cases) {
        // Every third block of a 12 x 9 grid, in row order, then the rest.
        IDiffmap* diffmap = diffmapOf(190, 130, 16, 16, {});
        uint32_t flagged = 0;
        // Each pass covers 36 blocks that lie three apart, so counts up to 17 give no adjacent
        // blocks within a row. The larger counts fill the gaps and create runs.
        for (uint32_t pass = 0; pass < 3 && flagged < item.m_changed; ++pass) {
            for (uint32_t index = pass; index < 12 * 9 && flagged < item.m_changed; index += 3) {
                diffmap->getData()[index] = 1;
                ++flagged;
            }
        }
        if (item.m_changed > 12 * 9) {
            // 108 blocks are not enough for 143. Blocks of 10x10 give 19 * 13 = 247, all set by
            // the last argument, and the loop then clears those from index 143 on.
            diffmap->init(190, 130, 10, 10, 1);
            for (uint32_t index = item.m_changed; index < diffmap->getHBlocks() * diffmap->getVBlocks(); ++index) {
                diffmap->getData()[index] = 0;
            }
        }
        // Guards the table itself: a wrong number of flags would make the expected grid
        // meaningless.
        ASSERT_EQ(item.m_changed, diffmap->getNumOfSetBlocks());
        expectPackAndDraw(image, diffmap, item.m_columns, item.m_rows, std::to_string(item.m_changed));
        diffmap->release();
    }
    image->release();
}

// Runs of adjacent blocks, runs broken by the end of a cell row, and the
// clipped blocks of the last column and row.
TEST(ImagePackedBlocks, RunsAndClippedBlocks)
{
    PictureSetup setup;
    struct Case {
        const char* m_name;
        PixelFormatEnum m_format;
        Rows m_rows;
        uint32_t m_columns;
        uint32_t m_cellRows;
    };
    // The run across a cell row has 7 changed blocks in a 4x2 grid: the first 4 of the 5 adjacent
    // blocks fill cell row 0 and the fifth starts row 1, so the run cannot be copied in one piece.
    // All 28 blocks get 8x4 = 32 cells, since e is 6 and f is 2. The case with 2 blocks gets 3x1
    // cells, and the third stays zero.
    const Case cases[] = {
        {"five side by side", VEK_PIXEL_FORMAT_RGBA_32, {"1111100", "0000000", "0000000", "0000000"}, 5, 1},
        {"two with an empty cell", VEK_PIXEL_FORMAT_RGBA_32, {"1000000", "0000000", "0000001", "0000000"}, 3, 1},
        {"four adjacent of seven", VEK_PIXEL_FORMAT_RGBA_32, {"0111100", "0000000", "1000001", "0000001"}, 4, 2},
        {"a run across a cell row", VEK_PIXEL_FORMAT_RGB_24, {"0011111", "0000000", "0000000", "0000011"}, 4, 2},
        {"clipped column and row", VEK_PIXEL_FORMAT_LUMINANCE_8, {"0000001", "0000000", "0000000", "1000011"}, 2, 2},
        {"every block", VEK_PIXEL_FORMAT_RGBA_32, {"1111111", "1111111", "1111111", "1111111"}, 8, 4},
        {"16-bit packed pixels", VEK_PIXEL_FORMAT_RGB_565_16_LE, {"0000011", "0000000", "0100000", "0000001"}, 2, 2},
    };
    for (const Case& item : cases) {
        Image* image = noiseImage(item.m_format, 100, 50, 9);
        IDiffmap* diffmap = diffmapOf(100, 50, 16, 16, item.m_rows);
        // m_columns and m_cellRows are the expected grid of cells and are checked before the
        // blocks are drawn back.
        expectPackAndDraw(image, diffmap, item.m_columns, item.m_cellRows, item.m_name);
        diffmap->release();
        image->release();
    }
}

// Previous frame -> diffmap -> packed blocks -> drawn over the previous
// frame gives the current frame, for sizes that do and do not fill the
// last blocks. Sub-byte formats get their diffmap by hand.
TEST(ImagePackedBlocks, DrawingOverThePreviousFrameGivesTheCurrentOne)
{
    PictureSetup setup;
    struct Case {
        PixelFormatEnum m_format;
        uint32_t m_blockWidth;
        uint32_t m_blockHeight;
    };
    // For the sub-byte formats the block width has to fill whole bytes: 4 pixels of 4 bits and 16
    // pixels of 1 bit both make 2. The 7x5 blocks show that the block size need not be a power of
    // two.
    const Case cases[] = {
        {VEK_PIXEL_FORMAT_LUMINANCE_8, 16, 16}, {VEK_PIXEL_FORMAT_RGB_24, 7, 5},
        {VEK_PIXEL_FORMAT_RGBA_32, 32, 32},     {VEK_PIXEL_FORMAT_LUMINANCE_16_LE, 8, 3},
        {VEK_PIXEL_FORMAT_INDEX_4, 4, 4},       {VEK_PIXEL_FORMAT_LUMINANCE_1, 16, 8},
        {VEK_PIXEL_FORMAT_YUV_I420, 16, 16},
    };
    // At 1x1 the image is smaller than any of the blocks, so its only block is clipped on both
    // sides.
    const uint32_t sizes[][2] = {{1, 1}, {17, 9}, {99, 50}, {100, 37}};
    for (const Case& item : cases) {
        const uint32_t bits = bitsOf(item.m_format);
        for (const auto& size : sizes) {
            const std::string name = std::to_string(item.m_format) + " " + std::to_string(size[0]) + "x" +
                                     std::to_string(size[1]);
            Image* previous = noiseImage(item.m_format, size[0], size[1], 21);
            Image* current = copyOf(previous);
            for (uint32_t count = 0; count < 12; ++count) {
                // The remainders keep the position inside the image. At 1x1 the same bit is
                // flipped 12 times here, which cancels out, and the extra flip of the last pixel
                // makes the frame differ after all.
                touchPixel(current, (count * 37 + 5) % size[0], (count * 11 + 3) % size[1]);
            }
            // The last pixel of the last row, the one a rounded-down byte count would lose.
            touchPixel(current, size[0] - 1, size[1] - 1);
            // The other planes of a YUV image take no part.
            const size_t planeBytes = size_t(current->getPitch()) * size[1];
            for (size_t index = planeBytes; index < current->getDataSize(); ++index) {
                // Changes every byte behind the first plane, so drawing these planes by mistake
                // would alter the previous frame visibly.
                bytesOf(current)[index] ^= 0x5A;
            }
            IDiffmap* diffmap = nullptr;
            // extractDiffmap refuses pixels of less than 8 bits, so for those formats the flags
            // are worked out below by comparing the bytes of each block row.
            if (bits >= 8) {
                diffmap = current->extractDiffmap(nullptr, previous, item.m_blockWidth, item.m_blockHeight);
            } else {
                diffmap = diffmapOf(size[0], size[1], item.m_blockWidth, item.m_blockHeight, {});
                for (uint32_t j = 0; j < diffmap->getVBlocks(); ++j) {
                    for (uint32_t i = 0; i < diffmap->getHBlocks(); ++i) {
                        for (uint32_t t = 0; t < item.m_blockHeight; ++t) {
                            const BlockRow row = blockRow(current, diffmap, i, j, t);
                            if (row.m_inside && std::memcmp(bytesOf(current) + row.m_offset,
                                                            bytesOf(previous) + row.m_offset, row.m_bytes) != 0) {
                                // One differing row is enough to flag the block. The comparison
                                // covers whole bytes, including a last one that is only partly
                                // used by the image.
                                diffmap->getData()[j * diffmap->getHBlocks() + i] = 1;
                            }
                        }
                    }
                }
            }
            ASSERT_NE(nullptr, diffmap) << name;
            EXPECT_FALSE(diffmap->isEmpty()) << name;
            IImage* packed = current->extractPackedBlocks(diffmap);
            ASSERT_NE(nullptr, packed) << name;
            // The expected result is the first plane of the current frame with the other planes of
            // the previous one. It must be put together before the drawing, which writes into the
            // previous frame.
            Bytes expected = allBytes(current);
            std::memcpy(expected.data() + planeBytes, bytesOf(previous) + planeBytes,
                        previous->getDataSize() - planeBytes);
            EXPECT_TRUE(previous->drawPackedBlocks(packed, diffmap)) << name;
            EXPECT_EQ(expected, allBytes(previous)) << name;
            packed->release();
            diffmap->release();
            previous->release();
            current->release();
        }
    }
}

TEST(ImagePackedBlocks, NoChangedBlock)
{
    PictureSetup setup;
    Image* image = noiseImage(VEK_PIXEL_FORMAT_RGBA_32, 100, 50, 4);
    IImage* packed = noiseImage(VEK_PIXEL_FORMAT_RGBA_32, 16, 16, 5);
    IDiffmap* diffmap = diffmapOf(100, 50, 16, 16, {});
    const Bytes before = allBytes(image);
    // Kept for comparison, because having nothing to pack is a normal outcome and must not be
    // logged like a refusal.
    const std::string log = setup.logText();
    // Null has two meanings: here nothing had changed, while in the refusal tests it comes with a
    // message in the log.
    EXPECT_EQ(nullptr, image->extractPackedBlocks(diffmap));
    EXPECT_TRUE(image->drawPackedBlocks(packed, diffmap));
    // This diffmap is never initialised and has no size. It is treated as one without changed
    // blocks, not as one that does not fit the image.
    IDiffmap* empty = vek_createObject<IDiffmap>();
    EXPECT_EQ(nullptr, image->extractPackedBlocks(empty));
    EXPECT_TRUE(image->drawPackedBlocks(packed, empty));
    EXPECT_EQ(log, setup.logText());
    EXPECT_EQ(before, allBytes(image));
    empty->release();
    diffmap->release();
    packed->release();
    image->release();
}

// The packed image keeps the pixel format, the colour space and the
// palette's format and size.
TEST(ImagePackedBlocks, PackedImageKeepsFormatAndPalette)
{
    PictureSetup setup;
    Image* image = new Image();
    // The last two arguments ask for a palette of 16 RGB_24 entries. The image of 40x20 pixels is
    // covered by 5x3 blocks of 8x8.
    image->init(40, 20, 0, VEK_PIXEL_FORMAT_INDEX_8, VEK_COLOR_SPACE_BT_709, VEK_PIXEL_FORMAT_RGB_24, 16);
    ASSERT_NE(nullptr, image->getPalette());
    IDiffmap* diffmap = diffmapOf(40, 20, 8, 8, {"01000", "00001", "00000"});
    IImage* packed = image->extractPackedBlocks(diffmap);
    ASSERT_NE(nullptr, packed);
    EXPECT_EQ(VEK_PIXEL_FORMAT_INDEX_8, packed->getFormat());
    EXPECT_EQ(VEK_COLOR_SPACE_BT_709, packed->getColorSpace());
    // Stops the test if there is no palette, because the next two checks call methods on it.
    ASSERT_NE(nullptr, packed->getPalette());
    EXPECT_EQ(VEK_PIXEL_FORMAT_RGB_24, packed->getPalette()->getFormat());
    EXPECT_EQ(16u, packed->getPalette()->getNumOfIndices());
    packed->release();
    diffmap->release();
    image->release();
}

// Each refusal logs its reason, gives null or false and changes nothing.
TEST(ImagePackedBlocks, PackedBlocksRefusals)
{
    // Fits the block rows of every diffmap below.
    const Rows flags = {"11000", "00000", "00100", "00001"};
    struct Case {
        const char* m_name;
        PixelFormatEnum m_format;
        uint32_t m_diffmapWidth;  // 0: no diffmap
        uint32_t m_blockWidth;
        uint32_t m_packedWidth;  // 0: no packed blocks
        uint32_t m_packedHeight;
        PixelFormatEnum m_packedFormat;
        // Null also where extraction succeeds although drawing fails, as when only the packed
        // blocks given to the drawing are unsuitable.
        const char* m_extractMessage;  // null: extracting works
        const char* m_drawMessage;
    };
    // The flags mark 4 blocks. A diffmap for a width of 101 is refused although it has 7 columns
    // just like one for 100, so the width itself is compared and not the number of blocks. Packed
    // blocks of 48x16 have 3 * 1 cells, one too few; at a width of 15 no 16-pixel column fits, so
    // there are 0 cells however tall the image is. Three pixels of 4 bits are 12 bits, which no
    // byte boundary ends.
    const Case cases[] = {
        {"no diffmap", VEK_PIXEL_FORMAT_RGBA_32, 0, 16, 32, 32, VEK_PIXEL_FORMAT_RGBA_32,
         "Cannot extract packed blocks from NULL diffmap", "Cannot draw packed blocks with NULL diffmap"},
        {"no packed blocks", VEK_PIXEL_FORMAT_RGBA_32, 100, 16, 0, 0, VEK_PIXEL_FORMAT_RGBA_32, nullptr,
         "Cannot draw NULL packed blocks"},
        {"packed blocks of another format", VEK_PIXEL_FORMAT_RGBA_32, 100, 16, 32, 32, VEK_PIXEL_FORMAT_BGRA_32,
         nullptr, "Cannot draw packed blocks: packed blocks with different color format"},
        {"diffmap of a wider image", VEK_PIXEL_FORMAT_RGBA_32, 101, 16, 32, 32, VEK_PIXEL_FORMAT_RGBA_32,
         "Cannot extract packed blocks: diffmap does not lie over an image of 100x50",
         "Cannot draw packed blocks: diffmap does not lie over an image of 100x50"},
        {"diffmap of a narrower image", VEK_PIXEL_FORMAT_RGBA_32, 80, 16, 32, 32, VEK_PIXEL_FORMAT_RGBA_32,
         "Cannot extract packed blocks: diffmap does not lie over an image of 100x50",
         "Cannot draw packed blocks: diffmap does not lie over an image of 100x50"},
        {"too few cell rows", VEK_PIXEL_FORMAT_RGBA_32, 100, 16, 48, 16, VEK_PIXEL_FORMAT_RGBA_32, nullptr,
         "Cannot draw packed blocks: 3 cells of packed blocks for 4 changed blocks"},
        {"narrower than a block", VEK_PIXEL_FORMAT_RGBA_32, 100, 16, 15, 160, VEK_PIXEL_FORMAT_RGBA_32, nullptr,
         "Cannot draw packed blocks: 0 cells of packed blocks for 4 changed blocks"},
        {"blocks of half a byte", VEK_PIXEL_FORMAT_LUMINANCE_4, 100, 3, 30, 32, VEK_PIXEL_FORMAT_LUMINANCE_4,
         "Cannot extract packed blocks: blocks of 3 pixels are not whole bytes",
         "Cannot draw packed blocks: blocks of 3 pixels are not whole bytes"},
    };
    for (const Case& item : cases) {
        // A new log for each row, since several rows expect identical messages.
        PictureSetup setup;
        Image* image = noiseImage(item.m_format, 100, 50, 1);
        const Bytes before = allBytes(image);
        IDiffmap* diffmap = item.m_diffmapWidth == 0
                                ? nullptr
                                : diffmapOf(item.m_diffmapWidth, 50, item.m_blockWidth, 16, flags);
        Image* packed =
            item.m_packedWidth == 0 ? nullptr
                                    : noiseImage(item.m_packedFormat, item.m_packedWidth, item.m_packedHeight, 2);
        IImage* extracted = image->extractPackedBlocks(diffmap);
        if (item.m_extractMessage != nullptr) {
            EXPECT_EQ(nullptr, extracted) << item.m_name;
            EXPECT_NE(std::string::npos, setup.logText().find(item.m_extractMessage)) << item.m_name;
        } else if (extracted != nullptr) {
            // These rows are about drawing. The extracted image is not examined, but it belongs to
            // the test and has to be released.
            extracted->release();
        }
        EXPECT_FALSE(image->drawPackedBlocks(packed, diffmap)) << item.m_name;
        EXPECT_NE(std::string::npos, setup.logText().find(item.m_drawMessage)) << item.m_name;
        // Checked after both calls, so neither a refused extraction nor a refused drawing may have
        // touched the image.
        EXPECT_EQ(before, allBytes(image)) << item.m_name;
        if (packed != nullptr) {
            packed->release();
        }
        if (diffmap != nullptr) {
            diffmap->release();
        }
        image->release();
    }
}

// Data that does not hold the pixels that width, height and pitch promise,
// of the image or of its packed blocks, is refused before anything moves.
TEST(ImagePackedBlocks, PackedBlocksRefuseDataSmallerThanTheImage)
{
    PictureSetup setup;
    // Flags the first and the last block. The last one reaches the final image row, the part that
    // the short data below does not hold in full.
    IDiffmap* diffmap = diffmapOf(100, 50, 16, 16, {"1000000", "0000000", "0000000", "0000001"});
    Image* whole = noiseImage(VEK_PIXEL_FORMAT_RGBA_32, 100, 50, 1);
    // Taken from an intact image of the same size and format, so that the refusal of the drawing
    // below can only come from the image drawn into.
    IImage* packed = whole->extractPackedBlocks(diffmap);
    ASSERT_NE(nullptr, packed);
    // Rows of 400 bytes, 392 bytes apart: the last row ends 8 bytes past the data.
    std::vector<unsigned char> small(392 * 50, 0x33);
    Image* bound = new Image();
    bound->bindFixedSizeData(small.data(), 100, 50, 392, VEK_PIXEL_FORMAT_RGBA_32, VEK_COLOR_SPACE_RGB,
                             VEK_PIXEL_FORMAT_NONE, 0);
    // Confirms that the binding was accepted with its short pitch. Otherwise the refusals could
    // stem from an image without pixels.
    ASSERT_EQ(100u, bound->getWidth());
    ASSERT_EQ(small.size(), bound->getDataSize());
    EXPECT_EQ(nullptr, bound->extractPackedBlocks(diffmap));
    EXPECT_NE(std::string::npos,
              setup.logText().find("Cannot extract packed blocks: image data smaller than its 100x50 pixels"));
    EXPECT_FALSE(bound->drawPackedBlocks(packed, diffmap));
    EXPECT_NE(std::string::npos,
              setup.logText().find("Cannot draw packed blocks: image data smaller than its 100x50 pixels"));
    // The vector is the bound image's data, so comparing it shows that no block was written before
    // the refusal.
    EXPECT_EQ(std::vector<unsigned char>(392 * 50, 0x33), small);

    // Packed blocks of 3 x 1 cells whose rows of 192 bytes lie 184 bytes apart.
    ASSERT_EQ(48u, packed->getWidth());
    ASSERT_EQ(16u, packed->getHeight());
    // The last row starts at 15 * 184 = 2760 and needs 192 bytes, which ends at 2952, 8 past the
    // 2944 bytes there are.
    std::vector<unsigned char> cells(184 * 16, 0x44);
    Image* boundPacked = new Image();
    boundPacked->bindFixedSizeData(cells.data(), 48, 16, 184, VEK_PIXEL_FORMAT_RGBA_32, VEK_COLOR_SPACE_RGB,
                                   VEK_PIXEL_FORMAT_NONE, 0);
    const Bytes before = allBytes(whole);
    // Here the image drawn into is intact and the packed blocks are short. Both are checked before
    // the first block is copied, as the unchanged bytes below confirm.
    EXPECT_FALSE(whole->drawPackedBlocks(boundPacked, diffmap));
    EXPECT_NE(std::string::npos, setup.logText().find("Cannot draw packed blocks: packed blocks data smaller than "
                                                      "its 48x16 pixels"));
    EXPECT_EQ(before, allBytes(whole));
    boundPacked->release();
    bound->release();
    packed->release();
    whole->release();
    diffmap->release();
}

}  // namespace test_image_packed_blocks
