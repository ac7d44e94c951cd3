// The channel layouts: every interleaved order both ways, the mapping of
// target channels to source channels, panning gains, speaker places, the
// channel names of the groups, and the warnings of unsupported input.
#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/audio/vek_audio_channel_groups.h"
#include "vek_common/audio/vek_audio_channel_layouts.h"
#include "vek_common/audio/vek_audio_channel_mapping.h"
#include "vek_common/audio/vek_audio_enum_names.h"
#include "vek_common/audio/vek_audio_enums.h"
#include "vek_common/audio/vek_audio_panning.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/containers/vek_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace test_audio_channel_layouts {

namespace {

using namespace vek;
using vek_test::LogCapture;
using vek_test::LoggedLine;
using vek_test::loggedLines;


// The signature as GCC prints it; clang puts a blank before "&" and "*".
std::string signature(const std::string& p_gcc)
{
#if defined(__clang__)
    // For example, "uint32_t&)" becomes "uint32_t &)" and "float*, float*" becomes "float *, float
    // *". The expected signatures are therefore kept once, in the GCC spelling.
    std::string spelled;
    for (char character : p_gcc) {
        if (character == '&' || character == '*') {
            spelled += ' ';
        }
        spelled += character;
    }
    return spelled;
#else
    return p_gcc;
#endif
}

// These texts are compared whole with the function recorded in the log line, so a changed
// parameter type or namespace in one of the functions needs the same change here.
const char* const kTypeFromIndex =
    "bool_t vek_getAudioChannelTypeFromIndex(vek::AudioOrderEnum, uint32_t, vek::AudioChannelTypeEnum&)";
const char* const kIndexFromType =
    "bool_t vek_getAudioChannelIndexFromType(vek::AudioOrderEnum, vek::AudioChannelTypeEnum, uint32_t&)";
const char* const kMapTarget = "void vek_mapTargetChannelToSourceChannel(vek::AudioChannelTypeEnum, "
                               "vek::AudioModelEnum, vek::List<vek::AudioChannelTypeEnum>&)";
const char* const kGain = "float vek_getGainFromPanning(const vek::Vector3<float>&, vek::AudioChannelTypeEnum)";
const char* const kSpeaker = "void vek_getSpeakerPositionFromAudioChannel(vek::AudioChannelTypeEnum, float*, float*)";

// Exactly one line was logged: a WARN of module "common", not echoed, from
// p_function with p_message.
void expectOneWarning(const char* p_function, const std::string& p_message)
{
    // The assertion leaves this helper at once, which keeps front() from being called on an empty
    // list. It doesn't end the calling test, and the lines stay uncleared, so one wrong count can
    // make later checks in the same test fail as well.
    ASSERT_EQ(loggedLines().size(), 1u) << p_message;
    const LoggedLine& line = loggedLines().front();
    EXPECT_EQ(line.m_module, "common");
    EXPECT_EQ(line.m_echo, 0);
    EXPECT_EQ(line.m_level, LOG_LEVEL_WARN);
    // The expected signature is respelled here, so callers pass the constants unchanged under both
    // compilers.
    EXPECT_EQ(line.m_function, signature(p_function));
    EXPECT_EQ(line.m_message, p_message);
    // Emptying the list lets the next call count from zero, which ties each warning to the single
    // call made just before it.
    loggedLines().clear();
}

// Lets the tables and loops use plain numbers, including ones past the named channels such as 94.
AudioChannelTypeEnum channel(uint32_t p_value) { return static_cast<AudioChannelTypeEnum>(p_value); }

// The channel type of a name.
AudioChannelTypeEnum channelNamed(const std::string& p_name)
{
    // A linear search through the library's own names, so the layout tables can be written as
    // text. 93 is the highest value tried; a channel type added after it is not found until this
    // bound is raised.
    for (uint32_t value = 0; value <= 93; ++value) {
        if (p_name == vek_getAudioChannelTypeName(channel(value))) {
            return channel(value);
        }
    }
    // Records the failure without stopping, since a function that returns a value can't use the
    // ASSERT macros. The caller carries on with NONE.
    ADD_FAILURE() << "no channel type " << p_name;
    return VEK_AUDIO_CHANNEL_TYPE_NONE;
}

// One interleaved order: the position of a name in m_channels is the channel index expected for
// it.
struct OrderLayout {
    uint32_t m_order;
    std::vector<std::string> m_channels;
};

const std::vector<OrderLayout>& orderLayouts()
{
    // Built once on the first call and handed out by reference. Orders 5 and 6 hold the same six
    // channels, but the subwoofer is at index 5 in the first and at index 3 in the second, so the
    // sequence of names matters, not just the set.
    static const std::vector<OrderLayout> s_layouts = {
        {2, {"STEREO_LEFT", "STEREO_RIGHT"}},
        {3, {"STEREO_RIGHT", "STEREO_LEFT"}},
        {4,
         {"QUADRAPHONIC_FRONT_LEFT", "QUADRAPHONIC_FRONT_RIGHT", "QUADRAPHONIC_BACK_LEFT",
          "QUADRAPHONIC_BACK_RIGHT"}},
        {5,
         {"SURROUND_5_1_FRONT_LEFT", "SURROUND_5_1_FRONT_CENTER", "SURROUND_5_1_FRONT_RIGHT",
          "SURROUND_5_1_SIDE_LEFT", "SURROUND_5_1_SIDE_RIGHT", "SURROUND_5_1_SUBWOOFER"}},
        {6,
         {"SURROUND_5_1_FRONT_LEFT", "SURROUND_5_1_FRONT_RIGHT", "SURROUND_5_1_FRONT_CENTER",
          "SURROUND_5_1_SUBWOOFER", "SURROUND_5_1_SIDE_LEFT", "SURROUND_5_1_SIDE_RIGHT"}},
        {7,
         {"SURROUND_6_1_FRONT_LEFT", "SURROUND_6_1_FRONT_CENTER", "SURROUND_6_1_FRONT_RIGHT",
          "SURROUND_6_1_SIDE_LEFT", "SURROUND_6_1_SIDE_RIGHT", "SURROUND_6_1_BACK_CENTER",
          "SURROUND_6_1_SUBWOOFER"}},
        {8,
         {"SURROUND_6_1_FRONT_LEFT", "SURROUND_6_1_FRONT_RIGHT", "SURROUND_6_1_FRONT_CENTER",
          "SURROUND_6_1_SUBWOOFER", "SURROUND_6_1_BACK_CENTER", "SURROUND_6_1_SIDE_LEFT",
          "SURROUND_6_1_SIDE_RIGHT"}},
        {9,
         {"SURROUND_7_1_FRONT_LEFT", "SURROUND_7_1_FRONT_CENTER", "SURROUND_7_1_FRONT_RIGHT",
          "SURROUND_7_1_SIDE_LEFT", "SURROUND_7_1_SIDE_RIGHT", "SURROUND_7_1_BACK_LEFT", "SURROUND_7_1_BACK_RIGHT",
          "SURROUND_7_1_SUBWOOFER"}},
        {10,
         {"SURROUND_7_1_FRONT_LEFT", "SURROUND_7_1_FRONT_RIGHT", "SURROUND_7_1_FRONT_CENTER",
          "SURROUND_7_1_SUBWOOFER", "SURROUND_7_1_BACK_LEFT", "SURROUND_7_1_BACK_RIGHT", "SURROUND_7_1_SIDE_LEFT",
          "SURROUND_7_1_SIDE_RIGHT"}},
    };
    return s_layouts;
}

std::string orderText(uint32_t p_order)
{
    // Builds the tail of the warnings, for example "Stereo {Right, Left}(3)". The number is
    // printed as a signed int, so an order above 0x7FFFFFFF would not come out as its unsigned
    // value.
    return std::string(vek_getAudioOrderDisplayName(static_cast<AudioOrderEnum>(p_order))) + "(" +
           std::to_string(static_cast<int>(p_order)) + ")";
}

// Keeps the list's order and any duplicates, so comparing the result also checks the sequence in
// which channels were appended.
std::vector<std::string> names(const List<AudioChannelTypeEnum>& p_list)
{
    std::vector<std::string> result;
    for (List<AudioChannelTypeEnum>::const_iterator it = p_list.begin(); it != p_list.end(); ++it) {
        result.push_back(vek_getAudioChannelTypeName(*it));
    }
    return result;
}

}  // namespace

