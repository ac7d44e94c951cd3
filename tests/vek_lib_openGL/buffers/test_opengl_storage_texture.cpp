// Storage held in an RGBA32UI texture: its size for a data size and a
// maximum texture size, the texels read back from GL (16 bytes a texel,
// zero after the data) and updates that specify the whole texture again.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_lib_openGL/buffers/vek_opengl_storage_buffer.h"
#include "vek_lib_openGL/device/vek_test_opengl_device.h"

namespace test_opengl_storage_texture {

using namespace vek;
using vek_test::LogCapture;

// Checks storage kept in a texture first as plain arithmetic and then on a live GL device. The
// first test works out texture sizes from byte counts and fills one texel in memory. The second
// takes one buffer through creation, read-back, a partial update, a refused update and release.
// Beside it runs a plain vector of words that gets the same changes, so each read-back is compared
// with the whole expected content and not just with the changed part.
TEST(OpenGLStorageTexture, TheTextureHoldsFourWordsATexelRowAfterRow)
{
    struct Case {
        size_t m_size;
        int32_t m_maximum;
        bool m_fits;
        uint32_t m_width;
        uint32_t m_height;
    };
    // A texel is 16 bytes, rounded up: 17 bytes need 2 texels. Five texels at a maximum of 3 make
    // a row of 3 and a second, partly used row. At a maximum of 2 they would need 3 rows, so they
    // are refused. A maximum of 0 refuses nothing here.
    const Case cases[] = {
        {48, 1024, true, 3, 1},
        {1, 1024, true, 1, 1},
        {17, 0, true, 2, 1},
        {16 * 5, 3, true, 3, 2},
        {16 * 5, 2, false, 0, 0},
        {16 * 1024 * 1024, 1024, true, 1024, 1024},
        {16 * 1024 * 1024 + 16, 1024, false, 0, 0},
        {0, 1024, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_size);
        LogCapture capture;
        uint32_t width = 0;
        uint32_t height = 0;
        EXPECT_EQ(c.m_fits, vek_openGLStorageTextureSize(c.m_size, c.m_maximum, width, height) != 0);
        if (c.m_fits) {
            EXPECT_EQ(c.m_width, width);
            EXPECT_EQ(c.m_height, height);
        } else if (c.m_size != 0) {
            // A size of 0 is refused too, but its log is left unchecked.
            ASSERT_EQ(1u, vek_test::loggedLines().size());
            EXPECT_EQ("Texture-backed storage buffer is too large for max texture size:" + std::to_string(c.m_maximum),
                      vek_test::loggedLines()[0].m_message);
        }
    }
    // One byte: a 1 x 1 texel, the 15 bytes after it zero.
    Array<uint32_t> texels;
    const uint8_t one = 0xAB;
    vek_openGLFillStorageTexels(texels, 1, 1, 1, &one);
    ASSERT_EQ(4u, texels.getSize());
    EXPECT_EQ(0xABu, texels.m_data[0]);
    EXPECT_EQ(0u, texels.m_data[1] | texels.m_data[2] | texels.m_data[3]);
}

class OpenGLStorageTextureOnGL : public vek_test::OpenGLDeviceTest {};

TEST_F(OpenGLStorageTextureOnGL, TheTexelsReachGLAndUpdatesReplaceThem)
{
    std::vector<uint32_t> words(12);
    for (uint32_t i = 0; i < 12; ++i) {
        // The index sits in the top and the bottom byte, so word 11 is 0x0B00000B and a lost or
        // shifted byte shows.
        words[i] = 0x01000000u * i + i;
    }
    OpenGLStorageBuffer* buffer = new OpenGLStorageBuffer();
    buffer->setGraphicsDevice(m_device);
    // 47 bytes round up to 3 texels, while the source holds a nonzero 48th byte that must not
    // reach the texture.
    ASSERT_EQ(1, buffer->createTextureStorage(47, words.data()));
    EXPECT_EQ(1, buffer->m_textureBacked);
    EXPECT_EQ(3u, buffer->m_textureWidth);
    EXPECT_EQ(1u, buffer->m_textureHeight);
    EXPECT_EQ(47u, buffer->m_size);
    auto readBack = [&]() {
        // The filler differs from zero, so a read that wrote nothing cannot pass for zeroed
        // padding.
        std::vector<uint32_t> texels(12, 0xDEADBEEF);
        glBindTexture(GL_TEXTURE_2D, buffer->m_glTexture);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        // Integer textures must be read with an integer format; GL_RGBA would be a GL error.
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA_INTEGER, GL_UNSIGNED_INT, texels.data());
        return texels;
    };
    std::vector<uint32_t> expected = words;
    expected[11] &= 0x00FFFFFFu;  // the 48th byte lies after the data
    EXPECT_EQ(expected, readBack());
    const uint32_t patch = 0xCAFEF00Du;
    // Byte offset 20 is word 5, the second word of the second texel.
    ASSERT_EQ(1, buffer->uploadData(20, 4, &patch));
    expected[5] = patch;
    EXPECT_EQ(expected, readBack());
    {
        LogCapture capture;
        // 44 + 4 = 48 passes the data size of 47, although the texture itself has room for 48
        // bytes.
        EXPECT_EQ(0, buffer->uploadData(44, 4, &patch));
        EXPECT_EQ("Storage subdata range (offset:44 size:4) is out of storage buffer range (size:47). Unable to "
                  "update storage buffer data",
                  vek_test::loggedLines().at(0).m_message);
    }
    buffer->releaseDeviceResource();
    EXPECT_EQ(0u, buffer->m_glTexture);
    EXPECT_EQ(0, buffer->m_textureBacked);
    EXPECT_EQ(0u, buffer->m_textureData.getSize());
    // With the texture and its data gone there is nothing to upload, so the call reports failure.
    EXPECT_EQ(0, buffer->uploadTextureStorage());
    buffer->release();
}

}  // namespace test_opengl_storage_texture
