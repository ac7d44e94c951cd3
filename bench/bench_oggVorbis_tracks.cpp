// Ogg Vorbis tracks next to the libraries called directly: loading 60 s of
// stereo at 44.1 kHz from memory through vek_importFromData against an
// ov_open_callbacks + ov_read loop over the same bytes, and saving 10 s of
// the same float samples to data against a plain vorbisenc loop (quality 0.5
// both).
#include "vek_bench_core_setup.h"
#include "vek_common/audio/vek_i_audio_track.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/serialization/vek_data_callbacks.h"
#include "vek_lib_oggVorbis/vek_lib_oggVorbis_initialize.h"

#include <benchmark/benchmark.h>
#include <ogg/ogg.h>
#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace {

const uint32_t kRate = 44100;
// 44,100 * 60 = 2,646,000 frames. The save length below is 441,000 frames.
const uint64_t kLoadFrames = uint64_t(kRate) * 60;
const uint64_t kSaveFrames = uint64_t(kRate) * 10;

// Can be called before every track: only the first call does the work. The flag is set before the
// outcome is known, which does no harm because a failure ends the program.
void setUpOggVorbis()
{
    static bool s_done = false;
    if (s_done) {
        return;
    }
    s_done = true;
    vek_bench::setUpCore();
    vek::ApplicationData* data = vek_getApplicationData();
    data->m_libOggVorbisInitialize = &vek::libOggVorbisInitialize;
    if (data->libOggVorbisInitialize() != 1) {
        std::fprintf(stderr, "Ogg Vorbis initialisation failed\n");
        std::exit(1);
    }
}

// A FLOAT_32_LE stereo track: two tones with some noise.
vek::IAudioTrack* newMusicTrack(uint64_t p_frames)
{
    // The module is started here, so a benchmark that gets its track or its bytes through this
    // function needs no setup of its own.
    setUpOggVorbis();
    vek::IAudioTrack* track = vek_createObject<vek::IAudioTrack>();
    track->init(p_frames, kRate, vek::VEK_AUDIO_FORMAT_FLOAT_32_LE, vek::VEK_AUDIO_MODEL_STEREO,
                vek::VEK_AUDIO_ORDER_STEREO_L_R);
    // The fixed seed gives the same noise on each call, so both save benchmarks encode identical
    // samples.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> noise(-0.05f, 0.05f);
    float* samples = reinterpret_cast<float*>(track->getData());
    for (uint64_t frame = 0; frame < p_frames; ++frame) {
        const double time = double(frame) / kRate;
        // Samples are interleaved: frame 3 fills indexes 6 (left) and 7 (right). The peaks stay
        // near 0.4 + 0.05 = 0.45 and 0.3 + 0.05 = 0.35, well inside the range of -1 to 1.
        samples[frame * 2] = float(0.4 * std::sin(2.0 * M_PI * 440.0 * time)) + noise(random);
        samples[frame * 2 + 1] = float(0.3 * std::sin(2.0 * M_PI * 660.0 * time)) + noise(random);
    }
    return track;
}

// Leaves the caller's reference to the track alone. A failure ends the whole program, so callers
// need not check the result.
vek::Array<unsigned char> saveToData(vek::IAudioTrack* p_track)
{
    vek::Array<unsigned char> bytes;
    if (!vek_exportToData(vek::IAudioTrack::getClassGUIDStatic(), p_track, bytes, vek::String("ogg"), nullptr)) {
        std::fprintf(stderr, "saving failed\n");
        std::exit(1);
    }
    return bytes;
}

// The Ogg bytes of the 60 s track, made once.
const vek::Array<unsigned char>& loadBytes()
{
    static vek::Array<unsigned char> s_bytes;
    // An empty array means that the bytes have not been made yet. Both load benchmarks call this
    // before their loops, so the encoding is not timed and they decode the same bytes.
    if (s_bytes.m_size == 0) {
        vek::IAudioTrack* track = newMusicTrack(kLoadFrames);
        s_bytes = saveToData(track);
        track->release();
    }
    return s_bytes;
}

