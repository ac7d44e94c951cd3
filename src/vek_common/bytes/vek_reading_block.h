// One entry of a byte stream reader's block stack.
#ifndef VEK_COMMON_BYTES_VEK_READING_BLOCK_H
#define VEK_COMMON_BYTES_VEK_READING_BLOCK_H

#include <cstdint>

namespace vek {

// A block found while walking data from its end: where reading of it begins
// and its length in bytes. A frame head has start 0 and, as length, the
// number of blocks of its frame.
struct ReadingBlock {
    uint64_t m_start = 0;
    uint64_t m_length = 0;
};

}  // namespace vek

#endif
