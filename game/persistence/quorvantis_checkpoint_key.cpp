/*
 * Supplies the checkpoint digest's key from an environment variable, or from the built-in default.
 * The variable is looked up and parsed on every call, so changing the key between saving and
 * loading makes the decoder reject the earlier file.
 */
#include "game/persistence/quorvantis_checkpoint_key.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/os/vek_environment.h"
#include "vek_common/text/vek_string.h"

#include <cstring>

namespace quorvantis {

namespace {

// The 32 bytes of 64 hexadecimal digits; false for any other text.
bool parseKey(const vek::String& p_text, uint8_t p_key[kCheckpointKeySize])
{
    // The exact length also bounds the digit pairs read below, whose last index is 63.
    if (p_text.getLength() != 2 * kCheckpointKeySize) {
        return false;
    }
    const char* text = p_text.getData();
    for (uint32_t i = 0; i < kCheckpointKeySize; ++i) {
        const int high = vek_getHexDigitValue(text[2 * i]);
        const int low = vek_getHexDigitValue(text[2 * i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        p_key[i] = static_cast<uint8_t>(high * 16 + low);
    }
    return true;
}

}  // namespace

void getCheckpointKey(uint8_t p_key[kCheckpointKeySize])
{
    vek::String text;
    if (vek_getEnvironmentVariable(vek::String(kCheckpointKeyVariable), text)) {
        // Parsing goes into a local buffer because parseKey may have stored some bytes before it
        // meets a bad digit.
        uint8_t key[kCheckpointKeySize];
        if (parseKey(text, key)) {
            std::memcpy(p_key, key, kCheckpointKeySize);
            return;
        }
        VEK_LOG_WARN("%s is not 64 hexadecimal digits; the default checkpoint key is used", kCheckpointKeyVariable);
    }
    std::memcpy(p_key, kDefaultCheckpointKey, kCheckpointKeySize);
}

}  // namespace quorvantis
