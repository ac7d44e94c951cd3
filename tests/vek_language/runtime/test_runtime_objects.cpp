// Script objects: object trees under the nesting, array and budget limits,
// struct and union member lists, string literal decoding, literal objects
// and string initializers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "vek_language/ansi_c/vek_ansi_c_node_views.h"
#include "vek_language/runtime/vek_test_runtime.h"
#include "vek_language/syntax/vek_syntax_tree.h"

namespace vek_test {

namespace runtime_objects_test {

using vek::RuntimeType;
using vek::RuntimeVariable;

// Sets the tag id alone and leaves the other fields at their defaults. Whether the type is usable
// then depends on the context having a definition entered under the same id.
RuntimeType structType(uint64_t p_tagId)
{
    RuntimeType type;
    type.m_aggregateId = p_tagId;
    return type;
}

// The index is not checked here, so a caller has to establish the size of the children first. The
// result refers to the stored record itself, which is what lets tests compare parent addresses.
RuntimeVariable& child(RuntimeVariable& p_object, size_t p_index) { return p_object.m_children.getData()[p_index]; }

// Copies by length instead of stopping at a zero byte, so texts with embedded zeros compare in
// full.
std::string bytesOf(const vek::String& p_text) { return std::string(p_text.getData(), p_text.getLength()); }

// The element values of a char array, as bytes.
std::string elementBytes(RuntimeVariable& p_array)
{
    std::string bytes;
    for (size_t i = 0; i < p_array.m_children.getSize(); ++i) {
        // The cast keeps the low eight bits of the cell. Whether the element was ever initialised
        // is not looked at; allInitialised() covers that.
        bytes.push_back(static_cast<char>(child(p_array, i).m_cell.m_integerBits));
    }
    return bytes;
}

// Yields true for an array without elements, so the element count needs a check of its own, which
// comparing elementBytes() with an expected string gives.
bool allInitialised(RuntimeVariable& p_array)
{
    for (size_t i = 0; i < p_array.m_children.getSize(); ++i) {
        if (!child(p_array, i).m_cell.m_isInitialised) {
            return false;
        }
    }
    return true;
}

// A parsed unit whose struct and union definitions the context knows, as
// the run entry enters them.
class ParsedUnit {
public:
    // The context receives plain pointers to nodes of the tree that m_parse holds. The ParsedUnit
    // must therefore stay alive for as long as the context builds layouts from those definitions.
    ParsedUnit(const std::string& p_text, vek::RuntimeContext& p_context) : m_parse(p_text)
    {
        EXPECT_TRUE(m_parse.run());
        EXPECT_TRUE(m_parse.diagnostics().empty());
        // The expectations above record a failure but do not leave the constructor, so a failed
        // parse has to be caught here before the unit is dereferenced.
        if (m_parse.unit() == nullptr) {
            return;
        }
        for (vek::TypeNameASTNode* definition : m_parse.unit()->m_typeNames) {
            // The tag id is the key under which a type's m_aggregateId finds its definition. Nodes
            // with id 0 name no such tag and stay out of the map.
            if (definition->m_tagId != 0) {
                p_context.m_aggregateDefinitions.insert(definition->m_tagId, definition);
            }
        }
    }

    // The type of the first declarator of the p_index-th top-level declaration.
    RuntimeType declaredType(size_t p_index) const
    {
        // If resolving fails, the test is marked as failed but the type is still returned in
        // whatever state it is in. A test that depends on it should assert on the result, as
        // LayoutOfBitFieldsAndUnions does with m_aggregateId.
        RuntimeType type;
        EXPECT_TRUE(vek::vek_resolveRuntimeDeclaratorType(specifierAt(m_parse, p_index),
                                                          variableDeclaratorAt(m_parse, p_index), type, 0));
        return type;
    }

    // The struct or union definition that the p_index-th declaration names.
    vek::TypeNameASTNode* definition(size_t p_index) const { return specifierAt(m_parse, p_index); }

    // The first declarator of the p_member-th member of that definition.
    vek::VariableDeclaratorASTNode* memberDeclarator(size_t p_index, size_t p_member) const
    {
        // Null when the member does not exist. An existing member must have at least one
        // declarator, because front() is taken without a check.
        vek::VariableAndOrFunctionDeclarationASTNode* member = memberDeclaration(p_index, p_member);
        return member != nullptr ? vek::vek_asAnsiCVariableDeclarator(member->m_declarators.front()) : nullptr;
    }

    // Counts member declarations, not declarators: in "struct Bits", "int b : 5, c;" is one entry,
    // number 2, and the unnamed "int : 3;" before it is number 1. Returns null when the definition
    // is missing or the index is past the end of the list.
    vek::VariableAndOrFunctionDeclarationASTNode* memberDeclaration(size_t p_index, size_t p_member) const
    {
        vek::TypeNameASTNode* specifier = definition(p_index);
        if (specifier == nullptr) {
            return nullptr;
        }
        size_t index = 0;
        for (vek::ASTNode* member : specifier->m_structFields) {
            if (index++ == p_member) {
                return vek::vek_asAnsiCDeclaration(member);
            }
        }
        return nullptr;
    }

