#include "vek_system/x11/vek_x11_preedit.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

// Appends the code point as UTF-8; false for surrogates and values above
// U+10FFFF.
bool appendUtf8(std::string& p_out, uint32_t p_code)
{
    if (p_code >= 0xD800 && p_code <= 0xDFFF) {
        return false;
    }
    if (p_code < 0x80) {
        p_out.push_back(static_cast<char>(p_code));
    } else if (p_code < 0x800) {
        p_out.push_back(static_cast<char>(0xC0 | (p_code >> 6)));
        p_out.push_back(static_cast<char>(0x80 | (p_code & 0x3F)));
    } else if (p_code < 0x10000) {
        p_out.push_back(static_cast<char>(0xE0 | (p_code >> 12)));
        p_out.push_back(static_cast<char>(0x80 | ((p_code >> 6) & 0x3F)));
        p_out.push_back(static_cast<char>(0x80 | (p_code & 0x3F)));
    } else if (p_code <= 0x10FFFF) {
        p_out.push_back(static_cast<char>(0xF0 | (p_code >> 18)));
        p_out.push_back(static_cast<char>(0x80 | ((p_code >> 12) & 0x3F)));
        p_out.push_back(static_cast<char>(0x80 | ((p_code >> 6) & 0x3F)));
        p_out.push_back(static_cast<char>(0x80 | (p_code & 0x3F)));
    } else {
        return false;
    }
    return true;
}

uint32_t byteLength(const vek::String& p_text)
{
    return p_text.getSize() > 0 ? static_cast<uint32_t>(p_text.getSize() - 1) : 0;
}

// p_value held within 0..p_limit.
uint32_t clampIndex(int64_t p_value, uint32_t p_limit)
{
    if (p_value < 0) {
        return 0;
    }
    return p_value > p_limit ? p_limit : static_cast<uint32_t>(p_value);
}

vek::String makeString(const std::string& p_text)
{
    return p_text.empty() ? vek::String() : vek::String(p_text.data(), p_text.size());
}

}  // namespace

uint32_t vek_countUtf8Characters(const vek::String& p_text)
{
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(p_text.getData());
    const uint32_t length = byteLength(p_text);
    uint32_t count = 0;
    for (uint32_t i = 0; i < length; ++i) {
        count += (bytes[i] & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

uint32_t vek_getUtf8CharacterOffset(const vek::String& p_text, uint32_t p_index)
{
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(p_text.getData());
    const uint32_t length = byteLength(p_text);
    uint32_t seen = 0;
    for (uint32_t i = 0; i < length; ++i) {
        if ((bytes[i] & 0xC0) != 0x80) {
            if (seen == p_index) {
                return i;
            }
            ++seen;
        }
    }
    return length;
}

vek::String vek_decodeX11PreeditText(const XIMText* p_text)
{
    std::string out;
    if (p_text == nullptr || p_text->string.multi_byte == nullptr) {
        return vek::String();
    }
    const uint32_t length = p_text->length;
    if (p_text->encoding_is_wchar) {
        const wchar_t* wide = p_text->string.wide_char;
        for (uint32_t i = 0; i < length && wide[i] != 0; ++i) {
            if (!appendUtf8(out, static_cast<uint32_t>(wide[i]))) {
                break;
            }
        }
        return makeString(out);
    }
    const char* text = p_text->string.multi_byte;
    const size_t maxCharacterBytes = MB_CUR_MAX;
    size_t available = strnlen(text, static_cast<size_t>(length) * maxCharacterBytes);
    std::mbstate_t state = {};
    for (uint32_t i = 0; i < length && available > 0; ++i) {
        wchar_t character = 0;
        const size_t limit = available < maxCharacterBytes ? available : maxCharacterBytes;
        const size_t used = std::mbrtowc(&character, text, limit, &state);
        if (used == 0 || used == static_cast<size_t>(-1) || used == static_cast<size_t>(-2) || used > limit) {
            break;
        }
        if (!appendUtf8(out, static_cast<uint32_t>(character))) {
            break;
        }
        text += used;
        available -= used;
    }
    return makeString(out);
}

void vek_applyX11PreeditDraw(vek::NativeTextInputState& p_state, const XIMPreeditDrawCallbackStruct* p_data)
{
    if (p_data == nullptr) {
        return;
    }
    const vek::String& preedit = p_state.m_preedit;
    const uint32_t characters = vek_countUtf8Characters(preedit);
    if (p_data->text != nullptr && p_data->text->string.multi_byte == nullptr) {
        const uint32_t caret = clampIndex(p_data->caret, characters);
        p_state.setPreedit(vek::String(preedit), vek_getUtf8CharacterOffset(preedit, caret));
        return;
    }
    const vek::String inserted = vek_decodeX11PreeditText(p_data->text);
    const uint32_t first = clampIndex(p_data->chg_first, characters);
    const uint32_t count = clampIndex(p_data->chg_length, characters - first);
    const uint32_t from = vek_getUtf8CharacterOffset(preedit, first);
    const uint32_t to = vek_getUtf8CharacterOffset(preedit, first + count);
    std::string text(preedit.getData(), from);
    text.append(inserted.getData(), byteLength(inserted));
    text.append(preedit.getData() + to, byteLength(preedit) - to);
    const vek::String updated = makeString(text);
    const uint32_t caret = clampIndex(p_data->caret, vek_countUtf8Characters(updated));
    p_state.setPreedit(updated, vek_getUtf8CharacterOffset(updated, caret));
}

void vek_applyX11PreeditCaret(vek::NativeTextInputState& p_state, XIMPreeditCaretCallbackStruct* p_data)
{
    if (p_data == nullptr) {
        return;
    }
    const vek::String preedit = p_state.m_preedit;
    const uint32_t characters = vek_countUtf8Characters(preedit);
    const uint32_t cursorBytes = p_state.m_cursor < byteLength(preedit) ? p_state.m_cursor : byteLength(preedit);
    uint32_t current = 0;
    for (uint32_t i = 0; i < cursorBytes; ++i) {
        current += (static_cast<unsigned char>(preedit.getData()[i]) & 0xC0) != 0x80 ? 1 : 0;
    }
    int64_t position = current;
    switch (p_data->direction) {
    case XIMForwardChar:
        position = int64_t(current) + 1;
        break;
    case XIMBackwardChar:
        position = current > 0 ? int64_t(current) - 1 : 0;
        break;
    case XIMLineStart:
        position = 0;
        break;
    case XIMLineEnd:
        position = characters;
        break;
    case XIMAbsolutePosition:
        position = p_data->position;
        break;
    default:
        break;
    }
    const uint32_t clamped = clampIndex(position, characters);
    p_data->position = static_cast<int>(clamped);
    p_state.setPreedit(preedit, vek_getUtf8CharacterOffset(preedit, clamped));
}
