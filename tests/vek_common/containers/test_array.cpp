/*
 * Exercises the array's storage rules: how the capacity follows size, mode and policy, who owns
 * the buffer, and what happens when a change is refused. Most tests work on int elements and
 * compare contents through a std::vector copy. A record that tallies constructions and
 * destructions shows slot lifetimes, and an allocator that can be told to refuse blocks drives the
 * failure paths. Both keep their tallies in static members, so a test has to reset them before it
 * relies on the numbers.
 */
#include "vek_common/containers/vek_array.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <type_traits>
#include <vector>

namespace test_array {

namespace {

using IntArray = vek::Array<int>;

// These two values select growth policies; small policy numbers are used as a step, with
// capacities rounded up to a multiple of it, and 0 or 1 gives an exact fit.
constexpr uint32_t kPowerOfTwo = 0x20000000u;
constexpr uint32_t kDoubling = 0x10000000u;

std::vector<int> contentsOf(IntArray& p_array)
{
    return std::vector<int>(p_array.getData(), p_array.getData() + p_array.getSize());
}

// Appends behind what is already there in one counted call, so the capacity is worked out once for
// the final size: five values in a new array give 8, without passing through 2 and 4.
void fill(IntArray& p_array, const std::vector<int>& p_values)
{
    p_array.pushBack(p_values.data(), p_values.size());
}

// A counted record: every construction and destruction is tallied.
struct Counted {
    static int s_constructed;
    static int s_destroyed;

    int m_value;

    // The -1 marks a slot that was constructed but never assigned.
    Counted() : m_value(-1) { ++s_constructed; }
    Counted(int p_value) : m_value(p_value) { ++s_constructed; }
    Counted(const Counted& p_other) : m_value(p_other.m_value) { ++s_constructed; }
    // Assignment creates and ends no object, so it stays out of the tallies.
    Counted& operator=(const Counted& p_other) = default;
    ~Counted() { ++s_destroyed; }

    // Call only while no record is alive; a later destruction of an older one would push the live
    // count below zero.
    static void reset()
    {
        s_constructed = 0;
        s_destroyed = 0;
    }
    static int live() { return s_constructed - s_destroyed; }
};
int Counted::s_constructed = 0;
int Counted::s_destroyed = 0;

// An allocator whose blocks can be refused, counting what it hands out.
struct TestAllocator {
    static bool s_refuse;
    static int s_allocations;
    static int s_frees;

