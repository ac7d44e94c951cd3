// Growth of Array for plain records (trivially copyable, with a default
// value) against records of the general path (constructed, then assigned):
// the same steps must leave the same sizes, capacities, results and every
// slot of the buffer, while plain records construct only the slots that
// take no copied value.
#include "vek_common/containers/vek_array.h"

#include <gtest/gtest.h>

#include <new>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

namespace test_array_growth {

namespace {

// Both go in as the second argument of setStorageMode(), where other steps put small numbers such
// as 1, 3 or 5, so one field of a Step covers both kinds of policy.
constexpr uint32_t kPowerOfTwo = 0x20000000u;
constexpr uint32_t kDoubling = 0x10000000u;
// Neither zero nor one of the values a runner hands out, which start at 100, so a
// default-constructed slot can be told from zeroed memory and from a copied value.
constexpr int32_t kDefault = 7;

// Where the counting records note their default constructions and
// destructions.
struct Tally {
    // Holds addresses rather than a count, so that step() can also check the order of the
    // constructions. The tally is shared by the counting types, so a runner resets it just before
    // the call it measures.
    static std::vector<const void*> s_constructed;
    static int s_destroyed;

    static void reset()
    {
        s_constructed.clear();
        s_destroyed = 0;
    }
};
std::vector<const void*> Tally::s_constructed;
int Tally::s_destroyed = 0;

// Trivially copyable: moves as bytes.
struct PlainRecord {
    // The initializer makes default construction non-trivial but leaves copying trivial: the
    // values may move as bytes, yet a slot without a value still needs its constructor run to hold
    // 7.
    int32_t m_value = kDefault;
};

// Trivially copyable with a default constructor of its own.
struct CountedPlainRecord {
    CountedPlainRecord() { Tally::s_constructed.push_back(this); }
    // Notes nothing, so values made by the runner are not mistaken for slots the array
    // constructed. The implicit copy constructor notes nothing either.
    CountedPlainRecord(int32_t p_value) : m_value(p_value) {}

    int32_t m_value = kDefault;
};

// The general path: every slot constructed, values assigned.
struct GeneralRecord {
    GeneralRecord() = default;
    GeneralRecord(int32_t p_value) : m_value(p_value) {}
    GeneralRecord(const GeneralRecord&) = default;
    GeneralRecord& operator=(const GeneralRecord&) = default;
    // The empty body matters. A defaulted destructor would leave the record trivially copyable, as
    // its copy operations are defaulted too, and the assertion on the general records below would
    // fail.
    ~GeneralRecord() {}

    int32_t m_value = kDefault;
};

struct CountedRecord {
    CountedRecord() { Tally::s_constructed.push_back(this); }
    CountedRecord(int32_t p_value) : m_value(p_value) {}
    // Written out without a note in the tally, so s_constructed stays a record of default
    // constructions alone.
    CountedRecord(const CountedRecord& p_other) : m_value(p_other.m_value) {}
    CountedRecord& operator=(const CountedRecord&) = default;
    // Counts slots and temporaries alike, which is why a runner saves the number before its own
    // temporaries are destroyed.
    ~CountedRecord() { ++Tally::s_destroyed; }

    int32_t m_value = kDefault;
};

// If a record fell into the wrong group, both sides of the comparison would be of the same kind
// and the test would prove nothing about the other.
static_assert(std::is_trivially_copyable_v<PlainRecord> && std::is_trivially_copyable_v<CountedPlainRecord>);
static_assert(!std::is_trivially_copyable_v<GeneralRecord> && !std::is_trivially_copyable_v<CountedRecord>);

// An allocator that refuses every block while s_refuse is set.
struct RefusingAllocator {
    static bool s_refuse;

