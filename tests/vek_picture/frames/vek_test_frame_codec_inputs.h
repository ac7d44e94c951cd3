// The inputs of the frame codec fuzz target, shared with the test that
// makes its seeds: byte 0 chooses the codec, packed blocks, the extra
// compression and the encoding; the rest is a raw or vbf stream holding the
// packed frame as the member "value". Also the codec contexts of a choice,
// made through the registry as a stream's user makes them, and the
// comparison of decoded bytes that the tests of lossy decoding use.
#ifndef VEK_TEST_FRAME_CODEC_INPUTS_H
#define VEK_TEST_FRAME_CODEC_INPUTS_H

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "vek_common/frames/vek_frame_codec_enums.h"
#include "vek_common/frames/vek_frame_codec_info.h"
#include "vek_common/frames/vek_i_frame_decoder.h"
#include "vek_common/frames/vek_i_frame_decoder_context.h"
#include "vek_common/frames/vek_i_frame_encoder.h"
#include "vek_common/frames/vek_i_frame_encoder_context.h"
#include "vek_common/frames/vek_i_packed_frame_data.h"
#include "vek_common/guids/vek_class_guids_picture_codecs.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/serialization/vek_raw_deserializer.h"
#include "vek_core/serialization/vek_raw_serializer.h"
#include "vek_core/serialization/vek_vbf_deserializer.h"
#include "vek_core/serialization/vek_vbf_serializer.h"

namespace vek_test {

// Byte 0 of an input: bit 0 QOI (else JPEG), bit 1 packed blocks, bits 2-3
// the compression (NONE, RLE, LZ4, ZIP), bit 4 vbf (else raw); the other
// bits are ignored.
struct FrameCodecChoice {
    bool m_qoi;
    bool m_packedBlocks;
    vek::CompressionTypeEnum m_compression;
    bool m_vbf;

    static FrameCodecChoice fromByte(uint8_t p_byte)
    {
        return {(p_byte & 1) != 0, (p_byte & 2) != 0, static_cast<vek::CompressionTypeEnum>((p_byte >> 2) & 3),
                (p_byte & 16) != 0};
    }

