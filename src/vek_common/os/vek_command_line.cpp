/*
 * Turns a counted argument array, in char or UTF-16 units, into strings added after whatever
 * p_output already holds.
 */
#include "vek_common/os/vek_command_line.h"

namespace {

// The count is tested first, so a null array draws a warning only when arguments were expected;
// either way the callers leave p_output unchanged.
template <typename Unit>
bool_t checkArguments(int p_count, Unit* const* p_arguments)
{
    if (p_count <= 0) {
        return 0;
    }
    if (p_arguments == nullptr) {
        VEK_LOG_WARN("Argument array is NULL, %d arguments expected", p_count);
        return 0;
    }
    return 1;
}

}  // namespace

void vek_getCommandLineArguments(int p_count, char* p_arguments[], vek::Array<vek::String>& p_output)
{
    if (!checkArguments(p_count, p_arguments)) {
        return;
    }
    for (int i = 0; i < p_count; ++i) {
        p_output.pushBack(vek::String(p_arguments[i]));
    }
}

void vek_getCommandLineArguments(int p_count, uint16_t* p_arguments[], vek::Array<vek::String>& p_output)
{
    if (!checkArguments(p_count, p_arguments)) {
        return;
    }
    for (int i = 0; i < p_count; ++i) {
        // Declared inside the loop so that each argument starts from an empty string.
        vek::String argument;
        argument.appendUTF16(p_arguments[i]);
        p_output.pushBack(argument);
    }
}
