// Byte access and the memory functions: character buffers behind pointers,
// C strings, strlen and strcmp, memcpy in byte and object mode (ranges,
// overlap, staging, heap typing) and memset.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "vek_language/runtime/vek_test_runtime.h"
#include "vek_language/runtime/vek_test_runtime_memory.h"

namespace test_runtime_memory {

using namespace vek;
using namespace vek_test;
using namespace vek_test_runtime_memory;

// The tests call the runtime's byte functions directly, with hand-built argument values and no
// program. The call helpers empty the diagnostic before they call, so a message compared
// afterwards belongs to that call. Tests that call the context themselves have to use clearError
// for the same effect.
class RuntimeMemoryTest : public RuntimeContextFixture {
protected:
    RuntimeContext& context() { return m_run.m_context; }

    void clearError() { m_run.m_error = String(); }

    // Hands back the runtime's own verdict without asserting on it, so the same helper serves
    // calls that must succeed and calls that must be refused.
    bool callString(const char* p_name, std::initializer_list<RuntimeValue> p_arguments, RuntimeValue& p_result)
    {
        clearError();
        Array<RuntimeValue> arguments = args(p_arguments);
        return context().callStringFunction(String(p_name), arguments, p_result);
    }

    bool callMemset(std::initializer_list<RuntimeValue> p_arguments, RuntimeValue& p_result)
    {
        clearError();
        Array<RuntimeValue> arguments = args(p_arguments);
        return context().callMemset(arguments, p_result);
    }

    // Allocates through the runtime's heap functions. A failure is recorded but doesn't stop the
    // test, and the diagnostic isn't cleared first, so the message shown on failure may be an
    // older one.
    RuntimeValue heap(const char* p_name, std::initializer_list<RuntimeValue> p_arguments)
    {
        Array<RuntimeValue> arguments = args(p_arguments);
        RuntimeValue result;
        EXPECT_TRUE(vek_callHeapFunction(context(), String(p_name), arguments, result)) << m_run.error();
        return result;
    }

    // Finds the storage of a block by the object id in its pointer. The lookup result is used
    // unchecked, so the pointer must come from a heap call whose block is still in m_heapBlocks.
    // The reference lets a test see how a copy has typed the block.
    RuntimeVariable& heapStorage(const RuntimeValue& p_pointer)
    {
        const unsigned long id = static_cast<unsigned long>(p_pointer.m_pointer.m_objectId);
        return context().m_heapBlocks.find(id)->m_second.m_object;
    }

    // strlen's answer, or -1 with the diagnostic kept.
    int64_t length(const RuntimeValue& p_pointer)
    {
        RuntimeValue result;
        if (!callString("strlen", {p_pointer}, result)) {
            return -1;
        }
        // The answer must carry the type size_t as well as the right number, so both the value
        // kind and the builtin type are checked on every successful call.
        EXPECT_EQ(result.m_kind, RUNTIME_C_VALUE_UNSIGNED_LONG);
        EXPECT_EQ(result.m_builtinType, kSizeT);
        return static_cast<int64_t>(result.m_unsignedLongValue);
    }
};

// A union of two char[4] members whose member 0 is active; member 1 holds
// stale initialised bytes.
struct CharUnion {
    RuntimeVariable m_union;

