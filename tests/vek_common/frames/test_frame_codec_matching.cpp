// Matching a frame codec proposal with a request into the agreed info
// (names, pairing, group flags of either side, priority order, feature
// flags, partial results), and trimming a request to an info.
#include "vek_common/frames/vek_frame_codec_info.h"
#include "vek_common/frames/vek_frame_codec_proposal.h"
#include "vek_common/frames/vek_frame_codec_request.h"
#include "vek_common/frames/vek_test_frame_codec_terms.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace test_frame_codec_matching {

namespace {

using namespace vek;
using vek_test::FrameTerm;

// Plain uint32_t copies of the enumeration values, so that one list type, std::vector<uint32_t>,
// can hold planes models, colour spaces, profiles and compressions alike in the tables below.
// fill() casts them back to the set's own enumeration.
const uint32_t SINGLE = VEK_PIXEL_PLANES_MODEL_SINGLE, I420 = VEK_PIXEL_PLANES_MODEL_I420,
               YV12 = VEK_PIXEL_PLANES_MODEL_YV12, NV12 = VEK_PIXEL_PLANES_MODEL_NV12,
               I411 = VEK_PIXEL_PLANES_MODEL_I411, I422 = VEK_PIXEL_PLANES_MODEL_I422,
               I444 = VEK_PIXEL_PLANES_MODEL_I444;
const uint32_t RGB = VEK_COLOR_SPACE_RGB, BT_601 = VEK_COLOR_SPACE_BT_601, BT_601_FR = VEK_COLOR_SPACE_BT_601_FR,
               BT_709 = VEK_COLOR_SPACE_BT_709, BT_709_FR = VEK_COLOR_SPACE_BT_709_FR;
const uint32_t BASELINE = VEK_FRAME_CODEC_PROFILE_BASELINE, MAIN = VEK_FRAME_CODEC_PROFILE_MAIN,
               HIGH = VEK_FRAME_CODEC_PROFILE_HIGH;
const uint32_t RLE = VEK_COMPRESSION_TYPE_RLE, LZ4 = VEK_COMPRESSION_TYPE_LZ4, ZIP = VEK_COMPRESSION_TYPE_ZIP;

// The agreed part of an info: its four sets and its five feature flags
// (variableQuality, video, lossless, packedBlocks, multiSlice).
struct Agreed {
    // Order counts in all four lists: expectAgreed() compares them as sequences, so {I444, I420}
    // and {I420, I444} are different expectations.
    std::vector<uint32_t> m_planesModels;
    std::vector<uint32_t> m_colorSpaces;
    std::vector<uint32_t> m_codecProfiles;
    std::vector<uint32_t> m_compressions;
    // Given as 0 or 1 in the order named above. fillInfo() writes through an array of five
    // pointers, so there may be no more than five entries, and expectAgreed() needs exactly five,
    // because it compares whole vectors.
    std::vector<uint32_t> m_flags;
};

// Appends in list order and does not clear the set first, so the caller decides what the set
// already holds.
template <typename E>
void fill(HashSet<E>& p_set, const std::vector<uint32_t>& p_values)
{
    for (uint32_t value : p_values) {
        p_set.pushBack(static_cast<E>(value));
    }
}

// Touches only the sets and the flags. Strings, rating and adapter ID stay as they are, so a test
// that needs them sets them itself.
void fillInfo(FrameCodecInfo& p_info, const Agreed& p_agreed)
{
    fill(p_info.m_planesModels, p_agreed.m_planesModels);
    fill(p_info.m_colorSpaces, p_agreed.m_colorSpaces);
    fill(p_info.m_codecProfiles, p_agreed.m_codecProfiles);
    fill(p_info.m_compressions, p_agreed.m_compressions);
    // The order must stay the same as in Agreed::m_flags and in the vector that expectAgreed()
    // builds; swapping two pointers here would set one feature while the table names another.
    bool_t* flags[] = {&p_info.m_variableQuality, &p_info.m_video, &p_info.m_lossless, &p_info.m_packedBlocks,
                       &p_info.m_multiSlice};
    // The list's length bounds the loop, so a shorter list leaves the remaining flags untouched.
    for (size_t index = 0; index < p_agreed.m_flags.size(); ++index) {
        *flags[index] = p_agreed.m_flags[index] != 0 ? 1 : 0;
    }
}

// Uses EXPECT rather than ASSERT throughout, so one run reports each set that differs and not just
// the first.
void expectAgreed(const FrameCodecInfo& p_info, const Agreed& p_agreed)
{
    EXPECT_EQ(p_agreed.m_planesModels, vek_test::valuesOf(p_info.m_planesModels));
    EXPECT_EQ(p_agreed.m_colorSpaces, vek_test::valuesOf(p_info.m_colorSpaces));
    EXPECT_EQ(p_agreed.m_codecProfiles, vek_test::valuesOf(p_info.m_codecProfiles));
    EXPECT_EQ(p_agreed.m_compressions, vek_test::valuesOf(p_info.m_compressions));
    // Collected in the order of Agreed::m_flags. A flag has to be exactly 1 to equal a table's 1;
    // another non-zero value would count as a difference.
    const std::vector<uint32_t> flags = {p_info.m_variableQuality, p_info.m_video, p_info.m_lossless,
                                         p_info.m_packedBlocks, p_info.m_multiSlice};
    EXPECT_EQ(p_agreed.m_flags, flags);
}

// What a filled info holds before a row: a planes model, colour space,
// profile and compression each, every flag set, and strings of its own.
const Agreed kFilled = {{NV12}, {BT_601}, {MAIN}, {ZIP}, {1, 1, 1, 1, 1}};
// The five zeros are needed: an empty flag list would not equal the five flags that expectAgreed()
// reads from an info.
const Agreed kNothing = {{}, {}, {}, {}, {0, 0, 0, 0, 0}};

// One call of matchWithCodecRequest(): what both sides hold, what the info holds beforehand, and
// what is expected of the result and the info afterwards.
struct MatchRow {
    const char* m_label;
    std::vector<FrameTerm> m_request;   // over the codec name "jpeg"
    std::vector<FrameTerm> m_proposal;  // over "jpeg" and every requirement OPTIONAL
    // True starts the info with kFilled and strings, rating and adapter ID of its own, which shows
    // what a call leaves alone; false starts it as constructed.
    bool m_filledInfo;
    // Independent of m_copied: a row can fail to match and still have the proposal's strings in
    // the info, as "I420 MANDATORY_3 not offered" does. Only the rows whose names differ expect no
    // copy.
    bool m_matches;
    bool m_copied;  // the proposal's strings, rating and adapter reached the info
    // The whole content of the info after the call, including values that were there before, and
    // checked for failed matches too.
    Agreed m_agreed;
};

}  // namespace

