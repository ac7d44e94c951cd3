// The JPEG and QOI frame contexts at work: the codec reference they hold,
// the quality, round trips through each codec and its extra compressions,
// and the packed blocks of a frame's diffmap.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/guids/vek_class_guids_picture.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/picture/vek_i_jpeg_format_info.h"
#include "vek_common/serialization/vek_data_callbacks.h"
#include "vek_picture/frames/vek_frame_decoder_context.h"
#include "vek_picture/frames/vek_frame_encoder_context.h"
#include "vek_picture/frames/vek_jpeg_frame_decoder_context.h"
#include "vek_picture/frames/vek_jpeg_frame_encoder_context.h"
#include "vek_picture/frames/vek_qoi_frame_decoder_context.h"
#include "vek_picture/frames/vek_qoi_frame_encoder_context.h"
#include "vek_picture/frames/vek_test_frame_codecs.h"
#include "vek_picture/image/vek_test_picture_setup.h"

namespace test_frame_coding {

using namespace vek;
using namespace vek_test;

namespace {

// Copies the range, so the result outlives p_array.
FrameBytes bytesOf(const Array<unsigned char>& p_array)
{
    return FrameBytes(p_array.m_data, p_array.m_data + p_array.getSize());
}

// The bytes of p_image exported as p_format ("qoi", or "jpg" with p_quality).
FrameBytes exported(IImage* p_image, const char* p_format, uint8_t p_quality = 0)
{
    Array<unsigned char> bytes;
    // The format info exists for "jpg" alone. For "qoi" a null one is passed and p_quality has no
    // effect.
    Owned<IJpegFormatInfo> info(std::string(p_format) == "jpg" ? vek_createObject<IJpegFormatInfo>() : nullptr);
    if (info.get() != nullptr) {
        info->setQuality(p_quality);
    }
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
    // After a failed export the caller still gets whatever bytes were left.
    EXPECT_TRUE(vek_exportToData(VEK_IMAGE_CLASS_GUID, p_image, bytes, String(p_format), info.get()));
    return bytesOf(bytes);
}

// The image that p_bytes import to as p_format (count 0), or null.
IImage* imported(const FrameBytes& p_bytes, const char* p_format)
{
    Array<unsigned char> bytes;
    // The array must have its full size first, as std::copy writes into existing elements.
    bytes.resize(p_bytes.size());
    std::copy(p_bytes.begin(), p_bytes.end(), bytes.m_data);
    IObject* object = vek_importFromData(VEK_IMAGE_CLASS_GUID, static_cast<VariableTypeEnum>(0), bytes,
                                         String(p_format), nullptr);
    // The cast gives null for a null object and for one of another type. In the second case the
    // caller never sees the object, so it is released here. A returned image belongs to the
    // caller.
    IImage* image = dynamic_cast<IImage*>(object);
    if (image == nullptr && object != nullptr) {
        object->release();
    }
    return image;
}

// p_bytes decompressed with p_method into p_size bytes; empty when that does
// not give exactly p_size bytes.
FrameBytes decompressed(const FrameBytes& p_bytes, const char* p_method, size_t p_size)
{
    // The 16 spare bytes leave room for data that decompresses to more than p_size, so that it can
    // show up as a different count instead of just filling the buffer.
    FrameBytes output(p_size + 16);
    const size_t produced = vek_decompressData(String(p_method), p_bytes.data(), p_bytes.size(), output.data(),
                                               output.size());
    if (produced != p_size) {
        return FrameBytes();
    }
    output.resize(produced);
    return output;
}

// Whether every pixel of p_image is transparent black.
bool allZero(const IImage* p_image)
{
    const FrameBytes pixels = framePixels(p_image);
    for (unsigned char byte : pixels) {
        if (byte != 0) {
            return false;
        }
    }
    // An image without pixels does not count as black, so an empty result cannot pass the checks
    // that use this.
    return !pixels.empty();
}

// The largest difference of a channel between two images of one layout.
int largestDifference(const IImage* p_first, const IImage* p_second)
{
    const FrameBytes first = framePixels(p_first);
    const FrameBytes second = framePixels(p_second);
    // Differing sizes are reported here, and the loop then stays within the shorter of the two.
    EXPECT_EQ(first.size(), second.size());
    int largest = 0;
    for (size_t at = 0; at < first.size() && at < second.size(); ++at) {
        largest = std::max(largest, std::abs(int(first[at]) - int(second[at])));
    }
    return largest;
}

// A context holds its codec object with one reference: setting another one
// gives the first back, null and the reset give it back, and so does the
// context's end.
template <class Codec, class Context, class Interface>
void expectOneCodecReference(bool_t (Context::*p_set)(Interface*), bool_t (Context::*p_reset)(),
                             Interface* (Context::*p_get)() const, const char* p_name)
{
    // The setter, reset and getter come as member pointers, so one sequence serves encoder and
    // decoder contexts alike. The trace carries the context's name, since a failing line is the
    // same for all of them.
    SCOPED_TRACE(p_name);
    // These owners keep both codec objects alive after the context lets go of them, so that their
    // counts can still be read. The owner's own hold does not show in the count: 0 means that no
    // one else has a reference, 1 that the context has one.
    Owned<Interface> first(new Codec());
    Owned<Interface> second(new Codec());
    // A plain pointer, because the sequence ends the context itself with release() below; an Owned
    // would release it a second time.
    Context* context = new Context();
    EXPECT_EQ(nullptr, (context->*p_get)());
    EXPECT_TRUE((context->*p_set)(first.get()));
    EXPECT_EQ(first.get(), (context->*p_get)());
    EXPECT_EQ(1u, first->getReferenceCount());
    // Setting the object already held must leave the count at 1: a second reference would never be
    // given back.
    EXPECT_TRUE((context->*p_set)(first.get()));
    EXPECT_EQ(1u, first->getReferenceCount());
    EXPECT_TRUE((context->*p_set)(second.get()));
    EXPECT_EQ(0u, first->getReferenceCount());
    EXPECT_EQ(1u, second->getReferenceCount());
    // Null is a valid argument: the call succeeds and empties the context, just as the reset does.
    EXPECT_TRUE((context->*p_set)(nullptr));
    EXPECT_EQ(0u, second->getReferenceCount());
    EXPECT_EQ(nullptr, (context->*p_get)());
    EXPECT_TRUE((context->*p_set)(second.get()));
    EXPECT_TRUE((context->*p_reset)());
    EXPECT_EQ(0u, second->getReferenceCount());
    EXPECT_EQ(nullptr, (context->*p_get)());
    // A reset of a context that is already empty succeeds too.
    EXPECT_TRUE((context->*p_reset)());
    // The context is given a codec once more, so that its end has a reference to give back.
    EXPECT_TRUE((context->*p_set)(first.get()));
    context->release();
    EXPECT_EQ(0u, first->getReferenceCount());
}

}  // namespace

// Each call names the concrete codec, its context and the interface that the setter takes. All
// four pairs must keep the same reference rules.
TEST(FrameCodingContexts, HoldOneReferenceOnTheirCodec)
{
    PictureSetup setup;
    expectOneCodecReference<JpegFrameDecoder, JpegFrameDecoderContext, IFrameDecoder>(
        &JpegFrameDecoderContext::setDecoder, &JpegFrameDecoderContext::resetDecoder,
        &JpegFrameDecoderContext::getDecoder, "JpegFrameDecoderContext");
    expectOneCodecReference<QoiFrameDecoder, QoiFrameDecoderContext, IFrameDecoder>(
        &QoiFrameDecoderContext::setDecoder, &QoiFrameDecoderContext::resetDecoder,
        &QoiFrameDecoderContext::getDecoder, "QoiFrameDecoderContext");
    expectOneCodecReference<JpegFrameEncoder, JpegFrameEncoderContext, IFrameEncoder>(
        &JpegFrameEncoderContext::setEncoder, &JpegFrameEncoderContext::resetEncoder,
        &JpegFrameEncoderContext::getEncoder, "JpegFrameEncoderContext");
    expectOneCodecReference<QoiFrameEncoder, QoiFrameEncoderContext, IFrameEncoder>(
        &QoiFrameEncoderContext::setEncoder, &QoiFrameEncoderContext::resetEncoder,
        &QoiFrameEncoderContext::getEncoder, "QoiFrameEncoderContext");
}

// The base contexts stand for no codec: they take no reference, code
// nothing and log nothing.
TEST(FrameCodingContexts, BaseContextsAnswerNeutrally)
{
    PictureSetup setup;
    // Real codec objects are offered, so the refusals below come from the base contexts and not
    // from a null argument.
    Owned<IFrameDecoder> decoder(new QoiFrameDecoder());
    Owned<IFrameEncoder> encoder(new QoiFrameEncoder());
    Owned<IFrameDecoderContext> decoderContext(new FrameDecoderContext());
    Owned<IFrameEncoderContext> encoderContext(new FrameEncoderContext());
    Owned<IPackedFrameData> packed(vek_createObject<IPackedFrameData>());
    Owned<IImage> image(makeFrameImage(8, 8));
    Owned<IUnpackedFrameData> frame(makeFrame(image.get()));
    LogCapture capture;

    EXPECT_FALSE(decoderContext->setDecoder(decoder.get()));
    // The count stays at 0, so a refused codec object is not kept by a context that would not use
    // it.
    EXPECT_EQ(0u, decoder->getReferenceCount());
    EXPECT_EQ(nullptr, decoderContext->getDecoder());
    EXPECT_FALSE(decoderContext->resetDecoder());
    EXPECT_EQ(nullptr, decoderContext->decode(packed.get()));
    EXPECT_EQ(nullptr, decoderContext->decode(nullptr));

    EXPECT_FALSE(encoderContext->setEncoder(encoder.get()));
    EXPECT_EQ(0u, encoder->getReferenceCount());
    EXPECT_EQ(nullptr, encoderContext->getEncoder());
    EXPECT_FALSE(encoderContext->resetEncoder());
    EXPECT_EQ(nullptr, encoderContext->encode(frame.get()));
    EXPECT_EQ(nullptr, encoderContext->encode(nullptr));
    // The base context answers 0 for the quality, before and after the refused setting. The QOI
    // context answers 0xFFFFFFFF instead, as the next test shows.
    EXPECT_EQ(0u, encoderContext->getQuality());
    EXPECT_FALSE(encoderContext->setQuality(90));
    EXPECT_EQ(0u, encoderContext->getQuality());
    EXPECT_TRUE(loggedLines().empty());
}

// JPEG starts at 60 and exports with the quality set; QOI has none.
TEST(FrameCodingContexts, QualityOfEachCodec)
{
    PictureSetup setup;
    // The flag picks the codec classes of the pair, true for JPEG, and the name in the codec
    // information has to agree with it.
    FrameCodecPair jpeg(true, makeFrameCodecInfo("jpeg", false));
    FrameCodecPair qoi(false, makeFrameCodecInfo("qoi", false));
    Owned<IImage> image(makeFrameImage(48, 32, VEK_PIXEL_FORMAT_RGB_24));
    Owned<IUnpackedFrameData> frame(makeFrame(image.get()));

    EXPECT_EQ(60u, jpeg.m_encoderContext->getQuality());
    Owned<IPackedFrameData> atSixty(jpeg.encode(frame.get()));
    ASSERT_NE(nullptr, atSixty.get());
    // The expected bytes come from a direct export of the same image at the same quality, so the
    // context must neither change the quality nor add anything to the exported bytes.
    EXPECT_EQ(exported(image.get(), "jpg", 60), bytesOf(*atSixty->getPackedData()));

    EXPECT_TRUE(jpeg.m_encoderContext->setQuality(95));
    EXPECT_EQ(95u, jpeg.m_encoderContext->getQuality());
    Owned<IPackedFrameData> atNinetyFive(jpeg.encode(frame.get()));
    ASSERT_NE(nullptr, atNinetyFive.get());
    EXPECT_EQ(exported(image.get(), "jpg", 95), bytesOf(*atNinetyFive->getPackedData()));
    // Without this check, an exporter that ignored the quality would pass both comparisons above,
    // as the two sides of each would be equally wrong.
    EXPECT_NE(bytesOf(*atSixty->getPackedData()), bytesOf(*atNinetyFive->getPackedData()));

    // The QOI context marks the missing quality with the largest 32-bit value, and the refused
    // setting leaves that unchanged.
    EXPECT_EQ(0xFFFFFFFFu, qoi.m_encoderContext->getQuality());
    EXPECT_FALSE(qoi.m_encoderContext->setQuality(95));
    EXPECT_EQ(0xFFFFFFFFu, qoi.m_encoderContext->getQuality());
}

// QOI gives the pixels back exactly. The first agreed compression decides
// the extra compression: none for an empty set and RLE, else zip or LZ4
// with the QOI byte count as the uncompressed size.
TEST(FrameCoding, QoiRoundTripsWithEachCompression)
{
    struct Case {
        const char* m_name;
        // The order counts, as the first entry decides.
        std::vector<CompressionTypeEnum> m_compressions;
        const char* m_method;  // null: the bytes stay plain QOI
    };
    // The last two cases agree on the same two methods in opposite order, so nothing but the order
    // can explain their different results.
    const Case cases[] = {
        {"none", {}, nullptr},
        {"RLE", {VEK_COMPRESSION_TYPE_RLE}, nullptr},
        {"zip", {VEK_COMPRESSION_TYPE_ZIP}, "zip"},
        {"LZ4 before zip", {VEK_COMPRESSION_TYPE_LZ4, VEK_COMPRESSION_TYPE_ZIP}, "lz4"},
        {"zip before LZ4", {VEK_COMPRESSION_TYPE_ZIP, VEK_COMPRESSION_TYPE_LZ4}, "zip"},
    };
    PictureSetup setup;
    Owned<IImage> image(makeFrameImage(40, 24));
    // One plain export serves as the reference for all cases. The compressed ones must give back
    // exactly these bytes once decompressed.
    const FrameBytes qoiBytes = exported(image.get(), "qoi");
    ASSERT_FALSE(qoiBytes.empty());
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_name);
        FrameCodecInfo info = makeFrameCodecInfo("qoi", false);
        // Appended one by one, which keeps the order of the case.
        for (CompressionTypeEnum compression : item.m_compressions) {
            info.m_compressions.pushBack(compression);
        }
        FrameCodecPair qoi(false, info);
        Owned<IUnpackedFrameData> frame(makeFrame(image.get()));
        Owned<IPackedFrameData> packed(qoi.encode(frame.get()));
        ASSERT_NE(nullptr, packed.get());
        EXPECT_EQ(40u, packed->getWidth());
        EXPECT_EQ(24u, packed->getHeight());
        // The encoder leaves the frame id at 0 and the diffmap null, although the packed frame has
        // a place for both.
        EXPECT_EQ(0u, packed->getVideoFrameID());
        EXPECT_EQ(nullptr, packed->getDiffmap(0));
        const FrameBytes bytes = bytesOf(*packed->getPackedData());
        if (item.m_method == nullptr) {
            EXPECT_EQ(qoiBytes, bytes);
            // An uncompressed size of 0 goes with bytes that were not compressed further.
            EXPECT_EQ(0u, packed->getUncompressedSize());
        } else {
            EXPECT_EQ(qoiBytes.size(), packed->getUncompressedSize());
            EXPECT_EQ(qoiBytes, decompressed(bytes, item.m_method, qoiBytes.size()));
            // The other method does not read them.
            const char* other = std::string(item.m_method) == "zip" ? "lz4" : "zip";
            // This shows that the method's name matters: if both names led to the same
            // decompressor, the check above would pass for the wrong method.
            EXPECT_NE(qoiBytes, decompressed(bytes, other, qoiBytes.size()));
        }

