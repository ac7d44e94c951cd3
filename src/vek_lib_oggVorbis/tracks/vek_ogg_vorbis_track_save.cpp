/*
 * Encodes an audio track with libvorbis and libogg into a stream, a byte array or a file. The
 * array and file functions check the object, encode everything into memory and only then touch
 * their destination. The core converts the samples to little-endian floats where needed, writes
 * three header packets, then feeds the samples in chunks. After each chunk it drains finished
 * blocks into packets, packets into pages and pages into the output stream. One failure flag in
 * the encoder state stops all of these loops, and cleanup still runs afterwards.
 */
#include "vek_lib_oggVorbis/tracks/vek_ogg_vorbis_tracks.h"

#include "vek_common/audio/vek_audio_enum_names.h"
#include "vek_common/audio/vek_audio_sample_formats.h"
#include "vek_common/audio/vek_i_ogg_vorbis_format_info.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/io/vek_i_output_stream_memory.h"
#include "vek_common/io/vek_whole_file_io.h"

#include <cstdlib>
#include <cstring>

#include <ogg/ogg.h>
#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>

namespace {

// A page comes as two separate buffers, and the header has to go out before the body. A short
// write counts as a failure.
bool_t writePage(vek::IOutputStream* p_stream, const ogg_page& p_page)
{
    const size_t header = static_cast<size_t>(p_page.header_len);
    const size_t body = static_cast<size_t>(p_page.body_len);
    return p_stream->write(p_page.header, header) == header &&
           (body == 0 || p_stream->write(p_page.body, body) == body);
}

// The library state of one encoding, released in one place.
struct VorbisEncoder {
    // The DSP state keeps a pointer to m_info and the block one to m_dsp, so an initialised
    // encoder must not be copied or moved, and is torn down in reverse.
    vorbis_info m_info;
    vorbis_comment m_comment;
    vorbis_dsp_state m_dsp;
    vorbis_block m_block;
    ogg_stream_state m_stream;
    vek::IOutputStream* m_output;
    // Once set it is never reset: a stream with a missing page is not continued.
    bool_t m_writeFailed = 0;

    void writePages(bool_t p_flush)
    {
        ogg_page page;
        // Pageout hands over a page only when enough data has gathered or the stream has ended;
        // flush also forces out a partly filled one.
        while (!m_writeFailed && (p_flush ? ogg_stream_flush(&m_stream, &page) : ogg_stream_pageout(&m_stream, &page))) {
            m_writeFailed = !writePage(m_output, page);
        }
    }

