// The OpenGL device's 2D command buffer: the recorded commands (kept by the
// graphics module's implementation with the environment transform and the
// device) and the device's viewport and scissor when recording began.
#ifndef VEK_LIB_OPENGL_COMMANDS_VEK_OPENGL_COMMAND_BUFFER_2D_H
#define VEK_LIB_OPENGL_COMMANDS_VEK_OPENGL_COMMAND_BUFFER_2D_H

#include "vek_common/geometry/vek_rect.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/rendering/vek_w_device_command_buffer_2d.h"

namespace vek {

class OpenGLCommandBuffer2D : public WDeviceCommandBuffer2D {
public:
    OpenGLCommandBuffer2D();
    ~OpenGLCommandBuffer2D() override;
    OpenGLCommandBuffer2D(const OpenGLCommandBuffer2D&) = delete;
    OpenGLCommandBuffer2D& operator=(const OpenGLCommandBuffer2D&) = delete;

    VEK_CLASS_IDENTITY

    Rect<int> m_viewport;
    Rect<int> m_scissor;
};

}  // namespace vek

#endif
