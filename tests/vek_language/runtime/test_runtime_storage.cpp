// The storage records of the C script runtime: the shape of a cell from its
// type, resets and union activation over object trees built by hand, copies,
// snapshots and their restore, value kinds of numbers, and scalar reads with
// their refusals of uninitialised cells.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>

#include "vek_common/containers/vek_hash.h"
#include "vek_common/text/vek_string.h"
#include "vek_language/ansi_c/vek_ansi_c_integer_constants.h"
#include "vek_language/runtime/vek_runtime_context.h"
#include "vek_language/runtime/vek_test_runtime.h"

namespace test_runtime_storage {

using namespace vek;
using namespace vek_test;

// gtest builds a new fixture for every test, so m_run, with its step budget and its error text,
// carries nothing from one test to the next.
class RuntimeStorageTest : public RuntimeContextFixture {};

// A scalar shaped as Part of an object is: type copied, cell summary taken.
void shapeScalar(RuntimeVariable& p_object, const RuntimeType& p_type)
{
    // The type is stored twice: whole in m_type and as a summary in the cell. Scalar reads are
    // handed only the cell, so a type changed without a new setType call would still read under
    // the old one.
    p_object.m_type = p_type;
    p_object.m_cell.setType(p_type);
    p_object.m_isConst = p_type.m_isConst;
}

// A struct or union of p_count int members, linked to their parent.
void shapeAggregate(RuntimeVariable& p_object, size_t p_count, bool_t p_isUnion, uint64_t p_aggregateId)
{
    // The type stays of the default basic int kind; only the aggregate id sets it apart, and
    // setType carries that id into the cell.
    RuntimeType type;
    type.m_aggregateId = p_aggregateId;
    p_object.m_type = type;
    p_object.m_cell.setType(type);
    p_object.m_isUnion = p_isUnion;
    // The children must exist before anything links to them, since a later resize may move their
    // buffer. A failed ASSERT here leaves only this helper, not the test that called it. With
    // p_count 0 the loop below does nothing, which gives the memberless union used by the reset
    // test.
    ASSERT_TRUE(p_object.m_children.resize(p_count));
    for (size_t i = 0; i < p_count; ++i) {
        RuntimeVariable& child = p_object.m_children.m_data[i];
        shapeScalar(child, basicType(VEK_ANSI_C_BUILTIN_TYPE_INT));
        // The link is a raw address, so p_object must stay where it is for as long as its members
        // are used. The index is what a union compares with its m_activeMember. The parent of
        // p_object itself is not set here; a nested aggregate gets its link from whoever shapes
        // the outer one.
        child.m_parent = &p_object;
        child.m_indexInParent = i;
    }
}

// Unchecked access into the parent's buffer: p_index must be below the child count, and the
// reference dies when the children are resized or replaced.
RuntimeVariable& child(RuntimeVariable& p_object, size_t p_index) { return p_object.m_children.m_data[p_index]; }

// Stores a value straight into the cell, without activating any union member on the way. Tests
// therefore use it both for a proper write, after activateUnionPath, and to plant a value in a
// member that is inactive.
void writeInt(RuntimeVariable& p_object, int32_t p_value)
{
    // An int cell is read from m_intValue and the other integer types from m_integerBits, so both
    // are kept in step: -1 gives bits 0xFFFFFFFF, not a 64-bit sign extension.
    p_object.m_cell.m_intValue = p_value;
    p_object.m_cell.m_integerBits = static_cast<uint32_t>(p_value);
    p_object.m_cell.m_isInitialised = 1;
}

// struct { int a; union { int x; struct { int p; int q; } s; int z; } u; int b; }
// with the inner struct as union member 1.
struct NestedTree {
    RuntimeVariable m_root;

    NestedTree()
    {
        // The order is outside in: the union record exists only once the root has its children,
        // and the inner struct only once the union has its own. Shaping an outer level again would
        // leave the inner ones to be rebuilt.
        shapeAggregate(m_root, 3, 0, 1);
        shapeAggregate(unionMember(), 3, 1, 2);
        unionMember().m_parent = &m_root;
        unionMember().m_indexInParent = 1;
        shapeAggregate(innerStruct(), 2, 0, 3);
        innerStruct().m_parent = &unionMember();
        innerStruct().m_indexInParent = 1;
    }
    // A copied tree would hold records whose m_parent still points into the source, because
    // copying a RuntimeVariable keeps its links. Activation in the copy would then walk up into
    // the wrong tree.
    NestedTree(const NestedTree&) = delete;
    NestedTree& operator=(const NestedTree&) = delete;

