#include "game/level/quorvantis_gld_format.h"
#include "game/level/quorvantis_gld_level_build.h"

#include "vek_common/picture/vek_i_image.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kLightVolumeHeight = 2 * GLD_GRID_SIDE;
// Byte positions of a BGRA texel.
constexpr uint32_t kBlue = 0, kGreen = 1, kRed = 2;

// The value held to 0 .. 1, times 255, rounded half away from zero (a NaN
// gives 0). The fraction left after truncation is exact, so the halves
// round as std::lround rounds them.
uint8_t channelByte(float p_value)
{
    const float scaled = std::clamp(p_value, 0.0f, 1.0f) * 255.0f;
    if (!(scaled >= 0.0f)) {
        return 0;
    }
    const int32_t whole = int32_t(scaled);
    return uint8_t(whole + (scaled - float(whole) >= 0.5f ? 1 : 0));
}

// The light byte of a block: its light less the linked light, rounded half
// away from zero, biased by 128 and held to 0 .. 255.
uint8_t lightByte(const GLDMapBlock& p_block)
{
    const double level = double(p_block.light) - double(p_block.linkedLight);
    if (level >= 126.5) {
        return 255;
    }
    if (level <= -128.5) {
        return 0;
    }
    if (!(level == level)) {
        return 128;
    }
    // The fraction left after truncation is exact.
    int32_t whole = int32_t(level);
    const double fraction = level - double(whole);
    whole += fraction >= 0.5 ? 1 : (fraction <= -0.5 ? -1 : 0);
    return uint8_t(whole + 128);
}

}  // namespace

void gldCreateLightVolume(GLDLevel& p_level)
{
    p_level.m_lightVolumeTexture = vek_createObject<vek::IImageTexture2D>();
    GLD_IMPORT_ASSERT_TEXT(p_level.m_lightVolumeTexture != NULL, "m_lightVolumeTexture != NULL");
    p_level.m_lightVolumeTexture->setName(vek::String("LightVolumeTexture"));
    p_level.m_lightVolumeTexture->initImageData(GLD_GRID_SIDE, kLightVolumeHeight, vek::VEK_PIXEL_FORMAT_BGRA_32,
                                                vek::PixelFormatEnum(0), 0);
    p_level.m_lightVolumeTexture->clearImage(vek::ColorRGBA<float>(0.0f, 0.0f, 0.0f, 1.0f));
    p_level.refreshLightVolume();
}

void GLDLevel::refreshLightVolume()
{
    const vek::IImage* image = m_lightVolumeTexture != nullptr ? m_lightVolumeTexture->getImage() : nullptr;
    if (image == nullptr || image->getData() == nullptr || image->getWidth() < GLD_GRID_SIDE ||
        image->getHeight() < kLightVolumeHeight) {
        m_dynamicLightChanged = 0;
        return;
    }
    uint8_t* pixels = static_cast<uint8_t*>(const_cast<void*>(image->getData()));
    const size_t pitch = image->getPitch();
    vek::Vector3<float>* colors =
        m_dynamicLightChanged != 0 && m_dynamicLight.getSize() >= GLD_GRID_CELLS ? m_dynamicLight.getData() : nullptr;
    // The level's arrays in locals: the texel writes could alias members.
    const uint16_t* grid = m_grid;
    const GLDMapBlock* blocks = m_blocks.getData();
    const size_t blockCount = m_blocks.getSize();
    bool written = false;
    for (uint32_t row = 0; row < GLD_GRID_SIDE; ++row) {
        uint8_t* colorRow = pixels + size_t(row) * pitch;
        uint8_t* dataRow = pixels + size_t(GLD_GRID_SIDE + row) * pitch;
        for (uint32_t column = 0; column < GLD_GRID_SIDE; ++column) {
            const uint32_t cell = row * GLD_GRID_SIDE + column;
            uint8_t texel[4] = {0, 0, 0, 255};
            if (colors != nullptr) {
                vek::Vector3<float>& color = colors[cell];
                texel[kRed] = channelByte(color.x);
                texel[kGreen] = channelByte(color.y);
                texel[kBlue] = channelByte(color.z);
                color = vek::Vector3<float>(0.0f, 0.0f, 0.0f);
            }
            uint8_t* stored = colorRow + 4 * column;
            if (std::memcmp(stored, texel, 4) != 0) {
                std::memcpy(stored, texel, 4);
                written = true;
            }
            // A cell whose grid entry names no block keeps its data texel.
            const uint32_t index = grid != nullptr ? grid[cell] : uint32_t(blockCount);
            if (index >= blockCount) {
                continue;
            }
            const GLDMapBlock& block = blocks[index];
            uint8_t* data = dataRow + 4 * column;
            const uint8_t green = block.lightFlag != 0 ? 255 : 0;
            const uint8_t red = lightByte(block);
            if (data[kGreen] != green || data[kRed] != red) {
                data[kGreen] = green;
                data[kRed] = red;
                written = true;
            }
        }
    }
    if (written) {
        m_lightVolumeTexture->setChanged(1);
    }
    m_dynamicLightChanged = 0;
}
