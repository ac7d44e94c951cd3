// Runtime types: declarations through the parser to level chains, codes,
// flags and sizes; compatibility and identity of pairs; refusals of the
// builders on trees the parser does not make.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "vek_language/ansi_c/vek_test_ansi_c_parser.h"
#include "vek_language/runtime/vek_runtime_type.h"
#include "vek_language/runtime/vek_test_runtime.h"
#include "vek_language/syntax/vek_syntax_tree.h"

namespace runtime_types_test {

using namespace vek;

// Types and signatures contain each other, so the two describe functions call each other and one
// has to be declared ahead.
std::string describe(const RuntimeType& p_type);

// A signature without a prototype prints as "fn?", while an empty prototype prints as "fn()". The
// tests rely on that difference to tell "int (*f)()" from "int (*f)(void)".
std::string describeSignature(const RuntimeFunctionSignature& p_signature)
{
    std::string text = "fn";
    if (p_signature.m_hasPrototype) {
        text += "(";
        bool first = true;
        for (auto it = p_signature.m_parameterTypes.begin(); it != p_signature.m_parameterTypes.end(); ++it) {
            text += first ? "" : ", ";
            text += describe(*it);
            first = false;
        }
        // When first is still true no parameter was printed, so the dots go in without a leading
        // comma: "fn(...)" as against "fn(t7, ...)".
        text += p_signature.m_isVariadic ? (first ? "..." : ", ...") : "";
        text += ")";
    } else {
        text += "?";
    }
    // The return type follows the arrow without brackets, so its own levels run on to the end: a
    // function taking int and returning a pointer to int[3] reads "fn(t7) -> ptr > arr3 > t7".
    return text + " -> " + describe(p_signature.m_returnType);
}

// One word per level, outermost first: "ptr > const arr3 > const t7".
std::string describe(const RuntimeType& p_type)
{
    // The qualifier belongs to this level alone. Inner levels print their own in the recursive
    // call, which is how "const ptr > t2" and "ptr > const t2" stay apart.
    std::string text = p_type.m_isConst ? "const " : "";
    switch (p_type.m_kind) {
        case RUNTIME_TYPE_KIND_POINTER:
            text += "ptr";
            break;
        case RUNTIME_TYPE_KIND_ARRAY:
            text += "arr" + std::to_string(p_type.m_elementCount);
            break;
        case RUNTIME_TYPE_KIND_FUNCTION:
            // A function ends the chain here. What follows it comes from the signature's return
            // type and not from m_elementType.
            return text + (p_type.m_signature != nullptr ? describeSignature(*p_type.m_signature) : "fn <none>");
        case RUNTIME_TYPE_KIND_BASIC:
            // The aggregate id is looked at before the builtin code because a struct type also
            // carries the code of int. Printing the code first would make a struct read as "t7".
            text += p_type.m_aggregateId != 0 ? "agg" + std::to_string(p_type.m_aggregateId)
                                              : "t" + std::to_string(p_type.m_builtinType);
            return text + (p_type.m_isUnsignedBitField ? " ubits" : "");
        default:
            // An unexpected kind still gives a text, so a failing comparison shows the number of
            // the kind.
            return text + "kind" + std::to_string(p_type.m_kind);
    }
    return text + " > " + (p_type.m_elementType != nullptr ? describe(*p_type.m_elementType) : "<none>");
}

// The type of a declaration's first declarator: an object's type, or a
// function's type with its signature as a designator gets it.
bool resolveDeclaration(const VariableAndOrFunctionDeclarationASTNode* p_declaration, RuntimeType& p_type,
                        bool_t p_forBitField = 0)
{
    // A declaration with no declarator, such as a lone struct definition, has no object to type.
    // It is refused and p_type stays as the caller passed it.
    if (p_declaration == nullptr || p_declaration->m_declarators.isEmpty()) {
        return false;
    }
    // Specifiers of another node kind are handed on as null. The builders read null specifiers as
    // int, as the table of hand-built base types shows.
    const TypeNameASTNode* specifiers = p_declaration->m_typeName != nullptr &&
                                                p_declaration->m_typeName->getKind() == VEK_AST_NODE_KIND_TYPE_NAME
                                            ? static_cast<const TypeNameASTNode*>(p_declaration->m_typeName)
                                            : nullptr;
    // Later declarators are ignored: "int *p, q;" would give "ptr > t7".
    const ASTNode* declarator = p_declaration->m_declarators.front();
    if (declarator->getKind() == VEK_AST_NODE_KIND_VARIABLE_DECLARATOR) {
        return vek_resolveRuntimeDeclaratorType(specifiers, static_cast<const VariableDeclaratorASTNode*>(declarator),
                                                p_type, p_forBitField);
    }
    // Past this point the node has to be a function declarator, since the cast does not check its
    // kind.
    const FunctionDeclaratorASTNode* function = static_cast<const FunctionDeclaratorASTNode*>(declarator);
    RuntimeType returnType;
    // The return type is built first because the signature builder takes it as an argument. A
    // refused return type, such as an array, refuses the whole declaration.
    if (!vek_resolveRuntimeReturnType(specifiers, function, returnType)) {
        return false;
    }
    // The last argument 0 keeps empty parentheses as "no prototype". Function definitions pass 1
    // to force one.
    std::shared_ptr<RuntimeFunctionSignature> signature = vek_makeRuntimeFunctionSignature(function, returnType, 0);
    // Null means the signature was refused, for instance because of a parameter of type void.
    if (signature == nullptr) {
        return false;
    }
    // Starting from a fresh value keeps qualifiers, counts or element types already in p_type out
    // of the function type.
    p_type = RuntimeType();
    p_type.m_kind = RUNTIME_TYPE_KIND_FUNCTION;
    p_type.m_signature = signature;
    return true;
}

// A node built by hand, released with its children.
struct NodeRelease {
    // Nodes are given back through release() and not through delete. Since the children go with
    // their parent, a node attached to a parent must not also be held by an OwnedNode.
    void operator()(ASTNode* p_node) const { p_node->release(); }
};
template <typename NodeType>
using OwnedNode = std::unique_ptr<NodeType, NodeRelease>;

// Returns a raw pointer that the caller has to own, either by wrapping it in an OwnedNode or by
// attaching it to a parent node.
TypeNameASTNode* typeName(const char* p_specifier)
{
    TypeNameASTNode* node = new TypeNameASTNode();
    node->m_typeSpecifier = p_specifier;
    return node;
}

// Makes a node with a single bound. A caller wanting more pushes them afterwards, outermost first:
// 2 and then 3 stands for [2][3]. Ownership passes to the caller as with typeName.
StaticArrayASTNode* arrayPart(unsigned long p_bound)
{
    StaticArrayASTNode* node = new StaticArrayASTNode();
    node->m_dimensions.pushBack(p_bound);
    return node;
}

// Builds types that would be awkward to declare, such as arrays with enormous bounds. Calls nest
// from the inside out: arrayOf(arrayOf(int, 3), 2) is "arr2 > arr3 > t7".
RuntimeType arrayOf(RuntimeType p_element, uint64_t p_count)
{
    // derive moves the present type one level down and makes p_element the new outer level. The
    // count is set after it, as before it the count would land on the element.
    p_element.derive(RUNTIME_TYPE_KIND_ARRAY, 0);
    p_element.m_elementCount = p_count;
    return p_element;
}

// Relies on a default RuntimeType being an unqualified basic level with no aggregate id, so that
// the code is the one thing left to set.
RuntimeType basic(uint32_t p_code)
{
    RuntimeType type;
    type.m_builtinType = p_code;
    return type;
}

// Adds to the run context the two steps the tests share: entering the tag definitions of a parse,
// and turning the last declaration of a text into a description and a size. The definitions come
// from the tree of the parse, so they must not be used after that parse is gone.
class RuntimeTypesTest : public vek_test::RuntimeContextFixture {
protected:
    // The run knows the unit's struct and union definitions by tag id.
    void registerDefinitions(const vek_test::AnsiCParse& p_parse)
    {
        const TranslationUnitASTNode* unit = p_parse.unit();
        // A fatal assertion leaves this helper but not the test that called it, so callers go on
        // with no definitions entered. resolveLast therefore checks the unit again.
        ASSERT_NE(unit, nullptr);
        for (auto it = unit->m_typeNames.begin(); it != unit->m_typeNames.end(); ++it) {
            m_run.m_context.m_aggregateDefinitions.insert((*it)->m_tagId, *it);
        }
    }

