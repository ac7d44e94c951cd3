/*
 * Brings the OpenGL module up in dependency order and takes it down again. Startup runs the shared
 * module start, then the picture and graphics modules, then opens the libraries, and stops at the
 * first step that fails. Only after all of these does it register the two classes and queue the
 * deinitialiser, which later closes the libraries.
 */
#include "vek_lib_openGL/vek_lib_openGL_initialize.h"

#include "vek_common/app/vek_application_data.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/object/vek_registries.h"
#include "vek_core/vek_core_initialize.h"
#include "vek_graphics/vek_graphics_initialize.h"
#include "vek_lib_openGL/device/vek_opengl_device.h"
#include "vek_lib_openGL/loader/vek_opengl_functions.h"
#include "vek_lib_openGL/textures/vek_opengl_shared_texture.h"
#include "vek_picture/vek_picture_initialize.h"

namespace {

// The initialiser's signature in its messages, with the argument's type
// spelled in full (the compiler's own spelling drops the namespace).
const char* const g_openGLInitializeSignature = "bool_t vek::libOpenGLInitialize(vek::ApplicationData*)";

}  // namespace

namespace vek {

bool_t libOpenGLInitialize(ApplicationData* p_appData)
{
    if (!vek_startComponentModuleOnCore(p_appData, VEK_MODULE_NAME, g_openGLInitializeSignature, "libOpenGL")) {
        return 0;
    }
    if (!vek_initializeModuleDependency(p_appData, p_appData->m_pictureInitialize, &pictureInitialize,
                                        &ApplicationData::pictureInitialize, "picture", VEK_MODULE_NAME,
                                        g_openGLInitializeSignature)) {
        return 0;
    }
    if (!vek_initializeModuleDependency(p_appData, p_appData->m_graphicsInitialize, &graphicsInitialize,
                                        &ApplicationData::graphicsInitialize, "graphics", VEK_MODULE_NAME,
                                        g_openGLInitializeSignature)) {
        return 0;
    }
    // Comes before the registrations, so a failure here leaves no allocator registered and no
    // deinitialiser queued by this call.
    if (!openGLLoadLibraries(g_openGLInitializeSignature)) {
        return 0;
    }
    vek_addObjectAllocator<OpenGLDevice>();
    vek_addObjectAllocator<OpenGLSharedTexture>();
    // Goes ahead of the entries already in the list, including any that the dependencies above
    // have added.
    p_appData->m_deinitializeFunctions.pushFront(&openGLDeinitialize);
    return 1;
}

void openGLDeinitialize()
{
    // This early return leaves the libraries open.
    if (vek_getApplicationData() == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot deinitialize module: libOpenGL");
        return;
    }
    vek_openGLUnloadLibraries();
}

}  // namespace vek