// Every index of every order both ways; the index past the last channel
// fails with its warning and leaves the output.
TEST(AudioChannelLayouts, EveryOrderAndIndexBothWays)
{
    // Declared ahead of the first call and alive to the end of the test, so it spans each check of
    // loggedLines() below.
    LogCapture capture;
    for (const OrderLayout& layout : orderLayouts()) {
        SCOPED_TRACE(layout.m_order);
        const AudioOrderEnum order = static_cast<AudioOrderEnum>(layout.m_order);
        for (uint32_t index = 0; index < layout.m_channels.size(); ++index) {
            // The start value belongs to none of the layouts, so a call that returned true without
            // writing its output would fail the name check.
            AudioChannelTypeEnum type = VEK_AUDIO_CHANNEL_TYPE_ATMOS_SUBWOOFER;
            ASSERT_TRUE(vek_getAudioChannelTypeFromIndex(order, index, type));
            EXPECT_STREQ(vek_getAudioChannelTypeName(type), layout.m_channels[index].c_str());
            // 99 is beyond any channel index, again to reveal an output that was never written.
            uint32_t found = 99;
            // The reverse lookup starts from the expected name rather than from the type just
            // returned, so an error in one direction can't hide an error in the other.
            ASSERT_TRUE(vek_getAudioChannelIndexFromType(order, channelNamed(layout.m_channels[index]), found));
            EXPECT_EQ(found, index);
        }
        // Successful lookups must stay silent. This also makes sure that the warning counts below
        // start from zero.
        EXPECT_TRUE(loggedLines().empty());
        // The first index is one past the end: 2 for stereo, 6 for the 5.1 orders. For the 7.1
        // orders it is 8, so that value is simply tried twice. The last one must be printed
        // unsigned, as 4294967295.
        for (uint32_t index : {static_cast<uint32_t>(layout.m_channels.size()), 8u, 0xFFFFFFFFu}) {
            AudioChannelTypeEnum type = VEK_AUDIO_CHANNEL_TYPE_ATMOS_SUBWOOFER;
            EXPECT_FALSE(vek_getAudioChannelTypeFromIndex(order, index, type));
            EXPECT_EQ(type, VEK_AUDIO_CHANNEL_TYPE_ATMOS_SUBWOOFER);
            expectOneWarning(kTypeFromIndex, "Unsupported channel index:" + std::to_string(index) +
                                                 " in audio order:" + orderText(layout.m_order));
        }
        // Every channel type outside the layout, 0 to 93 and one past.
        for (uint32_t value = 0; value <= 94; ++value) {
            // Membership is decided by name because the layouts are stored as text. For order 2
            // the two stereo channels are skipped and the other 93 of the 95 values must fail.
            const std::string name = vek_getAudioChannelTypeName(channel(value));
            bool inLayout = false;
            for (const std::string& member : layout.m_channels) {
                inLayout = inLayout || member == name;
            }
            if (inLayout) {
                continue;
            }
            // 77 is no valid index, so finding it unchanged shows that the failing call wrote
            // nothing.
            uint32_t index = 77;
            EXPECT_FALSE(vek_getAudioChannelIndexFromType(order, channel(value), index));
            EXPECT_EQ(index, 77u);
            // The wording depends on the order: the two 7.1 orders say "in" and the others say
            // "from". The comparison is exact, so unifying the texts means changing this line and
            // the literals in the Examples test.
            const char* preposition = layout.m_order == 9 || layout.m_order == 10 ? " in" : " from";
            expectOneWarning(kIndexFromType, "Unsupported channel type:" + name + "(" + std::to_string(value) + ")" +
                                                 preposition + " audio order:" + orderText(layout.m_order));
        }
    }
}

