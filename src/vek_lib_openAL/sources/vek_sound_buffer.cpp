/*
 * Takes hold of the device sound on construction and lets go on destruction, so the sound stays
 * alive as long as its queued record does.
 */
#include "vek_lib_openAL/sources/vek_sound_buffer.h"

#include "vek_lib_openAL/sources/vek_source_sound_use.h"

namespace vek {

SoundBuffer::SoundBuffer(IDeviceSound* p_deviceSound, QueueBufferCallback p_callback, void* p_userData)
    : RefCountedData(), m_deviceSound(nullptr), m_callback(p_callback), m_userData(p_userData)
{
    m_deviceSound = holdDeviceSoundForSource(p_deviceSound);
}

SoundBuffer::~SoundBuffer()
{
    releaseDeviceSoundForSource(m_deviceSound);
    m_deviceSound = nullptr;
}

}  // namespace vek
