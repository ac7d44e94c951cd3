// The two passes of the 2D recording (endCommandBuffer2D) over the queued
// records of a VulkanCommandBuffer2D, and what both passes share: the
// working geometry lists, the materials of the drawing attributes and the
// quad of a path.
//
// Both passes visit the records in the same order and agree on geometry: a
// record that adds a quad or a line in the first pass advances the quad or
// line index in the second, drawn or not, so the n-th quad drawn is the n-th
// quad uploaded.
#ifndef VEK_LIB_VULKAN_DRAWING_VEK_VULKAN_RECORDING_2D_H
#define VEK_LIB_VULKAN_DRAWING_VEK_VULKAN_RECORDING_2D_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_lib_vulkan/device/vek_vulkan_device_entry_points.h"
#include "vek_lib_vulkan/device/vek_vulkan_recording_lists.h"
#include "vek_lib_vulkan/materials/vek_vulkan_descriptor_set_completion.h"

#include <cstdint>

namespace vek {

class DeviceDraw2DCommand;
class IDrawingAttribute;
class VulkanBuffer;
class VulkanCommandBuffer2D;
class VulkanGraphicsDevice;
class VulkanMaterial;
class VulkanStagedUploads;

// The signature endCommandBuffer2D's messages carry, whichever pass logs them.
extern const char* const g_vulkanEnd2DSignature;

// Floats per vertex of the shared geometry: position x, y, z; corner u, v;
// path position x, y.
constexpr uint32_t VEK_VULKAN_2D_VERTEX_FLOATS = 7;

// Attribute bits pushed by the 2D recording.
enum VulkanAttributeBits2D : uint32_t {
    VEK_VULKAN_2D_BIT_APPLY_TRANSFORM = 0x1,
    VEK_VULKAN_2D_BITS_MATERIAL = 0x1A,
    VEK_VULKAN_2D_BITS_PATH = 0x5A,
    VEK_VULKAN_2D_BIT_PATH_STROKE = 0x80,
    VEK_VULKAN_2D_BIT_BOX_RENDERING = 0x100
};

// The working lists of one recording: the device's kept lists, emptied.
struct VulkanRecording2DGeometry {
    explicit VulkanRecording2DGeometry(VulkanRecordingLists& p_lists);
    VulkanRecording2DGeometry(const VulkanRecording2DGeometry&) = delete;
    VulkanRecording2DGeometry& operator=(const VulkanRecording2DGeometry&) = delete;

    // Line end points and the two indices of each line.
    Array<Vector2<float>>& m_points;
    Array<uint32_t>& m_lineIndices;
    // The rectangle of every quad (clip, rectangle, path quad), in record order.
    Array<const Rect<float>*>& m_quads;
    // The shared geometry on its way to the buffers.
    Array<float>& m_quadVertices;
    Array<uint32_t>& m_quadFillIndices;
    Array<uint32_t>& m_quadOutlineIndices;
    Array<float>& m_lineVertices;
    // At least one line had a stroke material: only then line buffers are made.
    bool_t m_lineWithMaterial = 0;
    // Every draw lies at depth 0: no record has a transform buffer other
    // than the device's default one.
    bool_t m_atDepthZero = 1;
};

// The attribute's device material when it is a Vulkan one; null otherwise.
VulkanMaterial* vek_vulkanMaterialOf(IDrawingAttribute* p_attribute);

// vek_vulkanMaterialOf of the attributes asked about in one pass, kept in
// a small table by attribute: records that take turns among a few
// attributes look each material up once (a pass changes no attribute).
struct VulkanMaterialLookup2D {
    static constexpr uint32_t kSlots = 16;  // the hash's top 4 bits
    IDrawingAttribute* m_attributes[kSlots] = {};
    VulkanMaterial* m_materials[kSlots] = {};

    VulkanMaterial* of(IDrawingAttribute* p_attribute)
    {
        if (p_attribute == nullptr) {
            return nullptr;
        }
        // The top bits of a Fibonacci hash: objects of one size spread out.
        const uint32_t slot =
            uint32_t((uint64_t(reinterpret_cast<uintptr_t>(p_attribute)) * 0x9E3779B97F4A7C15ull) >> 60);
        if (m_attributes[slot] != p_attribute) {
            m_attributes[slot] = p_attribute;
            m_materials[slot] = vek_vulkanMaterialOf(p_attribute);
        }
        return m_materials[slot];
    }
};

// Half the stroke width: 0.5 x thickness above 1, else 0.5, times the
// display scaling when the thickness follows it.
float vek_vulkanStrokeRadius(IDrawingAttribute* p_stroke);
// The path's bounds grown on every side by the stroke radius (ten radii for
// miter joins, which the path shader lets reach that far); unchanged
// without a stroke.
Rect<float> vek_vulkanPathQuad(const Rect<float>& p_pathBounds, IDrawingAttribute* p_stroke);

// A device-local buffer of p_usage (owned by the caller) holding p_size
// bytes of p_data, written through a staging upload; left empty when it
// cannot be sized.
VulkanBuffer* vek_vulkanUpload2DBuffer(VulkanGraphicsDevice& p_device, uint32_t p_usage, const void* p_data,
                                       size_t p_size);

// First pass: descriptor sets of every record, then the working lists.
void vek_vulkanPrepare2DRecords(VulkanGraphicsDevice& p_device, VulkanCommandBuffer2D& p_commandBuffer,
                                VulkanRecording2DGeometry& p_geometry);
// The shared geometry buffers of the command buffer, each written once.
void vek_vulkanUpload2DGeometry(VulkanGraphicsDevice& p_device, VulkanCommandBuffer2D& p_commandBuffer,
                                VulkanRecording2DGeometry& p_geometry);
// Second pass: the draws of every record into p_target, a begun secondary
// buffer; without p_depthTested the material draws bind pipelines without
// the depth test (for draws at depth 0 only).
void vek_vulkanRecord2DRecords(VulkanGraphicsDevice& p_device, VulkanCommandBuffer2D& p_commandBuffer,
                               VkCommandBuffer p_target, bool_t p_depthTested);

// The recording of p_commandBuffer whose draws test depth: its own buffer,
// or, for one recorded without the tests (m_depthFree), the same draws with
// them, recorded on first use into m_vkDepthTestedCommandBuffer; null when
// that recording fails (logged) or there is nothing to execute.
VkCommandBuffer vek_vulkanDepthTested2DRecording(VulkanGraphicsDevice& p_device, VulkanCommandBuffer2D& p_commandBuffer);

// Text records (kind 6): the first pass makes the record's own geometry
// buffers (their contents uploaded with p_uploads), the second draws its
// selection, glyphs and cursor with the sets of the record and binds
// everything it uses (the caller takes nothing as bound after it).
void vek_vulkanPrepare2DTextRecord(VulkanGraphicsDevice& p_device, VulkanCommandBuffer2D& p_commandBuffer,
                                   DeviceDraw2DCommand* p_record, VulkanStagedUploads& p_uploads);
void vek_vulkanRecord2DTextRecord(VulkanGraphicsDevice& p_device, VulkanCommandBuffer2D& p_commandBuffer,
                                  DeviceDraw2DCommand* p_record, uint32_t p_level, VkCommandBuffer p_target,
                                  bool_t p_depthTested);

}  // namespace vek

#endif
