/*
 * Stores a native handle and a descriptor pointer and hands them back unchanged, without making
 * any OpenGL call. Access requests are refused, and a copy to system memory gives null.
 */
#include "vek_lib_openGL/textures/vek_opengl_shared_texture.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_lib_opengl.h"

namespace vek {

OpenGLSharedTexture::OpenGLSharedTexture() : WSharedTexture(), m_nativeHandle(0), m_nativeDescriptor(nullptr)
{
    WSharedTexture::initObjectInterface();
}

OpenGLSharedTexture::~OpenGLSharedTexture() = default;

VEK_DEFINE_CLASS_IDENTITY(OpenGLSharedTexture, WSharedTexture, VEK_OPENGL_SHARED_TEXTURE_CLASS_GUID)

bool_t OpenGLSharedTexture::acquireAccess(bool_t)
{
    // Access is refused for reading and writing alike, which leaves releaseAccess nothing to undo.
    return 0;
}

void OpenGLSharedTexture::releaseAccess()
{
}

uint64_t OpenGLSharedTexture::getNativeHandle() const
{
    return m_nativeHandle;
}

void OpenGLSharedTexture::setNativeHandle(uint64_t p_handle)
{
    m_nativeHandle = p_handle;
}

const void* OpenGLSharedTexture::getNativeDescriptor() const
{
    return m_nativeDescriptor;
}

void OpenGLSharedTexture::setNativeDescriptor(const void* p_descriptor)
{
    // Only the pointer is kept and the destructor frees nothing, so the descriptor must outlive
    // its use through this object.
    m_nativeDescriptor = p_descriptor;
}

IImage* OpenGLSharedTexture::copyToSystemMemory(IImage*) const
{
    VEK_LOG_WARN("Native OpenGL shared texture readback is not implemented");
    return nullptr;
}

int32_t OpenGLSharedTexture::getGraphicsApi(int32_t* p_major, int32_t* p_minor)
{
    // Either pointer may be null when the caller does not want that number.
    if (p_major != nullptr) {
        *p_major = 4;
    }
    if (p_minor != nullptr) {
        *p_minor = 2;
    }
    return 1;
}

}  // namespace vek