// The examples: order 3 starts on the right, the 5.1 side channels move
// between orders 5 and 6, and a 6.1 channel is not in a 7.1 order.
TEST(AudioChannelLayouts, Examples)
{
    LogCapture capture;
    AudioChannelTypeEnum type = VEK_AUDIO_CHANNEL_TYPE_NONE;
    ASSERT_TRUE(vek_getAudioChannelTypeFromIndex(VEK_AUDIO_ORDER_STEREO_R_L, 0, type));
    EXPECT_EQ(type, VEK_AUDIO_CHANNEL_TYPE_STEREO_RIGHT);
    // Stereo has the indexes 0 and 1, so 2 is the first one refused.
    EXPECT_FALSE(vek_getAudioChannelTypeFromIndex(VEK_AUDIO_ORDER_STEREO_R_L, 2, type));
    expectOneWarning(kTypeFromIndex, "Unsupported channel index:2 in audio order:Stereo {Right, Left}(3)");
    ASSERT_TRUE(vek_getAudioChannelTypeFromIndex(VEK_AUDIO_ORDER_SURROUND_5_1_FL_FR_FC_LFE_SL_SR, 3, type));
    EXPECT_EQ(type, VEK_AUDIO_CHANNEL_TYPE_SURROUND_5_1_SUBWOOFER);
    uint32_t index = 0;
    // Order 6 puts front left, front right, front center and subwoofer before the side channels,
    // which gives 4. In order 5 only the three front channels come first, which gives 3.
    ASSERT_TRUE(vek_getAudioChannelIndexFromType(VEK_AUDIO_ORDER_SURROUND_5_1_FL_FR_FC_LFE_SL_SR,
                                                 VEK_AUDIO_CHANNEL_TYPE_SURROUND_5_1_SIDE_LEFT, index));
    EXPECT_EQ(index, 4u);
    ASSERT_TRUE(vek_getAudioChannelIndexFromType(VEK_AUDIO_ORDER_SURROUND_5_1_FL_FC_FR_SL_SR_LFE,
                                                 VEK_AUDIO_CHANNEL_TYPE_SURROUND_5_1_SIDE_LEFT, index));
    EXPECT_EQ(index, 3u);
    EXPECT_FALSE(vek_getAudioChannelIndexFromType(VEK_AUDIO_ORDER_SURROUND_7_1_FL_FC_FR_SL_SR_BL_BR_LFE,
                                                  VEK_AUDIO_CHANNEL_TYPE_SURROUND_6_1_FRONT_LEFT, index));
    // Written out in full instead of being built with orderText(), so that the display name of the
    // order is checked as well.
    expectOneWarning(kIndexFromType,
                     "Unsupported channel type:SURROUND_6_1_FRONT_LEFT(14) in audio order:Surround 7.1 {Front-Left, "
                     "Front-Center, Front-Right, Side-Left, Side-Right, Back-Left, Back-Right, Subwoofer}(9)");
    EXPECT_FALSE(vek_getAudioChannelIndexFromType(VEK_AUDIO_ORDER_SURROUND_5_1_FL_FC_FR_SL_SR_LFE,
                                                  VEK_AUDIO_CHANNEL_TYPE_SURROUND_6_1_FRONT_LEFT, index));
    expectOneWarning(kIndexFromType,
                     "Unsupported channel type:SURROUND_6_1_FRONT_LEFT(14) from audio order:Surround 5.1 {Front-Left, "
                     "Front-Center, Front-Right, Side-Left, Side-Right, Subwoofer}(5)");
    // The 3 comes from the last successful lookup; the two failing calls since then must have left
    // it alone.
    EXPECT_EQ(index, 3u);
}

