// Ogg Vorbis audio tracks: loading through vorbisfile over an input stream,
// saving through vorbisenc in quality (VBR) mode, and the four "ogg" import
// and export callbacks of the AudioTrack class.
#ifndef VEK_LIB_OGGVORBIS_TRACKS_VEK_OGG_VORBIS_TRACKS_H
#define VEK_LIB_OGGVORBIS_TRACKS_VEK_OGG_VORBIS_TRACKS_H

#include "vek_common/audio/vek_i_audio_track.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/io/vek_i_input_stream.h"
#include "vek_common/io/vek_i_output_stream.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/storage/vek_i_data_format_info.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/typeinfo/vek_variable_type_enum.h"

#include <cstddef>
#include <cstdint>

namespace vek {

// vorbisfile's stream callbacks; the data source is an IInputStream that
// stays the caller's (close does nothing).
size_t oggVorbisReadCallback(void* p_buffer, size_t p_size, size_t p_count, void* p_stream);
int oggVorbisSeekCallback(void* p_stream, int64_t p_offset, int p_origin);
int oggVorbisCloseCallback(void* p_stream);
long oggVorbisTellCallback(void* p_stream);

// A new INT_16_LE track (count 0, the caller's) of the first link's rate and
// channel layout (1, 2, 4, 6, 7 or 8 channels), or null (logged). The stream
// must be seekable and stays open. The track holds the frames decoded, at
// most rate x duration; its memory grows with them, as far as the process
// can hold them. A later link of another channel count or rate ends the
// track (logged).
IObject* oggVorbisLoadAudioTrack(VariableTypeEnum p_type, IInputStream* p_stream, IDataFormatInfo* p_info);
IObject* oggVorbisLoadAudioTrackFromFile(VariableTypeEnum p_type, const String& p_path, const String& p_format,
                                         IDataFormatInfo* p_info);
// Refuses an empty format name.
IObject* oggVorbisLoadAudioTrackFromData(VariableTypeEnum p_type, const Array<unsigned char>& p_data,
                                         const String& p_format, IDataFormatInfo* p_info);

// Writes the track as one logical Ogg Vorbis stream at the stream's position:
// the three headers on pages of their own, then the audio in chunks of a
// tenth of a second (at least one frame). Samples that are not FLOAT_32_LE
// are converted first; the channels keep the track's order. False (logged)
// when the format, the set-up or any write fails. The track must hold data.
bool_t oggVorbisSaveAudioTrack(IAudioTrack* p_audioTrack, IOutputStream* p_stream, float p_quality);
// Quality: an OggVorbisFormatInfo's quality / 100, else 0.5. The file is
// replaced only once it is encoded and written whole; the format name is
// not looked at.
bool_t oggVorbisSaveAudioTrackToFile(IObject* p_object, const String& p_path, const String& p_format,
                                     const IDataFormatInfo* p_info);
// The array holds exactly the Ogg bytes on success and is left as it was on
// failure; an empty format name is refused.
bool_t oggVorbisSaveAudioTrackToData(IObject* p_object, Array<unsigned char>& p_data, const String& p_format,
                                     const IDataFormatInfo* p_info);

}  // namespace vek

#endif
