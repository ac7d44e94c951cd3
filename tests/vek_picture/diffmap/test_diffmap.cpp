// The diffmap object: layout, refusals, resizing, identity, copies, the four
// encodings, and reads whose sizes and blocks disagree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/containers/vek_array.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/guids/vek_class_guids_picture.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/text/vek_string.h"
#include "vek_picture/diffmap/vek_diffmap.h"
#include "vek_picture/diffmap/vek_test_diffmap_rows.h"
#include "vek_picture/image/vek_test_picture_setup.h"
#include "vek_picture/palette/vek_test_stored_fields.h"

namespace test_diffmap {

using namespace vek;
using namespace vek_test;

// One string per block row and one character per block, so a whole grid compares in a single check
// and prints readably when it fails. The tests fill a grid with setDiffmapRows and read it back
// with diffmapRows, which takes the row and column counts from the diffmap itself.
typedef std::vector<std::string> Rows;

TEST(Diffmap, Layouts)
{
    PictureSetup setup;
    struct Case {
        uint32_t m_width;
        uint32_t m_height;
        uint32_t m_blockWidth;
        uint32_t m_blockHeight;
        uint32_t m_hBlocks;
        uint32_t m_vBlocks;
    };
    // Block counts round up: 100 pixels in blocks of 32 need 4 columns and 50 pixels need 2 rows,
    // the last of each only partly covered. In the last case the rounding must not wrap:
    // 0xFFFFFFFF + 0x7FFFFFFF in 32 bits is 0x7FFFFFFE, which divided by 0x80000000 would give 0
    // columns instead of 2.
    const Case cases[] = {{100, 50, 32, 32, 4, 2},     {64, 64, 32, 32, 2, 2}, {1, 1, 32, 32, 1, 1},
                          {1920, 1080, 32, 32, 60, 34}, {33, 7, 16, 1, 3, 7},   {0xFFFFFFFFu, 1, 0x80000000u, 1, 2, 1}};
    for (const Case& item : cases) {
        Diffmap* diffmap = new Diffmap();
        ASSERT_TRUE(diffmap->init(item.m_width, item.m_height, item.m_blockWidth, item.m_blockHeight, 1));
        EXPECT_EQ(item.m_hBlocks, diffmap->getHBlocks()) << item.m_width;
        EXPECT_EQ(item.m_vBlocks, diffmap->getVBlocks()) << item.m_width;
        // The data holds one byte per block.
        EXPECT_EQ(size_t(item.m_hBlocks) * item.m_vBlocks, diffmap->getDataSize());
        // The last argument of init is the value every block starts with, so with 1 all blocks
        // count as set.
        EXPECT_EQ(item.m_hBlocks * item.m_vBlocks, diffmap->getNumOfSetBlocks());
        EXPECT_FALSE(diffmap->isEmpty());
        // Emptiness depends on the block values and not on the layout: the grid keeps its size
        // here, yet counts as empty once every block is 0.
        diffmap->clearWithValue(0);
        EXPECT_TRUE(diffmap->isEmpty());
        diffmap->release();
    }
}

// The first size that is 0 is named; a refused layout leaves it cleared.
TEST(Diffmap, InitRefusals)
{
    // m_sizes follows the arguments of init: image width, image height, block width, block height.
    struct Case {
        uint32_t m_sizes[4];
        const char* m_message;
    };
    // Some cases hold several zeros, to pin the order of the checks: {0, 5, 0, 0} must complain
    // about imageWidth although both block sizes are 0 too. The last case has no zero, but 0x10000
    // x 0x10000 blocks of one pixel make 2^32 blocks, one more than a 32-bit count can hold.
    const Case cases[] = {{{0, 5, 0, 0}, "imageWidth is 0"},
                          {{5, 0, 0, 1}, "imageHeight is 0"},
                          {{5, 5, 0, 0}, "blockWidth is 0"},
                          {{5, 5, 1, 0}, "blockHeight is 0"},
                          {{0x10000u, 0x10000u, 1, 1}, "exceed 32 bits"}};
    for (const Case& item : cases) {
        // Each case has its own setup and so its own log; otherwise the "imageWidth is 0" of the
        // first case would break the absence check of the later ones.
        PictureSetup setup;
        Diffmap* diffmap = new Diffmap();
        // A valid layout comes first, so that the zeros checked below prove that the refused init
        // cleared it.
        ASSERT_TRUE(diffmap->init(64, 64, 32, 32, 1));
        EXPECT_FALSE(diffmap->init(item.m_sizes[0], item.m_sizes[1], item.m_sizes[2], item.m_sizes[3], 1));
        const std::string log = setup.logText();
        EXPECT_NE(std::string::npos, log.find(item.m_message)) << item.m_message;
        // Compares pointers, which works because item refers to an element of cases: only the
        // first case sees its own message pointer. It must not mention blockWidth, its second
        // zero, and the other cases must not mention imageWidth.
        EXPECT_EQ(std::string::npos, log.find(item.m_message == cases[0].m_message ? "blockWidth" : "imageWidth"));
        EXPECT_EQ(0u, diffmap->getImageWidth());
        EXPECT_EQ(0u, diffmap->getBlockWidth());
        EXPECT_EQ(0u, diffmap->getHBlocks());
        EXPECT_EQ(nullptr, diffmap->getData());
        diffmap->release();
    }
}

TEST(Diffmap, NewDiffmapIsEmpty)
{
    PictureSetup setup;
    Diffmap* diffmap = new Diffmap();
    EXPECT_TRUE(diffmap->isEmpty());
    EXPECT_EQ(0u, diffmap->getNumOfSetBlocks());
    EXPECT_EQ(nullptr, diffmap->getData());
    EXPECT_EQ(0u, diffmap->getDataSize());
    // There are no blocks and the data is null, so filling has to be a harmless no-op.
    diffmap->clearWithValue(1);
    Array<Rect<int>> rects;
    diffmap->extractRects(rects, 0);
    EXPECT_EQ(0u, rects.m_size);
    diffmap->printToLog(LOG_LEVEL_INFO, 0);
    EXPECT_NE(std::string::npos,
              setup.logText().find("Diffmap {imageWidth:0, imageHeight:0, hBlocks:0, vBlocks:0, blockWidth:0, "
                                   "blockHeight:0}:\n"));
    diffmap->release();
}

TEST(Diffmap, ChangeSize)
{
    PictureSetup setup;
    Diffmap* diffmap = new Diffmap();
    // The block size comes from init, so a resize before it has no grid to work out.
    EXPECT_FALSE(diffmap->changeSize(64, 64));
    EXPECT_NE(std::string::npos, setup.logText().find("Block size is 0. Probably diffmap is not initialized yet"));

    ASSERT_TRUE(diffmap->init(100, 50, 32, 32, 0));
    // Different digits show which old block ends up at which place.
    setDiffmapRows(diffmap, {"1203", "4567"});
    // 160 x 32 pixels give 5 columns and 1 row: blocks keep their column and row, the new column
    // starts at 0 and the second row is dropped.
    ASSERT_TRUE(diffmap->changeSize(160, 32));
    EXPECT_EQ(160u, diffmap->getImageWidth());
    EXPECT_EQ(32u, diffmap->getImageHeight());
    EXPECT_EQ(Rows({"12030"}), diffmapRows(diffmap));
    // 40 x 70 pixels give 2 columns and 3 rows. The second row reads "00" and not "45", so blocks
    // dropped by the previous resize do not come back.
    ASSERT_TRUE(diffmap->changeSize(40, 70));
    EXPECT_EQ(Rows({"12", "00", "00"}), diffmapRows(diffmap));

    // Sizes of 0 and grids beyond 32 bits change nothing.
    for (uint32_t size : {0u, 0x7FFFFFFFu}) {
        // The first pass has only its width at 0. The second asks for 0x7FFFFFFF pixels each way,
        // which is 2^26 x 2^26 blocks.
        EXPECT_FALSE(diffmap->changeSize(size, size == 0 ? 5 : size)) << size;
        EXPECT_EQ(40u, diffmap->getImageWidth());
        EXPECT_EQ(Rows({"12", "00", "00"}), diffmapRows(diffmap));
    }
    diffmap->release();
}

TEST(Diffmap, CreatedByInterfaceAndCopies)
{
    PictureSetup setup;
    IDiffmap* created = vek_createObject<IDiffmap>();
    ASSERT_NE(nullptr, created);

    ASSERT_TRUE(created->init(96, 64, 32, 32, 0));
    setDiffmapRows(created, {"101", "001"});
    // Changes the storage mode while blocks are set; the clone is made afterwards, so its rows
    // also show that the blocks survived the change.
    created->setDataStorageMode(ARRAY_STORAGE_GROW_ONLY, 64);
    IDiffmap* clone = dynamic_cast<IDiffmap*>(created->clone());
    ASSERT_NE(nullptr, clone);
    // Clearing the original shows that the clone has blocks of its own.
    created->clearWithValue(0);
    EXPECT_EQ(Rows({"101", "001"}), diffmapRows(clone));
    EXPECT_EQ(32u, clone->getBlockHeight());

    IObject* byName = vek_createObjectFromName(String("Diffmap"));
    ASSERT_NE(nullptr, byName);
    // The target was never laid out, so copy has to bring the sizes along with the blocks.
    byName->copy(clone);
    EXPECT_EQ(Rows({"101", "001"}), diffmapRows(dynamic_cast<IDiffmap*>(byName)));
    byName->release();
    clone->release();
    created->release();
}

TEST(Diffmap, EveryEncodingKeepsTheBlocks)
{
    PictureSetup setup;
    for (const char* format : {"raw", "vbf", "xml", "json"}) {
        Diffmap* diffmap = new Diffmap();
        ASSERT_TRUE(diffmap->init(100, 50, 32, 32, 0));
        // The 9 and the 2 show that whole block values are stored, not just set or clear.
        setDiffmapRows(diffmap, {"1009", "0120"});
        Array<unsigned char> data;
        ASSERT_EQ(1, vek_saveToData(diffmap, data, String(format), 0, String("/tmp/"))) << format;
        diffmap->release();
        IObject* loaded = vek_loadFromData(data, String(format), String("/tmp/"));
        // The load call names no class, so the class has to come from the data. The cast gives
        // null both for a failed load and for an object of another class, and one check covers
        // both.
        IDiffmap* read = dynamic_cast<IDiffmap*>(loaded);
        ASSERT_NE(nullptr, read) << format;
        EXPECT_EQ(100u, read->getImageWidth()) << format;
        EXPECT_EQ(50u, read->getImageHeight()) << format;
        EXPECT_EQ(32u, read->getBlockWidth()) << format;
        EXPECT_EQ(Rows({"1009", "0120"}), diffmapRows(read)) << format;
        loaded->release();
    }
    // An empty diffmap reads back empty.
    Diffmap* empty = new Diffmap();
    Array<unsigned char> data;
    ASSERT_EQ(1, vek_saveToData(empty, data, String("raw"), 0, String("/tmp/")));
    empty->release();
    IObject* loaded = vek_loadFromData(data, String("raw"), String("/tmp/"));
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(0u, dynamic_cast<IDiffmap*>(loaded)->getDataSize());
    loaded->release();
}

namespace {

// Builds an object that saves under the Diffmap name and GUID with whatever sizes it is given, so
// that loading its bytes runs the diffmap's reader on layouts init would refuse. p_sizes needs six
// values in the order of s_names, because they are indexed without a check. Every data byte is 1,
// so an accepted diffmap has p_bytes set blocks.
StoredFields* storedDiffmap(const std::vector<uint32_t>& p_sizes, uint32_t p_bytes)
{
    static const char* const s_names[6] = {"imageWidth", "imageHeight", "hBlocks", "vBlocks", "blockWidth",
                                           "blockHeight"};
    std::vector<StoredField> fields;
    for (size_t index = 0; index < 6; ++index) {
        fields.push_back({s_names[index], false, p_sizes[index]});
    }
    return new StoredFields("Diffmap", VEK_DIFFMAP_CLASS_GUID, fields, std::vector<uint8_t>(p_bytes, 1));
}

}  // namespace

// Image size, block size, block counts and data size must agree.
TEST(Diffmap, ReadRefusesDisagreeingSizes)
{
    PictureSetup setup;
    struct Case {
        std::vector<uint32_t> m_sizes;
        uint32_t m_bytes;
        bool_t m_accepted;
    };
    // Each refused case breaks one relation. 5 x 2 blocks match their 10 bytes, but 100 pixels in
    // blocks of 32 give 4 columns. In the last case 0xFFFFFFFF * 0xFFFFFFFF wraps to 1 in 32 bits,
    // which would match the single byte, so the product has to be taken in a wider type.
    const Case cases[] = {
        {{100, 50, 4, 2, 32, 32}, 8, 1},
        {{0, 0, 0, 0, 0, 0}, 0, 1},
        {{100, 50, 4, 2, 32, 32}, 7, 0},
        {{100, 50, 5, 2, 32, 32}, 10, 0},
        {{100, 50, 4, 3, 32, 32}, 12, 0},
        {{100, 50, 4, 2, 0, 32}, 8, 0},
        {{0, 50, 4, 2, 32, 32}, 8, 0},
        {{0, 0, 0, 0, 0, 0}, 3, 0},
        {{0, 0, 2, 2, 0, 0}, 4, 0},
        {{0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 1, 1}, 1, 0},
    };
    for (const char* encoding : {"raw", "vbf"}) {
        for (const Case& item : cases) {
            StoredFields* stored = storedDiffmap(item.m_sizes, item.m_bytes);
            Array<unsigned char> data;
            // Saving succeeds even for sizes that disagree; the refusal belongs to the load.
            ASSERT_EQ(1, vek_saveToData(stored, data, String(encoding), 0, String("/tmp/")));
            stored->release();
            IObject* loaded = vek_loadFromData(data, String(encoding), String("/tmp/"));
            // A refused read returns null rather than a partly filled object.
            EXPECT_EQ(item.m_accepted, loaded != nullptr)
                << encoding << " " << item.m_sizes[2] << "x" << item.m_sizes[3] << " " << item.m_bytes;
            if (loaded != nullptr) {
                EXPECT_EQ(item.m_bytes, dynamic_cast<IDiffmap*>(loaded)->getNumOfSetBlocks());
                loaded->release();
            }
        }
    }
    EXPECT_NE(std::string::npos, setup.logText().find("Unable to read diffmap"));
}

}  // namespace test_diffmap
