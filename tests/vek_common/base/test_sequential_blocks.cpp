#include "vek_common/base/vek_sequential_blocks.h"

#include "vek_common/base/vek_memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VEK_TEST_POISON_VISIBLE 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VEK_TEST_POISON_VISIBLE 1
#endif
#ifdef VEK_TEST_POISON_VISIBLE
#include <sanitizer/asan_interface.h>
#endif

namespace test_sequential_blocks {

namespace {

uint64_t headerWord(void* p_block)
{
    return reinterpret_cast<uint64_t*>(p_block)[-2];
}

// Starts the calling thread on a fresh chunk: the blocks are kept until
// the caller frees them.
std::vector<void*> fillThreadChunk()
{
    std::vector<void*> blocks;
    const size_t chunks = vek_getSequentialChunkCount();
    while (vek_getSequentialChunkCount() == chunks) {
        blocks.push_back(vek_allocateSequentialBlock(1000));
    }
    return blocks;
}

TEST(SequentialBlocks, BlocksTakenInTurnLieInTurnAsFrameworkBlocks)
{
    struct Case {
        size_t size;
        uint64_t sizeWord;
        size_t stride;
    };
    std::vector<void*> filler = fillThreadChunk();
    for (Case c : {Case{1, 8, 32}, Case{24, 24, 48}, Case{40, 40, 64}, Case{160, 160, 176}}) {
        uint8_t* first = static_cast<uint8_t*>(vek_allocateSequentialBlock(c.size));
        uint8_t* second = static_cast<uint8_t*>(vek_allocateSequentialBlock(c.size));
        EXPECT_EQ(second - first, static_cast<ptrdiff_t>(c.stride)) << c.size;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % 16, 0u) << c.size;
        EXPECT_EQ(headerWord(first), c.sizeWord | VEK_SEQUENTIAL_BLOCK_FLAG) << c.size;
        EXPECT_TRUE(vek_isSequentialBlock(first)) << c.size;
        // The framework allocator reallocates a carved block into one of its
        // own, contents kept, and frees either kind.
        std::memset(second, 0x5a, c.size);
        uint8_t* moved = static_cast<uint8_t*>(vek_reallocateMemory(second, c.size + 100));
        ASSERT_NE(moved, nullptr);
        EXPECT_FALSE(vek_isSequentialBlock(moved)) << c.size;
        EXPECT_EQ(headerWord(moved), (c.size + 100 + 7) / 8 * 8) << c.size;
        for (size_t index = 0; index < c.size; ++index) {
            ASSERT_EQ(moved[index], 0x5a) << c.size << " at " << index;
        }
        vek_freeMemory(moved);
        vek_freeMemory(first);
    }
    for (void* block : filler) {
        vek_freeMemory(block);
    }
}

TEST(SequentialBlocks, LargeAndEmptyRequests)
{
    void* large = vek_allocateSequentialBlock(8192);
    ASSERT_NE(large, nullptr);
    EXPECT_FALSE(vek_isSequentialBlock(large));
    vek_freeMemory(large);
    EXPECT_EQ(vek_allocateSequentialBlock(0), nullptr);
    EXPECT_FALSE(vek_isSequentialBlock(nullptr));
}

// A chunk stays while a block of it lives or its thread carves from it.
TEST(SequentialBlocks, AChunkGoesWithItsLastBlockOnceItsThreadMovedOn)
{
    std::vector<void*> warm = fillThreadChunk();
    void* inFirst = warm.back();
    warm.pop_back();
    for (void* block : warm) {
        vek_freeMemory(block);
    }
    // All but the last of these fill the first chunk; the last opens the second.
    std::vector<void*> rest = fillThreadChunk();
    void* inSecond = rest.back();
    rest.pop_back();
    const size_t count = vek_getSequentialChunkCount();
    for (void* block : rest) {
        vek_freeMemory(block);
    }
    EXPECT_EQ(vek_getSequentialChunkCount(), count);
    vek_freeMemory(inFirst);
    EXPECT_EQ(vek_getSequentialChunkCount(), count - 1);
    // The thread's own chunk stays with no block of it alive.
    vek_freeMemory(inSecond);
    EXPECT_EQ(vek_getSequentialChunkCount(), count - 1);
}

TEST(SequentialBlocks, BlocksOutliveTheirThreadAndFreeAnywhere)
{
    const size_t before = vek_getSequentialChunkCount();
    std::vector<void*> blocks;
    std::thread other([&] {
        for (int index = 0; index < 3; ++index) {
            blocks.push_back(vek_allocateSequentialBlock(64));
            std::memset(blocks.back(), index, 64);
        }
    });
    other.join();
    EXPECT_EQ(vek_getSequentialChunkCount(), before + 1);
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(static_cast<uint8_t*>(blocks[index])[63], index);
        vek_freeMemory(blocks[index]);
    }
    EXPECT_EQ(vek_getSequentialChunkCount(), before);
}

#ifdef VEK_TEST_POISON_VISIBLE
TEST(SequentialBlocks, FreedAndUncarvedSpaceIsPoisoned)
{
    uint8_t* block = static_cast<uint8_t*>(vek_allocateSequentialBlock(48));
    EXPECT_FALSE(__asan_address_is_poisoned(block));
    EXPECT_FALSE(__asan_address_is_poisoned(block + 47));
    // The space after the latest block is not carved yet.
    EXPECT_TRUE(__asan_address_is_poisoned(block + 48 + 16));
    void* keep = vek_allocateSequentialBlock(48);
    vek_freeMemory(block);
    EXPECT_TRUE(__asan_address_is_poisoned(block));
    vek_freeMemory(keep);
}
#endif

}  // namespace

}  // namespace test_sequential_blocks
