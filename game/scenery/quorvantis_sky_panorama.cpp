/*
 * Turns a level's wall texture and one palette row into a finished sky image on the CPU.
 * buildSkyPanorama first copies the wall texture into a scratch image of known layout, then
 * creates the target texture, and paints only once both have passed their checks. Painting runs
 * row by row: values that depend on latitude are worked out once per row, then each pixel gets
 * clouds, wall band and dither in that order. The hash feeds the lattice, the lattice feeds the
 * noise, and the same hash supplies the dither, so equal inputs paint equal pixels.
 */
#include "game/scenery/quorvantis_sky_backdrop.h"

#include "vek_common/graphics/vek_pixel_format.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/picture/vek_picture_enums.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace quorvantis {

const vek::Vector3<float> skyPalettes[kSkyCount][4] = {
    {{0.47f, 0.35f, 0.22f}, {0.19f, 0.18f, 0.17f}, {0.76f, 0.57f, 0.34f}, {0.1f, 0.08f, 0.06f}},
    {{0.7f, 0.64f, 0.53f}, {0.35f, 0.39f, 0.4f}, {0.87f, 0.8f, 0.66f}, {0.22f, 0.2f, 0.17f}},
    {{0.64f, 0.36f, 0.3f}, {0.28f, 0.16f, 0.22f}, {0.89f, 0.56f, 0.45f}, {0.13f, 0.068f, 0.064f}},
    {{0.25f, 0.28f, 0.22f}, {0.09f, 0.125f, 0.13f}, {0.39f, 0.43f, 0.3f}, {0.05f, 0.071f, 0.061f}},
};

// Callers pass unclamped quotients such as (phi + 0.63) / 0.31 and rely on the flat ends here to
// bound their fades. Between the ends 0.25 gives 0.15625 and 0.5 gives 0.5.
float skySmoothstep(float p_t)
{
    if (p_t < 0.0f) {
        return 0.0f;
    }
    if (p_t >= 1.0f) {
        return 1.0f;
    }
    return p_t * p_t * (3.0f - 2.0f * p_t);
}

float skyHash(uint32_t p_h)
{
    uint32_t h = p_h;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    // Only the top 24 bits are kept because a float holds them exactly: the largest result is
    // 16777215 / 16777216. Converting all 32 bits could round up to 1.0 and break the half-open
    // range.
    return float(h >> 8) * (1.0f / 16777216.0f);
}

float skyLattice(int32_t p_i, int32_t p_j, int32_t p_k)
{
    // The casts to unsigned make negative indices and large products wrap modulo 2^32; the same
    // products in signed arithmetic could overflow, which is undefined.
    return skyHash(uint32_t(p_i) * 0x8DA6B343u + uint32_t(p_j) * 0xD8163841u + uint32_t(p_k) * 0xCB1AB31Fu);
}

namespace {

float skyMix(float p_a, float p_b, float p_w)
{
    return p_a + (p_b - p_a) * p_w;
}

vek::Vector3<float> skyMix(const vek::Vector3<float>& p_a, const vek::Vector3<float>& p_b, float p_w)
{
    return vek::Vector3<float>(skyMix(p_a.x, p_b.x, p_w), skyMix(p_a.y, p_b.y, p_w), skyMix(p_a.z, p_b.z, p_w));
}

constexpr float kSkyPi = 3.14159265358979323846f;
constexpr float kSkySeamWidth = 0.055f;
constexpr float kSkySeamEnd = 0.945f;

// The scratch copy of the wall texture in RGBA_32, sampled bilinearly.
class SkyWallBand {
public:
    // Keeps a bare pointer into the image's pixels and owns nothing, so the image must outlive the
    // band. The width and height must be at least 1, or the subtractions in sample wrap round.
    explicit SkyWallBand(const vek::IImage* p_image)
        : m_pixels(static_cast<const uint8_t*>(p_image->getData())),
          m_pitch(p_image->getPitch()),
          m_width(p_image->getWidth()),
          m_height(p_image->getHeight())
    {
    }

