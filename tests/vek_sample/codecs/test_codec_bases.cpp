// The four codec bases behind their wrappers: the answers of an absent codec,
// without a log line, and the encoder's option list.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "vek_common/audio/vek_audio_codec_info.h"
#include "vek_common/audio/vek_audio_codec_proposal.h"
#include "vek_common/audio/vek_audio_codec_request.h"
#include "vek_common/audio/vek_w_audio_decoder.h"
#include "vek_common/audio/vek_w_audio_decoder_context.h"
#include "vek_common/audio/vek_w_audio_encoder.h"
#include "vek_common/audio/vek_w_audio_encoder_context.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/guids/vek_class_guids_sample.h"
#include "vek_common/text/vek_string.h"
#include "vek_sample/track/test_audio_track_support.h"

namespace test_codec_bases {

using namespace vek;
using namespace vek_test;

namespace {

// Built from pointer and length, so a null character inside the text would not cut it short and
// hide a difference from the expected string.
std::string text(const String& p_text) { return std::string(p_text.getData(), p_text.getLength()); }

// Turns the list into plain strings so that one EXPECT_EQ compares count, order and content
// together and prints both sides on a mismatch.
std::vector<std::string> texts(const List<String>& p_list)
{
    std::vector<std::string> result;
    for (List<String>::const_iterator it = p_list.begin(); it != p_list.end(); ++it) {
        result.push_back(text(*it));
    }
    return result;
}

// The entries pass through c_str(), so one would end at its first null character; the option texts
// used below contain none.
List<String> listOf(const std::vector<std::string>& p_texts)
{
    List<String> list;
    for (const std::string& item : p_texts) {
        list.pushBack(String(item.c_str()));
    }
    return list;
}

}  // namespace

// A wrapper of the plain base, with no concrete codec derived from it, has to give harmless
// answers: empty texts, 0 or null. initObjectInterface comes before the first question because the
// wrapper passes its calls to the object made there.
TEST(CodecBases, DecoderAnswersAsAbsentCodec)
{
    SampleSetup setup;
    WAudioDecoder decoder;
    decoder.initObjectInterface();
    EXPECT_TRUE(decoder.getCodecImplementation().isEmpty());
    EXPECT_TRUE(decoder.getCodecName().isEmpty());
    // This is the lowest int32_t value, so no preference reported by a real codec can be smaller.
    EXPECT_EQ(std::numeric_limits<int32_t>::min(), decoder.getCodecPreference());
    List<AudioCodecRequest*> requests;
    decoder.appendCodecRequests(requests);
    EXPECT_TRUE(requests.isEmpty());
    AudioCodecProposal proposal;
    // The proposal names a codec, so the refusal below can't be put down to an empty proposal. The
    // info must still be empty afterwards: a refused match writes nothing to its codec name.
    proposal.m_codecName = String("ogg");
    AudioCodecInfo info;
    EXPECT_EQ(0, decoder.matchCodec(proposal, info));
    EXPECT_TRUE(info.m_codecName.isEmpty());
    EXPECT_EQ(0, decoder.setCodecInfo(info));
    EXPECT_EQ(0, decoder.isCodecAvailable());
    EXPECT_EQ(nullptr, decoder.getCodecInfo());
    EXPECT_EQ(nullptr, decoder.createContext());
    EXPECT_NE(nullptr, decoder.getAudioDecoderReserved());
    // Checked last so that it covers all the calls above: an absent codec is a normal answer here
    // and must not be logged.
    EXPECT_EQ("", setup.logText());
}

TEST(CodecBases, DecoderContextAnswersAsAbsentCodec)
{
    SampleSetup setup;
    WAudioDecoder decoder;
    decoder.initObjectInterface();
    WAudioDecoderContext context;
    context.initObjectInterface();
    // Even an existing decoder is refused, and the null from getDecoder shows that nothing was
    // kept. releaseDecoder therefore answers 0 as well, as there is none to let go.
    EXPECT_EQ(0, context.setDecoder(&decoder));
    EXPECT_EQ(nullptr, context.getDecoder());
    EXPECT_EQ(0, context.releaseDecoder());
    IPackedAudioData* packed = vek_createObject<IPackedAudioData>();
    // Both a packed object and null give null. The object came from the factory and still belongs
    // to the test, hence the guarded release afterwards.
    EXPECT_EQ(nullptr, context.decode(packed));
    EXPECT_EQ(nullptr, context.decode(nullptr));
    if (packed != nullptr) {
        packed->release();
    }
    EXPECT_NE(nullptr, context.getAudioDecoderContextReserved());
    EXPECT_EQ("", setup.logText());
}

// Mirrors the decoder's test with the direction of matching turned round: a request goes in, and a
// proposal and an info come out. Both outputs must keep their empty codec names after the refusal.
TEST(CodecBases, EncoderAnswersAsAbsentCodec)
{
    SampleSetup setup;
    WAudioEncoder encoder;
    encoder.initObjectInterface();
    EXPECT_TRUE(encoder.getCodecImplementation().isEmpty());
    EXPECT_TRUE(encoder.getCodecName().isEmpty());
    EXPECT_EQ(std::numeric_limits<int32_t>::min(), encoder.getCodecPreference());
    AudioCodecRequest request;
    request.m_codecName = String("ogg");
    AudioCodecProposal proposal;
    AudioCodecInfo info;
    EXPECT_EQ(0, encoder.matchCodecRequest(request, proposal, info));
    EXPECT_TRUE(proposal.m_codecName.isEmpty());
    EXPECT_TRUE(info.m_codecName.isEmpty());
    EXPECT_EQ(0, encoder.setCodecInfo(info));
    EXPECT_EQ(0, encoder.isCodecAvailable());
    EXPECT_EQ(nullptr, encoder.getCodecInfo());
    EXPECT_EQ(nullptr, encoder.createContext());
    // The option list is the one part of the encoder base that holds data, and it starts empty.
    EXPECT_TRUE(encoder.getOptions().isEmpty());
    EXPECT_NE(nullptr, encoder.getAudioEncoderReserved());
    EXPECT_EQ("", setup.logText());
}

TEST(CodecBases, EncoderContextAnswersAsAbsentCodec)
{
    SampleSetup setup;
    WAudioEncoder encoder;
    encoder.initObjectInterface();
    WAudioEncoderContext context;
    context.initObjectInterface();
    EXPECT_EQ(0, context.setEncoder(&encoder));
    EXPECT_EQ(nullptr, context.getEncoder());
    EXPECT_EQ(0, context.releaseEncoder());
    HeldTrack track;
    EXPECT_EQ(nullptr, context.encode(track.get()));
    EXPECT_EQ(0, context.getQuality());
    // The value 50 is refused, so the quality reads 0 both before and after the call; a base that
    // stored it would fail the second reading.
    EXPECT_EQ(0, context.setQuality(50));
    EXPECT_EQ(0, context.getQuality());
    EXPECT_NE(nullptr, context.getAudioEncoderContextReserved());
    EXPECT_EQ("", setup.logText());
}

// setOptions replaces the list with copies in order; getOptions and
// getMutableOptions hand out the same list.
TEST(CodecBases, EncoderOptionsAreReplacedInOrder)
{
    SampleSetup setup;
    WAudioEncoder encoder;
    encoder.initObjectInterface();
    // The lists shrink from three to one, become empty and grow again. An encoder that appended
    // instead of replacing would fail at the second step with a, bb, ccc, x.
    const std::vector<std::vector<std::string>> steps = {
        {"a", "bb", "ccc"}, {"x"}, {}, {"one", "two"}};
    for (const std::vector<std::string>& step : steps) {
        List<String> options = listOf(step);
        encoder.setOptions(options);
        // The source is emptied before the comparison, so the encoder passes only if it holds
        // copies of the texts.
        options.clear();
        EXPECT_EQ(step, texts(encoder.getOptions()));
    }
    // Both getters must give the same address, not just equal content. The text pushed through the
    // mutable one then shows in the other: one, two becomes one, two, three.
    EXPECT_EQ(&encoder.getOptions(), &encoder.getMutableOptions());
    encoder.getMutableOptions().pushBack(String("three"));
    EXPECT_EQ((std::vector<std::string>{"one", "two", "three"}), texts(encoder.getOptions()));
    // Its own list as the source keeps it.
    encoder.setOptions(encoder.getOptions());
    // Here the argument was the encoder's own list. Clearing the target before reading the source
    // would have left nothing, so three entries prove that this case is handled.
    EXPECT_EQ((std::vector<std::string>{"one", "two", "three"}), texts(encoder.getOptions()));
}

}  // namespace test_codec_bases
