// The C type of expressions, their coarse summaries, null pointer
// constants and assignment compatibility, over a parsed program whose
// declarations are entered in a scope of their own; and the checks the
// statement rule makes with them: scalar conditions, the switch's
// controlling type, case values and returned values.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "vek_language/ansi_c/vek_ansi_c_constant_expressions.h"
#include "vek_language/ansi_c/vek_ansi_c_declarator_types.h"
#include "vek_language/ansi_c/vek_ansi_c_expression_types.h"
#include "vek_language/ansi_c/vek_ansi_c_parser.h"
#include "vek_language/ansi_c/vek_ansi_c_private_part.h"
#include "vek_language/ansi_c/vek_ansi_c_type_operations.h"
#include "vek_language/ansi_c/vek_test_ansi_c_parser.h"
#include "vek_language/syntax/vek_syntax_tree.h"

namespace test_ansi_c_expression_types {

using namespace vek;
using namespace vek_test;

namespace {

// Adds no state to the fixture it inherits. Most tables become one column of statements in a
// single probe function, which Program parses once and whose names it enters in a scope. The test
// then asks for the type, the summary or the compatibility of statement n and compares it, as text
// or a flag, with row n. The later tables skip Program: they parse a whole function for each row
// and compare the parser's diagnostics or the tree it built.
class AnsiCExpressionTypesTest : public AnsiCParserFixture {};

// The declarations the expressions of the tables use; the expressions are
// the statements of probe's body, one per row.
const char* const kDeclarations =
    "struct S { int a; const char *s; unsigned b : 3; int arr[4]; } s, s2, *ps;\n"
    "struct T { int a; } t;\n"
    "const struct C { int a; int arr[4]; } cs;\n"
    "volatile struct V { int *q; } vs;\n"
    "union U { int i; double d; } u;\n"
    "enum E { RED, GREEN } e;\n"
    "int i, *p, *q, **pp, a[3], m[2][5], f(int), (*fp)(void), (*pa)[3];\n"
    "char c, *cp0; const char *cp; void *vp; const void *cvp; double d; long l; unsigned u8; float fl;\n"
    "void v(void);\n"
    "int (*ff(void))(int);\n";

// The table is indexed by the builtin type code, so its order must follow those codes and it needs
// an entry for each code below the count. A code added in the middle without its name here would
// shift every later name.
std::string baseName(const AnsiCResolvedType& p_type)
{
    static const char* const kNames[] = {"?",
                                         "void",
                                         "char",
                                         "signed char",
                                         "unsigned char",
                                         "short",
                                         "unsigned short",
                                         "int",
                                         "unsigned int",
                                         "long",
                                         "unsigned long",
                                         "long long",
                                         "unsigned long long",
                                         "float",
                                         "double",
                                         "long double",
                                         "wchar_t",
                                         "size_t",
                                         "ptrdiff_t"};
    // A struct or union is named by its tag, whatever its builtin code says. A tag definition that
    // is neither of the two goes on to the table.
    const TypeNameASTNode* tag = p_type.m_tagDefinition;
    if (tag != nullptr && (tag->m_isStruct || tag->m_isUnion)) {
        return std::string(tag->m_isStruct ? "struct " : "union ") + tag->m_structTagName.getData();
    }
    // A code past the end gives "?", the same text as code 0, instead of reading outside the
    // table.
    return p_type.m_builtinType < VEK_ANSI_C_BUILTIN_TYPE_CODE_COUNT ? kNames[p_type.m_builtinType] : "?";
}

// Outermost first: "*" a pointer (with its qualifiers), "[n]" an array,
// "(...)" a function; then the qualified base, ":bit" for a bit-field.
std::string describe(const AnsiCResolvedType& p_type)
{
    std::string text;
    // Levels are written in stored order, so (*pa)[3] gives "*[3]int": a pointer to an array of
    // three int.
    for (auto it = p_type.m_derivedTypes.begin(); it != p_type.m_derivedTypes.end(); ++it) {
        if (it->m_kind == VEK_ANSI_C_DERIVED_POINTER) {
            // A qualifier follows the star it belongs to, and the base's qualifiers come after the
            // last level, so "*const char" fits both a const pointer to char and a pointer to
            // const char. In the row for vs.q, "*volatile int", it is the pointer that is
            // volatile, as a member of a volatile struct.
            text += "*";
            text += it->m_isConst ? "const " : "";
            text += it->m_isVolatile ? "volatile " : "";
        } else if (it->m_kind == VEK_ANSI_C_DERIVED_ARRAY) {
            text += "[" + std::to_string(it->m_length) + "]";
        } else if (it->m_kind == VEK_ANSI_C_DERIVED_FUNCTION) {
            std::string parameters;
            for (auto at = it->m_parameters.begin(); at != it->m_parameters.end(); ++at) {
                // Each parameter is described by the same function, so nested function and pointer
                // types come out in the same notation. The comma goes before all but the first.
                parameters += (parameters.empty() ? "" : ",") + describe(*at);
            }
            // Added before the brackets are closed, so a variadic list is no longer empty and
            // can't be written as "void" below.
            if (it->m_isVariadic) {
                parameters += ",...";
            }
            // "(void)" stands for a prototype without parameters and "()" for a declaration
            // without a prototype, so the two can be told apart in an expected text.
            text += "(" + (it->m_hasPrototype && parameters.empty() ? std::string("void") : parameters) + ")";
        }
    }
    // The base's const is read from the coarse semantic type, while its volatile is a field of the
    // resolved type itself. A change to where either is kept has to be followed here.
    text += p_type.m_semanticType.m_isConst ? "const " : "";
    text += p_type.m_isVolatile ? "volatile " : "";
    text += baseName(p_type);
    text += p_type.m_isBitField ? ":bit" : "";
    return text;
}

// Class/base class/depth, the flags, then the text.
std::string describe(const AnsiCExpressionType& p_type)
{
    // The class numbers are written as they are, so the expected texts depend on their values: 1
    // void, 2 integer, 3 floating, 4 pointer, 5 array, 6 struct or union, and 0 for none of these.
    // A const char * gives "4/2/1 char const 'const char *'": a pointer, to an integer class, one
    // level deep. Renumbering the classes means rewriting the summary tables.
    std::string text = std::to_string(p_type.m_kind) + "/" + std::to_string(p_type.m_baseKind) + "/" +
                       std::to_string(p_type.m_pointerDepth);
    text += p_type.m_isChar ? " char" : "";
    text += p_type.m_isConst ? " const" : "";
    text += p_type.m_isNullPointerConstant ? " null" : "";
    text += p_type.m_aggregate != nullptr ? " aggregate" : "";
    return text + " '" + p_type.m_text.getData() + "'";
}

// Gives null both for a null node and for a node of another kind. The declarator branches of
// Program::enter use the result unchecked, so the declarators in kDeclarations must have plain
// identifiers as names.
const IdentifierExpressionASTNode* asIdentifier(const ASTNode* p_node)
{
    return p_node != nullptr && p_node->getKind() == VEK_AST_NODE_KIND_IDENTIFIER_EXPRESSION
               ? static_cast<const IdentifierExpressionASTNode*>(p_node)
               : nullptr;
}

// One statement a table row: the text in p_field of each row, in order.
template <typename Row>
std::vector<std::string> statementsOf(const std::vector<Row>& p_rows, const char* Row::*p_field)
{
    // The member pointer picks the column, which lets tables with different row types share this
    // function. Order is kept because results are later matched to rows by index.
    std::vector<std::string> statements;
    for (const Row& row : p_rows) {
        statements.push_back(row.*p_field);
    }
    return statements;
}

// The program of kDeclarations and a body of the given statements, parsed,
// with the file-scope declarations entered in a scope opened for the test.
class Program {
public:
    // The parse object is built from the static source function, which needs no other member to be
    // initialized yet. The types are asked for after the parse has ended, so the declarations are
    // entered again here, in source order, for the names to be found.
    explicit Program(const std::vector<std::string>& p_statements) : m_parse(source(p_statements))
    {
        m_parsed = m_parse.run();
        m_part = vek_getAnsiCParserPrivatePart(m_parse.parser());
        // Leaves without opening a scope or collecting expressions. Tests must therefore check
        // ready() before they use part(), object() or the expressions.
        if (!m_parsed || m_part == nullptr) {
            return;
        }
        // Has to come before the walk below, since enter writes to the innermost scope of each
        // stack.
        m_part->pushScope();
        const TranslationUnitASTNode* unit = m_parse.unit();
        for (auto it = unit->m_body.begin(); it != unit->m_body.end(); ++it) {
            if ((*it)->getKind() == VEK_AST_NODE_KIND_VARIABLE_AND_OR_FUNCTION_DECLARATION) {
                enter(static_cast<const VariableAndOrFunctionDeclarationASTNode*>(*it));
            } else if ((*it)->getKind() == VEK_AST_NODE_KIND_FUNCTION_DEFINITION) {
                collect(static_cast<const FunctionDefinitionASTNode*>(*it));
            }
        }
    }
    ~Program()
    {
        // Without parser state there is nothing to undo, and the depth test keeps a pop from being
        // asked of an empty stack. The body of a destructor runs before the members are destroyed,
        // so the parser that owns this state still exists here.
        if (m_part != nullptr && m_part->getScopeDepth() > 0) {
            m_part->popScope();
        }
    }