// Orders without a layout fail in both functions and leave the output.
TEST(AudioChannelLayouts, OrdersWithoutLayout)
{
    LogCapture capture;
    // The layouts cover the orders 2 to 10, so these are the neighbours on both sides and the
    // largest value orderText() can print as a positive int.
    for (uint32_t order : {0u, 1u, 11u, 12u, 0x7FFFFFFFu}) {
        SCOPED_TRACE(order);
        AudioChannelTypeEnum type = VEK_AUDIO_CHANNEL_TYPE_MONO;
        // Index 0 is valid in each order that has a layout, so the refusal can only come from the
        // order, and the warning has to name the order and not the index.
        EXPECT_FALSE(vek_getAudioChannelTypeFromIndex(static_cast<AudioOrderEnum>(order), 0, type));
        EXPECT_EQ(type, VEK_AUDIO_CHANNEL_TYPE_MONO);
        expectOneWarning(kTypeFromIndex, "Unsupported audio order:" + orderText(order));
        uint32_t index = 5;
        EXPECT_FALSE(vek_getAudioChannelIndexFromType(static_cast<AudioOrderEnum>(order), VEK_AUDIO_CHANNEL_TYPE_MONO,
                                                      index));
        EXPECT_EQ(index, 5u);
        expectOneWarning(kIndexFromType, "Unsupported audio order:" + orderText(order));
    }
    // The list is already empty unless an earlier check gave up before clearing it. Clearing it
    // here keeps such a failure from spreading to the last check.
    loggedLines().clear();
    AudioChannelTypeEnum type = VEK_AUDIO_CHANNEL_TYPE_NONE;
    // Order 11 was already tried in the loop; here its warning is compared with a literal, which
    // also fixes the display name.
    EXPECT_FALSE(vek_getAudioChannelTypeFromIndex(VEK_AUDIO_ORDER_ATMOS_R_LFE_O, 0, type));
    expectOneWarning(kTypeFromIndex, "Unsupported audio order:Atmos {Regular, Subwoofer, Overhead}(11)");
}

