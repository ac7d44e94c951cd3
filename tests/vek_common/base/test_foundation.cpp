/*
 * Checks the foundation layer: the allocator and its size header, the log's plain output,
 * assertions, atomic operations and reference counting. Allocator tests read the header word
 * before a block to see the rounded size, while log tests capture standard output and compare it
 * whole. Whatever ends the process or lowers its limits runs in a death test's child, so the
 * parent goes on unchanged. The reference counting tests share one global destruction counter,
 * which each of them resets before use.
 */
#include "vek_common/vek_common.h"

#include "vek_common/base/vek_test_memory_limit.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/sysinfo.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace test_foundation {

namespace {

// The header takes the 16 bytes before the block, with the size in its first word.
uint64_t headerSize(void* p_block)
{
    return reinterpret_cast<uint64_t*>(p_block)[-2];
}

TEST(Allocator, RoundsSizesIntoTheHeader)
{
    struct Case {
        size_t request;
        uint64_t recorded;
    };
    // The header holds the request rounded up to a multiple of 8, so 13 is recorded as 16 and 17
    // as 24.
    for (Case c : {Case{1, 8}, Case{8, 8}, Case{13, 16}, Case{16, 16}, Case{17, 24}}) {
        void* block = vek_allocateMemory(c.request);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(headerSize(block), c.recorded) << c.request;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
        vek_freeMemory(block);
    }
    EXPECT_EQ(vek_allocateMemory(0), nullptr);
    EXPECT_EQ(vek_allocateZeroedMemory(0), nullptr);
}

TEST(Allocator, ZeroedBlocksAreZero)
{
    auto* block = static_cast<uint8_t*>(vek_allocateZeroedMemory(40));
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(block[i], 0);
    }
    vek_freeMemory(block);
}

TEST(Allocator, ReallocationCopiesTheSmallerSize)
{
    // Null grows as a plain allocation.
    auto* block = static_cast<uint8_t*>(vek_reallocateMemory(nullptr, 5));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(headerSize(block), 8u);
    // Only 5 bytes were asked for, but all 8 recorded ones may be used, and growing must carry all
    // 8 over.
    for (int i = 0; i < 8; ++i) block[i] = static_cast<uint8_t>(i + 1);
    block = static_cast<uint8_t*>(vek_reallocateMemory(block, 100));
    EXPECT_EQ(headerSize(block), 104u);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(block[i], i + 1);

    // Shrinks from 104 to 16 bytes. The zeroed form clears the tail between the requested 10 and
    // the recorded 16. Bytes 8 and 9 are not checked, as nothing has written them since the block
    // grew.
    block = static_cast<uint8_t*>(vek_reallocateZeroedMemory(block, 10));
    EXPECT_EQ(headerSize(block), 16u);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(block[i], i + 1);
    for (int i = 10; i < 16; ++i) EXPECT_EQ(block[i], 0);

    // A new size of 0 frees and returns null.
    EXPECT_EQ(vek_reallocateMemory(block, 0), nullptr);
    vek_freeMemory(nullptr);
}

TEST(Allocator, FailedReallocationKeepsTheOldBlock)
{
    auto* block = static_cast<uint8_t*>(vek_allocateMemory(16));
    block[0] = 42;
    // Rounding this size up would overflow: SIZE_MAX - 4 + 7 wraps to 2. The request has to fail
    // instead of yielding a tiny block, and the caller still owns the old one.
    EXPECT_EQ(vek_reallocateMemory(block, SIZE_MAX - 4), nullptr);
    EXPECT_EQ(block[0], 42);
    EXPECT_EQ(headerSize(block), 16u);
    vek_freeMemory(block);
}

TEST(Allocator, OptionalAllocatorAndDefaultInstance)
{
    vek::Allocator* first = nullptr;
    vek::Allocator* second = nullptr;
    // Two threads may ask at the same moment and must still get one instance. The results are read
    // after both joins.
    std::thread a([&] { first = vek_getDefaultAllocator(); });
    std::thread b([&] { second = vek_getDefaultAllocator(); });
    a.join();
    b.join();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->allocate, &vek_allocateMemoryOrAbort);
    EXPECT_EQ(first->reallocate, &vek_reallocateMemoryOrAbort);
    EXPECT_EQ(first->free, &vek_freeMemory);

    // A null allocator falls back to the framework's own allocation, so the block carries the same
    // header and may be passed to the default allocator afterwards.
    void* block = vek_allocateWithAllocator(nullptr, 24);
    EXPECT_EQ(headerSize(block), 24u);
    block = vek_reallocateWithAllocator(first, block, 40);
    EXPECT_EQ(headerSize(block), 40u);
    vek_freeWithAllocator(first, block);
}

