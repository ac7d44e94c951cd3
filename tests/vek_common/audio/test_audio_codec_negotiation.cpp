// The codec negotiation: matching a proposal with a request into the agreed
// info (pairing, levels, group requirements, features, merging into a filled
// info), trimming a request to an info, and copying the three records.
#include "vek_common/audio/vek_audio_codec_info.h"
#include "vek_common/audio/vek_audio_codec_proposal.h"
#include "vek_common/audio/vek_audio_codec_request.h"
#include "vek_common/audio/vek_audio_enum_converters.h"
#include "vek_common/audio/vek_audio_enums.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace test_audio_codec_negotiation {

namespace {

using namespace vek;

// A member set by name: a term takes its text value ("MANDATORY_5" in a
// request, "OPTIONAL" in a proposal), a group flag "1", a string any text.
struct Term {
    const char* m_member;
    const char* m_value;
};

template <typename E>
E* termMember(AudioCodecTerms<E>& p_terms, const std::string& p_name)
{
    struct Named {
        const char* m_name;
        E AudioCodecTerms<E>::*m_member;
    };
    typedef AudioCodecTerms<E> T;
    static const Named s_named[] = {
        {"formatUInt8", &T::m_formatUInt8},         {"formatInt16", &T::m_formatInt16},
        {"formatInt32", &T::m_formatInt32},         {"formatFloat32", &T::m_formatFloat32},
        {"formatDouble64", &T::m_formatDouble64},   {"modelMono", &T::m_modelMono},
        {"modelStereo", &T::m_modelStereo},         {"modelQuadraphonic", &T::m_modelQuadraphonic},
        {"modelSurround51", &T::m_modelSurround51}, {"modelSurround61", &T::m_modelSurround61},
        {"modelSurround71", &T::m_modelSurround71}, {"variableQuality", &T::m_variableQuality},
        {"lossless", &T::m_lossless},               {"splittedChannels", &T::m_splittedChannels},
        {"compressionRle", &T::m_compressionRle},   {"compressionLz4", &T::m_compressionLz4},
        {"compressionZip", &T::m_compressionZip},
    };
    for (const Named& named : s_named) {
        if (p_name == named.m_name) {
            return &(p_terms.*named.m_member);
        }
    }
    return nullptr;
}

template <typename E>
void setTerms(AudioCodecTerms<E>& p_terms, const std::vector<Term>& p_values,
              bool_t (*p_convert)(String&, uint8_t&, bool_t))
{
    for (const Term& term : p_values) {
        const std::string name = term.m_member;
        if (name == "codecName") {
            p_terms.m_codecName = term.m_value;
        } else if (name == "format") {
            p_terms.m_format = 1;
        } else if (name == "model") {
            p_terms.m_model = 1;
        } else if (name == "compression") {
            p_terms.m_compression = 1;
        } else {
            E* member = termMember(p_terms, name);
            ASSERT_NE(member, nullptr) << name;
            String text(term.m_value);
            uint8_t value = 0;
            ASSERT_TRUE(p_convert(text, value, 1)) << term.m_value;
            *member = static_cast<E>(value);
        }
    }
}

// Every term of a proposal OPTIONAL.
std::vector<Term> everyTermOptional()
{
    std::vector<Term> terms;
    for (const char* name :
         {"formatUInt8", "formatInt16", "formatInt32", "formatFloat32", "formatDouble64", "modelMono", "modelStereo",
          "modelQuadraphonic", "modelSurround51", "modelSurround61", "modelSurround71", "variableQuality", "lossless",
          "splittedChannels", "compressionRle", "compressionLz4", "compressionZip"}) {
        terms.push_back({name, "OPTIONAL"});
    }
    return terms;
}

template <typename E>
std::vector<uint32_t> elements(const HashSet<E>& p_set)
{
    std::vector<uint32_t> result;
    for (typename HashSet<E>::const_iterator it = p_set.begin(); it != p_set.end(); ++it) {
        result.push_back(*it);
    }
    return result;
}

// The info a row starts from: fresh, or holding the codec name "before",
// the three flags set and one element in each set.
AudioCodecInfo startInfo(bool p_filled)
{
    AudioCodecInfo info;
    if (p_filled) {
        info.m_codecName = "before";
        info.m_formats.pushBack(VEK_AUDIO_TYPE_BITS_DOUBLE_64);
        info.m_models.pushBack(VEK_AUDIO_MODEL_ATMOS);
        info.m_compressions.pushBack(VEK_COMPRESSION_TYPE_ZIP);
        info.m_variableQuality = 1;
        info.m_lossless = 1;
        info.m_splittedChannels = 1;
    }
    return info;
}

struct MatchRow {
    const char* m_label;
    std::vector<Term> m_request;
    std::vector<Term> m_proposal;
    bool m_filledInfo;
    bool m_matches;
    const char* m_codecName;
    std::vector<uint32_t> m_formats;
    std::vector<uint32_t> m_models;
    std::vector<uint32_t> m_compressions;
    std::vector<int> m_flags;  // variableQuality, lossless, splittedChannels
};

const uint32_t UINT_8 = VEK_AUDIO_TYPE_BITS_UINT_8, INT_16 = VEK_AUDIO_TYPE_BITS_INT_16,
               INT_32 = VEK_AUDIO_TYPE_BITS_INT_32, FLOAT_32 = VEK_AUDIO_TYPE_BITS_FLOAT_32,
               DOUBLE_64 = VEK_AUDIO_TYPE_BITS_DOUBLE_64;
const uint32_t MONO = VEK_AUDIO_MODEL_MONO, STEREO = VEK_AUDIO_MODEL_STEREO,
               SURROUND_5_1 = VEK_AUDIO_MODEL_SURROUND_5_1, SURROUND_7_1 = VEK_AUDIO_MODEL_SURROUND_7_1,
               ATMOS = VEK_AUDIO_MODEL_ATMOS;
const uint32_t RLE = VEK_COMPRESSION_TYPE_RLE, LZ4 = VEK_COMPRESSION_TYPE_LZ4, ZIP = VEK_COMPRESSION_TYPE_ZIP;

}  // namespace

