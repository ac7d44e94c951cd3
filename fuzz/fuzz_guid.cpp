// GUID text form on arbitrary input: parsing never reads past the text's NUL,
// refuses anything but the 36-character form without touching the GUID, and
// parse(text(g)) == g for any 16 bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz_basics.h"
#include "vek_common/guids/vek_guid.h"

namespace {

using vek_fuzz::check;

bool isTextForm(const char* p_text, size_t p_length)
{
    if (p_length != VEK_GUID_TEXT_LENGTH) {
        return false;
    }
    for (size_t i = 0; i < p_length; ++i) {
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphen ? p_text[i] != '-' : vek_getHexDigitValue(p_text[i]) < 0) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    // The input up to its first NUL, in a block that ends right after the
    // NUL: any read beyond it is out of bounds for the address sanitizer.
    const size_t length = strnlen(reinterpret_cast<const char*>(p_data), p_size);
    char* text = static_cast<char*>(std::malloc(length + 1));
    std::memcpy(text, p_data, length);
    text[length] = '\0';

    GUID_t guid;
    std::memset(guid.m_bytes, 0xa5, sizeof(guid.m_bytes));
    const GUID_t before = guid;
    const bool_t accepted = vek_parseGUID(guid, text);
    check(accepted == (isTextForm(text, length) ? 1 : 0));
    if (accepted) {
        // Written back it is the same text, in lower case.
        vek::String back = vek_convertGUIDToString(guid);
        check(back.getLength() == VEK_GUID_TEXT_LENGTH);
        for (size_t i = 0; i < VEK_GUID_TEXT_LENGTH; ++i) {
            const char c = text[i];
            const char lower = (c >= 'A' && c <= 'F') ? static_cast<char>(c - 'A' + 'a') : c;
            check(back.getData()[i] == lower);
        }
    } else {
        check(guid == before);
    }
    std::free(text);

    // Any 16 bytes survive the text form.
    if (p_size >= 16) {
        GUID_t value;
        std::memcpy(value.m_bytes, p_data, 16);
        vek::String form = vek_convertGUIDToString(value);
        check(isTextForm(form.getData(), form.getLength()));
        GUID_t parsed{};
        check(vek_parseGUID(parsed, form.getData()) == 1);
        check(parsed == value);
    }
    return 0;
}