    // Refusal is a null result instead of an abort, so the steps that follow can observe what a
    // failed allocation leaves behind.
    static void* allocate(size_t p_size) { return s_refuse ? nullptr : vek_allocateMemoryOrAbort(p_size); }
    // Does not look at s_refuse; the flag affects new blocks alone.
    static void* reallocate(void* p_block, size_t p_size) { return vek_reallocateMemoryOrAbort(p_block, p_size); }
    static void free(void* p_block) { vek_freeMemory(p_block); }
    static vek::Allocator* get()
    {
        // Static, so the pointer handed to an array stays valid for as long as that array may need
        // to free its buffer.
        static vek::Allocator allocator = {allocate, reallocate, free};
        return &allocator;
    }
};
bool RefusingAllocator::s_refuse = false;

enum class Op {
    PushOne,     // pushBack(value)
    PushRun,     // pushBack(values, a)
    PushRoom,    // pushBack(nullptr, a)
    Resize,      // resize(a, b, c)
    Insert,      // insert(a values, position b, fromEnd c)
    SetValues,   // setValues(a values, position b, fromEnd c)
    Erase,       // erase(position a, count b, fromEnd c)
    PopRun,      // popBack(out, a)
    Mode,        // setStorageMode(a, b)
    SizeWithin,  // setSizeWithinCapacity(a)
    Copy,        // copy() of a new array of a values
    External,    // attachExternal of a buffer of a values
    Attach,      // attach of a buffer of a values
    Refusing,    // the refusing allocator (on an empty array), refusing when a
};

// The operands mean what the comment at each Op says. Those left out are zero, so {Op::Resize, 10}
// calls resize(10, 0, 0) and an Insert with two operands counts its position from the front.
struct Step {
    Op op;
    size_t a = 0;
    size_t b = 0;
    size_t c = 0;
};

// What one step leaves, over the whole buffer.
struct Observation {
    // What the array's call returned, widened to one type. Calls without a result give 0, and
    // PopRun packs the popped values into it.
    int64_t result = 0;
    size_t size = 0;
    size_t capacity = 0;
    uint32_t mode = 0;
    uint32_t policy = 0;
    bool reallocated = false;
    std::vector<int32_t> slots;  // every slot of the buffer, up to the capacity

    // Compares the slots as well, so two arrays that agree on their values but differ in a slot
    // between size and capacity are unequal.
    bool operator==(const Observation&) const = default;
};

// GoogleTest finds this function through the argument's namespace and uses it to show both sides
// of a failed comparison.
void PrintTo(const Observation& p_seen, std::ostream* p_out)
{
    *p_out << "result " << p_seen.result << ", size " << p_seen.size << ", capacity " << p_seen.capacity << ", mode "
           << p_seen.mode << ", policy " << p_seen.policy << (p_seen.reallocated ? ", new buffer" : "") << ", slots";
    for (int32_t value : p_seen.slots) {
        *p_out << ' ' << value;
    }
}

// The counts one step gives.
struct Counts {
    size_t constructed = 0;
    bool ascending = true;  // constructions in slot order
    int destroyed = 0;
};

// Drives one array of one element type. Each runner numbers its values from 100 and makes the same
// number of them for the same step, so observations from runners of different types can be
// compared directly.
template <typename T>
struct Runner {
    vek::Array<T> m_array;
    int32_t m_next = 100;
    // Buffers lent to the array by Op::External. They stay the runner's property and are deleted
    // in its destructor.
    std::vector<T*> m_external;
    // The tally right after the array's call, before the step's own
    // temporaries go.
    std::vector<const void*> m_constructed;
    int m_destroyed = 0;

    // The array's call is often written as the argument, so it has finished when the tally is
    // copied here, while the caller's local values are still alive. Their destructors raise
    // s_destroyed later but not m_destroyed.
    int64_t noted(int64_t p_result)
    {
        m_constructed = Tally::s_constructed;
        m_destroyed = Tally::s_destroyed;
        return p_result;
    }

    ~Runner()
    {
        // The array's own destructor runs after this body, so the array is emptied first and does
        // not still refer to a lent buffer when that buffer is deleted.
        m_array.clear();
        for (T* buffer : m_external) {
            delete[] buffer;
        }
    }

    std::vector<T> values(size_t p_count)
    {
        std::vector<T> made;
        for (size_t i = 0; i < p_count; ++i) {
            // Braces serve both kinds of record: PlainRecord is an aggregate without an int
            // constructor, the others have one. Growth of this vector destroys records, so callers
            // reset the tally after the values are made.
            made.push_back(T{m_next++});
        }
        return made;
    }

