/*
 * Records the draws of a prepared 2D command buffer into a secondary command buffer. It walks the
 * records in the order of the preparing pass and keeps three running values: the clip level, used
 * as stencil reference, and the quad and line numbers that locate a shape in the shared index
 * buffers. A small context remembers what is bound and skips repeated binds. Sets, texture sizes
 * and buffers must have been prepared before, and a shape whose set or pipeline is missing is
 * skipped while its number is still used up.
 */
#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_path_buffer.h"
#include "vek_lib_vulkan/commands/vek_vulkan_command_buffer_2d.h"
#include "vek_lib_vulkan/commands/vek_vulkan_draw_2d_commands.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/drawing/vek_vulkan_recording_2d.h"
#include "vek_lib_vulkan/materials/vek_vulkan_pipeline_variants.h"
#include "vek_lib_vulkan/materials/vek_vulkan_material.h"

namespace {

// Records the draws of one command buffer into its secondary buffer. The
// state already bound in it (pipeline, geometry, stencil reference, bits) is
// not bound again: every pipeline shares the layout and keeps the stencil
// reference dynamic, so binding one keeps the pushed values and reference.
struct Record2DContext {
    vek::VulkanGraphicsDevice& m_device;
    vek::VulkanCommandBuffer2D& m_commandBuffer;
    VkCommandBuffer m_cmd;
    bool_t m_depthTested;
    // Null matches no real handle, so the first bind of each kind goes through.
    VkPipeline m_boundPipeline = VK_NULL_HANDLE;
    VkDescriptorSet m_boundSet = VK_NULL_HANDLE;
    VkBuffer m_boundVertices = VK_NULL_HANDLE;
    VkBuffer m_boundIndices = VK_NULL_HANDLE;
    uint32_t m_boundStencil = 0;
    uint32_t m_boundBits = 0;
    // Level 0 and bits 0 are valid values, so separate flags tell whether anything has been set
    // yet.
    bool_t m_stencilBound = 0;
    bool_t m_bitsBound = 0;
    vek::VulkanMaterialLookup2D m_fillMaterials{};
    vek::VulkanMaterialLookup2D m_strokeMaterials{};

    // After records recorded elsewhere nothing is taken as bound.
    void forgetBound()
    {
        // Clearing the handles and the two flags forces the next draw to bind again. Without it, a
        // draw could run with the pipeline or buffers that a text record left in the same command
        // buffer.
        m_boundPipeline = VK_NULL_HANDLE;
        m_boundSet = VK_NULL_HANDLE;
        m_boundVertices = VK_NULL_HANDLE;
        m_boundIndices = VK_NULL_HANDLE;
        m_stencilBound = 0;
        m_bitsBound = 0;
    }

    // A buffer object can exist without a Vulkan handle, for example after a failed resize, so
    // both are tested.
    static bool_t usable(const vek::VulkanBuffer* p_buffer)
    {
        return p_buffer != nullptr && p_buffer->m_buffer != VK_NULL_HANDLE;
    }

    // Clips and rectangles share one quad counter, and rectangles may need the outline list too,
    // so all three buffers are required together.
    bool_t haveRectBuffers() const
    {
        return usable(m_commandBuffer.m_rectVertexBuffer) && usable(m_commandBuffer.m_rectFillIndexBuffer) &&
               usable(m_commandBuffer.m_rectOutlineIndexBuffer);
    }

    // The written set of an index, or null (then nothing is drawn with it).
    VkDescriptorSet set(uint32_t p_index) const
    {
        // The same bound as in the preparing pass, so an index that got no slot there gives no set
        // here.
        if (m_commandBuffer.m_vkDescriptorSets == nullptr || p_index >= m_commandBuffer.m_descriptorSetsCount) {
            return VK_NULL_HANDLE;
        }
        return m_commandBuffer.m_vkDescriptorSets[p_index];
    }

