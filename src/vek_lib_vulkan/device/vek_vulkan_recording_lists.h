// The working lists of the 2D and 3D recordings, kept by the device from one
// recording to the next (emptied by each, grown only) so that their storage
// is made once; and the descriptor-set arrays the 2D layers give back when
// their recording goes, for the next layers to take. Whatever is kept goes
// with the device.
#ifndef VEK_LIB_VULKAN_DEVICE_VEK_VULKAN_RECORDING_LISTS_H
#define VEK_LIB_VULKAN_DEVICE_VEK_VULKAN_RECORDING_LISTS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_lib_vulkan/device/vek_vulkan_device_entry_points.h"

#include <cstdint>
#include <vector>

namespace vek {

class DeviceDraw3DCommand;
class VulkanDraw3DClearDepthBufferCommand;
class VulkanDraw3DVertexBufferCommand;

// One record of a 3D layer's list as both passes tell it apart: a draw, a
// depth clear, or neither (both null; the passes log it).
struct Vulkan3DRecord {
    DeviceDraw3DCommand* m_record;
    VulkanDraw3DVertexBufferCommand* m_draw;
    VulkanDraw3DClearDepthBufferCommand* m_clear;
};

struct VulkanRecordingLists {
    // 2D: line end points, the two indices of each line, the rectangle of
    // every quad.
    Array<Vector2<float>> m_points;
    Array<uint32_t> m_lineIndices;
    Array<const Rect<float>*> m_quads;
    // 2D: the shared geometry on its way to the layer's buffers.
    Array<float> m_quadVertices;
    Array<uint32_t> m_quadFillIndices;
    Array<uint32_t> m_quadOutlineIndices;
    Array<float> m_lineVertices;
    // 3D: the records of the layer being recorded.
    Array<Vulkan3DRecord> m_3DRecords;
};

class VulkanKeptSetArrays {
public:
    // At most this many arrays are kept; one given back beyond replaces the
    // smallest kept one when it is larger, else it is freed.
    static constexpr size_t kKeptArrays = 16;

    VulkanKeptSetArrays() = default;
    VulkanKeptSetArrays(const VulkanKeptSetArrays&) = delete;
    VulkanKeptSetArrays& operator=(const VulkanKeptSetArrays&) = delete;
    ~VulkanKeptSetArrays();

    // An array of at least p_count sets (its values unset), p_capacity its
    // size: the smallest kept one that holds them, else a new one.
    VkDescriptorSet* take(uint32_t p_count, uint32_t& p_capacity);
    // Keeps (or frees) an array of p_capacity sets taken from here; null is
    // ignored.
    void giveBack(VkDescriptorSet* p_sets, uint32_t p_capacity);
    size_t getKeptCount() const { return m_kept.size(); }

private:
    struct Kept {
        VkDescriptorSet* m_sets;
        uint32_t m_capacity;
    };
    std::vector<Kept> m_kept;
};

}  // namespace vek

#endif
