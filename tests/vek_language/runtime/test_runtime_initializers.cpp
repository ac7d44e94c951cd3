// Initialisation of script objects: string initialisers, braces around
// scalars, braced lists over arrays, structs and unions with brace elision,
// and the limits; on file-scope objects built by hand from parsed
// declarations, and in whole scripts.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "vek_common/language/vek_i_runtime_ast_executor.h"
#include "vek_language/ansi_c/vek_ansi_c_node_views.h"
#include "vek_language/runtime/vek_runtime_context.h"
#include "vek_language/runtime/vek_test_runtime.h"
#include "vek_language/syntax/vek_syntax_tree.h"
#include "vek_test_owned.h"

namespace test_runtime_initializers {

using namespace vek;
using namespace vek_test;

// The diagnostic without its "line:column: " prefix.
std::string withoutPosition(const std::string& p_text)
{
    // The prefix is cut only if the first character that is neither a digit nor a colon is the
    // space of the first ": ". In "3:14: Too many" the colon found is at 4 and that space at 5, so
    // the text from 6 on is returned; "Type: x" begins with a letter and comes back whole.
    const size_t colon = p_text.find(": ");
    if (colon == std::string::npos || p_text.find_first_not_of("0123456789:") != colon + 1) {
        return p_text;
    }
    return p_text.substr(colon + 2);
}

// Works in two steps: declare() makes uninitialised objects and records their initializers, then
// initialize() runs one of them by name and scalars() prints the outcome. Between the steps a test
// can replace a recorded initializer with a list made by hand.
class RuntimeInitializersTest : public RuntimeContextFixture {
protected:
    RuntimeContext& context() { return m_run.m_context; }

    // Parses the declarations, makes each variable's object in the file
    // scope (uninitialised) and keeps its initializer.
    void declare(const std::string& p_text)
    {
        // The parse is kept in a member because m_initializers and the registered definitions go
        // on pointing at its nodes after this method returns.
        m_parse.reset(new AnsiCParse(p_text));
        ASSERT_TRUE(m_parse->run());
        ASSERT_TRUE(m_parse->diagnostics().empty()) << m_parse->diagnostics()[0].m_text;
        TranslationUnitASTNode* unit = m_parse->unit();
        // Definitions go in before any object is made, since an object of struct or union type is
        // built from the members of its definition.
        for (TypeNameASTNode* definition : unit->m_typeNames) {
            if (definition->m_tagId != 0) {
                context().m_aggregateDefinitions.insert(definition->m_tagId, definition);
            }
        }
        for (ASTNode* item : unit->m_body) {
            const VariableAndOrFunctionDeclarationASTNode* declaration = vek_asAnsiCDeclaration(item);
            if (declaration == nullptr) {
                continue;
            }
            for (ASTNode* part : declaration->m_declarators) {
                const VariableDeclaratorASTNode* declarator = vek_asAnsiCVariableDeclarator(part);
                const String* name = declarator != nullptr ? vek_ansiCDeclaredName(declarator->m_name) : nullptr;
                if (name == nullptr) {
                    continue;
                }
                RuntimeType type;
                ASSERT_TRUE(vek_resolveRuntimeDeclaratorType(vek_asAnsiCTypeName(declaration->m_typeName), declarator,
                                                             type, 0));
                // The variable enters the map first and is then created in place through object(),
                // so the object that gets set up is the stored one and not a copy.
                ASSERT_TRUE(context().m_globalScope.m_variables.insert(*name, RuntimeVariable()));
                ASSERT_TRUE(context().createScriptObject(object(name->getData()), type, 0)) << m_run.error();
                // The entry is written for a declarator without an initializer too; such a test
                // puts its own list there before calling initialize().
                m_initializers[name->getData()] = declarator->m_init;
            }
        }
    }

    RuntimeVariable& object(const std::string& p_name)
    {
        auto found = context().m_globalScope.m_variables.find(String(p_name));
        if (found == context().m_globalScope.m_variables.end()) {
            // A reference has to be returned even for an unknown name, so the failure is recorded
            // without stopping and the spare object is handed out.
            ADD_FAILURE() << "no object " << p_name;
            return m_missing;
        }
        return found->m_second;
    }

    // A braced list of p_count copies of a parsed initializer.
    static ArrayExpressionASTNode* listOf(const ASTNode* p_element, size_t p_count)
    {
        // The elements are clones, so the parsed initializer stays in its own tree and can be used
        // for several lists. The caller releases the list; a count of 0 gives an empty one.
        ArrayExpressionASTNode* list = new ArrayExpressionASTNode();
        for (size_t index = 0; index < p_count; ++index) {
            list->m_elements.pushBack(p_element->clone());
        }
        return list;
    }