    // The last top-level declaration of the text resolved ("refused" when
    // the builders refuse it), with its size in p_size.
    std::string resolveLast(const std::string& p_text, uint64_t& p_size)
    {
        vek_test::AnsiCParse parse(p_text);
        // The checks here are EXPECT and not ASSERT because the fatal form needs a function
        // returning void.
        EXPECT_TRUE(parse.run());
        EXPECT_TRUE(parse.diagnostics().empty()) << p_text;
        registerDefinitions(parse);
        // Despite its name this is a count, so the last declaration sits at last - 1. It is 0 when
        // there is no unit.
        size_t last = parse.unit() != nullptr ? parse.unit()->m_body.getSize() : 0;
        RuntimeType type;
        // The test against 0 comes first, since last - 1 would wrap round to a huge index for an
        // empty body.
        const bool ok = last != 0 && resolveDeclaration(vek_test::declarationAt(parse, last - 1), type);
        // The size has to be asked for while the definitions are still entered, because a struct's
        // size is looked up in the context.
        p_size = vek_getRuntimeTypeSize(m_run.m_context, type);
        // The run outlives this parse and serves the next row too. Clearing keeps tag ids of a
        // finished parse from being looked up later.
        m_run.m_context.m_aggregateDefinitions.clear();
        return ok ? describe(type) : "refused";
    }
};

// Each row goes through a parse of its own. Sizes multiply along the array levels and stop at a
// pointer: with N = 4, "int a[N * 2][1 + 1]" is 8 * 2 * 4 = 64, while "int (*p)[4]" is 8. A const
// array carries the qualifier on both the array and its element. Functions and arrays of unknown
// bound have size 0.
TEST_F(RuntimeTypesTest, DeclarationsGiveLevelChainsCodesAndSizes)
{
    struct Row {
        const char* m_text;
        const char* m_type;
        uint64_t m_size;
    };
    const Row rows[] = {
        {"int x;", "t7", 4},
        {"char c;", "t2", 1},
        {"signed char c;", "t3", 1},
        {"unsigned char c;", "t4", 1},
        {"short s;", "t5", 2},
        {"unsigned short s;", "t6", 2},
        {"unsigned u;", "t8", 4},
        {"long l;", "t9", 8},
        {"unsigned long l;", "t10", 8},
        {"long long l;", "t11", 8},
        {"unsigned long long l;", "t12", 8},
        {"float f;", "t13", 4},
        {"double d;", "t14", 8},
        {"long double d;", "t15", 16},
        {"enum E { A, B } e;", "t7", 4},
        {"const char *p;", "ptr > const t2", 8},
        {"char *const p;", "const ptr > t2", 8},
        {"const int *const *p;", "ptr > const ptr > const t7", 8},
        {"int a[2][3];", "arr2 > arr3 > t7", 24},
        {"int *a[4];", "arr4 > ptr > t7", 32},
        {"int (*p)[4];", "ptr > arr4 > t7", 8},
        {"const int a[3];", "const arr3 > const t7", 12},
        {"int a[] = {1, 2, 3};", "arr3 > t7", 12},
        {"enum { N = 4 }; int a[N * 2][1 + 1];", "arr8 > arr2 > t7", 64},
        {"extern int a[];", "arr0 > t7", 0},
        {"int (*f)(int, double);", "ptr > fn(t7, t14) -> t7", 8},
        {"int (*f)();", "ptr > fn? -> t7", 8},
        {"int (*f)(void);", "ptr > fn() -> t7", 8},
        {"int (*f)(const char *s, ...);", "ptr > fn(ptr > const t2, ...) -> t7", 8},
        {"void (*f)(int a[5], int g(void), char m[2][3]);",
         "ptr > fn(ptr > t7, ptr > fn() -> t7, ptr > arr3 > t2) -> t1", 8},
        {"int (*(*f)(int))[3];", "ptr > fn(t7) -> ptr > arr3 > t7", 8},
        {"char *f(int);", "fn(t7) -> ptr > t2", 0},
        {"int (*f(long))(char);", "fn(t9) -> ptr > fn(t2) -> t7", 0},
        {"void f();", "fn? -> t1", 0},
        // Typedef names resolve through the typedef's own declaration.
        {"typedef int Row[3]; Row m[2];", "arr2 > arr3 > t7", 24},
        {"typedef const char *Text; Text t;", "ptr > const t2", 8},
        {"typedef int T; const T x;", "const t7", 4},
        {"typedef unsigned long Size; Size *s;", "ptr > t10", 8},
        {"typedef int Fn(int); Fn *p;", "ptr > fn(t7) -> t7", 8},
        {"typedef int (*Callback)(void *); Callback table[4];", "arr4 > ptr > fn(ptr > t1) -> t7", 32},
        {"typedef int Row[3]; typedef Row Grid[2]; Grid g;", "arr2 > arr3 > t7", 24},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_text);
        // No row expects 99, so a call that left the size unset would fail the second check.
        uint64_t size = 99;
        // This call also fills size, so it has to come before the size is compared.
        EXPECT_EQ(resolveLast(row.m_text, size), row.m_type);
        EXPECT_EQ(size, row.m_size);
    }
}

