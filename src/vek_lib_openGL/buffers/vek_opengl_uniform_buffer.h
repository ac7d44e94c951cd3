// The OpenGL device's uniform buffer: the std140 block of a framework
// uniform buffer (which the graphics module's implementation keeps), the
// descriptor's binding point, and the GL_UNIFORM_BUFFER holding the block,
// made or brought up to date only when a draw binds it (draws that copy the
// block into their own records never need one).
#ifndef VEK_LIB_OPENGL_BUFFERS_VEK_OPENGL_UNIFORM_BUFFER_H
#define VEK_LIB_OPENGL_BUFFERS_VEK_OPENGL_UNIFORM_BUFFER_H

#include "vek_common/object/vek_class_macros.h"
#include "vek_common/rendering/vek_w_device_uniform_buffer.h"
#include "vek_lib_openGL/loader/vek_opengl_functions.h"

#include "vek_common/containers/vek_array.h"

#include <cstddef>
#include <cstdint>

namespace vek {

class OpenGLUniformBuffer : public WDeviceUniformBuffer {
public:
    OpenGLUniformBuffer();
    // releaseDeviceResource first.
    ~OpenGLUniformBuffer() override;
    OpenGLUniformBuffer(const OpenGLUniformBuffer&) = delete;
    OpenGLUniformBuffer& operator=(const OpenGLUniformBuffer&) = delete;

    VEK_CLASS_IDENTITY

    // Deletes the GL buffer and forgets the block; name, size and binding
    // point 0. The next update gives a new block.
    virtual void releaseDeviceResource();
    // The block of p_size bytes (not 0) from p_data; false when it could not
    // be kept (logged), the buffer then without a block.
    bool_t setBlock(size_t p_size, const void* p_data);

    // The block's bytes; null without one.
    const uint8_t* hostData() const;
    // The GL buffer holding the block, made (or its store specified again
    // at a new size) and given the block when it was changed since; 0
    // without a block or when GL failed (logged).
    GLuint glName();

    GLuint m_glBuffer;
    GLenum m_target;
    size_t m_size;
    uint32_t m_bindingPoint;
    // The block, m_size bytes when m_hostComplete.
    Array<uint8_t> m_hostData;
    bool_t m_hostComplete;
    // The GL buffer's store size and whether it lacks the latest block.
    size_t m_glSize;
    bool_t m_glStale;
};

}  // namespace vek

#endif
