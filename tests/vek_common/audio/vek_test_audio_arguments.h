// What the recording doubles of the forwarding tests need beyond the shared
// shapes for the audio interfaces: arguments of the codec records (used
// through their addresses only, so they need no definition here), the
// source-id arrays passed by value, and recording private parts for the two
// parts with operations of their own.
#ifndef VEK_TEST_AUDIO_ARGUMENTS_H
#define VEK_TEST_AUDIO_ARGUMENTS_H

#include <cstdint>
#include <string>

#include "vek_common/audio/vek_audio_codec_records.h"
#include "vek_common/audio/vek_i_audio_track.h"
#include "vek_common/audio/vek_i_packed_audio_data.h"
#include "vek_common/containers/vek_array.h"
#include "vek_core/object/vek_test_forwarding.h"

namespace vek_test {

// A reference argument of a record type seen only by its address: a distinct
// place per argument position, never read.
template <typename T>
struct AddressOnlyArgument {
    explicit AddressOnlyArgument(int p_index) : m_value(*reinterpret_cast<T*>(&storage()[p_index * 64])) {}
    static unsigned char* storage()
    {
        alignas(64) static unsigned char s_storage[64 * 32];
        return s_storage;
    }
    T& m_value;
};

template <>
struct HeldArgument<const vek::AudioCodecRequest&> : AddressOnlyArgument<vek::AudioCodecRequest> {
    using AddressOnlyArgument::AddressOnlyArgument;
};
template <>
struct HeldArgument<const vek::AudioCodecProposal&> : AddressOnlyArgument<vek::AudioCodecProposal> {
    using AddressOnlyArgument::AddressOnlyArgument;
};
template <>
struct HeldArgument<vek::AudioCodecProposal&> : AddressOnlyArgument<vek::AudioCodecProposal> {
    using AddressOnlyArgument::AddressOnlyArgument;
};
template <>
struct HeldArgument<const vek::AudioCodecInfo&> : AddressOnlyArgument<vek::AudioCodecInfo> {
    using AddressOnlyArgument::AddressOnlyArgument;
};
template <>
struct HeldArgument<vek::AudioCodecInfo&> : AddressOnlyArgument<vek::AudioCodecInfo> {
    using AddressOnlyArgument::AddressOnlyArgument;
};

// Source ids passed by value: distinct per position, fingerprinted by their
// values (the callee's array is a copy, so its address tells nothing).
template <>
inline vek::Array<unsigned int> cannedValue<vek::Array<unsigned int>>(int p_index)
{
    vek::Array<unsigned int> ids;
    for (unsigned int id = 1; id <= 3; ++id) {
        ids.pushBack(id * 100u + static_cast<unsigned int>(p_index));
    }
    return ids;
}

template <>
inline std::string fingerprint<vek::Array<unsigned int>, vek::Array<unsigned int>>(vek::Array<unsigned int>& p_ids)
{
    std::string text = "[";
    for (size_t index = 0; index < p_ids.getSize(); ++index) {
        text += (index == 0 ? "" : ",") + std::to_string(p_ids.getData()[index]);
    }
    return text + "]";
}

// The parts with operations ahead of the steps: those log themselves too, so
// a step member that lands on one of them shows.
class RecordingAudioTrackPart : public RecordingWriteStep<RecordingCopyablePart<vek::AudioTrackReserved>> {
public:
    void setNumOfChannels(uint8_t) override { forwardedCalls().push_back("part.setNumOfChannels"); }
    void setNumOfSamples(uint64_t) override { forwardedCalls().push_back("part.setNumOfSamples"); }
    void setSamplesPerSec(uint32_t) override { forwardedCalls().push_back("part.setSamplesPerSec"); }
    void setFormat(vek::AudioFormatEnum) override { forwardedCalls().push_back("part.setFormat"); }
    void setModel(vek::AudioModelEnum) override { forwardedCalls().push_back("part.setModel"); }
    void setOrder(vek::AudioOrderEnum) override { forwardedCalls().push_back("part.setOrder"); }
};

class RecordingPackedAudioDataPart : public RecordingWriteStep<RecordingCopyablePart<vek::PackedAudioDataReserved>> {
public:
    void setNumOfChannels(uint8_t) override { forwardedCalls().push_back("part.setNumOfChannels"); }
    void setNumOfSamples(uint64_t) override { forwardedCalls().push_back("part.setNumOfSamples"); }
    void setSamplesPerSec(uint32_t) override { forwardedCalls().push_back("part.setSamplesPerSec"); }
    void setCodecSampleRate(uint32_t) override { forwardedCalls().push_back("part.setCodecSampleRate"); }
    void setCodecAudioFormat(vek::AudioTypeBitsEnum) override
    {
        forwardedCalls().push_back("part.setCodecAudioFormat");
    }
    void setCodecAudioModel(vek::AudioModelEnum) override { forwardedCalls().push_back("part.setCodecAudioModel"); }
    void setTimeWindow(uint32_t) override { forwardedCalls().push_back("part.setTimeWindow"); }
    vek::Array<unsigned char>* getMutablePackedData() override
    {
        forwardedCalls().push_back("part.getMutablePackedData");
        return nullptr;
    }
    void setPackedData(const vek::Array<unsigned char>&) override { forwardedCalls().push_back("part.setPackedData"); }
    void setUncompressedSize(uint32_t) override { forwardedCalls().push_back("part.setUncompressedSize"); }
    void setKeyTrack(bool_t) override { forwardedCalls().push_back("part.setKeyTrack"); }
};

template <>
struct RecordingPartOf<vek::AudioTrackReserved> {
    typedef RecordingAudioTrackPart Type;
};

template <>
struct RecordingPartOf<vek::PackedAudioDataReserved> {
    typedef RecordingPackedAudioDataPart Type;
};

}  // namespace vek_test

#endif