// The indexes used below count top-level declarations: s is 0, the typedef 1, arr 2, u 3 and late
// 4.
TEST_F(RuntimeTypesTest, StructTypesAreSizedByTheRunsDefinitions)
{
    vek_test::AnsiCParse parse(
        "struct S { int a; char b; double c; } s;\n"
        "typedef struct S Alias; Alias arr[3];\n"
        "union U { char c[5]; int i; } u;\n"
        "struct Late *late;\n");
    ASSERT_TRUE(parse.run());
    ASSERT_TRUE(parse.diagnostics().empty());
    RuntimeType s;
    RuntimeType arr;
    RuntimeType u;
    RuntimeType late;
    ASSERT_TRUE(resolveDeclaration(vek_test::declarationAt(parse, 0), s));
    ASSERT_TRUE(resolveDeclaration(vek_test::declarationAt(parse, 2), arr));
    ASSERT_TRUE(resolveDeclaration(vek_test::declarationAt(parse, 3), u));
    ASSERT_TRUE(resolveDeclaration(vek_test::declarationAt(parse, 4), late));
    const TypeNameASTNode* sDefinition = vek_test::specifierAt(parse, 0);
    ASSERT_NE(sDefinition, nullptr);
    // An id of 0 means "no aggregate" to describe, so without this check the next comparison could
    // not tell a struct from an int.
    ASSERT_NE(sDefinition->m_tagId, 0u);
    EXPECT_EQ(describe(s), "agg" + std::to_string(sDefinition->m_tagId));
    // The struct shares its builtin code with int, so code that looks only at m_builtinType would
    // confuse the two. The aggregate id has to be compared as well, which the last check of this
    // test covers.
    EXPECT_EQ(s.m_builtinType, VEK_ANSI_C_BUILTIN_TYPE_INT);
    EXPECT_EQ(describe(arr), "arr3 > " + describe(s));
    ASSERT_EQ(late.m_kind, RUNTIME_TYPE_KIND_POINTER);
    // A struct that is only named still gets a tag id of its own, so a pointer to it can be told
    // from a pointer to S.
    EXPECT_NE(late.m_elementType->m_aggregateId, s.m_aggregateId);
    EXPECT_NE(u.m_aggregateId, s.m_aggregateId);

    // Without the definitions in the run a struct has no size.
    EXPECT_EQ(vek_getRuntimeTypeSize(m_run.m_context, s), 0u);
    registerDefinitions(parse);
    // In S the int takes bytes 0 to 3 and the char byte 4. The double is aligned to 8 and ends at
    // 16, so three elements take 48.
    EXPECT_EQ(vek_getRuntimeTypeSize(m_run.m_context, s), 16u);
    EXPECT_EQ(vek_getRuntimeTypeSize(m_run.m_context, arr), 48u);
    // The largest member has 5 bytes, and rounding up to the alignment of int gives 8.
    EXPECT_EQ(vek_getRuntimeTypeSize(m_run.m_context, u), 8u);
    // A pointer has its size even when the struct it points to is never defined. The struct itself
    // stays at 0 with the definitions entered.
    EXPECT_EQ(vek_getRuntimeTypeSize(m_run.m_context, late), 8u);
    EXPECT_EQ(vek_getRuntimeTypeSize(m_run.m_context, *late.m_elementType), 0u);
    // The element was declared through the typedef Alias, yet it resolves to the same aggregate as
    // s.
    EXPECT_TRUE(vek_isRuntimeTypeCompatible(s, *arr.m_elementType, 0));
    EXPECT_FALSE(vek_isRuntimeTypeCompatible(s, u, 0));
    EXPECT_FALSE(vek_isRuntimeTypeCompatible(s, basic(VEK_ANSI_C_BUILTIN_TYPE_INT), 0));
}