    // The initializer of the first declarator of the p_index-th declaration.
    const vek::LiteralExpressionASTNode* initializer(size_t p_index) const
    {
        // The node kind is tested before the cast, since static_cast would accept another kind of
        // expression without complaint. A missing declarator, a missing initializer and a
        // non-literal one all give null.
        const vek::VariableDeclaratorASTNode* declarator = variableDeclaratorAt(m_parse, p_index);
        if (declarator == nullptr || declarator->m_init == nullptr ||
            declarator->m_init->getKind() != vek::VEK_AST_NODE_KIND_LITERAL_EXPRESSION) {
            return nullptr;
        }
        return static_cast<const vek::LiteralExpressionASTNode*>(declarator->m_init);
    }

private:
    // The nodes handed out by definition(), memberDeclarator() and memberDeclaration() belong to
    // this tree and can be changed although those methods are const. Several tests edit them after
    // parsing and before the context builds a layout.
    AnsiCParse m_parse;
};

// Neither fixture adds anything to RuntimeContextFixture. The two names put the object tests and
// the literal tests into separate suites.
class RuntimeObjectsTest : public RuntimeContextFixture {};
class RuntimeStringLiteralTest : public RuntimeContextFixture {};

// ---- object trees and limits ----

TEST_F(RuntimeObjectsTest, IntArrayCostsOneStepPerRecord)
{
    vek::RuntimeContext& context = m_run.m_context;
    RuntimeVariable array;
    ASSERT_TRUE(context.createScriptObject(array, arrayOf(basicType(vek::VEK_ANSI_C_BUILTIN_TYPE_INT), 500000), 0))
        << m_run.error();
    // One step for the array and one for each of the 500000 elements makes 500001, taken from a
    // starting budget of 1000000.
    EXPECT_EQ(context.m_stepsLeft, 1000000u - 500001u);
    EXPECT_TRUE(array.m_isArray);
    ASSERT_EQ(array.m_children.getSize(), 500000u);
    // Samples the first, second and last element, because checking half a million records one by
    // one would add nothing but run time.
    for (size_t index : {size_t(0), size_t(1), size_t(499999)}) {
        RuntimeVariable& element = child(array, index);
        // Children point back at the address of the array, so an object must not be moved once its
        // elements are linked.
        EXPECT_EQ(element.m_parent, &array);
        EXPECT_EQ(element.m_indexInParent, index);
        EXPECT_EQ(element.m_type.m_builtinType, vek::VEK_ANSI_C_BUILTIN_TYPE_INT);
        EXPECT_FALSE(element.m_cell.m_isInitialised);
    }
    EXPECT_EQ(m_run.error(), "");
}

// Array lengths against the budget: the own step is charged first, the
// length is compared before any element is built.
TEST_F(RuntimeObjectsTest, ArrayLengthLimits)
{
    struct Row {
        uint64_t m_stepsLeft;
        uint64_t m_length;
        const char* m_error;
        uint64_t m_stepsAfter;
    };
    // With 10 steps the array's own step leaves 9: 9 elements fit and end at 0, while 10 are
    // refused with 9 still left. The second row is refused with 9999999 steps in hand, so a fixed
    // cap on the length applies besides the budget. A length of 0 is refused after the own step is
    // charged, and an empty budget fails before it and stays at 0.
    const std::vector<Row> rows = {
        {1000000, 1000000, "Unable to allocate script array within the runtime limit", 999999},
        {10000000, 1000001, "Unable to allocate script array within the runtime limit", 9999999},
        {10, 10, "Unable to allocate script array within the runtime limit", 9},
        {10, 9, "", 0},
        {1000, 0, "Runtime requires a complete array type", 999},
        {0, 1, "Runtime AST execution limit exceeded", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.m_length << " elements, " << row.m_stepsLeft << " steps");
        TestRuntimeContext run;
        run.m_context.m_stepsLeft = row.m_stepsLeft;
        RuntimeVariable array;
        const bool_t created = run.m_context.createScriptObject(
            array, arrayOf(basicType(vek::VEK_ANSI_C_BUILTIN_TYPE_CHAR), row.m_length), 0);
        // An empty m_error marks a row that is expected to succeed. Comparing with 0 turns the
        // bool_t into a plain bool before the two sides are compared.
        EXPECT_EQ(created != 0, row.m_error[0] == 0);
        EXPECT_EQ(run.error(), row.m_error);
        EXPECT_EQ(run.m_context.m_stepsLeft, row.m_stepsAfter);
        if (!created) {
            // A refused array must not keep children that were partly built.
            EXPECT_TRUE(array.m_children.isEmpty());
        }
    }
}

// The outermost array sits at depth 0, so 127 dimensions put the int at depth 127, the deepest
// level allowed. One more dimension puts it at depth 128, where creation fails.
TEST_F(RuntimeObjectsTest, NestingDepthLimit)
{
    for (uint64_t dimensions : {uint64_t(127), uint64_t(128)}) {
        SCOPED_TRACE(testing::Message() << dimensions << " dimensions");
        TestRuntimeContext run;
        RuntimeType type = basicType(vek::VEK_ANSI_C_BUILTIN_TYPE_INT);
        // Wraps the type in one more array of length 1 each time round. The resulting tree is a
        // chain with a single child per level, so depth is tested without using up the step
        // budget.
        for (uint64_t i = 0; i < dimensions; ++i) {
            type = arrayOf(type, 1);
        }
        RuntimeVariable object;
        const bool_t created = run.m_context.createScriptObject(object, type, 0);
        EXPECT_EQ(created != 0, dimensions == 127);
        EXPECT_EQ(run.error(), dimensions == 127 ? "" : "Runtime aggregate nesting limit exceeded");
        if (created) {
            RuntimeVariable* innermost = &object;
            uint64_t depth = 0;
            // Walks down to the first record without children. It passes the 127 arrays and ends
            // at the int, which is why the last record must not be an array.
            while (!innermost->m_children.isEmpty()) {
                innermost = &child(*innermost, 0);
                ++depth;
            }
            EXPECT_EQ(depth, 127u);
            EXPECT_FALSE(innermost->m_isArray);
        }
    }
    // A nested call starts from the depth it is given.
    RuntimeVariable object;
    // An int has no children, yet it is refused at depth 128: the limit applies to the object
    // being made and not just to its descendants.
    EXPECT_FALSE(m_run.m_context.createScriptObject(object, basicType(vek::VEK_ANSI_C_BUILTIN_TYPE_INT), 128));
    EXPECT_EQ(m_run.error(), "Runtime aggregate nesting limit exceeded");
}

TEST_F(RuntimeObjectsTest, VoidAndFunctionObjectsAreRefused)
{
    RuntimeType function;
    function.m_kind = vek::RUNTIME_TYPE_KIND_FUNCTION;
    function.m_signature = std::make_shared<vek::RuntimeFunctionSignature>();
    // The array of two voids must fail with the same message as void itself, so the refusal comes
    // from the element type even though the array type has a valid length.
    const RuntimeType types[] = {basicType(vek::VEK_ANSI_C_BUILTIN_TYPE_VOID), function,
                                 arrayOf(basicType(vek::VEK_ANSI_C_BUILTIN_TYPE_VOID), 2)};
    for (const RuntimeType& type : types) {
        TestRuntimeContext run;
        RuntimeVariable object;
        EXPECT_FALSE(run.m_context.createScriptObject(object, type, 0));
        EXPECT_EQ(run.error(), "Unsupported script object type");
    }
}

TEST_F(RuntimeObjectsTest, PointerAndConstObjectsTakeTheirType)
{
    RuntimeType pointee = basicType(vek::VEK_ANSI_C_BUILTIN_TYPE_DOUBLE);
    pointee.m_isConst = 1;
    RuntimeType pointer;
    pointer.m_kind = vek::RUNTIME_TYPE_KIND_POINTER;
    // The pointee carries its own const flag, separate from the one set on the pointer in the next
    // line.
    pointer.m_elementType = std::make_shared<RuntimeType>(pointee);
    pointer.m_isConst = 1;
    RuntimeVariable object;
    ASSERT_TRUE(m_run.m_context.createScriptObject(object, pointer, 0)) << m_run.error();
    EXPECT_TRUE(object.m_isConst);
    EXPECT_FALSE(object.m_isArray);
    EXPECT_TRUE(object.m_children.isEmpty());
    EXPECT_TRUE(object.m_cell.m_isPointer);
    EXPECT_EQ(object.m_type.m_kind, vek::RUNTIME_TYPE_KIND_POINTER);
    // A pointer costs a single step, 1000000 - 1, because no object is made for what it points to.
    EXPECT_EQ(m_run.m_context.m_stepsLeft, 999999u);
}

// Stops the run at the m_stopAt-th poll.
struct CancelCount {
    uint64_t m_polls = 0;
    // Zero means the run is not stopped: countPoll() increments before it compares, so the first
    // comparison already sees 1.
    uint64_t m_stopAt = 0;
};

// A nonzero return cancels the run. The test is for equality, so just one poll asks for the stop
// and a run that went on polling afterwards would not be stopped again.
bool_t countPoll(void* p_userData)
{
    CancelCount& count = *static_cast<CancelCount*>(p_userData);
    ++count.m_polls;
    return count.m_polls == count.m_stopAt;
}

// What an element record holds, as the fields that reads, stores and
// pointers look at.
void expectSameRecord(const RuntimeVariable& p_element, const RuntimeVariable& p_expected)
{
    // Parents are compared by address. The caller must have set the expected record's parent to
    // the real array, or records with equal contents would still differ here.
    EXPECT_EQ(p_element.m_parent, p_expected.m_parent);
    EXPECT_EQ(p_element.m_indexInParent, p_expected.m_indexInParent);
    EXPECT_EQ(p_element.m_isConst, p_expected.m_isConst);
    EXPECT_EQ(p_element.m_isArray, p_expected.m_isArray);
    EXPECT_EQ(p_element.m_isUnion, p_expected.m_isUnion);
    EXPECT_EQ(p_element.m_activeMember, p_expected.m_activeMember);
    EXPECT_EQ(p_element.m_declarationPosition, p_expected.m_declarationPosition);
    EXPECT_EQ(p_element.m_addressId, p_expected.m_addressId);
    // Compares the number of children without descending into them, which is enough for the scalar
    // elements this is used on.
    EXPECT_EQ(p_element.m_children.getSize(), p_expected.m_children.getSize());
    EXPECT_TRUE(vek::vek_isRuntimeTypeIdentical(p_element.m_type, p_expected.m_type));
    // Beyond being identical in meaning, the element types must be the same shared object: an
    // equal copy made for each element would fail here.
    EXPECT_EQ(p_element.m_type.m_elementType, p_expected.m_type.m_elementType);
    const vek::RuntimeScalarCell& cell = p_element.m_cell;
    const vek::RuntimeScalarCell& expected = p_expected.m_cell;
    EXPECT_EQ(cell.m_intValue, expected.m_intValue);
    EXPECT_EQ(cell.m_builtinType, expected.m_builtinType);
    EXPECT_EQ(cell.m_bitWidth, expected.m_bitWidth);
    EXPECT_EQ(cell.m_isInitialised, expected.m_isInitialised);
    EXPECT_EQ(cell.m_isPointer, expected.m_isPointer);
    EXPECT_EQ(cell.m_isUnsignedBitField, expected.m_isUnsignedBitField);
    EXPECT_EQ(cell.m_integerBits, expected.m_integerBits);
    EXPECT_EQ(cell.m_aggregateId, expected.m_aggregateId);
    EXPECT_EQ(cell.m_declaredSignature, expected.m_declaredSignature);
    EXPECT_EQ(cell.m_functionName, expected.m_functionName);
    EXPECT_EQ(cell.m_functionSignature, expected.m_functionSignature);
    EXPECT_EQ(cell.m_pointer.m_objectId, expected.m_pointer.m_objectId);
    EXPECT_EQ(cell.m_pointer.m_index, expected.m_pointer.m_index);
    EXPECT_EQ(cell.m_pointer.m_pointeeType, expected.m_pointer.m_pointeeType);
    EXPECT_EQ(cell.m_pointer.m_isConst, expected.m_pointer.m_isConst);
    EXPECT_EQ(cell.m_pointer.m_isElementPointer, expected.m_pointer.m_isElementPointer);
    EXPECT_EQ(cell.m_declaredPointeeType, expected.m_declaredPointeeType);
    EXPECT_EQ(cell.m_floatingValue, expected.m_floatingValue);
}

// The elements of a scalar array are the records that building each one
// from its type gives, at the same steps and polls; a poll that stops the
// run partway leaves the element it stopped at linked but empty, and
// those after it fresh.
TEST_F(RuntimeObjectsTest, ScalarArrayElementsAreTheRecordsTheirTypeBuilds)
{
    RuntimeType function;
    function.m_kind = vek::RUNTIME_TYPE_KIND_FUNCTION;
    function.m_signature = std::make_shared<vek::RuntimeFunctionSignature>();
    struct Row {
        const char* m_name;
        RuntimeType m_element;
        uint64_t m_count;
        // 0: no stop.
        uint64_t m_stopAt;
    };
    // Poll 1 belongs to the array itself and each element then has one poll. Stopping at poll 4
    // therefore hits the third of the 5 elements, and stopping at poll 2 hits the first of the 3.
    const Row rows[] = {
        {"int", basicType(vek::VEK_ANSI_C_BUILTIN_TYPE_INT), 4, 0},
        {"const char", basicType(vek::VEK_ANSI_C_BUILTIN_TYPE_CHAR, true), 3, 0},
        {"long double", basicType(vek::VEK_ANSI_C_BUILTIN_TYPE_LONG_DOUBLE), 2, 0},
        {"one int", basicType(vek::VEK_ANSI_C_BUILTIN_TYPE_INT), 1, 0},
        {"pointer to const double", pointerTo(basicType(vek::VEK_ANSI_C_BUILTIN_TYPE_DOUBLE, true)), 3, 0},
        {"function pointer", pointerTo(function), 3, 0},
        {"stopped at the third element", basicType(vek::VEK_ANSI_C_BUILTIN_TYPE_INT), 5, 4},
        {"stopped at the first element", pointerTo(basicType(vek::VEK_ANSI_C_BUILTIN_TYPE_INT)), 3, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_name);
        const RuntimeType type = arrayOf(row.m_element, row.m_count);
        TestRuntimeContext run;
        CancelCount polls;
        polls.m_stopAt = row.m_stopAt;
        run.m_context.m_cancelCallback = &countPoll;
        run.m_context.m_cancelUserData = &polls;
        RuntimeVariable array;
        const bool_t created = run.m_context.createScriptObject(array, type, 0);
        EXPECT_EQ(created != 0, row.m_stopAt == 0);
        EXPECT_EQ(run.error(), row.m_stopAt == 0 ? "" : "C script execution cancelled");
        // The poll that stops the run comes before its step is charged. Stopped at poll 4, 3 steps
        // are gone: one for the array and two for the finished elements.
        const uint64_t charged = row.m_stopAt == 0 ? row.m_count + 1 : row.m_stopAt - 1;
        EXPECT_EQ(polls.m_polls, row.m_stopAt == 0 ? row.m_count + 1 : row.m_stopAt);
        EXPECT_EQ(run.m_context.m_stepsLeft, 1000000u - charged);
        // The full count is charged even when the run stops partway, because storage for the whole
        // array is taken before the first element is built.
        EXPECT_EQ(run.m_context.m_objects.m_objectBytes, row.m_count * sizeof(RuntimeVariable));
        ASSERT_EQ(array.m_children.getSize(), row.m_count);
        // Capacity equal to size shows that the storage is allocated once at its exact size, with
        // no slack from growing.
        EXPECT_EQ(array.m_children.getCapacity(), row.m_count);
        EXPECT_EQ(vek::vek_getRuntimeObjectBytes(array), row.m_count * sizeof(RuntimeVariable));
        // Elements made before the stop: the polls after the array's own.
        const uint64_t made = row.m_stopAt == 0 ? row.m_count : row.m_stopAt - 2;
        for (uint64_t i = 0; i < row.m_count; ++i) {
            SCOPED_TRACE(testing::Message() << "element " << i);
            // The expected record is built in a context of its own, so it uses up neither the
            // steps nor the polls of the run under test.
            TestRuntimeContext single;
            RuntimeVariable expected;
            // Includes the element at which the run stopped. With a stop at poll 4, made is 2:
            // elements 0 and 1 are linked and built, element 2 is linked but not built, and
            // elements 3 and 4 stay as default records. Without a stop, made equals the count and
            // every element is built.
            if (i <= made && i < row.m_count) {
                expected.m_parent = &array;
                expected.m_indexInParent = i;
            }
            if (i < made) {
                // Depth 1, since these are elements of an array created at depth 0. The parent and
                // index set above must survive the call, as they are compared afterwards.
                ASSERT_TRUE(single.m_context.createScriptObject(expected, row.m_element, 1)) << single.error();
            }
            expectSameRecord(child(array, static_cast<size_t>(i)), expected);
        }
    }
}

// ---- struct and union layouts ----

const char* const kAggregates =
    "struct Bits { unsigned int a : 3; int : 3; int b : 5, c; unsigned int d : 32; };\n"
    "union U { int i; double x; struct Bits bits; };\n"
    "struct Outer { union U u[2]; struct Bits *p; const int n; };\n"
    "struct Outer outer;\n";

TEST_F(RuntimeObjectsTest, LayoutOfBitFieldsAndUnions)
{
    ParsedUnit unit(kAggregates, m_run.m_context);
    // Declarations count from 0 and the three definitions come first, so number 3 is the variable
    // "outer".
    const RuntimeType outerType = unit.declaredType(3);
    ASSERT_NE(outerType.m_aggregateId, 0u);

    RuntimeVariable outer;
    ASSERT_TRUE(m_run.m_context.createScriptObject(outer, outerType, 0)) << m_run.error();
    // Outer, the array, 2 x (union, i, x, bits and its 4 members), p, n.
    EXPECT_EQ(m_run.m_context.m_stepsLeft, 1000000u - 20u);
    EXPECT_FALSE(outer.m_isUnion);
    ASSERT_EQ(outer.m_children.getSize(), 3u);
    // The pointer to a struct is one record with no tree below it, which is why p counts for a
    // single step in the sum above.
    EXPECT_TRUE(child(outer, 1).m_cell.m_isPointer);
    EXPECT_TRUE(child(outer, 2).m_isConst);

    RuntimeVariable& unions = child(outer, 0);
    EXPECT_TRUE(unions.m_isArray);
    ASSERT_EQ(unions.m_children.getSize(), 2u);
    RuntimeVariable& u = child(unions, 1);
    EXPECT_TRUE(u.m_isUnion);
    // -1 stands for no active member: a fresh union has not been written yet.
    EXPECT_EQ(u.m_activeMember, -1);
    // The parent is the array record and not the enclosing struct, so a path from a member up to
    // the object passes through one record for each array level.
    EXPECT_EQ(u.m_parent, &unions);
    EXPECT_EQ(u.m_indexInParent, 1u);
    ASSERT_EQ(u.m_children.getSize(), 3u);
    EXPECT_EQ(child(u, 1).m_cell.m_builtinType, vek::VEK_ANSI_C_BUILTIN_TYPE_DOUBLE);

    // The unnamed bit-field has no member.
    RuntimeVariable& bits = child(u, 2);
    EXPECT_EQ(bits.m_parent, &u);
    ASSERT_EQ(bits.m_children.getSize(), 4u);
    // Width 0 marks an ordinary member, here c, which shares its declaration with the 5-bit b.
    // Because the unnamed field is dropped, b directly follows a, and the indexes run 0 to 3
    // without a gap.
    const uint32_t widths[] = {3, 5, 0, 32};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(child(bits, i).m_cell.m_bitWidth, widths[i]) << "member " << i;
        EXPECT_EQ(child(bits, i).m_indexInParent, i);
    }
    // The flag follows the declared type: a is unsigned int, b is plain int and counts as signed.
    EXPECT_TRUE(child(bits, 0).m_cell.m_isUnsignedBitField);
    EXPECT_FALSE(child(bits, 1).m_cell.m_isUnsignedBitField);

