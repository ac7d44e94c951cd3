/*
 * Packs copies of a face's glyph textures into one atlas texture, in shelves: left to right, with
 * a new shelf below once a row is full. The placing function takes the codes about to be drawn,
 * creates the atlas on first need and, when a glyph finds no room, replaces the atlas by a larger
 * one and copies the placed glyphs again. The shelf position in VulkanGlyphAtlas and the m_inAtlas
 * marks of the glyphs must change together, because the corner look-up trusts a mark to refer to
 * the current atlas texture. A glyph left out keeps its own texture.
 */
#include "vek_lib_vulkan/fonts/vek_vulkan_glyph_atlas.h"

#include "vek_common/base/vek_log.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/fonts/vek_vulkan_font_face.h"
#include "vek_lib_vulkan/textures/vek_vulkan_image_texture_2d.h"

#include <algorithm>
#include <vector>

namespace {

// Texels of repeated edge around each glyph: with the 4 samples of a
// multisampled pixel the shaded centre lies at most 0.375 texels outside an
// untransformed quad, so the filter reaches one texel past its edge.
const uint32_t g_glyphAtlasBorder = 2;
// A power of two, as the exact texture coordinates need; growth only doubles a side, so the sides
// stay powers of two.
const uint32_t g_glyphAtlasFirstSide = 256;
const uint32_t g_glyphAtlasLargestSide = 4096;

// Visits the glyphs of the table, then those of the map, skipping codes without a record.
template <typename F>
void glyphAtlasForEachGlyph(vek::VulkanFontFace& p_face, const F& p_visit)
{
    for (vek::VulkanGlyph* glyph : p_face.m_glyphTable) {
        if (glyph != nullptr) {
            p_visit(*glyph);
        }
    }
    for (auto it = p_face.m_glyphs.begin(); it != p_face.m_glyphs.end(); ++it) {
        if (it->m_second != nullptr) {
            p_visit(*it->m_second);
        }
    }
}

VkImageCopy glyphAtlasRegion(int32_t p_srcX, int32_t p_srcY, uint32_t p_width, uint32_t p_height, int32_t p_dstX,
                             int32_t p_dstY)
{
    VkImageCopy region = {};
    region.srcSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    region.srcOffset = {p_srcX, p_srcY, 0};
    region.dstSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    region.dstOffset = {p_dstX, p_dstY, 0};
    region.extent = {p_width, p_height, 1};
    return region;
}

// Copies the glyph's texture to (p_x, p_y) of the atlas with its border: the
// edge rows and columns repeated, the corner texels in the corners.
bool_t glyphAtlasCopy(vek::VulkanImageTexture2D& p_atlas, vek::VulkanImageTexture2D& p_glyph, int32_t p_x,
                      int32_t p_y)
{
    const uint32_t w = p_glyph.getWidth();
    const uint32_t h = p_glyph.getHeight();
    const int32_t right = int32_t(w) - 1;
    const int32_t bottom = int32_t(h) - 1;
    const int32_t b = int32_t(g_glyphAtlasBorder);
    // With a border of 2 this is 1 + 8 + 16 = 25 regions: the glyph itself, four edges for each of
    // 2 steps, and four corners for each of the 2 x 2 steps. The loops below fill exactly that
    // many, so both must change together.
    VkImageCopy regions[1 + 4 * g_glyphAtlasBorder + 4 * g_glyphAtlasBorder * g_glyphAtlasBorder];
    uint32_t count = 0;
    regions[count++] = glyphAtlasRegion(0, 0, w, h, p_x, p_y);
    // Step k lies k texels outside the glyph. For a 10 texel wide glyph at p_x = 2, the left
    // column goes to x = 1 and 0, and the right one, source column 9, to x = 12 and 13.
    for (int32_t k = 1; k <= b; ++k) {
        regions[count++] = glyphAtlasRegion(0, 0, 1, h, p_x - k, p_y);
        regions[count++] = glyphAtlasRegion(right, 0, 1, h, p_x + right + k, p_y);
        regions[count++] = glyphAtlasRegion(0, 0, w, 1, p_x, p_y - k);
        regions[count++] = glyphAtlasRegion(0, bottom, w, 1, p_x, p_y + bottom + k);
        for (int32_t j = 1; j <= b; ++j) {
            regions[count++] = glyphAtlasRegion(0, 0, 1, 1, p_x - k, p_y - j);
            regions[count++] = glyphAtlasRegion(right, 0, 1, 1, p_x + right + k, p_y - j);
            regions[count++] = glyphAtlasRegion(0, bottom, 1, 1, p_x - k, p_y + bottom + j);
            regions[count++] = glyphAtlasRegion(right, bottom, 1, 1, p_x + right + k, p_y + bottom + j);
        }
    }
    return p_atlas.copyRegions(&p_glyph, regions, count);
}

// Finds room for a glyph of the texture's size on the shelves; 0 when full.
bool_t glyphAtlasPlace(vek::VulkanGlyphAtlas& p_atlas, vek::VulkanGlyph& p_glyph)
{
    // The border counts on both sides, so a 12 x 20 glyph takes up 16 x 24 texels.
    const uint32_t w = p_glyph.m_texture->getWidth() + 2 * g_glyphAtlasBorder;
    const uint32_t h = p_glyph.m_texture->getHeight() + 2 * g_glyphAtlasBorder;
    // Larger than the whole atlas. Past this test a glyph is sure to fit the width of a fresh
    // shelf.
    if (w > p_atlas.m_width || h > p_atlas.m_height) {
        return 0;
    }
    // Closes the shelf when the glyph would cross the right edge: at x = 240 in a 256 wide atlas,
    // a glyph of 20 would end at 260, so it starts a shelf below the tallest glyph of this one.
    if (p_atlas.m_shelfX + w > p_atlas.m_width) {
        p_atlas.m_shelfY += p_atlas.m_shelfHeight;
        p_atlas.m_shelfX = 0;
        p_atlas.m_shelfHeight = 0;
    }
    if (p_atlas.m_shelfY + h > p_atlas.m_height) {
        return 0;
    }
    // The copy comes before the mark and the shelf advance, so a failed copy leaves the glyph
    // unplaced and its spot free.
    if (!glyphAtlasCopy(*p_atlas.m_texture, *p_glyph.m_texture, int32_t(p_atlas.m_shelfX + g_glyphAtlasBorder),
                        int32_t(p_atlas.m_shelfY + g_glyphAtlasBorder))) {
        return 0;
    }
    p_glyph.m_inAtlas = 1;
    // The stored position is that of the glyph's first texel, inside the border, not of the shelf
    // slot.
    p_glyph.m_atlasX = p_atlas.m_shelfX + g_glyphAtlasBorder;
    p_glyph.m_atlasY = p_atlas.m_shelfY + g_glyphAtlasBorder;
    p_atlas.m_shelfX += w;
    // The shelf becomes as tall as its tallest glyph, which decides where the next one starts.
    p_atlas.m_shelfHeight = std::max(p_atlas.m_shelfHeight, h);
    return 1;
}

// False for a code without a record, a glyph without pixels and a texture that has no Vulkan image
// to copy from.
bool_t glyphAtlasUsable(const vek::VulkanGlyph* p_glyph)
{
    return p_glyph != nullptr && p_glyph->m_texture != nullptr && p_glyph->m_texture->m_vkImage != VK_NULL_HANDLE;
}

// A new, empty atlas texture of p_width x p_height; the old one is released
// (the records that use it keep theirs) and every glyph is unplaced.
bool_t glyphAtlasRenew(vek::VulkanGraphicsDevice& p_device, vek::VulkanFontFace& p_face, uint32_t p_width,
                       uint32_t p_height)
{
    vek::VulkanGlyphAtlas& atlas = p_face.m_glyphAtlas;
    // The old atlas goes before the new one is made. If update fails, the face is left with no
    // atlas and no marked glyph, a consistent state from which a later call starts again at the
    // first size.
    vek_vulkanReleaseGlyphAtlas(atlas);
    glyphAtlasForEachGlyph(p_face, [](vek::VulkanGlyph& p_glyph) { p_glyph.m_inAtlas = 0; });
    vek::VulkanImageTexture2D* texture = new vek::VulkanImageTexture2D();
    texture->setGraphicsDevice(p_device.getTopLevelInterface());
    if (!texture->update(p_width, p_height, vek::VEK_PIXEL_FORMAT_RGBA_32, 0, nullptr, nullptr, 0, 0)) {
        texture->release();
        return 0;
    }
    // The shelf fields are already zero from the release above, so filling starts at the top left
    // corner.
    atlas.m_texture = texture;
    atlas.m_width = p_width;
    atlas.m_height = p_height;
    return 1;
}

}  // namespace

