// Index arrays given back by the text records that used them (one per code
// of a record's glyphs), kept emptied with their storage so that the
// records of the next frames take them instead of making new ones.
// Whatever is kept goes with the device.
#ifndef VEK_LIB_VULKAN_DEVICE_VEK_VULKAN_RECYCLED_INDEX_ARRAYS_H
#define VEK_LIB_VULKAN_DEVICE_VEK_VULKAN_RECYCLED_INDEX_ARRAYS_H

#include "vek_common/containers/vek_array.h"

#include <vector>

namespace vek {

class VulkanRecycledIndexArrays {
public:
    // At most this many arrays are kept; one given back beyond is released.
    static constexpr size_t kKeptArrays = 8192;

    VulkanRecycledIndexArrays() = default;
    VulkanRecycledIndexArrays(const VulkanRecycledIndexArrays&) = delete;
    VulkanRecycledIndexArrays& operator=(const VulkanRecycledIndexArrays&) = delete;
    ~VulkanRecycledIndexArrays();

    // An empty array the caller holds alone: a kept one, else a new one.
    Array<unsigned int>* take();
    // Keeps an array held by the caller alone (emptied), or releases it
    // (when others hold it too, or kKeptArrays are kept).
    void giveBack(Array<unsigned int>* p_array);
    size_t getKeptCount() const { return m_kept.size(); }

private:
    std::vector<Array<unsigned int>*> m_kept;
};

}  // namespace vek

#endif
