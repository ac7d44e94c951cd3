// The Vulkan shared texture over the picture module's plain one: the native
// handle, the external-memory description with its retain and release
// calls, the refused read-back and the API answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_lib_vulkan/textures/vek_test_vulkan_textures.h"
#include "vek_lib_vulkan/textures/vek_vulkan_shared_texture.h"
#include "vek_picture/image/vek_test_picture_setup.h"

namespace test_vulkan_shared_texture {

using namespace vek;
using namespace vek_test;

// "retain 1", "release 2", ... in call order; the user data is an int.
std::vector<std::string>& sharedMemoryCalls()
{
    static std::vector<std::string> s_calls;
    return s_calls;
}

void retainSharedMemory(void* p_userData)
{
    // The user data points to the number that tells the descriptions apart, so that int must still
    // exist when the texture is released.
    sharedMemoryCalls().push_back("retain " + std::to_string(*static_cast<int*>(p_userData)));
}

void releaseSharedMemory(void* p_userData)
{
    sharedMemoryCalls().push_back("release " + std::to_string(*static_cast<int*>(p_userData)));
}

// Builds a description with both callbacks set. p_size is written as given, whether or not it is
// the structure's real size, so that rows can present a larger or a smaller one.
VulkanSharedTextureMemory sharedMemory(uint32_t p_size, uint64_t p_handle1, int* p_userData)
{
    VulkanSharedTextureMemory memory = {};
    memory.m_size = p_size;
    // Not zero on purpose: the stored copy must hold 0 here, which shows that the field is not
    // taken over.
    memory.m_unused = 9;
    memory.m_handle0 = 0x1111;
    memory.m_handle1 = p_handle1;
    memory.m_userData = p_userData;
    memory.m_retain = &retainSharedMemory;
    memory.m_release = &releaseSharedMemory;
    return memory;
}

// An empty description still carries its size of 48 while all other fields are zero, and the
// getter answers null instead of pointing to it.
void expectEmptyDescription(const VulkanSharedTexture& p_texture)
{
    EXPECT_EQ(48u, p_texture.m_externalMemory.m_size);
    EXPECT_EQ(0u, p_texture.m_externalMemory.m_unused);
    EXPECT_EQ(0u, p_texture.m_externalMemory.m_handle0);
    EXPECT_EQ(0u, p_texture.m_externalMemory.m_handle1);
    EXPECT_EQ(nullptr, p_texture.m_externalMemory.m_userData);
    EXPECT_EQ(nullptr, p_texture.m_externalMemory.m_retain);
    EXPECT_EQ(nullptr, p_texture.m_externalMemory.m_release);
    EXPECT_EQ(nullptr, p_texture.getNativeDescriptor());
}

// What the class answers is in the module's identity table; it is no image
// texture of the device.
TEST(VulkanSharedTexture, DefaultsAndDeviceAnswers)
{
    // Declared first, so it is destroyed at the end of the test, after the texture has been
    // released.
    PictureSetup setup;
    VulkanSharedTexture* texture = new VulkanSharedTexture();
    EXPECT_FALSE(texture->findClassGUID(VEK_VULKAN_IMAGE_TEXTURE_2D_CLASS_GUID));

    // The three values live in the plain texture.
    texture->getSharedTextureReserved()->setWidth(64);
    // Written through the plain texture and read back through the shared one, which shows that the
    // two do not keep separate values.
    texture->getSharedTextureReserved()->setFormat(616);
    EXPECT_EQ(64u, texture->getWidth());
    EXPECT_EQ(616u, texture->getFormat());

    EXPECT_EQ(0u, texture->getNativeHandle());
    expectEmptyDescription(*texture);
    // The value needs 40 bits, so a handle cut to 32 bits would be noticed.
    texture->setNativeHandle(0xABCDEF0123ull);
    EXPECT_EQ(0xABCDEF0123ull, texture->getNativeHandle());
    EXPECT_EQ(0, texture->acquireAccess(1));
    texture->releaseAccess();
    // Starting at -1 makes the expected minor version 0 distinguishable from a value that was
    // never written.
    int32_t major = -1;
    int32_t minor = -1;
    EXPECT_EQ(3, texture->getGraphicsApi(&major, &minor));
    EXPECT_EQ(1, major);
    EXPECT_EQ(0, minor);

    EXPECT_EQ(nullptr, texture->copyToSystemMemory(nullptr));
    // The call must answer null and log exactly one line under its own signature.
    EXPECT_EQ(1u, countModuleLines(
                      setup.logText(), "lib_vulkan",
                      "virtual vek::IImage* vek::VulkanSharedTexture::copyToSystemMemory(vek::IImage*) const",
                      "Vulkan shared texture readback is not implemented"))
        << setup.logText();
    texture->release();
}

// Each row sets one description after a first one with user data 1.
TEST(VulkanSharedTexture, DescriptionRetainsTheNewAndReleasesTheOld)
{
    PictureSetup setup;
    // m_kept tells whether the getter hands the second description out. m_calls is the whole
    // sequence for the row, including what the destructor adds.
    struct Case {
        const char* m_name;
        bool m_null;
        uint32_t m_size;
        uint64_t m_handle1;
        bool m_kept;
        std::vector<std::string> m_calls;
    };
    // The new description is retained before the old one is released, so memory named by both
    // would never be without an owner in between. A size of 64 is accepted like 48. Without a
    // second handle the description is still retained and later released. One that is too small,
    // or null, is never retained, but the first is released all the same and the destructor has
    // nothing left to do.
    const std::vector<Case> cases = {
        {"replaced", false, 48, 7, true, {"retain 1", "retain 2", "release 1", "release 2"}},
        {"larger size field", false, 64, 7, true, {"retain 1", "retain 2", "release 1", "release 2"}},
        {"without a second handle", false, 48, 0, false, {"retain 1", "retain 2", "release 1", "release 2"}},
        {"too small", false, 32, 7, false, {"retain 1", "release 1"}},
        {"null", true, 48, 7, false, {"retain 1", "release 1"}},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.m_name);
        sharedMemoryCalls().clear();
        // Both numbers outlive the texture, which is released within the same pass of the loop and
        // reads them through its callbacks.
        int first = 1;
        int second = 2;
        VulkanSharedTexture* texture = new VulkanSharedTexture();
        VulkanSharedTextureMemory firstMemory = sharedMemory(48, 5, &first);
        texture->setNativeDescriptor(&firstMemory);
        const VulkanSharedTextureMemory* stored =
            static_cast<const VulkanSharedTextureMemory*>(texture->getNativeDescriptor());
        // The getter returns the texture's own copy, not the address of the structure that was
        // passed in.
        ASSERT_EQ(&texture->m_externalMemory, stored);
        EXPECT_EQ(5u, stored->m_handle1);
        EXPECT_EQ(0u, stored->m_unused);

        VulkanSharedTextureMemory secondMemory = sharedMemory(entry.m_size, entry.m_handle1, &second);
        texture->setNativeDescriptor(entry.m_null ? nullptr : &secondMemory);
        if (entry.m_kept) {
            ASSERT_EQ(&texture->m_externalMemory, texture->getNativeDescriptor());
            // The stored size is 48 even in the row that passed 64, so the caller's value is
            // checked but not kept.
            EXPECT_EQ(48u, texture->m_externalMemory.m_size);
            EXPECT_EQ(0x1111u, texture->m_externalMemory.m_handle0);
            EXPECT_EQ(entry.m_handle1, texture->m_externalMemory.m_handle1);
            EXPECT_EQ(&second, texture->m_externalMemory.m_userData);
        } else if (entry.m_handle1 == 0 && !entry.m_null && entry.m_size >= 48) {
            // With a second handle of 0 the getter answers null, yet the user data is in place:
            // the description is stored and still has to be released.
            EXPECT_EQ(nullptr, texture->getNativeDescriptor());
            EXPECT_EQ(&second, texture->m_externalMemory.m_userData);
        } else {
            expectEmptyDescription(*texture);
        }
        // The destructor releases what is stored, once.
        texture->release();
        // Compared only after the release, as the last call in the first three rows comes from the
        // destructor.
        EXPECT_EQ(entry.m_calls, sharedMemoryCalls());
    }
}

}  // namespace test_vulkan_shared_texture
