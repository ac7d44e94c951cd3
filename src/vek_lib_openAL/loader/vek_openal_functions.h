// The process-wide OpenAL entry points, resolved from the library that
// openALLoadLibrary opens. Outside loading either all are set (the optional
// ones may stay null) or all are null; callers call through them without a
// test while the library is open.
#ifndef VEK_LIB_OPENAL_LOADER_VEK_OPENAL_FUNCTIONS_H
#define VEK_LIB_OPENAL_LOADER_VEK_OPENAL_FUNCTIONS_H

#ifndef AL_NO_PROTOTYPES
#define AL_NO_PROTOTYPES
#endif
#ifndef ALC_NO_PROTOTYPES
#define ALC_NO_PROTOTYPES
#endif

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"
#include "vek_lib_openAL/loader/vek_openal_entry_point_list.h"

namespace vek {

// Prototypes of the event, pointer and buffer-callback extensions, which the
// installed headers may lack.
typedef void(AL_APIENTRY* ALEVENTPROCSOFT)(ALenum p_eventType, ALuint p_object, ALuint p_param, ALsizei p_length,
                                           const ALchar* p_message, void* p_userParam);
typedef void(AL_APIENTRY* LPALEVENTCONTROLSOFT)(ALsizei p_count, const ALenum* p_types, ALboolean p_enable);
typedef void(AL_APIENTRY* LPALEVENTCALLBACKSOFT)(ALEVENTPROCSOFT p_callback, void* p_userParam);
typedef void*(AL_APIENTRY* LPALGETPOINTERSOFT)(ALenum p_name);
typedef void(AL_APIENTRY* LPALGETPOINTERVSOFT)(ALenum p_name, void** p_values);
typedef ALsizei(AL_APIENTRY* ALBUFFERCALLBACKTYPESOFT)(ALvoid* p_userData, ALvoid* p_sampleData, ALsizei p_byteCount);
typedef void(AL_APIENTRY* LPALBUFFERCALLBACKSOFT)(ALuint p_buffer, ALenum p_format, ALsizei p_frequency,
                                                  ALBUFFERCALLBACKTYPESOFT p_callback, ALvoid* p_userData);
typedef void(AL_APIENTRY* LPALGETBUFFERPTRSOFT)(ALuint p_buffer, ALenum p_param, ALvoid** p_value);
typedef void(AL_APIENTRY* LPALGETBUFFER3PTRSOFT)(ALuint p_buffer, ALenum p_param, ALvoid** p_value1,
                                                 ALvoid** p_value2, ALvoid** p_value3);
typedef void(AL_APIENTRY* LPALGETBUFFERPTRVSOFT)(ALuint p_buffer, ALenum p_param, ALvoid** p_values);

#define VEK_DECLARE_OPENAL_ENTRY_POINT(p_type, p_name, p_optional) extern p_type p_name;
VEK_OPENAL_ENTRY_POINTS(VEK_DECLARE_OPENAL_ENTRY_POINT)
#undef VEK_DECLARE_OPENAL_ENTRY_POINT

// Opens p_librariesDirectory + "libopenal.so" (lazy binding, local symbols)
// and resolves the entry points in list order. Fails (logged on this
// module with p_signature) when the library is already open, cannot be
// opened, or lacks an entry point that is not optional: then the library is
// closed and every pointer is null.
bool_t openALLoadLibrary(const String& p_librariesDirectory, const char* p_signature);

// Closes the library and nulls the handle and every pointer; nothing when
// the library is not open.
void openALUnloadLibrary();

// The open library's handle, or null.
void* openALGetLibraryHandle();

}  // namespace vek

#endif
