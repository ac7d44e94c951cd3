// Pointers of the C script runtime: address ids and the live-object table,
// the checks before every use (null, ended lifetime, bounds), const flags
// through enclosing objects, reads of objects, and pointer arithmetic and
// comparisons on objects built by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "vek_language/ansi_c/vek_ansi_c_builtin_type_code.h"
#include "vek_language/ansi_c/vek_ansi_c_integer_constants.h"
#include "vek_language/runtime/vek_runtime_ast_executor.h"
#include "vek_language/runtime/vek_runtime_context.h"
#include "vek_language/runtime/vek_test_runtime.h"
#include "vek_language/runtime/vek_test_runtime_script_unit.h"
#include "vek_test_owned.h"

namespace test_runtime_pointers {

using namespace vek;
using namespace vek_test;

// Works on one runtime context per test. Objects come from a ScriptUnit, and pointers to them are
// made, moved and combined by direct calls, without running a script.
class RuntimePointersTest : public RuntimeContextFixture {
protected:
    RuntimeContext& context() { return m_run.m_context; }

    // The run keeps its last diagnostic. Clear it before a step whose error text is compared, or a
    // message from an earlier refusal could be taken for a new one.
    void resetError() { m_run.m_error = String(); }

    // Points to the object as a whole. For an array that is the array itself and not its first
    // element; elementOf gives the latter.
    RuntimeValue pointerTo(RuntimeVariable& p_object) { return RuntimeValue(context().makeObjectPointer(p_object)); }

    // The pointer to element p_index of an array (the value an array yields,
    // moved by hand).
    RuntimeValue elementOf(RuntimeVariable& p_array, uint64_t p_index)
    {
        RuntimeValue value;
        EXPECT_TRUE(context().readObject(p_array, value, 0));
        // Writes the index directly and skips the bounds check that "+" would make. This is how
        // tests get a pointer one past the end, such as index 3 of int a[3].
        value.m_pointer.m_index = p_index;
        return value;
    }