    // Most operations follow one order: prepare the values, reset the tally, make the one call
    // under test, then save the tally through noted(). Preparing after the reset would add foreign
    // constructions or destructions to the counts.
    int64_t apply(const Step& p_step)
    {
        vek::Array<T>& a = m_array;
        switch (p_step.op) {
        case Op::PushOne: {
            const T value{m_next++};
            Tally::reset();
            a.pushBack(value);
            return noted(0);
        }
        case Op::PushRun: {
            const std::vector<T> run = values(p_step.a);
            Tally::reset();
            a.pushBack(run.data(), run.size());
            return noted(0);
        }
        case Op::PushRoom:
            Tally::reset();
            a.pushBack(nullptr, p_step.a);
            return noted(0);
        case Op::Resize:
            Tally::reset();
            return noted(a.resize(p_step.a, p_step.b, p_step.c));
        case Op::Insert: {
            const std::vector<T> run = values(p_step.a);
            Tally::reset();
            return noted(a.insert(run.data(), p_step.b, run.size(), p_step.c != 0));
        }
        case Op::SetValues: {
            const std::vector<T> run = values(p_step.a);
            Tally::reset();
            return noted(static_cast<int64_t>(a.setValues(run.data(), p_step.b, run.size(), p_step.c != 0)));
        }
        case Op::Erase:
            Tally::reset();
            return noted(a.erase(p_step.a, p_step.b, p_step.c != 0));
        case Op::PopRun: {
            // Default-constructs its elements, which the counting records note, so it has to come
            // before the reset.
            std::vector<T> out(p_step.a);
            Tally::reset();
            const size_t count = a.popBack(out.data(), out.size());
            noted(0);
            int64_t sum = 0;
            for (size_t i = 0; i < count; ++i) {
                // Packs the popped values into one number, three digits each: 105 and 106 give
                // 105106. An int64_t has room for six such values.
                sum = sum * 1000 + out[i].m_value;
            }
            return sum;
        }
        case Op::Mode:
            Tally::reset();
            return noted(a.setStorageMode(static_cast<uint32_t>(p_step.a), static_cast<uint32_t>(p_step.b)));
        case Op::SizeWithin:
            Tally::reset();
            a.setSizeWithinCapacity(p_step.a);
            return noted(0);
        case Op::Copy: {
            vek::Array<T> source;
            const std::vector<T> run = values(p_step.a);
            // Filling the source constructs a buffer of its own, so this precedes the reset and
            // leaves just the work of copy() in the tally.
            source.pushBack(run.data(), run.size());
            Tally::reset();
            a.copy(source);
            return noted(0);
        }
        case Op::External: {
            T* buffer = new T[p_step.a];
            for (size_t i = 0; i < p_step.a; ++i) {
                buffer[i] = T{m_next++};
            }
            // Noted for deletion because an external buffer is not the array's to free. The buffer
            // made for Op::Attach is not noted, as the array takes it over.
            m_external.push_back(buffer);
            Tally::reset();
            a.attachExternal(buffer, p_step.a);
            return noted(0);
        }
        case Op::Attach: {
            T* buffer = static_cast<T*>(vek_allocateMemoryOrAbort(p_step.a * sizeof(T)));
            for (size_t i = 0; i < p_step.a; ++i) {
                // The block is raw memory without objects in it, so each record is constructed in
                // place rather than assigned.
                new (buffer + i) T{m_next++};
            }
            Tally::reset();
            a.attach(buffer, p_step.a);
            return noted(0);
        }
        case Op::Refusing:
            RefusingAllocator::s_refuse = p_step.a != 0;
            // The allocator is set just while there is no buffer, since a buffer has to go back to
            // the allocator that gave it. Later Refusing steps merely switch the flag.
            if (a.getData() == nullptr) {
                a.setAllocator(RefusingAllocator::get());
            }
            Tally::reset();
            return noted(0);
        }
        return 0;
    }