    bool ready() const { return m_parsed && m_part != nullptr; }
    AnsiCParserPrivatePart* part() const { return m_part; }
    // Entry n belongs to statement n. The pointers lead into the parsed tree without holding a
    // reference, so they are of use only while the Program lives. An entry is null where the
    // statement was not an expression statement.
    const std::vector<const ASTNode*>& expressions() const { return m_expressions; }
    // For failure messages.
    std::string diagnostics() const { return ::testing::PrintToString(m_parse.diagnosticTexts()); }
    // Searches just the innermost scope, and just variables: a function such as f is entered among
    // the linkage declarations and gives null here. The pointer leads into the scope's own table,
    // so look the name up again after an insertion.
    const AnsiCDeclaredObject* object(const char* p_name) const
    {
        auto found = m_part->m_declaredObjectScopes.back()->find(String(p_name));
        return found != m_part->m_declaredObjectScopes.back()->end() ? &found->m_second : nullptr;
    }

private:
    // Each text becomes one statement on a line of its own. "i, cp" stays one statement, as its
    // comma is an operator, but a text holding a semicolon would make two and shift the rows after
    // it. An empty list gives an empty probe body, with the declarations still in place.
    static std::string source(const std::vector<std::string>& p_statements)
    {
        std::string text = kDeclarations;
        text += "int probe(void) {\n";
        for (const std::string& statement : p_statements) {
            text += statement + ";\n";
        }
        return text + "}\n";
    }

    // Every name goes into the identifier scope and also into the table for its sort: enumerators,
    // linkage declarations for function declarators, declared objects for the rest. The two
    // entries belong together, so a new sort of declaration needs both.
    void enter(const VariableAndOrFunctionDeclarationASTNode* p_declaration)
    {
        TypeNameASTNode* specifiers = static_cast<TypeNameASTNode*>(p_declaration->m_typeName);
        // The enumerators of an enum are held in the same list as a struct's fields, as property
        // nodes whose key is the name. They are entered before the declarators of the same
        // declaration.
        if (specifiers != nullptr && specifiers->m_isEnum) {
            for (auto it = specifiers->m_structFields.begin(); it != specifiers->m_structFields.end(); ++it) {
                const PropertyASTNode* enumerator = static_cast<const PropertyASTNode*>(*it);
                const IdentifierExpressionASTNode* name = asIdentifier(enumerator->m_key);
                if (name != nullptr) {
                    m_part->m_identifierScopes.back()->pushBack(name->m_name);
                    // The same pair is given to every enumerator whatever its position, so RED and
                    // GREEN differ here in name alone. Rows can rest on the type of an enumerator
                    // but not on its value.
                    m_part->m_enumeratorScopes.back()->insert(name->m_name, AnsiCEnumerator(0, 1));
                }
            }
        }
        for (auto it = p_declaration->m_declarators.begin(); it != p_declaration->m_declarators.end(); ++it) {
            // This covers f, v and ff. The pointer fp is no function declarator but a variable,
            // which is why the compatibility tables can use it as a target.
            if ((*it)->getKind() == VEK_AST_NODE_KIND_FUNCTION_DECLARATOR) {
                const FunctionDeclaratorASTNode* function = static_cast<const FunctionDeclaratorASTNode*>(*it);
                const IdentifierExpressionASTNode* name = asIdentifier(function->m_name);
                AnsiCLinkageDeclaration declaration;
                vek_buildAnsiCFunctionLinkageDeclaration(m_part, specifiers, function, 0, declaration);
                m_part->m_identifierScopes.back()->pushBack(name->m_name);
                m_part->m_linkageScopes.back()->insert(name->m_name, declaration);
                // The cast below is valid for variable declarators only, so a function declarator
                // must not reach it.
                continue;
            }
            const VariableDeclaratorASTNode* declarator = static_cast<const VariableDeclaratorASTNode*>(*it);
            const IdentifierExpressionASTNode* name = asIdentifier(declarator->m_name);
            AnsiCDeclaredObject object;
            vek_buildAnsiCDeclaredObject(m_part, specifiers, declarator, object);
            m_part->m_identifierScopes.back()->pushBack(name->m_name);
            m_part->m_declaredObjectScopes.back()->insert(name->m_name, object);
        }
    }

    // The sole function definition in the source is probe, so the list holds the statements of one
    // body and its indexes match the rows.
    void collect(const FunctionDefinitionASTNode* p_definition)
    {
        const BlockStatementASTNode* body = static_cast<const BlockStatementASTNode*>(p_definition->m_body);
        for (auto it = body->m_body.begin(); it != body->m_body.end(); ++it) {
            if ((*it)->getKind() == VEK_AST_NODE_KIND_EXPRESSION_STATEMENT) {
                m_expressions.push_back(static_cast<const ExpressionStatementASTNode*>(*it)->m_expression);
            } else {
                // A null entry keeps the place of a statement that is no expression. Dropping it
                // would compare every later statement with the wrong row, whereas the null fails
                // its own row with that row's text.
                m_expressions.push_back(nullptr);
            }
        }
    }

