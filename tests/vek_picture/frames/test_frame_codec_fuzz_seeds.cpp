// The seeds of the frame codec fuzz target (fuzz/fuzz_frame_codecs.cpp):
// packed frames of both codecs, with and without packed blocks, extra
// compressions and diffmaps, in raw and vbf streams as the target reads
// them. Each must read back and decode, as the target decodes it, to its
// source frame: QOI exactly, JPEG closely, packed blocks at their diffmap's
// places over transparent black. When VEK_TEST_FRAME_CODEC_SEEDS names a
// folder the inputs are written there; fuzz/corpus/fuzz_frame_codecs holds
// them under their SHA-1, as libFuzzer names its inputs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "vek_common/frames/vek_i_frame_decoder_context.h"
#include "vek_common/frames/vek_i_frame_encoder_context.h"
#include "vek_common/frames/vek_i_packed_frame_data.h"
#include "vek_common/frames/vek_i_unpacked_frame_data.h"
#include "vek_common/os/vek_test_outside_tools.h"
#include "vek_common/picture/vek_i_diffmap.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_picture/frames/vek_test_frame_codec_inputs.h"
#include "vek_picture/frames/vek_test_frame_codecs.h"
#include "vek_picture/image/vek_test_picture_setup.h"
#include "vek_test_owned.h"

