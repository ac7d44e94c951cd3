// A text record's place in the two passes of the 2D recording: its own quad
// geometry (glyphs, then the cursor, then the selection), then the
// selection, the glyphs (batched per code, or in text order when a colour
// glyph is among them) and the cursor, each with its own set. Batched, each
// code's glyph quads are drawn by one draw of their indices laid out one
// after another behind the text-order ones: the same triangles in the same
// order as a draw per quad. When the font face's glyph atlas gives the same
// texels, the glyph quads address it and all batches are one draw.
#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/object/vek_counted_reference.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_staged_uploads.h"
#include "vek_lib_vulkan/commands/vek_vulkan_command_buffer_2d.h"
#include "vek_lib_vulkan/commands/vek_vulkan_draw_2d_commands.h"
#include "vek_lib_vulkan/commands/vek_vulkan_draw_2d_text_command.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/drawing/vek_vulkan_recording_2d.h"
#include "vek_lib_vulkan/fonts/vek_vulkan_font_face.h"
#include "vek_lib_vulkan/fonts/vek_vulkan_glyph_atlas.h"
#include "vek_lib_vulkan/materials/vek_vulkan_pipeline_variants.h"
#include "vek_lib_vulkan/materials/vek_vulkan_material.h"
#include "vek_lib_vulkan/textures/vek_vulkan_image_texture_2d.h"