    // Runs one step and reports what it left and the counts it gave.
    Observation step(const Step& p_step, Counts& p_counts, size_t& p_kept)
    {
        p_counts = Counts{};
        // The state before the step has to be read now; apply() may release the buffer, and the
        // address is then good for comparison alone.
        const T* data = m_array.getData();
        const size_t size = m_array.getSize();
        const size_t capacity = m_array.getCapacity();
        Observation seen;
        seen.result = apply(p_step);
        seen.size = m_array.getSize();
        seen.capacity = m_array.getCapacity();
        seen.mode = m_array.getStorageMode();
        seen.policy = m_array.getGrowthPolicy();
        const T* now = m_array.getData();
        const bool attaches = p_step.op == Op::External || p_step.op == Op::Attach;
        // A new address or capacity means a new buffer. A copy of at least one value counts as one
        // even if both come out unchanged, and attached buffers do not count, since the step
        // itself built them.
        seen.reallocated = !attaches && now != nullptr &&
                           (now != data || seen.capacity != capacity || (p_step.op == Op::Copy && p_step.a != 0));
        // Reads beyond the size up to the capacity, which relies on the array keeping a
        // constructed record in each slot of its buffer.
        for (size_t i = 0; now != nullptr && i < seen.capacity; ++i) {
            seen.slots.push_back(now[i].m_value);
        }
        p_counts.constructed = m_constructed.size();
        p_counts.destroyed = m_destroyed;
        for (size_t i = 1; i < m_constructed.size(); ++i) {
            // Equal addresses fail too, so a slot constructed twice in a row is caught.
            if (m_constructed[i] <= m_constructed[i - 1]) {
                p_counts.ascending = false;
            }
        }
        // The values a new buffer takes from the old one (or the source).
        if (p_step.op == Op::Copy) {
            p_kept = p_step.a;
        } else {
            // The smaller of the old size and the new capacity: 10 old values going into a buffer
            // of 4 slots keep 4. Without an old buffer nothing is kept.
            p_kept = data == nullptr ? 0 : (size < seen.capacity ? size : seen.capacity);
        }
        return seen;
    }
};

struct Case {
    const char* name;
    std::vector<Step> steps;
};

std::vector<Step> pushes(size_t p_count)
{
    return std::vector<Step>(p_count, Step{Op::PushOne, 1});
}

std::vector<Step> joined(std::initializer_list<std::vector<Step>> p_parts)
{
    std::vector<Step> steps;
    for (const std::vector<Step>& part : p_parts) {
        steps.insert(steps.end(), part.begin(), part.end());
    }
    return steps;
}

const std::vector<Case>& cases()
{
    // The steps of a case build on each other. In "insert with a gap", 3 pushed and 2 + 1 + 4 + 9
    // + 1 inserted values make 20, so the insertion at position 21 starts one slot past the end.
    static const std::vector<Case> s_cases = {
        {"single pushes", pushes(40)},
        {"counted pushes",
         {{Op::PushRun, 3}, {Op::PushRun, 1}, {Op::PushRun, 5}, {Op::PushRun, 20}, {Op::PushRun, 1}}},
        {"room without values", {{Op::PushRoom, 3}, {Op::PushRun, 2}, {Op::PushRoom, 12}, {Op::PushRoom, 1}}},
        {"resize up and down",
         joined({pushes(3),
                 {{Op::Resize, 10}, {Op::Resize, 100}, {Op::Resize, 3}, {Op::Resize, 0}, {Op::Resize, 9},
                  {Op::Resize, 8}, {Op::Resize, 7}, {Op::Resize, 7}}})},
        {"grow-only reserve",
         joined({{{Op::Mode, 6, kPowerOfTwo}, {Op::Resize, 20}, {Op::SizeWithin, 0}}, pushes(33),
                 {{Op::SizeWithin, 64}, {Op::Resize, 2}, {Op::Resize, 65}}})},
        {"size within capacity exposes kept slots",
         joined({pushes(9), {{Op::Resize, 4}, {Op::SizeWithin, 9}, {Op::PushRun, 10}, {Op::SizeWithin, 30}}})},
        {"insert with a gap",
         joined({pushes(3),
                 {{Op::Insert, 2, 0, 0}, {Op::Insert, 1, 1, 1}, {Op::Insert, 4, 2, 0}, {Op::Insert, 9, 0, 1},
                  {Op::Insert, 1, 19, 0}, {Op::Insert, 1, 21, 0}, {Op::Insert, 12, 20, 0}}})},
        {"resize with a tail and a smaller gap",
         joined({pushes(5),
                 {{Op::Resize, 12, 2, 3}, {Op::Resize, 13, 13, 1}, {Op::Resize, 40, 6, 0}, {Op::Resize, 41, 41, 1},
                  {Op::Resize, 70, 5, 100}, {Op::Resize, 75, 76, 1}}})},
        {"set values past the end", joined({pushes(3), {{Op::SetValues, 2, 2, 0}, {Op::SetValues, 6, 1, 1},
                                                        {Op::SetValues, 30, 0, 1}, {Op::SetValues, 2, 0, 0}}})},
        {"erase and pop shrink",
         joined({pushes(20), {{Op::Erase, 2, 9, 0}, {Op::Erase, 1, 1, 1}, {Op::PopRun, 4}, {Op::Erase, 0, 3, 0},
                              {Op::PopRun, 10}, {Op::PushRun, 6}}})},
        {"step policy",
         joined({{{Op::Mode, 1, 5}}, pushes(12), {{Op::PushRun, 7}, {Op::Resize, 3}, {Op::Insert, 4, 1, 0}}})},
        {"step of one",
         joined({{{Op::Mode, 1, 1}}, pushes(6), {{Op::Resize, 0}, {Op::PushRun, 3}, {Op::Insert, 2, 0, 0}}})},
        {"grow-only doubling",
         joined({{{Op::Mode, 6, kDoubling}}, pushes(9), {{Op::PushRun, 30}, {Op::Insert, 3, 5, 0}}})},
        {"grow-only step",
         joined({{{Op::Mode, 6, 3}}, pushes(8), {{Op::Resize, 2}, {Op::Resize, 11}, {Op::Insert, 5, 1, 1}}})},
        {"fitted doubling refuses",
         joined({pushes(3), {{Op::Mode, 1, kDoubling}, {Op::PushOne, 1}, {Op::PushRun, 2}, {Op::Resize, 9},
                             {Op::Insert, 1, 0, 0}, {Op::Mode, 1, kPowerOfTwo}, {Op::PushOne, 1}}})},
        {"copies", joined({pushes(3), {{Op::Copy, 5}, {Op::PushRun, 4}, {Op::Copy, 0}, {Op::Copy, 1}}, pushes(3)})},
        {"external", {{Op::External, 4}, {Op::PushOne, 1}, {Op::PushRun, 2}, {Op::Resize, 9}, {Op::Insert, 1, 0, 0},
                      {Op::SetValues, 3, 2, 0}, {Op::PopRun, 2}, {Op::Mode, 6, kPowerOfTwo}}},
        {"attached", joined({{{Op::Attach, 3}}, pushes(2), {{Op::Insert, 3, 1, 0}, {Op::Resize, 2}, {Op::Attach, 1}},
                             pushes(2)})},
        {"refused allocation",
         joined({{{Op::Refusing, 0}}, pushes(3),
                 {{Op::Refusing, 1}, {Op::PushOne, 1}, {Op::PushRun, 3}, {Op::PushRoom, 2}, {Op::Resize, 40},
                  {Op::Resize, 9, 2, 1}, {Op::Insert, 2, 0, 0}, {Op::SetValues, 4, 3, 0}, {Op::Resize, 1},
                  {Op::Refusing, 0}, {Op::PushOne, 1}, {Op::Insert, 2, 1, 0}}})},
    };
    return s_cases;
}

// Every plain and general element type sees the same results and slots at
// every step; the counting records construct every slot of a new buffer
// (general path) or only the slots that take no copied value (plain), in
// order, and the general ones destroy the whole old buffer.
TEST(ArrayGrowth, PlainRecordsMatchTheGeneralPathOverTheWholeBuffer)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        // The general path sets the expectation and the other three are held against it. Fresh
        // runners for each case start with empty arrays and number their values from 100 again.
        Runner<GeneralRecord> general;
        Runner<PlainRecord> plain;
        Runner<CountedRecord> counted;
        Runner<CountedPlainRecord> countedPlain;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            const Step& step = c.steps[i];
            Counts counts;
            size_t kept = 0;
            // Taken before the step, because afterwards the array no longer tells how large the
            // old buffer was or who owned it.
            const CountedRecord* oldData = counted.m_array.getData();
            const size_t oldCapacity = counted.m_array.getCapacity();
            const bool oldOwned = oldData != nullptr && !counted.m_array.isExternal();
            const bool releases = step.op == Op::Copy || step.op == Op::External || step.op == Op::Attach;