// Both sides name the codec "ogg" unless a row says otherwise.
TEST(AudioCodecNegotiation, MatchingTable)
{
    const std::vector<Term> allOptional = everyTermOptional();
    const MatchRow rows[] = {
        {"different codec names leave the info", {{"codecName", "ogg"}}, {{"codecName", "mp3"}}, true, false,
         "before", {DOUBLE_64}, {ATMOS}, {ZIP}, {1, 1, 1}},
        {"nothing wanted, everything offered", {}, allOptional, false, true, "ogg", {}, {}, {}, {0, 0, 0}},
        {"nothing wanted keeps the flags", {}, allOptional, true, true, "ogg", {DOUBLE_64}, {ATMOS}, {ZIP},
         {1, 1, 1}},
        {"mandatory format not offered", {{"formatFloat32", "MANDATORY"}}, {{"formatFloat32", "NONE"}}, false,
         false, "ogg", {}, {}, {}, {0, 0, 0}},
        {"model forced on a request without it", {{"modelMono", "NONE"}}, {{"modelMono", "MANDATORY"}}, false,
         false, "ogg", {}, {}, {}, {0, 0, 0}},
        {"lower levels first",
         {{"formatUInt8", "MANDATORY_5"}, {"formatInt16", "OPTIONAL_2"}, {"formatFloat32", "OPTIONAL"}},
         {{"formatUInt8", "OPTIONAL"}, {"formatInt16", "OPTIONAL"}, {"formatFloat32", "OPTIONAL"}},
         false, true, "ogg", {FLOAT_32, INT_16, UINT_8}, {}, {}, {0, 0, 0}},
        {"equal levels keep member order",
         {{"formatDouble64", "OPTIONAL_3"}, {"formatUInt8", "OPTIONAL_3"}}, allOptional, false, true, "ogg",
         {UINT_8, DOUBLE_64}, {}, {}, {0, 0, 0}},
        {"optional request term not offered", {{"formatInt32", "OPTIONAL_1"}, {"formatInt16", "OPTIONAL_4"}},
         {{"formatInt16", "MANDATORY"}}, false, true, "ogg", {INT_16}, {}, {}, {0, 0, 0}},
        {"required model not agreed, the formats stay", {{"formatInt16", "OPTIONAL"}, {"model", "1"}},
         allOptional, false, false, "ogg", {INT_16}, {}, {}, {0, 0, 0}},
        {"proposal requires a format none agrees", {{"modelStereo", "OPTIONAL"}},
         {{"format", "1"}, {"modelStereo", "OPTIONAL"}}, false, false, "ogg", {}, {}, {}, {0, 0, 0}},
        {"models by level", {{"modelSurround71", "OPTIONAL_1"}, {"modelMono", "MANDATORY_2"},
                             {"modelStereo", "OPTIONAL_1"}, {"modelSurround51", "MANDATORY_16"}, {"model", "1"}},
         allOptional, false, true, "ogg", {}, {STEREO, SURROUND_7_1, MONO, SURROUND_5_1}, {}, {0, 0, 0}},
        {"agreed elements follow the present ones",
         {{"formatInt16", "OPTIONAL"}, {"formatDouble64", "OPTIONAL"}, {"modelMono", "OPTIONAL"},
          {"compressionZip", "OPTIONAL_1"}, {"compressionRle", "OPTIONAL"}},
         allOptional, true, true, "ogg", {DOUBLE_64, INT_16}, {ATMOS, MONO}, {ZIP, RLE}, {1, 1, 1}},
        {"feature always used, request optional", {{"splittedChannels", "OPTIONAL"}},
         {{"splittedChannels", "MANDATORY"}}, false, true, "ogg", {}, {}, {}, {0, 0, 1}},
        {"feature not offered clears the flag", {{"lossless", "OPTIONAL"}}, {{"lossless", "NONE"}}, true, true,
         "ogg", {DOUBLE_64}, {ATMOS}, {ZIP}, {1, 0, 1}},
        {"feature forced on a request without it", {{"formatInt16", "OPTIONAL"}},
         {{"formatInt16", "OPTIONAL"}, {"variableQuality", "MANDATORY"}}, false, false, "ogg", {INT_16}, {}, {},
         {0, 0, 0}},
        {"mandatory feature not offered, earlier features stay",
         {{"variableQuality", "OPTIONAL"}, {"lossless", "MANDATORY_2"}}, {{"variableQuality", "OPTIONAL"}}, false,
         false, "ogg", {}, {}, {}, {1, 0, 0}},
        {"compressions by level", {{"compressionRle", "OPTIONAL_2"}, {"compressionLz4", "MANDATORY"},
                                   {"compressionZip", "OPTIONAL_1"}, {"compression", "1"}},
         allOptional, false, true, "ogg", {}, {}, {LZ4, ZIP, RLE}, {0, 0, 0}},
        {"required compression not agreed", {{"formatUInt8", "OPTIONAL"}, {"lossless", "OPTIONAL"}},
         {{"formatUInt8", "OPTIONAL"}, {"lossless", "OPTIONAL"}, {"compression", "1"}}, false, false, "ogg",
         {UINT_8}, {}, {}, {0, 1, 0}},
    };
    for (const MatchRow& row : rows) {
        SCOPED_TRACE(row.m_label);
        AudioCodecRequest request;
        AudioCodecProposal proposal;
        request.m_codecName = "ogg";
        proposal.m_codecName = "ogg";
        setTerms(request, row.m_request, vek_convertCodecPriorityEnum);
        setTerms(proposal, row.m_proposal, vek_convertCodecSupportEnum);
        AudioCodecInfo info = startInfo(row.m_filledInfo);
        EXPECT_EQ(proposal.matchWithCodecRequest(request, info), row.m_matches ? 1 : 0);
        EXPECT_STREQ(info.m_codecName.getData(), row.m_codecName);
        EXPECT_EQ(elements(info.m_formats), row.m_formats);
        EXPECT_EQ(elements(info.m_models), row.m_models);
        EXPECT_EQ(elements(info.m_compressions), row.m_compressions);
        EXPECT_EQ((std::vector<int>{info.m_variableQuality, info.m_lossless, info.m_splittedChannels}), row.m_flags);
        EXPECT_TRUE(info.m_codecImplementation.isEmpty());
    }
}

