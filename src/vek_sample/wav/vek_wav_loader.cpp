#include "vek_sample/wav/vek_wav_loader.h"

#include "vek_common/audio/vek_i_audio_track.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/io/vek_i_input_stream_file.h"

#include <cstdint>
#include <cstring>

namespace vek {

namespace {

// The header fields, in file order, as the loader uses them.
struct WavHeader {
    uint16_t m_channels = 0;
    uint32_t m_samplesPerSec = 0;
    uint16_t m_blockAlign = 0;
    uint16_t m_bitsPerSample = 0;
    uint32_t m_dataSize = 0;
};

// Reads exactly p_size bytes; false when the stream delivers fewer.
bool_t readExactly(IInputStream* p_stream, void* p_bytes, size_t p_size)
{
    return p_stream->read(p_bytes, p_size) == p_size ? 1 : 0;
}

bool_t readTag(IInputStream* p_stream, char (&p_tag)[4])
{
    return readExactly(p_stream, p_tag, sizeof p_tag);
}

bool_t readUInt16(IInputStream* p_stream, uint16_t& p_value)
{
    uint8_t bytes[2];
    if (!readExactly(p_stream, bytes, sizeof bytes)) {
        return 0;
    }
    p_value = static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
    return 1;
}

bool_t readUInt32(IInputStream* p_stream, uint32_t& p_value)
{
    uint8_t bytes[4];
    if (!readExactly(p_stream, bytes, sizeof bytes)) {
        return 0;
    }
    p_value = uint32_t(bytes[0]) | (uint32_t(bytes[1]) << 8) | (uint32_t(bytes[2]) << 16) | (uint32_t(bytes[3]) << 24);
    return 1;
}

// The format chunk's body: 16 bytes, or 18 whose last two (the extension
// size) are 0. The format tag is not examined.
bool_t readFormat(IInputStream* p_stream, uint32_t p_size, WavHeader& p_header)
{
    uint32_t unused32 = 0;
    uint16_t unused16 = 0;
    if (p_size != 16 && p_size != 18) {
        return 0;
    }
    if (!readUInt16(p_stream, unused16) || !readUInt16(p_stream, p_header.m_channels) ||
        !readUInt32(p_stream, p_header.m_samplesPerSec) || !readUInt32(p_stream, unused32) ||
        !readUInt16(p_stream, p_header.m_blockAlign) || !readUInt16(p_stream, p_header.m_bitsPerSample)) {
        return 0;
    }
    uint16_t extensionSize = 0;
    return p_size == 16 || (readUInt16(p_stream, extensionSize) && extensionSize == 0);
}

// The RIFF/WAVE header and the chunks up to the data chunk, which must
// follow a format chunk; other chunks are skipped, each padded to an even
// size and lying within the file. True with the stream at the first sample;
// false at a short read, when the file is not RIFF/WAVE, or when it has no
// usable format and data chunks.
bool_t readHeader(IInputStreamFile* p_stream, WavHeader& p_header)
{
    char tag[4];
    uint32_t unused32 = 0;
    if (!readTag(p_stream, tag) || std::memcmp(tag, "RIFF", 4) != 0) {
        return 0;
    }
    if (!readUInt32(p_stream, unused32) || !readTag(p_stream, tag) || std::memcmp(tag, "WAVE", 4) != 0) {
        return 0;
    }
    const uint64_t fileSize = p_stream->getSize();
    bool_t formatRead = 0;
    for (;;) {
        uint32_t size = 0;
        if (!readTag(p_stream, tag) || !readUInt32(p_stream, size)) {
            return 0;
        }
        if (std::memcmp(tag, "fmt ", 4) == 0) {
            if (!readFormat(p_stream, size, p_header)) {
                return 0;
            }
            formatRead = 1;
        } else if (std::memcmp(tag, "data", 4) == 0) {
            p_header.m_dataSize = size;
            return formatRead;
        } else {
            const uint64_t next = uint64_t(p_stream->getPosition()) + size + (size & 1);
            if (next > fileSize || !p_stream->seek(int64_t(next), 0)) {
                return 0;
            }
        }
    }
}

// The track layout of an accepted header; false for any other.
bool_t chooseLayout(const WavHeader& p_header, AudioFormatEnum& p_format, AudioModelEnum& p_model,
                    AudioOrderEnum& p_order)
{
    uint32_t bytesPerSample = 0;
    if (p_header.m_bitsPerSample == 8) {
        p_format = VEK_AUDIO_FORMAT_UINT_8;
        bytesPerSample = 1;
    } else if (p_header.m_bitsPerSample == 16) {
        p_format = VEK_AUDIO_FORMAT_INT_16_LE;
        bytesPerSample = 2;
    } else {
        return 0;
    }
    if (p_header.m_channels == 1) {
        p_model = VEK_AUDIO_MODEL_MONO;
        p_order = VEK_AUDIO_ORDER_MONO;
    } else if (p_header.m_channels == 2) {
        p_model = VEK_AUDIO_MODEL_STEREO;
        p_order = VEK_AUDIO_ORDER_STEREO_L_R;
    } else {
        return 0;
    }
    return p_header.m_samplesPerSec != 0 && p_header.m_blockAlign == p_header.m_channels * bytesPerSample;
}

// Lays the track out for the whole frames of the data chunk that the file
// holds and reads them; frames a shorter read leaves out are cut off.
void readSamples(IInputStreamFile* p_stream, const WavHeader& p_header, IAudioTrack* p_track,
                 AudioFormatEnum p_format, AudioModelEnum p_model, AudioOrderEnum p_order)
{
    const uint64_t size = p_stream->getSize();
    const uint64_t position = p_stream->getPosition();
    const uint64_t available = size > position ? size - position : 0;
    const uint64_t dataSize = p_header.m_dataSize < available ? p_header.m_dataSize : available;
    const uint64_t frames = dataSize / p_header.m_blockAlign;
    const uint64_t bytes = frames * p_header.m_blockAlign;
    p_track->init(frames, p_header.m_samplesPerSec, p_format, p_model, p_order);
    if (p_track->getNumOfSamples() != frames || p_track->getDataSize() != bytes) {
        // init refused (and logged) the size: the track is left cleared.
        p_track->clear();
        return;
    }
    if (bytes == 0) {
        return;
    }
    const size_t delivered = p_stream->read(p_track->getData(), static_cast<size_t>(bytes));
    if (delivered < bytes) {
        p_track->changeSize(delivered / p_header.m_blockAlign);
    }
}

}  // namespace

IObject* wavLoadAudioTrackFromFile(VariableTypeEnum, const String& p_path, const String&, IDataFormatInfo*)
{
    IAudioTrack* dstAudioTrack = vek_createObject<IAudioTrack>();
    VEK_ASSERT(dstAudioTrack != NULL);
    IInputStreamFile* inputWavFile = vek_createObject<IInputStreamFile>();
    VEK_ASSERT(inputWavFile != NULL);
    if (!inputWavFile->open(p_path)) {
        inputWavFile->release();
        dstAudioTrack->release();
        return nullptr;
    }
    WavHeader header;
    AudioFormatEnum format = VEK_AUDIO_FORMAT_UINT_8;
    AudioModelEnum model = VEK_AUDIO_MODEL_MONO;
    AudioOrderEnum order = VEK_AUDIO_ORDER_MONO;
    if (readHeader(inputWavFile, header) && chooseLayout(header, format, model, order)) {
        readSamples(inputWavFile, header, dstAudioTrack, format, model, order);
    }
    inputWavFile->release();
    return dstAudioTrack;
}

}  // namespace vek
