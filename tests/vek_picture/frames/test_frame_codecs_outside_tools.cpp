// The packed bytes of the JPEG and QOI frame encoders checked by outside
// tools: ImageMagick reads the JPEG quality the encoder context was given
// and decodes our JPEG bytes as our decoder context does; qoiconv turns our
// QOI bytes (the whole frame, or its packed blocks) into the source pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/frames/vek_i_frame_decoder_context.h"
#include "vek_common/frames/vek_i_frame_encoder_context.h"
#include "vek_common/frames/vek_i_packed_frame_data.h"
#include "vek_common/frames/vek_i_unpacked_frame_data.h"
#include "vek_common/picture/vek_i_diffmap.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_picture/formats/vek_test_image_files.h"
#include "vek_picture/frames/vek_test_frame_codec_inputs.h"
#include "vek_picture/frames/vek_test_frame_codecs.h"
#include "vek_picture/image/vek_test_picture_setup.h"
#include "vek_test_owned.h"

namespace test_frame_codecs_outside_tools {

using namespace vek;
using namespace vek_test;

namespace {

// The check for the tool and the run below share this absolute path, so both speak of the same
// program.
const char* const kIdentify = "/usr/bin/identify";

// A macro and not a function, because GTEST_SKIP returns from the function it stands in and must
// therefore expand in the test body itself. The do/while makes it one statement that takes a
// semicolon.
#define VEK_SKIP_WITHOUT_TOOL(p_path)                                 \
    do {                                                              \
        if (!toolExists(p_path)) {                                    \
            GTEST_SKIP() << "needs the program " << (p_path);         \
        }                                                             \
    } while (0)

// The first flag chooses QOI and the second packed blocks, as the QOI test below fills them. With
// both off and no extra compression, the packed bytes are a plain JPEG file that another program
// can open.
constexpr FrameCodecChoice kJpeg = {false, false, VEK_COMPRESSION_TYPE_NONE, false};

// Neither side is a multiple of 16, so the 16 x 16 blocks of the QOI test are cut at the right and
// bottom edges: 40 = 2 * 16 + 8 and 24 = 16 + 8.
constexpr uint32_t kWidth = 40;
constexpr uint32_t kHeight = 24;

// Dereferences p_packed unchecked: the callers assert that the encode gave a frame first.
std::vector<uint8_t> bytesOf(const IPackedFrameData* p_packed)
{
    return toVector(*p_packed->getPackedData());
}

}  // namespace

TEST(FrameCodecsOutsideTools, IdentifyReadsTheQualityOfTheJpegContext)
{
    VEK_SKIP_WITHOUT_TOOL(kIdentify);
    // Declared before the objects that use it, so it is destroyed after them.
    PictureSetup setup;
    TemporaryDirectory directory;
    Owned<IImage> image(makeFrameImage(kWidth, kHeight, VEK_PIXEL_FORMAT_RGB_24));
    Owned<IUnpackedFrameData> frame(makeFrame(image.get()));
    Owned<IFrameEncoderContext> context(newEncoderContext(kJpeg));
    ASSERT_NE(nullptr, context.get());
    // The quality a context starts with, then one set.
    struct Quality {
        bool m_set;
        uint32_t m_quality;
    };
    // The order matters, as both turns share one context: the starting quality of 60 can be read
    // only before 95 is set.
    for (const Quality& test : {Quality{false, 60}, Quality{true, 95}}) {
        SCOPED_TRACE(test.m_quality);
        if (test.m_set) {
            ASSERT_EQ(1, context->setQuality(uint8_t(test.m_quality)));
        }
        // The getter shows just the number the context keeps. The bytes written below show whether
        // the encoder used it.
        EXPECT_EQ(test.m_quality, context->getQuality());
        Owned<IPackedFrameData> packed(context->encode(frame.get()));
        ASSERT_NE(nullptr, packed.get());
        const std::string path = directory.file("quality_" + std::to_string(test.m_quality) + ".jpg");
        writeFile(path, bytesOf(packed.get()));
        // A JPEG file does not store its quality; ImageMagick estimates it from the quantization
        // tables. The format has no line end, so the output must be exactly "60" or "95".
        const ToolResult identified = runTool({kIdentify, "-format", "%Q", path}, directory);
        ASSERT_TRUE(identified.m_ran);
        EXPECT_EQ(0, identified.m_status) << identified.m_output;
        EXPECT_EQ(std::to_string(test.m_quality), identified.m_output);
    }
}

TEST(FrameCodecsOutsideTools, ImageMagickDecodesOurJpegBytesAsOurDecoderDoes)
{
    VEK_SKIP_WITHOUT_TOOL(kConvert);
    PictureSetup setup;
    TemporaryDirectory directory;
    Owned<IImage> image(makeFrameImage(kWidth, kHeight, VEK_PIXEL_FORMAT_RGB_24));
    const std::vector<uint8_t> source = framePixels(image.get());
    Owned<IUnpackedFrameData> frame(makeFrame(image.get()));
    Owned<IFrameEncoderContext> encoder(newEncoderContext(kJpeg));
    Owned<IFrameDecoderContext> decoder(newDecoderContext(kJpeg));
    ASSERT_NE(nullptr, encoder.get());
    ASSERT_NE(nullptr, decoder.get());
    // Two decoders of one file differ by their rounding of the transforms
    // and of the chroma upsampling: up to 2 steps here, 3 allowed. From the
    // smooth source both lose up to 8 steps at quality 60 (12 allowed) and
    // 2 at quality 95 (4 allowed).
    struct Decoded {
        // A uint8_t is streamed as a character, so the trace casts it to int: 60 would otherwise
        // show as "<".
        uint8_t m_quality;
        int m_fromSource;
    };
    for (const Decoded& test : {Decoded{60, 12}, Decoded{95, 4}}) {
        SCOPED_TRACE(int(test.m_quality));
        ASSERT_EQ(1, encoder->setQuality(test.m_quality));
        Owned<IPackedFrameData> packed(encoder->encode(frame.get()));
        ASSERT_NE(nullptr, packed.get());
        // Both turns write the same two files. The assertion on the tool's run keeps a raw file
        // left by the first turn from being compared in the second.
        const std::string path = directory.file("frame.jpg");
        const std::string raw = directory.file("frame.raw");
        writeFile(path, bytesOf(packed.get()));
        // The "rgb:" prefix asks for bare samples without a header, one byte each at depth 8: 40 *
        // 24 * 3 = 2880 bytes, laid out like the pixels of an RGB_24 image.
        ASSERT_TRUE(runTool({kConvert, path, "-depth", "8", "rgb:" + raw}));
        const std::vector<uint8_t> theirs = readFile(raw);

        Owned<IUnpackedFrameData> decoded(decoder->decode(packed.get()));
        ASSERT_NE(nullptr, decoded.get());
        EXPECT_EQ(kWidth, decoded->getWidth());
        EXPECT_EQ(kHeight, decoded->getHeight());
        // The decoded frame owns this image, so the pointer is not put into an Owned.
        IImage* ours = decoded->getSystemMemory(0, 0);
        ASSERT_NE(nullptr, ours);
        EXPECT_EQ(VEK_PIXEL_FORMAT_RGB_24, ours->getFormat());
        // The first limit compares the two decoders with each other. The other two tie both to the
        // source, so decoders that went wrong in the same way would still fail.
        EXPECT_LE(largestByteDifference(theirs, framePixels(ours)), 3);
        EXPECT_LE(largestByteDifference(source, framePixels(ours)), test.m_fromSource);
        EXPECT_LE(largestByteDifference(source, theirs), test.m_fromSource);
    }
}

TEST(FrameCodecsOutsideTools, QoiconvTurnsOurQoiBytesIntoTheSourcePixels)
{
    VEK_SKIP_WITHOUT_TOOL(kQoiconv);
    // Both programs are needed: qoiconv writes a PNG, which ImageMagick then turns into raw
    // pixels.
    VEK_SKIP_WITHOUT_TOOL(kConvert);
    PictureSetup setup;
    TemporaryDirectory directory;
    struct Encoded {
        PixelFormatEnum m_format;
        // ImageMagick's raw pixel map of the format.
        const char* m_map;
        bool m_packedBlocks;
    };
    const Encoded cases[] = {
        {VEK_PIXEL_FORMAT_RGBA_32, "rgba", false},
        {VEK_PIXEL_FORMAT_RGB_24, "rgb", false},
        {VEK_PIXEL_FORMAT_RGBA_32, "rgba", true},
    };
    for (const Encoded& test : cases) {
        SCOPED_TRACE(std::string(test.m_map) + (test.m_packedBlocks ? " packed blocks" : ""));
        Owned<IImage> image(makeFrameImage(kWidth, kHeight, test.m_format));
        // 3 x 2 blocks of 16 x 16: one inside, one cut by both edges.
        Owned<IDiffmap> diffmap(makeFrameDiffmap(kWidth, kHeight, 16, 16, {{1, 0}, {2, 1}}));
        // The frame carries the diffmap in all three cases. Without packed blocks the encoder must
        // ignore it and code the whole picture.
        Owned<IUnpackedFrameData> frame(makeFrame(image.get(), diffmap.get()));
        const FrameCodecChoice choice = {true, test.m_packedBlocks, VEK_COMPRESSION_TYPE_NONE, false};
        Owned<IFrameEncoderContext> context(newEncoderContext(choice));
        ASSERT_NE(nullptr, context.get());
        Owned<IPackedFrameData> packed(context->encode(frame.get()));
        ASSERT_NE(nullptr, packed.get());
        // The packed frame states the full frame size even when its bytes hold just the two set
        // blocks.
        EXPECT_EQ(kWidth, packed->getWidth());
        EXPECT_EQ(kHeight, packed->getHeight());

        const std::string path = directory.file("frame.qoi");
        const std::string png = directory.file("frame.png");
        const std::string raw = directory.file("frame.raw");
        writeFile(path, bytesOf(packed.get()));
        ASSERT_TRUE(runTool({kQoiconv, path, png}));
        ASSERT_TRUE(runTool({kConvert, png, "-depth", "8", std::string(test.m_map) + ":" + raw}));
        // With packed blocks the expected picture is the image's own packing of the same diffmap,
        // so the test assumes nothing about how the blocks are arranged.
        Owned<IImage> blocks(test.m_packedBlocks ? image->extractPackedBlocks(diffmap.get()) : nullptr);
        if (test.m_packedBlocks) {
            ASSERT_NE(nullptr, blocks.get());
        }
        // No tolerance here: QOI and PNG are both lossless, so a single changed byte is an error.
        EXPECT_EQ(framePixels(test.m_packedBlocks ? blocks.get() : image.get()), readFile(raw));
    }
}

}  // namespace test_frame_codecs_outside_tools

#undef VEK_SKIP_WITHOUT_TOOL
