// The OpenGL device's uniform buffer: one GL_UNIFORM_BUFFER holding the
// std140 block of a framework uniform buffer (which the graphics module's
// implementation keeps) and the descriptor's binding point.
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

    // Deletes the GL buffer; name, size and binding point 0. The next update
    // makes a new one.
    virtual void releaseDeviceResource();
    // p_size bytes of p_data at p_offset of the GL buffer (left bound) and
    // of the kept copy; refused (logged) without a GL buffer, for a range
    // past m_size, without data, or on a GL error. An empty range passes.
    virtual bool_t uploadData(size_t p_offset, size_t p_size, const void* p_data);

    // The buffer's bytes, once an upload has given all m_size of them;
    // null otherwise.
    const uint8_t* hostData() const;

    GLuint m_glBuffer;
    GLenum m_target;
    size_t m_size;
    uint32_t m_bindingPoint;
    // What the uploads gave, complete when m_hostComplete.
    Array<uint8_t> m_hostData;
    bool_t m_hostComplete;
};

}  // namespace vek

#endif