    // The lookup uses the same tag id as the object tree built above, so it returns the layout
    // already made for the members named bits.
    const vek::RuntimeAggregate* layout = m_run.m_context.getAggregateLayout(unit.definition(0)->m_tagId);
    ASSERT_NE(layout, nullptr);
    std::vector<std::string> names;
    for (const vek::RuntimeField& field : layout->m_fields) {
        names.push_back(bytesOf(field.m_name));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_FALSE(layout->m_isUnion);
    // Built once per run.
    EXPECT_EQ(m_run.m_context.getAggregateLayout(unit.definition(0)->m_tagId), layout);
    // One layout each for Bits, U and Outer. The two unions in the array share theirs, so the
    // count follows the types and not the objects.
    EXPECT_EQ(m_run.m_context.m_aggregateLayouts.getSize(), 3u);
    EXPECT_TRUE(m_run.m_context.getAggregateLayout(unit.definition(1)->m_tagId)->m_isUnion);
}

TEST_F(RuntimeObjectsTest, StructWithoutDefinitionIsRefused)
{
    RuntimeVariable object;
    // No definition is entered under id 42. The type itself looks usable, and the gap shows up
    // when the object is created.
    EXPECT_FALSE(m_run.m_context.createScriptObject(object, structType(42), 0));
    EXPECT_EQ(m_run.error(), "Aggregate object requires a complete struct or union definition");
    EXPECT_EQ(m_run.m_context.getAggregateLayout(42), nullptr);
}

TEST_F(RuntimeObjectsTest, MembersAgainstTheBudget)
{
    ParsedUnit unit("struct S { int a, b, c; }; struct S s;\n", m_run.m_context);
    const RuntimeType type = unit.declaredType(1);
    // After its own step the struct has 2 steps left for 3 members.
    m_run.m_context.m_stepsLeft = 3;
    RuntimeVariable object;
    EXPECT_FALSE(m_run.m_context.createScriptObject(object, type, 0));
    EXPECT_EQ(m_run.error(), "Unable to allocate struct or union within the runtime limit");
    // The member count is compared with the remaining steps before any member is made, so the
    // refusal costs the struct's own step and nothing more: 3 - 1 = 2.
    EXPECT_EQ(m_run.m_context.m_stepsLeft, 2u);

    // A fresh context keeps the error of the refused attempt out of the second half. Here 4 steps
    // are exactly enough for the struct and its 3 members.
    TestRuntimeContext exact;
    ParsedUnit again("struct S { int a, b, c; }; struct S s;\n", exact.m_context);
    exact.m_context.m_stepsLeft = 4;
    RuntimeVariable fits;
    EXPECT_TRUE(exact.m_context.createScriptObject(fits, again.declaredType(1), 0)) << exact.error();
    EXPECT_EQ(exact.m_context.m_stepsLeft, 0u);
}

// Bit-field widths and types the parser already refuses are written into
// the tree by hand: the runtime checks them again.
TEST_F(RuntimeObjectsTest, BitFieldRules)
{
    struct Row {
        const char* m_member;
        int32_t m_width;
        bool_t m_hasWidth;
        bool m_accepted;
    };
    // The upper limit is 32 bits whatever the declared type: a char takes 20, while a long long is
    // refused at 33. Integer and enum types are accepted; pointer, array, double and struct
    // members are refused even at width 3. A width of 0 or -1 is refused, and so is a valid number
    // without m_hasWidth.
    const std::vector<Row> rows = {
        {"unsigned int f : 1;", 32, 1, true},
        {"char f : 1;", 20, 1, true},
        {"unsigned long long f : 1;", 1, 1, true},
        {"enum E { A } f : 1;", 2, 1, true},
        {"int f : 1;", 0, 1, false},
        {"int f : 1;", -1, 1, false},
        {"long long f : 1;", 33, 1, false},
        {"int f : 1;", 3, 0, false},
        {"int *f;", 3, 1, false},
        {"int f[2];", 3, 1, false},
        {"double f;", 3, 1, false},
        {"struct In { int i; } f;", 3, 1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.m_member << " width " << row.m_width);
        TestRuntimeContext run;
        ParsedUnit unit(std::string("struct S { ") + row.m_member + " }; struct S s;\n", run.m_context);
        vek::VariableDeclaratorASTNode* declarator = unit.memberDeclarator(0, 0);
        ASSERT_NE(declarator, nullptr);
        // Rows such as "int *f;" are parsed without a width and have no node here. Without one the
        // member would count as an ordinary member and be accepted.
        if (declarator->m_bitWidth == nullptr) {
            // Any node marks a bit-field.
            declarator->m_bitWidth = new vek::IdentifierExpressionASTNode();
        }
        // Overwrites the evaluated width while the parsed expression still says 1. The layout is
        // expected to report this number, so the runtime reads the stored value and does not
        // evaluate the expression again.
        declarator->m_bitWidthValue = row.m_width;
        declarator->m_hasBitWidthValue = row.m_hasWidth;
        const vek::RuntimeAggregate* layout = run.m_context.getAggregateLayout(unit.definition(0)->m_tagId);
        EXPECT_EQ(layout != nullptr, row.m_accepted);
        EXPECT_EQ(run.error(), row.m_accepted ? "" : "Unsupported bit-field 'f'");
        if (layout != nullptr) {
            EXPECT_EQ(layout->m_fields.front().m_bitWidth, static_cast<uint32_t>(row.m_width));
        } else {
            // A refused layout is not kept, so the struct does not look usable to a later lookup.
            EXPECT_EQ(run.m_context.m_aggregateLayouts.getSize(), 0u);
        }
    }
}

TEST_F(RuntimeObjectsTest, UnusableMembersAreRefused)
{
    {
        ParsedUnit unit("struct S { int a; int b; }; struct S s;\n", m_run.m_context);
        // A member declared as a function.
        vek::FunctionDeclaratorASTNode* function = new vek::FunctionDeclaratorASTNode();
        // Appends the function to the declaration of b, which then holds a normal declarator
        // followed by one that cannot be a member.
        unit.memberDeclaration(0, 1)->m_declarators.pushBack(function);
        EXPECT_EQ(m_run.m_context.getAggregateLayout(unit.definition(0)->m_tagId), nullptr);
        EXPECT_EQ(m_run.error(), "Unsupported member declaration in struct or union");
        // Members a and b were acceptable, but a layout is stored as a whole or not at all.
        EXPECT_EQ(m_run.m_context.m_aggregateLayouts.getSize(), 0u);
    }
    {
        TestRuntimeContext run;
        ParsedUnit unit("struct S { int a; long b; }; struct S s;\n", run.m_context);
        vek::TypeNameASTNode* specifier = vek::vek_asAnsiCTypeName(unit.memberDeclaration(0, 1)->m_typeName);
        ASSERT_NE(specifier, nullptr);
        // Changes the specifier in the finished tree, so the runtime meets a type name that the
        // source text did not contain.
        specifier->m_typeSpecifier = "bool";
        RuntimeVariable object;
        // Goes through object creation where the next block asks for the layout directly. Both
        // expect the same wording, so the error from the layout must reach the caller unchanged.
        EXPECT_FALSE(run.m_context.createScriptObject(object, unit.declaredType(1), 0));
        EXPECT_EQ(run.error(), "Unsupported type of member 'b'");
    }
    {
        TestRuntimeContext run;
        ParsedUnit unit("struct S { int a; int b; }; struct S s;\n", run.m_context);
        vek::TypeNameASTNode* specifier = vek::vek_asAnsiCTypeName(unit.memberDeclaration(0, 1)->m_typeName);
        ASSERT_NE(specifier, nullptr);
        specifier->m_typeSpecifier = "void";
        EXPECT_EQ(run.m_context.getAggregateLayout(unit.definition(0)->m_tagId), nullptr);
        EXPECT_EQ(run.error(), "Unsupported type of member 'b'");
    }
}

// ---- string literal decoding ----

struct DecodeRow {
    // The text as spelled in the source: without its outer quotes for a single piece, with the
    // quotes of each piece when there are several.
    std::string m_raw;
    // Empty: the same as m_raw (a literal of one piece).
    std::string m_value;
    bool m_decodes;
    // Compared just for rows that decode. As a std::string it can hold zero bytes, provided the
    // row gives it an explicit length or the s suffix.
    std::string m_bytes;
};

void checkDecoding(const std::vector<DecodeRow>& p_rows)
{
    for (const DecodeRow& row : p_rows) {
        SCOPED_TRACE("raw " + row.m_raw);
        vek::LiteralExpressionASTNode literal;
        literal.m_literalKind = 2;
        literal.m_stringLiteralType = 1;
        literal.m_raw = vek::String(row.m_raw);
        // Equal raw and value texts mark a literal of one piece, which is decoded as it stands.
        // When they differ, the raw text is split into quoted pieces first.
        literal.m_value = vek::String(row.m_value.empty() ? row.m_raw : row.m_value);
        // Starts with old content so that a decoder that appends to its output instead of
        // replacing it fails the comparison.
        vek::String bytes("left over");
        EXPECT_EQ(vek::vek_decodeRuntimeStringLiteral(&literal, bytes) != 0, row.m_decodes);
        // After a failed decode the content of the output is left open, so callers must not use
        // it.
        if (row.m_decodes) {
            EXPECT_EQ(bytesOf(bytes), row.m_bytes);
        }
    }
}

TEST_F(RuntimeStringLiteralTest, EscapesOfOnePiece)
{
    using namespace std::string_literals;
    // Octal stops after three digits: \1234 is \123, which is 83 or 'S', followed by a plain '4'.
    // Hexadecimal takes every digit, so \x100 is 256 and too large. The long \x1...41 would come
    // out as 0x41 if its value wrapped at 64 bits, so the range has to be checked while digits are
    // added. An unescaped quote is ordinary text here, as a single piece is not split.
    checkDecoding({
        {"plain text", "", true, "plain text"},
        {"", "", true, ""},
        {R"(\"\'\?\\)", "", true, "\"'?\\"},
        {R"(\a\b\f\n\r\t\v)", "", true, "\a\b\f\n\r\t\v"},
        {"caf\xc3\xa9", "", true, "caf\xc3\xa9"},
        {"a\"b", "", true, "a\"b"},
        // Hexadecimal: every digit is taken, the value at most 255.
        {R"(\x41\x6a\x6A)", "", true, "Ajj"},
        {R"(\x0000041)", "", true, "A"},
        {R"(\xff)", "", true, "\xff"},
        {R"(\x41g)", "", true, "Ag"},
        {R"(\x100)", "", false, ""},
        {R"(\x10000000000000041)", "", false, ""},
        {R"(\x)", "", false, ""},
        {R"(\xg)", "", false, ""},
        // Octal: one to three digits, the value at most 255.
        {R"(\101\60\0)", "", true, "A0\0"s},
        {R"(a\0b)", "", true, "a\0b"s},
        {R"(\1234)", "", true, "S4"},
        {R"(\377)", "", true, "\xff"},
        {R"(\400)", "", false, ""},
        {R"(\777)", "", false, ""},
        {R"(\8)", "", false, ""},
        {R"(\e)", "", false, ""},
        {R"(\u0041)", "", false, ""},
        {R"(abc\)", "", false, ""},
    });
}

TEST_F(RuntimeStringLiteralTest, AdjacentPieces)
{
    // Each piece is decoded before joining. The joined text \x41 would give 'A', but "\x4" "1"
    // must give byte 4 and then '1'. Blanks may stand between pieces but not before the first or
    // after the last, and nothing else may stand outside the quotes. In the last row the backslash
    // escapes the second quote, so the piece ends at the quote before c and leaves c outside.
    checkDecoding({
        {R"("ab" "cd")", "abcd", true, "abcd"},
        {R"("ab"   "" "c")", "abc", true, "abc"},
        {R"("a\"" "b")", "a\"b", true, "a\"b"},
        // An escape ends with its piece.
        {R"("\x4" "1")", "\\x41", true, "\x04" "1"},
        {R"("\1" "23")", "\\123", true, "\x01" "23"},
        {R"("a" "\x100")", "a\\x100", false, ""},
        {R"("ab" c)", "abc", false, ""},
        {R"("ab" "c)", "abc", false, ""},
        {R"("ab" ")", "ab", false, ""},
        {R"("ab"  )", "ab", false, ""},
        {R"("ab""c")", "abc", true, "abc"},
        {R"( "ab" "c")", "abc", false, ""},
        {R"(L"ab" "c")", "abc", false, ""},
        {R"("ab\" "c")", "abc", false, ""},
    });
}

TEST_F(RuntimeStringLiteralTest, ParsedLiteralsDecode)
{
    // Checks that the raw and value texts the parser stores fit what the decoder expects. The
    // hexadecimal 41 and the octal 101 are both 65, so the joined text ends in two 'A's.
    ParsedUnit unit("const char *joined = \"ab\" \"\\x41\" \"\\101\";\n"
                    "const char *single = \"x\\ty\\377\";\n",
                    m_run.m_context);
    // Used for both calls, so the second result also has to replace the first one.
    vek::String bytes;
    ASSERT_NE(unit.initializer(0), nullptr);
    EXPECT_TRUE(vek::vek_decodeRuntimeStringLiteral(unit.initializer(0), bytes));
    EXPECT_EQ(bytesOf(bytes), "abAA");
    ASSERT_NE(unit.initializer(1), nullptr);
    EXPECT_TRUE(vek::vek_decodeRuntimeStringLiteral(unit.initializer(1), bytes));
    EXPECT_EQ(bytesOf(bytes), "x\ty\xff");
}

// ---- literal objects ----

vek::LiteralExpressionASTNode stringLiteral(const std::string& p_text, uint32_t p_type = 1)
{
    vek::LiteralExpressionASTNode literal;
    literal.m_literalKind = 2;
    literal.m_stringLiteralType = p_type;
    literal.m_value = vek::String(p_text);
    // Equal texts make this a literal of one piece. The caller passes the source spelling without
    // quotes, so an escape such as \xff is still undecoded here.
    literal.m_raw = literal.m_value;
    return literal;
}

TEST_F(RuntimeStringLiteralTest, LiteralObjectIsReadOnlyAndKept)
{
    vek::RuntimeContext& context = m_run.m_context;
    const vek::LiteralExpressionASTNode literal = stringLiteral(R"(ab\xff)");
    // The object is found again through the address of the node, so the literal has to outlive its
    // use in the context.
    RuntimeVariable* object = context.getStringLiteralObject(&literal);
    ASSERT_NE(object, nullptr) << m_run.error();
    // The array and its 4 elements.
    EXPECT_EQ(context.m_stepsLeft, 1000000u - 5u);
    EXPECT_TRUE(object->m_isConst);
    EXPECT_TRUE(object->m_isArray);
    EXPECT_EQ(object->m_type.m_elementCount, 4u);
    EXPECT_EQ(object->m_type.m_elementType->m_builtinType, vek::VEK_ANSI_C_BUILTIN_TYPE_CHAR);
    EXPECT_EQ(elementBytes(*object), std::string("ab\xff\0", 4));
    EXPECT_TRUE(allInitialised(*object));
    // The cell holds the byte as the unsigned bits 255. The sign appears only when the cell is
    // read as a char below, where 255 - 256 gives -1.
    EXPECT_EQ(child(*object, 2).m_cell.m_integerBits, 255u);

    // A byte above 127 reads back as a negative char.
    vek::RuntimeValue value;
    ASSERT_TRUE(context.readScalar(child(*object, 2).m_cell, value)) << m_run.error();
    EXPECT_EQ(value.m_intValue, -1);

    // Every evaluation of the node yields the same array, at no cost.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(context.getStringLiteralObject(&literal), object);
    }
    EXPECT_EQ(context.m_stepsLeft, 1000000u - 5u);
    // Repeated lookups must not add entries: one node has one entry.
    EXPECT_EQ(context.m_stringLiterals.getSize(), 1u);
}

