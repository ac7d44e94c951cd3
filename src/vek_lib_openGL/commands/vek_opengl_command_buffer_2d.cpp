/*
 * Sets up the 2D command buffer with an empty viewport and scissor, which stay empty until someone
 * assigns them, and resets both on destruction; the recorded commands are left to the base class.
 */
#include "vek_lib_openGL/commands/vek_opengl_command_buffer_2d.h"

#include "vek_common/guids/vek_class_guids_lib_opengl.h"

namespace vek {

OpenGLCommandBuffer2D::OpenGLCommandBuffer2D()
    : WDeviceCommandBuffer2D(), m_viewport(0, 0, 0, 0), m_scissor(0, 0, 0, 0)
{
    WDeviceCommandBuffer2D::initObjectInterface();
}

OpenGLCommandBuffer2D::~OpenGLCommandBuffer2D()
{
    m_viewport = Rect<int>(0, 0, 0, 0);
    m_scissor = Rect<int>(0, 0, 0, 0);
}

VEK_DEFINE_CLASS_IDENTITY(OpenGLCommandBuffer2D, WDeviceCommandBuffer2D, VEK_OPENGL_COMMAND_BUFFER_2D_CLASS_GUID)

}  // namespace vek