            const Observation expected = general.step(step, counts, kept);
            // Stops at the first difference, since the later steps would start from unequal arrays
            // and fail for no reason of their own.
            ASSERT_EQ(plain.step(step, counts, kept), expected);

            const Observation seen = counted.step(step, counts, kept);
            ASSERT_EQ(seen, expected);
            EXPECT_EQ(counts.constructed, expected.reallocated ? expected.capacity : 0u);
            EXPECT_TRUE(counts.ascending);
            // Address and capacity do not reveal a replacement when the new buffer lands where the
            // old one was, so the operations that give up the old buffer are named as well.
            const bool replaced = counted.m_array.getData() != oldData || seen.capacity != oldCapacity || releases;
            // The whole old capacity, not the old size, because the unused slots hold constructed
            // records too. An external buffer belongs to the runner, so none of its records are
            // destroyed.
            EXPECT_EQ(counts.destroyed, oldOwned && replaced ? static_cast<int>(oldCapacity) : 0);

            ASSERT_EQ(countedPlain.step(step, counts, kept), expected);
            // With 8 old values and a new capacity of 16, 8 constructions are expected. Slots that
            // then receive newly pushed or inserted values are among them; the ones spared are
            // those filled from the old buffer or the copied source.
            EXPECT_EQ(counts.constructed, expected.reallocated ? expected.capacity - kept : 0u);
            EXPECT_TRUE(counts.ascending);
        }
        // The flag is shared by the runners of all cases, so the next case must not inherit it.
        RefusingAllocator::s_refuse = false;
    }
}

