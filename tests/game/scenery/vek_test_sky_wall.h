// Wall textures for the sky tests: an RGBA_32 texture in memory filled from
// a pixel function (R, G, B, A in the bytes of a 32-bit value, R highest).
#ifndef VEK_TEST_SKY_WALL_H
#define VEK_TEST_SKY_WALL_H

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "vek_common/graphics/vek_pixel_format.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"

namespace vek_test {

// Releases the texture at the end of the scope.
class SkyTextureHolder {
public:
    explicit SkyTextureHolder(vek::IImageTexture2D* p_texture = nullptr) : m_texture(p_texture) {}
    ~SkyTextureHolder() { reset(nullptr); }
    SkyTextureHolder(const SkyTextureHolder&) = delete;
    SkyTextureHolder& operator=(const SkyTextureHolder&) = delete;

    void reset(vek::IImageTexture2D* p_texture)
    {
        if (m_texture != nullptr) {
            m_texture->release();
        }
        m_texture = p_texture;
    }
    vek::IImageTexture2D* get() const { return m_texture; }
    vek::IImageTexture2D& operator*() const { return *m_texture; }
    const uint8_t* pixel(uint32_t p_x, uint32_t p_y) const
    {
        const vek::IImage* image = m_texture->getImage();
        return static_cast<const uint8_t*>(image->getData()) + size_t(p_y) * image->getPitch() + size_t(p_x) * 4;
    }

private:
    vek::IImageTexture2D* m_texture;
};

inline vek::IImageTexture2D* makeSkyWall(uint32_t p_width, uint32_t p_height,
                                         const std::function<uint32_t(uint32_t, uint32_t)>& p_rgba)
{
    vek::IImageTexture2D* texture = vek_createObject<vek::IImageTexture2D>();
    EXPECT_NE(texture, nullptr);
    texture->initImageData(p_width, p_height, vek::VEK_PIXEL_FORMAT_RGBA_32, vek::PixelFormatEnum(0), 0);
    vek::IImage* image = texture->getImage();
    EXPECT_NE(image, nullptr);
    uint8_t* pixels = static_cast<uint8_t*>(const_cast<void*>(image->getData()));
    for (uint32_t y = 0; y < p_height; ++y) {
        for (uint32_t x = 0; x < p_width; ++x) {
            const uint32_t rgba = p_rgba(x, y);
            uint8_t* texel = pixels + size_t(y) * image->getPitch() + size_t(x) * 4;
            texel[0] = uint8_t(rgba >> 24);
            texel[1] = uint8_t(rgba >> 16);
            texel[2] = uint8_t(rgba >> 8);
            texel[3] = uint8_t(rgba);
        }
    }
    return texture;
}

// A wall with a different colour in most texels.
inline uint32_t skyPatternTexel(uint32_t p_x, uint32_t p_y)
{
    return ((p_x * 37u + p_y * 11u) & 255u) << 24 | ((p_x * 5u + p_y * 23u) & 255u) << 16 |
           (((p_x ^ p_y) * 3u) & 255u) << 8 | 0xFFu;
}

}  // namespace vek_test

#endif
