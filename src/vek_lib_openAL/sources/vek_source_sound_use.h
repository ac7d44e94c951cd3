// A sound source's hold on a device sound it plays or queues: a reference,
// and for an OpenALSound a source use, which keeps its buffers from being
// deleted or replaced.
#ifndef VEK_LIB_OPENAL_SOURCES_VEK_SOURCE_SOUND_USE_H
#define VEK_LIB_OPENAL_SOURCES_VEK_SOURCE_SOUND_USE_H

namespace vek {

class IDeviceSound;

// Returns p_deviceSound (null stays null) with the hold taken.
IDeviceSound* holdDeviceSoundForSource(IDeviceSound* p_deviceSound);

// Gives up a hold taken by holdDeviceSoundForSource; null does nothing.
void releaseDeviceSoundForSource(IDeviceSound* p_deviceSound);

}  // namespace vek

#endif
