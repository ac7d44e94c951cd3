/*
 * Parses short C sources and compares what the declaration checks leave behind: diagnostic texts
 * and positions, messages attached to nodes, the linkage and scope tables, and the links from a
 * typedef's use to its origin. A test builds an AnsiCParse, calls run() and only then reads the
 * tree or the parser's private part, both of which live no longer than that parse unless a
 * reference is added. Two tests also call checkDeclaration() again on declarations already parsed,
 * inside a scope that they push and pop themselves. Messages are compared as whole strings, so a
 * changed wording in the parser has to be changed here too.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "vek_language/ansi_c/vek_ansi_c_builtin_type_code.h"
#include "vek_language/ansi_c/vek_ansi_c_parser.h"
#include "vek_language/ansi_c/vek_ansi_c_private_part.h"
#include "vek_language/ansi_c/vek_ansi_c_type_sizes.h"
#include "vek_language/syntax/vek_ast_node_steps.h"
#include "vek_test_ansi_c_parser.h"

namespace test_ansi_c_declaration_checks {

using namespace vek;
using vek_test::AnsiCParse;
using vek_test::declarationAt;
using vek_test::partOf;
using vek_test::specifierAt;

namespace {

class AnsiCDeclarationChecksTest : public vek_test::AnsiCParserFixture {};

// The expected diagnostics of one source, in the order they are reported. Vectors are compared
// element by element, so a missing, extra or reordered message fails, and an empty list means that
// the source must give none.
typedef std::vector<std::string> Texts;

// These constants are complete message texts without an error code in front, unlike the strings
// built by the three functions below.
const char* const kStorage = "storage class is invalid for this declaration";
const char* const kIdentifierList = "identifier-only parameter list requires a function definition";
const char* const kExternInit = "block-scope extern declaration cannot have an initializer";
const char* const kIncomplete = "object declaration requires a complete object type";
// The bound in this text is the one that DeepTypedefChainsAreRefused probes from both sides: 256
// levels pass, 257 do not.
const char* const kTooDeep = "type nested deeper than 256 levels";

// A redeclaration is a second declaration of a name in the same scope where one of them has no
// linkage, such as two block-scope objects or a typedef beside an object. It shares code 0008 with
// the two conflicts below, so only the wording tells them apart.
std::string redeclaration(const std::string& p_name)
{
    return "error 0008: redeclaration of '" + p_name + "'";
}
// Expected when a declaration with linkage does not agree with an earlier one in type, linkage or
// initialization, for example "int x; double x;" or "int x = 1; int x = 2;".
std::string conflictingDeclaration(const std::string& p_name)
{
    return "error 0008: conflicting declaration of '" + p_name + "'";
}
// Expected when a function body is what clashes with an earlier declaration. The order matters: an
// old-style definition with a char parameter after "int f(char);" gives this text, while the same
// pair reversed gives conflictingDeclaration().
std::string conflictingDefinition(const std::string& p_name)
{
    return "error 0008: conflicting definition of '" + p_name + "'";
}

// Sizes come from the layout code; rows that need it wait for it.
bool sizesAvailable()
{
    // Plain int is the probe because it needs no tag, array bound or member layout: if even its
    // size is not KNOWN, no row that depends on sizes can be judged.
    AnsiCResolvedType type;
    type.m_builtinType = VEK_ANSI_C_BUILTIN_TYPE_INT;
    AnsiCTypeSize size = {0, 1};
    return vek_computeAnsiCTypeSize(nullptr, type, size, nullptr) == VEK_ANSI_C_INTEGER_CONSTANT_KNOWN;
}

// Gives null both when there is no declaration at p_index and when it has no declarators. The
// pointer is borrowed from the tree, so a caller that keeps it after the parse must add its own
// reference.
ASTNode* firstDeclaratorAt(const AnsiCParse& p_parse, size_t p_index)
{
    VariableAndOrFunctionDeclarationASTNode* declaration = declarationAt(p_parse, p_index);
    return declaration != nullptr && !declaration->m_declarators.isEmpty() ? declaration->m_declarators.front()
                                                                           : nullptr;
}

// One source with all the diagnostics it must give. Rows are independent, since each gets a parser
// of its own.
struct DiagnosticRow {
    const char* m_source;
    Texts m_expected;
    // The row reads sizes (complete types at block scope, the end of the unit).
    bool m_needsSizes;
};

TEST_F(AnsiCDeclarationChecksTest, DeclarationsGiveTheirDiagnostics)
{
    // Asked once, before the table, since the answer is the same for every row.
    const bool sizes = sizesAvailable();
    // Neighbouring rows differ in one detail to mark the edge of a rule. "int f(); int f(int);" is
    // accepted but "int f(); int f(char);" is not, because an empty list is compatible only with
    // parameter types left unchanged by the default promotions, and char becomes int. Likewise the
    // inner "extern int x" under a block's "double x" is compared with the file-scope int x, not
    // with the double that hides it, so it gives nothing.
    const DiagnosticRow rows[] = {
        // Storage classes.
        {"auto int x;", {kStorage}, false},
        {"register int y;", {kStorage}, false},
        {"void f(void) { static int g(void); }", {kStorage}, false},
        {"void f(void) { register int g(void); }", {kStorage}, false},
        {"void f(void) { static int x; auto int y; register int z; }", {}, false},
        {"static int g(void); extern int h(void);", {}, false},
        // Identifier lists outside definitions.
        {"int f(a, b);", {kIdentifierList}, false},
        {"int f(); int g(void);", {}, false},
        // Initializers of extern declarations.
        {"void f(void) { extern int x = 1; }", {kExternInit}, false},
        {"void f(void) { extern int x; }", {}, false},
        // Complete object types.
        {"void v;", {kIncomplete}, false},
        {"void f(void) { void v; }", {kIncomplete}, false},
        {"extern void v;", {kIncomplete}, false},
        {"void *p; void f(void);", {}, false},
        {"void f(void) { struct S s; }", {kIncomplete}, true},
        {"void f(void) { extern struct S s; struct S *p; }", {}, true},
        {"struct S s;", {"error 000B: tentative definition requires a complete object type at end of translation unit"},
         true},
        {"struct S s; struct S { int a; };", {}, true},
        {"typedef void V; typedef struct S T;", {}, false},
        // Redeclarations in one scope.
        {"void f(void) { int x; int x; }", {redeclaration("x")}, false},
        {"void f(void) { int x; { int x; } }", {}, false},
        {"int x; int x;", {}, false},
        {"int x; extern int x; int x;", {}, false},
        {"typedef int T; int T;", {redeclaration("T")}, false},
        {"int x; typedef int x;", {redeclaration("x")}, false},
        {"typedef int T; typedef int T;", {redeclaration("T")}, false},
        {"void f(void) { int g; int g(void); }", {redeclaration("g")}, false},
        {"void f(void) { int a, b, a; }", {redeclaration("a")}, false},
        // A bound fault sits on the array part; the element fault follows.
        {"void v[0];",
         {"error 000E: array bound requires a positive integer constant expression",
          "array element requires a complete object type"},
         false},
        // Composites and conflicts.
        {"int a[]; int a[10]; int a[10];", {}, false},
        {"int a[10]; int a[11];", {conflictingDeclaration("a")}, false},
        {"int f(); int f(int); int f(int);", {}, false},
        {"int f(int); double f(int);", {conflictingDeclaration("f")}, false},
        {"int f(int); int f(int, int);", {conflictingDeclaration("f")}, false},
        {"int f(); int f(char);", {conflictingDeclaration("f")}, false},
        {"int x; double x;", {conflictingDeclaration("x")}, false},
        {"int x = 1; int x = 2;", {conflictingDeclaration("x")}, false},
        {"int x = 1; int x;", {}, false},
        {"int x; int x(void);", {conflictingDeclaration("x")}, false},
        {"void f(void) { extern int x; } double x;", {conflictingDeclaration("x")}, false},
        {"int x; void f(void) { extern double x; }", {conflictingDeclaration("x")}, false},
        {"int x; void f(void) { double x; { extern int x; } }", {}, false},
        // Internal linkage.
        {"static int g(void); int g(void);", {}, false},
        {"static int h; extern int h;", {}, false},
        {"int h; static int h;", {conflictingDeclaration("h")}, false},
        {"static int h; int h;", {conflictingDeclaration("h")}, false},
        // Definitions.
        {"int f(void) { return 0; } int f(void) { return 1; }", {conflictingDefinition("f")}, false},
        {"int f(void); int f(void) { return 0; } int f(void);", {}, false},
        {"int f; int f(void) { return 0; }", {conflictingDefinition("f")}, false},
        {"typedef int f(void); int f(void) { return 0; }", {conflictingDefinition("f")}, false},
        {"int f(int); int f(c) char c; { return c; }", {}, false},
        {"int f(char); int f(c) char c; { return c; }", {conflictingDefinition("f")}, false},
        {"int f(c) char c; { return c; } int f(int);", {}, false},
        {"int f(c) char c; { return c; } int f(char);", {conflictingDeclaration("f")}, false},
        {"int f(c) double c; { return 0; } int f(double);", {}, false},
        {"int f(a, b) int a; { return a; } int f(int);", {conflictingDeclaration("f")}, false},
        // Several faults in one declaration are each reported.
        {"void f(void) { int x; extern int y = 1, x; }", {kExternInit, redeclaration("x")}, false},
    };
    for (const DiagnosticRow& row : rows) {
        SCOPED_TRACE(row.m_source);
        // A row that cannot be judged counts as a failure instead of being skipped, so missing
        // size support cannot look like success. The loop then goes on with the other rows.
        if (row.m_needsSizes && !sizes) {
            ADD_FAILURE() << "needs type sizes, which answer unavailable";
            continue;
        }
        AnsiCParse c(row.m_source);
        // run() is expected to return true for faulty sources as well: a diagnostic does not stop
        // the parse, and only the comparison of texts tells a good source from a bad one.
        ASSERT_TRUE(c.run());
        EXPECT_EQ(c.diagnosticTexts(), row.m_expected);
    }
}

// Each row's diagnostic is attached to the node it names, at the start of
// the declaration.
TEST_F(AnsiCDeclarationChecksTest, DiagnosticsSitOnTheirNodes)
{
    {
        // Storage class faults are reported per declarator, so x and y give two diagnostics for
        // one declaration. Positions count from 0, which makes the second source line m_line 1.
        AnsiCParse c("int a;\nauto int x, y;");
        ASSERT_TRUE(c.run());
        // Checked with ASSERT because the lines below index into the list.
        ASSERT_EQ(c.diagnostics().size(), 2u);
        EXPECT_EQ(c.diagnostics()[0].m_line, 1u);
        EXPECT_EQ(c.diagnostics()[0].m_column, 0u);
        VariableAndOrFunctionDeclarationASTNode* declaration = declarationAt(c, 1);
        ASSERT_NE(declaration, nullptr);
        // Both declarators must carry the message themselves, while the declaration node that
        // holds them stays without one.
        for (ASTNode* declarator : declaration->m_declarators) {
            ASSERT_NE(declarator->m_parserLogMessage, nullptr);
            EXPECT_STREQ(declarator->m_parserLogMessage->m_text.getData(), kStorage);
        }
        EXPECT_EQ(declaration->m_parserLogMessage, nullptr);
    }
    {
        AnsiCParse c("int x;\nint x(void);");
        ASSERT_TRUE(c.run());
        VariableAndOrFunctionDeclarationASTNode* declaration = declarationAt(c, 1);
        ASSERT_NE(declaration, nullptr);
        // A conflict with an earlier declaration is attached to the declaration node, in contrast
        // to the storage class fault above, which sits on the declarators.
        ASSERT_NE(declaration->m_parserLogMessage, nullptr);
        EXPECT_EQ(declaration->m_parserLogMessage->m_text, String(conflictingDeclaration("x").c_str()));
        EXPECT_EQ(c.diagnostics()[0].m_line, 1u);
    }
    {
        // Checked again, a declarator that carries its diagnostic gets no
        // second one, and the check is not refused for it.
        AnsiCParse c("auto int x; void v;");
        ASSERT_TRUE(c.run());
        ASSERT_EQ(c.diagnostics().size(), 2u);
        AnsiCParserPrivatePart* part = partOf(c);
        // The second check runs in a scope of its own, which popScope() removes again, so the
        // scope stack is left as it was found.
        part->pushScope();
        EXPECT_TRUE(part->checkDeclaration(Token(), declarationAt(c, 0)));
        EXPECT_TRUE(part->checkDeclaration(Token(), declarationAt(c, 1)));
        part->popScope();
        // Still one for "auto int x" and one for "void v": the second check reported nothing new.
        EXPECT_EQ(c.diagnostics().size(), 2u);
    }
}

TEST_F(AnsiCDeclarationChecksTest, LinkageTablesHoldTheComposites)
{
    // What the linkage table must hold for one name after the whole source is parsed. m_outerKind
    // is the kind of the outermost derived type, 0 for a plain int object, and m_length is the
    // array length, 0 when the type is not an array.
    struct Row {
        const char* m_source;
        const char* m_name;
        uint32_t m_outerKind;
        uint64_t m_length;
        bool m_hasPrototype;
        bool m_internal;
        bool m_definition;
    };
    // The pairs in both orders show that a record is merged and not replaced: "int a[10]; int
    // a[];" keeps length 10, and "int f(int); int f();" keeps its prototype. A block-scope extern
    // merges into the same record, so "extern int a[4]" inside f completes the file-scope a[] to
    // length 4.
    const Row rows[] = {
        {"int a[]; int a[10];", "a", VEK_ANSI_C_DERIVED_ARRAY, 10, false, false, false},
        {"int a[10]; int a[];", "a", VEK_ANSI_C_DERIVED_ARRAY, 10, false, false, false},
        {"extern int a[]; void f(void) { extern int a[4]; }", "a", VEK_ANSI_C_DERIVED_ARRAY, 4, false, false, false},
        {"int f(); int f(int);", "f", VEK_ANSI_C_DERIVED_FUNCTION, 0, true, false, false},
        {"int f(int); int f();", "f", VEK_ANSI_C_DERIVED_FUNCTION, 0, true, false, false},
        {"static int g(void); int g(void);", "g", VEK_ANSI_C_DERIVED_FUNCTION, 0, true, true, false},
        {"static int h; extern int h;", "h", 0, 0, false, true, false},
        {"int f(c) char c; { return c; } int f(int);", "f", VEK_ANSI_C_DERIVED_FUNCTION, 0, true, false, true},
        {"int x = 1; int x;", "x", 0, 0, false, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_source);
        AnsiCParse c(row.m_source);
        ASSERT_TRUE(c.run());
        EXPECT_TRUE(c.diagnosticTexts().empty());
        AnsiCParserPrivatePart* part = partOf(c);
        ASSERT_NE(part, nullptr);
        auto found = part->m_linkageTable.find(String(row.m_name));
        // Must stop the test on failure, as the end iterator may not be dereferenced below.
        ASSERT_NE(found, part->m_linkageTable.end());
        const AnsiCLinkageDeclaration& record = found->m_second;
        const AnsiCDerivedType& outer = record.m_resolvedType.m_derivedTypes.front();
        EXPECT_EQ(outer.m_kind, row.m_outerKind);
        EXPECT_EQ(outer.m_length, row.m_length);
        EXPECT_EQ(static_cast<bool>(outer.m_hasPrototype), row.m_hasPrototype);
        // The flags are converted to bool so that they compare and print as the row's own bool
        // fields do.
        EXPECT_EQ(static_cast<bool>(record.m_hasInternalLinkage), row.m_internal);
        EXPECT_EQ(static_cast<bool>(record.m_isDefinition), row.m_definition);
    }
    {
        // The old-style definition keeps its promoted parameter types.
        AnsiCParse c("int f(c, d) char c; float d; { return c; }");
        ASSERT_TRUE(c.run());
        auto found = partOf(c)->m_linkageTable.find(String("f"));
        ASSERT_NE(found, partOf(c)->m_linkageTable.end());
        std::vector<uint32_t> codes;
        for (const AnsiCResolvedType& type : found->m_second.m_parameterTypes) {
            codes.push_back(type.m_builtinType);
        }
        // The default argument promotions turn char into int and float into double. These are the
        // types that a later prototype is compared with, which is why "int f(int);" may follow a
        // definition with a char parameter.
        EXPECT_EQ(codes, (std::vector<uint32_t>{VEK_ANSI_C_BUILTIN_TYPE_INT, VEK_ANSI_C_BUILTIN_TYPE_DOUBLE}));
    }
}

// The declarations of a parsed unit checked again in a fresh file scope,
// whose tables are read before the unit's end would settle them.
TEST_F(AnsiCDeclarationChecksTest, ObjectsAndTentativeDefinitionsAreRecorded)
{
    // One declaration of each sort that the tables must tell apart: tentative (a, d, e),
    // initialized (b), extern (c), a repeated name (a), a function and a typedef.
    AnsiCParse c("int a; int b = 1; extern int c; static int d; int a; int f(void); typedef int T; int e[];");
    ASSERT_TRUE(c.run());
    AnsiCParserPrivatePart* part = partOf(c);
    ASSERT_NE(part, nullptr);
    part->pushScope();
    // Runs until declarationAt() gives null past the last declaration. Source order matters, since
    // the second "int a" has to meet the record of the first.
    for (size_t index = 0; declarationAt(c, index) != nullptr; ++index) {
        part->checkDeclaration(Token(), declarationAt(c, index));
    }
    std::vector<std::string> tentative;
    for (auto it = part->m_tentativeObjects.begin(); it != part->m_tentativeObjects.end(); ++it) {
        tentative.push_back(it->m_first.getData());
    }
    // b is missing because it has an initializer, c because it is extern, and f and T because they
    // are not objects. The comparison also depends on the order in which the map is walked.
    EXPECT_EQ(tentative, (std::vector<std::string>{"a", "d", "e"}));
    // The first tentative definition of a stays.
    EXPECT_EQ(part->m_tentativeObjects.find(String("a"))->m_second.m_declarator, firstDeclaratorAt(c, 0));
    std::vector<std::string> objects;
    // A reference into the innermost scope's table, the one pushed above, so it may only be used
    // before popScope().
    HashMap<String, AnsiCDeclaredObject>& declared = *part->m_declaredObjectScopes.back();
    for (auto it = declared.begin(); it != declared.end(); ++it) {
        objects.push_back(it->m_first.getData());
        // Objects at file scope have static storage duration with or without the static keyword,
        // so this holds for a as well as for d.
        EXPECT_TRUE(it->m_second.m_resolvedType.m_hasStaticStorage);
    }
    // The second "int a" adds no entry, and b and c are declared objects although they are not
    // tentative. T and f are absent here and are found through their own lookups below.
    EXPECT_EQ(objects, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_TRUE(part->isTypedefName(String("T")));
    EXPECT_NE(part->lookupFunctionDeclaration(String("f")), nullptr);
    part->popScope();
}

// A typedef name is hidden by an object of an inner block and visible
// again after it; an inner typedef hides an outer object.
TEST_F(AnsiCDeclarationChecksTest, TypedefNamesFollowTheScopes)
{
    // Each source parses only if T is taken for the right thing at every point. In the first, "T =
    // 2" needs the inner object and "T x" after the block needs the typedef again. In the fourth,
    // the parameter named T hides the typedef inside the body, and "T y" after the function sees
    // it once more.
    const char* const rows[] = {
        "typedef int T; void f(void) { { int T; T = 2; } T x; x = 1; }",
        "typedef int T; void f(void) { int T; T = 1; { typedef char T; T c; } T = 2; }",
        "int T; void f(void) { typedef int T; T x; } void g(void) { T = 1; }",
        "typedef int T; void f(T T) { T = 1; } T y;",
        "typedef int T; void f(void) { typedef char T; T c; }",
        "typedef int A; typedef A B; typedef B *C; C p; B b; A a;",
    };
    for (const char* row : rows) {
        SCOPED_TRACE(row);
        AnsiCParse c(row);
        ASSERT_TRUE(c.run());
        EXPECT_TRUE(c.diagnosticTexts().empty());
        EXPECT_FALSE(c.unit()->m_errorState);
    }
    {
        // Hiding works across scopes only: "int T" may hide the outer typedef, but the typedef
        // after it stands in the same block as that object and is a redeclaration.
        AnsiCParse c("typedef int T; void f(void) { int T; typedef int T; }");
        ASSERT_TRUE(c.run());
        EXPECT_EQ(c.diagnosticTexts(), Texts{redeclaration("T")});
    }
}

// The node of a declaration that uses a typedef name holds the typedef's
// specifiers and declarator, counted, without showing them in the dump.
TEST_F(AnsiCDeclarationChecksTest, TypedefNamesCarryTheirOrigins)
{
    // The two indexes count the declarations of the unit from 0, function definitions included: in
    // the last row f is number 1, so the use "T y" is number 2.
    struct Row {
        const char* m_source;
        size_t m_typedefIndex;
        size_t m_useIndex;
        ASTNodeKindEnum m_declaratorKind;
    };
    const Row rows[] = {
        {"typedef int T; T x;", 0, 1, VEK_AST_NODE_KIND_VARIABLE_DECLARATOR},
        {"typedef int T, *P; P x;", 0, 1, VEK_AST_NODE_KIND_VARIABLE_DECLARATOR},
        {"typedef int F(void); F g;", 0, 1, VEK_AST_NODE_KIND_FUNCTION_DECLARATOR},
        {"typedef int A; typedef A B; B x;", 1, 2, VEK_AST_NODE_KIND_VARIABLE_DECLARATOR},
        {"typedef struct S { int a; } S; const S x;", 0, 1, VEK_AST_NODE_KIND_VARIABLE_DECLARATOR},
        {"typedef int T; void f(void) { int T; } T y;", 0, 2, VEK_AST_NODE_KIND_VARIABLE_DECLARATOR},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_source);
        AnsiCParse c(row.m_source);
        ASSERT_TRUE(c.run());
        EXPECT_TRUE(c.diagnosticTexts().empty());
        VariableAndOrFunctionDeclarationASTNode* typedefDeclaration = declarationAt(c, row.m_typedefIndex);
        TypeNameASTNode* use = specifierAt(c, row.m_useIndex);
        ASSERT_NE(typedefDeclaration, nullptr);
        ASSERT_NE(use, nullptr);
        // The same node is expected, not an equal one. For "typedef int A; typedef A B; B x;" it
        // is the declaration of B, so a use points to the nearest typedef and the chain is
        // followed from there.
        EXPECT_EQ(use->m_typedefTypeName, typedefDeclaration->m_typeName);
        ASSERT_NE(use->m_typedefDeclarator, nullptr);
        EXPECT_EQ(use->m_typedefDeclarator->getKind(), row.m_declaratorKind);
        // The last declarator is the right one because each row uses the name declared last, such
        // as P in "typedef int T, *P;".
        EXPECT_EQ(use->m_typedefDeclarator, typedefDeclaration->m_declarators.back());
        // Not in the dump.
        TypeNameASTNode bare(*use);
        // The copy holds references of its own to both nodes. They are given back before the
        // fields are cleared: clearing alone would leak them, and releasing alone would leave
        // pointers that the copy no longer owns.
        vek_releaseASTChild(bare.m_typedefTypeName);
        vek_releaseASTChild(bare.m_typedefDeclarator);
        bare.m_typedefTypeName = nullptr;
        bare.m_typedefDeclarator = nullptr;
        // With the links removed from one side only, equal dumps show that the links are not
        // printed.
        EXPECT_EQ(vek_test::dumpJson(&bare), vek_test::dumpJson(use));
    }
    {
        // Builtin types, tags and plain declarations have none.
        AnsiCParse c("int x; struct S { int a; } s; unsigned u;");
        ASSERT_TRUE(c.run());
        for (size_t index = 0; index < 3; ++index) {
            ASSERT_NE(specifierAt(c, index), nullptr);
            EXPECT_EQ(specifierAt(c, index)->m_typedefTypeName, nullptr);
            EXPECT_EQ(specifierAt(c, index)->m_typedefDeclarator, nullptr);
        }
    }
}

// The references go with the tree and with the parser's tables; a copy of
// the node shares them.
TEST_F(AnsiCDeclarationChecksTest, TypedefOriginsAreFreedWithTheTree)
{
    // Declared outside the block so that the counts can be read after the parse and its tree are
    // gone.
    TypeNameASTNode* origin = nullptr;
    ASTNode* declarator = nullptr;
    {
        AnsiCParse c("typedef int T; T x; T y;");
        ASSERT_TRUE(c.run());
        origin = specifierAt(c, 0);
        declarator = firstDeclaratorAt(c, 0);
        ASSERT_NE(origin, nullptr);
        ASSERT_NE(declarator, nullptr);
        // Without these two references the nodes would be freed with the parse, and the checks
        // after the block would read freed memory.
        origin->addRef();
        declarator->addRef();
        TypeNameASTNode* use = specifierAt(c, 1);
        ASSERT_EQ(use->m_typedefTypeName, origin);
        // Taken after the test's own addRef(), so the comparisons below measure only what the
        // clone adds and gives back.
        const uint64_t originCount = origin->getReferenceCount();
        const uint64_t declaratorCount = declarator->getReferenceCount();
        TypeNameASTNode* copy = use->clone();
        EXPECT_EQ(copy->m_typedefTypeName, origin);
        EXPECT_EQ(copy->m_typedefDeclarator, declarator);
        // A clone shares the origin nodes and does not copy them, so each count rises by exactly
        // one, and releasing the clone brings it down again.
        EXPECT_EQ(origin->getReferenceCount(), originCount + 1);
        EXPECT_EQ(declarator->getReferenceCount(), declaratorCount + 1);
        copy->release();
        EXPECT_EQ(origin->getReferenceCount(), originCount);
        // A second parse drops the first unit's typedef tables.
        EXPECT_TRUE(c.parse());
        EXPECT_TRUE(c.diagnosticTexts().empty());
    }
    // Only the test's own references are left.
    EXPECT_EQ(origin->getReferenceCount(), 0u);
    // A count of 0 here means one remaining holder, since the test has not yet released its own
    // reference. Anything higher would be a reference leaked by the tree, the tables or the clone.
    EXPECT_EQ(declarator->getReferenceCount(), 0u);
    // These are the last references and free the nodes, so they must come after the counts are
    // read.
    origin->release();
    declarator->release();
    {
        // A typedef checked inside a line that is then dropped: its nodes
        // outlive the line for the uses that follow.
        AnsiCParse c("int x = { typedef int T; }; T y;");
        ASSERT_TRUE(c.run());
        // The unit is read from its back, so the check does not depend on what the faulty first
        // line leaves in the body.
        const TranslationUnitASTNode* unit = c.unit();
        ASSERT_FALSE(unit->m_body.isEmpty());
        // The kind is confirmed before the node is cast, because static_cast checks nothing at run
        // time.
        ASSERT_EQ(unit->m_body.back()->getKind(), VEK_AST_NODE_KIND_VARIABLE_AND_OR_FUNCTION_DECLARATION);
        const TypeNameASTNode* use = static_cast<TypeNameASTNode*>(
            static_cast<VariableAndOrFunctionDeclarationASTNode*>(unit->m_body.back())->m_typeName);
        ASSERT_NE(use->m_typedefTypeName, nullptr);
        EXPECT_EQ(use->m_typedefTypeName->getKind(), VEK_AST_NODE_KIND_TYPE_NAME);
        // Shows that the link leads to the specifiers of the typedef inside the dropped braces,
        // and that they can still be read.
        EXPECT_TRUE(static_cast<TypeNameASTNode*>(use->m_typedefTypeName)->m_isTypedef);
        ASSERT_NE(use->m_typedefDeclarator, nullptr);
        EXPECT_EQ(use->m_typedefDeclarator->getKind(), VEK_AST_NODE_KIND_VARIABLE_DECLARATOR);
    }
}

// A typedef chain deeper than the type depth bound is refused at the first
// name past it; a long chain costs a bounded amount per line.
TEST_F(AnsiCDeclarationChecksTest, DeepTypedefChainsAreRefused)
{
    // "typedef int T0; typedef T0 T1; ..." passes one typedef name per line.
    const auto aliasChain = [](size_t p_count) {
        // Makes p_count lines, the last of which declares T(p_count - 1). aliasChain(3) gives
        // "typedef int T0;", "typedef T0 T1;" and "typedef T1 T2;", so the line index of Tn, from
        // 0, is n.
        std::string text = "typedef int T0;\n";
        for (size_t index = 1; index < p_count; ++index) {
            text += "typedef T" + std::to_string(index - 1) + " T" + std::to_string(index) + ";\n";
        }
        return text;
    };
    {
        // x passes 256 typedef names, T256 itself as many.
        AnsiCParse c(aliasChain(257) + "T255 x;\n");
        ASSERT_TRUE(c.run());
        EXPECT_EQ(c.diagnosticTexts(), Texts{});
    }
    {
        // One line more than above: T257 passes the 257 names T256 to T0 and is the first past the
        // bound.
        AnsiCParse c(aliasChain(258) + "T255 x;\n");
        ASSERT_TRUE(c.run());
        ASSERT_FALSE(c.diagnostics().empty());
        EXPECT_EQ(c.diagnostics()[0].m_text, kTooDeep);
        // T257 stands on line index 257. It is also the only fault, because x uses T255, which is
        // still within the bound.
        EXPECT_EQ(c.diagnostics()[0].m_line, 257u);
        EXPECT_EQ(c.diagnostics().size(), 1u);
        // T257 was not entered.
        EXPECT_FALSE(partOf(c)->isTypedefName(String("T257")));
    }
    {
        // Objects and functions past the bound are refused as well.
        AnsiCParse c(aliasChain(257) + "T256 x;\nT255 *p;\nT255 f(void);\nT255 *g(void) { return 0; }\n");
        // Each of the four is one level too deep. T256 alone passes 257 names, while T255 passes
        // 256 and the pointer or function part adds the last level, so derived types count
        // together with typedef names.
        ASSERT_TRUE(c.run());
        EXPECT_EQ(c.diagnosticTexts(), (Texts{kTooDeep, kTooDeep, kTooDeep, kTooDeep}));
    }
    {
        // Each line adds a pointer as well as a name, so the bound is passed early in the 10,000
        // lines. Following every chain to its bottom would take about 50 million steps (1 + 2 +
        // ... + 9,999), which the bound prevents.
        std::string text = "typedef int *P0;\n";
        for (size_t index = 1; index < 10000; ++index) {
            text += "typedef P" + std::to_string(index - 1) + " *P" + std::to_string(index) + ";\n";
        }
        // The clock starts after the text is built, so only the parser's work is timed.
        const auto start = std::chrono::steady_clock::now();
        AnsiCParse c(text);
        ASSERT_TRUE(c.run());
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ASSERT_FALSE(c.diagnostics().empty());
        // Only the first diagnostic is fixed here; how many follow from the names that were
        // refused is left open.
        EXPECT_EQ(c.diagnostics()[0].m_text, kTooDeep);
        // A generous limit in wall-clock time, meant to catch growth with the square of the
        // chain's length and not small slowdowns.
        EXPECT_LT(seconds, 3.0);
    }
}

}  // namespace

}  // namespace test_ansi_c_declaration_checks
