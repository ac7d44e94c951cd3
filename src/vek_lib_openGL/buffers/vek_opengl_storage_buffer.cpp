/*
 * Keeps storage data either in a GL buffer or, when texture-backed, in an unsigned integer texture
 * with four 32-bit words per texel. For the texture form the size is turned into a width and
 * height, a zero-padded copy is filled in memory, and the texture is made from that copy. Later
 * uploads change the copy and send the whole texture again, so m_textureData must live as long as
 * the texture. In both forms m_size is the requested byte size, without the padding, and limits
 * every upload.
 */
#include "vek_lib_openGL/buffers/vek_opengl_storage_buffer.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_lib_opengl.h"
#include "vek_lib_openGL/buffers/vek_opengl_buffer_objects.h"

#include <cstring>

namespace vek {

bool_t vek_openGLStorageTextureSize(size_t p_size, int32_t p_maxTextureSize, uint32_t& p_width, uint32_t& p_height)
{
    if (p_size == 0) {
        return 0;
    }
    // Both steps round up: 100 bytes give 25 words and 7 texels, hence a 7 x 1 texture. With a
    // maximum of 1024, 20000 bytes give 5000 words and 1250 texels, hence 1024 x 2.
    const uint64_t words = (uint64_t(p_size) + 3) / 4;
    const uint64_t texels = (words + 3) / 4;
    // A limit of 0 or less, as when the query could not be made, falls back to 1024.
    const uint64_t maximum = p_maxTextureSize > 0 ? uint64_t(p_maxTextureSize) : 1024;
    // Texels is at least 1 for a non-empty size, so width is never 0 in the division below.
    const uint64_t width = texels < maximum ? texels : maximum;
    const uint64_t height = (texels + width - 1) / width;
    if (height > maximum) {
        VEK_LOG_WARN("Texture-backed storage buffer is too large for max texture size:%d", int32_t(maximum));
        return 0;
    }
    p_width = uint32_t(width);
    p_height = uint32_t(height);
    return 1;
}

void vek_openGLFillStorageTexels(Array<uint32_t>& p_texels, uint32_t p_width, uint32_t p_height, size_t p_size,
                                 const void* p_data)
{
    // p_size must not exceed these words in bytes, which holds for a width and height from
    // vek_openGLStorageTextureSize.
    const size_t words = size_t(p_width) * p_height * 4;
    p_texels.resize(words);
    if (words != 0) {
        // Zeroing first gives the padding after p_size, and the whole texture when there is no
        // data, a defined value.
        std::memset(p_texels.getData(), 0, words * sizeof(uint32_t));
    }
    if (p_data != nullptr && p_size != 0) {
        std::memcpy(p_texels.getData(), p_data, p_size);
    }
}

OpenGLStorageBuffer::OpenGLStorageBuffer() : WDeviceStorageBuffer()
{
    WDeviceStorageBuffer::initObjectInterface();
    m_glBuffer = 0;
    m_glTexture = 0;
    m_target = GL_SHADER_STORAGE_BUFFER;
    m_size = 0;
    m_textureWidth = 0;
    m_textureHeight = 0;
    m_textureBacked = 0;
}

OpenGLStorageBuffer::~OpenGLStorageBuffer()
{
    releaseDeviceResource();
}

VEK_DEFINE_CLASS_IDENTITY(OpenGLStorageBuffer, WDeviceStorageBuffer, VEK_OPENGL_STORAGE_BUFFER_CLASS_GUID)

void OpenGLStorageBuffer::releaseDeviceResource()
{
    // GL is called only while its functions are linked; the fields below are reset either way.
    if (m_glBuffer != 0 && vek_openGLIsLinked() && glDeleteBuffers != nullptr) {
        glDeleteBuffers(1, &m_glBuffer);
    }
    if (m_glTexture != 0 && vek_openGLIsLinked() && glDeleteTextures != nullptr) {
        glDeleteTextures(1, &m_glTexture);
    }
    m_glBuffer = 0;
    m_glTexture = 0;
    m_size = 0;
    m_textureWidth = 0;
    m_textureHeight = 0;
    m_textureBacked = 0;
    m_textureData.resize(0);
}

bool_t OpenGLStorageBuffer::createTextureStorage(size_t p_size, const void* p_data)
{
    GLint maximum = 0;
    if (glGetIntegerv != nullptr) {
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maximum);
    }
    uint32_t width = 0;
    uint32_t height = 0;
    // A refused size returns before any member has changed.
    if (!vek_openGLStorageTextureSize(p_size, maximum, width, height)) {
        return 0;
    }
    m_textureWidth = width;
    m_textureHeight = height;
    vek_openGLFillStorageTexels(m_textureData, width, height, p_size, p_data);
    GLuint name = 0;
    glGenTextures(1, &name);
    if (name == 0) {
        VEK_LOG_WARN("Unable to create texture-backed storage texture");
        return 0;
    }
    m_glTexture = name;
    // The name and the texture-backed flag must be set before uploadTextureStorage, which refuses
    // to run without them.
    m_size = p_size;
    m_textureBacked = 1;
    if (!uploadTextureStorage()) {
        // Deletes the new texture and resets the fields, so a failed upload leaves an empty
        // object.
        releaseDeviceResource();
        return 0;
    }
    return 1;
}

