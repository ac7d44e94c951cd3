#include "vek_lib_openAL/device/vek_openal_event_callback.h"

#include "vek_lib_openAL/device/vek_openal_audio_device.h"

namespace vek {

namespace {

// Both the current event types and the ones OpenAL Soft 1.19 accepts.
const ALenum kOpenALEventBufferCompleted = 0x19A4;
const ALenum kOpenALEventStateChanged = 0x19A5;
const ALenum kOpenALEventOldBufferCompleted = 0x1222;
const ALenum kOpenALEventOldStateChanged = 0x1223;

}  // namespace

void openALEventCallback(ALenum p_eventType, ALuint p_object, ALuint, ALsizei, const ALchar*, void* p_userParam)
{
    if (p_userParam == nullptr) {
        return;
    }
    OpenALAudioDevice* device = static_cast<OpenALAudioDevice*>(p_userParam);
    // The device mutex only for the lookup; the reference keeps the source
    // alive while it is handled under its own mutex.
    SoundSourceReference source = device->findSoundSourceByALSource(p_object);
    if (!source) {
        return;
    }
    if (p_eventType == kOpenALEventBufferCompleted || p_eventType == kOpenALEventOldBufferCompleted) {
        source->processOpenALQueuedBuffers();
    } else if (p_eventType == kOpenALEventStateChanged || p_eventType == kOpenALEventOldStateChanged) {
        source->processOpenALSourceState();
    }
}

}  // namespace vek
