/*
 * Puts the OpenGL device into its empty starting state, gives it its identity and answers small
 * queries about it. Construction resets the handles and creates the GLSL generator but makes no GL
 * call itself; the context comes later, through initialize. The storage buffer mode set here goes
 * to the generator and also decides both storage buffer queries, so these follow one value.
 * Destruction hands over to releaseResources.
 */
#include "vek_lib_openGL/device/vek_opengl_device.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_lib_opengl.h"
#include "vek_common/rendering/vek_i_glsl_generator.h"
#include "vek_common/system/vek_i_window.h"

namespace vek {

OpenGLDevice::OpenGLDevice() : WGraphicsDevice()
{
    WGraphicsDevice::initObjectInterface();
    init_This();
}

OpenGLDevice::~OpenGLDevice()
{
    // The destructor body runs before the members and the base are destroyed, so releaseResources
    // can still use the handles and containers of this object.
    releaseResources();
}

VEK_DEFINE_CLASS_IDENTITY(OpenGLDevice, WGraphicsDevice, VEK_OPENGL_DEVICE_CLASS_GUID)

void OpenGLDevice::init_This()
{
    // These are plain assignments that free nothing, so running this on a device that still holds
    // resources would lose them; releaseResources has to come first.
    m_settings = GraphicsDeviceSettings();
    m_initialized = 0;
    m_renderingStarted = 0;
    m_viewport = Rect<int>(0, 0, 0, 0);
    m_scissor = Rect<int>(0, 0, 0, 0);
    m_renderWidth = 0;
    m_renderHeight = 0;
    m_tileWidth = 1;
    m_tileHeight = 1;
    m_displayScaling = 1.0;
    m_currentDrawable = nullptr;
    m_glslGenerator = nullptr;
    // Must be set before the generator is configured below, because setShaderTarget is given this
    // value.
    m_storageBufferMode = 0;
    m_colorProgram2D = 0;
    m_textureProgram2D = 0;
    m_filterVertexArray = 0;
    m_colorMaskProgram = 0;
    m_imageMaskProgram = 0;
    m_gaussianBlurProgram = 0;
    m_gaussianBlurFramebuffer = 0;
    m_gaussianBlurTextures[0] = 0;
    m_gaussianBlurTextures[1] = 0;
    m_gaussianBlurWidth = 0;
    m_shadowMapFramebuffer = 0;
    m_shadowMapTexture = 0;
    m_shadowMapWidth = 0;
    m_shadowMapHeight = 0;
    m_maxTextureSize = 0;
    m_geometryRevision = 0;
    m_shadowCacheMapSize = 1024;
    m_shadowCacheValid = 0;
    m_linearFramebuffer = 0;
    m_linearColorTexture = 0;
    m_linearDepthRenderbuffer = 0;
    m_presentProgram = 0;
    m_presentVertexArray = 0;
    m_linearWidth = 0;
    m_linearHeight = 0;
    m_gaussianBlurHeight = 0;
    m_fallbackTexture = nullptr;
    m_textureCopyFramebuffer = 0;
    m_fallbackPathContourBuffer = nullptr;
    m_fallbackPathSegmentBuffer = nullptr;
    m_glyphsConversionStarted = 0;
    m_glyphsConversionFace = nullptr;
    m_glxDisplay = nullptr;
    m_glxContext = nullptr;
    m_glxDrawable = 0;
    m_eglDisplay = EGL_NO_DISPLAY;
    m_eglConfig = nullptr;
    m_eglContext = EGL_NO_CONTEXT;
    m_eglSurface = EGL_NO_SURFACE;
    m_eglCurrentSurface = EGL_NO_SURFACE;
    m_eglWindow = nullptr;
    m_windowConnection = nullptr;
    m_lostConnectionLogged = 0;
    m_fallbackDeviceReferences = 0;
    // The five switches start on the normal drawing paths: the general 2D programs off, and record
    // arrays, folded bit tests and the closing flush on.
    m_general2DPrograms = 0;
    m_indexed2DDraws = 1;
    m_indexed3DDraws = 1;
    m_folded3DDrawBits = 1;
    m_flushed3DPasses = 1;

    m_glslGenerator = vek_createObject<IGLSLGenerator>();
    VEK_ASSERT(m_glslGenerator != NULL);
    m_glslGenerator->setUniformBindingsCount(3);
    m_glslGenerator->setStorageBindingsCount(3);
    m_glslGenerator->setShaderTarget(m_storageBufferMode);
    m_glslGenerator->setImageTextureMasksCount(1);
    m_glslGenerator->setLightVolumeTexturesCount(1);
    m_glslGenerator->setImageTexturesCount(8);
}

IObject* OpenGLDevice::outermostDevice() const
{
    IObject* outer = getTopLevelInterface();
    // A null top-level interface means that no outer object stands in for the device, so it
    // answers with itself. The const_cast is needed because this method is const while the result
    // is not.
    return outer != nullptr ? outer : const_cast<IObject*>(static_cast<const IObject*>(this));
}

const String& OpenGLDevice::getLongName()
{
    static const String s_longName("OpenGL Graphics Device");
    return s_longName;
}

const String& OpenGLDevice::getName()
{
    static const String s_name("OpenGL");
    return s_name;
}

const String& OpenGLDevice::getDescription()
{
    static const String s_description("OpenGL GPU graphics device");
    return s_description;
}

GraphicsDeviceTypeEnum OpenGLDevice::getGraphicsDeviceType()
{
    return VEK_GRAPHICS_DEVICE_OPENGL;
}

void OpenGLDevice::getCapabilities(GraphicsDeviceCapabilityMap& p_capabilities)
{
    static const unsigned int values[10] = {1, 1, 1, 1, 0, 1, 1, 0, 1, 1};
    for (unsigned int id = 1; id <= 10; ++id) {
        // Ids count from 1 and the table from 0: id 5 reads values[4] and id 8 reads values[7],
        // the two zeros. The map is not cleared first, so entries under other ids stay.
        p_capabilities.insert(id, values[id - 1]);
    }
}

uint32_t OpenGLDevice::getTileWidth()
{
    return m_tileWidth;
}

uint32_t OpenGLDevice::getTileHeight()
{
    return m_tileHeight;
}

bool_t OpenGLDevice::usesShaderStorageBuffers() const
{
    // Mode 0 is the one case for shader storage buffers; with any other value
    // usesTextureStorageBuffers is true instead, so exactly one of the two holds.
    return m_storageBufferMode == 0;
}

bool_t OpenGLDevice::usesTextureStorageBuffers() const
{
    return !usesShaderStorageBuffers();
}

void vek_openGLWindowPixelSize(IWindow* p_window, int32_t& p_width, int32_t& p_height)
{
    const Rect<double>& rect = p_window->getRect();
    // Both factors apply together: an 801 x 600 window with buffer scaling 1 and display ratio
    // 1.25 gives 1001.25 x 750, which the casts cut to 1001 x 750.
    const double scale = p_window->getBufferScaling() * p_window->getDisplayScalingRatio();
    p_width = static_cast<int32_t>(scale * rect.width);
    p_height = static_cast<int32_t>(scale * rect.height);
    // A collapsed 0 x 0 window still reports 1 x 1, so a caller can divide by the size or create a
    // render target from it.
    if (p_width < 1) {
        p_width = 1;
    }
    if (p_height < 1) {
        p_height = 1;
    }
}

}  // namespace vek
