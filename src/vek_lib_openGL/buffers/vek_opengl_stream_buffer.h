// A buffer one 2D execution appends to: made for the call at the capacity
// its commands can need (no data), each piece written past the last one
// through an unsynchronised map, deleted with the call. A range a draw
// reads is never written again, so the driver need not wait for the draws
// queued before (a re-specified or sub-data upload into a buffer a queued
// draw reads makes llvmpipe finish the frame so far first).
#ifndef VEK_LIB_OPENGL_BUFFERS_VEK_OPENGL_STREAM_BUFFER_H
#define VEK_LIB_OPENGL_BUFFERS_VEK_OPENGL_STREAM_BUFFER_H

#include "vek_common/base/vek_types.h"
#include "vek_lib_openGL/loader/vek_opengl_functions.h"

#include <cstddef>

namespace vek {

// p_offset rounded up to a multiple of p_alignment (any positive value).
inline size_t vek_openGLAlignedOffset(size_t p_offset, size_t p_alignment)
{
    return (p_offset + p_alignment - 1) / p_alignment * p_alignment;
}

class OpenGLStreamBuffer {
public:
    OpenGLStreamBuffer() = default;
    ~OpenGLStreamBuffer() { release(); }
    OpenGLStreamBuffer(const OpenGLStreamBuffer&) = delete;
    OpenGLStreamBuffer& operator=(const OpenGLStreamBuffer&) = delete;

    // A buffer of p_capacity bytes for p_target; false when none was made
    // (logged by vekOpenGLCreateBuffer).
    bool_t create(GLenum p_target, size_t p_capacity);
    // The first free offset that is a multiple of p_alignment (any
    // positive value).
    size_t next(size_t p_alignment) const;
    // The p_size bytes at p_offset (free and inside the capacity), mapped
    // for writing, the buffer left bound; null when they do not fit or the
    // map fails. endWrite unmaps them and marks them used.
    void* write(size_t p_offset, size_t p_size);
    bool_t endWrite();
    void release();

    GLuint name() const { return m_name; }

private:
    GLenum m_target = 0;
    GLuint m_name = 0;
    size_t m_capacity = 0;
    size_t m_used = 0;
    size_t m_writeEnd = 0;
};

}  // namespace vek

#endif