namespace {

const uint32_t g_textBitsPlain = 0x0A;
const uint32_t g_textBitsGlyph = 0x0E;
const uint32_t g_textBitColorGlyph = 0x200;
const uint32_t g_textQuadVertexBytes = 4 * vek::VEK_VULKAN_2D_VERTEX_FLOATS * sizeof(float);

// The text record of a queued record; null for a record of another class
// that only claims the text kind (it is passed over).
vek::VulkanDraw2DTextCommand* textRecordOf(vek::DeviceDraw2DCommand* p_record)
{
    if (p_record == nullptr || !p_record->findClassGUID(VEK_VULKAN_DRAW_2D_TEXT_COMMAND_CLASS_GUID)) {
        return nullptr;
    }
    return static_cast<vek::VulkanDraw2DTextCommand*>(p_record);
}

// Quad p_quad over p_rect into the vertices and indices laid out for it;
// its texture coordinates span 0 to 1, or with p_corners (left, top, right,
// bottom) that part of a texture.
void textPlaceQuad(float* p_vertices, uint32_t* p_indices, uint32_t p_quad, const vek::Rect<float>& p_rect,
                   const float* p_corners = nullptr)
{
    float* vertex = p_vertices + size_t(p_quad) * 4 * vek::VEK_VULKAN_2D_VERTEX_FLOATS;
    for (uint32_t corner = 0; corner < 4; ++corner, vertex += vek::VEK_VULKAN_2D_VERTEX_FLOATS) {
        const float u = float(corner & 1);
        const float v = float(corner >> 1);
        vertex[0] = p_rect.x + u * p_rect.width;
        vertex[1] = p_rect.y + v * p_rect.height;
        vertex[2] = 0.0f;
        vertex[3] = p_corners != nullptr ? p_corners[2 * (corner & 1)] : u;
        vertex[4] = p_corners != nullptr ? p_corners[1 + 2 * (corner >> 1)] : v;
        vertex[5] = 0.0f;
        vertex[6] = 0.0f;
    }
    const uint32_t b = 4 * p_quad;
    uint32_t* index = p_indices + size_t(p_quad) * 6;
    index[0] = b;
    index[1] = b + 1;
    index[2] = b + 2;
    index[3] = b + 3;
    index[4] = b + 2;
    index[5] = b + 1;
}

bool_t textBufferUsable(const vek::VulkanBuffer* p_buffer)
{
    return p_buffer != nullptr && p_buffer->m_buffer != VK_NULL_HANDLE;
}

// Whether any glyph of the record's codes is a colour glyph (its glyphs are
// then drawn in text order).
bool_t textHasColorGlyph(const vek::VulkanDraw2DTextCommand& p_record)
{
    if (p_record.m_fontFace == nullptr) {
        return 0;
    }
    for (auto it = p_record.m_descriptorSetsGlyphs.begin(); it != p_record.m_descriptorSetsGlyphs.end(); ++it) {
        const vek::VulkanGlyph* glyph = p_record.m_fontFace->getGlyph(it->m_first);
        if (glyph != nullptr && glyph->m_isColor) {
            return 1;
        }
    }
    return 0;
}

// Whether a lifted 2D transform (a 4 x 4 matrix, columns in order) moves
// points without scaling or turning them.
bool_t textMovesOnly(const float* p_matrix)
{
    return p_matrix[0] == 1.0f && p_matrix[1] == 0.0f && p_matrix[4] == 0.0f && p_matrix[5] == 1.0f;
}

// Whether the record's glyphs can be drawn from its font face's glyph atlas
// with the very texels their own textures give: batched (no colour glyph),
// quads of their textures' size, neither scaled nor turned by the record's or the layer's transform
// (the atlas's border covers the filter of an unscaled quad only, and a
// scaled one would round its coordinates apart), no transform buffer of the
// caller's, the face's current atlas holding every glyph.
bool_t textAtlasDrawable(const vek::VulkanDraw2DTextCommand& p_record,
                         const vek::VulkanCommandBuffer2D& p_commandBuffer)
{
    const vek::VulkanFontFace* face = p_record.m_fontFace;
    if (p_record.m_glyphAtlasSet == nullptr || face == nullptr ||
        face->m_glyphAtlas.m_texture != p_record.m_glyphAtlas || p_record.getUniformBuffer(0) != nullptr) {
        return 0;
    }
    if ((p_record.m_hasTransform && !textMovesOnly(p_record.m_transform.v)) ||
        !textMovesOnly(vek::vek_vulkanLiftTransform2D(p_commandBuffer.getWorldViewMatrix()).v)) {
        return 0;
    }
    if (p_record.m_glyphCodes.getSize() != p_record.m_glyphRects.getSize()) {
        return 0;
    }
    // Each quad as large as its glyph's texture.
    for (size_t i = 0; i < p_record.m_glyphCodes.getSize(); ++i) {
        const vek::VulkanGlyph* glyph = face->getGlyph(p_record.m_glyphCodes.m_data[i]);
        const vek::Rect<float>* rect = p_record.m_glyphRects.m_data[i];
        if (glyph == nullptr || glyph->m_isColor || !glyph->m_inAtlas || glyph->m_texture == nullptr ||
            rect == nullptr || rect->width != float(glyph->m_texture->getWidth()) ||
            rect->height != float(glyph->m_texture->getHeight())) {
            return 0;
        }
    }
    return 1;
}

// Behind the text-order indices of p_quads quads, each code's glyph quads
// (those among the record's quads) one after another, in the map's order;
// the first index and the count of each entry go to the record.
void textAppendGlyphBatches(vek::VulkanDraw2DTextCommand& p_record, vek::Array<uint32_t>& p_indices, size_t p_quads)
{
    p_record.m_glyphBatchDraws.clear();
    for (auto it = p_record.m_descriptorSetsGlyphs.begin(); it != p_record.m_descriptorSetsGlyphs.end(); ++it) {
        const uint32_t first = uint32_t(p_indices.getSize());
        vek::Array<unsigned int>* quads = it->m_second.m_second;
        for (size_t k = 0; quads != nullptr && k < quads->getSize(); ++k) {
            const size_t quad = quads->getData()[k];
            if (quad < p_quads) {
                // Copied first: the push may move the text-order part.
                uint32_t fill[6];
                for (size_t i = 0; i < 6; ++i) {
                    fill[i] = p_indices.getData()[6 * quad + i];
                }
                p_indices.pushBack(fill, 6);
            }
        }
        const uint32_t draw[2] = {first, uint32_t(p_indices.getSize()) - first};
        p_record.m_glyphBatchDraws.pushBack(draw, 2);
    }
}

// The draws of one text record. Every state its draws use is bound here:
// nothing bound by the records before it is relied on.
struct TextRecorder {
    vek::VulkanGraphicsDevice& m_device;
    VkCommandBuffer m_cmd;
    bool_t m_depthTested;
    vek::VulkanDraw2DTextCommand& m_record;
    uint32_t m_transformBit;
    // Quads in the record's geometry: draws past them are not made.
    uint32_t m_quadCount;
    // The pipeline bound last by this record.
    mutable VkPipeline m_bound = VK_NULL_HANDLE;