    // The members keep the address of m_union as their parent, and that link is what makes them
    // members of a union. The object must therefore stay where it was constructed.
    CharUnion(RuntimeContext& p_context)
    {
        m_union.m_isUnion = 1;
        EXPECT_TRUE(m_union.m_children.resize(2));
        for (size_t i = 0; i < 2; ++i) {
            RuntimeVariable& member = child(m_union, i);
            member.m_parent = &m_union;
            member.m_indexInParent = i;
            EXPECT_TRUE(p_context.createScriptObject(member, *arrayOf(basic(kChar), 4), 1));
            // The argument 1 leaves the bytes holding values. The first one is zero, as the strlen
            // of 0 expected for the active member in CStringRefusals shows.
            member.resetStorage(1);
        }
        // Member 1 has initialised bytes but isn't active, so when a read of it is refused the
        // cause is the union's state and not a missing value.
        m_union.m_activeMember = 0;
    }
};

TEST_F(RuntimeMemoryTest, CharacterBuffersFollowThePointerKind)
{
    ObjectStore objects(context());
    // The text "abc" makes four elements, terminator included. Index 1 therefore leaves 3 bytes,
    // and index 4 is one past the end and leaves 0.
    RuntimeVariable& array = objects.bytes("abc");
    const uint64_t arrayId = objects.enter(array);
    RuntimeVariable& single = objects.make(*basic(kChar));
    const uint64_t singleId = objects.enter(single);

    struct Case {
        RuntimeValue m_pointer;
        RuntimeVariable* m_object;
        // The first byte is counted from the start of the object, while the count runs from that
        // byte to the object's end: index 1 of 4 gives 1 and 3, not 1 and 4.
        uint64_t m_first;
        uint64_t m_count;
        // True when the bytes are the elements of the object, false when the object is itself the
        // one byte, as with a lone char.
        bool m_elements;
    };
    const std::vector<Case> cases = {
        {pointerValue(arrayId, 1, basic(kChar)), &array, 1, 3, true},
        // One past the end is a buffer of no bytes.
        {pointerValue(arrayId, 4, basic(kUChar)), &array, 4, 0, true},
        {pointerValue(singleId, 0, basic(kChar), false), &single, 0, 1, false},
        // A pointer to the whole array covers it from its first byte.
        {pointerValue(arrayId, 0, arrayOf(basic(kChar), 4), false), &array, 0, 4, true},
    };
    for (const Case& test : cases) {
        RuntimeCharacterBuffer buffer;
        // A refused pointer ends the test here, because the buffer would hold nothing worth
        // comparing.
        ASSERT_TRUE(context().resolveCharacterBuffer(test.m_pointer, buffer)) << m_run.error();
        EXPECT_EQ(buffer.m_object, test.m_object);
        EXPECT_EQ(buffer.m_first, test.m_first);
        EXPECT_EQ(buffer.m_count, test.m_count);
        EXPECT_EQ(static_cast<bool>(buffer.m_elements), test.m_elements);
    }
}

TEST_F(RuntimeMemoryTest, CharacterBufferRefusals)
{
    ObjectStore objects(context());
    RuntimeVariable& array = objects.bytes("abc");
    const uint64_t arrayId = objects.enter(array);
    // A pointer with no pointee type at all must get the same refusal as one with a wrong type,
    // and must not be followed to its missing type.
    RuntimeValue missingPointee = pointerValue(arrayId, 0, nullptr);

    struct Case {
        RuntimeValue m_pointer;
        const char* m_error;
    };
    // Id 0 is the null pointer, while an id that names no live object, here arrayId + 100, is
    // reported as ended storage. Index 5 fails on the four-byte array, where index 4 still counts
    // as one past the end.
    const std::vector<Case> cases = {
        {pointerValue(arrayId, 0, basic(kInt)), "C byte access requires a character buffer"},
        {pointerValue(arrayId, 0, arrayOf(basic(kInt), 4), false), "C byte access requires a character buffer"},
        {missingPointee, "C byte access requires a character buffer"},
        {integer(0), "C byte access requires a character buffer"},
        {pointerValue(0, 0, basic(kChar)), "Null pointer has no object"},
        {pointerValue(arrayId + 100, 0, basic(kChar)), "Pointer refers to storage whose lifetime has ended"},
        {pointerValue(arrayId, 5, basic(kChar)), "Pointer or array subscript out of bounds"},
        // A pointer to a whole array must designate it, not one past it.
        {pointerValue(arrayId, 1, arrayOf(basic(kChar), 4), false), "Pointer or array subscript out of bounds"},
    };
    for (const Case& test : cases) {
        // The context is called directly here, so without this a message left by the previous case
        // could satisfy the comparison below.
        clearError();
        RuntimeCharacterBuffer buffer;
        EXPECT_FALSE(context().resolveCharacterBuffer(test.m_pointer, buffer));
        EXPECT_EQ(m_run.error(), test.m_error);
    }
}

TEST_F(RuntimeMemoryTest, CStringsStopAtTheFirstZeroByte)
{
    ObjectStore objects(context());
    RuntimeVariable& empty = objects.bytes("");
    const uint64_t emptyId = objects.enter(empty);
    // The length 5 is passed to std::string because the text has a zero in its middle, and a plain
    // literal would end there. The elements are a, b, 0xc8, 0, z and one more to make up six.
    RuntimeVariable& text = objects.bytes(std::string("ab\xc8\0z", 5), 6);
    const uint64_t textId = objects.enter(text);
    // Bytes after the terminator are never looked at.
    child(text, 4).m_cell.m_isInitialised = 0;

    EXPECT_EQ(length(pointerValue(emptyId, 0, basic(kChar))), 0);
    // The step count is taken after the empty string has been measured, so the difference below
    // covers a single call: three characters and the terminator, 4 steps.
    const uint64_t before = context().m_stepsLeft;
    EXPECT_EQ(length(pointerValue(textId, 0, basic(kChar))), 3);
    // One step per byte read, the terminator included.
    EXPECT_EQ(before - context().m_stepsLeft, 4u);
    EXPECT_EQ(length(pointerValue(textId, 1, basic(kChar))), 2);

    // The output starts with "x" to show that readCString appends to what the string already holds
    // and doesn't replace it.
    String output("x");
    ASSERT_TRUE(context().readCString(pointerValue(textId, 0, basic(kChar)), output));
    EXPECT_EQ(std::string(output.getData(), output.getLength()), "xab\xc8");
}

TEST_F(RuntimeMemoryTest, CStringRefusals)
{
    ObjectStore objects(context());
    // Three elements hold just a, b and c, which leaves no terminator. The later read from index 3
    // starts one past the end and gets the same message, since a buffer of no bytes has no
    // terminator either.
    RuntimeVariable& full = objects.bytes("abc", 3);
    const uint64_t fullId = objects.enter(full);
    RuntimeVariable& holey = objects.bytes("abc");
    child(holey, 1).m_cell.m_isInitialised = 0;
    const uint64_t holeyId = objects.enter(holey);
    CharUnion shared(context());
    // Both members of the union hold the same bytes. Member 1 is refused and member 0 gives length
    // 0, so only the active member decides the outcome.
    const uint64_t inactiveId = objects.enter(child(shared.m_union, 1));
    const uint64_t activeId = objects.enter(child(shared.m_union, 0));

    EXPECT_EQ(length(pointerValue(fullId, 0, basic(kChar))), -1);
    EXPECT_EQ(m_run.error(), "C string has no terminator within its buffer bounds");
    EXPECT_EQ(length(pointerValue(fullId, 3, basic(kChar))), -1);
    EXPECT_EQ(m_run.error(), "C string has no terminator within its buffer bounds");
    EXPECT_EQ(length(pointerValue(holeyId, 0, basic(kChar))), -1);
    EXPECT_EQ(m_run.error(), "C string contains an uninitialized byte or inactive union member");
    EXPECT_EQ(length(pointerValue(inactiveId, 0, basic(kChar))), -1);
    EXPECT_EQ(m_run.error(), "C string contains an uninitialized byte or inactive union member");
    EXPECT_EQ(length(pointerValue(activeId, 0, basic(kChar))), 0);

    // Each byte read is charged: an exhausted budget stops the read.
    context().m_stepsLeft = 2;
    // With 2 steps left the read can't get through all three bytes of the buffer, so the answer is
    // the step limit and not the missing terminator reported earlier for the same pointer.
    EXPECT_EQ(length(pointerValue(fullId, 0, basic(kChar))), -1);
    EXPECT_EQ(m_run.error(), "Runtime AST execution limit exceeded");
}

TEST_F(RuntimeMemoryTest, StrcmpHasTheSignOfAnUnsignedByteComparison)
{
    ObjectStore objects(context());
    struct Case {
        std::string m_left;
        std::string m_right;
        // Only the sign is expected, because C leaves the size of a nonzero strcmp result open.
        int m_sign;
    };
    // 0xc8 is 200 as an unsigned byte and so lies above 'a', which is 97. As a signed char it
    // would be -56, and the last two cases would change sign. When "ab" meets "abc", the
    // terminator 0 is compared with 'c', which gives -1.
    const std::vector<Case> cases = {
        {"abc", "abc", 0}, {"abc", "abd", -1}, {"abd", "abc", 1}, {"ab", "abc", -1},
        {"abc", "ab", 1},  {"", "", 0},        {"\xc8", "a", 1},  {"a", "\xc8", -1},
    };
    for (const Case& test : cases) {
        const uint64_t left = objects.enter(objects.bytes(test.m_left));
        const uint64_t right = objects.enter(objects.bytes(test.m_right));
        RuntimeValue result;
        const RuntimeValue leftPointer = pointerValue(left, 0, basic(kChar));
        // The right side is seen as unsigned char and the left as char, so the call must accept
        // mixed character types and still compare both as unsigned bytes.
        const RuntimeValue rightPointer = pointerValue(right, 0, basic(kUChar));
        ASSERT_TRUE(callString("strcmp", {leftPointer, rightPointer}, result)) << m_run.error();
        EXPECT_EQ(result.m_kind, RUNTIME_C_VALUE_INT);
        const int sign = result.m_intValue < 0 ? -1 : (result.m_intValue > 0 ? 1 : 0);
        EXPECT_EQ(sign, test.m_sign) << test.m_left << " vs " << test.m_right;
    }
}

TEST_F(RuntimeMemoryTest, StringFunctionsCheckTheirArguments)
{
    ObjectStore objects(context());
    // The same pointer serves as source and destination in the memcpy cases. The length's type
    // must be checked before the ranges, or those cases could end in an overlap message.
    const RuntimeValue text = pointerValue(objects.enter(objects.bytes("ab")), 0, basic(kChar));
    struct Case {
        const char* m_name;
        std::vector<RuntimeValue> m_arguments;
        const char* m_error;
    };
    // An integer 0 is refused where a pointer is expected: it isn't taken as a null pointer. A
    // pointer is likewise no integer length.
    const std::vector<Case> cases = {
        {"strlen", {}, "Invalid arguments for strlen"},
        {"strlen", {integer(0)}, "Invalid arguments for strlen"},
        {"strlen", {text, text}, "Invalid arguments for strlen"},
        {"strcmp", {text}, "Invalid arguments for strcmp"},
        {"strcmp", {text, integer(0)}, "Invalid arguments for strcmp"},
        {"memcpy", {text, text}, "Invalid arguments for memcpy"},
        {"memcpy", {integer(0), text, integer(1)}, "Invalid arguments for memcpy"},
        {"memcpy", {text, text, doubleValue(1.0)}, "memcpy length must be an integer"},
        {"memcpy", {text, text, text}, "memcpy length must be an integer"},
    };
    for (const Case& test : cases) {
        clearError();
        // The case keeps its arguments in a vector, which callString can't take since it expects
        // an initializer list, so they are copied one by one into the runtime's array.
        Array<RuntimeValue> arguments;
        for (const RuntimeValue& value : test.m_arguments) {
            arguments.pushBack(value);
        }
        RuntimeValue result;
        EXPECT_FALSE(context().callStringFunction(String(test.m_name), arguments, result));
        EXPECT_EQ(m_run.error(), test.m_error) << test.m_name;
    }
}

TEST_F(RuntimeMemoryTest, MemcpyCopiesBytesWithinAndBetweenBuffers)
{
    ObjectStore objects(context());
    RuntimeVariable& array = objects.bytes("abcdef", 6);
    const uint64_t arrayId = objects.enter(array);
    RuntimeValue result;
    // The source is bytes 0 to 2 and the destination bytes 3 to 5 of the same array. They touch
    // but share no byte, so the copy is allowed and "abcdef" becomes "abcabc".
    const RuntimeValue destination = pointerValue(arrayId, 3, basic(kChar));
    ASSERT_TRUE(callString("memcpy", {destination, pointerValue(arrayId, 0, basic(kChar)), integer(3)}, result))
        << m_run.error();
    EXPECT_EQ(elementBytes(array), "abcabc");
    // memcpy returns its destination, so the result must name the same object at the same index,
    // 3. The pointer fields are read only after it's known to be a pointer.
    ASSERT_TRUE(result.m_isPointer);
    EXPECT_EQ(result.m_pointer.m_objectId, arrayId);
    EXPECT_EQ(result.m_pointer.m_index, 3u);

    // Into uninitialised bytes, through a pointer to a whole array; the
    // copy costs one step per byte.
    RuntimeVariable& fresh = objects.make(*arrayOf(basic(kUChar), 4));
    const uint64_t freshId = objects.enter(fresh);
    const uint64_t before = context().m_stepsLeft;
    ASSERT_TRUE(callString("memcpy",
                           {pointerValue(freshId, 0, arrayOf(basic(kUChar), 4), false),
                            pointerValue(arrayId, 1, basic(kChar)), integer(2)},
                           result))
        << m_run.error();
    EXPECT_EQ(before - context().m_stepsLeft, 2u);
    // The source starts at index 1 of "abcabc", which gives "bc". The two bytes that weren't
    // copied stay uninitialised, and elementBytes shows such bytes as question marks.
    EXPECT_EQ(elementBytes(fresh), "bc??");
}

TEST_F(RuntimeMemoryTest, MemcpyRefusalsLeaveTheDestinationAsItWas)
{
    ObjectStore objects(context());
    RuntimeVariable& array = objects.bytes("abcdef", 6);
    const uint64_t arrayId = objects.enter(array);
    RuntimeVariable& holey = objects.bytes("xyz", 3);
    // The gap sits in the last byte so that two good bytes come before it in a copy of three.
    child(holey, 2).m_cell.m_isInitialised = 0;
    const uint64_t holeyId = objects.enter(holey);
    CharUnion shared(context());
    const uint64_t inactiveId = objects.enter(child(shared.m_union, 1));
    const RuntimeValue at0 = pointerValue(arrayId, 0, basic(kChar));
    const RuntimeValue at1 = pointerValue(arrayId, 1, basic(kChar));
    // Element 1 under an id of its own: another base, the same first byte.
    const RuntimeValue elementItself = pointerValue(objects.enter(child(array, 1)), 0, basic(kChar), false);

    struct Case {
        std::vector<RuntimeValue> m_arguments;
        const char* m_error;
    };
    // Three bytes from index 1 to index 0 overlap because bytes 1 and 2 lie in both ranges. On the
    // bounds side, destination index 4 plus 3 is 7, past the six elements, and source index 1 plus
    // 3 is 4, past the three of the other buffer.
    const std::vector<Case> cases = {
        {{at0, at1, integer(3)}, "memcpy source and destination overlap"},
        {{at1, at0, integer(2)}, "memcpy source and destination overlap"},
        {{elementItself, at1, integer(1)}, "memcpy source and destination overlap"},
        {{pointerValue(arrayId, 0, basic(kChar), true, true), pointerValue(holeyId, 0, basic(kChar)), integer(1)},
         "memcpy destination is read-only"},
        {{pointerValue(arrayId, 4, basic(kChar)), pointerValue(holeyId, 0, basic(kChar)), integer(3)},
         "memcpy range exceeds a buffer's bounds"},
        {{at0, pointerValue(holeyId, 1, basic(kChar)), integer(3)}, "memcpy range exceeds a buffer's bounds"},
        {{at0, pointerValue(holeyId, 0, basic(kChar)), integer(3)},
         "memcpy source contains an uninitialized byte or inactive union member"},
        {{at0, pointerValue(inactiveId, 0, basic(kChar)), integer(1)},
         "memcpy source contains an uninitialized byte or inactive union member"},
        {{at0, pointerValue(0, 0, basic(kChar)), integer(1)}, "Null pointer has no object"},
        // Length 0 still needs both objects.
        {{at0, pointerValue(0, 0, basic(kChar)), integer(0)}, "Null pointer has no object"},
        {{pointerValue(arrayId + 100, 0, basic(kChar)), at0, integer(0)},
         "Pointer refers to storage whose lifetime has ended"},
    };
    for (const Case& test : cases) {
        clearError();
        Array<RuntimeValue> arguments;
        for (const RuntimeValue& value : test.m_arguments) {
            arguments.pushBack(value);
        }
        RuntimeValue result;
        EXPECT_FALSE(context().callStringFunction(String("memcpy"), arguments, result));
        EXPECT_EQ(m_run.error(), test.m_error);
        // A copy that wrote as it read would leave "xycdef" when it met the uninitialised third
        // byte. The whole source must be accepted before the first byte is written.
        EXPECT_EQ(elementBytes(array), "abcdef");
    }

    // Length 0 checks nothing more: a read-only destination is fine.
    RuntimeValue result;
    const RuntimeValue readOnly = pointerValue(arrayId, 0, basic(kChar), true, true);
    ASSERT_TRUE(callString("memcpy", {readOnly, at1, integer(0)}, result)) << m_run.error();
    // The returned pointer keeps the read-only mark of the destination that was passed in.
    EXPECT_TRUE(result.m_pointer.m_isConst);
}

// Reading an inactive member is refused, but writing to one makes it the active member, as an
// assignment to a union member does in C. The bytes it held before must not come back to life.
TEST_F(RuntimeMemoryTest, MemcpyIntoAnInactiveUnionMemberActivatesIt)
{
    ObjectStore objects(context());
    CharUnion shared(context());
    const uint64_t memberId = objects.enter(child(shared.m_union, 1));
    const uint64_t sourceId = objects.enter(objects.bytes("pq"));
    RuntimeValue result;
    ASSERT_TRUE(callString("memcpy",
                           {pointerValue(memberId, 1, basic(kChar)), pointerValue(sourceId, 0, basic(kChar)),
                            integer(2)},
                           result))
        << m_run.error();
    // CharUnion starts with member 0 active, so the 1 shows that the copy itself made the switch.
    EXPECT_EQ(shared.m_union.m_activeMember, 1);
    // The member was reset on activation: only the copied bytes hold values.
    EXPECT_EQ(elementBytes(child(shared.m_union, 1)), "?pq?");
}

// Without character types memcpy works on whole objects: the length must cover complete elements,
// and both sides must have the same element type. The refusals come first and must leave the
// destination unwritten for the copy that follows.
TEST_F(RuntimeMemoryTest, MemcpyCopiesWholeObjectsOfIdenticalTypes)
{
    ObjectStore objects(context());
    RuntimeVariable& from = objects.ints({1, 2, 3});
    child(from, 1).m_cell.m_isInitialised = 0;
    const uint64_t fromId = objects.enter(from);
    RuntimeVariable& to = objects.ints({7, 8, 9});
    const uint64_t toId = objects.enter(to);
    RuntimeVariable& longs = objects.make(*arrayOf(basic(kLong), 2));
    const uint64_t longsId = objects.enter(longs);
    const RuntimeValue source = pointerValue(fromId, 0, basic(kInt));
    // Index 1 of three ints leaves room for 8 bytes, given the 4-byte int used here.
    const RuntimeValue destination = pointerValue(toId, 1, basic(kInt));

    RuntimeValue result;
    // Six bytes are one and a half ints. A length that splits an element is refused as a type
    // mismatch, not as a range error.
    EXPECT_FALSE(callString("memcpy", {destination, source, integer(6)}, result));
    EXPECT_EQ(m_run.error(), "memcpy requires character buffers or whole objects of compatible types");
    // Eight bytes make one long or two ints. The size fits both sides, but the types differ, so
    // the copy is refused.
    EXPECT_FALSE(callString("memcpy", {pointerValue(longsId, 0, basic(kLong)), source, integer(8)}, result));
    EXPECT_EQ(m_run.error(), "memcpy requires character buffers or whole objects of compatible types");
    // Twelve bytes are three ints. The source has them, but the destination has only two left from
    // index 1.
    EXPECT_FALSE(callString("memcpy", {destination, source, integer(12)}, result));
    EXPECT_EQ(m_run.error(), "memcpy range exceeds a buffer's bounds");
    EXPECT_FALSE(callString("memcpy", {destination, pointerValue(toId, 1, basic(kInt)), integer(4)}, result));
    EXPECT_EQ(m_run.error(), "memcpy source and destination overlap");

    // 8 bytes are two ints; the uninitialised one stays uninitialised.
    ASSERT_TRUE(callString("memcpy", {destination, source, integer(8)}, result)) << m_run.error();
    // Element 0 lies before the destination and keeps its 7. Element 2 held 9 and ends up without
    // a value: an object copy carries the uninitialised state across, where a byte copy would
    // refuse the source.
    EXPECT_EQ(child(to, 0).m_cell.m_intValue, 7);
    EXPECT_EQ(child(to, 1).m_cell.m_intValue, 1);
    EXPECT_FALSE(child(to, 2).m_cell.m_isInitialised);

    // A whole array as one object.
    RuntimeVariable& copy = objects.make(*arrayOf(basic(kInt), 3));
    const uint64_t copyId = objects.enter(copy);
    const std::shared_ptr<RuntimeType> threeInts = arrayOf(basic(kInt), 3);
    ASSERT_TRUE(callString("memcpy",
                           {pointerValue(copyId, 0, threeInts, false), pointerValue(toId, 0, threeInts, false),
                            integer(12)},
                           result))
        << m_run.error();
    // The first copy left the source array as 7, 1 and an uninitialised int, so element 1 of the
    // new array must be 1. The gap in element 2 doesn't stop the copy.
    EXPECT_EQ(child(copy, 1).m_cell.m_intValue, 1);
}

TEST_F(RuntimeMemoryTest, MemcpyRefusesAnInactiveUnionMemberAsObjectSource)
{
    // union { int a; int b; } with a active; b copied as an object.
    RuntimeVariable shared;
    shared.m_isUnion = 1;
    ASSERT_TRUE(shared.m_children.resize(2));
    for (size_t i = 0; i < 2; ++i) {
        RuntimeVariable& member = child(shared, i);
        ASSERT_TRUE(context().createScriptObject(member, *basic(kInt), 1));
        member.m_parent = &shared;
        member.m_indexInParent = i;
        member.resetStorage(1);
    }
    // Member 0 is made active, so the copy below reads from the member that isn't.
    shared.m_activeMember = 0;
    ObjectStore objects(context());
    const uint64_t memberId = objects.enter(child(shared, 1));
    const uint64_t targetId = objects.enter(objects.make(*basic(kInt)));
    RuntimeValue result;
    // Both pointers designate whole ints, so the object copy answers with a message of its own. It
    // accepts uninitialised sources, so the refusal can only rest on the inactive member.
    EXPECT_FALSE(callString("memcpy",
                            {pointerValue(targetId, 0, basic(kInt), false),
                             pointerValue(memberId, 0, basic(kInt), false), integer(4)},
                            result));
    EXPECT_EQ(m_run.error(), "memcpy source refers to an inactive union member");
}

TEST_F(RuntimeMemoryTest, MemcpyTypesUntypedHeapBlocks)
{
    ObjectStore objects(context());
    const uint64_t intsId = objects.enter(objects.ints({5, 6}));
    const RuntimeValue block = heap("malloc", {integer(8)});
    RuntimeValue result;
    // The block from malloc has no element type yet. It takes the source's, so 8 bytes become two
    // ints, and the returned pointer has int as its pointee type.
    ASSERT_TRUE(callString("memcpy", {block, pointerValue(intsId, 0, basic(kInt)), integer(8)}, result))
        << m_run.error();
    RuntimeVariable& storage = heapStorage(block);
    // The count is asserted first because the next line reads the second element.
    ASSERT_EQ(storage.m_children.getSize(), 2u);
    EXPECT_EQ(child(storage, 1).m_cell.m_intValue, 6);
    EXPECT_EQ(result.m_pointer.m_pointeeType->m_builtinType, kInt);
    EXPECT_EQ(result.m_pointer.m_objectId, block.m_pointer.m_objectId);

    // Two untyped blocks become unsigned char arrays; the source of a
    // malloc block holds no values yet, and both keep their type.
    const RuntimeValue left = heap("malloc", {integer(4)});
    const RuntimeValue right = heap("malloc", {integer(4)});
    // The copy fails, yet both blocks have become unsigned char arrays by then. Typing comes
    // before the check of the source bytes, and a refusal doesn't undo it.
    EXPECT_FALSE(callString("memcpy", {left, right, integer(4)}, result));
    EXPECT_EQ(m_run.error(), "memcpy source contains an uninitialized byte or inactive union member");
    EXPECT_EQ(heapStorage(left).m_type.m_elementType->m_builtinType, kUChar);
    EXPECT_EQ(heapStorage(right).m_type.m_elementType->m_builtinType, kUChar);

    // A zeroed source copies; a character array source gives char elements.
    const RuntimeValue zeroed = heap("calloc", {integer(4), integer(1)});
    const RuntimeValue target = heap("malloc", {integer(4)});
    ASSERT_TRUE(callString("memcpy", {target, zeroed, integer(4)}, result)) << m_run.error();
    // The expected string is built by count, since a literal of zeros would be taken as empty.
    EXPECT_EQ(elementBytes(heapStorage(target)), std::string(4, '\0'));
    const uint64_t textId = objects.enter(objects.bytes("hi!"));
    const RuntimeValue named = heap("malloc", {integer(4)});
    // The source is a pointer to the whole char[4]. The block must get char elements from it and
    // not one element that is an array.
    const RuntimeValue wholeText = pointerValue(textId, 0, arrayOf(basic(kChar), 4), false);
    ASSERT_TRUE(callString("memcpy", {named, wholeText, integer(4)}, result))
        << m_run.error();
    EXPECT_EQ(heapStorage(named).m_type.m_elementType->m_builtinType, kChar);
    EXPECT_EQ(elementBytes(heapStorage(named)), std::string("hi!\0", 4));
    // Typed blocks are seen through their element type.
    EXPECT_FALSE(callString("memcpy", {block, named, integer(4)}, result));
    EXPECT_EQ(m_run.error(), "memcpy requires character buffers or whole objects of compatible types");
}

TEST_F(RuntimeMemoryTest, MemsetFillsCharactersAndZeroFillsNumbers)
{
    ObjectStore objects(context());
    RuntimeVariable& bytes = objects.make(*arrayOf(basic(kChar), 4));
    const uint64_t bytesId = objects.enter(bytes);
    RuntimeValue result;
    const uint64_t before = context().m_stepsLeft;
    // Only the low byte of the value is used: 0x141 becomes 0x41, which is 'A'. The fill costs one
    // step for each byte, here 2.
    ASSERT_TRUE(callMemset({pointerValue(bytesId, 1, basic(kChar)), integer(0x141), integer(2)}, result))
        << m_run.error();
    EXPECT_EQ(before - context().m_stepsLeft, 2u);
    EXPECT_EQ(elementBytes(bytes), "?AA?");
    EXPECT_EQ(result.m_pointer.m_index, 1u);
    // A pointer to the whole array fills from its first element.
    const RuntimeValue wholeArray = pointerValue(bytesId, 0, arrayOf(basic(kChar), 4), false);
    // The low byte of -1 is 0xff, so all four characters get it.
    ASSERT_TRUE(callMemset({wholeArray, integer(-1), integer(4)}, result))
        << m_run.error();
    EXPECT_EQ(elementBytes(bytes), "\xff\xff\xff\xff");

    RuntimeVariable& ints = objects.ints({1, 2, 3});
    const uint64_t intsId = objects.enter(ints);
    // The low byte of 256 is 0, so this is a zero fill and is allowed on ints. Testing the full
    // value against zero would refuse it.
    ASSERT_TRUE(callMemset({pointerValue(intsId, 0, basic(kInt)), integer(256), integer(12)}, result)) << m_run.error();
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(child(ints, i).m_cell.m_isInitialised);
        EXPECT_EQ(child(ints, i).m_cell.m_intValue, 0);
    }
    // A single double through a whole-object pointer.
    RuntimeVariable& number = objects.make(*basic(kDouble));
    // The double has just been made and holds no value, so the fill must mark it initialised too.
    // Eight bytes cover it exactly.
    ASSERT_TRUE(callMemset({pointerValue(objects.enter(number), 0, basic(kDouble), false), integer(0), integer(8)},
                       result))
        << m_run.error();
    EXPECT_TRUE(number.m_cell.m_isInitialised);
}