    uint8_t toByte() const
    {
        return uint8_t((m_qoi ? 1 : 0) | (m_packedBlocks ? 2 : 0) | (uint32_t(m_compression) & 3) << 2 |
                       (m_vbf ? 16 : 0));
    }
};

// The agreed codec information of the choice: the codec's name, the packed
// blocks flag and the compression as the only one (an empty set for NONE).
inline vek::FrameCodecInfo codecInfoOf(const FrameCodecChoice& p_choice)
{
    vek::FrameCodecInfo info;
    info.m_codecName = p_choice.m_qoi ? "qoi" : "jpeg";
    info.m_packedBlocks = p_choice.m_packedBlocks ? 1 : 0;
    if (p_choice.m_compression != vek::VEK_COMPRESSION_TYPE_NONE) {
        info.m_compressions.pushBack(p_choice.m_compression);
    }
    return info;
}

// A new object (count 0) of the class as an I, or null.
template <typename I>
I* newCodecObject(const GUID_t& p_classGUID)
{
    vek::IObject* object = vek_createObjectFromGUIDAndTypeName(p_classGUID, vek::String());
    I* codec = dynamic_cast<I*>(object);
    if (codec == nullptr && object != nullptr) {
        object->release();
    }
    return codec;
}

// A new context (count 0) of the choice's codec, whose codec object (held
// by the context alone) has the choice's codec information; null when the
// registry or the codec object gives none.
inline vek::IFrameDecoderContext* newDecoderContext(const FrameCodecChoice& p_choice)
{
    vek::IFrameDecoder* decoder = newCodecObject<vek::IFrameDecoder>(
        p_choice.m_qoi ? VEK_QOI_FRAME_DECODER_CLASS_GUID : VEK_JPEG_FRAME_DECODER_CLASS_GUID);
    if (decoder == nullptr) {
        return nullptr;
    }
    vek::IFrameDecoderContext* context = decoder->setCodecInfo(codecInfoOf(p_choice)) ? decoder->createContext()
                                                                                       : nullptr;
    decoder->release();
    return context;
}

inline vek::IFrameEncoderContext* newEncoderContext(const FrameCodecChoice& p_choice)
{
    vek::IFrameEncoder* encoder = newCodecObject<vek::IFrameEncoder>(
        p_choice.m_qoi ? VEK_QOI_FRAME_ENCODER_CLASS_GUID : VEK_JPEG_FRAME_ENCODER_CLASS_GUID);
    if (encoder == nullptr) {
        return nullptr;
    }
    vek::IFrameEncoderContext* context = encoder->setCodecInfo(codecInfoOf(p_choice)) ? encoder->createContext()
                                                                                       : nullptr;
    encoder->release();
    return context;
}

inline const vek::String& packedFrameMemberName()
{
    static const vek::String s_name("value");
    return s_name;
}

// Streams refer to files by paths under this folder, which does not exist.
inline const vek::String& packedFrameStreamDirectory()
{
    static const vek::String s_directory("/nonexistent-frame-codec-inputs/");
    return s_directory;
}

// The packed frame as the member "value" of a whole raw or vbf stream;
// empty when a step fails.
inline std::vector<uint8_t> writePackedFrameStream(bool p_vbf, vek::IPackedFrameData* p_packed)
{
    vek::ISerializer* serializer = p_vbf ? static_cast<vek::ISerializer*>(new vek::VbfSerializer())
                                         : static_cast<vek::ISerializer*>(new vek::RawSerializer());
    serializer->setBaseDirectory(packedFrameStreamDirectory());
    std::vector<uint8_t> bytes;
    bool written = serializer->begin() == 1;
    if (written && serializer->isHeaderPassRequired()) {
        bool_t hasObjectMembers = 0;
        written = serializer->beginWriteHeader() == 1 &&
                  serializer->writeHeaderSingleObject(packedFrameMemberName(), p_packed, hasObjectMembers) == 1;
        if (written) {
            serializer->endWriteHeader();
        }
    }
    if (written && serializer->writeSingleObject(packedFrameMemberName(), p_packed) == 1) {
        bytes.assign(serializer->getData(), serializer->getData() + serializer->getDataSize());
    }
    if (serializer->end() != 1) {
        bytes.clear();
    }
    serializer->release();
    return bytes;
}

// The member "value" of the stream read whole as a packed frame (count 0),
// else null.
inline vek::IPackedFrameData* readPackedFrameStream(bool p_vbf, const uint8_t* p_data, size_t p_size)
{
    vek::IDeserializer* deserializer = p_vbf ? static_cast<vek::IDeserializer*>(new vek::VbfDeserializer())
                                             : static_cast<vek::IDeserializer*>(new vek::RawDeserializer());
    deserializer->setBaseDirectory(packedFrameStreamDirectory());
    vek::IPackedFrameData* packed = nullptr;
    bool_t exists = 0;
    if (deserializer->begin(p_data, p_size)) {
        const bool_t read = deserializer->readSingleObject<vek::IPackedFrameData>(packedFrameMemberName(), exists,
                                                                                  &packed, vek::String());
        if (!read && packed != nullptr) {
            packed->release();
            packed = nullptr;
        }
        deserializer->end();
    }
    deserializer->release();
    return packed;
}

// An input of the fuzz target: the choice's byte, then the stream.
inline std::vector<uint8_t> frameCodecInput(const FrameCodecChoice& p_choice, vek::IPackedFrameData* p_packed)
{
    std::vector<uint8_t> input = writePackedFrameStream(p_choice.m_vbf, p_packed);
    if (!input.empty()) {
        input.insert(input.begin(), p_choice.toByte());
    }
    return input;
}

// The largest difference between bytes at the same place; 256 when the
// counts differ.
inline int largestByteDifference(const std::vector<uint8_t>& p_a, const std::vector<uint8_t>& p_b)
{
    if (p_a.size() != p_b.size()) {
        return 256;
    }
    int largest = 0;
    for (size_t index = 0; index < p_a.size(); ++index) {
        const int difference = std::abs(int(p_a[index]) - int(p_b[index]));
        largest = difference > largest ? difference : largest;
    }
    return largest;
}

}  // namespace vek_test

#endif
