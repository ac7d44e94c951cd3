// Images through the four encodings with every kind of data format info,
// the packed layouts, the text form of the scalars, and fields missing.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "test_image_serialization_support.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/picture/vek_i_diffmap.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/serialization/vek_test_value_member.h"
#include "vek_picture/image/vek_test_picture_setup.h"

namespace test_image_serialization {

using namespace vek;
using namespace vek_test;

// Builds images with known pixels, saves them, loads them back and compares size, format, pixels
// and attached data format infos with the original. A parameterised fixture covers the broad round
// trip, while the separate tests pin down details such as byte counts, padding, log messages and
// text output. Two routes lead into the reader: reload sends a live image through the writer
// first, and loadStoredImage feeds hand-filled fields, so a test can present data the writer would
// not produce. Each test constructs a PictureSetup before it creates objects, and releases the
// images it made or loaded at the end.
enum InfoKind { kNone, kLz4, kZip, kQoi, kQoix, kPng };

// The enum value indexes the name table directly, so the strings must stay in the order of
// InfoKind; kZip is 2 and gives "zip". The same string serves as the name for the codec lookup and
// as the expected format name after loading.
const char* infoName(InfoKind p_kind)
{
    static const char* const s_names[] = {"none", "lz4", "zip", "qoi", "qoix", "png"};
    return s_names[p_kind];
}

// Turns a table entry into a new info object, or null for kNone. The two compression kinds share
// one factory, and the default branch sends the three image file kinds to the native one, so a new
// compression kind needs its own case label here.
IDataFormatInfo* newInfo(InfoKind p_kind)
{
    switch (p_kind) {
        case kNone:
            return nullptr;
        case kLz4:
        case kZip:
            return newCompressionInfo(infoName(p_kind));
        default:
            return newNativeInfo(infoName(p_kind));
    }
}

// One row of the round trip table: the image to build and the info to attach to its colour and
// alpha data. m_name ends up in the generated test name, so it has to be unique and limited to
// letters, digits and underscores.
struct RoundTripCase {
    const char* m_name;
    PixelFormatEnum m_format;
    uint32_t m_width;
    uint32_t m_height;
    InfoKind m_color;
    InfoKind m_alpha;
};

// The first six rows vary only the colour info, from none to each kind. The alpha_ rows all use
// RGBA_32, which has a fourth channel to split off, and pair an alpha info with compressed or
// plain colour data. A width of 5 gives 20-byte rows in a 32-byte pitch, so padding is present as
// well.
const RoundTripCase kRoundTrips[] = {
    {"packed", VEK_PIXEL_FORMAT_RGBA_32, 5, 3, kNone, kNone},
    {"lz4", VEK_PIXEL_FORMAT_RGB_24, 7, 4, kLz4, kNone},
    {"zip", VEK_PIXEL_FORMAT_RGBA_32, 5, 3, kZip, kNone},
    {"qoi", VEK_PIXEL_FORMAT_RGBA_32, 6, 5, kQoi, kNone},
    {"qoix", VEK_PIXEL_FORMAT_LUMINANCE_16_BE, 6, 5, kQoix, kNone},
    {"png", VEK_PIXEL_FORMAT_RGBA_32, 6, 5, kPng, kNone},
    {"alpha_lz4", VEK_PIXEL_FORMAT_RGBA_32, 5, 3, kZip, kLz4},
    {"alpha_zip", VEK_PIXEL_FORMAT_RGBA_32, 9, 2, kNone, kZip},
    {"alpha_png", VEK_PIXEL_FORMAT_RGBA_32, 5, 3, kLz4, kPng},
    {"alpha_qoix", VEK_PIXEL_FORMAT_RGBA_32, 5, 3, kLz4, kQoix},
    {"alpha_qoi", VEK_PIXEL_FORMAT_RGBA_32, 5, 3, kLz4, kQoi},
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the same
// namespace as RoundTripCase. With it, a failing parameter is printed by its name rather than as
// raw bytes.
void PrintTo(const RoundTripCase& p_case, std::ostream* p_stream)
{
    *p_stream << p_case.m_name;
}

// The parameter pairs an encoding name with a table row. The encoding is a std::string rather than
// a char pointer, which lets the name generator below join it with +.
class ImageRoundTrip : public ::testing::TestWithParam<std::tuple<std::string, RoundTripCase>> {};

// Size, format, colour space, pixels and both infos come back.
TEST_P(ImageRoundTrip, KeepsTheImage)
{
    PictureSetup setup;
    const std::string encoding = std::get<0>(GetParam());
    const RoundTripCase& item = std::get<1>(GetParam());
    for (InfoKind kind : {item.m_color, item.m_alpha}) {
        // The comparison relies on the enum order: kQoi, kQoix and kPng come last and need an
        // image codec, while the kinds before them do not. The skip returns from the test before
        // any image is created, so nothing has to be released.
        if (kind >= kQoi && !hasImageCodec(infoName(kind))) {
            GTEST_SKIP() << "needs the image loaders";
        }
    }
    IImage* image = newPatternImage(item.m_width, item.m_height, item.m_format, 11);
    // The info may be null here, since newInfo returns null for kNone. The test keeps no pointer
    // to it and does not release it.
    giveColorInfo(image, newInfo(item.m_color));
    giveAlphaInfo(image, newInfo(item.m_alpha));
    IObject* loaded = reload(image, encoding);
    ASSERT_NE(nullptr, loaded) << setup.logText();
    IImage* read = dynamic_cast<IImage*>(loaded);
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(item.m_width, read->getWidth());
    EXPECT_EQ(item.m_height, read->getHeight());
    EXPECT_EQ(item.m_format, read->getFormat());
    EXPECT_EQ(VEK_COLOR_SPACE_RGB, read->getColorSpace());
    // Compares row contents, not raw buffers. In the alpha_ cases this also shows that channel 3
    // was merged back, because the alpha values are part of each RGBA row.
    EXPECT_EQ(pixelRows(image), pixelRows(read));
    // Pairs each loaded info with the kind that was attached, so one loop checks both. An absent
    // info must come back as null, not as an empty object.
    const std::pair<IDataFormatInfo*, InfoKind> infos[] = {{read->getColorDataFormatInfo(0), item.m_color},
                                                           {read->getAlphaDataFormatInfo(0), item.m_alpha}};
    for (const auto& [info, kind] : infos) {
        if (kind == kNone) {
            EXPECT_EQ(nullptr, info);
        } else {
            ASSERT_NE(nullptr, info);
            EXPECT_EQ(std::string(infoName(kind)), info->getFormatName().getData());
        }
    }
    loaded->release();
    image->release();
}

// Four encodings times eleven rows give 44 tests. The generator joins both parts with an
// underscore, so "raw" and "packed" become raw_packed.
INSTANTIATE_TEST_SUITE_P(EncodingsAndInfos, ImageRoundTrip,
                         ::testing::Combine(::testing::Values("raw", "vbf", "xml", "json"),
                                            ::testing::ValuesIn(kRoundTrips)),
                         [](const ::testing::TestParamInfo<ImageRoundTrip::ParamType>& p_info) {
                             return std::get<0>(p_info.param) + "_" + std::get<1>(p_info.param).m_name;
                         });

// "data" holds each plane's rows without the pitch surplus; reading lays the
// rows out with the default pitch again and zero beyond each row.
TEST(ImageSerialization, PackedLayouts)
{
    PictureSetup setup;
    // m_packedBytes is the number of bytes expected in the stored "data" array, and m_pitch the
    // row stride expected after loading.
    struct Case {
        PixelFormatEnum m_format;
        uint32_t m_width;
        uint32_t m_height;
        size_t m_packedBytes;
        uint32_t m_pitch;
    };
    // RGB_24 at 3x2 has 9-byte rows, so 18 bytes are stored although the pitch is 16. I420 at 4x4
    // stores 16 luma bytes and two 2x2 chroma planes, 24 in all. RGBA_32 at 5x3 stores 3 rows of
    // 20 bytes, 60 in all. The 0x0 image checks that an empty one loads too, with a pitch of 1.
    const Case cases[] = {
        {VEK_PIXEL_FORMAT_RGB_24, 3, 2, 18, 16},
        {VEK_PIXEL_FORMAT_YUV_I420, 4, 4, 24, 16},
        // Every pixel of a sub-byte row is kept: 12 one-bit pixels take 2 bytes.
        {VEK_PIXEL_FORMAT_LUMINANCE_1, 12, 3, 6, 16},
        {VEK_PIXEL_FORMAT_LUMINANCE_8, 0, 0, 0, 1},
        {VEK_PIXEL_FORMAT_RGBA_32, 5, 3, 60, 32},
    };
    for (const Case& item : cases) {
        IImage* image = newPatternImage(item.m_width, item.m_height, item.m_format, 3);
        const std::string json = savedText(image, "json");
        // The JSON form lists the data as array elements, one per byte, so the element count is
        // the packed byte count. The image has no alpha info, hence the empty "alphaData" below.
        EXPECT_EQ(item.m_packedBytes, jsonArray(json, "data").size()) << item.m_format;
        EXPECT_EQ(0u, jsonArray(json, "alphaData").size());
        for (const char* encoding : kEncodings) {
            IObject* loaded = reload(image, encoding);
            IImage* read = dynamic_cast<IImage*>(loaded);
            ASSERT_NE(nullptr, read) << encoding << " " << item.m_format;
            EXPECT_EQ(item.m_width, read->getWidth());
            EXPECT_EQ(item.m_height, read->getHeight());
            EXPECT_EQ(item.m_pitch, read->getPitch());
            EXPECT_EQ(image->getDataSize(), read->getDataSize());
            EXPECT_EQ(pixelRows(image), pixelRows(read)) << encoding << " " << item.m_format;
            if (item.m_format == VEK_PIXEL_FORMAT_RGB_24) {
                // Each 9-byte row sits in a 16-byte pitch, which leaves 7 padding bytes. The first
                // row's padding is bytes 9 to 15; the second row starts at 16, so its padding is
                // bytes 25 to 31.
                const uint8_t* bytes = static_cast<const uint8_t*>(read->getData());
                EXPECT_EQ(std::vector<uint8_t>(7, 0), std::vector<uint8_t>(bytes + 9, bytes + 16));
                EXPECT_EQ(std::vector<uint8_t>(7, 0), std::vector<uint8_t>(bytes + 25, bytes + 32));
            }
            loaded->release();
        }
        image->release();
    }
}

// The writer sets "decompressSize" to the packed byte count, for the colour
// data and for the whole alpha image.
TEST(ImageSerialization, CompressionInfosCarryTheUnpackedSize)
{
    PictureSetup setup;
    IImage* image = newPatternImage(5, 3, VEK_PIXEL_FORMAT_RGBA_32);
    ICompressionInfo* color = newCompressionInfo("zip");
    ICompressionInfo* alpha = newCompressionInfo("lz4");
    giveColorInfo(image, color);
    giveAlphaInfo(image, alpha);
    IObject* loaded = reload(image, "vbf");
    ASSERT_NE(nullptr, loaded);
    // Writing changes the info objects attached to the source image, so the original pointers show
    // the sizes. Colour is 5 * 3 * 4 = 60 bytes without padding. Alpha is 3 rows of the 16-byte
    // pitch, 48 bytes, padding included.
    EXPECT_EQ(60u, color->getDecompressSize());
    EXPECT_EQ(48u, alpha->getDecompressSize());
    IImage* read = dynamic_cast<IImage*>(loaded);
    ICompressionInfo* readColor = dynamic_cast<ICompressionInfo*>(read->getColorDataFormatInfo(0));
    ASSERT_NE(nullptr, readColor);
    EXPECT_EQ(60u, readColor->getDecompressSize());
    loaded->release();
    image->release();
}

// The alpha channel travels in "alphaData" and replaces channel 3 on
// reading: compressed as an ALPHA_8 image's data, or as an image file made
// from a grey (LUMINANCE_8) or an alpha-only (ALPHA_8) image.
TEST(ImageSerialization, AlphaDataFillsChannelThree)
{
    PictureSetup setup;
    // None of these values equals 0x40, the byte that fills the stored colour data, so a channel 3
    // that was not replaced cannot pass the check.
    const uint8_t alphas[6] = {1, 2, 3, 250, 128, 77};
    // m_fileFormat is the format of the image the file is made from. VEK_PIXEL_FORMAT_NONE marks
    // the compressed case, which needs no image codec.
    struct Case {
        const char* m_info;
        PixelFormatEnum m_fileFormat;
    };
    const Case cases[] = {{"zip", VEK_PIXEL_FORMAT_NONE},
                          {"png", VEK_PIXEL_FORMAT_LUMINANCE_8},
                          {"qoi", VEK_PIXEL_FORMAT_LUMINANCE_8},
                          {"qoix", VEK_PIXEL_FORMAT_LUMINANCE_8},
                          {"png", VEK_PIXEL_FORMAT_ALPHA_8},
                          {"qoi", VEK_PIXEL_FORMAT_ALPHA_8},
                          {"qoix", VEK_PIXEL_FORMAT_ALPHA_8}};
    for (const Case& item : cases) {
        // GTEST_SKIP leaves the whole test, not just this case. The zip case is listed first, so
        // it is checked before a missing codec can end the run.
        if (item.m_fileFormat != VEK_PIXEL_FORMAT_NONE && !hasImageCodec(item.m_info)) {
            GTEST_SKIP() << "needs the image loaders";
        }
        // A one-byte image of pitch 16 holding the alpha values.
        IImage* alphaImage = newPatternImage(3, 2, item.m_fileFormat == VEK_PIXEL_FORMAT_NONE
                                                       ? VEK_PIXEL_FORMAT_ALPHA_8
                                                       : item.m_fileFormat);
        // The buffer is cleared first so that the padding is zero as well; the compressed case
        // packs the whole buffer. The second row of three values goes to offset 16 because of the
        // pitch.
        uint8_t* bytes = static_cast<uint8_t*>(const_cast<void*>(alphaImage->getData()));
        std::memset(bytes, 0, alphaImage->getDataSize());
        std::memcpy(bytes, alphas, 3);
        std::memcpy(bytes + 16, alphas + 3, 3);
        std::vector<uint8_t> stored;
        IDataFormatInfo* info = nullptr;
        if (item.m_fileFormat == VEK_PIXEL_FORMAT_NONE) {
            Array<unsigned char> compressed;
            // The returned count, not the array's size, tells how many bytes were produced. The
            // input is 32 bytes, two rows of 16 with their padding, and the same number must go
            // into the info's decompress size.
            const size_t count = vek_compressData(String(item.m_info), bytes, 32, compressed, 1);
            ASSERT_NE(0u, count);
            stored.assign(compressed.m_data, compressed.m_data + count);
            ICompressionInfo* compression = newCompressionInfo(item.m_info);
            compression->setDecompressSize(32);
            info = compression;
        } else {
            Array<unsigned char> file;
            ASSERT_EQ(1, vek_exportToData(IImage::getClassGUIDStatic(), alphaImage, file, String(item.m_info),
                                          nullptr));
            stored.assign(file.m_data, file.m_data + file.m_size);
            info = newNativeInfo(item.m_info);
        }
        alphaImage->release();
        // The PNG saver turns an alpha-only image into grey without its values.
        const bool lost = item.m_fileFormat == VEK_PIXEL_FORMAT_ALPHA_8 && std::string(item.m_info) == "png";
        for (const char* encoding : {"raw", "vbf"}) {
            // Hand-filled fields stand for what a stream would contain. In each pair the first
            // value tells whether the field is present and the second is its value. The object is
            // handed to loadStoredImage, and the test neither uses nor deletes it afterwards.
            StoredImageFields* fields = new StoredImageFields();
            fields->m_width = {true, 3};
            fields->m_height = {true, 2};
            fields->m_format = {true, VEK_PIXEL_FORMAT_RGBA_32};
            fields->m_data.assign(24, 0x40);
            fields->m_alphaData = stored;
            // The same info serves both encodings, so each fields object gets a reference of its
            // own. The test's own reference lasts until the release after the loop.
            info->addRef();
            fields->m_alphaInfo = info;
            IImage* read = loadStoredImage(fields, encoding);
            ASSERT_NE(nullptr, read) << item.m_info << " " << encoding << setup.logText();
            const std::vector<uint8_t> rows = pixelRows(read);
            ASSERT_EQ(24u, rows.size());
            // Pixels take four bytes, with colour at offset 0 and alpha at offset 3. Pixel 4, for
            // example, has its alpha in byte 19, which must be 128.
            for (size_t pixel = 0; pixel < 6 && !lost; ++pixel) {
                EXPECT_EQ(0x40, rows[pixel * 4]);
                EXPECT_EQ(alphas[pixel], rows[pixel * 4 + 3]) << item.m_info << " " << pixel;
            }
            read->release();
        }
        info->release();
    }
}

// A "decompressSize" other than what "data" unpacks to fails the read.
TEST(ImageSerialization, WrongDecompressSizeFails)
{
    PictureSetup setup;
    // 60 bytes is the packed size of a 5x3 RGBA_32 image, so the unmodified compressed data with a
    // size of 60 would match. Each case below departs from that in one respect.
    std::vector<uint8_t> packed(60);
    for (size_t index = 0; index < packed.size(); ++index) {
        packed[index] = static_cast<uint8_t>(index * 5);
    }
    Array<unsigned char> compressed;
    const size_t count = vek_compressData(String("zip"), packed.data(), packed.size(), compressed, 1);
    ASSERT_NE(0u, count);
    const std::vector<uint8_t> good(compressed.m_data, compressed.m_data + count);
    struct Case {
        uint64_t m_decompressSize;
        std::vector<uint8_t> m_data;
    };
    // The first two cases give a size one below and one above the real 60 with intact data. The
    // others give the right size but data that is cut by three bytes, replaced by a constant byte
    // at the same length, or empty.
    const Case cases[] = {{59, good},
                          {61, good},
                          {60, std::vector<uint8_t>(good.begin(), good.end() - 3)},
                          {60, std::vector<uint8_t>(count, 0xA5)},
                          {60, {}}};
    for (const char* encoding : {"raw", "vbf"}) {
        for (const Case& item : cases) {
            StoredImageFields* fields = new StoredImageFields();
            fields->m_width = {true, 5};
            fields->m_height = {true, 3};
            fields->m_format = {true, VEK_PIXEL_FORMAT_RGBA_32};
            ICompressionInfo* info = newCompressionInfo("zip");
            info->setDecompressSize(item.m_decompressSize);
            fields->m_colorInfo = info;
            fields->m_data = item.m_data;
            IImage* read = loadStoredImage(fields, encoding);
            EXPECT_EQ(nullptr, read) << encoding << " " << item.m_decompressSize << " " << item.m_data.size();
            // EXPECT_EQ does not stop the test, so an image that was loaded against expectation
            // still has to be released.
            if (read != nullptr) {
                read->release();
            }
        }
        EXPECT_NE(std::string::npos, setup.logText().find("Unable to decompress image data with zip"));
    }
}

// Text encodings hold the scalars once, as attributes, format and colour
// space by name.
TEST(ImageSerialization, TextScalarsAreNamedAttributes)
{
    PictureSetup setup;
    IImage* image = vek_createObject<IImage>();
    image->init(3, 2, 0, VEK_PIXEL_FORMAT_BGRA_32, VEK_COLOR_SPACE_BT_709_FR, VEK_PIXEL_FORMAT_NONE, 0);
    giveColorInfo(image, newCompressionInfo("lz4"));
    const std::string xml = savedText(image, "xml");
    const size_t tag = xml.find("<fileObject ");
    ASSERT_NE(std::string::npos, tag) << xml;
    // Cuts out the opening tag up to its closing bracket, so the checks below look only at
    // attributes. The searches that start after it show that the width is not repeated in the
    // body, while the info is stored there as content.
    const std::string attributes = xml.substr(tag, xml.find('>', tag) - tag);
    for (const char* attribute :
         {"width=\"3\"", "height=\"2\"", "format=\"BGRA_32\"", "colorSpace=\"BT_709_FR\""}) {
        EXPECT_NE(std::string::npos, attributes.find(attribute)) << attributes;
    }
    EXPECT_EQ(std::string::npos, xml.find("width", tag + attributes.size()));
    EXPECT_NE(std::string::npos, xml.find("colorDataFormatInfo", tag + attributes.size()));
    const std::string json = savedText(image, "json");
    EXPECT_NE(std::string::npos, json.find("\"format\":\"BGRA_32\", \"colorSpace\":\"BT_709_FR\"")) << json;
    // The first and the last position of the key agree, so it does not occur a second time.
    EXPECT_EQ(json.find("\"width\""), json.rfind("\"width\""));
    for (const char* encoding : kEncodings) {
        IObject* loaded = reload(image, encoding);
        IImage* read = dynamic_cast<IImage*>(loaded);
        ASSERT_NE(nullptr, read) << encoding;
        EXPECT_EQ(VEK_PIXEL_FORMAT_BGRA_32, read->getFormat());
        EXPECT_EQ(VEK_COLOR_SPACE_BT_709_FR, read->getColorSpace());
        loaded->release();
    }
    image->release();
}

// An indexed image keeps its palette, entries included.
TEST(ImageSerialization, PaletteTravelsWithTheImage)
{
    PictureSetup setup;
    IImage* image = vek_createObject<IImage>();
    // Four palette entries of three bytes each give the 12 bytes checked below.
    image->init(5, 2, 0, VEK_PIXEL_FORMAT_INDEX_8, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_RGB_24, 4);
    ASSERT_NE(nullptr, image->getPalette());
    ASSERT_EQ(12u, image->getPalette()->getDataSize());
    for (size_t index = 0; index < 12; ++index) {
        image->getPalette()->getData()[index] = static_cast<uint8_t>(100 + index);
    }
    uint8_t* bytes = static_cast<uint8_t*>(const_cast<void*>(image->getData()));
    for (size_t index = 0; index < image->getDataSize(); ++index) {
        // Indices stay in the range 0 to 3, so each one refers to an existing palette entry.
        bytes[index] = static_cast<uint8_t>(index % 4);
    }
    for (const char* encoding : kEncodings) {
        IObject* loaded = reload(image, encoding);
        IImage* read = dynamic_cast<IImage*>(loaded);
        ASSERT_NE(nullptr, read) << encoding;
        EXPECT_EQ(pixelRows(image), pixelRows(read));
        IPalette* palette = read->getPalette();
        ASSERT_NE(nullptr, palette) << encoding;
        EXPECT_EQ(4u, palette->getNumOfIndices());
        EXPECT_EQ(VEK_PIXEL_FORMAT_RGB_24, palette->getFormat());
        ASSERT_EQ(12u, palette->getDataSize());
        // The last palette byte was written as 100 + 11, so finding 111 shows that the contents
        // arrived to the end, not just the size.
        EXPECT_EQ(111, palette->getData()[11]);
        loaded->release();
    }
    image->release();
}

// Without "format" the read fails; without "colorSpace" it is NONE.
TEST(ImageSerialization, MissingFormatOrColorSpace)
{
    PictureSetup setup;
    StoredImageFields* withoutFormat = new StoredImageFields();
    withoutFormat->m_width = {true, 2};
    withoutFormat->m_height = {true, 2};
    // The false flag leaves the field out of the stored data; the value beside it does not matter.
    withoutFormat->m_format = {false, 0};
    withoutFormat->m_data.assign(4, 9);
    EXPECT_EQ(nullptr, loadStoredImage(withoutFormat, "vbf"));
    EXPECT_NE(std::string::npos, setup.logText().find("Unable to deserialize: format has invalid descriptor"));

    StoredImageFields* withoutColorSpace = new StoredImageFields();
    withoutColorSpace->m_width = {true, 2};
    withoutColorSpace->m_height = {true, 2};
    withoutColorSpace->m_colorSpace = {false, 0};
    withoutColorSpace->m_data.assign(4, 9);
    IImage* read = loadStoredImage(withoutColorSpace, "vbf");
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(VEK_COLOR_SPACE_NONE, read->getColorSpace());
    // Four bytes fill a 2x2 image, so the format that the fields hold by default takes one byte
    // per pixel. The missing colour space must not disturb the pixels.
    EXPECT_EQ(std::vector<uint8_t>(4, 9), pixelRows(read));
    read->release();
}

// A member holding a diffmap: written with its class, read back, and a
// null one reported as not present.
struct DiffmapHolder {
    static const String& getClassNameStatic()
    {
        static const String s_name("DiffmapHolder");
        return s_name;
    }
    // Called in two roles: with p_header set it describes the member, otherwise it writes the
    // member's content. Both branches and readSerialized must use the same field name, or the
    // parts no longer match.
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) const
    {
        if (p_header) {
            return p_serializer->writeHeaderSingleObject<IDiffmap>(String("diffmap"), m_diffmap, p_hasObjectMembers);
        }
        return p_serializer->writeSingleObject<IDiffmap>(String("diffmap"), m_diffmap);
    }
    // The result tells whether reading worked, while m_exists tells whether an object was stored.
    // A null member therefore still reads with success and leaves m_exists at 0.
    bool_t readSerialized(IDeserializer* p_deserializer)
    {
        return p_deserializer->readSingleObject<IDiffmap>(String("diffmap"), m_exists, &m_diffmap, String());
    }
    IDiffmap* m_diffmap = nullptr;
    bool_t m_exists = 0;
};

TEST(ImageSerialization, DiffmapObjectField)
{
    PictureSetup setup;
    for (const char* encoding : kEncodings) {
        DiffmapHolder written;
        written.m_diffmap = vek_createObject<IDiffmap>();
        // Blocks of 16x16 over 40x30 pixels are rounded up to 3 across and 2 down, which gives 6
        // bytes, one per block.
        ASSERT_EQ(1, written.m_diffmap->init(40, 30, 16, 16, 0));
        ASSERT_EQ(6u, written.m_diffmap->getDataSize());
        // Marks a single block away from the start, so the loaded map must show the right position
        // as well as a count of one.
        written.m_diffmap->getData()[4] = 1;
        DiffmapHolder read;
        ASSERT_EQ(1, vek_test::read(encoding, vek_test::write(encoding, written), read)) << encoding;
        EXPECT_EQ(1, read.m_exists);
        ASSERT_NE(nullptr, read.m_diffmap);
        EXPECT_EQ(40u, read.m_diffmap->getImageWidth());
        EXPECT_EQ(3u, read.m_diffmap->getHBlocks());
        ASSERT_EQ(6u, read.m_diffmap->getDataSize());
        EXPECT_EQ(1, read.m_diffmap->getData()[4]);
        EXPECT_EQ(1u, read.m_diffmap->getNumOfSetBlocks());
        read.m_diffmap->release();
        written.m_diffmap->release();

        // The second half sends a holder whose diffmap is null through the same path. The read
        // must succeed and leave the pointer null, so there is nothing to release.
        DiffmapHolder empty;
        DiffmapHolder readEmpty;
        ASSERT_EQ(1, vek_test::read(encoding, vek_test::write(encoding, empty), readEmpty)) << encoding;
        EXPECT_EQ(0, readEmpty.m_exists);
        EXPECT_EQ(nullptr, readEmpty.m_diffmap);
    }
}

}  // namespace test_image_serialization