TEST_F(RuntimeStringLiteralTest, RefusedLiteralsLeaveNoObject)
{
    struct Row {
        vek::LiteralExpressionASTNode m_literal;
        uint64_t m_stepsLeft;
        const char* m_error;
    };
    // The first three rows fail on the literal itself, by its type or by an escape that does not
    // decode. The last two have a valid literal and fail on the budget, so the error tells the two
    // causes apart.
    const Row rows[] = {
        {stringLiteral("ab", 2), 100, "Unsupported string literal in C script"},
        {stringLiteral(R"(\x100)"), 100, "Unsupported string literal in C script"},
        {stringLiteral(R"(\q)"), 100, "Unsupported string literal in C script"},
        // After the array's own step, 2 steps for 3 elements.
        {stringLiteral("ab"), 3, "Unable to allocate script array within the runtime limit"},
        {stringLiteral("ab"), 0, "Runtime AST execution limit exceeded"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_error);
        TestRuntimeContext run;
        run.m_context.m_stepsLeft = row.m_stepsLeft;
        EXPECT_EQ(run.m_context.getStringLiteralObject(&row.m_literal), nullptr);
        EXPECT_EQ(run.error(), row.m_error);
        // A failed attempt leaves no entry behind, so a half-built array can never be returned for
        // the same node later.
        EXPECT_EQ(run.m_context.m_stringLiterals.getSize(), 0u);
    }
}

