// The OpenGL device's index buffer: one GL_ELEMENT_ARRAY_BUFFER and the version
// stamp of its last change; the index type and the device are the
// graphics module's implementation's.
#ifndef VEK_LIB_OPENGL_BUFFERS_VEK_OPENGL_INDEX_BUFFER_H
#define VEK_LIB_OPENGL_BUFFERS_VEK_OPENGL_INDEX_BUFFER_H

#include "vek_common/object/vek_class_macros.h"
#include "vek_common/rendering/vek_w_device_index_buffer.h"
#include "vek_lib_openGL/loader/vek_opengl_functions.h"

#include <cstddef>
#include <cstdint>

namespace vek {

class OpenGLIndexBuffer : public WDeviceIndexBuffer {
public:
    OpenGLIndexBuffer();
    // releaseDeviceResource first.
    ~OpenGLIndexBuffer() override;
    OpenGLIndexBuffer(const OpenGLIndexBuffer&) = delete;
    OpenGLIndexBuffer& operator=(const OpenGLIndexBuffer&) = delete;

    VEK_CLASS_IDENTITY

    // The GL data size over the bytes per index of UINT8, UINT16 or UINT32
    // (0 for any other index type).
    uint32_t getIndexCount() const override;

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