// A term stays where the info holds its element or feature and becomes NONE
// elsewhere; the output's other strings stay.
TEST(AudioCodecNegotiation, RestrictToCodecInfo)
{
    AudioCodecRequest request;
    request.m_codecName = "ogg";
    request.m_codecImplementation = "request implementation";
    setTerms(request,
             {{"formatUInt8", "MANDATORY_5"}, {"formatFloat32", "OPTIONAL"}, {"formatInt32", "OPTIONAL_2"},
              {"modelStereo", "OPTIONAL_1"}, {"modelMono", "OPTIONAL"}, {"variableQuality", "OPTIONAL"},
              {"lossless", "MANDATORY_3"}, {"splittedChannels", "OPTIONAL"}, {"compressionZip", "OPTIONAL_7"},
              {"compressionRle", "OPTIONAL"}, {"format", "1"}, {"model", "1"}},
             vek_convertCodecPriorityEnum);
    AudioCodecInfo info;
    info.m_formats.pushBack(VEK_AUDIO_TYPE_BITS_FLOAT_32);
    info.m_formats.pushBack(VEK_AUDIO_TYPE_BITS_INT_32);
    info.m_models.pushBack(VEK_AUDIO_MODEL_STEREO);
    info.m_lossless = 1;
    info.m_compressions.pushBack(VEK_COMPRESSION_TYPE_ZIP);

    AudioCodecRequest out;
    out.m_codecImplementation = "kept";
    out.m_codecOptions = "kept too";
    out.m_modelMono = VEK_CODEC_PRIORITY_MANDATORY;
    out.m_compression = 1;
    ASSERT_TRUE(request.restrictToCodecInfo(info, out));
    EXPECT_STREQ(out.m_codecName.getData(), "ogg");
    EXPECT_STREQ(out.m_codecImplementation.getData(), "kept");
    EXPECT_STREQ(out.m_codecOptions.getData(), "kept too");
    EXPECT_EQ(out.m_formatUInt8, VEK_CODEC_PRIORITY_NONE);
    EXPECT_EQ(out.m_formatInt16, VEK_CODEC_PRIORITY_NONE);
    EXPECT_EQ(out.m_formatInt32, VEK_CODEC_PRIORITY_OPTIONAL_2);
    EXPECT_EQ(out.m_formatFloat32, VEK_CODEC_PRIORITY_OPTIONAL);
    EXPECT_EQ(out.m_formatDouble64, VEK_CODEC_PRIORITY_NONE);
    EXPECT_EQ(out.m_format, 1);
    EXPECT_EQ(out.m_modelStereo, VEK_CODEC_PRIORITY_OPTIONAL_1);
    EXPECT_EQ(out.m_modelMono, VEK_CODEC_PRIORITY_NONE);
    EXPECT_EQ(out.m_model, 1);
    EXPECT_EQ(out.m_variableQuality, VEK_CODEC_PRIORITY_NONE);
    EXPECT_EQ(out.m_lossless, VEK_CODEC_PRIORITY_MANDATORY_3);
    EXPECT_EQ(out.m_splittedChannels, VEK_CODEC_PRIORITY_NONE);
    EXPECT_EQ(out.m_compressionZip, VEK_CODEC_PRIORITY_OPTIONAL_7);
    EXPECT_EQ(out.m_compressionRle, VEK_CODEC_PRIORITY_NONE);
    EXPECT_EQ(out.m_compressionLz4, VEK_CODEC_PRIORITY_NONE);
    EXPECT_EQ(out.m_compression, 0);

    // The restricted request agrees with a proposal offering everything.
    AudioCodecProposal proposal;
    proposal.m_codecName = "ogg";
    setTerms(proposal, everyTermOptional(), vek_convertCodecSupportEnum);
    AudioCodecInfo agreed;
    ASSERT_TRUE(proposal.matchWithCodecRequest(out, agreed));
    EXPECT_EQ(elements(agreed.m_formats), (std::vector<uint32_t>{FLOAT_32, INT_32}));
    EXPECT_EQ(elements(agreed.m_models), (std::vector<uint32_t>{STEREO}));
    EXPECT_EQ(elements(agreed.m_compressions), (std::vector<uint32_t>{ZIP}));
}