// The flag needs both a bit width and an unsigned type. The struct mixes the cases: b has a width
// but is signed, d is unsigned but has no width, and c is unsigned only through its typedef.
TEST_F(RuntimeTypesTest, BitFieldMembersMarkUnsignedTypes)
{
    vek_test::AnsiCParse parse(
        "typedef unsigned short Bits;\n"
        "struct F { unsigned a : 3; int b : 2; Bits c : 4; unsigned d; };\n");
    ASSERT_TRUE(parse.run());
    ASSERT_TRUE(parse.diagnostics().empty());
    const TypeNameASTNode* definition = vek_test::specifierAt(parse, 1);
    ASSERT_NE(definition, nullptr);
    ASSERT_EQ(definition->m_structFields.getSize(), 4u);
    std::string members;
    for (auto it = definition->m_structFields.begin(); it != definition->m_structFields.end(); ++it) {
        ASSERT_EQ((*it)->getKind(), VEK_AST_NODE_KIND_VARIABLE_AND_OR_FUNCTION_DECLARATION);
        const auto* member = static_cast<const VariableAndOrFunctionDeclarationASTNode*>(*it);
        // The cast relies on each member of this struct having a variable declarator in front.
        const auto* declarator = static_cast<const VariableDeclaratorASTNode*>(member->m_declarators.front());
        RuntimeType type;
        // The builder does not look for the width itself. The caller passes it in, and the builder
        // then decides from the resolved type whether the flag is set.
        ASSERT_TRUE(resolveDeclaration(member, type, declarator->m_hasBitWidthValue));
        members += describe(type) + "; ";
    }
    EXPECT_EQ(members, "t8 ubits; t7; t6 ubits; t8; ");
    // The flag takes no part in compatibility.
    RuntimeType flagged = basic(VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_INT);
    // Only one side gets the flag, so a comparison that included it would fail here.
    flagged.m_isUnsignedBitField = 1;
    EXPECT_TRUE(vek_isRuntimeTypeCompatible(flagged, basic(VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_INT), 0));
}