// The whole mapping: each target against each source model, appended after
// what the list held. A cell names the source channels without the model's
// prefix; an empty cell is a target the model does not feed.
TEST(AudioChannelMapping, FullTable)
{
    typedef std::vector<std::string> Cell;
    // The targets of a row share the same expected sources. The cells follow the source models
    // from stereo to 7.1; there is no cell for a mono source, because each target takes the single
    // MONO channel from it.
    struct Row {
        std::vector<uint32_t> m_targets;
        Cell m_stereo, m_quadraphonic, m_surround51, m_surround61, m_surround71;
    };
    // The sequence is significant, since the comparison is element by element: front right comes
    // before front center and the subwoofer comes last, which matches neither of the two
    // interleaved 5.1 orders.
    const Cell all51 = {"FRONT_LEFT", "FRONT_RIGHT", "FRONT_CENTER", "SIDE_LEFT", "SIDE_RIGHT", "SUBWOOFER"};
    const Cell all61 = {"FRONT_LEFT", "FRONT_RIGHT", "FRONT_CENTER", "SIDE_LEFT", "SIDE_RIGHT", "BACK_CENTER",
                        "SUBWOOFER"};
    const Cell all71 = {"FRONT_LEFT", "FRONT_RIGHT", "FRONT_CENTER", "SIDE_LEFT", "SIDE_RIGHT", "BACK_LEFT",
                        "BACK_RIGHT", "SUBWOOFER"};
    const Cell FL = {"FRONT_LEFT"}, FR = {"FRONT_RIGHT"}, FC = {"FRONT_CENTER"}, SL = {"SIDE_LEFT"},
               SR = {"SIDE_RIGHT"}, LFE = {"SUBWOOFER"}, L = {"LEFT"}, R = {"RIGHT"}, BL = {"BACK_LEFT"},
               BR = {"BACK_RIGHT"}, BC = {"BACK_CENTER"}, none = {};
    // Where the source has more channels than the target, several are folded into one: target 11
    // takes SIDE_LEFT from 5.1, adds BACK_CENTER from 6.1, and adds BACK_LEFT instead from 7.1.
    // Targets 0 and 1 take each channel of the model. The last row holds targets that only a mono
    // source feeds.
    const Row rows[] = {
        {{0, 1}, {"LEFT", "RIGHT"}, {"FRONT_LEFT", "FRONT_RIGHT", "BACK_LEFT", "BACK_RIGHT"}, all51, all61, all71},
        {{2},
         L,
         {"FRONT_LEFT", "BACK_LEFT"},
         {"FRONT_LEFT", "FRONT_CENTER", "SIDE_LEFT", "SUBWOOFER"},
         {"FRONT_LEFT", "FRONT_CENTER", "SIDE_LEFT", "BACK_CENTER", "SUBWOOFER"},
         {"FRONT_LEFT", "FRONT_CENTER", "SIDE_LEFT", "BACK_LEFT", "SUBWOOFER"}},
        {{3},
         R,
         {"FRONT_RIGHT", "BACK_RIGHT"},
         {"FRONT_RIGHT", "FRONT_CENTER", "SIDE_RIGHT", "SUBWOOFER"},
         {"FRONT_RIGHT", "FRONT_CENTER", "SIDE_RIGHT", "BACK_CENTER", "SUBWOOFER"},
         {"FRONT_RIGHT", "FRONT_CENTER", "SIDE_RIGHT", "BACK_RIGHT", "SUBWOOFER"}},
        {{4}, L, FL, {"FRONT_LEFT", "FRONT_CENTER"}, {"FRONT_LEFT", "FRONT_CENTER"}, {"FRONT_LEFT", "FRONT_CENTER"}},
        {{5},
         R,
         FR,
         {"FRONT_RIGHT", "FRONT_CENTER"},
         {"FRONT_RIGHT", "FRONT_CENTER"},
         {"FRONT_RIGHT", "FRONT_CENTER"}},
        {{6},
         none,
         BL,
         {"SIDE_LEFT", "SUBWOOFER"},
         {"SIDE_LEFT", "BACK_CENTER", "SUBWOOFER"},
         {"SIDE_LEFT", "BACK_LEFT", "SUBWOOFER"}},
        {{7},
         none,
         BR,
         {"SIDE_RIGHT", "SUBWOOFER"},
         {"SIDE_RIGHT", "BACK_CENTER", "SUBWOOFER"},
         {"SIDE_RIGHT", "BACK_RIGHT", "SUBWOOFER"}},
        {{8, 14, 21}, L, FL, FL, FL, FL},
        {{9, 15, 22}, R, FR, FR, FR, FR},
        {{10, 16, 23}, none, none, FC, FC, FC},
        {{11}, none, BL, SL, {"SIDE_LEFT", "BACK_CENTER"}, {"SIDE_LEFT", "BACK_LEFT"}},
        {{12}, none, BR, SR, {"SIDE_RIGHT", "BACK_CENTER"}, {"SIDE_RIGHT", "BACK_RIGHT"}},
        {{13, 20, 28}, none, none, LFE, LFE, LFE},
        {{17}, none, BL, SL, SL, SL},
        {{18}, none, BR, SR, SR, SR},
        {{19}, none, none, none, BC, {"BACK_LEFT", "BACK_RIGHT"}},
        {{24}, none, none, SL, SL, SL},
        {{25}, none, none, SR, SR, SR},
        {{26}, none, BL, none, BC, BL},
        {{27}, none, BR, none, BC, BR},
        {{29, 45, 60, 61, 62, 93, 94, 0xFFFFFFFFu}, none, none, none, none, none},
    };
    // Indexed by the model number less that of stereo, like the cells array below, so both must
    // keep the same sequence. Model 4 gives index 2, hence "SURROUND_5_1_" and the m_surround51
    // cell.
    const char* const prefixes[] = {"STEREO_", "QUADRAPHONIC_", "SURROUND_5_1_", "SURROUND_6_1_", "SURROUND_7_1_"};
    // One flag for each target from 0 to 28, so that a target missing from the table is noticed at
    // the end.
    std::vector<bool> seen(29, false);
    LogCapture capture;
    for (const Row& row : rows) {
        const Cell* cells[] = {&row.m_stereo, &row.m_quadraphonic, &row.m_surround51, &row.m_surround61,
                               &row.m_surround71};
        for (uint32_t target : row.m_targets) {
            // The last row has targets from 29 up to 0xFFFFFFFF, which would index outside the
            // vector.
            if (target < seen.size()) {
                seen[target] = true;
            }
            for (uint32_t model = VEK_AUDIO_MODEL_MONO; model <= VEK_AUDIO_MODEL_SURROUND_7_1; ++model) {
                SCOPED_TRACE(std::to_string(target) + " from model " + std::to_string(model));
                List<AudioChannelTypeEnum> sources;
                // The entry put in beforehand must still be first afterwards, which shows that the
                // function appends and neither clears nor overwrites the list.
                sources.pushBack(VEK_AUDIO_CHANNEL_TYPE_ATMOS_OVERHEAD_7);
                vek_mapTargetChannelToSourceChannel(channel(target), static_cast<AudioModelEnum>(model), sources);
                std::vector<std::string> expected = {"ATMOS_OVERHEAD_7"};
                if (model == VEK_AUDIO_MODEL_MONO) {
                    expected.push_back("MONO");
                } else {
                    for (const std::string& name : *cells[model - VEK_AUDIO_MODEL_STEREO]) {
                        expected.push_back(prefixes[model - VEK_AUDIO_MODEL_STEREO] + name);
                    }
                }
                EXPECT_EQ(names(sources), expected);
                // A size of 1 means that only the entry put in beforehand is expected, so the cell
                // was empty and a warning is due. Target 6 from stereo is such a case; from
                // quadraphonic it gets BACK_LEFT and the log must stay empty.
                if (expected.size() == 1) {
                    expectOneWarning(kMapTarget, std::string("Unsupported target channel:") +
                                                     vek_getAudioChannelTypeName(channel(target)));
                } else {
                    EXPECT_TRUE(loggedLines().empty());
                }
            }
        }
    }
    // Fails if a target from 0 to 28 has lost its row, which the loop above could not notice by
    // itself.
    EXPECT_EQ(seen, std::vector<bool>(29, true));

    // Source models that feed nothing.
    for (uint32_t model : {0u, 7u, 8u, 0xFFFFFFFFu}) {
        // Target 61 is also unsupported from most models, yet the warning must name the source
        // model, so the model's refusal takes precedence. Target 0, fed by each of the models 1 to
        // 6, gets nothing here either.
        for (uint32_t target : {0u, 2u, 28u, 61u}) {
            List<AudioChannelTypeEnum> sources;
            vek_mapTargetChannelToSourceChannel(channel(target), static_cast<AudioModelEnum>(model), sources);
            EXPECT_TRUE(sources.isEmpty());
            expectOneWarning(kMapTarget, std::string("Unsupported source model:") +
                                             vek_getAudioModelDisplayName(static_cast<AudioModelEnum>(model)));
        }
    }
}

