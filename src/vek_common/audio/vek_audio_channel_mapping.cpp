/*
 * Lists the source channels to be used for one target channel when the two belong to different
 * channel models. A table indexed by target channel and source model holds the answer as abstract
 * speaker roles, and channelOf turns each role into the channel type of the source model. This
 * lets one table serve all the source models from STEREO to SURROUND_7_1. A MONO source is
 * answered before the table is consulted, and pairs without an entry only produce a warning.
 */
#include "vek_common/audio/vek_audio_channel_mapping.h"

#include "vek_common/audio/vek_audio_enum_names.h"
#include "vek_common/base/vek_log.h"

#include <cstdint>

namespace vek {
namespace {

// A speaker inside a model; each model gives its own channel type for it.
enum Role : uint8_t { NO, L, R, FL, FR, FC, SL, SR, BL, BR, BC, LFE };

// The roles feeding one target from one source model, in order; empty for
// a target the model cannot feed.
struct Feed {
    // The list ends at the first NO or after 8 roles. NO is the enum's zero value, so entries left
    // out of an initializer end the list by themselves. The full 7.1 feed fills all 8 entries and
    // has no NO behind it, so a reader needs the bound as well.
    Role m_roles[8];
};

// Source models STEREO, QUADRAPHONIC, SURROUND_5_1, SURROUND_6_1,
// SURROUND_7_1 for the targets NONE to SURROUND_7_1_SUBWOOFER.
const Feed kFeeds[29][5] = {
    // NONE and MONO
    {{{L, R}}, {{FL, FR, BL, BR}}, {{FL, FR, FC, SL, SR, LFE}}, {{FL, FR, FC, SL, SR, BC, LFE}},
     {{FL, FR, FC, SL, SR, BL, BR, LFE}}},
    {{{L, R}}, {{FL, FR, BL, BR}}, {{FL, FR, FC, SL, SR, LFE}}, {{FL, FR, FC, SL, SR, BC, LFE}},
     {{FL, FR, FC, SL, SR, BL, BR, LFE}}},
    // STEREO_LEFT, STEREO_RIGHT
    {{{L}}, {{FL, BL}}, {{FL, FC, SL, LFE}}, {{FL, FC, SL, BC, LFE}}, {{FL, FC, SL, BL, LFE}}},
    {{{R}}, {{FR, BR}}, {{FR, FC, SR, LFE}}, {{FR, FC, SR, BC, LFE}}, {{FR, FC, SR, BR, LFE}}},
    // QUADRAPHONIC
    {{{L}}, {{FL}}, {{FL, FC}}, {{FL, FC}}, {{FL, FC}}},
    {{{R}}, {{FR}}, {{FR, FC}}, {{FR, FC}}, {{FR, FC}}},
    {{{}}, {{BL}}, {{SL, LFE}}, {{SL, BC, LFE}}, {{SL, BL, LFE}}},
    {{{}}, {{BR}}, {{SR, LFE}}, {{SR, BC, LFE}}, {{SR, BR, LFE}}},
    // SURROUND_5_1
    {{{L}}, {{FL}}, {{FL}}, {{FL}}, {{FL}}},
    {{{R}}, {{FR}}, {{FR}}, {{FR}}, {{FR}}},
    {{{}}, {{}}, {{FC}}, {{FC}}, {{FC}}},
    {{{}}, {{BL}}, {{SL}}, {{SL, BC}}, {{SL, BL}}},
    {{{}}, {{BR}}, {{SR}}, {{SR, BC}}, {{SR, BR}}},
    {{{}}, {{}}, {{LFE}}, {{LFE}}, {{LFE}}},
    // SURROUND_6_1
    {{{L}}, {{FL}}, {{FL}}, {{FL}}, {{FL}}},
    {{{R}}, {{FR}}, {{FR}}, {{FR}}, {{FR}}},
    {{{}}, {{}}, {{FC}}, {{FC}}, {{FC}}},
    {{{}}, {{BL}}, {{SL}}, {{SL}}, {{SL}}},
    {{{}}, {{BR}}, {{SR}}, {{SR}}, {{SR}}},
    {{{}}, {{}}, {{}}, {{BC}}, {{BL, BR}}},
    {{{}}, {{}}, {{LFE}}, {{LFE}}, {{LFE}}},
    // SURROUND_7_1
    {{{L}}, {{FL}}, {{FL}}, {{FL}}, {{FL}}},
    {{{R}}, {{FR}}, {{FR}}, {{FR}}, {{FR}}},
    {{{}}, {{}}, {{FC}}, {{FC}}, {{FC}}},
    {{{}}, {{}}, {{SL}}, {{SL}}, {{SL}}},
    {{{}}, {{}}, {{SR}}, {{SR}}, {{SR}}},
    {{{}}, {{BL}}, {{}}, {{BC}}, {{BL}}},
    {{{}}, {{BR}}, {{}}, {{BC}}, {{BR}}},
    {{{}}, {{}}, {{LFE}}, {{LFE}}, {{LFE}}},
};

// The channel type of a role in a source model of STEREO to SURROUND_7_1.
AudioChannelTypeEnum channelOf(AudioModelEnum p_model, Role p_role)
{
    // Each branch names the roles that kFeeds uses for that source model, and the last alternative
    // takes whatever is left. A role new to a column of the table therefore needs its own case
    // here, or it would silently become that last channel.
    switch (p_model) {
    case VEK_AUDIO_MODEL_STEREO:
        // The STEREO column holds only L and R, so anything but L is the right channel.
        return p_role == L ? VEK_AUDIO_CHANNEL_TYPE_STEREO_LEFT : VEK_AUDIO_CHANNEL_TYPE_STEREO_RIGHT;
    case VEK_AUDIO_MODEL_QUADRAPHONIC: {
        static const AudioChannelTypeEnum s_channels[] = {
            VEK_AUDIO_CHANNEL_TYPE_QUADRAPHONIC_FRONT_LEFT, VEK_AUDIO_CHANNEL_TYPE_QUADRAPHONIC_FRONT_RIGHT,
            VEK_AUDIO_CHANNEL_TYPE_QUADRAPHONIC_BACK_LEFT, VEK_AUDIO_CHANNEL_TYPE_QUADRAPHONIC_BACK_RIGHT};
        // The QUADRAPHONIC column holds only FL, FR, BL and BR; BR is the one left for entry 3.
        return s_channels[p_role == FL ? 0 : p_role == FR ? 1 : p_role == BL ? 2 : 3];
    }
    case VEK_AUDIO_MODEL_SURROUND_5_1:
        switch (p_role) {
        case FL: return VEK_AUDIO_CHANNEL_TYPE_SURROUND_5_1_FRONT_LEFT;
        case FR: return VEK_AUDIO_CHANNEL_TYPE_SURROUND_5_1_FRONT_RIGHT;
        case FC: return VEK_AUDIO_CHANNEL_TYPE_SURROUND_5_1_FRONT_CENTER;
        case SL: return VEK_AUDIO_CHANNEL_TYPE_SURROUND_5_1_SIDE_LEFT;
        case SR: return VEK_AUDIO_CHANNEL_TYPE_SURROUND_5_1_SIDE_RIGHT;
        // LFE is the only role of the 5.1 column without a case of its own; the same holds for the
        // two models below.
        default: return VEK_AUDIO_CHANNEL_TYPE_SURROUND_5_1_SUBWOOFER;
        }
    case VEK_AUDIO_MODEL_SURROUND_6_1:
        switch (p_role) {
        case FL: return VEK_AUDIO_CHANNEL_TYPE_SURROUND_6_1_FRONT_LEFT;
        case FR: return VEK_AUDIO_CHANNEL_TYPE_SURROUND_6_1_FRONT_RIGHT;
        case FC: return VEK_AUDIO_CHANNEL_TYPE_SURROUND_6_1_FRONT_CENTER;
        case SL: return VEK_AUDIO_CHANNEL_TYPE_SURROUND_6_1_SIDE_LEFT;
        case SR: return VEK_AUDIO_CHANNEL_TYPE_SURROUND_6_1_SIDE_RIGHT;
        case BC: return VEK_AUDIO_CHANNEL_TYPE_SURROUND_6_1_BACK_CENTER;
        default: return VEK_AUDIO_CHANNEL_TYPE_SURROUND_6_1_SUBWOOFER;
        }
    // Serves SURROUND_7_1, the only model left once the caller has limited the range.
    default:
        switch (p_role) {
        case FL: return VEK_AUDIO_CHANNEL_TYPE_SURROUND_7_1_FRONT_LEFT;
        case FR: return VEK_AUDIO_CHANNEL_TYPE_SURROUND_7_1_FRONT_RIGHT;
        case FC: return VEK_AUDIO_CHANNEL_TYPE_SURROUND_7_1_FRONT_CENTER;
        case SL: return VEK_AUDIO_CHANNEL_TYPE_SURROUND_7_1_SIDE_LEFT;
        case SR: return VEK_AUDIO_CHANNEL_TYPE_SURROUND_7_1_SIDE_RIGHT;
        case BL: return VEK_AUDIO_CHANNEL_TYPE_SURROUND_7_1_BACK_LEFT;
        case BR: return VEK_AUDIO_CHANNEL_TYPE_SURROUND_7_1_BACK_RIGHT;
        default: return VEK_AUDIO_CHANNEL_TYPE_SURROUND_7_1_SUBWOOFER;
        }
    }
}

}  // namespace
}  // namespace vek