// Identity is not simply a stricter compatibility. It refuses int[3] against int[], which are
// compatible, but accepts "const int" against "int", which are not until the outermost qualifier
// is ignored. A qualifier below the top level, as in "const int *", counts in all three columns.
TEST_F(RuntimeTypesTest, PairsCompatibleAndIdentical)
{
    struct Row {
        const char* m_left;
        const char* m_right;
        bool m_compatible;
        bool m_compatibleIgnoringTop;
        bool m_identical;
    };
    // Against a signature without a prototype, a parameter list fits only if the default
    // promotions leave its types alone: (int, double) fits, while (char) and (float) do not. A
    // variadic list never fits in these rows. Parameters are compared after adjustment, so "int
    // a[3]" equals "int *" and a top-level const on a parameter is dropped.
    const Row rows[] = {
        {"int a[3];", "extern int b[];", true, true, false},
        {"int a[3];", "int b[4];", false, false, false},
        {"int a[2][3];", "int b[2][3];", true, true, true},
        {"int a[2][3];", "int b[2][4];", false, false, false},
        {"const int *p;", "int *q;", false, false, false},
        {"int *const p;", "int *q;", false, true, true},
        {"const int x;", "int y;", false, true, true},
        {"unsigned u;", "int i;", false, false, false},
        {"long l;", "long long ll;", false, false, false},
        {"char c;", "signed char s;", false, false, false},
        {"int *p;", "int a[3];", false, false, false},
        {"enum E { A } e;", "int i;", true, true, true},
        // Function pointers: signatures with and without prototypes.
        {"int (*f)();", "int (*g)(int, double);", true, true, true},
        {"int (*f)();", "int (*g)(char);", false, false, false},
        {"int (*f)();", "int (*g)(float);", false, false, false},
        {"int (*f)(short);", "int (*g)();", false, false, false},
        {"int (*f)();", "long (*g)();", false, false, false},
        {"int (*f)();", "int (*g)(int *, struct T *);", true, true, true},
        {"int (*f)(int, ...);", "int (*g)(int);", false, false, false},
        {"int (*f)(int, ...);", "int (*g)();", false, false, false},
        {"int (*f)(int, ...);", "int (*g)(int, ...);", true, true, true},
        {"int (*f)(int);", "int (*g)(int, int);", false, false, false},
        {"int (*f)(int);", "int (*g)(long);", false, false, false},
        {"int (*f)(const int);", "int (*g)(int);", true, true, true},
        {"int (*f)(const int *);", "int (*g)(int *);", false, false, false},
        {"int (*f)(int a[3]);", "int (*g)(int *);", true, true, true},
        {"const int *(*f)(void);", "int *(*g)(void);", false, false, false},
        {"int (*f)(void);", "int (*g)();", true, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.m_left) + " / " + row.m_right);
        vek_test::AnsiCParse parse(std::string(row.m_left) + "\n" + row.m_right);
        ASSERT_TRUE(parse.run());
        ASSERT_TRUE(parse.diagnostics().empty());
        // The two declarations of a row are taken as the first and the last item of the body.
        const size_t count = parse.unit()->m_body.getSize();
        RuntimeType left;
        RuntimeType right;
        ASSERT_TRUE(resolveDeclaration(vek_test::declarationAt(parse, 0), left));
        ASSERT_TRUE(resolveDeclaration(vek_test::declarationAt(parse, count - 1), right));
        EXPECT_EQ(bool(vek_isRuntimeTypeCompatible(left, right, 0)), row.m_compatible);
        // Compatibility and identity are asked in both orders, since neither may depend on which
        // side has the prototype or the unknown bound.
        EXPECT_EQ(bool(vek_isRuntimeTypeCompatible(right, left, 0)), row.m_compatible);
        // The last argument 1 leaves out the const of the outermost level only.
        EXPECT_EQ(bool(vek_isRuntimeTypeCompatible(left, right, 1)), row.m_compatibleIgnoringTop);
        EXPECT_EQ(bool(vek_isRuntimeTypeIdentical(left, right)), row.m_identical);
        EXPECT_EQ(bool(vek_isRuntimeTypeIdentical(right, left)), row.m_identical);
    }
}

// Works on signature records directly, which reaches null pointers and builtin codes that the
// declaration tables do not cover.
TEST_F(RuntimeTypesTest, SignatureCompatibilityOfRecords)
{
    // A default record has no prototype and no parameters.
    auto signature = std::make_shared<RuntimeFunctionSignature>();
    std::shared_ptr<const RuntimeFunctionSignature> same = signature;
    EXPECT_TRUE(vek_isRuntimeSignatureCompatible(same, same));
    // A missing signature fits nothing on the other side, whichever side it is on.
    EXPECT_FALSE(vek_isRuntimeSignatureCompatible(same, nullptr));
    EXPECT_FALSE(vek_isRuntimeSignatureCompatible(nullptr, same));
    // Without a prototype every code that the promotions change is refused.
    const uint32_t promoted[] = {2, 3, 4, 5, 6, 13, 16, 17, 18};
    // Going by the table of declarations, codes 2 to 6 are the char and short types and 13 is
    // float, which promote to int and double. The codes kept include int (7), double (14) and long
    // double (15), which promotion leaves as they are.
    const uint32_t kept[] = {7, 8, 9, 10, 11, 12, 14, 15};
    // Makes a prototype with one parameter of the given code. It returns a pointer to const, so
    // the record is finished once it leaves the lambda.
    auto withParameter = [](uint32_t p_code) {
        auto record = std::make_shared<RuntimeFunctionSignature>();
        record->m_hasPrototype = 1;
        record->m_parameterTypes.pushBack(basic(p_code));
        return std::shared_ptr<const RuntimeFunctionSignature>(record);
    };
    std::shared_ptr<const RuntimeFunctionSignature> unprototyped = std::make_shared<RuntimeFunctionSignature>();
    for (uint32_t code : promoted) {
        SCOPED_TRACE(code);
        // The record without a prototype is on the left here and on the right in the loop below,
        // so the promotion rule is tried from both sides.
        EXPECT_FALSE(vek_isRuntimeSignatureCompatible(unprototyped, withParameter(code)));
    }
    for (uint32_t code : kept) {
        SCOPED_TRACE(code);
        EXPECT_TRUE(vek_isRuntimeSignatureCompatible(withParameter(code), unprototyped));
    }
}

