/*
 * Turns the recorded 2D draw commands of a command buffer into GPU data: descriptor sets first,
 * then shared vertex and index buffers. One pass walks the records in order, writes their sets and
 * appends rectangles and line points to the geometry lists; a second pass expands those lists into
 * vertices and uploads them, so it must run after the first. The recording pass finds a shape by
 * counting records again, so the order and the skipping rules must match there. The quad list
 * holds pointers into the records, which must stay alive and in place until the upload is done.
 */
#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/rendering/vek_i_device_uniform_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_staged_uploads.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_path_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_storage_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_uniform_buffer.h"
#include "vek_lib_vulkan/commands/vek_vulkan_command_buffer_2d.h"
#include "vek_lib_vulkan/commands/vek_vulkan_draw_2d_commands.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/drawing/vek_vulkan_recording_2d.h"
#include "vek_lib_vulkan/drawing/vek_vulkan_recording_2d_material_sets.h"
#include "vek_lib_vulkan/materials/vek_vulkan_material.h"

namespace {

// The descriptor sets a preparing record writes to, with the buffers every
// set of the record binds.
struct Prepare2DContext {
    vek::VulkanGraphicsDevice& m_device;
    vek::VulkanCommandBuffer2D& m_commandBuffer;
    // If this is null no set is written for the command buffer, since both set writers below test
    // it first.
    vek::VulkanUniformBuffer* m_environment;
    // Changes from record to record: the preparing loop assigns it before it asks for a set, so a
    // set written earlier keeps the transform of its own record.
    vek::VulkanUniformBuffer* m_transform;
    vek::VulkanRecording2DMaterialSets m_materialSets;
    vek::VulkanMaterialLookup2D m_fillMaterials{};
    vek::VulkanMaterialLookup2D m_strokeMaterials{};

    // The set slot of an index handed out by this command buffer; null for
    // an index past the array (no set is written then).
    VkDescriptorSet_T** slot(uint32_t p_index) const
    {
        // The index is unsigned, so one upper bound check is enough; with 3 sets, index 2 passes
        // and index 3 gives null.
        if (m_commandBuffer.m_vkDescriptorSets == nullptr || p_index >= m_commandBuffer.m_descriptorSetsCount) {
            return nullptr;
        }
        return &m_commandBuffer.m_vkDescriptorSets[p_index];
    }

    // Used for the clip records, which need the environment and transform buffers but no material.
    // A missing buffer or slot leaves the set as it was.
    void transformSet(uint32_t p_index) const
    {
        VkDescriptorSet_T** set = slot(p_index);
        if (set != nullptr && m_environment != nullptr && m_transform != nullptr) {
            // The set is completed only after its initialisation has succeeded, because the second
            // step works on the handle that the first one stores in the slot.
            if (m_device.initDescriptorSetForTransform(m_environment, m_transform,
                                                       m_commandBuffer.m_vkDescriptorPool, *set)) {
                vek::vek_vulkanCompleteTransformSet(m_device, *set);
            }
        }
    }

    // Writes the set for one fill or one stroke. The two texture sizes are references to fields of
    // the record, and the recording pass reads them back when it pushes the texture matrix.
    // Contours and segments are passed only for paths; lines and rectangles leave them null.
    void materialSet(uint32_t p_index, vek::IDrawingAttribute* p_attribute, vek::VulkanMaterial* p_material,
                     uint32_t& p_textureWidth, uint32_t& p_textureHeight,
                     vek::VulkanStorageBuffer* p_contours = nullptr, vek::VulkanStorageBuffer* p_segments = nullptr)
    {
        VkDescriptorSet_T** set = slot(p_index);
        if (set == nullptr || m_environment == nullptr || m_transform == nullptr) {
            return;
        }
        m_materialSets.write(*set, p_attribute, p_material, m_transform, p_textureWidth, p_textureHeight, p_contours,
                             p_segments);
    }
};

// Gets the Vulkan object behind the device interface and drops the const of the lookup. The result
// can be null, and the preparing loop then falls back to the default transform.
vek::VulkanUniformBuffer* prepare2DUniformBuffer(vek::IDeviceUniformBuffer* p_buffer)
{
    return const_cast<vek::VulkanUniformBuffer*>(vek::vek_classObjectOf<vek::VulkanUniformBuffer>(p_buffer));
}

vek::VulkanStorageBuffer* prepare2DStorageBuffer(vek::IDeviceStorageBuffer* p_buffer)
{
    return const_cast<vek::VulkanStorageBuffer*>(vek::vek_classObjectOf<vek::VulkanStorageBuffer>(p_buffer));
}

// The four vertices of each quad and both index lists, then the three
// buffers of the command buffer.
template <typename T>
vek::VulkanBuffer* prepare2DUpload(vek::VulkanGraphicsDevice& p_device, uint32_t p_usage, const T* p_data,
                                   size_t p_count)
{
    // Converts the element count to bytes: 12 indices of 4 bytes give an upload of 48 bytes.
    return vek::vek_vulkanUpload2DBuffer(p_device, p_usage, p_data, p_count * sizeof(T));
}

}  // namespace

