// Basic types shared by the whole framework.
#ifndef VEK_COMMON_BASE_VEK_TYPES_H
#define VEK_COMMON_BASE_VEK_TYPES_H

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

    // Sorted containers order GUIDs by bytes 0 to 7 read as one little-endian
    // unsigned 64-bit number, then by bytes 8 to 15 read the same way. This is
    // not the order of the text form.
    constexpr bool operator<(const GUID_t& p_other) const
    {
        const uint64_t low = readHalf(m_bytes);
        const uint64_t otherLow = readHalf(p_other.m_bytes);
        if (low != otherLow) {
            return low < otherLow;
        }
        return readHalf(m_bytes + 8) < readHalf(p_other.m_bytes + 8);
    }

private:
    static constexpr uint64_t readHalf(const uint8_t* p_bytes)
    {
        uint64_t value = 0;
        for (int index = 7; index >= 0; --index) {
            value = (value << 8) | p_bytes[index];
        }
        return value;
    }
};

static_assert(sizeof(GUID_t) == 16, "GUID_t is 16 bytes");

// Name of the module whose code is being compiled; the build gives every
// module its own. Log lines and assertions of inline code carry it.
#ifndef VEK_MODULE_NAME
#define VEK_MODULE_NAME "common"
#endif

#endif
