/*
 * Looks up the size, numeric kind and byte order of a sample format in a constant table with one
 * row per format and copies the row out.
 */
#include "vek_common/audio/vek_audio_sample_formats.h"

namespace {

struct AudioSampleFormatRow {
    uint32_t m_bytesPerSample;
    vek::AudioSampleKindEnum m_kind;
    // 0 only for the one-byte format, where byte order has no meaning.
    uint32_t m_endianness;
};

// Indexed by format value minus 1.
const AudioSampleFormatRow kAudioSampleFormatRows[] = {
    {1, vek::VEK_AUDIO_SAMPLE_KIND_UINT, 0},       {2, vek::VEK_AUDIO_SAMPLE_KIND_INT, 1},
    {2, vek::VEK_AUDIO_SAMPLE_KIND_INT, 2},        {4, vek::VEK_AUDIO_SAMPLE_KIND_INT, 1},
    {4, vek::VEK_AUDIO_SAMPLE_KIND_INT, 2},        {2, vek::VEK_AUDIO_SAMPLE_KIND_HALF_FLOAT, 1},
    {2, vek::VEK_AUDIO_SAMPLE_KIND_HALF_FLOAT, 2}, {4, vek::VEK_AUDIO_SAMPLE_KIND_FLOAT, 1},
    {4, vek::VEK_AUDIO_SAMPLE_KIND_FLOAT, 2},      {8, vek::VEK_AUDIO_SAMPLE_KIND_DOUBLE, 1},
    {8, vek::VEK_AUDIO_SAMPLE_KIND_DOUBLE, 2},
};

// Taken from the table, so a row added at the end also raises the highest accepted format, now 11.
const uint32_t kAudioSampleFormatRowCount = sizeof(kAudioSampleFormatRows) / sizeof(kAudioSampleFormatRows[0]);

}  // namespace

bool_t vek_getAudioSampleFormatInfo(vek::AudioFormatEnum p_format, vek::AudioSampleFormatInfo& p_info)
{
    // NONE has no row and must be refused before the subtraction below, which would otherwise
    // index in front of the table.
    if (p_format == vek::VEK_AUDIO_FORMAT_NONE || p_format > kAudioSampleFormatRowCount) {
        return 0;
    }
    // Format 6, the little-endian half float, reads row 5: 2 bytes, half float, byte order 1.
    const AudioSampleFormatRow& row = kAudioSampleFormatRows[p_format - 1];
    p_info.bytesPerSample = row.m_bytesPerSample;
    p_info.format = p_format;
    p_info.kind = row.m_kind;
    p_info.endianness = row.m_endianness;
    return 1;
}