TEST_F(RuntimeStringLiteralTest, FillMakesATerminatedReadOnlyArray)
{
    RuntimeVariable object;
    // The explicit length of 3 keeps the zero byte inside the text. The terminator is added after
    // it, giving 4 elements.
    ASSERT_TRUE(m_run.m_context.fillStringLiteralObject(object, vek::String(std::string("a\0b", 3))));
    EXPECT_EQ(elementBytes(object), std::string("a\0b\0", 4));
    EXPECT_TRUE(object.m_isConst);
    // The read-only mark sits on the array and not on its elements, so an element's own flag does
    // not tell that it belongs to a literal.
    EXPECT_FALSE(child(object, 0).m_isConst);
    RuntimeVariable empty;
    ASSERT_TRUE(m_run.m_context.fillStringLiteralObject(empty, vek::String()));
    // An empty text still yields one element, the terminator.
    EXPECT_EQ(elementBytes(empty), std::string("\0", 1));
    EXPECT_TRUE(allInitialised(empty));
}

// ---- string initializers ----

TEST_F(RuntimeStringLiteralTest, InitializerFillsCharArrays)
{
    struct Row {
        uint64_t m_length;
        const char* m_text;
        const char* m_error;
        std::string m_elements;
    };
    // The terminator is dropped when the text fills the array exactly, and a longer array is
    // filled up with zeros. Length is counted after decoding: \x41\x42 is two bytes and fits 2
    // elements. Three bytes into 2 are refused instead of cut off, and \xfff is 4095, above the
    // 255 a byte can hold.
    const std::vector<Row> rows = {
        {3, "abc", "", "abc"},
        {4, "abc", "", std::string("abc\0", 4)},
        {10, "ab", "", std::string("ab\0\0\0\0\0\0\0\0", 10)},
        {2, R"(\x41\x42)", "", "AB"},
        {2, "abc", "String initializer exceeds its character array bounds", ""},
        {1, R"(\xfff)", "Unsupported string initializer in C script", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.m_text << " into " << row.m_length);
        TestRuntimeContext run;
        RuntimeVariable array;
        const RuntimeType type = arrayOf(basicType(vek::VEK_ANSI_C_BUILTIN_TYPE_CHAR), row.m_length);
        ASSERT_TRUE(run.m_context.createScriptObject(array, type, 0));
        const vek::LiteralExpressionASTNode literal = stringLiteral(row.m_text);
        const bool_t applied = run.m_context.applyStringInitializer(&literal, array);
        EXPECT_EQ(applied != 0, row.m_error[0] == 0);
        EXPECT_EQ(run.error(), row.m_error);
        if (applied) {
            EXPECT_EQ(elementBytes(array), row.m_elements);
            EXPECT_TRUE(allInitialised(array));
            // The elements are copied from a literal, but its read-only mark is not passed on to
            // the array.
            EXPECT_FALSE(array.m_isConst);
        } else {
            // Both refusals must come before the first store, so a failed initializer leaves the
            // array uninitialised and not partly written.
            EXPECT_FALSE(child(array, 0).m_cell.m_isInitialised);
        }
    }
    RuntimeVariable array;
    ASSERT_TRUE(m_run.m_context.createScriptObject(array, arrayOf(basicType(vek::VEK_ANSI_C_BUILTIN_TYPE_CHAR), 4), 0));
    const vek::LiteralExpressionASTNode wide = stringLiteral("ab", 2);
    // Two characters would fit 4 elements, so the refusal is due to the literal type and not to
    // the length.
    EXPECT_FALSE(m_run.m_context.applyStringInitializer(&wide, array));
    EXPECT_EQ(m_run.error(), "Unsupported string initializer in C script");
}

