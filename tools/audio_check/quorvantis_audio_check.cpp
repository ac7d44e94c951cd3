// quorvantis_audio_check: opens the audio output the game opens (an audio
// context over the framework's OpenAL device, through the "libopenal.so"
// beside the program) and closes it again. Status 0 when it opens, 1 when
// no output device can be opened, 2 when the OpenAL module cannot start.
// It honours OpenAL Soft's environment (ALSOFT_DRIVERS, ALSOFT_CONF) as the
// game does.
#include "vek_common/app/vek_application_data.h"
#include "vek_common/audio/vek_audio_device_types.h"
#include "vek_common/audio/vek_i_audio_context.h"
#include "vek_common/audio/vek_i_audio_device.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/text/vek_string.h"
#include "vek_lib_openAL/vek_lib_openAL_initialize.h"

#include <cstdio>

namespace {

// 1 when the context opens its device, 0 when it does not.
int openDefaultOutput()
{
    vek::IAudioContext* context = vek_createObject<vek::IAudioContext>();
    vek::IAudioDevice* device =
        dynamic_cast<vek::IAudioDevice*>(vek_createObjectFromName(vek::String("OpenALAudioDevice")));
    int opened = 0;
    if (context != nullptr && device != nullptr) {
        context->setDevice(device);
        vek::AudioDeviceSettings settings{};
        settings.m_model = vek::VEK_AUDIO_MODEL_STEREO;
        if (context->initialize(nullptr, settings)) {
            opened = 1;
            context->deinitialize();
        }
    }
    if (device != nullptr) {
        device->release();
    }
    if (context != nullptr) {
        context->release();
    }
    return opened;
}

}  // namespace

int main()
{
    // The libraries directory is the program's own; warnings and errors go
    // to the standard output (no log file).
    vek::ApplicationData* data = new vek::ApplicationData(1, 0);
    vek_setApplicationData(data);
    data->initializeDirectories();
    data->setLogDirectory(vek::String("/dev/null/"));
    vek_setLogLevel(vek::LOG_LEVEL_WARN);
    data->m_libOpenALInitialize = &vek::libOpenALInitialize;
    int status = 2;
    if (!data->libOpenALInitialize()) {
        std::fprintf(stderr, "quorvantis_audio_check: Unable to initialize the OpenAL module\n");
    } else if (openDefaultOutput()) {
        status = 0;
    } else {
        std::fprintf(stderr, "quorvantis_audio_check: No audio output device can be opened\n");
        status = 1;
    }
    data->deinitialize();
    return status;
}