    // Runs op and gives its diagnostic ("" when it succeeded).
    std::string apply(const char* p_operator, const RuntimeValue& p_left, const RuntimeValue& p_right,
                      RuntimeValue& p_result)
    {
        // Cleared first so that the text returned belongs to this operator alone.
        resetError();
        const bool_t done = context().applyPointerOperator(String(p_operator), p_left, p_right, p_result);
        // The two ways of reporting must agree: a true result comes with no diagnostic and a false
        // one comes with a text.
        EXPECT_EQ(done != 0, m_run.error().empty()) << p_operator << ": " << m_run.error();
        return m_run.error();
    }
};

// Takes the value as raw bits plus the C type that gives them meaning. All bits set is -1 as a
// long and the largest value as an unsigned long.
RuntimeValue makeInteger(uint64_t p_bits, uint32_t p_type)
{
    return RuntimeValue::fromInteger(vek_makeAnsiCIntegerConstant(p_bits, p_type));
}

// These four texts are compared whole, both by the direct tests and by the script tests further
// down, so they have to match the runtime's wording exactly.
const char kBounds[] = "Pointer or array subscript out of bounds";
const char kLifetime[] = "Pointer refers to storage whose lifetime has ended";
const char kCompatible[] = "Pointer operation requires compatible pointers or an integer offset";
const char kSameObject[] = "Pointer ordering and subtraction require pointers into the same object";

TEST_F(RuntimePointersTest, AddressIdsAreTakenOnceAndElementsShareTheirArray)
{
    ScriptUnit unit("int x; int y; int a[3]; int m[2][2];", context());
    RuntimeVariable& x = unit.variable("x");
    RuntimeVariable& a = unit.variable("a");
    // Zero means that no pointer to the object has been made yet. Ids are handed out on first use,
    // starting from 1.
    EXPECT_EQ(x.m_addressId, 0u);

    const RuntimePointer first = context().makeObjectPointer(x);
    EXPECT_EQ(first.m_objectId, 1u);
    EXPECT_EQ(first.m_index, 0u);
    EXPECT_FALSE(first.m_isElementPointer);
    ASSERT_NE(first.m_pointeeType, nullptr);
    EXPECT_EQ(first.m_pointeeType->m_builtinType, VEK_ANSI_C_BUILTIN_TYPE_INT);
    // A second pointer to x reuses its id, so y gets 2 and not 3.
    EXPECT_EQ(context().makeObjectPointer(x).m_objectId, 1u);
    EXPECT_EQ(context().makeObjectPointer(unit.variable("y")).m_objectId, 2u);

    // An element is its array's id and its index; the element gets no id.
    RuntimeVariable& element = a.m_children.getData()[2];
    const RuntimePointer toElement = context().makeObjectPointer(element);
    // Making the pointer to a[2] registers the array a, which takes the next free id, 3. The
    // element is told apart by its index, and its own id stays 0.
    EXPECT_EQ(toElement.m_objectId, 3u);
    EXPECT_EQ(toElement.m_index, 2u);
    EXPECT_TRUE(toElement.m_isElementPointer);
    EXPECT_EQ(element.m_addressId, 0u);
    EXPECT_EQ(a.m_addressId, 3u);
    EXPECT_EQ(context().m_objects.m_lastObjectId, 3u);
    // The table maps an id to the address of the live variable, so a registered variable has to
    // stay where it is in memory.
    EXPECT_EQ(context().m_objects.m_liveObjects.find(3)->m_second, &a);

    // A row of a two-dimensional array is an element of the outer array; its
    // own elements name the row.
    RuntimeVariable& row = unit.variable("m").m_children.getData()[1];
    EXPECT_EQ(context().makeObjectPointer(row).m_index, 1u);
    const RuntimePointer inner = context().makeObjectPointer(row.m_children.getData()[0]);
    // The pointer to the row gave the outer array id 4. Here the row is itself the array that
    // holds the element, so it gets an id of its own, 5.
    EXPECT_EQ(inner.m_objectId, 5u);
    EXPECT_EQ(context().resolvePointer(inner, 1), &row.m_children.getData()[0]);
}

TEST_F(RuntimePointersTest, ResolveRefusesNullEndedAndOutOfBoundsPointers)
{
    ScriptUnit unit("int x; int a[3];", context());
    RuntimeVariable& x = unit.variable("x");
    RuntimeVariable& a = unit.variable("a");

    // A default pointer is the null pointer. It is refused with a message of its own, before any
    // question of lifetime or bounds.
    RuntimePointer null;
    EXPECT_EQ(context().resolvePointer(null, 0), nullptr);
    EXPECT_EQ(m_run.error(), "Null pointer has no object");

    // No object was ever registered: the table is empty.
    resetError();
    RuntimePointer unknown;
    // An id that was not handed out is reported like one whose object has gone: in both cases the
    // table has no entry for it.
    unknown.m_objectId = 7;
    EXPECT_EQ(context().resolvePointer(unknown, 0), nullptr);
    EXPECT_EQ(m_run.error(), kLifetime);

    // m_access tells whether the object is to be read or written through the pointer, or whether
    // the pointer is merely checked.
    struct Row {
        bool m_ofArray;
        uint64_t m_index;
        bool_t m_access;
        bool m_resolves;
    };
    // For int a[3], index 3 is valid as a pointer but not for access, and 4 is refused either way.
    // A single object follows the same rule as an array of one: index 1 passes without access and
    // 2 does not.
    const Row rows[] = {
        {true, 0, 1, true},  {true, 2, 1, true},  {true, 3, 0, true},    {true, 3, 1, false},
        {true, 4, 0, false}, {false, 0, 1, true}, {false, 1, 0, true},   {false, 1, 1, false},
        {false, 2, 0, false},
    };
    for (const Row& row : rows) {
        resetError();
        // Starts from element 0 or from x and then sets the index by hand, so that values which
        // pointer arithmetic would refuse can be tried.
        RuntimePointer pointer = context().makeObjectPointer(row.m_ofArray ? a.m_children.getData()[0] : x);
        pointer.m_index = row.m_index;
        RuntimeVariable* found = context().resolvePointer(pointer, row.m_access);
        const std::string where = std::string(row.m_ofArray ? "a" : "x") + " index " + std::to_string(row.m_index) +
                                  (row.m_access ? " with access" : "");
        if (!row.m_resolves) {
            EXPECT_EQ(found, nullptr) << where;
            EXPECT_EQ(m_run.error(), kBounds) << where;
            continue;
        }
        RuntimeVariable* expected = &x;
        if (row.m_ofArray) {
            // With access the result is the element itself. Without access it is the array that
            // holds it, since index 3 has no element to return. For x both cases give x.
            expected = row.m_access ? &a.m_children.getData()[row.m_index] : &a;
        }
        EXPECT_EQ(found, expected) << where;
        EXPECT_EQ(m_run.error(), "") << where;
    }
}

TEST_F(RuntimePointersTest, PointersIntoAnEndedBlockNoLongerResolve)
{
    ScriptUnit unit("struct S { int v[2]; }; struct S s;", context());
    // Copied from a global of the same type, so the local object below can be created without
    // running a declaration.
    const RuntimeType structType = unit.variable("s").m_type;
    RuntimePointer toLocal;
    RuntimePointer toMember;
    {
        // Stands in for a script block. It is given the context's object registry so that its
        // objects leave the live table when it is destroyed at the closing brace.
        RuntimeScope block;
        block.m_parent = &context().m_globalScope;
        block.m_objectRegistry = &context().m_objects;
        // The variable goes into the scope's map before the object is created, and is then reached
        // through the map. The live table holds the address of a variable, so it must already be
        // in its final place when a pointer to it is made.
        ASSERT_TRUE(block.m_variables.insert(String("local"), RuntimeVariable()));
        RuntimeVariable& local = block.m_variables.find(String("local"))->m_second;
        ASSERT_TRUE(context().createScriptObject(local, structType, 0));
        toLocal = context().makeObjectPointer(local);
        // Points to s.v[1], so it names the array member and not the struct. The two pointers
        // carry different ids, and both have to stop resolving.
        toMember = context().makeObjectPointer(local.m_children.getData()[0].m_children.getData()[1]);
        // Checks that the pointer works while the block lives, so the refusals after it can be put
        // down to the end of the block.
        EXPECT_EQ(context().resolvePointer(toMember, 1), &local.m_children.getData()[0].m_children.getData()[1]);
    }
    for (const RuntimePointer& pointer : {toLocal, toMember}) {
        resetError();
        EXPECT_EQ(context().resolvePointer(pointer, 0), nullptr);
        EXPECT_EQ(m_run.error(), kLifetime);
    }
}

TEST_F(RuntimePointersTest, ConstComesFromTheObjectAndEveryEnclosingObject)
{
    ScriptUnit unit("struct In { int v; }; struct S { struct In in; const int c; int a[2]; };"
                    "const struct S cs; struct S s; const int ca[2];",
                    context());
    RuntimeVariable& cs = unit.variable("cs");
    RuntimeVariable& s = unit.variable("s");
    RuntimeVariable& ca = unit.variable("ca");
    // Children are members in declaration order for a struct and elements in index order for an
    // array. member(member(cs, 2), 1) is therefore cs.a[1].
    auto member = [](RuntimeVariable& p_object, size_t p_index) -> RuntimeVariable& {
        return p_object.m_children.getData()[p_index];
    };
    // Here v is not declared const, nor is the member that holds it; the flag comes from cs, two
    // levels up. In s the same path gives a pointer that is not const.
    EXPECT_TRUE(context().makeObjectPointer(member(member(cs, 0), 0)).m_isConst);
    EXPECT_TRUE(context().makeObjectPointer(member(member(cs, 2), 1)).m_isConst);
    // The member c is const by its own type although s is not. Its neighbours in and a are
    // unaffected, as the next two checks show.
    EXPECT_TRUE(context().makeObjectPointer(member(s, 1)).m_isConst);
    EXPECT_FALSE(context().makeObjectPointer(member(member(s, 0), 0)).m_isConst);
    EXPECT_FALSE(context().makeObjectPointer(member(member(s, 2), 0)).m_isConst);
    EXPECT_TRUE(context().makeObjectPointer(member(ca, 1)).m_isConst);

    // The pointer an array yields takes the caller's const flag as well.
    RuntimeValue value;
    // The last argument says whether the caller reached the array through something const. It can
    // add const to the resulting pointer even when the array itself has none.
    ASSERT_TRUE(context().readObject(member(s, 2), value, 1));
    EXPECT_TRUE(value.m_pointer.m_isConst);
    // Reuses the same value, so the flag from the read before must be replaced and not kept.
    ASSERT_TRUE(context().readObject(member(s, 2), value, 0));
    EXPECT_FALSE(value.m_pointer.m_isConst);
}

TEST_F(RuntimePointersTest, ReadObjectYieldsArrayPointersSnapshotsAndCheckedScalars)
{
    ScriptUnit unit("struct S { int i; unsigned u : 3; }; union U { int i; float f; };"
                    "int a[3]; struct S s; union U u; int n; long l; char c; float f; double d;",
                    context());
    RuntimeValue value;
    RuntimeVariable& a = unit.variable("a");
    // Reading an array does not copy it. The value is a pointer to its first element, and the
    // array gets an address id if it had none.
    ASSERT_TRUE(context().readObject(a, value, 0));
    EXPECT_TRUE(value.m_isPointer);
    // A pointer value has no arithmetic kind, so m_isPointer has to be tested before m_kind.
    EXPECT_EQ(value.m_kind, RUNTIME_C_VALUE_NONE);
    EXPECT_EQ(value.m_pointer.m_objectId, a.m_addressId);
    EXPECT_EQ(value.m_pointer.m_index, 0u);
    EXPECT_TRUE(value.m_pointer.m_isElementPointer);
    ASSERT_NE(value.m_pointer.m_pointeeType, nullptr);
    EXPECT_EQ(value.m_pointer.m_pointeeType->m_kind, RUNTIME_TYPE_KIND_BASIC);

    // A struct reads as a detached copy of its tree, uninitialised members
    // included.
    RuntimeVariable& s = unit.variable("s");
    RuntimeVariable& bits = s.m_children.getData()[1];
    // Writes the cell directly and leaves the other member, i, without a value.
    ASSERT_TRUE(context().storeScalar(bits.m_cell, RuntimeValue(7), nullptr));
    // The struct can be read although i has no value; the missing value is carried along in the
    // copy. Reading i alone as a scalar would be refused.
    ASSERT_TRUE(context().readObject(s, value, 0));
    ASSERT_NE(value.m_aggregate, nullptr);
    EXPECT_FALSE(value.m_isPointer);
    ASSERT_EQ(value.m_aggregate->m_children.getSize(), 2u);
    EXPECT_FALSE(value.m_aggregate->m_children.getData()[0].m_cell.m_isInitialised);
    EXPECT_EQ(value.m_aggregate->m_children.getData()[1].m_cell.m_integerBits, 7u);
    // An unsigned bit-field of width 3 holding 7 reads as the int 7.
    ASSERT_TRUE(context().readObject(bits, value, 0));
    // All values of a 3-bit unsigned field, 0 to 7, fit in an int, so C's integer promotions turn
    // it into a signed int.
    EXPECT_EQ(value.m_kind, RUNTIME_C_VALUE_INT);
    EXPECT_EQ(value.m_builtinType, VEK_ANSI_C_BUILTIN_TYPE_INT);
    EXPECT_EQ(value.m_intValue, 7);

    // Union members: only the active one reads.
    RuntimeVariable& u = unit.variable("u");
    RuntimeVariable& ui = u.m_children.getData()[0];
    RuntimeVariable& uf = u.m_children.getData()[1];
    // The assignment makes i the active member, which is why f is refused below even though its
    // storage has been written.
    ASSERT_TRUE(context().assignObject(ui, RuntimeValue(5), nullptr));
    ASSERT_TRUE(context().readObject(ui, value, 0));
    EXPECT_EQ(value.m_intValue, 5);
    EXPECT_FALSE(context().readObject(uf, value, 0));
    EXPECT_EQ(m_run.error(), "Read of an inactive union member");

    // The message names the group of the type and not the declared one: long and char are reported
    // as int, and float is reported as double.
    const std::pair<const char*, const char*> uninitialised[] = {
        {"n", "Read of an uninitialized int"},  {"l", "Read of an uninitialized int"},
        {"c", "Read of an uninitialized int"},  {"f", "Read of an uninitialized double"},
        {"d", "Read of an uninitialized double"},
    };
    for (const auto& row : uninitialised) {
        resetError();
        EXPECT_FALSE(context().readObject(unit.variable(row.first), value, 0)) << row.first;
        EXPECT_EQ(m_run.error(), row.second) << row.first;
    }
}

TEST_F(RuntimePointersTest, UnionPathIsCheckedThroughNestedMembers)
{
    ScriptUnit unit("struct P { int x; int y; }; union U { struct P p; int v[2]; }; struct W { union U u; };"
                    "struct W w;",
                    context());
    // Children are followed by position: w.u is child 0 of w, p is child 0 of the union and v is
    // child 1. px is thus w.u.p.x and v1 is w.u.v[1].
    RuntimeVariable& u = unit.variable("w").m_children.getData()[0];
    RuntimeVariable& px = u.m_children.getData()[0].m_children.getData()[0];
    RuntimeVariable& v1 = u.m_children.getData()[1].m_children.getData()[1];
    RuntimeValue value;
    // Writing one element makes the whole member v active in the union, although the assignment is
    // to an int two levels below it.
    ASSERT_TRUE(context().assignObject(v1, RuntimeValue(9), nullptr));
    ASSERT_TRUE(context().readObject(v1, value, 0));
    EXPECT_EQ(value.m_intValue, 9);
    // The member x is an ordinary struct member; the refusal comes from p, the object around it,
    // which is not active in the union. A check of the direct parent alone would miss this.
    EXPECT_FALSE(context().readObject(px, value, 0));
    EXPECT_EQ(m_run.error(), "Read of an inactive union member");
}

TEST_F(RuntimePointersTest, OffsetsMoveWithinTheObjectUpToOnePastItsEnd)
{
    ScriptUnit unit("int a[3]; int x;", context());
    RuntimeVariable& a = unit.variable("a");
    RuntimeVariable& x = unit.variable("x");
    const RuntimeValue start = elementOf(a, 0);
    const RuntimeValue end = elementOf(a, 3);
    const RuntimeValue one = makeInteger(1, VEK_ANSI_C_BUILTIN_TYPE_INT);
    const RuntimeValue three = makeInteger(3, VEK_ANSI_C_BUILTIN_TYPE_INT);
    const RuntimeValue four = makeInteger(4, VEK_ANSI_C_BUILTIN_TYPE_INT);
    // Minus one as a long, with all bits set. Adding it has to move the pointer back by one and
    // must not be read as a huge offset.
    const RuntimeValue minusOne = makeInteger(static_cast<uint64_t>(-1), VEK_ANSI_C_BUILTIN_TYPE_LONG);
    const RuntimeValue threeUnsigned = makeInteger(3, VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_LONG);
    const RuntimeValue toX = pointerTo(x);
    // Holds &x + 1, which is valid because a single object counts as an array of one.
    RuntimeValue plusOne;
    ASSERT_EQ(apply("+", toX, one, plusOne), "");

    // m_index is compared only when m_error is empty.
    struct Row {
        const char* m_operator;
        const RuntimeValue* m_left;
        const RuntimeValue* m_right;
        const char* m_error;
        uint64_t m_index;
    };
    // With end at index 3, adding -1 gives 2, while subtracting -1 would give 4 and is out of
    // bounds. The integer may stand on the left for "+" but not for "-", and "*" with an integer
    // gets the same message about compatible operands.
    const Row rows[] = {
        {"+", &start, &three, "", 3},      {"+", &three, &start, "", 3},          {"+", &start, &threeUnsigned, "", 3},
        {"-", &end, &three, "", 0},        {"+", &end, &minusOne, "", 2},         {"-", &end, &minusOne, kBounds, 0},
        {"+", &start, &four, kBounds, 0},  {"-", &start, &one, kBounds, 0},       {"+", &start, &minusOne, kBounds, 0},
        {"-", &three, &start, kCompatible, 0}, {"*", &start, &three, kCompatible, 0},
        {"+", &toX, &one, "", 1},          {"-", &plusOne, &one, "", 0},          {"+", &plusOne, &one, kBounds, 0},
    };
    for (const Row& row : rows) {
        RuntimeValue result;
        const std::string error = apply(row.m_operator, *row.m_left, *row.m_right, result);
        EXPECT_EQ(error, row.m_error) << row.m_operator << " -> " << row.m_index;
        if (error.empty()) {
            EXPECT_TRUE(result.m_isPointer);
            EXPECT_EQ(result.m_pointer.m_index, row.m_index) << row.m_operator;
            // The result keeps the id of whichever operand was the pointer, so moving a pointer
            // cannot change the object it refers to.
            EXPECT_EQ(result.m_pointer.m_objectId, row.m_left->m_isPointer ? row.m_left->m_pointer.m_objectId
                                                                           : row.m_right->m_pointer.m_objectId);
        }
    }
    // Indirection through x + 1 fails; the pointer itself was valid.
    resetError();
    EXPECT_EQ(context().resolvePointer(plusOne.m_pointer, 1), nullptr);
    EXPECT_EQ(m_run.error(), kBounds);
}

TEST_F(RuntimePointersTest, OffsetsThatCannotBeIndicesAreRefusedBeforeTheLookUp)
{
    // The pointer names no live object: each refusal below comes before the
    // object is looked up.
    RuntimePointer dangling;
    // No object has id 42. If an offset were let through to the look-up, the error would be
    // kLifetime, so kBounds shows which check came first.
    dangling.m_objectId = 42;
    dangling.m_isElementPointer = 1;
    const RuntimeValue pointer(dangling);
    // As unsigned types the bits are 2^63 and 2^64 - 1, both beyond the signed 64-bit range. As
    // long and ptrdiff_t the same 2^63 pattern is the lowest value, whose negation does not fit
    // either, so "-" has to refuse it as well as "+".
    const RuntimeValue offsets[] = {
        makeInteger(uint64_t{1} << 63, VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_LONG),
        makeInteger(~uint64_t{0}, VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_LONG_LONG),
        makeInteger(uint64_t{1} << 63, VEK_ANSI_C_BUILTIN_TYPE_LONG),
        makeInteger(uint64_t{1} << 63, VEK_ANSI_C_BUILTIN_TYPE_PTRDIFF_T),
    };
    for (const RuntimeValue& offset : offsets) {
        for (const char* op : {"+", "-"}) {
            RuntimeValue result;
            EXPECT_EQ(apply(op, pointer, offset, result), kBounds) << op;
        }
    }
    // An ordinary offset reaches the look-up.
    RuntimeValue result;
    EXPECT_EQ(apply("+", pointer, makeInteger(1, VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_INT), result), kLifetime);
    // So does one of the largest unsigned int values, which is positive.
    EXPECT_EQ(apply("-", pointer, makeInteger(0xFFFFFFFFu, VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_INT), result), kLifetime);
}

TEST_F(RuntimePointersTest, ComparisonsAndDifferencesFollowTheDesignatedObjects)
{
    ScriptUnit unit("int a[3]; int b[3]; int m[2][2]; int x;", context());
    RuntimeVariable& a = unit.variable("a");
    RuntimeVariable& m = unit.variable("m");
    const RuntimeValue a0 = elementOf(a, 0);
    const RuntimeValue a2 = elementOf(a, 2);
    const RuntimeValue a3 = elementOf(a, 3);
    const RuntimeValue b0 = elementOf(unit.variable("b"), 0);
    // The pointer to the whole array and a0 designate the same place, so "==" holds between them.
    // They are still not ordered against each other: "<" is refused.
    const RuntimeValue wholeA = pointerTo(a);
    const RuntimeValue wholeM = pointerTo(m);
    const RuntimeValue m00 = pointerTo(m.m_children.getData()[0].m_children.getData()[0]);
    const RuntimeValue m01 = pointerTo(m.m_children.getData()[0].m_children.getData()[1]);
    const RuntimeValue m1 = elementOf(m, 1);
    // Index 2 of the first row, one past its end. In flat memory that would be the address of
    // m[1], but the row comparing the two expects them to be unequal.
    const RuntimeValue m02 = [&] {
        RuntimeValue value = m01;
        value.m_pointer.m_index = 2;
        return value;
    }();
    const RuntimeValue x = pointerTo(unit.variable("x"));
    const RuntimeValue null = RuntimeValue(RuntimePointer());
    // An integer zero acts as a null pointer constant in "==" and "!=", whether it is an int or a
    // long. The value 1 is refused as incompatible.
    const RuntimeValue zero = makeInteger(0, VEK_ANSI_C_BUILTIN_TYPE_INT);
    const RuntimeValue zeroLong = makeInteger(0, VEK_ANSI_C_BUILTIN_TYPE_LONG);
    const RuntimeValue one = makeInteger(1, VEK_ANSI_C_BUILTIN_TYPE_INT);

    struct Row {
        const char* m_operator;
        const RuntimeValue* m_left;
        const RuntimeValue* m_right;
        const char* m_error;
        int32_t m_truth;
    };
    // Equality may be asked about pointers into different objects and then gives 0. Ordering and
    // subtraction need one common object, so two null pointers compare equal but are refused for
    // "<" and "-".
    const Row rows[] = {
        {"<", &a0, &a2, "", 1},           {">=", &a0, &a2, "", 0},         {"<=", &a3, &a3, "", 1},
        {">", &a3, &a2, "", 1},           {"==", &a2, &a2, "", 1},         {"!=", &a2, &a3, "", 1},
        {"==", &a0, &b0, "", 0},          {"!=", &a0, &b0, "", 1},         {"<", &a0, &b0, kSameObject, 0},
        {"-", &a0, &b0, kSameObject, 0},  {"==", &wholeA, &a0, "", 1},     {"==", &a0, &wholeA, "", 1},
        {"==", &wholeM, &m00, "", 1},     {"==", &wholeM, &m01, "", 0},    {"<", &wholeA, &a0, kSameObject, 0},
        {"==", &m02, &m1, "", 0},         {"==", &a3, &x, "", 0},          {"==", &x, &zero, "", 0},
        {"!=", &zeroLong, &x, "", 1},     {"==", &null, &zero, "", 1},     {"==", &null, &null, "", 1},
        {"!=", &null, &a0, "", 1},        {"<", &null, &null, kSameObject, 0},
        {"-", &null, &null, kSameObject, 0}, {"<", &x, &zero, kCompatible, 0}, {"==", &x, &one, kCompatible, 0},
        {"-", &zero, &x, kCompatible, 0},
    };
    for (const Row& row : rows) {
        RuntimeValue result;
        const std::string error = apply(row.m_operator, *row.m_left, *row.m_right, result);
        // The row's index in the table, found by pointer subtraction, to name the failing row in
        // messages.
        const size_t line = static_cast<size_t>(&row - rows);
        EXPECT_EQ(error, row.m_error) << "row " << line;
        if (error.empty()) {
            // As in C, a comparison of pointers yields an int that is 0 or 1.
            EXPECT_EQ(result.m_kind, RUNTIME_C_VALUE_INT) << "row " << line;
            EXPECT_EQ(result.m_builtinType, VEK_ANSI_C_BUILTIN_TYPE_INT) << "row " << line;
            EXPECT_EQ(result.m_intValue, row.m_truth) << "row " << line;
        }
    }

    RuntimeValue difference;
    ASSERT_EQ(apply("-", a3, a0, difference), "");
    // The difference counts elements and not bytes: 3 - 0 is 3, and the reverse order gives -3.
    // Its C type is ptrdiff_t, carried in the long field.
    EXPECT_EQ(difference.m_kind, RUNTIME_C_VALUE_LONG);
    EXPECT_EQ(difference.m_builtinType, VEK_ANSI_C_BUILTIN_TYPE_PTRDIFF_T);
    EXPECT_EQ(difference.m_longValue, 3);
    ASSERT_EQ(apply("-", a0, a3, difference), "");
    EXPECT_EQ(difference.m_longValue, -3);

    RuntimeValue result;
    // With two pointers the refusal names the operator. This differs from a pointer and an integer
    // under "*", which gives kCompatible.
    EXPECT_EQ(apply("*", a0, a2, result), "Unsupported pointer operator '*'");
    EXPECT_EQ(apply("+", a0, a2, result), "Unsupported pointer operator '+'");
    // Both sides are checked before anything is compared.
    RuntimeValue dangling = a0;
    // An id that was not handed out. Its index and type are still those of a0, so the failed
    // look-up alone decides the result.
    dangling.m_pointer.m_objectId = 99;
    EXPECT_EQ(apply("==", a0, dangling, result), kLifetime);
}

TEST_F(RuntimePointersTest, BinaryOperatorsHandPointerOperandsOver)
{
    ScriptUnit unit("int a[3];", context());
    const RuntimeValue a0 = elementOf(unit.variable("a"), 0);
    RuntimeValue result;
    // The general binary operator has to notice a pointer on either side; here it is on the right.
    // 2 + a moves to index 2.
    ASSERT_TRUE(context().applyBinaryOperator(String("+"), makeInteger(2, VEK_ANSI_C_BUILTIN_TYPE_INT), a0, result));
    EXPECT_TRUE(result.m_isPointer);
    EXPECT_EQ(result.m_pointer.m_index, 2u);
    // Index 5 is past the end of three elements. The bounds error shows that the pointer rules
    // were applied and their diagnostic was kept.
    EXPECT_FALSE(context().applyBinaryOperator(String("+"), a0, makeInteger(5, VEK_ANSI_C_BUILTIN_TYPE_INT), result));
    EXPECT_EQ(m_run.error(), kBounds);
}

// Whole scripts: main's value, or the diagnostic after its position.
struct ScriptOutcome {
    const char* m_source;
    // Compared only when the script is expected to succeed and does so; rows with an error put 0
    // here.
    int32_t m_value;
    const char* m_error;
};

// Parses and runs one script with an executor of its own, so no state passes from row to row.
// Gives the diagnostic without its position, or "" on success, and puts main's value in p_value.
std::string runScript(const char* p_source, int32_t& p_value)
{
    AnsiCParse parse(p_source);
    EXPECT_TRUE(parse.run());
    for (const std::string& text : parse.diagnosticTexts()) {
        // A parse diagnostic fails the test but does not stop the helper, which still runs the
        // script.
        ADD_FAILURE() << text << " in " << p_source;
    }
    Owned<RuntimeASTExecutor> executor(new RuntimeASTExecutor());
    executor->setTranslationUnit(parse.unit());
    const bool succeeded = executor->execute();
    p_value = 0;
    executor->getReturnValue(&p_value);
    const String* message = executor->getErrorMessage();
    std::string text(message->getData(), message->getLength());
    // The executor must leave a message exactly when it fails.
    EXPECT_EQ(succeeded, text.empty()) << p_source;
    const size_t separator = text.find(": ");
    // Cuts after the first colon that is followed by a space. A message such as "1:65: Read of an
    // uninitialized int" keeps the part after the position, because the colon between line and
    // column has no space. A text without the separator is returned whole.
    return separator == std::string::npos ? text : text.substr(separator + 2);
}

class RuntimePointerScriptsTest : public RuntimeContextFixture {
protected:
    void expectOutcomes(const ScriptOutcome* p_rows, size_t p_count)
    {
        for (size_t i = 0; i < p_count; ++i) {
            int32_t value = 0;
            const std::string error = runScript(p_rows[i].m_source, value);
            EXPECT_EQ(error, p_rows[i].m_error) << p_rows[i].m_source;
            // After a failure there is no result to compare; the error text has already been
            // checked.
            if (error.empty()) {
                EXPECT_EQ(value, p_rows[i].m_value) << p_rows[i].m_source;
            }
        }
    }
};

TEST_F(RuntimePointerScriptsTest, PointerChecksStopTheScript)
{
    // In the rows that succeed, a[2] + 2[a] * 10 is 6 + 60 = 66, and the three true comparisons
    // add up to 3. b.u - 8 gives -1 because the bit-field is promoted to int before the
    // subtraction. y takes the global x, as the local one is declared later, so 1 * 10 + 5 is 15.
    // The call through fp gives 7, and the equality adds 1 for 8.
    const ScriptOutcome rows[] = {
        {"int main(void) { int *p = 0; return *p; }", 0, "Null pointer has no object"},
        {"int main(void) { int *p; { int x = 1; p = &x; } return *p; }", 0, kLifetime},
        {"int main(void) { int *p; { int x = 1; p = &x; } p = p + 0; return 0; }", 0, kLifetime},
        {"int main(void) { int a[3]; int *e = a + 3; return e - a; }", 3, ""},
        {"int main(void) { int a[3]; return *(a + 3); }", 0, kBounds},
        {"int main(void) { int a[3]; a[3] = 1; return 0; }", 0, kBounds},
        {"int main(void) { int a[3]; int *p = a + 4; return 0; }", 0, kBounds},
        {"int main(void) { int a[3]; int *p = a - 1; return 0; }", 0, kBounds},
        {"int main(void) { int a[3] = {4, 5, 6}; return a[2] + 2[a] * 10; }", 66, ""},
        {"int main(void) { int x = 1; int *p = &x + 1; return p - &x; }", 1, ""},
        {"int main(void) { int x = 1; int *p = &x + 1; return *p; }", 0, kBounds},
        {"int main(void) { int x = 1; int *p = &x + 2; return 0; }", 0, kBounds},
        {"int main(void) { int a[4]; return &a[3] - &a[0]; }", 3, ""},
        {"int main(void) { int a[2]; int b[2]; return &a[0] == &b[0]; }", 0, ""},
        {"int main(void) { int a[2]; int b[2]; return &a[0] < &b[0]; }", 0, kSameObject},
        {"int main(void) { int m[2][2]; return (void *)&m == (void *)&m[0][0]; }", 1, ""},
        {"int main(void) { int a[3]; int *p = a; return (p + 2 == 2 + p) + (p != 0) + ((int *)0 == 0); }", 3, ""},
        {"int main(void) { int a[3]; unsigned long big = 9223372036854775808UL; int *p = a + big; return 0; }", 0,
         kBounds},
        {"int main(void) { const int c = 1; int *p = (int *)&c; *p = 2; return 0; }", 0,
         "Cannot write to const storage"},
        {"struct S { int a; int b; }; int main(void) { const struct S s = {1, 2}; struct S *p = (struct S *)&s;"
         " p->b = 3; return 0; }",
         0, "Cannot write to const storage"},
        {"union U { int i; float f; }; int main(void) { union U u; u.i = 1; return u.i + (int)u.f; }", 0,
         "Read of an inactive union member"},
        {"union U { int i; float f; }; int main(void) { union U u; u.i = 4; return u.i; }", 4, ""},
        {"int main(void) { long l; return (int)l; }", 0, "Read of an uninitialized int"},
        {"int main(void) { char c; return c; }", 0, "Read of an uninitialized int"},
        {"int main(void) { float f; return (int)f; }", 0, "Read of an uninitialized double"},
        {"struct B { unsigned u : 3; }; int main(void) { struct B b; b.u = 7; return b.u - 8; }", -1, ""},
        {"struct S { int a; }; int main(void) { struct S s; struct S *p = &s; p->a = 5; return (*p).a + s.a; }", 10,
         ""},
        {"int x = 1; int main(void) { int y = x; int x = 5; return y * 10 + x; }", 15, ""},
        {"int f(void) { return 7; } int main(void) { int f = 1; { int f(void); return f(); } }", 7, ""},
        {"int seven(void) { return 7; } int main(void) { int (*fp)(void) = seven; return fp() + (fp == seven); }", 8,
         ""},
    };
    // The count is taken from the array itself, so a new row is run without any other change.
    expectOutcomes(rows, sizeof(rows) / sizeof(rows[0]));
}

}  // namespace test_runtime_pointers
