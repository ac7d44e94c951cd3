// The OpenAL devices of the process that are initialized. Closing the library
// under one of them ends in OpenAL's event thread, so the module's stop
// deinitializes those left first.
#ifndef VEK_LIB_OPENAL_DEVICE_VEK_OPENAL_DEVICE_REGISTRY_H
#define VEK_LIB_OPENAL_DEVICE_VEK_OPENAL_DEVICE_REGISTRY_H

#include <cstdint>

namespace vek {

class OpenALAudioDevice;

// Called by a device's successful initialize and deinitialize.
void openALRegisterInitializedDevice(OpenALAudioDevice* p_device);
void openALUnregisterInitializedDevice(OpenALAudioDevice* p_device);

uint32_t openALInitializedDeviceCount();

// Deinitializes every device still registered, each with a warning (p_signature
// names the caller); a device whose deinitialize fails leaves the registry
// too. Returns how many there were.
uint32_t openALDeinitializeRegisteredDevices(const char* p_signature);

}  // namespace vek

#endif
