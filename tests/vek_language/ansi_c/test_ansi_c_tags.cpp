/*
 * Parses short C snippets and compares the tags, bit-field widths and diagnostics that result with
 * expected text. A walker collects struct, union and enum specifiers and bit-field declarators
 * from the tree, helpers flatten them into one-line strings, and table-driven tests compare those
 * strings exactly, so order and spacing count. The remaining tests look at messages attached to
 * nodes, at the parser's table of definitions by tag id, and at reference counts after a second
 * parse. A snippet has to be parsed before it is walked, and the walker takes no references, so
 * its pointers are good only while something else holds the nodes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_language/ansi_c/vek_ansi_c_parser.h"
#include "vek_language/ansi_c/vek_ansi_c_private_part.h"
#include "vek_test_ansi_c_parser.h"

namespace test_ansi_c_tags {

using namespace vek;
using vek_test::AnsiCParse;

namespace {

class AnsiCTagsTest : public vek_test::AnsiCParserFixture {};

// The struct, union and enum specifiers of a tree in source order, member
// specifiers after their own, and the variable declarators with a width.
struct TagWalk {
    // Raw pointers with no reference added. The reparse test takes its own references before it
    // parses again, because the tree that owned these nodes is then replaced.
    std::vector<TypeNameASTNode*> m_tags;
    // A declarator is listed when it has a width expression, whether or not the width was
    // accepted. That is how a refused width can still appear, as in "a:-".
    std::vector<VariableDeclaratorASTNode*> m_bitFields;

    void visit(ASTNode* p_node)
    {
        // Optional children, such as an absent initializer or function body, are passed in without
        // a check, so a null pointer has to end the descent here. It also makes walking a parse
        // without a unit give empty lists.
        if (p_node == nullptr) {
            return;
        }
        switch (p_node->getKind()) {
        case VEK_AST_NODE_KIND_TRANSLATION_UNIT:
            visitAll(static_cast<TranslationUnitASTNode*>(p_node)->m_body);
            break;
        case VEK_AST_NODE_KIND_BLOCK_STATEMENT:
            visitAll(static_cast<BlockStatementASTNode*>(p_node)->m_body);
            break;
        case VEK_AST_NODE_KIND_EXPRESSION_STATEMENT:
            visit(static_cast<ExpressionStatementASTNode*>(p_node)->m_expression);
            break;
        case VEK_AST_NODE_KIND_FUNCTION_DEFINITION: {
            FunctionDefinitionASTNode* definition = static_cast<FunctionDefinitionASTNode*>(p_node);
            // Specifier, declarator, body is the source order. Parameter tags therefore come out
            // ahead of the tags used in the body, which the "P=1 P=1 P=2" row depends on.
            visit(definition->m_typeName);
            visit(definition->m_declarator);
            visit(definition->m_body);
            break;
        }
        case VEK_AST_NODE_KIND_VARIABLE_AND_OR_FUNCTION_DECLARATION: {
            VariableAndOrFunctionDeclarationASTNode* declaration =
                static_cast<VariableAndOrFunctionDeclarationASTNode*>(p_node);
            visit(declaration->m_typeName);
            visitAll(declaration->m_declarators);
            break;
        }
        case VEK_AST_NODE_KIND_TYPE_NAME: {
            TypeNameASTNode* specifier = static_cast<TypeNameASTNode*>(p_node);
            // The specifier is added before its members are visited, so an outer struct precedes a
            // nested one: "struct O { struct I { int x; } i; } o;" gives O, then I.
            if (specifier->m_isStruct || specifier->m_isUnion || specifier->m_isEnum) {
                m_tags.push_back(specifier);
            }
            // An enum keeps its enumerators in the same list. They are not member declarations, so
            // there is nothing in them for this walk to collect.
            if (!specifier->m_isEnum) {
                visitAll(specifier->m_structFields);
            }
            break;
        }
        case VEK_AST_NODE_KIND_VARIABLE_DECLARATOR: {
            VariableDeclaratorASTNode* declarator = static_cast<VariableDeclaratorASTNode*>(p_node);
            if (declarator->m_bitWidth != nullptr) {
                m_bitFields.push_back(declarator);
            }
            // Parameters of a function part are reached through the derived declarators, and the
            // initializer follows as it does in the source. The initializer path is what finds the
            // struct Z defined inside a sizeof.
            visitAll(declarator->m_derivedDeclarators);
            visit(declarator->m_init);
            break;
        }
        case VEK_AST_NODE_KIND_FUNCTION_DECLARATOR:
            visitAll(static_cast<FunctionDeclaratorASTNode*>(p_node)->m_parameters);
            break;
        case VEK_AST_NODE_KIND_SIZEOF_EXPRESSION:
            visit(static_cast<SizeofExpressionASTNode*>(p_node)->m_typeName);
            break;
        case VEK_AST_NODE_KIND_C_STYLE_CAST_EXPRESSION:
            visit(static_cast<CStyleCastExpressionASTNode*>(p_node)->m_typeName);
            break;
        // Kinds not listed above end the descent. A tag used below an if statement or a binary
        // expression would not be collected, so a new snippet must keep its tags in places the
        // cases above reach, or a case must be added.
        default:
            break;
        }
    }

    void visitAll(const List<ASTNode*>& p_nodes)
    {
        for (auto it = p_nodes.begin(); it != p_nodes.end(); ++it) {
            visit(*it);
        }
    }
};

// Walks the tree afresh on each call and returns the lists by value. Two calls on the same
// unchanged parse give the same pointers in the same order.
TagWalk walk(const AnsiCParse& p_parse)
{
    TagWalk tags;
    tags.visit(p_parse.unit());
    return tags;
}

// "S=1 -=2": each tag specifier's name ("-" anonymous) and id.
std::string describeTags(const AnsiCParse& p_parse)
{
    std::string text;
    // Binding the loop to a member of the temporary TagWalk keeps the whole temporary alive until
    // the loop ends.
    for (const TypeNameASTNode* specifier : walk(p_parse).m_tags) {
        text += text.empty() ? "" : " ";
        text += specifier->m_structTagName.isEmpty() ? "-" : specifier->m_structTagName.getData();
        // The id is printed as stored. The rows expect 0 on a specifier whose tag was refused, as
        // in "S=1 S=0" for a struct S followed by a union S.
        text += "=" + std::to_string(specifier->m_tagId);
    }
    return text;
}

// "a:3 :0 b:-": each bit-field's name and stored width ("-" none).
std::string describeBitFields(const AnsiCParse& p_parse)
{
    std::string text;
    for (const VariableDeclaratorASTNode* declarator : walk(p_parse).m_bitFields) {
        text += text.empty() ? "" : " ";
        const ASTNode* name = declarator->m_name;
        // An unnamed bit-field has no identifier here, so nothing is written before the colon and
        // "int : 7" comes out as ":7".
        if (name != nullptr && name->getKind() == VEK_AST_NODE_KIND_IDENTIFIER_EXPRESSION) {
            text += static_cast<const IdentifierExpressionASTNode*>(name)->m_name.getData();
        }
        // The flag decides, not the value, because zero is a legal width for an unnamed field. An
        // accepted zero prints ":0", and a refused width prints ":-".
        text += ":" + (declarator->m_hasBitWidthValue ? std::to_string(declarator->m_bitWidthValue) : "-");
    }
    return text;
}

// "code line:column text" per diagnostic, joined by " | ".
std::string describeDiagnostics(const AnsiCParse& p_parse)
{
    std::string text;
    for (const vek_test::AnsiCDiagnostic& row : p_parse.diagnostics()) {
        text += text.empty() ? "" : " | ";
        text += std::to_string(row.m_code) + " " + std::to_string(row.m_line) + ":" + std::to_string(row.m_column) +
                " " + row.m_text;
    }
    return text;
}

// One snippet with its two expected descriptions. Both are compared as whole strings, so an
// additional diagnostic or tag fails the row as surely as a missing one.
struct TagCase {
    const char* m_text;
    // describeDiagnostics; empty for none.
    const char* m_diagnostics;
    const char* m_tags;
};

// The array decays to a pointer when passed, hence the separate count. EXPECT rather than ASSERT
// lets the remaining rows run after a mismatch, and the source text in the message tells which row
// failed.
void runCases(const TagCase* p_cases, size_t p_count)
{
    for (size_t index = 0; index < p_count; ++index) {
        const TagCase& row = p_cases[index];
        AnsiCParse c(row.m_text);
        // The returned status is not examined, since many rows are meant to produce errors. The
        // diagnostics string carries the verdict.
        c.run();
        EXPECT_EQ(describeDiagnostics(c), row.m_diagnostics) << row.m_text;
        EXPECT_EQ(describeTags(c), row.m_tags) << row.m_text;
    }
}

// Must match the parser's message character for character. It is compared with the collected
// diagnostics and with the message attached to a declarator.
const char* const kBitFieldText =
    "bit-field width must be a nonnegative integer constant within the type's width, and nonzero for a "
    "named field";

}  // namespace

TEST_F(AnsiCTagsTest, TagsAreFoundCreatedAndRefused)
{
    // Positions count from 0 and point at the declarator where there is one. In "struct S { int a;
    // } x; struct S { int b; } y;" the refusal is at column 43, where y stands. Without
    // declarators, "struct S { int a; }; struct S { int b; };" reports column 21, the start of the
    // second specifier. Ids start at 1 for each snippet. Inside a function body a definition, or a
    // bare "struct S;", opens a new id, while "struct S *p;" reuses a visible one.
    const TagCase cases[] = {
        // Forward declarations and their completion under one id.
        {"struct S; struct S;", "", "S=1 S=1"},
        {"struct S; struct S { int a; };", "", "S=1 S=1"},
        {"struct T *p; struct T { int x; } t; struct T *q;", "", "T=1 T=1 T=1"},
        {"union U *p; union U { int i; char c; } u;", "", "U=1 U=1"},
        // Redefinition and conflicting kinds, reported at the declaration.
        {"struct S { int a; } x; struct S { int b; } y;",
         "8 0:43 error 0008: redefinition of struct tag 'S' in the same scope", "S=1 S=0"},
        {"struct S { int a; }; struct S { int b; };",
         "8 0:21 error 0008: redefinition of struct tag 'S' in the same scope", "S=1 S=0"},
        {"struct S; union S *p;", "8 0:18 error 0008: conflicting declaration of union tag 'S'", "S=1 S=0"},
        {"struct S *q; union S *p;", "8 0:21 error 0008: conflicting declaration of union tag 'S'", "S=1 S=0"},
        {"union U { int a; } u; struct U { int a; } s;",
         "8 0:42 error 0008: conflicting declaration of struct tag 'U'", "U=1 U=0"},
        {"struct S { int a; } s; enum S e;", "8 0:30 error 0008: conflicting declaration of enum tag 'S'", "S=1 S=0"},
        {"enum E { A } e; struct E *p;", "8 0:25 error 0008: conflicting declaration of struct tag 'E'", "E=1 E=0"},
        // Enum tags are never declared ahead.
        {"enum E;", "7 0:0 error 0007: forward declaration of enum tag 'E' is not supported", "E=0"},
        {"enum E e;", "7 0:7 error 0007: forward declaration of enum tag 'E' is not supported", "E=0"},
        {"enum E { A }; enum E e;", "", "E=1 E=1"},
        {"enum E { A, B } x; enum E e; int k[B];", "", "E=1 E=1"},
        // Anonymous specifiers: a tag each, never a name.
        {"struct { int a; } x; struct { int a; } y; enum { A } e; union { int u; } z;", "", "-=1 -=2 -=3 -=4"},
        // Member specifiers enter their tags where the definition stands.
        {"struct O { struct I { int x; } i; } o; struct I *p;", "", "O=1 I=2 I=2"},
        {"struct O { enum K { KA, KB } k; } o; enum K k2; int m[KB];", "", "O=1 K=2 K=2"},
        // Scopes: an inner definition hides the outer tag; a reference
        // finds the innermost; the file scope sees its own again.
        {"struct S { int i; } s; void f(void) { struct S { char c; } t; struct S *p; } struct S *q;", "",
         "S=1 S=2 S=2 S=1"},
        {"struct S *q; void f(void) { struct S *p; struct S { int a; } s; }", "", "S=1 S=1 S=2"},
        {"struct S { int i; } s; void f(void) { struct S; struct S *p; }", "", "S=1 S=2 S=2"},
        // A prototype's tags come back in the body only.
        {"void f(struct P { int x; } *p) { struct P *r; } struct P *q;", "", "P=1 P=1 P=2"},
        {"void f(void) { enum E e; }", "7 0:22 error 0007: forward declaration of enum tag 'E' is not supported",
         "E=0"},
        // Type names in parentheses.
        {"unsigned long n = sizeof(struct Z { int a; }); struct Z *z;", "", "Z=1 Z=1"},
        {"void *v; void g(void) { (struct W { int a; } *) v; } struct W *w;", "", "W=1 W=2"},
    };
    runCases(cases, sizeof(cases) / sizeof(cases[0]));
}

TEST_F(AnsiCTagsTest, MembersAreChecked)
{
    // Member errors are reported at the declarator after the outermost closing brace: in "struct {
    // int a; int a; } *x;" that is column 25, where "*x" begins. Duplicates are looked for across
    // the whole member list, so "int a, b, a; char b;" yields one message for a and one for b. A
    // struct is still incomplete between its own braces, so it may hold a pointer to itself but
    // not a member of its own type.
    const TagCase cases[] = {
        {"struct { int a; char b; int *c; struct { int d; } e; } *x;", "", "-=1 -=2"},
        {"struct { int a; int a; } *x;", "8 0:25 error 0008: duplicate member 'a'", "-=1"},
        {"struct { int a, b, a; char b; } *x;",
         "8 0:32 error 0008: duplicate member 'a' | 8 0:32 error 0008: duplicate member 'b'", "-=1"},
        // The same name in a nested definition is another member list.
        {"struct { int a; struct { int a; } in; } *x;", "", "-=1 -=2"},
        {"struct { int f(void); } *x;", "11 0:24 member cannot have function type", "-=1"},
        {"struct { int (*f)(void); } *x;", "", "-=1"},
        {"struct U *p; struct { struct U u; } *x;", "11 0:36 member requires a complete object type",
         "U=1 -=2 U=1"},
        {"struct { struct N n; } *x;", "11 0:23 member requires a complete object type", "-=1 N=2"},
        {"struct { void v; } *x;", "11 0:19 member requires a complete object type", "-=1"},
        {"struct S { struct S s; } *x;", "11 0:25 member requires a complete object type", "S=1 S=1"},
        {"struct S { struct S *next; struct U *u; } *x;", "", "S=1 S=1 U=2"},
        // Failures do not stop the walk.
        {"struct { int f(void); int a; int a; } *x;",
         "11 0:38 member cannot have function type | 8 0:38 error 0008: duplicate member 'a'", "-=1"},
        // A nested refusal fails the member, its tag still numbered.
        {"struct { union { int a; int a; } u; } *x;", "8 0:38 error 0008: duplicate member 'a'", "-=1 -=2"},
    };
    runCases(cases, sizeof(cases) / sizeof(cases[0]));
}

TEST_F(AnsiCTagsTest, BitFieldWidthsAreCheckedAndStored)
{
    struct WidthCase {
        const char* m_text;
        // The number of width refusals.
        size_t m_refused;
        const char* m_widths;
    };
    // The limit follows the declared type: 8 for char, 16 for short, 32 for int and 64 for long.
    // Widths are folded before they are stored, so 2 + 3 gives 5, 'a' - 96 gives 97 - 96 = 1, and
    // the enumerator E0 gives 3. Zero is accepted for an unnamed field and refused for a named
    // one.
    const WidthCase cases[] = {
        {"struct { int a : 32; int : 0; } *x;", 0, "a:32 :0"},
        {"struct { unsigned u : 1; signed s : 3; char c : 8; short h : 16; } *x;", 0, "u:1 s:3 c:8 h:16"},
        {"struct { long l : 64; unsigned long long q : 64; int : 7; } *x;", 0, "l:64 q:64 :7"},
        {"struct { int a : 2 + 3; unsigned b : 4u; int c : 'a' - 96; } *x;", 0, "a:5 b:4 c:1"},
        {"enum E { E0 = 3 }; struct { enum E e : 2; int w : E0; } *x;", 0, "e:2 w:3"},
        {"struct { int a : 0; } *x;", 1, "a:-"},
        {"struct { int a : 33; } *x;", 1, "a:-"},
        {"struct { int a : -1; } *x;", 1, "a:-"},
        {"struct { char c : 9; } *x;", 1, "c:-"},
        {"struct { float f : 1; } *x;", 1, "f:-"},
        {"struct { int *p : 1; } *x;", 1, "p:-"},
        {"struct { long l : 65; unsigned : 33; } *x;", 2, "l:- :-"},
        {"struct { unsigned u : 4294967295u; } *x;", 1, "u:-"},
        {"int n; struct { int a : n; } *x;", 1, "a:-"},
        {"struct { int a : 1.5; } *x;", 1, "a:-"},
        {"struct { struct { int i; } s : 1; } *x;", 1, "s:-"},
    };
    for (const WidthCase& row : cases) {
        AnsiCParse c(row.m_text);
        c.run();
        size_t refused = 0;
        for (const vek_test::AnsiCDiagnostic& diagnostic : c.diagnostics()) {
            EXPECT_EQ(diagnostic.m_code, 0x000Eu) << row.m_text;
            EXPECT_EQ(diagnostic.m_text, kBitFieldText) << row.m_text;
            ++refused;
        }
        EXPECT_EQ(refused, row.m_refused) << row.m_text;
        EXPECT_EQ(describeBitFields(c), row.m_widths) << row.m_text;
    }
}

// The refusal is attached to the declarator; a width refused keeps the
// complete-type message away from the same declarator.
TEST_F(AnsiCTagsTest, MemberDiagnosticsAreAttachedToTheirDeclarators)
{
    // The width 3 fits, 40 exceeds the 32 bits of int, and f has function type. That makes exactly
    // two diagnostics from three members.
    AnsiCParse c("struct { int ok : 3; int bad : 40; int f(void); } *x;");
    c.run();
    ASSERT_EQ(c.diagnostics().size(), 2u) << describeDiagnostics(c);
    const TagWalk tags = walk(c);
    ASSERT_EQ(tags.m_tags.size(), 1u);
    // Errors in the members leave the struct specifier itself without a message.
    EXPECT_EQ(tags.m_tags.front()->m_parserLogMessage, nullptr);
    ASSERT_EQ(tags.m_bitFields.size(), 2u);
    EXPECT_EQ(tags.m_bitFields[0]->m_parserLogMessage, nullptr);
    ASSERT_NE(tags.m_bitFields[1]->m_parserLogMessage, nullptr);
    EXPECT_EQ(std::string(tags.m_bitFields[1]->m_parserLogMessage->m_text.getData()), kBitFieldText);
    // The function member has no width, so the walker's bit-field list leaves it out. It is
    // reached as the last entry of the struct's fields instead.
    const VariableAndOrFunctionDeclarationASTNode* member =
        static_cast<const VariableAndOrFunctionDeclarationASTNode*>(tags.m_tags.front()->m_structFields.back());
    ASSERT_EQ(member->m_declarators.front()->getKind(), VEK_AST_NODE_KIND_FUNCTION_DECLARATOR);
    ASSERT_NE(member->m_declarators.front()->m_parserLogMessage, nullptr);
    EXPECT_EQ(std::string(member->m_declarators.front()->m_parserLogMessage->m_text.getData()),
              "member cannot have function type");
}

// The tag refusals are attached to the specifier.
TEST_F(AnsiCTagsTest, TagDiagnosticsAreAttachedToTheSpecifier)
{
    // The first specifier creates S, the second conflicts with it by kind, and the third names an
    // enum that has no definition. The walk keeps this order, so the indexes below are 0, 1 and 2.
    AnsiCParse c("struct S *p; union S *q; enum E e;");
    c.run();
    const TagWalk tags = walk(c);
    ASSERT_EQ(tags.m_tags.size(), 3u);
    EXPECT_EQ(tags.m_tags[0]->m_parserLogMessage, nullptr);
    ASSERT_NE(tags.m_tags[1]->m_parserLogMessage, nullptr);
    EXPECT_EQ(std::string(tags.m_tags[1]->m_parserLogMessage->m_text.getData()),
              "error 0008: conflicting declaration of union tag 'S'");
    ASSERT_NE(tags.m_tags[2]->m_parserLogMessage, nullptr);
    EXPECT_EQ(std::string(tags.m_tags[2]->m_parserLogMessage->m_text.getData()),
              "error 0007: forward declaration of enum tag 'E' is not supported");
}

// A forward reference and the definition share one id, under which the
// definition is stored once it comes; each stored node is held once.
TEST_F(AnsiCTagsTest, ForwardReferencesResolveToTheDefinition)
{
    // Two references to T, its definition and an anonymous struct make four specifiers but two
    // ids: T takes 1 and the anonymous struct takes 2.
    AnsiCParse c("struct T *p; struct T *r; struct T { int x; } t; struct { int y; } a;");
    c.run();
    EXPECT_EQ(describeDiagnostics(c), "");
    AnsiCParserPrivatePart* part = vek_getAnsiCParserPrivatePart(c.parser());
    ASSERT_NE(part, nullptr);
    const TagWalk tags = walk(c);
    ASSERT_EQ(tags.m_tags.size(), 4u);
    TypeNameASTNode* definition = tags.m_tags[2];
    EXPECT_EQ(part->m_lastTagId, 2u);
    ASSERT_EQ(part->m_tagDefinitions.getSize(), 2u);
    auto stored = part->m_tagDefinitions.find(1ul);
    ASSERT_NE(stored, part->m_tagDefinitions.end());
    EXPECT_EQ(stored->m_second, definition);
    stored = part->m_tagDefinitions.find(2ul);
    ASSERT_NE(stored, part->m_tagDefinitions.end());
    EXPECT_EQ(stored->m_second, tags.m_tags[3]);
    // The first declaration, the definition and the anonymous struct.
    EXPECT_EQ(part->m_tagDefinitionNodes.getSize(), 3u);
    // Indexes 0 and 1 are the specifiers of p and r, both written before the definition. Each has
    // to lead to the same definition node, the one at index 2.
    for (size_t index = 0; index < 2; ++index) {
        TypeNameASTNode* found = nullptr;
        EXPECT_TRUE(part->resolveTagDefinition(tags.m_tags[index], found)) << index;
        EXPECT_EQ(found, definition) << index;
    }
}

// A second parse numbers from 1 again and lets go of the nodes the first
// one stored.
TEST_F(AnsiCTagsTest, ReparseRestartsIdsAndReleasesStoredNodes)
{
    AnsiCParse c("struct A; struct B *b; struct B { int x; } bb; enum { K } k;");
    // Initialization is done apart from parsing so that the same parser can parse twice.
    ASSERT_TRUE(c.initialize());
    c.parse();
    std::vector<TypeNameASTNode*> first = walk(c).m_tags;
    ASSERT_EQ(first.size(), 4u);
    for (TypeNameASTNode* specifier : first) {
        // Without this extra reference the nodes could be gone after the second parse, and their
        // counts could not be read.
        specifier->addRef();
    }
    c.parse();
    const std::vector<TypeNameASTNode*> second = walk(c).m_tags;
    ASSERT_EQ(second.size(), 4u);
    EXPECT_EQ(second[1]->m_tagId, second[2]->m_tagId);
    EXPECT_EQ(second[3]->m_tagId, vek_getAnsiCParserPrivatePart(c.parser())->m_lastTagId);
    // A, B and the anonymous enum need three ids. Numbering that carried on from the first parse
    // would go past 3.
    EXPECT_LE(vek_getAnsiCParserPrivatePart(c.parser())->m_lastTagId, 3u);
    for (TypeNameASTNode* specifier : first) {
        // The test still holds its own reference here and expects 0, so a count of 0 stands for a
        // single holder. A node still kept by the parser would show a higher count.
        EXPECT_EQ(specifier->getReferenceCount(), 0u) << specifier->m_structTagName.getData();
        specifier->release();
    }
}

}  // namespace test_ansi_c_tags
