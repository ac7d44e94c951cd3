// Decoding of the characters in the body of a C character constant.
#ifndef VEK_LANGUAGE_ANSI_C_VEK_LITERAL_CHARACTER_H
#define VEK_LANGUAGE_ANSI_C_VEK_LITERAL_CHARACTER_H

#include <cstdint>

// The value of the character at p_cursor, which it moves past the
// character; never reads at or past p_end. The cursor must be before p_end.
//
// A UTF-8 lead byte (0xC0 and above) takes every continuation byte that
// follows, without a limit or a range check. A backslash starts an escape:
// a b f n r t v, one to three octal digits (unmasked: \777 is 511), or "x"
// with any number of hexadecimal digits (32-bit arithmetic; none gives 0);
// any other escaped byte is itself. A trailing backslash and every other
// byte, a stray continuation byte included, is its own value.
//
// Other names met: decodeLiteralCharacter.
uint32_t vek_decodeLiteralCharacter(const char*& p_cursor, const char* p_end);

#endif