    // Analyses the blocks ready and writes the pages they complete.
    void drain()
    {
        while (!m_writeFailed && vorbis_analysis_blockout(&m_dsp, &m_block) == 1) {
            // No packet is requested here because the bitrate manager delivers them: the block is
            // added to it, then its packets are fetched in the inner loop.
            vorbis_analysis(&m_block, nullptr);
            vorbis_bitrate_addblock(&m_block);
            ogg_packet packet;
            while (!m_writeFailed && vorbis_bitrate_flushpacket(&m_dsp, &packet)) {
                ogg_stream_packetin(&m_stream, &packet);
                writePages(0);
            }
        }
    }
};

// Interleaved 32-bit little-endian floats (p_frames x p_channels) through
// the analysis, a tenth of a second (at least one frame) at a time.
void encodeFrames(VorbisEncoder& p_encoder, const uint8_t* p_data, uint64_t p_frames, uint32_t p_channels,
                  uint32_t p_rate)
{
    // 44100 Hz gives chunks of 4410 frames. Below 10 Hz the division would give 0, and the loop
    // would never advance.
    const uint64_t chunk = p_rate >= 10 ? p_rate / 10 : 1;
    const uint64_t frameBytes = uint64_t(p_channels) * sizeof(float);
    uint64_t done = 0;
    while (done < p_frames && !p_encoder.m_writeFailed) {
        // 10000 frames at 44100 Hz go in as 4410, 4410 and 1180. The count is at least 1 here,
        // which matters because telling the library 0 frames means end of input.
        const uint64_t count = p_frames - done < chunk ? p_frames - done : chunk;
        // One array per channel, requested anew for each chunk because the library may move its
        // storage between chunks.
        float** buffers = vorbis_analysis_buffer(&p_encoder.m_dsp, static_cast<int>(count));
        const uint8_t* frame = p_data + done * frameBytes;
        for (uint64_t index = 0; index < count; ++index, frame += frameBytes) {
            for (uint32_t channel = 0; channel < p_channels; ++channel) {
                // Splits the interleaved samples into channels. The bytes are copied unchanged, so
                // the host's floats must be little-endian; memcpy spares the source any alignment
                // demand.
                std::memcpy(&buffers[channel][index], frame + channel * sizeof(float), sizeof(float));
            }
        }
        vorbis_analysis_wrote(&p_encoder.m_dsp, static_cast<int>(count));
        p_encoder.drain();
        done += count;
    }
}

// The frames of interleaved samples of p_width bytes the track really holds.
uint64_t heldFrames(vek::IAudioTrack* p_track, uint32_t p_width)
{
    const uint64_t frameBytes = uint64_t(p_track->getNumOfChannels()) * p_width;
    if (frameBytes == 0) {
        return 0;
    }
    // The smaller of data size and declared count wins, and a partial last frame is dropped.
    // Stereo floats take 8 bytes a frame, so 8000 bytes with 1200 declared frames give 1000.
    const uint64_t inside = p_track->getDataSize() / frameBytes;
    return inside < p_track->getNumOfSamples() ? inside : p_track->getNumOfSamples();
}

// A FLOAT_32_LE copy of the track, or null (logged).
vek::IAudioTrack* floatCopy(vek::IAudioTrack* p_source)
{
    vek::IAudioTrack* audioTrack = vek_createObject<vek::IAudioTrack>();
    VEK_ASSERT(audioTrack != NULL);
    audioTrack->init(p_source->getNumOfSamples(), p_source->getSamplesPerSec(), vek::VEK_AUDIO_FORMAT_FLOAT_32_LE,
                     p_source->getModel(), p_source->getOrder());
    // The result of init is read back from the track itself before converting. On success the
    // caller owns the copy and must release it.
    if (audioTrack->getFormat() != vek::VEK_AUDIO_FORMAT_FLOAT_32_LE ||
        audioTrack->getNumOfSamples() != p_source->getNumOfSamples() || !p_source->convert(audioTrack)) {
        VEK_LOG_WARN("Unable to convert audio into floating-point format");
        audioTrack->release();
        return nullptr;
    }
    return audioTrack;
}

// Turns hundredths into the library's scale, so 60 becomes 0.6. Without Ogg Vorbis format info the
// quality is 0.5.
float qualityOf(const vek::IDataFormatInfo* p_info)
{
    if (p_info != nullptr && p_info->findClassGUID(VEK_OGG_VORBIS_FORMAT_INFO_CLASS_GUID)) {
        const vek::IOggVorbisFormatInfo* ogg = dynamic_cast<const vek::IOggVorbisFormatInfo*>(p_info);
        if (ogg != nullptr) {
            return float(ogg->getQuality()) / 100.0f;
        }
    }
    return 0.5f;
}

// The track of an object handed to a save callback, or null (logged).
vek::IAudioTrack* savableTrack(vek::IObject* p_object)
{
    if (p_object == nullptr) {
        VEK_LOG_WARN("Cannot save NULL object");
        return nullptr;
    }
    vek::IAudioTrack* track = nullptr;
    if (p_object->getClassGUID() == vek::IAudioTrack::getClassGUIDStatic()) {
        track = dynamic_cast<vek::IAudioTrack*>(p_object);
    }
    if (track == nullptr) {
        VEK_LOG_WARN("Object is not an audio track");
        return nullptr;
    }
    // This check and the next establish what oggVorbisSaveAudioTrack asserts.
    if (track->getData() == nullptr) {
        VEK_LOG_WARN("Cannot save audio track with NULL data");
        return nullptr;
    }
    if (track->getDataSize() == 0) {
        VEK_LOG_WARN("Cannot save audio track with 0 size");
        return nullptr;
    }
    return track;
}

// The whole Ogg stream of the track in p_file.
bool_t encodeToMemory(vek::IAudioTrack* p_track, float p_quality, vek::Array<unsigned char>& p_file)
{
    vek::IOutputStreamMemory* outputStreamMemory = vek_createObject<vek::IOutputStreamMemory>();
    VEK_ASSERT(outputStreamMemory != NULL);
    const bool_t saved =
        outputStreamMemory->open(&p_file) && vek::oggVorbisSaveAudioTrack(p_track, outputStreamMemory, p_quality);
    outputStreamMemory->release();
    return saved;
}

}  // namespace

