/*
 * Keeps a native handle and a private copy of a caller's external-memory description, and hands
 * them back on request. The description brings user data with retain and release callbacks:
 * setting a description retains the new user data and releases the old, and the destructor
 * releases what is still held. The handle is a plain number, stored apart from the description and
 * not closed here.
 */
#include "vek_lib_vulkan/textures/vek_vulkan_shared_texture.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_lib_vulkan.h"

namespace vek {

namespace {

// An empty description: every field zero, the size that of the structure.
VulkanSharedTextureMemory sharedTextureEmptyMemory()
{
    VulkanSharedTextureMemory memory = {};
    memory.m_size = sizeof(VulkanSharedTextureMemory);
    return memory;
}

}  // namespace

// setNativeDescriptor compares a caller's m_size with this size, so a changed layout changes what
// callers must pass: 4 + 4 + 5 * 8 = 48 with 8-byte pointers.
static_assert(sizeof(VulkanSharedTextureMemory) == 48, "the shared description is 48 bytes");

VulkanSharedTexture::VulkanSharedTexture()
    : WSharedTexture(), m_nativeHandle(0), m_externalMemory(sharedTextureEmptyMemory())
{
    WSharedTexture::initObjectInterface();
}

VulkanSharedTexture::~VulkanSharedTexture()
{
    if (m_externalMemory.m_userData != nullptr && m_externalMemory.m_release != nullptr) {
        m_externalMemory.m_release(m_externalMemory.m_userData);
    }
    m_nativeHandle = 0;
    m_externalMemory = sharedTextureEmptyMemory();
}

VEK_DEFINE_CLASS_IDENTITY(VulkanSharedTexture, WSharedTexture, VEK_VULKAN_SHARED_TEXTURE_CLASS_GUID)

bool_t VulkanSharedTexture::acquireAccess(bool_t)
{
    return 0;
}

void VulkanSharedTexture::releaseAccess()
{
}

uint64_t VulkanSharedTexture::getNativeHandle() const
{
    return m_nativeHandle;
}

void VulkanSharedTexture::setNativeHandle(uint64_t p_handle)
{
    m_nativeHandle = p_handle;
}

const void* VulkanSharedTexture::getNativeDescriptor() const
{
    // The pointer leads into this object, so what it shows changes with the next
    // setNativeDescriptor and ends with the object.
    return m_externalMemory.m_handle1 != 0 ? &m_externalMemory : nullptr;
}

void VulkanSharedTexture::setNativeDescriptor(const void* p_descriptor)
{
    VulkanSharedTextureMemory memory = sharedTextureEmptyMemory();
    const VulkanSharedTextureMemory* given = static_cast<const VulkanSharedTextureMemory*>(p_descriptor);
    if (given != nullptr && given->m_size >= sizeof(VulkanSharedTextureMemory)) {
        // Copying by field keeps m_size at 48 even when the caller's structure is larger.
        memory.m_handle0 = given->m_handle0;
        memory.m_handle1 = given->m_handle1;
        memory.m_userData = given->m_userData;
        memory.m_retain = given->m_retain;
        memory.m_release = given->m_release;
        if (memory.m_userData != nullptr && memory.m_retain != nullptr) {
            memory.m_retain(memory.m_userData);
        }
    }
    // With the same user data set again at a count of 1, the count goes 1, 2, 1 and never touches
    // 0.
    if (m_externalMemory.m_userData != nullptr && m_externalMemory.m_release != nullptr) {
        m_externalMemory.m_release(m_externalMemory.m_userData);
    }
    m_externalMemory = memory;
}

IImage* VulkanSharedTexture::copyToSystemMemory(IImage*) const
{
    VEK_LOG_WARN("Vulkan shared texture readback is not implemented");
    return nullptr;
}

int32_t VulkanSharedTexture::getGraphicsApi(int32_t* p_major, int32_t* p_minor)
{
    if (p_major != nullptr) {
        *p_major = 1;
    }
    if (p_minor != nullptr) {
        *p_minor = 0;
    }
    return 3;
}

}  // namespace vek