// The gain examples and each channel place once; ATMOS channels give 0.
TEST(AudioPanning, Gains)
{
    // A panning vector, the target channel and the gain expected for it.
    struct Row {
        float m_x, m_y, m_z;
        uint32_t m_target;
        float m_gain;
    };
    // The gains are products of one factor for each axis that counts. For front left, x 0.5 and z
    // 0.5 give (1 - 0.5) * (1 - 0.5) = 0.25, while negative x and z cost nothing. Side channels
    // lose gain with z of either sign, and center channels with x of either sign: 6.1 side left at
    // x 0.25 and z 0.5 gives 0.75 * 0.5 = 0.375. The subwoofer rows depend on y alone, and NONE
    // and MONO stay at 1. An x of 2 gives 1 - 2 = -1.
    const Row rows[] = {
        {0.5f, 0, 0.5f, VEK_AUDIO_CHANNEL_TYPE_SURROUND_5_1_FRONT_LEFT, 0.25f},
        {-0.5f, 0, -0.5f, VEK_AUDIO_CHANNEL_TYPE_SURROUND_5_1_FRONT_LEFT, 1.0f},
        {0, 0, -0.5f, VEK_AUDIO_CHANNEL_TYPE_SURROUND_5_1_SIDE_LEFT, 0.5f},
        {0.75f, 0.5f, 0.75f, VEK_AUDIO_CHANNEL_TYPE_NONE, 1.0f},
        {0.75f, 0.5f, 0.75f, VEK_AUDIO_CHANNEL_TYPE_MONO, 1.0f},
        {0.25f, 0, 0, VEK_AUDIO_CHANNEL_TYPE_STEREO_LEFT, 0.75f},
        {-0.25f, 0, 0, VEK_AUDIO_CHANNEL_TYPE_STEREO_LEFT, 1.0f},
        {-0.25f, 0, 0, VEK_AUDIO_CHANNEL_TYPE_STEREO_RIGHT, 0.75f},
        {0.25f, 0, 0, VEK_AUDIO_CHANNEL_TYPE_STEREO_RIGHT, 1.0f},
        {-0.5f, 0, 0.25f, VEK_AUDIO_CHANNEL_TYPE_QUADRAPHONIC_FRONT_RIGHT, 0.375f},
        {-0.5f, 0, 0.25f, VEK_AUDIO_CHANNEL_TYPE_SURROUND_7_1_FRONT_RIGHT, 0.375f},
        {0.5f, 0, 0.5f, VEK_AUDIO_CHANNEL_TYPE_SURROUND_6_1_FRONT_CENTER, 0.25f},
        {-0.5f, 0, 0.5f, VEK_AUDIO_CHANNEL_TYPE_SURROUND_7_1_FRONT_CENTER, 0.25f},
        {0.25f, 0, 0.5f, VEK_AUDIO_CHANNEL_TYPE_SURROUND_6_1_SIDE_LEFT, 0.375f},
        {-0.25f, 0, -0.5f, VEK_AUDIO_CHANNEL_TYPE_SURROUND_7_1_SIDE_RIGHT, 0.375f},
        {0.5f, 0, -0.5f, VEK_AUDIO_CHANNEL_TYPE_QUADRAPHONIC_BACK_LEFT, 0.25f},
        {0.5f, 0, 0.5f, VEK_AUDIO_CHANNEL_TYPE_SURROUND_7_1_BACK_LEFT, 0.5f},
        {-0.5f, 0, -0.25f, VEK_AUDIO_CHANNEL_TYPE_SURROUND_7_1_BACK_RIGHT, 0.375f},
        {0.5f, 0, -0.5f, VEK_AUDIO_CHANNEL_TYPE_SURROUND_6_1_BACK_CENTER, 0.25f},
        {0, 0.25f, 0, VEK_AUDIO_CHANNEL_TYPE_SURROUND_5_1_SUBWOOFER, 0.75f},
        {0.5f, -0.25f, 0.5f, VEK_AUDIO_CHANNEL_TYPE_SURROUND_7_1_SUBWOOFER, 1.0f},
        // Nothing is clamped.
        {2.0f, 0, 0, VEK_AUDIO_CHANNEL_TYPE_STEREO_LEFT, -1.0f},
        {0, 0, -3.0f, VEK_AUDIO_CHANNEL_TYPE_SURROUND_6_1_SIDE_RIGHT, -2.0f},
    };
    LogCapture capture;
    for (const Row& row : rows) {
        SCOPED_TRACE(vek_getAudioChannelTypeName(channel(row.m_target)));
        // Compares with the small rounding tolerance of EXPECT_FLOAT_EQ, so the factors may be
        // multiplied in another order.
        EXPECT_FLOAT_EQ(vek_getGainFromPanning(Vector3<float>(row.m_x, row.m_y, row.m_z), channel(row.m_target)),
                        row.m_gain);
    }
    EXPECT_TRUE(loggedLines().empty());
    // The panning is the origin, where the supported channels lose nothing and would give 1, so a
    // gain of 0 can only mean that the target was refused.
    for (uint32_t target : {29u, 61u, 93u, 94u}) {
        EXPECT_EQ(vek_getGainFromPanning(Vector3<float>(0, 0, 0), channel(target)), 0.0f);
        expectOneWarning(kGain, std::string("Unsupported target channel:") +
                                    vek_getAudioChannelTypeName(channel(target)));
    }
}

