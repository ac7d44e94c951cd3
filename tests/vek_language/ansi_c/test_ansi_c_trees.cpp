/*
 * Checks the shape of syntax trees by comparing the parser's JSON dump with expected text put
 * together from small builder functions. The lowest builders make key and value fragments, node
 * wraps fragments in an object with a kind, and the builders for expressions, declarators and
 * statements take the finished strings of their children. Two tables pair a source with such a
 * string: one wraps statements in a function and compares the dumps of its body, the other
 * compares the dump of the whole unit. Since strings are compared exactly, a builder must write
 * its fields in the order the dump does, including which fields are left out when unset.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "vek_language/ansi_c/vek_test_ansi_c_parser.h"
#include "vek_language/syntax/vek_syntax_tree.h"

namespace test_ansi_c_trees {

using namespace vek;
using namespace vek_test;

namespace {

// The expected dumps, built from the nodes' JSON keys. "{}" is a missing
// child.
const std::string kNone = "{}";

// Turns text into a JSON string by putting a backslash before quotes and backslashes. The raw text
// of two joined literals, "ab" "cd", thus becomes "\"ab\" \"cd\"". Control characters pass through
// unchanged.
std::string quoted(const std::string& p_text)
{
    std::string result = "\"";
    for (char c : p_text) {
        if (c == '"' || c == '\\') {
            result += '\\';
        }
        result += c;
    }
    return result + "\"";
}

// The fragment starts with a comma, so it can stand only after another field. That works because
// node writes the kind first. The value must already be JSON, such as a nested node, a list or a
// bare number.
std::string field(const char* p_key, const std::string& p_json) { return std::string(",\"") + p_key + "\":" + p_json; }
// For values dumped as strings. Flags go through here as well, because the dump writes them as
// "true" and "false" in quotes and not as JSON booleans.
std::string text(const char* p_key, const std::string& p_value) { return field(p_key, quoted(p_value)); }

// A comma goes in once the result is longer than the opening bracket, which avoids a leading or
// trailing one. No items give "[]".
std::string list(std::initializer_list<std::string> p_items)
{
    std::string result = "[";
    for (const std::string& item : p_items) {
        result += (result.size() > 1 ? "," : "") + item;
    }
    return result + "]";
}

// With no fields it gives just the kind, as for an empty statement. With text("raw", "*") and the
// kind Pointers it gives {"kind":"Pointers","raw":"*"}.
std::string node(const char* p_kind, const std::string& p_fields)
{
    return std::string("{\"kind\":\"") + p_kind + "\"" + p_fields + "}";
}

std::string id(const char* p_name) { return node("IdentifierExpression", text("name", p_name)); }

// A number literal with its descriptor fields.
std::string number(const char* p_text, unsigned p_integerType = 1, unsigned p_base = 1, unsigned p_longCount = 0,
                   unsigned p_floatType = 0, unsigned p_characterType = 0)
{
    // The parameters are not in dump order: base and long count come before the float and
    // character types, which the dump writes earlier. For example, number("1.5f", 0, 1, 0, 1) sets
    // integerLiteralType 0, numericLiteralBase 1, numericLiteralLongCount 0 and floatLiteralType
    // 1. The text is used for both value and raw, and the unsigned field is fixed at 0.
    return node("LiteralExpression", ",\"literalKind\":1,\"integerLiteralType\":" + std::to_string(p_integerType) +
                                         ",\"floatLiteralType\":" + std::to_string(p_floatType) +
                                         ",\"characterLiteralType\":" + std::to_string(p_characterType) +
                                         ",\"stringLiteralType\":0,\"numericLiteralBase\":" +
                                         std::to_string(p_base) +
                                         ",\"numericLiteralUnsigned\":0,\"numericLiteralLongCount\":" +
                                         std::to_string(p_longCount) + text("value", p_text) + text("raw", p_text));
}

// Value and raw are separate because joining changes them differently. A single "ab" has the raw
// text ab without quotes, while "ab" "cd" has the value abcd and a raw text that keeps both pairs
// of quotes. The rows with an L prefix on one of the pieces pass 2 as the string type for the
// joined result.
std::string stringLiteral(const std::string& p_value, const std::string& p_raw, unsigned p_stringType = 1)
{
    return node("LiteralExpression", ",\"literalKind\":2,\"integerLiteralType\":0,\"floatLiteralType\":0,"
                                     "\"characterLiteralType\":0,\"stringLiteralType\":" +
                                         std::to_string(p_stringType) +
                                         ",\"numericLiteralBase\":0,\"numericLiteralUnsigned\":0,"
                                         "\"numericLiteralLongCount\":0" +
                                         text("value", p_value) + text("raw", p_raw));
}

std::string binary(const char* p_operator, const std::string& p_left, const std::string& p_right)
{
    return node("BinaryExpression", text("operator", p_operator) + field("left", p_left) + field("right", p_right));
}
// Has the same fields as binary but another kind. The rows use it for && and ||, so building one
// of those with binary would not match.
std::string logical(const char* p_operator, const std::string& p_left, const std::string& p_right)
{
    return node("LogicalExpression", text("operator", p_operator) + field("left", p_left) + field("right", p_right));
}
// Serves plain and compound assignment alike, with the operator as written, so "+=" is not
// expanded into an addition.
std::string assign(const char* p_operator, const std::string& p_left, const std::string& p_right)
{
    return node("AssignmentExpression",
                text("operator", p_operator) + field("left", p_left) + field("right", p_right));
}
// Covers the prefix operators, including * and &. Unlike postfix it writes no "postfix" field at
// all, rather than one set to false.
std::string unary(const char* p_operator, const std::string& p_argument)
{
    return node("UnaryExpression", text("operator", p_operator) + field("argument", p_argument));
}
// Shares its kind with the prefix form, so the trailing field is what tells "x++" from "++x".
std::string postfix(const char* p_operator, const std::string& p_argument)
{
    return node("UnaryExpression",
                text("operator", p_operator) + field("argument", p_argument) + text("postfix", "true"));
}
std::string conditional(const std::string& p_test, const std::string& p_consequent, const std::string& p_alternate)
{
    return node("ConditionalExpression",
                field("test", p_test) + field("consequent", p_consequent) + field("alternate", p_alternate));
}
// The pointer part of a cast shows up twice in the dump: inside the type name's abstract
// declarator and again in this pointers field. The expected text for "(int *)x" therefore has to
// pass "*" in both places.
std::string cast(const std::string& p_typeName, const std::string& p_pointers, const std::string& p_argument)
{
    return node("CStyleCastExpression",
                field("typeName", p_typeName) + field("pointers", p_pointers) + field("argument", p_argument));
}
// p_size: the size stored on the node, when it is known.
std::string sizeOf(const std::string& p_typeName, const std::string& p_pointers, const std::string& p_argument,
                   const char* p_size = nullptr)
{
    // One kind serves both forms of sizeof. The type form fills typeName and leaves the argument
    // as kNone, and the expression form does the reverse. The size is a bare number and its field
    // is left out when null is passed: int[3] gives 3 * 4 = 12, whereas the "sizeof x" rows have
    // no size.
    return node("SizeofExpression", field("typeName", p_typeName) + field("pointers", p_pointers) +
                                        field("argument", p_argument) +
                                        (p_size != nullptr ? field("size", p_size) : std::string()));
}
// The callee is a full expression node, so calls chain by nesting: "f(a)(b)" is a call whose
// callee is the call f(a).
std::string call(const std::string& p_callee, std::initializer_list<std::string> p_arguments)
{
    return node("CallExpression", field("callee", p_callee) + field("arguments", list(p_arguments)));
}
// The two flags separate three spellings: "a[1]" sets computed, "a->b" sets pointerAccess, and
// "a.b" sets neither. For a computed access the property is the index expression.
std::string member(const std::string& p_object, const std::string& p_property, bool p_computed = false,
                   bool p_pointerAccess = false)
{
    return node("MemberExpression", text("computed", p_computed ? "true" : "false") +
                                        text("pointerAccess", p_pointerAccess ? "true" : "false") +
                                        field("object", p_object) + field("property", p_property));
}
std::string sequence(std::initializer_list<std::string> p_expressions)
{
    return node("SequenceExpression", field("expressions", list(p_expressions)));
}

// Specifiers: the type word, the words as written, the flags set, and for
// a struct, union or enum its tag and fields.
// p_tagId 0: no tag id in the dump.
std::string specifiers(const char* p_specifier, const char* p_raw, std::initializer_list<std::string> p_flags,
                       const char* p_tag, const std::string& p_fields, const std::string& p_abstractDeclarator,
                       unsigned p_tagId = 0)
{
    // Writes a flag as "true" when its name is in p_flags and as "false" otherwise. A name in
    // p_flags that matches none of the flags written below has no effect, so a misspelling shows
    // up as a mismatch in the dump rather than an error here.
    auto flag = [&](const char* p_name) {
        for (const std::string& name : p_flags) {
            if (name == p_name) {
                return text(p_name, "true");
            }
        }
        return text(p_name, "false");
    };
    // The flags appear in this fixed order, whatever the order in p_flags. There is no isLongLong
    // among them. The row for "unsigned long long" builds its TypeName by hand, because that field
    // stands between isLong and isSigned.
    return node("TypeName", flag("isTypedef") + flag("isStruct") + flag("isUnion") + flag("isEnum") +
                                flag("isStatic") + flag("isConst") + flag("isShort") + flag("isLong") +
                                flag("isSigned") + flag("isUnsigned") + text("typeSpecifier", p_specifier) +
                                text("structTagName", p_tag) +
                                (p_tagId != 0 ? field("tagId", std::to_string(p_tagId)) : std::string()) +
                                field("structFields", p_fields) + text("raw", p_raw) +
                                field("abstractDeclarator", p_abstractDeclarator));
}
// For types without a tag: the tag name is empty, the field list is "[]" and no tag id is written.
// The raw text keeps the words as in the source, so "unsigned long" has the type word int and the
// raw text "unsigned long".
std::string typeName(const char* p_specifier, const char* p_raw, std::initializer_list<std::string> p_flags = {},
                     const std::string& p_abstractDeclarator = kNone)
{
    return specifiers(p_specifier, p_raw, p_flags, "", "[]", p_abstractDeclarator);
}
// Uses kNone as a default argument while it is being initialized, so kNone must stay defined above
// it. Variables at namespace scope in one file are initialized in the order of their definitions.
const std::string kInt = typeName("int", "int");

// A run of stars and qualifiers makes one node with its parts separated by spaces: "**" is
// expected as "* *", and "* const *" stays in a single node.
std::string pointers(const char* p_raw) { return node("Pointers", text("raw", p_raw)); }
// Used in two ways. As a declarator's staticArray it holds the joined text, such as "[2][3]",
// without a bound. As a derived part it stands for one dimension and carries its bound expression.
// A bound that is more than a literal has the raw text "[expression]".
std::string array(const char* p_raw, const std::string& p_bound = kNone)
{
    return node("StaticArray", text("raw", p_raw) + field("bound", p_bound));
}

// Name, pointers, staticArray, init and bitWidth are written even when missing, as "{}". The same
// builder without a name serves for abstract declarators and unnamed parameters.
std::string variable(const std::string& p_name, const std::string& p_pointers = kNone,
                     const std::string& p_staticArray = kNone, const std::string& p_init = kNone,
                     std::initializer_list<std::string> p_derived = {}, const std::string& p_bitWidth = kNone)
{
    std::string fields = field("name", p_name) + field("pointers", p_pointers) +
                         field("staticArray", p_staticArray) + field("init", p_init) + field("bitWidth", p_bitWidth);
    // Unlike the fields above, an empty list of derived parts is left out altogether and not
    // written as "[]".
    if (p_derived.size() != 0) {
        fields += field("derivedDeclarators", list(p_derived));
    }
    return node("VariableDeclarator", fields);
}
// Describes a declarator whose first derived part is a function. That part becomes the node
// itself, and what remains goes into p_derived: for "int *f(int)" the list holds just the pointer.
std::string function(const std::string& p_name, const std::string& p_pointers, bool p_hasPrototype,
                     std::initializer_list<std::string> p_parameters, std::initializer_list<std::string> p_derived = {},
                     bool p_isVariadic = false)
{
    std::string fields = field("name", p_name) + field("pointers", p_pointers);
    // Written only when true. "f(void)" has the field and an empty parameter list, while "main()"
    // and old-style definitions leave the field out, which is how the dump tells them apart.
    if (p_hasPrototype) {
        fields += text("hasPrototype", "true");
    }
    if (p_isVariadic) {
        fields += text("isVariadic", "true");
    }
    fields += field("parameters", list(p_parameters));
    if (p_derived.size() != 0) {
        fields += field("derivedDeclarators", list(p_derived));
    }
    return node("FunctionDeclarator", fields);
}
// Also used for struct members and for the parameters of a prototype. "struct S;" has no
// declarators and gives an empty list.
std::string declaration(const std::string& p_typeName, std::initializer_list<std::string> p_declarators)
{
    return node("VariableAndOrFunctionDeclaration",
                field("typeName", p_typeName) + field("declarators", list(p_declarators)));
}
// An enumerator.
std::string property(const std::string& p_key, const std::string& p_value)
{
    // An enumerator without a value passes kNone, as A does in "enum E { A, B = 2 }". The last
    // four fields are constant for the enumerators in these tables.
    return node("Property", field("key", p_key) + field("value", p_value) + text("computed", "false") +
                                text("kind", "") + text("method", "false") + text("shorthand", "false"));
}
// Stands for a parameter of an old-style definition that has been given its declaration. Prototype
// parameters are built with declaration instead, so the two forms cannot be swapped in an expected
// tree.
std::string parameter(const std::string& p_name, const std::string& p_typeName, const std::string& p_pointers = kNone)
{
    return node("ParameterDeclaration", field("name", p_name) + field("typeName", p_typeName) +
                                            field("pointers", p_pointers) + field("staticArray", kNone));
}
// Puts the statements into their BlockStatement itself, so callers pass the bare statements and
// not a block. A definition without specifiers, such as "main() { return 1; }", passes kNone for
// the type name.
std::string definition(const std::string& p_typeName, const std::string& p_declarator,
                       std::initializer_list<std::string> p_body)
{
    return node("FunctionDefinition", field("typeName", p_typeName) + field("declarator", p_declarator) +
                                          field("body", node("BlockStatement", field("body", list(p_body)))));
}

std::string statement(const std::string& p_expression)
{
    return node("ExpressionStatement", field("expression", p_expression));
}
std::string block(std::initializer_list<std::string> p_body)
{
    return node("BlockStatement", field("body", list(p_body)));
}
// A bare "return;" passes kNone, which leaves the argument field present as "{}".
std::string returns(const std::string& p_argument)
{
    return node("ReturnStatement", field("argument", p_argument));
}
const std::string kEmpty = node("EmptyStatement", "");
// The name is a whole identifier node and not plain text, so callers pass id("a") or a string
// built from it. Stacked labels nest: in "a: b: ;" the body of a is the statement labeled b.
std::string labeled(const std::string& p_name, const std::string& p_body)
{
    return node("LabeledStatement", field("name", p_name) + field("body", p_body));
}
// A clause that is left out is passed as kNone and still appears in the dump, so "for (;;)" has
// three "{}" fields. The init clause may be an expression or a declaration. An expression goes in
// without an ExpressionStatement around it.
std::string forStatement(const std::string& p_init, const std::string& p_test, const std::string& p_update,
                         const std::string& p_body)
{
    return node("ForStatement",
                field("init", p_init) + field("test", p_test) + field("update", p_update) + field("body", p_body));
}
// A case shows up in two places: as a label without statements in p_cases, and in full within
// p_body. Both must be given, with the same test and value.
std::string switchStatement(const std::string& p_discriminant, std::initializer_list<std::string> p_cases,
                            const std::string& p_body)
{
    return node("SwitchStatement",
                field("discriminant", p_discriminant) + field("cases", list(p_cases)) + field("body", p_body));
}
// One branch of an if statement. A closing else is a branch too, with kNone as its test.
std::string ifTest(const std::string& p_test, const std::string& p_consequent)
{
    return node("IfTest", field("test", p_test) + field("consequent", p_consequent));
}
// An else-if chain is flat: "if (a) x; else if (b) c; else d;" is one IfStatement with three
// tests. A nested node arises when the inner if is the consequent, as in "if (a) if (b) x; else
// c;", where the else joins the inner list.
std::string ifStatement(std::initializer_list<std::string> p_tests)
{
    return node("IfStatement", field("tests", list(p_tests)));
}
// A case label's value, when it has one, follows its test.
std::string caseValue(const char* p_value)
{
    // Null gives an empty fragment, so the field vanishes for default. The value is written as a
    // bare number, without quotes.
    return p_value != nullptr ? field("caseValue", p_value) : std::string();
}
// The value comes last among the parameters so that it can be left out, but the dump places it
// between the test and the consequent.
std::string switchCase(const std::string& p_test, std::initializer_list<std::string> p_consequent,
                       const char* p_value = nullptr)
{
    return node("SwitchCase", field("test", p_test) + caseValue(p_value) + field("consequent", list(p_consequent)));
}
// A switch's list of cases shows each by its label: the case itself is in
// the body.
std::string caseLabel(const std::string& p_test, const char* p_value = nullptr)
{
    return node("SwitchCase", field("test", p_test) + caseValue(p_value));
}
// The outermost node. The source type and error state are part of the comparison, so a unit that
// parsed into the right tree but carries an error state still fails.
std::string unit(std::initializer_list<std::string> p_body, bool p_errorState = false)
{
    return node("TranslationUnit", field("body", list(p_body)) + text("sourceType", "ANSI C") +
                                       text("errorState", p_errorState ? "true" : "false"));
}

// The dumps of the statements of "int probe(void) { <p_body> }", as a list.
std::string bodyDump(const AnsiCParse& p_parse)
{
    const TranslationUnitASTNode* root = p_parse.unit();
    // The size test has to come first, since front() needs a non-empty list, and the kind test has
    // to precede the cast below. On a mismatch the text returned cannot equal an expected list, so
    // the row fails and shows the whole dump.
    if (root == nullptr || root->m_body.getSize() != 1 ||
        root->m_body.front()->getKind() != VEK_AST_NODE_KIND_FUNCTION_DEFINITION) {
        return "no single function definition: " + p_parse.dump();
    }
    const ASTNode* body = static_cast<const FunctionDefinitionASTNode*>(root->m_body.front())->m_body;
    // The same guard for the body: it must exist and be a block before it is cast. The dump is
    // added to the message so that the failure can be read without running the parser again.
    if (body == nullptr || body->getKind() != VEK_AST_NODE_KIND_BLOCK_STATEMENT) {
        return "no body block: " + p_parse.dump();
    }
    std::string result = "[";
    const List<ASTNode*>& statements = static_cast<const BlockStatementASTNode*>(body)->m_body;
    for (auto it = statements.begin(); it != statements.end(); ++it) {
        // Joins the statements with the same comma rule as list, so an expected value made by list
        // can be compared with the result directly. An empty body would give "[]".
        result += (result.size() > 1 ? "," : "") + dumpJson(*it);
    }
    return result + "]";
}

// The expected text is an owning string because the builders return temporaries. The source is a
// literal and can stay a pointer.
struct TreeCase {
    const char* m_source;
    std::string m_expected;
};

// Adds nothing to the shared fixture but gives the tests below their own suite name.
class AnsiCTreeTest : public AnsiCParserFixture {};

}  // namespace

// Statements inside a function body: each source parses without a
// diagnostic into exactly the statements given.
TEST_F(AnsiCTreeTest, StatementsParseIntoTheirTrees)
{
    const std::string a = id("a"), b = id("b"), c = id("c"), d = id("d"), e = id("e"), x = id("x");
    const std::string unsignedLong = typeName("int", "unsigned long", {"isUnsigned", "isLong"});
    // The star appears twice within the abstract declarator as well: in its pointers field and as
    // its one derived part. Expected trees for pointer types need both.
    const std::string intPointer =
        typeName("int", "int", {}, variable(kNone, pointers("*"), kNone, kNone, {pointers("*")}));
    // A parameter given by type alone is still a declaration with one declarator, and that
    // declarator has no name.
    const std::string intParameter = declaration(kInt, {variable(kNone)});
    // Holds the statement right after the label and no more. In the switch row, b follows as a
    // sibling in the block and not as a second consequent.
    const std::string caseOne = switchCase(number("1"), {statement(a)}, "1");
    // A default case has kNone as its test and no caseValue, which is why no value is passed.
    const std::string defaultC = switchCase(kNone, {statement(c)});
    // The inner switch is the consequent of "case 2:", and its body is the default case itself,
    // with no block around it. The inner label belongs to the inner switch's cases and does not
    // show up in the outer list.
    const std::string caseTwo =
        switchCase(number("2"), {switchStatement(b, {caseLabel(kNone)}, switchCase(kNone, {kEmpty}))}, "2");
    // Nesting shows the grouping: "a - b - c" is built from the left as (a - b) - c, and "a = b =
    // c" from the right. Parentheses leave no node, so "(a, b)" and "a, b" expect the same tree.
    // Some rows hang on whether a parenthesized word is a type: "(int)-a" is a cast of a negation,
    // whereas "(a)-b" is a subtraction and "(a)(b)" a call. "a---b" is read with the longest token
    // first, as a-- minus b.
    const TreeCase cases[] = {
        // Precedence and associativity.
        {"a + b * c;", list({statement(binary("+", a, binary("*", b, c)))})},
        {"a * b + c;", list({statement(binary("+", binary("*", a, b), c))})},
        {"a - b - c;", list({statement(binary("-", binary("-", a, b), c))})},
        {"a % b / c;", list({statement(binary("/", binary("%", a, b), c))})},
        {"a = b = c;", list({statement(assign("=", a, assign("=", b, c)))})},
        {"a += b ? c : d;", list({statement(assign("+=", a, conditional(b, c, d)))})},
        {"a ? b : c ? d : e;", list({statement(conditional(a, b, conditional(c, d, e)))})},
        {"a ? b = c : d;", list({statement(conditional(a, assign("=", b, c), d))})},
        {"a || b && c;", list({statement(logical("||", a, logical("&&", b, c)))})},
        {"a && b || c;", list({statement(logical("||", logical("&&", a, b), c))})},
        {"a | b ^ c & d;", list({statement(binary("|", a, binary("^", b, binary("&", c, d))))})},
        {"a & b == c;", list({statement(binary("&", a, binary("==", b, c)))})},
        {"a < b == c > d;", list({statement(binary("==", binary("<", a, b), binary(">", c, d)))})},
        {"a << b + c;", list({statement(binary("<<", a, binary("+", b, c)))})},
        {"a >> b << c;", list({statement(binary("<<", binary(">>", a, b), c))})},
        {"x = (a + b) * c;", list({statement(assign("=", x, binary("*", binary("+", a, b), c)))})},
        {"a, b;", list({statement(sequence({a, b}))})},
        {"(a, b);", list({statement(sequence({a, b}))})},
        // Prefix and postfix.
        {"-a * b;", list({statement(binary("*", unary("-", a), b))})},
        {"!a == b;", list({statement(binary("==", unary("!", a), b))})},
        {"x++;", list({statement(postfix("++", x))})},
        {"++x;", list({statement(unary("++", x))})},
        {"a---b;", list({statement(binary("-", postfix("--", a), b))})},
        {"a - -b;", list({statement(binary("-", a, unary("-", b)))})},
        {"- - a;", list({statement(unary("-", unary("-", a)))})},
        {"*x++;", list({statement(unary("*", postfix("++", x)))})},
        {"&a[1];", list({statement(unary("&", member(a, number("1"), true)))})},
        {"~a->b;", list({statement(unary("~", member(a, id("b"), false, true)))})},
        {"a.b.c;", list({statement(member(member(a, b), c))})},
        {"a[1][2];", list({statement(member(member(a, number("1"), true), number("2"), true))})},
        // Casts and groups.
        {"(int)a + b;", list({statement(binary("+", cast(kInt, kNone, a), b))})},
        {"(int)-a;", list({statement(cast(kInt, kNone, unary("-", a)))})},
        {"(a)-b;", list({statement(binary("-", a, b))})},
        {"(a) + (b);", list({statement(binary("+", a, b))})},
        {"(int *)x;", list({statement(cast(intPointer, pointers("*"), x))})},
        {"(unsigned long)(int)x;", list({statement(cast(unsignedLong, kNone, cast(kInt, kNone, x)))})},
        {"(int)x++;", list({statement(cast(kInt, kNone, postfix("++", x)))})},
        {"(char **)x;", list({statement(cast(typeName("char", "char", {}, variable(kNone, pointers("* *"), kNone, kNone,
                                                                                  {pointers("* *")})),
                                             pointers("* *"), x))})},
        {"(const char *)x;",
         list({statement(cast(typeName("char", "const char", {"isConst"},
                                       variable(kNone, pointers("*"), kNone, kNone, {pointers("*")})),
                              pointers("*"), x))})},
        {"(int (*)(int))f;",
         list({statement(cast(typeName("int", "int", {},
                                       variable(kNone, pointers("*"), kNone, kNone,
                                                {pointers("*"), function(kNone, kNone, true, {intParameter})})),
                              pointers("*"), id("f")))})},
        // Both sizeof forms.
        {"sizeof(int);", list({statement(sizeOf(kInt, kNone, kNone, "4"))})},
        {"sizeof(int *);", list({statement(sizeOf(intPointer, pointers("*"), kNone, "8"))})},
        {"sizeof(int[3]);",
         list({statement(sizeOf(typeName("int", "int", {},
                                         variable(kNone, kNone, array("[3]"), kNone, {array("[3]", number("3"))})),
                                kNone, kNone, "12"))})},
        {"sizeof x;", list({statement(sizeOf(kNone, kNone, x))})},
        {"sizeof(x);", list({statement(sizeOf(kNone, kNone, x))})},
        {"sizeof x + 1;", list({statement(binary("+", sizeOf(kNone, kNone, x), number("1")))})},
        {"sizeof(int) * 2;", list({statement(binary("*", sizeOf(kInt, kNone, kNone, "4"), number("2")))})},
        {"sizeof -x;", list({statement(sizeOf(kNone, kNone, unary("-", x)))})},
        // Calls.
        {"f();", list({statement(call(id("f"), {}))})},
        {"f(a, b + c);", list({statement(call(id("f"), {a, binary("+", b, c)}))})},
        {"f(g(1), 2);", list({statement(call(id("f"), {call(id("g"), {number("1")}), number("2")}))})},
        {"(*p)(1);", list({statement(call(unary("*", id("p")), {number("1")}))})},
        {"f(a)(b);", list({statement(call(call(id("f"), {a}), {b}))})},
        {"-f(a)[1];", list({statement(unary("-", member(call(id("f"), {a}), number("1"), true)))})},
        {"(a)(b);", list({statement(call(a, {b}))})},
        {"a[b](c);", list({statement(call(member(a, b, true), {c}))})},
        {"*p->q++;", list({statement(unary("*", postfix("++", member(id("p"), id("q"), false, true))))})},
        // Literals: rows of the literal table, and string joining.
        {"0x1F + 017 + 0b11;",
         list({statement(
             binary("+", binary("+", number("0x1F", 1, 2), number("017", 1, 3)), number("0b11", 1, 4)))})},
        {"10L + 1.5f + 2.5;",
         list({statement(binary("+", binary("+", number("10L", 3, 1, 1), number("1.5f", 0, 1, 0, 1)),
                                number("2.5", 0, 1, 0, 2)))})},
        {"'a';", list({statement(number("a", 0, 0, 0, 0, 1))})},
        {"\"ab\";", list({statement(stringLiteral("ab", "ab"))})},
        {"\"ab\" \"cd\";", list({statement(stringLiteral("abcd", "\"ab\" \"cd\""))})},
        {"\"ab\" L\"cd\" \"e\";", list({statement(stringLiteral("abcde", "\"ab\" L\"cd\" \"e\"", 2))})},
        {"L\"ab\" \"cd\";", list({statement(stringLiteral("abcd", "L\"ab\" \"cd\"", 2))})},
        // Labels.
        {"a: x; goto a;", list({labeled(a, statement(x)), node("GotoStatement", field("label", a))})},
        {"b: { }", list({labeled(b, block({}))})},
        {"a: b: ;", list({labeled(a, labeled(b, kEmpty))})},
        // Selection and iteration.
        {"if (a) x; else if (b) c; else d;",
         list({ifStatement({ifTest(a, statement(x)), ifTest(b, statement(c)), ifTest(kNone, statement(d))})})},
        // A dangling else belongs to the nearest if.
        {"if (a) if (b) x; else c;",
         list({ifStatement({ifTest(a, ifStatement({ifTest(b, statement(x)), ifTest(kNone, statement(c))}))})})},
        {"while (a) b;", list({node("WhileStatement", field("test", a) + field("body", statement(b)))})},
        {"do a; while (b);", list({node("DoWhileStatement", field("body", statement(a)) + field("test", b))})},
        {"for (int i = 1; i < a; i++) x += i;",
         list({forStatement(declaration(kInt, {variable(id("i"), kNone, kNone, number("1"))}),
                            binary("<", id("i"), a), postfix("++", id("i")), statement(assign("+=", x, id("i"))))})},
        {"for (x = 1; ; ) break;",
         list({forStatement(assign("=", x, number("1")), kNone, kNone, node("BreakStatement", ""))})},
        {"for (a = 1, b = 2; a < b; a++, b--) ;",
         list({forStatement(sequence({assign("=", a, number("1")), assign("=", b, number("2"))}), binary("<", a, b),
                            sequence({postfix("++", a), postfix("--", b)}), kEmpty)})},
        {"{ int y = 2; y; }",
         list({block({declaration(kInt, {variable(id("y"), kNone, kNone, number("2"))}), statement(id("y"))})})},
        {"for (;;) { continue; }",
         list({forStatement(kNone, kNone, kNone, block({node("ContinueStatement", "")}))})},
        // A case is in the block with its one statement, later statements
        // follow it; its switch's cases name it by its label.
        {"switch (x) { case 1: a; b; default: c; }",
         list({switchStatement(x, {caseLabel(number("1"), "1"), caseLabel(kNone)},
                               block({caseOne, statement(b), defaultC}))})},
        // The inner switch is the outer case's statement; each body is its
        // one case.
        {"switch (a) case 2: switch (b) default: ;",
         list({switchStatement(a, {caseLabel(number("2"), "2")}, caseTwo)})},
        {"return a + b;", list({returns(binary("+", a, b))})},
        {"return;", list({returns(kNone)})},
    };
    // Inside the loop c is the table row and hides the identifier string of the same name above.
    for (const TreeCase& c : cases) {
        // Adds the row's source to the failures reported in this pass of the loop, which otherwise
        // would not tell the rows apart.
        SCOPED_TRACE(c.m_source);
        // The wrapper supplies the single function definition that bodyDump insists on. It
        // declares none of the names the snippets use, and the rows still expect no diagnostics.
        AnsiCParse parse(std::string("int probe(void) {\n") + c.m_source + "\n}\n");
        // A row that fails to run ends the whole test, so the rows after it are not tried. The two
        // checks below let the loop go on.
        ASSERT_TRUE(parse.run());
        // Compares with an empty list instead of checking a status, so a tree that comes out right
        // but with a message attached to the parse also fails.
        EXPECT_EQ(parse.diagnostics(), std::vector<AnsiCDiagnostic>{});
        EXPECT_EQ(bodyDump(parse), c.m_expected);
    }
}

// Whole translation units: declarators, old-style and call-shaped
// definitions.
TEST_F(AnsiCTreeTest, UnitsParseIntoTheirTrees)
{
    // These strings are used as declarator names and as expressions, since both places hold the
    // same identifier node.
    const std::string a = id("a"), b = id("b"), f = id("f");
    const std::string intParameter = declaration(kInt, {variable(kNone)});
    // A named pointer carries the star in its pointers field and again as a derived part, as the
    // abstract form does.
    const std::string pointerB = variable(b, pointers("*"), kNone, kNone, {pointers("*")});
    const std::string pointerY = variable(id("y"), pointers("*"), kNone, kNone, {pointers("*")});
    // The order of the derived parts tells similar declarators apart. "int *a[3]" lists the array
    // and then the pointer, an array of three pointers. "int (*p)[3]" lists the pointer and then
    // the array, a pointer to an array of three. In the second the array does not lead, so
    // staticArray stays "{}". For "int a[2][3]" staticArray holds "[2][3]", and the derived parts
    // are "[2]" with bound 2 and "[3]" with bound 3. In "int f(a) { }" the parameter has no
    // declaration and stays a plain identifier.
    const TreeCase cases[] = {
        // Derived parts run from the name outwards, the pointer prefix last;
        // the leading arrays and the first pointer part are collected.
        {"int *a[3];", unit({declaration(kInt, {variable(a, pointers("*"), array("[3]"), kNone,
                                                         {array("[3]", number("3")), pointers("*")})})})},
        {"int (*p)[3];", unit({declaration(kInt, {variable(id("p"), pointers("*"), kNone, kNone,
                                                           {pointers("*"), array("[3]", number("3"))})})})},
        {"int a[2][3];", unit({declaration(kInt, {variable(a, kNone, array("[2][3]"), kNone,
                                                           {array("[2]", number("2")), array("[3]", number("3"))})})})},
        {"int * const * b;", unit({declaration(kInt, {variable(b, pointers("* const *"), kNone, kNone,
                                                               {pointers("* const *")})})})},
        // A function declarator first becomes the declarator and keeps the
        // further parts: f returns a pointer to a function of int.
        {"int (*f(void))(int);",
         unit({declaration(kInt, {function(f, pointers("*"), true, {},
                                           {pointers("*"), function(kNone, kNone, true, {intParameter})})})})},
        {"int g(int a, char *b);",
         unit({declaration(kInt, {function(id("g"), kNone, true,
                                           {declaration(kInt, {variable(a)}),
                                            declaration(typeName("char", "char"), {pointerB})})})})},
        {"char *argv[];",
         unit({declaration(typeName("char", "char"),
                           {variable(id("argv"), pointers("*"), array("[]"), kNone, {array("[]"), pointers("*")})})})},
        {"int a[2 + 1];",
         unit({declaration(kInt, {variable(a, kNone, array("[expression]"), kNone,
                                           {array("[expression]", binary("+", number("2"), number("1")))})})})},
        {"int (*fp)(int);",
         unit({declaration(kInt, {variable(id("fp"), pointers("*"), kNone, kNone,
                                           {pointers("*"), function(kNone, kNone, true, {intParameter})})})})},
        {"int *f(int);",
         unit({declaration(kInt, {function(f, pointers("*"), true, {intParameter}, {pointers("*")})})})},
        {"int f(int, ...);", unit({declaration(kInt, {function(f, kNone, true, {intParameter}, {}, true)})})},
        {"int f(int x[3]);",
         unit({declaration(kInt, {function(f, kNone, true,
                                           {declaration(kInt, {variable(id("x"), kNone, array("[3]"), kNone,
                                                                        {array("[3]", number("3"))})})})})})},
        {"struct S { int a; unsigned b : 3; } s;",
         unit({declaration(specifiers("struct", "struct S", {"isStruct"}, "S",
                                      list({declaration(kInt, {variable(a)}),
                                            declaration(typeName("int", "unsigned", {"isUnsigned"}),
                                                        {variable(b, kNone, kNone, kNone, {}, number("3"))})}),
                                      kNone, 1),
                           {variable(id("s"))})})},
        {"struct S;", unit({declaration(specifiers("struct", "struct S", {"isStruct"}, "S", "[]", kNone, 1), {})})},
        {"enum E { A, B = 2 } e;",
         unit({declaration(specifiers("enum", "enum E", {"isEnum"}, "E",
                                      list({property(id("A"), kNone), property(id("B"), number("2"))}), kNone, 1),
                           {variable(id("e"))})})},
        {"static const unsigned long int q;",
         unit({declaration(typeName("int", "static const unsigned long int",
                                    {"isStatic", "isConst", "isUnsigned", "isLong"}),
                           {variable(id("q"))})})},
        {"int x = 1, *y;", unit({declaration(kInt, {variable(id("x"), kNone, kNone, number("1")), pointerY})})},
        // Old-style definitions: the declarations replace the identifiers.
        {"int f(a, b) int a; char *b; { return a; }",
         unit({definition(kInt,
                          function(f, kNone, false,
                                   {parameter(a, kInt), parameter(b, typeName("char", "char"), pointers("*"))}),
                          {returns(a)})})},
        {"int f(a) { }", unit({definition(kInt, function(f, kNone, false, {a}), {})})},
        // Call-shaped: no specifiers, and the next declaration still parses.
        {"f(x) int x; { return x; }",
         unit({definition(kNone, function(f, kNone, false, {parameter(id("x"), kInt)}), {returns(id("x"))})})},
        {"main() { return 1; } int g;",
         unit({definition(kNone, function(id("main"), kNone, false, {}), {returns(number("1"))}),
               declaration(kInt, {variable(id("g"))})})},
        {"int main(void) { return 1; }",
         unit({definition(kInt, function(id("main"), kNone, true, {}), {returns(number("1"))})})},
        // An identifier alone at file scope declares an int.
        {"n;", unit({declaration(kInt, {variable(id("n"))})})},
        {"unsigned long long z;",
         unit({declaration(node("TypeName", text("isTypedef", "false") + text("isStruct", "false") +
                                               text("isUnion", "false") + text("isEnum", "false") +
                                               text("isStatic", "false") + text("isConst", "false") +
                                               text("isShort", "false") + text("isLong", "true") +
                                               text("isLongLong", "true") + text("isSigned", "false") +
                                               text("isUnsigned", "true") + text("typeSpecifier", "int") +
                                               text("structTagName", "") + field("structFields", "[]") +
                                               text("raw", "unsigned long long") + field("abstractDeclarator", kNone)),
                           {variable(id("z"))})})},
    };
    for (const TreeCase& c : cases) {
        SCOPED_TRACE(c.m_source);
        // The source is parsed as it stands, without the function wrapper of the statement test,
        // since these rows are complete units.
        AnsiCParse parse(c.m_source);
        ASSERT_TRUE(parse.run());
        EXPECT_EQ(parse.diagnostics(), std::vector<AnsiCDiagnostic>{});
        // The whole dump is compared, so a declaration too many or too few at file scope fails the
        // row. That matters for "main() { return 1; } int g;", where g has to come out as a second
        // entry of its own.
        EXPECT_EQ(parse.dump(), c.m_expected);
    }
}

}  // namespace test_ansi_c_trees
