/*
 * Creates, fills and deletes GL buffers for the classes that own the names. Creation generates a
 * name, binds it and allocates the data, and takes the name back at the first error, so the caller
 * ends up with a filled buffer or 0. Uploads check their arguments before the first GL call and
 * report through the text table of the buffer's kind. No sizes are kept here: the caller passes
 * the buffer's size with each upload.
 */
#include "vek_lib_openGL/buffers/vek_opengl_buffer_objects.h"

#include "vek_common/base/vek_log.h"

namespace vek {

// The range text is used as a format with three size_t values and the error text with one GLenum,
// so their placeholders must keep this number, order and type in all three tables.
const OpenGLBufferUploadTexts g_openGLVertexUploadTexts = {
    "OpenGL vertex buffer has no device resource. Unable to upload data",
    "Vertex subdata range (offset:%zu size:%zu) is out of vertex buffer range (size:%zu). Unable to update vertex "
    "buffer data",
    "Vertex subdata pointer is NULL. Unable to update vertex buffer data",
    "glBufferSubData failed for vertex buffer with OpenGL error:0x%x"};
const OpenGLBufferUploadTexts g_openGLIndexUploadTexts = {
    "OpenGL index buffer has no device resource. Unable to upload data",
    "Index subdata range (offset:%zu size:%zu) is out of index buffer range (size:%zu). Unable to update index "
    "buffer data",
    "Index subdata pointer is NULL. Unable to update index buffer data",
    "glBufferSubData failed for index buffer with OpenGL error:0x%x"};
const OpenGLBufferUploadTexts g_openGLUniformUploadTexts = {
    "OpenGL uniform buffer has no device resource. Unable to upload data",
    "Uniform subdata range (offset:%zu size:%zu) is out of uniform buffer range (size:%zu). Unable to update "
    "uniform buffer data",
    "Uniform subdata pointer is NULL. Unable to update uniform buffer data",
    "glBufferSubData failed for uniform buffer with OpenGL error:0x%x"};

bool_t vekOpenGLCreateBuffer(GLenum p_target, size_t p_size, const void* p_data, GLenum p_usage, GLuint& p_buffer)
{
    p_buffer = 0;
    glGenBuffers(1, &p_buffer);
    if (p_buffer == 0) {
        VEK_LOG_WARN("glGenBuffers returned 0. Unable to create OpenGL buffer");
        return 0;
    }
    glBindBuffer(p_target, p_buffer);
    GLenum error = vekOpenGLError();
    if (error != GL_NO_ERROR) {
        VEK_LOG_WARN("glBindBuffer failed for target:0x%x with OpenGL error:0x%x", p_target, error);
        // The name already exists at this point, so it is deleted here; the caller gets 0 and has
        // nothing to clean up.
        glDeleteBuffers(1, &p_buffer);
        p_buffer = 0;
        return 0;
    }
    // Null data still allocates p_size bytes, with undefined contents until an upload fills them.
    glBufferData(p_target, static_cast<GLsizeiptr>(p_size), p_data, p_usage);
    error = vekOpenGLError();
    if (error != GL_NO_ERROR) {
        VEK_LOG_WARN("glBufferData failed for target:0x%x with OpenGL error:0x%x", p_target, error);
        glDeleteBuffers(1, &p_buffer);
        p_buffer = 0;
        return 0;
    }
    return 1;
}

void vekOpenGLDeleteBuffer(GLuint& p_buffer)
{
    // GL ignores the name 0, so a second call on the same variable does nothing.
    glDeleteBuffers(1, &p_buffer);
    p_buffer = 0;
}

bool_t createBoundUniformBuffer(GLuint p_bindingPoint, size_t p_size, const void* p_data, GLuint& p_buffer)
{
    if (!vekOpenGLCreateBuffer(GL_UNIFORM_BUFFER, p_size, p_data, GL_DYNAMIC_DRAW, p_buffer)) {
        return 0;
    }
    // The indexed binding is what a shader's uniform block reads from; the plain bind made during
    // creation does not set it.
    glBindBufferBase(GL_UNIFORM_BUFFER, p_bindingPoint, p_buffer);
    return 1;
}

bool_t vekOpenGLUploadBufferSubData(GLuint p_buffer, GLenum p_target, size_t p_bufferSize, size_t p_offset,
                                    size_t p_size, const void* p_data, const OpenGLBufferUploadTexts& p_texts,
                                    const char* p_signature)
{
    if (p_buffer == 0) {
        vek_log(VEK_MODULE_NAME, 0, 2, p_signature, "%s", p_texts.m_noResource);
        return 0;
    }
    // With a 64-byte buffer, offset 48 and size 16 fit, as 16 <= 64 - 48, while size 17 is
    // refused.
    if (!vekOpenGLRangeFits(p_offset, p_size, p_bufferSize)) {
        vek_log(VEK_MODULE_NAME, 0, 2, p_signature, p_texts.m_outOfRange, p_offset, p_size, p_bufferSize);
        return 0;
    }
    // Tested before the pointer, so an empty upload succeeds even with null data.
    if (p_size == 0) {
        return 1;
    }
    if (p_data == nullptr) {
        vek_log(VEK_MODULE_NAME, 0, 2, p_signature, "%s", p_texts.m_noData);
        return 0;
    }
    glBindBuffer(p_target, p_buffer);
    glBufferSubData(p_target, static_cast<GLintptr>(p_offset), static_cast<GLsizeiptr>(p_size), p_data);
    const GLenum error = vekOpenGLError();
    if (error != GL_NO_ERROR) {
        vek_log(VEK_MODULE_NAME, 0, 2, p_signature, p_texts.m_glError, error);
        return 0;
    }
    return 1;
}

}  // namespace vek
