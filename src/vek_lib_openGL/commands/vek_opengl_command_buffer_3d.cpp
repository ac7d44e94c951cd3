/*
 * Gives a 3D command buffer its starting state and drops its texture references at the end. The
 * environment values are plain public fields that are filled in from outside, so the defaults here
 * hold for whatever is not assigned.
 */
#include "vek_lib_openGL/commands/vek_opengl_command_buffer_3d.h"

#include "vek_common/guids/vek_class_guids_lib_opengl.h"
#include "vek_common/object/vek_counted_reference.h"
#include "vek_common/rendering/vek_i_device_image_textures.h"

namespace vek {

// The light-volume matrix and the light and shadow arrays are not listed and get their own default
// construction. Both texture pointers must start null, because the destructor hands them to the
// release helper whether or not they were set.
OpenGLCommandBuffer3D::OpenGLCommandBuffer3D()
    : WDeviceCommandBuffer3D(),
      m_viewport(0, 0, 0, 0),
      m_scissor(0, 0, 0, 0),
      m_time(0.0f),
      m_fogStartDistance(0.0f),
      m_fogEndDistance(0.0f),
      m_fogMaxDecay(0.0f, 0.0f, 0.0f),
      m_lightVolumeTexture(nullptr),
      m_environmentProbe(nullptr),
      m_lightVolumeEnabled(0),
      m_environmentProbeYawTurns(0.0f),
      m_environmentProbeIntensity(1.0f),
      m_shadowMapSize(1024),
      m_shadowFilterRadius(1),
      m_shadowDistance(0.0f),
      m_shadowCacheEnabled(0),
      m_sceneLightsEnabled(0),
      m_linearRendering(0),
      m_backgroundColor(0.0f, 0.0f, 0.0f),
      m_exposureStops(0.0f),
      m_toneMapping(0)
{
    WDeviceCommandBuffer3D::initObjectInterface();
}

OpenGLCommandBuffer3D::~OpenGLCommandBuffer3D()
{
    // The buffer holds counted references, so without these two calls the textures would outlive
    // it.
    vek_releaseCountedReference(m_lightVolumeTexture);
    vek_releaseCountedReference(m_environmentProbe);
    m_lightVolumeEnabled = 0;
}

VEK_DEFINE_CLASS_IDENTITY(OpenGLCommandBuffer3D, WDeviceCommandBuffer3D, VEK_OPENGL_COMMAND_BUFFER_3D_CLASS_GUID)

}  // namespace vek