void BM_Load_ImportFromData(benchmark::State& p_state)
{
    const vek::Array<unsigned char>& bytes = loadBytes();
    for (auto _ : p_state) {
        vek::IObject* object = vek_importFromData(vek::IAudioTrack::getClassGUIDStatic(), vek::VEK_VARIABLE_NONE,
                                                  bytes, vek::String("ogg"), nullptr);
        if (object == nullptr) {
            p_state.SkipWithError("loading failed");
            break;
        }
        benchmark::DoNotOptimize(object);
        // Released in each iteration, so that decoded tracks do not pile up. The release is part
        // of the measured time.
        object->release();
    }
    // Counts the compressed Ogg bytes, not the decoded samples; the plain benchmark does the same,
    // so the two rates compare directly.
    p_state.SetBytesProcessed(int64_t(p_state.iterations()) * int64_t(bytes.m_size));
}
BENCHMARK(BM_Load_ImportFromData)->Unit(benchmark::kMillisecond);

// A read position over bytes owned elsewhere, which must outlive it. m_position never exceeds
// m_size: reads are cut to what is left and seeks outside the data are refused.
struct MemoryFile {
    const unsigned char* m_data;
    size_t m_size;
    size_t m_position;
};

// Follows the fread convention that vorbisfile expects. With 100 bytes in all and the position at
// 90, a request for 20 copies 10, and the next returns 0, which means the end. The result is a
// byte count, which equals fread's item count because vorbisfile reads with an item size of 1.
size_t readMemory(void* p_buffer, size_t p_size, size_t p_count, void* p_source)
{
    MemoryFile* file = static_cast<MemoryFile*>(p_source);
    size_t bytes = p_size * p_count;
    if (bytes > file->m_size - file->m_position) {
        bytes = file->m_size - file->m_position;
    }
    std::memcpy(p_buffer, file->m_data + file->m_position, bytes);
    file->m_position += bytes;
    return bytes;
}

// Offsets may be negative, as when seeking back from the end. A target equal to the size is
// accepted, since vorbisfile seeks to the end to learn the length. On failure the position stays
// as it was.
int seekMemory(void* p_source, ogg_int64_t p_offset, int p_origin)
{
    MemoryFile* file = static_cast<MemoryFile*>(p_source);
    const int64_t base = p_origin == SEEK_SET ? 0 : p_origin == SEEK_CUR ? int64_t(file->m_position) : int64_t(file->m_size);
    const int64_t target = base + p_offset;
    if (target < 0 || target > int64_t(file->m_size)) {
        return -1;
    }
    file->m_position = size_t(target);
    return 0;
}

// Together with seekMemory this tells vorbisfile how long the data is: it seeks to the end and
// asks for the position.
long tellMemory(void* p_source)
{
    return long(static_cast<MemoryFile*>(p_source)->m_position);
}

void BM_Load_PlainVorbisfile(benchmark::State& p_state)
{
    const vek::Array<unsigned char>& bytes = loadBytes();
    // The order is read, seek, close, tell. The close function is null because the MemoryFile
    // lives on the stack and owns nothing. Seek and tell are needed for ov_pcm_total, which fails
    // on a stream that cannot be seeked.
    const ov_callbacks callbacks = {&readMemory, &seekMemory, nullptr, &tellMemory};
    for (auto _ : p_state) {
        MemoryFile file = {bytes.m_data, bytes.m_size, 0};
        OggVorbis_File vorbisFile;
        if (ov_open_callbacks(&file, &vorbisFile, nullptr, 0, callbacks) != 0) {
            p_state.SkipWithError("ov_open_callbacks failed");
            break;
        }
        const vorbis_info* info = ov_info(&vorbisFile, -1);
        // Two bytes per sample: 2,646,000 stereo frames take 2,646,000 * 2 * 2 = 10,584,000 bytes.
        const size_t size = size_t(ov_pcm_total(&vorbisFile, -1)) * size_t(info->channels) * 2;
        // new char[size] leaves the memory unset, so no time goes into zeroing a buffer that is
        // about to be overwritten.
        std::unique_ptr<char[]> pcm(new char[size]);
        size_t offset = 0;
        int link = 0;
        while (offset < size) {
            // Asks for little-endian, 16-bit, signed samples. One call gives at most a decoded
            // packet's worth however much room is left, hence the loop; 0 means the end and a
            // negative value an error.
            const long got = ov_read(&vorbisFile, pcm.get() + offset, int(size - offset), 0, 2, 1, &link);
            if (got <= 0) {
                break;
            }
            offset += size_t(got);
        }
        benchmark::DoNotOptimize(pcm.get());
        ov_clear(&vorbisFile);
    }
    p_state.SetBytesProcessed(int64_t(p_state.iterations()) * int64_t(bytes.m_size));
}
BENCHMARK(BM_Load_PlainVorbisfile)->Unit(benchmark::kMillisecond);