// f has empty parentheses and g an old-style parameter list. Unforced, both signatures read "fn?
// -> t7"; forced, f becomes "fn()" and g takes its types from the declarations before its body.
TEST_F(RuntimeTypesTest, FunctionDefinitionsForceAPrototype)
{
    vek_test::AnsiCParse parse("int f() { return 0; }\nint g(a, b) int a; char *b; { return a; }\n");
    ASSERT_TRUE(parse.run());
    ASSERT_TRUE(parse.diagnostics().empty());
    std::string signatures[2];
    for (size_t index = 0; index < 2; ++index) {
        const ASTNode* node = parse.bodyAt(index);
        ASSERT_NE(node, nullptr);
        ASSERT_EQ(node->getKind(), VEK_AST_NODE_KIND_FUNCTION_DEFINITION);
        const auto* definition = static_cast<const FunctionDefinitionASTNode*>(node);
        const auto* specifiers = static_cast<const TypeNameASTNode*>(definition->m_typeName);
        const auto* declarator = static_cast<const FunctionDeclaratorASTNode*>(definition->m_declarator);
        RuntimeType returnType;
        ASSERT_TRUE(vek_resolveRuntimeReturnType(specifiers, declarator, returnType));
        // The same declarator and return type are used for both calls, so the last argument alone
        // makes the difference between the two signatures.
        auto loose = vek_makeRuntimeFunctionSignature(declarator, returnType, 0);
        auto forced = vek_makeRuntimeFunctionSignature(declarator, returnType, 1);
        ASSERT_NE(loose, nullptr);
        ASSERT_NE(forced, nullptr);
        EXPECT_EQ(describeSignature(*loose), "fn? -> t7");
        signatures[index] = describeSignature(*forced);
        // The parameter names come with the parameter types.
        std::string names;
        for (auto it = declarator->m_parameters.begin(); it != declarator->m_parameters.end(); ++it) {
            RuntimeType type;
            // Filled by the builder with the node of the parameter's name. It starts as null so
            // that the check after the call can tell whether it was set.
            const ASTNode* name = nullptr;
            ASSERT_TRUE(vek_resolveRuntimeParameterType(*it, type, name));
            ASSERT_NE(name, nullptr);
            ASSERT_EQ(name->getKind(), VEK_AST_NODE_KIND_IDENTIFIER_EXPRESSION);
            const String& text = static_cast<const IdentifierExpressionASTNode*>(name)->m_name;
            // The text is copied by its length, so it does not depend on a terminating zero.
            names += std::string(text.getData(), text.getLength()) + " ";
        }
        // f has no parameters, so the loop does not run and the names stay empty.
        EXPECT_EQ(names, index == 0 ? "" : "a b ");
    }
    EXPECT_EQ(signatures[0], "fn() -> t7");
    EXPECT_EQ(signatures[1], "fn(t7, ptr > t2) -> t7");
}

// Calls the base type builder with parts that are each optional. The builder only borrows the
// nodes; the owners above the table keep them alive for the loop.
TEST_F(RuntimeTypesTest, BaseTypeWithPointerAndArrayNodes)
{
    // The pointers node applies first, then the bounds last to first.
    OwnedNode<TypeNameASTNode> constChar(typeName("char"));
    constChar->m_isConst = 1;
    OwnedNode<TypeNameASTNode> plainInt(typeName("int"));
    OwnedNode<PointersASTNode> plainLevel(new PointersASTNode());
    plainLevel->m_constQualifiers.pushBack(0);
    OwnedNode<PointersASTNode> constLevels(new PointersASTNode());
    // There is one entry per pointer level, starting next to the base type. The entries 1 and 0
    // stand for "int *const *", so the const pointer is the inner one: "ptr > const ptr > t7".
    constLevels->m_constQualifiers.pushBack(1);
    constLevels->m_constQualifiers.pushBack(0);
    OwnedNode<StaticArrayASTNode> twoByThree(arrayPart(2));
    // With the bounds 2 and 3, the 3 is applied to int first and the 2 around it, which gives
    // "arr2 > arr3 > t7" and 2 * 3 * 4 = 24 bytes.
    twoByThree->m_dimensions.pushBack(3);
    OwnedNode<StaticArrayASTNode> four(arrayPart(4));
    struct Row {
        const TypeNameASTNode* m_typeName;
        const PointersASTNode* m_pointers;
        const StaticArrayASTNode* m_arrays;
        const char* m_type;
        uint64_t m_size;
    };
    // The last row has no specifiers at all and still resolves, with int as the base. For the
    // const char array the qualifier shows on the array and on the element.
    const Row rows[] = {
        {constChar.get(), plainLevel.get(), nullptr, "ptr > const t2", 8},
        {plainInt.get(), constLevels.get(), nullptr, "ptr > const ptr > t7", 8},
        {plainInt.get(), nullptr, twoByThree.get(), "arr2 > arr3 > t7", 24},
        {plainInt.get(), plainLevel.get(), four.get(), "arr4 > ptr > t7", 32},
        {constChar.get(), nullptr, four.get(), "const arr4 > const t2", 4},
        {nullptr, plainLevel.get(), nullptr, "ptr > t7", 8},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_type);
        RuntimeType type;
        ASSERT_TRUE(vek_resolveRuntimeBaseType(row.m_typeName, row.m_pointers, row.m_arrays, type, 0));
        EXPECT_EQ(describe(type), row.m_type);
        EXPECT_EQ(vek_getRuntimeTypeSize(m_run.m_context, type), row.m_size);
    }
}