        // The decoder of the same pair has the same agreed compressions and so knows which method
        // to undo; the packed frame supplies the original size.
        Owned<IUnpackedFrameData> decoded(qoi.decode(packed.get()));
        ASSERT_NE(nullptr, decoded.get());
        IImage* result = decoded->getSystemMemory(0, 0);
        ASSERT_NE(nullptr, result);
        EXPECT_EQ(40u, decoded->getWidth());
        EXPECT_EQ(24u, decoded->getHeight());
        EXPECT_EQ(VEK_PIXEL_FORMAT_RGBA_32, result->getFormat());
        // QOI is lossless, so the pixels are compared for equality.
        EXPECT_EQ(framePixels(image.get()), framePixels(result));
        // The frame holds the image's only reference.
        EXPECT_EQ(0u, result->getReferenceCount());
        EXPECT_EQ(nullptr, decoded->getDiffmap(0));
        EXPECT_EQ(nullptr, decoded->getSharedTexture(0));
        EXPECT_EQ(0u, decoded->getVideoFrameID());
    }
}

// JPEG loses a little: the gradients come back close.
TEST(FrameCoding, JpegRoundTripStaysClose)
{
    PictureSetup setup;
    FrameCodecPair jpeg(true, makeFrameCodecInfo("jpeg", false, {VEK_COMPRESSION_TYPE_ZIP}));
    // A quality above the starting 60 keeps the loss small enough for the limit at the end of the
    // test.
    EXPECT_TRUE(jpeg.m_encoderContext->setQuality(90));
    Owned<IImage> image(makeFrameImage(64, 40, VEK_PIXEL_FORMAT_RGB_24));
    Owned<IUnpackedFrameData> frame(makeFrame(image.get()));
    Owned<IPackedFrameData> packed(jpeg.encode(frame.get()));
    ASSERT_NE(nullptr, packed.get());
    // JPEG takes no extra compression, whatever was agreed.
    EXPECT_EQ(0u, packed->getUncompressedSize());
    EXPECT_EQ(exported(image.get(), "jpg", 90), bytesOf(*packed->getPackedData()));

    Owned<IUnpackedFrameData> decoded(jpeg.decode(packed.get()));
    ASSERT_NE(nullptr, decoded.get());
    IImage* result = decoded->getSystemMemory(0, 0);
    ASSERT_NE(nullptr, result);
    EXPECT_EQ(64u, decoded->getWidth());
    EXPECT_EQ(40u, decoded->getHeight());
    // An assertion, because the comparison below goes byte by byte and means nothing between
    // different pixel layouts.
    ASSERT_EQ(VEK_PIXEL_FORMAT_RGB_24, result->getFormat());
    // The limit holds for the worst single channel value, 24 of 255 steps, not for an average.
    EXPECT_LE(largestDifference(image.get(), result), 24);
}

