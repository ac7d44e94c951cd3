// The palette object: defaults, sizing, identity, copies, the four
// encodings, and reads whose count, format and data disagree.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "vek_common/containers/vek_array.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/guids/vek_class_guids_picture.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/text/vek_string.h"
#include "vek_picture/palette/vek_palette.h"
#include "vek_picture/image/vek_test_picture_setup.h"
#include "vek_picture/palette/vek_test_stored_fields.h"

namespace test_palette {

using namespace vek;
using namespace vek_test;

TEST(Palette, DefaultsAndSizing)
{
    PictureSetup setup;
    Palette* palette = new Palette();
    EXPECT_EQ(0u, palette->getNumOfIndices());
    EXPECT_EQ(VEK_PIXEL_FORMAT_ABGR_32, palette->getFormat());
    EXPECT_EQ(0u, palette->getDataSize());
    EXPECT_EQ(nullptr, palette->getData());

    palette->init(256, VEK_PIXEL_FORMAT_ABGR_32);
    EXPECT_EQ(1024u, palette->getDataSize());
    // Only the first 64 bytes are filled, as 16 entries of 4 bytes are what the shrink below
    // keeps. Byte 63 is then the last one left and must still hold 63.
    for (size_t index = 0; index < 64; ++index) {
        palette->getData()[index] = static_cast<uint8_t>(index);
    }
    palette->changeSize(16);
    EXPECT_EQ(16u, palette->getNumOfIndices());
    ASSERT_EQ(64u, palette->getDataSize());
    EXPECT_EQ(63, palette->getData()[63]);

    // A format without a descriptor, or a size beyond 32 bits, changes nothing.
    palette->init(4, VEK_PIXEL_FORMAT_NONE);
    // 0x10000000 entries of 16 bytes make 0x100000000 bytes, one more than 32 bits can hold. A
    // product cut to 32 bits would be 0 and look harmless.
    palette->init(0x10000000u, VEK_PIXEL_FORMAT_RGBA_128_LE_FLOAT);
    EXPECT_EQ(16u, palette->getNumOfIndices());
    EXPECT_EQ(VEK_PIXEL_FORMAT_ABGR_32, palette->getFormat());
    EXPECT_EQ(64u, palette->getDataSize());
    EXPECT_NE(std::string::npos, setup.logText().find("exceed 32 bits"));

    palette->init(3, VEK_PIXEL_FORMAT_RGB_565_16_LE);
    EXPECT_EQ(6u, palette->getDataSize());
    // Clearing goes back to the state of a new palette, format included: RGB_565_16_LE gives way
    // to ABGR_32.
    palette->clear();
    EXPECT_EQ(0u, palette->getNumOfIndices());
    EXPECT_EQ(VEK_PIXEL_FORMAT_ABGR_32, palette->getFormat());
    EXPECT_EQ(nullptr, palette->getData());
    palette->release();
}

TEST(Palette, CreatedByInterfaceAndCopies)
{
    PictureSetup setup;
    IPalette* created = vek_createObject<IPalette>();
    ASSERT_NE(nullptr, created);

    created->init(2, VEK_PIXEL_FORMAT_RGB_24);
    std::memcpy(created->getData(), "\1\2\3\4\5\6", 6);
    IPalette* clone = dynamic_cast<IPalette*>(created->clone());
    ASSERT_NE(nullptr, clone);
    // The source changes after the clone was taken, so a clone that shared the buffer would show 9
    // in its first byte.
    created->getData()[0] = 9;
    EXPECT_EQ(2u, clone->getNumOfIndices());
    EXPECT_EQ(VEK_PIXEL_FORMAT_RGB_24, clone->getFormat());
    EXPECT_EQ(0, std::memcmp(clone->getData(), "\1\2\3\4\5\6", 6));

    IObject* byName = vek_createObjectFromName(String("Palette"));
    ASSERT_NE(nullptr, byName);
    // The object made by name has had no init call, so count, format and bytes must all come from
    // the copy: 2 entries of 3 bytes give 6.
    byName->copy(clone);
    EXPECT_EQ(6u, dynamic_cast<IPalette*>(byName)->getDataSize());
    byName->release();
    clone->release();
    created->release();
}

TEST(Palette, EveryEncodingKeepsTheEntries)
{
    PictureSetup setup;
    for (const char* format : {"raw", "vbf", "xml", "json"}) {
        Palette* palette = new Palette();
        palette->init(3, VEK_PIXEL_FORMAT_RGB_24);
        for (size_t index = 0; index < 9; ++index) {
            // The values run from 200 to 208, different for every byte and above 127, so a
            // swapped, lost or sign-extended byte shows up.
            palette->getData()[index] = static_cast<uint8_t>(200 + index);
        }
        Array<unsigned char> data;
        ASSERT_EQ(1, vek_saveToData(palette, data, String(format), 0, String("/tmp/"))) << format;
        palette->release();
        // The XML text carries the format by its name, so a stored file does not depend on the
        // enum's number alone.
        if (std::string(format) == "xml") {
            const std::string text(reinterpret_cast<const char*>(data.m_data), data.m_size);
            EXPECT_NE(std::string::npos, text.find("RGB_24")) << text;
        }
        IObject* loaded = vek_loadFromData(data, String(format), String("/tmp/"));
        IPalette* read = dynamic_cast<IPalette*>(loaded);
        ASSERT_NE(nullptr, read) << format;
        EXPECT_EQ(3u, read->getNumOfIndices()) << format;
        EXPECT_EQ(VEK_PIXEL_FORMAT_RGB_24, read->getFormat()) << format;
        ASSERT_EQ(9u, read->getDataSize()) << format;
        EXPECT_EQ(208, read->getData()[8]) << format;
        loaded->release();
    }
}

namespace {

// Field names have to match those the palette reads. The format is signed but travels as uint32_t
// because StoredField has one value type; the true flag makes the writer cast it back to int32_t.
// All data bytes are 7, as only their number matters here.
StoredFields* storedPalette(uint32_t p_count, int32_t p_format, uint32_t p_bytes)
{
    return new StoredFields("Palette", VEK_PALETTE_CLASS_GUID,
                            {{"numOfIndices", false, p_count}, {"format", true, static_cast<uint32_t>(p_format)}},
                            std::vector<uint8_t>(p_bytes, 7));
}

}  // namespace

// The stored count, format and data size must agree.
TEST(Palette, ReadRefusesDisagreeingSizes)
{
    PictureSetup setup;
    struct Case {
        uint32_t m_count;
        int32_t m_format;
        uint32_t m_bytes;
        bool_t m_accepted;
    };
    // A palette is accepted when count times entry size equals the data size: 3 * 3 = 9 passes, 4
    // * 3 = 12 against 9 does not. Zero entries with zero bytes pass for RGB_24, but NONE and 9999
    // are refused because no entry size can be had from them. 0x80000000 entries of 3 bytes go
    // beyond 32 bits and must not be taken for an empty palette.
    const Case cases[] = {{3, VEK_PIXEL_FORMAT_RGB_24, 9, 1},         {4, VEK_PIXEL_FORMAT_RGB_24, 9, 0},
                          {3, VEK_PIXEL_FORMAT_RGBA_32, 9, 0},        {9, VEK_PIXEL_FORMAT_LUMINANCE_8, 9, 1},
                          {3, VEK_PIXEL_FORMAT_NONE, 0, 0},           {0, VEK_PIXEL_FORMAT_RGB_24, 0, 1},
                          {0x80000000u, VEK_PIXEL_FORMAT_RGB_24, 0, 0}, {2, 9999, 2, 0}};
    for (const char* encoding : {"raw", "vbf"}) {
        for (const Case& item : cases) {
            StoredFields* stored = storedPalette(item.m_count, item.m_format, item.m_bytes);
            Array<unsigned char> data;
            ASSERT_EQ(1, vek_saveToData(stored, data, String(encoding), 0, String("/tmp/")));
            stored->release();
            IObject* loaded = vek_loadFromData(data, String(encoding), String("/tmp/"));
            // A refusal gives no object at all, not a half-filled palette, so there is nothing to
            // release in that case.
            EXPECT_EQ(item.m_accepted, loaded != nullptr) << encoding << " " << item.m_count << " " << item.m_format;
            if (loaded != nullptr) {
                IPalette* read = dynamic_cast<IPalette*>(loaded);
                ASSERT_NE(nullptr, read);
                EXPECT_EQ(item.m_count, read->getNumOfIndices());
                EXPECT_EQ(item.m_bytes, read->getDataSize());
                loaded->release();
            }
        }
    }
}

TEST(Palette, RefusedReadSaysWhy)
{
    PictureSetup setup;
    // Five entries of 3 bytes need 15 bytes, yet 9 are stored. The message names all three values,
    // with the format as its number, 450 for RGB_24.
    StoredFields* stored = storedPalette(5, VEK_PIXEL_FORMAT_RGB_24, 9);
    Array<unsigned char> data;
    ASSERT_EQ(1, vek_saveToData(stored, data, String("raw"), 0, String("/tmp/")));
    stored->release();
    EXPECT_EQ(nullptr, vek_loadFromData(data, String("raw"), String("/tmp/")));
    EXPECT_NE(std::string::npos, setup.logText().find("5 entries of format:450 do not match 9 data bytes"));
}

}  // namespace test_palette
