/*
 * Parses short C declarations and checks the types resolved from them: derivations, qualifiers,
 * builtin codes, compatibility, array bounds, validity, nesting depth, tags and linkage records. A
 * test runs the parser on a text, picks a top-level item with findDeclarator, and either lets
 * typeAt resolve it or calls a vek_ function directly. The result is mostly compared as a flat
 * string from describeType, so one table row can hold a whole type. Typedef names and tag
 * definitions are entered by hand into the innermost scope of the parser's private part, which
 * requires a finished parse and a pushed scope before anything that looks them up is resolved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_language/ansi_c/vek_ansi_c_builtin_type_code.h"
#include "vek_language/ansi_c/vek_ansi_c_declarator_types.h"
#include "vek_language/ansi_c/vek_ansi_c_parser.h"
#include "vek_language/ansi_c/vek_ansi_c_private_part.h"
#include "vek_language/ansi_c/vek_ansi_c_type_operations.h"
#include "vek_language/parsers/vek_test_parser_texts.h"
#include "vek_test_ansi_c_parser.h"

namespace test_ansi_c_declarator_types {

using namespace vek;
using vek_test::AnsiCDiagnostic;
using vek_test::AnsiCParse;
using vek_test::declarationAt;
using vek_test::partOf;
using vek_test::repeated;

namespace {

class AnsiCDeclaratorTypesTest : public vek_test::AnsiCParserFixture {};

// Declared ahead because the two describers call each other: a function derivation prints its
// parameters, and each parameter is a whole type with derivations of its own.
std::string describeType(const AnsiCResolvedType& p_type);

// "ptr const", "array 10", "fn[p...:param;param]" (p: prototype).
std::string describeDerivation(const AnsiCDerivedType& p_derivation)
{
    std::string text;
    switch (p_derivation.m_kind) {
    case VEK_ANSI_C_DERIVED_POINTER:
        // These qualifiers belong to the pointer itself. Those of the pointed-to type appear
        // further on: `char * const s` gives "ptr const, on 2", `const char *s` gives "ptr, on 2
        // const".
        text = "ptr";
        text += p_derivation.m_isConst ? " const" : "";
        text += p_derivation.m_isVolatile ? " volatile" : "";
        return text;
    case VEK_ANSI_C_DERIVED_ARRAY:
        // A missing length prints as 0, so `extern int a[]` and `extern int a[0]` both read "array
        // 0". The string alone cannot tell them apart.
        return "array " + std::to_string(p_derivation.m_length);
    case VEK_ANSI_C_DERIVED_FUNCTION: {
        text = "fn[";
        // The flag is the only difference between `g()`, printed "fn[:]", and `f(void)`, printed
        // "fn[p:]", as both have an empty parameter list.
        text += p_derivation.m_hasPrototype ? "p" : "";
        text += p_derivation.m_isVariadic ? "..." : "";
        text += ":";
        bool first = true;
        for (auto it = p_derivation.m_parameters.begin(); it != p_derivation.m_parameters.end(); ++it) {
            // Parameters are split by a semicolon because the description of one parameter may
            // itself contain commas, as in "fn[p:on 7;ptr, on 2]", which has two parameters.
            text += first ? "" : ";";
            first = false;
            text += describeType(*it);
        }
        return text + "]";
    }
    default:
        // An unexpected kind gives a string that matches no expected type, so the comparison fails
        // and shows the number.
        return "kind " + std::to_string(p_derivation.m_kind);
    }
}

// The derivations front first, then "on <code>" with the base qualifiers.
std::string describeType(const AnsiCResolvedType& p_type)
{
    std::string text;
    // The front derivation is the outermost one. `int *a[10]` prints "array 10, ptr, on 7", read
    // as an array of 10 pointers to int.
    for (auto it = p_type.m_derivedTypes.begin(); it != p_type.m_derivedTypes.end(); ++it) {
        text += describeDerivation(*it) + ", ";
    }
    text += "on " + std::to_string(p_type.m_builtinType);
    // The two base qualifiers are kept in different places: const in the nested semantic type,
    // volatile in the resolved type itself. A change to how either is stored has to be followed
    // here.
    text += p_type.m_semanticType.m_isConst ? " const" : "";
    text += p_type.m_isVolatile ? " volatile" : "";
    return text;
}

// The specifiers and first declarator of top-level item p_index: a
// declaration, or the declarator of a function definition.
bool findDeclarator(const AnsiCParse& p_parse, size_t p_index, TypeNameASTNode*& p_specifiers,
                    ASTNode*& p_declarator)
{
    const TranslationUnitASTNode* unit = p_parse.unit();
    if (unit == nullptr) {
        return false;
    }
    size_t index = 0;
    for (auto it = unit->m_body.begin(); it != unit->m_body.end(); ++it, ++index) {
        if (index != p_index) {
            continue;
        }
        // A definition holds one declarator directly, while a declaration holds a list. Both end
        // up in the same two outputs, so callers need not know which kind of item they asked for.
        if ((*it)->getKind() == VEK_AST_NODE_KIND_FUNCTION_DEFINITION) {
            const FunctionDefinitionASTNode* definition = static_cast<const FunctionDefinitionASTNode*>(*it);
            p_specifiers = static_cast<TypeNameASTNode*>(definition->m_typeName);
            p_declarator = definition->m_declarator;
            return p_declarator != nullptr;
        }
        const VariableAndOrFunctionDeclarationASTNode* declaration = declarationAt(p_parse, p_index);
        // An item that is no declaration, or declares no object, has nothing to resolve, and
        // front() must not be called on an empty list.
        if (declaration == nullptr || declaration->m_declarators.isEmpty()) {
            return false;
        }
        p_specifiers = static_cast<TypeNameASTNode*>(declaration->m_typeName);
        // Later declarators of the same declaration cannot be reached through this helper, so each
        // declarator a test wants to index is written as its own declaration.
        p_declarator = declaration->m_declarators.front();
        return true;
    }
    return false;
}

// The resolved type of item p_index: the declared object of a variable,
// the linkage record of a function (a definition for a definition).
bool typeAt(const AnsiCParse& p_parse, size_t p_index, AnsiCResolvedType& p_type, bool* p_fits = nullptr)
{
    TypeNameASTNode* specifiers = nullptr;
    ASTNode* declarator = nullptr;
    if (!findDeclarator(p_parse, p_index, specifiers, declarator)) {
        return false;
    }
    // Kept apart from the return value: typeAt returns true as soon as a declarator exists, even
    // when the builder refuses the type. The nesting tests rely on this to read the depth of a
    // type that is too deep.
    bool fits = false;
    // The node kind decides both the cast and the builder, since functions and objects are
    // recorded in different structures. Only the resolved type is taken from either one.
    if (declarator->getKind() == VEK_AST_NODE_KIND_FUNCTION_DECLARATOR) {
        AnsiCLinkageDeclaration linkage;
        // The 0 is the definition flag. It is passed for function definitions too, which leaves
        // the resolved type the same; FunctionLinkageRecords calls the builder itself to try both
        // values.
        fits = vek_buildAnsiCFunctionLinkageDeclaration(
            partOf(p_parse), specifiers, static_cast<FunctionDeclaratorASTNode*>(declarator), 0, linkage);
        p_type = linkage.m_resolvedType;
    } else {
        AnsiCDeclaredObject object;
        fits = vek_buildAnsiCDeclaredObject(partOf(p_parse), specifiers,
                                            static_cast<VariableDeclaratorASTNode*>(declarator), object);
        p_type = object.m_resolvedType;
    }
    if (p_fits != nullptr) {
        *p_fits = fits;
    }
    return true;
}

// The description of the first declaration of a text.
std::string typeOf(const std::string& p_text)
{
    AnsiCParse c(p_text);
    // Failures are returned as text that no expected type equals. The row's EXPECT_EQ then reports
    // the reason, and the remaining rows still run.
    if (!c.run()) {
        return "parse failed";
    }
    AnsiCResolvedType type;
    return typeAt(c, 0, type) ? describeType(type) : "no declarator";
}

// A declaration and the string expected for it. DerivedTypesMustBeValid uses the same struct with
// the expected message in m_type, empty where the type is valid.
struct TypeCase {
    const char* m_text;
    const char* m_type;
};

// Covers the order of derivations, which runs from the declared name outwards. In `int
// (*h(void))(int)`, h is a function without parameters returning a pointer to a function that
// takes and returns int, hence "fn[p:], ptr, fn[p:on 7], on 7".
TEST_F(AnsiCDeclaratorTypesTest, DeclarationsResolveToTheLayoutOfTheirTypes)
{
    const TypeCase cases[] = {
        {"int x;", "on 7"},
        {"const char *s;", "ptr, on 2 const"},
        {"char * const s;", "ptr const, on 2"},
        {"int * const * volatile q;", "ptr volatile, ptr const, on 7"},
        {"int *a[10];", "array 10, ptr, on 7"},
        {"int (*pa)[10];", "ptr, array 10, on 7"},
        {"int m[2][3];", "array 2, array 3, on 7"},
        {"int *f(void);", "fn[p:], ptr, on 7"},
        {"int (*fp)(int, char *);", "ptr, fn[p:on 7;ptr, on 2], on 7"},
        {"void g();", "fn[:], on 1"},
        {"int p(const char *, ...);", "fn[p...:ptr, on 2 const], on 7"},
        {"int (*h(void))(int);", "fn[p:], ptr, fn[p:on 7], on 7"},
        // Not a tentative definition, which the end of the unit completes.
        {"extern int a[];", "array 0, on 7"},
        {"volatile int v;", "on 7 volatile"},
        // Parameters of array and function type are pointers.
        {"int k(int a[3], int g(void), char s[][4]);", "fn[p:ptr, on 7;ptr, fn[p:], on 7;ptr, array 4, on 2], on 7"},
        {"int (*pf)(int (*)(char *));", "ptr, fn[p:ptr, fn[p:ptr, on 2], on 7], on 7"},
        {"int d(int x) { return x; }", "fn[p:on 7], on 7"},
    };
    for (const TypeCase& row : cases) {
        EXPECT_EQ(typeOf(row.m_text), row.m_type) << row.m_text;
    }
}

// m_code is the number expected in m_builtinType of the resolved type.
struct CodeCase {
    const char* m_text;
    uint32_t m_code;
};

// The codes are written as plain numbers, so renumbering the builtin types fails here. Spellings
// of one type share a code, such as `short` and `short int` with 5. An enum takes the code of int,
// 7, while a struct has none and gives 0.
TEST_F(AnsiCDeclaratorTypesTest, SpecifierWordsGiveTheirBuiltinCodes)
{
    const CodeCase cases[] = {
        {"short int a;", 5},       {"short a;", 5},         {"unsigned short a;", 6},
        {"long long a;", 11},      {"unsigned long long a;", 12}, {"long double a;", 15},
        {"signed char a;", 3},     {"char a;", 2},          {"unsigned char a;", 4},
        {"unsigned a;", 8},        {"long a;", 9},          {"unsigned long int a;", 10},
        {"float a;", 13},          {"double a;", 14},       {"void *a;", 1},
        {"enum E { A, B } a;", 7}, {"struct S { int x; } a;", 0},
    };
    for (const CodeCase& row : cases) {
        AnsiCParse c(row.m_text);
        ASSERT_TRUE(c.run()) << row.m_text;
        AnsiCResolvedType type;
        ASSERT_TRUE(typeAt(c, 0, type)) << row.m_text;
        EXPECT_EQ(type.m_builtinType, row.m_code) << row.m_text;
    }
    // Tagged types point at their specifier; others at nothing.
    AnsiCParse c("struct S { int x; } s; enum E { A } e; int i;");
    ASSERT_TRUE(c.run());
    AnsiCResolvedType type;
    for (size_t index = 0; index < 3; ++index) {
        TypeNameASTNode* specifiers = nullptr;
        ASTNode* declarator = nullptr;
        ASSERT_TRUE(findDeclarator(c, index, specifiers, declarator));
        ASSERT_TRUE(typeAt(c, index, type));
        // The pointer is compared by address: the struct and the enum, items 0 and 1, must refer
        // to their own specifier nodes, and the plain int to none.
        EXPECT_EQ(type.m_tagDefinition, index < 2 ? specifiers : nullptr) << index;
    }
    // Without specifiers: implicit int.
    ASSERT_TRUE(vek_resolveAnsiCDeclaratorType(nullptr, nullptr, nullptr, type));
    // The call above also passes null for the parser part and for the derivation list, so neither
    // is needed to resolve a type without specifiers.
    EXPECT_EQ(describeType(type), "on 7");
    EXPECT_EQ(std::string(type.m_semanticType.m_text.getData()), "int");
}

// Compares the ways to obtain a semantic type: from specifiers, from a declarator, from the
// pointer form, and as the summary of a resolved type. The items of the one text are found by
// index: 0 is a, 1 is p, 2 is e, 3 is d, 4 is q and 5 is r.
TEST_F(AnsiCDeclaratorTypesTest, SemanticTypesOfSpecifiersAndDeclarators)
{
    AnsiCParse c("int *a[3]; struct P { int x; } p; enum E { A } e; double d; int *q; char * const *r;");
    ASSERT_TRUE(c.run());
    AnsiCParserPrivatePart* part = partOf(c);
    TypeNameASTNode* specifiers = nullptr;
    ASTNode* declarator = nullptr;

    ASSERT_TRUE(findDeclarator(c, 0, specifiers, declarator));
    VariableDeclaratorASTNode* array = static_cast<VariableDeclaratorASTNode*>(declarator);
    AnsiCSemanticType type = vek_buildAnsiCDeclaratorSemanticType(part, specifiers, array);
    // m_kind describes the whole type and m_baseKind what the specifiers name, while the depth
    // counts the pointers between them. `int *a[3]` is therefore an array on an integer base with
    // depth 1.
    EXPECT_EQ(type.m_kind, VEK_ANSI_C_TYPE_CLASS_ARRAY);
    EXPECT_EQ(type.m_baseKind, VEK_ANSI_C_TYPE_CLASS_INTEGER);
    EXPECT_EQ(type.m_pointerDepth, 1u);
    EXPECT_EQ(std::string(type.m_text.getData()), "int * [3]");

    ASSERT_TRUE(findDeclarator(c, 1, specifiers, declarator));
    type = vek_buildAnsiCDeclaratorSemanticType(part, specifiers, static_cast<VariableDeclaratorASTNode*>(declarator));
    EXPECT_EQ(type.m_kind, VEK_ANSI_C_TYPE_CLASS_STRUCT_OR_UNION);
    // The aggregate is the specifier node itself, not a copy, so the check compares addresses.
    EXPECT_EQ(type.m_aggregate, specifiers);

    ASSERT_TRUE(findDeclarator(c, 2, specifiers, declarator));
    EXPECT_EQ(vek_buildAnsiCSemanticType(part, specifiers, 0, 0, String()).m_baseKind, VEK_ANSI_C_TYPE_CLASS_INTEGER);
    ASSERT_TRUE(findDeclarator(c, 3, specifiers, declarator));
    EXPECT_EQ(vek_buildAnsiCSemanticType(part, specifiers, 0, 0, String()).m_baseKind, VEK_ANSI_C_TYPE_CLASS_FLOATING);

    // A type word that names nothing known.
    TypeNameASTNode* unknown = new TypeNameASTNode();
    unknown->m_typeSpecifier = "widget";
    type = vek_buildAnsiCSemanticType(part, unknown, 0, 0, String("widget"));
    EXPECT_EQ(type.m_kind, VEK_ANSI_C_TYPE_CLASS_OTHER);
    EXPECT_EQ(type.m_baseKind, VEK_ANSI_C_TYPE_CLASS_OTHER);
    // The node was created by the test and belongs to no parse tree, so the test has to give up
    // its reference.
    unknown->release();

    // No specifiers: the pointer form is int whatever the declarator has;
    // the declarator form keeps the pointer on an unknown base.
    ASSERT_TRUE(findDeclarator(c, 4, specifiers, declarator));
    type = vek_buildAnsiCPointerDeclaratorSemanticType(part, nullptr, declarator);
    EXPECT_EQ(type.m_kind, VEK_ANSI_C_TYPE_CLASS_INTEGER);
    EXPECT_EQ(type.m_pointerDepth, 0u);
    EXPECT_EQ(std::string(type.m_text.getData()), "int");
    type = vek_buildAnsiCDeclaratorSemanticType(part, nullptr, static_cast<VariableDeclaratorASTNode*>(declarator));
    EXPECT_EQ(type.m_kind, VEK_ANSI_C_TYPE_CLASS_POINTER);
    EXPECT_EQ(type.m_baseKind, VEK_ANSI_C_TYPE_CLASS_OTHER);
    EXPECT_EQ(type.m_pointerDepth, 1u);

    // The summary of a resolved type counts its pointer levels.
    AnsiCResolvedType resolved;
    ASSERT_TRUE(typeAt(c, 5, resolved));
    type = vek_toAnsiCSemanticType(resolved);
    EXPECT_EQ(type.m_kind, VEK_ANSI_C_TYPE_CLASS_POINTER);
    EXPECT_EQ(type.m_pointerDepth, 2u);
    // The summary's text drops the const between the stars: `char * const *r` becomes "char * *".
    // Code that needs qualifiers at each pointer level has to use the resolved type.
    EXPECT_EQ(std::string(type.m_text.getData()), "char * *");
    ASSERT_TRUE(typeAt(c, 0, resolved));
    type = vek_toAnsiCSemanticType(resolved);
    // Both routes agree on item 0: the summary of the resolved type gives the same kind and depth
    // as the declarator form did above.
    EXPECT_EQ(type.m_kind, VEK_ANSI_C_TYPE_CLASS_ARRAY);
    EXPECT_EQ(type.m_pointerDepth, 1u);

    // The conversion carries over kind, depth and text. A type alone says nothing about a value,
    // so the result is not marked as a null pointer constant.
    AnsiCExpressionType expression = vek_toAnsiCExpressionType(type);
    EXPECT_EQ(expression.m_kind, type.m_kind);
    EXPECT_EQ(expression.m_pointerDepth, type.m_pointerDepth);
    EXPECT_FALSE(expression.m_isNullPointerConstant);
    EXPECT_EQ(std::string(expression.m_text.getData()), std::string(type.m_text.getData()));
}


// Opens a scope after the parse and enters typedef names in it by hand, as
// the declaration checks will.
class TypedefScope {
public:
    // The pushed scope keeps names added by a test apart from those the parse entered. The object
    // has to be declared after the parse object, so that it is destroyed first and popScope still
    // finds the parser part alive.
    explicit TypedefScope(AnsiCParserPrivatePart* p_part) : m_part(p_part) { m_part->pushScope(); }
    ~TypedefScope() { m_part->popScope(); }

    // Enters one name in three tables of the innermost scope: the list of typedef names, the
    // linkage records with the full type, and the semantic summaries. Filling all three keeps them
    // in agreement about the name.
    void define(const char* p_name, const AnsiCResolvedType& p_type)
    {
        const String name(p_name);
        AnsiCLinkageDeclaration declaration;
        // The linkage table also describes functions, so the record has to be marked as a typedef
        // for its type to be read as the meaning of the name.
        declaration.m_isTypedef = 1;
        declaration.m_resolvedType = p_type;
        m_part->m_typedefNameScopes.back()->pushBack(name);
        m_part->m_linkageScopes.back()->insert(name, declaration);
        // The summary is derived from the same resolved type rather than written by hand, so the
        // two tables cannot disagree on kind or depth.
        m_part->m_typedefScopes.back()->insert(name, vek_toAnsiCSemanticType(p_type));
    }

private:
    AnsiCParserPrivatePart* m_part;
};

// A specifier naming a typedef, with its qualifiers.
TypeNameASTNode* typedefSpecifier(const char* p_name, bool_t p_isConst, bool_t p_isVolatile)
{
    // The caller receives the node with its reference and must call release() when done with it,
    // as the tests below do.
    TypeNameASTNode* specifier = new TypeNameASTNode();
    specifier->m_typeSpecifier = p_name;
    specifier->m_raw = p_name;
    specifier->m_isConst = p_isConst;
    specifier->m_isVolatile = p_isVolatile;
    return specifier;
}

// Checks that the declarator's own derivations come first and the typedef's follow, and that
// qualifiers beside a typedef name apply to the type it stands for.
TEST_F(AnsiCDeclaratorTypesTest, TypedefDerivationsFollowTheDeclaratorsOwn)
{
    // Items: the typedefs' types (int *T, int A[3], int B[4]), then the
    // declarators used with them.
    AnsiCParse c("int *t; int a[3]; int b[4]; int x[3]; int y; int *z; int (*w)(void);");
    ASSERT_TRUE(c.run());
    AnsiCParserPrivatePart* part = partOf(c);
    TypedefScope scope(part);
    AnsiCResolvedType type;
    // Items 0, 1, 2 and 6 supply the types of T, A, B and F. Items 3, 4 and 5, which are `x[3]`,
    // `y` and `*z`, supply only declarators later.
    ASSERT_TRUE(typeAt(c, 0, type));
    scope.define("T", type);
    ASSERT_TRUE(typeAt(c, 1, type));
    scope.define("A", type);
    ASSERT_TRUE(typeAt(c, 2, type));
    scope.define("B", type);
    ASSERT_TRUE(typeAt(c, 6, type));
    scope.define("F", type);

    // m_declarator is an item index. Only the derivations of that item are used; its written `int`
    // is replaced by a specifier naming m_typedef.
    struct Row {
        const char* m_typedef;
        bool_t m_isConst;
        bool_t m_isVolatile;
        size_t m_declarator;
        const char* m_type;
    };
    // For B with item 3, `x[3]` gives "array 3" and the typedef adds "array 4, on 7", as `B x[3]`
    // would. In the const volatile row the qualifiers pass through the typedef's array and land on
    // the int. The name that is no typedef resolves to code 0.
    const Row rows[] = {
        {"T", 0, 0, 3, "array 3, ptr, on 7"},
        // The qualifier goes to the typedef's pointer, not to the int.
        {"T", 1, 0, 4, "ptr const, on 7"},
        {"T", 0, 1, 5, "ptr, ptr volatile, on 7"},
        // Through the typedef's arrays to the elements.
        {"A", 1, 0, 4, "array 3, on 7 const"},
        {"B", 0, 0, 3, "array 3, array 4, on 7"},
        {"B", 1, 1, 3, "array 3, array 4, on 7 const volatile"},
        // A function stops it.
        {"F", 1, 0, 4, "ptr const, fn[p:], on 7"},
        {"unknown", 0, 0, 4, "on 0"},
    };
    for (const Row& row : rows) {
        TypeNameASTNode* specifiers = nullptr;
        ASTNode* declarator = nullptr;
        ASSERT_TRUE(findDeclarator(c, row.m_declarator, specifiers, declarator));
        TypeNameASTNode* named = typedefSpecifier(row.m_typedef, row.m_isConst, row.m_isVolatile);
        // The call succeeds for the unknown name as well, so callers have to look at the base
        // code. The same type object serves all rows, so the resolver must replace its old content
        // instead of adding to it.
        EXPECT_TRUE(vek_resolveAnsiCDeclaratorType(
            part, named, &static_cast<VariableDeclaratorASTNode*>(declarator)->m_derivedDeclarators, type));
        EXPECT_EQ(describeType(type), row.m_type) << row.m_typedef << " " << row.m_declarator;
        named->release();
    }

    // The semantic type: the typedef's record with the declaration's depth
    // added and its own text.
    TypeNameASTNode* specifiers = nullptr;
    ASTNode* declarator = nullptr;
    ASSERT_TRUE(findDeclarator(c, 5, specifiers, declarator));
    TypeNameASTNode* named = typedefSpecifier("T", 0, 0);
    const AnsiCSemanticType semantic =
        vek_buildAnsiCDeclaratorSemanticType(part, named, static_cast<VariableDeclaratorASTNode*>(declarator));
    // T is `int *` and z adds one star, so the depth is 1 + 1 = 2. The text is still built from
    // the name as written, "T *", and does not spell out the pointer behind it.
    EXPECT_EQ(semantic.m_pointerDepth, 2u);
    EXPECT_EQ(semantic.m_kind, VEK_ANSI_C_TYPE_CLASS_POINTER);
    EXPECT_EQ(semantic.m_baseKind, VEK_ANSI_C_TYPE_CLASS_INTEGER);
    EXPECT_EQ(std::string(semantic.m_text.getData()), "T *");
    named->release();
}

// The sides are not interchangeable: with added qualifiers allowed, `char * const a` against `char
// *b` matches, but `char *a` against `char * const b` does not. The left side is the one that may
// have more.
struct CompatibilityCase {
    const char* m_left;
    const char* m_right;
    bool_t m_ignoreTopQualifiers;
    bool_t m_allowAddedQualifiers;
    bool m_compatible;
};

// Checks type compatibility under both flags. Allowing added qualifiers alone accepts an extra
// const on the outermost level. Together with ignored top qualifiers it accepts one on the
// pointed-to type, as in `const char *a` against `char *b`, but not one level further down, as in
// `const char **a`.
TEST_F(AnsiCDeclaratorTypesTest, CompatibilityFollowsBothFlags)
{
    // A function type without prototype matches only parameters that the default argument
    // promotions leave alone. So int and double match `()`, while char, which becomes int, and
    // float, which becomes double, do not. A variadic prototype does not match `()` from either
    // side.
    const CompatibilityCase cases[] = {
        {"int (*a)(int);", "int (*b)();", 0, 0, true},
        {"int (*a)(char);", "int (*b)();", 0, 0, false},
        {"int (*a)(float);", "int (*b)();", 0, 0, false},
        {"int (*a)(double);", "int (*b)();", 0, 0, true},
        {"int (*a)(int, ...);", "int (*b)();", 0, 0, false},
        {"int (*a)();", "int (*b)(int, ...);", 0, 0, false},
        {"int (*a)(int);", "int (*b)(int, int);", 0, 0, false},
        {"int (*a)(int, ...);", "int (*b)(int);", 0, 0, false},
        // Parameters compare without their top qualifiers.
        {"int (*a)(const int);", "int (*b)(int);", 0, 0, true},
        {"int (*a)(const char *);", "int (*b)(char *);", 0, 0, false},
        {"int a[3];", "extern int b[];", 0, 0, true},
        {"int a[3];", "int b[4];", 0, 0, false},
        {"int a[3];", "int *b;", 0, 0, false},
        {"int a;", "int *b;", 0, 0, false},
        {"int a;", "long b;", 0, 0, false},
        {"char * const a;", "char *b;", 0, 1, true},
        {"char * const a;", "char *b;", 0, 0, false},
        {"char *a;", "char * const b;", 0, 1, false},
        {"const char *a;", "char *b;", 0, 1, false},
        {"const int a;", "int b;", 0, 1, true},
        {"const int a;", "int b;", 0, 0, false},
        {"const int a;", "int b;", 1, 0, true},
        {"const char *a;", "char *b;", 1, 1, true},
        {"const char *a;", "char *b;", 1, 0, false},
        {"const char **a;", "char **b;", 1, 1, false},
        {"volatile int *a;", "int *b;", 1, 1, true},
        {"int *a[2];", "int *const b[2];", 0, 0, false},
    };
    for (const CompatibilityCase& row : cases) {
        // Each side gets a parser of its own, so the declarations on the left and the right cannot
        // affect each other.
        AnsiCParse left(row.m_left);
        AnsiCParse right(row.m_right);
        ASSERT_TRUE(left.run() && right.run()) << row.m_left << " " << row.m_right;
        AnsiCResolvedType a;
        AnsiCResolvedType b;
        ASSERT_TRUE(typeAt(left, 0, a) && typeAt(right, 0, b));
        EXPECT_EQ(vek_areAnsiCResolvedTypesCompatible(a, b, row.m_ignoreTopQualifiers, row.m_allowAddedQualifiers) != 0,
                  row.m_compatible)
            << row.m_left << " / " << row.m_right << " " << int(row.m_ignoreTopQualifiers)
            << int(row.m_allowAddedQualifiers);
    }

    // Two specifiers of one tag match by their tag id.
    AnsiCParse c("struct S { int x; } a; struct S b; struct S c;");
    ASSERT_TRUE(c.run());
    TypeNameASTNode* specifiers[3] = {nullptr, nullptr, nullptr};
    AnsiCResolvedType types[3];
    for (size_t index = 0; index < 3; ++index) {
        ASTNode* declarator = nullptr;
        ASSERT_TRUE(findDeclarator(c, index, specifiers[index], declarator));
        // The ids are assigned by hand: the first two specifiers share 1 and the third gets 2. All
        // three are spelled `struct S`, so the result shows that the id decides and not the tag
        // name.
        specifiers[index]->m_tagId = index < 2 ? 1 : 2;
        ASSERT_TRUE(typeAt(c, index, types[index]));
    }
    EXPECT_TRUE(vek_areAnsiCResolvedTypesCompatible(types[0], types[1], 0, 0));
    EXPECT_FALSE(vek_areAnsiCResolvedTypesCompatible(types[0], types[2], 0, 0));
}

// Exercises the helpers that edit a derivation list in place: appending and prepending the
// pointers of a declarator, and moving qualifiers down to the element type of arrays.
TEST_F(AnsiCDeclaratorTypesTest, PointerDerivationsAndQualifierPlacement)
{
    AnsiCParse c("int * const * volatile q;");
    ASSERT_TRUE(c.run());
    TypeNameASTNode* specifiers = nullptr;
    ASTNode* declarator = nullptr;
    ASSERT_TRUE(findDeclarator(c, 0, specifiers, declarator));
    const PointersASTNode* pointers = vek_getAnsiCDeclaratorPointers(declarator);
    ASSERT_NE(pointers, nullptr);
    AnsiCResolvedType type;
    ASSERT_TRUE(vek_makeAnsiCBuiltinResolvedType(VEK_ANSI_C_BUILTIN_TYPE_INT, type));
    AnsiCDerivedType array;
    array.m_kind = VEK_ANSI_C_DERIVED_ARRAY;
    array.m_length = 5;
    type.m_derivedTypes.pushBack(array);
    // The written order `* const * volatile` is turned round, because the star nearest the name is
    // the outermost pointer. Appended behind the array, it gives an array of 5 volatile pointers
    // to const pointers to int.
    vek_appendAnsiCPointerDerivations(type.m_derivedTypes, pointers);
    EXPECT_EQ(describeType(type), "array 5, ptr volatile, ptr const, on 7");
    // Prepending keeps the pointers in the same order, volatile first, and puts them ahead of what
    // the list already holds.
    vek_prependAnsiCPointerDerivations(type.m_derivedTypes, pointers);
    EXPECT_EQ(describeType(type), "ptr volatile, ptr const, array 5, ptr volatile, ptr const, on 7");

    AnsiCResolvedType base;
    // The "none" code is no type that can be built, so the call reports failure. The same object
    // can still be filled by the next call.
    EXPECT_FALSE(vek_makeAnsiCBuiltinResolvedType(VEK_ANSI_C_BUILTIN_TYPE_NONE, base));
    ASSERT_TRUE(vek_makeAnsiCBuiltinResolvedType(VEK_ANSI_C_BUILTIN_TYPE_CHAR, base));
    base.m_derivedTypes.pushBack(array);
    base.m_derivedTypes.pushBack(array);
    // Neither array takes the const; it goes to the char at the bottom, since in C qualifying an
    // array means qualifying its elements.
    vek_pushAnsiCQualifiersThroughArrays(base, 1, 0, 0);
    EXPECT_EQ(describeType(base), "array 5, array 5, on 2 const");
    // Adds volatile and keeps the const from the call before: a zero flag leaves a qualifier as it
    // is and does not clear it. The last argument is 2 here, the number of derivations, and the
    // qualifier still reaches the element type.
    vek_pushAnsiCQualifiersThroughArrays(base, 0, 1, 2);
    EXPECT_EQ(describeType(base), "array 5, array 5, on 2 const volatile");
}

// Looks up members in a struct's own member list. The lookup returns the declarator and hands back
// the specifiers through its last argument, as the member's type needs both.
TEST_F(AnsiCDeclaratorTypesTest, StructMembersAreFoundByName)
{
    AnsiCParse c("struct P { int x, y; char *name; struct Q { int inner; } q; } p; int i;");
    ASSERT_TRUE(c.run());
    TypeNameASTNode* specifiers = nullptr;
    ASTNode* declarator = nullptr;
    ASSERT_TRUE(findDeclarator(c, 0, specifiers, declarator));
    const AnsiCExpressionType aggregate =
        vek_toAnsiCExpressionType(vek_buildAnsiCSemanticType(partOf(c), specifiers, 0, 0, String("struct P")));
    struct Row {
        const char* m_name;
        bool m_found;
        const char* m_specifier;
    };
    // x and y come from one member declaration and share the specifier `int`. For `char *name` the
    // specifier is only "char", because the star is part of the declarator. `inner` belongs to
    // struct Q and is not found through P, since q is a named member.
    const Row rows[] = {{"x", true, "int"}, {"y", true, "int"}, {"name", true, "char"},
                        {"q", true, "struct Q"}, {"inner", false, ""}, {"z", false, ""}, {"", false, ""}};
    for (const Row& row : rows) {
        TypeNameASTNode* member = nullptr;
        VariableDeclaratorASTNode* found = vek_findAnsiCStructMember(aggregate, String(row.m_name), member);
        // Has to stop the test on a mismatch, because the checks below read through the returned
        // pointers.
        ASSERT_EQ(found != nullptr, row.m_found) << row.m_name;
        if (found != nullptr) {
            EXPECT_EQ(static_cast<IdentifierExpressionASTNode*>(found->m_name)->m_name, String(row.m_name));
            ASSERT_NE(member, nullptr);
            EXPECT_EQ(std::string(member->m_raw.getData()), row.m_specifier) << row.m_name;
        }
    }
    // Not an aggregate.
    ASSERT_TRUE(findDeclarator(c, 1, specifiers, declarator));
    TypeNameASTNode* member = nullptr;
    const AnsiCExpressionType scalar =
        vek_toAnsiCExpressionType(vek_buildAnsiCSemanticType(partOf(c), specifiers, 0, 0, String("int")));
    // The name x does exist in struct P, so the null result comes from the int type, not from an
    // unknown name.
    EXPECT_EQ(vek_findAnsiCStructMember(scalar, String("x"), member), nullptr);
}

// Checks the element count of string literals, which includes the terminating zero.
TEST_F(AnsiCDeclaratorTypesTest, StringLiteralsCountTheirElements)
{
    struct Row {
        const char* m_literal;
        uint64_t m_count;
    };
    // A hex escape takes all hex digits that follow, so "a\x41b" is a, one escape and the zero: 3.
    // An octal escape takes at most three, so "\1234" is \123, the digit 4 and the zero: also 3.
    // Adjacent literals share one terminator: 2 + 2 + 1 = 5. A two-byte UTF-8 character counts 2
    // in a narrow literal but 1 in a wide one.
    const Row rows[] = {
        {R"("ab")", 3},         {R"("a\x41b")", 3},  {R"("\101\102")", 3}, {R"("ab" "cd")", 5},
        {R"("")", 1},           {R"("\n\0")", 3},    {R"("\1234")", 3},    {"\"\xC3\xA9\"", 3},
        {"L\"\xC3\xA9\"", 2},   {R"(L"ab" L"c")", 4}, {R"("a\"b")", 4},
    };
    for (const Row& row : rows) {
        AnsiCParse c(std::string("char *s = ") + row.m_literal + ";");
        ASSERT_TRUE(c.run()) << row.m_literal;
        TypeNameASTNode* specifiers = nullptr;
        ASTNode* declarator = nullptr;
        ASSERT_TRUE(findDeclarator(c, 0, specifiers, declarator));
        const ASTNode* init = static_cast<VariableDeclaratorASTNode*>(declarator)->m_init;
        // Adjacent literals have to arrive as a single literal node for one count to cover them.
        // The kind is checked first because the cast below is unchecked.
        ASSERT_TRUE(init != nullptr && init->getKind() == VEK_AST_NODE_KIND_LITERAL_EXPRESSION) << row.m_literal;
        EXPECT_EQ(vek_countAnsiCStringLiteralElements(*static_cast<const LiteralExpressionASTNode*>(init)),
                  row.m_count)
            << row.m_literal;
    }
    // The written form when it differs from the value: not a quoted literal.
    LiteralExpressionASTNode* literal = new LiteralExpressionASTNode();
    literal->m_raw = "abc";
    literal->m_value = "xyz";
    // Without quotes in the written form nothing is counted, not even a terminator, so 0 marks a
    // node that is no string literal.
    EXPECT_EQ(vek_countAnsiCStringLiteralElements(*literal), 0u);
    literal->m_raw = "";
    EXPECT_EQ(vek_countAnsiCStringLiteralElements(*literal), 1u);
    literal->release();
}

// Checks the linkage record built for a function: its type, linkage flags, and the separate list
// of parameter types of an old-style definition.
TEST_F(AnsiCDeclaratorTypesTest, FunctionLinkageRecords)
{
    AnsiCParse c(
        "static int *f(void);\n"
        "int g();\n"
        "int k(a, b, c, s, p, d) float a; char c; char s[]; int *p; short d; { return 0; }\n"
        "int m(int x) { return x; }\n");
    ASSERT_TRUE(c.run());
    AnsiCParserPrivatePart* part = partOf(c);
    struct Row {
        size_t m_item;
        bool_t m_isDefinition;
        const char* m_type;
        bool_t m_isExtern;
        bool_t m_hasInternalLinkage;
        const char* m_parameterTypes;
    };
    // Item 2 lists its parameters in the order of the names in parentheses, after promotion: a is
    // float and becomes double (14), b is undeclared and so int (7), c is char and becomes int, s
    // is an array and becomes a pointer, p stays a pointer, and d is short and becomes int. The
    // list stays empty when the flag says declaration, and for the prototyped m, whose parameters
    // are in the function type.
    const Row rows[] = {
        {0, 0, "fn[p:], ptr, on 7", 0, 1, ""},
        {1, 0, "fn[:], on 7", 1, 0, ""},
        {2, 1, "fn[:], on 7", 1, 0, "on 14|on 7|on 7|ptr, on 2|ptr, on 7|on 7|"},
        {2, 0, "fn[:], on 7", 1, 0, ""},
        {3, 1, "fn[p:on 7], on 7", 1, 0, ""},
    };
    for (const Row& row : rows) {
        TypeNameASTNode* specifiers = nullptr;
        ASTNode* declarator = nullptr;
        ASSERT_TRUE(findDeclarator(c, row.m_item, specifiers, declarator));
        ASSERT_EQ(declarator->getKind(), VEK_AST_NODE_KIND_FUNCTION_DECLARATOR);
        AnsiCLinkageDeclaration linkage;
        EXPECT_TRUE(vek_buildAnsiCFunctionLinkageDeclaration(part, specifiers,
                                                             static_cast<FunctionDeclaratorASTNode*>(declarator),
                                                             row.m_isDefinition, linkage));
        EXPECT_EQ(describeType(linkage.m_resolvedType), row.m_type) << row.m_item;
        EXPECT_TRUE(linkage.m_isFunction);
        EXPECT_EQ(linkage.m_isDefinition, row.m_isDefinition);
        // Functions without a storage class count as extern although the word is not written.
        // `static` gives internal linkage and clears the extern flag.
        EXPECT_EQ(linkage.m_isExtern, row.m_isExtern) << row.m_item;
        EXPECT_EQ(linkage.m_hasInternalLinkage, row.m_hasInternalLinkage) << row.m_item;
        std::string parameters;
        for (auto it = linkage.m_parameterTypes.begin(); it != linkage.m_parameterTypes.end(); ++it) {
            parameters += describeType(*it) + "|";
        }
        EXPECT_EQ(parameters, row.m_parameterTypes) << row.m_item;
        // The return type's semantic type.
        EXPECT_EQ(linkage.m_semanticType.m_pointerDepth, row.m_item == 0 ? 1u : 0u);
    }
    // Without specifiers: extern, implicit int.
    AnsiCLinkageDeclaration linkage;
    TypeNameASTNode* specifiers = nullptr;
    ASTNode* declarator = nullptr;
    ASSERT_TRUE(findDeclarator(c, 1, specifiers, declarator));
    // Uses the declarator of `int g()` but leaves out its specifiers, so both the int in the type
    // and the extern flag come from defaults.
    EXPECT_TRUE(vek_buildAnsiCFunctionLinkageDeclaration(
        part, nullptr, static_cast<FunctionDeclaratorASTNode*>(declarator), 0, linkage));
    EXPECT_TRUE(linkage.m_isExtern);
    EXPECT_FALSE(linkage.m_hasInternalLinkage);
    EXPECT_EQ(describeType(linkage.m_resolvedType), "fn[:], on 7");
}

// Checks two in-place changes: decay, which turns arrays and functions into pointers, and removal
// of one level of indirection.
TEST_F(AnsiCDeclaratorTypesTest, DecayAndIndirection)
{
    struct Row {
        const char* m_text;
        const char* m_decayed;
        bool m_removed;
        const char* m_afterRemoval;
    };
    // Decay changes the outermost level only: `int m[2][3]` becomes a pointer to an array of 3. A
    // function keeps its derivation and gets a pointer in front. Removal takes off one pointer or
    // array, and for a function or a plain int it reports failure and leaves the type unchanged.
    const Row rows[] = {
        {"int a[3];", "ptr, on 7", true, "on 7"},
        {"int *p;", "ptr, on 7", true, "on 7"},
        {"int m[2][3];", "ptr, array 3, on 7", true, "array 3, on 7"},
        {"int f(void);", "ptr, fn[p:], on 7", false, "fn[p:], on 7"},
        {"int x;", "on 7", false, "on 7"},
    };
    for (const Row& row : rows) {
        AnsiCParse c(row.m_text);
        ASSERT_TRUE(c.run()) << row.m_text;
        AnsiCResolvedType type;
        ASSERT_TRUE(typeAt(c, 0, type));
        // Decay modifies its argument, so it works on a copy and the removal below starts from the
        // type as declared.
        AnsiCResolvedType decayed = type;
        vek_decayAnsiCType(decayed);
        EXPECT_EQ(describeType(decayed), row.m_decayed) << row.m_text;
        EXPECT_EQ(vek_removeAnsiCIndirection(type) != 0, row.m_removed) << row.m_text;
        EXPECT_EQ(describeType(type), row.m_afterRemoval) << row.m_text;
    }
}

// m_sound is the expected result of the bounds check. m_dimensions joins two lists with " | ", and
// m_type is the resolved type after the check.
struct BoundCase {
    const char* m_text;
    bool m_sound;
    // The first part's dimensions after the check, then the summary's.
    const char* m_dimensions;
    const char* m_type;
};

// Tells a missing array node, "none", from a node without dimensions, which gives an empty string.
// Each number is followed by a comma, so the dimensions 2 and 0 print as "2,0,".
std::string listDimensions(const ASTNode* p_array)
{
    if (p_array == nullptr) {
        return "none";
    }
    std::string text;
    const List<unsigned long>& dimensions = static_cast<const StaticArrayASTNode*>(p_array)->m_dimensions;
    for (auto it = dimensions.begin(); it != dimensions.end(); ++it) {
        text += std::to_string(*it) + ",";
    }
    return text;
}

// Runs the bounds check by itself on parsed declarators. A refused bound is left out of its own
// part but stands as 0 in the summary, so `extern int a[1.5]` gives " | 0,". Accepted bounds are
// stored as values: 0x10 as 16, `1 + 2` as 3 and 'x' as 120.
TEST_F(AnsiCDeclaratorTypesTest, ArrayBoundsAreChecked)
{
    const std::string message = "error 000E: array bound requires a positive integer constant expression";
    const BoundCase cases[] = {
        {"int a[10];", true, "10, | 10,", "array 10, on 7"},
        // Declared extern: the end of the unit completes a tentative
        // definition's missing length.
        {"extern int a[0];", false, " | 0,", "array 0, on 7"},
        {"extern int a[1.5];", false, " | 0,", "array 0, on 7"},
        {"extern int a[\"s\"];", false, " | 0,", "array 0, on 7"},
        {"extern int a[99999999999999999999];", false, " | 0,", "array 0, on 7"},
        {"extern int a[];", true, " | 0,", "array 0, on 7"},
        {"int a[2][0];", false, "2, | 2,0,", "array 2, array 0, on 7"},
        {"int a[0x10][3];", true, "16, | 16,3,", "array 16, array 3, on 7"},
        // The summary only follows the leading arrays.
        {"int (*p)[3];", true, "3, | none", "ptr, array 3, on 7"},
        // Bounds that are constant expressions rather than literals.
        {"int a[1 + 2];", true, "3, | 3,", "array 3, on 7"},
        {"int a['x'];", true, "120, | 120,", "array 120, on 7"},
    };
    for (const BoundCase& row : cases) {
        AnsiCParse c(row.m_text);
        ASSERT_TRUE(c.run()) << row.m_text;
        // Only the difference counts: the check must add no diagnostic for a sound bound and
        // exactly one for a bad one, whatever the parse has already logged.
        const size_t before = c.diagnostics().size();
        TypeNameASTNode* specifiers = nullptr;
        ASTNode* declarator = nullptr;
        ASSERT_TRUE(findDeclarator(c, 0, specifiers, declarator));
        VariableDeclaratorASTNode* variable = static_cast<VariableDeclaratorASTNode*>(declarator);
        AnsiCParser* parser = partOf(c)->m_object;
        // The check reports at the token it is given. This is the first token of the text, which
        // is why line and column are expected to be 0 below.
        const Token* token = c.parser()->getToken(0);
        ASSERT_NE(token, nullptr);
        EXPECT_EQ(vek_checkAnsiCArrayBounds(parser, partOf(c), *token, variable) != 0, row.m_sound) << row.m_text;
        const ASTNode* firstArray = nullptr;
        for (auto it = variable->m_derivedDeclarators.begin(); it != variable->m_derivedDeclarators.end(); ++it) {
            // In `int (*p)[3]` the loop has to step over the pointer to reach the array with its
            // 3. The summary is null there, as the type does not begin with an array.
            if ((*it)->getKind() == VEK_AST_NODE_KIND_STATIC_ARRAY) {
                firstArray = *it;
                break;
            }
        }
        EXPECT_EQ(listDimensions(firstArray) + " | " + listDimensions(variable->m_staticArray), row.m_dimensions)
            << row.m_text;
        const std::vector<AnsiCDiagnostic> rows = c.diagnostics();
        if (row.m_sound) {
            EXPECT_EQ(rows.size(), before) << row.m_text;
        } else {
            // Stops the test when the count is wrong, since back() on an empty vector is
            // undefined.
            ASSERT_EQ(rows.size(), before + 1) << row.m_text;
            EXPECT_EQ(rows.back().m_code, 0x000Eu);
            EXPECT_EQ(rows.back().m_text, message);
            // The excerpt of one token: its line, no underline.
            EXPECT_EQ(rows.back().m_excerpt, std::string("    1 | ") + row.m_text + "\n      | ");
            // The stored position counts from 0, while the excerpt shows the same line to the
            // reader as 1.
            EXPECT_EQ(rows.back().m_line, 0u);
            EXPECT_EQ(rows.back().m_column, 0u);
            // On the faulty part.
            bool attached = false;
            // Looks for the message on any of the parts because the bad bound need not be in the
            // first: in `int a[2][0]` the first part is sound.
            for (auto it = variable->m_derivedDeclarators.begin(); it != variable->m_derivedDeclarators.end(); ++it) {
                attached = attached || (*it)->m_parserLogMessage != nullptr;
            }
            EXPECT_TRUE(attached) << row.m_text;
        }
        AnsiCResolvedType type;
        ASSERT_TRUE(typeAt(c, 0, type));
        EXPECT_EQ(describeType(type), row.m_type) << row.m_text;
    }
}

// Checks the rules for combining derivations, which are applied to an already resolved type.
// Resolving succeeds for the invalid rows too, so code that needs a valid type has to make this
// check as well.
TEST_F(AnsiCDeclaratorTypesTest, DerivedTypesMustBeValid)
{
    const std::string incomplete = "array element requires a complete object type";
    const std::string returns = "function cannot return an array or function type";
    // Only the outermost array may lack a length: `int a[]` passes, but in `int a[3][]` the
    // element itself is incomplete. A pointer is complete whatever it points to, so `int (*p)[]`,
    // `struct S *a[3]` and `void *a[3]` are valid, while `struct S a[3]` without a definition of S
    // is not.
    const TypeCase cases[] = {
        {"struct S a[3];", "array element requires a complete object type"},
        {"int a[3][];", "array element requires a complete object type"},
        {"int a[3](void);", "array element requires a complete object type"},
        {"void a[3];", "array element requires a complete object type"},
        {"int *a[3][];", "array element requires a complete object type"},
        {"int f(void)[3];", "function cannot return an array or function type"},
        {"int f(void)(void);", "function cannot return an array or function type"},
        {"int (*p)[];", ""},
        {"struct S { int x; } a[3];", ""},
        {"struct S *a[3];", ""},
        {"int a[];", ""},
        {"int (*a[3])(void);", ""},
        {"int (*f(void))[3];", ""},
        {"void *a[3];", ""},
    };
    for (const TypeCase& row : cases) {
        AnsiCParse c(row.m_text);
        ASSERT_TRUE(c.run()) << row.m_text;
        AnsiCResolvedType type;
        ASSERT_TRUE(typeAt(c, 0, type)) << row.m_text;
        // A null result means the type is valid, and anything else is the message. Null is mapped
        // to an empty string so that both outcomes fit one comparison.
        const char* found = vek_checkAnsiCDerivedTypeValidity(partOf(c), type);
        EXPECT_EQ(std::string(found != nullptr ? found : ""), row.m_type) << row.m_text;
    }
}

// Checks the limit on nesting from each source that adds levels: derivations, typedef names and
// aggregates held by value. A depth of 256 still fits; beyond it the resolver reports failure but
// still fills in the depth.
TEST_F(AnsiCDeclaratorTypesTest, TypesNestAtMost256Levels)
{
    // Derivations of one declarator.
    for (size_t levels : {255u, 256u}) {
        AnsiCParse c("int " + repeated("*", levels) + "p;");
        ASSERT_TRUE(c.run());
        AnsiCResolvedType type;
        bool fits = false;
        ASSERT_TRUE(typeAt(c, 0, type, &fits));
        EXPECT_TRUE(fits) << levels;
        // Each star counts as one level and the int beneath adds none, so the depth equals the
        // number of stars.
        EXPECT_EQ(type.m_nestingDepth, levels);
    }
    // Typedef names passed through: each is one level besides its own.
    {
        AnsiCParse c("int *t; int x; int *y;");
        ASSERT_TRUE(c.run());
        AnsiCParserPrivatePart* part = partOf(c);
        TypedefScope scope(part);
        AnsiCResolvedType type;
        ASSERT_TRUE(typeAt(c, 0, type));
        // The depth is set by hand to come close to the limit without building a type that deep.
        // Using `x` through T gives 254 + 1 for the name = 255, and `*y` adds its own star for
        // 256.
        type.m_nestingDepth = 254;
        scope.define("T", type);
        struct Row {
            size_t m_declarator;
            bool m_fits;
            uint32_t m_depth;
        };
        for (const Row& row : {Row{1, true, 255}, Row{2, true, 256}}) {
            TypeNameASTNode* specifiers = nullptr;
            ASTNode* declarator = nullptr;
            ASSERT_TRUE(findDeclarator(c, row.m_declarator, specifiers, declarator));
            TypeNameASTNode* named = typedefSpecifier("T", 0, 0);
            EXPECT_EQ(vek_resolveAnsiCDeclaratorType(
                          part, named, &static_cast<VariableDeclaratorASTNode*>(declarator)->m_derivedDeclarators,
                          type) != 0,
                      row.m_fits);
            EXPECT_EQ(type.m_nestingDepth, row.m_depth);
            named->release();
        }
        // One level more than T is enough to pass the limit with the same declarator: 255 + 1 for
        // the name + 1 for the star = 257.
        type.m_nestingDepth = 255;
        scope.define("U", type);
        TypeNameASTNode* specifiers = nullptr;
        ASTNode* declarator = nullptr;
        ASSERT_TRUE(findDeclarator(c, 2, specifiers, declarator));
        TypeNameASTNode* named = typedefSpecifier("U", 0, 0);
        EXPECT_FALSE(vek_resolveAnsiCDeclaratorType(
            part, named, &static_cast<VariableDeclaratorASTNode*>(declarator)->m_derivedDeclarators, type));
        EXPECT_EQ(type.m_nestingDepth, 257u);
        named->release();
    }
    // Aggregates held by value: 250 nested definitions, with 6 or 7 array
    // levels on the outermost; behind a pointer they do not count.
    for (const char* declarator : {"a[1][1][1][1][1][1]", "a[1][1][1][1][1][1][1]", "*a[1][1][1][1][1][1][1]"}) {
        std::string text;
        for (size_t index = 0; index < 250; ++index) {
            text += "struct S" + std::to_string(index) + " { ";
        }
        text += "int v; ";
        for (size_t index = 0; index < 250; ++index) {
            // The inner definitions each declare a member m of their type, which nests them by
            // value. The last brace, closing the outermost struct, gets no member because the
            // declarator under test follows it.
            text += index + 1 < 250 ? "} m; " : "} ";
        }
        text += std::string(declarator) + ";";
        AnsiCParse c(text);
        ASSERT_TRUE(c.run()) << declarator;
        AnsiCResolvedType type;
        bool fits = false;
        ASSERT_TRUE(typeAt(c, 0, type, &fits));
        const bool byValue = declarator[0] != '*';
        // The length of the text separates the cases: six array levels make 19 characters, seven
        // make 22, or 23 with the star.
        const bool deep = std::string(declarator).size() > 20;
        EXPECT_EQ(fits, !(byValue && deep)) << declarator;
        // By value the levels add up: 250 structs + 6 arrays = 256 fits, and + 7 = 257 does not.
        // With the star only 7 arrays + 1 pointer = 8 count, since the struct is held behind a
        // pointer.
        EXPECT_EQ(type.m_nestingDepth, byValue ? (deep ? 257u : 256u) : 8u) << declarator;
    }
    // Two members of each nested aggregate: every aggregate is measured
    // once (a walk of each path would take 2^40 steps).
    {
        std::string text;
        for (size_t index = 0; index < 40; ++index) {
            text += "struct S" + std::to_string(index) + " { ";
        }
        text += "int v; ";
        for (size_t index = 0; index < 40; ++index) {
            // Declaring m and n together gives each aggregate two members of the same type, which
            // doubles the number of paths at each level.
            text += index + 1 < 40 ? "} m, n; " : "} ";
        }
        text += "a;";
        AnsiCParse c(text);
        ASSERT_TRUE(c.run());
        AnsiCResolvedType type;
        bool fits = false;
        ASSERT_TRUE(typeAt(c, 0, type, &fits));
        EXPECT_TRUE(fits);
        // The 40 structs count one level each. The second member adds nothing, because the depth
        // is the longest path and not a sum over members.
        EXPECT_EQ(type.m_nestingDepth, 40u);
    }
}


// Registers the specifier of item p_item as the definition of tag p_id
// under its tag name, as the tag handling will.
void defineTag(const AnsiCParse& p_parse, size_t p_item, uint64_t p_id)
{
    // Needs a scope pushed by the caller, since the tag name goes into the innermost one. The item
    // must be the one that contains the struct body, as its specifier node becomes the definition.
    AnsiCParserPrivatePart* part = partOf(p_parse);
    TypeNameASTNode* specifiers = nullptr;
    ASTNode* declarator = nullptr;
    ASSERT_TRUE(findDeclarator(p_parse, p_item, specifiers, declarator));
    specifiers->m_tagId = p_id;
    // The node is about to be listed in the parser part as well as in the tree, so it takes a
    // second reference.
    specifiers->addRef();
    part->m_tagDefinitionNodes.pushBack(specifiers);
    // Lookup goes in two steps: a tag name leads to an id through the scopes, and the id to the
    // definition here. Both entries must use the same id, which is also written into the specifier
    // itself.
    part->m_tagDefinitions.insert(static_cast<unsigned long>(p_id), specifiers);
    part->m_tagScopes.back()->insert(specifiers->m_structTagName, static_cast<unsigned long>(p_id));
}

// Checks that a specifier without a body finds the definition of its tag. Item 0 defines S, items
// 1 and 3 use it, and item 2 uses U, which is never defined.
TEST_F(AnsiCDeclaratorTypesTest, TagsResolveToTheirDefinitions)
{
    AnsiCParse c("struct S { int x; } d; struct S a[3]; struct U b[3]; struct S *p;");
    ASSERT_TRUE(c.run());
    AnsiCParserPrivatePart* part = partOf(c);
    part->pushScope();
    defineTag(c, 0, 1);
    TypeNameASTNode* definition = nullptr;
    ASTNode* declarator = nullptr;
    ASSERT_TRUE(findDeclarator(c, 0, definition, declarator));
    AnsiCResolvedType type;
    ASSERT_TRUE(typeAt(c, 1, type));
    // The type has to point at the specifier of item 0, where the body is, and not at the
    // specifier of item 1 that only names the tag.
    EXPECT_EQ(type.m_tagDefinition, definition);
    EXPECT_EQ(type.m_semanticType.m_aggregate, definition);
    // An array of S is valid only because the tag was found: without a definition, the element
    // type would be incomplete, as for U below.
    EXPECT_EQ(vek_checkAnsiCDerivedTypeValidity(part, type), nullptr);
    // A tag never defined.
    ASSERT_TRUE(typeAt(c, 2, type));
    EXPECT_STREQ(vek_checkAnsiCDerivedTypeValidity(part, type), "array element requires a complete object type");
    ASSERT_TRUE(typeAt(c, 3, type));
    EXPECT_EQ(type.m_tagDefinition, definition);
    part->popScope();
}

// Checks that depth is counted through tag lookups too, where each struct is defined in a
// declaration of its own instead of inside the next one.
TEST_F(AnsiCDeclaratorTypesTest, AggregatesNestedThroughTagsCountTheirLevels)
{
    // S0 holds an int, each S<n> an S<n-1>: S<n> nests n + 1 levels.
    std::string text = "struct S0 { int v; } d0;\n";
    for (size_t index = 1; index < 260; ++index) {
        text += "struct S" + std::to_string(index) + " { struct S" + std::to_string(index - 1) + " m; } d" +
                std::to_string(index) + ";\n";
    }
    text += "struct S259 *p;\n";
    AnsiCParse c(text);
    ASSERT_TRUE(c.run());
    partOf(c)->pushScope();
    for (size_t index = 0; index < 260; ++index) {
        // Ids start at 1, so item n gets id n + 1. All tags are entered before the first type is
        // resolved, because S<n> can only be measured through the definitions of the tags below
        // it.
        defineTag(c, index, index + 1);
    }
    struct Row {
        size_t m_item;
        bool m_fits;
        uint32_t m_depth;
    };
    // S255 nests 256 levels and still fits, S256 nests 257 and does not. S259 would nest 260 but
    // also reports 257, so the count stops one past the limit and is no true depth beyond it. The
    // pointer to S259 has depth 1, as what it points to does not count.
    for (const Row& row : {Row{0, true, 1}, Row{254, true, 255}, Row{255, true, 256}, Row{256, false, 257},
                           Row{259, false, 257}, Row{260, true, 1}}) {
        AnsiCResolvedType type;
        bool fits = false;
        ASSERT_TRUE(typeAt(c, row.m_item, type, &fits));
        EXPECT_EQ(fits, row.m_fits) << row.m_item;
        EXPECT_EQ(type.m_nestingDepth, row.m_depth) << row.m_item;
    }
    partOf(c)->popScope();
}

}  // namespace

}  // namespace test_ansi_c_declarator_types
