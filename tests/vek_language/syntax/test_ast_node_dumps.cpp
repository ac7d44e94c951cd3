// JSON dumps of the syntax-tree nodes, read back with RapidJSON: every
// dump is valid JSON with the members in their fixed order.
#include <gtest/gtest.h>

#include "vek_test_rapidjson.h"

#include <functional>
#include <string>

#include "vek_language/syntax/vek_syntax_tree.h"
#include "vek_language/syntax/vek_test_ast_nodes.h"

namespace test_ast_node_dumps {

using namespace vek;
using namespace vek_test;

// The node's dump as compact JSON, members in the written order (repeated
// keys kept); empty when it does not parse.
std::string compactDump(const ASTNode& p_node)
{
    // writeJson yields a member, name and value, and not a complete document. The braces turn that
    // member into an object RapidJSON can parse.
    const std::string text = "{" + writeJson(p_node) + "}";
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    EXPECT_FALSE(document.HasParseError()) << text;
    // The expectation above records a failure but does not stop the function, so this return keeps
    // the lines below from reading a broken or empty document. Exactly one member is accepted,
    // since the node is the only thing written.
    if (document.HasParseError() || !document.IsObject() || document.MemberCount() != 1) {
        return std::string();
    }
    // The outermost node is written with no member name, so its key is the empty string.
    EXPECT_STREQ(document.MemberBegin()->name.GetString(), "");
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    // Writing the value out again drops the wrapper and any whitespace, which lets the cases
    // compare plain strings. RapidJSON keeps an object's members as a list and not as a map, so
    // both "kind" keys of a Property survive in their order.
    document.MemberBegin()->value.Accept(writer);
    return buffer.GetString();
}

// Every object in the value starts with "kind".
void expectKindFirst(const rapidjson::Value& p_value)
{
    // An array has no kind of its own, so just its items are checked. Strings and numbers match
    // neither branch and end the recursion, as does the empty object that stands for an unset
    // child.
    if (p_value.IsArray()) {
        for (const rapidjson::Value& item : p_value.GetArray()) {
            expectKindFirst(item);
        }
    } else if (p_value.IsObject() && p_value.MemberCount() != 0) {
        // Looks at position and not merely presence. A Property passes although it has a second
        // "kind" further on, because the first member is the one compared.
        EXPECT_STREQ(p_value.MemberBegin()->name.GetString(), "kind");
        for (auto it = p_value.MemberBegin(); it != p_value.MemberEnd(); ++it) {
            expectKindFirst(it->value);
        }
    }
}

// Compares nodes exactly as constructed with the text stored beside their class, which pins down
// the members that are written even when nothing has been set.
TEST(ASTNodeDumpTest, FreshNodes)
{
    for (const NodeClass& entry : nodeClasses()) {
        SCOPED_TRACE(entry.m_className);
        ASTNode* node = entry.m_make();
        EXPECT_EQ(compactDump(*node), entry.m_freshJson);
        // The test owns the reference that came with the new node and gives it back here.
        node->release();
    }
}

// Checks the shape of the dumps and not their exact text: once the children are filled in, nested
// objects must follow the same rule as the outer one.
TEST(ASTNodeDumpTest, FilledNodesParseWithKindFirstEverywhere)
{
    for (const NodeClass& entry : nodeClasses()) {
        SCOPED_TRACE(entry.m_className);
        // Declared inside the loop so that each class is filled from a fresh set, with nothing
        // carried over from the class before.
        Children children;
        ASTNode* node = entry.m_make();
        entry.m_fill(*node, children);
        const std::string dump = compactDump(*node);
        rapidjson::Document document;
        document.Parse(dump.c_str(), dump.size());
        // compactDump returns an empty string on failure, and RapidJSON reports an empty document
        // as a parse error, so that case stops the test here before the walk below.
        ASSERT_FALSE(document.HasParseError()) << dump;
        expectKindFirst(document);
        node->release();
    }
}

// Returns a new node with its first reference. The cases store it straight into a parent's field
// or list without releasing it, so the parent takes that reference over.
IdentifierExpressionASTNode* identifier(const char* p_name)
{
    IdentifierExpressionASTNode* node = new IdentifierExpressionASTNode();
    node->m_name = p_name;
    return node;
}

// The builder is a std::function because the lambdas return pointers to different node classes,
// which it converts to ASTNode*. The expected text must be compact and in written order, since it
// is compared as a whole string.
struct DumpCase {
    const char* m_what;
    std::function<ASTNode*()> m_make;
    const char* m_json;
};

TEST(ASTNodeDumpTest, MembersWrittenOnlyWhenSetAndNestedChildren)
{
    // Long expected texts are split into adjacent raw literals that the compiler joins, so a piece
    // must end exactly where the next begins: a stray space or lost comma would make the
    // comparison fail.
    const DumpCase cases[] = {
        {"type name with every optional member",
         [] {
             TypeNameASTNode* type = new TypeNameASTNode();
             // Flags set to 1 are printed as the string "true" and not as a JSON boolean. Those
             // left at 0 here, such as isTypedef and isUnion, still appear as "false".
             type->m_isStruct = 1;
             type->m_isLong = 1;
             type->m_isLongLong = 1;
             type->m_typeSpecifier = "struct";
             type->m_structTagName = "point";
             type->m_tagId = 3;
             // Gives the field list one entry. Its value is not set and prints as {}, and its own
             // kind prints as an empty string under the second "kind" key.
             PropertyASTNode* enumerator = new PropertyASTNode();
             enumerator->m_key = identifier("A");
             type->m_structFields.pushBack(enumerator);
             type->m_raw = "struct point";
             type->m_isExtern = 1;
             type->m_isAuto = 1;
             type->m_isRegister = 1;
             type->m_isVolatile = 1;
             // The two typedef links and the struct size are set but do not occur in the expected
             // text, so the case fails if one of them ever reaches the dump. The abstract
             // declarator is the reverse: left unset, yet printed as {}.
             type->m_typedefTypeName = new TypeNameASTNode();
             type->m_typedefDeclarator = new VariableDeclaratorASTNode();
             type->m_structSize = 8;
             return type;
         },
         R"({"kind":"TypeName","isTypedef":"false","isStruct":"true","isUnion":"false","isEnum":"false",)"
         R"("isStatic":"false","isConst":"false","isShort":"false","isLong":"true","isLongLong":"true",)"
         R"("isSigned":"false","isUnsigned":"false","typeSpecifier":"struct","structTagName":"point","tagId":3,)"
         R"("structFields":[{"kind":"Property","key":{"kind":"IdentifierExpression","name":"A"},"value":{},)"
         R"("computed":"false","kind":"","method":"false","shorthand":"false"}],"raw":"struct point",)"
         R"("isExtern":"true","isAuto":"true","isRegister":"true","isVolatile":"true","abstractDeclarator":{}})"},
        {"property with its own kind",
         [] {
             PropertyASTNode* property = new PropertyASTNode();
             property->m_computed = 1;
             // Written under the key "kind" like the node's class, so the object holds
             // "kind":"Property" first and "kind":"init" after "computed". A reader that looks
             // members up by name would see just one of them.
             property->m_propertyKind = "init";
             property->m_method = 1;
             property->m_shorthand = 1;
             return property;
         },
         R"({"kind":"Property","key":{},"value":{},"computed":"true","kind":"init","method":"true",)"
         R"("shorthand":"true"})"},
        {"pointer prefix prints only its text",
         [] {
             PointersASTNode* pointers = new PointersASTNode();
             // The lists run in parallel with one entry per star: const 1, 0 and volatile 0, 1
             // describe "* const * volatile". Neither list is printed; the raw text alone stands
             // for them.
             pointers->m_constQualifiers.pushBack(1);
             pointers->m_constQualifiers.pushBack(0);
             pointers->m_volatileQualifiers.pushBack(0);
             pointers->m_volatileQualifiers.pushBack(1);
             pointers->m_raw = "* const * volatile";
             return pointers;
         },
         R"({"kind":"Pointers","raw":"* const * volatile"})"},
        {"variadic prototype",
         [] {
             FunctionDeclaratorASTNode* function = new FunctionDeclaratorASTNode();
             function->m_name = identifier("f");
             function->m_hasPrototype = 1;
             function->m_isVariadic = 1;
             // An empty parameter declaration is enough to show the nesting: it prints an unset
             // type name as {} and its declarators as [].
             function->m_parameters.pushBack(new VariableAndOrFunctionDeclarationASTNode());
             PointersASTNode* pointers = new PointersASTNode();
             pointers->m_raw = "*";
             // The star goes into the derived list alone, so "pointers" still prints as {}. The
             // dump does not work out one from the other.
             function->m_derivedDeclarators.pushBack(pointers);
             return function;
         },
         R"({"kind":"FunctionDeclarator","name":{"kind":"IdentifierExpression","name":"f"},"pointers":{},)"
         R"("hasPrototype":"true","isVariadic":"true","parameters":[{"kind":"VariableAndOrFunctionDeclaration",)"
         R"("typeName":{},"declarators":[]}],"derivedDeclarators":[{"kind":"Pointers","raw":"*"}]})"},
        {"declarator with derived parts",
         [] {
             VariableDeclaratorASTNode* declarator = new VariableDeclaratorASTNode();
             declarator->m_name = identifier("a");
             StaticArrayASTNode* summary = new StaticArrayASTNode();
             summary->m_raw = "[]";
             declarator->m_staticArray = summary;
             // The same node is held twice, by m_staticArray and by the derived list. The new node
             // brings one reference, so a second is needed before the list takes it; otherwise
             // both holders would drop the same one on destruction. The dump prints the node in
             // full in both places.
             summary->addRef();
             declarator->m_derivedDeclarators.pushBack(summary);
             // The computed width of 3 stays out of the dump even with its flag set. The
             // "bitWidth":{} in the expected text is the width expression, a separate child that
             // is unset here.
             declarator->m_bitWidthValue = 3;
             declarator->m_hasBitWidthValue = 1;
             return declarator;
         },
         R"({"kind":"VariableDeclarator","name":{"kind":"IdentifierExpression","name":"a"},"pointers":{},)"
         R"("staticArray":{"kind":"StaticArray","raw":"[]","bound":{}},"init":{},"bitWidth":{},)"
         R"("derivedDeclarators":[{"kind":"StaticArray","raw":"[]","bound":{}}]})"},
        {"translation unit",
         [] {
             TranslationUnitASTNode* unit = new TranslationUnitASTNode();
             FunctionDefinitionASTNode* definition = new FunctionDefinitionASTNode();
             definition->m_body = new BlockStatementASTNode();
             unit->m_body.pushBack(definition);
             unit->m_sourceType = "ANSI C";
             unit->m_errorState = 1;
             // The unit's list of type names is filled to show that it is not printed: the
             // expected text goes from "body" to "sourceType" and "errorState" and ends there.
             unit->m_typeNames.pushBack(new TypeNameASTNode());
             return unit;
         },
         R"({"kind":"TranslationUnit","body":[{"kind":"FunctionDefinition","typeName":{},"declarator":{},)"
         R"("body":{"kind":"BlockStatement","body":[]}}],"sourceType":"ANSI C","errorState":"true"})"},
        {"grouped queue",
         [] {
             QueueReservedASTNode* queue = new QueueReservedASTNode();
             queue->m_list.pushBack(identifier("x"));
             queue->m_isGrouper = 1;
             queue->m_grouperOpen = "(";
             // The printed value contains a parenthesis followed by a quote, which would end a
             // plain raw literal too early. That is why the last piece of the expected text uses
             // the json delimiter.
             queue->m_grouperClosed = ")";
             return queue;
         },
         R"({"kind":"QueueReserved","list":[{"kind":"IdentifierExpression","name":"x"}],"isGrouper":"true",)"
         R"json("grouperOpen":"(","grouperClosed":")"})json"},
        {"if with else",
         [] {
             IfStatementASTNode* statement = new IfStatementASTNode();
             IfTestASTNode* first = new IfTestASTNode();
             first->m_test = identifier("i");
             first->m_consequent = new ReturnStatementASTNode();
             // A final else is one more IfTest whose test is unset, so it prints "test":{} ahead
             // of its consequent. The order of the list is the order of the branches, so it has to
             // be added last.
             IfTestASTNode* otherwise = new IfTestASTNode();
             otherwise->m_consequent = new EmptyStatementASTNode();
             statement->m_tests.pushBack(first);
             statement->m_tests.pushBack(otherwise);
             return statement;
         },
         R"({"kind":"IfStatement","tests":[{"kind":"IfTest","test":{"kind":"IdentifierExpression","name":"i"},)"
         R"("consequent":{"kind":"ReturnStatement","argument":{}}},{"kind":"IfTest","test":{},)"
         R"("consequent":{"kind":"EmptyStatement"}}]})"},
        {"case with every value bit set",
         [] {
             SwitchCaseASTNode* label = new SwitchCaseASTNode();
             label->m_test = identifier("K");
             // All 64 bits set must print as 18446744073709551615. Output through a signed type
             // would give -1, and a double would lose the low digits. RapidJSON reads the number
             // back as an unsigned 64-bit integer, so it passes through compactDump unchanged.
             label->m_caseValue = ~0ull;
             // Any bit pattern can be a real case value, so this flag, and not the number itself,
             // says that one is present.
             label->m_hasCaseValue = 1;
             label->m_consequent.pushBack(new BreakStatementASTNode());
             return label;
         },
         R"({"kind":"SwitchCase","test":{"kind":"IdentifierExpression","name":"K"},)"
         R"("caseValue":18446744073709551615,"consequent":[{"kind":"BreakStatement"}]})"},
        {"while loop",
         [] {
             WhileStatementASTNode* loop = new WhileStatementASTNode();
             loop->m_test = identifier("go");
             ExpressionStatementASTNode* body = new ExpressionStatementASTNode();
             body->m_expression = identifier("step");
             loop->m_body = body;
             return loop;
         },
         R"({"kind":"WhileStatement","test":{"kind":"IdentifierExpression","name":"go"},)"
         R"("body":{"kind":"ExpressionStatement","expression":{"kind":"IdentifierExpression","name":"step"}}})"},
        {"enumeration constant",
         [] {
             IdentifierExpressionASTNode* node = identifier("RED");
             // Unlike the case value above, this one is signed and must keep its minus sign. With
             // the flag set it is added after the name; the identifiers in the other cases leave
             // the flag alone and print no "enumValue".
             node->m_enumValue = -3;
             node->m_hasEnumValue = 1;
             return node;
         },
         R"({"kind":"IdentifierExpression","name":"RED","enumValue":-3})"},
        {"hexadecimal literal",
         [] {
             LiteralExpressionASTNode* literal = new LiteralExpressionASTNode();
             // The literal's classification is printed as bare numbers, including the zeros of
             // fields not set here. "value" and "raw" are both text, so 0x1F keeps its spelling
             // and is not turned into 31.
             literal->m_literalKind = 1;
             literal->m_integerLiteralType = 1;
             literal->m_numericLiteralBase = 2;
             literal->m_numericLiteralLongCount = 2;
             literal->m_value = "0x1F";
             literal->m_raw = "0x1F";
             return literal;
         },
         R"({"kind":"LiteralExpression","literalKind":1,"integerLiteralType":1,"floatLiteralType":0,)"
         R"("characterLiteralType":0,"stringLiteralType":0,"numericLiteralBase":2,"numericLiteralUnsigned":0,)"
         R"("numericLiteralLongCount":2,"value":"0x1F","raw":"0x1F"})"},
        {"postfix increment",
         [] {
             UnaryExpressionASTNode* unary = new UnaryExpressionASTNode();
             unary->m_operator = "++";
             unary->m_argument = identifier("i");
             unary->m_postfix = 1;
             return unary;
         },
         R"({"kind":"UnaryExpression","operator":"++","argument":{"kind":"IdentifierExpression","name":"i"},)"
         R"("postfix":"true"})"},
        {"call with arguments",
         [] {
             CallExpressionASTNode* call = new CallExpressionASTNode();
             call->m_callee = identifier("f");
             call->m_arguments.pushBack(identifier("a"));
             // A nested expression as the second argument checks that the list keeps its order and
             // that a child with children of its own is written out completely.
             BinaryExpressionASTNode* sum = new BinaryExpressionASTNode();
             sum->m_operator = "+";
             sum->m_left = identifier("b");
             sum->m_right = identifier("c");
             call->m_arguments.pushBack(sum);
             return call;
         },
         R"({"kind":"CallExpression","callee":{"kind":"IdentifierExpression","name":"f"},"arguments":[)"
         R"({"kind":"IdentifierExpression","name":"a"},{"kind":"BinaryExpression","operator":"+",)"
         R"("left":{"kind":"IdentifierExpression","name":"b"},"right":{"kind":"IdentifierExpression","name":"c"}}]})"},
        {"subscript",
         [] {
             MemberExpressionASTNode* access = new MemberExpressionASTNode();
             access->m_computed = 1;
             access->m_object = identifier("a");
             access->m_property = identifier("i");
             return access;
         },
         R"({"kind":"MemberExpression","computed":"true","pointerAccess":"false",)"
         R"("object":{"kind":"IdentifierExpression","name":"a"},)"
         R"("property":{"kind":"IdentifierExpression","name":"i"}})"},
        {"conditional keeps its result type out of the dump",
         [] {
             ConditionalExpressionASTNode* conditional = new ConditionalExpressionASTNode();
             // Set to a nonzero number so that it would show if it were printed; the expected text
             // has just the three operands, each unset.
             conditional->m_resultType = 5;
             return conditional;
         },
         R"({"kind":"ConditionalExpression","test":{},"consequent":{},"alternate":{}})"},
        {"sizeof with a known size",
         [] {
             SizeofExpressionASTNode* size = new SizeofExpressionASTNode();
             size->m_argument = identifier("a");
             // With m_hasSize set, the size is added at the end as a plain number, without quotes.
             // The operand is an expression here, so the type name and pointers stay {}.
             size->m_size = 8;
             size->m_hasSize = 1;
             return size;
         },
         R"({"kind":"SizeofExpression","typeName":{},"pointers":{},)"
         R"("argument":{"kind":"IdentifierExpression","name":"a"},"size":8})"},
    };
    for (const DumpCase& c : cases) {
        SCOPED_TRACE(c.m_what);
        ASTNode* node = c.m_make();
        // Whole strings are compared, so member order, repeated keys and omitted members all
        // count. A mismatch does not stop the loop: the node is still released and the remaining
        // cases run, with the trace naming the one that failed.
        EXPECT_EQ(compactDump(*node), c.m_json);
        node->release();
    }
}

}  // namespace test_ast_node_dumps
