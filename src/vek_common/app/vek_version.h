// Framework version numbers, the compiler text of the build and two small
// process-wide helpers.
#ifndef VEK_COMMON_APP_VEK_VERSION_H
#define VEK_COMMON_APP_VEK_VERSION_H

#include "vek_common/base/vek_types.h"

namespace vek {
class String;
}

// Packed version: major in bits 40-63, minor in bits 16-39, patch in bits 0-15.
// Two versions are compatible when their majors and minors are equal.
inline constexpr uint32_t vek_getVersionMajor(uint64_t p_version)
{
    return static_cast<uint32_t>(p_version >> 40);
}
inline constexpr uint32_t vek_getVersionMinor(uint64_t p_version)
{
    return static_cast<uint32_t>((p_version >> 16) & 0xFFFFFF);
}
inline constexpr uint32_t vek_getVersionPatch(uint64_t p_version)
{
    return static_cast<uint32_t>(p_version & 0xFFFF);
}
// The parts are not masked: minor must stay below 2^24 and patch below 2^16.
inline constexpr uint64_t vek_makeVersion(uint32_t p_major, uint32_t p_minor, uint32_t p_patch)
{
    return static_cast<uint64_t>(p_major) << 40 | static_cast<uint64_t>(p_minor) << 16 | p_patch;
}

// Compact version: major in bits 20-31, minor in bits 10-19, patch in bits 0-9.
inline constexpr uint32_t vek_getCompactVersionMajor(uint32_t p_version)
{
    return p_version >> 20;
}
inline constexpr uint32_t vek_getCompactVersionMinor(uint32_t p_version)
{
    return (p_version >> 10) & 0x3FF;
}
inline constexpr uint32_t vek_getCompactVersionPatch(uint32_t p_version)
{
    return p_version & 0x3FF;
}
// Not masked: minor and patch must stay below 2^10, major below 2^12.
inline constexpr uint32_t vek_makeCompactVersion(uint32_t p_major, uint32_t p_minor, uint32_t p_patch)
{
    return p_major << 20 | p_minor << 10 | p_patch;
}

// The framework release this code belongs to; inline, so every module
// carries the version it was compiled with.
inline constexpr uint64_t vek_getFrameworkVersion()
{
    return vek_makeVersion(1, 6, 0);
}
inline constexpr const char* vek_getFrameworkVersionString()
{
    return "1.6.0";
}

// Appends "major.minor.patch" of a packed version.
void vek_appendVersionString(uint64_t p_version, vek::String& p_output);

// "<compiler> <major>.<minor>.<patch>" of the build compiler, in a static
// buffer rewritten on every call.
const char* vek_getCompilerVersionString();

// Sets the process-wide initialized flag (any thread); always true.
bool_t vek_setInitializedFlag();

bool_t vek_returnTrue();

#endif