TEST_F(RuntimeMemoryTest, MemsetRefusals)
{
    ObjectStore objects(context());
    const uint64_t intsId = objects.enter(objects.ints({1, 2, 3}));
    const uint64_t bytesId = objects.enter(objects.bytes("abc"));
    // The memset on this array covers one whole pointer with zero bytes, so neither length nor
    // value can be at fault. It's refused because pointers aren't numeric storage.
    const uint64_t pointersId = objects.enter(objects.make(*arrayOf(pointerTo(basic(kInt)), 2)));
    const RuntimeValue ints = pointerValue(intsId, 0, basic(kInt));
    const RuntimeValue bytes = pointerValue(bytesId, 0, basic(kChar));

    struct Case {
        std::vector<RuntimeValue> m_arguments;
        const char* m_error;
    };
    // Six bytes would split the second int and 16 go past the 12 of the array; both give one
    // message, as do five bytes on a four-byte buffer. A character pointer already one past the
    // end gets the shorter bounds message. The null pointer is refused even for length 0.
    const std::vector<Case> cases = {
        {{ints, integer(0)}, "memset requires a destination pointer, a byte value and a length"},
        {{integer(0), integer(0), integer(0)}, "memset requires a destination pointer, a byte value and a length"},
        {{ints, doubleValue(0.0), integer(4)}, "memset value and length must be integers"},
        {{ints, integer(0), doubleValue(4.0)}, "memset value and length must be integers"},
        {{pointerValue(0, 0, basic(kChar)), integer(0), integer(0)}, "Null pointer has no object"},
        {{pointerValue(bytesId, 0, basic(kChar), true, true), integer(0), integer(1)},
         "memset destination is read-only"},
        {{pointerValue(bytesId, 4, basic(kChar)), integer(0), integer(1)},
         "memset range exceeds its destination bounds"},
        {{ints, integer(1), integer(4)}, "memset requires a character buffer or a zero fill of numeric storage"},
        {{pointerValue(pointersId, 0, pointerTo(basic(kInt))), integer(0), integer(8)},
         "memset requires a character buffer or a zero fill of numeric storage"},
        {{ints, integer(0), integer(6)}, "memset range exceeds its destination bounds or splits a numeric object"},
        {{ints, integer(0), integer(16)}, "memset range exceeds its destination bounds or splits a numeric object"},
        {{bytes, integer(0), integer(5)}, "memset range exceeds its destination bounds or splits a numeric object"},
    };
    for (const Case& test : cases) {
        clearError();
        Array<RuntimeValue> arguments;
        for (const RuntimeValue& value : test.m_arguments) {
            arguments.pushBack(value);
        }
        RuntimeValue result;
        EXPECT_FALSE(context().callMemset(arguments, result));
        EXPECT_EQ(m_run.error(), test.m_error);
    }
    // Nothing was written.
    RuntimeValue first;
    // The pointer has index 0, so the value read is the first element, 1. The 1 passed to
    // resolvePointer is no offset, since element 1 holds 2.
    ASSERT_TRUE(context().readScalar(context().resolvePointer(ints.m_pointer, 1)->m_cell, first));
    EXPECT_EQ(first.m_intValue, 1);

    // Length 0 checks only the pointer.
    RuntimeValue result;
    EXPECT_TRUE(callMemset({pointerValue(bytesId, 0, basic(kChar), true, true), integer(7), integer(0)}, result));
}

}  // namespace test_runtime_memory
