/*
 * Works as a stack of emptied arrays: the one given back last is taken first, and a new one is
 * made when none is kept. Arrays still kept are released by the destructor.
 */
#include "vek_lib_vulkan/device/vek_vulkan_recycled_index_arrays.h"

namespace vek {

VulkanRecycledIndexArrays::~VulkanRecycledIndexArrays()
{
    for (Array<unsigned int>* array : m_kept) {
        array->release();
    }
}

Array<unsigned int>* VulkanRecycledIndexArrays::take()
{
    if (m_kept.empty()) {
        return new Array<unsigned int>();
    }
    Array<unsigned int>* array = m_kept.back();
    m_kept.pop_back();
    return array;
}

void VulkanRecycledIndexArrays::giveBack(Array<unsigned int>* p_array)
{
    if (p_array == nullptr) {
        return;
    }
    // Count 0: no holder but the one giving it back.
    if (p_array->getReferenceCount() != 0 || p_array->isExternal() || m_kept.size() >= kKeptArrays) {
        p_array->release();
        return;
    }
    // Emptied here, so take can hand a kept array out as it is.
    p_array->setSizeWithinCapacity(0);
    m_kept.push_back(p_array);
}

}  // namespace vek