namespace vek {

// Needs a track with data. Pages go out as they are completed, so p_stream may already hold part
// of a file when this returns 0.
bool_t oggVorbisSaveAudioTrack(IAudioTrack* p_audioTrack, IOutputStream* p_stream, float p_quality)
{
    VEK_ASSERT(p_audioTrack->getData() != NULL);
    VEK_ASSERT(p_audioTrack->getDataSize() > 0);
    AudioSampleFormatInfo formatInfo = {};
    const AudioFormatEnum format = p_audioTrack->getFormat();
    if (!vek_getAudioSampleFormatInfo(format, formatInfo)) {
        VEK_LOG_WARN("Unsupported audio format:%s(%d)", vek_getAudioSampleFormatName(format), static_cast<int>(format));
        return 0;
    }
    // Big-endian floats are converted too: they are not the analysis' floats.
    IAudioTrack* copy = nullptr;
    IAudioTrack* track = p_audioTrack;
    if (format != VEK_AUDIO_FORMAT_FLOAT_32_LE) {
        copy = floatCopy(p_audioTrack);
        if (copy == nullptr) {
            return 0;
        }
        track = copy;
    }
    // Only the frames that both the source and the copy hold.
    uint64_t frames = heldFrames(track, sizeof(float));
    if (copy != nullptr) {
        // The source is measured with its own sample width: 4000 bytes of 16-bit stereo are 1000
        // frames, even if the float copy has room for 1200.
        const uint64_t sourceFrames = heldFrames(p_audioTrack, formatInfo.bytesPerSample);
        frames = sourceFrames < frames ? sourceFrames : frames;
    }
    const uint32_t channels = track->getNumOfChannels();
    const uint32_t rate = track->getSamplesPerSec();

    VorbisEncoder encoder;
    encoder.m_output = p_stream;
    vorbis_info_init(&encoder.m_info);
    // The library refuses channel, rate and quality combinations it has no mode for. Only m_info
    // is initialised at this point, so only it is cleared.
    if (vorbis_encode_init_vbr(&encoder.m_info, static_cast<long>(channels), static_cast<long>(rate), p_quality) !=
        0) {
        VEK_LOG_WARN("Vorbis encoding init failed.");
        vorbis_info_clear(&encoder.m_info);
        if (copy != nullptr) {
            copy->release();
        }
        return 0;
    }
    vorbis_comment_init(&encoder.m_comment);
    vorbis_comment_add_tag(&encoder.m_comment, "ENCODER", "Ogg Vorbis Exporter");
    vorbis_analysis_init(&encoder.m_dsp, &encoder.m_info);
    vorbis_block_init(&encoder.m_dsp, &encoder.m_block);
    // The serial number marks the pages that belong to this logical stream.
    ogg_stream_init(&encoder.m_stream, std::rand());

    ogg_packet identification;
    ogg_packet comment;
    ogg_packet setup;
    vorbis_analysis_headerout(&encoder.m_dsp, &encoder.m_comment, &identification, &comment, &setup);
    // The tags are already serialised into the comment packet, so their source can go.
    vorbis_comment_clear(&encoder.m_comment);
    // Decoders require this order: identification, comment, setup.
    ogg_stream_packetin(&encoder.m_stream, &identification);
    ogg_stream_packetin(&encoder.m_stream, &comment);
    ogg_stream_packetin(&encoder.m_stream, &setup);
    // The audio starts on a page of its own.
    encoder.writePages(1);

    encodeFrames(encoder, track->getData(), frames, channels, rate);
    if (!encoder.m_writeFailed) {
        // Zero frames mark the end of input. The drain that follows fetches the remaining blocks,
        // and the last packet carries the end-of-stream mark that pushes out the final page;
        // without this the tail would be lost.
        vorbis_analysis_wrote(&encoder.m_dsp, 0);
        encoder.drain();
    }

    // Success and write failure both pass through here, so the flag is judged only after
    // everything is released. The block goes before the DSP state it points to, and that before
    // the info.
    vorbis_block_clear(&encoder.m_block);
    vorbis_dsp_clear(&encoder.m_dsp);
    vorbis_info_clear(&encoder.m_info);
    ogg_stream_clear(&encoder.m_stream);
    if (copy != nullptr) {
        copy->release();
    }
    if (encoder.m_writeFailed) {
        VEK_LOG_WARN("Unable to write the ogg pages of the audio track");
        return 0;
    }
    return 1;
}

bool_t oggVorbisSaveAudioTrackToData(IObject* p_object, Array<unsigned char>& p_data, const String& p_format,
                                     const IDataFormatInfo* p_info)
{
    // The format is only tested for being empty; its value selects nothing here.
    if (p_format.isEmpty()) {
        VEK_LOG_WARN("File format is not specified");
        return 0;
    }
    IAudioTrack* track = savableTrack(p_object);
    if (track == nullptr) {
        return 0;
    }
    // Encoded apart, so that a failure leaves the caller's bytes as they were.
    Array<unsigned char> file;
    // The resize comes second, so p_data is touched only once a complete stream exists.
    if (!encodeToMemory(track, qualityOf(p_info), file) || !p_data.resize(file.m_size)) {
        VEK_LOG_WARN("Unable to save audio track to data");
        return 0;
    }
    std::memcpy(p_data.m_data, file.m_data, file.m_size);
    return 1;
}

bool_t oggVorbisSaveAudioTrackToFile(IObject* p_object, const String& p_path, const String&,
                                     const IDataFormatInfo* p_info)
{
    // Unlike the save to data, this ignores the format argument, so an empty one is accepted.
    IAudioTrack* track = savableTrack(p_object);
    if (track == nullptr) {
        return 0;
    }
    Array<unsigned char> file;
    if (!encodeToMemory(track, qualityOf(p_info), file)) {
        VEK_LOG_WARN("Unable to save audio track to file: %s", p_path.getData());
        return 0;
    }
    // Written beside the file and renamed over it: a failure keeps the old one.
    if (!vek_writeFileReplacing(p_path, file.m_data, file.m_size)) {
        VEK_LOG_WARN("Unable to open file for writing audio track: %s", p_path.getData());
        return 0;
    }
    return 1;
}

}  // namespace vek
