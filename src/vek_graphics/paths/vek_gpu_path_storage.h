// The arrays a GPU path build fills again keep their buffers. Each build
// leaves them as a build into freed arrays would: owned and fitted (mode 1),
// power-of-two policy, default allocator, capacity the power of two above
// the size, or no buffer at all when nothing was ever added.
#ifndef VEK_GRAPHICS_PATHS_VEK_GPU_PATH_STORAGE_H
#define VEK_GRAPHICS_PATHS_VEK_GPU_PATH_STORAGE_H

#include "vek_common/base/vek_memory.h"
#include "vek_common/containers/vek_array.h"

namespace vek {

// On by default; off, every build frees the arrays first and grows them from
// nothing (the tests compare both). Per thread.
void vekGPUPathSetKeepStorage(bool_t p_keep);
bool_t vekGPUPathKeepsStorage();

// Fitted, power-of-two policy, default allocator: the state a freed array
// is in, whose buffer a build may take over.
template <typename T>
bool_t vekGPUPathIsPlainArray(const Array<T>& p_array)
{
    return p_array.getStorageMode() == ARRAY_STORAGE_FITTED &&
           p_array.getGrowthPolicy() == ARRAY_GROWTH_POWER_OF_TWO && p_array.m_allocator == vek_getDefaultAllocator();
}

// Empties p_array for a build, in grow-only mode over the buffer it keeps;
// without a buffer it gets room for p_expected values.
template <typename T>
void vekGPUPathOpenArray(Array<T>& p_array, size_t p_expected)
{
    if (!vekGPUPathIsPlainArray(p_array)) {
        p_array.clear();
    }
    const bool_t hadBuffer = p_array.m_data != nullptr;
    p_array.setSizeWithinCapacity(0);
    if (!hadBuffer && p_expected != 0 && p_array.resize(p_expected)) {
        p_array.setSizeWithinCapacity(0);
    }
}

// Ends the build of an array opened above: freed when p_added is false (the
// build never added a value), else fitted to its size.
template <typename T>
void vekGPUPathCloseArray(Array<T>& p_array, bool_t p_added)
{
    if (!p_added) {
        p_array.clear();
        return;
    }
    const size_t size = p_array.getSize();
    if (p_array.getCapacity() != vek_getNextPowerOfTwo(size)) {
        // A fitted array that went back to 0 values keeps one slot.
        Array<T> fitted;
        const bool_t copied = size == 0 ? fitted.resize(1) && fitted.resize(0) : fitted.resize(size);
        if (copied) {
            if (size != 0) {
                fitted.setValues(p_array.m_data, 0, size, 0);
            }
            p_array.swap(fitted);
            return;
        }
    }
    p_array.setStorageMode(ARRAY_STORAGE_FITTED, ARRAY_GROWTH_POWER_OF_TWO);
}

// Sets p_array to p_size values that the caller then writes, each of them:
// the buffer is kept when a freed array would get the same capacity.
template <typename T>
bool_t vekGPUPathSizeArray(Array<T>& p_array, size_t p_size)
{
    if (!vekGPUPathKeepsStorage() || !vekGPUPathIsPlainArray(p_array) || p_array.m_data == nullptr ||
        p_array.getCapacity() != vek_getNextPowerOfTwo(p_size)) {
        p_array.clear();
    }
    return p_array.resize(p_size);
}

}  // namespace vek

#endif
