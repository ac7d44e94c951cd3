// Reading PCM WAV files (a format chunk of 16 bytes, or of 18 with an empty
// extension, and a data chunk after it, other chunks skipped; 8-bit unsigned
// or 16-bit signed little-endian samples; one or two channels) into audio
// tracks.
#ifndef VEK_SAMPLE_WAV_VEK_WAV_LOADER_H
#define VEK_SAMPLE_WAV_VEK_WAV_LOADER_H

#include "vek_common/object/vek_i_object.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/typeinfo/vek_variable_type_enum.h"

namespace vek {

class IDataFormatInfo;

// The import-from-file callback for "wav": a new AudioTrack (count 0, owned
// by the caller), or null when the file cannot be opened. Only p_path is
// used. A header that is not RIFF/WAVE, is cut short, has no format chunk
// before a data chunk, a chunk reaching past the end before the data chunk
// or a format chunk of another size, or describes anything but the accepted
// layouts (including a block alignment other than channels x bytes per
// sample, and a rate of 0) gives the new, empty track. The
// samples are the whole frames the file actually holds, at most the
// declared data size. Nothing is logged.
IObject* wavLoadAudioTrackFromFile(VariableTypeEnum p_type, const String& p_path, const String& p_name,
                                   IDataFormatInfo* p_formatInfo);

}  // namespace vek

#endif
