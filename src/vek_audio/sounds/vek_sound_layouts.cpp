/*
 * Maps a channel model to the fixed table row that drives both import and export of a sound. Model
 * numbers start at 1 and rows at 0, so both lookups check the range and then subtract one. Model 7
 * has an export order but no row, which is why the two functions accept different ranges.
 */
#include "vek_audio/sounds/vek_sound_layouts.h"

namespace vek {

namespace {

AudioChannelTypeEnum soundChannelType(int p_value)
{
    return static_cast<AudioChannelTypeEnum>(p_value);
}

// Row order is the lookup key: row 0 is model 1, and a new row must keep that match. Channel types
// run on without a gap from row to row, starting at 1, 2, 4, 8, 14 and 21 and ending at 28. The
// surround rows list front-right before front-center although their track order names FC before
// FR; channels are passed on by type, so the two orders need not agree.
const SoundLayout kSoundLayouts[] = {
    {1, 1, false, VEK_AUDIO_ORDER_MONO, {soundChannelType(1)}, {"mono"}, "No mono channel to export"},
    {2,
     2,
     false,
     VEK_AUDIO_ORDER_STEREO_L_R,
     {soundChannelType(2), soundChannelType(3)},
     {"stereo left", "stereo right"},
     "No stereo channels to export"},
    {4,
     4,
     false,
     VEK_AUDIO_ORDER_QUADRAPHONIC_FL_FR_BL_BR,
     {soundChannelType(4), soundChannelType(5), soundChannelType(6), soundChannelType(7)},
     {"quadraphonic front-left", "quadraphonic front-right", "quadraphonic back-left", "quadraphonic back-right"},
     "No quadraphonic channels to export"},
    {6,
     5,
     true,
     VEK_AUDIO_ORDER_SURROUND_5_1_FL_FC_FR_SL_SR_LFE,
     {soundChannelType(8), soundChannelType(9), soundChannelType(10), soundChannelType(11), soundChannelType(12),
      soundChannelType(13)},
     {"surround 5.1 front-left", "surround 5.1 front-right", "surround 5.1 front-center", "surround 5.1 side-left",
      "surround 5.1 side-right", "surround 5.1 subwoofer"},
     "No surround 5.1 channels to export"},
    {7,
     6,
     true,
     VEK_AUDIO_ORDER_SURROUND_6_1_FL_FC_FR_SL_SR_BC_LFE,
     {soundChannelType(14), soundChannelType(15), soundChannelType(16), soundChannelType(17), soundChannelType(18),
      soundChannelType(19), soundChannelType(20)},
     {"surround 6.1 front-left", "surround 6.1 front-right", "surround 6.1 front-center", "surround 6.1 side-left",
      "surround 6.1 side-right", "surround 6.1 back-center", "surround 6.1 subwoofer"},
     "No surround 6.1 channels to export"},
    {8,
     7,
     true,
     VEK_AUDIO_ORDER_SURROUND_7_1_FL_FC_FR_SL_SR_BL_BR_LFE,
     {soundChannelType(21), soundChannelType(22), soundChannelType(23), soundChannelType(24), soundChannelType(25),
      soundChannelType(26), soundChannelType(27), soundChannelType(28)},
     {"surround 7.1 front-left", "surround 7.1 front-right", "surround 7.1 front-center", "surround 7.1 side-left",
      "surround 7.1 side-right", "surround 7.1 back-left", "surround 7.1 back-right", "surround 7.1 subwoofer"},
     "No surround 7.1 channels to export"},
};

}  // namespace

const SoundLayout* vek_getSoundLayout(AudioModelEnum p_model)
{
    const int model = static_cast<int>(p_model);
    // The upper bound is the number of rows; a seventh model would read past the table.
    if (model < 1 || model > 6) {
        return nullptr;
    }
    return &kSoundLayouts[model - 1];
}

AudioOrderEnum vek_getSoundExportOrder(AudioModelEnum p_model)
{
    const int model = static_cast<int>(p_model);
    // Must come before the table access, since index 6 lies beyond the last row.
    if (model == 7) {
        return VEK_AUDIO_ORDER_ATMOS_R_LFE_O;
    }
    if (model < 1 || model > 7) {
        return VEK_AUDIO_ORDER_MONO;
    }
    return kSoundLayouts[model - 1].m_order;
}

}  // namespace vek