// The machine's memory without limits; under a data size limit, what the
// limit leaves.
TEST(Allocator, HeadroomIsWhatTheLimitsLeave)
{
    struct sysinfo system = {};
    ASSERT_EQ(sysinfo(&system), 0);
    // sysinfo counts in units of mem_unit bytes. The parts are widened to 64 bits before they are
    // added and multiplied.
    const uint64_t machine = (uint64_t(system.totalram) + uint64_t(system.totalswap)) * system.mem_unit;
    struct rlimit addressSpace = {};
    struct rlimit dataSize = {};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &addressSpace), 0);
    ASSERT_EQ(getrlimit(RLIMIT_DATA, &dataSize), 0);
    // The exact value is known only when neither limit is set. Under a limit just the upper bound
    // below is checked.
    if (addressSpace.rlim_cur == RLIM_INFINITY && dataSize.rlim_cur == RLIM_INFINITY) {
        EXPECT_EQ(vek_getMemoryHeadroom(), machine);
    }
    EXPECT_LE(vek_getMemoryHeadroom(), machine);
    // The lowered limit lasts as long as its process, hence the child. Its exit code carries the
    // result: with a limit of 64 MiB the headroom must lie above 32 MiB and at most at 64 MiB,
    // which leaves room for data mapped after the limit was set.
    EXPECT_EXIT(
        {
            constexpr uint64_t kLimit = uint64_t(64) << 20;
            const bool limited = vek_test::limitDataGrowth(kLimit);
            const uint64_t headroom = vek_getMemoryHeadroom();
            std::_Exit(limited && headroom <= kLimit && headroom > kLimit / 2 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(Allocator, GlobalOperatorsAndCopyHelpers)
{
    int* a = new int(5);
    int* b = new int(6);
    EXPECT_NE(a, b);
    delete a;
    delete b;
    // C++ requires a distinct, non-null pointer even for a size of 0, unlike
    // vek_allocateMemory(0), which returns null. Both blocks stay alive during the comparison, as
    // a freed address could be handed out again.
    char* zeroA = new char[0];
    char* zeroB = new char[0];
    EXPECT_NE(zeroA, zeroB);
    delete[] zeroA;
    delete[] zeroB;
    void* z1 = ::operator new(0);
    void* z2 = ::operator new(0);
    EXPECT_NE(z1, nullptr);
    EXPECT_NE(z1, z2);
    ::operator delete(z1);
    ::operator delete(z2);
    int32_t values[5] = {1, 2, 3, 4, 5};
    int32_t copy[5] = {};
    EXPECT_EQ(vek_copyValues(copy, values, 5), copy);
    EXPECT_EQ(copy[4], 5);
    // The ranges overlap with the target one element ahead, giving 1, 1, 2, 3, 4. A plain forward
    // copy would spread the first 1 over all of them.
    vek_moveValues(values + 1, values, 4);
    EXPECT_EQ(values[1], 1);
    EXPECT_EQ(values[4], 4);
}

TEST(Log, WithoutApplicationDataWritesLevelAndMessage)
{
    struct Case {
        int32_t level;
        const char* expected;
    };
    // Level names are padded to five characters so that the messages line up. Levels outside 1 to
    // 5, here 0 and 9, print as NONE.
    for (Case c : {Case{1, "ERROR: value 7\n"}, Case{2, "WARN : value 7\n"}, Case{3, "INFO : value 7\n"},
                   Case{4, "DEBUG: value 7\n"}, Case{5, "TRACE: value 7\n"}, Case{0, "NONE: value 7\n"},
                   Case{9, "NONE: value 7\n"}}) {
        testing::internal::CaptureStdout();
        vek_log("common", 0, c.level, __PRETTY_FUNCTION__, "value %d", 7);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.expected);
    }
    std::string longText(3000, 'x');
    testing::internal::CaptureStdout();
    vek_log("common", 0, 2, "f", "%s", longText.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "WARN : " + longText + "\n");
}

// Peak resident memory of the process, in KiB.
long peakResidentKiB()
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A message longer than VEK_LOG_MAX_MESSAGE_LENGTH bytes is cut there; one
// padded to nearly 2^31 characters is cut without being formatted out.
TEST(Log, WithoutApplicationDataCutsLongMessages)
{
    const size_t limit = VEK_LOG_MAX_MESSAGE_LENGTH;
    struct Case {
        size_t length;
        size_t kept;
    };
    for (Case c : {Case{limit - 1, limit - 1}, Case{limit, limit}, Case{limit + 1, limit}, Case{3 * limit, limit}}) {
        std::string text(c.length, 'x');
        // Marks the start of the text, so that keeping the wrong end of a cut message would be
        // noticed.
        text[0] = 'a';
        testing::internal::CaptureStdout();
        VEK_LOG_WARN("%s", text.c_str());
        const std::string output = testing::internal::GetCapturedStdout();
        // Compared inside EXPECT_TRUE so that a failure prints two sizes and not the whole text.
        EXPECT_TRUE(output == "WARN : " + text.substr(0, c.kept) + "\n") << c.length << " gave " << output.size();
    }

    // The peak never falls, so the difference taken later shows only growth beyond what earlier
    // tests reached.
    const long peakBefore = peakResidentKiB();
    const auto start = std::chrono::steady_clock::now();
    testing::internal::CaptureStdout();
    // The width puts the digit behind more than two thousand million spaces, so the part kept is
    // spaces only. Writing it all out would take about 2 GiB, far over the 64 MiB of growth
    // allowed below.
    VEK_LOG_WARN("%*d", 2147483645, 1);
    std::string output = testing::internal::GetCapturedStdout();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(output == "WARN : " + std::string(limit, ' ') + "\n") << output.size();
    EXPECT_LT(peakResidentKiB() - peakBefore, 64 * 1024);
    EXPECT_LT(seconds, 5.0);
}

// The assertion logs its condition as text, and a death test below matches "p_node != NULL", so
// renaming the parameter breaks that test.
void assertNotNull(const void* p_node)
{
    VEK_ASSERT(p_node != NULL);
}

TEST(AssertDeathTest, LogsTheConditionAndExitsWithFailure)
{
    EXPECT_EXIT(assertNotNull(nullptr), testing::ExitedWithCode(1), "");
    testing::internal::CaptureStdout();
    // Any non-null pointer will do. A condition that holds must log nothing.
    assertNotNull(this);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(AssertDeathTest, LineTextOnStandardOutput)
{
    // Death tests only see stderr, so the child copies its stdout there.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            assertNotNull(nullptr);
        },
        testing::ExitedWithCode(1), "ERROR: assert\\(p_node != NULL\\)");
}

TEST(Atomic, OperationsAndWrapAround)
{
    vek::Atomic<uint32_t> value;
    EXPECT_EQ(value.load(), 0u);
    // Decrementing returns the new value, and 0 wraps to the largest one.
    EXPECT_EQ(vek::decrement(value.m_value), 0xFFFFFFFFu);
    vek::exchange(value.m_value, 10u);
    // The fetch forms return the value before the change, the others the value after it. From 10
    // the steps leave 15, 20, 17, 10 and 11, and exchange then returns the old 11.
    EXPECT_EQ(vek::fetchAdd(value.m_value, 5u), 10u);
    EXPECT_EQ(value.load(), 15u);
    EXPECT_EQ(vek::add(value.m_value, 5u), 20u);
    EXPECT_EQ(vek::subtract(value.m_value, 3u), 17u);
    EXPECT_EQ(vek::fetchSubtract(value.m_value, 7u), 17u);
    EXPECT_EQ(vek::increment(value.m_value), 11u);
    EXPECT_EQ(vek::exchange(value.m_value, 1u), 11u);

    vek::Atomic<uint64_t> wide(5);
    // The addend lies above bit 31, so an operation cut to 32 bits would give 5.
    EXPECT_EQ(vek::add(wide.m_value, uint64_t(1) << 40), (uint64_t(1) << 40) + 5);
    int64_t signedValue = -1;
    EXPECT_EQ(vek::increment(&signedValue), 0);
    int32_t small = 0;
    EXPECT_EQ(vek::decrement(&small), -1);
}

TEST(Atomic, ConcurrentIncrementsAreNotLost)
{
    vek::Atomic<uint32_t> counter;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 100000; ++i) vek::increment(counter.m_value);
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(counter.load(), 400000u);
}