    void push(VkShaderStageFlags p_stages, uint32_t p_offset, uint32_t p_size, const void* p_values) const
    {
        m_device.m_vk.vkCmdPushConstants(m_cmd, m_device.m_vkPipelineLayout, p_stages, p_offset, p_size, p_values);
    }

    // Pushes the draw flags at byte 100 for both shader stages, unless the same value is already
    // there. The remembered value also feeds the pipeline choice, so it has to be up to date
    // before a pipeline is asked for.
    void pushBits(uint32_t p_bits)
    {
        if (m_bitsBound && m_boundBits == p_bits) {
            return;
        }
        push(VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT, 100, 4, &p_bits);
        m_boundBits = p_bits;
        m_bitsBound = 1;
    }

    // The 4 by 4 matrix takes the first 64 bytes, 16 floats of 4 bytes, and is pushed for the
    // vertex stage alone.
    void pushTransform(const vek::VulkanDraw2DCommand* p_record) const
    {
        push(VK_SHADER_STAGE_VERTEX_BIT, 0, 64, p_record->m_transform.v);
    }

    // Vertices and indices are tracked separately: going from a rectangle's fill to its outline
    // changes only the index buffer. Both arguments must be non-null, which the loop ensures by
    // testing the buffers first.
    void bindGeometry(const vek::VulkanBuffer* p_vertices, const vek::VulkanBuffer* p_indices)
    {
        if (p_vertices->m_buffer != m_boundVertices) {
            const VkDeviceSize offset = 0;
            m_device.m_vk.vkCmdBindVertexBuffers(m_cmd, 0, 1, &p_vertices->m_buffer, &offset);
            m_boundVertices = p_vertices->m_buffer;
        }
        if (p_indices->m_buffer != m_boundIndices) {
            m_device.m_vk.vkCmdBindIndexBuffer(m_cmd, p_indices->m_buffer, 0, VK_INDEX_TYPE_UINT32);
            m_boundIndices = p_indices->m_buffer;
        }
    }

    // The material's pipeline for draws of the bits pushed last.
    VkPipeline pipelineFor(vek::VulkanMaterial* p_material, bool_t p_lines) const
    {
        // Reads the remembered bits instead of taking them as an argument, so pushBits must come
        // first. Calling it earlier would pick the pipeline for the previous draw's flags.
        return vek::vek_vulkan2DDrawPipeline(m_device, p_material, p_lines, m_boundBits, m_depthTested);
    }

    // Records of one attribute and transform share their set: a run of
    // them binds it once (pipelines share the layout, which keeps it bound).
    void bindSetAndPipeline(VkDescriptorSet p_set, VkPipeline p_pipeline)
    {
        // Compared by handle, so two sets with equal contents still cause a new bind.
        if (p_set != m_boundSet) {
            m_device.m_vk.vkCmdBindDescriptorSets(m_cmd, VK_PIPELINE_BIND_POINT_GRAPHICS,
                                                  m_device.m_vkPipelineLayout, 0, 1, &p_set, 0, nullptr);
            m_boundSet = p_set;
        }
        if (p_pipeline != m_boundPipeline) {
            m_device.m_vk.vkCmdBindPipeline(m_cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, p_pipeline);
            m_boundPipeline = p_pipeline;
        }
    }

    // The reference is dynamic state and survives a pipeline change, so a run of shapes at one
    // clip level sets it once.
    void stencil(uint32_t p_level)
    {
        if (m_stencilBound && m_boundStencil == p_level) {
            return;
        }
        m_device.m_vk.vkCmdSetStencilReference(m_cmd, VK_STENCIL_FACE_FRONT_AND_BACK, p_level);
        m_boundStencil = p_level;
        m_stencilBound = 1;
    }

    void stencilAndDraw(uint32_t p_level, uint32_t p_indexCount, uint32_t p_firstIndex)
    {
        stencil(p_level);
        // Draws one instance with vertex offset 0, because the stored indices already count from
        // the start of the shared vertex buffer.
        m_device.m_vk.vkCmdDrawIndexed(m_cmd, p_indexCount, 1, p_firstIndex, 0, 0);
    }

