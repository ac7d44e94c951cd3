/*
 * Manages the GL name behind a vertex buffer: it starts without one, passes uploads to the shared
 * range upload with the vertex message texts, and deletes the name on release.
 */
#include "vek_lib_openGL/buffers/vek_opengl_vertex_buffer.h"

#include "vek_common/guids/vek_class_guids_lib_opengl.h"
#include "vek_lib_openGL/buffers/vek_opengl_buffer_objects.h"

namespace vek {

OpenGLVertexBuffer::OpenGLVertexBuffer() : WDeviceVertexBuffer()
{
    WDeviceVertexBuffer::initObjectInterface();
    m_glBuffer = 0;
    m_target = GL_ARRAY_BUFFER;
    m_size = 0;
    m_version = 0;
}

OpenGLVertexBuffer::~OpenGLVertexBuffer()
{
    releaseDeviceResource();
}

VEK_DEFINE_CLASS_IDENTITY(OpenGLVertexBuffer, WDeviceVertexBuffer, VEK_OPENGL_VERTEX_BUFFER_CLASS_GUID)

void OpenGLVertexBuffer::releaseDeviceResource()
{
    m_version = 0;
    // The delete needs a linked GL and a loaded entry point; otherwise the name is just dropped,
    // and a repeated release finds 0.
    if (m_glBuffer != 0 && vek_openGLIsLinked() && glDeleteBuffers != nullptr) {
        glDeleteBuffers(1, &m_glBuffer);
    }
    m_glBuffer = 0;
    m_size = 0;
}

// The result is the shared upload's own; m_version is not changed here, so an upload by itself
// leaves the stamp as it was.
bool_t OpenGLVertexBuffer::uploadData(size_t p_offset, size_t p_size, const void* p_data)
{
    return vekOpenGLUploadBufferSubData(m_glBuffer, m_target, m_size, p_offset, p_size, p_data,
                                        g_openGLVertexUploadTexts, __PRETTY_FUNCTION__);
}

}  // namespace vek
