// The Vulkan device's text record (kind 6): the text and its attributes, the
// descriptor sets of its glyphs, cursor and selection (all from a pool it
// alone uses while it lives), the glyph, cursor and selection quads laid out for it, and the
// geometry buffers the 2D recording makes of them. The text, font, page
// and rectangle pointers are the caller's and must outlive the record.
#ifndef VEK_LIB_VULKAN_COMMANDS_VEK_VULKAN_DRAW_2D_TEXT_COMMAND_H
#define VEK_LIB_VULKAN_COMMANDS_VEK_VULKAN_DRAW_2D_TEXT_COMMAND_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_pair.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/rendering/vek_device_draw_commands.h"
#include "vek_lib_vulkan/commands/vek_vulkan_text_rect_blocks.h"
#include "vek_lib_vulkan/device/vek_vulkan_device_entry_points.h"

#include <cstdint>

namespace vek {

class IDrawingAttribute;
class VulkanBuffer;
class VulkanFontFace;
class VulkanGraphicsDevice;
class VulkanImageTexture2D;

class VulkanDraw2DTextCommand : public DeviceDraw2DTextCommand {
public:
    VulkanDraw2DTextCommand();
    // Releases the attributes, the quads and index arrays (the per-code ones
    // go back to the device for later records), the descriptor
    // pool (with every set; a recycled one goes back to the device), the
    // font face, the glyph atlas, the buffers, then the device.
    ~VulkanDraw2DTextCommand() override;

    const String& getClassName() const override;
    const GUID_t& getClassGUID() const override;
    // Its own GUID, else the text record base's answer.
    bool_t findClassGUID(const GUID_t& p_guid) const override;

    // With p_addRef 1 and an attribute held, the caller gets a reference of
    // its own; setting holds the new one (null allowed) and releases the old.
    virtual IDrawingAttribute* getBitmapTextAttribute(bool_t p_addRef) const;
    virtual void setBitmapTextAttribute(IDrawingAttribute* p_attribute);
    virtual IDrawingAttribute* getPathTextAttribute(bool_t p_addRef) const;
    virtual void setPathTextAttribute(IDrawingAttribute* p_attribute);
    virtual IDrawingAttribute* getCursorAttribute(bool_t p_addRef) const;
    virtual void setCursorAttribute(IDrawingAttribute* p_attribute);
    virtual IDrawingAttribute* getSelectionAttribute(bool_t p_addRef) const;
    virtual void setSelectionAttribute(IDrawingAttribute* p_attribute);

    // Places the cursor quad (only when the cursor set exists): a previous
    // one is freed. Returns whether it was placed.
    bool_t placeCursorRect(const Rect<float>& p_rect);

    IDrawingAttribute* m_bitmapTextAttribute;
    IDrawingAttribute* m_pathTextAttribute;
    IDrawingAttribute* m_cursorAttribute;
    IDrawingAttribute* m_selectionAttribute;
    VulkanGraphicsDevice* m_graphicsDevice;
    VulkanFontFace* m_fontFace;
    VkDescriptorPool m_vkDescriptorPool;
    VkDescriptorSet* m_vkDescriptorSets;
    uint32_t m_descriptorSetsCount;
    // Per code with a texture: its set and the indices of its glyph quads.
    HashMap<unsigned int, Pair<VkDescriptorSet_T*, Array<unsigned int>*>> m_descriptorSetsGlyphs;
    // The cursor's set and 0 once a cursor quad is placed (0xFFFFFFFE before).
    Pair<VkDescriptorSet_T*, uint32_t> m_descriptorSetsCursorRect;
    // The selection's set and the indices of its quads.
    Pair<VkDescriptorSet_T*, Array<unsigned int>*> m_descriptorSetsSelectionRects;
    // Each quad's rectangle: made in m_glyphRectBlocks by the device, or a
    // heap object of its own (deleted with the record).
    Array<Rect<float>*> m_glyphRects;
    Array<unsigned int> m_glyphCodes;
    Rect<float>* m_cursorRect;
    uint32_t m_cursorQuadIndex;
    Array<Rect<float>*> m_selectionRects;
    uint32_t m_selectionQuadIndex;
    VulkanBuffer* m_vertexBuffer;
    // The quads' indices in text order; for glyphs drawn batched per code,
    // then each code's glyph quads again, one after another.
    VulkanBuffer* m_indexBuffer;
    // With the batched glyph indices: per entry of m_descriptorSetsGlyphs,
    // in the map's order, the first index and the index count of its quads
    // (empty when the glyphs are drawn in text order).
    Array<uint32_t> m_glyphBatchDraws;
    // The set of the glyphs' material with the font face's glyph atlas (from
    // the record's pool) and the atlas texture it names (one reference), or
    // null. With m_glyphAtlasDraw the recording laid the glyph quads out in
    // the atlas: the batched glyph quads are drawn with it in one draw.
    VkDescriptorSet_T* m_glyphAtlasSet;
    VulkanImageTexture2D* m_glyphAtlas;
    bool_t m_glyphAtlasDraw;
    bool_t m_hasTransform;
    Matrix4x4<float> m_transform;
    uint32_t m_textureWidth;
    uint32_t m_textureHeight;
    // With a pool from the device's recycled ones: every set allocated from
    // it (the record's sets among them), and the pool goes back to the
    // device with them instead of being destroyed. Null otherwise.
    VkDescriptorSet* m_recycledSets;
    uint32_t m_recycledSetCount;
    VulkanTextRectBlocks m_glyphRectBlocks;
    // Whether a colour glyph is among the codes, found by the recording's
    // preparation pass for its drawing pass.
    bool_t m_hasColorGlyph;
};

// Room for p_count more values without a move of the array's storage.
template <typename T>
void vek_vulkanReserveMore(Array<T>& p_array, size_t p_count)
{
    const size_t size = p_array.getSize();
    if (p_array.getCapacity() - size < p_count && p_array.resize(size + p_count)) {
        p_array.setSizeWithinCapacity(size);
    }
}

}  // namespace vek

#endif