    // A clip quad at the current level (a missing set or pipeline draws
    // nothing; the counters move all the same).
    void clip(const vek::VulkanDraw2DCommand* p_record, uint32_t p_setIndex, VkPipeline p_pipeline, uint32_t p_level,
              uint32_t p_quad)
    {
        const VkDescriptorSet descriptorSet = set(p_setIndex);
        if (descriptorSet == VK_NULL_HANDLE || p_pipeline == VK_NULL_HANDLE) {
            return;
        }
        // A clip quad always pushes its matrix, unlike lines, rectangles and paths, which do so
        // only if the record has a transform.
        pushBits(vek::VEK_VULKAN_2D_BIT_APPLY_TRANSFORM);
        pushTransform(p_record);
        bindSetAndPipeline(descriptorSet, p_pipeline);
        bindGeometry(m_commandBuffer.m_rectVertexBuffer, m_commandBuffer.m_rectFillIndexBuffer);
        // Two triangles make 6 indices, so quad 3 starts at index 18.
        stencilAndDraw(p_level, 6, 6 * p_quad);
    }

    // Draws one line by its number among the line records. A return without drawing is harmless to
    // the lines after it, since the caller advances the number either way.
    void line(vek::VulkanDraw2DLineCommand* p_line, uint32_t p_level, uint32_t p_lineIndex)
    {
        vek::IDrawingAttribute* stroke = p_line->getStrokeAttribute(0);
        vek::VulkanMaterial* material = m_strokeMaterials.of(stroke);
        const VkDescriptorSet descriptorSet = set(p_line->m_descriptorSetIndex);
        if (material == nullptr || material->m_linePipeline == VK_NULL_HANDLE || descriptorSet == VK_NULL_HANDLE) {
            return;
        }
        // The flag value grows by 1 when the record has a transform, and only then is the matrix
        // pushed; otherwise the bytes of an earlier matrix stay in place.
        pushBits(vek::VEK_VULKAN_2D_BITS_MATERIAL + (p_line->m_hasTransform ? 1 : 0));
        if (p_line->m_hasTransform) {
            pushTransform(p_line);
        }
        m_device.pushMaterialTextureMatrix(m_cmd, stroke, p_line->m_textureWidth, p_line->m_textureHeight,
                                           &p_line->m_bounds, 1);
        bindSetAndPipeline(descriptorSet, pipelineFor(material, 1));
        bindGeometry(m_commandBuffer.m_lineVertexBuffer, m_commandBuffer.m_lineIndexBuffer);
        stencilAndDraw(p_level, 2, 2 * p_lineIndex);
    }