// With packed blocks only the diffmap's set blocks are coded; the decoder
// draws them back at their places into a transparent black frame of the
// full size and hands the diffmap on.
TEST(FrameCoding, PackedBlocksCodeOnlyTheSetBlocks)
{
    PictureSetup setup;
    FrameCodecPair qoi(false, makeFrameCodecInfo("qoi", true, {VEK_COMPRESSION_TYPE_LZ4}));
    Owned<IImage> image(makeFrameImage(64, 48, VEK_PIXEL_FORMAT_RGBA_32, 7));
    // The grid has 4 columns and 3 rows, and the pairs give the column first: {3, 1} covers x 48
    // to 63 and y 16 to 31. Three of the twelve blocks are set, in different rows and columns, so
    // swapped axes would show.
    Owned<IDiffmap> diffmap(makeFrameDiffmap(64, 48, 16, 16, {{0, 0}, {3, 1}, {1, 2}}));
    Owned<IUnpackedFrameData> frame(makeFrame(image.get(), diffmap.get()));
    Owned<IPackedFrameData> packed(qoi.encode(frame.get()));
    ASSERT_NE(nullptr, packed.get());
    EXPECT_EQ(64u, packed->getWidth());
    EXPECT_EQ(48u, packed->getHeight());
    EXPECT_EQ(nullptr, packed->getDiffmap(0));

    // The exported image is the blocks packed together.
    Owned<IImage> blocks(image->extractPackedBlocks(diffmap.get()));
    ASSERT_NE(nullptr, blocks.get());
    // The packed frame's own uncompressed size is used here. If it were wrong, the helper would
    // return nothing and the import below would fail.
    const FrameBytes qoiBytes = decompressed(bytesOf(*packed->getPackedData()), "lz4", packed->getUncompressedSize());
    Owned<IImage> exportedBlocks(imported(qoiBytes, "qoi"));
    ASSERT_NE(nullptr, exportedBlocks.get());
    EXPECT_EQ(blocks->getWidth(), exportedBlocks->getWidth());
    EXPECT_EQ(blocks->getHeight(), exportedBlocks->getHeight());
    EXPECT_EQ(framePixels(blocks.get()), framePixels(exportedBlocks.get()));

    // The encoder did not store the diffmap, so the test attaches it before decoding. Without it
    // the decoder would have the packed blocks but not their places.
    packed->getPackedFrameDataReserved()->setDiffmap(diffmap.get());
    Owned<IUnpackedFrameData> decoded(qoi.decode(packed.get()));
    ASSERT_NE(nullptr, decoded.get());
    // The same object comes back, not an equal copy.
    EXPECT_EQ(diffmap.get(), decoded->getDiffmap(0));
    IImage* result = decoded->getSystemMemory(0, 0);
    ASSERT_NE(nullptr, result);
    // The size is asserted because the loops below read pixels up to 64 x 48.
    ASSERT_EQ(64u, result->getWidth());
    ASSERT_EQ(48u, result->getHeight());
    for (uint32_t y = 0; y < 48; ++y) {
        for (uint32_t x = 0; x < 64; ++x) {
            // The diffmap holds one entry per block, row by row. Pixel (50, 20) lies in row 20 /
            // 16 = 1 and column 50 / 16 = 3, so it reads entry 1 * 4 + 3 = 7, which is the set
            // block {3, 1}.
            const bool set = diffmap->getData()[(y / 16) * diffmap->getHBlocks() + x / 16] != 0;
            for (uint32_t channel = 0; channel < 4; ++channel) {
                // Outside the set blocks all four channels must be 0, the alpha too.
                const unsigned char expected = set ? framePixel(image.get(), x, y, channel) : 0;
                // An assertion stops at the first wrong value; a misplaced block could otherwise
                // print thousands of lines, as 64 * 48 * 4 = 12288 values are checked.
                ASSERT_EQ(expected, framePixel(result, x, y, channel)) << x << "," << y << " channel " << channel;
            }
        }
    }
}