namespace test_frame_codec_fuzz_seeds {

using namespace vek;
using namespace vek_test;

namespace {

constexpr uint32_t kWidth = 24;
constexpr uint32_t kHeight = 16;
constexpr uint32_t kBlock = 8;

struct Seed {
    const char* m_name;
    FrameCodecChoice m_choice;
    PixelFormatEnum m_format;
    // The packed frame carries the source's diffmap.
    bool m_diffmap;
};

constexpr CompressionTypeEnum kNone = VEK_COMPRESSION_TYPE_NONE;

const Seed kSeeds[] = {
    {"jpeg_raw", {false, false, kNone, false}, VEK_PIXEL_FORMAT_RGB_24, false},
    {"jpeg_vbf_diffmap", {false, false, kNone, true}, VEK_PIXEL_FORMAT_RGB_24, true},
    {"jpeg_blocks_raw", {false, true, kNone, false}, VEK_PIXEL_FORMAT_RGB_24, true},
    {"jpeg_blocks_vbf_no_diffmap", {false, true, kNone, true}, VEK_PIXEL_FORMAT_RGB_24, false},
    {"qoi_raw", {true, false, kNone, false}, VEK_PIXEL_FORMAT_RGBA_32, false},
    {"qoi_rle_vbf_rgb", {true, false, VEK_COMPRESSION_TYPE_RLE, true}, VEK_PIXEL_FORMAT_RGB_24, false},
    {"qoi_lz4_raw", {true, false, VEK_COMPRESSION_TYPE_LZ4, false}, VEK_PIXEL_FORMAT_RGBA_32, false},
    {"qoi_zip_vbf_diffmap", {true, false, VEK_COMPRESSION_TYPE_ZIP, true}, VEK_PIXEL_FORMAT_RGBA_32, true},
    {"qoi_blocks_raw", {true, true, kNone, false}, VEK_PIXEL_FORMAT_RGBA_32, true},
    {"qoi_blocks_lz4_vbf", {true, true, VEK_COMPRESSION_TYPE_LZ4, true}, VEK_PIXEL_FORMAT_RGBA_32, true},
    {"qoi_blocks_zip_raw_no_diffmap", {true, true, VEK_COMPRESSION_TYPE_ZIP, false}, VEK_PIXEL_FORMAT_RGBA_32,
     false},
};

// What the decoder must give: the source, or with packed blocks the
// source's set blocks over transparent black (all of it without a diffmap).
FrameBytes expectedPixels(const Seed& p_seed, IImage* p_source, IDiffmap* p_diffmap)
{
    FrameBytes pixels = framePixels(p_source);
    if (!p_seed.m_choice.m_packedBlocks) {
        return pixels;
    }
    const uint32_t channels = frameBytesPerPixel(p_source->getFormat());
    for (uint32_t y = 0; y < kHeight; ++y) {
        for (uint32_t x = 0; x < kWidth; ++x) {
            const bool set =
                p_seed.m_diffmap && p_diffmap->getData()[(y / kBlock) * p_diffmap->getHBlocks() + x / kBlock] != 0;
            for (uint32_t c = 0; !set && c < channels; ++c) {
                pixels[(size_t(y) * kWidth + x) * channels + c] = 0;
            }
        }
    }
    return pixels;
}

// The fuzz input of the seed, checked as the target reads and decodes it.
std::vector<uint8_t> checkedInput(const Seed& p_seed)
{
    Owned<IImage> image(makeFrameImage(kWidth, kHeight, p_seed.m_format));
    Owned<IDiffmap> diffmap(makeFrameDiffmap(kWidth, kHeight, kBlock, kBlock, {{0, 0}, {2, 1}}));
    Owned<IUnpackedFrameData> frame(makeFrame(image.get(), diffmap.get()));
    Owned<IFrameEncoderContext> encoder(newEncoderContext(p_seed.m_choice));
    EXPECT_NE(nullptr, encoder.get());
    if (encoder.get() == nullptr) {
        return {};
    }
    Owned<IPackedFrameData> packed(encoder->encode(frame.get()));
    EXPECT_NE(nullptr, packed.get());
    if (packed.get() == nullptr) {
        return {};
    }
    if (p_seed.m_diffmap) {
        packed->getPackedFrameDataReserved()->setDiffmap(diffmap.get());
    }
    const std::vector<uint8_t> input = frameCodecInput(p_seed.m_choice, packed.get());
    EXPECT_FALSE(input.empty());
    if (input.empty()) {
        return {};
    }

    const FrameCodecChoice choice = FrameCodecChoice::fromByte(input[0]);
    EXPECT_EQ(p_seed.m_choice.toByte(), choice.toByte());
    const std::vector<uint8_t> stream(input.begin() + 1, input.end());
    Owned<IPackedFrameData> read(readPackedFrameStream(choice.m_vbf, stream.data(), stream.size()));
    EXPECT_NE(nullptr, read.get());
    Owned<IFrameDecoderContext> decoder(newDecoderContext(choice));
    EXPECT_NE(nullptr, decoder.get());
    if (read.get() == nullptr || decoder.get() == nullptr) {
        return {};
    }
    EXPECT_EQ(packed->getUncompressedSize(), read->getUncompressedSize());
    EXPECT_EQ(toVector(*packed->getPackedData()), toVector(*read->getPackedData()));
    Owned<IUnpackedFrameData> decoded(decoder->decode(read.get()));
    EXPECT_NE(nullptr, decoded.get());
    if (decoded.get() == nullptr) {
        return {};
    }
    EXPECT_EQ(kWidth, decoded->getWidth());
    EXPECT_EQ(kHeight, decoded->getHeight());
    EXPECT_EQ(read->getDiffmap(0), decoded->getDiffmap(0));
    if (p_seed.m_diffmap && decoded->getDiffmap(0) != nullptr) {
        EXPECT_EQ(2u, decoded->getDiffmap(0)->getNumOfSetBlocks());
    }
    IImage* decodedImage = decoded->getSystemMemory(0, 0);
    EXPECT_NE(nullptr, decodedImage);
    if (decodedImage == nullptr) {
        return {};
    }
    EXPECT_EQ(p_seed.m_format, decodedImage->getFormat());
    const FrameBytes expected = expectedPixels(p_seed, image.get(), diffmap.get());
    if (p_seed.m_choice.m_qoi) {
        EXPECT_EQ(expected, framePixels(decodedImage));
    } else {
        // Quality 60; packed blocks put unrelated blocks side by side.
        EXPECT_LE(largestByteDifference(expected, framePixels(decodedImage)), 12);
    }
    return input;
}

}  // namespace

TEST(FrameCodecFuzzSeeds, SeedsReadBackAndDecodeToTheirSource)
{
    PictureSetup setup;
    const char* folder = std::getenv("VEK_TEST_FRAME_CODEC_SEEDS");
    for (const Seed& seed : kSeeds) {
        SCOPED_TRACE(seed.m_name);
        const std::vector<uint8_t> input = checkedInput(seed);
        if (folder != nullptr && folder[0] != '\0' && !input.empty()) {
            writeFile(std::string(folder) + "/" + seed.m_name, input);
        }
    }
}

}  // namespace test_frame_codec_fuzz_seeds