void vek_mapTargetChannelToSourceChannel(vek::AudioChannelTypeEnum p_target, vek::AudioModelEnum p_sourceModel,
                                         vek::List<vek::AudioChannelTypeEnum>& p_sources)
{
    using namespace vek;
    // MONO has no column in kFeeds. Returning here also means that the target is not checked at
    // all, so even an ATMOS target gets the mono channel.
    if (p_sourceModel == VEK_AUDIO_MODEL_MONO) {
        p_sources.pushBack(VEK_AUDIO_CHANNEL_TYPE_MONO);
        return;
    }
    // The column is the distance from STEREO, so the model must be in range before the table is
    // indexed.
    if (p_sourceModel < VEK_AUDIO_MODEL_STEREO || p_sourceModel > VEK_AUDIO_MODEL_SURROUND_7_1) {
        VEK_LOG_WARN("Unsupported source model:%s", vek_getAudioModelDisplayName(p_sourceModel));
        return;
    }
    // The target's enum value is the row, 0 for NONE to 28 for SURROUND_7_1_SUBWOOFER, and the
    // column runs from 0 for STEREO to 4 for SURROUND_7_1. Higher targets have no row and get
    // null.
    const Feed* feed = p_target <= VEK_AUDIO_CHANNEL_TYPE_SURROUND_7_1_SUBWOOFER
                           ? &kFeeds[p_target][p_sourceModel - VEK_AUDIO_MODEL_STEREO]
                           : nullptr;
    // An empty feed starts with NO, as for a QUADRAPHONIC back channel from a STEREO source. The
    // null test must come first.
    if (feed == nullptr || feed->m_roles[0] == NO) {
        VEK_LOG_WARN("Unsupported target channel:%s", vek_getAudioChannelTypeName(p_target));
        return;
    }
    // Appends in table order: QUADRAPHONIC_BACK_LEFT from SURROUND_7_1 adds side left, back left
    // and subwoofer.
    for (uint32_t index = 0; index < 8 && feed->m_roles[index] != NO; ++index) {
        p_sources.pushBack(channelOf(p_sourceModel, feed->m_roles[index]));
    }
}
