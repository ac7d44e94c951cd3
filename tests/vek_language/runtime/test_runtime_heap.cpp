// The script heap: allocation under the live-byte limit, the argument and
// pointer checks of the malloc family, typing a block on first use, realloc
// moving elements, and freed blocks ending their ids; whole scripts at the
// end.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "vek_language/runtime/vek_runtime_ast_executor.h"
#include "vek_language/runtime/vek_test_runtime.h"
#include "vek_language/runtime/vek_test_runtime_memory.h"
#include "vek_test_owned.h"

namespace test_runtime_heap {

using namespace vek;
using namespace vek_test;
using namespace vek_test_runtime_memory;

// Fixture for direct calls into the heap functions. Each test passes ready-made argument values to
// vek_callHeapFunction and then looks at the context itself: m_heapBlocks for the block records,
// m_heapBytes for the live total, m_objects for the ids that still resolve. A new block is
// untyped, so tests that need elements run convert on the pointer before they touch the block's
// children.
class RuntimeHeapTest : public RuntimeContextFixture {
protected:
    RuntimeContext& context() { return m_run.m_context; }

    // A call that must succeed; its result.
    RuntimeValue call(const char* p_name, std::initializer_list<RuntimeValue> p_arguments)
    {
        Array<RuntimeValue> arguments = args(p_arguments);
        RuntimeValue result;
        // EXPECT is needed here because ASSERT returns without a value and so only compiles in a
        // void function. After a failed call the test carries on with whatever the result holds.
        EXPECT_TRUE(vek_callHeapFunction(context(), String(p_name), arguments, result)) << m_run.error();
        return result;
    }

    // A call that must fail; its diagnostic.
    std::string failure(const char* p_name, std::initializer_list<RuntimeValue> p_arguments)
    {
        // Cleared first so that the text returned comes from this call and not from an earlier
        // failure in the same test.
        m_run.m_error = String();
        Array<RuntimeValue> arguments = args(p_arguments);
        RuntimeValue result;
        EXPECT_FALSE(vek_callHeapFunction(context(), String(p_name), arguments, result));
        return m_run.error();
    }

    // The pointer converted to a pointer to the type, as a store does it.
    bool convert(RuntimeValue& p_pointer, const std::shared_ptr<RuntimeType>& p_pointee)
    {
        // The conversion can change the pointer in place, giving it the block's element type as
        // pointee, which is why the parameter is a non-const reference.
        return context().checkPointerConversion(p_pointer.m_pointer, *p_pointee);
    }

    // Looks up by object id alone, ignoring index and pointee type. Null means no block has that
    // id, which the tests use to show that free or realloc removed it. The address returned lies
    // inside the map's entry, so use it only while the block exists.
    RuntimeHeapBlock* block(const RuntimeValue& p_pointer)
    {
        auto found = context().m_heapBlocks.find(static_cast<unsigned long>(p_pointer.m_pointer.m_objectId));
        return found != context().m_heapBlocks.end() ? &found->m_second : nullptr;
    }