// The builders write into the type they are given, so it is reset before the next call. Otherwise
// levels or codes left by one case could change the result of another.
TEST_F(RuntimeTypesTest, BuildersRefuseTypesTheyCannotMake)
{
    RuntimeType type;
    // Specifier words outside the builtin list, and a struct without tag.
    OwnedNode<TypeNameASTNode> unknown(typeName("bool"));
    EXPECT_FALSE(vek_resolveRuntimeBaseType(unknown.get(), nullptr, nullptr, type, 0));
    // The unknown word must not leave a usable code behind, such as the int that missing
    // specifiers stand for.
    EXPECT_EQ(type.m_builtinType, VEK_ANSI_C_BUILTIN_TYPE_NONE);
    OwnedNode<TypeNameASTNode> untagged(typeName("struct"));
    // The struct flag is set but the tag id is not, so there is nothing to identify the aggregate
    // by.
    untagged->m_isStruct = 1;
    type = RuntimeType();
    EXPECT_FALSE(vek_resolveRuntimeBaseType(untagged.get(), nullptr, nullptr, type, 0));

    // A typedef name without a declarator, or with one of another kind.
    OwnedNode<TypeNameASTNode> bare(typeName("T"));
    // Nodes hung on bare are released with it, so they are not wrapped in an OwnedNode of their
    // own.
    bare->m_typedefTypeName = typeName("int");
    type = RuntimeType();
    EXPECT_FALSE(vek_resolveRuntimeBaseType(bare.get(), nullptr, nullptr, type, 0));
    // An array node is a valid part of a declarator but not a declarator, so the typedef cannot be
    // followed through it.
    bare->m_typedefDeclarator = arrayPart(3);
    type = RuntimeType();
    EXPECT_FALSE(vek_resolveRuntimeBaseType(bare.get(), nullptr, nullptr, type, 0));

    // Arrays of void and of functions; functions returning arrays.
    OwnedNode<TypeNameASTNode> voidName(typeName("void"));
    OwnedNode<StaticArrayASTNode> bounds(arrayPart(2));
    type = RuntimeType();
    EXPECT_FALSE(vek_resolveRuntimeBaseType(voidName.get(), nullptr, bounds.get(), type, 0));
    // A node with an empty list of bounds is still an array, one of unknown bound. Void is refused
    // as its element even though there is no bound to apply.
    OwnedNode<StaticArrayASTNode> noBounds(new StaticArrayASTNode());
    type = RuntimeType();
    EXPECT_FALSE(vek_resolveRuntimeBaseType(voidName.get(), nullptr, noBounds.get(), type, 0));
    type = RuntimeType();
    // The same empty node is accepted over int, which shows that the refusal before it came from
    // void and not from the missing bound.
    ASSERT_TRUE(vek_resolveRuntimeBaseType(nullptr, nullptr, noBounds.get(), type, 0));
    EXPECT_EQ(describe(type), "arr0 > t7");

    OwnedNode<VariableDeclaratorASTNode> arrayOfFunctions(new VariableDeclaratorASTNode());
    // Derived parts are listed outermost first. Array then function is an array of functions, and
    // the reverse order further down is a function returning an array; C allows neither.
    arrayOfFunctions->m_derivedDeclarators.pushBack(arrayPart(2));
    arrayOfFunctions->m_derivedDeclarators.pushBack(new FunctionDeclaratorASTNode());
    type = RuntimeType();
    EXPECT_FALSE(vek_resolveRuntimeDeclaratorType(nullptr, arrayOfFunctions.get(), type, 0));
    OwnedNode<VariableDeclaratorASTNode> functionOfArray(new VariableDeclaratorASTNode());
    functionOfArray->m_derivedDeclarators.pushBack(new FunctionDeclaratorASTNode());
    functionOfArray->m_derivedDeclarators.pushBack(arrayPart(2));
    type = RuntimeType();
    EXPECT_FALSE(vek_resolveRuntimeDeclaratorType(nullptr, functionOfArray.get(), type, 0));
    OwnedNode<VariableDeclaratorASTNode> otherPart(new VariableDeclaratorASTNode());
    // A type name is not a pointer, array or function part, so the builder has no level to make
    // from it.
    otherPart->m_derivedDeclarators.pushBack(typeName("int"));
    type = RuntimeType();
    EXPECT_FALSE(vek_resolveRuntimeDeclaratorType(nullptr, otherPart.get(), type, 0));

    OwnedNode<FunctionDeclaratorASTNode> returnsArray(new FunctionDeclaratorASTNode());
    // On a function declarator the derived parts describe what the function returns, so this one
    // returns an array of 4.
    returnsArray->m_derivedDeclarators.pushBack(arrayPart(4));
    type = RuntimeType();
    EXPECT_FALSE(vek_resolveRuntimeReturnType(nullptr, returnsArray.get(), type));
    type = RuntimeType();
    // Missing specifiers stand for int, but a missing declarator is an error.
    EXPECT_FALSE(vek_resolveRuntimeReturnType(nullptr, nullptr, type));
}