// A constructor that throws in a new buffer leaves the array as it was;
// the slots constructed before it are destroyed.
struct ThrowingRecord {
    static int s_left;

    ThrowingRecord()
    {
        // Counts down to the throw: from 2, two constructions pass and the third throws. Starting
        // at -1 it only moves further from zero, so nothing throws.
        if (s_left-- == 0) {
            throw 1;
        }
    }
    ThrowingRecord(int32_t p_value) : m_value(p_value) {}

    int32_t m_value = kDefault;
};
int ThrowingRecord::s_left = -1;

TEST(ArrayGrowth, ThrowingConstructorLeavesThePlainArrayUnchanged)
{
    static_assert(std::is_trivially_copyable_v<ThrowingRecord>);
    struct Throw {
        const char* name;
        Step step;
        // For the insertion of 2 values at position 1, slots 1 and 2 form the gap and the 6 moved
        // values take slots 3 to 8. With 0 the first gap slot throws; with 2 both gap slots pass
        // and slot 9 throws.
        int constructions;  // made before the one that throws
    };
    // From 7 values in 8 slots.
    const Throw throws[] = {
        {"single push", {Op::PushOne, 1}, 2},
        {"counted push", {Op::PushRun, 9}, 5},
        {"in the gap", {Op::Insert, 2, 1, 0}, 0},
        {"behind the moved tail", {Op::Insert, 2, 1, 0}, 2},
    };
    for (const Throw& t : throws) {
        SCOPED_TRACE(t.name);
        Runner<ThrowingRecord> runner;
        for (int i = 0; i < 7; ++i) {
            // These pushes construct slots as well, so s_left has to be negative until all seven
            // are in. They store 100 to 106.
            runner.apply({Op::PushOne, 1});
        }
        const ThrowingRecord* data = runner.m_array.getData();
        ThrowingRecord::s_left = t.constructions;
        EXPECT_THROW(runner.apply(t.step), int);
        // Needed when nothing was thrown: a count left above zero could go off during the pushes
        // of the next row.
        ThrowingRecord::s_left = -1;
        // The same address shows that the old buffer was kept, not replaced by an equal one.
        EXPECT_EQ(runner.m_array.getData(), data);
        EXPECT_EQ(runner.m_array.getSize(), 7u);
        EXPECT_EQ(runner.m_array.getCapacity(), 8u);
        for (int32_t i = 0; i < 7; ++i) {
            EXPECT_EQ(runner.m_array.getData()[i].m_value, 100 + i);
        }
    }
}

}  // namespace

}  // namespace test_array_growth