// A diffmap without a set block exports a transparent black image of the
// block size, at least 32x32; the packed frame keeps the full size.
TEST(FrameCoding, PackedBlocksWithoutSetBlockExportTransparentBlack)
{
    struct Case {
        uint32_t m_blockWidth;
        uint32_t m_blockHeight;
        uint32_t m_width;
        uint32_t m_height;
    };
    // The minimum of 32 applies to each side by itself: a block of 8 x 40 gives 32 x 40, while 64
    // x 48 is already large enough and stays.
    const Case cases[] = {{16, 16, 32, 32}, {64, 48, 64, 48}, {8, 40, 32, 40}};
    PictureSetup setup;
    FrameCodecPair qoi(false, makeFrameCodecInfo("qoi", true));
    Owned<IImage> image(makeFrameImage(128, 96));
    for (const Case& item : cases) {
        SCOPED_TRACE(testing::Message() << item.m_blockWidth << "x" << item.m_blockHeight);
        // No list of blocks is passed, so none is set.
        Owned<IDiffmap> diffmap(makeFrameDiffmap(128, 96, item.m_blockWidth, item.m_blockHeight));
        Owned<IUnpackedFrameData> frame(makeFrame(image.get(), diffmap.get()));
        Owned<IPackedFrameData> packed(qoi.encode(frame.get()));
        ASSERT_NE(nullptr, packed.get());
        // These are the sizes of the source frame. The image inside the bytes is smaller, as
        // checked further down.
        EXPECT_EQ(128u, packed->getWidth());
        EXPECT_EQ(96u, packed->getHeight());
        Owned<IImage> exportedImage(imported(bytesOf(*packed->getPackedData()), "qoi"));
        ASSERT_NE(nullptr, exportedImage.get());
        EXPECT_EQ(item.m_width, exportedImage->getWidth());
        EXPECT_EQ(item.m_height, exportedImage->getHeight());
        EXPECT_EQ(VEK_PIXEL_FORMAT_RGBA_32, exportedImage->getFormat());
        EXPECT_TRUE(allZero(exportedImage.get()));
    }
}

