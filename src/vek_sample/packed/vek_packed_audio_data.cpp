#include "vek_sample/packed/vek_packed_audio_data.h"

#include "vek_common/audio/vek_audio_enum_converters.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"

#include <cmath>

namespace vek {

// The private part: the steps, and plain stores of single members.
class PackedAudioDataPart : public SerializableClassPart<PackedAudioData, PackedAudioDataReserved> {
public:
    using SerializableClassPart<PackedAudioData, PackedAudioDataReserved>::SerializableClassPart;

    void setNumOfChannels(uint8_t p_numOfChannels) override { m_object->m_numOfChannels = p_numOfChannels; }
    void setNumOfSamples(uint64_t p_numOfSamples) override { m_object->m_numOfSamples = p_numOfSamples; }
    void setSamplesPerSec(uint32_t p_samplesPerSec) override { m_object->m_samplesPerSec = p_samplesPerSec; }
    void setCodecSampleRate(uint32_t p_codecSampleRate) override { m_object->m_codecSampleRate = p_codecSampleRate; }
    void setCodecAudioFormat(AudioTypeBitsEnum p_codecAudioFormat) override
    {
        m_object->m_codecAudioFormat = p_codecAudioFormat;
    }
    void setCodecAudioModel(AudioModelEnum p_codecAudioModel) override
    {
        m_object->m_codecAudioModel = p_codecAudioModel;
    }
    void setTimeWindow(uint32_t p_timeWindow) override { m_object->m_timeWindow = p_timeWindow; }
    Array<unsigned char>* getMutablePackedData() override { return &m_object->m_packedData; }
    // The object's own array given back keeps its bytes.
    void setPackedData(const Array<unsigned char>& p_packedData) override
    {
        if (&p_packedData == &m_object->m_packedData) {
            return;
        }
        copyBytes(m_object->m_packedData, p_packedData);
    }
    void setUncompressedSize(uint32_t p_uncompressedSize) override
    {
        m_object->m_uncompressedSize = p_uncompressedSize;
    }
    void setKeyTrack(bool_t p_keyTrack) override { m_object->m_keyTrack = p_keyTrack; }