    // Column p_u * (W - 1), row p_v * (H - 1).
    vek::Vector3<float> sample(float p_u, float p_v) const
    {
        const float sx = p_u * float(m_width - 1);
        const float sy = p_v * float(m_height - 1);
        // The lower clamp comes before the cast because converting a negative float to unsigned is
        // undefined. In a texture 128 wide, u = 0.5 gives sx = 63.5, so columns 63 and 64 are
        // mixed half and half; at u = 1 both columns are 127.
        const uint32_t x0 = std::min(uint32_t(std::max(0.0f, std::floor(sx))), m_width - 1);
        const uint32_t y0 = std::min(uint32_t(std::max(0.0f, std::floor(sy))), m_height - 1);
        const uint32_t x1 = std::min(x0 + 1, m_width - 1);
        const uint32_t y1 = std::min(y0 + 1, m_height - 1);
        const float fx = sx - float(x0);
        const float fy = sy - float(y0);
        const uint8_t* row0 = m_pixels + size_t(y0) * m_pitch;
        const uint8_t* row1 = m_pixels + size_t(y1) * m_pitch;
        float channels[3];
        for (uint32_t c = 0; c < 3; ++c) {
            const float top = skyMix(float(row0[x0 * 4 + c]) / 255.0f, float(row0[x1 * 4 + c]) / 255.0f, fx);
            const float bottom = skyMix(float(row1[x0 * 4 + c]) / 255.0f, float(row1[x1 * 4 + c]) / 255.0f, fx);
            channels[c] = skyMix(top, bottom, fy);
        }
        return vek::Vector3<float>(channels[0], channels[1], channels[2]);
    }

    // The band's colour at u, the texture's right edge faded into its left
    // edge near the seam.
    vek::Vector3<float> colour(float p_u, float p_v) const
    {
        if (p_u >= kSkySeamWidth && p_u <= kSkySeamEnd) {
            return sample(p_u, p_v);
        }
        // m is the signed distance from the seam, so u just below 1 and u = 0 both give m near 0,
        // a near 0.0275 and an even mix of the samples at 0.9725 and 0.0275. At u = 0.945 the
        // weight is 0 and at u = 0.055 it is 1, which meets the plain samples on either side
        // without a step.
        const float m = p_u < kSkySeamWidth ? p_u : p_u - 1.0f;
        const float a = (m + kSkySeamWidth) * 0.5f;
        return skyMix(sample(a + kSkySeamEnd, p_v), sample(a, p_v),
                      skySmoothstep((m + kSkySeamWidth) / 0.11f));
    }

private:
    const uint8_t* m_pixels;
    size_t m_pitch;
    uint32_t m_width;
    uint32_t m_height;
};

uint8_t skyByte(float p_channel, float p_dither)
{
    // With a dither in [-0.5, 0.5) the amount added before truncation lies in [0, 1). A channel of
    // 0.5 gives 127.5 to 128.5, hence byte 127 or 128 about equally often, which keeps the average
    // level.
    const float value = 255.0f * p_channel + 0.5f + p_dither;
    // Written as a negated comparison so that a NaN also ends as 0 instead of reaching the cast.
    if (!(value > 0.0f)) {
        return 0;
    }
    return value >= 255.0f ? 255 : uint8_t(value);
}

// The scratch image: the wall texture's pixels in RGBA_32, or null.
vek::IImage* copySkyWallTexture(const vek::IImageTexture2D& p_wallTexture)
{
    const vek::IImage* source = p_wallTexture.getImage();
    vek::IObject* created = vek_createObjectFromGUIDAndTypeName(vek::IImage::getClassGUIDStatic(), vek::String());
    vek::IImage* scratch = created != nullptr ? dynamic_cast<vek::IImage*>(created) : nullptr;
    if (scratch == nullptr) {
        if (created != nullptr) {
            created->release();
        }
        return nullptr;
    }
    const uint32_t width = p_wallTexture.getWidth();
    const uint32_t height = p_wallTexture.getHeight();
    scratch->init(width, height, 0, vek::VEK_PIXEL_FORMAT_RGBA_32, vek::VEK_COLOR_SPACE_RGB, vek::PixelFormatEnum(0),
                  0);
    const bool copied = source != nullptr && source->getWidth() == width && source->getHeight() == height &&
                        scratch->getData() != nullptr && scratch->getWidth() == width &&
                        scratch->getHeight() == height && source->convert(0, 0, 0, scratch, 0, 0) != 0;
    if (!copied) {
        scratch->release();
        return nullptr;
    }
    return scratch;
}

}  // namespace