    // Draws the fill first and the stroke after it, so the outline lies on top. Each half needs
    // its own material, pipeline and descriptor set, and one can be drawn without the other.
    void rect(vek::VulkanDraw2DRectCommand* p_rect, uint32_t p_level, uint32_t p_quad)
    {
        vek::IDrawingAttribute* fill = p_rect->getFillAttribute(0);
        vek::IDrawingAttribute* stroke = p_rect->getStrokeAttribute(0);
        vek::VulkanMaterial* fillMaterial = m_fillMaterials.of(fill);
        vek::VulkanMaterial* strokeMaterial = m_strokeMaterials.of(stroke);
        const VkDescriptorSet fillSet = set(p_rect->m_fillDescriptorSetIndex);
        const VkDescriptorSet strokeSet = set(p_rect->m_strokeDescriptorSetIndex);
        const bool_t drawFill = fillMaterial != nullptr && fillMaterial->m_pipeline != VK_NULL_HANDLE &&
                                fillSet != VK_NULL_HANDLE;
        // The outline is drawn as line segments, so the stroke depends on the material's line
        // pipeline and the fill on its ordinary one.
        const bool_t drawStroke = strokeMaterial != nullptr && strokeMaterial->m_linePipeline != VK_NULL_HANDLE &&
                                  strokeSet != VK_NULL_HANDLE;
        if (!drawFill && !drawStroke) {
            return;
        }
        // The bits and the matrix are the same for both halves, so they are pushed once ahead of
        // them.
        pushBits(vek::VEK_VULKAN_2D_BITS_MATERIAL + (p_rect->m_hasTransform ? 1 : 0));
        if (p_rect->m_hasTransform) {
            pushTransform(p_rect);
        }
        if (drawFill) {
            m_device.pushMaterialTextureMatrix(m_cmd, fill, p_rect->m_fillTextureWidth, p_rect->m_fillTextureHeight,
                                               &p_rect->m_bounds, 0);
            bindSetAndPipeline(fillSet, pipelineFor(fillMaterial, 0));
            bindGeometry(m_commandBuffer.m_rectVertexBuffer, m_commandBuffer.m_rectFillIndexBuffer);
            stencilAndDraw(p_level, 6, 6 * p_quad);
        }
        if (drawStroke) {
            m_device.pushMaterialTextureMatrix(m_cmd, stroke, p_rect->m_strokeTextureWidth,
                                               p_rect->m_strokeTextureHeight, &p_rect->m_bounds, 1);
            // The texture matrix and set pushed for the fill belong to another attribute, so the
            // stroke brings its own before it draws.
            bindSetAndPipeline(strokeSet, pipelineFor(strokeMaterial, 1));
            bindGeometry(m_commandBuffer.m_rectVertexBuffer, m_commandBuffer.m_rectOutlineIndexBuffer);
            // The outline has 8 indices per quad, so quad 3 starts at index 24 here but at 18 in
            // the fill list.
            stencilAndDraw(p_level, 8, 8 * p_quad);
        }
    }