    void bits(uint32_t p_bits) const
    {
        m_device.m_vk.vkCmdPushConstants(m_cmd, m_device.m_vkPipelineLayout,
                                         VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT, 100, 4, &p_bits);
    }

    // Binds the material's pipeline for draws of p_bits; with p_ifOther only
    // when another one is bound.
    void pipeline(const vek::VulkanMaterial* p_material, uint32_t p_bits, bool_t p_ifOther = 0) const
    {
        const VkPipeline chosen =
            vek::vek_vulkan2DDrawPipeline(m_device, const_cast<vek::VulkanMaterial*>(p_material), 0, p_bits, m_depthTested);
        if (!p_ifOther || chosen != m_bound) {
            m_device.m_vk.vkCmdBindPipeline(m_cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, chosen);
            m_bound = chosen;
        }
    }

    void set(VkDescriptorSet p_set) const
    {
        m_device.m_vk.vkCmdBindDescriptorSets(m_cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, m_device.m_vkPipelineLayout, 0,
                                              1, &p_set, 0, nullptr);
    }

    void quad(uint64_t p_quad) const
    {
        if (p_quad < m_quadCount) {
            m_device.m_vk.vkCmdDrawIndexed(m_cmd, 6, 1, uint32_t(6 * p_quad), 0, 0);
        }
    }

    void selection(const vek::VulkanMaterial* p_material) const
    {
        if (m_record.m_selectionRects.isEmpty() || p_material == nullptr || p_material->m_pipeline == VK_NULL_HANDLE) {
            return;
        }
        pipeline(p_material, g_textBitsPlain + m_transformBit);
        const vek::Pair<VkDescriptorSet_T*, vek::Array<unsigned int>*>& pair = m_record.m_descriptorSetsSelectionRects;
        VEK_ASSERT(pair.m_first != NULL);
        VEK_ASSERT(pair.m_second != NULL);
        set(pair.m_first);
        vek::Array<unsigned int>& numbers = *pair.m_second;
        for (size_t j = 0; j < numbers.getSize(); ++j) {
            quad(uint64_t(m_record.m_selectionQuadIndex) + numbers.getData()[j]);
        }
    }

    void glyphsBatched() const
    {
        // Laid out by the preparation pass of this recording; without them
        // each quad is drawn alone.
        vek::Array<uint32_t>& draws = m_record.m_glyphBatchDraws;
        const bool_t laidOut = draws.getSize() == 2 * m_record.m_descriptorSetsGlyphs.getSize();
        if (laidOut && m_record.m_glyphAtlasDraw && !draws.isEmpty()) {
            // The batches lie one after another: the same triangles in the
            // same order, with one texture.
            const uint32_t first = draws.getData()[0];
            const uint32_t end = draws.getData()[draws.getSize() - 2] + draws.getData()[draws.getSize() - 1];
            if (end > first) {
                set(m_record.m_glyphAtlasSet);
                m_device.m_vk.vkCmdDrawIndexed(m_cmd, end - first, 1, first, 0, 0);
            }
            return;
        }
        size_t entry = 0;
        for (auto it = m_record.m_descriptorSetsGlyphs.begin(); it != m_record.m_descriptorSetsGlyphs.end();
             ++it, ++entry) {
            VEK_ASSERT(it->m_second.m_second != NULL);
            vek::Array<unsigned int>& indices = *it->m_second.m_second;
            // A code none of whose quads was placed binds nothing.
            if (indices.isEmpty() || it->m_second.m_first == nullptr) {
                continue;
            }
            set(it->m_second.m_first);
            if (laidOut) {
                const uint32_t count = draws.getData()[2 * entry + 1];
                if (count > 0) {
                    m_device.m_vk.vkCmdDrawIndexed(m_cmd, count, 1, draws.getData()[2 * entry], 0, 0);
                }
                continue;
            }
            for (size_t k = 0; k < indices.getSize(); ++k) {
                quad(indices.getData()[k]);
            }
        }
    }

