/*
 * Checks the free lists that keep small freed blocks for reuse, one set of lists per thread and
 * one list per size class of 8 bytes. Most tests allocate a block, note how many blocks its class
 * lists, free it and compare the count again, so they measure changes and leave room for blocks
 * listed earlier on the same thread. The later tests reach the same lists through class operators
 * and a container allocator instead of direct calls.
 */
#include "vek_common/base/vek_block_free_lists.h"

#include "vek_common/base/vek_ref_counted_data.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace test_block_free_lists {

namespace {

// The recorded size is the 64-bit word 16 bytes before the block.
uint64_t headerSize(void* p_block)
{
    return reinterpret_cast<uint64_t*>(p_block)[-2];
}

TEST(BlockFreeLists, FreedBlocksComeBackForTheirSizeClass)
{
    struct Case {
        size_t size;
        size_t sameClass;
        uint64_t blockSize;
    };
    // Sizes round up to a multiple of 8, so 17 to 24 share one class: a block of 24 freed there is
    // counted, and handed out, under 17 as well.
    for (Case c : {Case{1, 8, 8}, Case{24, 17, 24}, Case{64, 57, 64}, Case{256, 249, 256}}) {
        void* first = vek_allocateListedBlock(c.size);
        EXPECT_EQ(headerSize(first), c.blockSize) << c.size;
        // Read after the allocation, which may itself have taken a block off the list.
        const size_t kept = vek_getListedBlockCount(c.size);
        vek_freeListedBlock(first, c.size);
        EXPECT_EQ(vek_getListedBlockCount(c.sameClass), kept + 1) << c.size;
        // The latest block freed is the first one handed out again.
        void* again = vek_allocateListedBlock(c.sameClass);
        EXPECT_EQ(again, first) << c.size;
        EXPECT_EQ(vek_getListedBlockCount(c.size), kept) << c.size;
        // Any listed block is a framework block.
        vek_freeMemory(again);
    }
}

TEST(BlockFreeLists, LargerSizesAndNullGoToTheHeap)
{
    void* large = vek_allocateListedBlock(VEK_LISTED_BLOCK_LIMIT + 1);
    EXPECT_EQ(headerSize(large), VEK_LISTED_BLOCK_LIMIT + 8);
    vek_freeListedBlock(large, VEK_LISTED_BLOCK_LIMIT + 1);
    EXPECT_EQ(vek_getListedBlockCount(VEK_LISTED_BLOCK_LIMIT + 1), 0u);
    const size_t kept = vek_getListedBlockCount(32);
    vek_freeListedBlock(nullptr, 32);
    EXPECT_EQ(vek_getListedBlockCount(32), kept);
}

TEST(BlockFreeLists, AClassKeepsAtMostOneMegabyte)
{
    const size_t size = 128;
    const size_t cap = 1024 * 1024 / size;
    std::vector<void*> blocks;
    // 1048576 / 128 gives a cap of 8192, so 8202 blocks are alive at once. They must all be
    // allocated before the first is freed, or the same block would go round and the list would
    // never fill.
    for (size_t index = 0; index < cap + 10; ++index) {
        blocks.push_back(vek_allocateListedBlock(size));
    }
    for (void* block : blocks) {
        vek_freeListedBlock(block, size);
    }
    EXPECT_EQ(vek_getListedBlockCount(size), cap);
}

TEST(BlockFreeLists, EachThreadHasItsOwnLists)
{
    void* block = vek_allocateListedBlock(40);
    const size_t kept = vek_getListedBlockCount(40);
    size_t otherBefore = 0;
    size_t otherAfter = 0;
    std::thread other([&] {
        otherBefore = vek_getListedBlockCount(40);
        // A block made on one thread may be freed on another.
        vek_freeListedBlock(block, 40);
        otherAfter = vek_getListedBlockCount(40);
    });
    other.join();
    // A new thread starts with empty lists, and the block joins the list of the thread that frees
    // it, not of the one that made it.
    EXPECT_EQ(otherBefore, 0u);
    EXPECT_EQ(otherAfter, 1u);
    EXPECT_EQ(vek_getListedBlockCount(40), kept);
}

struct Listed : vek::RefCountedData {
    VEK_LISTED_BLOCK_OPERATORS
    explicit Listed(int* p_destroyed) : m_destroyed(p_destroyed) {}
    ~Listed() override { ++*m_destroyed; }
    int* m_destroyed;
};

struct LargerListed : Listed {
    using Listed::Listed;
    // Moves the derived class into another size class, so a free by the base class's size would
    // show up in the wrong list.
    char m_more[60] = {};
};

TEST(BlockFreeLists, ClassOperatorsFreeByTheObjectsOwnSize)
{
    int destroyed = 0;
    const size_t keptSmall = vek_getListedBlockCount(sizeof(Listed));
    const size_t keptLarge = vek_getListedBlockCount(sizeof(LargerListed));
    Listed* larger = new LargerListed(&destroyed);
    Listed* smaller = new Listed(&destroyed);
    // Both sizes are multiples of 8 because of the pointer members, so different quotients mean
    // different classes.
    static_assert(sizeof(LargerListed) / 8 != sizeof(Listed) / 8, "two size classes");
    // A new object counts 0 with one owner. The last release wraps the count to 0xFFFFFFFF and
    // deletes, here through a base pointer to the larger object.
    EXPECT_EQ(larger->release(), 0xFFFFFFFFu);
    EXPECT_EQ(destroyed, 1);
    smaller->addRef();
    EXPECT_EQ(smaller->release(), 0u);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(smaller->release(), 0xFFFFFFFFu);
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(vek_getListedBlockCount(sizeof(LargerListed)), keptLarge + 1);
    EXPECT_EQ(vek_getListedBlockCount(sizeof(Listed)), keptSmall + 1);
}

TEST(BlockFreeLists, ContainerAllocatorKeepsItsNodeSize)
{
    vek::Allocator* allocator = vek::vek_getListedBlockAllocator<24>();
    void* block = allocator->allocate(24);
    EXPECT_EQ(headerSize(block), 24u);
    const size_t kept = vek_getListedBlockCount(24);
    // A request for 8 still leaves a block of 24. As free is given no size, the allocator can only
    // pick the right list if its blocks keep the node size.
    block = allocator->reallocate(block, 8);
    EXPECT_EQ(headerSize(block), 24u);
    allocator->free(block);
    EXPECT_EQ(vek_getListedBlockCount(24), kept + 1);
}

}  // namespace

}  // namespace test_block_free_lists
