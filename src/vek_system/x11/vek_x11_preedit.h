// The on-the-spot preedit of the X input method applied to a window's
// text-input state. The input method is another process: every index and
// length it sends is clamped to the preedit, and its text is decoded only
// within the length it gives.
#ifndef VEK_SYSTEM_X11_VEK_X11_PREEDIT_H
#define VEK_SYSTEM_X11_VEK_X11_PREEDIT_H

#include "vek_common/system/vek_native_text_input.h"
#include "vek_common/text/vek_string.h"

#include <X11/Xlib.h>

#include <cstdint>

// The inserted text of a draw as UTF-8: wide characters one by one, or
// multibyte text through mbrtowc, for at most p_text->length characters,
// stopping at the first invalid, incomplete or NUL character.
vek::String vek_decodeX11PreeditText(const XIMText* p_text);

// A preedit draw: characters [chg_first, chg_first + chg_length) replaced
// by the text, the caret put at character caret (a text without string
// only moves the caret). Nothing for null data.
void vek_applyX11PreeditDraw(vek::NativeTextInputState& p_state, const XIMPreeditDrawCallbackStruct* p_data);

// A caret move by direction; p_data->position receives the new position.
void vek_applyX11PreeditCaret(vek::NativeTextInputState& p_state, XIMPreeditCaretCallbackStruct* p_data);

// The number of UTF-8 characters of p_text (lead bytes).
uint32_t vek_countUtf8Characters(const vek::String& p_text);

// The byte offset of character p_index (clamped to the end).
uint32_t vek_getUtf8CharacterOffset(const vek::String& p_text, uint32_t p_index);

#endif
