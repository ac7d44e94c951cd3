/*
 * Finds the name of a channel from its model, its group and its index in that group. The models
 * MONO to SURROUND_7_1 are answered from a constant table with one row per model, while ATMOS
 * computes the channel type from the index. Both paths share one range check at the entry, and the
 * code behind it relies on that check instead of repeating it. An index or group that the model
 * does not have ends in a marker text.
 */
#include "vek_common/audio/vek_audio_channel_groups.h"

#include "vek_common/audio/vek_audio_enum_names.h"

namespace vek {
namespace {

// The groups of the models MONO to SURROUND_7_1: the regular channels in
// group order, the subwoofer (NONE when the model has none) and the marker
// texts.
struct ModelGroups {
    // Number of entries of m_regular in use; the rest are only zero-filled and must not be read.
    // The subwoofer is not counted, so SURROUND_5_1 has 5 here.
    uint32_t m_regularCount;
    AudioChannelTypeEnum m_regular[7];
    AudioChannelTypeEnum m_subwoofer;
    const char* m_regularIndexMarker;
    const char* m_subwooferMarker;  // no subwoofer, or an index past it
    const char* m_overheadMarker;
};

// Rows follow the order of AudioModelEnum from MONO on, because the lookup uses the distance from
// MONO as the row: SURROUND_5_1 is row 3. A model added to the enum in this range needs its row at
// the same place.
const ModelGroups kModelGroups[] = {
    {1, {VEK_AUDIO_CHANNEL_TYPE_MONO}, VEK_AUDIO_CHANNEL_TYPE_NONE, "MONO_UNSUPPORTED_INDEX",
     "MONO_SUBWOOFER_UNSUPPORTED", "MONO_OVERHEAD_UNSUPPORTED"},
    {2, {VEK_AUDIO_CHANNEL_TYPE_STEREO_LEFT, VEK_AUDIO_CHANNEL_TYPE_STEREO_RIGHT}, VEK_AUDIO_CHANNEL_TYPE_NONE,
     "STEREO_UNSUPPORTED_INDEX", "STEREO_SUBWOOFER_UNSUPPORTED", "STEREO_OVERHEAD_UNSUPPORTED"},
    {4,
     {VEK_AUDIO_CHANNEL_TYPE_QUADRAPHONIC_FRONT_LEFT, VEK_AUDIO_CHANNEL_TYPE_QUADRAPHONIC_FRONT_RIGHT,
      VEK_AUDIO_CHANNEL_TYPE_QUADRAPHONIC_BACK_LEFT, VEK_AUDIO_CHANNEL_TYPE_QUADRAPHONIC_BACK_RIGHT},
     VEK_AUDIO_CHANNEL_TYPE_NONE, "QUADRAPHONIC_UNSUPPORTED_INDEX", "QUADRAPHONIC_SUBWOOFER_UNSUPPORTED",
     "QUADRAPHONIC_OVERHEAD_UNSUPPORTED"},
    {5,
     {VEK_AUDIO_CHANNEL_TYPE_SURROUND_5_1_FRONT_LEFT, VEK_AUDIO_CHANNEL_TYPE_SURROUND_5_1_FRONT_RIGHT,
      VEK_AUDIO_CHANNEL_TYPE_SURROUND_5_1_FRONT_CENTER, VEK_AUDIO_CHANNEL_TYPE_SURROUND_5_1_SIDE_LEFT,
      VEK_AUDIO_CHANNEL_TYPE_SURROUND_5_1_SIDE_RIGHT},
     VEK_AUDIO_CHANNEL_TYPE_SURROUND_5_1_SUBWOOFER, "SURROUND_5_1_UNSUPPORTED_INDEX",
     "SURROUND_5_1_SUBWOOFER_UNSUPPORTED_INDEX", "SURROUND_5_1_OVERHEAD_UNSUPPORTED"},
    {6,
     {VEK_AUDIO_CHANNEL_TYPE_SURROUND_6_1_FRONT_LEFT, VEK_AUDIO_CHANNEL_TYPE_SURROUND_6_1_FRONT_RIGHT,
      VEK_AUDIO_CHANNEL_TYPE_SURROUND_6_1_FRONT_CENTER, VEK_AUDIO_CHANNEL_TYPE_SURROUND_6_1_SIDE_LEFT,
      VEK_AUDIO_CHANNEL_TYPE_SURROUND_6_1_SIDE_RIGHT, VEK_AUDIO_CHANNEL_TYPE_SURROUND_6_1_BACK_CENTER},
     VEK_AUDIO_CHANNEL_TYPE_SURROUND_6_1_SUBWOOFER, "SURROUND_6_1_UNSUPPORTED_INDEX",
     "SURROUND_6_1_SUBWOOFER_UNSUPPORTED_INDEX", "SURROUND_6_1_OVERHEAD_UNSUPPORTED"},
    {7,
     {VEK_AUDIO_CHANNEL_TYPE_SURROUND_7_1_FRONT_LEFT, VEK_AUDIO_CHANNEL_TYPE_SURROUND_7_1_FRONT_RIGHT,
      VEK_AUDIO_CHANNEL_TYPE_SURROUND_7_1_FRONT_CENTER, VEK_AUDIO_CHANNEL_TYPE_SURROUND_7_1_SIDE_LEFT,
      VEK_AUDIO_CHANNEL_TYPE_SURROUND_7_1_SIDE_RIGHT, VEK_AUDIO_CHANNEL_TYPE_SURROUND_7_1_BACK_LEFT,
      VEK_AUDIO_CHANNEL_TYPE_SURROUND_7_1_BACK_RIGHT},
     VEK_AUDIO_CHANNEL_TYPE_SURROUND_7_1_SUBWOOFER, "SURROUND_7_1_UNSUPPORTED_INDEX",
     "SURROUND_7_1_SUBWOOFER_UNSUPPORTED_INDEX", "SURROUND_7_1_OVERHEAD_UNSUPPORTED"},
};

// Size of the regular group and of the overhead group: indexes 0 to 31 are valid in each.
constexpr uint32_t kAtmosGroupSize = 32;

// Expects a group that the caller has already checked, so the default branch stands for OVERHEAD.
const char* atmosChannelName(AudioChannelGroupEnum p_group, uint32_t p_index)
{
    switch (p_group) {
    case VEK_AUDIO_CHANNEL_GROUP_REGULAR:
        // Adds the index to the first channel type of the group, which needs the 32 enum values to
        // be consecutive: index 0 is ATMOS_REGULAR_1 itself, index 31 the value 31 above it.
        return p_index < kAtmosGroupSize ? vek_getAudioChannelTypeName(static_cast<AudioChannelTypeEnum>(
                                               VEK_AUDIO_CHANNEL_TYPE_ATMOS_REGULAR_1 + p_index))
                                         : "ATMOS_REGULAR_UNSUPPORTED_INDEX";
    case VEK_AUDIO_CHANNEL_GROUP_SUBWOOFER:
        return p_index == 0 ? "ATMOS_SUBWOOFER" : "ATMOS_SUBWOOFER_UNSUPPORTED_INDEX";
    default:
        return p_index < kAtmosGroupSize ? vek_getAudioChannelTypeName(static_cast<AudioChannelTypeEnum>(
                                               VEK_AUDIO_CHANNEL_TYPE_ATMOS_OVERHEAD_1 + p_index))
                                         : "ATMOS_OVERHEAD_UNSUPPORTED_INDEX";
    }
}

}  // namespace
}  // namespace vek

