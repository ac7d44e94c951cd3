// The picture table's entries: the colour spaces and planes models they
// refuse (with their log lines), the pixel sizes they pass on, and the
// table filled by the module's initialiser, reached through the common
// module's functions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/picture/vek_picture_functions.h"
#include "vek_picture/image/vek_test_picture_setup.h"
#include "vek_picture/yuv/vek_yuv_entries.h"

namespace test_yuv_entries {

using namespace vek;
using namespace vek_test;

namespace {

// Feeds 4 x 4 pictures to the two exported conversion functions and checks the returned flag, the
// output buffer and the text the call adds to the log. The helpers pass one buffer for the whole
// YUV picture, with null chroma pointers and zero strides, so the planes' places follow from the
// model and size. A test that looks at the log notes its length before a call and reads on from
// there, because the text keeps growing while the PictureSetup lives. The last test takes the same
// path through the common module's functions instead of calling the entries directly.
typedef std::vector<uint8_t> Bytes;

// The full signature is expected inside the warning, so a change to the entry's parameter list has
// to be repeated here. Both sides go through plainSignature before they are compared.
const char* const kRGBToYUVSignature =
    "bool_t vek::extern_convertRGBToYUV(uint32_t, uint32_t, const void*, uint32_t, uint32_t, bool_t, void*, void*, "
    "void*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, vek::PixelPlanesModelEnum, "
    "vek::ColorSpaceEnum)";
const char* const kYUVToRGBSignature =
    "bool_t vek::extern_convertYUVToRGB(uint32_t, uint32_t, const void*, const void*, const void*, uint32_t, "
    "uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, void*, uint32_t, uint32_t, bool_t, "
    "vek::PixelPlanesModelEnum, vek::ColorSpaceEnum)";

// The model and colour space come in as plain numbers so that a test can pass values without an
// enumerator, such as colour space 6. The zero byte-order flag means that a pixel's first byte is
// red.
bool_t toYUV(const Bytes& p_rgb, uint32_t p_bytesPerPixel, Bytes& p_yuv, uint32_t p_planesModel,
             uint32_t p_colorSpace)
{
    return extern_convertRGBToYUV(4, 4, p_rgb.data(), p_bytesPerPixel, 0, 0, p_yuv.data(), nullptr, nullptr, 0, 0, 0,
                                  0, 0, 0, static_cast<PixelPlanesModelEnum>(p_planesModel),
                                  static_cast<ColorSpaceEnum>(p_colorSpace));
}

// The picture is 4 x 4, so p_rgb needs 16 * p_bytesPerPixel bytes: 64 for 4-byte pixels, 48 for
// 3-byte ones.
bool_t toRGB(const Bytes& p_yuv, Bytes& p_rgb, uint32_t p_bytesPerPixel, uint32_t p_planesModel,
             uint32_t p_colorSpace)
{
    return extern_convertYUVToRGB(4, 4, p_yuv.data(), nullptr, nullptr, 0, 0, 0, 0, 0, 0, p_rgb.data(),
                                  p_bytesPerPixel, 0, 0, static_cast<PixelPlanesModelEnum>(p_planesModel),
                                  static_cast<ColorSpaceEnum>(p_colorSpace));
}

// The log's lines from p_from on.
std::string linesFrom(const PictureSetup& p_setup, size_t p_from)
{
    const std::string text = p_setup.logText();
    // substr throws when the start lies past the end, hence the test; a start equal to the size
    // gives an empty string either way.
    return p_from < text.size() ? text.substr(p_from) : std::string();
}

// A signature without namespace qualifiers and blanks before '*': gcc and
// clang spell the parameter types differently.
std::string plainSignature(std::string p_text)
{
    for (const std::string& drop : {std::string("vek::"), std::string(" *")}) {
        // The search resumes at the same position because the erase has moved the following text
        // there.
        for (size_t at = p_text.find(drop); at != std::string::npos; at = p_text.find(drop, at)) {
            // For " *" just the blank goes and the star stays, so "const void *" becomes "const
            // void*"; "vek::" is removed whole.
            p_text.erase(at, drop == " *" ? 1 : drop.size());
        }
    }
    return p_text;
}

}  // namespace

TEST(YuvEntries, RefusalsTouchNothing)
{
    PictureSetup setup;
    struct Case {
        uint32_t m_planesModel;
        uint32_t m_colorSpace;
        const char* m_line;
    };
    // The first three rows pair a refused colour space with a model that other tests convert, the
    // next three a refused model with a good colour space. The number in the message is the raw
    // value passed in.
    const Case cases[] = {
        {VEK_PIXEL_PLANES_MODEL_I420, VEK_COLOR_SPACE_NONE, "Color space:0 not supported"},
        {VEK_PIXEL_PLANES_MODEL_NV12, VEK_COLOR_SPACE_RGB, "Color space:1 not supported"},
        {VEK_PIXEL_PLANES_MODEL_I420, 6, "Color space:6 not supported"},
        {VEK_PIXEL_PLANES_MODEL_SINGLE, VEK_COLOR_SPACE_BT_601, "Planes model:1 not supported"},
        {VEK_PIXEL_PLANES_MODEL_I410, VEK_COLOR_SPACE_BT_709, "Planes model:6 not supported"},
        {VEK_PIXEL_PLANES_MODEL_I444, VEK_COLOR_SPACE_BT_709_FR, "Planes model:9 not supported"},
        // The colour space is checked first.
        {VEK_PIXEL_PLANES_MODEL_NONE, VEK_COLOR_SPACE_RGB, "Color space:1 not supported"},
    };
    for (const Case& item : cases) {
        // 64 bytes hold 16 pixels of 4 bytes. As a YUV buffer they hold just the luma of an
        // aligned 4 x 4 picture, which is enough here because a refused call writes nothing; a row
        // that converts needs 96 bytes.
        const Bytes rgb(64, 0x40);
        const Bytes yuvBefore(64, 0xEE);
        Bytes yuv = yuvBefore;
        size_t from = setup.logText().size();
        EXPECT_FALSE(toYUV(rgb, 4, yuv, item.m_planesModel, item.m_colorSpace)) << item.m_line;
        EXPECT_EQ(yuvBefore, yuv);
        std::string lines = linesFrom(setup, from);
        EXPECT_NE(std::string::npos, lines.find(std::string("WARN  picture ")));
        EXPECT_NE(std::string::npos, lines.find(std::string(" - ") + item.m_line)) << lines;
        // The search starts after the first line break, so the expected planes model message on
        // the first line does not count. It fails if a second line about the model follows, which
        // in the last row would mean that the colour space refusal did not end the call.
        EXPECT_EQ(std::string::npos, lines.find("Planes model", lines.find('\n') + 1)) << lines;
        EXPECT_NE(std::string::npos, plainSignature(lines).find(plainSignature(kRGBToYUVSignature))) << lines;

        // The other direction gets the same row and must give the same message, this time under
        // its own signature.
        Bytes back(64, 0xEE);
        from = setup.logText().size();
        EXPECT_FALSE(toRGB(yuvBefore, back, 4, item.m_planesModel, item.m_colorSpace)) << item.m_line;
        EXPECT_EQ(Bytes(64, 0xEE), back);
        lines = linesFrom(setup, from);
        EXPECT_NE(std::string::npos, lines.find(std::string(" - ") + item.m_line)) << lines;
        EXPECT_NE(std::string::npos, plainSignature(lines).find(plainSignature(kYUVToRGBSignature))) << lines;
    }
}

// Pixel sizes other than 3 and 4 reach the converter, which converts
// nothing: TRUE and no line.
TEST(YuvEntries, OtherPixelSizesAreTrueWithoutALine)
{
    PictureSetup setup;
    const Bytes rgb(64, 0x40);
    Bytes yuv(64, 0xEE);
    const size_t from = setup.logText().size();
    // Model and colour space are both supported here, so the pixel size of 2 is the one unusual
    // argument, and the 0xEE filling shows whether anything was written.
    EXPECT_TRUE(toYUV(rgb, 2, yuv, VEK_PIXEL_PLANES_MODEL_NV21, VEK_COLOR_SPACE_BT_601));
    EXPECT_EQ(Bytes(64, 0xEE), yuv);
    Bytes back(64, 0xEE);
    EXPECT_TRUE(toRGB(yuv, back, 2, VEK_PIXEL_PLANES_MODEL_YV12, VEK_COLOR_SPACE_BT_601));
    EXPECT_EQ(Bytes(64, 0xEE), back);
    EXPECT_EQ("", linesFrom(setup, from));
}

// Each colour space reaches the kernels as its own index: red in 4 x 4.
TEST(YuvEntries, ColourSpacesAndModels)
{
    PictureSetup setup;
    struct Case {
        uint32_t m_colorSpace;
        uint8_t m_y;
        uint8_t m_u;
        uint8_t m_v;
    };
    // Y, U and V of pure red. Limited-range BT.601 gives Y = 16 + 0.299 * 219 = 81.5, stored as
    // 81, and V = 128 + 112 = 240. Full range gives Y = 0.299 * 255 = 76, and V would be 255.5,
    // stored as 255. The four rows differ in Y, so a mixed-up index shows.
    const Case cases[] = {{VEK_COLOR_SPACE_BT_601, 81, 90, 240},
                          {VEK_COLOR_SPACE_BT_601_FR, 76, 85, 255},
                          {VEK_COLOR_SPACE_BT_709, 63, 102, 240},
                          {VEK_COLOR_SPACE_BT_709_FR, 54, 99, 255}};
    Bytes rgb(48, 0);
    // One colour all over makes the chroma independent of how a 2 x 2 block is averaged.
    for (size_t at = 0; at < rgb.size(); at += 3) {
        rgb[at] = 255;
    }
    for (const Case& item : cases) {
        // 4 x 4 with width alignment 16: Y size 64, chroma size 16.
        Bytes i420(100, 0);
        EXPECT_TRUE(toYUV(rgb, 3, i420, VEK_PIXEL_PLANES_MODEL_I420, item.m_colorSpace));
        // Row 1, column 1 in each plane, so the strides are tested too: 16 + 1 in the luma, and 8
        // + 1 in the chroma planes that start at 64 and 80.
        EXPECT_EQ(item.m_y, i420[17]);
        EXPECT_EQ(item.m_u, i420[64 + 9]);
        EXPECT_EQ(item.m_v, i420[80 + 9]);
        Bytes nv21(100, 0);
        EXPECT_TRUE(toYUV(rgb, 3, nv21, VEK_PIXEL_PLANES_MODEL_NV21, item.m_colorSpace));
        // NV21 keeps V before U in one plane with stride 16: 64 is its start, 16 skips a row and 2
        // skips the first pair.
        EXPECT_EQ(item.m_v, nv21[64 + 16 + 2]);
        EXPECT_EQ(item.m_u, nv21[64 + 16 + 3]);
    }
}

// The initialiser fills the table: the common module's functions reach
// the entries, refusals included.
TEST(YuvEntries, ReachedThroughThePictureTable)
{
    PictureSetup setup;
    Bytes rgb(4 * 4 * 4, 0);
    for (size_t at = 0; at < rgb.size(); at += 4) {
        rgb[at] = 255;
    }
    Bytes yuv(100, 0);
    EXPECT_TRUE(vek_picture_convertRGBToYUV(4, 4, rgb.data(), 4, 0, 0, yuv.data(), nullptr, nullptr, 0, 0, 0, 0, 0, 0,
                                            VEK_PIXEL_PLANES_MODEL_NV12, VEK_COLOR_SPACE_BT_601));
    EXPECT_EQ(81, yuv[0]);
    // NV12 has U first, so the pair at 64 reads 90, 240, the reverse of NV21's order.
    EXPECT_EQ(90, yuv[64]);
    EXPECT_EQ(240, yuv[65]);
    Bytes back(4 * 4 * 3, 0);
    // The trip back loses one step of red: 1.164 * (81 - 16) + 1.596 * (240 - 128) is about 254.4,
    // stored as 254. The 1 before the model asks for blue first.
    EXPECT_TRUE(vek_picture_convertYUVToRGB(4, 4, yuv.data(), nullptr, nullptr, 0, 0, 0, 0, 0, 0, back.data(), 3, 0, 1,
                                            VEK_PIXEL_PLANES_MODEL_NV12, VEK_COLOR_SPACE_BT_601));
    // Blue first: byte 2 is red.
    EXPECT_EQ(254, back[2]);
    // Blue comes out slightly below zero, 1.164 * 65 - 2.017 * 38 = -1, and is clamped to 0.
    EXPECT_EQ(0, back[0]);
    EXPECT_FALSE(vek_picture_convertYUVToRGB(4, 4, yuv.data(), nullptr, nullptr, 0, 0, 0, 0, 0, 0, back.data(), 3, 0,
                                             0, VEK_PIXEL_PLANES_MODEL_I422, VEK_COLOR_SPACE_BT_601));
    // The whole log is searched, which is enough because this test makes a single refused call.
    EXPECT_NE(std::string::npos, setup.logText().find("Planes model:8 not supported"));
}

}  // namespace test_yuv_entries