    // Draws a path as a quad whose fragments are shaded from the contour and segment buffers, once
    // for the fill and once for the stroke. The caller must have checked the path buffer, which is
    // read here without a null test.
    void path(vek::VulkanDraw2DPathBufferCommand* p_path, uint32_t p_level, uint32_t p_quad)
    {
        vek::IDrawingAttribute* fill = p_path->getFillAttribute(0);
        vek::IDrawingAttribute* stroke = p_path->getStrokeAttribute(0);
        vek::VulkanMaterial* fillMaterial = m_fillMaterials.of(fill);
        vek::VulkanMaterial* strokeMaterial = m_strokeMaterials.of(stroke);
        const VkDescriptorSet fillSet = set(p_path->m_fillDescriptorSetIndex);
        const VkDescriptorSet strokeSet = set(p_path->m_strokeDescriptorSetIndex);
        const bool_t drawFill = fillMaterial != nullptr && fillMaterial->m_pipeline != VK_NULL_HANDLE &&
                                fillSet != VK_NULL_HANDLE;
        // Tests the ordinary pipeline, not the line one used for rectangle outlines, because the
        // stroke also covers the quad's triangles.
        const bool_t drawStroke = strokeMaterial != nullptr && strokeMaterial->m_pipeline != VK_NULL_HANDLE &&
                                  strokeSet != VK_NULL_HANDLE;
        if (!drawFill && !drawStroke) {
            return;
        }
        const vek::GPUPathData& data = p_path->m_pathBuffer->m_pathData;
        const bool_t box = data.shapeType == vek::VEK_GPU_PATH_SHAPE_BOX_REGION;
        const uint32_t bits = vek::VEK_VULKAN_2D_BITS_PATH + (p_path->m_hasTransform ? 1 : 0) +
                              (box ? uint32_t(vek::VEK_VULKAN_2D_BIT_BOX_RENDERING) : 0u);
        // The two box records behind the path's own segments are not counted.
        uint32_t segments = uint32_t(data.segments.getSize());
        if (box) {
            // With 10 stored segments the shader is told 8; with fewer than 2 the count becomes 0
            // instead of wrapping round to a huge unsigned number.
            segments = segments >= 2 ? segments - 2 : 0;
        }
        pushBits(bits);
        // The count sits directly behind the bits, at byte 104, and serves both draws below.
        push(VK_SHADER_STAGE_FRAGMENT_BIT, 104, 4, &segments);
        if (p_path->m_hasTransform) {
            pushTransform(p_path);
        }
        // The geometry and the stencil reference are shared by fill and stroke, so they are set
        // once and the draws are issued directly.
        bindGeometry(m_commandBuffer.m_rectVertexBuffer, m_commandBuffer.m_rectFillIndexBuffer);
        stencil(p_level);
        // Texture coordinates run over the path's own box from (0, 0).
        const vek::Rect<float> textureRect(0.0f, 0.0f, data.bounds.width, data.bounds.height);
        if (drawFill) {
            m_device.pushMaterialTextureMatrix(m_cmd, fill, p_path->m_fillTextureWidth, p_path->m_fillTextureHeight,
                                               &textureRect, 0);
            bindSetAndPipeline(fillSet, pipelineFor(fillMaterial, 0));
            m_device.m_vk.vkCmdDrawIndexed(m_cmd, 6, 1, 6 * p_quad, 0, 0);
        }
        if (drawStroke) {
            // The stroke flag is added to the fill's bits and pushed before the pipeline is
            // chosen, as the choice depends on the bits pushed last.
            const uint32_t strokeBits = bits + vek::VEK_VULKAN_2D_BIT_PATH_STROKE;
            const float radius = vek::vek_vulkanStrokeRadius(stroke);
            const uint32_t cap = uint32_t(stroke->getLineCap());
            const uint32_t join = uint32_t(stroke->getLineJoin());
            pushBits(strokeBits);
            // Radius, cap and join fill the bytes 108 to 119, one 4-byte value each. The block
            // thus ends at 120, within the 128 bytes that Vulkan guarantees for push constants.
            push(VK_SHADER_STAGE_FRAGMENT_BIT, 108, 4, &radius);
            push(VK_SHADER_STAGE_FRAGMENT_BIT, 112, 4, &cap);
            push(VK_SHADER_STAGE_FRAGMENT_BIT, 116, 4, &join);
            m_device.pushMaterialTextureMatrix(m_cmd, stroke, p_path->m_strokeTextureWidth,
                                               p_path->m_strokeTextureHeight, &textureRect, 1);
            // A path stroke is shaded on the quad's triangles.
            bindSetAndPipeline(strokeSet, pipelineFor(strokeMaterial, 0));
            m_device.m_vk.vkCmdDrawIndexed(m_cmd, 6, 1, 6 * p_quad, 0, 0);
        }
    }
};

}  // namespace

