// The audio module's sound resource: one single-channel audio track per
// speaker channel in three arrays, over the core module's resource base,
// which it reuses through WResource.
#ifndef VEK_AUDIO_SOUNDS_VEK_SOUND_H
#define VEK_AUDIO_SOUNDS_VEK_SOUND_H

#include "vek_common/audio/vek_i_sound.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/resources/vek_w_resource.h"

#include <cstdint>

namespace vek {

// A new sound: 1 channel, 0 samples, 14400 Hz, UINT_8, MONO, no arrays and
// no data format info. Inside the arrays the channels keep the layout order
// of vek_sound_layouts.h whatever order a track uses. A sound with a data
// format info is stored as one embedded track, any other one as its arrays.
class Sound : public WResource, public virtual ISound {
    VEK_STORED_CLASS_MEMBERS(Sound)
    VEK_I_SOUND_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    // The object whose arrays import and export use: the outermost one.
    ISound* outermostSound() const;

    uint8_t m_numOfChannels;
    uint64_t m_numOfSamples;
    uint32_t m_samplesPerSec;
    AudioFormatEnum m_format;
    AudioModelEnum m_model;
    IArrayOfObjects* m_regularChannels;
    IArrayOfObjects* m_subwooferChannels;
    IArrayOfObjects* m_overheadChannels;
    IDataFormatInfo* m_dataFormatInfo;
    SoundReserved* m_reservedSound;
};

}  // namespace vek

#endif
