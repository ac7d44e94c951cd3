/*
 * Holds each thread's switch for whether path builds reuse their array buffers.
 */
#include "vek_graphics/paths/vek_gpu_path_storage.h"

namespace vek {

namespace {

thread_local bool_t t_keepStorage = 1;

}  // namespace

void vekGPUPathSetKeepStorage(bool_t p_keep)
{
    t_keepStorage = p_keep;
}

bool_t vekGPUPathKeepsStorage()
{
    return t_keepStorage;
}

}  // namespace vek
