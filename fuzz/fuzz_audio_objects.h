// What the object-loading fuzz targets add for audio objects: the sample, Ogg
// Vorbis and audio modules set up beside the test classes, and the reload check
// of a loaded object, which accepts a save or reload that an audio class
// refused with its own warning (a native form whose export is refused, a
// stored file that is not there).
#ifndef VEK_FUZZ_AUDIO_OBJECTS_H
#define VEK_FUZZ_AUDIO_OBJECTS_H

#include <cstdarg>
#include <cstring>

#include "fuzz_object_loading.h"
#include "vek_audio/vek_audio_initialize.h"
#include "vek_common/base/vek_log.h"
#include "vek_lib_oggVorbis/vek_lib_oggVorbis_initialize.h"

namespace vek_fuzz {

// Whether the sample, Ogg Vorbis or audio module warned since the last reset.
inline bool& audioWarned()
{
    static bool s_warned = false;
    return s_warned;
}

inline vek::LogSinkFunction& forwardedSink()
{
    static vek::LogSinkFunction s_sink = nullptr;
    return s_sink;
}

// Notes the audio modules' warnings, then hands every line on.
inline bool_t noteAudioWarning(const char* p_module, bool_t p_echo, int32_t p_level, const char* p_levelName,
                               const char* p_function, const char* p_format, va_list p_arguments)
{
    if (p_level <= vek::LOG_LEVEL_WARN &&
        (std::strcmp(p_module, "sample") == 0 || std::strcmp(p_module, "lib_oggVorbis") == 0 ||
         std::strcmp(p_module, "audio") == 0)) {
        audioWarned() = true;
    }
    vek::LogSinkFunction sink = forwardedSink();
    return sink != nullptr ? sink(p_module, p_echo, p_level, p_levelName, p_function, p_format, p_arguments) : 1;
}

// The test classes, the sample, Ogg Vorbis and audio modules, and the
// warning note.
struct CoreWithAudioClasses : CoreWithTestClasses {
    CoreWithAudioClasses()
    {
        vek::ApplicationData* data = vek_getApplicationData();
        data->m_libOggVorbisInitialize = &vek::libOggVorbisInitialize;
        check(data->libOggVorbisInitialize() == 1);
        data->m_audioInitialize = &vek::audioInitialize;
        check(data->audioInitialize() == 1);
        forwardedSink() = vek_getLogSink();
        vek_setLogSink(&noteAudioWarning);
    }
};

// reloadObject, where an audio class may refuse the save or the reload.
inline void reloadAudioObject(vek::IObject* p_object, const vek::String& p_format, const vek::String& p_baseDirectory)
{
    if (p_object->getFilePath() != nullptr || p_object->getAttachedObject(0) != nullptr) {
        return;
    }
    audioWarned() = false;
    vek::Array<unsigned char> saved;
    if (vek_saveToData(p_object, saved, p_format, 0, p_baseDirectory) != 1) {
        check(audioWarned());
        return;
    }
    vek::IObject* copy = vek_loadFromData(saved, p_format, p_baseDirectory);
    if (copy == nullptr) {
        check(audioWarned());
        return;
    }
    check(copy->getClassName() == p_object->getClassName());
    copy->release();
}

}  // namespace vek_fuzz

#endif
