/*
 * Takes the device apart in an order that keeps the GL context current while GL names are deleted:
 * filter, shadow, linear target, program and fallback objects go first, then the font faces, then
 * the EGL objects and the GLX context. Handles are put back to their empty values on the way, so
 * that a later run skips what is already gone.
 */
#include "vek_lib_openGL/device/vek_opengl_device.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/rendering/vek_i_device_image_textures.h"
#include "vek_common/rendering/vek_i_device_storage_buffer.h"
#include "vek_common/rendering/vek_i_glsl_generator.h"
#include "vek_common/system/vek_system_functions.h"
#include "vek_lib_openGL/device/vek_opengl_object_names.h"

namespace {

// Takes the pointer by reference and clears it after the release, so a second call on the same
// field does nothing.
template <typename T>
void openGLReleaseDeviceObject(T*& p_object)
{
    if (p_object != nullptr) {
        p_object->release();
        p_object = nullptr;
    }
}

}  // namespace

namespace vek {

void OpenGLDevice::releaseResources()
{
    // Only the pointer is cleared; no reference is given back for it here.
    m_currentDrawable = nullptr;

    releaseFilterResources();

    // Shadow map and its cache.
    vek_openGLDeleteFramebufferName(m_shadowMapFramebuffer);
    vek_openGLDeleteTextureName(m_shadowMapTexture);
    m_shadowMapWidth = 0;
    m_shadowMapHeight = 0;
    m_maxTextureSize = 0;
    m_shadowCacheValid = 0;
    m_shadowCacheShadows.clear();
    m_shadowCacheCasters.clear();

    releaseLinearTarget();

    vek_openGLDeleteProgramName(m_textureProgram2D);
    vek_openGLDeleteProgramName(m_colorProgram2D);
    // The kept locations belong to the programs just deleted and would be wrong for a later
    // program that gets the same name.
    m_programLocations.clear();

    // The fallbacks give back the references initialize handed back for
    // them: those are taken again, and one more, so that the count cannot
    // reach the deleting value a second time.
    for (uint32_t i = 0; i <= m_fallbackDeviceReferences; ++i) {
        // The loop runs once more than the count: with 3 fallback references it adds 4, three for
        // the fallbacks to give back and one that stays. It has to come before the releases below.
        addRef();
    }
    m_fallbackDeviceReferences = 0;
    openGLReleaseDeviceObject(m_fallbackTexture);
    vek_openGLDeleteFramebufferName(m_textureCopyFramebuffer);
    openGLReleaseDeviceObject(m_fallbackPathContourBuffer);
    openGLReleaseDeviceObject(m_fallbackPathSegmentBuffer);
    openGLReleaseDeviceObject(m_glslGenerator);

    for (HashMap<String, void*>::iterator it = m_systemFontFaces.begin(); it != m_systemFontFaces.end(); ++it) {
        // The map holds plain pointers, so clearing it alone would leak the faces.
        vek_system_deleteFontFace(it->m_second);
    }
    m_systemFontFaces.clear();
    m_glyphsConversionStarted = 0;
    m_glyphsConversionFont = FontDescription();
    m_glyphsConversionFace = nullptr;

    if (m_eglDisplay != EGL_NO_DISPLAY) {
        // EGL puts off destroying a surface or context that is still current, so the context is
        // unbound first.
        if (eglMakeCurrent != nullptr) {
            eglMakeCurrent(m_eglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        }
        if (m_eglSurface != EGL_NO_SURFACE && eglDestroySurface != nullptr) {
            eglDestroySurface(m_eglDisplay, m_eglSurface);
        }
        // The Wayland window goes after the EGL surface that was made on it.
        if (m_eglWindow != nullptr && wl_egl_window_destroy != nullptr) {
            wl_egl_window_destroy(m_eglWindow);
        }
        if (m_eglContext != EGL_NO_CONTEXT && eglDestroyContext != nullptr) {
            eglDestroyContext(m_eglDisplay, m_eglContext);
        }
        if (eglTerminate != nullptr) {
            eglTerminate(m_eglDisplay);
        }
    }
    releaseGLXContext();
    m_glxDisplay = nullptr;
    m_glxContext = nullptr;
    m_glxDrawable = 0;
    m_eglDisplay = EGL_NO_DISPLAY;
    m_eglConfig = nullptr;
    m_eglContext = EGL_NO_CONTEXT;
    m_eglSurface = EGL_NO_SURFACE;
    m_eglCurrentSurface = EGL_NO_SURFACE;
    m_eglWindow = nullptr;
    m_initialized = 0;
    m_renderingStarted = 0;
}

}  // namespace vek
