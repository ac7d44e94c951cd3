// Where each channel of a sound's channel model sits: the regular channels
// in layout order (left before right, front before side before back), then
// the subwoofer; and the track order an exported track takes.
#ifndef VEK_AUDIO_SOUNDS_VEK_SOUND_LAYOUTS_H
#define VEK_AUDIO_SOUNDS_VEK_SOUND_LAYOUTS_H

#include "vek_common/audio/vek_audio_enums.h"

#include <cstdint>

namespace vek {

struct SoundLayout {
    uint8_t m_numOfChannels;
    uint8_t m_numOfRegular;
    bool m_hasSubwoofer;
    AudioOrderEnum m_order;
    // Regular channels first, then the subwoofer.
    AudioChannelTypeEnum m_channels[8];
    // The channel names of the export messages ("front-left"); the import
    // messages write a blank for the hyphen.
    const char* m_names[8];
    const char* m_shortage;
};

// The layout of models 1 (MONO) to 6 (SURROUND_7_1), else null.
const SoundLayout* vek_getSoundLayout(AudioModelEnum p_model);
// The order an exported track takes: models 1 to 7, else MONO's.
AudioOrderEnum vek_getSoundExportOrder(AudioModelEnum p_model);

}  // namespace vek

#endif