    // Asks about any object id, not just those of blocks: locals and single elements entered in
    // the object store are found here too.
    bool isLive(uint64_t p_id) { return context().m_objects.m_liveObjects.contains(static_cast<unsigned long>(p_id)); }
};

TEST_F(RuntimeHeapTest, AllocationGivesTheOriginalVoidPointerUnderTheSharedIdCounter)
{
    // Setting the shared counter to 41 makes the next id predictable: the block must get 42 and
    // leave the counter there.
    context().m_objects.m_lastObjectId = 41;
    const RuntimeValue pointer = call("malloc", {integer(24)});
    ASSERT_TRUE(pointer.m_isPointer);
    EXPECT_EQ(pointer.m_pointer.m_objectId, 42u);
    EXPECT_EQ(pointer.m_pointer.m_index, 0u);
    EXPECT_TRUE(pointer.m_pointer.m_isElementPointer);
    EXPECT_FALSE(pointer.m_pointer.m_isConst);
    ASSERT_NE(pointer.m_pointer.m_pointeeType, nullptr);
    EXPECT_EQ(pointer.m_pointer.m_pointeeType->m_builtinType, kVoid);
    EXPECT_EQ(context().m_objects.m_lastObjectId, 42u);
    EXPECT_EQ(context().m_heapBytes, 24u);

    RuntimeHeapBlock* allocated = block(pointer);
    ASSERT_NE(allocated, nullptr);
    EXPECT_EQ(allocated->m_byteSize, 24u);
    EXPECT_EQ(allocated->m_initialisedBytes, 0u);
    EXPECT_TRUE(allocated->m_object.m_isArray);
    EXPECT_EQ(allocated->m_object.m_addressId, 42u);
    // No element type yet: malloc knows only a byte count, and the type arrives with the first
    // pointer conversion.
    EXPECT_EQ(allocated->m_object.m_type.m_elementType, nullptr);
    // The live-object entry points at the object stored inside the block record, not at a copy, so
    // that object has to stay at the same address for as long as its id is live.
    EXPECT_EQ(context().m_objects.m_liveObjects.find(42)->m_second, &allocated->m_object);

    // 3 * 4 gives 12 bytes, all counted as initialised because calloc zero-fills, where the malloc
    // block above has 0. The live total becomes 24 + 12 = 36.
    const RuntimeValue zeroed = call("calloc", {integer(3), integer(4, kSizeT)});
    ASSERT_NE(block(zeroed), nullptr);
    EXPECT_EQ(block(zeroed)->m_byteSize, 12u);
    EXPECT_EQ(block(zeroed)->m_initialisedBytes, 12u);
    EXPECT_EQ(context().m_heapBytes, 36u);
}

TEST_F(RuntimeHeapTest, RequestsThatCannotBeMetYieldNullWithoutADiagnostic)
{
    struct Case {
        const char* m_name;
        std::vector<RuntimeValue> m_arguments;
    };
    // Zero sizes, a product too large for 64 bits and sizes over the limit all take the same path.
    // The last request is one byte more than the 1000000 live bytes allowed, so it fails even on
    // an empty heap.
    const std::vector<Case> cases = {
        {"malloc", {integer(0)}},
        {"calloc", {integer(0), integer(8)}},
        {"calloc", {integer(8), integer(0)}},
        // 2^33 * 2^31 overflows 64 bits.
        {"calloc", {integer(int64_t{1} << 33, kLong), integer(int64_t{1} << 31, kLong)}},
        // -1 becomes the largest size_t.
        {"malloc", {integer(-1)}},
        {"malloc", {integer(1000001)}},
    };
    for (const Case& test : cases) {
        Array<RuntimeValue> arguments;
        for (const RuntimeValue& value : test.m_arguments) {
            arguments.pushBack(value);
        }
        RuntimeValue result;
        // A refused request is still a successful call. It returns true and yields a void pointer
        // with object id 0, the null that a script can test for, so the script goes on running.
        EXPECT_TRUE(vek_callHeapFunction(context(), String(test.m_name), arguments, result)) << test.m_name;
        EXPECT_TRUE(result.m_isPointer);
        EXPECT_EQ(result.m_pointer.m_objectId, 0u);
        ASSERT_NE(result.m_pointer.m_pointeeType, nullptr);
        EXPECT_EQ(result.m_pointer.m_pointeeType->m_builtinType, kVoid);
    }
    // Checked after the loop, which does not clear the error between cases. The byte total and the
    // block map show that a refused request leaves no trace in the accounting either.
    EXPECT_EQ(m_run.error(), "");
    EXPECT_EQ(context().m_heapBytes, 0u);
    EXPECT_TRUE(context().m_heapBlocks.isEmpty());
}

TEST_F(RuntimeHeapTest, TheLiveHeapReachesExactlyTheLimitAndFreedBytesReturn)
{
    const RuntimeValue first = call("malloc", {integer(600000)});
    const RuntimeValue second = call("malloc", {integer(400000)});
    EXPECT_NE(second.m_pointer.m_objectId, 0u);
    // 600000 + 400000 lands exactly on the limit, which is itself allowed; one further byte is
    // refused.
    EXPECT_EQ(context().m_heapBytes, 1000000u);
    EXPECT_EQ(call("malloc", {integer(1)}).m_pointer.m_objectId, 0u);

    const RuntimeValue freed = call("free", {first});
    EXPECT_FALSE(freed.m_isPointer);
    // free yields no value at all, which differs from the null pointer of a refused allocation.
    EXPECT_EQ(freed.m_kind, RUNTIME_C_VALUE_NONE);
    EXPECT_EQ(context().m_heapBytes, 400000u);
    // With 400000 bytes still live, 600000 fit only if free gave back the whole first block.
    const RuntimeValue again = call("malloc", {integer(600000)});
    EXPECT_NE(again.m_pointer.m_objectId, 0u);
    // Ids are never reused.
    EXPECT_GT(again.m_pointer.m_objectId, second.m_pointer.m_objectId);
}

TEST_F(RuntimeHeapTest, ArgumentsAreChecked)
{
    ObjectStore objects(context());
    // A live object that is not a heap block. Its pointer resolves like any other, so free has to
    // check for a heap block and not merely for a live id.
    const uint64_t local = objects.enter(objects.make(*basic(kInt)));
    const RuntimeValue live = call("malloc", {integer(8)});
    const RuntimeValue freed = call("malloc", {integer(8)});
    call("free", {freed});
    // This pointer and the next carry the id of a live block, so an id lookup alone would accept
    // both. One has moved to index 1; the other is no longer marked as an element pointer. free
    // takes only the pointer as the allocation returned it.
    RuntimeValue interior = live;
    interior.m_pointer.m_index = 1;
    RuntimeValue wholeObject = live;
    wholeObject.m_pointer.m_isElementPointer = 0;

    struct Case {
        const char* m_name;
        std::vector<RuntimeValue> m_arguments;
        const char* m_error;
    };
    // Covers the argument count, then the pointer, then the sizes. A double 0.0 is not a null
    // pointer, although an integer 0 is one. A pointer is not a size, and calloc has separate
    // messages for its count and its element size.
    const std::vector<Case> cases = {
        {"malloc", {}, "Wrong number of arguments for malloc"},
        {"malloc", {integer(1), integer(1)}, "Wrong number of arguments for malloc"},
        {"calloc", {integer(1)}, "Wrong number of arguments for calloc"},
        {"realloc", {live}, "Wrong number of arguments for realloc"},
        {"free", {}, "Wrong number of arguments for free"},
        {"free", {integer(5)}, "Heap operation requires a pointer"},
        {"realloc", {doubleValue(0.0), integer(4)}, "Heap operation requires a pointer"},
        {"free", {freed}, "Heap operation requires the original pointer to a live allocation"},
        {"free", {interior}, "Heap operation requires the original pointer to a live allocation"},
        {"free", {wholeObject}, "Heap operation requires the original pointer to a live allocation"},
        {"free", {pointerValue(local, 0, basic(kInt), false)},
         "Heap operation requires the original pointer to a live allocation"},
        {"realloc", {freed, integer(4)}, "Heap operation requires the original pointer to a live allocation"},
        {"malloc", {doubleValue(4.0)}, "Allocation size must be an integer"},
        {"malloc", {live}, "Allocation size must be an integer"},
        {"realloc", {live, doubleValue(4.0)}, "Allocation size must be an integer"},
        {"calloc", {doubleValue(1.0), integer(1)}, "Allocation size must be an integer"},
        {"calloc", {integer(1), doubleValue(1.0)}, "Allocation element size must be an integer"},
    };
    // Eight bytes from the live block are in use here. Comparing with this figure afterwards shows
    // that no rejected call allocated or released anything.
    const uint64_t bytes = context().m_heapBytes;
    for (const Case& test : cases) {
        // Each case is compared with its own message, so text left by the previous case must not
        // remain.
        m_run.m_error = String();
        Array<RuntimeValue> arguments;
        for (const RuntimeValue& value : test.m_arguments) {
            arguments.pushBack(value);
        }
        RuntimeValue result;
        EXPECT_FALSE(vek_callHeapFunction(context(), String(test.m_name), arguments, result));
        EXPECT_EQ(m_run.error(), test.m_error) << test.m_name;
    }
    // Nothing changed, and the live block is still there.
    EXPECT_EQ(context().m_heapBytes, bytes);
    EXPECT_NE(block(live), nullptr);
}

TEST_F(RuntimeHeapTest, FreeOfNullDoesNothingAndAFreedBlockEndsItsIds)
{
    // Null comes in two forms, the integer 0 and a pointer with object id 0. free accepts both
    // without a diagnostic.
    call("free", {integer(0)});
    call("free", {pointerValue(0, 0, basic(kVoid))});
    EXPECT_EQ(m_run.error(), "");

    RuntimeValue pointer = call("calloc", {integer(2), integer(4)});
    // The conversion creates the two int elements; before it the block has no children from which
    // to take element 1.
    ASSERT_TRUE(convert(pointer, basic(kInt))) << m_run.error();
    // An id inside the block (an array element's own id) ends too.
    ObjectStore objects(context());
    RuntimeVariable& element = child(block(pointer)->m_object, 1);
    // Entering the element gives it an id of its own beside the block's. If freeing the block left
    // that id live, a pointer to the element would still resolve to storage that is gone.
    const uint64_t elementId = objects.enter(element);
    // The element reference ends with the block, so the checks below use only the copied ids.
    call("free", {pointer});
    EXPECT_FALSE(isLive(pointer.m_pointer.m_objectId));
    EXPECT_FALSE(isLive(elementId));
    EXPECT_EQ(context().m_heapBytes, 0u);

    // Using the stale pointer and freeing it again give different diagnostics: resolving reports
    // the ended lifetime, while free reports that this is no live allocation.
    EXPECT_EQ(context().resolvePointer(pointer.m_pointer, 1), nullptr);
    EXPECT_EQ(m_run.error(), "Pointer refers to storage whose lifetime has ended");
    EXPECT_EQ(failure("free", {pointer}), "Heap operation requires the original pointer to a live allocation");
}

TEST_F(RuntimeHeapTest, FirstUseTypesTheBlockAsAnArrayOfThePointee)
{
    // 10 bytes of int: two uninitialised elements, two bytes unreachable.
    RuntimeValue plain = call("malloc", {integer(10)});
    // Converted to pointer to const int on purpose, to show that the block's own element type does
    // not take over the const.
    ASSERT_TRUE(convert(plain, basic(kInt, true))) << m_run.error();
    RuntimeVariable& plainStorage = block(plain)->m_object;
    ASSERT_EQ(plainStorage.m_children.getSize(), 2u);
    EXPECT_EQ(plainStorage.m_type.m_kind, RUNTIME_TYPE_KIND_ARRAY);
    EXPECT_EQ(plainStorage.m_type.m_elementCount, 2u);
    // Typing keeps the block's id, so pointers made before the conversion still refer to the same
    // storage.
    EXPECT_EQ(plainStorage.m_addressId, plain.m_pointer.m_objectId);
    EXPECT_TRUE(plainStorage.m_isArray);
    // The element type drops const; the pointer takes the block's type.
    EXPECT_FALSE(plainStorage.m_type.m_elementType->m_isConst);
    // Compares the shared pointers themselves: the converted pointer holds the very type object of
    // the block, not an equal copy.
    EXPECT_EQ(plain.m_pointer.m_pointeeType, plainStorage.m_type.m_elementType);
    EXPECT_FALSE(child(plainStorage, 0).m_cell.m_isInitialised);
    EXPECT_FALSE(child(plainStorage, 1).m_cell.m_isInitialised);
    EXPECT_EQ(child(plainStorage, 1).m_parent, &plainStorage);

    // 10 zeroed bytes: the two elements read 0.
    RuntimeValue zeroed = call("calloc", {integer(10), integer(1)});
    // How calloc's arguments were split does not matter: 10 items of 1 byte still become two
    // 4-byte ints, because only the byte total counts.
    ASSERT_TRUE(convert(zeroed, basic(kInt))) << m_run.error();
    RuntimeVariable& zeroedStorage = block(zeroed)->m_object;
    ASSERT_EQ(zeroedStorage.m_children.getSize(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        RuntimeValue value;
        ASSERT_TRUE(context().readScalar(child(zeroedStorage, i).m_cell, value)) << m_run.error();
        EXPECT_EQ(value.m_intValue, 0);
    }

    // A typed block keeps its type.
    RuntimeValue again = zeroed;
    // Turns the pointer back into a plain void pointer, so the refusal below must come from the
    // type the block already has and not from the pointer's own pointee.
    again.m_pointer.m_pointeeType = basic(kVoid);
    EXPECT_FALSE(convert(again, basic(kDouble)));
    EXPECT_EQ(m_run.error(), "Incompatible pointer types");
    EXPECT_EQ(zeroedStorage.m_type.m_elementType->m_builtinType, kInt);
}

TEST_F(RuntimeHeapTest, ABlockSmallerThanItsElementHasNoElement)
{
    RuntimeValue pointer = call("malloc", {integer(4)});
    // 4 bytes hold no 8-byte double, so the element count is 4 / 8 = 0. The conversion still
    // succeeds and fixes the type as double; the error appears only when an element is accessed.
    ASSERT_TRUE(convert(pointer, basic(kDouble))) << m_run.error();
    RuntimeVariable& storage = block(pointer)->m_object;
    EXPECT_EQ(storage.m_children.getSize(), 0u);
    ASSERT_NE(storage.m_type.m_elementType, nullptr);
    EXPECT_EQ(storage.m_type.m_elementType->m_builtinType, kDouble);
    EXPECT_EQ(context().resolvePointer(pointer.m_pointer, 1), nullptr);
    EXPECT_EQ(m_run.error(), "Pointer or array subscript out of bounds");
}

TEST_F(RuntimeHeapTest, TypingNeedsACompleteObjectType)
{
    // A struct tag without a definition in the run has no size.
    std::shared_ptr<RuntimeType> incomplete = std::make_shared<RuntimeType>();
    incomplete->m_builtinType = VEK_ANSI_C_BUILTIN_TYPE_INT;
    // An aggregate id that nothing in this run defines, so no size can be worked out and the block
    // cannot be divided into elements.
    incomplete->m_aggregateId = 99;
    RuntimeValue pointer = call("malloc", {integer(8)});
    EXPECT_FALSE(convert(pointer, incomplete));
    EXPECT_EQ(m_run.error(), "Heap pointer requires a complete object type");
    // A failed conversion leaves the block untyped.
    EXPECT_EQ(block(pointer)->m_object.m_type.m_elementType, nullptr);
}

TEST_F(RuntimeHeapTest, TypingChargesOneStepPerElementAndHonoursTheBudget)
{
    RuntimeValue pointer = call("malloc", {integer(400)});
    // 400 bytes of int make 100 elements, which cost 101 steps with the block itself, so 50 cannot
    // cover them.
    context().m_stepsLeft = 50;
    EXPECT_FALSE(convert(pointer, basic(kInt)));
    EXPECT_EQ(m_run.error(), "Unable to allocate script array within the runtime limit");

    m_run.m_error = String();
    // Set before the malloc, so the count below also shows that the allocation charges no steps:
    // 1000 - 101 = 899 are left after both calls.
    context().m_stepsLeft = 1000;
    RuntimeValue other = call("malloc", {integer(400)});
    ASSERT_TRUE(convert(other, basic(kInt))) << m_run.error();
    // The block and its 100 elements.
    EXPECT_EQ(context().m_stepsLeft, 1000u - 101u);
}

TEST_F(RuntimeHeapTest, ReallocOfNullAllocatesAndToZeroFrees)
{
    const RuntimeValue fresh = call("realloc", {integer(0), integer(16)});
    ASSERT_NE(block(fresh), nullptr);
    EXPECT_EQ(block(fresh)->m_byteSize, 16u);
    EXPECT_EQ(block(fresh)->m_initialisedBytes, 0u);
    const RuntimeValue alsoFresh = call("realloc", {pointerValue(0, 0, basic(kVoid)), integer(8)});
    EXPECT_NE(block(alsoFresh), nullptr);

    // A new size of zero frees the block and returns null. That is not an error, and only the 8
    // bytes of the other block stay counted.
    const RuntimeValue none = call("realloc", {fresh, integer(0)});
    EXPECT_TRUE(none.m_isPointer);
    EXPECT_EQ(none.m_pointer.m_objectId, 0u);
    EXPECT_EQ(block(fresh), nullptr);
    EXPECT_FALSE(isLive(fresh.m_pointer.m_objectId));
    EXPECT_EQ(context().m_heapBytes, 8u);
}

TEST_F(RuntimeHeapTest, ReallocBeyondTheLimitLeavesTheOldBlockUsable)
{
    RuntimeValue pointer = call("calloc", {integer(2), integer(4)});
    ASSERT_TRUE(convert(pointer, basic(kInt))) << m_run.error();
    // Brings the live total to 8 + 999000 = 999008 bytes, close enough to the limit for a small
    // realloc to decide the matter.
    call("malloc", {integer(999000)});
    // 8 bytes of the old block count as free: 1000 fit, 1009 do not.
    const RuntimeValue refused = call("realloc", {pointer, integer(1009)});
    EXPECT_EQ(refused.m_pointer.m_objectId, 0u);
    EXPECT_EQ(m_run.error(), "");
    // The refused call must not have touched the old block: it keeps its id, its two elements and
    // its bytes, so the script can go on using the pointer it passed.
    ASSERT_NE(block(pointer), nullptr);
    EXPECT_EQ(block(pointer)->m_object.m_children.getSize(), 2u);
    EXPECT_NE(context().resolvePointer(pointer.m_pointer, 1), nullptr);
    EXPECT_EQ(context().m_heapBytes, 999008u);

    // 999000 + 1000 is exactly the limit. This fits only because the 8 old bytes are not counted
    // beside the new ones.
    const RuntimeValue moved = call("realloc", {pointer, integer(1000)});
    EXPECT_NE(moved.m_pointer.m_objectId, 0u);
    EXPECT_EQ(context().m_heapBytes, 1000000u);
}

TEST_F(RuntimeHeapTest, ReallocMovesTypedElementsWithTheirState)
{
    RuntimeValue pointer = call("malloc", {integer(12)});
    ASSERT_TRUE(convert(pointer, basic(kInt))) << m_run.error();
    // Elements 0 and 2 are set and element 1 is left uninitialised, so the move has a gap to
    // preserve. This reference ends at the realloc, which removes the block.
    RuntimeVariable& old = block(pointer)->m_object;
    ASSERT_TRUE(context().storeScalar(child(old, 0).m_cell, integer(7), nullptr));
    ASSERT_TRUE(context().storeScalar(child(old, 2).m_cell, integer(9), nullptr));

    const RuntimeValue grown = call("realloc", {pointer, integer(20)});
    ASSERT_NE(block(grown), nullptr);
    // realloc gives the result a new id even when the block grows, so the old pointer stops
    // working.
    EXPECT_EQ(block(pointer), nullptr);
    EXPECT_FALSE(isLive(pointer.m_pointer.m_objectId));
    // A block that has a type passes it on: the result is already a pointer to int and needs no
    // further conversion.
    ASSERT_NE(grown.m_pointer.m_pointeeType, nullptr);
    EXPECT_EQ(grown.m_pointer.m_pointeeType->m_builtinType, kInt);
    EXPECT_EQ(grown.m_pointer.m_pointeeType, block(grown)->m_object.m_type.m_elementType);
    EXPECT_EQ(context().m_heapBytes, 20u);

    RuntimeVariable& moved = block(grown)->m_object;
    ASSERT_EQ(moved.m_children.getSize(), 5u);
    // 20 bytes hold five ints. -1 marks an element that must be uninitialised: the gap at index 1
    // moves along with the values, and the two added elements start without one.
    const std::vector<int> expected = {7, -1, 9, -1, -1};
    for (size_t i = 0; i < expected.size(); ++i) {
        const RuntimeVariable& element = child(moved, i);
        EXPECT_EQ(element.m_cell.m_isInitialised, expected[i] >= 0) << i;
        if (expected[i] >= 0) {
            EXPECT_EQ(element.m_cell.m_intValue, expected[i]);
        }
    }

    // Shrinking keeps the leading elements; zeroed bytes carry over.
    RuntimeValue zeroed = call("calloc", {integer(4), integer(4)});
    ASSERT_TRUE(convert(zeroed, basic(kInt)));
    const RuntimeValue shrunk = call("realloc", {zeroed, integer(8)});
    ASSERT_NE(block(shrunk), nullptr);
    // The count of initialised bytes is cut to the new size, from 16 to 8.
    EXPECT_EQ(block(shrunk)->m_initialisedBytes, 8u);
    ASSERT_EQ(block(shrunk)->m_object.m_children.getSize(), 2u);
    EXPECT_TRUE(child(block(shrunk)->m_object, 1).m_cell.m_isInitialised);
}

TEST_F(RuntimeHeapTest, ReallocOfAnUntypedBlockGivesAVoidPointer)
{
    const RuntimeValue pointer = call("calloc", {integer(1), integer(6)});
    const RuntimeValue moved = call("realloc", {pointer, integer(10)});
    ASSERT_NE(block(moved), nullptr);
    EXPECT_EQ(block(pointer), nullptr);
    EXPECT_EQ(moved.m_pointer.m_pointeeType->m_builtinType, kVoid);
    // The 4 added bytes are not zeroed, so the count stays at 6 although the block now has 10
    // bytes. The block remains untyped as well, so its elements are made only at the conversion
    // below, from this count.
    EXPECT_EQ(block(moved)->m_initialisedBytes, 6u);
    EXPECT_EQ(block(moved)->m_object.m_type.m_elementType, nullptr);

    // The first 6 of its 10 bytes read as zero once typed.
    RuntimeValue bytes = moved;
    ASSERT_TRUE(convert(bytes, basic(kChar)));
    // Uninitialised bytes appear as question marks. The explicit length of 10 is needed because
    // the text starts with zero bytes, where a plain C string would end.
    EXPECT_EQ(elementBytes(block(moved)->m_object), std::string("\0\0\0\0\0\0????", 10));
}

TEST_F(RuntimeHeapTest, AStoreIntoAPointerCellTypesTheBlock)
{
    RuntimeVariable cell;
    // A pointer cell of type double *, like a script variable declared that way. Storing into it
    // runs the same conversion that the other tests call directly.
    ASSERT_TRUE(context().createScriptObject(cell, *pointerTo(basic(kDouble)), 0));
    const RuntimeValue pointer = call("malloc", {integer(16)});
    RuntimeValue stored;
    // The source pointer is const and keeps its void pointee. The converted pointer comes back
    // through the last argument, and the block gets 16 / 8 = 2 elements.
    ASSERT_TRUE(context().storeScalar(cell.m_cell, pointer, &stored)) << m_run.error();
    EXPECT_EQ(block(pointer)->m_object.m_children.getSize(), 2u);
    ASSERT_TRUE(stored.m_isPointer);
    EXPECT_EQ(stored.m_pointer.m_pointeeType->m_builtinType, kDouble);
}

}  // namespace test_runtime_heap

namespace test_runtime_heap_scripts {

using namespace vek;
using namespace vek_test;

// What one script run leaves behind, copied out of the executor so that it can be read after the
// executor is gone.
struct ScriptRun {
    bool m_succeeded = false;
    int32_t m_value = 0;
    std::string m_output;
    std::string m_message;
};

bool_t collectOutput(void* p_userData, const String& p_text)
{
    // The user data has to be the std::string registered along with this callback. Appending by
    // length keeps zero bytes in the text and gathers the output of several calls.
    static_cast<std::string*>(p_userData)->append(p_text.getData(), p_text.getLength());
    return 1;
}

// Holds a LanguageSetup for the length of each test, around the parsing and running of its
// scripts.
class RuntimeHeapScriptTest : public ::testing::Test {
protected:
    LanguageSetup m_setup;
};

// Parses and runs one source text and gathers the outcome. A script that fails at run time is
// reported through the result, not as a test failure here, so that callers can expect either
// outcome.
ScriptRun runScript(const std::string& p_source)
{
    ScriptRun run;
    AnsiCParse parse(p_source);
    EXPECT_TRUE(parse.run());
    // The scripts have to parse without diagnostics, even those meant to fail, so the message
    // found later comes from running them.
    EXPECT_TRUE(parse.diagnostics().empty()) << p_source;
    // Declared after the parse and so destroyed before it; the executor works on a translation
    // unit obtained from the parse.
    Owned<RuntimeASTExecutor> executor(new RuntimeASTExecutor());
    executor->setTranslationUnit(parse.unit());
    executor->setOutputCallback(&collectOutput, &run.m_output);
    run.m_succeeded = executor->execute();
    executor->getReturnValue(&run.m_value);
    const String* message = executor->getErrorMessage();
    run.m_message.assign(message->getData(), message->getLength());
    // The diagnostic without its "line:column: " prefix.
    const size_t text = run.m_message.find(": ");
    if (text != std::string::npos) {
        run.m_message = run.m_message.substr(text + 2);
    }
    return run;
}

TEST_F(RuntimeHeapScriptTest, ScriptsUseTheHeapAndTheMemoryFunctions)
{
    const ScriptRun run = runScript(R"C(#include <stdio.h>
#include <stdlib.h>
#include <string.h>
struct point { int x; int y; };
int main(void)
{
    int i, sum = 0;
    int *numbers = malloc(4 * sizeof(int));
    int *grown;
    char *text;
    struct point *points = calloc(2, sizeof(struct point));
    char name[8];
    if (numbers == NULL || points == NULL)
        return 1;
    for (i = 0; i < 4; ++i)
        numbers[i] = i + 1;
    grown = realloc(numbers, 6 * sizeof(int));
    if (grown == NULL)
        return 2;
    grown[4] = 5;
    grown[5] = 6;
    for (i = 0; i < 6; ++i)
        sum += grown[i];
    points[1].y = 7;
    text = malloc(6);
    memcpy(text, "hello", 6);
    memset(name, 'x', 3);
    name[3] = 0;
    printf("%d %d %d %s %s %d %d\n", sum, points[0].x, points[1].y, text, name, (int)strlen(text),
           strcmp(text, name) < 0);
    free(grown);
    free(points);
    free(text);
    free(NULL);
    return (int)strlen("");
}
)C");
    EXPECT_TRUE(run.m_succeeded) << run.m_message;
    // The sum is 1 + 2 + 3 + 4 from the elements moved by realloc plus the added 5 and 6, which
    // makes 21. The 0 is a field that only calloc filled, the 7 a field assigned in the second
    // struct. The last 1 says that "hello" sorts before "xxx".
    EXPECT_EQ(run.m_output, "21 0 7 hello xxx 5 1\n");
    EXPECT_EQ(run.m_value, 0);
}

TEST_F(RuntimeHeapScriptTest, ScriptsStopAtTheFaultsOfTheHeapAndMemoryFunctions)
{
    struct Case {
        const char* m_body;
        const char* m_message;
    };
    // Each body breaks one rule at run time. Some turn on sizes: 4 bytes hold no double, "abc"
    // fills char[3] with no room for the terminator, and 6 bytes cut the second int in half. In
    // the overlap case the copy reads bytes 1 to 3 and writes bytes 0 to 2 of the same array.
    const std::vector<Case> cases = {
        {"int *p = malloc(sizeof(int)); *p = 1; free(p); return *p;",
         "Pointer refers to storage whose lifetime has ended"},
        {"int *p = malloc(8); int *q = realloc(p, 16); if (q == NULL) return 9; *p = 1; return 0;",
         "Pointer refers to storage whose lifetime has ended"},
        {"int *p = malloc(8); free(p); free(p); return 0;",
         "Heap operation requires the original pointer to a live allocation"},
        {"int *p = malloc(8); free(p + 1); return 0;",
         "Heap operation requires the original pointer to a live allocation"},
        {"int x; free(&x); return 0;", "Heap operation requires the original pointer to a live allocation"},
        {"int *p = malloc(8); return *p;", "Read of an uninitialized int"},
        {"double *d = malloc(4); d[0] = 1.0; return 0;", "Pointer or array subscript out of bounds"},
        {"char s[3] = \"abc\"; return (int)strlen(s);", "C string has no terminator within its buffer bounds"},
        {"char s[3] = \"abc\"; printf(\"%s\", s); return 0;", "C string has no terminator within its buffer bounds"},
        {"char s[4]; s[0] = 'a'; return (int)strlen(s);",
         "C string contains an uninitialized byte or inactive union member"},
        {"char s[6] = \"abcde\"; memcpy(s, s + 1, 3); return 0;", "memcpy source and destination overlap"},
        {"int a[3] = {1, 2, 3}; int b[3]; memcpy(b, a, 6); return 0;",
         "memcpy requires character buffers or whole objects of compatible types"},
        {"int a[3] = {1, 2, 3}; memset(a, 1, sizeof(a)); return 0;",
         "memset requires a character buffer or a zero fill of numeric storage"},
        {"int a[3]; memset(a, 0, 6); return 0;",
         "memset range exceeds its destination bounds or splits a numeric object"},
    };
    for (const Case& test : cases) {
        // The body becomes the whole of main, so it must declare what it uses and contain its own
        // return.
        const std::string source = std::string("#include <stdio.h>\n#include <stdlib.h>\n#include <string.h>\n"
                                               "int main(void) { ") +
                                   test.m_body + " }\n";
        const ScriptRun run = runScript(source);
        EXPECT_FALSE(run.m_succeeded) << test.m_body;
        EXPECT_EQ(run.m_message, test.m_message) << test.m_body;
    }
}

TEST_F(RuntimeHeapScriptTest, TheHeapLimitYieldsNullToTheScript)
{
    const ScriptRun run = runScript(R"C(#include <stdlib.h>
int main(void)
{
    void *big = malloc(1000000);
    void *more = malloc(1);
    void *again;
    int result = (big != NULL) + 2 * (more == NULL) + 4 * (malloc(0) == NULL);
    free(big);
    again = malloc(1000000);
    result += 8 * (again != NULL);
    return result;
}
)C");
    EXPECT_TRUE(run.m_succeeded) << run.m_message;
    // Each check adds its own power of two, so 1 + 2 + 4 + 8 = 15 means all four held, and another
    // value tells which one did not: 13 would mean that the extra byte was granted. The 8 also
    // shows that free returns the full 1000000 bytes to the script.
    EXPECT_EQ(run.m_value, 15);
}

}  // namespace test_runtime_heap_scripts
