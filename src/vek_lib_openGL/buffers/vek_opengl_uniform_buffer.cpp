#include "vek_lib_openGL/buffers/vek_opengl_uniform_buffer.h"

#include "vek_common/base/vek_log.h"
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
    m_glSize = 0;
    m_glStale = 0;
}

OpenGLUniformBuffer::~OpenGLUniformBuffer()
{
    releaseDeviceResource();
}

VEK_DEFINE_CLASS_IDENTITY(OpenGLUniformBuffer, WDeviceUniformBuffer, VEK_OPENGL_UNIFORM_BUFFER_CLASS_GUID)

void OpenGLUniformBuffer::releaseDeviceResource()
{
    if (m_glBuffer != 0 && vek_openGLIsLinked() && glDeleteBuffers != nullptr) {
        glDeleteBuffers(1, &m_glBuffer);
    }
    m_glBuffer = 0;
    m_size = 0;
    m_bindingPoint = 0;
    m_hostData.clear();
    m_hostComplete = 0;
    m_glSize = 0;
    m_glStale = 0;
}

const uint8_t* OpenGLUniformBuffer::hostData() const
{
    return m_hostComplete && m_size != 0 && m_hostData.getSize() == m_size ? m_hostData.m_data : nullptr;
}

bool_t OpenGLUniformBuffer::setBlock(size_t p_size, const void* p_data)
{
    m_hostComplete = 0;
    m_size = 0;
    if (p_size == 0 || p_data == nullptr || !m_hostData.resize(p_size)) {
        VEK_LOG_WARN("Unable to keep the %zu-byte uniform block. Unable to update uniform buffer data", p_size);
        return 0;
    }
    std::memcpy(m_hostData.getData(), p_data, p_size);
    m_size = p_size;
    m_hostComplete = 1;
    m_glStale = 1;
    return 1;
}

GLuint OpenGLUniformBuffer::glName()
{
    const uint8_t* block = hostData();
    if (block == nullptr) {
        return 0;
    }
    if (!m_glStale && m_glBuffer != 0) {
        return m_glBuffer;
    }
    if (m_glBuffer == 0) {
        if (!vekOpenGLCreateBuffer(m_target, m_size, block, GL_DYNAMIC_DRAW, m_glBuffer)) {
            m_glBuffer = 0;
            return 0;
        }
        m_glSize = m_size;
    } else if (m_glSize != m_size) {
        glBindBuffer(m_target, m_glBuffer);
        glBufferData(m_target, GLsizeiptr(m_size), block, GL_DYNAMIC_DRAW);
        m_glSize = m_size;
    } else if (!vekOpenGLUploadBufferSubData(m_glBuffer, m_target, m_glSize, 0, m_size, block,
                                             g_openGLUniformUploadTexts, __PRETTY_FUNCTION__)) {
        return 0;
    }
    m_glStale = 0;
    return m_glBuffer;
}

}  // namespace vek