// A group the request requires with none of its elements in the info fails.
TEST(AudioCodecNegotiation, RestrictFailsOnAnEmptyRequiredGroup)
{
    struct Row {
        const char* m_flag;
        const char* m_term;
    };
    for (const Row& row : {Row{"format", "formatInt16"}, Row{"model", "modelMono"},
                           Row{"compression", "compressionLz4"}}) {
        SCOPED_TRACE(row.m_flag);
        AudioCodecRequest request;
        setTerms(request, {{row.m_flag, "1"}, {row.m_term, "OPTIONAL"}}, vek_convertCodecPriorityEnum);
        AudioCodecInfo info;
        info.m_formats.pushBack(VEK_AUDIO_TYPE_BITS_HALF_FLOAT_16);
        info.m_models.pushBack(VEK_AUDIO_MODEL_ATMOS);
        AudioCodecRequest out;
        EXPECT_FALSE(request.restrictToCodecInfo(info, out));
    }
    // Without the flag an empty group is no failure.
    AudioCodecRequest request;
    setTerms(request, {{"formatInt16", "OPTIONAL"}}, vek_convertCodecPriorityEnum);
    AudioCodecRequest out;
    EXPECT_TRUE(request.restrictToCodecInfo(AudioCodecInfo(), out));
    EXPECT_EQ(out.m_formatInt16, VEK_CODEC_PRIORITY_NONE);
}