// Every channel type of the models MONO to SURROUND_7_1 has its speaker.
TEST(AudioPanning, SpeakerPositions)
{
    // The channels in a row share one speaker place, with three components each for position and
    // direction.
    struct Row {
        std::vector<uint32_t> m_channels;
        std::vector<float> m_position;
        std::vector<float> m_direction;
    };
    // The direction is the negated position, so the speakers face the origin: {-1, 0, 1} gives {1,
    // 0, -1}. It is not normalized; the corner speakers have a length of about 1.41. The first row
    // sits at the origin itself, where negation would leave no direction, so {0, 0, -1} is
    // expected there.
    const Row rows[] = {
        {{1, 13, 20, 28}, {0, 0, 0}, {0, 0, -1}},      {{2, 11, 17, 24}, {-1, 0, 0}, {1, 0, 0}},
        {{3, 12, 18, 25}, {1, 0, 0}, {-1, 0, 0}},      {{4, 8, 14, 21}, {-1, 0, 1}, {1, 0, -1}},
        {{5, 9, 15, 22}, {1, 0, 1}, {-1, 0, -1}},      {{10, 16, 23}, {0, 0, 1}, {0, 0, -1}},
        {{6, 26}, {-1, 0, -1}, {1, 0, 1}},             {{7, 27}, {1, 0, -1}, {-1, 0, 1}},
        {{19}, {0, 0, -1}, {0, 0, 1}},
    };
    LogCapture capture;
    std::vector<bool> seen(29, false);
    for (const Row& row : rows) {
        for (uint32_t value : row.m_channels) {
            SCOPED_TRACE(vek_getAudioChannelTypeName(channel(value)));
            // Written without a bounds check, so the table may hold only values below 29.
            seen[value] = true;
            // No expected vector contains a 9, so a component that the call leaves unwritten makes
            // the comparison fail.
            float position[3] = {9, 9, 9};
            float direction[3] = {9, 9, 9};
            vek_getSpeakerPositionFromAudioChannel(channel(value), position, direction);
            // Copying the three floats into a vector compares them in one step and exactly, which
            // suits the whole numbers in the table.
            EXPECT_EQ(std::vector<float>(position, position + 3), row.m_position);
            EXPECT_EQ(std::vector<float>(direction, direction + 3), row.m_direction);
        }
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), false), 1);  // NONE
    EXPECT_TRUE(loggedLines().empty());
    // Value 0 has no speaker, although the mapping and the gain function both accept it as a
    // target.
    for (uint32_t value : {0u, 29u, 61u, 93u, 200u}) {
        float position[3] = {9, 9, 9};
        float direction[3] = {9, 9, 9};
        vek_getSpeakerPositionFromAudioChannel(channel(value), position, direction);
        // The extra parentheses are needed because the preprocessor would otherwise split the
        // macro's arguments at the commas inside the braces.
        EXPECT_EQ(std::vector<float>(position, position + 3), (std::vector<float>{9, 9, 9}));
        EXPECT_EQ(std::vector<float>(direction, direction + 3), (std::vector<float>{9, 9, 9}));
        expectOneWarning(kSpeaker,
                         std::string("Unsupported audio channel:") + vek_getAudioChannelTypeName(channel(value)));
    }
    // No room to write: a warning, no crash.
    float position[3] = {9, 9, 9};
    // Only the direction is null. The position must remain untouched too, so both pointers have to
    // be checked before either is written; otherwise position[0] would become -1.
    vek_getSpeakerPositionFromAudioChannel(VEK_AUDIO_CHANNEL_TYPE_STEREO_LEFT, position, nullptr);
    EXPECT_EQ(position[0], 9.0f);
    expectOneWarning(kSpeaker,
                     "Unable to place the speaker of STEREO_LEFT: no room for the position or the direction");
}

