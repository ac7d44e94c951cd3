// The tree fields that the runtime reads and the dump does not show: tag
// ids, struct sizes and the unit's aggregate list, bit-field widths, case
// values, sizeof values, the conditional's result type, enumeration values
// on identifiers, completed array dimensions and typedef origins. Per
// construct: the values, and the same values after a second parse with the
// same parser and in a copy of every node.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "vek_language/ansi_c/vek_test_ansi_c_parser.h"
#include "vek_language/syntax/vek_syntax_tree.h"

namespace test_ansi_c_runtime_fields {

using namespace vek;
using namespace vek_test;

namespace {

// Copies by pointer and length, so a zero byte inside the name would be kept and no terminator is
// needed. The expected fields are std::string, so every name that goes into them passes through
// here.
std::string text(const String& p_string) { return std::string(p_string.getData(), p_string.getLength()); }

// The name of a variable or function declarator, "-" for none.
std::string declaratorName(const ASTNode* p_declarator)
{
    // Stays null for a missing declarator as well as for a declarator of another kind, so both end
    // at the "-" below.
    const ASTNode* name = nullptr;
    if (p_declarator != nullptr && p_declarator->getKind() == VEK_AST_NODE_KIND_VARIABLE_DECLARATOR) {
        name = static_cast<const VariableDeclaratorASTNode*>(p_declarator)->m_name;
    } else if (p_declarator != nullptr && p_declarator->getKind() == VEK_AST_NODE_KIND_FUNCTION_DECLARATOR) {
        name = static_cast<const FunctionDeclaratorASTNode*>(p_declarator)->m_name;
    }
    // A declarator need not have a name: the unnamed bit-field `: 0` shows as "bits -=0", and the
    // abstract declarator in sizeof(int[2][3]) as "dims -=2,3".
    if (name == nullptr || name->getKind() != VEK_AST_NODE_KIND_IDENTIFIER_EXPRESSION) {
        return "-";
    }
    return text(static_cast<const IdentifierExpressionASTNode*>(name)->m_name);
}

// Joins keyword, tag and id, as in "struct S#1". An anonymous struct has an empty tag and shows as
// "struct #2", so the id alone tells two of them apart.
std::string aggregateName(const TypeNameASTNode* p_node)
{
    return text(p_node->m_typeSpecifier) + " " + text(p_node->m_structTagName) + "#" +
           std::to_string(p_node->m_tagId);
}

// The runtime fields of the node itself, empty when it has none set.
std::string ownFields(const ASTNode* p_node)
{
    // The kind decides which static_cast is valid, so each case casts to its own node class and no
    // other. A kind without a case yields an empty string, which treeFields leaves out.
    switch (p_node->getKind()) {
        case VEK_AST_NODE_KIND_TRANSLATION_UNIT: {
            // The aggregate definitions in name order (the unit keeps them in
            // its table's order).
            std::vector<std::string> names;
            const List<TypeNameASTNode*>& list = static_cast<const TranslationUnitASTNode*>(p_node)->m_typeNames;
            for (auto it = list.begin(); it != list.end(); ++it) {
                // This is the size of the definition itself. A specifier that merely refers to the
                // struct, as in `struct S *p`, is a separate node and shows size 0 in the expected
                // fields.
                names.push_back(aggregateName(*it) + "=" + std::to_string((*it)->m_structSize));
            }
            // Sorted by the built text, not by id: "struct #2=4" comes before "struct T#1=16"
            // because '#' sorts before 'T'.
            std::sort(names.begin(), names.end());
            std::string joined;
            for (const std::string& name : names) {
                joined += (joined.empty() ? "" : ", ") + name;
            }
            // A unit without aggregates adds no entry at all. The enumeration construct therefore
            // starts directly with "enum E#1 size 0": its enum is not in the list.
            return names.empty() ? std::string() : "typeNames: " + joined;
        }
        case VEK_AST_NODE_KIND_TYPE_NAME: {
            const TypeNameASTNode* node = static_cast<const TypeNameASTNode*>(p_node);
            std::string fields;
            // A plain type such as int adds nothing here. An enum does get an entry, with size 0
            // in the expected fields.
            if (node->m_isStruct || node->m_isUnion || node->m_isEnum) {
                fields = aggregateName(node) + " size " + std::to_string(node->m_structSize);
            }
            // One of the two members is enough for an origin entry. A node that is an aggregate
            // and also comes from a typedef shows both parts, joined by the same " | " that
            // separates nodes.
            if (node->m_typedefTypeName != nullptr || node->m_typedefDeclarator != nullptr) {
                // Stays "?" when the origin is null or not a type name, so a half-filled origin
                // appears in the comparison instead of ending in a wrong cast.
                std::string origin = "?";
                if (node->m_typedefTypeName != nullptr &&
                    node->m_typedefTypeName->getKind() == VEK_AST_NODE_KIND_TYPE_NAME) {
                    const TypeNameASTNode* from = static_cast<const TypeNameASTNode*>(node->m_typedefTypeName);
                    // Follows the typedef one step and no further: for `typedef P Q; Q z;` the
                    // origin of Q is "P", not "struct P".
                    origin = text(from->m_typeSpecifier);
                    if (!from->m_structTagName.isEmpty()) {
                        origin += " " + text(from->m_structTagName);
                    }
                }
                // The explicit std::string is needed because the conditional yields a const char*,
                // and two of those cannot be added.
                fields += (fields.empty() ? "" : " | ") + std::string("typedef ") + text(node->m_typeSpecifier) +
                          " <- " + origin + " / " + declaratorName(node->m_typedefDeclarator);
            }
            return fields;
        }
        case VEK_AST_NODE_KIND_VARIABLE_DECLARATOR: {
            const VariableDeclaratorASTNode* node = static_cast<const VariableDeclaratorASTNode*>(p_node);
            std::string fields;
            // The flag is tested and not the value, because 0 is a real width: `: 0` must still
            // give an entry.
            if (node->m_hasBitWidthValue) {
                fields = "bits " + declaratorName(node) + "=" + std::to_string(node->m_bitWidthValue);
            }
            // This array summary is read here and is not visited as a child. The bounds as written
            // are reached through m_derivedDeclarators, so `int y[B]` gives "dims y=5" from the
            // summary and then "enum B=5" from the bound expression.
            if (node->m_staticArray != nullptr && node->m_staticArray->getKind() == VEK_AST_NODE_KIND_STATIC_ARRAY) {
                const StaticArrayASTNode* summary = static_cast<const StaticArrayASTNode*>(node->m_staticArray);
                std::string dimensions;
                // Outermost dimension first. For `int m[][2]` with five initializers the first one
                // is completed to 3, since two rows hold four values and the fifth starts another,
                // giving "3,2".
                for (auto it = summary->m_dimensions.begin(); it != summary->m_dimensions.end(); ++it) {
                    dimensions += (dimensions.empty() ? "" : ",") + std::to_string(*it);
                }
                fields += (fields.empty() ? "" : " | ") + std::string("dims ") + declaratorName(node) + "=" +
                          dimensions;
            }
            return fields;
        }
        case VEK_AST_NODE_KIND_SWITCH_CASE: {
            const SwitchCaseASTNode* node = static_cast<const SwitchCaseASTNode*>(p_node);
            // A null test is what marks the default label. It is checked first so that "case -" is
            // left for a case expression that has no value set.
            if (node->m_test == nullptr) {
                return "default";
            }
            // The value prints unsigned, after conversion to the type of the switch: -1 shows as
            // 18446744073709551615 for an int x and as 4294967295 for an unsigned u.
            return node->m_hasCaseValue ? "case " + std::to_string(node->m_caseValue) : "case -";
        }
        case VEK_AST_NODE_KIND_SIZEOF_EXPRESSION: {
            const SizeofExpressionASTNode* node = static_cast<const SizeofExpressionASTNode*>(p_node);
            // "sizeof -" keeps a node without a computed size visible, so a size that gets lost
            // changes the string instead of shortening it unnoticed.
            return node->m_hasSize ? "sizeof " + std::to_string(node->m_size) : "sizeof -";
        }
        case VEK_AST_NODE_KIND_CONDITIONAL_EXPRESSION:
            // There is no flag to test here, so each conditional gives an entry, even the pointer
            // one in `h`, which shows as "cond 0". The number is the raw result type.
            return "cond " + std::to_string(static_cast<const ConditionalExpressionASTNode*>(p_node)->m_resultType);
        case VEK_AST_NODE_KIND_IDENTIFIER_EXPRESSION: {
            const IdentifierExpressionASTNode* node = static_cast<const IdentifierExpressionASTNode*>(p_node);
            // An ordinary variable or function name has no enum value and returns the empty
            // string, so it leaves no trace in the tree's fields.
            return node->m_hasEnumValue ? "enum " + text(node->m_name) + "=" + std::to_string(node->m_enumValue)
                                        : std::string();
        }
        default:
            return std::string();
    }
}

// Passes null elements on as they are; the visitor handed in by forEachChild is what drops them.
void eachChild(const List<ASTNode*>& p_list, const std::function<void(const ASTNode*)>& p_visit)
{
    for (auto it = p_list.begin(); it != p_list.end(); ++it) {
        p_visit(*it);
    }
}

// Calls p_visit for every child of the node, in member order. The enum
// specifier's enumerator names are left out: only identifiers in
// expressions carry values.
void forEachChild(const ASTNode* p_node, const std::function<void(const ASTNode*)>& p_visit)
{
    // The one null check for all cases below. Optional parts, such as an absent initializer or bit
    // width, can be handed over unchecked, while p_visit may dereference what it gets.
    auto visit = [&](const ASTNode* p_child) {
        if (p_child != nullptr) {
            p_visit(p_child);
        }
    };
    // The order of the calls in each case fixes the order of the expected strings. A node kind
    // with children but no case here would drop its whole subtree from treeFields and
    // nodesCopiedWrongly without any failure, so a new kind needs its case added.
    switch (p_node->getKind()) {
        case VEK_AST_NODE_KIND_TRANSLATION_UNIT:
            return eachChild(static_cast<const TranslationUnitASTNode*>(p_node)->m_body, visit);
        case VEK_AST_NODE_KIND_PROPERTY:
            // The key is the name being declared; the value is null for an enumerator without "=",
            // and the visitor skips it.
            return visit(static_cast<const PropertyASTNode*>(p_node)->m_value);
        case VEK_AST_NODE_KIND_TYPE_NAME: {
            const TypeNameASTNode* node = static_cast<const TypeNameASTNode*>(p_node);
            // An enum specifier keeps its enumerators in this list too, as property nodes, so a
            // value expression like the 5 in `B = 5` is reached through the case above.
            eachChild(node->m_structFields, visit);
            // Reaches the declarator of a type written without a name. In sizeof(int[2][3]) its
            // dimensions follow the "sizeof 24" of the enclosing node.
            return visit(node->m_abstractDeclarator);
        }
        case VEK_AST_NODE_KIND_STATIC_ARRAY:
            return visit(static_cast<const StaticArrayASTNode*>(p_node)->m_bound);
        case VEK_AST_NODE_KIND_VARIABLE_AND_OR_FUNCTION_DECLARATION: {
            const VariableAndOrFunctionDeclarationASTNode* node =
                static_cast<const VariableAndOrFunctionDeclarationASTNode*>(p_node);
            // The type is shared by all declarators and visited once, so `typedef struct P { int
            // x; } P, *PP;` shows "struct P#1 size 4" a single time.
            visit(node->m_typeName);
            return eachChild(node->m_declarators, visit);
        }
        case VEK_AST_NODE_KIND_VARIABLE_DECLARATOR: {
            const VariableDeclaratorASTNode* node = static_cast<const VariableDeclaratorASTNode*>(p_node);
            // The initializer comes before the derived declarators although the source has it
            // after them. The declarator's name is not visited; ownFields prints it where it
            // matters.
            visit(node->m_init);
            visit(node->m_bitWidth);
            return eachChild(node->m_derivedDeclarators, visit);
        }
        case VEK_AST_NODE_KIND_FUNCTION_DECLARATOR: {
            const FunctionDeclaratorASTNode* node = static_cast<const FunctionDeclaratorASTNode*>(p_node);
            eachChild(node->m_parameters, visit);
            // Array bounds and parameters further out in the declarator hang here, apart from the
            // function's own parameters.
            return eachChild(node->m_derivedDeclarators, visit);
        }
        case VEK_AST_NODE_KIND_FUNCTION_DEFINITION: {
            const FunctionDefinitionASTNode* node = static_cast<const FunctionDefinitionASTNode*>(p_node);
            visit(node->m_typeName);
            visit(node->m_declarator);
            return visit(node->m_body);
        }
        case VEK_AST_NODE_KIND_IF_TEST: {
            const IfTestASTNode* node = static_cast<const IfTestASTNode*>(p_node);
            visit(node->m_test);
            return visit(node->m_consequent);
        }
        case VEK_AST_NODE_KIND_SWITCH_CASE: {
            const SwitchCaseASTNode* node = static_cast<const SwitchCaseASTNode*>(p_node);
            // The label's expression comes before the statements under it, and a default label has
            // none.
            visit(node->m_test);
            return eachChild(node->m_consequent, visit);
        }
        case VEK_AST_NODE_KIND_BLOCK_STATEMENT:
            return eachChild(static_cast<const BlockStatementASTNode*>(p_node)->m_body, visit);
        case VEK_AST_NODE_KIND_EXPRESSION_STATEMENT:
            return visit(static_cast<const ExpressionStatementASTNode*>(p_node)->m_expression);
        case VEK_AST_NODE_KIND_IF_STATEMENT:
            return eachChild(static_cast<const IfStatementASTNode*>(p_node)->m_tests, visit);
        case VEK_AST_NODE_KIND_FOR_STATEMENT: {
            const ForStatementASTNode* node = static_cast<const ForStatementASTNode*>(p_node);
            visit(node->m_init);
            visit(node->m_test);
            visit(node->m_update);
            return visit(node->m_body);
        }
        case VEK_AST_NODE_KIND_WHILE_STATEMENT: {
            const WhileStatementASTNode* node = static_cast<const WhileStatementASTNode*>(p_node);
            visit(node->m_test);
            return visit(node->m_body);
        }
        case VEK_AST_NODE_KIND_DO_WHILE_STATEMENT: {
            const DoWhileStatementASTNode* node = static_cast<const DoWhileStatementASTNode*>(p_node);
            // Body before condition, as written in the source, the reverse of the while statement
            // above.
            visit(node->m_body);
            return visit(node->m_test);
        }
        case VEK_AST_NODE_KIND_SWITCH_STATEMENT: {
            const SwitchStatementASTNode* node = static_cast<const SwitchStatementASTNode*>(p_node);
            // The cases are in the body too.
            visit(node->m_discriminant);
            return visit(node->m_body);
        }
        case VEK_AST_NODE_KIND_LABELED_STATEMENT:
            return visit(static_cast<const LabeledStatementASTNode*>(p_node)->m_body);
        case VEK_AST_NODE_KIND_RETURN_STATEMENT:
            return visit(static_cast<const ReturnStatementASTNode*>(p_node)->m_argument);
        case VEK_AST_NODE_KIND_ASSIGNMENT_EXPRESSION: {
            const AssignmentExpressionASTNode* node = static_cast<const AssignmentExpressionASTNode*>(p_node);
            visit(node->m_left);
            return visit(node->m_right);
        }
        case VEK_AST_NODE_KIND_CALL_EXPRESSION: {
            const CallExpressionASTNode* node = static_cast<const CallExpressionASTNode*>(p_node);
            visit(node->m_callee);
            return eachChild(node->m_arguments, visit);
        }
        case VEK_AST_NODE_KIND_ARRAY_EXPRESSION:
            return eachChild(static_cast<const ArrayExpressionASTNode*>(p_node)->m_elements, visit);
        case VEK_AST_NODE_KIND_SEQUENCE_EXPRESSION:
            return eachChild(static_cast<const SequenceExpressionASTNode*>(p_node)->m_expressions, visit);
        case VEK_AST_NODE_KIND_UNARY_EXPRESSION:
            return visit(static_cast<const UnaryExpressionASTNode*>(p_node)->m_argument);
        case VEK_AST_NODE_KIND_BINARY_EXPRESSION: {
            const BinaryExpressionASTNode* node = static_cast<const BinaryExpressionASTNode*>(p_node);
            visit(node->m_left);
            return visit(node->m_right);
        }
        case VEK_AST_NODE_KIND_LOGICAL_EXPRESSION: {
            const LogicalExpressionASTNode* node = static_cast<const LogicalExpressionASTNode*>(p_node);
            visit(node->m_left);
            return visit(node->m_right);
        }
        case VEK_AST_NODE_KIND_CONDITIONAL_EXPRESSION: {
            const ConditionalExpressionASTNode* node = static_cast<const ConditionalExpressionASTNode*>(p_node);
            visit(node->m_test);
            visit(node->m_consequent);
            return visit(node->m_alternate);
        }
        case VEK_AST_NODE_KIND_C_STYLE_CAST_EXPRESSION: {
            const CStyleCastExpressionASTNode* node = static_cast<const CStyleCastExpressionASTNode*>(p_node);
            visit(node->m_typeName);
            return visit(node->m_argument);
        }
        case VEK_AST_NODE_KIND_MEMBER_EXPRESSION: {
            const MemberExpressionASTNode* node = static_cast<const MemberExpressionASTNode*>(p_node);
            visit(node->m_object);
            return visit(node->m_property);
        }
        case VEK_AST_NODE_KIND_SIZEOF_EXPRESSION: {
            const SizeofExpressionASTNode* node = static_cast<const SizeofExpressionASTNode*>(p_node);
            // sizeof takes either a type or an expression. The member that is null is skipped, so
            // both can be visited without asking which form it is.
            visit(node->m_typeName);
            return visit(node->m_argument);
        }
        // Taken as leaves: identifiers and the other kinds without a case end the walk here.
        default:
            return;
    }
}

// The runtime fields of the whole tree, " | " between nodes, in tree order
// (the node before its children).
std::string treeFields(const ASTNode* p_root)
{
    std::string fields;
    // A std::function and not auto, because the lambda has to call itself by name. It captures by
    // reference, which holds since the walk ends before this function returns.
    std::function<void(const ASTNode*)> walk = [&](const ASTNode* p_node) {
        const std::string own = ownFields(p_node);
        if (!own.empty()) {
            // The separator goes in front of each entry but the first, so nodes with nothing to
            // show leave no empty gaps.
            fields += (fields.empty() ? "" : " | ") + own;
        }
        forEachChild(p_node, walk);
    };
    // A missing unit gives the empty string, which then fails against the expected fields instead
    // of crashing the walk.
    if (p_root != nullptr) {
        walk(p_root);
    }
    return fields;
}

// Every node of the tree whose copy does not show the same fields.
std::vector<std::string> nodesCopiedWrongly(const ASTNode* p_root)
{
    std::vector<std::string> wrong;
    std::function<void(const ASTNode*)> walk = [&](const ASTNode* p_node) {
        // Count 0: the test is its one holder.
        ASTNode* copy = p_node->clone();
        // Compares just the fields of this node. Its children are compared in their own turn, when
        // the walk reaches them in the original tree, so a wrong copy is reported at the node that
        // caused it.
        if (ownFields(copy) != ownFields(p_node)) {
            wrong.push_back(ownFields(p_node) + " copied as " + ownFields(copy));
        }
        // Gives up the sole holding and with it the copy. This happens before the descent, so
        // copies do not pile up along the path.
        copy->release();
        forEachChild(p_node, walk);
    };
    if (p_root != nullptr) {
        walk(p_root);
    }
    return wrong;
}

// One row of the table: the name for the failure trace, the C source, and the string treeFields
// must return for it.
struct Construct {
    const char* m_name;
    const char* m_source;
    const char* m_fields;
};

class AnsiCRuntimeFieldsTest : public AnsiCParserFixture {};

}  // namespace

// Worked values in the table: `struct S { int a; char c; }` is 4 + 1 bytes padded to 8, and the
// union takes its largest member, 8. In struct T the 4 byte member is padded to 8 for the long,
// giving 16. In struct B, `: 0` closes the first unit after a, b opens a second, and c with 32
// bits does not fit beside b and takes a third, so the size is 12.
const std::vector<Construct>& constructs()
{
    // Built on the first call and kept. Further values: C follows B = 5 and is 6, 'a' is 97, and
    // "abc" fills 4 elements with its terminator. `int t[]` without a later size is completed to
    // 1, while `int u[]` takes 10 from its second declaration, so both declarators of u show 10.
    static const std::vector<Construct> s_constructs = {
        {"tags and sizes", "struct S { int a; char c; } s;\nunion U { char c; double d; } u;\nstruct S *p;",
         "typeNames: struct S#1=8, union U#2=8 | struct S#1 size 8 | union U#2 size 8 | struct S#1 size 0"},
        {"forward declaration completed, anonymous member struct",
         "struct T *q;\nstruct T { struct { int x; } in; long l; } t;",
         "typeNames: struct #2=4, struct T#1=16 | struct T#1 size 0 | struct T#1 size 16 | struct #2 size 4"},
        {"bit-field widths", "struct B { unsigned a : 3, : 0, b : 5; int c : 32; } b;",
         "typeNames: struct B#1=12 | struct B#1 size 12 | bits a=3 | bits -=0 | bits b=5 | bits c=32"},
        {"enumeration values", "enum E { A, B = 5, C };\nint x = C;\nint y[B];",
         "enum E#1 size 0 | enum C=6 | dims y=5 | enum B=5"},
        {"case values", "void f(int x) { switch (x) { case 1: case 'a': case 2 + 3: default: ; } }",
         "case 1 | case 97 | case 5 | default"},
        {"negative case values", "void f(int x, unsigned u) { switch (x) { case -1: ; } switch (u) { case -1: ; } }",
         "case 18446744073709551615 | case 4294967295"},
        {"sizeof values",
         "struct S { char c; double d; };\n"
         "int f(void) { int a[3]; return sizeof(struct S) + sizeof a + sizeof(char *) + sizeof(int[2][3]); }",
         "typeNames: struct S#1=16 | struct S#1 size 16 | dims a=3 | sizeof 16 | struct S#1 size 0 | sizeof 12 | "
         "sizeof 8 | sizeof 24 | dims -=2,3"},
        {"conditional result types",
         "double f(int c) { return c ? 1 : 2.0; }\nlong g(int c, unsigned u) { return c ? u : 1L; }\n"
         "int *h(int c, int *p) { return c ? p : 0; }",
         "cond 14 | cond 9 | cond 0"},
        {"completed dimensions",
         "int a[] = { 1, 2, 3 };\nchar s[] = \"abc\";\nint m[][2] = { 1, 2, 3, 4, 5 };\nint t[];\nint u[];\n"
         "int u[10];",
         "dims a=3 | dims s=4 | dims m=3,2 | dims t=1 | dims u=10 | dims u=10"},
        {"typedef origins",
         "typedef struct P { int x; } P, *PP;\nP p;\nPP q;\ntypedef P Q;\nQ z;\ntypedef int F(int);\nF *fp;",
         "typeNames: struct P#1=4 | struct P#1 size 4 | typedef P <- struct P / P | typedef PP <- struct P / PP | "
         "typedef P <- struct P / P | typedef Q <- P / Q | typedef F <- int / F"},
    };
    return s_constructs;
}

TEST_F(AnsiCRuntimeFieldsTest, EachConstructKeepsItsFieldsThroughReparseAndNodeCopies)
{
    for (const Construct& construct : constructs()) {
        SCOPED_TRACE(construct.m_name);
        // A fresh AnsiCParse for each construct, so the tag ids in the expected strings start at 1
        // in each row.
        AnsiCParse parse(construct.m_source);
        // Stops the whole test on failure, the remaining constructs included, since the lines
        // below read the unit.
        ASSERT_TRUE(parse.run());
        EXPECT_EQ(parse.diagnostics(), std::vector<AnsiCDiagnostic>());
        // Kept as a string, independent of the nodes, because the second parse below replaces the
        // unit it was read from.
        const std::string fields = treeFields(parse.unit());
        EXPECT_EQ(fields, construct.m_fields);
        EXPECT_EQ(nodesCopiedWrongly(parse.unit()), std::vector<std::string>());

        // A second parse of the same parser starts a new unit.
        ASSERT_TRUE(parse.parse());
        EXPECT_EQ(parse.diagnostics(), std::vector<AnsiCDiagnostic>());
        // Equal strings also show that tag ids restart: if the count ran on, "struct S#1" would
        // come back with another number.
        EXPECT_EQ(treeFields(parse.unit()), fields);
    }
}

}  // namespace test_ansi_c_runtime_fields