bool_t OpenGLStorageBuffer::uploadTextureStorage()
{
    if (m_glTexture == 0 || !m_textureBacked) {
        return 0;
    }
    glBindTexture(GL_TEXTURE_2D, m_glTexture);
    // Integer textures cannot be filtered linearly, and the default minifying filter expects
    // mipmaps, which are not made here; without GL_NEAREST the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Respecifies the full image from the copy, so the copy must hold width x height x 4 words.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32UI, GLsizei(m_textureWidth), GLsizei(m_textureHeight), 0,
                 GL_RGBA_INTEGER, GL_UNSIGNED_INT, m_textureData.getData());
    const GLenum error = vekOpenGLError();
    if (error != GL_NO_ERROR) {
        VEK_LOG_WARN("glTexImage2D failed for texture-backed storage buffer with OpenGL error:0x%x", error);
        return 0;
    }
    return 1;
}

bool_t OpenGLStorageBuffer::uploadData(size_t p_offset, size_t p_size, const void* p_data)
{
    // Only the name of the form in use counts: a texture-backed buffer has no GL buffer name to
    // test.
    if (m_textureBacked ? m_glTexture == 0 : m_glBuffer == 0) {
        VEK_LOG_WARN(m_textureBacked
                         ? "OpenGL texture-backed storage buffer has no device resource. Unable to upload data"
                         : "OpenGL storage buffer has no device resource. Unable to upload data");
        return 0;
    }
    // Measured against the requested size, so the padding of a texture cannot be written: with 100
    // bytes, offset 96 takes at most 4.
    if (!vekOpenGLRangeFits(p_offset, p_size, m_size)) {
        VEK_LOG_WARN("Storage subdata range (offset:%zu size:%zu) is out of storage buffer range (size:%zu). Unable "
                     "to update storage buffer data",
                     p_offset, p_size, m_size);
        return 0;
    }
    if (p_size == 0) {
        return 1;
    }
    if (p_data == nullptr) {
        VEK_LOG_WARN("Storage subdata pointer is NULL. Unable to update storage buffer data");
        return 0;
    }
    if (m_textureBacked) {
        // The offset is in bytes, hence the cast from the word array. Even a 4-byte change sends
        // the whole texture again.
        std::memcpy(reinterpret_cast<uint8_t*>(m_textureData.getData()) + p_offset, p_data, p_size);
        return uploadTextureStorage();
    }
    glBindBuffer(m_target, m_glBuffer);
    glBufferSubData(m_target, static_cast<GLintptr>(p_offset), static_cast<GLsizeiptr>(p_size), p_data);
    const GLenum error = vekOpenGLError();
    if (error != GL_NO_ERROR) {
        VEK_LOG_WARN("glBufferSubData failed for storage buffer with OpenGL error:0x%x", error);
        return 0;
    }
    return 1;
}

}  // namespace vek