// Pins the info after a refusal as well as after a match. With differing names the info stays
// untouched. A later refusal keeps the copied strings and the groups already agreed, while the
// refusing group adds nothing: with colorSpaceYUV set and only RGB agreed, SINGLE stays and the
// colour spaces are empty.
TEST(FrameCodecMatching, MatchingTable)
{
    // Within a group the lower priority number comes first, and mandatory or optional makes no
    // difference to the order. In "planes models by priority", I444 is OPTIONAL (0), I420
    // MANDATORY_1 (1) and SINGLE OPTIONAL_2 (2), giving {I444, I420, SINGLE}. In the last row the
    // info already holds ZIP, so RLE lands behind it although ZIP's priority number is 1 and RLE's
    // is 0, and ZIP is not added twice. A feature flag is written only when the request wants it:
    // wanted but not offered gives 0, not wanted leaves the old value.
    const MatchRow rows[] = {
        {"names differ in letter case", {{"codecName", "JPEG"}, {"planesModelSingle", "OPTIONAL"}}, {}, true, false,
         false, kFilled},
        {"a name one byte shorter", {{"codecName", "jpe"}}, {}, false, false, false, kNothing},
        {"the empty request", {}, {}, false, true, true, kNothing},
        {"the request's rating is not read", {{"rating", "ULTRA_SLOW"}}, {}, false, true, true, kNothing},
        {"LZ4 always used, not wanted", {}, {{"compressionLz4", "MANDATORY"}}, false, false, true, kNothing},
        {"I420 MANDATORY_3 not offered",
         {{"planesModelSingle", "OPTIONAL"}, {"planesModel420", "MANDATORY_3"}}, {{"planesModel420", "NONE"}}, false,
         false, true, kNothing},
        {"I420 OPTIONAL_3 not offered is dropped",
         {{"planesModelSingle", "OPTIONAL"}, {"planesModel420", "OPTIONAL_3"}, {"colorSpaceRGB", "OPTIONAL"}},
         {{"planesModel420", "NONE"}}, false, true, true, {{SINGLE}, {RGB}, {}, {}, {0, 0, 0, 0, 0}}},
        {"request's planesModelYUV, only SINGLE agreed", {{"planesModelSingle", "OPTIONAL"}, {"planesModelYUV", "1"}},
         {}, false, false, true, kNothing},
        {"proposal's planesModelYUV, only SINGLE agreed", {{"planesModelSingle", "OPTIONAL"}},
         {{"planesModelYUV", "1"}}, false, false, true, kNothing},
        {"a YUV planes model meets planesModelYUV",
         {{"planesModelSingle", "OPTIONAL"}, {"planesModel411", "OPTIONAL_1"}, {"planesModelYUV", "1"}}, {}, false,
         true, true, {{SINGLE, I411}, {}, {}, {}, {0, 0, 0, 0, 0}}},
        {"I444 agreed, both sides' planes flags set",
         {{"planesModel444", "OPTIONAL_4"}, {"planesModelYUV", "1"}, {"planesModel", "1"}},
         {{"planesModelYUV", "1"}, {"planesModel", "1"}}, false, true, true, {{I444}, {}, {}, {}, {0, 0, 0, 0, 0}}},
        {"request's planesModel, nothing agreed", {{"planesModel", "1"}}, {}, false, false, true, kNothing},
        {"request's colorSpaceYUV, only RGB agreed",
         {{"planesModelSingle", "OPTIONAL"}, {"colorSpaceRGB", "OPTIONAL"}, {"colorSpaceYUV", "1"}}, {}, false, false,
         true, {{SINGLE}, {}, {}, {}, {0, 0, 0, 0, 0}}},
        {"proposal's colorSpace, nothing agreed, the planes kept", {{"planesModelSingle", "OPTIONAL"}},
         {{"colorSpace", "1"}}, false, false, true, {{SINGLE}, {}, {}, {}, {0, 0, 0, 0, 0}}},
        {"proposal's codecProfile, nothing agreed",
         {{"planesModelSingle", "OPTIONAL"}, {"colorSpaceBT709", "OPTIONAL"}}, {{"codecProfile", "1"}}, false, false,
         true, {{SINGLE}, {BT_709}, {}, {}, {0, 0, 0, 0, 0}}},
        {"compression required, none agreed, the groups before kept",
         {{"planesModelSingle", "OPTIONAL"},
          {"colorSpaceRGB", "OPTIONAL"},
          {"codecProfileBaseline", "OPTIONAL"},
          {"video", "OPTIONAL"},
          {"compressionRle", "OPTIONAL"},
          {"compression", "1"}},
         {{"group:compressions", "NONE"}}, false, false, true, {{SINGLE}, {RGB}, {BASELINE}, {}, {0, 1, 0, 0, 0}}},
        {"variableQuality wanted, not offered: false", {{"variableQuality", "OPTIONAL"}},
         {{"variableQuality", "NONE"}}, true, true, true, {{NV12}, {BT_601}, {MAIN}, {ZIP}, {0, 1, 1, 1, 1}}},
        {"variableQuality offered, not wanted: as it was", {}, {}, true, true, true, kFilled},
        {"feature always used, wanted", {{"packedBlocks", "OPTIONAL"}}, {{"packedBlocks", "MANDATORY"}}, false, true,
         true, {{}, {}, {}, {}, {0, 0, 0, 1, 0}}},
        {"feature always used, not wanted", {}, {{"multiSlice", "MANDATORY"}}, false, false, true, kNothing},
        {"mandatory feature not offered, the flags before kept",
         {{"variableQuality", "OPTIONAL"}, {"lossless", "MANDATORY_2"}}, {{"lossless", "NONE"}}, false, false, true,
         {{}, {}, {}, {}, {1, 0, 0, 0, 0}}},
        {"planes models by priority",
         {{"planesModelSingle", "OPTIONAL_2"}, {"planesModel420", "MANDATORY_1"}, {"planesModel444", "OPTIONAL"}},
         {}, false, true, true, {{I444, I420, SINGLE}, {}, {}, {}, {0, 0, 0, 0, 0}}},
        {"equal priorities in member order", {{"compressionRle", "OPTIONAL_1"}, {"compressionLz4", "OPTIONAL_1"}},
         {}, false, true, true, {{}, {}, {}, {RLE, LZ4}, {0, 0, 0, 0, 0}}},
        {"colour spaces by priority",
         {{"colorSpaceBT601", "OPTIONAL_3"}, {"colorSpaceBT709FullRange", "MANDATORY"}}, {}, false, true, true,
         {{}, {BT_709_FR, BT_601}, {}, {}, {0, 0, 0, 0, 0}}},
        {"priority 16 last",
         {{"codecProfileBaseline", "MANDATORY_16"}, {"codecProfileMain", "MANDATORY"},
          {"codecProfileHigh", "OPTIONAL_15"}},
         {}, false, true, true, {{}, {}, {MAIN, HIGH, BASELINE}, {}, {0, 0, 0, 0, 0}}},
        {"agreed values after those present",
         {{"planesModel420", "OPTIONAL"}, {"compressionRle", "OPTIONAL"}, {"compressionZip", "OPTIONAL_1"},
          {"colorSpaceBT601FullRange", "OPTIONAL"}},
         {}, true, true, true, {{NV12, I420}, {BT_601, BT_601_FR}, {MAIN}, {ZIP, RLE}, {1, 1, 1, 1, 1}}},
    };
    for (const MatchRow& row : rows) {
        SCOPED_TRACE(row.m_label);
        // Request, proposal and info are built anew for each row, so no row depends on the one
        // before it.
        FrameCodecRequest request;
        // Set ahead of the row's terms so that a row can replace it, as the first two do with
        // "JPEG" and "jpe".
        request.m_codecName = "jpeg";
        vek_test::setTerms(request, row.m_request);
        FrameCodecProposal proposal;
        // The common offer: every requirement OPTIONAL, so a row lists only its exceptions. The
        // strings, rating and adapter ID differ from those given to a filled info below, which
        // makes a copy visible.
        vek_test::setTerms(proposal, {{"codecName", "jpeg"},
                                      {"codecImplementation", "turbo"},
                                      {"codecOptions", "q=90"},
                                      {"hardwareDeviceName", "gpu0"},
                                      {"rating", "FAST"},
                                      {"adapterID", "42"},
                                      {"group:all", "OPTIONAL"}});
        // Has to follow the common terms: a row's {"planesModel420", "NONE"} takes back one offer
        // that "group:all" has just made.
        vek_test::setTerms(proposal, row.m_proposal);
        FrameCodecInfo info;
        // Only two of the four strings are filled; the other two stay empty, which is why the
        // expected list below ends in two empty strings.
        if (row.m_filledInfo) {
            info.m_codecName = "before";
            info.m_codecImplementation = "old";
            info.m_rating = VEK_FRAME_CODEC_RATING_SLOW;
            info.m_adapterID = 5;
            fillInfo(info, kFilled);
        }

        // The result is compared with 1 and 0 themselves, not merely tested for being non-zero.
        EXPECT_EQ(row.m_matches ? 1 : 0, proposal.matchWithCodecRequest(request, info));

        // m_copied is asked first because a copy replaces whatever the info held; only without a
        // copy does it matter whether the info was filled.
        const std::vector<std::string> strings = row.m_copied     ? vek_test::stringsOf(proposal)
                                                 : row.m_filledInfo ? std::vector<std::string>{"before", "old", "", ""}
                                                                    : std::vector<std::string>{"", "", "", ""};
        EXPECT_EQ(strings, vek_test::stringsOf(info));
        const uint32_t rating = row.m_copied ? VEK_FRAME_CODEC_RATING_FAST
                                : row.m_filledInfo ? VEK_FRAME_CODEC_RATING_SLOW
                                                   : VEK_FRAME_CODEC_RATING_NONE;
        EXPECT_EQ(rating, info.m_rating);
        // 42 is the proposal's "adapterID" term, 5 the filled info's own value and 0 that of an
        // info left as constructed.
        EXPECT_EQ(row.m_copied ? 42u : row.m_filledInfo ? 5u : 0u, info.m_adapterID);
        expectAgreed(info, row.m_agreed);
    }
}

