// Encoding and decoding through the Ogg Vorbis writer and reader: the extra
// compressions undone, the track brought to the agreed type and the Vorbis
// order on a copy, the quality reaching the stream.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "vek_common/audio/vek_audio_codec_info.h"
#include "vek_common/audio/vek_i_audio_decoder_context.h"
#include "vek_common/audio/vek_i_audio_encoder_context.h"
#include "vek_common/audio/vek_i_packed_audio_data.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/guids/vek_class_guids_sample.h"
#include "vek_common/object/vek_registries.h"
#include "vek_common/serialization/vek_data_callbacks.h"
#include "vek_lib_oggVorbis/codecs/test_ogg_vorbis_codecs_support.h"
#include "vek_lib_oggVorbis/codecs/vek_ogg_vorbis_audio_decoder.h"
#include "vek_lib_oggVorbis/codecs/vek_ogg_vorbis_audio_encoder.h"

namespace test_ogg_vorbis_codec_round_trip {

using namespace vek;
using namespace vek_test;

namespace {

// Runs tone tracks through an encoder context, inspects the packed data, and decodes it again or
// compares it with a second encoding. Encoding and Decoding each hold a codec object and one
// context made from it after the codec info was set. The same AudioCodecInfo has to go to both
// sides when a track makes the whole trip. Comparisons of streams are byte for byte, which works
// because Encoding::encode restarts the random numbers before each run. This list of models is
// agreed in all the tests here, so that the sample type, the compression or the quality is what
// varies.
const std::vector<AudioModelEnum> kModels = {VEK_AUDIO_MODEL_MONO,         VEK_AUDIO_MODEL_STEREO,
                                             VEK_AUDIO_MODEL_QUADRAPHONIC, VEK_AUDIO_MODEL_SURROUND_5_1,
                                             VEK_AUDIO_MODEL_SURROUND_6_1, VEK_AUDIO_MODEL_SURROUND_7_1};

// An empty array gives an empty vector without touching m_data, so its pointer need not be valid
// in that case.
std::vector<uint8_t> bytesOf(const Array<unsigned char>* p_array)
{
    return p_array->getSize() == 0 ? std::vector<uint8_t>()
                                   : std::vector<uint8_t>(p_array->m_data, p_array->m_data + p_array->getSize());
}

// The append is skipped for an empty vector, whose data() may be null. The result is then an empty
// array.
Array<unsigned char> arrayOf(const std::vector<uint8_t>& p_bytes)
{
    Array<unsigned char> array;
    if (!p_bytes.empty()) {
        array.pushBack(p_bytes.data(), p_bytes.size());
    }
    return array;
}

// The size is checked first, so taking four bytes from the start stays in range. Exactly four
// bytes do not count: the marker "OggS" must be followed by something.
bool isOggStream(const std::vector<uint8_t>& p_bytes)
{
    return p_bytes.size() > 4 && std::string(p_bytes.begin(), p_bytes.begin() + 4) == "OggS";
}

// An encoder and one of its contexts over an agreed codec info.
struct Encoding {
    // The order of these two members matters. The encoder is initialized first because the context
    // is made from it, and on destruction the context is released before the encoder.
    Held<OggVorbisAudioEncoder> m_encoder;
    Held<IAudioEncoderContext> m_context;
    // The comma expression runs setCodecInfo before createContext and drops its answer, so the
    // context is made from an encoder that already has its agreed info.
    explicit Encoding(const AudioCodecInfo& p_info)
        : m_encoder(new OggVorbisAudioEncoder()), m_context((m_encoder->setCodecInfo(p_info), m_encoder->createContext()))
    {
    }
    // With the C library's random numbers (the stream serial) started at p_seed.
    IPackedAudioData* encode(IAudioTrack* p_track, unsigned p_seed = 7)
    {
        // Restarted on each call, not once per test. Otherwise a second encoding of the same
        // samples would get another stream serial, and the byte comparisons below would fail on
        // identical audio.
        srand(p_seed);
        return m_context->encode(p_track);
    }
};

// Mirrors Encoding: the decoder comes first so that the codec info is set before the context is
// made, and the context is released before the decoder.
struct Decoding {
    Held<OggVorbisAudioDecoder> m_decoder;
    Held<IAudioDecoderContext> m_context;
    explicit Decoding(const AudioCodecInfo& p_info)
        : m_decoder(new OggVorbisAudioDecoder()), m_context((m_decoder->setCodecInfo(p_info), m_decoder->createContext()))
    {
    }
};

// Gives the reference track for a decoded stream. The caller owns the result. If the import gives
// nothing or an object of another type, the expectation fails and NULL comes back, so callers
// check before use.
IAudioTrack* loadDirectly(const std::vector<uint8_t>& p_ogg)
{
    IObject* loaded = vek_importFromData(VEK_AUDIO_TRACK_CLASS_GUID, static_cast<VariableTypeEnum>(0),
                                         arrayOf(p_ogg), String("ogg"), nullptr);
    IAudioTrack* track = dynamic_cast<IAudioTrack*>(loaded);
    EXPECT_NE(nullptr, track);
    return track;
}

}  // namespace

// The packed data of each compression decodes to the track that loading its
// Ogg stream directly gives.
TEST(OggVorbisCodecRoundTrip, EveryCompressionDecodesAsTheOggStream)
{
    // Declared first, so that it is destroyed after the tracks, packed data and codecs that the
    // test holds.
    OggVorbisSetup setup;
    struct Case {
        // The compression that is put into the codec info; NONE stands for an empty list.
        CompressionTypeEnum m_compression;
        // The method name needed to undo the compression by hand. It is null where the packed data
        // is expected to be the plain Ogg stream, which includes RLE: that compression is agreed,
        // yet the stream stays as it is.
        const char* m_method;
    };
    const Case cases[] = {{VEK_COMPRESSION_TYPE_NONE, nullptr},
                          {VEK_COMPRESSION_TYPE_ZIP, "zip"},
                          {VEK_COMPRESSION_TYPE_LZ4, "lz4"},
                          {VEK_COMPRESSION_TYPE_RLE, nullptr}};
    // One track serves all the cases, so the encoder must leave it usable. 5513 samples at 22050
    // per second are about a quarter of a second.
    Held<IAudioTrack> track(newToneTrack(5513, 22050, VEK_AUDIO_MODEL_STEREO, VEK_AUDIO_ORDER_STEREO_L_R,
                                         VEK_AUDIO_FORMAT_INT_16_LE));
    for (const Case& item : cases) {
        std::vector<CompressionTypeEnum> compressions;
        if (item.m_compression != VEK_COMPRESSION_TYPE_NONE) {
            compressions.push_back(item.m_compression);
        }
        const AudioCodecInfo info =
            codecInfo({VEK_AUDIO_TYPE_BITS_INT_16, VEK_AUDIO_TYPE_BITS_FLOAT_32}, kModels, compressions);
        Encoding encoding(info);
        Held<IPackedAudioData> packed(encoding.encode(track.get()));
        ASSERT_NE(nullptr, packed.get()) << item.m_compression << "\n" << setup.logText();
        EXPECT_EQ(2, packed->getNumOfChannels());
        EXPECT_EQ(5513u, packed->getNumOfSamples());
        EXPECT_EQ(22050u, packed->getSamplesPerSec());
        EXPECT_EQ(0u, packed->getCodecSampleRate());
        // Both 16-bit integers and floats are agreed; the track is already in the first of them,
        // so that type is the one named.
        EXPECT_EQ(VEK_AUDIO_TYPE_BITS_INT_16, packed->getCodecAudioFormat());
        EXPECT_EQ(VEK_AUDIO_MODEL_STEREO, packed->getCodecAudioModel());
        std::vector<uint8_t> ogg = bytesOf(packed->getPackedData());
        if (item.m_method != nullptr) {
            // The recorded size is needed to allocate the buffer below, and it has to be exact:
            // decompression must return just that number of bytes.
            ASSERT_GT(packed->getUncompressedSize(), 0u);
            // If the bytes still began as an Ogg stream, the compression would not have been
            // applied.
            EXPECT_FALSE(isOggStream(ogg));
            std::vector<uint8_t> stream(packed->getUncompressedSize());
            EXPECT_EQ(stream.size(), vek_decompressData(String(item.m_method), ogg.data(), ogg.size(), stream.data(),
                                                        stream.size()));
            // From here on ogg is the plain stream in each of the cases, and the checks that
            // follow need not know about the compression.
            ogg = stream;
        } else {
            EXPECT_EQ(0u, packed->getUncompressedSize());
        }
        ASSERT_TRUE(isOggStream(ogg)) << item.m_compression;

        Decoding decoding(info);
        Held<IAudioTrack> decoded(decoding.m_context->decode(packed.get()));
        ASSERT_NE(nullptr, decoded.get()) << item.m_compression << "\n" << setup.logText();
        Held<IAudioTrack> direct(loadDirectly(ogg));
        ASSERT_NE(nullptr, direct.get());
        EXPECT_EQ(VEK_AUDIO_FORMAT_INT_16_LE, decoded->getFormat());
        EXPECT_EQ(VEK_AUDIO_MODEL_STEREO, decoded->getModel());
        EXPECT_EQ(22050u, decoded->getSamplesPerSec());
        // The length is compared with the direct load and not with 5513, so the test does not
        // depend on the codec giving back the exact number of samples.
        EXPECT_EQ(direct->getNumOfSamples(), decoded->getNumOfSamples());
        EXPECT_GT(decoded->getNumOfSamples(), 0u);
        EXPECT_TRUE(trackBytes(direct.get()) == trackBytes(decoded.get())) << item.m_compression;
    }
}

// The decoder gives 16-bit samples whatever sample type the packed data names.
TEST(OggVorbisCodecRoundTrip, DecodesToInt16WhateverTheCodecType)
{
    OggVorbisSetup setup;
    // Floats are the only type agreed on, yet the decoded track is expected in 16 bits. The agreed
    // type describes what the encoder was fed and does not set the format of the decoder's output.
    const AudioCodecInfo info = codecInfo({VEK_AUDIO_TYPE_BITS_FLOAT_32}, kModels, {});
    Held<IAudioTrack> track(newToneTrack(4000, 16000, VEK_AUDIO_MODEL_MONO, VEK_AUDIO_ORDER_MONO,
                                         VEK_AUDIO_FORMAT_FLOAT_32_LE));
    Encoding encoding(info);
    Held<IPackedAudioData> packed(encoding.encode(track.get()));
    ASSERT_NE(nullptr, packed.get()) << setup.logText();
    EXPECT_EQ(VEK_AUDIO_TYPE_BITS_FLOAT_32, packed->getCodecAudioFormat());
    Decoding decoding(info);
    Held<IAudioTrack> decoded(decoding.m_context->decode(packed.get()));
    ASSERT_NE(nullptr, decoded.get()) << setup.logText();
    EXPECT_EQ(VEK_AUDIO_FORMAT_INT_16_LE, decoded->getFormat());
    EXPECT_EQ(VEK_AUDIO_MODEL_MONO, decoded->getModel());
}

// The track goes to the writer in the chosen type: the result names it, the
// stream equals that of a track converted by hand, the caller's track stays.
TEST(OggVorbisCodecRoundTrip, TrackIsBroughtToTheChosenType)
{
    OggVorbisSetup setup;
    struct Case {
        std::vector<AudioTypeBitsEnum> m_agreed;
        AudioFormatEnum m_trackFormat;
        // The type that the packed data must name.
        AudioTypeBitsEnum m_chosen;
        // The format for the conversion by hand, whose stream must equal the encoder's. It can
        // differ from the chosen type, as in the row for doubles.
        AudioFormatEnum m_converted;
    };
    // A track whose type is agreed keeps it. Otherwise another agreed type is taken: with UINT_8
    // and INT_32 agreed, a 16-bit track goes to INT_32, although UINT_8 is listed first. With only
    // DOUBLE_64 agreed, the result names doubles, but the stream equals that of the 16-bit track,
    // so no conversion to doubles is expected in the samples.
    const Case cases[] = {
        {{VEK_AUDIO_TYPE_BITS_INT_16, VEK_AUDIO_TYPE_BITS_FLOAT_32}, VEK_AUDIO_FORMAT_INT_16_LE,
         VEK_AUDIO_TYPE_BITS_INT_16, VEK_AUDIO_FORMAT_INT_16_LE},
        {{VEK_AUDIO_TYPE_BITS_FLOAT_32}, VEK_AUDIO_FORMAT_INT_16_LE, VEK_AUDIO_TYPE_BITS_FLOAT_32,
         VEK_AUDIO_FORMAT_FLOAT_32_LE},
        {{VEK_AUDIO_TYPE_BITS_INT_16}, VEK_AUDIO_FORMAT_FLOAT_32_LE, VEK_AUDIO_TYPE_BITS_INT_16,
         VEK_AUDIO_FORMAT_INT_16_LE},
        {{VEK_AUDIO_TYPE_BITS_UINT_8, VEK_AUDIO_TYPE_BITS_INT_32}, VEK_AUDIO_FORMAT_INT_16_LE,
         VEK_AUDIO_TYPE_BITS_INT_32, VEK_AUDIO_FORMAT_INT_32_LE},
        {{VEK_AUDIO_TYPE_BITS_DOUBLE_64}, VEK_AUDIO_FORMAT_INT_16_LE, VEK_AUDIO_TYPE_BITS_DOUBLE_64,
         VEK_AUDIO_FORMAT_INT_16_LE},
    };
    for (const Case& item : cases) {
        Held<IAudioTrack> track(
            newToneTrack(3000, 12000, VEK_AUDIO_MODEL_STEREO, VEK_AUDIO_ORDER_STEREO_L_R, item.m_trackFormat));
        // Taken before encoding, to show afterwards that the conversion worked on a copy and left
        // the caller's samples alone.
        const std::vector<uint8_t> before = trackBytes(track.get());
        Encoding encoding(codecInfo(item.m_agreed, kModels, {}));
        Held<IPackedAudioData> packed(encoding.encode(track.get()));
        ASSERT_NE(nullptr, packed.get()) << item.m_trackFormat << "\n" << setup.logText();
        EXPECT_EQ(item.m_chosen, packed->getCodecAudioFormat()) << item.m_trackFormat;
        EXPECT_EQ(item.m_trackFormat, track->getFormat());
        EXPECT_EQ(before, trackBytes(track.get()));

        // A second track with the same tones is converted here, since the first must stay as it
        // was for the checks above.
        Held<IAudioTrack> byHand(newToneTrack(3000, 12000, VEK_AUDIO_MODEL_STEREO, VEK_AUDIO_ORDER_STEREO_L_R,
                                              item.m_trackFormat));
        ASSERT_EQ(1, byHand->changeFormat(0, item.m_converted, VEK_AUDIO_MODEL_STEREO, VEK_AUDIO_ORDER_STEREO_L_R));
        // The same context encodes both tracks with the same default seed, so a difference in the
        // bytes can come only from the samples or their format.
        Held<IPackedAudioData> expected(encoding.encode(byHand.get()));
        ASSERT_NE(nullptr, expected.get());
        EXPECT_TRUE(bytesOf(expected->getPackedData()) == bytesOf(packed->getPackedData())) << item.m_trackFormat;
    }
}

// A 5.1 track in another order is encoded in the Vorbis order, on a copy.
TEST(OggVorbisCodecRoundTrip, SurroundIsReorderedOnACopy)
{
    OggVorbisSetup setup;
    // Each channel has its own tone, so a wrong order changes the stream. In this order the tones
    // are FL 220, FR 440, FC 660, LFE 880, SL 1100 and SR 1320 hertz.
    Held<IAudioTrack> track(newToneTrack(2000, 8000, VEK_AUDIO_MODEL_SURROUND_5_1,
                                         VEK_AUDIO_ORDER_SURROUND_5_1_FL_FR_FC_LFE_SL_SR, VEK_AUDIO_FORMAT_INT_16_LE));
    const std::vector<uint8_t> before = trackBytes(track.get());
    const AudioCodecInfo info = codecInfo({VEK_AUDIO_TYPE_BITS_INT_16}, kModels, {});
    Encoding encoding(info);
    Held<IPackedAudioData> packed(encoding.encode(track.get()));
    ASSERT_NE(nullptr, packed.get()) << setup.logText();
    EXPECT_EQ(VEK_AUDIO_ORDER_SURROUND_5_1_FL_FR_FC_LFE_SL_SR, track->getOrder());
    EXPECT_EQ(before, trackBytes(track.get()));
    EXPECT_EQ(6, packed->getNumOfChannels());
    EXPECT_EQ(VEK_AUDIO_MODEL_SURROUND_5_1, packed->getCodecAudioModel());

    Held<IAudioTrack> reordered(newToneTrack(2000, 8000, VEK_AUDIO_MODEL_SURROUND_5_1,
                                             VEK_AUDIO_ORDER_SURROUND_5_1_FL_FR_FC_LFE_SL_SR,
                                             VEK_AUDIO_FORMAT_INT_16_LE));
    // Brings the track to the Vorbis order by hand: FL, FC, FR, SL, SR, LFE. With the channels
    // moved by name, the tones then lie as 220, 660, 440, 1100, 1320, 880.
    ASSERT_EQ(1, reordered->changeFormat(0, VEK_AUDIO_FORMAT_NONE, VEK_AUDIO_MODEL_SURROUND_5_1,
                                         VEK_AUDIO_ORDER_SURROUND_5_1_FL_FC_FR_SL_SR_LFE));
    Held<IPackedAudioData> expected(encoding.encode(reordered.get()));
    ASSERT_NE(nullptr, expected.get());
    // Equal streams show that the encoder made the same change of order itself. Had it encoded the
    // channels as they lay, the second and later channels would differ.
    EXPECT_TRUE(bytesOf(expected->getPackedData()) == bytesOf(packed->getPackedData()));

    Decoding decoding(info);
    Held<IAudioTrack> decoded(decoding.m_context->decode(packed.get()));
    ASSERT_NE(nullptr, decoded.get()) << setup.logText();
    EXPECT_EQ(VEK_AUDIO_MODEL_SURROUND_5_1, decoded->getModel());
}

// The context's quality reaches the stream: 100 and 60 give different
// streams, a fresh context encodes as one set to 60.
TEST(OggVorbisCodecRoundTrip, QualityReachesTheStream)
{
    OggVorbisSetup setup;
    Held<IAudioTrack> track(newToneTrack(8000, 16000, VEK_AUDIO_MODEL_MONO, VEK_AUDIO_ORDER_MONO,
                                         VEK_AUDIO_FORMAT_INT_16_LE));
    Encoding encoding(codecInfo({VEK_AUDIO_TYPE_BITS_INT_16}, kModels, {}));
    // Must be encoded before any call of setQuality, because the context keeps the quality for the
    // encodings that follow.
    Held<IPackedAudioData> fresh(encoding.encode(track.get()));
    ASSERT_NE(nullptr, fresh.get()) << setup.logText();
    EXPECT_EQ(1, encoding.m_context->setQuality(100));
    Held<IPackedAudioData> best(encoding.encode(track.get()));
    ASSERT_NE(nullptr, best.get());
    EXPECT_EQ(1, encoding.m_context->setQuality(60));
    // Set back to 60 after an encoding at 100, the context must give the very bytes of the fresh
    // one. This shows both the starting quality and that nothing of the earlier setting lingers.
    Held<IPackedAudioData> sixty(encoding.encode(track.get()));
    ASSERT_NE(nullptr, sixty.get());
    EXPECT_TRUE(bytesOf(fresh->getPackedData()) == bytesOf(sixty->getPackedData()));
    EXPECT_FALSE(bytesOf(best->getPackedData()) == bytesOf(sixty->getPackedData()));
    // A difference alone would not tell which way the scale runs; the larger stream at 100 shows
    // that higher means more data.
    EXPECT_GT(best->getPackedData()->getSize(), sixty->getPackedData()->getSize());
}

namespace {

// A compression callback that reports failure by returning 0 and leaves the output array
// untouched.
size_t failingCompression(const void*, size_t, Array<uint8_t>&, bool_t)
{
    return 0;
}

}  // namespace

// A failing writer or extra compression gives NULL with its messages, and
// nothing made on the way is left behind.
TEST(OggVorbisCodecRoundTrip, EncodeFailuresGiveNull)
{
    OggVorbisSetup setup;
    {
        Encoding encoding(codecInfo({VEK_AUDIO_TYPE_BITS_INT_16}, kModels, {}));
        Held<IAudioTrack> empty(vek_createObject<IAudioTrack>());
        // A track with zero samples is properly set up in all else, so the refusal comes from
        // there being nothing to encode.
        empty->init(0, 8000, VEK_AUDIO_FORMAT_INT_16_LE, VEK_AUDIO_MODEL_MONO, VEK_AUDIO_ORDER_MONO);
        EXPECT_EQ(nullptr, encoding.encode(empty.get()));
        EXPECT_TRUE(setup.logged("Unable to encode audio track to data")) << setup.logText();
    }
    {
        // Registered under the name lz4 before encoding, so that the Ogg stream is still made and
        // the failure comes in the compression after it.
        vek_addCompressDataCallback(String("lz4"), &failingCompression);
        // Only floats are agreed while the track has 16 bits, so the encoder has both a converted
        // copy and a finished stream to clean up when the compression fails.
        Encoding encoding(codecInfo({VEK_AUDIO_TYPE_BITS_FLOAT_32}, kModels, {VEK_COMPRESSION_TYPE_LZ4}));
        Held<IAudioTrack> track(newToneTrack(1000, 8000, VEK_AUDIO_MODEL_STEREO, VEK_AUDIO_ORDER_STEREO_L_R,
                                             VEK_AUDIO_FORMAT_INT_16_LE));
        EXPECT_EQ(nullptr, encoding.encode(track.get()));
        EXPECT_TRUE(setup.logged("Unable to compress encoded data with lz4")) << setup.logText();
        EXPECT_EQ(VEK_AUDIO_FORMAT_INT_16_LE, track->getFormat());
    }
}

}  // namespace test_ogg_vorbis_codec_round_trip
