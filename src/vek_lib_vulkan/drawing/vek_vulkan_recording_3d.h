// What the 3D recording (endCommandBuffer3D, record3DMeshes) shares: the
// tests that tell a layer's records apart, and the writes of one draw's
// descriptor set.
//
// Both passes classify the records the same way, so the n-th vertex-buffer
// draw of the list uses set n (and n + draw count in the shadow passes) and
// sampling record n in every pass.
#ifndef VEK_LIB_VULKAN_DRAWING_VEK_VULKAN_RECORDING_3D_H
#define VEK_LIB_VULKAN_DRAWING_VEK_VULKAN_RECORDING_3D_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_lib_vulkan/device/vek_vulkan_device_entry_points.h"
#include "vek_lib_vulkan/device/vek_vulkan_recording_lists.h"
#include "vek_lib_vulkan/materials/vek_vulkan_descriptor_set_completion.h"
#include "vek_lib_vulkan/materials/vek_vulkan_material_texture_sampling.h"

#include <cstdint>

namespace vek {

class DeviceDraw3DCommand;
class VulkanCommandBuffer3D;
class VulkanDraw3DClearDepthBufferCommand;
class VulkanDraw3DVertexBufferCommand;
class VulkanGraphicsDevice;

// The signatures the recording's messages carry.
extern const char* const g_vulkanEnd3DSignature;
extern const char* const g_vulkanRecord3DSignature;

// The main pass as opposed to a shadow view.
constexpr uint32_t VEK_VULKAN_3D_MAIN_PASS = 0xFFFFFFFEu;
// Shadow views of one layer.
constexpr uint32_t VEK_VULKAN_3D_MAX_SHADOW_VIEWS = 10;
// The shadow mask of a draw whose views were not computed.
constexpr int32_t VEK_VULKAN_3D_MASK_NOT_COMPUTED = -2;

// Attribute bits pushed with a 3D draw.
enum VulkanAttributeBits3D : uint32_t {
    VEK_VULKAN_3D_BIT_APPLY_TRANSFORM = 0x00000001,
    VEK_VULKAN_3D_BIT_DRAW_3D = 0x00000400,
    VEK_VULKAN_3D_BIT_ENVIRONMENT_PROBE = 0x00000800,
    VEK_VULKAN_3D_BIT_SHADOW_PASS = 0x00001000
};

// The record as a Vulkan vertex-buffer draw (kind 1) or depth clear (kind
// 2); null for any other record.
VulkanDraw3DVertexBufferCommand* vek_vulkan3DVertexBufferRecord(DeviceDraw3DCommand* p_record);
VulkanDraw3DClearDepthBufferCommand* vek_vulkan3DClearDepthRecord(DeviceDraw3DCommand* p_record);
// Appends the layer's records in order to p_records and counts the draws
// among them in p_draws; false when the array cannot grow.
bool_t vek_vulkanClassify3DRecords(const VulkanCommandBuffer3D& p_layer, Array<Vulkan3DRecord>& p_records,
                                   uint32_t& p_draws);
// The layer's shadow views in use: min(views, 10), 0 while the resolution is 0.
uint32_t vek_vulkan3DShadowViewCount(const VulkanCommandBuffer3D& p_layer);
// Columns of the atlas grid for p_views views: 1 up to one view, else the
// smallest c with c x c >= p_views.
uint32_t vek_vulkan3DAtlasColumns(uint32_t p_views);

// The writes of one draw's set: every binding of the layout, so that no
// descriptor of a bound set is left unwritten; and the empty texture that
// stands for the shadow map in the shadow-pass set.
struct Vulkan3DSetWrites : VulkanSetWrites {
    VkDescriptorImageInfo m_emptyShadowMap;
    // The main set's shadow-map info while the writes are aimed at a
    // shadow-pass set (null before).
    const VkDescriptorImageInfo* m_mainShadowMap;
};

// Fills p_writes for vertex-buffer draw p_record of p_layer aimed at p_set:
// buffers and placeholder textures, the material's textures (none without a
// material attribute), then every binding still missing with the device's
// empty resources. p_sampling receives the draw's texture sampling. True
// when another draw of the same material attribute, uniform buffer and
// storage buffer in the layer would get the same writes (aimed at its set)
// and sampling, with nothing logged or tried again.
bool_t vek_vulkanFill3DSetWrites(VulkanGraphicsDevice& p_device, VulkanCommandBuffer3D& p_layer,
                               VulkanDraw3DVertexBufferCommand* p_record, VkDescriptorSet p_set,
                               Vulkan3DSetWrites& p_writes, MaterialTextureSampling& p_sampling);
// Aims the writes at p_set with the empty texture as shadow map (the atlas
// is being rendered while a shadow-pass set is bound).
void vek_vulkanRetarget3DShadowSetWrites(Vulkan3DSetWrites& p_writes, VkDescriptorSet p_set);
// Aims the writes at main-pass set p_set, with the shadow map they were
// filled with.
void vek_vulkanRetarget3DMainSetWrites(Vulkan3DSetWrites& p_writes, VkDescriptorSet p_set);

}  // namespace vek

#endif
