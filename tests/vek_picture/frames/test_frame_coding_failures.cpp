// The JPEG and QOI frame contexts refusing: each failure of encode and
// decode gives null and one warning in the name of the operation called,
// and a codec object without codec information ends the process.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/base/vek_test_memory_limit.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/guids/vek_class_guids_picture.h"
#include "vek_common/object/vek_registries.h"
#include "vek_common/serialization/vek_data_callbacks.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_picture/frames/vek_frame_decoder.h"
#include "vek_picture/frames/vek_frame_encoder.h"
#include "vek_picture/frames/vek_jpeg_frame_decoder_context.h"
#include "vek_picture/frames/vek_jpeg_frame_encoder_context.h"
#include "vek_picture/frames/vek_qoi_frame_decoder_context.h"
#include "vek_picture/frames/vek_qoi_frame_encoder_context.h"
#include "vek_picture/frames/vek_test_frame_codecs.h"
#include "vek_picture/image/vek_test_picture_setup.h"

namespace test_frame_coding_failures {

using namespace vek;
using namespace vek_test;

namespace {

// Logged lines carry the full signature of the method that warned. For true this gives "virtual
// vek::IPackedFrameData* vek::JpegFrameEncoderContext::encode(vek::IUnpackedFrameData*)", so the
// text must change along with the method's declaration.
std::string encodeSignature(bool p_jpeg)
{
    return std::string("virtual vek::IPackedFrameData* vek::") + (p_jpeg ? "Jpeg" : "Qoi") +
           "FrameEncoderContext::encode(vek::IUnpackedFrameData*)";
}

// The counterpart for decoding, with the packed and the unpacked type exchanged.
std::string decodeSignature(bool p_jpeg)
{
    return std::string("virtual vek::IUnpackedFrameData* vek::") + (p_jpeg ? "Jpeg" : "Qoi") +
           "FrameDecoderContext::decode(vek::IPackedFrameData*)";
}

// A signature without the blanks around '*', which compilers place
// differently.
std::string withoutPointerBlanks(const std::string& p_signature)
{
    std::string result;
    for (size_t at = 0; at < p_signature.size(); ++at) {
        // A blank is dropped when a '*' stands right before or right after it: "Data* vek" and
        // "Data *vek" both become "Data*vek". Other blanks stay, such as the one after "virtual".
        // The index checks keep the look at both neighbours inside the string.
        const bool besidePointer = (at + 1 < p_signature.size() && p_signature[at + 1] == '*') ||
                                   (at > 0 && p_signature[at - 1] == '*');
        if (p_signature[at] != ' ' || !besidePointer) {
            result += p_signature[at];
        }
    }
    return result;
}

// Exactly one line came from p_function: a picture warning, not echoed,
// saying p_message.
void expectOneWarning(const std::string& p_function, const std::string& p_message)
{
    std::vector<LoggedLine> lines;
    // Lines from other functions are passed over, so a codec or an importer may log something of
    // its own. A second warning from the same operation still fails the count.
    for (const LoggedLine& line : loggedLines()) {
        if (withoutPointerBlanks(line.m_function) == withoutPointerBlanks(p_function)) {
            lines.push_back(line);
        }
    }
    // The assertion protects the access to lines[0]. It leaves this helper alone, and the calling
    // test goes on with its next case.
    ASSERT_EQ(1u, lines.size()) << p_function;
    EXPECT_EQ(p_message, lines[0].m_message);
    EXPECT_EQ("picture", lines[0].m_module);
    EXPECT_EQ(2, lines[0].m_level);
    EXPECT_FALSE(lines[0].m_echo);
}

// The array is sized before the copy, as std::copy does not make room itself.
Array<unsigned char> arrayOf(const FrameBytes& p_bytes)
{
    Array<unsigned char> array;
    array.resize(p_bytes.size());
    std::copy(p_bytes.begin(), p_bytes.end(), array.m_data);
    return array;
}

// The expectation marks a failed export, but the function still returns the bytes it has.
FrameBytes qoiBytesOf(IImage* p_image)
{
    Array<unsigned char> bytes;
    EXPECT_TRUE(vek_exportToData(VEK_IMAGE_CLASS_GUID, p_image, bytes, String("qoi"), nullptr));
    return FrameBytes(bytes.m_data, bytes.m_data + bytes.getSize());
}

// A result of 0 stands for a failed compression, the same value that failCompression below
// returns.
FrameBytes compressedWith(const char* p_method, const FrameBytes& p_bytes)
{
    Array<unsigned char> output;
    EXPECT_NE(0u, vek_compressData(String(p_method), p_bytes.data(), p_bytes.size(), output, 1));
    return FrameBytes(output.m_data, output.m_data + output.getSize());
}

// An importer that hands back a diffmap, and exporters and a compressor
// that fail after writing a little.
IObject* importDiffmap(VariableTypeEnum, const Array<uint8_t>&, const String&, IDataFormatInfo*)
{
    // A diffmap is an IObject but not an image, so it passes as an imported object and must fail
    // the decoder's look at its type. The caller has to release it.
    return vek_createObject<IDiffmap>();
}

bool_t failExport(IObject*, Array<uint8_t>& p_out, const String&, const IDataFormatInfo*)
{
    // The leftover bytes make the output look filled: a context that checked the array and not the
    // returned value would pass them on as a packed frame.
    p_out.resize(3);
    return 0;
}

size_t failCompression(const void*, size_t, Array<uint8_t>& p_out, bool_t)
{
    // Two bytes are left for the same purpose; the failure itself is in the returned 0.
    p_out.resize(2);
    return 0;
}

}  // namespace

// Every refused packed frame: null, one warning from the decoder context,
// nothing else made left behind (the leak check sees the rest).
TEST(FrameCodingFailures, DecodeRefusals)
{
    PictureSetup setup;
    Owned<IImage> image(makeFrameImage(8, 8));
    const FrameBytes qoi = qoiBytesOf(image.get());
    // Both compressed inputs are genuine, so a case fails because of the size or the method it
    // states and not because the data is damaged.
    const FrameBytes lz4 = compressedWith("lz4", qoi);
    const FrameBytes zip = compressedWith("zip", qoi);
    const uint32_t size = static_cast<uint32_t>(qoi.size());
    // The largest original size that the decoder accepts for this many zip bytes. It is computed
    // from the actual packed size, so the two cases at the limit stay exact when the compressor's
    // output changes.
    const uint32_t ratioLimit = static_cast<uint32_t>(VEK_MAXIMUM_DECOMPRESSION_RATIO * zip.size());
    const FrameBytes garbage = {0x13, 0x37, 0xde, 0xad, 0xbe, 0xef, 0x00, 0x42};

    struct Case {
        const char* m_name;
        bool m_jpeg;
        std::vector<CompressionTypeEnum> m_compressions;
        // When set, no packed frame is made, and the bytes and the size of the case are not used.
        bool m_nullPacked;
        FrameBytes m_bytes;
        uint32_t m_uncompressedSize;
        std::string m_message;
    };
    // The stated size is one more than what the data really gives, the smallest possible mismatch.
    const std::string mismatch = "Original uncompressed data size:" + std::to_string(size + 1) +
                                 " is different than decompressed data size:" + std::to_string(size) +
                                 ". Cannot decode";
    // One above the limit is refused because of the ratio, with a message of its own that names no
    // decompressed size.
    const std::string tooLarge = "Original uncompressed data size:" + std::to_string(ratioLimit + 1) +
                                 " cannot come from " + std::to_string(zip.size()) + " packed bytes. Cannot decode";
    // Exactly at the limit the ratio check lets the size through. The data is decompressed and the
    // refusal comes from the later comparison, so this case and the one above pin down the
    // boundary.
    const std::string atLimit = "Original uncompressed data size:" + std::to_string(ratioLimit) +
                                " is different than decompressed data size:" + std::to_string(size) +
                                ". Cannot decode";
    const Case cases[] = {
        {"JPEG null", true, {}, true, {}, 0, "Cannot decode from NULL packedFrame"},
        {"QOI null", false, {VEK_COMPRESSION_TYPE_LZ4}, true, {}, 0, "Cannot decode from NULL packedFrame"},
        {"LZ4 without size", false, {VEK_COMPRESSION_TYPE_LZ4}, false, lz4, 0,
         "Unable to retrieve original data size. Cannot decode"},
        {"zip without size", false, {VEK_COMPRESSION_TYPE_ZIP}, false, zip, 0,
         "Unable to retrieve original data size. Cannot decode"},
        {"LZ4 longer size", false, {VEK_COMPRESSION_TYPE_LZ4}, false, lz4, size + 1, mismatch},
        {"zip size above the ratio", false, {VEK_COMPRESSION_TYPE_ZIP}, false, zip, ratioLimit + 1, tooLarge},
        {"zip size at the ratio", false, {VEK_COMPRESSION_TYPE_ZIP}, false, zip, ratioLimit, atLimit},
        {"JPEG garbage", true, {}, false, garbage, 0, "Unable to decode jpeg data. Decoded object is NULL"},
        {"QOI garbage", false, {}, false, garbage, 0, "Unable to decode qoi data. Decoded object is NULL"},
        {"QOI empty", false, {VEK_COMPRESSION_TYPE_RLE}, false, {}, 0,
         "Unable to decode qoi data. Decoded object is NULL"},
        {"QOI compressed bytes, none agreed", false, {}, false, zip, size,
         "Unable to decode qoi data. Decoded object is NULL"},
        {"LZ4 bytes read as zip", false, {VEK_COMPRESSION_TYPE_ZIP}, false, lz4, size,
         "Original uncompressed data size:" + std::to_string(size) +
             " is different than decompressed data size:0. Cannot decode"},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_name);
        FrameCodecInfo info = makeFrameCodecInfo(item.m_jpeg ? "jpeg" : "qoi", false);
        for (CompressionTypeEnum compression : item.m_compressions) {
            // The agreed compression, not the content of the bytes, decides how the decoder treats
            // them. That is why the cases with the wrong or no method agreed fail.
            info.m_compressions.pushBack(compression);
        }
        FrameCodecPair pair(item.m_jpeg, info);
        Owned<IPackedFrameData> packed(item.m_nullPacked ? nullptr : vek_createObject<IPackedFrameData>());
        if (packed.get() != nullptr) {
            // The setters sit on the reserved interface of the packed frame; the test uses them to
            // build frames that the encoder would not produce.
            packed->getPackedFrameDataReserved()->setPackedData(arrayOf(item.m_bytes));
            packed->getPackedFrameDataReserved()->setUncompressedSize(item.m_uncompressedSize);
            // The size of the source image, so the frame size plays no part in these refusals.
            packed->getPackedFrameDataReserved()->setWidth(8);
            packed->getPackedFrameDataReserved()->setHeight(8);
        }
        // Made anew for each case, just before the call whose single warning is counted.
        LogCapture capture;
        EXPECT_EQ(nullptr, pair.decode(packed.get()));
        expectOneWarning(decodeSignature(item.m_jpeg), item.m_message);
    }
}

