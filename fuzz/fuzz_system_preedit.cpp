// Preedit updates of the X input method from arbitrary structs and text.
// Each operation is 16 bytes: kind, text mode, text length (2 bytes),
// chg_first, chg_length and caret (4 bytes each, only the first two bytes
// of caret used as the caret direction for caret moves), followed by the
// text bytes, which sit NUL-terminated in an exactly sized heap buffer (as
// Xlib hands them over). The preedit must stay valid UTF-8 with the cursor
// on a character boundary inside it.
#include <clocale>
#include <cstdint>
#include <cstring>
#include <vector>

#include <X11/Xlib.h>

#include "fuzz_basics.h"
#include "vek_system/x11/vek_x11_preedit.h"

namespace {

using vek_fuzz::check;

int32_t readInt32(const uint8_t* p_bytes)
{
    uint32_t value = 0;
    std::memcpy(&value, p_bytes, 4);
    return static_cast<int32_t>(value);
}

// Well-formed UTF-8 of code points up to U+10FFFF without surrogates.
bool isValidUtf8(const vek::String& p_text)
{
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(p_text.getData());
    const size_t length = p_text.getSize() - 1;
    size_t i = 0;
    while (i < length) {
        const unsigned char lead = bytes[i];
        size_t extra = 0;
        if (lead >= 0xF0 && lead < 0xF5) {
            extra = 3;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            extra = 2;
        } else if (lead >= 0xC2 && lead < 0xE0) {
            extra = 1;
        } else if (lead >= 0x80) {
            return false;
        }
        if (extra >= length - i) {
            return extra == 0;
        }
        uint32_t code = extra == 0 ? lead : (lead & (0x3Fu >> extra));
        for (size_t k = 1; k <= extra; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (bytes[i + k] & 0x3Fu);
        }
        const uint32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        if (code < minimum[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

void checkState(const vek::NativeTextInputState& p_state)
{
    const uint32_t length = static_cast<uint32_t>(p_state.m_preedit.getSize() - 1);
    check(p_state.m_cursor <= length);
    if (p_state.m_cursor < length) {
        check((static_cast<unsigned char>(p_state.m_preedit.getData()[p_state.m_cursor]) & 0xC0) != 0x80);
    }
    check(isValidUtf8(p_state.m_preedit));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static vek_fuzz::QuietLog s_log;
    static const bool s_locale = std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
    (void)s_locale;
    vek::NativeTextInputState state;
    state.beginSession();
    size_t offset = 0;
    while (offset + 16 <= p_size) {
        const uint8_t* op = p_data + offset;
        offset += 16;
        const uint8_t kind = op[0] % 3;
        const uint8_t mode = op[1] % 4;  // 0 none, 1 no string, 2 multibyte, 3 wide
        uint16_t textLength = 0;
        std::memcpy(&textLength, op + 2, 2);
        const size_t available = p_size - offset;
        const size_t byteCount = available < (op[1] >> 2) ? available : (op[1] >> 2);
        std::vector<char> bytes(p_data + offset, p_data + offset + byteCount);
        offset += byteCount;
        bytes.push_back(0);
        std::vector<wchar_t> wide;
        for (size_t i = 0; i + 4 <= byteCount; i += 4) {
            wide.push_back(static_cast<wchar_t>(readInt32(reinterpret_cast<const uint8_t*>(bytes.data()) + i)));
        }
        wide.push_back(0);
        if (kind == 0) {
            XIMText text = {};
            text.length = textLength;
            text.encoding_is_wchar = mode == 3 ? True : False;
            if (mode == 2) {
                text.string.multi_byte = bytes.data();
            } else if (mode == 3) {
                text.string.wide_char = wide.data();
            }
            XIMPreeditDrawCallbackStruct draw = {};
            draw.chg_first = readInt32(op + 4);
            draw.chg_length = readInt32(op + 8);
            draw.caret = readInt32(op + 12);
            draw.text = mode == 0 ? nullptr : &text;
            vek_applyX11PreeditDraw(state, &draw);
        } else if (kind == 1) {
            XIMPreeditCaretCallbackStruct caret = {};
            caret.position = readInt32(op + 4);
            caret.direction = static_cast<XIMCaretDirection>(op[12] % 12);
            vek_applyX11PreeditCaret(state, &caret);
            check(caret.position >= 0 && static_cast<uint32_t>(caret.position) <=
                                             vek_countUtf8Characters(state.m_preedit));
        } else {
            state.endComposition();
        }
        checkState(state);
        state.m_events.clear();
    }
    return 0;
}