    void glyphsOrdered(const vek::VulkanMaterial* p_material) const
    {
        const size_t count = m_record.m_glyphCodes.getSize() < m_record.m_glyphRects.getSize()
                                 ? m_record.m_glyphCodes.getSize()
                                 : m_record.m_glyphRects.getSize();
        uint32_t previous = 0xFFFFFFFFu;
        for (size_t i = 0; i < count; ++i) {
            const unsigned int code = m_record.m_glyphCodes.getData()[i];
            if (code != previous) {
                auto entry = m_record.m_descriptorSetsGlyphs.find(code);
                const vek::VulkanGlyph* glyph =
                    m_record.m_fontFace != nullptr ? m_record.m_fontFace->getGlyph(code) : nullptr;
                if (entry == m_record.m_descriptorSetsGlyphs.end() || glyph == nullptr ||
                    entry->m_second.m_first == nullptr) {
                    continue;
                }
                const uint32_t glyphBits =
                    g_textBitsGlyph + m_transformBit + (glyph->m_isColor ? g_textBitColorGlyph : 0u);
                pipeline(p_material, glyphBits, 1);
                bits(glyphBits);
                set(entry->m_second.m_first);
                previous = code;
            }
            quad(i);
        }
    }

    void glyphs(const vek::VulkanMaterial* p_material) const
    {
        if (m_record.m_glyphRects.isEmpty() || p_material->m_pipeline == VK_NULL_HANDLE) {
            return;
        }
        pipeline(p_material, g_textBitsGlyph + m_transformBit);
        bits(g_textBitsGlyph + m_transformBit);
        if (m_record.m_hasColorGlyph) {
            if (!m_record.m_glyphCodes.isEmpty()) {
                glyphsOrdered(p_material);
            }
        } else {
            glyphsBatched();
        }
    }

    void cursor(const vek::VulkanMaterial* p_material) const
    {
        if (m_record.m_cursorRect == nullptr || p_material == nullptr || p_material->m_pipeline == VK_NULL_HANDLE) {
            return;
        }
        pipeline(p_material, g_textBitsPlain + m_transformBit);
        bits(g_textBitsPlain + m_transformBit);
        const vek::Pair<VkDescriptorSet_T*, uint32_t>& pair = m_record.m_descriptorSetsCursorRect;
        VEK_ASSERT(pair.m_first != NULL);
        set(pair.m_first);
        quad(uint64_t(m_record.m_cursorQuadIndex) + pair.m_second);
    }
};

}  // namespace