namespace vek {

void vek_vulkanPlaceGlyphsInAtlas(VulkanGraphicsDevice& p_device, VulkanFontFace& p_face, const uint32_t* p_codes,
                                  size_t p_count)
{
    VulkanGlyphAtlas& atlas = p_face.m_glyphAtlas;
    const uint32_t largest =
        std::min(g_glyphAtlasLargestSide, p_device.m_vkPhysicalDeviceProperties.limits.maxImageDimension2D);
    for (size_t i = 0; i < p_count; ++i) {
        VulkanGlyph* glyph = p_face.getGlyph(p_codes[i]);
        // Skipping marked glyphs also takes care of a code that occurs twice in p_codes.
        if (!glyphAtlasUsable(glyph) || glyph->m_inAtlas) {
            continue;
        }
        if (atlas.m_texture == nullptr &&
            !glyphAtlasRenew(p_device, p_face, g_glyphAtlasFirstSide, g_glyphAtlasFirstSide)) {
            return;
        }
        // Each round tries the glyph and, on failure, enlarges the atlas: 256 x 256, 512 x 256,
        // 512 x 512, 1024 x 512 and so on, until it fits or a side would pass the limit.
        while (!glyphAtlasPlace(atlas, *glyph)) {
            // Twice the area, wider first; every placed glyph moves along.
            const uint32_t width = atlas.m_width <= atlas.m_height ? 2 * atlas.m_width : atlas.m_width;
            const uint32_t height = atlas.m_width <= atlas.m_height ? atlas.m_height : 2 * atlas.m_height;
            // Leaves only the loop for this glyph; the atlas stays as it is and later, smaller
            // glyphs may still fit.
            if (width > largest || height > largest) {
                break;
            }
            // Collected before the renewal, which clears the marks that tell which glyphs were
            // placed.
            std::vector<VulkanGlyph*> placed;
            glyphAtlasForEachGlyph(p_face, [&placed](VulkanGlyph& p_placed) {
                if (p_placed.m_inAtlas) {
                    placed.push_back(&p_placed);
                }
            });
            if (!glyphAtlasRenew(p_device, p_face, width, height)) {
                return;
            }
            // The glyphs get new positions here, so corners computed for the old atlas do not
            // apply to the new one. One that cannot be placed stays unmarked.
            for (VulkanGlyph* again : placed) {
                glyphAtlasPlace(atlas, *again);
            }
        }
    }
}

void vek_vulkanReleaseGlyphAtlas(VulkanGlyphAtlas& p_atlas)
{
    if (p_atlas.m_texture != nullptr) {
        p_atlas.m_texture->release();
    }
    // Resets size and shelf along with the pointer, so a second call releases nothing.
    p_atlas = VulkanGlyphAtlas();
}

bool_t vek_vulkanGlyphAtlasCorners(const VulkanGlyphAtlas& p_atlas, const VulkanGlyph& p_glyph, float p_corners[4])
{
    if (p_atlas.m_texture == nullptr || !p_glyph.m_inAtlas || p_glyph.m_texture == nullptr) {
        return 0;
    }
    // Exact: integers over powers of two.
    const double width = double(p_atlas.m_width);
    const double height = double(p_atlas.m_height);
    // For a glyph 12 texels wide at x = 2 in a 256 wide atlas, left is 2 / 256 = 0.0078125 and
    // right is 14 / 256 = 0.0546875. The border lies outside these corners.
    p_corners[0] = float(double(p_glyph.m_atlasX) / width);
    p_corners[1] = float(double(p_glyph.m_atlasY) / height);
    p_corners[2] = float(double(p_glyph.m_atlasX + p_glyph.m_texture->getWidth()) / width);
    p_corners[3] = float(double(p_glyph.m_atlasY + p_glyph.m_texture->getHeight()) / height);
    return 1;
}

}  // namespace vek
