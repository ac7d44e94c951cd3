// The OpenGL device's vertex buffer: one GL_ARRAY_BUFFER and the version
// stamp of its last change; the attribute map and the device are the
// graphics module's implementation's.
#ifndef VEK_LIB_OPENGL_BUFFERS_VEK_OPENGL_VERTEX_BUFFER_H
#define VEK_LIB_OPENGL_BUFFERS_VEK_OPENGL_VERTEX_BUFFER_H

#include "vek_common/object/vek_class_macros.h"
#include "vek_common/rendering/vek_w_device_vertex_buffer.h"
#include "vek_lib_openGL/loader/vek_opengl_functions.h"

#include <cstddef>
#include <cstdint>

namespace vek {

class OpenGLVertexBuffer : public WDeviceVertexBuffer {
public:
    OpenGLVertexBuffer();
    // releaseDeviceResource first.
    ~OpenGLVertexBuffer() override;
    OpenGLVertexBuffer(const OpenGLVertexBuffer&) = delete;
    OpenGLVertexBuffer& operator=(const OpenGLVertexBuffer&) = delete;

    VEK_CLASS_IDENTITY

    // Deletes the GL buffer; version, name and size 0.
    virtual void releaseDeviceResource();
    virtual bool_t uploadData(size_t p_offset, size_t p_size, const void* p_data);

    GLuint m_glBuffer;
    GLenum m_target;
    size_t m_size;
    uint64_t m_version;
};

}  // namespace vek

#endif