    // Initialises the object from its initializer: "" or the diagnostic.
    std::string initialize(const std::string& p_name)
    {
        // The diagnostic outlives a call, so it is cleared first; otherwise a refusal in one row
        // would be read as the result of the next.
        m_run.m_error = String();
        const bool_t done =
            context().initializeObject(m_initializers[p_name], object(p_name), context().m_globalScope);
        // The return value and the diagnostic have to agree: success leaves no text and a refusal
        // always leaves one.
        EXPECT_EQ(done != 0, m_run.error().empty()) << m_run.error();
        // The depth counter must be back at 0 on both outcomes, or later initialisations would
        // start nearer to the limit.
        EXPECT_EQ(context().m_evaluationDepth, 0u);
        return withoutPosition(m_run.error());
    }

    // The scalars of an object tree in order, "?" for an uninitialised one.
    std::string scalars(const RuntimeVariable& p_object)
    {
        // An object without children is printed as a scalar, others recurse with braces around
        // their children, so int m[2][2] holding 1, 2, 3, 0 gives "{{1 2} {3 0}}". The braces show
        // the shape of the object, not that of its initializer.
        if (p_object.m_children.isEmpty()) {
            if (!p_object.m_cell.m_isInitialised) {
                return "?";
            }
            RuntimeValue value;
            if (!context().readScalar(p_object.m_cell, value)) {
                return "!";
            }
            // Characters come out as their codes, so "ab" in a char[4] reads "{97 98 0 0}".
            return std::to_string(static_cast<long long>(vek_getRuntimeNumberPayload(value)));
        }
        std::string text = "{";
        for (size_t index = 0; index < p_object.m_children.getSize(); ++index) {
            text += (index == 0 ? "" : " ") + scalars(p_object.m_children.m_data[index]);
        }
        return text + "}";
    }

