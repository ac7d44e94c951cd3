/*
 * Keeps one GL index buffer together with its byte size, from which the index count is worked out
 * on each call instead of being stored. Uploads go through the shared sub-data path, which checks
 * them against that size.
 */
#include "vek_lib_openGL/buffers/vek_opengl_index_buffer.h"

#include "vek_common/guids/vek_class_guids_lib_opengl.h"
#include "vek_lib_openGL/buffers/vek_opengl_buffer_objects.h"

namespace vek {

OpenGLIndexBuffer::OpenGLIndexBuffer() : WDeviceIndexBuffer()
{
    WDeviceIndexBuffer::initObjectInterface();
    m_glBuffer = 0;
    m_target = GL_ELEMENT_ARRAY_BUFFER;
    m_size = 0;
    m_version = 0;
}

OpenGLIndexBuffer::~OpenGLIndexBuffer()
{
    releaseDeviceResource();
}

VEK_DEFINE_CLASS_IDENTITY(OpenGLIndexBuffer, WDeviceIndexBuffer, VEK_OPENGL_INDEX_BUFFER_CLASS_GUID)

uint32_t OpenGLIndexBuffer::getIndexCount() const
{
    size_t bytes = 0;
    switch (getIndexType()) {
    case VEK_VARIABLE_UINT8:
        bytes = 1;
        break;
    case VEK_VARIABLE_UINT16:
        bytes = 2;
        break;
    case VEK_VARIABLE_UINT32:
        bytes = 4;
        break;
    default:
        // Returning here also keeps the division below from ever seeing zero bytes per index.
        return 0;
    }
    // A partial index at the end is dropped: 10 bytes of UINT32 give 2.
    return static_cast<uint32_t>(m_size / bytes);
}

void OpenGLIndexBuffer::releaseDeviceResource()
{
    m_version = 0;
    // Without linked GL functions the name is just forgotten, so the buffer can be destroyed after
    // GL has gone.
    if (m_glBuffer != 0 && vek_openGLIsLinked() && glDeleteBuffers != nullptr) {
        glDeleteBuffers(1, &m_glBuffer);
    }
    m_glBuffer = 0;
    m_size = 0;
}

bool_t OpenGLIndexBuffer::uploadData(size_t p_offset, size_t p_size, const void* p_data)
{
    return vekOpenGLUploadBufferSubData(m_glBuffer, m_target, m_size, p_offset, p_size, p_data,
                                        g_openGLIndexUploadTexts, __PRETTY_FUNCTION__);
}

}  // namespace vek