TEST_F(RuntimeStringLiteralTest, InitializerOfAnUnsizedArray)
{
    ParsedUnit unit("char s[] = \"ab\" \"c\";\nunsigned char u[2] = \"\\xfe\\1\";\n", m_run.m_context);
    const RuntimeType sized = unit.declaredType(0);
    // The length is settled when the type is resolved: "ab" and "c" give 3 bytes, plus the
    // terminator. The object is then created at that size, and applying the initializer just fills
    // it.
    EXPECT_EQ(sized.m_elementCount, 4u);
    RuntimeVariable s;
    ASSERT_TRUE(m_run.m_context.createScriptObject(s, sized, 0)) << m_run.error();
    ASSERT_TRUE(m_run.m_context.applyStringInitializer(unit.initializer(0), s)) << m_run.error();
    EXPECT_EQ(elementBytes(s), std::string("abc\0", 4));

    RuntimeVariable u;
    ASSERT_TRUE(m_run.m_context.createScriptObject(u, unit.declaredType(1), 0)) << m_run.error();
    ASSERT_TRUE(m_run.m_context.applyStringInitializer(unit.initializer(1), u)) << m_run.error();
    // The rules for char hold for unsigned char as well. The two decoded bytes fill u completely,
    // so no terminator is stored.
    EXPECT_EQ(elementBytes(u), "\xfe\x01");
}

}  // namespace runtime_objects_test

}  // namespace vek_test