namespace vek {

// Call it after the records have been prepared and their geometry uploaded, with a target command
// buffer that is already recording. The level and the counters are local, so each call starts
// again at clip level 0 and at the first quad and line.
void vek_vulkanRecord2DRecords(VulkanGraphicsDevice& p_device, VulkanCommandBuffer2D& p_commandBuffer,
                               VkCommandBuffer p_target, bool_t p_depthTested)
{
    Record2DContext context{p_device, p_commandBuffer, p_target, p_depthTested};
    // Tested once before the loop. The buffers hold the shapes of all the records, so if one is
    // missing the affected kinds are skipped throughout and their numbers no longer matter.
    const bool_t rectBuffers = context.haveRectBuffers();
    // Paths never use the outline indices, so they can be drawn without that buffer.
    const bool_t pathBuffers = Record2DContext::usable(p_commandBuffer.m_rectVertexBuffer) &&
                               Record2DContext::usable(p_commandBuffer.m_rectFillIndexBuffer);
    const bool_t lineBuffers = Record2DContext::usable(p_commandBuffer.m_lineVertexBuffer) &&
                               Record2DContext::usable(p_commandBuffer.m_lineIndexBuffer);
    // An unmatched restore takes the level below 0: passed on as its
    // unsigned 32-bit form.
    uint32_t level = 0;
    // Counts the quads in the order the preparing pass appended them; lines have their own counter
    // as they live in separate buffers.
    uint32_t quadIndex = 0;
    uint32_t lineIndex = 0;
    const DeviceDraw2DCommandList& records = p_commandBuffer.getDrawCommands();
    for (DeviceDraw2DCommandList::const_iterator it = records.begin(); it != records.end(); ++it) {
        DeviceDraw2DCommand* record = *it;
        const uint32_t kind = record->getID();
        if (kind == VEK_DEVICE_DRAW_2D_TEXT) {
            // Text gets the current level so that it obeys the same clips, but it moves neither
            // the level nor the counters.
            vek_vulkanRecord2DTextRecord(p_device, p_commandBuffer, record, level, p_target, p_depthTested);
            context.forgetBound();
            continue;
        }
        // The same test as in the preparing pass. A kind accepted in only one of the two would
        // shift the quad numbers of the records behind it.
        if (kind < VEK_DEVICE_DRAW_2D_SET_CLIP_RECT || kind > VEK_DEVICE_DRAW_2D_PATH_BUFFER ||
            !record->findClassGUID(VEK_VULKAN_DRAW_2D_COMMAND_CLASS_GUID)) {
            vek_log(VEK_MODULE_NAME, 0, 2, g_vulkanEnd2DSignature,
                    "Vulkan draw 2D command:0x%p has ID:0x%X that is not supported", static_cast<void*>(record), kind);
            continue;
        }
        if (kind == VEK_DEVICE_DRAW_2D_SET_CLIP_RECT) {
            if (rectBuffers) {
                VulkanDraw2DSetClipRectCommand* clip = static_cast<VulkanDraw2DSetClipRectCommand*>(record);
                // The clip quad is drawn with the level that holds before it, and the level rises
                // afterwards. From level 0, the first set clip uses reference 0 and the shapes
                // inside it use 1; a nested one uses 1 and its contents 2.
                context.clip(clip, clip->m_descriptorSetIndex, p_device.m_vkScissorLevelPipelines[0], level,
                             quadIndex);
                ++quadIndex;
                ++level;
            }
        } else if (kind == VEK_DEVICE_DRAW_2D_RESTORE_CLIP_RECT) {
            if (rectBuffers) {
                VulkanDraw2DRestoreClipRectCommand* clip = static_cast<VulkanDraw2DRestoreClipRectCommand*>(record);
                // Uses the second scissor pipeline at the level still in force, and the level
                // drops only after the draw: a restore at level 2 draws with reference 2 and
                // leaves level 1 for the next record.
                context.clip(clip, clip->m_descriptorSetIndex, p_device.m_vkScissorLevelPipelines[1], level,
                             quadIndex);
                ++quadIndex;
                --level;
            }
        } else if (kind == VEK_DEVICE_DRAW_2D_LINE) {
            if (lineBuffers) {
                context.line(static_cast<VulkanDraw2DLineCommand*>(record), level, lineIndex);
                // Advances for lines without a material too, as their two points are also in the
                // vertex buffer.
                ++lineIndex;
            }
        } else if (kind == VEK_DEVICE_DRAW_2D_RECT) {
            if (rectBuffers) {
                context.rect(static_cast<VulkanDraw2DRectCommand*>(record), level, quadIndex);
                // Moves even if the rectangle had nothing to draw, because the preparing pass
                // stored its quad regardless.
                ++quadIndex;
            }
        } else {
            VulkanDraw2DPathBufferCommand* path = static_cast<VulkanDraw2DPathBufferCommand*>(record);
            VulkanPathBuffer* pathBuffer = path->m_pathBuffer;
            // A path that fails the buffer tests received no quad while preparing, so it must not
            // advance the counter here.
            if (pathBuffers && pathBuffer != nullptr && pathBuffer->m_contoursStorageBuffer != nullptr &&
                pathBuffer->m_segmentsStorageBuffer != nullptr) {
                context.path(path, level, quadIndex);
                ++quadIndex;
            }
        }
    }
}

}  // namespace vek
