// The desktop-audio capture over PulseAudio: initialize looks up a monitor
// source (the source that mirrors an output device) and opens a blocking
// record stream on it through the simple API; the stream records from then
// on, and captureAudioTrack reads the next stretch into a new audio track
// (32-bit float, stereo, left then right).
#ifndef VEK_SYSTEM_PULSEAUDIO_VEK_PULSE_AUDIO_CAPTURE_H
#define VEK_SYSTEM_PULSEAUDIO_VEK_PULSE_AUDIO_CAPTURE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_system_backends.h"
#include "vek_system/display/vek_audio_capture.h"

#include <pulse/sample.h>

#include <cstdint>

struct pa_simple;

namespace vek {

class PulseAudioCapture : public AudioCapture {
public:
    PulseAudioCapture();
    // Frees the stream.
    ~PulseAudioCapture() override;

    VEK_CLASS_IDENTITY
    // Frees the stream, the base's clear, then the fields as deinitialize
    // leaves them.
    void clear() override;
    VEK_CLASS_STATE_STEPS

    // Float samples, 2 channels at 44,100 Hz, or the monitor source's rate
    // when one was found. p_bufferDuration (microseconds) sizes the server's
    // buffer; 0 leaves the server's defaults.
    bool_t initialize(uint32_t p_bufferDuration) override;
    // Frees the stream; format, model and order become 0, the stream's sample format
    // stays.
    bool_t deinitialize() override;
    // Allow and stop captures; the stream records from initialize on.
    bool_t start() override;
    bool_t stop() override;
    // Also called getChannelsCount.
    uint32_t getChannelCount() override;
    uint32_t getSampleRate() override;
    AudioFormatEnum getAudioFormat() override;
    AudioModelEnum getAudioModel() override;
    AudioOrderEnum getAudioOrder() override;
    bool_t isSupported() override;
    // Blocks until the frames of p_duration microseconds were recorded.
    // *p_error (when given) tells a failed read from a refused call.
    IAudioTrack* captureAudioTrack(uint32_t p_duration, bool_t* p_error) override;

    // The whole frames p_duration microseconds hold at p_rate.
    static uint64_t getFrameCount(uint32_t p_duration, uint32_t p_rate);

    pa_simple* m_stream;  // owned
    pa_sample_spec m_sampleSpec;
    bool_t m_initialized;
    bool_t m_started;
    AudioFormatEnum m_audioFormat;
    AudioModelEnum m_audioModel;
    AudioOrderEnum m_audioOrder;
};

}  // namespace vek

#endif