    // Empties p_dst (owned, default growth and allocator), then copies
    // p_src's bytes into it.
    static void copyBytes(Array<unsigned char>& p_dst, const Array<unsigned char>& p_src)
    {
        p_dst.clear();
        if (p_src.m_data == nullptr || p_src.m_size == 0) {
            return;
        }
        p_dst.copy(p_src);
        if (p_dst.m_size != p_src.m_size) {
            VEK_LOG_WARN("Unable to copy %zu bytes of packed audio data", p_src.m_size);
            p_dst.clear();
        }
    }
};

VEK_DEFINE_CLASS_LIFETIME(PackedAudioData, WObject, PackedAudioDataPart, PackedAudioDataReserved,
                          getPackedAudioDataReserved, VEK_PACKED_AUDIO_DATA_CLASS_GUID, WObject::initObjectInterface())
VEK_DEFINE_CLASS_CLEARING_AND_COPYING(PackedAudioData, WObject)

namespace {

enum PackedAudioDataFieldEnum : uint32_t {
    FIELD_NUM_OF_CHANNELS,
    FIELD_NUM_OF_SAMPLES,
    FIELD_SAMPLES_PER_SEC,
    FIELD_CODEC_SAMPLE_RATE,
    FIELD_CODEC_AUDIO_FORMAT,
    FIELD_CODEC_AUDIO_MODEL,
    FIELD_TIME_WINDOW,
    FIELD_PACKED_DATA,
    FIELD_UNCOMPRESSED_SIZE,
    FIELD_KEY_TRACK,
    FIELD_COUNT
};

const String& fieldName(PackedAudioDataFieldEnum p_field)
{
    static const String s_names[FIELD_COUNT] = {
        String("numOfChannels"),    String("numOfSamples"),    String("samplesPerSec"), String("codecSampleRate"),
        String("codecAudioFormat"), String("codecAudioModel"), String("timeWindow"),    String("packedData"),
        String("uncompressedSize"), String("keyTrack")};
    return s_names[p_field];
}

}  // namespace

VEK_DEFINE_CLASS_READ(PackedAudioData)

VEK_DEFINE_CLASS_WRITE(PackedAudioData)

void PackedAudioData::init_Backwards()
{
    m_numOfChannels = 0;
    m_numOfSamples = 0;
    m_samplesPerSec = 0;
    m_codecSampleRate = 0;
    m_codecAudioFormat = VEK_AUDIO_TYPE_BITS_NONE;
    m_codecAudioModel = VEK_AUDIO_MODEL_NONE;
    m_timeWindow = 0;
    m_uncompressedSize = 0;
    m_keyTrack = 0;
}

void PackedAudioData::release_Backwards()
{
    m_packedData.clear();
}

void PackedAudioData::copy_Backwards(const PackedAudioData* p_src)
{
    VEK_ASSERT(p_src != NULL);
    WObject::copy_This(p_src);
    m_numOfChannels = p_src->m_numOfChannels;
    m_numOfSamples = p_src->m_numOfSamples;
    m_samplesPerSec = p_src->m_samplesPerSec;
    m_codecSampleRate = p_src->m_codecSampleRate;
    m_codecAudioFormat = p_src->m_codecAudioFormat;
    m_codecAudioModel = p_src->m_codecAudioModel;
    m_timeWindow = p_src->m_timeWindow;
    if (p_src != this) {
        PackedAudioDataPart::copyBytes(m_packedData, p_src->m_packedData);
    }
    m_uncompressedSize = p_src->m_uncompressedSize;
    m_keyTrack = p_src->m_keyTrack;
}

// The first failing read ends it; what was read before keeps its new value.
bool_t PackedAudioData::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    if (!WObject::readSerialized_This(p_deserializer)) {
        return 0;
    }
    bool_t exists = 0;
    uint8_t format = static_cast<uint8_t>(m_codecAudioFormat);
    uint8_t model = static_cast<uint8_t>(m_codecAudioModel);
    if (!p_deserializer->readSingleUInt8Variable(fieldName(FIELD_NUM_OF_CHANNELS), exists, m_numOfChannels,
                                                 nullptr) ||
        !p_deserializer->readSingleUInt64Variable(fieldName(FIELD_NUM_OF_SAMPLES), exists, m_numOfSamples,
                                                  nullptr) ||
        !p_deserializer->readSingleUInt32Variable(fieldName(FIELD_SAMPLES_PER_SEC), exists, m_samplesPerSec,
                                                  nullptr) ||
        !p_deserializer->readSingleUInt32Variable(fieldName(FIELD_CODEC_SAMPLE_RATE), exists, m_codecSampleRate,
                                                  nullptr)) {
        return 0;
    }
    if (!p_deserializer->readSingleUInt8Variable(fieldName(FIELD_CODEC_AUDIO_FORMAT), exists, format,
                                                 &vek_convertAudioTypeBitsEnum)) {
        return 0;
    }
    m_codecAudioFormat = static_cast<AudioTypeBitsEnum>(format);
    if (!p_deserializer->readSingleUInt8Variable(fieldName(FIELD_CODEC_AUDIO_MODEL), exists, model,
                                                 &vek_convertAudioModelEnum)) {
        return 0;
    }
    m_codecAudioModel = static_cast<AudioModelEnum>(model);
    return p_deserializer->readSingleUInt32Variable(fieldName(FIELD_TIME_WINDOW), exists, m_timeWindow, nullptr) &&
           p_deserializer->readMultipleUInt8Variables(fieldName(FIELD_PACKED_DATA), exists, m_packedData, nullptr) &&
           p_deserializer->readSingleUInt32Variable(fieldName(FIELD_UNCOMPRESSED_SIZE), exists, m_uncompressedSize,
                                                    nullptr) &&
           p_deserializer->readSingleBooleanVariable(fieldName(FIELD_KEY_TRACK), exists, m_keyTrack, nullptr);
}

