// Base64 (standard alphabet, '=' padding, no line breaks) on buffers and strings.
#ifndef VEK_COMMON_TEXT_VEK_BASE64_H
#define VEK_COMMON_TEXT_VEK_BASE64_H

#include "vek_common/base/vek_types.h"

namespace vek {
class String;
}

// Encodes size bytes into out as a NUL-terminated text of 4 * ceil(size / 3)
// characters and returns that count; -1 when data or out is null or out is
// too small.
int vek_encodeBase64(char* p_out, size_t p_outSize, const void* p_data, size_t p_size);
// The same into a block of the framework allocator (free it with
// vek_freeMemory); null on failure.
char* vek_encodeBase64Allocated(const void* p_data, size_t p_size);
// Decodes a NUL-terminated text into out, followed by a NUL; returns the
// decoded length, or -1 for a null argument, invalid text or a too small out
// (it needs the decoded length plus one).
int vek_decodeBase64(char* p_out, size_t p_outSize, const char* p_text);
// The same into a block of the framework allocator one byte longer than the
// decoded length; null for a null or invalid text.
char* vek_decodeBase64Allocated(const char* p_text);

// Encodes the bytes of in (its length, without the NUL) and assigns the text
// to out; in and out may be the same string.
void vek_encodeBase64String(const vek::String& p_in, vek::String& p_out);
// Decodes the text of in and assigns the bytes to out; out is unchanged when
// the text is not valid. in and out may be the same string.
void vek_decodeBase64String(const vek::String& p_in, vek::String& p_out);

#endif
