/*
 * Keeps one process-wide list of initialized devices and shuts down those left over. Devices enter
 * and leave the list under its mutex, and the shutdown takes the first entry again and again until
 * none is left. It relies on a successful deinitialize taking the device off the list.
 */
#include "vek_lib_openAL/device/vek_openal_device_registry.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/threads/vek_threading.h"
#include "vek_lib_openAL/device/vek_openal_audio_device.h"

namespace vek {

namespace {

struct OpenALDeviceRegistry {
    Mutex m_mutex;
    // Plain pointers without a reference, so a device has to leave the list before it is
    // destroyed.
    Array<OpenALAudioDevice*> m_devices;
};

// Never destroyed: a device released by the destructor of a static object
// while the process ends still finds it whole.
OpenALDeviceRegistry& openALDeviceRegistry()
{
    static OpenALDeviceRegistry* s_registry = new OpenALDeviceRegistry;
    return *s_registry;
}

// Removes p_device; the registry's mutex is held.
void openALDeviceRegistryRemove(OpenALDeviceRegistry& p_registry, OpenALAudioDevice* p_device)
{
    for (size_t index = 0; index < p_registry.m_devices.getSize(); ++index) {
        if (p_registry.m_devices.getData()[index] == p_device) {
            p_registry.m_devices.erase(index, 1, 0);
            return;
        }
    }
}

}  // namespace

void openALRegisterInitializedDevice(OpenALAudioDevice* p_device)
{
    OpenALDeviceRegistry& registry = openALDeviceRegistry();
    registry.m_mutex.lock();
    // Removing first keeps a device from being listed twice, and the removal above can stop at its
    // first match.
    openALDeviceRegistryRemove(registry, p_device);
    registry.m_devices.pushBack(p_device);
    registry.m_mutex.unlock();
}

void openALUnregisterInitializedDevice(OpenALAudioDevice* p_device)
{
    OpenALDeviceRegistry& registry = openALDeviceRegistry();
    registry.m_mutex.lock();
    openALDeviceRegistryRemove(registry, p_device);
    registry.m_mutex.unlock();
}

// The count is that of the moment; it may change once the mutex is free.
uint32_t openALInitializedDeviceCount()
{
    OpenALDeviceRegistry& registry = openALDeviceRegistry();
    registry.m_mutex.lock();
    const uint32_t count = static_cast<uint32_t>(registry.m_devices.getSize());
    registry.m_mutex.unlock();
    return count;
}

uint32_t openALDeinitializeRegisteredDevices(const char* p_signature)
{
    OpenALDeviceRegistry& registry = openALDeviceRegistry();
    uint32_t count = 0;
    for (;;) {
        // The device's deinitialize takes the mutex again: it is not held then.
        registry.m_mutex.lock();
        // Read anew in each pass because deinitialize shortens the list: with two devices, the
        // third pass finds it empty and returns 2.
        OpenALAudioDevice* device = registry.m_devices.getSize() == 0 ? nullptr : registry.m_devices.getData()[0];
        registry.m_mutex.unlock();
        if (device == nullptr) {
            return count;
        }
        ++count;
        vek_log(VEK_MODULE_NAME, 0, 2, p_signature, "Audio device still initialized at module stop. Deinitializing it");
        if (!device->deinitialize()) {
            // Without this a device that fails would stay first and the loop would not end.
            openALUnregisterInitializedDevice(device);
        }
    }
}

}  // namespace vek