// With packed blocks the frame's image takes the packed frame's size, which
// comes from the stream: one the process cannot hold is refused before
// anything is laid out (in a child whose data may grow by 256 MiB only),
// also one no pixel wide, whose rows still take a byte each.
TEST(FrameCodingFailuresDeathTest, DecodeRefusesAFrameTooLargeToHold)
{
    // 30000 x 30000 are 900 million pixels, far above the 256 MiB allowed even at one byte each.
    // The second size has no pixels at all, so a check of width times height would give 0 and let
    // it through; its rows alone take about 4 GiB.
    const struct {
        uint32_t m_width;
        uint32_t m_height;
    } sizes[] = {{30000, 30000}, {0, 4294901776u}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.m_width) + "x" + std::to_string(size.m_height));
        // The limit affects a whole process, so it is set in the child that this macro starts. The
        // child reports through its exit code: 0 needs the limit to have taken hold, a null result
        // and the logged message. The image and the packed frame are made before the limit, and
        // _Exit leaves without running destructors or exit handlers.
        EXPECT_EXIT(
            {
                PictureSetup setup;
                Owned<IImage> image(makeFrameImage(8, 8));
                FrameCodecPair pair(false, makeFrameCodecInfo("qoi", true));
                Owned<IPackedFrameData> packed(vek_createObject<IPackedFrameData>());
                packed->getPackedFrameDataReserved()->setPackedData(arrayOf(qoiBytesOf(image.get())));
                packed->getPackedFrameDataReserved()->setWidth(size.m_width);
                packed->getPackedFrameDataReserved()->setHeight(size.m_height);
                bool refused = limitDataGrowth(uint64_t(256) << 20);
                LogCapture capture;
                refused = refused && pair.decode(packed.get()) == nullptr;
                const std::string message = "Packed frame of " + std::to_string(size.m_width) + "x" +
                                            std::to_string(size.m_height) + " pixels cannot be held. Cannot decode";
                bool logged = false;
                for (const LoggedLine& line : loggedLines()) {
                    // One matching line is enough here, whichever function logged it, and other
                    // lines do not matter.
                    logged = logged || line.m_message == message;
                }
                std::_Exit(refused && logged ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
    }
}

// An importer giving something else than an image: refused, the object
// released.
TEST(FrameCodingFailures, DecodeRefusesAnImportedNonImage)
{
    PictureSetup setup;
    // Both formats get the substitute importer, so the two turns of the loop can share one
    // registration.
    vek_addImportFromDataCallback(VEK_IMAGE_CLASS_GUID, String("jpg,qoi"), &importDiffmap);
    for (bool jpeg : {true, false}) {
        SCOPED_TRACE(jpeg ? "jpeg" : "qoi");
        FrameCodecPair pair(jpeg, makeFrameCodecInfo(jpeg ? "jpeg" : "qoi", false));
        Owned<IPackedFrameData> packed(vek_createObject<IPackedFrameData>());
        // The content does not matter, as the substitute importer never looks at it.
        packed->getPackedFrameDataReserved()->setPackedData(arrayOf({1, 2, 3}));
        LogCapture capture;
        EXPECT_EQ(nullptr, pair.decode(packed.get()));
        // The message differs from the one for a null object, so the two failures can be told
        // apart in the log.
        expectOneWarning(decodeSignature(jpeg),
                         std::string("Unable to decode ") + (jpeg ? "jpeg" : "qoi") +
                             " data. Decoded object is not an image");
    }
}

// Every refused frame: null and one warning from the encoder context.
TEST(FrameCodingFailures, EncodeRefusals)
{
    struct Case {
        const char* m_name;
        bool m_jpeg;
        bool m_packedBlocks;
        bool m_nullFrame;
        // Without an image the frame itself still exists and merely has no content. Both cases
        // must give the same message as a null frame.
        bool m_withImage;
        bool m_withDiffmap;
        std::string m_message;
    };
    // The JPEG case without an image has a diffmap, which does not count as content. The QOI case
    // with a null frame has packed blocks agreed, so the missing content must be reported before
    // the missing diffmap.
    const Case cases[] = {
        {"JPEG null frame", true, false, true, false, false, "Cannot encode frame data with NULL content"},
        {"QOI null frame", false, true, true, false, false, "Cannot encode frame data with NULL content"},
        {"JPEG frame without image", true, false, false, false, true, "Cannot encode frame data with NULL content"},
        {"QOI frame without image", false, false, false, false, false, "Cannot encode frame data with NULL content"},
        {"JPEG packed blocks without diffmap", true, true, false, true, false,
         "Cannot encode packed blocks with NULL diffmap"},
        {"QOI packed blocks without diffmap", false, true, false, true, false,
         "Cannot encode packed blocks with NULL diffmap"},
    };
    PictureSetup setup;
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_name);
        FrameCodecPair pair(item.m_jpeg, makeFrameCodecInfo(item.m_jpeg ? "jpeg" : "qoi", item.m_packedBlocks));
        Owned<IImage> image(item.m_withImage ? makeFrameImage(32, 32) : nullptr);
        Owned<IDiffmap> diffmap(item.m_withDiffmap ? makeFrameDiffmap(32, 32, 16, 16, {{0, 0}}) : nullptr);
        // The frame is built even from a null image or diffmap; the null frame is a case of its
        // own.
        Owned<IUnpackedFrameData> frame(item.m_nullFrame ? nullptr : makeFrame(image.get(), diffmap.get()));
        LogCapture capture;
        EXPECT_EQ(nullptr, pair.encode(frame.get()));
        expectOneWarning(encodeSignature(item.m_jpeg), item.m_message);
    }
}

