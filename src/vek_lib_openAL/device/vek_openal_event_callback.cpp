#include "vek_lib_openAL/device/vek_openal_event_callback.h"

#include "vek_lib_openAL/device/vek_openal_audio_device.h"

#include <cstdint>

namespace vek {

namespace {

// Both the current event types and the ones OpenAL Soft 1.19 accepts.
const ALenum kOpenALEventBufferCompleted = 0x19A4;
const ALenum kOpenALEventStateChanged = 0x19A5;
const ALenum kOpenALEventOldBufferCompleted = 0x1222;
const ALenum kOpenALEventOldStateChanged = 0x1223;

thread_local uint32_t t_openALEventDepth = 0;

}  // namespace

OpenALEventScope::OpenALEventScope()
{
    ++t_openALEventDepth;
}

OpenALEventScope::~OpenALEventScope()
{
    --t_openALEventDepth;
}

void openALEventCallback(ALenum p_eventType, ALuint p_object, ALuint, ALsizei, const ALchar*, void* p_userParam)
{
    if (p_userParam == nullptr) {
        return;
    }
    const OpenALEventScope scope;
    OpenALAudioDevice* device = static_cast<OpenALAudioDevice*>(p_userParam);
    {
        // The device mutex only for the lookup; the reference keeps the
        // source alive while it is handled under its own mutex.
        SoundSourceReference source = device->findSoundSourceByALSource(p_object);
        if (source) {
            if (p_eventType == kOpenALEventBufferCompleted || p_eventType == kOpenALEventOldBufferCompleted) {
                source->processOpenALQueuedBuffers();
            } else if (p_eventType == kOpenALEventStateChanged || p_eventType == kOpenALEventOldStateChanged) {
                source->processOpenALSourceState();
            }
        }
    }
    device->noteOpenALEventHandled();
}

bool_t openALIsHandlingEvent()
{
    return t_openALEventDepth > 0 ? 1 : 0;
}

}  // namespace vek
