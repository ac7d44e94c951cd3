/*
 * Hands out one GL buffer front to back: next proposes an offset, write maps a range there, and
 * endWrite unmaps it and moves the used mark to its end. One range is open at a time, and
 * m_writeEnd is nonzero only while it is.
 */
#include "vek_lib_openGL/buffers/vek_opengl_stream_buffer.h"

#include "vek_lib_openGL/buffers/vek_opengl_buffer_objects.h"

namespace vek {

bool_t OpenGLStreamBuffer::create(GLenum p_target, size_t p_capacity)
{
    release();
    if (!vekOpenGLCreateBuffer(p_target, p_capacity, nullptr, GL_STREAM_DRAW, m_name)) {
        return 0;
    }
    m_target = p_target;
    m_capacity = p_capacity;
    m_used = 0;
    m_writeEnd = 0;
    return 1;
}

size_t OpenGLStreamBuffer::next(size_t p_alignment) const
{
    // With 20 bytes used and an alignment of 16 this gives 35 / 16 * 16 = 32; nothing is reserved
    // until endWrite.
    return vek_openGLAlignedOffset(m_used, p_alignment);
}

void* OpenGLStreamBuffer::write(size_t p_offset, size_t p_size)
{
    // The map is unsynchronised, so an offset below m_used could overwrite bytes a queued draw
    // still reads.
    if (m_name == 0 || p_offset < m_used || !vekOpenGLRangeFits(p_offset, p_size, m_capacity)) {
        return nullptr;
    }
    glBindBuffer(m_target, m_name);
    void* range = glMapBufferRange(m_target, GLintptr(p_offset), GLsizeiptr(p_size),
                                   GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
    if (range != nullptr) {
        m_writeEnd = p_offset + p_size;
    }
    return range;
}

bool_t OpenGLStreamBuffer::endWrite()
{
    if (m_writeEnd == 0) {
        return 0;
    }
    m_used = m_writeEnd;
    m_writeEnd = 0;
    // Unmapping goes through the target, so this buffer must still be bound there since write. On
    // GL_FALSE the range stays counted as used although its contents are lost.
    return glUnmapBuffer(m_target) == GL_TRUE;
}

void OpenGLStreamBuffer::release()
{
    if (m_name != 0) {
        vekOpenGLDeleteBuffer(m_name);
    }
    m_target = 0;
    m_capacity = 0;
    m_used = 0;
    m_writeEnd = 0;
}

}  // namespace vek