namespace vek {

// Takes its arrays from the recording lists and empties them before use. Line indices are read off
// the current size of the point array, and quad numbers are positions in the quad array, so one
// leftover entry would shift all the shapes that follow.
VulkanRecording2DGeometry::VulkanRecording2DGeometry(VulkanRecordingLists& p_lists)
    : m_points(p_lists.m_points),
      m_lineIndices(p_lists.m_lineIndices),
      m_quads(p_lists.m_quads),
      m_quadVertices(p_lists.m_quadVertices),
      m_quadFillIndices(p_lists.m_quadFillIndices),
      m_quadOutlineIndices(p_lists.m_quadOutlineIndices),
      m_lineVertices(p_lists.m_lineVertices)
{
    m_points.setSizeWithinCapacity(0);
    m_lineIndices.setSizeWithinCapacity(0);
    m_quads.setSizeWithinCapacity(0);
    m_quadVertices.setSizeWithinCapacity(0);
    m_quadFillIndices.setSizeWithinCapacity(0);
    m_quadOutlineIndices.setSizeWithinCapacity(0);
    m_lineVertices.setSizeWithinCapacity(0);
}

// Creates a device-local buffer and fills it through a staging copy, as such memory need not be
// mappable by the CPU. When the resize fails nothing is written and the buffer object is still
// returned; the recording pass tests its handle before it draws from it.
VulkanBuffer* vek_vulkanUpload2DBuffer(VulkanGraphicsDevice& p_device, uint32_t p_usage, const void* p_data,
                                       size_t p_size)
{
    VulkanBuffer* buffer = p_device.createVulkanBuffer(p_usage, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT);
    if (buffer->resize(p_size)) {
        buffer->writeWithStagingBuffer(0, p_size, p_data);
    }
    return buffer;
}

// Must see the records in the same order as the recording pass. Set clip, restore clip, rectangle
// and usable path records each append exactly one quad, lines append two points, and text or
// unsupported records append nothing to these lists.
void vek_vulkanPrepare2DRecords(VulkanGraphicsDevice& p_device, VulkanCommandBuffer2D& p_commandBuffer,
                                VulkanRecording2DGeometry& p_geometry)
{
    VulkanUniformBuffer* environment = prepare2DUniformBuffer(p_commandBuffer.m_environmentDeviceUniformBuffer);
    // The transform starts as null here and is filled in per record. The material set writer gets
    // the same pool and environment as the context, so both kinds of set come from one pool.
    Prepare2DContext context{p_device, p_commandBuffer, environment, nullptr,
                             VulkanRecording2DMaterialSets(p_device, p_commandBuffer.m_vkDescriptorPool, environment)};
    VulkanUniformBuffer* defaultTransform = prepare2DUniformBuffer(p_device.m_defaultTransformUniformBuffer);
    // The text records' geometry goes up through one staging buffer.
    VulkanStagedUploads textUploads(p_device);
    const DeviceDraw2DCommandList& records = p_commandBuffer.getDrawCommands();
    for (DeviceDraw2DCommandList::const_iterator it = records.begin(); it != records.end(); ++it) {
        DeviceDraw2DCommand* record = *it;
        // Vertices lie at z 0 and the layer's transforms are lifted 2D ones; a
        // transform buffer of the caller's may move them off it.
        IDeviceUniformBuffer* transform = record->getUniformBuffer(0);
        // One record with a transform buffer other than the default clears the flag for the whole
        // command buffer, and nothing in this loop sets it again.
        if (transform != nullptr && transform != p_device.m_defaultTransformUniformBuffer) {
            p_geometry.m_atDepthZero = 0;
        }
        const uint32_t kind = record->getID();
        if (kind == VEK_DEVICE_DRAW_2D_TEXT) {
            // Text takes its own path before the class check below and adds no quad, just as the
            // recording pass leaves its counters alone for text.
            vek_vulkanPrepare2DTextRecord(p_device, p_commandBuffer, record, textUploads);
            continue;
        }
        // The kinds between set clip and path buffer are treated as one contiguous range, so a new
        // kind placed inside it would fall into the final path branch. The class check has to come
        // before the static casts, which verify nothing themselves.
        if (kind < VEK_DEVICE_DRAW_2D_SET_CLIP_RECT || kind > VEK_DEVICE_DRAW_2D_PATH_BUFFER ||
            !record->findClassGUID(VEK_VULKAN_DRAW_2D_COMMAND_CLASS_GUID)) {
            vek_log(VEK_MODULE_NAME, 0, 2, g_vulkanEnd2DSignature,
                    "Vulkan draw 2D command:0x%p has class name:%s that is not supported", static_cast<void*>(record),
                    record->getClassName().getData());
            continue;
        }
        context.m_transform = prepare2DUniformBuffer(transform);
        // A record without a Vulkan transform buffer of its own uses the device default, so its
        // set can still be written.
        if (context.m_transform == nullptr) {
            context.m_transform = defaultTransform;
        }

        if (kind == VEK_DEVICE_DRAW_2D_SET_CLIP_RECT) {
            VulkanDraw2DSetClipRectCommand* clip = static_cast<VulkanDraw2DSetClipRectCommand*>(record);
            // The address of the rectangle is stored, not a copy; the vertices are computed from
            // it at upload time.
            p_geometry.m_quads.pushBack(&clip->m_clipRect);
            context.transformSet(clip->m_descriptorSetIndex);
        } else if (kind == VEK_DEVICE_DRAW_2D_RESTORE_CLIP_RECT) {
            VulkanDraw2DRestoreClipRectCommand* clip = static_cast<VulkanDraw2DRestoreClipRectCommand*>(record);
            // A restore takes a quad of its own even if an earlier set clip had the same
            // rectangle. Sharing one would put the later quad numbers out of step.
            p_geometry.m_quads.pushBack(&clip->m_clipRect);
            context.transformSet(clip->m_descriptorSetIndex);
        } else if (kind == VEK_DEVICE_DRAW_2D_LINE) {
            // A line without a material keeps its place in the line geometry
            // and is not drawn.
            VulkanDraw2DLineCommand* line = static_cast<VulkanDraw2DLineCommand*>(record);
            IDrawingAttribute* stroke = line->getStrokeAttribute(0);
            VulkanMaterial* material = context.m_strokeMaterials.of(stroke);
            if (material != nullptr) {
                // Line geometry is uploaded only if at least one line has a material. Otherwise
                // the line buffers are not created here and the recording pass has no lines to
                // draw.
                p_geometry.m_lineWithMaterial = 1;
                context.materialSet(line->m_descriptorSetIndex, stroke, material, line->m_textureWidth,
                                    line->m_textureHeight);
            }
            // The index is the point count before the push, so the first line gets indices 0 and 1
            // and the second gets 2 and 3. The recording pass relies on this when it starts line n
            // at index 2 * n.
            p_geometry.m_lineIndices.pushBack(uint32_t(p_geometry.m_points.getSize()));
            p_geometry.m_points.pushBack(line->m_start);
            p_geometry.m_lineIndices.pushBack(uint32_t(p_geometry.m_points.getSize()));
            p_geometry.m_points.pushBack(line->m_end);
        } else if (kind == VEK_DEVICE_DRAW_2D_RECT) {
            // Without any material the quad keeps its place and is not drawn.
            VulkanDraw2DRectCommand* rect = static_cast<VulkanDraw2DRectCommand*>(record);
            IDrawingAttribute* fill = rect->getFillAttribute(0);
            IDrawingAttribute* stroke = rect->getStrokeAttribute(0);
            VulkanMaterial* fillMaterial = context.m_fillMaterials.of(fill);
            VulkanMaterial* strokeMaterial = context.m_strokeMaterials.of(stroke);
            // Fill and stroke have separate sets and texture sizes, so either can be missing
            // without affecting the other.
            if (fillMaterial != nullptr) {
                context.materialSet(rect->m_fillDescriptorSetIndex, fill, fillMaterial, rect->m_fillTextureWidth,
                                    rect->m_fillTextureHeight);
            }
            if (strokeMaterial != nullptr) {
                context.materialSet(rect->m_strokeDescriptorSetIndex, stroke, strokeMaterial,
                                    rect->m_strokeTextureWidth, rect->m_strokeTextureHeight);
            }
            p_geometry.m_quads.pushBack(&rect->m_rect);
        } else {
            VulkanDraw2DPathBufferCommand* path = static_cast<VulkanDraw2DPathBufferCommand*>(record);
            VulkanPathBuffer* pathBuffer = path->m_pathBuffer;
            // Such a path adds no quad. The recording pass makes the same three tests before it
            // counts a path, and the two conditions must be changed together.
            if (pathBuffer == nullptr || pathBuffer->m_contoursStorageBuffer == nullptr ||
                pathBuffer->m_segmentsStorageBuffer == nullptr) {
                continue;
            }
            VulkanStorageBuffer* contours = prepare2DStorageBuffer(pathBuffer->m_contoursStorageBuffer);
            VulkanStorageBuffer* segments = prepare2DStorageBuffer(pathBuffer->m_segmentsStorageBuffer);
            IDrawingAttribute* fill = path->getFillAttribute(0);
            IDrawingAttribute* stroke = path->getStrokeAttribute(0);
            VulkanMaterial* fillMaterial = context.m_fillMaterials.of(fill);
            VulkanMaterial* strokeMaterial = context.m_strokeMaterials.of(stroke);
            if (fillMaterial != nullptr) {
                // Both sets of a path get the same contour and segment buffers, so the fill and
                // the stroke are shaded from the same outline data.
                context.materialSet(path->m_fillDescriptorSetIndex, fill, fillMaterial, path->m_fillTextureWidth,
                                    path->m_fillTextureHeight, contours, segments);
            }
            if (strokeMaterial != nullptr) {
                context.materialSet(path->m_strokeDescriptorSetIndex, stroke, strokeMaterial,
                                    path->m_strokeTextureWidth, path->m_strokeTextureHeight, contours, segments);
            }
            // The quad is worked out from the path's bounds and its stroke, then kept in the
            // record because the list needs an address that outlives this loop iteration.
            path->m_bounds = vek_vulkanPathQuad(pathBuffer->m_pathData.bounds, stroke);
            p_geometry.m_quads.pushBack(&path->m_bounds);
        }
    }
    // Runs after the loop so that the uploads gathered from all the text records go out together.
    textUploads.commit();
}

// Expands the collected quads and points into vertex and index arrays and stores the resulting
// buffers in the command buffer. With no quads, or no line that has a material, the matching
// buffer fields are left untouched.
void vek_vulkanUpload2DGeometry(VulkanGraphicsDevice& p_device, VulkanCommandBuffer2D& p_commandBuffer,
                                VulkanRecording2DGeometry& p_geometry)
{
    const size_t quadCount = p_geometry.m_quads.getSize();
    if (quadCount > 0) {
        Array<float>& vertices = p_geometry.m_quadVertices;
        Array<uint32_t>& fillIndices = p_geometry.m_quadFillIndices;
        Array<uint32_t>& outlineIndices = p_geometry.m_quadOutlineIndices;
        // Each quad takes 4 vertices, 6 fill indices and 8 outline indices; 3 quads give 12
        // vertices, 18 fill indices and 24 outline indices.
        vertices.resize(quadCount * 4 * VEK_VULKAN_2D_VERTEX_FLOATS);
        fillIndices.resize(quadCount * 6);
        outlineIndices.resize(quadCount * 8);
        float* vertex = vertices.m_data;
        for (size_t q = 0; q < quadCount; ++q) {
            const Rect<float>& r = *p_geometry.m_quads.m_data[q];
            for (uint32_t corner = 0; corner < 4; ++corner) {
                // Bit 0 of the corner selects right and bit 1 selects bottom, giving the order
                // (0,0), (1,0), (0,1), (1,1). For a rectangle at (10, 20) of size 30 by 40, corner
                // 3 lands on (40, 60). The index lists below depend on this order.
                const float u = float(corner & 1);
                const float v = float(corner >> 1);
                const float x = r.x + u * r.width;
                const float y = r.y + v * r.height;
                // The position comes first, with z 0, then the corner's 0 to 1 coordinates, then x
                // and y once more in the rectangle's own units.
                const float values[VEK_VULKAN_2D_VERTEX_FLOATS] = {x, y, 0.0f, u, v, x, y};
                for (uint32_t k = 0; k < VEK_VULKAN_2D_VERTEX_FLOATS; ++k) {
                    *vertex++ = values[k];
                }
            }
            // The first vertex of the quad: quad 2 starts at vertex 8. Its triangles are 8, 9, 10
            // and 11, 10, 9, and its outline runs 8-9, 9-11, 11-10, 10-8 as four separate line
            // segments.
            const uint32_t b = uint32_t(4 * q);
            const uint32_t fill[6] = {b, b + 1, b + 2, b + 3, b + 2, b + 1};
            const uint32_t outline[8] = {b, b + 1, b + 1, b + 3, b + 3, b + 2, b + 2, b};
            for (uint32_t k = 0; k < 6; ++k) {
                // Quad q owns the slots from 6 * q here and from 8 * q in the outline list, which
                // are the first indices the recording pass computes.
                fillIndices.m_data[6 * q + k] = fill[k];
            }
            for (uint32_t k = 0; k < 8; ++k) {
                outlineIndices.m_data[8 * q + k] = outline[k];
            }
        }
        p_commandBuffer.m_rectVertexBuffer =
            prepare2DUpload(p_device, VK_BUFFER_USAGE_VERTEX_BUFFER_BIT, vertices.m_data, vertices.getSize());
        p_commandBuffer.m_rectFillIndexBuffer =
            prepare2DUpload(p_device, VK_BUFFER_USAGE_INDEX_BUFFER_BIT, fillIndices.m_data, fillIndices.getSize());
        p_commandBuffer.m_rectOutlineIndexBuffer = prepare2DUpload(p_device, VK_BUFFER_USAGE_INDEX_BUFFER_BIT,
                                                                   outlineIndices.m_data, outlineIndices.getSize());
    }
    // Lines without a material are never drawn, so uploading their points would be wasted work.
    if (!p_geometry.m_lineWithMaterial) {
        return;
    }
    const size_t pointCount = p_geometry.m_points.getSize();
    if (pointCount > 0) {
        Array<float>& vertices = p_geometry.m_lineVertices;
        vertices.resize(pointCount * VEK_VULKAN_2D_VERTEX_FLOATS);
        for (size_t i = 0; i < pointCount; ++i) {
            const Vector2<float>& point = p_geometry.m_points.m_data[i];
            // Lines use the same vertex size as quads but carry zeros for z and the remaining
            // values; only the position differs between points.
            const float values[VEK_VULKAN_2D_VERTEX_FLOATS] = {point.x, point.y, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
            for (uint32_t k = 0; k < VEK_VULKAN_2D_VERTEX_FLOATS; ++k) {
                vertices.m_data[i * VEK_VULKAN_2D_VERTEX_FLOATS + k] = values[k];
            }
        }
        p_commandBuffer.m_lineVertexBuffer =
            prepare2DUpload(p_device, VK_BUFFER_USAGE_VERTEX_BUFFER_BIT, vertices.m_data, vertices.getSize());
    }
    // Uploaded exactly as collected, because the point order is unchanged between the index list
    // and the vertex array.
    if (p_geometry.m_lineIndices.getSize() > 0) {
        p_commandBuffer.m_lineIndexBuffer =
            prepare2DUpload(p_device, VK_BUFFER_USAGE_INDEX_BUFFER_BIT, p_geometry.m_lineIndices.m_data,
                            p_geometry.m_lineIndices.getSize());
    }
}

}  // namespace vek
