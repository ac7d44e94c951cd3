// Pieces shared by the process launchers: the status pipe through which a
// child reports a failure before its program starts, and the descriptor
// clean-up done in the child. The child-side functions only make system
// calls, so they may run between fork and exec in a threaded process.
#ifndef VEK_COMMON_OS_VEK_PROCESS_SPAWN_H
#define VEK_COMMON_OS_VEK_PROCESS_SPAWN_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/text/vek_string.h"

#include <sys/types.h>

namespace vek {

// A launched program's name and its arguments make at most 31 words.
constexpr size_t PROCESS_MAXIMUM_LAUNCH_ARGUMENTS = 30;
// Exit status of a child that could not start its program.
constexpr int PROCESS_CHILD_FAILURE_STATUS = 1;

// What a child writes into the status pipe when it gives up: the step that
// failed (meaning chosen by each launcher) and its error number.
struct ChildLaunchFailure {
    int32_t m_step;
    int32_t m_error;
};

// The supplementary groups of a user, listed before a child starts (the
// child cannot read the group database safely).
class UserGroupList {
public:
    UserGroupList() : m_groups(m_inline), m_count(0) {}
    UserGroupList(const UserGroupList&) = delete;
    UserGroupList& operator=(const UserGroupList&) = delete;
    ~UserGroupList();

    // The groups of p_userName plus p_group: first with room for 16, then once
    // more with the number the system reports. False when that fails.
    bool_t load(const char* p_userName, gid_t p_group);

    const gid_t* getGroups() const { return m_groups; }
    size_t getCount() const { return m_count; }

private:
    static constexpr int kInlineCount = 16;

    gid_t m_inline[kInlineCount];
    gid_t* m_groups;
    size_t m_count;
};

}  // namespace vek

// Fills p_words with p_first, then each argument as it is, then a null
// entry; the entries point into the given strings, which must outlive the
// array. False (p_words empty) when there are more than p_maximumArguments
// arguments. A null list means no arguments.
bool_t vek_buildProgramArguments(const vek::String& p_first, const vek::List<vek::String>* p_arguments,
                                 size_t p_maximumArguments, vek::Array<char*>& p_words);

// Creates a pipe whose two ends close on execution and have numbers of at
// least p_lowestDescriptor. Returns false with errno set on failure.
bool_t vek_openStatusPipe(int p_ends[2], int p_lowestDescriptor = 0);

// Child side: writes the failure into the pipe and ends the child at once.
[[noreturn]] void vek_reportChildFailure(int p_pipe, int32_t p_step, int32_t p_error, int p_exitStatus);

// Parent side: reads what the child wrote until the pipe closes. True when
// the child reported a failure (p_failure filled; a short report reads as
// EIO), false when the pipe closed empty because the program started.
bool_t vek_readChildFailure(int p_pipe, vek::ChildLaunchFailure& p_failure);

// Child side: closes every descriptor from p_first upwards except the two
// given (-1 for none). p_fallbackLast bounds the one-by-one loop used when
// the kernel cannot close ranges.
void vek_closeDescriptorsFrom(int p_first, int p_keepA, int p_keepB, int p_fallbackLast);

// Waits for one child to end, retrying when interrupted; a child that
// someone else already reaped is fine.
void vek_waitForChild(pid_t p_pid);

#endif
