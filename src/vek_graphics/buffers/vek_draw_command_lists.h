// The draw command lists of the command buffers: one reference per command,
// recording order.
#ifndef VEK_GRAPHICS_BUFFERS_VEK_DRAW_COMMAND_LISTS_H
#define VEK_GRAPHICS_BUFFERS_VEK_DRAW_COMMAND_LISTS_H

#include "vek_common/base/vek_log.h"
#include "vek_common/containers/vek_list.h"

namespace vek {

// Releases the commands from head to tail, then frees the nodes. A null
// command breaks the list's rule and ends the process.
template <typename T>
void vek_releaseDrawCommands(List<T*>& p_commands)
{
    for (typename List<T*>::Node* node = p_commands.m_first; node != nullptr; node = node->m_next) {
        T* command = node->m_value;
        VEK_ASSERT(command != NULL);
        command->release();
    }
    p_commands.clear();
}

}  // namespace vek

#endif
