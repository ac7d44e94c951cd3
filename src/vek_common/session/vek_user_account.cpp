#include "vek_common/session/vek_user_account.h"

#include <cerrno>
#include <cinttypes>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace {

const size_t kFirstBufferSize = 16 * 1024;
const size_t kLastBufferSize = 1024 * 1024;

// Runs one re-entrant look-up with a buffer that starts at 16 KiB and doubles
// while the C library finds it too small, up to 1 MiB. On success p_buffer
// holds the block the entry points into (free it with free()).
template <typename LookUp>
bool lookUpPassword(LookUp p_lookUp, struct passwd& p_entry, char*& p_buffer)
{
    p_buffer = nullptr;
    for (size_t size = kFirstBufferSize; size <= kLastBufferSize; size *= 2) {
        char* buffer = static_cast<char*>(std::malloc(size));
        if (buffer == nullptr) {
            return false;
        }
        struct passwd* found = nullptr;
        int result = p_lookUp(&p_entry, buffer, size, &found);
        if (result == 0 && found != nullptr) {
            p_buffer = buffer;
            return true;
        }
        std::free(buffer);
        if (result != ERANGE) {
            return false;
        }
    }
    return false;
}

}  // namespace

bool_t vek_getUserIDFromName(const vek::String& p_userName, vek::String& p_idText, uint64_t& p_id)
{
    p_idText.clear();
    p_id = UINT64_MAX;
    if (p_userName.isEmpty()) {
        return 0;
    }
    const char* name = p_userName.getData();
    struct passwd entry;
    char* buffer = nullptr;
    bool found = lookUpPassword(
        [name](struct passwd* p_result, char* p_buffer, size_t p_size, struct passwd** p_found) {
            return getpwnam_r(name, p_result, p_buffer, p_size, p_found);
        },
        entry, buffer);
    if (!found) {
        return 0;
    }
    p_id = entry.pw_uid;
    p_idText.assignFormat("%" PRIu64, p_id);
    std::free(buffer);
    return 1;
}

bool_t vek_isUserID(const vek::String& p_userName, uint32_t p_id)
{
    if (p_id == 0xFFFFFFFFu) {
        return 0;
    }
    vek::String idText;
    uint64_t id = 0;
    return vek_getUserIDFromName(p_userName, idText, id) && id == p_id;
}

bool_t vek_getCurrentUserName(vek::String& p_name)
{
    p_name.clear();
    uid_t uid = geteuid();
    struct passwd entry;
    char* buffer = nullptr;
    bool found = lookUpPassword(
        [uid](struct passwd* p_result, char* p_buffer, size_t p_size, struct passwd** p_found) {
            return getpwuid_r(uid, p_result, p_buffer, p_size, p_found);
        },
        entry, buffer);
    if (!found) {
        return 0;
    }
    if (entry.pw_name != nullptr) {
        p_name = entry.pw_name;
    }
    std::free(buffer);
    return p_name.isEmpty() ? 0 : 1;
}
