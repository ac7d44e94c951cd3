// The Vulkan device's font face: one font description prepared for drawing,
// the system font face glyphs are rasterised from (shared, owned by the
// device's cache) and the glyphs rasterised so far, each with a texture of
// its own and a copy in the face's glyph atlas once a text drew it. Codes 0
// to 255 sit in a table, every other code (also a code with a presentation
// flag in bit 21 or 22) in a map.
#ifndef VEK_LIB_VULKAN_FONTS_VEK_VULKAN_FONT_FACE_H
#define VEK_LIB_VULKAN_FONTS_VEK_VULKAN_FONT_FACE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/graphics/vek_font_description.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/rendering/vek_w_device_font_face.h"
#include "vek_common/system/vek_font_face.h"
#include "vek_lib_vulkan/fonts/vek_vulkan_glyph_atlas.h"

#include <cstdint>

namespace vek {

class VulkanImageTexture2D;

// One rasterised glyph; sizes and bearing include one pixel of padding on
// each side. m_bearing.y is the bitmap's top edge above the baseline.
struct VulkanGlyph {
    float m_width = 0.0f;
    float m_height = 0.0f;
    Vector2<float> m_bearing;
    Vector2<float> m_advance;
    // Holds one reference; null for a glyph without pixels.
    VulkanImageTexture2D* m_texture = nullptr;
    bool_t m_isColor = 0;
    // Where texel (0, 0) of the texture sits in the face's glyph atlas.
    bool_t m_inAtlas = 0;
    uint32_t m_atlasX = 0;
    uint32_t m_atlasY = 0;
};

// Releases the glyph's texture and frees the record.
void vek_vulkanDeleteGlyph(VulkanGlyph* p_glyph);

class VulkanFontFace : public WDeviceFontFace {
public:
    VulkanFontFace();
    // Asks the device (when set) to delete the glyphs, then deletes what
    // remains.
    ~VulkanFontFace() override;
    VulkanFontFace(const VulkanFontFace&) = delete;
    VulkanFontFace& operator=(const VulkanFontFace&) = delete;

    VEK_CLASS_IDENTITY

    // Deletes every glyph, forgets the system font face and resets the
    // description.
    virtual void releaseGlyphs();
    // The glyph of a code, null when none was made; never makes one.
    virtual VulkanGlyph* getGlyph(uint32_t p_code) const;

    FontDescription m_fontDescription;
    FontFace m_systemFontFace;
    VulkanGlyph* m_glyphTable[256];
    HashMap<unsigned int, VulkanGlyph*> m_glyphs;
    // Released with the glyphs.
    VulkanGlyphAtlas m_glyphAtlas;

private:
    // Deletes the glyphs of the table and the map; both end empty.
    void deleteGlyphs();
};

}  // namespace vek

#endif