    // Looked up anew on each call instead of being stored, so that the accessors already work
    // inside the constructor as soon as the level above is shaped.
    RuntimeVariable& unionMember() { return child(m_root, 1); }
    RuntimeVariable& innerStruct() { return child(unionMember(), 1); }
};

TEST_F(RuntimeStorageTest, DefaultRecordsAndValueConstructors)
{
    RuntimeVariable object;
    EXPECT_EQ(object.m_type.m_kind, RUNTIME_TYPE_KIND_BASIC);
    EXPECT_EQ(object.m_type.m_builtinType, VEK_ANSI_C_BUILTIN_TYPE_INT);
    EXPECT_EQ(object.m_cell.m_builtinType, VEK_ANSI_C_BUILTIN_TYPE_INT);
    EXPECT_FALSE(object.m_cell.m_isInitialised);
    EXPECT_EQ(object.m_children.getSize(), 0u);
    EXPECT_EQ(object.m_parent, nullptr);
    EXPECT_EQ(object.m_addressId, 0u);
    EXPECT_EQ(object.m_activeMember, -1);
    EXPECT_FALSE(object.m_isConst || object.m_isArray || object.m_isUnion);

    // 77 is a marker: a refused read must leave the output as it was, so the number has to be
    // there still after the failure.
    RuntimeValue untouched(77);
    EXPECT_FALSE(m_run.m_context.readScalar(object.m_cell, untouched));
    EXPECT_EQ(m_run.error(), "Read of an uninitialized int");
    EXPECT_EQ(untouched.m_intValue, 77);

    RuntimeValue zero;
    EXPECT_EQ(zero.m_kind, RUNTIME_C_VALUE_INT);
    EXPECT_EQ(zero.m_intValue, 0);
    // Code 0 means that no exact type is recorded; toInteger then takes the type from the kind,
    // which is int for this one.
    EXPECT_EQ(zero.m_builtinType, 0u);
    EXPECT_FALSE(zero.m_isPointer);
    EXPECT_EQ(zero.m_string.getLength(), 0u);

    RuntimeValue number(-5);
    EXPECT_EQ(number.m_kind, RUNTIME_C_VALUE_INT);
    EXPECT_EQ(number.m_intValue, -5);
    EXPECT_EQ(number.m_builtinType, 0u);

    RuntimePointer pointer;
    pointer.m_objectId = 4;
    pointer.m_index = 2;
    pointer.m_isElementPointer = 1;
    // A pointer value has the kind NONE, so code that looks at m_kind alone can't tell it from an
    // empty value; m_isPointer is what marks it.
    RuntimeValue pointerValue(pointer);
    EXPECT_EQ(pointerValue.m_kind, RUNTIME_C_VALUE_NONE);
    EXPECT_TRUE(pointerValue.m_isPointer);
    EXPECT_EQ(pointerValue.m_pointer.m_objectId, 4u);
    EXPECT_EQ(pointerValue.m_pointer.m_index, 2u);
    EXPECT_TRUE(pointerValue.m_pointer.m_isElementPointer);
    EXPECT_EQ(pointerValue.m_intValue, 0);

    // A move takes the shared parts and copies the string.
    RuntimeValue source(pointer);
    source.m_pointer.m_pointeeType = std::make_shared<RuntimeType>();
    source.m_aggregate = std::make_shared<RuntimeSnapshot>();
    source.m_string = String("text");
    // A second owner keeps the snapshot's address at hand, so the check after the move can tell
    // that the target holds the same object and not a new one.
    const std::shared_ptr<RuntimeSnapshot> aggregate = source.m_aggregate;
    RuntimeValue target;
    target = std::move(source);
    EXPECT_EQ(target.m_aggregate, aggregate);
    EXPECT_NE(target.m_pointer.m_pointeeType, nullptr);
    EXPECT_EQ(target.m_pointer.m_objectId, 4u);
    EXPECT_TRUE(target.m_isPointer);
    EXPECT_EQ(target.m_kind, RUNTIME_C_VALUE_NONE);
    // A moved-from shared_ptr is null, which shows that ownership went over without a copy. The
    // string below is still readable in the source because it was copied.
    EXPECT_EQ(source.m_aggregate, nullptr);
    EXPECT_EQ(source.m_pointer.m_pointeeType, nullptr);
    EXPECT_EQ(std::string(target.m_string.getData()), "text");
    EXPECT_EQ(std::string(source.m_string.getData()), "text");
}

TEST_F(RuntimeStorageTest, SetTypeTakesTheSummaryOfPointersFunctionPointersAndBitFields)
{
    // The const sits on the pointee, not on the pointer. The cell's pointer must take its
    // m_isConst from there, so that this is a pointer to const int.
    RuntimeType constInt = basicType(VEK_ANSI_C_BUILTIN_TYPE_INT);
    constInt.m_isConst = 1;
    RuntimeType dataPointer = pointerTo(constInt);
    RuntimeScalarCell cell;
    cell.setType(dataPointer);
    EXPECT_TRUE(cell.m_isPointer);
    // Comparing the shared pointers checks identity: the cell shares the element type of the
    // declaration and does not build an equal one.
    EXPECT_EQ(cell.m_declaredPointeeType, dataPointer.m_elementType);
    EXPECT_EQ(cell.m_pointer.m_pointeeType, dataPointer.m_elementType);
    EXPECT_TRUE(cell.m_pointer.m_isConst);
    EXPECT_EQ(cell.m_declaredSignature, nullptr);
    // A pointer cell keeps int as its builtin code, so m_isPointer has to be asked before the code
    // is used to pick a number type.
    EXPECT_EQ(cell.m_builtinType, VEK_ANSI_C_BUILTIN_TYPE_INT);

    RuntimeType function;
    function.m_kind = RUNTIME_TYPE_KIND_FUNCTION;
    function.m_signature = std::make_shared<RuntimeFunctionSignature>();
    RuntimeScalarCell functionCell;
    functionCell.setType(pointerTo(function));
    // A pointer to a function doesn't count as a data pointer: its cell is known by a non-null
    // m_declaredSignature, and m_isPointer and the declared pointee stay unset.
    EXPECT_FALSE(functionCell.m_isPointer);
    EXPECT_EQ(functionCell.m_declaredSignature, function.m_signature);
    EXPECT_EQ(functionCell.m_declaredPointeeType, nullptr);

    RuntimeType bitField = basicType(VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_INT);
    bitField.m_isUnsignedBitField = 1;
    RuntimeScalarCell bitFieldCell;
    bitFieldCell.setType(bitField);
    EXPECT_TRUE(bitFieldCell.m_isUnsignedBitField);
    EXPECT_EQ(bitFieldCell.m_builtinType, VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_INT);
    EXPECT_FALSE(bitFieldCell.m_isPointer);

    RuntimeType aggregate;
    aggregate.m_aggregateId = 9;
    RuntimeScalarCell aggregateCell;
    aggregateCell.setType(aggregate);
    EXPECT_EQ(aggregateCell.m_aggregateId, 9u);
}

TEST_F(RuntimeStorageTest, ResetInitialisesStructMembersAndOnlyTheFirstUnionMember)
{
    RuntimeVariable root;
    shapeAggregate(root, 3, 0, 1);
    shapeAggregate(child(root, 1), 3, 1, 2);
    child(root, 1).m_parent = &root;
    child(root, 1).m_indexInParent = 1;
    RuntimeVariable& unionObject = child(root, 1);
    // Leftovers in the last union member, one in the integer fields and one in the floating field,
    // show that reset clears members which it doesn't make active.
    writeInt(child(unionObject, 2), 42);
    child(unionObject, 2).m_cell.m_floatingValue = 2.5L;

    // The argument 1 asks for zeroed, initialised storage, as opposed to 0, which leaves the
    // records uninitialised. For a union only member 0 becomes initialised; the others are cleared
    // but stay unreadable.
    root.resetStorage(1);
    EXPECT_TRUE(child(root, 0).m_cell.m_isInitialised);
    EXPECT_TRUE(child(root, 2).m_cell.m_isInitialised);
    // The root is a struct, so it has no active member whatever the reset mode; -1 stands for
    // none.
    EXPECT_EQ(root.m_activeMember, -1);
    EXPECT_EQ(unionObject.m_activeMember, 0);
    EXPECT_TRUE(unionObject.m_cell.m_isInitialised);
    EXPECT_TRUE(child(unionObject, 0).m_cell.m_isInitialised);
    EXPECT_FALSE(child(unionObject, 1).m_cell.m_isInitialised);
    EXPECT_FALSE(child(unionObject, 2).m_cell.m_isInitialised);
    EXPECT_EQ(child(unionObject, 2).m_cell.m_intValue, 0);
    EXPECT_EQ(child(unionObject, 2).m_cell.m_integerBits, 0u);
    EXPECT_EQ(child(unionObject, 2).m_cell.m_floatingValue, 0.0L);

    // The same tree is reset the other way: the union loses the active member it had, and cells
    // that were initialised become unreadable again.
    root.resetStorage(0);
    EXPECT_EQ(unionObject.m_activeMember, -1);
    EXPECT_FALSE(child(root, 0).m_cell.m_isInitialised);
    EXPECT_FALSE(child(unionObject, 0).m_cell.m_isInitialised);

    // A union without members has no active member even when zeroed.
    RuntimeVariable empty;
    shapeAggregate(empty, 0, 1, 4);
    empty.resetStorage(1);
    EXPECT_EQ(empty.m_activeMember, -1);
}

TEST_F(RuntimeStorageTest, ResetGivesAPointerCellANullPointerOfItsDeclaredPointee)
{
    RuntimeType constChar = basicType(VEK_ANSI_C_BUILTIN_TYPE_CHAR);
    constChar.m_isConst = 1;
    RuntimeVariable object;
    shapeScalar(object, pointerTo(constChar));
    // Each field of the pointer gets a value that differs from the expected one, including a const
    // flag and a pointee type that contradict the declaration. The checks below can then pass only
    // if reset rebuilds the pointer from the declared pointee.
    object.m_cell.m_pointer.m_objectId = 12;
    object.m_cell.m_pointer.m_index = 3;
    object.m_cell.m_pointer.m_isElementPointer = 1;
    object.m_cell.m_pointer.m_isConst = 0;
    object.m_cell.m_pointer.m_pointeeType = std::make_shared<RuntimeType>();

    object.resetStorage(1);
    const RuntimePointer& pointer = object.m_cell.m_pointer;
    // Object id 0 is the null pointer. The cell counts as initialised all the same, so the read
    // below succeeds and gives a null pointer that still knows its pointee type.
    EXPECT_EQ(pointer.m_objectId, 0u);
    EXPECT_EQ(pointer.m_index, 0u);
    EXPECT_FALSE(pointer.m_isElementPointer);
    EXPECT_TRUE(pointer.m_isConst);
    EXPECT_EQ(pointer.m_pointeeType, object.m_cell.m_declaredPointeeType);
    EXPECT_TRUE(object.m_cell.m_isPointer);

    RuntimeValue value;
    ASSERT_TRUE(m_run.m_context.readScalar(object.m_cell, value));
    EXPECT_TRUE(value.m_isPointer);
    EXPECT_EQ(value.m_kind, RUNTIME_C_VALUE_NONE);
    EXPECT_EQ(value.m_pointer.m_objectId, 0u);
    EXPECT_EQ(value.m_pointer.m_pointeeType, object.m_cell.m_declaredPointeeType);

    // A function pointer cell loses its function and keeps its declared signature.
    RuntimeType function;
    function.m_kind = RUNTIME_TYPE_KIND_FUNCTION;
    function.m_signature = std::make_shared<RuntimeFunctionSignature>();
    RuntimeVariable functionPointer;
    shapeScalar(functionPointer, pointerTo(function));
    const String name("f");
    // The cell borrows the address of the name and does not own it, so the String must outlive any
    // use of the cell.
    functionPointer.m_cell.m_functionName = &name;
    functionPointer.m_cell.m_functionSignature = function.m_signature;
    functionPointer.resetStorage(1);
    EXPECT_EQ(functionPointer.m_cell.m_functionName, nullptr);
    EXPECT_EQ(functionPointer.m_cell.m_functionSignature, nullptr);
    // The declared signature belongs to the type and survives, while the signature of the function
    // last stored goes with its name. The cell is thus still recognisable as a function pointer.
    EXPECT_EQ(functionPointer.m_cell.m_declaredSignature, function.m_signature);
}

TEST_F(RuntimeStorageTest, WritingAnInactiveUnionMemberActivatesAndResetsIt)
{
    RuntimeVariable unionObject;
    shapeAggregate(unionObject, 3, 1, 2);
    // After this reset member 0 is active. The two writes below bypass activation, so member 1
    // holds 9 while it is inactive, a state in which its value must not survive activation.
    unionObject.resetStorage(1);
    writeInt(child(unionObject, 0), 5);
    writeInt(child(unionObject, 1), 9);

    // Member 0 is active already: its value stays.
    child(unionObject, 0).activateUnionPath();
    EXPECT_EQ(unionObject.m_activeMember, 0);
    EXPECT_TRUE(child(unionObject, 0).m_cell.m_isInitialised);
    EXPECT_EQ(child(unionObject, 0).m_cell.m_intValue, 5);

    // The active index goes from 0 to 1, and the member that becomes active is reset to
    // uninitialised, so the 9 planted above is gone. A write has to follow the activation; done
    // before, it would be wiped.
    child(unionObject, 1).activateUnionPath();
    EXPECT_EQ(unionObject.m_activeMember, 1);
    EXPECT_FALSE(child(unionObject, 1).m_cell.m_isInitialised);
    EXPECT_EQ(child(unionObject, 1).m_cell.m_intValue, 0);
    // The old member keeps its record.
    EXPECT_TRUE(child(unionObject, 0).m_cell.m_isInitialised);
    EXPECT_EQ(child(unionObject, 0).m_cell.m_intValue, 5);

    // A complete object activates nothing.
    unionObject.activateUnionPath();
    // The union has no parent, so there is no path to walk; its own active member is left alone.
    EXPECT_EQ(unionObject.m_activeMember, 1);
}

TEST_F(RuntimeStorageTest, WritingIntoAStructThatIsAUnionMemberActivatesTheStruct)
{
    NestedTree tree;
    tree.m_root.resetStorage(1);
    EXPECT_EQ(tree.unionMember().m_activeMember, 0);
    // Planted in s.p while s is inactive. It has to vanish when the struct becomes active, even
    // though the activation starts from the sibling s.q.
    writeInt(child(tree.innerStruct(), 0), 3);

    // The walk goes from q up to s and on to the union, where s has index 1 but member 0 is
    // active. The whole struct s is reset, not just the q that is about to be written.
    child(tree.innerStruct(), 1).activateUnionPath();
    EXPECT_EQ(tree.unionMember().m_activeMember, 1);
    EXPECT_FALSE(child(tree.innerStruct(), 0).m_cell.m_isInitialised);
    EXPECT_FALSE(child(tree.innerStruct(), 1).m_cell.m_isInitialised);
    EXPECT_TRUE(child(tree.unionMember(), 0).m_cell.m_isInitialised);
    EXPECT_TRUE(child(tree.m_root, 0).m_cell.m_isInitialised);

    // A second write in the same struct keeps what the first one wrote.
    writeInt(child(tree.innerStruct(), 1), 8);
    child(tree.innerStruct(), 0).activateUnionPath();
    EXPECT_EQ(child(tree.innerStruct(), 1).m_cell.m_intValue, 8);
    EXPECT_TRUE(child(tree.innerStruct(), 1).m_cell.m_isInitialised);
}

TEST_F(RuntimeStorageTest, NestedUnionsAreSettledFromTheOutermostOne)
{
    // union { int a; union { int x; int y; } inner; } outer; with inner.y written.
    RuntimeVariable outer;
    shapeAggregate(outer, 2, 1, 1);
    RuntimeVariable& inner = child(outer, 1);
    shapeAggregate(inner, 2, 1, 2);
    inner.m_parent = &outer;
    inner.m_indexInParent = 1;
    outer.resetStorage(1);
    // Forces a stale state: inner already names y, index 1, while outer still has member 0 active.
    // Settling inner first would find y active and do nothing; the reset of inner by outer would
    // then leave it at -1. Working from the outside in ends with 1 in both.
    inner.m_activeMember = 1;

    // Activating inner resets it (its active member goes back to -1), then
    // y becomes its active member.
    child(inner, 1).activateUnionPath();
    EXPECT_EQ(outer.m_activeMember, 1);
    EXPECT_EQ(inner.m_activeMember, 1);
    EXPECT_FALSE(child(inner, 1).m_cell.m_isInitialised);

    // Here outer already has inner active, so only the inner union switches, from y to x.
    child(inner, 0).activateUnionPath();
    EXPECT_EQ(inner.m_activeMember, 0);
}

TEST_F(RuntimeStorageTest, CopiesAreDeepAndKeepLinksIdsAndSharedTypes)
{
    NestedTree tree;
    tree.m_root.resetStorage(1);
    tree.m_root.m_addressId = 7;
    writeInt(child(tree.m_root, 2), 11);
    RuntimeType pointerType = pointerTo(basicType(VEK_ANSI_C_BUILTIN_TYPE_INT));
    // Turns member a into a pointer to int so that the tree holds shared type parts; the count
    // taken next is the baseline for the ownership checks further down.
    shapeScalar(child(tree.m_root, 0), pointerType);
    const long references = pointerType.m_elementType.use_count();

    RuntimeVariable copy(tree.m_root);
    EXPECT_EQ(copy.m_addressId, 7u);
    ASSERT_EQ(copy.m_children.getSize(), 3u);
    // Different buffers mean that the children were copied, not shared; the write of 12 into the
    // copy below leaves the 11 of the source alone.
    EXPECT_NE(copy.m_children.m_data, tree.m_root.m_children.m_data);
    EXPECT_EQ(child(copy, 2).m_cell.m_intValue, 11);
    // The links still name the source's records.
    EXPECT_EQ(child(copy, 1).m_parent, &tree.m_root);
    EXPECT_EQ(child(copy, 1).m_activeMember, 0);
    EXPECT_TRUE(child(copy, 1).m_isUnion);
    EXPECT_EQ(child(child(copy, 1), 1).m_children.getSize(), 2u);
    EXPECT_EQ(child(copy, 0).m_cell.m_declaredPointeeType, pointerType.m_elementType);
    EXPECT_GT(pointerType.m_elementType.use_count(), references);

    writeInt(child(copy, 2), 12);
    EXPECT_EQ(child(tree.m_root, 2).m_cell.m_intValue, 11);

    RuntimeVariable assigned;
    assigned = copy;
    EXPECT_EQ(child(assigned, 2).m_cell.m_intValue, 12);
    EXPECT_EQ(assigned.m_addressId, 7u);

    // Assigning a record from one of its own members reads the member before
    // the old children go.
    assigned = child(child(assigned, 1), 1);
    EXPECT_EQ(assigned.m_children.getSize(), 2u);
    EXPECT_EQ(assigned.m_cell.m_aggregateId, 3u);
    EXPECT_EQ(assigned.m_indexInParent, 1u);

    const RuntimeVariable& same = copy;
    // Self-assignment through a reference: the children must not be released before they are read,
    // or the three members would be lost.
    copy = same;
    EXPECT_EQ(copy.m_children.getSize(), 3u);

    {
        // The inner scope destroys this copy at once, so whatever references it took must be given
        // back before the count below.
        RuntimeVariable dropped(copy);
    }
    // One copied pointer member holds the element type three times: in its m_type, as the cell's
    // declared pointee and as the pointee of the stored pointer. Only copy still holds such a
    // member, since assigned now is the inner struct and dropped is gone, hence baseline plus 3.
    EXPECT_EQ(pointerType.m_elementType.use_count(), references + 3);
}

TEST_F(RuntimeStorageTest, SnapshotChargesAStepPerRecordAndRestoresIntoTheSameIds)
{
    NestedTree tree;
    tree.m_root.resetStorage(1);
    tree.m_root.m_addressId = 5;
    tree.unionMember().m_addressId = 6;
    writeInt(child(tree.m_root, 0), 21);
    // Activation comes before the write because it resets the struct s; the 22 would be lost in
    // the other order.
    child(tree.innerStruct(), 0).activateUnionPath();
    writeInt(child(tree.innerStruct(), 0), 22);
    // The flag is set on a union only to mark it: the snapshot takes the flag along, yet the
    // restore below must not write it back.
    tree.unionMember().m_isArray = 1;

    // root, a, u, u.x, u.s, u.s.p, u.s.q, u.z, b: nine records.
    RuntimeContext& context = m_run.m_context;
    context.m_stepsLeft = 100;
    RuntimeSnapshot snapshot;
    ASSERT_TRUE(context.copyToSnapshot(tree.m_root, snapshot));
    // One step for each of the nine records, inner aggregates included: 100 - 9 = 91.
    EXPECT_EQ(context.m_stepsLeft, 91u);
    ASSERT_EQ(snapshot.m_children.getSize(), 3u);
    const RuntimeSnapshot& unionCopy = snapshot.m_children.m_data[1];
    EXPECT_EQ(unionCopy.m_activeMember, 1);
    EXPECT_TRUE(unionCopy.m_isArray);
    EXPECT_EQ(unionCopy.m_children.m_data[1].m_children.m_data[0].m_cell.m_intValue, 22);
    EXPECT_EQ(snapshot.m_children.m_data[0].m_cell.m_intValue, 21);

    // Change the tree, then write the snapshot back.
    writeInt(child(tree.m_root, 0), 1);
    // Switches the union from s to z, so the restore has to bring back the active index as well as
    // the cell values.
    child(tree.unionMember(), 2).activateUnionPath();
    writeInt(child(tree.unionMember(), 2), 2);
    tree.unionMember().m_isArray = 0;
    // Restore writes cell contents and active members into the existing records. Address ids,
    // parent links and the array and union flags are the object's own and stay, so pointers that
    // name these ids remain valid.
    vek_restoreRuntimeSnapshot(tree.m_root, snapshot);
    EXPECT_EQ(child(tree.m_root, 0).m_cell.m_intValue, 21);
    EXPECT_EQ(tree.unionMember().m_activeMember, 1);
    EXPECT_EQ(child(tree.innerStruct(), 0).m_cell.m_intValue, 22);
    EXPECT_EQ(tree.m_root.m_addressId, 5u);
    EXPECT_EQ(tree.unionMember().m_addressId, 6u);
    EXPECT_EQ(tree.unionMember().m_parent, &tree.m_root);
    EXPECT_FALSE(tree.unionMember().m_isArray);
    EXPECT_TRUE(tree.unionMember().m_isUnion);

    // A snapshot with fewer children than the object restores what it has.
    RuntimeSnapshot shallow;
    shallow.m_cell = tree.m_root.m_cell;
    vek_restoreRuntimeSnapshot(tree.m_root, shallow);
    EXPECT_EQ(child(tree.m_root, 0).m_cell.m_intValue, 21);
}

TEST_F(RuntimeStorageTest, SnapshotStopsWhenTheBudgetRunsOut)
{
    NestedTree tree;
    tree.m_root.resetStorage(1);
    // The tree has nine records, so eight steps run out at the last one. The copy fails, the
    // budget is left at 0 and not below, and the snapshot must not be used.
    m_run.m_context.m_stepsLeft = 8;
    RuntimeSnapshot snapshot;
    EXPECT_FALSE(m_run.m_context.copyToSnapshot(tree.m_root, snapshot));
    EXPECT_EQ(m_run.error(), "Runtime AST execution limit exceeded");
    EXPECT_EQ(m_run.m_context.m_stepsLeft, 0u);
}

TEST_F(RuntimeStorageTest, ScalarReadsGiveTheKindAndCodeOfTheCellType)
{
    struct Row {
        uint32_t m_code;
        uint64_t m_bits;
        uint32_t m_bitWidth;
        bool_t m_unsignedBitField;
        uint32_t m_kind;
        // The code expected in the value. It equals the code of the cell except for an unsigned
        // bit-field narrower than 32 bits, which turns from unsigned int, 8, into int, 7.
        uint32_t m_valueCode;
        int64_t m_expected;
    };
    // The bits are first cut to the width of the type and then read with its sign: signed char
    // 0x180 keeps 0x80 and gives -128, while unsigned char 0x1FF gives 255. Unsigned int doesn't
    // fit the int payload, so 0xFFFFFFFF comes out as an unsigned long of 4294967295 that still
    // has code 8.
    const Row rows[] = {
        {VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_CHAR, 200, 0, 0, RUNTIME_C_VALUE_INT, 4, 200},
        {VEK_ANSI_C_BUILTIN_TYPE_CHAR, 0xFF, 0, 0, RUNTIME_C_VALUE_INT, 2, -1},
        {VEK_ANSI_C_BUILTIN_TYPE_SIGNED_CHAR, 0x180, 0, 0, RUNTIME_C_VALUE_INT, 3, -128},
        {VEK_ANSI_C_BUILTIN_TYPE_SHORT, 0x8000, 0, 0, RUNTIME_C_VALUE_INT, 5, -32768},
        {VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_SHORT, 0xFFFF, 0, 0, RUNTIME_C_VALUE_INT, 6, 65535},
        {VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_INT, 0xFFFFFFFFu, 0, 0, RUNTIME_C_VALUE_UNSIGNED_LONG, 8, 0xFFFFFFFFll},
        {VEK_ANSI_C_BUILTIN_TYPE_LONG, 0xFFFFFFFFFFFFFFFEull, 0, 0, RUNTIME_C_VALUE_LONG, 9, -2},
        {VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_LONG, 1ull << 40, 0, 0, RUNTIME_C_VALUE_UNSIGNED_LONG, 10, 1ll << 40},
        {VEK_ANSI_C_BUILTIN_TYPE_LONG_LONG, 1ull << 63, 0, 0, RUNTIME_C_VALUE_LONG, 11,
         std::numeric_limits<int64_t>::min()},
        {VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_LONG_LONG, 3, 0, 0, RUNTIME_C_VALUE_UNSIGNED_LONG, 12, 3},
        {VEK_ANSI_C_BUILTIN_TYPE_WCHAR_T, 0xFFFFFFFFu, 0, 0, RUNTIME_C_VALUE_INT, 16, -1},
        {VEK_ANSI_C_BUILTIN_TYPE_SIZE_T, 17, 0, 0, RUNTIME_C_VALUE_UNSIGNED_LONG, 17, 17},
        {VEK_ANSI_C_BUILTIN_TYPE_PTRDIFF_T, 0xFFFFFFFFFFFFFFFDull, 0, 0, RUNTIME_C_VALUE_LONG, 18, -3},
        // Bits above the type's width are cut.
        {VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_CHAR, 0x1FF, 0, 0, RUNTIME_C_VALUE_INT, 4, 255},
        // An unsigned bit-field narrower than 32 bits reads as int.
        {VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_INT, 7, 3, 1, RUNTIME_C_VALUE_INT, 7, 7},
        {VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_INT, 0x7FFFFFFF, 31, 1, RUNTIME_C_VALUE_INT, 7, 0x7FFFFFFF},
        {VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_INT, 0xFFFFFFFFu, 32, 1, RUNTIME_C_VALUE_UNSIGNED_LONG, 8, 0xFFFFFFFFll},
        // A signed bit-field holds its value sign-extended already.
        {VEK_ANSI_C_BUILTIN_TYPE_INT, 0xFFFFFFFEu, 2, 0, RUNTIME_C_VALUE_INT, 7, -2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("code " + std::to_string(row.m_code) + " bits " + std::to_string(row.m_bits));
        RuntimeScalarCell cell;
        cell.m_builtinType = row.m_code;
        cell.m_integerBits = row.m_bits;
        // An int cell is not read from its bits, so the row's value must go into m_intValue too.
        // 0xFFFFFFFE, the signed bit-field of the last row, becomes -2 through the two casts.
        if (row.m_code == VEK_ANSI_C_BUILTIN_TYPE_INT) {
            cell.m_intValue = static_cast<int32_t>(static_cast<uint32_t>(row.m_bits));
        }
        // Width 0 stands for an ordinary object; the bit-field rows give 2, 3, 31 or 32.
        cell.m_bitWidth = row.m_bitWidth;
        cell.m_isUnsignedBitField = row.m_unsignedBitField;
        cell.m_isInitialised = 1;
        RuntimeValue value;
        ASSERT_TRUE(m_run.m_context.readScalar(cell, value));
        EXPECT_EQ(value.m_kind, row.m_kind);
        EXPECT_EQ(value.m_builtinType, row.m_valueCode);
        // Each kind has its own payload field, and only the one that belongs to the kind is
        // checked. The default case is unsigned long, the one other kind in the table.
        switch (row.m_kind) {
        case RUNTIME_C_VALUE_INT:
            EXPECT_EQ(value.m_intValue, row.m_expected);
            break;
        case RUNTIME_C_VALUE_LONG:
            EXPECT_EQ(value.m_longValue, row.m_expected);
            break;
        default:
            // The table holds its expectations as signed 64-bit numbers; the cast brings them back
            // to the unsigned value.
            EXPECT_EQ(value.m_unsignedLongValue, static_cast<uint64_t>(row.m_expected));
            break;
        }
    }

    // An int cell reads m_intValue, not the bits.
    RuntimeScalarCell intCell;
    // The two fields disagree on purpose, so the result tells which one was read.
    intCell.m_intValue = -40;
    intCell.m_integerBits = 99;
    intCell.m_isInitialised = 1;
    RuntimeValue intValue;
    ASSERT_TRUE(m_run.m_context.readScalar(intCell, intValue));
    EXPECT_EQ(intValue.m_intValue, -40);
    EXPECT_EQ(intValue.m_builtinType, 7u);
}

TEST_F(RuntimeStorageTest, FloatingReadsRoundToTheCellTypeWithoutLeavingItsRange)
{
    // This exceeds FLT_MAX by about 2^102. Neighbouring floats are 2^104 apart there, so the
    // excess is a quarter of a step and rounds back to FLT_MAX. Twice FLT_MAX is far past the
    // rounding limit and becomes an infinity of the same sign.
    const long double aboveFloat = static_cast<long double>(FLT_MAX) * (1.0L + std::ldexp(1.0L, -26));
    const long double farAboveFloat = static_cast<long double>(FLT_MAX) * 2.0L;
    struct Row {
        uint32_t m_code;
        long double m_stored;
        uint32_t m_kind;
        long double m_expected;
    };
    // Float and double cells both yield the kind DOUBLE, but a float is rounded to float first:
    // 0.1L reads as the double value of 0.1f, not as 0.1. C++ leaves an out-of-range conversion to
    // a narrower floating type undefined, so the overflow rows need more than a plain cast.
    const Row rows[] = {
        {VEK_ANSI_C_BUILTIN_TYPE_FLOAT, 0.1L, RUNTIME_C_VALUE_DOUBLE, static_cast<long double>(0.1f)},
        {VEK_ANSI_C_BUILTIN_TYPE_DOUBLE, 0.1L, RUNTIME_C_VALUE_DOUBLE, static_cast<long double>(0.1)},
        {VEK_ANSI_C_BUILTIN_TYPE_LONG_DOUBLE, 0.1L, RUNTIME_C_VALUE_LONG_DOUBLE, 0.1L},
        {VEK_ANSI_C_BUILTIN_TYPE_FLOAT, aboveFloat, RUNTIME_C_VALUE_DOUBLE, static_cast<long double>(FLT_MAX)},
        {VEK_ANSI_C_BUILTIN_TYPE_FLOAT, -farAboveFloat, RUNTIME_C_VALUE_DOUBLE,
         -std::numeric_limits<long double>::infinity()},
        {VEK_ANSI_C_BUILTIN_TYPE_DOUBLE, 1e400L, RUNTIME_C_VALUE_DOUBLE, std::numeric_limits<long double>::infinity()},
        {VEK_ANSI_C_BUILTIN_TYPE_DOUBLE, -std::numeric_limits<long double>::infinity(), RUNTIME_C_VALUE_DOUBLE,
         -std::numeric_limits<long double>::infinity()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("code " + std::to_string(row.m_code) + " value " + std::to_string(row.m_stored));
        RuntimeScalarCell cell;
        cell.m_builtinType = row.m_code;
        cell.m_floatingValue = row.m_stored;
        cell.m_isInitialised = 1;
        RuntimeValue value;
        ASSERT_TRUE(m_run.m_context.readScalar(cell, value));
        EXPECT_EQ(value.m_kind, row.m_kind);
        // The kind alone can't tell float from double; the code keeps the difference.
        EXPECT_EQ(value.m_builtinType, row.m_code);
        if (row.m_kind == RUNTIME_C_VALUE_DOUBLE) {
            EXPECT_EQ(static_cast<long double>(value.m_doubleValue), row.m_expected);
        } else {
            EXPECT_EQ(value.m_longDoubleValue, row.m_expected);
        }
    }

    // NaN compares unequal to itself, so it can't be a row of the table above and needs isnan.
    RuntimeScalarCell nan;
    nan.m_builtinType = VEK_ANSI_C_BUILTIN_TYPE_FLOAT;
    nan.m_floatingValue = std::numeric_limits<long double>::quiet_NaN();
    nan.m_isInitialised = 1;
    RuntimeValue value;
    ASSERT_TRUE(m_run.m_context.readScalar(nan, value));
    EXPECT_TRUE(std::isnan(value.m_doubleValue));
}

TEST_F(RuntimeStorageTest, UninitialisedReadsAreRefusedByTheKindOfCell)
{
    struct Row {
        const char* m_name;
        uint32_t m_code;
        bool_t m_isPointer;
        bool_t m_isFunctionPointer;
        const char* m_expected;
    };
    // Each cell gets its message from its group: all integer types say int and all floating types
    // say double. Both pointer rows carry the int code, so the pointer checks must win over the
    // code.
    const Row rows[] = {
        {"int", VEK_ANSI_C_BUILTIN_TYPE_INT, 0, 0, "Read of an uninitialized int"},
        {"char", VEK_ANSI_C_BUILTIN_TYPE_CHAR, 0, 0, "Read of an uninitialized int"},
        {"long", VEK_ANSI_C_BUILTIN_TYPE_LONG, 0, 0, "Read of an uninitialized int"},
        {"unsigned long long", VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_LONG_LONG, 0, 0, "Read of an uninitialized int"},
        {"float", VEK_ANSI_C_BUILTIN_TYPE_FLOAT, 0, 0, "Read of an uninitialized double"},
        {"double", VEK_ANSI_C_BUILTIN_TYPE_DOUBLE, 0, 0, "Read of an uninitialized double"},
        {"long double", VEK_ANSI_C_BUILTIN_TYPE_LONG_DOUBLE, 0, 0, "Read of an uninitialized double"},
        {"pointer", VEK_ANSI_C_BUILTIN_TYPE_INT, 1, 0, "Read of an uninitialized pointer"},
        {"function pointer", VEK_ANSI_C_BUILTIN_TYPE_INT, 0, 1, "Read of an uninitialized function pointer"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_name);
        // A context of its own for each row, so that the error compared below can come only from
        // this read.
        TestRuntimeContext run;
        RuntimeScalarCell cell;
        cell.m_builtinType = row.m_code;
        cell.m_isPointer = row.m_isPointer;
        if (row.m_isFunctionPointer) {
            // No flag marks a function pointer; the declared signature alone makes the cell one,
            // even while no function is stored in it.
            cell.m_declaredSignature = std::make_shared<RuntimeFunctionSignature>();
        }
        RuntimeValue value(3);
        EXPECT_FALSE(run.m_context.readScalar(cell, value));
        EXPECT_EQ(run.error(), row.m_expected);
        EXPECT_EQ(value.m_intValue, 3);
    }
}

TEST_F(RuntimeStorageTest, FunctionPointerReadsGiveTheNameAndBothSignatures)
{
    RuntimeScalarCell cell;
    cell.m_declaredSignature = std::make_shared<RuntimeFunctionSignature>();
    cell.m_functionSignature = std::make_shared<RuntimeFunctionSignature>();
    const String name("handler");
    cell.m_functionName = &name;
    cell.m_isInitialised = 1;
    // The 4 must be gone after the read: a successful read replaces the whole value and leaves no
    // number beside the function, in contrast to a refused one.
    RuntimeValue value(4);
    ASSERT_TRUE(m_run.m_context.readScalar(cell, value));
    EXPECT_EQ(value.m_kind, RUNTIME_C_VALUE_NONE);
    EXPECT_EQ(value.m_intValue, 0);
    // The addresses are compared, not the texts: the value borrows the same String as the cell,
    // which must outlive both.
    EXPECT_EQ(value.m_functionName, &name);
    EXPECT_EQ(value.m_declaredSignature, cell.m_declaredSignature);
    EXPECT_EQ(value.m_functionSignature, cell.m_functionSignature);
    EXPECT_FALSE(value.m_isPointer);

    // A cell of no scalar type is refused rather than read as a number.
    RuntimeScalarCell voidCell;
    voidCell.m_builtinType = VEK_ANSI_C_BUILTIN_TYPE_VOID;
    // Marked as initialised so that the refusal can come only from the type and not from the check
    // for uninitialised cells.
    voidCell.m_isInitialised = 1;
    EXPECT_FALSE(m_run.m_context.readScalar(voidCell, value));
    EXPECT_EQ(m_run.error(), "Read of an object that holds no scalar value");
}

TEST_F(RuntimeStorageTest, IntegerReadingAndMakingOfValues)
{
    struct Row {
        const char* m_name;
        uint32_t m_kind;
        uint32_t m_code;
        int64_t m_payload;
        uint32_t m_status;
        uint64_t m_bits;
        uint32_t m_type;
    };
    // With code 0 the kind gives the type: int 7, long 11, unsigned long 12. Otherwise the code
    // gives type and width, so a long of -1 with code 8 yields 0xFFFFFFFF. Refused values have
    // status 2, bits 0 and type 7; the last row is refused for its floating code although its kind
    // is int.
    const Row rows[] = {
        {"int of kind", RUNTIME_C_VALUE_INT, 0, -1, 0, 0xFFFFFFFFu, 7},
        {"char code", RUNTIME_C_VALUE_INT, 2, -1, 0, 0xFF, 2},
        {"long of kind", RUNTIME_C_VALUE_LONG, 0, -1, 0, 0xFFFFFFFFFFFFFFFFull, 11},
        {"long as unsigned int", RUNTIME_C_VALUE_LONG, 8, -1, 0, 0xFFFFFFFFu, 8},
        {"unsigned long of kind", RUNTIME_C_VALUE_UNSIGNED_LONG, 0, 5, 0, 5, 12},
        {"size_t", RUNTIME_C_VALUE_UNSIGNED_LONG, 17, 9, 0, 9, 17},
        {"double", RUNTIME_C_VALUE_DOUBLE, 0, 0, 2, 0, 7},
        {"long double", RUNTIME_C_VALUE_LONG_DOUBLE, 15, 0, 2, 0, 7},
        {"string", RUNTIME_C_VALUE_STRING, 0, 0, 2, 0, 7},
        {"int reference", RUNTIME_C_VALUE_INT_REFERENCE, 0, 0, 2, 0, 7},
        {"none", RUNTIME_C_VALUE_NONE, 0, 0, 2, 0, 7},
        {"int kind with a floating code", RUNTIME_C_VALUE_INT, 14, 1, 2, 0, 7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_name);
        RuntimeValue value;
        value.m_kind = row.m_kind;
        value.m_builtinType = row.m_code;
        // All three payload fields are filled, whatever the kind; toInteger has to pick the one
        // that belongs to the kind.
        value.m_intValue = static_cast<int32_t>(row.m_payload);
        value.m_longValue = row.m_payload;
        value.m_unsignedLongValue = static_cast<uint64_t>(row.m_payload);
        const AnsiCIntegerConstant integer = value.toInteger();
        EXPECT_EQ(integer.m_status, row.m_status);
        EXPECT_EQ(integer.m_value, row.m_bits);
        EXPECT_EQ(integer.m_builtinType, row.m_type);
    }

    // Pointer, function and aggregate values are no integers whatever their kind.
    RuntimeValue pointer((RuntimePointer()));
    // An integer kind is forced on the pointer, so the refusal must rest on m_isPointer. The
    // function and aggregate values below have the kind int by default and are refused for their
    // shared parts.
    pointer.m_kind = RUNTIME_C_VALUE_INT;
    EXPECT_EQ(pointer.toInteger().m_status, VEK_ANSI_C_INTEGER_CONSTANT_INVALID);
    RuntimeValue function;
    function.m_declaredSignature = std::make_shared<RuntimeFunctionSignature>();
    EXPECT_EQ(function.toInteger().m_status, VEK_ANSI_C_INTEGER_CONSTANT_INVALID);
    RuntimeValue aggregate;
    aggregate.m_aggregate = std::make_shared<RuntimeSnapshot>();
    EXPECT_EQ(aggregate.toInteger().m_status, VEK_ANSI_C_INTEGER_CONSTANT_INVALID);

    struct Made {
        uint32_t m_code;
        uint64_t m_bits;
        uint32_t m_kind;
        int64_t m_expected;
    };
    // The way back, from bits and code to a value: code 3 with 0x80 gives -128. For code 10 with
    // the top bit set the expected number is written as the smallest int64, which the cast below
    // turns into 2^63.
    const Made made[] = {
        {4, 200, RUNTIME_C_VALUE_INT, 200},
        {3, 0x80, RUNTIME_C_VALUE_INT, -128},
        {6, 0xFFFF, RUNTIME_C_VALUE_INT, 65535},
        {7, 0x80000000u, RUNTIME_C_VALUE_INT, std::numeric_limits<int32_t>::min()},
        {16, 0xFFFFFFFFu, RUNTIME_C_VALUE_INT, -1},
        {8, 0xFFFFFFFFu, RUNTIME_C_VALUE_UNSIGNED_LONG, 0xFFFFFFFFll},
        {9, 0xFFFFFFFFFFFFFFFFull, RUNTIME_C_VALUE_LONG, -1},
        {11, 1ull << 63, RUNTIME_C_VALUE_LONG, std::numeric_limits<int64_t>::min()},
        {10, 1ull << 63, RUNTIME_C_VALUE_UNSIGNED_LONG, std::numeric_limits<int64_t>::min()},
        {12, 1, RUNTIME_C_VALUE_UNSIGNED_LONG, 1},
        {17, 2, RUNTIME_C_VALUE_UNSIGNED_LONG, 2},
        {18, 0xFFFFFFFFFFFFFFFFull, RUNTIME_C_VALUE_LONG, -1},
        // A constant with bits above its width reads within the type.
        {4, 0x1FF, RUNTIME_C_VALUE_INT, 255},
    };
    for (const Made& row : made) {
        SCOPED_TRACE("code " + std::to_string(row.m_code));
        const RuntimeValue value = RuntimeValue::fromInteger(AnsiCIntegerConstant{0, row.m_bits, row.m_code});
        EXPECT_EQ(value.m_kind, row.m_kind);
        EXPECT_EQ(value.m_builtinType, row.m_code);
        switch (row.m_kind) {
        case RUNTIME_C_VALUE_INT:
            EXPECT_EQ(value.m_intValue, row.m_expected);
            break;
        case RUNTIME_C_VALUE_LONG:
            EXPECT_EQ(value.m_longValue, row.m_expected);
            break;
        default:
            EXPECT_EQ(value.m_unsignedLongValue, static_cast<uint64_t>(row.m_expected));
            break;
        }
        // Reading it back gives the same constant.
        const AnsiCIntegerConstant back = value.toInteger();
        EXPECT_EQ(back.m_status, VEK_ANSI_C_INTEGER_CONSTANT_KNOWN);
        EXPECT_EQ(back.m_builtinType, row.m_code);
        // Compared with the normalised constant and not with the row's bits, because bits above
        // the width don't survive: code 4 with 0x1FF comes back as 0xFF.
        EXPECT_EQ(back.m_value, vek_makeAnsiCIntegerConstant(row.m_bits, row.m_code).m_value);
    }
}

TEST_F(RuntimeStorageTest, RuntimeMapKeysHashTheirBytesInOrder)
{
    // An independent reference for the hash: start at 0, multiply by 101 and add the next byte,
    // wrapping at 32 bits. The bytes 'a' and 'b' give 97 * 101 + 98 = 9895, and in the other order
    // 9995, so order counts.
    auto fold = [](const unsigned char* p_bytes, size_t p_count) {
        uint32_t hash = 0;
        for (size_t i = 0; i < p_count; ++i) {
            hash = hash * 101u + p_bytes[i];
        }
        return hash;
    };
    const String name("counter_2");
    // Nine bytes: the characters of the name without the terminating zero.
    EXPECT_EQ(Hash<String>()(name), fold(reinterpret_cast<const unsigned char*>("counter_2"), 9));
    // Eight different bytes, so a hash that took them in another order would show. They are folded
    // as they lie in memory, which makes the result depend on byte order; the count of 8 expects a
    // 64-bit unsigned long.
    const unsigned long id = 0x0102030405060708ul;
    EXPECT_EQ(Hash<unsigned long>()(id), fold(reinterpret_cast<const unsigned char*>(&id), 8));
    // The record is never dereferenced; any address will do. What gets hashed are the eight bytes
    // of the pointer itself, so keys are told apart by identity and not by content.
    const RuntimeVariable* record = reinterpret_cast<const RuntimeVariable*>(&id);
    EXPECT_EQ(Hash<const RuntimeVariable*>()(record), fold(reinterpret_cast<const unsigned char*>(&record), 8));
}

// The footprint of storage: one record per element, each slot of the
// children buffer (a power of two above the count) a whole record.
TEST_F(RuntimeStorageTest, FootprintOfAHalfMillionElementIntArray)
{
    const size_t count = 500000;
    RuntimeVariable array;
    array.m_type.m_kind = RUNTIME_TYPE_KIND_ARRAY;
    array.m_type.m_elementCount = count;
    array.m_type.m_elementType = std::make_shared<RuntimeType>();
    array.m_cell.setType(array.m_type);
    array.m_isArray = 1;
    ASSERT_TRUE(array.m_children.resize(count));
    for (size_t i = 0; i < count; ++i) {
        RuntimeVariable& element = array.m_children.m_data[i];
        // Each element gets its own copy of the type record. For an int that copy has no element
        // type or signature, so it adds no shared owner and no allocation per element.
        element.m_type = *array.m_type.m_elementType;
        element.m_cell.setType(element.m_type);
        element.m_parent = &array;
        element.m_indexInParent = i;
    }
    array.resetStorage(1);
    RuntimeValue last;
    // Reading the last element shows that the reset reached the end of the array and left zeros
    // that count as initialised.
    ASSERT_TRUE(m_run.m_context.readScalar(array.m_children.m_data[count - 1].m_cell, last));
    EXPECT_EQ(last.m_intValue, 0);

    const size_t capacity = array.m_children.getCapacity();
    // 2^18 = 262144 is too small for 500000 elements, so the buffer grows to 2^19 = 524288 slots.
    EXPECT_EQ(capacity, size_t(1) << 19);
    // An int element owns nothing on the heap: no children, no shared parts.
    EXPECT_EQ(array.m_children.m_data[0].m_children.m_data, nullptr);
    EXPECT_EQ(array.m_children.m_data[0].m_type.m_elementType, nullptr);
    // Counts the array's own record and every slot of the buffer, so the 24288 slots beyond the
    // last element are part of the cost. The shared element type is not included.
    const size_t bytes = sizeof(RuntimeVariable) + capacity * sizeof(RuntimeVariable);
    // Only printed, not checked, so a change in the record sizes shows in the test output without
    // failing the test.
    std::printf("sizeof(RuntimeVariable) %zu, RuntimeScalarCell %zu, RuntimeType %zu, Array<RuntimeVariable> %zu; "
                "%zu ints: %zu slots, %zu bytes (%.1f MiB) plus one shared element type\n",
                sizeof(RuntimeVariable), sizeof(RuntimeScalarCell), sizeof(RuntimeType),
                sizeof(Array<RuntimeVariable>), count, capacity, bytes, bytes / 1048576.0);
}

}  // namespace test_runtime_storage