namespace vek {

void vek_vulkanPrepare2DTextRecord(VulkanGraphicsDevice& p_device, VulkanCommandBuffer2D& p_commandBuffer,
                                   DeviceDraw2DCommand* p_record, VulkanStagedUploads& p_uploads)
{
    VulkanDraw2DTextCommand* record = textRecordOf(p_record);
    if (record == nullptr || vek_vulkanMaterialOf(record->m_bitmapTextAttribute) == nullptr) {
        return;
    }
    // A recording made again replaces the geometry of the last one.
    vek_releaseCountedReference(record->m_vertexBuffer);
    vek_releaseCountedReference(record->m_indexBuffer);
    record->m_glyphBatchDraws.clear();
    record->m_glyphAtlasDraw = 0;
    record->m_hasColorGlyph = textHasColorGlyph(*record);
    const size_t glyphs = record->m_glyphRects.getSize();
    const size_t selections = record->m_selectionRects.getSize();
    const size_t quads = glyphs + (record->m_cursorRect != nullptr ? 1 : 0) + selections;
    if (quads == 0) {
        return;
    }
    const bool_t batched = glyphs > 0 && !record->m_hasColorGlyph;
    record->m_glyphAtlasDraw = batched && textAtlasDrawable(*record, p_commandBuffer);
    // Laid out in place; the batched glyph indices follow without a move.
    Array<float>& vertices = p_device.m_textVertexScratch;
    Array<uint32_t>& indices = p_device.m_textIndexScratch;
    vertices.setSizeWithinCapacity(0);
    indices.setSizeWithinCapacity(0);
    if (!vertices.resize(quads * 4 * VEK_VULKAN_2D_VERTEX_FLOATS) ||
        !indices.resize(6 * quads + (batched ? 6 * glyphs : 0))) {
        return;
    }
    indices.setSizeWithinCapacity(6 * quads);
    float* vertexData = vertices.getData();
    uint32_t* indexData = indices.getData();
    for (size_t i = 0; i < glyphs; ++i) {
        float corners[4];
        const bool_t inAtlas =
            record->m_glyphAtlasDraw &&
            vek_vulkanGlyphAtlasCorners(record->m_fontFace->m_glyphAtlas,
                                        *record->m_fontFace->getGlyph(record->m_glyphCodes.getData()[i]), corners);
        textPlaceQuad(vertexData, indexData, uint32_t(i), *record->m_glyphRects.getData()[i],
                      inAtlas ? corners : nullptr);
    }
    uint32_t quad = uint32_t(glyphs);
    if (record->m_cursorRect != nullptr) {
        record->m_cursorQuadIndex = quad;
        textPlaceQuad(vertexData, indexData, quad++, *record->m_cursorRect);
    }
    if (selections > 0) {
        record->m_selectionQuadIndex = quad;
        for (size_t i = 0; i < selections; ++i) {
            textPlaceQuad(vertexData, indexData, quad++, *record->m_selectionRects.getData()[i]);
        }
    }
    if (batched) {
        textAppendGlyphBatches(*record, indices, quads);
    }
    record->m_vertexBuffer =
        p_uploads.upload(VK_BUFFER_USAGE_VERTEX_BUFFER_BIT, vertices.getData(), quads * g_textQuadVertexBytes);
    record->m_indexBuffer =
        p_uploads.upload(VK_BUFFER_USAGE_INDEX_BUFFER_BIT, indices.getData(), indices.getSize() * sizeof(uint32_t));
}

void vek_vulkanRecord2DTextRecord(VulkanGraphicsDevice& p_device, VulkanCommandBuffer2D&,
                                  DeviceDraw2DCommand* p_record, uint32_t p_level, VkCommandBuffer p_target,
                                  bool_t p_depthTested)
{
    VulkanDraw2DTextCommand* record = textRecordOf(p_record);
    if (record == nullptr) {
        return;
    }
    const VulkanMaterial* glyphMaterial = vek_vulkanMaterialOf(record->m_bitmapTextAttribute);
    if (glyphMaterial == nullptr) {
        return;
    }
    // The sets come from the pool of the device that prepared the record.
    if (record->m_graphicsDevice != &p_device || !textBufferUsable(record->m_vertexBuffer) ||
        !textBufferUsable(record->m_indexBuffer)) {
        return;
    }
    const VulkanMaterial* cursorMaterial = vek_vulkanMaterialOf(record->m_cursorAttribute);
    const VulkanMaterial* selectionMaterial = vek_vulkanMaterialOf(record->m_selectionAttribute);
    TextRecorder recorder{p_device, p_target, p_depthTested, *record, record->m_hasTransform ? 1u : 0u,
                          uint32_t(record->m_vertexBuffer->m_size / g_textQuadVertexBytes)};

    recorder.bits(g_textBitsPlain + recorder.m_transformBit);
    if (record->m_hasTransform) {
        p_device.m_vk.vkCmdPushConstants(recorder.m_cmd, p_device.m_vkPipelineLayout, VK_SHADER_STAGE_VERTEX_BIT, 0,
                                         64, record->m_transform.v);
    }
    p_device.m_vk.vkCmdSetStencilReference(recorder.m_cmd, VK_STENCIL_FACE_FRONT_AND_BACK, p_level);
    const VkDeviceSize offset = 0;
    p_device.m_vk.vkCmdBindVertexBuffers(recorder.m_cmd, 0, 1, &record->m_vertexBuffer->m_buffer, &offset);
    p_device.m_vk.vkCmdBindIndexBuffer(recorder.m_cmd, record->m_indexBuffer->m_buffer, 0, VK_INDEX_TYPE_UINT32);

    recorder.selection(selectionMaterial);
    recorder.glyphs(glyphMaterial);
    recorder.cursor(cursorMaterial);
}

}  // namespace vek
