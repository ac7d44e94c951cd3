// Basic types shared by the whole framework.
#ifndef VEK_COMMON_VEK_TYPES_H
#define VEK_COMMON_VEK_TYPES_H

#include <cstddef>
#include <cstdint>
#include <cstring>

// The framework's boolean: one byte, 0 or 1.
typedef unsigned char bool_t;

// A 16-byte identifier, compared by value.
struct GUID_t {
    uint8_t m_bytes[16];

    bool operator==(const GUID_t& p_other) const
    {
        return std::memcmp(m_bytes, p_other.m_bytes, sizeof(m_bytes)) == 0;
    }
    bool operator!=(const GUID_t& p_other) const { return !(*this == p_other); }
};

static_assert(sizeof(GUID_t) == 16, "GUID_t is 16 bytes");

// Name of the module whose code is being compiled; the build gives every
// module its own. Log lines and assertions of inline code carry it.
#ifndef VEK_MODULE_NAME
#define VEK_MODULE_NAME "common"
#endif

#endif
