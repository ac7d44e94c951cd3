// What OpenAL Soft's event thread calls for the device's events; the user
// parameter is the OpenALAudioDevice. Finished queued buffers go to their
// callbacks, state changes update the source and call its event callback.
// Events of sources the device no longer lists are dropped.
#ifndef VEK_LIB_OPENAL_DEVICE_VEK_OPENAL_EVENT_CALLBACK_H
#define VEK_LIB_OPENAL_DEVICE_VEK_OPENAL_EVENT_CALLBACK_H

#include "vek_common/base/vek_types.h"
#include "vek_lib_openAL/loader/vek_openal_functions.h"

namespace vek {

void openALEventCallback(ALenum p_eventType, ALuint p_object, ALuint p_param, ALsizei p_length,
                         const ALchar* p_message, void* p_userParam);

// True on a thread inside openALEventCallback (OpenAL's event thread while
// it runs the callbacks) or inside an OpenALEventScope: turning the events
// off there would wait for itself, or for a source that thread holds.
bool_t openALIsHandlingEvent();

// Marks the current thread as handling OpenAL's reports for one scope.
class OpenALEventScope {
public:
    OpenALEventScope();
    ~OpenALEventScope();
    OpenALEventScope(const OpenALEventScope&) = delete;
    OpenALEventScope& operator=(const OpenALEventScope&) = delete;
};

}  // namespace vek

#endif
