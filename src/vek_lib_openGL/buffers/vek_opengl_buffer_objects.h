// The module's GL buffer objects: the one way buffers are made and deleted,
// a uniform buffer made bound to its binding point, and the sub-data upload
// the vertex, index and uniform buffers share.
#ifndef VEK_LIB_OPENGL_BUFFERS_VEK_OPENGL_BUFFER_OBJECTS_H
#define VEK_LIB_OPENGL_BUFFERS_VEK_OPENGL_BUFFER_OBJECTS_H

#include "vek_common/base/vek_types.h"
#include "vek_lib_openGL/loader/vek_opengl_functions.h"

#include <cstddef>

namespace vek {

// A buffer of p_size bytes (from p_data, none when null) bound to p_target
// with p_usage; p_buffer is its name (left bound), 0 on failure (logged).
bool_t vekOpenGLCreateBuffer(GLenum p_target, size_t p_size, const void* p_data, GLenum p_usage, GLuint& p_buffer);

// Deletes the buffer; p_buffer is 0 afterwards.
void vekOpenGLDeleteBuffer(GLuint& p_buffer);

// vekOpenGLCreateBuffer as a dynamic uniform buffer, then bound to
// p_bindingPoint.
bool_t createBoundUniformBuffer(GLuint p_bindingPoint, size_t p_size, const void* p_data, GLuint& p_buffer);

// The kind's messages of the shared upload.
struct OpenGLBufferUploadTexts {
    const char* m_noResource;
    const char* m_outOfRange;  // offset, size and the buffer's size
    const char* m_noData;
    const char* m_glError;     // the error
};

extern const OpenGLBufferUploadTexts g_openGLVertexUploadTexts;
extern const OpenGLBufferUploadTexts g_openGLIndexUploadTexts;
extern const OpenGLBufferUploadTexts g_openGLUniformUploadTexts;

// p_size bytes of p_data at p_offset of a buffer of p_bufferSize bytes: a
// buffer without a name, a range past its end (no wrapping) or missing data
// are refused; an empty range is accepted. The buffer stays bound.
bool_t vekOpenGLUploadBufferSubData(GLuint p_buffer, GLenum p_target, size_t p_bufferSize, size_t p_offset,
                                    size_t p_size, const void* p_data, const OpenGLBufferUploadTexts& p_texts,
                                    const char* p_signature);

// Whether [p_offset, p_offset + p_size) lies inside p_limit bytes.
inline bool_t vekOpenGLRangeFits(size_t p_offset, size_t p_size, size_t p_limit)
{
    return p_offset <= p_limit && p_size <= p_limit - p_offset;
}

}  // namespace vek

#endif