// A plain int is enough: the threads that raise it are joined before it is read, and a correct run
// has one deletion per round.
int g_destroyed = 0;

struct Counted : vek::RefCountedData {
    ~Counted() override { ++g_destroyed; }
};

TEST(RefCountedData, CountingRule)
{
    g_destroyed = 0;
    auto* single = new Counted();
    EXPECT_EQ(single->getReferenceCount(), 0u);
    EXPECT_EQ(single->release(), 0xFFFFFFFFu);
    EXPECT_EQ(g_destroyed, 1);

    auto* shared = new Counted();
    // addRef returns the object itself. Two calls make three owners, so the releases return 1 and
    // 0 and only the third destroys.
    EXPECT_EQ(shared->addRef(), shared);
    shared->addRef();
    EXPECT_EQ(shared->release(), 1u);
    EXPECT_EQ(shared->release(), 0u);
    EXPECT_EQ(g_destroyed, 1);
    shared->release();
    EXPECT_EQ(g_destroyed, 2);

    // The base object lives on the stack and must not be released. Its clone is on the heap with a
    // fresh count of 0, so one release deletes it.
    vek::RefCountedData base;
    vek::RefCountedData* clone = base.clone();
    EXPECT_EQ(clone->getReferenceCount(), 0u);
    clone->release();
}

TEST(RefCountedData, ConcurrentReleaseDeletesExactlyOnce)
{
    for (int round = 0; round < 50; ++round) {
        g_destroyed = 0;
        auto* object = new Counted();
        // Seven references on top of the first owner make eight, one for each thread to release.
        // Only the release that takes the count below 0 may delete.
        for (int i = 0; i < 7; ++i) object->addRef();
        std::vector<std::thread> threads;
        for (int t = 0; t < 8; ++t) {
            threads.emplace_back([object] { object->release(); });
        }
        for (auto& thread : threads) thread.join();
        EXPECT_EQ(g_destroyed, 1);
    }
}

}  // namespace

}  // namespace test_foundation
