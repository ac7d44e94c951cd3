#include "vek_system/display/vek_audio_capture.h"

namespace vek {

namespace {

class AudioCapturePart : public StepsClassPart<AudioCapture, AudioCaptureReserved> {
public:
    using StepsClassPart<AudioCapture, AudioCaptureReserved>::StepsClassPart;
};

}  // namespace

VEK_DEFINE_CLASS_LIFETIME(AudioCapture, WObject, AudioCapturePart, AudioCaptureReserved, getAudioCaptureReserved,
                        VEK_AUDIO_CAPTURE_CLASS_GUID, WObject::initObjectInterface())
VEK_DEFINE_CLASS_CLEAR(AudioCapture, WObject)

void AudioCapture::init_Backwards()
{
}

void AudioCapture::release_Backwards()
{
}

#define VEK_AUDIO_CAPTURE_ANSWER_ZERO(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_DEFINE_ANSWER_ZERO_OPERATION(AudioCapture, p_ret, p_name, p_params, p_args, p_qual)
VEK_AUDIO_CAPTURE_ANSWER_ZERO(bool_t, initialize, (uint32_t p_bufferDuration), (p_bufferDuration), )
VEK_AUDIO_CAPTURE_ANSWER_ZERO(bool_t, deinitialize, (), (), )
VEK_AUDIO_CAPTURE_ANSWER_ZERO(bool_t, start, (), (), )
VEK_AUDIO_CAPTURE_ANSWER_ZERO(bool_t, stop, (), (), )
VEK_AUDIO_CAPTURE_ANSWER_ZERO(uint32_t, getChannelCount, (), (), )
VEK_AUDIO_CAPTURE_ANSWER_ZERO(uint32_t, getSampleRate, (), (), )
VEK_AUDIO_CAPTURE_ANSWER_ZERO(AudioFormatEnum, getAudioFormat, (), (), )
VEK_AUDIO_CAPTURE_ANSWER_ZERO(AudioModelEnum, getAudioModel, (), (), )
VEK_AUDIO_CAPTURE_ANSWER_ZERO(AudioOrderEnum, getAudioOrder, (), (), )
VEK_AUDIO_CAPTURE_ANSWER_ZERO(bool_t, isSupported, (), (), )
VEK_AUDIO_CAPTURE_ANSWER_ZERO(IAudioTrack*, captureAudioTrack, (uint32_t p_duration, bool_t* p_error),
                              (p_duration, p_error), )
#undef VEK_AUDIO_CAPTURE_ANSWER_ZERO

}  // namespace vek
