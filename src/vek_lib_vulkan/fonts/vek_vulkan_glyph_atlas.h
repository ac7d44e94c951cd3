// A font face's glyph atlas: the glyph textures of the face copied side by
// side into one texture, kept beside them, so that a text record can draw
// all its glyphs with one texture. The glyph textures are sampled linearly
// and clamped to their edge: each copy has a border of its edge texels
// repeated, wide enough for the filter at the pixel centres of an
// untransformed glyph quad. The atlas's sides are powers of two, so the
// texture coordinates of a glyph's corners are exact.
#ifndef VEK_LIB_VULKAN_FONTS_VEK_VULKAN_GLYPH_ATLAS_H
#define VEK_LIB_VULKAN_FONTS_VEK_VULKAN_GLYPH_ATLAS_H

#include "vek_common/base/vek_types.h"

#include <cstdint>

namespace vek {

class VulkanFontFace;
class VulkanGraphicsDevice;
class VulkanImageTexture2D;
struct VulkanGlyph;

struct VulkanGlyphAtlas {
    // Holds one reference; null before the first glyph is placed. A texture
    // never changes where a glyph sits: a full atlas is replaced by a larger
    // one, and the records that drew with the old one keep their reference.
    VulkanImageTexture2D* m_texture = nullptr;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    // The shelf being filled: its top, its height so far and the next free x.
    uint32_t m_shelfX = 0;
    uint32_t m_shelfY = 0;
    uint32_t m_shelfHeight = 0;
};

// Places the glyphs of p_codes that have a texture and are not in the face's
// atlas yet (a full atlas is replaced by one of twice the area, up to the
// device's limit, with every placed glyph copied again). A glyph that does
// not fit stays out of it. The copies are recorded on the upload command
// buffer.
void vek_vulkanPlaceGlyphsInAtlas(VulkanGraphicsDevice& p_device, VulkanFontFace& p_face, const uint32_t* p_codes,
                                  size_t p_count);

// Releases the atlas texture and empties the atlas (the glyphs' marks are
// the caller's).
void vek_vulkanReleaseGlyphAtlas(VulkanGlyphAtlas& p_atlas);

// The texture coordinates of p_glyph's corners in p_atlas: left, top, right,
// bottom. 0 when the glyph is not in it.
bool_t vek_vulkanGlyphAtlasCorners(const VulkanGlyphAtlas& p_atlas, const VulkanGlyph& p_glyph, float p_corners[4]);

}  // namespace vek

#endif