    // Returned by object() for an unknown name.
    RuntimeVariable m_missing;
    std::unique_ptr<AnsiCParse> m_parse;
    std::map<std::string, const ASTNode*> m_initializers;
};

TEST_F(RuntimeInitializersTest, BracedListsFillAggregatesWithBraceElision)
{
    declare(R"C(struct P { int x; int y; };
        struct Q { struct P a; int b[2]; struct P c; };
        struct N { char name[4]; int v; };
        struct I { struct { char s[4]; } in; int k; };
        union U { int i; double d; };
        int m[2][2] = {1, 2, 3};
        int rows[2][2] = {{1}, {3, 4}};
        struct P p = {1};
        struct Q q = {1, 2, {3}, 4, 5};
        struct N n = {"ab", 3};
        struct I inner = {"abc", 5};
        union U u = {7};
        struct P none = {0};
        int z = {5};
        int *pz = {0};
        char c[4] = "abc";
        char d[4] = {"abc"};
        unsigned char e[3] = "ab";
        int empty[3] = {0};
    )C");
    // Unbraced values flow into nested aggregates in order, and what is left over becomes zero.
    // For q, 1 and 2 fill a, the braced {3} belongs to b alone and leaves b[1] at 0, then 4 and 5
    // fill c. In n the string takes the whole name array, so 3 lands in v.
    const std::vector<std::pair<const char*, const char*>> rows = {
        {"m", "{{1 2} {3 0}}"},
        {"rows", "{{1 0} {3 4}}"},
        {"p", "{1 0}"},
        {"q", "{{1 2} {3 0} {4 5}}"},
        {"n", "{{97 98 0 0} 3}"},
        {"inner", "{{{97 98 99 0}} 5}"},
        {"u", "{7 ?}"},
        {"none", "{0 0}"},
        {"z", "5"},
        {"c", "{97 98 99 0}"},
        {"d", "{97 98 99 0}"},
        {"e", "{97 98 0}"},
        {"empty", "{0 0 0}"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.first);
        ASSERT_EQ(initialize(row.first), "");
        EXPECT_EQ(scalars(object(row.first)), row.second);
    }
    // A union list sets its first member only, which is why d still prints as "?" above.
    EXPECT_EQ(object("u").m_activeMember, 0);
    // The pointer is checked by its parts, as scalars() prints numbers; a null pointer is an
    // initialised cell with object id 0.
    ASSERT_EQ(initialize("pz"), "");
    EXPECT_TRUE(object("pz").m_cell.m_isInitialised);
    EXPECT_EQ(object("pz").m_cell.m_pointer.m_objectId, 0u);
}

// Lists the parser refuses (too many values, several values for a
// scalar), made by hand from parsed elements.
TEST_F(RuntimeInitializersTest, ListsThatDoNotFitAreRefused)
{
    declare(R"C(struct P { int x; int y; };
        int a[2]; struct P p; int m[2][2]; int s; int one = 1;
    )C");
    const ASTNode* one = m_initializers["one"];
    ArrayExpressionASTNode* nestedRow = new ArrayExpressionASTNode();
    // This is {{1, 1, 1}} for m[2][2]: the outer list fits and the inner one has a value too many
    // for m[0].
    nestedRow->m_elements.pushBack(listOf(one, 3));
    ArrayExpressionASTNode* nestedScalar = new ArrayExpressionASTNode();
    nestedScalar->m_elements.pushBack(listOf(one, 1));
    struct Row {
        const char* m_name;
        ArrayExpressionASTNode* m_list;
        const char* m_error;
        const char* m_scalars;
    };
    // Values stored before the refusal stay, so a holds 1 and 1 when the third is turned down, and
    // m[1] reads 0 rather than "?". The rows for s share one object, so the accepted {{1}} has to
    // come last: after it s could no longer print as "?".
    const std::vector<Row> rows = {
        {"a", listOf(one, 3), "Too many values in aggregate initializer", "{1 1}"},
        {"p", listOf(one, 3), "Too many values in aggregate initializer", "{1 1}"},
        {"m", nestedRow, "Too many values in aggregate initializer", "{{1 1} {0 0}}"},
        {"s", listOf(one, 2), "Scalar initializer must contain one value", "?"},
        {"s", listOf(one, 0), "Scalar initializer must contain one value", "?"},
        {"s", nestedScalar, "", "1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_name);
        m_initializers[row.m_name] = row.m_list;
        EXPECT_EQ(initialize(row.m_name), row.m_error);
        EXPECT_EQ(scalars(object(row.m_name)), row.m_scalars);
        row.m_list->release();
    }
    // The lists of the loop are released by now, so the entry is pointed at a live node again
    // before it is used.
    m_initializers["a"] = one;
    EXPECT_EQ(initialize("a"), "Array value requires an initializer list");
}

TEST_F(RuntimeInitializersTest, NestedInitialisationsAreBounded)
{
    declare("int a[2] = {1, 2};");
    // The counter is set to the limit by hand, so the first step already exceeds it. The context
    // is called directly because initialize() expects a depth of 0 afterwards; a refused step must
    // leave the counter at 2048.
    context().m_evaluationDepth = 2048;
    EXPECT_FALSE(context().initializeObject(m_initializers["a"], object("a"), context().m_globalScope));
    EXPECT_EQ(withoutPosition(m_run.error()), "Runtime expression nesting limit exceeded");
    EXPECT_EQ(context().m_evaluationDepth, 2048u);
    context().m_evaluationDepth = 0;
}

// Runs a whole script through the public executor and returns the value of main, or 0 with the
// text in p_error when execution fails. The parse is declared before the executor, so the tree is
// still there when the executor is destroyed.
int32_t runMain(const std::string& p_source, std::string& p_error)
{
    AnsiCParse parse(p_source);
    EXPECT_TRUE(parse.run());
    EXPECT_TRUE(parse.diagnostics().empty());
    Owned<IRuntimeASTExecutor> executor(vek_createObject<IRuntimeASTExecutor>());
    if (executor.get() == nullptr || parse.unit() == nullptr) {
        p_error = "no executor or no unit";
        return 0;
    }
    executor->setTranslationUnit(parse.unit());
    int32_t value = 0;
    if (executor->execute() != 0) {
        executor->getReturnValue(&value);
    }
    const String* message = executor->getErrorMessage();
    p_error = withoutPosition(std::string(message->getData(), message->getLength()));
    return value;
}

class RuntimeInitializerScriptsTest : public RuntimeContextFixture {};

TEST_F(RuntimeInitializerScriptsTest, LocalsAreInitialisedInOrder)
{
    struct Row {
        const char* m_source;
        int32_t m_returnValue;
        const char* m_error;
    };
    // The first script gives 2 * 10 + 9 = 29. The second gives 0 * 100 + 1 * 10 + 2 = 12, where
    // right to left would give 210. In the third, s takes its size from the literal with its
    // terminator, so sizeof is 4 and s[3] adds 0.
    const std::vector<Row> rows = {
        // A struct value element initialises the whole member.
        {"struct P { int x; int y; }; struct W { struct P p; int z; };\n"
         "int main(void) { struct P p0 = {1, 2}; struct W w = {p0, 9}; return w.p.y * 10 + w.z; }\n",
         29, ""},
        // Elements are evaluated left to right.
        {"int main(void) { int i = 0; int a[3] = {i++, i++, i++}; return a[0] * 100 + a[1] * 10 + a[2]; }\n", 12,
         ""},
        {"int main(void) { char s[] = \"hey\"; return (int)sizeof s + s[3]; }\n", 4, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_source);
        std::string error;
        const int32_t value = runMain(row.m_source, error);
        EXPECT_EQ(error, row.m_error);
        EXPECT_EQ(value, row.m_returnValue);
    }
}

}  // namespace test_runtime_initializers
