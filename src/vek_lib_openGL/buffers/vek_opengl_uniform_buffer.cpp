/*
 * Sends uniform bytes to a GL buffer and mirrors them in host memory, so hostData can return them
 * without reading back from GL. uploadData writes GL first and the copy second, so a refused
 * upload leaves the copy unchanged.
 */
#include "vek_lib_openGL/buffers/vek_opengl_uniform_buffer.h"

#include "vek_common/guids/vek_class_guids_lib_opengl.h"
#include "vek_lib_openGL/buffers/vek_opengl_buffer_objects.h"

#include <cstring>

namespace vek {

OpenGLUniformBuffer::OpenGLUniformBuffer() : WDeviceUniformBuffer()
{
    WDeviceUniformBuffer::initObjectInterface();
    m_glBuffer = 0;
    m_target = GL_UNIFORM_BUFFER;
    m_size = 0;
    m_bindingPoint = 0;
    m_hostComplete = 0;
}

OpenGLUniformBuffer::~OpenGLUniformBuffer()
{
    releaseDeviceResource();
}

VEK_DEFINE_CLASS_IDENTITY(OpenGLUniformBuffer, WDeviceUniformBuffer, VEK_OPENGL_UNIFORM_BUFFER_CLASS_GUID)

void OpenGLUniformBuffer::releaseDeviceResource()
{
    // Without a linked GL the name is only forgotten. Zeroing it below also makes a second
    // release, such as the destructor's, skip the delete.
    if (m_glBuffer != 0 && vek_openGLIsLinked() && glDeleteBuffers != nullptr) {
        glDeleteBuffers(1, &m_glBuffer);
    }
    m_glBuffer = 0;
    m_size = 0;
    m_bindingPoint = 0;
    m_hostData.clear();
    m_hostComplete = 0;
}

const uint8_t* OpenGLUniformBuffer::hostData() const
{
    return m_hostComplete && m_size != 0 && m_hostData.getSize() == m_size ? m_hostData.m_data : nullptr;
}

bool_t OpenGLUniformBuffer::uploadData(size_t p_offset, size_t p_size, const void* p_data)
{
    if (!vekOpenGLUploadBufferSubData(m_glBuffer, m_target, m_size, p_offset, p_size, p_data,
                                      g_openGLUniformUploadTexts, __PRETTY_FUNCTION__)) {
        return 0;
    }
    // A copy of another size belongs to an earlier m_size, so it stops counting as complete. If
    // the resize fails the upload still succeeds, since GL already has the bytes, and hostData
    // returns null.
    if (m_hostData.getSize() != m_size) {
        m_hostComplete = 0;
        if (!m_hostData.resize(m_size)) {
            return 1;
        }
    }
    if (p_size != 0) {
        std::memcpy(m_hostData.getData() + p_offset, p_data, p_size);
    }
    // One upload must cover everything: for 64 bytes, two uploads of 32 leave this 0, while one of
    // 64 at offset 0 sets it. Later partial uploads keep it set.
    m_hostComplete = m_hostComplete || (p_offset == 0 && p_size == m_size);
    return 1;
}

}  // namespace vek
