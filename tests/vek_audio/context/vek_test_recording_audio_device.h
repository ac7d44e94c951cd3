// An audio device for audio context tests: logs every call it answers as
// "name(arguments)" and refuses the n-th (counted from 1, 0 refuses none).
// Succeeds otherwise, keeping what it was given.
#ifndef VEK_TEST_RECORDING_AUDIO_DEVICE_H
#define VEK_TEST_RECORDING_AUDIO_DEVICE_H

#include <sstream>
#include <string>
#include <vector>

#include "vek_audio/sounds/vek_device_sound.h"
#include "vek_common/audio/vek_w_audio_device.h"

namespace vek_test {

class RecordingAudioDevice : public vek::WAudioDevice {
public:
    RecordingAudioDevice() : m_refusedCall(0), m_masterVolume(1.0f), m_distanceModel(vek::DistanceModelEnum(1))
    {
        initObjectInterface();
    }

    std::vector<std::string> m_calls;
    size_t m_refusedCall;

    bool_t initialize(vek::IWindow*, const vek::AudioDeviceSettings&) override { return accept("initialize()"); }
    bool_t deinitialize() override { return accept("deinitialize()"); }

    bool_t updateDeviceSoundFromSystemResource(vek::IDeviceSound*, vek::ISound*) override
    {
        return accept("updateDeviceSoundFromSystemResource()");
    }
    vek::IDeviceSound* createDeviceSoundFromSystemResource(vek::ISound* p_sound) override
    {
        if (!accept("createDeviceSoundFromSystemResource()")) {
            return nullptr;
        }
        vek::IDeviceSound* deviceSound = new vek::DeviceSound();
        deviceSound->setDevice(this);
        deviceSound->setSound(p_sound);
        return deviceSound;
    }

    float getMasterVolume() const override
    {
        const_cast<RecordingAudioDevice*>(this)->m_calls.push_back("getMasterVolume()");
        return m_masterVolume;
    }
    bool_t setMasterVolume(float p_volume) override
    {
        if (!accept("setMasterVolume(" + text(p_volume) + ")")) {
            return 0;
        }
        m_masterVolume = p_volume;
        return 1;
    }

    const vek::Vector3<float>& getListenerPosition() const override { return m_position; }
    vek::Vector3<float>& getMutableListenerPosition() override { return m_position; }
    bool_t setListenerPosition(const vek::Vector3<float>& p_value) override
    {
        return store(m_position, p_value, "setListenerPosition");
    }
    const vek::Vector3<float>& getListenerVelocity() const override { return m_velocity; }
    vek::Vector3<float>& getMutableListenerVelocity() override { return m_velocity; }
    bool_t setListenerVelocity(const vek::Vector3<float>& p_value) override
    {
        return store(m_velocity, p_value, "setListenerVelocity");
    }
    const vek::Orientation3D<float>& getListenerOrientation() const override { return m_orientation; }
    vek::Orientation3D<float>& getMutableListenerOrientation() override { return m_orientation; }
    bool_t setListenerOrientation(const vek::Orientation3D<float>& p_value) override
    {
        if (!accept("setListenerOrientation()")) {
            return 0;
        }
        m_orientation = p_value;
        return 1;
    }
    bool_t updateListener() override { return accept("updateListener()"); }

    vek::DistanceModelEnum getDistanceModel() const override { return m_distanceModel; }
    bool_t setDistanceModel(vek::DistanceModelEnum p_model) override
    {
        if (!accept("setDistanceModel(" + std::to_string(uint32_t(p_model)) + ")")) {
            return 0;
        }
        m_distanceModel = p_model;
        return 1;
    }

    bool_t deleteSoundSource(uint32_t p_id) override { return accept("deleteSoundSource(" + std::to_string(p_id) + ")"); }
    bool_t setSoundSourceVolume(uint32_t p_id, float p_volume) override
    {
        return accept("setSoundSourceVolume(" + std::to_string(p_id) + "," + text(p_volume) + ")");
    }
    bool_t setSoundSourcePitch(uint32_t p_id, float p_pitch) override
    {
        return accept("setSoundSourcePitch(" + std::to_string(p_id) + "," + text(p_pitch) + ")");
    }

private:
    static std::string text(float p_value)
    {
        std::ostringstream out;
        out << p_value;
        return out.str();
    }
    static std::string text(const vek::Vector3<float>& p_value)
    {
        return text(p_value.x) + "," + text(p_value.y) + "," + text(p_value.z);
    }

    // Logs the call; false when it is the refused one.
    bool_t accept(const std::string& p_call)
    {
        m_calls.push_back(p_call);
        return m_calls.size() != m_refusedCall;
    }
    bool_t store(vek::Vector3<float>& p_member, const vek::Vector3<float>& p_value, const char* p_name)
    {
        if (!accept(std::string(p_name) + "(" + text(p_value) + ")")) {
            return 0;
        }
        p_member = p_value;
        return 1;
    }

    float m_masterVolume;
    vek::DistanceModelEnum m_distanceModel;
    vek::Vector3<float> m_position;
    vek::Vector3<float> m_velocity;
    vek::Orientation3D<float> m_orientation;
};

}  // namespace vek_test

#endif