    // Declared first, so it is constructed before the other members and destroyed after them. The
    // part and the expressions below are plain pointers that depend on it.
    AnsiCParse m_parse;
    bool m_parsed = false;
    AnsiCParserPrivatePart* m_part = nullptr;
    std::vector<const ASTNode*> m_expressions;
};

// Whether integer constant expressions are evaluated yet.
bool constantsEvaluated()
{
    AnsiCParse c("int probe(void) { 0; }");
    if (!c.run()) {
        // A failed parse counts as not evaluated, so the tests that depend on this are skipped and
        // do not fail.
        return false;
    }
    const FunctionDefinitionASTNode* definition =
        static_cast<const FunctionDefinitionASTNode*>(c.unit()->m_body.front());
    const BlockStatementASTNode* body = static_cast<const BlockStatementASTNode*>(definition->m_body);
    const ASTNode* zero = static_cast<const ExpressionStatementASTNode*>(body->m_body.front())->m_expression;
    // No parser state is passed, since a literal needs no names looked up.
    return vek_evaluateAnsiCIntegerConstant(nullptr, zero).m_status == VEK_ANSI_C_INTEGER_CONSTANT_KNOWN;
}

// A macro and not a function, because GTEST_SKIP returns from the function it stands in: inside a
// helper it would end the helper and let the test run on. It belongs at the top of a test, before
// anything that needs constant values.
#define SKIP_UNLESS_CONSTANTS_EVALUATED()                                                           \
    if (!constantsEvaluated()) {                                                                    \
        GTEST_SKIP() << "waiting for the integer constant evaluator (vek_evaluateAnsiCIntegerConstant)"; \
    }

struct TypeRow {
    const char* m_expression;
    // "-" when the expression has no type.
    const char* m_type;
};

// Checks the full C type, where the summary table further down checks the coarse one. The two can
// differ for one expression: 4294967296 has type long here and the text 'int' there.
TEST_F(AnsiCExpressionTypesTest, ExpressionTypes)
{
    // Some rows need working out. In "a\x41b" "cd" the hexadecimal escape takes every hex digit
    // after the x, so \x41b is one character; with a, c, d and the terminator that makes [5]. In c
    // << l the type is that of the promoted left operand, so int, while c + l would convert both
    // sides. 0xFFFFFFFF may take an unsigned type because it is hexadecimal, while the decimal
    // 4294967296, one more than 32 bits hold, goes to long.
    const std::vector<TypeRow> rows = {
        // Names.
        {"i", "int"},
        {"cp", "*const char"},
        {"a", "[3]int"},
        {"f", "(int)int"},
        {"RED", "int"},
        {"undeclared", "-"},
        // Literals.
        {"\"ab\"", "[3]char"},
        {"L\"ab\"", "[3]wchar_t"},
        {"\"a\\x41b\" \"cd\"", "[5]char"},
        {"1.5f", "float"},
        {"1.5", "double"},
        {"1.5L", "long double"},
        {"1", "int"},
        {"1u", "unsigned int"},
        {"1L", "long"},
        {"4294967296", "long"},
        {"0xFFFFFFFF", "unsigned int"},
        {"'a'", "int"},
        {"L'a'", "wchar_t"},
        // Assignments and sequences.
        {"i = 2.5", "int"},
        {"d += i", "double"},
        {"i, cp", "*const char"},
        // Calls.
        {"f(1)", "int"},
        {"fp()", "int"},
        {"(*fp)()", "int"},
        {"v()", "void"},
        {"ff()", "*(int)int"},
        {"ff()(1)", "int"},
        {"i()", "-"},
        {"undeclared()", "-"},
        // Unary operators.
        {"!s", "int"},
        {"&i", "*int"},
        {"&a", "*[3]int"},
        {"&undeclared", "-"},
        {"*p", "int"},
        {"*a", "int"},
        {"*pp", "*int"},
        {"*pa", "[3]int"},
        {"*f", "(int)int"},
        {"*i", "-"},
        {"-c", "int"},
        {"~u8", "unsigned int"},
        {"+fl", "float"},
        {"-p", "int"},
        {"i++", "int"},
        {"--p", "*int"},
        // Binary operators.
        {"s < t", "int"},
        {"p == q", "int"},
        {"i + d", "double"},
        {"c + c", "int"},
        {"u8 + l", "long"},
        {"i * fl", "float"},
        {"l << i", "long"},
        {"c << l", "int"},
        {"p - q", "ptrdiff_t"},
        {"p + 1", "*int"},
        {"1 + p", "*int"},
        {"a + 1", "*int"},
        {"p - 1", "*int"},
        {"p * 2", "-"},
        {"p & 1", "-"},
        {"s + 1", "-"},
        {"i + undeclared", "-"},
        // Logical operators and sizeof.
        {"undeclared && s", "int"},
        {"sizeof undeclared", "size_t"},
        {"sizeof(int)", "size_t"},
        // Conditionals.
        {"i ? i : d", "double"},
        {"i ? c : c", "int"},
        {"i ? p : 0", "*int"},
        {"i ? 0 : p", "*int"},
        {"i ? p : (void *)0", "*void"},
        {"i ? (void *)0 : p", "*void"},
        {"i ? cp : vp", "*const void"},
        {"i ? p : cp", "*const int"},
        {"i ? a : p", "*int"},
        {"i ? s : s", "struct S"},
        {"i ? s : 1", "struct S"},
        {"i ? undeclared : 1", "-"},
        // Casts.
        {"(long)i", "long"},
        {"(unsigned char)i", "unsigned char"},
        {"(char *)p", "*char"},
        {"(const char *)p", "*const char"},
        {"(char * const *)p", "**const char"},
        {"(int (*)(int))p", "*(int)int"},
        {"(int (*)[3])p", "*[3]int"},
        {"(void)0", "void"},
        {"(struct T *)p", "*struct T"},
        // Members and subscripts.
        {"s.a", "int"},
        {"s.s", "*const char"},
        {"s.b", "unsigned int:bit"},
        {"s.arr", "[4]int"},
        {"s.arr[1]", "int"},
        {"ps->a", "int"},
        {"(*ps).a", "int"},
        {"ps[0].a", "int"},
        {"cs.a", "const int"},
        {"cs.arr", "[4]const int"},
        {"vs.q", "*volatile int"},
        {"u.d", "double"},
        {"s.zz", "-"},
        {"ps.a", "-"},
        {"s->a", "-"},
        {"i.a", "-"},
        {"a[1]", "int"},
        {"1[a]", "int"},
        {"m[1]", "[5]int"},
        {"m[1][2]", "int"},
        {"p[0]", "int"},
        {"\"ab\"[1]", "char"},
        {"i[1]", "-"},
        {"f[0]", "-"},
    };
    Program program(statementsOf(rows, &TypeRow::m_expression));
    // Holds although rows use undeclared names and members that don't exist: the parse has to
    // succeed with them, so that the typing functions can be asked about them.
    ASSERT_TRUE(program.ready());
    // Guards the matching by index below. A row that parsed as two statements, or as none, is
    // caught here, with the parser's messages to show why.
    ASSERT_EQ(program.expressions().size(), rows.size()) << program.diagnostics();
    for (size_t index = 0; index < rows.size(); ++index) {
        const ASTNode* expression = program.expressions()[index];
        ASSERT_NE(expression, nullptr) << rows[index].m_expression;
        AnsiCResolvedType type;
        const bool typed = vek_ansiCExpressionType(program.part(), expression, type);
        // The out parameter is read only after success. A failure is compared as "-", so a row can
        // demand that there be no type.
        EXPECT_EQ(typed ? describe(type) : std::string("-"), rows[index].m_type) << rows[index].m_expression;
    }
}

// Separates what depends on the scopes from what does not, by passing a null parser state together
// with nodes from a real parse.
TEST_F(AnsiCExpressionTypesTest, WithoutNodeOrParserStateNothingIsTyped)
{
    AnsiCResolvedType type;
    EXPECT_FALSE(vek_ansiCExpressionType(nullptr, nullptr, type));
    Program program({"i", "1 + 2L", "(char *)0"});
    ASSERT_TRUE(program.ready());
    // Names need the scopes; literals, operators and casts do not.
    EXPECT_FALSE(vek_ansiCExpressionType(nullptr, program.expressions()[0], type));
    // The operands carry their types in their suffixes: int for 1 and long for 2L, converted to
    // long without any lookup.
    ASSERT_TRUE(vek_ansiCExpressionType(nullptr, program.expressions()[1], type));
    EXPECT_EQ(describe(type), "long");
    ASSERT_TRUE(vek_ansiCExpressionType(nullptr, program.expressions()[2], type));
    EXPECT_EQ(describe(type), "*char");
    // The summary function has no success flag. Where nothing is known it returns the empty
    // summary, class 0 with no text.
    EXPECT_EQ(describe(vek_ansiCExpressionSemanticType(nullptr, program.expressions()[0])), "0/0/0 ''");
}

// One level of a hand-made chain around p_inner (which it then holds).
ASTNode* wrapLevel(char p_form, ASTNode* p_inner)
{
    switch (p_form) {
    case 'b': {
        BinaryExpressionASTNode* binary = new BinaryExpressionASTNode();
        binary->m_operator = "+";
        binary->m_left = p_inner;
        binary->m_right = new IdentifierExpressionASTNode();
        static_cast<IdentifierExpressionASTNode*>(binary->m_right)->m_name = "i";
        return binary;
    }
    case 'c': {
        CallExpressionASTNode* call = new CallExpressionASTNode();
        call->m_callee = p_inner;
        return call;
    }
    case 'm': {
        MemberExpressionASTNode* member = new MemberExpressionASTNode();
        // Makes the member expression a subscript, inner[i], and not a member access by name.
        member->m_computed = 1;
        member->m_object = p_inner;
        member->m_property = new IdentifierExpressionASTNode();
        static_cast<IdentifierExpressionASTNode*>(member->m_property)->m_name = "i";
        return member;
    }
    // Takes any other letter; the test passes 'u' for this form.
    default: {
        UnaryExpressionASTNode* unary = new UnaryExpressionASTNode();
        unary->m_operator = "-";
        unary->m_argument = p_inner;
        return unary;
    }
    }
}

// Detaches and hands out the chain inside one level.
ASTNode* unwrapLevel(ASTNode* p_node)
{
    ASTNode* inner = nullptr;
    switch (p_node->getKind()) {
    case VEK_AST_NODE_KIND_BINARY_EXPRESSION:
        // Swapping with null leaves the outer node without this child, so releasing that node
        // afterwards can't reach the rest of the chain.
        std::swap(inner, static_cast<BinaryExpressionASTNode*>(p_node)->m_left);
        break;
    case VEK_AST_NODE_KIND_CALL_EXPRESSION:
        std::swap(inner, static_cast<CallExpressionASTNode*>(p_node)->m_callee);
        break;
    case VEK_AST_NODE_KIND_MEMBER_EXPRESSION:
        std::swap(inner, static_cast<MemberExpressionASTNode*>(p_node)->m_object);
        break;
    case VEK_AST_NODE_KIND_UNARY_EXPRESSION:
        std::swap(inner, static_cast<UnaryExpressionASTNode*>(p_node)->m_argument);
        break;
    // The identifier at the bottom of the chain ends up here and gives null, which ends the
    // caller's loop.
    default:
        break;
    }
    return inner;
}

// Despite the name, what is expected is that typing gives up at this depth and returns. A sum that
// starts from p has type int * at 240 levels in the next test, and gets no type at 100000 here.
TEST_F(AnsiCExpressionTypesTest, DeepExpressionsAreTypedWithoutExhaustingTheStack)
{
    // Chains far deeper than any parsed expression, built by hand: unary
    // and binary operators, calls and subscripts.
    const size_t kLevels = 100000;
    // No statements are needed, but the declarations are: they give the p at the bottom and the i
    // in the side operands their types, so a missing type can't be blamed on unknown names.
    Program program({});
    ASSERT_TRUE(program.ready());
    for (char form : {'u', 'b', 'c', 'm'}) {
        IdentifierExpressionASTNode* leaf = new IdentifierExpressionASTNode();
        leaf->m_name = "p";
        ASTNode* expression = leaf;
        for (size_t level = 0; level < kLevels; ++level) {
            expression = wrapLevel(form, expression);
        }
        AnsiCResolvedType type;
        EXPECT_FALSE(vek_ansiCExpressionType(program.part(), expression, type)) << form;
        // The summary gives up in the same way, with the class that stands for no known type.
        EXPECT_EQ(vek_ansiCExpressionSemanticType(program.part(), expression).m_kind, VEK_ANSI_C_TYPE_CLASS_OTHER)
            << form;
        // Released level by level: a recursive release would recurse as deep.
        while (expression != nullptr) {
            // The inner chain is taken out before the release, because the node can't be read once
            // its last reference is gone.
            ASTNode* inner = unwrapLevel(expression);
            expression->release();
            expression = inner;
        }
    }
}

// Shows that the refusal to type very deep trees does not touch what the parser itself accepts:
// 240 levels still get their full type and summary.
TEST_F(AnsiCExpressionTypesTest, ParsedDeepExpressionsAreTyped)
{
    // Deep, within the bound the parser sets on nesting.
    std::string negated;
    std::string sum = "p";
    for (size_t level = 0; level < 240; ++level) {
        // The space after the minus matters: without it two signs would be read as the decrement
        // operator, and the chain would be a different tree.
        negated += "- ";
        // Addition groups to the left, so every " + 1" puts one more node above p, and the pointer
        // type has to be carried up through all 240 levels.
        sum += " + 1";
    }
    Program program({negated + "d", sum});
    ASSERT_TRUE(program.ready());
    ASSERT_EQ(program.expressions().size(), 2u) << program.diagnostics();
    ASSERT_NE(program.expressions()[0], nullptr);
    ASSERT_NE(program.expressions()[1], nullptr);
    AnsiCResolvedType type;
    ASSERT_TRUE(vek_ansiCExpressionType(program.part(), program.expressions()[0], type));
    EXPECT_EQ(describe(type), "double");
    EXPECT_EQ(describe(vek_ansiCExpressionSemanticType(program.part(), program.expressions()[0])), "3/3/0 'double'");
    ASSERT_TRUE(vek_ansiCExpressionType(program.part(), program.expressions()[1], type));
    EXPECT_EQ(describe(type), "*int");
    EXPECT_EQ(describe(vek_ansiCExpressionSemanticType(program.part(), program.expressions()[1])), "4/2/1 'int *'");
}

// Each check of an operator node asks its operands' types: they are worked
// out once per node, not again from the leaves at every level above (which
// took time with the square of the depth).
TEST_F(AnsiCExpressionTypesTest, DeepExpressionsAreTypedOncePerNode)
{
    struct DeepRow {
        const char* m_name;
        std::string m_source;
        // Operator nodes in the parsed tree.
        uint64_t m_operators;
    };
    const std::string kStruct = "struct N { struct N *n; int v; } a;\n";
    // The counts follow from the texts. The sum has 1000 additions and one assignment, so 1001;
    // the member chain has one .n, 998 ->n and one ->v, so 1000. Change a text and its count
    // together, or the limit below no longer fits.
    const DeepRow rows[] = {
        {"sum", "int f(void) { int x; x = 1" + repeated(" + 1", 1000) + "; return x; }", 1001},
        {"member chain", kStruct + "int f(void) { return a.n" + repeated("->n", 998) + "->v; }", 1000},
        {"undeclared operand", "int f(void) { return u" + repeated(" - 1", 1000) + "; }", 1000},
        {"static logical chain", "int y = 1" + repeated(" && 1", 1000) + ";", 1000},
        {"nested negations", "int f(int x) { return " + repeated("- ", 250) + "x; }", 250},
        {"nested alternates", "int f(int c) { return " + repeated("c ? 1 : ", 250) + "2; }", 250},
    };
    for (const DeepRow& row : rows) {
        SCOPED_TRACE(row.m_name);
        AnsiCParse parse(row.m_source);
        ASSERT_TRUE(parse.run());
        // The undeclared identifier is no error of the type checks.
        if (std::string(row.m_name) != "undeclared operand") {
            EXPECT_EQ(parse.diagnosticTexts(), std::vector<std::string>{});
        }
        // A type, a summary and a constant value at most per node.
        EXPECT_LE(partOf(parse)->m_operatorNodeEvaluations, 3 * row.m_operators);
    }
}

// The expected text is in the form that describe gives for a summary, flags and quoted type text
// included.
struct SummaryRow {
    const char* m_expression;
    const char* m_summary;
};

// The summary keeps less than the full type, and the table fixes where it stops. It gives a
// pointer for p + 1 but nothing for 1 + p or p - q, and it treats a string literal as a const char
// pointer where the full type is an array of plain char.
TEST_F(AnsiCExpressionTypesTest, ExpressionSemanticTypes)
{
    // The null flag depends on how a literal is written and not on its value: 00 and 0x0 have it,
    // '\0' does not. The text can lag behind the class, as with *p and p[1], which are integers
    // still carrying the text 'int *'. The diagnostics quote this text, so their expected messages
    // depend on it too.
    const std::vector<SummaryRow> rows = {
        // Literals: zeros as written are null pointer constants.
        {"0", "2/2/0 null 'int'"},
        {"00", "2/2/0 null 'int'"},
        {"0x0", "2/2/0 null 'int'"},
        {"0L", "2/2/0 null 'long int'"},
        {"0u", "2/2/0 null 'unsigned int'"},
        {"0UL", "2/2/0 null 'unsigned long int'"},
        {"1", "2/2/0 'int'"},
        {"0x1", "2/2/0 'int'"},
        {"10", "2/2/0 'int'"},
        {"4294967296", "2/2/0 'int'"},
        {"'\\0'", "2/2/0 'int'"},
        {"L'a'", "2/2/0 'wchar_t'"},
        {"1.5f", "3/3/0 'float'"},
        {"1.5", "3/3/0 'double'"},
        {"1.5L", "3/3/0 'long double'"},
        {"\"abc\"", "4/2/1 char const 'const char*'"},
        {"L\"abc\"", "4/2/1 const 'const wchar_t*'"},
        // Names.
        {"i", "2/2/0 'int'"},
        {"cp", "4/2/1 char const 'const char *'"},
        {"a", "5/2/0 'int [3]'"},
        {"s", "6/6/0 aggregate 'struct S'"},
        {"RED", "2/2/0 'int'"},
        {"f", "0/0/0 ''"},
        {"undeclared", "0/0/0 ''"},
        // Assignments, sequences, calls.
        {"i = d", "2/2/0 'int'"},
        {"d, cp", "4/2/1 char const 'const char *'"},
        {"f(1)", "2/2/0 'int'"},
        {"v()", "1/1/0 'void'"},
        {"ff()", "4/2/1 'int *'"},
        {"undeclared(1)", "0/0/0 ''"},
        // Casts: the type name's words and the pointer part.
        {"(unsigned char *)i", "4/2/1 char 'unsigned char *'"},
        {"(const char * const *)i", "4/2/2 char const 'const char * const *'"},
        {"(double)i", "3/3/0 'double'"},
        {"(struct T *)p", "4/6/1 aggregate 'struct T *'"},
        // Members and subscripts.
        {"s.a", "2/2/0 'int'"},
        {"ps->s", "4/2/1 char const 'const char *'"},
        {"s.arr", "5/2/0 'int [4]'"},
        {"s.zz", "0/0/0 ''"},
        {"ps.a", "0/0/0 ''"},
        {"s->a", "0/0/0 ''"},
        {"p[1]", "2/2/0 'int *'"},
        {"pp[1]", "4/2/1 'int * *'"},
        {"a[1]", "0/2/0 ''"},
        {"fp[0]", "0/0/0 ''"},
        {"i[1]", "0/0/0 ''"},
        // Unary operators: the text is not rewritten.
        {"&i", "4/2/1 'int'"},
        {"&undeclared", "0/0/0 ''"},
        {"*p", "2/2/0 'int *'"},
        {"*i", "0/0/0 ''"},
        {"-d", "3/3/0 'double'"},
        {"p++", "4/2/1 'int *'"},
        {"!p", "2/2/0 'int'"},
        {"~undeclared", "2/2/0 'int'"},
        // sizeof, logical and binary operators.
        {"sizeof i", "2/2/0 'size_t'"},
        {"undeclared || 1", "2/2/0 'int'"},
        {"p == q", "2/2/0 'int'"},
        {"1 + 2.0", "3/3/0 'double'"},
        {"1L + 2", "2/2/0 'int'"},
        {"p + 1", "4/2/1 'int *'"},
        {"p - i", "4/2/1 'int *'"},
        {"p - q", "0/0/0 ''"},
        {"p + d", "0/0/0 ''"},
        {"1 + p", "0/0/0 ''"},
        {"s * 2", "0/0/0 ''"},
        // Everything else.
        {"i ? i : i", "0/0/0 ''"},
    };
    Program program(statementsOf(rows, &SummaryRow::m_expression));
    ASSERT_TRUE(program.ready());
    ASSERT_EQ(program.expressions().size(), rows.size()) << program.diagnostics();
    for (size_t index = 0; index < rows.size(); ++index) {
        ASSERT_NE(program.expressions()[index], nullptr) << rows[index].m_expression;
        EXPECT_EQ(describe(vek_ansiCExpressionSemanticType(program.part(), program.expressions()[index])),
                  rows[index].m_summary)
            << rows[index].m_expression;
    }
}

// The literals are built by hand, so the spelling and the integer type can be set apart from each
// other. The last-but-one row has the spelling "0" with integer type 0 and is no null pointer
// constant, so the spelling alone does not decide.
TEST_F(AnsiCExpressionTypesTest, LiteralsWrittenAsZero)
{
    struct Row {
        const char* m_value;
        uint32_t m_integerType;
        bool m_isNull;
    };
    // Written forms the lexer may not produce on its own.
    for (const Row& row : {Row{"0x", 1, false}, Row{"0b", 1, false}, Row{"0b0", 1, true}, Row{"0X00uL", 4, true},
                           Row{"0xa", 1, false}, Row{"0LL", 5, true}, Row{"u", 2, false}, Row{"0", 0, false},
                           Row{"00x0", 1, false}}) {
        LiteralExpressionASTNode* literal = new LiteralExpressionASTNode();
        literal->m_literalKind = 1;
        literal->m_integerLiteralType = row.m_integerType;
        // Both spellings get the same text, so the result doesn't depend on which of them is read.
        literal->m_value = row.m_value;
        literal->m_raw = row.m_value;
        EXPECT_EQ(vek_ansiCExpressionSemanticType(nullptr, literal).m_isNullPointerConstant, row.m_isNull)
            << row.m_value;
        literal->release();
    }
}

// Follows one summary from pointer to pointer, to the struct, and to something that can't be
// dereferenced.
TEST_F(AnsiCExpressionTypesTest, DereferencingSummaries)
{
    AnsiCExpressionType pointer;
    pointer.m_kind = VEK_ANSI_C_TYPE_CLASS_POINTER;
    pointer.m_baseKind = VEK_ANSI_C_TYPE_CLASS_STRUCT_OR_UNION;
    pointer.m_pointerDepth = 2;
    pointer.m_isConst = 1;
    pointer.m_text = "const struct S * *";
    // One level goes, 2 to 1, and the class stays pointer. The text keeps both stars, since it is
    // not rewritten.
    AnsiCExpressionType once = vek_dereferenceAnsiCSemanticType(pointer);
    EXPECT_EQ(describe(once), "4/6/1 const 'const struct S * *'");
    // With the last level gone, 1 to 0, the class becomes that of the base, from 4 to 6.
    AnsiCExpressionType twice = vek_dereferenceAnsiCSemanticType(once);
    EXPECT_EQ(describe(twice), "6/6/0 const 'const struct S * *'");
    // Nothing is left to dereference, so the class becomes 0 and the text is emptied. The base
    // class and the const flag stay as they were, so a caller should test the class and not those.
    EXPECT_EQ(describe(vek_dereferenceAnsiCSemanticType(twice)), "0/6/0 const ''");
}

// The target must be a variable of kDeclarations, as it is looked up with Program::object. The
// source may be any expression.
struct CompatibilityRow {
    // A declared object of the program.
    const char* m_target;
    const char* m_source;
    bool m_accepted;
};

// Returns void because the ASSERT macros need it. A failed one ends this helper but not the test
// that called it.
void checkCompatibility(const std::vector<CompatibilityRow>& p_rows)
{
    Program program(statementsOf(p_rows, &CompatibilityRow::m_source));
    ASSERT_TRUE(program.ready());
    ASSERT_EQ(program.expressions().size(), p_rows.size()) << program.diagnostics();
    for (size_t index = 0; index < p_rows.size(); ++index) {
        const CompatibilityRow& row = p_rows[index];
        const AnsiCDeclaredObject* target = program.object(row.m_target);
        ASSERT_NE(target, nullptr) << row.m_target;
        const ASTNode* source = program.expressions()[index];
        ASSERT_NE(source, nullptr) << row.m_source;
        // Each side is given twice, as a full type or the node it comes from, and as a summary.
        // The summaries decide when a full type can't be had, as in the rows with undeclared
        // sources.
        EXPECT_EQ(vek_isAnsiCAssignmentCompatible(program.part(), target->m_semanticType, target->m_resolvedType,
                                                  source, vek_ansiCExpressionSemanticType(program.part(), source)),
                  row.m_accepted)
            << row.m_target << " = " << row.m_source;
    }
}

// These rows need no constant values, so they run whether or not the evaluator is there. Those
// where a zero becomes a pointer are in the next test.
TEST_F(AnsiCExpressionTypesTest, AssignmentCompatibility)
{
    // Pointers are compared by all they point to. The array m decays to a pointer to int[5], so
    // pa, a pointer to int[3], refuses it but takes &a. The target fp refuses f because one has no
    // parameters and the other takes an int. Neither function pointers nor pointers to const go
    // into a plain void *.
    checkCompatibility({
        // Pointers from pointers.
        {"p", "(void *)0", true},
        {"p", "vp", true},
        {"vp", "p", true},
        {"vp", "cp", false},
        {"cvp", "cp", true},
        {"vp", "cvp", false},
        {"vp", "fp", false},
        {"vp", "f", false},
        {"cp", "cp0", true},
        {"cp0", "cp", false},
        {"cp", "\"abc\"", true},
        {"p", "a", true},
        {"p", "&i", true},
        {"p", "&c", false},
        {"pp", "&p", true},
        {"pp", "p", false},
        {"p", "cp", false},
        {"fp", "f", false},
        {"pa", "&a", true},
        {"pa", "m", false},
        // Pointers from numbers.
        {"p", "1", false},
        {"p", "1.0", false},
        {"p", "s", false},
        // Arithmetic targets.
        {"i", "d", true},
        {"d", "c", true},
        {"c", "RED", true},
        {"i", "p", false},
        {"i", "s", false},
        {"i", "v()", false},
        // Aggregates: the same definition, not the same members.
        {"s", "s2", true},
        {"s", "*ps", true},
        {"s", "t", false},
        {"s", "ps", false},
        {"s", "1", false},
        // Untyped sources and array targets fall back to the summaries.
        {"i", "undeclared", true},
        {"p", "undeclared", true},
        {"a", "undeclared", true},
        {"a", "p", false},
        {"a", "i", false},
    });
}

// What counts is a constant integer expression with value zero, not its spelling: 1 - 1 and '\0'
// are accepted though their summaries carry no null flag, while 0.0 is zero but no integer. A
// function pointer takes (void *)0 as a null pointer constant; with const added or with the value
// 1 it is an ordinary object pointer and is refused.
TEST_F(AnsiCExpressionTypesTest, AssignmentCompatibilityOfConstantZero)
{
    SKIP_UNLESS_CONSTANTS_EVALUATED();
    checkCompatibility({
        {"p", "0", true},
        {"p", "1 - 1", true},
        {"p", "0L", true},
        {"p", "'\\0'", true},
        {"p", "0.0", false},
        {"p", "i", false},
        {"fp", "(void *)0", true},
        {"fp", "(void *)1", false},
        {"fp", "(const void *)0", false},
        {"pp", "(void *)0", true},
    });
}

// Asks the question directly, apart from assignment. A bare 0 is answered with false, although a
// pointer may be assigned from it: this function speaks for casts to unqualified void, and plain
// integer zeros are accepted elsewhere.
TEST_F(AnsiCExpressionTypesTest, NullPointerConstants)
{
    SKIP_UNLESS_CONSTANTS_EVALUATED();
    struct Row {
        const char* m_expression;
        bool m_isNull;
    };
    const std::vector<Row> rows = {
        {"(void *)0", true},    {"(void)0", true},          {"(void *)(1 - 1)", true}, {"(void *)1", false},
        {"(const void *)0", false}, {"(volatile void *)0", false}, {"(int *)0", false}, {"(void **)0", false},
        {"0", false},           {"(void *)i", false},
    };
    Program program(statementsOf(rows, &Row::m_expression));
    ASSERT_TRUE(program.ready());
    ASSERT_EQ(program.expressions().size(), rows.size()) << program.diagnostics();
    for (size_t index = 0; index < rows.size(); ++index) {
        const ASTNode* expression = program.expressions()[index];
        AnsiCResolvedType type;
        ASSERT_TRUE(vek_ansiCExpressionType(program.part(), expression, type)) << rows[index].m_expression;
        // Changes the type in place, so it has to follow the typing and come before the question,
        // which is put with the decayed type.
        vek_decayAnsiCType(type);
        EXPECT_EQ(vek_isAnsiCNullPointerConstant(program.part(), expression, type), rows[index].m_isNull)
            << rows[index].m_expression;
    }
}

// Tests the fallback alone: parser state, resolved target type and source node are all empty in
// the call, so nothing but the two summaries can decide.
TEST_F(AnsiCExpressionTypesTest, SummaryComparisons)
{
    // Used purely as two distinct definitions for the summaries to point at; they have no tag
    // names or members.
    TypeNameASTNode* first = new TypeNameASTNode();
    TypeNameASTNode* second = new TypeNameASTNode();
    auto summary = [](uint32_t p_kind, uint32_t p_base, uint32_t p_depth, TypeNameASTNode* p_aggregate = nullptr) {
        AnsiCSemanticType type;
        type.m_kind = p_kind;
        type.m_baseKind = p_base;
        type.m_pointerDepth = p_depth;
        type.m_aggregate = p_aggregate;
        return type;
    };
    const AnsiCSemanticType kUnknown = summary(0, 0, 0);
    const AnsiCSemanticType kVoid = summary(1, 1, 0);
    const AnsiCSemanticType kInt = summary(2, 2, 0);
    const AnsiCSemanticType kDouble = summary(3, 3, 0);
    const AnsiCSemanticType kIntPointer = summary(4, 2, 1);
    const AnsiCSemanticType kIntPointer2 = summary(4, 2, 2);
    const AnsiCSemanticType kVoidPointer = summary(4, 1, 1);
    const AnsiCSemanticType kVoidPointer2 = summary(4, 1, 2);
    const AnsiCSemanticType kIntArray = summary(5, 2, 0);
    const AnsiCSemanticType kIntPointerArray = summary(5, 2, 1);
    const AnsiCSemanticType kFirst = summary(6, 6, 0, first);
    const AnsiCSemanticType kSecond = summary(6, 6, 0, second);
    const AnsiCSemanticType kNoAggregate = summary(6, 6, 0);
    AnsiCSemanticType charPointer = kIntPointer;
    charPointer.m_isChar = 1;
    AnsiCSemanticType charArray = kIntArray;
    charArray.m_isChar = 1;
    AnsiCExpressionType zero = vek_toAnsiCExpressionType(kInt);
    zero.m_isNullPointerConstant = 1;
    // A null flag on a floating type, set by hand, shows that the flag helps an integer class
    // only.
    AnsiCExpressionType floatingZero = vek_toAnsiCExpressionType(kDouble);
    floatingZero.m_isNullPointerConstant = 1;
    struct Row {
        const char* m_label;
        AnsiCSemanticType m_target;
        AnsiCExpressionType m_source;
        bool m_accepted;
    };
    // An array counts as one pointer level more than its own depth: 5/2/0 matches the pointer
    // 4/2/1, and 5/2/1 matches 4/2/2 but not 4/2/1. The freedom of void * holds at depth 1, so
    // void ** doesn't go into int **. An unknown class on either side is accepted, while void into
    // void is refused.
    const std::vector<Row> rows = {
        {"unknown target", kUnknown, vek_toAnsiCExpressionType(kFirst), true},
        {"unknown source", kFirst, vek_toAnsiCExpressionType(kUnknown), true},
        {"same aggregate", kFirst, vek_toAnsiCExpressionType(kFirst), true},
        {"other aggregate", kFirst, vek_toAnsiCExpressionType(kSecond), false},
        {"no aggregates", kNoAggregate, vek_toAnsiCExpressionType(kNoAggregate), false},
        {"aggregate to int", kInt, vek_toAnsiCExpressionType(kFirst), false},
        {"array to pointer", kIntPointer, vek_toAnsiCExpressionType(kIntArray), true},
        {"array to void pointer", kVoidPointer, vek_toAnsiCExpressionType(kIntArray), true},
        {"array to deeper pointer", kIntPointer2, vek_toAnsiCExpressionType(kIntPointerArray), true},
        {"array to shallower pointer", kIntPointer, vek_toAnsiCExpressionType(kIntPointerArray), false},
        {"char array to int pointer", kIntPointer, vek_toAnsiCExpressionType(charArray), false},
        {"array to array", kIntArray, vek_toAnsiCExpressionType(kIntArray), false},
        {"pointer to pointer", kIntPointer, vek_toAnsiCExpressionType(kIntPointer), true},
        {"char pointer to int pointer", kIntPointer, vek_toAnsiCExpressionType(charPointer), false},
        {"void pointer", kIntPointer, vek_toAnsiCExpressionType(kVoidPointer), true},
        {"void pointers two deep", kIntPointer2, vek_toAnsiCExpressionType(kVoidPointer2), false},
        {"depths differ", kIntPointer2, vek_toAnsiCExpressionType(kIntPointer), false},
        {"pointer to int", kInt, vek_toAnsiCExpressionType(kIntPointer), false},
        {"int to double", kDouble, vek_toAnsiCExpressionType(kInt), true},
        {"double to int", kInt, vek_toAnsiCExpressionType(kDouble), true},
        {"int to pointer", kIntPointer, vek_toAnsiCExpressionType(kInt), false},
        {"zero to pointer", kIntPointer, zero, true},
        {"floating zero to pointer", kIntPointer, floatingZero, false},
        {"int to aggregate", kFirst, vek_toAnsiCExpressionType(kInt), false},
        {"void to int", kInt, vek_toAnsiCExpressionType(kVoid), false},
        {"void to void", kVoid, vek_toAnsiCExpressionType(kVoid), false},
    };
    const AnsiCResolvedType untyped;
    for (const Row& row : rows) {
        EXPECT_EQ(vek_isAnsiCAssignmentCompatible(nullptr, row.m_target, untyped, nullptr, row.m_source),
                  row.m_accepted)
            << row.m_label;
    }
    // Released after the loop, because the summaries in the rows still point to them while they
    // are compared.
    first->release();
    second->release();
}

// Checks that two separate nodes for one struct tag count as the same type through their tag
// number. The statement "other" is undeclared when it is parsed and gets its object afterwards, by
// hand.
TEST_F(AnsiCExpressionTypesTest, AggregatesOfOneTagAreAssignable)
{
    // Two specifiers of one tag, as the tag handling numbers them.
    Program program({"s", "other"});
    ASSERT_TRUE(program.ready());
    const AnsiCDeclaredObject* found = program.object("s");
    ASSERT_NE(found, nullptr);
    TypeNameASTNode* definition = found->m_resolvedType.m_tagDefinition;
    ASSERT_NE(definition, nullptr);
    // Has the tag name of the first definition but no members, so neither the node's address nor
    // its members can make the two equal.
    TypeNameASTNode* otherSpecifier = new TypeNameASTNode();
    otherSpecifier->m_isStruct = 1;
    otherSpecifier->m_typeSpecifier = "struct";
    otherSpecifier->m_structTagName = "S";
    AnsiCDeclaredObject other = *found;
    // Both the resolved type and the summary must point to the new specifier. If one still led to
    // the first definition, the two sides could match by address and the numbers would not be
    // tested.
    other.m_resolvedType.m_tagDefinition = otherSpecifier;
    other.m_semanticType.m_aggregate = otherSpecifier;
    program.part()->m_identifierScopes.back()->pushBack(String("other"));
    program.part()->m_declaredObjectScopes.back()->insert(String("other"), other);
    // Looked up again: the insertion may have moved the entries.
    const AnsiCDeclaredObject* target = program.object("s");
    const ASTNode* source = program.expressions()[1];
    // Taken after the insertion: before it the name has no type, and an untyped source is accepted
    // whatever the target.
    const AnsiCExpressionType summary = vek_ansiCExpressionSemanticType(program.part(), source);
    // The definition belongs to the parsed tree, so the number it got from the parser is put back
    // after the loop.
    const uint64_t savedId = definition->m_tagId;
    struct Row {
        uint64_t m_definitionId;
        uint64_t m_otherId;
        bool m_accepted;
    };
    // Equal numbers are accepted and different ones refused, but 0 and 0 are refused too: zero
    // means no number was given, so it proves no common tag.
    for (const Row& row : {Row{4, 4, true}, Row{4, 5, false}, Row{0, 0, false}}) {
        definition->m_tagId = row.m_definitionId;
        otherSpecifier->m_tagId = row.m_otherId;
        EXPECT_EQ(vek_isAnsiCAssignmentCompatible(program.part(), target->m_semanticType, target->m_resolvedType,
                                                  source, summary),
                  row.m_accepted)
            << row.m_definitionId << " " << row.m_otherId;
    }
    definition->m_tagId = savedId;
    otherSpecifier->release();
}

// Statements: the diagnostics the statement rule's checks give, with the
// parameters of the function as the names they use.
const char* const kParameters =
    "(struct P { int a; } s, double d, int *p, char c, int i, unsigned u, long l, void *vp, const char *cp)";

struct StatementRow {
    // The function's head before its parameters, and its body.
    const char* m_head;
    const char* m_body;
    // Column and text of each expected diagnostic, in the order reported. An empty list demands
    // that there be none at all.
    std::vector<std::pair<int, std::string>> m_diagnostics;
};

// The parameters follow the head, or stand at its "@".
std::string sourceOf(const StatementRow& p_row)
{
    // In "int (*f@)(int)" the parameters have to go inside the declarator, right after f, and
    // can't be appended at the end. The "@" marks the place and is itself replaced.
    std::string head = p_row.m_head;
    const size_t at = head.find('@');
    if (at == std::string::npos) {
        head += kParameters;
    } else {
        head.replace(at, 1, kParameters);
    }
    // The body starts on a line of its own, so the expected columns count from the start of m_body
    // and don't change with the head or the parameters.
    return head + " {\n" + p_row.m_body + "\n}\n";
}

void checkStatements(const std::vector<StatementRow>& p_rows)
{
    for (const StatementRow& row : p_rows) {
        const std::string source = sourceOf(row);
        AnsiCParse c(source);
        // The result is not checked, because many rows are meant to give errors; the diagnostics
        // tell what happened.
        c.run();
        std::vector<std::pair<int, std::string>> found;
        for (const AnsiCDiagnostic& diagnostic : c.diagnostics()) {
            found.emplace_back(static_cast<int>(diagnostic.m_column), diagnostic.m_text);
        }
        // The whole list is compared, so an extra message fails a row just as a missing one does.
        // The line number is not part of it.
        EXPECT_EQ(found, row.m_diagnostics) << source;
    }
}

// The prefix belongs to the text of this diagnostic; the other messages compared here have none.
const char* const kScalar = "error 000B: condition requires a scalar expression";
const char* const kSwitch = "switch requires an integer controlling expression";

// Conditions and switches are placed differently. In "if (i) ; else if (0, s) ;" the column is 18,
// the 0 that begins the condition, although it is s that makes it no scalar. A switch is reported
// at its keyword, so two leading spaces give column 2. Conditions of unknown type give no message.
TEST_F(AnsiCExpressionTypesTest, ScalarConditionsAndControllingTypes)
{
    // Columns from 0; the conditions are reported at their first token.
    checkStatements({
        {"int f", "if (s) ;", {{4, kScalar}}},
        {"int f", "if (i) ; else if (d) ; else if (undeclared) ; else ;", {}},
        {"int f", "if (i) ; else if (0, s) ;", {{18, kScalar}}},
        {"int f", "while ((void)i) ;", {{7, kScalar}}},
        {"int f", "do ; while (s);", {{12, kScalar}}},
        {"int f", "for (; s; ) ;", {{7, kScalar}}},
        {"int f", "for (;;) break;", {}},
        {"int f", "for (i = 0; i < 3; i++) ;", {}},
        {"int f", "if (p) ; while (d) ; do ; while (c); for (; cp; ) ; if (\"x\") ;", {}},
        {"int f", "if (undeclared) ; while (undeclared.a) ;", {}},
        {"int f", "if (s.a) ; while (*p) ; if (&s) ;", {}},
        {"int f", "switch (d) { }", {{0, kSwitch}}},
        {"int f", "switch (p) { }", {{0, kSwitch}}},
        {"int f", "  switch (s) ;", {{2, kSwitch}}},
        {"int f", "switch (c) ; switch (u) ; switch (l) ; switch (s.a) ; switch (undeclared) ;", {}},
        {"int f", "switch (s) { while (s) ; }", {{0, kSwitch}, {20, kScalar}}},
    });
}

// Messages are placed at the return keyword and quote the summary texts, which explains some odd
// wording: &c is called 'char' because taking the address leaves the text alone, and a returned
// function pointer is written 'int *' because the summary leaves out its function part. A return
// without a value is accepted in an int function.
TEST_F(AnsiCExpressionTypesTest, ReturnedValues)
{
    checkStatements({
        {"void f", "return 1;", {{0, "void function cannot return a value"}}},
        {"void f", "return;", {}},
        {"void f", "  return v();", {{2, "void function cannot return a value"}}},
        {"int f", "return;", {}},
        {"int f", "return d; return c; return s.a; return undeclared;", {}},
        {"int f", "return p;", {{0, "cannot return 'int *' from a function returning 'int'"}}},
        {"int f", "return cp;", {{0, "cannot return 'const char *' from a function returning 'int'"}}},
        {"int f", "return s;", {{0, "cannot return 'struct P' from a function returning 'int'"}}},
        {"double f", "return i;", {}},
        {"int *f", "return p; return vp; return (void *)0; return &i;", {}},
        {"int *f", "return 1;", {{0, "cannot return 'int' from a function returning 'int *'"}}},
        {"int *f", "return cp;", {{0, "cannot return 'const char *' from a function returning 'int *'"}}},
        {"int *f", "return &c;", {{0, "cannot return 'char' from a function returning 'int *'"}}},
        {"const char *f", "return cp; return \"x\"; return vp;", {}},
        {"void *f", "return cp;", {{0, "cannot return 'const char *' from a function returning 'void *'"}}},
        {"struct P f", "return i;", {{0, "cannot return 'int' from a function returning 'struct P'"}}},
        // A function returning a function pointer.
        {"int (*f@)(int)", "return p;", {{0, "cannot return 'int *' from a function returning 'int *'"}}},
    });
}

// Kept apart from the other returns because telling 1 - 1 from 2 needs the evaluator. Without it
// these rows would be judged wrongly instead of being skipped.
TEST_F(AnsiCExpressionTypesTest, ReturnedConstantZero)
{
    SKIP_UNLESS_CONSTANTS_EVALUATED();
    checkStatements({
        {"int *f", "return 0; return 1 - 1;", {}},
        {"int *f", "return 2;", {{0, "cannot return 'int' from a function returning 'int *'"}}},
    });
}

const char* const kDuplicate = "duplicate case value";
const char* const kNotConstant = "case label requires an integer constant expression";

// A duplicate is reported at the later label. Values are converted before they are compared:
// 4294967297 is 2^32 + 1 and becomes 1 in an int switch, so it clashes with case 1. A char switch
// is promoted to int, so 257 stays 257 and does not clash. With an unsigned switch -1 becomes
// 4294967295, but with a long one the two differ. A loop inside a switch opens no new set of
// labels.
TEST_F(AnsiCExpressionTypesTest, CaseLabels)
{
    SKIP_UNLESS_CONSTANTS_EVALUATED();
    checkStatements({
        {"int f", "switch (i) { case 1: case 2: ; }", {}},
        {"int f", "switch (i) { case 1: case 1: ; }", {{21, kDuplicate}}},
        {"int f", "switch (i) { case 1: case 2 - 1: ; }", {{21, kDuplicate}}},
        // Compared in the promoted controlling type.
        {"int f", "switch (c) { case 257: case 1: ; }", {}},
        {"int f", "switch (i) { case 4294967297: case 1: ; }", {{30, kDuplicate}}},
        {"int f", "switch (u) { case -1: case 4294967295: ; }", {{22, kDuplicate}}},
        {"int f", "switch (l) { case -1: case 4294967295: ; }", {}},
        {"int f", "switch (i) { case i: ; }", {{13, kNotConstant}}},
        {"int f", "switch (i) { case 1.5: ; }", {{13, kNotConstant}}},
        // An inner switch keeps values of its own.
        {"int f", "switch (i) { case 1: switch (i) { case 1: ; } }", {}},
        {"int f", "switch (i) { case 1: while (i) { case 1: ; } }", {{33, kDuplicate}}},
    });
}

// Looks at the value stored in each case node, which the diagnostics don't show.
TEST_F(AnsiCExpressionTypesTest, CaseValuesInTheTree)
{
    SKIP_UNLESS_CONSTANTS_EVALUATED();
    struct Row {
        const char* m_body;
        // Each case's value in hexadecimal, "-" without one.
        std::vector<std::string> m_values;
    };
    // The stored value has 64 bits. Signed types are sign-extended: 2147483648 wraps to -2^31 in
    // int and is kept as ffffffff80000000. Unsigned int is not, so -1 is ffffffff. A label keeps
    // its value when the switch has a double operand or when it repeats another label, and has
    // none when it is not constant or is the default.
    const std::vector<Row> rows = {
        {"switch (c) { case -1: case 257: case 'a': default: ; }", {"ffffffffffffffff", "101", "61", "-"}},
        {"switch (u) { case -1: case 7u: ; }", {"ffffffff", "7"}},
        {"switch (l) { case -1: case 4294967296: ; }", {"ffffffffffffffff", "100000000"}},
        {"switch (i) { case 4294967297: case 2147483648: ; }", {"1", "ffffffff80000000"}},
        {"switch (d) { case -2: ; }", {"fffffffffffffffe"}},
        {"switch (i) { case i: case 1: case 1: ; }", {"-", "1", "1"}},
    };
    for (const Row& row : rows) {
        const std::string source = std::string("int f") + kParameters + " { " + row.m_body + " }";
        AnsiCParse c(source);
        // Some rows are wrong on purpose, so success is not required. What matters is that a tree
        // was built, which the next line checks.
        c.run();
        ASSERT_NE(c.unit(), nullptr);
        const FunctionDefinitionASTNode* definition =
            static_cast<const FunctionDefinitionASTNode*>(c.unit()->m_body.front());
        // The node was cast before its kind was known, so this must hold before any field of the
        // definition is read. The same goes for the switch node below.
        ASSERT_EQ(definition->getKind(), VEK_AST_NODE_KIND_FUNCTION_DEFINITION);
        const BlockStatementASTNode* body = static_cast<const BlockStatementASTNode*>(definition->m_body);
        const SwitchStatementASTNode* node = static_cast<const SwitchStatementASTNode*>(body->m_body.front());
        ASSERT_EQ(node->getKind(), VEK_AST_NODE_KIND_SWITCH_STATEMENT) << row.m_body;
        std::vector<std::string> values;
        for (auto it = node->m_cases.begin(); it != node->m_cases.end(); ++it) {
            const SwitchCaseASTNode* label = static_cast<const SwitchCaseASTNode*>(*it);
            char text[32];
            // Sixteen hexadecimal digits are the most a 64-bit value needs, so the buffer has room
            // to spare. The cast gives the argument the type that the format asks for.
            std::snprintf(text, sizeof(text), "%llx", static_cast<unsigned long long>(label->m_caseValue));
            // The number is formatted in any case but used only when the flag is set, so a case
            // without a value can't be mistaken for one whose value is 0.
            values.push_back(label->m_hasCaseValue ? text : "-");
        }
        EXPECT_EQ(values, row.m_values) << row.m_body;
    }
}

}  // namespace

}  // namespace test_ansi_c_expression_types
