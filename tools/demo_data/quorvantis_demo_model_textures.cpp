#include "tools/demo_data/quorvantis_demo_model_textures.h"

#include <algorithm>
#include <cmath>

#include "tools/demo_data/quorvantis_demo_random.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"

namespace quorvantis::demo {

namespace {

constexpr int kSide = int(kModelTextureSide);
// Plates of the panel patterns, in pixels.
constexpr int kPlate = 32;

// The distance from the pixel to the nearest seam of the plate grid.
int seamDistance(int p_x, int p_y)
{
    const int x = p_x % kPlate;
    const int y = p_y % kPlate;
    return std::min(std::min(x, kPlate - 1 - x), std::min(y, kPlate - 1 - y));
}

// Plates: a dark seam, a lit upper edge and a shaded lower one.
float panelShade(int p_x, int p_y)
{
    if (seamDistance(p_x, p_y) == 0) {
        return 0.5f;
    }
    const int y = p_y % kPlate;
    if (y == 1) {
        return 1.2f;
    }
    if (y == kPlate - 2) {
        return 0.75f;
    }
    return 1.0f;
}

// Plates with a round rivet, lit on its upper half, near each corner.
float rivetShade(int p_x, int p_y)
{
    const float x = float(p_x % kPlate) + 0.5f;
    const float y = float(p_y % kPlate) + 0.5f;
    for (const float cy : {5.0f, float(kPlate) - 5.0f}) {
        for (const float cx : {5.0f, float(kPlate) - 5.0f}) {
            const float dx = x - cx;
            const float dy = y - cy;
            if (dx * dx + dy * dy <= 5.0f) {
                return dy < 0.0f ? 1.25f : 0.8f;
            }
        }
    }
    return panelShade(p_x, p_y);
}

// Rows of scales: each row's half-discs shifted by half a scale, lighter
// towards their round edge, with a dark rim.
float scaleShade(int p_x, int p_y)
{
    constexpr float kScale = 16.0f;
    const float fx = float(p_x) + 0.5f;
    const float fy = float(p_y) + 0.5f;
    // The lowest row whose scale covers the pixel wins (it lies on top).
    for (int row = int(fy / (kScale / 2.0f)) + 1; row >= 0; --row) {
        const float shift = (row % 2) * kScale / 2.0f;
        const float cx = std::floor((fx - shift) / kScale) * kScale + shift + kScale / 2.0f;
        const float cy = float(row) * kScale / 2.0f;
        const float dx = fx - cx;
        const float dy = fy - cy;
        const float d = std::sqrt(dx * dx + dy * dy) / (kScale / 2.0f);
        if (dy >= 0.0f && d <= 1.0f) {
            return d > 0.85f ? 0.55f : 0.8f + 0.35f * d;
        }
    }
    return 0.7f;
}

// Value noise on a wrapping lattice of p_cells cells.
float latticeNoise(const float* p_lattice, int p_cells, float p_x, float p_y)
{
    const float cell = float(kSide) / float(p_cells);
    const float gx = p_x / cell;
    const float gy = p_y / cell;
    const int x0 = int(gx);
    const int y0 = int(gy);
    const float tx = gx - float(x0);
    const float ty = gy - float(y0);
    const float sx = tx * tx * (3.0f - 2.0f * tx);
    const float sy = ty * ty * (3.0f - 2.0f * ty);
    const auto at = [&](int p_i, int p_j) { return p_lattice[(p_j % p_cells) * p_cells + (p_i % p_cells)]; };
    const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

// Diagonal bands, a light and a dark one in turn, with soft edges.
float stripeShade(int p_x, int p_y)
{
    const float t = float((p_x + p_y) % (kSide / 2)) / float(kSide / 2);
    const float band = 0.5f + 0.5f * std::sin(t * 6.2831855f);
    return 0.65f + 0.5f * band;
}

uint8_t channel(float p_value)
{
    return uint8_t(std::clamp(p_value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

TexturePattern patternFor(float p_metallic, float p_roughness)
{
    if (p_metallic >= 0.75f) {
        return TexturePattern::Panels;
    }
    if (p_metallic >= 0.55f) {
        return TexturePattern::Rivets;
    }
    if (p_roughness < 0.3f) {
        return TexturePattern::Stripes;
    }
    if (p_metallic >= 0.3f) {
        return TexturePattern::Scales;
    }
    return TexturePattern::Noise;
}

vek::IImageTexture2D* createPatternTexture(const std::string& p_name, TexturePattern p_pattern, const Rgb& p_color)
{
    vek::IImageTexture2D* texture = vek_createObject<vek::IImageTexture2D>();
    if (texture == nullptr) {
        return nullptr;
    }
    texture->setName(vek::String(p_name.c_str()));
    texture->initImageData(kModelTextureSide, kModelTextureSide, vek::VEK_PIXEL_FORMAT_RGBA_32,
                           vek::PixelFormatEnum(0), 0);
    vek::IImage* image = texture->getImage();
    if (image == nullptr || image->getData() == nullptr || image->getWidth() != kModelTextureSide ||
        image->getHeight() != kModelTextureSide) {
        texture->release();
        return nullptr;
    }
    // Two octaves of noise for the mottling, seeded by the name so that
    // every material's grain is its own.
    uint32_t seed = 2166136261u;
    for (const char c : p_name) {
        seed = (seed ^ uint8_t(c)) * 16777619u;
    }
    Random random(seed);
    float coarse[16];
    float fine[64];
    for (float& value : coarse) {
        value = random.next();
    }
    for (float& value : fine) {
        value = random.next();
    }
    uint8_t* pixels = static_cast<uint8_t*>(const_cast<void*>(image->getData()));
    const size_t pitch = image->getPitch();
    for (int y = 0; y < kSide; ++y) {
        uint8_t* row = pixels + size_t(y) * pitch;
        for (int x = 0; x < kSide; ++x) {
            const float grain = 0.92f + 0.16f * latticeNoise(fine, 8, float(x), float(y));
            float shade = 1.0f;
            switch (p_pattern) {
            case TexturePattern::Panels:
                shade = panelShade(x, y) * grain;
                break;
            case TexturePattern::Rivets:
                shade = rivetShade(x, y) * grain;
                break;
            case TexturePattern::Scales:
                shade = scaleShade(x, y);
                break;
            case TexturePattern::Stripes:
                shade = stripeShade(x, y);
                break;
            case TexturePattern::Noise:
            case TexturePattern::Automatic:
                shade = 0.6f + 0.6f * latticeNoise(coarse, 4, float(x), float(y)) * grain;
                break;
            }
            row[4 * x + 0] = channel(p_color.r * shade);
            row[4 * x + 1] = channel(p_color.g * shade);
            row[4 * x + 2] = channel(p_color.b * shade);
            row[4 * x + 3] = 255;
        }
    }
    return texture;
}

}  // namespace quorvantis::demo
