// The OpenGL device's storage buffer: a GL shader storage buffer, or, on a
// device whose storage-buffer mode is not 0, an RGBA32UI texture with a host
// copy of all its texels. Texture-backed layout: texel i holds bytes 16i to
// 16i + 15 as four 32-bit words (word 0 in red) and lies at column
// i mod width, row i div width; everything after the data is zero.
#ifndef VEK_LIB_OPENGL_BUFFERS_VEK_OPENGL_STORAGE_BUFFER_H
#define VEK_LIB_OPENGL_BUFFERS_VEK_OPENGL_STORAGE_BUFFER_H

#include "vek_common/containers/vek_array.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/rendering/vek_w_device_storage_buffer.h"
#include "vek_lib_openGL/loader/vek_opengl_functions.h"

#include <cstddef>
#include <cstdint>

namespace vek {

// The texture size of texture-backed storage of p_size bytes for a maximum
// texture size p_maxTextureSize: false when it is 0 bytes or too large.
bool_t vek_openGLStorageTextureSize(size_t p_size, int32_t p_maxTextureSize, uint32_t& p_width, uint32_t& p_height);

// The words of texture-backed storage of p_width x p_height texels holding
// p_size bytes of p_data (null: zeros).
void vek_openGLFillStorageTexels(Array<uint32_t>& p_texels, uint32_t p_width, uint32_t p_height, size_t p_size,
                                 const void* p_data);

class OpenGLStorageBuffer : public WDeviceStorageBuffer {
public:
    OpenGLStorageBuffer();
    // releaseDeviceResource first.
    ~OpenGLStorageBuffer() override;
    OpenGLStorageBuffer(const OpenGLStorageBuffer&) = delete;
    OpenGLStorageBuffer& operator=(const OpenGLStorageBuffer&) = delete;

    VEK_CLASS_IDENTITY

    // Deletes the GL buffer and texture and empties the host copy (its
    // storage stays for reuse).
    virtual void releaseDeviceResource();
    virtual bool_t uploadData(size_t p_offset, size_t p_size, const void* p_data);

    // Texture-backed storage of p_size bytes from p_data (null: zeros).
    bool_t createTextureStorage(size_t p_size, const void* p_data);
    // The whole texture specified again from the host copy.
    bool_t uploadTextureStorage();

    GLuint m_glBuffer;
    GLuint m_glTexture;
    GLenum m_target;
    size_t m_size;
    uint32_t m_textureWidth;
    uint32_t m_textureHeight;
    bool_t m_textureBacked;
    Array<uint32_t> m_textureData;
};

}  // namespace vek

#endif