// One bad parameter refuses the signature, and a refused signature refuses the type built on it.
// The checks follow that path from a single parameter up to a whole declaration.
TEST_F(RuntimeTypesTest, ParameterRefusalsRefuseTheSignature)
{
    // A parameter of type void (here given as an old-style declaration).
    OwnedNode<ParameterDeclarationASTNode> voidParameter(new ParameterDeclarationASTNode());
    voidParameter->m_typeName = typeName("void");
    RuntimeType type;
    const ASTNode* name = nullptr;
    EXPECT_FALSE(vek_resolveRuntimeParameterType(voidParameter.get(), type, name));

    // A pointer to void is fine; an array of 5 int becomes a pointer.
    OwnedNode<ParameterDeclarationASTNode> arrayParameter(new ParameterDeclarationASTNode());
    arrayParameter->m_typeName = typeName("int");
    arrayParameter->m_staticArray = arrayPart(5);
    type = RuntimeType();
    ASSERT_TRUE(vek_resolveRuntimeParameterType(arrayParameter.get(), type, name));
    EXPECT_EQ(describe(type), "ptr > t7");
    // The bound 5 must not linger on the pointer level, where a count has no meaning.
    EXPECT_EQ(type.m_elementCount, 0u);

    OwnedNode<FunctionDeclaratorASTNode> function(new FunctionDeclaratorASTNode());
    function->m_hasPrototype = 1;
    // The list holds a bare type name in place of a parameter node. The return type passed below
    // is a plain default, so the null result comes from the parameter.
    function->m_parameters.pushBack(typeName("int"));
    EXPECT_EQ(vek_makeRuntimeFunctionSignature(function.get(), RuntimeType(), 0), nullptr);

    // Through the parser (which reports it but keeps the node): a named
    // void parameter.
    vek_test::AnsiCParse parse("int (*f)(int a, void b);");
    // The result of run() is left unchecked because the parser reports an error for this text.
    // Only the node it keeps matters here.
    parse.run();
    ASSERT_NE(vek_test::declarationAt(parse, 0), nullptr);
    type = RuntimeType();
    EXPECT_FALSE(resolveDeclaration(vek_test::declarationAt(parse, 0), type));
}

// Size 0 stands for "no size" as well as for an empty array, so sizes too large for 64 bits must
// come out as 0 and not as a wrapped product.
TEST_F(RuntimeTypesTest, SizesAndCharacterTypes)
{
    RuntimeContext& context = m_run.m_context;
    // Products past 2^64 - 1 (which would not wrap to 0) have no size.
    const RuntimeType huge = arrayOf(arrayOf(basic(VEK_ANSI_C_BUILTIN_TYPE_INT), (1ull << 40) + 3), (1ull << 30) + 5);
    // The inner array fits with 2^42 + 12 bytes, and only the outer count overflows. A plain
    // 64-bit product would leave a nonzero remainder that looks like a real size.
    EXPECT_EQ(vek_getRuntimeTypeSize(context, huge), 0u);
    const RuntimeType wide = arrayOf(basic(VEK_ANSI_C_BUILTIN_TYPE_LONG_DOUBLE), (1ull << 60) + 1);
    // 16 * (2^60 + 1) is 2^64 + 16, which would wrap to 16.
    EXPECT_EQ(vek_getRuntimeTypeSize(context, wide), 0u);
    // The largest size that still fits is kept: one byte times 2^64 - 1 is no overflow.
    EXPECT_EQ(vek_getRuntimeTypeSize(context, arrayOf(basic(VEK_ANSI_C_BUILTIN_TYPE_CHAR), UINT64_MAX)),
              UINT64_MAX);
    EXPECT_EQ(vek_getRuntimeTypeSize(context, arrayOf(basic(VEK_ANSI_C_BUILTIN_TYPE_VOID), 0)), 0u);
    // An inner bound of 0 makes the whole array 0, whatever the outer count.
    EXPECT_EQ(vek_getRuntimeTypeSize(context, arrayOf(arrayOf(basic(VEK_ANSI_C_BUILTIN_TYPE_INT), 0), 5)), 0u);
    EXPECT_EQ(vek_getRuntimeTypeSize(context, basic(VEK_ANSI_C_BUILTIN_TYPE_VOID)), 0u);
    EXPECT_EQ(vek_getRuntimeTypeSize(context, basic(VEK_ANSI_C_BUILTIN_TYPE_SIZE_T)), 8u);
    // The signature is left null on purpose here, as a function has no size with or without one.
    RuntimeType function;
    function.m_kind = RUNTIME_TYPE_KIND_FUNCTION;
    EXPECT_EQ(vek_getRuntimeTypeSize(context, function), 0u);

    for (uint32_t code = 0; code < VEK_ANSI_C_BUILTIN_TYPE_CODE_COUNT; ++code) {
        SCOPED_TRACE(code);
        // Codes 2 to 4 are char, signed char and unsigned char. The loop covers the whole code
        // range, so a new code is checked here too.
        EXPECT_EQ(bool(basic(code).isCharacterType()), code >= 2 && code <= 4);
    }
    RuntimeType pointer = basic(VEK_ANSI_C_BUILTIN_TYPE_CHAR);
    pointer.derive(RUNTIME_TYPE_KIND_POINTER, 1);
    // Only the outermost level is asked: a pointer to char is not a character type, although the
    // char level below it is.
    EXPECT_FALSE(pointer.isCharacterType());
    // The inner level keeps its own qualifier and stays shared by copies.
    RuntimeType copy = pointer;
    // Copying a type copies the outer level and shares the ones below, so a change made to an
    // inner level would show in the other copies.
    EXPECT_EQ(copy.m_elementType.get(), pointer.m_elementType.get());
    EXPECT_EQ(describe(copy), "const ptr > t2");
    EXPECT_TRUE(copy.m_elementType->isCharacterType());
}

}  // namespace runtime_types_test
