#include "vek_common/guids/vek_guid.h"

#include <cerrno>
#include <cstring>
#include <sys/random.h>
#include <xxhash.h>

#include "vek_common/base/vek_log.h"

vek::String vek_convertGUIDToString(const GUID_t& p_guid)
{
    static const char kDigits[] = "0123456789abcdef";
    char text[VEK_GUID_TEXT_LENGTH + 1];
    size_t position = 0;
    for (size_t index = 0; index < 16; ++index) {
        if (index == 4 || index == 6 || index == 8 || index == 10) {
            text[position++] = '-';
        }
        text[position++] = kDigits[p_guid.m_bytes[index] >> 4];
        text[position++] = kDigits[p_guid.m_bytes[index] & 0x0F];
    }
    text[position] = '\0';
    return vek::String(text, VEK_GUID_TEXT_LENGTH);
}

bool_t vek_parseGUID(GUID_t& p_guid, const char* p_text)
{
    if (p_text == nullptr) {
        p_guid = GUID_t{};
        return 1;
    }
    return vek_readGUIDText(p_text, p_guid);
}

void vek_generateGUID(GUID_t& p_guid)
{
    GUID_t guid;
    size_t filled = 0;
    while (filled < sizeof(guid.m_bytes)) {
        const ssize_t count = getrandom(guid.m_bytes + filled, sizeof(guid.m_bytes) - filled, 0);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            // Without the kernel's random source there is no sound GUID to give.
            VEK_LOG_ERROR("Unable to read random bytes for a GUID: %s", std::strerror(errno));
            VEK_ASSERT(count >= 0);
        }
        filled += static_cast<size_t>(count);
    }
    vek_applyVersion4Shape(guid);
    p_guid = guid;
}

void vek_computeDigestGUID(GUID_t& p_guid, const void* p_data, size_t p_size)
{
    VEK_ASSERT(p_data != nullptr || p_size == 0);
    static const uint8_t kEmpty = 0;
    const XXH128_hash_t hash = XXH3_128bits(p_size == 0 ? &kEmpty : p_data, p_size);
    GUID_t guid;
    for (size_t index = 0; index < 8; ++index) {
        guid.m_bytes[index] = static_cast<uint8_t>(hash.low64 >> (8 * index));
        guid.m_bytes[8 + index] = static_cast<uint8_t>(hash.high64 >> (8 * index));
    }
    vek_applyVersion4Shape(guid);
    p_guid = guid;
}
