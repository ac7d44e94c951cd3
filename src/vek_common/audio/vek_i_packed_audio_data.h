// One piece of encoded audio: a description of the audio it was made from,
// the codec's sample type and channel model, and the encoded bytes.
#ifndef VEK_COMMON_AUDIO_VEK_I_PACKED_AUDIO_DATA_H
#define VEK_COMMON_AUDIO_VEK_I_PACKED_AUDIO_DATA_H

#include "vek_common/audio/vek_audio_enums.h"
#include "vek_common/object/vek_create_registered_object.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/guids/vek_class_guids_sample.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"

#include <cstdint>

// The operations of IPackedAudioData, in order (vek_operation_lists.h); each
// returns the member serialized under its name.
#define VEK_I_PACKED_AUDIO_DATA_OPERATIONS(X)                                \
    X(uint8_t, getNumOfChannels, (), (), const)                              \
    X(uint64_t, getNumOfSamples, (), (), const)                              \
    X(uint32_t, getSamplesPerSec, (), (), const)                             \
    X(uint32_t, getCodecSampleRate, (), (), const)                           \
    X(AudioTypeBitsEnum, getCodecAudioFormat, (), (), const)                 \
    X(AudioModelEnum, getCodecAudioModel, (), (), const)                     \
    X(uint32_t, getTimeWindow, (), (), const)                                \
    /* The object's own array of encoded bytes. */                           \
    X(const Array<unsigned char>*, getPackedData, (), (), const)             \
    /* The size before an extra compression of the bytes; 0 without one. */ \
    X(uint32_t, getUncompressedSize, (), (), const)                          \
    X(bool_t, isKeyTrack, (), (), const)                                     \
    X(PackedAudioDataReserved*, getPackedAudioDataReserved, (), (), )

namespace vek {

class PackedAudioData;

// The private part of the sample module's PackedAudioData, through which
// producers fill the object, besides the steps.
class PackedAudioDataReserved : public SerializablePartSteps {
public:
    explicit PackedAudioDataReserved(PackedAudioData* p_object) : m_object(p_object) { VEK_ASSERT(m_object != NULL); }

    virtual void setNumOfChannels(uint8_t p_numOfChannels) = 0;
    virtual void setNumOfSamples(uint64_t p_numOfSamples) = 0;
    virtual void setSamplesPerSec(uint32_t p_samplesPerSec) = 0;
    virtual void setCodecSampleRate(uint32_t p_codecSampleRate) = 0;
    virtual void setCodecAudioFormat(AudioTypeBitsEnum p_codecAudioFormat) = 0;
    virtual void setCodecAudioModel(AudioModelEnum p_codecAudioModel) = 0;
    virtual void setTimeWindow(uint32_t p_timeWindow) = 0;
    // The object's own array, to be filled in place.
    virtual Array<unsigned char>* getMutablePackedData() = 0;
    // Replaces the bytes with a copy of p_packedData's.
    virtual void setPackedData(const Array<unsigned char>& p_packedData) = 0;
    virtual void setUncompressedSize(uint32_t p_uncompressedSize) = 0;
    virtual void setKeyTrack(bool_t p_keyTrack) = 0;

    PackedAudioData* m_object;
};

// Other names met for the same operations:
//   getReserved    getPackedAudioDataReserved
class IPackedAudioData : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_PACKED_AUDIO_DATA_CLASS_GUID; }
    // "PackedAudioData", one String for the whole process (vek_sample_class_names.cpp).
    static const String& getClassNameStatic();

    VEK_I_PACKED_AUDIO_DATA_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

VEK_DEFINE_CREATE_REGISTERED_OBJECT(IPackedAudioData)

#endif