namespace {

// One call of restrictToCodecInfo(): a request, the info it is trimmed to, and the expected result
// described as changes to a prefilled request.
struct RestrictRow {
    const char* m_label;
    std::vector<FrameTerm> m_request;  // over the codec name "jpeg"
    // What the codec info holds before the call, put there by fillInfo(); here it is input, not an
    // expectation.
    Agreed m_info;
    // False does not mean an untouched result: m_result then describes how far the writing got.
    bool m_succeeds;
    // Over the result as it was before: "keep" strings, rating SLOW, every
    // requirement MANDATORY_9 and every flag set.
    std::vector<FrameTerm> m_result;
};

}  // namespace

// The groups are written in turn: planes models, colour spaces, profiles, compressions, then the
// features. A group flag that the info cannot meet ends the writing there, so later requirements
// keep their old values. With no compression held, for example, variableQuality stays at
// MANDATORY_9 although the info has that flag set.
TEST(FrameCodecMatching, RestrictionTable)
{
    // No row's request uses MANDATORY_9, so finding it in a result means the requirement was not
    // written, as opposed to cleared to NONE or copied from the request.
    const std::vector<FrameTerm> before = {{"codecName", "keep"},         {"codecImplementation", "keep"},
                                           {"codecOptions", "keep"},      {"hardwareDeviceName", "keep"},
                                           {"rating", "SLOW"},            {"group:all", "MANDATORY_9"},
                                           {"flags:all", "1"}};
    // A held value takes the request's requirement and a value not held becomes NONE, even a
    // mandatory one: compressionRle is MANDATORY in the last row, the info holds only LZ4, and the
    // call still succeeds. Refusals come from the group flags, which are judged by what the info
    // holds. In the first row I420 meets planesModelYUV although the request has no requirement
    // for I420, whose result is therefore NONE.
    const RestrictRow rows[] = {
        {"only I420 held meets planesModelYUV",
         {{"planesModelSingle", "OPTIONAL"}, {"planesModelYUV", "1"}},
         {{I420}, {}, {}, {}, {0, 0, 0, 0, 0}},
         true,
         {{"group:all", "NONE"}, {"flags:all", "0"}, {"planesModelYUV", "1"}}},
        {"empty planes set against planesModel, the result partly written",
         {{"planesModelSingle", "MANDATORY"}, {"planesModel", "1"}, {"colorSpaceRGB", "OPTIONAL"}},
         {{}, {RGB}, {}, {}, {0, 0, 0, 0, 0}},
         false,
         {{"group:planesModels", "NONE"}, {"planesModelYUV", "0"}}},
        {"planes models outside the features hold nothing", {{"planesModel", "1"}},
         {{NV12, YV12}, {}, {}, {}, {0, 0, 0, 0, 0}}, false,
         {{"group:planesModels", "NONE"}, {"planesModelYUV", "0"}}},
        {"only SINGLE held against planesModelYUV", {{"planesModelSingle", "OPTIONAL_2"}, {"planesModelYUV", "1"}},
         {{SINGLE}, {}, {}, {}, {0, 0, 0, 0, 0}}, false,
         {{"group:planesModels", "NONE"}, {"planesModelSingle", "OPTIONAL_2"}}},
        {"only RGB held against colorSpaceYUV", {{"colorSpaceRGB", "OPTIONAL"}, {"colorSpaceYUV", "1"}},
         {{SINGLE}, {RGB}, {}, {}, {0, 0, 0, 0, 0}}, false,
         {{"group:planesModels", "NONE"},
          {"planesModelYUV", "0"},
          {"planesModel", "0"},
          {"group:colorSpaces", "NONE"},
          {"colorSpaceRGB", "OPTIONAL"}}},
        {"no profile held against codecProfile", {{"codecProfile", "1"}}, {{SINGLE}, {RGB}, {}, {}, {0, 0, 0, 0, 0}},
         false,
         {{"group:planesModels", "NONE"},
          {"group:colorSpaces", "NONE"},
          {"group:codecProfiles", "NONE"},
          {"flags:all", "0"},
          {"codecProfile", "1"},
          {"compression", "1"}}},
        {"no compression held: the features not written", {{"compression", "1"}, {"variableQuality", "OPTIONAL"}},
         {{}, {}, {}, {}, {1, 1, 1, 1, 1}}, false,
         {{"group:planesModels", "NONE"},
          {"group:colorSpaces", "NONE"},
          {"group:codecProfiles", "NONE"},
          {"group:compressions", "NONE"},
          {"flags:all", "0"},
          {"compression", "1"}}},
        {"the last features copy every flag",
         {{"flags:all", "1"}, {"planesModel444", "OPTIONAL_7"}},
         {{I444}, {BT_709_FR}, {HIGH}, {ZIP}, {0, 0, 0, 0, 0}},
         true,
         {{"group:all", "NONE"}, {"planesModel444", "OPTIONAL_7"}}},
        {"the feature flags",
         {{"variableQuality", "OPTIONAL_1"},
          {"video", "MANDATORY"},
          {"lossless", "OPTIONAL"},
          {"packedBlocks", "MANDATORY_16"}},
         {{}, {}, {}, {}, {1, 0, 1, 0, 1}},
         true,
         {{"group:all", "NONE"}, {"flags:all", "0"}, {"variableQuality", "OPTIONAL_1"}, {"lossless", "OPTIONAL"}}},
        {"held values take the request's requirement",
         {{"planesModelSingle", "OPTIONAL_2"},
          {"planesModel422", "MANDATORY_3"},
          {"colorSpaceBT601FullRange", "MANDATORY"},
          {"codecProfileMain", "OPTIONAL"},
          {"compressionRle", "MANDATORY"},
          {"compressionLz4", "OPTIONAL_16"},
          {"planesModel", "1"},
          {"colorSpaceYUV", "1"},
          {"compression", "1"}},
         {{I422, I444}, {BT_601_FR}, {MAIN, BASELINE}, {LZ4}, {0, 0, 0, 0, 0}},
         true,
         {{"group:all", "NONE"},
          {"flags:all", "0"},
          {"planesModel422", "MANDATORY_3"},
          {"colorSpaceBT601FullRange", "MANDATORY"},
          {"codecProfileMain", "OPTIONAL"},
          {"compressionLz4", "OPTIONAL_16"},
          {"planesModel", "1"},
          {"colorSpaceYUV", "1"},
          {"compression", "1"}}},
    };
    for (const RestrictRow& row : rows) {
        SCOPED_TRACE(row.m_label);
        FrameCodecRequest request;
        request.m_codecName = "jpeg";
        // Neither this string nor the rating below is expected in the result, which keeps "keep"
        // and SLOW; of the request's strings only the codec name is carried over.
        request.m_codecImplementation = "own";
        request.m_rating = VEK_FRAME_CODEC_RATING_ULTRA_FAST;
        vek_test::setTerms(request, row.m_request);
        // The info gets no codec name, and rows still succeed with "jpeg" in the result: the name
        // comes from the request and is not compared with the info's.
        FrameCodecInfo info;
        fillInfo(info, row.m_info);
        FrameCodecRequest result;
        // Prefilled so that each field the call skips can be told from one it writes.
        vek_test::setTerms(result, before);
        FrameCodecRequest expected;
        // Built in layers, later terms replacing earlier ones: the prefilled state, then the codec
        // name that each row expects, then the row's own changes. A row therefore names only what
        // the call is to write differently from the prefilled state.
        vek_test::setTerms(expected, before);
        vek_test::setTerms(expected, {{"codecName", "jpeg"}});
        vek_test::setTerms(expected, row.m_result);

        EXPECT_EQ(row.m_succeeds ? 1 : 0, request.restrictToCodecInfo(info, result));

        // Both comparisons also run for rows that fail, which is what pins the partly written
        // results.
        EXPECT_EQ(vek_test::stringsOf(expected), vek_test::stringsOf(result));
        EXPECT_EQ(vek_test::termsOf(expected), vek_test::termsOf(result));
    }
}

}  // namespace test_frame_codec_matching
