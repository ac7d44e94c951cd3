/*
 * Builds the one texture that holds the combat sprites, together with the frame rectangles and
 * frame groups that say where each sprite lies. buildAtlas first tries image files, which are
 * filtered into a grid of cells, and otherwise inflates an embedded palette image; both ways end
 * by drawing three computed tiles into a free strip. Size, tile row, frames and groups are members
 * that describe the pixels, so they must come from the same source as these. atlasUV divides by
 * that size and so needs buildAtlas to have run.
 */
#include "game/combat/quorvantis_combat_atlas.h"

#include "game/combat/quorvantis_combat_curves.h"
#include "game/combat/quorvantis_combat_effects.h"
#include "game/combat/quorvantis_combat_sprites_data.h"
#include "vek_common/bytes/vek_compression.h"
#include "vek_common/graphics/vek_pixel_format.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/os/vek_file_system.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/picture/vek_picture_enums.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"
#include "vek_common/serialization/vek_data_callbacks.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace quorvantis {

const char* const kCombatAtlasName = "Quorvantis Combat Effects";

namespace {

constexpr uint32_t kAtlasMinimumSide = 96;
constexpr uint32_t kAtlasMaximumSide = 4096;
constexpr uint32_t kAtlasPaletteBytes = 768;
constexpr uint32_t kAtlasTileSide = 32;

// The atlas built from the three image files.
constexpr uint32_t kAtlasFullAtlasWidth = 1280;
// Four rows of 256-texel cells hold the up to 19 frames, and a 32-texel strip below them holds the
// tiles: 1024 + 32 = 1056.
constexpr uint32_t kAtlasFullAtlasHeight = 1056;
constexpr uint32_t kAtlasFullTileRow = 1024;
constexpr uint32_t kAtlasCellSide = 256;
constexpr uint32_t kAtlasCellsPerRow = 5;
constexpr uint32_t kAtlasCellInterior = 254;
constexpr uint32_t kAtlasFramesPerSheet = 9;
// Frames 0 to 8 come from the first sheet and 9 to 17 from the second, so 18 is the third file,
// used uncut.
constexpr uint32_t kAtlasWholeImageFrame = 18;
constexpr uint32_t kAtlasRectangleAlpha = 48;
constexpr uint32_t kAtlasRectangleMargin = 8;

// The embedded image's layout.
constexpr uint32_t kAtlasEmbeddedTileRow = 64;

// Each entry starts with x, y, width and height in atlas texels, as in cellFrame's result. The
// rectangles leave rows 64 to 95 free, where buildAtlas draws the tiles.
const CombatEffects::Frame kEmbeddedFrames[] = {
    {1, 1, 5, 12, 2, 1},       {33, 1, 5, 13, 2, 0},      {65, 1, 17, 17, 8, 0},     {97, 1, 17, 17, 8, 0},
    {129, 1, 17, 17, 8, 0},    {161, 1, 17, 17, 8, 0},    {193, 1, 22, 24, 10, 5},   {225, 1, 25, 27, 11, 2},
    {257, 1, 26, 29, 12, 0},   {289, 1, 25, 27, 11, 2},   {321, 1, 17, 18, 8, 0},    {353, 1, 17, 18, 8, 0},
    {385, 1, 17, 18, 8, 0},    {417, 1, 18, 18, 9, 0},    {449, 1, 11, 12, 5, 0},    {481, 1, 17, 17, 8, 0},
    {1, 33, 17, 17, 8, 0},     {33, 33, 14, 17, 6, 0},    {65, 33, 15, 13, 7, 0},    {1, 97, 27, 33, 12, 15},
    {97, 97, 32, 39, 16, 9},   {193, 97, 32, 40, 17, 8},  {289, 97, 44, 46, 22, 2},  {385, 97, 38, 44, 19, 4},
    {1, 193, 33, 41, 17, 7},   {97, 193, 25, 37, 13, 11}, {193, 193, 86, 94, 41, 0}, {289, 193, 77, 94, 37, 0},
    {385, 193, 64, 94, 30, 0}, {1, 289, 63, 94, 29, 0},   {97, 289, 61, 94, 27, 0},
};

// Pairs of first frame and frame count, indexed by group; they cover frames 0 to 30 in order,
// without gaps.
const CombatEffects::FrameGroup kEmbeddedGroups[CombatEffects::kGroupCount] = {
    {0, 2}, {2, 2}, {4, 2}, {6, 4}, {10, 2}, {12, 2}, {14, 1}, {15, 1}, {16, 1}, {17, 1}, {18, 1}, {19, 7}, {26, 5},
};

// Groups of the full atlas; group 7 is frame 18 when the third file loaded.
const CombatEffects::FrameGroup kFileGroups[CombatEffects::kGroupCount] = {
    {8, 1}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {8, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {9, 9}, {9, 9},
};
constexpr uint32_t kAtlasThirdFileGroup = 7;

uint8_t* atlasPixels(vek::IImage* p_image)
{
    return static_cast<uint8_t*>(const_cast<void*>(p_image->getData()));
}

// Rounds to the nearest byte: 0.5 gives 128 and 1 gives 255. The input must lie within 0 to 1, as
// larger values do not fit the byte.
uint8_t tileAlphaByte(float p_value)
{
    return uint8_t(std::trunc(p_value * 255.0f + 0.5f));
}

// A new RGBA_32 texture of the atlas's name, or null.
vek::IImageTexture2D* createAtlasTexture(uint32_t p_width, uint32_t p_height)
{
    vek::IImageTexture2D* texture = vek_createObject<vek::IImageTexture2D>();
    if (texture == nullptr) {
        return nullptr;
    }
    texture->setName(vek::String(kCombatAtlasName));
    texture->initImageData(p_width, p_height, vek::VEK_PIXEL_FORMAT_RGBA_32, vek::PixelFormatEnum(0), 0);
    vek::IImage* image = texture->getImage();
    if (image == nullptr || image->getData() == nullptr || image->getWidth() != p_width ||
        image->getHeight() != p_height) {
        texture->release();
        return nullptr;
    }
    return texture;
}

// One source cell of a sprite sheet.
struct SourceCell {
    // Start of the whole sheet, not of the cell; left and top are added while sampling.
    const uint8_t* pixels;
    size_t pitch;
    uint32_t left;
    uint32_t top;
    uint32_t width;
    uint32_t height;
};

SourceCell sheetCell(const vek::IImage* p_image, uint32_t p_cell, bool p_whole)
{
    const uint8_t* pixels = static_cast<const uint8_t*>(p_image->getData());
    const uint32_t w = p_image->getWidth();
    const uint32_t h = p_image->getHeight();
    if (p_whole) {
        return {pixels, p_image->getPitch(), 0, 0, w, h};
    }
    const uint32_t column = p_cell % 3;
    const uint32_t row = p_cell / 3;
    // Sizes are differences of edges, so the cells cover the sheet even when it does not divide by
    // 3: a width of 100 gives edges 0, 33, 66, 100 and widths 33, 33, 34.
    const uint32_t left = column * w / 3;
    const uint32_t top = row * h / 3;
    return {pixels, p_image->getPitch(), left, top, (column + 1) * w / 3 - left, (row + 1) * h / 3 - top};
}

// Filters the source cell into the interior of the 256 x 256 atlas cell at
// (p_cellX, p_cellY), alpha-weighted, with the faded border.
void drawAtlasCell(const SourceCell& p_source, uint8_t* p_atlas, size_t p_pitch, uint32_t p_cellX, uint32_t p_cellY)
{
    // Sampling stops at the cell's own last column and row, so a neighbouring frame of the sheet
    // does not bleed in.
    const uint32_t lastColumn = p_source.left + p_source.width - 1;
    const uint32_t lastRow = p_source.top + p_source.height - 1;
    for (uint32_t v = 1; v <= kAtlasCellInterior; ++v) {
        // At most 253.5 / 254 of the height is added to top, so y0 stays inside the cell and only
        // y1 needs the limit.
        const float sy = (float(v) - 0.5f) * float(p_source.height) / float(kAtlasCellInterior) + float(p_source.top);
        const uint32_t y0 = uint32_t(std::floor(sy));
        const float fy = sy - float(y0);
        const uint32_t y1 = std::min(y0 + 1, lastRow);
        const uint8_t* row0 = p_source.pixels + size_t(y0) * p_source.pitch;
        const uint8_t* row1 = p_source.pixels + size_t(y1) * p_source.pitch;
        uint8_t* out = p_atlas + size_t(p_cellY + v) * p_pitch + size_t(p_cellX) * 4;
        for (uint32_t u = 1; u <= kAtlasCellInterior; ++u) {
            const float sx =
                (float(u) - 0.5f) * float(p_source.width) / float(kAtlasCellInterior) + float(p_source.left);
            const uint32_t x0 = uint32_t(std::floor(sx));
            const float fx = sx - float(x0);
            const uint32_t x1 = std::min(x0 + 1, lastColumn);
            const uint8_t* samples[4] = {row0 + size_t(x0) * 4, row0 + size_t(x1) * 4, row1 + size_t(x0) * 4,
                                         row1 + size_t(x1) * 4};
            const float bilinear[4] = {(1.0f - fx) * (1.0f - fy), fx * (1.0f - fy), (1.0f - fx) * fy, fx * fy};
            float weights[4];
            float sum = 0.0f;
            for (uint32_t k = 0; k < 4; ++k) {
                // Weighting by alpha keeps the colour of transparent pixels out of the result.
                // Halfway between an opaque red pixel and a clear one the weights are 127.5 and 0,
                // so the colour stays full red and the sum, which is the filtered alpha, is 127.5.
                weights[k] = float(samples[k][3]) * bilinear[k];
                sum += weights[k];
            }
            uint8_t* texel = out + size_t(u) * 4;
            for (uint32_t channel = 0; channel < 3; ++channel) {
                if (sum > 0.0f) {
                    float value = 0.0f;
                    for (uint32_t k = 0; k < 4; ++k) {
                        value += float(samples[k][channel]) * weights[k];
                    }
                    texel[channel] = uint8_t(std::clamp(value / sum + 0.5f, 0.0f, 255.0f));
                } else {
                    texel[channel] = 0;
                }
            }
            // Distance to the nearest edge of the interior, in units of four texels. Below 1 the
            // alpha is eased: column 1 gets 0, column 3 (d = 0.5) half and column 5 the full
            // value, so a sprite cut by its cell fades out instead of ending in a hard edge.
            const float d =
                float(std::min(std::min(u - 1, kAtlasCellInterior - u), std::min(v - 1, kAtlasCellInterior - v))) *
                0.25f;
            const float alpha = d < 1.0f ? sum * (3.0f - 2.0f * d) * d * d : sum;
            texel[3] = uint8_t(alpha + 0.5f);
        }
    }
}

// The frame rectangle of a drawn cell, from the box of its pixels of alpha
// 48 or more (grown by the margin), or the whole interior.
CombatEffects::Frame cellFrame(const uint8_t* p_atlas, size_t p_pitch, uint32_t p_cellX, uint32_t p_cellY,
                               bool p_fitted)
{
    uint32_t left = 1;
    uint32_t top = 1;
    uint32_t width = kAtlasCellInterior;
    uint32_t height = kAtlasCellInterior;
    if (p_fitted) {
        // Starts inverted, so a cell with no pixel at the threshold fails the test below and keeps
        // the whole interior; so does a box only one texel wide or high.
        uint32_t minU = kAtlasCellSide, maxU = 0, minV = kAtlasCellSide, maxV = 0;
        for (uint32_t v = 1; v <= kAtlasCellInterior; ++v) {
            const uint8_t* row = p_atlas + size_t(p_cellY + v) * p_pitch + size_t(p_cellX) * 4;
            for (uint32_t u = 1; u <= kAtlasCellInterior; ++u) {
                if (row[size_t(u) * 4 + 3] >= kAtlasRectangleAlpha) {
                    minU = std::min(minU, u);
                    maxU = std::max(maxU, u);
                    minV = std::min(minV, v);
                    maxV = std::max(maxV, v);
                }
            }
        }
        if (minU < maxU && minV < maxV) {
            // The margin is limited to the interior on both ends, and right and bottom are
            // exclusive. Pixels in columns 20 to 200 give left 12, right 209 and width 197.
            left = minU > kAtlasRectangleMargin + 1 ? minU - kAtlasRectangleMargin : 1;
            top = minV > kAtlasRectangleMargin + 1 ? minV - kAtlasRectangleMargin : 1;
            const uint32_t right = std::min(maxU + kAtlasRectangleMargin, kAtlasCellInterior) + 1;
            const uint32_t bottom = std::min(maxV + kAtlasRectangleMargin, kAtlasCellInterior) + 1;
            width = right - left;
            height = bottom - top;
        }
    }
    return {p_cellX + left, p_cellY + top, width, height, width / 2, 0};
}

}  // namespace

// Returns a new RGBA image that the caller must release, or null when the file is absent, does not
// import as an image, has a side outside 96 to 4096 or fails to convert. Each failure path drops
// the objects made so far.
vek::IImage* loadImageRGBA(const vek::String& p_path)
{
    if (!vek_pathExists(p_path)) {
        return nullptr;
    }
    vek::IObject* imported = vek_importFromFile(vek::IImage::getClassGUIDStatic(), vek::VEK_VARIABLE_NONE, p_path,
                                                vek::String("png"), nullptr);
    vek::IImage* source = imported != nullptr ? dynamic_cast<vek::IImage*>(imported) : nullptr;
    if (source == nullptr) {
        if (imported != nullptr) {
            imported->release();
        }
        return nullptr;
    }
    const uint32_t width = source->getWidth();
    const uint32_t height = source->getHeight();
    if (width < kAtlasMinimumSide || width > kAtlasMaximumSide || height < kAtlasMinimumSide ||
        height > kAtlasMaximumSide || source->getData() == nullptr) {
        source->release();
        return nullptr;
    }
    // The pixels are converted into a second image whatever the file's format, since drawAtlasCell
    // reads four bytes per pixel with alpha last.
    vek::IObject* created = vek_createObjectFromGUIDAndTypeName(vek::IImage::getClassGUIDStatic(), vek::String(""));
    vek::IImage* image = created != nullptr ? dynamic_cast<vek::IImage*>(created) : nullptr;
    if (image == nullptr) {
        if (created != nullptr) {
            created->release();
        }
        source->release();
        return nullptr;
    }
    image->init(width, height, 0, vek::VEK_PIXEL_FORMAT_RGBA_32, vek::VEK_COLOR_SPACE_RGB, vek::PixelFormatEnum(0), 0);
    const bool converted = image->getData() != nullptr && source->convert(0, 0, 0, image, 0, 0);
    source->release();
    if (!converted) {
        image->release();
        return nullptr;
    }
    return image;
}

// Writes three white 32 x 32 tiles side by side from column 0 at p_row: a round glow, a vertical
// streak and a four-pointed sparkle. Only alpha carries the shape. Pixels already there are
// overwritten, and an image too small for the strip is left as it is.
void drawProceduralTiles(vek::IImage* p_image, uint32_t p_row)
{
    if (p_image == nullptr || p_image->getData() == nullptr || p_image->getWidth() < 3 * kAtlasTileSide ||
        p_image->getHeight() < p_row + kAtlasTileSide) {
        return;
    }
    uint8_t* pixels = atlasPixels(p_image);
    const size_t pitch = p_image->getPitch();
    for (uint32_t i = 0; i < kAtlasTileSide; ++i) {
        // Runs from -1 at texel 1 to 1 at texel 30. Texels 0 and 31 lie outside the unit circle,
        // which keeps the glow's outermost ring clear.
        const float v = (float(i) - 15.5f) / 14.5f;
        uint8_t* row = pixels + size_t(p_row + i) * pitch;
        for (uint32_t j = 0; j < kAtlasTileSide; ++j) {
            const float u = (float(j) - 15.5f) / 14.5f;
            const float m = std::sqrt(u * u + v * v);
            const float glow = m < 1.0f ? smoothFall(m) : 0.0f;
            const float across = 3.8f * std::fabs(u);
            const float streak = smoothFall(std::min(std::fabs(v), 1.0f)) * (across < 1.0f ? smoothFall(across) : 0.0f);
            // The smaller coordinate is near 0 along both axes, so r stays below 1 farther out
            // there than on the diagonals; this forms the four rays.
            const float r = std::pow(std::min(std::fabs(u), std::fabs(v)), 0.46f) * 2.9f + m;
            const uint8_t sparkle = r < 0.0f ? 255 : (r < 1.0f ? tileAlphaByte(smoothFall(r)) : 0);
            const uint8_t alphas[3] = {tileAlphaByte(glow * glow), tileAlphaByte(streak * streak), sparkle};
            for (uint32_t tile = 0; tile < 3; ++tile) {
                uint8_t* texel = row + size_t(tile * kAtlasTileSide + j) * 4;
                texel[0] = texel[1] = texel[2] = 255;
                texel[3] = alphas[tile];
            }
        }
    }
}

// The inflated block holds a 768-byte palette, one index byte per pixel and one opacity bit per
// pixel, rounded up to whole bytes: 10 pixels need 768 + 10 + 2 = 780. Any other size gives null;
// on success the caller owns the texture.
vek::IImageTexture2D* decodeIndexedAtlas(const uint8_t* p_stream, size_t p_size, uint32_t p_width, uint32_t p_height)
{
    const size_t pixelCount = size_t(p_width) * p_height;
    const size_t expected = kAtlasPaletteBytes + pixelCount + (pixelCount + 7) / 8;
    if (p_stream == nullptr || pixelCount == 0) {
        return nullptr;
    }
    // One byte more than expected shows a stream that inflates to more.
    std::vector<uint8_t> block(expected + 1, 0);
    if (vek_decompressDataZip(p_stream, p_size, block.data(), block.size()) != expected) {
        return nullptr;
    }
    vek::IImageTexture2D* texture = createAtlasTexture(p_width, p_height);
    if (texture == nullptr) {
        return nullptr;
    }
    const uint8_t* palette = block.data();
    const uint8_t* indices = palette + kAtlasPaletteBytes;
    const uint8_t* mask = indices + pixelCount;
    // Low bit first: pixel 10 is bit 2 of byte 1.
    auto opaque = [mask](size_t p_pixel) { return (mask[p_pixel >> 3] >> (p_pixel & 7)) & 1; };
    vek::IImage* image = texture->getImage();
    uint8_t* pixels = atlasPixels(image);
    const size_t pitch = image->getPitch();
    for (uint32_t r = 0; r < p_height; ++r) {
        uint8_t* row = pixels + size_t(r) * pitch;
        for (uint32_t c = 0; c < p_width; ++c) {
            const size_t i = size_t(r) * p_width + c;
            size_t from = i;
            uint8_t alpha = 255;
            // A transparent pixel borrows the colour of its first opaque neighbour, tried left,
            // right, above, below, and keeps alpha 0. Linear filtering then blends towards the
            // sprite's own colour at its outline. Without such a neighbour its own index is used.
            if (!opaque(i)) {
                alpha = 0;
                if (c > 0 && opaque(i - 1)) {
                    from = i - 1;
                } else if (c + 1 < p_width && opaque(i + 1)) {
                    from = i + 1;
                } else if (r > 0 && opaque(i - p_width)) {
                    from = i - p_width;
                } else if (r + 1 < p_height && opaque(i + p_width)) {
                    from = i + p_width;
                }
            }
            const uint8_t* colour = palette + size_t(indices[from]) * 3;
            uint8_t* texel = row + size_t(c) * 4;
            texel[0] = colour[0];
            texel[1] = colour[1];
            texel[2] = colour[2];
            texel[3] = alpha;
        }
    }
    return texture;
}

// Tries the files only when a data directory is set, and falls back to the embedded image when
// they give nothing. The texture is the caller's to release; null means that the embedded image
// failed too.
vek::IImageTexture2D* CombatEffects::buildAtlas()
{
    if (!m_dataDirectory.isEmpty()) {
        vek::String directory = m_dataDirectory;
        // Appended without a separator, so m_dataDirectory must end in one.
        directory += "gfx/Effects/";
        vek::IImageTexture2D* texture = buildAtlasFromFiles(directory);
        if (texture != nullptr) {
            return texture;
        }
    }
    // buildAtlasFromFiles may have changed the size and tile row before failing, so every atlas
    // member is set again here.
    m_fullAtlas = 0;
    m_atlasWidth = kCombatSpritesWidth;
    m_atlasHeight = kCombatSpritesHeight;
    m_tileRow = kAtlasEmbeddedTileRow;
    m_frames.assign(std::begin(kEmbeddedFrames), std::end(kEmbeddedFrames));
    std::copy(std::begin(kEmbeddedGroups), std::end(kEmbeddedGroups), m_groups);
    vek::IImageTexture2D* texture =
        decodeIndexedAtlas(kCombatSpritesStream, kCombatSpritesStreamSize, kCombatSpritesWidth, kCombatSpritesHeight);
    if (texture != nullptr) {
        drawProceduralTiles(texture->getImage(), kAtlasEmbeddedTileRow);
    }
    return texture;
}

vek::IImageTexture2D* CombatEffects::buildAtlasFromFiles(const vek::String& p_directory)
{
    const char* names[3] = {"projectiles.png", "explosions.png", "projectile-efr2.png"};
    vek::IImage* sheets[3] = {nullptr, nullptr, nullptr};
    for (uint32_t k = 0; k < 3; ++k) {
        vek::String path = p_directory;
        path += names[k];
        sheets[k] = loadImageRGBA(path);
    }
    auto releaseSheets = [&sheets]() {
        for (vek::IImage*& sheet : sheets) {
            if (sheet != nullptr) {
                sheet->release();
                sheet = nullptr;
            }
        }
    };
    // The first two sheets are required; a missing third one only leaves out frame 18 and keeps
    // group 7 on frame 4.
    if (sheets[0] == nullptr || sheets[1] == nullptr) {
        releaseSheets();
        return nullptr;
    }
    m_atlasWidth = kAtlasFullAtlasWidth;
    m_atlasHeight = kAtlasFullAtlasHeight;
    m_tileRow = kAtlasFullTileRow;
    vek::IImageTexture2D* texture = createAtlasTexture(kAtlasFullAtlasWidth, kAtlasFullAtlasHeight);
    if (texture == nullptr) {
        releaseSheets();
        return nullptr;
    }
    vek::IImage* image = texture->getImage();
    uint8_t* atlas = atlasPixels(image);
    const size_t pitch = image->getPitch();
    // Cell borders, the unused twentieth cell and the area beside the tiles are not drawn later,
    // so their zero alpha comes from here.
    std::memset(atlas, 0, pitch * kAtlasFullAtlasHeight);
    m_frames.clear();
    const uint32_t frameCount = sheets[2] != nullptr ? kAtlasWholeImageFrame + 1 : kAtlasWholeImageFrame;
    for (uint32_t n = 0; n < frameCount; ++n) {
        const bool whole = n == kAtlasWholeImageFrame;
        // Frame 12, for example, is cell 3 of the second sheet and goes to atlas column 2, row 2,
        // at (512, 512).
        const SourceCell source = sheetCell(sheets[n / kAtlasFramesPerSheet], n % kAtlasFramesPerSheet, whole);
        const uint32_t cellX = kAtlasCellSide * (n % kAtlasCellsPerRow);
        const uint32_t cellY = kAtlasCellSide * (n / kAtlasCellsPerRow);
        drawAtlasCell(source, atlas, pitch, cellX, cellY);
        // Frames 9 to 17 keep the whole interior, so the nine frames of groups 11 and 12 share one
        // size; fitted boxes could differ from frame to frame.
        const bool fitted = n < kAtlasFramesPerSheet || whole;
        m_frames.push_back(cellFrame(atlas, pitch, cellX, cellY, fitted));
    }
    std::copy(std::begin(kFileGroups), std::end(kFileGroups), m_groups);
    if (sheets[2] != nullptr) {
        m_groups[kAtlasThirdFileGroup] = {kAtlasWholeImageFrame, 1};
    }
    releaseSheets();
    drawProceduralTiles(image, kAtlasFullTileRow);
    m_fullAtlas = 1;
    return texture;
}

// Insets the rectangle by half a texel on each side, from the centre of its first texel to that of
// its last, so linear filtering does not read the neighbours. In the 1280-wide atlas, x 1 and
// width 254 give 1.5 / 1280 and 253 / 1280, which ends at 254.5.
vek::Rect<float> CombatEffects::atlasUV(uint32_t p_x, uint32_t p_y, uint32_t p_w, uint32_t p_h) const
{
    const float w = float(m_atlasWidth);
    const float h = float(m_atlasHeight);
    return vek::Rect<float>((float(p_x) + 0.5f) / w, (float(p_y) + 0.5f) / h, (float(p_w) - 1.0f) / w,
                            (float(p_h) - 1.0f) / h);
}

}  // namespace quorvantis