// Every field goes in the single pass of the binary encodings or the first
// pass of the text ones. In the text encodings the fields before the bytes
// are attributes; those after them are elements, since an element cannot
// take attributes once it has a child.
bool_t PackedAudioData::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                                  bool_t& p_hasObjectMembers)
{
    if (!WObject::writeSerialized_This(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    if (m_packedData.m_size > UINT32_MAX) {
        VEK_LOG_WARN("Unable to serialize packed audio data: %zu bytes exceed one array field", m_packedData.m_size);
        return 0;
    }
    const uint32_t byteCount = static_cast<uint32_t>(m_packedData.m_size);
    uint8_t format = static_cast<uint8_t>(m_codecAudioFormat);
    uint8_t model = static_cast<uint8_t>(m_codecAudioModel);
    if (p_header) {
        return p_serializer->writeHeaderSingleUInt8Variable(fieldName(FIELD_NUM_OF_CHANNELS), m_numOfChannels,
                                                            p_hasObjectMembers) &&
               p_serializer->writeHeaderSingleUInt64Variable(fieldName(FIELD_NUM_OF_SAMPLES), m_numOfSamples,
                                                             p_hasObjectMembers) &&
               p_serializer->writeHeaderSingleUInt32Variable(fieldName(FIELD_SAMPLES_PER_SEC), m_samplesPerSec,
                                                             p_hasObjectMembers) &&
               p_serializer->writeHeaderSingleUInt32Variable(fieldName(FIELD_CODEC_SAMPLE_RATE), m_codecSampleRate,
                                                             p_hasObjectMembers) &&
               p_serializer->writeHeaderSingleUInt8Variable(fieldName(FIELD_CODEC_AUDIO_FORMAT), format,
                                                            p_hasObjectMembers) &&
               p_serializer->writeHeaderSingleUInt8Variable(fieldName(FIELD_CODEC_AUDIO_MODEL), model,
                                                            p_hasObjectMembers) &&
               p_serializer->writeHeaderSingleUInt32Variable(fieldName(FIELD_TIME_WINDOW), m_timeWindow,
                                                             p_hasObjectMembers) &&
               p_serializer->writeHeaderMultipleUInt8Variables(fieldName(FIELD_PACKED_DATA), byteCount,
                                                               m_packedData.m_data, p_hasObjectMembers) &&
               p_serializer->writeHeaderSingleUInt32Variable(fieldName(FIELD_UNCOMPRESSED_SIZE), m_uncompressedSize,
                                                             p_hasObjectMembers) &&
               p_serializer->writeHeaderSingleBooleanVariable(fieldName(FIELD_KEY_TRACK), m_keyTrack,
                                                              p_hasObjectMembers);
    }
    if (!p_firstPass && !p_serializer->isBinaryFormat()) {
        return 1;
    }
    // Lines of about the square root of the count in the text encodings.
    const uint32_t perLine = static_cast<uint32_t>(std::sqrt(static_cast<double>(byteCount)));
    return p_serializer->writeSingleUInt8Variable(fieldName(FIELD_NUM_OF_CHANNELS), m_numOfChannels, 0, 1,
                                                  nullptr) &&
           p_serializer->writeSingleUInt64Variable(fieldName(FIELD_NUM_OF_SAMPLES), m_numOfSamples, 0, 1, nullptr) &&
           p_serializer->writeSingleUInt32Variable(fieldName(FIELD_SAMPLES_PER_SEC), m_samplesPerSec, 0, 1,
                                                   nullptr) &&
           p_serializer->writeSingleUInt32Variable(fieldName(FIELD_CODEC_SAMPLE_RATE), m_codecSampleRate, 0, 1,
                                                   nullptr) &&
           p_serializer->writeSingleUInt8Variable(fieldName(FIELD_CODEC_AUDIO_FORMAT), format, 0, 1,
                                                  &vek_convertAudioTypeBitsEnum) &&
           p_serializer->writeSingleUInt8Variable(fieldName(FIELD_CODEC_AUDIO_MODEL), model, 0, 1,
                                                  &vek_convertAudioModelEnum) &&
           p_serializer->writeSingleUInt32Variable(fieldName(FIELD_TIME_WINDOW), m_timeWindow, 0, 1, nullptr) &&
           p_serializer->writeMultipleUInt8Variables(fieldName(FIELD_PACKED_DATA), byteCount, m_packedData.m_data,
                                                     perLine, 0) &&
           p_serializer->writeSingleUInt32Variable(fieldName(FIELD_UNCOMPRESSED_SIZE), m_uncompressedSize, 0, 0,
                                                   nullptr) &&
           p_serializer->writeSingleBooleanVariable(fieldName(FIELD_KEY_TRACK), m_keyTrack, 0, nullptr);
}

uint8_t PackedAudioData::getNumOfChannels() const
{
    return m_numOfChannels;
}

uint64_t PackedAudioData::getNumOfSamples() const
{
    return m_numOfSamples;
}

uint32_t PackedAudioData::getSamplesPerSec() const
{
    return m_samplesPerSec;
}

uint32_t PackedAudioData::getCodecSampleRate() const
{
    return m_codecSampleRate;
}

AudioTypeBitsEnum PackedAudioData::getCodecAudioFormat() const
{
    return m_codecAudioFormat;
}

AudioModelEnum PackedAudioData::getCodecAudioModel() const
{
    return m_codecAudioModel;
}

uint32_t PackedAudioData::getTimeWindow() const
{
    return m_timeWindow;
}

const Array<unsigned char>* PackedAudioData::getPackedData() const
{
    return &m_packedData;
}

uint32_t PackedAudioData::getUncompressedSize() const
{
    return m_uncompressedSize;
}

bool_t PackedAudioData::isKeyTrack() const
{
    return m_keyTrack;
}

}  // namespace vek