const char* vek_getAudioChannelNameFromGroupIndex(vek::AudioModelEnum p_model, vek::AudioChannelGroupEnum p_group,
                                                  uint32_t p_index)
{
    using namespace vek;
    // Has to run before the table access below, since NONE or a value past ATMOS would give a row
    // outside the table.
    if (p_model == VEK_AUDIO_MODEL_NONE || p_model > VEK_AUDIO_MODEL_ATMOS ||
        p_group == VEK_AUDIO_CHANNEL_GROUP_NONE || p_group > VEK_AUDIO_CHANNEL_GROUP_OVERHEAD) {
        return "Unknown";
    }
    // ATMOS has no row in kModelGroups and must leave here.
    if (p_model == VEK_AUDIO_MODEL_ATMOS) {
        return atmosChannelName(p_group, p_index);
    }
    const ModelGroups& groups = kModelGroups[p_model - VEK_AUDIO_MODEL_MONO];
    switch (p_group) {
    case VEK_AUDIO_CHANNEL_GROUP_REGULAR:
        return p_index < groups.m_regularCount ? vek_getAudioChannelTypeName(groups.m_regular[p_index])
                                               : groups.m_regularIndexMarker;
    case VEK_AUDIO_CHANNEL_GROUP_SUBWOOFER:
        // One marker covers both failures: MONO gives "MONO_SUBWOOFER_UNSUPPORTED" for each index,
        // SURROUND_5_1 gives its marker from index 1 on.
        return groups.m_subwoofer != VEK_AUDIO_CHANNEL_TYPE_NONE && p_index == 0
                   ? vek_getAudioChannelTypeName(groups.m_subwoofer)
                   : groups.m_subwooferMarker;
    default:
        // None of the table's models has overhead channels, so the index plays no part.
        return groups.m_overheadMarker;
    }
}