// A failed export or extra compression gives null, not the bytes it left.
TEST(FrameCodingFailures, EncodeRefusesAFailedExportOrCompression)
{
    struct Case {
        const char* m_name;
        bool m_jpeg;
        // The JPEG case agrees on none, as JPEG takes no extra compression. The QOI export case
        // agrees on LZ4 to show that a failed export is reported before any compression is tried.
        CompressionTypeEnum m_compression;
        bool m_failExport;
        std::string m_message;
    };
    const Case cases[] = {
        {"JPEG export", true, VEK_COMPRESSION_TYPE_NONE, true, "Unable to encode frame image to jpg data"},
        {"QOI export", false, VEK_COMPRESSION_TYPE_LZ4, true, "Unable to encode frame image to qoi data"},
        {"zip compression", false, VEK_COMPRESSION_TYPE_ZIP, false, "Unable to compress encoded data with zip"},
        {"LZ4 compression", false, VEK_COMPRESSION_TYPE_LZ4, false, "Unable to compress encoded data with lz4"},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_name);
        // The setup is made inside the loop, unlike in the other tests: a failing exporter left
        // over from an earlier case would stop the compression cases before they compress
        // anything.
        PictureSetup setup;
        if (item.m_failExport) {
            vek_addExportToDataCallback(VEK_IMAGE_CLASS_GUID, String("jpg,qoi"), &failExport);
        } else {
            // The exporter stays the real one here, so the encoder gets as far as the compression.
            // Registering both methods lets the zip and the LZ4 case share this line.
            vek_addCompressDataCallback(String("lz4,zip"), &failCompression);
        }
        FrameCodecPair pair(item.m_jpeg, makeFrameCodecInfo(item.m_jpeg ? "jpeg" : "qoi", false, {item.m_compression}));
        Owned<IImage> image(makeFrameImage(16, 16));
        Owned<IUnpackedFrameData> frame(makeFrame(image.get()));
        LogCapture capture;
        EXPECT_EQ(nullptr, pair.encode(frame.get()));
        expectOneWarning(encodeSignature(item.m_jpeg), item.m_message);
    }
}

