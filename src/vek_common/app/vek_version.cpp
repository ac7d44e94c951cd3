/*
 * Renders a packed version and the build compiler's version macros as decimal text, and keeps one
 * atomic flag for the whole process.
 */
#include "vek_common/app/vek_version.h"

#include "vek_common/text/vek_string.h"

#include <atomic>
#include <cstdio>

namespace {

std::atomic<bool> s_initialized{false};

}  // namespace

void vek_appendVersionString(uint64_t p_version, vek::String& p_output)
{
    // The longest possible text is "16777215.16777215.65535", 23 characters and a terminator, so
    // it is never cut and length is the exact byte count.
    char text[32];
    int length = std::snprintf(text, sizeof(text), "%u.%u.%u", vek_getVersionMajor(p_version),
                               vek_getVersionMinor(p_version), vek_getVersionPatch(p_version));
    if (length > 0) {
        p_output.pushBackUTF8SubString(text, static_cast<size_t>(length));
    }
}

const char* vek_getCompilerVersionString()
{
    static char s_text[256];
#if defined(__clang__)
    // Clang defines __GNUC__ as well, so it has to be tested before GCC.
    std::snprintf(s_text, sizeof(s_text), "%s %d.%d.%d", "Clang", __clang_major__, __clang_minor__,
                  __clang_patchlevel__);
#elif defined(__GNUC__)
    std::snprintf(s_text, sizeof(s_text), "%s %d.%d.%d", "GCC", __GNUC__, __GNUC_MINOR__, __GNUC_PATCHLEVEL__);
#else
    std::snprintf(s_text, sizeof(s_text), "%s %d.%d.%d", "Unknown", 0, 0, 0);
#endif
    return s_text;
}

bool_t vek_setInitializedFlag()
{
    s_initialized.store(true, std::memory_order_release);
    return 1;
}

bool_t vek_returnTrue()
{
    return 1;
}