void BM_Save_ExportToData(benchmark::State& p_state)
{
    vek::IAudioTrack* track = newMusicTrack(kSaveFrames);
    for (auto _ : p_state) {
        // The array is destroyed at the end of each iteration, so freeing it is timed along with
        // the encoding.
        vek::Array<unsigned char> bytes = saveToData(track);
        benchmark::DoNotOptimize(bytes.m_data);
    }
    p_state.SetItemsProcessed(int64_t(p_state.iterations()) * int64_t(kSaveFrames));
    track->release();
}
BENCHMARK(BM_Save_ExportToData)->Unit(benchmark::kMillisecond);

// A page is written as its header followed by its body. The bytes are copied at once because
// libogg owns them and may reuse them on the next call on the stream.
void appendPage(std::vector<unsigned char>& p_out, const ogg_page& p_page)
{
    p_out.insert(p_out.end(), p_page.header, p_page.header + p_page.header_len);
    p_out.insert(p_out.end(), p_page.body, p_page.body + p_page.body_len);
}

void BM_Save_PlainVorbisenc(benchmark::State& p_state)
{
    vek::IAudioTrack* track = newMusicTrack(kSaveFrames);
    const float* samples = reinterpret_cast<const float*>(track->getData());
    for (auto _ : p_state) {
        std::vector<unsigned char> out;
        vorbis_info info;
        vorbis_info_init(&info);
        vorbis_encode_init_vbr(&info, 2, kRate, 0.5f);
        vorbis_comment comment;
        vorbis_comment_init(&comment);
        vorbis_dsp_state dsp;
        vorbis_analysis_init(&dsp, &info);
        vorbis_block block;
        vorbis_block_init(&dsp, &block);
        ogg_stream_state stream;
        // The serial number only has to tell apart streams that share one file, and here there is
        // just one.
        ogg_stream_init(&stream, 1);
        ogg_packet headers[3];
        vorbis_analysis_headerout(&dsp, &comment, &headers[0], &headers[1], &headers[2]);
        for (ogg_packet& header : headers) {
            ogg_stream_packetin(&stream, &header);
        }
        ogg_page page;
        // Flush forces the three header packets out even though they do not fill a page, so that
        // the audio starts on a new page, as Ogg Vorbis requires.
        while (ogg_stream_flush(&stream, &page)) {
            appendPage(out, page);
        }
        // Moves all that the encoder has ready into out: blocks become packets, and packets become
        // pages. Pageout hands over a page only when enough data has gathered, so the rest waits
        // in the stream for a later call.
        auto drain = [&]() {
            while (vorbis_analysis_blockout(&dsp, &block) == 1) {
                // No packet is taken here, because the bitrate management engine called next
                // delivers the packets.
                vorbis_analysis(&block, nullptr);
                vorbis_bitrate_addblock(&block);
                ogg_packet packet;
                while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                    ogg_stream_packetin(&stream, &packet);
                    while (ogg_stream_pageout(&stream, &page)) {
                        appendPage(out, page);
                    }
                }
            }
        };
        // A tenth of a second, 4,410 frames, so 441,000 frames take 100 rounds. The minimum below
        // would cut a last, shorter chunk if the length were not a multiple.
        const uint64_t chunk = kRate / 10;
        for (uint64_t done = 0; done < kSaveFrames; done += chunk) {
            const uint64_t count = kSaveFrames - done < chunk ? kSaveFrames - done : chunk;
            // The encoder wants one array per channel, so the interleaved samples are split. The
            // pointers must be fetched anew for each chunk, as the encoder may move its storage.
            float** buffers = vorbis_analysis_buffer(&dsp, int(count));
            for (uint64_t index = 0; index < count; ++index) {
                buffers[0][index] = samples[(done + index) * 2];
                buffers[1][index] = samples[(done + index) * 2 + 1];
            }
            vorbis_analysis_wrote(&dsp, int(count));
            drain();
        }
        // A count of 0 marks the end of the input. The drain after it is needed to get the last
        // blocks, and the end-of-stream packet makes pageout give up the final, partly filled
        // page.
        vorbis_analysis_wrote(&dsp, 0);
        drain();
        // The info is cleared last because the analysis state refers to it.
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
        benchmark::DoNotOptimize(out.data());
    }
    p_state.SetItemsProcessed(int64_t(p_state.iterations()) * int64_t(kSaveFrames));
    track->release();
}
BENCHMARK(BM_Save_PlainVorbisenc)->Unit(benchmark::kMillisecond);

}  // namespace