// A context without a codec object (made directly, or after the reset)
// refuses and dereferences nothing.
TEST(FrameCodingFailures, ContextsWithoutCodecObjectRefuse)
{
    PictureSetup setup;
    Owned<IImage> image(makeFrameImage(16, 16));
    Owned<IUnpackedFrameData> frame(makeFrame(image.get()));
    // The packed frame is left empty. The decoder must miss its codec object before it looks at
    // the bytes, or the warning would be another one.
    Owned<IPackedFrameData> packed(vek_createObject<IPackedFrameData>());
    for (bool jpeg : {true, false}) {
        for (bool afterReset : {false, true}) {
            SCOPED_TRACE(testing::Message() << (jpeg ? "jpeg" : "qoi") << (afterReset ? " after reset" : " made"));
            FrameCodecPair pair(jpeg, makeFrameCodecInfo(jpeg ? "jpeg" : "qoi", false));
            // The casts give both branches one type, since the conditional operator finds no
            // common type for pointers to two sibling classes.
            Owned<IFrameEncoderContext> encoder(
                jpeg ? static_cast<IFrameEncoderContext*>(new JpegFrameEncoderContext())
                     : static_cast<IFrameEncoderContext*>(new QoiFrameEncoderContext()));
            Owned<IFrameDecoderContext> decoder(
                jpeg ? static_cast<IFrameDecoderContext*>(new JpegFrameDecoderContext())
                     : static_cast<IFrameDecoderContext*>(new QoiFrameDecoderContext()));
            if (afterReset) {
                // Here reset() belongs to the Owned and replaces the context made above with one
                // from the codec object. The calls to resetEncoder() and resetDecoder() below then
                // take the codec object away from the new contexts.
                encoder.reset(pair.m_encoder->createContext());
                decoder.reset(pair.m_decoder->createContext());
                EXPECT_TRUE(encoder->resetEncoder());
                EXPECT_TRUE(decoder->resetDecoder());
            }
            {
                // The inner block ends this capture before the one for the decoder begins, so the
                // two do not overlap.
                LogCapture capture;
                EXPECT_EQ(nullptr, encoder->encode(frame.get()));
                expectOneWarning(encodeSignature(jpeg), "Cannot encode frame data with NULL encoder");
            }
            LogCapture capture;
            EXPECT_EQ(nullptr, decoder->decode(packed.get()));
            // The packed frame is not null, so the message must name the decoder as what is
            // missing.
            expectOneWarning(decodeSignature(jpeg), "Cannot decode from packedFrame with NULL decoder");
        }
    }
}