    static void* allocate(size_t p_size)
    {
        // A refused request returns before the tally, so the count covers only blocks really
        // handed out.
        if (s_refuse) return nullptr;
        ++s_allocations;
        return vek_allocateMemoryOrAbort(p_size);
    }
    // Reallocation is neither refused nor counted, so the tests' tallies speak for allocate and
    // free alone.
    static void* reallocate(void* p_block, size_t p_size) { return vek_reallocateMemoryOrAbort(p_block, p_size); }
    static void free(void* p_block)
    {
        ++s_frees;
        vek_freeMemory(p_block);
    }
    // Every call also clears the refusal and both tallies. Fetch the allocator first and set the
    // refusal afterwards, or the request to refuse is lost.
    static vek::Allocator* get()
    {
        // Static, because arrays keep the pointer after this call and tests compare it by address.
        static vek::Allocator allocator = {allocate, reallocate, free};
        s_refuse = false;
        s_allocations = 0;
        s_frees = 0;
        return &allocator;
    }
};
bool TestAllocator::s_refuse = false;
int TestAllocator::s_allocations = 0;
int TestAllocator::s_frees = 0;

TEST(Array, NextPowerOfTwo)
{
    // The result is strictly above the size, so 4 gives 8 and not 4, and the exponent is the
    // matching shift, here 3. From 2^63 on the result no longer fits in 64 bits and becomes 0 with
    // exponent 64.
    struct Case {
        size_t size;
        size_t expected;
        uint32_t exponent;
    };
    const Case cases[] = {
        {0, 1, 0},   {1, 2, 1},   {2, 4, 2},     {3, 4, 2},
        {4, 8, 3},   {7, 8, 3},   {8, 16, 4},    {(size_t(1) << 62) - 1, size_t(1) << 62, 62},
        {size_t(1) << 62, size_t(1) << 63, 63},  {size_t(1) << 63, 0, 64},
    };
    for (const Case& c : cases) {
        // No case expects 99, so an exponent that is left unwritten shows up.
        uint32_t exponent = 99;
        EXPECT_EQ(vek_getNextPowerOfTwo(c.size, &exponent), c.expected) << c.size;
        EXPECT_EQ(exponent, c.exponent) << c.size;
        EXPECT_EQ(vek_getNextPowerOfTwo(c.size), c.expected);
    }
}

TEST(Array, NewArrayDefaults)
{
    IntArray array;
    EXPECT_EQ(array.getData(), nullptr);
    EXPECT_EQ(array.getSize(), 0u);
    EXPECT_EQ(array.getCapacity(), 0u);
    EXPECT_EQ(array.isEmpty(), 1);
    EXPECT_EQ(array.isExternal(), 0);
    EXPECT_EQ(array.getStorageMode(), 1u);
    EXPECT_EQ(array.getGrowthPolicy(), kPowerOfTwo);
    EXPECT_EQ(array.m_allocator, vek_getDefaultAllocator());
    EXPECT_EQ(array.getReferenceCount(), 0u);
}

TEST(Array, AppendingOneAtATimeFollowsPowersOfTwo)
{
    IntArray array;
    // Reaching a power of two already doubles the buffer: size 4 gives capacity 8 and size 8 gives
    // 16, so a fitted array keeps at least one spare slot.
    const size_t expected[] = {2, 4, 4, 8, 8, 8, 8, 16};
    for (size_t i = 0; i < 8; ++i) {
        array.pushBack(static_cast<int>(i));
        EXPECT_EQ(array.getSize(), i + 1);
        EXPECT_EQ(array.getCapacity(), expected[i]) << "size " << i + 1;
    }
    EXPECT_EQ(contentsOf(array), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // Fitted mode gives memory back below half the capacity.
    EXPECT_EQ(array.resize(7), 1);
    EXPECT_EQ(array.getCapacity(), 8u);
    EXPECT_EQ(contentsOf(array), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
}

// Each case sets a mode and policy, then resizes step by step.
TEST(Array, CapacityFollowsModeAndPolicy)
{
    struct Step {
        size_t size;
        bool_t result;
        size_t capacity;
    };
    // Mode 1 refits the capacity at each size change, and mode 6 only when the size exceeds the
    // capacity. With step 3, sizes 1, 4 and 2 give 3, 6 and 3. Grow-only doubling takes twice the
    // requested size, so 5 gives 10 and 11 gives 22, while a size of exactly 128 stays in a buffer
    // of 128.
    struct Case {
        const char* name;
        size_t initialSize;
        uint32_t mode;
        uint32_t policy;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"default, new", 0, 1, kPowerOfTwo, {{0, 1, 0}, {3, 1, 4}, {0, 1, 1}}},
        {"default, 5 to 0", 5, 1, kPowerOfTwo, {{0, 1, 1}, {1, 1, 2}}},
        {"exact 1", 0, 1, 1, {{3, 1, 3}, {5, 1, 5}, {2, 1, 2}, {0, 1, 0}}},
        {"exact 0", 0, 1, 0, {{4, 1, 4}, {0, 1, 0}}},
        {"step 3", 0, 1, 3, {{1, 1, 3}, {3, 1, 3}, {4, 1, 6}, {6, 1, 6}, {2, 1, 3}}},
        {"step 10", 0, 1, 10, {{1, 1, 10}, {10, 1, 10}, {11, 1, 20}, {0, 1, 0}}},
        {"grow-only", 0, 6, kPowerOfTwo, {{100, 1, 128}, {10, 1, 128}, {128, 1, 128}, {129, 1, 256}, {0, 1, 256}}},
        {"grow-only from 8", 8, 6, kPowerOfTwo, {{7, 1, 16}, {16, 1, 16}, {17, 1, 32}}},
        {"grow-only doubling", 3, 6, kDoubling, {{4, 1, 4}, {5, 1, 10}, {1, 1, 10}, {11, 1, 22}}},
        {"grow-only exact", 2, 6, 1, {{3, 1, 4}, {5, 1, 5}}},
        {"fitted doubling", 3, 1, kDoubling, {{3, 0, 4}, {5, 0, 4}, {0, 0, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IntArray array;
        // These elements go in under the default mode, so the case starts with a power-of-two
        // capacity: three elements give 4, whatever policy follows.
        for (size_t i = 0; i < c.initialSize; ++i) array.pushBack(static_cast<int>(i));
        ASSERT_EQ(array.setStorageMode(c.mode, c.policy), 1);
        for (const Step& step : c.steps) {
            size_t before = array.getSize();
            EXPECT_EQ(array.resize(step.size, 0, 0), step.result) << "to " << step.size;
            // A refused resize must leave the old size in place.
            EXPECT_EQ(array.getSize(), step.result ? step.size : before);
            EXPECT_EQ(array.getCapacity(), step.capacity) << "to " << step.size;
            // The buffer is null exactly when the capacity is 0. The power-of-two policy keeps one
            // slot for size 0, so shrinking to nothing does not give a null buffer there.
            EXPECT_EQ(array.getData() == nullptr, step.capacity == 0);
        }
    }
}

TEST(Array, StorageModeSwitches)
{
    IntArray array;
    // Mode 0 belongs to external arrays and cannot be chosen here; mode 2 is refused as well.
    EXPECT_EQ(array.setStorageMode(0, 0), 0);
    EXPECT_EQ(array.setStorageMode(2, kPowerOfTwo), 0);
    EXPECT_EQ(array.setStorageMode(6, kDoubling), 1);
    EXPECT_EQ(array.getStorageMode(), 6u);
    EXPECT_EQ(array.getGrowthPolicy(), kDoubling);
    EXPECT_EQ(array.setStorageMode(1, 5), 1);
    EXPECT_EQ(array.getGrowthPolicy(), 5u);

    // Back to fitted: the capacity is fitted at the next size change.
    array.setStorageMode(6, kPowerOfTwo);
    array.resize(100);
    array.resize(10);
    EXPECT_EQ(array.getCapacity(), 128u);
    array.setStorageMode(1, kPowerOfTwo);
    EXPECT_EQ(array.getCapacity(), 128u);
    // 9 elements in 128 slots are refitted to 16 only now, since switching the mode left the
    // buffer alone.
    array.resize(9);
    EXPECT_EQ(array.getCapacity(), 16u);

    int buffer[2] = {1, 2};
    array.attachExternal(buffer, 2);
    // An external array cannot be switched to an owning mode, and the failed calls leave mode 0
    // standing.
    EXPECT_EQ(array.setStorageMode(1, kPowerOfTwo), 0);
    EXPECT_EQ(array.setStorageMode(6, kPowerOfTwo), 0);
    EXPECT_EQ(array.getStorageMode(), 0u);
}

TEST(Array, ExternalArrayRefusesSizeChanges)
{
    int buffer[5] = {1, 2, 3, 4, 5};
    {
        IntArray array;
        // The array owns a buffer before the external one is attached, so attaching also has to
        // replace existing storage.
        array.pushBack(7);
        array.attachExternal(buffer, 5);
        EXPECT_EQ(array.isExternal(), 1);
        EXPECT_EQ(array.getStorageMode(), 0u);
        EXPECT_EQ(array.getGrowthPolicy(), 0u);
        EXPECT_EQ(array.getCapacity(), 5u);
        EXPECT_EQ(array.getData(), buffer);

        const int values[4] = {8, 9, 10, 11};
        EXPECT_EQ(array.resize(6), 0);
        // Even a resize to the present size is refused.
        EXPECT_EQ(array.resize(5), 0);
        EXPECT_EQ(array.insert(values, 0, 1, 0), 0);
        EXPECT_EQ(array.erase(0, 1, 0), 0);
        // Appending returns nothing, so a refusal shows only in the unchanged size.
        array.pushBack(values, 2);
        array.pushBack(8);
        EXPECT_EQ(array.getSize(), 5u);

        // Overwrites stay within the buffer.
        EXPECT_EQ(array.setValues(values, 3, 4, 0), 2u);
        // Position 5 is the end of the array, where writing would mean growing. The call above
        // started at 3 and stored just the two values that fit out of four.
        EXPECT_EQ(array.setValues(values, 5, 1, 0), 0u);
        EXPECT_EQ(array.setValues(values, 6, 1, 0), 0u);
        EXPECT_EQ(contentsOf(array), (std::vector<int>{1, 2, 3, 8, 9}));

        // Values are copied out but nothing is removed.
        int out[2] = {0, 0};
        EXPECT_EQ(array.popBack(out, 2), 0u);
        EXPECT_EQ(out[0], 8);
        EXPECT_EQ(out[1], 9);
        EXPECT_EQ(array.popBack(), 9);
        EXPECT_EQ(array.getSize(), 5u);

        // This is the one size change an external array accepts, since it needs no new buffer, and
        // the mode stays 0.
        array.setSizeWithinCapacity(3);
        EXPECT_EQ(array.getSize(), 3u);
        EXPECT_EQ(array.getStorageMode(), 0u);
    }
    // Destruction leaves the buffer alone.
    EXPECT_EQ((std::vector<int>(buffer, buffer + 5)), (std::vector<int>{1, 2, 3, 8, 9}));
}

TEST(Array, FittedDoublingPolicyRefusesEverySizeChange)
{
    IntArray array;
    fill(array, {1, 2, 3, 4, 5});
    // The combination is accepted here and fails only at the size changes that follow.
    ASSERT_EQ(array.setStorageMode(1, kDoubling), 1);
    const int values[2] = {8, 9};
    int out[2] = {0, 0};
    EXPECT_EQ(array.resize(5), 0);
    EXPECT_EQ(array.insert(values, 1, 2, 0), 0);
    EXPECT_EQ(array.erase(1, 2, 0), 0);
    EXPECT_EQ(array.popBack(out, 2), 0u);
    array.pushBack(values, 2);
    // Writing two values at position 4 would need size 6. As the growth is refused, not even the
    // value that fits at index 4 is stored.
    EXPECT_EQ(array.setValues(values, 4, 2, 0), 0u);
    EXPECT_EQ(contentsOf(array), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(array.getCapacity(), 8u);
    // Overwriting within the size still works.
    EXPECT_EQ(array.setValues(values, 0, 2, 0), 2u);
    EXPECT_EQ(contentsOf(array), (std::vector<int>{8, 9, 3, 4, 5}));
}

// Insertion opens its gap in place or while reallocating; both must give
// the same order.
TEST(Array, InsertAtPositionFromEitherEnd)
{
    // A position from the end counts the elements left behind the gap: in {1, 2, 3}, 1 from the
    // end inserts before the 3, 0 appends and 3 inserts at the front. Positions beyond the size
    // and empty runs are refused.
    struct Case {
        std::vector<int> start;
        std::vector<int> values;
        size_t position;
        bool fromEnd;
        std::vector<int> expected;  // empty: refused
    };
    const Case cases[] = {
        {{1, 2, 3}, {8, 9}, 0, false, {8, 9, 1, 2, 3}},
        {{1, 2, 3}, {8, 9}, 1, false, {1, 8, 9, 2, 3}},
        {{1, 2, 3}, {8, 9}, 3, false, {1, 2, 3, 8, 9}},
        {{1, 2, 3}, {8, 9}, 0, true, {1, 2, 3, 8, 9}},
        {{1, 2, 3}, {8, 9}, 1, true, {1, 2, 8, 9, 3}},
        {{1, 2, 3}, {8}, 1, true, {1, 2, 8, 3}},
        {{1, 2, 3}, {8, 9}, 3, true, {8, 9, 1, 2, 3}},
        {{1, 2, 3}, {8, 9}, 4, false, {}},
        {{1, 2, 3}, {8, 9}, 4, true, {}},
        {{1, 2, 3}, {}, 0, false, {}},
        {{}, {8, 9}, 0, false, {8, 9}},
        {{1, 2, 3, 4, 5, 6}, {8, 9, 10}, 2, false, {1, 2, 8, 9, 10, 3, 4, 5, 6}},
    };
    for (bool roomy : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (roomy ? "in place" : "reallocating") << ", position " << c.position
                                            << (c.fromEnd ? " from end" : "") << ", " << c.start.size() << " elements");
            IntArray array;
            if (roomy) {
                array.setStorageMode(6, kPowerOfTwo);
                // Grow-only mode keeps the large buffer when the size goes back to 0, so the later
                // insertions find room without reallocating. In the other round each accepted
                // insertion outgrows its capacity, such as 3 + 2 elements going from 4 slots to 8.
                array.resize(32);
                array.resize(0);
            }
            fill(array, c.start);
            // Taken after the start values are in, so only the insertion itself could move the
            // buffer.
            int* before = array.getData();
            bool_t result = array.insert(c.values.data(), c.position, c.values.size(), c.fromEnd);
            EXPECT_EQ(result, c.expected.empty() ? 0 : 1);
            EXPECT_EQ(contentsOf(array), c.expected.empty() ? c.start : c.expected);
            if (roomy) {
                EXPECT_EQ(array.getData(), before);
            }
        }
    }
}

TEST(Array, EraseKeepsOrderOfTheRest)
{
    // From the end, the first erased index is size minus position: position 2 in five elements
    // starts at index 3. A range that runs past the end is refused whole and not shortened, as
    // with three elements from index 3.
    struct Case {
        size_t position;
        size_t count;
        bool fromEnd;
        std::vector<int> expected;  // empty: refused
    };
    const Case cases[] = {
        {1, 2, false, {1, 4, 5}},
        {0, 1, false, {2, 3, 4, 5}},
        {3, 2, false, {1, 2, 3}},
        {2, 2, true, {1, 2, 3}},
        {1, 1, true, {1, 2, 3, 4}},
        {5, 2, true, {3, 4, 5}},
        {3, 3, false, {}},
        {0, 1, true, {}},
        {6, 1, false, {}},
        {1, 0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "position " << c.position << ", count " << c.count << (c.fromEnd ? " from end" : ""));
        IntArray array;
        fill(array, {1, 2, 3, 4, 5});
        EXPECT_EQ(array.erase(c.position, c.count, c.fromEnd), c.expected.empty() ? 0 : 1);
        EXPECT_EQ(contentsOf(array), c.expected.empty() ? std::vector<int>({1, 2, 3, 4, 5}) : c.expected);
    }

    // Slots behind the new size keep what the move left there.
    IntArray array;
    fill(array, {1, 2, 3});
    EXPECT_EQ(array.erase(1, 1, 0), 1);
    EXPECT_EQ(array.getCapacity(), 4u);
    // Index 2 lies behind the new size of 2 but within the capacity of 4, so reading it is valid;
    // the 3 was moved down to index 1 and its old slot was not cleared.
    EXPECT_EQ(array.getData()[2], 3);
}

TEST(Array, SetValuesOverwritesAndExtends)
{
    const int values[3] = {7, 8, 9};
    struct Case {
        size_t position;
        size_t count;
        bool fromEnd;
        size_t written;
        std::vector<int> expected;
    };
    // Writing may begin at the end at the latest and extends the array as needed: two values at
    // index 2 of three elements give size 4. Position 4 would leave a hole, so nothing is written.
    const Case cases[] = {
        {0, 2, false, 2, {7, 8, 3}},
        {2, 2, false, 2, {1, 2, 7, 8}},
        {3, 3, false, 3, {1, 2, 3, 7, 8, 9}},
        {1, 1, true, 1, {1, 2, 7}},
        {1, 3, true, 3, {1, 2, 7, 8, 9}},
        {4, 1, false, 0, {1, 2, 3}},
        {0, 0, false, 0, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "position " << c.position << ", count " << c.count << (c.fromEnd ? " from end" : ""));
        IntArray array;
        fill(array, {1, 2, 3});
        EXPECT_EQ(array.setValues(values, c.position, c.count, c.fromEnd), c.written);
        EXPECT_EQ(contentsOf(array), c.expected);
    }
}

TEST(Array, PushAndPopAtTheBack)
{
    IntArray array;
    // A null source adds slots without values, which is why the test fills them in before reading
    // them.
    array.pushBack(nullptr, 3);
    EXPECT_EQ(array.getSize(), 3u);
    EXPECT_EQ(array.getCapacity(), 4u);
    array.getData()[0] = 1;
    array.getData()[1] = 2;
    array.getData()[2] = 3;

    int out[5] = {0, 0, 0, 0, 0};
    EXPECT_EQ(array.popBack(out, 0), 0u);
    // A null target drops the elements without copying them and still returns how many went.
    EXPECT_EQ(array.popBack(nullptr, 2), 2u);
    EXPECT_EQ(contentsOf(array), (std::vector<int>{1}));

    fill(array, {2, 3});
    // Asking for more than there is takes what there is, and the values arrive in array order, not
    // last first.
    EXPECT_EQ(array.popBack(out, 5), 3u);
    EXPECT_EQ((std::vector<int>(out, out + 3)), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(array.isEmpty());
    EXPECT_EQ(array.popBack(out, 1), 0u);

    fill(array, {4, 5});
    EXPECT_EQ(array.popBack(), 5);
    EXPECT_EQ(array.popBack(), 4);
    // An empty array gives 0 here, which cannot be told from a stored 0; check the size when that
    // matters.
    EXPECT_EQ(array.popBack(), 0);
    EXPECT_TRUE(array.isEmpty());

    // An element of the array itself can be appended.
    fill(array, {6});
    // The argument lives in the buffer that is replaced when the size reaches 2 and 4, so its
    // value must survive the reallocation.
    for (int i = 0; i < 5; ++i) array.pushBack(array.getData()[0]);
    EXPECT_EQ(contentsOf(array), (std::vector<int>{6, 6, 6, 6, 6, 6}));
}

// Appending one value must leave the array exactly as appending through
// the counted form does, whatever state the array was brought into.
// A plain record whose default constructor sets a value: its slots are
// constructed, yet it moves as bytes.
struct DefaultedRecord {
    // The initializer makes default construction do work while copying stays a plain byte copy.
    // The 7 is what an unassigned slot shows.
    int32_t m_value = 7;
};

template <typename T>
T makeElement(int p_value)
{
    if constexpr (std::is_same_v<T, int>) {
        return p_value;
    } else {
        return T{p_value};
    }
}

template <typename T>
int valueOf(const T& p_element)
{
    // The choice is made at compile time because the other branch would not compile for int, which
    // has no members.
    if constexpr (std::is_same_v<T, int>) {
        return p_element;
    } else {
        return p_element.m_value;
    }
}

template <typename T>
std::vector<int> valuesOf(vek::Array<T>& p_array)
{
    std::vector<int> values;
    for (size_t i = 0; i < p_array.getSize(); ++i) values.push_back(valueOf(p_array.getData()[i]));
    return values;
}

// Appending one value (the inline paths) and appending a counted run of one
// (through resize) leave the same sizes, capacities, modes and contents in
// every mode and policy, for plain, constructed plain and other types.
template <typename T>
void checkSingleAppendMatchesCountedAppend()
{
    using TArray = vek::Array<T>;
    // The setup runs once on each of two arrays, so both start from the same state and any later
    // difference comes from the way of appending.
    struct Case {
        const char* name;
        std::function<void(TArray&)> setup;
        bool refuse;  // the allocator refuses every block once set up
    };
    // Static, so the setup without captures can name it. Both arrays attach this same buffer,
    // which works because external arrays refuse to append.
    static T s_buffer[4];
    const Case cases[] = {
        {"new", [](TArray&) {}, false},
        {"fitted after grow-only", [](TArray& a) {
             a.setStorageMode(6, kPowerOfTwo);
             a.resize(100);
             a.resize(2);
             a.setStorageMode(1, kPowerOfTwo);
         }, false},
        {"grow-only", [](TArray& a) { a.setStorageMode(6, kPowerOfTwo); }, false},
        {"grow-only doubling", [](TArray& a) { a.setStorageMode(6, kDoubling); }, false},
        {"grow-only step", [](TArray& a) { a.setStorageMode(6, 3); }, false},
        {"size within capacity", [](TArray& a) {
             a.resize(20);
             a.setSizeWithinCapacity(3);
         }, false},
        {"step", [](TArray& a) { a.setStorageMode(1, 5); }, false},
        {"step of one", [](TArray& a) { a.setStorageMode(1, 1); }, false},
        {"fitted doubling", [](TArray& a) {
             a.resize(3);
             a.setStorageMode(1, kDoubling);
         }, false},
        {"external", [](TArray& a) { a.attachExternal(s_buffer, 4); }, false},
        {"attached", [](TArray& a) {
             T* data = static_cast<T*>(vek_allocateMemoryOrAbort(3 * sizeof(T)));
             // The block is raw memory, so each element has to be constructed in place before the
             // array takes over the block and treats the slots as live objects.
             for (size_t i = 0; i < 3; ++i) new (data + i) T(makeElement<T>(-1));
             a.attach(data, 3);
         }, false},
        {"swapped", [](TArray& a) {
             TArray other;
             other.setStorageMode(6, kPowerOfTwo);
             other.resize(9);
             a.swap(other);
         }, false},
        {"shrunk", [](TArray& a) {
             a.resize(40);
             a.resize(3);
         }, false},
        {"refused allocation", [](TArray& a) {
             a.setAllocator(TestAllocator::get());
             a.resize(3);
         }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TArray single;
        TArray counted;
        c.setup(single);
        c.setup(counted);
        // The setups set sizes without giving every element a value, so both arrays get the same
        // known contents before they are compared.
        for (size_t i = 0; i < single.getSize(); ++i) {
            single.getData()[i] = makeElement<T>(-1);
            counted.getData()[i] = makeElement<T>(-1);
        }
        // Set only after both setups have run, because their resize still needs its blocks.
        TestAllocator::s_refuse = c.refuse;
        // Forty appends take a new fitted array through every capacity from 2 to 64, so each
        // reallocation on the way is compared as well.
        for (int i = 0; i < 40; ++i) {
            const T value = makeElement<T>(i);
            single.pushBack(value);
            counted.pushBack(&value, 1);
            ASSERT_EQ(single.getSize(), counted.getSize()) << "after " << i;
            ASSERT_EQ(single.getCapacity(), counted.getCapacity()) << "after " << i;
            ASSERT_EQ(single.getStorageMode(), counted.getStorageMode());
            ASSERT_EQ(valuesOf(single), valuesOf(counted)) << "after " << i;
        }
        TestAllocator::s_refuse = false;
    }
}

TEST(Array, SingleAppendMatchesCountedAppend)
{
    checkSingleAppendMatchesCountedAppend<int>();
    checkSingleAppendMatchesCountedAppend<DefaultedRecord>();
    checkSingleAppendMatchesCountedAppend<Counted>();
}

// Appending an element of the array itself, also when that replaces the
// buffer the element lives in.
template <typename T>
void checkAppendingOwnElement()
{
    vek::Array<T> array;
    std::vector<int> expected;
    for (int i = 0; i < 20; ++i) {
        // Two of three rounds append the middle element by reference. The size reaches 2 at round
        // 1 and 8 at round 7, both such rounds, so the source sits in a buffer that is being
        // replaced.
        if (i % 3 == 0) {
            array.pushBack(makeElement<T>(i));
            expected.push_back(i);
        } else {
            array.pushBack(array.getData()[array.getSize() / 2]);
            expected.push_back(expected[expected.size() / 2]);
        }
        ASSERT_EQ(valuesOf(array), expected) << "after " << i;
    }
}

TEST(Array, AppendingOwnElement)
{
    checkAppendingOwnElement<int>();
    checkAppendingOwnElement<DefaultedRecord>();
    checkAppendingOwnElement<Counted>();
}

// A plain record with default member values: a copy takes the source's
// bytes, and the spare capacity holds default records.
TEST(Array, CopyOfDefaultedPlainRecordsFillsSpareSlotsWithDefaults)
{
    using Record = DefaultedRecord;
    vek::Array<Record> source;
    for (int32_t value : {1, 2, 3, 4, 5}) {
        source.pushBack(Record{value});
    }
    vek::Array<Record> target;
    target.copy(source);
    ASSERT_EQ(target.getSize(), 5u);
    ASSERT_EQ(target.getCapacity(), 8u);
    // Growing to 8 brings three slots into the size that nobody assigned, so they have to read 7,
    // the record's default.
    ASSERT_TRUE(target.resize(8));
    const std::vector<int32_t> expected{1, 2, 3, 4, 5, 7, 7, 7};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(target.getData()[i].m_value, expected[i]) << i;
    }
}

TEST(Array, CopyIsOwnedWithDefaults)
{
    vek::Allocator* allocator = TestAllocator::get();
    IntArray source;
    source.setAllocator(allocator);
    source.setStorageMode(6, 3);
    fill(source, {1, 2, 3, 4, 5});
    // Five elements rounded up to a multiple of 3.
    EXPECT_EQ(source.getCapacity(), 6u);

    IntArray target;
    target.setStorageMode(6, 7);
    target.copy(source);
    EXPECT_EQ(contentsOf(target), (std::vector<int>{1, 2, 3, 4, 5}));
    // The copy takes elements only: the source's mode, policy and allocator do not come along, and
    // the target's own earlier settings are reset to the defaults too.
    EXPECT_EQ(target.getStorageMode(), 1u);
    EXPECT_EQ(target.getGrowthPolicy(), kPowerOfTwo);
    EXPECT_EQ(target.m_allocator, vek_getDefaultAllocator());
    EXPECT_EQ(target.getCapacity(), 8u);
    // The one block is the source's own; the copy got its memory elsewhere.
    EXPECT_EQ(TestAllocator::s_allocations, 1);

    // From itself: unchanged, mode and policy included.
    source.copy(source);
    EXPECT_EQ(contentsOf(source), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(source.getStorageMode(), 6u);
    EXPECT_EQ(source.m_allocator, allocator);

    int buffer[3] = {7, 8, 9};
    IntArray external;
    external.attachExternal(buffer, 3);
    IntArray constructed(external);
    EXPECT_EQ(contentsOf(constructed), (std::vector<int>{7, 8, 9}));
    EXPECT_NE(constructed.getData(), buffer);
    EXPECT_EQ(constructed.isExternal(), 0);

    IntArray empty;
    // Copying an empty array drops the buffer altogether, unlike a resize to 0, which keeps one
    // slot under this policy.
    target.copy(empty);
    EXPECT_EQ(target.getData(), nullptr);
    EXPECT_EQ(target.getCapacity(), 0u);

    source.clear();
    EXPECT_EQ(source.m_allocator, vek_getDefaultAllocator());
    EXPECT_EQ(source.getStorageMode(), 1u);
    EXPECT_EQ(source.getGrowthPolicy(), kPowerOfTwo);
    // The block went back through the allocator that made it, before clear put the default one in
    // place.
    EXPECT_EQ(TestAllocator::s_frees, 1);
}

TEST(Array, SwapAttachDetach)
{
    int buffer[2] = {7, 8};
    IntArray external;
    external.attachExternal(buffer, 2);
    IntArray owned;
    vek::Allocator* allocator = TestAllocator::get();
    owned.setAllocator(allocator);
    fill(owned, {1, 2, 3});
    // Gives the two arrays different reference counts, so the checks below can tell that swap
    // leaves the counts with their objects.
    owned.addRef();

    owned.swap(external);
    EXPECT_EQ(owned.getData(), buffer);
    EXPECT_EQ(owned.isExternal(), 1);
    EXPECT_EQ(owned.m_allocator, vek_getDefaultAllocator());
    EXPECT_EQ(contentsOf(external), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(external.getStorageMode(), 1u);
    // The allocator travels with its buffer, because the block has to be freed by the allocator
    // that supplied it.
    EXPECT_EQ(external.m_allocator, allocator);
    EXPECT_EQ(owned.getReferenceCount(), 1u);
    EXPECT_EQ(external.getReferenceCount(), 0u);

    // Detach hands out the buffer and leaves a new array; attach takes it.
    IntArray first;
    fill(first, {4, 5});
    first.setStorageMode(6, 3);
    int* data = nullptr;
    size_t size = 0;
    // Ownership of the block passes to the caller, and only the size comes with it, not the
    // capacity.
    first.detach(data, size);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(size, 2u);
    EXPECT_EQ(first.getData(), nullptr);
    EXPECT_EQ(first.getCapacity(), 0u);
    EXPECT_EQ(first.getStorageMode(), 1u);
    EXPECT_EQ(first.getGrowthPolicy(), kPowerOfTwo);

    IntArray second;
    second.attach(data, size);
    EXPECT_EQ(contentsOf(second), (std::vector<int>{4, 5}));
    // The block was made with 4 slots, but attach knows only the size it is given and takes that
    // as the capacity.
    EXPECT_EQ(second.getCapacity(), 2u);
    EXPECT_EQ(second.getStorageMode(), 1u);
    second.pushBack(6);
    EXPECT_EQ(contentsOf(second), (std::vector<int>{4, 5, 6}));

    // Detaching an external array gives the external pointer back.
    owned.detach(data, size);
    // This pointer is a local buffer, so it must not be freed or attached as an owned one.
    EXPECT_EQ(data, buffer);
    EXPECT_EQ(size, 2u);
}

TEST(Array, SetSizeWithinCapacity)
{
    IntArray array;
    array.resize(40);
    EXPECT_EQ(array.getCapacity(), 64u);
    int* before = array.getData();
    array.setSizeWithinCapacity(50);
    EXPECT_EQ(array.getSize(), 50u);
    // The call also switches to grow-only mode, so the chosen size is not followed by a refit of
    // the buffer.
    EXPECT_EQ(array.getStorageMode(), 6u);
    array.setSizeWithinCapacity(100);
    // A size above the capacity is cut down to it without any error.
    EXPECT_EQ(array.getSize(), 64u);
    array.setSizeWithinCapacity(0);
    EXPECT_EQ(array.getSize(), 0u);
    EXPECT_EQ(array.getData(), before);
}

TEST(Array, RecordSlotsLiveOverTheWholeCapacity)
{
    Counted::reset();
    {
        vek::Array<Counted> array;
        array.pushBack(nullptr, 3);
        EXPECT_EQ(array.getCapacity(), 4u);
        // Four and not three: the slot behind the size is constructed as well, and the array
        // destroys it later like the others.
        EXPECT_EQ(Counted::live(), 4);
        EXPECT_EQ(array.getData()[2].m_value, -1);

        // Growing to 4 reallocates to 8: the old four go, eight come.
        array.pushBack(Counted(5));
        EXPECT_EQ(array.getCapacity(), 8u);
        // The temporary passed to the append is gone by the end of that statement, so only the
        // eight slots count.
        EXPECT_EQ(Counted::live(), 8);
        EXPECT_EQ(array.getData()[3].m_value, 5);

        // Size changes within the capacity construct and destroy nothing,
        // and a slot behind the size keeps its element.
        array.resize(5);
        array.getData()[4].m_value = 9;
        array.resize(4);
        EXPECT_EQ(array.getCapacity(), 8u);
        EXPECT_EQ(Counted::live(), 8);
        EXPECT_EQ(array.getData()[4].m_value, 9);

        vek::Array<Counted> copy(array);
        EXPECT_EQ(copy.getCapacity(), 8u);
        EXPECT_EQ(copy.getData()[3].m_value, 5);
        EXPECT_EQ(Counted::live(), 16);

        // Earlier destructions, such as the four old slots, are already in the tally, so clear is
        // measured by the difference.
        int destroyed = Counted::s_destroyed;
        array.clear();
        EXPECT_EQ(Counted::s_destroyed - destroyed, 8);
        EXPECT_EQ(Counted::live(), 8);
    }
    EXPECT_EQ(Counted::live(), 0);
}

TEST(Array, PointerElementsAreNotOwned)
{
    int values[3] = {1, 2, 3};
    auto* array = new vek::Array<int*>();
    for (int& value : values) array->pushBack(&value);
    EXPECT_EQ(*array->getData()[2], 3);
    // Frees the array and its buffer but not the ints, which are locals of this test and still
    // readable afterwards.
    array->release();
    EXPECT_EQ(values[2], 3);
}

TEST(Array, FailedAllocationRefusesGrowthAndShrinksInPlace)
{
    IntArray array;
    array.setAllocator(TestAllocator::get());
    fill(array, {1, 2, 3});
    TestAllocator::s_refuse = true;
    const int values[2] = {8, 9};
    // Growth that gets no block must fail without touching size, contents or buffer; the next
    // three calls take the same path.
    EXPECT_EQ(array.resize(10), 0);
    EXPECT_EQ(array.insert(values, 0, 2, 0), 0);
    EXPECT_EQ(array.setValues(values, 3, 2, 0), 0u);
    array.pushBack(values, 2);
    EXPECT_EQ(contentsOf(array), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(array.getCapacity(), 4u);

    // Shrinking keeps the buffer it could not replace.
    TestAllocator::s_refuse = false;
    fill(array, {4, 5, 6, 7, 8, 9});
    EXPECT_EQ(array.getCapacity(), 16u);
    TestAllocator::s_refuse = true;
    // Size 4 would be refitted to 8 slots. With that block refused the erase still succeeds and
    // simply stays in the 16 slots it has.
    EXPECT_EQ(array.erase(1, 5, 0), 1);
    EXPECT_EQ(contentsOf(array), (std::vector<int>{1, 7, 8, 9}));
    EXPECT_EQ(array.getCapacity(), 16u);
    int out[2];
    EXPECT_EQ(array.popBack(out, 2), 2u);
    EXPECT_EQ(contentsOf(array), (std::vector<int>{1, 7}));
    TestAllocator::s_refuse = false;
    // With blocks available again, the next size change catches up on the delayed shrink: size 3
    // moves from 16 slots to 4.
    array.pushBack(3);
    EXPECT_EQ(array.getCapacity(), 4u);
    EXPECT_EQ(contentsOf(array), (std::vector<int>{1, 7, 3}));
    array.clear();
    // The three blocks of 4, 16 and 4 slots were each freed once.
    EXPECT_EQ(TestAllocator::s_frees, 3);
}

TEST(Array, OversizedBuffersThrow)
{
    vek::Array<uint64_t> array;
    array.pushBack(uint64_t(1));
    // The fitted capacity would be 2^61 elements of 8 bytes, or 2^64 bytes, which no longer fits
    // in size_t.
    EXPECT_THROW(array.resize(size_t(1) << 60), std::bad_array_new_length);
    EXPECT_THROW(array.resize(SIZE_MAX), std::bad_array_new_length);
    array.setStorageMode(1, 1000);
    // Rounding up to a multiple of 1000 would pass the largest size_t value, so the overflow lies
    // in the element count itself.
    EXPECT_THROW(array.resize(SIZE_MAX - 5), std::bad_array_new_length);
    array.setStorageMode(6, kDoubling);
    // Doubling 2^63 wraps to 0, so an unchecked capacity would look tiny.
    EXPECT_THROW(array.resize(SIZE_MAX / 2 + 1), std::bad_array_new_length);
    // The exceptions came before any change, so the one element is still there.
    EXPECT_EQ(array.getSize(), 1u);
    EXPECT_EQ(array.getData()[0], 1u);

    // Counts whose sums overflow are refused.
    const uint64_t value = 2;
    // Volatile makes the count a run-time value instead of a constant the compiler can fold.
    volatile size_t hugeCount = SIZE_MAX;
    // 1 + SIZE_MAX wraps to 0, so a plain comparison of the sum with the size would let this
    // through; the erase and the append below meet the same sum.
    EXPECT_EQ(array.insert(&value, 0, hugeCount, 0), 0);
    EXPECT_EQ(array.erase(1, hugeCount, 0), 0);
    array.pushBack(&value, hugeCount);
    EXPECT_EQ(array.getSize(), 1u);
    // A tail longer than the array is refused.
    EXPECT_EQ(array.resize(4, 2, 1), 0);
}

}  // namespace

}  // namespace test_array
