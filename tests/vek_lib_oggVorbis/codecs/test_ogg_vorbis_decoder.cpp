// The Ogg Vorbis decoder and its context: fresh answers, the request it asks,
// negotiation, reference counting on the codec, and the refusals of decode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/audio/vek_audio_codec_info.h"
#include "vek_common/audio/vek_audio_codec_proposal.h"
#include "vek_common/audio/vek_audio_codec_request.h"
#include "vek_common/audio/vek_i_audio_decoder_context.h"
#include "vek_common/audio/vek_i_packed_audio_data.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/guids/vek_class_guids_lib_ogg_vorbis.h"
#include "vek_common/guids/vek_class_guids_sample.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_lib_oggVorbis/codecs/test_ogg_vorbis_codecs_support.h"
#include "vek_lib_oggVorbis/codecs/vek_ogg_vorbis_audio_decoder.h"
#include "vek_lib_oggVorbis/codecs/vek_ogg_vorbis_audio_decoder_context.h"
#include "vek_lib_oggVorbis/codecs/vek_ogg_vorbis_codec_terms.h"

namespace test_ogg_vorbis_decoder {

using namespace vek;
using namespace vek_test;

namespace {

// The request table: sample types, models, features and compressions.
const std::vector<uint32_t> kRequestTerms = {
    VEK_CODEC_PRIORITY_OPTIONAL, VEK_CODEC_PRIORITY_OPTIONAL, VEK_CODEC_PRIORITY_OPTIONAL,
    VEK_CODEC_PRIORITY_OPTIONAL, VEK_CODEC_PRIORITY_NONE,     1,
    VEK_CODEC_PRIORITY_OPTIONAL, VEK_CODEC_PRIORITY_OPTIONAL, VEK_CODEC_PRIORITY_OPTIONAL,
    VEK_CODEC_PRIORITY_OPTIONAL, VEK_CODEC_PRIORITY_OPTIONAL, VEK_CODEC_PRIORITY_OPTIONAL,
    1,                           VEK_CODEC_PRIORITY_MANDATORY, VEK_CODEC_PRIORITY_NONE,
    VEK_CODEC_PRIORITY_NONE,     VEK_CODEC_PRIORITY_NONE,     VEK_CODEC_PRIORITY_OPTIONAL,
    VEK_CODEC_PRIORITY_OPTIONAL_1, 0};

}  // namespace

TEST(OggVorbisAudioDecoder, FreshDecoderAndContextAnswers)
{
    OggVorbisSetup setup;
    Held<OggVorbisAudioDecoder> decoder(new OggVorbisAudioDecoder());
    EXPECT_EQ("oggvorbis", text(decoder->getCodecImplementation()));
    // The implementation name is fixed, while the codec name stays empty until a codec info has
    // been set.
    EXPECT_TRUE(decoder->getCodecName().isEmpty());
    EXPECT_EQ(0, decoder->getCodecPreference());
    EXPECT_EQ(1, decoder->isCodecAvailable());
    const AudioCodecInfo* info = decoder->getCodecInfo();
    ASSERT_NE(nullptr, info);
    EXPECT_TRUE(info->m_codecName.isEmpty());
    EXPECT_TRUE(info->m_formats.isEmpty());
    EXPECT_TRUE(info->m_models.isEmpty());
    EXPECT_TRUE(info->m_compressions.isEmpty());

    Held<OggVorbisAudioDecoderContext> context(new OggVorbisAudioDecoderContext());
    EXPECT_EQ(nullptr, context->getDecoder());
    // Letting go of a decoder that was never set still counts as success.
    EXPECT_EQ(1, context->releaseDecoder());

    // setCodecInfo keeps a copy; the codec name follows it.
    AudioCodecInfo agreed = codecInfo({VEK_AUDIO_TYPE_BITS_INT_16}, {VEK_AUDIO_MODEL_STEREO}, {});
    EXPECT_EQ(1, decoder->setCodecInfo(agreed));
    // Changes the caller's record after it was handed over. The decoder must still say "ogg",
    // which it could not if it had kept a reference to this object.
    agreed.m_codecName = String("other");
    EXPECT_EQ("ogg", text(decoder->getCodecName()));
    EXPECT_EQ(std::vector<AudioTypeBitsEnum>{VEK_AUDIO_TYPE_BITS_INT_16}, elements(decoder->getCodecInfo()->m_formats));
}

TEST(OggVorbisAudioDecoder, AppendsOneRequestAfterTheOthers)
{
    OggVorbisSetup setup;
    Held<OggVorbisAudioDecoder> decoder(new OggVorbisAudioDecoder());
    // Two requests lie in the list beforehand, as if other decoders had added theirs. They are on
    // the stack, and the list holds plain pointers to them.
    AudioCodecRequest first;
    AudioCodecRequest second;
    List<AudioCodecRequest*> requests;
    requests.pushBack(&first);
    requests.pushBack(&second);
    decoder->appendCodecRequests(requests);
    ASSERT_EQ(3u, requests.getSize());
    // Taken from the end of the list, which checks that the new request goes after the others.
    AudioCodecRequest* added = requests.back();
    EXPECT_NE(&first, added);
    EXPECT_NE(&second, added);
    EXPECT_EQ("ogg", text(added->m_codecName));
    EXPECT_TRUE(added->m_codecImplementation.isEmpty());
    EXPECT_TRUE(added->m_codecOptions.isEmpty());
    // Compares all twenty terms at once in the order that terms() gives; the strings are checked
    // separately above.
    EXPECT_EQ(kRequestTerms, terms(*added));
    // The appended request belongs to whoever owns the list. The other two must not be deleted, as
    // they are local variables.
    delete added;
}

// matchCodec: the caller's info is filled only on a match; the decoder's own
// codec info never changes.
TEST(OggVorbisAudioDecoder, MatchCodecNegotiatesAgainstItsRequest)
{
    OggVorbisSetup setup;
    struct Case {
        const char* m_what;
        // Makes one change to the encoder's proposal. The lambdas in the table capture nothing, so
        // they convert to this plain function pointer.
        void (*m_change)(AudioCodecProposal&);
        bool_t m_matched;
        // The sample types expected in the caller's info, in the order of the set; left empty when
        // no match is expected.
        std::vector<AudioTypeBitsEnum> m_formats;
        std::vector<CompressionTypeEnum> m_compressions;
    };
    // All the sample types but doubles, for which the decoder's request has the priority NONE.
    const std::vector<AudioTypeBitsEnum> four = {VEK_AUDIO_TYPE_BITS_UINT_8, VEK_AUDIO_TYPE_BITS_INT_16,
                                                 VEK_AUDIO_TYPE_BITS_INT_32, VEK_AUDIO_TYPE_BITS_FLOAT_32};
    // A match fails when one side insists on what the other rules out. Mandatory doubles meet a
    // request without them, and a proposal without variable quality meets a request where it is
    // mandatory. Optional terms merely narrow the result: without the integer types only floats
    // remain. With both compressions offered, LZ4 comes before ZIP in the result, although the
    // change sets zip first.
    const Case cases[] = {
        {"the encoder's proposal", [](AudioCodecProposal&) {}, 1, four, {}},
        {"another codec name", [](AudioCodecProposal& p) { p.m_codecName = String("opus"); }, 0, {}, {}},
        {"doubles always used", [](AudioCodecProposal& p) { p.m_formatDouble64 = VEK_CODEC_SUPPORT_MANDATORY; }, 0,
         {}, {}},
        {"no variable quality", [](AudioCodecProposal& p) { p.m_variableQuality = VEK_CODEC_SUPPORT_NONE; }, 0, {},
         {}},
        {"only floats",
         [](AudioCodecProposal& p) {
             p.m_formatUInt8 = p.m_formatInt16 = p.m_formatInt32 = VEK_CODEC_SUPPORT_NONE;
         },
         1, {VEK_AUDIO_TYPE_BITS_FLOAT_32}, {}},
        {"zip and lz4 offered",
         [](AudioCodecProposal& p) {
             p.m_compressionZip = VEK_CODEC_SUPPORT_OPTIONAL;
             p.m_compressionLz4 = VEK_CODEC_SUPPORT_OPTIONAL;
         },
         1, four, {VEK_COMPRESSION_TYPE_LZ4, VEK_COMPRESSION_TYPE_ZIP}},
    };
    for (const Case& item : cases) {
        Held<OggVorbisAudioDecoder> decoder(new OggVorbisAudioDecoder());
        // The decoder gets an info that differs from each of the expected results, so writing the
        // outcome into the decoder's own info would show in the last check of the loop.
        decoder->setCodecInfo(codecInfo({VEK_AUDIO_TYPE_BITS_UINT_8}, {VEK_AUDIO_MODEL_MONO}, {}));
        AudioCodecProposal proposal;
        // Each case starts from a newly filled proposal, so the changes of one case do not reach
        // the next.
        vek_fillOggVorbisCodecProposal(proposal);
        item.m_change(proposal);
        AudioCodecInfo info;
        // A marker that a refused match must leave in place and a successful one must replace.
        info.m_codecName = String("untouched");
        EXPECT_EQ(item.m_matched, decoder->matchCodec(proposal, info)) << item.m_what;
        if (item.m_matched) {
            EXPECT_EQ("ogg", text(info.m_codecName)) << item.m_what;
            EXPECT_EQ(item.m_formats, elements(info.m_formats)) << item.m_what;
            // No case touches the models, so a match agrees on all six that the request lists as
            // optional.
            EXPECT_EQ(6u, info.m_models.getSize()) << item.m_what;
            EXPECT_EQ(item.m_compressions, elements(info.m_compressions)) << item.m_what;
            EXPECT_EQ(1, info.m_variableQuality) << item.m_what;
        } else {
            EXPECT_EQ("untouched", text(info.m_codecName)) << item.m_what;
            EXPECT_TRUE(info.m_formats.isEmpty()) << item.m_what;
        }
        EXPECT_EQ(std::vector<AudioTypeBitsEnum>{VEK_AUDIO_TYPE_BITS_UINT_8},
                  elements(decoder->getCodecInfo()->m_formats))
            << item.m_what;
    }
}

// A context holds one reference to its decoder until it lets it go.
TEST(OggVorbisAudioDecoder, ContextHoldsItsDecoder)
{
    OggVorbisSetup setup;
    Held<OggVorbisAudioDecoder> decoder(new OggVorbisAudioDecoder());
    // The count of the decoder on its own is the baseline, so the checks below do not depend on
    // the number a new object starts with.
    const uint32_t alone = decoder->getReferenceCount();
    // Kept as a plain pointer and not in a Held, because the test releases it itself and looks at
    // the count right after.
    IAudioDecoderContext* context = decoder->createContext();
    ASSERT_NE(nullptr, context);
    EXPECT_NE(nullptr, dynamic_cast<OggVorbisAudioDecoderContext*>(context));
    // The cast brings both sides to the same interface type, so the two pointers can be compared.
    EXPECT_EQ(static_cast<IAudioDecoder*>(decoder.get()), context->getDecoder());
    EXPECT_EQ(alone + 1, decoder->getReferenceCount());
    // This is the last reference to the context, and its end must give back the one it holds on
    // the decoder.
    context->release();
    EXPECT_EQ(alone, decoder->getReferenceCount());

    Held<OggVorbisAudioDecoder> other(new OggVorbisAudioDecoder());
    Held<OggVorbisAudioDecoderContext> held(new OggVorbisAudioDecoderContext());
    EXPECT_EQ(1, held->setDecoder(decoder.get()));
    EXPECT_EQ(alone + 1, decoder->getReferenceCount());
    // Setting another decoder must both release the old one and take a reference on the new one.
    // Missing the first would keep the old decoder alive, and missing the second would let the new
    // one go too early.
    EXPECT_EQ(1, held->setDecoder(other.get()));
    EXPECT_EQ(alone, decoder->getReferenceCount());
    EXPECT_EQ(alone + 1, other->getReferenceCount());
    // NULL is accepted as a decoder and simply lets go of the present one.
    EXPECT_EQ(1, held->setDecoder(nullptr));
    EXPECT_EQ(alone, other->getReferenceCount());
    EXPECT_EQ(nullptr, held->getDecoder());
    held->setDecoder(decoder.get());
    // The explicit way to let go must have the same effect as setting NULL: the pointer is cleared
    // and the count is back at the baseline.
    EXPECT_EQ(1, held->releaseDecoder());
    EXPECT_EQ(nullptr, held->getDecoder());
    EXPECT_EQ(alone, decoder->getReferenceCount());
}

// The refusals that come before the Ogg Vorbis reader: each answers NULL
// with its message.
TEST(OggVorbisAudioDecoder, DecodeRefusesWhatWasNotAgreed)
{
    OggVorbisSetup setup;
    struct Case {
        const char* m_message;
        AudioTypeBitsEnum m_format;
        AudioModelEnum m_model;
        CompressionTypeEnum m_compression;
        // The size that the packed data claims for its contents before compression; 0 means that
        // none was recorded.
        uint32_t m_uncompressedSize;
        size_t m_packedBytes;
    };
    // The rows go step by step deeper into decode: sample type, model, missing size, impossible
    // size, failed decompression and at last the Ogg reader. Each row passes the checks before its
    // own. A size of 4000000000 from 10 bytes would be 400 million to one, far beyond what zip or
    // lz4 can reach. A size of 1000 is 100 to one, which is possible, so that row gets as far as
    // decompressing and fails on the result of 0 bytes.
    const Case cases[] = {
        {"Audio format:float32 is not in the codec info list", VEK_AUDIO_TYPE_BITS_FLOAT_32, VEK_AUDIO_MODEL_STEREO,
         VEK_COMPRESSION_TYPE_NONE, 0, 10},
        {"Audio format:None is not in the codec info list", VEK_AUDIO_TYPE_BITS_NONE, VEK_AUDIO_MODEL_STEREO,
         VEK_COMPRESSION_TYPE_NONE, 0, 10},
        {"Audio model:Surround 5.1 is not in the codec info list", VEK_AUDIO_TYPE_BITS_INT_16,
         VEK_AUDIO_MODEL_SURROUND_5_1, VEK_COMPRESSION_TYPE_NONE, 0, 10},
        {"Unable to retrieve original data size. Cannot decode", VEK_AUDIO_TYPE_BITS_INT_16, VEK_AUDIO_MODEL_STEREO,
         VEK_COMPRESSION_TYPE_ZIP, 0, 10},
        {"Unable to retrieve original data size. Cannot decode", VEK_AUDIO_TYPE_BITS_INT_16, VEK_AUDIO_MODEL_STEREO,
         VEK_COMPRESSION_TYPE_LZ4, 0, 10},
        // More than the compression methods can make of 10 bytes: refused
        // before anything is allocated.
        {"Original uncompressed data size:4000000000 cannot come from 10 packed bytes", VEK_AUDIO_TYPE_BITS_INT_16,
         VEK_AUDIO_MODEL_STEREO, VEK_COMPRESSION_TYPE_ZIP, 4000000000u, 10},
        {"Original uncompressed data size:1000 is different than decompressed data size:0. Cannot decode",
         VEK_AUDIO_TYPE_BITS_INT_16, VEK_AUDIO_MODEL_STEREO, VEK_COMPRESSION_TYPE_LZ4, 1000, 10},
        {"Unable to decode ogg data. Decoded object is NULL", VEK_AUDIO_TYPE_BITS_INT_16, VEK_AUDIO_MODEL_STEREO,
         VEK_COMPRESSION_TYPE_NONE, 0, 10},
    };
    for (const Case& item : cases) {
        Held<OggVorbisAudioDecoder> decoder(new OggVorbisAudioDecoder());
        // Only 16-bit stereo is agreed, together with the compression of the row, so a row is
        // refused for the one thing it is about.
        decoder->setCodecInfo(codecInfo({VEK_AUDIO_TYPE_BITS_INT_16}, {VEK_AUDIO_MODEL_STEREO}, {item.m_compression}));
        Held<IAudioDecoderContext> context(decoder->createContext());
        Held<IPackedAudioData> packed(vek_createObject<IPackedAudioData>());
        ASSERT_NE(nullptr, packed.get());
        // The fields are set through the reserved part, which lets the test build packed data that
        // an encoder would not produce.
        PackedAudioDataReserved* part = packed->getPackedAudioDataReserved();
        part->setCodecAudioFormat(item.m_format);
        part->setCodecAudioModel(item.m_model);
        part->setUncompressedSize(item.m_uncompressedSize);
        Array<unsigned char>* bytes = part->getMutablePackedData();
        for (size_t index = 0; index < item.m_packedBytes; ++index) {
            // The bytes run 0xA5, 0xA4, 0xA7 and so on. They do not begin with "OggS", so the row
            // without compression reaches the reader and fails there.
            bytes->pushBack(static_cast<unsigned char>(0xA5 ^ index));
        }
        EXPECT_EQ(nullptr, context->decode(packed.get())) << item.m_message;
        EXPECT_TRUE(setup.logged(item.m_message)) << item.m_message << "\n" << setup.logText();
    }
    // No codec info is set on this decoder: NULL must be refused with its own message even when
    // nothing has been agreed.
    Held<OggVorbisAudioDecoder> decoder(new OggVorbisAudioDecoder());
    Held<IAudioDecoderContext> context(decoder->createContext());
    EXPECT_EQ(nullptr, context->decode(nullptr));
    EXPECT_TRUE(setup.logged("Cannot decode from NULL packedAudio"));
}

}  // namespace test_ogg_vorbis_decoder