// Copies take every member; the info's sets are replaced, in the source's
// order.
TEST(AudioCodecNegotiation, CopiesAndClones)
{
    AudioCodecInfo info;
    info.m_codecName = "ogg";
    info.m_codecImplementation = "libvorbis";
    info.m_codecOptions = "q=5";
    info.m_formats.pushBack(VEK_AUDIO_TYPE_BITS_FLOAT_32);
    info.m_formats.pushBack(VEK_AUDIO_TYPE_BITS_UINT_8);
    info.m_models.pushBack(VEK_AUDIO_MODEL_STEREO);
    info.m_lossless = 1;
    info.m_compressions.pushBack(VEK_COMPRESSION_TYPE_LZ4);
    AudioCodecInfo target = startInfo(true);
    target = info;
    AudioCodecInfo* clone = static_cast<AudioCodecInfo*>(info.clone());
    const AudioCodecInfo* copies[] = {&target, clone};
    for (const AudioCodecInfo* copy : copies) {
        EXPECT_STREQ(copy->m_codecName.getData(), "ogg");
        EXPECT_STREQ(copy->m_codecImplementation.getData(), "libvorbis");
        EXPECT_STREQ(copy->m_codecOptions.getData(), "q=5");
        EXPECT_EQ(elements(copy->m_formats), (std::vector<uint32_t>{FLOAT_32, UINT_8}));
        EXPECT_EQ(elements(copy->m_models), (std::vector<uint32_t>{STEREO}));
        EXPECT_EQ(elements(copy->m_compressions), (std::vector<uint32_t>{LZ4}));
        EXPECT_EQ((std::vector<int>{copy->m_variableQuality, copy->m_lossless, copy->m_splittedChannels}),
                  (std::vector<int>{0, 1, 0}));
    }
    clone->release();

    AudioCodecRequest request;
    request.m_codecOptions = "options";
    setTerms(request, {{"modelSurround61", "MANDATORY_9"}, {"compressionRle", "OPTIONAL_16"}, {"model", "1"}},
             vek_convertCodecPriorityEnum);
    AudioCodecRequest copied(request);
    EXPECT_STREQ(copied.m_codecOptions.getData(), "options");
    EXPECT_EQ(copied.m_modelSurround61, VEK_CODEC_PRIORITY_MANDATORY_9);
    EXPECT_EQ(copied.m_compressionRle, VEK_CODEC_PRIORITY_OPTIONAL_16);
    EXPECT_EQ(copied.m_model, 1);
    AudioCodecProposal proposal;
    proposal.m_codecName = "ogg";
    proposal.m_splittedChannels = VEK_CODEC_SUPPORT_MANDATORY;
    AudioCodecProposal assigned;
    assigned.m_lossless = VEK_CODEC_SUPPORT_OPTIONAL;
    assigned = proposal;
    EXPECT_STREQ(assigned.m_codecName.getData(), "ogg");
    EXPECT_EQ(assigned.m_splittedChannels, VEK_CODEC_SUPPORT_MANDATORY);
    EXPECT_EQ(assigned.m_lossless, VEK_CODEC_SUPPORT_NONE);
    EXPECT_STREQ(AudioCodecRequest::getClassNameStatic().getData(), "AudioCodecRequest");
    EXPECT_STREQ(AudioCodecProposal::getClassNameStatic().getData(), "AudioCodecProposal");
    EXPECT_STREQ(AudioCodecInfo::getClassNameStatic().getData(), "AudioCodecInfo");
}

}  // namespace test_audio_codec_negotiation