// A codec object that gives no codec information is a broken invariant:
// the assertion names the context's operation and the process ends
// non-zero.
TEST(FrameCodingFailuresDeathTest, CodecObjectWithoutCodecInfoEndsTheProcess)
{
    struct Misuse {
        // A plain function pointer suffices, as the lambdas below capture nothing.
        void (*m_run)();
        // A regular expression for the child's error output. The optional blanks around '*' allow
        // for both spellings of a pointer, as withoutPointerBlanks does for the other tests.
        const char* m_line;
    };
    // One encoder and one decoder context, taken from different codecs.
    const Misuse misuses[] = {
        {[] {
             IFrameEncoderContext* context = new QoiFrameEncoderContext();
             // A FrameEncoder made directly gives no codec information. The context accepts it all
             // the same, and the broken invariant shows only in encode.
             context->setEncoder(new FrameEncoder());
             IImage* image = makeFrameImage(8, 8);
             // Image and frame are valid, so encode gets past its checks for content and reaches
             // the assertion. Nothing is released, because the process ends here.
             context->encode(makeFrame(image));
         },
         "virtual vek::IPackedFrameData ?\\* ?vek::QoiFrameEncoderContext::encode\\(vek::IUnpackedFrameData ?\\*\\)"
         ".*assert\\(codecInfo != NULL\\)"},
        {[] {
             IFrameDecoderContext* context = new JpegFrameDecoderContext();
             // The same misuse for decoding: the setter accepts a FrameDecoder, and decode then
             // finds no codec information.
             context->setDecoder(new FrameDecoder());
             context->decode(vek_createObject<IPackedFrameData>());
         },
         "virtual vek::IUnpackedFrameData ?\\* ?vek::JpegFrameDecoderContext::decode\\(vek::IPackedFrameData ?\\*\\)"
         ".*assert\\(codecInfo != NULL\\)"},
    };
    for (const Misuse& misuse : misuses) {
        // The death test looks at standard error only, so the child first sends its standard
        // output there with dup2; the assertion's text is then found whichever of the two it is
        // written to.
        EXPECT_EXIT(
            {
                dup2(2, 1);
                PictureSetup setup(false);
                misuse.m_run();
            },
            testing::ExitedWithCode(1), misuse.m_line);
    }
}

}  // namespace test_frame_coding_failures