// The channels of each group and every marker text.
TEST(AudioChannelGroups, NamesAndMarkers)
{
    // Held as plain numbers so that the table can mix them with groups that don't exist, such as 4
    // and 0xFFFFFFFF.
    const uint32_t REGULAR = VEK_AUDIO_CHANNEL_GROUP_REGULAR, SUBWOOFER = VEK_AUDIO_CHANNEL_GROUP_SUBWOOFER,
                   OVERHEAD = VEK_AUDIO_CHANNEL_GROUP_OVERHEAD;
    // The index counts within the group and not across the interleaved frame: the 5.1 subwoofer is
    // index 0 of its group, though it is channel 5 or 3 in the orders tested above.
    struct Row {
        uint32_t m_model;
        uint32_t m_group;
        uint32_t m_index;
        const char* m_name;
    };
    // Three kinds of marker are told apart. A group that the model has, asked for an index past
    // its end, gives "..._UNSUPPORTED_INDEX". A group that the model lacks gives "..._UNSUPPORTED"
    // whatever the index, as stereo does for subwoofer 0 and 5. An unknown model or group gives
    // "Unknown". The Atmos names count from 1 while the index counts from 0, so index 31 is
    // ATMOS_REGULAR_32 and 32 is the first one refused.
    const Row rows[] = {
        {1, REGULAR, 0, "MONO"},
        {1, REGULAR, 1, "MONO_UNSUPPORTED_INDEX"},
        {1, SUBWOOFER, 0, "MONO_SUBWOOFER_UNSUPPORTED"},
        {1, OVERHEAD, 0, "MONO_OVERHEAD_UNSUPPORTED"},
        {2, REGULAR, 0, "STEREO_LEFT"},
        {2, REGULAR, 1, "STEREO_RIGHT"},
        {2, REGULAR, 2, "STEREO_UNSUPPORTED_INDEX"},
        {2, SUBWOOFER, 0, "STEREO_SUBWOOFER_UNSUPPORTED"},
        {2, SUBWOOFER, 5, "STEREO_SUBWOOFER_UNSUPPORTED"},
        {2, OVERHEAD, 3, "STEREO_OVERHEAD_UNSUPPORTED"},
        {3, REGULAR, 0, "QUADRAPHONIC_FRONT_LEFT"},
        {3, REGULAR, 1, "QUADRAPHONIC_FRONT_RIGHT"},
        {3, REGULAR, 2, "QUADRAPHONIC_BACK_LEFT"},
        {3, REGULAR, 3, "QUADRAPHONIC_BACK_RIGHT"},
        {3, REGULAR, 4, "QUADRAPHONIC_UNSUPPORTED_INDEX"},
        {3, SUBWOOFER, 0, "QUADRAPHONIC_SUBWOOFER_UNSUPPORTED"},
        {3, OVERHEAD, 0, "QUADRAPHONIC_OVERHEAD_UNSUPPORTED"},
        {4, REGULAR, 0, "SURROUND_5_1_FRONT_LEFT"},
        {4, REGULAR, 1, "SURROUND_5_1_FRONT_RIGHT"},
        {4, REGULAR, 2, "SURROUND_5_1_FRONT_CENTER"},
        {4, REGULAR, 3, "SURROUND_5_1_SIDE_LEFT"},
        {4, REGULAR, 4, "SURROUND_5_1_SIDE_RIGHT"},
        {4, REGULAR, 5, "SURROUND_5_1_UNSUPPORTED_INDEX"},
        {4, SUBWOOFER, 0, "SURROUND_5_1_SUBWOOFER"},
        {4, SUBWOOFER, 1, "SURROUND_5_1_SUBWOOFER_UNSUPPORTED_INDEX"},
        {4, OVERHEAD, 0, "SURROUND_5_1_OVERHEAD_UNSUPPORTED"},
        {5, REGULAR, 4, "SURROUND_6_1_SIDE_RIGHT"},
        {5, REGULAR, 5, "SURROUND_6_1_BACK_CENTER"},
        {5, REGULAR, 6, "SURROUND_6_1_UNSUPPORTED_INDEX"},
        {5, SUBWOOFER, 0, "SURROUND_6_1_SUBWOOFER"},
        {5, SUBWOOFER, 2, "SURROUND_6_1_SUBWOOFER_UNSUPPORTED_INDEX"},
        {5, OVERHEAD, 0, "SURROUND_6_1_OVERHEAD_UNSUPPORTED"},
        {6, REGULAR, 0, "SURROUND_7_1_FRONT_LEFT"},
        {6, REGULAR, 2, "SURROUND_7_1_FRONT_CENTER"},
        {6, REGULAR, 5, "SURROUND_7_1_BACK_LEFT"},
        {6, REGULAR, 6, "SURROUND_7_1_BACK_RIGHT"},
        {6, REGULAR, 7, "SURROUND_7_1_UNSUPPORTED_INDEX"},
        {6, SUBWOOFER, 0, "SURROUND_7_1_SUBWOOFER"},
        {6, SUBWOOFER, 1, "SURROUND_7_1_SUBWOOFER_UNSUPPORTED_INDEX"},
        {6, OVERHEAD, 1, "SURROUND_7_1_OVERHEAD_UNSUPPORTED"},
        {7, REGULAR, 0, "ATMOS_REGULAR_1"},
        {7, REGULAR, 31, "ATMOS_REGULAR_32"},
        {7, REGULAR, 32, "ATMOS_REGULAR_UNSUPPORTED_INDEX"},
        {7, REGULAR, 0xFFFFFFFFu, "ATMOS_REGULAR_UNSUPPORTED_INDEX"},
        {7, SUBWOOFER, 0, "ATMOS_SUBWOOFER"},
        {7, SUBWOOFER, 1, "ATMOS_SUBWOOFER_UNSUPPORTED_INDEX"},
        {7, OVERHEAD, 0, "ATMOS_OVERHEAD_1"},
        {7, OVERHEAD, 15, "ATMOS_OVERHEAD_16"},
        {7, OVERHEAD, 31, "ATMOS_OVERHEAD_32"},
        {7, OVERHEAD, 32, "ATMOS_OVERHEAD_UNSUPPORTED_INDEX"},
        {0, REGULAR, 0, "Unknown"},
        {8, REGULAR, 0, "Unknown"},
        {0xFFFFFFFFu, SUBWOOFER, 0, "Unknown"},
        {4, VEK_AUDIO_CHANNEL_GROUP_NONE, 0, "Unknown"},
        {7, 4, 0, "Unknown"},
        {2, 0xFFFFFFFFu, 0, "Unknown"},
    };
    LogCapture capture;
    for (const Row& row : rows) {
        // The row is identified by its three numbers, since the marker "Unknown" is shared by
        // several rows.
        SCOPED_TRACE(std::to_string(row.m_model) + " " + std::to_string(row.m_group) + " " +
                     std::to_string(row.m_index));
        EXPECT_STREQ(vek_getAudioChannelNameFromGroupIndex(static_cast<AudioModelEnum>(row.m_model),
                                                           static_cast<AudioChannelGroupEnum>(row.m_group),
                                                           row.m_index),
                     row.m_name);
    }
    // Unlike the lookups tested above, this one reports unsupported input through the returned
    // text alone and must not log, even for the "Unknown" rows.
    EXPECT_TRUE(loggedLines().empty());
}

}  // namespace test_audio_channel_layouts
