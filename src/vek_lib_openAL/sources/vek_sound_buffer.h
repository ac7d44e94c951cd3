// One buffer queued on a sound source: the device sound it came from and the
// caller's callback with its user data. Records and OpenAL's queued buffers
// are matched by their order alone.
#ifndef VEK_LIB_OPENAL_SOURCES_VEK_SOUND_BUFFER_H
#define VEK_LIB_OPENAL_SOURCES_VEK_SOUND_BUFFER_H

#include "vek_common/audio/vek_audio_device_types.h"
#include "vek_common/base/vek_ref_counted_data.h"

namespace vek {

class IDeviceSound;

class SoundBuffer : public RefCountedData {
public:
    // Holds a reference on p_deviceSound (and a source use when it is an
    // OpenALSound) until destroyed.
    SoundBuffer(IDeviceSound* p_deviceSound, QueueBufferCallback p_callback, void* p_userData);
    ~SoundBuffer() override;
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

    IDeviceSound* m_deviceSound;
    QueueBufferCallback m_callback;
    void* m_userData;
};

}  // namespace vek

#endif
