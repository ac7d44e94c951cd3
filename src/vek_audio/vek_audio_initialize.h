// The audio module's initialiser and deinitialiser.
#ifndef VEK_AUDIO_VEK_AUDIO_INITIALIZE_H
#define VEK_AUDIO_VEK_AUDIO_INITIALIZE_H

#include "vek_common/base/vek_types.h"

namespace vek {

class ApplicationData;

// Makes the audio module usable for p_appData: makes it the process-wide
// application data, runs the common step and the core, sample, project and
// system steps (storing each module's initialiser first where none is
// stored), registers the module's classes, associates "rsn" and "vsn" with
// the raw and vbf serializers, puts audioDeinitialize at the front of the
// module deinitialisers and fills the audio factory table. 0 (logged) on
// failure, with nothing of the module registered. Run once through the
// application data's module chain (ApplicationData::audioInitialize).
bool_t audioInitialize(ApplicationData* p_appData);

// The module's deinitialiser: the registrations stay; the application data
// releases them itself.
void audioDeinitialize();

}  // namespace vek

#endif
