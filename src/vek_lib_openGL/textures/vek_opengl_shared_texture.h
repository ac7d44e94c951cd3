// The OpenGL form of a shared texture: two opaque values that it only keeps.
// The device imports none and reads none back.
#ifndef VEK_LIB_OPENGL_TEXTURES_VEK_OPENGL_SHARED_TEXTURE_H
#define VEK_LIB_OPENGL_TEXTURES_VEK_OPENGL_SHARED_TEXTURE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/picture/vek_w_shared_texture.h"

#include <cstdint>

namespace vek {

class OpenGLSharedTexture : public WSharedTexture {
public:
    OpenGLSharedTexture();
    ~OpenGLSharedTexture() override;
    OpenGLSharedTexture(const OpenGLSharedTexture&) = delete;
    OpenGLSharedTexture& operator=(const OpenGLSharedTexture&) = delete;

    VEK_CLASS_IDENTITY

    bool_t acquireAccess(bool_t p_write) override;
    void releaseAccess() override;
    uint64_t getNativeHandle() const override;
    void setNativeHandle(uint64_t p_handle) override;
    const void* getNativeDescriptor() const override;
    void setNativeDescriptor(const void* p_descriptor) override;
    // Null, with the reason logged.
    IImage* copyToSystemMemory(IImage* p_image) const override;
    // OpenGL (device type 1), version 4.2.
    int32_t getGraphicsApi(int32_t* p_major, int32_t* p_minor) override;

    uint64_t m_nativeHandle;
    const void* m_nativeDescriptor;
};

}  // namespace vek

#endif
