// The Ogg Vorbis encoder and its context: fresh answers, the proposal, request
// matching, the sample type and order a track is brought to, and the
// refusals of encode that come before the Ogg Vorbis writer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/audio/vek_audio_codec_info.h"
#include "vek_common/audio/vek_audio_codec_proposal.h"
#include "vek_common/audio/vek_audio_codec_request.h"
#include "vek_common/audio/vek_i_audio_encoder_context.h"
#include "vek_common/audio/vek_i_packed_audio_data.h"
#include "vek_common/guids/vek_class_guids_lib_ogg_vorbis.h"
#include "vek_common/guids/vek_class_guids_sample.h"
#include "vek_lib_oggVorbis/codecs/test_ogg_vorbis_codecs_support.h"
#include "vek_lib_oggVorbis/codecs/vek_ogg_vorbis_audio_encoder.h"
#include "vek_lib_oggVorbis/codecs/vek_ogg_vorbis_audio_encoder_context.h"
#include "vek_lib_oggVorbis/codecs/vek_ogg_vorbis_codec_terms.h"

namespace test_ogg_vorbis_encoder {

using namespace vek;
using namespace vek_test;

namespace {

// The proposal table: sample types, models, features and compressions.
const std::vector<uint32_t> kProposalTerms = {
    VEK_CODEC_SUPPORT_OPTIONAL, VEK_CODEC_SUPPORT_OPTIONAL, VEK_CODEC_SUPPORT_OPTIONAL, VEK_CODEC_SUPPORT_OPTIONAL,
    VEK_CODEC_SUPPORT_NONE,     1,                          VEK_CODEC_SUPPORT_OPTIONAL, VEK_CODEC_SUPPORT_OPTIONAL,
    VEK_CODEC_SUPPORT_OPTIONAL, VEK_CODEC_SUPPORT_OPTIONAL, VEK_CODEC_SUPPORT_OPTIONAL, VEK_CODEC_SUPPORT_OPTIONAL,
    1,                          VEK_CODEC_SUPPORT_MANDATORY, VEK_CODEC_SUPPORT_NONE,    VEK_CODEC_SUPPORT_NONE,
    VEK_CODEC_SUPPORT_NONE,     VEK_CODEC_SUPPORT_NONE,     VEK_CODEC_SUPPORT_NONE,     0};

}  // namespace

// Before a codec is agreed, the implementation name is already there while the codec name and the
// lists of the codec info are empty. The codec name answers "ogg" only after setCodecInfo, so code
// that asks for it earlier gets an empty string.
TEST(OggVorbisAudioEncoder, FreshEncoderAndContextAnswers)
{
    // Declared first so that it is destroyed last, after the held encoder and context.
    OggVorbisSetup setup;
    Held<OggVorbisAudioEncoder> encoder(new OggVorbisAudioEncoder());
    EXPECT_EQ("ogg", text(encoder->getCodecImplementation()));
    EXPECT_TRUE(encoder->getCodecName().isEmpty());
    EXPECT_EQ(0, encoder->getCodecPreference());
    EXPECT_EQ(1, encoder->isCodecAvailable());
    // Fatal on null, because the following lines read through the pointer.
    ASSERT_NE(nullptr, encoder->getCodecInfo());
    EXPECT_TRUE(encoder->getCodecInfo()->m_codecName.isEmpty());
    EXPECT_TRUE(encoder->getCodecInfo()->m_formats.isEmpty());
    EXPECT_TRUE(encoder->getCodecInfo()->m_models.isEmpty());
    EXPECT_TRUE(encoder->getOptions().isEmpty());

    // The options are the base implementation's.
    List<String> options;
    options.pushBack(String("a"));
    encoder->setOptions(options);
    // Stops the test when the list is empty, since front() is read next.
    ASSERT_EQ(1u, encoder->getOptions().getSize());
    EXPECT_EQ("a", text(encoder->getOptions().front()));

    AudioCodecInfo agreed = codecInfo({VEK_AUDIO_TYPE_BITS_INT_16}, {VEK_AUDIO_MODEL_STEREO}, {});
    EXPECT_EQ(1, encoder->setCodecInfo(agreed));
    EXPECT_EQ("ogg", text(encoder->getCodecName()));

    // Made directly and not through createContext, so it has no encoder yet. The quality starts at
    // 60 all the same, and 100 is accepted and read back unchanged.
    Held<OggVorbisAudioEncoderContext> context(new OggVorbisAudioEncoderContext());
    EXPECT_EQ(60, context->getQuality());
    EXPECT_EQ(nullptr, context->getEncoder());
    EXPECT_EQ(1, context->setQuality(100));
    EXPECT_EQ(100, context->getQuality());
}

// matchCodecRequest: false without touching the proposal for another codec
// name or a request the proposal cannot meet; the proposal table on a match.
TEST(OggVorbisAudioEncoder, MatchCodecRequestAnswersWithItsProposal)
{
    OggVorbisSetup setup;
    // Each row starts from the request filled by vek_fillOggVorbisCodecRequest and changes only
    // what it tests. The lambdas capture nothing, which is what lets them convert to the plain
    // function pointer. m_formats is compared only for matching rows, so the refused ones leave it
    // empty.
    struct Case {
        const char* m_what;
        void (*m_change)(AudioCodecRequest&);
        bool_t m_matched;
        std::vector<AudioTypeBitsEnum> m_formats;
    };
    // The order counts as well as the members: the "int16 first" row expects these same four types
    // in another sequence.
    const std::vector<AudioTypeBitsEnum> four = {VEK_AUDIO_TYPE_BITS_UINT_8, VEK_AUDIO_TYPE_BITS_INT_16,
                                                 VEK_AUDIO_TYPE_BITS_INT_32, VEK_AUDIO_TYPE_BITS_FLOAT_32};
    const Case cases[] = {
        {"the decoder's request", [](AudioCodecRequest&) {}, 1, four},
        {"another codec name", [](AudioCodecRequest& r) { r.m_codecName = String("vorbis"); }, 0, {}},
        {"lz4 required", [](AudioCodecRequest& r) { r.m_compressionLz4 = VEK_CODEC_PRIORITY_MANDATORY; }, 0, {}},
        {"only doubles",
         [](AudioCodecRequest& r) {
             // Turns off the four types the encoder can agree on and asks for doubles alone, which
             // leaves no common type and so no match.
             r.m_formatUInt8 = r.m_formatInt16 = r.m_formatInt32 = r.m_formatFloat32 = VEK_CODEC_PRIORITY_NONE;
             r.m_formatDouble64 = VEK_CODEC_PRIORITY_OPTIONAL;
         },
         0, {}},
        {"int16 first",
         [](AudioCodecRequest& r) {
             // Int16 is left out of the chain and keeps the priority the filled request gave it.
             // The other three move behind it and keep their own sequence: UInt8, Int32, Float32.
             r.m_formatUInt8 = r.m_formatInt32 = r.m_formatFloat32 = VEK_CODEC_PRIORITY_OPTIONAL_2;
         },
         1,
         {VEK_AUDIO_TYPE_BITS_INT_16, VEK_AUDIO_TYPE_BITS_UINT_8, VEK_AUDIO_TYPE_BITS_INT_32,
          VEK_AUDIO_TYPE_BITS_FLOAT_32}},
    };
    for (const Case& item : cases) {
        Held<OggVorbisAudioEncoder> encoder(new OggVorbisAudioEncoder());
        AudioCodecRequest request;
        vek_fillOggVorbisCodecRequest(request);
        item.m_change(request);
        AudioCodecProposal proposal;
        // A marker for the refused rows. With the name left empty, a refusal that cleared the name
        // could not be told from one that never wrote it.
        proposal.m_codecName = String("untouched");
        AudioCodecInfo info;
        EXPECT_EQ(item.m_matched, encoder->matchCodecRequest(request, proposal, info)) << item.m_what;
        if (item.m_matched) {
            EXPECT_EQ("ogg", text(proposal.m_codecName)) << item.m_what;
            EXPECT_TRUE(proposal.m_codecImplementation.isEmpty()) << item.m_what;
            // Both matching rows expect the same table, although one of them changes priorities.
            // The request's priorities show in the order of info.m_formats and not in the
            // proposal.
            EXPECT_EQ(kProposalTerms, terms(proposal)) << item.m_what;
            EXPECT_EQ("ogg", text(info.m_codecName)) << item.m_what;
            EXPECT_EQ(item.m_formats, elements(info.m_formats)) << item.m_what;
            EXPECT_TRUE(info.m_compressions.isEmpty()) << item.m_what;
        } else {
            EXPECT_EQ("untouched", text(proposal.m_codecName)) << item.m_what;
            // Twenty zeros, as many as kProposalTerms has entries: a refused proposal keeps the
            // terms it was constructed with.
            EXPECT_EQ(std::vector<uint32_t>(20, 0), terms(proposal)) << item.m_what;
        }
        // Matching answers through its arguments alone. The encoder's own info stays empty even
        // after a match, until setCodecInfo is called.
        EXPECT_TRUE(encoder->getCodecInfo()->m_codecName.isEmpty()) << item.m_what;
    }
}

// The sample type chosen for each agreed set and track type, and the track
// format it stands for.
TEST(OggVorbisAudioEncoder, SampleTypeChoice)
{
    // m_agreed is listed in order of preference, m_chosen is the codec sample type picked from it,
    // and m_target is the track format that type stands for.
    struct Case {
        std::vector<AudioTypeBitsEnum> m_agreed;
        AudioFormatEnum m_trackFormat;
        AudioTypeBitsEnum m_chosen;
        AudioFormatEnum m_target;
    };
    const AudioTypeBitsEnum U8 = VEK_AUDIO_TYPE_BITS_UINT_8, I16 = VEK_AUDIO_TYPE_BITS_INT_16,
                            I32 = VEK_AUDIO_TYPE_BITS_INT_32, F32 = VEK_AUDIO_TYPE_BITS_FLOAT_32,
                            D64 = VEK_AUDIO_TYPE_BITS_DOUBLE_64, NONE = VEK_AUDIO_TYPE_BITS_NONE;
    // The track's own type wins when it is agreed: Int16 with {I16, F32} stays Int16. An Int16
    // track with {F32, I32} gets F32 and with {I32, F32} gets I32, so there the first agreed type
    // decides. Being first is not enough in every case: an Int32 track with {U8, I16} gets I16. A
    // double can be chosen but has no target format, and an empty set gives NONE for both.
    const Case cases[] = {
        {{I16, F32}, VEK_AUDIO_FORMAT_INT_16_LE, I16, VEK_AUDIO_FORMAT_INT_16_LE},
        {{F32}, VEK_AUDIO_FORMAT_INT_16_LE, F32, VEK_AUDIO_FORMAT_FLOAT_32_LE},
        {{I16}, VEK_AUDIO_FORMAT_FLOAT_32_LE, I16, VEK_AUDIO_FORMAT_INT_16_LE},
        {{F32, I32}, VEK_AUDIO_FORMAT_INT_16_LE, F32, VEK_AUDIO_FORMAT_FLOAT_32_LE},
        {{I32, F32}, VEK_AUDIO_FORMAT_INT_16_LE, I32, VEK_AUDIO_FORMAT_INT_32_LE},
        {{U8, I16}, VEK_AUDIO_FORMAT_INT_32_LE, I16, VEK_AUDIO_FORMAT_INT_16_LE},
        {{U8}, VEK_AUDIO_FORMAT_UINT_8, U8, VEK_AUDIO_FORMAT_UINT_8},
        {{D64}, VEK_AUDIO_FORMAT_INT_16_LE, D64, VEK_AUDIO_FORMAT_NONE},
        {{NONE}, VEK_AUDIO_FORMAT_INT_16_LE, NONE, VEK_AUDIO_FORMAT_NONE},
        {{}, VEK_AUDIO_FORMAT_UINT_8, NONE, VEK_AUDIO_FORMAT_NONE},
    };
    for (const Case& item : cases) {
        HashSet<AudioTypeBitsEnum> agreed;
        fill(agreed, item.m_agreed);
        // Two steps: the track format is first reduced to a sample type, then that type is looked
        // for among the agreed ones.
        const AudioTypeBitsEnum chosen =
            vek_chooseOggVorbisSampleType(agreed, vek_getOggVorbisTrackSampleType(item.m_trackFormat));
        EXPECT_EQ(item.m_chosen, chosen) << item.m_trackFormat << " with " << item.m_agreed.size();
        EXPECT_EQ(item.m_target, vek_getOggVorbisTargetFormat(chosen)) << item.m_trackFormat;
    }
    // Formats that stand for no sample type here: the big endian ones, half floats and doubles.
    // The encode test below expects a refusal for two of them, Int16 big endian and Double little
    // endian.
    for (AudioFormatEnum format : {VEK_AUDIO_FORMAT_NONE, VEK_AUDIO_FORMAT_INT_16_BE, VEK_AUDIO_FORMAT_INT_32_BE,
                                   VEK_AUDIO_FORMAT_HALF_FLOAT_16_LE, VEK_AUDIO_FORMAT_FLOAT_32_BE,
                                   VEK_AUDIO_FORMAT_DOUBLE_64_LE}) {
        EXPECT_EQ(VEK_AUDIO_TYPE_BITS_NONE, vek_getOggVorbisTrackSampleType(format)) << format;
    }
}

// The refusals that come before the Ogg Vorbis writer: NULL with their
// message, the caller's track unchanged.
TEST(OggVorbisAudioEncoder, EncodeRefusesWhatCannotBeEncoded)
{
    OggVorbisSetup setup;
    // m_agreed and m_models go into the encoder's codec info, while m_format, m_model and m_order
    // describe the track handed to encode.
    struct Case {
        const char* m_message;
        std::vector<AudioTypeBitsEnum> m_agreed;
        std::vector<AudioModelEnum> m_models;
        AudioFormatEnum m_format;
        AudioModelEnum m_model;
        AudioOrderEnum m_order;
    };
    // Each row has one fault, so its message shows which check refused the track. The first two
    // agree on Int16 and Stereo and fail on the track format, the third agrees on no usable sample
    // type, and the fourth has a stereo track where only Mono was agreed.
    const Case cases[] = {
        {"Unsupported audio track format:Int16(BigEndian)", {VEK_AUDIO_TYPE_BITS_INT_16}, {VEK_AUDIO_MODEL_STEREO},
         VEK_AUDIO_FORMAT_INT_16_BE, VEK_AUDIO_MODEL_STEREO, VEK_AUDIO_ORDER_STEREO_L_R},
        {"Unsupported audio track format:Double(LittleEndian)", {VEK_AUDIO_TYPE_BITS_INT_16},
         {VEK_AUDIO_MODEL_STEREO}, VEK_AUDIO_FORMAT_DOUBLE_64_LE, VEK_AUDIO_MODEL_STEREO, VEK_AUDIO_ORDER_STEREO_L_R},
        {"Unable to select a valid codec audio format", {VEK_AUDIO_TYPE_BITS_NONE}, {VEK_AUDIO_MODEL_STEREO},
         VEK_AUDIO_FORMAT_INT_16_LE, VEK_AUDIO_MODEL_STEREO, VEK_AUDIO_ORDER_STEREO_L_R},
        {"Unsupported codec audio model:Stereo", {VEK_AUDIO_TYPE_BITS_INT_16}, {VEK_AUDIO_MODEL_MONO},
         VEK_AUDIO_FORMAT_INT_16_LE, VEK_AUDIO_MODEL_STEREO, VEK_AUDIO_ORDER_STEREO_L_R},
    };
    for (const Case& item : cases) {
        Held<OggVorbisAudioEncoder> encoder(new OggVorbisAudioEncoder());
        AudioCodecInfo info;
        info.m_codecName = String("ogg");
        fill(info.m_formats, item.m_agreed);
        fill(info.m_models, item.m_models);
        encoder->setCodecInfo(info);
        Held<IAudioEncoderContext> context(encoder->createContext());
        Held<IAudioTrack> track(vek_createObject<IAudioTrack>());
        track->init(64, 8000, item.m_format, item.m_model, item.m_order);
        // Copied before encode, so that a conversion done in the caller's track, and not in a
        // separate one, would show as a difference afterwards.
        const std::vector<uint8_t> before = trackBytes(track.get());
        EXPECT_EQ(nullptr, context->encode(track.get())) << item.m_message;
        // One setup serves all rows, but the four messages differ, so a line logged for an earlier
        // row cannot stand in for a later one.
        EXPECT_TRUE(setup.logged(item.m_message)) << item.m_message << "\n" << setup.logText();
        EXPECT_EQ(item.m_format, track->getFormat());
        EXPECT_EQ(before, trackBytes(track.get()));
    }
    // A model agreed by hand but without a Vorbis channel order.
    Held<OggVorbisAudioEncoder> encoder(new OggVorbisAudioEncoder());
    // Agreeing on the model None gets the track past the check that refused the last row of the
    // table, so encode goes on to the point where it needs a channel order for the model.
    encoder->setCodecInfo(codecInfo({VEK_AUDIO_TYPE_BITS_INT_16}, {VEK_AUDIO_MODEL_NONE}, {}));
    Held<IAudioEncoderContext> context(encoder->createContext());
    Held<IAudioTrack> track(vek_createObject<IAudioTrack>());
    track->init(64, 8000, VEK_AUDIO_FORMAT_INT_16_LE, VEK_AUDIO_MODEL_MONO, VEK_AUDIO_ORDER_MONO);
    // The track is first initialized as a regular mono track, then only its model is overwritten,
    // so that it equals the agreed None.
    track->getAudioTrackReserved()->setModel(VEK_AUDIO_MODEL_NONE);
    EXPECT_EQ(nullptr, context->encode(track.get()));
    EXPECT_TRUE(setup.logged("Unexpected codec audio model:None")) << setup.logText();
}

// Follows the encoder's reference count through the life of a context: one more after
// createContext, back after releaseEncoder, one more after setEncoder, and back once the context
// itself is released.
TEST(OggVorbisAudioEncoder, ContextHoldsItsEncoder)
{
    OggVorbisSetup setup;
    Held<OggVorbisAudioEncoder> encoder(new OggVorbisAudioEncoder());
    // Read and not assumed, so the checks below depend only on the change and not on how many
    // references a fresh encoder has.
    const uint32_t alone = encoder->getReferenceCount();
    // A plain pointer and not Held, because the test must release the context itself and look at
    // the encoder's count afterwards.
    IAudioEncoderContext* context = encoder->createContext();
    ASSERT_NE(nullptr, context);
    EXPECT_EQ(60, context->getQuality());
    // The cast brings the encoder to its interface type, so that both sides compare as the same
    // kind of pointer.
    EXPECT_EQ(static_cast<IAudioEncoder*>(encoder.get()), context->getEncoder());
    EXPECT_EQ(alone + 1, encoder->getReferenceCount());
    EXPECT_EQ(1, context->releaseEncoder());
    EXPECT_EQ(nullptr, context->getEncoder());
    EXPECT_EQ(alone, encoder->getReferenceCount());
    EXPECT_EQ(1, context->setEncoder(encoder.get()));
    EXPECT_EQ(alone + 1, encoder->getReferenceCount());
    // The context still holds the encoder from setEncoder here, so its destruction has to give
    // that reference back; otherwise the encoder would never be freed.
    context->release();
    EXPECT_EQ(alone, encoder->getReferenceCount());
}

}  // namespace test_ogg_vorbis_encoder
