// The Vulkan form of a texture shared through a native handle and an
// external-memory description. The device makes no device texture from it;
// the class only keeps what it is given.
#ifndef VEK_LIB_VULKAN_TEXTURES_VEK_VULKAN_SHARED_TEXTURE_H
#define VEK_LIB_VULKAN_TEXTURES_VEK_VULKAN_SHARED_TEXTURE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/picture/vek_w_shared_texture.h"

#include <cstdint>

namespace vek {

// The external-memory description a sharing party passes in. m_size must be
// at least the structure's size (48); m_handle1 non-zero means that a
// description is present. retain and release are called with m_userData.
struct VulkanSharedTextureMemory {
    uint32_t m_size;
    uint32_t m_unused;
    uint64_t m_handle0;
    uint64_t m_handle1;
    void* m_userData;
    void (*m_retain)(void*);
    void (*m_release)(void*);
};

class VulkanSharedTexture : public WSharedTexture {
public:
    VulkanSharedTexture();
    // Releases the stored user data.
    ~VulkanSharedTexture() override;
    VulkanSharedTexture(const VulkanSharedTexture&) = delete;
    VulkanSharedTexture& operator=(const VulkanSharedTexture&) = delete;

    VEK_CLASS_IDENTITY

    bool_t acquireAccess(bool_t p_write) override;
    void releaseAccess() override;
    uint64_t getNativeHandle() const override;
    void setNativeHandle(uint64_t p_handle) override;
    // &m_externalMemory when a description is present, else null.
    const void* getNativeDescriptor() const override;
    // Takes a VulkanSharedTextureMemory (null or too small: none); the new
    // user data is retained before the old one is released.
    void setNativeDescriptor(const void* p_descriptor) override;
    IImage* copyToSystemMemory(IImage* p_image) const override;
    // Vulkan (device type 3), version 1.0.
    int32_t getGraphicsApi(int32_t* p_major, int32_t* p_minor) override;

    uint64_t m_nativeHandle;
    VulkanSharedTextureMemory m_externalMemory;
};

}  // namespace vek

#endif
