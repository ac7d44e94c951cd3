// The OpenGL module's initialiser and deinitialiser.
#ifndef VEK_LIB_OPENGL_VEK_LIB_OPENGL_INITIALIZE_H
#define VEK_LIB_OPENGL_VEK_LIB_OPENGL_INITIALIZE_H

#include "vek_common/base/vek_types.h"

namespace vek {

class ApplicationData;

// Makes the OpenGL module usable for p_appData: checks that the application
// and the module share the framework's major and minor version, makes
// p_appData the process-wide application data, initialises the common,
// core, picture and graphics modules (storing their initialisers first when
// none is stored), opens "libGL.so.1" (required), "libwayland-egl.so.1" and
// "libEGL.so.1" (optional) with their window-system functions, registers
// OpenGLDevice and OpenGLSharedTexture and puts openGLDeinitialize at the
// front of the module deinitialisers. 0 (logged) on failure; a second call
// while libGL is open is refused without changing anything. The OpenGL
// entry points are linked later, by the device once its context is current.
bool_t libOpenGLInitialize(ApplicationData* p_appData);

// The module's deinitialiser: resets the entry points and closes the
// libraries; without process-wide application data it only warns.
void openGLDeinitialize();

}  // namespace vek

#endif
