#include "vek_system/pulseaudio/vek_pulse_audio_capture.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_system/pulseaudio/vek_pulse_monitor_source.h"

#include <pulse/def.h>
#include <pulse/error.h>
#include <pulse/simple.h>

#include <cstdlib>
#include <cstring>

namespace vek {

namespace {

constexpr uint32_t kCaptureRate = 44100;
constexpr uint8_t kCaptureChannels = 2;
constexpr uint64_t kCaptureSampleBytes = 4;
constexpr uint64_t kMicrosecondsPerSecond = 1000000;
constexpr uint32_t kServerDefault = static_cast<uint32_t>(-1);

void setCaptureError(bool_t* p_error, bool_t p_value)
{
    if (p_error != nullptr) {
        *p_error = p_value;
    }
}

// The record stream's buffer: maxlength and fragsize hold p_bufferDuration
// at p_spec; the rest (and everything for 0) is the server's choice.
pa_buffer_attr captureBufferAttributes(uint32_t p_bufferDuration, const pa_sample_spec& p_spec)
{
    pa_buffer_attr attributes;
    attributes.maxlength = kServerDefault;
    attributes.tlength = kServerDefault;
    attributes.prebuf = kServerDefault;
    attributes.minreq = kServerDefault;
    attributes.fragsize = kServerDefault;
    if (p_bufferDuration != 0) {
        const uint32_t bytes = static_cast<uint32_t>(pa_usec_to_bytes(p_bufferDuration, &p_spec));
        attributes.maxlength = bytes;
        attributes.fragsize = bytes;
    }
    return attributes;
}

}  // namespace

PulseAudioCapture::PulseAudioCapture() : AudioCapture(), m_stream(nullptr)
{
    m_sampleSpec.format = PA_SAMPLE_INVALID;
    m_sampleSpec.rate = 0;
    m_sampleSpec.channels = 0;
    init_Backwards();
}

PulseAudioCapture::~PulseAudioCapture()
{
    release_Backwards();
}

VEK_DEFINE_CLASS_IDENTITY(PulseAudioCapture, AudioCapture, VEK_PULSE_AUDIO_CAPTURE_CLASS_GUID)
VEK_DEFINE_CLASS_CLEAR(PulseAudioCapture, AudioCapture)

// The fields as deinitialize leaves them; the stream's sample format (pa_sample_spec) stays.
void PulseAudioCapture::init_Backwards()
{
    m_stream = nullptr;
    m_initialized = 0;
    m_started = 0;
    m_audioFormat = VEK_AUDIO_FORMAT_NONE;
    m_audioModel = VEK_AUDIO_MODEL_NONE;
    m_audioOrder = VEK_AUDIO_ORDER_NONE;
}

void PulseAudioCapture::release_Backwards()
{
    if (m_stream != nullptr) {
        pa_simple_free(m_stream);
        m_stream = nullptr;
    }
}

bool_t PulseAudioCapture::initialize(uint32_t p_bufferDuration)
{
    if (m_initialized) {
        VEK_LOG_WARN("Cannot initialize. Pulse audio capture is already initialized");
        return 0;
    }
    m_sampleSpec.format = PA_SAMPLE_FLOAT32LE;
    m_sampleSpec.rate = kCaptureRate;
    m_sampleSpec.channels = kCaptureChannels;
    m_audioFormat = VEK_AUDIO_FORMAT_FLOAT_32_LE;
    m_audioModel = VEK_AUDIO_MODEL_STEREO;
    m_audioOrder = VEK_AUDIO_ORDER_STEREO_L_R;
    // Sized at 44,100 Hz, before the source's rate is known.
    const pa_buffer_attr attributes = captureBufferAttributes(p_bufferDuration, m_sampleSpec);

    const String source = getMonitorSource();
    const uint32_t sourceRate = vek_getMonitorSourceRate();
    if (!source.isEmpty() && sourceRate != 0) {
        m_sampleSpec.rate = sourceRate;
    }
    int error = 0;
    pa_simple* stream = pa_simple_new(nullptr, "LoopbackCapture", PA_STREAM_RECORD, source.getData(), "record",
                                      &m_sampleSpec, nullptr, &attributes, &error);
    if (stream == nullptr) {
        VEK_LOG_DEBUG("Unable create new pa simple with error:%s", pa_strerror(error));
        return 0;
    }
    m_stream = stream;
    m_initialized = 1;
    return 1;
}

bool_t PulseAudioCapture::deinitialize()
{
    if (!m_initialized) {
        VEK_LOG_WARN("Cannot deinitialize. Pulse audio capture has not been initialized before");
        return 0;
    }
    release_Backwards();
    init_Backwards();
    return 1;
}

bool_t PulseAudioCapture::start()
{
    if (!m_initialized) {
        VEK_LOG_WARN("Cannot start. Pulse audio capture has not been initialized before");
        return 0;
    }
    if (m_started) {
        VEK_LOG_WARN("Cannot start. Pulse audio capture is already started");
        return 0;
    }
    m_started = 1;
    return 1;
}

bool_t PulseAudioCapture::stop()
{
    if (!m_initialized) {
        VEK_LOG_WARN("Cannot stop. Pulse audio capture has not been initialized before");
        return 0;
    }
    if (!m_started) {
        VEK_LOG_WARN("Cannot stop. Pulse audio capture has not been started before");
        return 0;
    }
    m_started = 0;
    return 1;
}

uint32_t PulseAudioCapture::getChannelCount()
{
    return m_sampleSpec.channels;
}

uint32_t PulseAudioCapture::getSampleRate()
{
    return m_sampleSpec.rate;
}

AudioFormatEnum PulseAudioCapture::getAudioFormat()
{
    return m_audioFormat;
}

AudioModelEnum PulseAudioCapture::getAudioModel()
{
    return m_audioModel;
}

AudioOrderEnum PulseAudioCapture::getAudioOrder()
{
    return m_audioOrder;
}

bool_t PulseAudioCapture::isSupported()
{
    return 1;
}

uint64_t PulseAudioCapture::getFrameCount(uint32_t p_duration, uint32_t p_rate)
{
    return uint64_t(p_duration) * p_rate / kMicrosecondsPerSecond;
}

// Reads exactly the track's whole frames: the bytes of the duration itself
// can hold part of one more frame, which the track has no room for.
IAudioTrack* PulseAudioCapture::captureAudioTrack(uint32_t p_duration, bool_t* p_error)
{
    if (!m_initialized) {
        VEK_LOG_WARN("Cannot capture. Pulse audio capture has not been initialized before");
        return nullptr;
    }
    if (!m_started) {
        VEK_LOG_WARN("Cannot capture. Pulse audio capture has not been started before");
        return nullptr;
    }
    setCaptureError(p_error, 0);
    const uint64_t frames = getFrameCount(p_duration, m_sampleSpec.rate);
    const uint64_t byteCount = frames * m_sampleSpec.channels * kCaptureSampleBytes;
    void* buffer = nullptr;
    if (byteCount != 0) {
        buffer = std::malloc(byteCount);
        if (buffer == nullptr) {
            VEK_LOG_WARN("Unable to allocate %llu bytes for the captured audio",
                         static_cast<unsigned long long>(byteCount));
            setCaptureError(p_error, 1);
            return nullptr;
        }
        int error = 0;
        if (pa_simple_read(m_stream, buffer, byteCount, &error) < 0) {
            VEK_LOG_WARN("Unable to read simple pa with error:%s", pa_strerror(error));
            std::free(buffer);
            setCaptureError(p_error, 1);
            return nullptr;
        }
    }
    IAudioTrack* capturedTrack = vek_createObject<IAudioTrack>();
    if (capturedTrack == nullptr) {
        std::free(buffer);
    }
    VEK_ASSERT(capturedTrack != NULL);
    capturedTrack->init(frames, m_sampleSpec.rate, m_audioFormat, m_audioModel, m_audioOrder);
    uint8_t* samples = capturedTrack->getData();
    if (samples != nullptr && capturedTrack->getDataSize() >= byteCount && byteCount != 0) {
        std::memcpy(samples, buffer, byteCount);
    }
    std::free(buffer);
    return capturedTrack;
}

}  // namespace vek
