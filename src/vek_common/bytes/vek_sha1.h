// SHA-1 in the three-call form (init, update, finalize).
#ifndef VEK_COMMON_BYTES_VEK_SHA1_H
#define VEK_COMMON_BYTES_VEK_SHA1_H

#include "vek_common/base/vek_types.h"

namespace vek {

// Running state of one SHA-1 computation; callers keep it on their stack.
struct SHA1Context {
    uint32_t m_state[5];  // chaining words
    uint32_t m_count[2];  // message bits hashed so far, low word first
    uint8_t m_buffer[64]; // the part of the current block received so far
};

} // namespace vek

void vek_initSHA1(vek::SHA1Context& p_context);
void vek_updateSHA1(vek::SHA1Context& p_context, const uint8_t* p_data, uint32_t p_length);
// Writes the 20-byte digest and wipes the context.
void vek_finalizeSHA1(uint8_t p_digest[20], vek::SHA1Context& p_context);
// Compresses one 64-byte block into the chaining words.
void vek_transformSHA1(uint32_t p_state[5], const uint8_t p_block[64]);
// Digest of `length` bytes on a context of its own. A negative length is
// refused with a warning and hashes nothing.
void vek_computeSHA1(const uint8_t* p_data, int32_t p_length, uint8_t p_digest[20]);

#endif
