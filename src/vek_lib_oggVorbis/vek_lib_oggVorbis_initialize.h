// The Ogg Vorbis module's initialiser and deinitialiser.
#ifndef VEK_LIB_OGGVORBIS_VEK_LIB_OGGVORBIS_INITIALIZE_H
#define VEK_LIB_OGGVORBIS_VEK_LIB_OGGVORBIS_INITIALIZE_H

#include "vek_common/base/vek_types.h"

namespace vek {

class ApplicationData;

// Makes the Ogg Vorbis module usable for p_appData: checks that the
// application and the module share the framework's major and minor version,
// makes p_appData the process-wide application data, initialises the common,
// core and sample modules (storing the core and sample initialisers first
// when none is stored), registers the module's classes and its "ogg" load and
// save callbacks for audio tracks and puts oggVorbisDeinitialize at the front
// of the module deinitialisers. 0 (logged) on failure. Run once through the
// application data's module chain (ApplicationData::libOggVorbisInitialize).
bool_t libOggVorbisInitialize(ApplicationData* p_appData);

// The module's deinitialiser: the registrations stay; the application data
// releases them itself.
void oggVorbisDeinitialize();

}  // namespace vek

#endif