// A packed frame as the encoders leave it has no diffmap: the blocks cannot
// be drawn, and the frame comes back of the packed size, transparent black,
// without a diffmap.
TEST(FrameCoding, PackedBlocksDecodeWithoutDiffmapGivesAnEmptyFrame)
{
    PictureSetup setup;
    for (bool jpeg : {true, false}) {
        SCOPED_TRACE(jpeg ? "jpeg" : "qoi");
        FrameCodecPair pair(jpeg, makeFrameCodecInfo(jpeg ? "jpeg" : "qoi", true));
        Owned<IImage> image(makeFrameImage(96, 64, VEK_PIXEL_FORMAT_RGB_24));
        // One block is set, so real pixels are coded. The black result then shows that they were
        // not drawn, rather than that there was nothing to draw.
        Owned<IDiffmap> diffmap(makeFrameDiffmap(96, 64, 32, 32, {{1, 1}}));
        Owned<IUnpackedFrameData> frame(makeFrame(image.get(), diffmap.get()));
        Owned<IPackedFrameData> packed(pair.encode(frame.get()));
        ASSERT_NE(nullptr, packed.get());

        // The capture starts after the encode, right before the call whose message is looked for.
        LogCapture capture;
        Owned<IUnpackedFrameData> decoded(pair.decode(packed.get()));
        ASSERT_NE(nullptr, decoded.get());
        // The missing diffmap is logged but does not fail the decode: the caller gets a frame and
        // not null, and has to tell from the null diffmap that nothing was drawn.
        EXPECT_TRUE(capture.contains("Cannot draw packed blocks with NULL diffmap"));
        // The size is that of the packed frame, 96 x 64, not that of the single 32 x 32 block in
        // its bytes.
        EXPECT_EQ(96u, decoded->getWidth());
        EXPECT_EQ(64u, decoded->getHeight());
        EXPECT_EQ(nullptr, decoded->getDiffmap(0));
        IImage* result = decoded->getSystemMemory(0, 0);
        ASSERT_NE(nullptr, result);
        EXPECT_EQ(96u, result->getWidth());
        EXPECT_EQ(64u, result->getHeight());
        EXPECT_TRUE(allZero(result));
    }
}

}  // namespace test_frame_coding