float skyNoise(float p_x, float p_y, float p_z)
{
    // Floor, not truncation, picks the cell: -0.3 belongs to cell -1 with fraction 0.7. The
    // smoothed fractions have zero slope at the lattice points, so neighbouring cells join without
    // a crease.
    const float fx = std::floor(p_x);
    const float fy = std::floor(p_y);
    const float fz = std::floor(p_z);
    const int32_t x = int32_t(fx);
    const int32_t y = int32_t(fy);
    const int32_t z = int32_t(fz);
    const float wx = skySmoothstep(p_x - fx);
    const float wy = skySmoothstep(p_y - fy);
    const float wz = skySmoothstep(p_z - fz);
    float planes[2];
    for (int32_t k = 0; k < 2; ++k) {
        const float near = skyMix(skyLattice(x, y, z + k), skyLattice(x + 1, y, z + k), wx);
        const float far = skyMix(skyLattice(x, y + 1, z + k), skyLattice(x + 1, y + 1, z + k), wx);
        planes[k] = skyMix(near, far, wy);
    }
    return skyMix(planes[0], planes[1], wz);
}

vek::IImageTexture2D* buildSkyPanorama(const vek::IImageTexture2D& p_wallTexture, unsigned int p_sky)
{
    // Sky 0 has to be stopped here because the palette row is p_sky - 1, and an empty texture
    // because the sampler subtracts 1 from its size.
    if (p_sky < 1 || p_sky > kSkyCount || p_wallTexture.getWidth() == 0 || p_wallTexture.getHeight() == 0) {
        return nullptr;
    }
    vek::IImage* scratch = copySkyWallTexture(p_wallTexture);
    if (scratch == nullptr) {
        return nullptr;
    }
    vek::IImageTexture2D* texture = vek_createObject<vek::IImageTexture2D>();
    vek::IImage* image = nullptr;
    if (texture != nullptr) {
        texture->setName(vek::String("QuorvantisSkyPanorama"));
        texture->initImageData(kSkyPanoramaWidth, kSkyPanoramaHeight, vek::VEK_PIXEL_FORMAT_RGBA_32,
                               vek::PixelFormatEnum(0), 0);
        image = texture->getImage();
    }
    if (image == nullptr || image->getData() == nullptr || image->getWidth() != kSkyPanoramaWidth ||
        image->getHeight() != kSkyPanoramaHeight) {
        if (texture != nullptr) {
            texture->release();
        }
        scratch->release();
        return nullptr;
    }

    const float n = float(p_sky);
    const float seed[3] = {12.1f * n, 3.7f * n, 8.9f * n};
    // k limits how far down the wall texture the band reaches. With 128 rows, sample multiplies v
    // by 127, so 0.992126 ends at row 126 and 0.7559055, for sky 4, at row 96. Other heights are
    // used in full.
    float k = 1.0f;
    if (scratch->getHeight() == 128) {
        k = p_sky == 4 ? 0.7559055f : 0.992126f;
    }
    std::vector<float> sines(kSkyPanoramaWidth);
    std::vector<float> cosines(kSkyPanoramaWidth);
    for (uint32_t x = 0; x < kSkyPanoramaWidth; ++x) {
        const float theta = (float(x) + 0.5f) / float(kSkyPanoramaWidth) * (2.0f * kSkyPi);
        sines[x] = std::sin(theta);
        cosines[x] = std::cos(theta);
    }
    const vek::Vector3<float>* palette = skyPalettes[p_sky - 1];
    const vek::Vector3<float>& c0 = palette[SKY_COLOR_LOW];
    const vek::Vector3<float>& c1 = palette[SKY_COLOR_ZENITH];
    const vek::Vector3<float>& c2 = palette[SKY_COLOR_CLOUDS];
    const vek::Vector3<float>& c3 = palette[SKY_COLOR_BELOW];
    const SkyWallBand band(scratch);
    uint8_t* pixels = static_cast<uint8_t*>(const_cast<void*>(image->getData()));
    const size_t pitch = image->getPitch();

    for (uint32_t y = 0; y < kSkyPanoramaHeight; ++y) {
        // Latitude at the row's centre, from almost +pi/2 in row 0 to almost -pi/2 in the last;
        // the horizon falls between rows 383 and 384.
        const float phi = (0.5f - (float(y) + 0.5f) / float(kSkyPanoramaHeight)) * kSkyPi;
        // b is the wall band's opacity: 0 up to phi = -0.63, 1 from -0.32 to 0.29, and 0 again
        // from 0.43. v runs over the same span, from 0 at the top edge to k at the bottom. The
        // jump from sky to c3 at the horizon lies where b is 1 and stays covered.
        const float b = skySmoothstep((phi + 0.63f) / 0.31f) * (1.0f - skySmoothstep((phi - 0.29f) / 0.14f));
        const float v = k * std::clamp((0.43f - phi) / 1.06f, 0.0f, 1.0f);
        const vek::Vector3<float> rowColour = phi >= 0.0f ? skyMix(c0, c1, skySmoothstep((phi - 0.24f) / 1.24f)) : c3;
        const float sinPhi = std::sin(phi);
        const float cosPhi = std::cos(phi);
        // Where the band is opaque the clouds would be painted over, so the costly noise runs only
        // above phi = 0.29.
        const bool clouds = b < 1.0f && phi > 0.0f;
        uint8_t* out = pixels + size_t(y) * pitch;
        for (uint32_t x = 0; x < kSkyPanoramaWidth; ++x) {
            vek::Vector3<float> colour = rowColour;
            const float sinTheta = sines[x];
            const float cosTheta = cosines[x];
            if (clouds) {
                const float dx = sinTheta * cosPhi;
                const float dy = 0.71f * sinPhi;
                const float dz = cosTheta * cosPhi;
                // The noise is sampled at points on a flattened sphere, so the panorama's left and
                // right edges match. The weights add up to 1, which keeps the sum in the noise's
                // own range.
                const float cloud = 0.61f * skyNoise(4.2f * dx + seed[0], 4.2f * dy + seed[1], 4.2f * dz + seed[2]) +
                                    0.27f * skyNoise(9.3f * dx + seed[0], 9.3f * dy + seed[1], 9.3f * dz + seed[2]) +
                                    0.12f * skyNoise(20.7f * dx + seed[0], 20.7f * dy + seed[1], 20.7f * dz + seed[2]);
                // Noise below 0.42 adds no cover and from 0.71 the full 0.74. The second term
                // tints the side facing (0.8, 0, 0.6) by up to 0.13, so at least 0.13 of the sky
                // colour remains.
                const float amount = 0.74f * skySmoothstep((cloud - 0.42f) / 0.29f) +
                                     0.13f * skySmoothstep(((0.6f * cosTheta + 0.8f * sinTheta) * cosPhi - 0.32f) / 0.51f);
                colour = skyMix(colour, c2, amount);
            }
            if (b > 0.0f) {
                // The wall texture goes round three times. The count must stay whole for the
                // panorama's edges to meet; the sine term only varies the spacing and returns to 0
                // after a full turn.
                const float turns = 3.0f * ((float(x) + 0.5f) / float(kSkyPanoramaWidth) + 0.024f * sinTheta);
                const float u = turns - std::floor(turns);
                vek::Vector3<float> wall = band.colour(u, v);
                wall = skyMix(wall, c0, 0.025f * cosTheta * cosPhi + 0.045f);
                colour = skyMix(colour, wall, b);
            }
            // One offset serves the three channels, so the dither shifts brightness and not hue.
            const float e = skyHash(y * 0xD8163841u + x * 0x8DA6B343u) - 0.5f;
            out[x * 4 + 0] = skyByte(colour.x, e);
            out[x * 4 + 1] = skyByte(colour.y, e);
            out[x * 4 + 2] = skyByte(colour.z, e);
            out[x * 4 + 3] = 255;
        }
    }
    scratch->release();
    return texture;
}

}  // namespace quorvantis
