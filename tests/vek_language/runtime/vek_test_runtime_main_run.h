// One run of a C text's main on a context built here, as the run entry
// runs it, with the context's switches set by the test first: what main
// printed and returned, or the diagnostic, and the steps it was charged
// (counted by the cancel poll).
//
//     const MainRun run = runMain(source, [](vek::RuntimeContext& c) { c.m_takeShortcuts = 0; });
#ifndef VEK_TEST_RUNTIME_MAIN_RUN_H
#define VEK_TEST_RUNTIME_MAIN_RUN_H

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "vek_language/ansi_c/vek_ansi_c_node_views.h"
#include "vek_language/ansi_c/vek_test_ansi_c_parser.h"
#include "vek_language/runtime/vek_test_runtime.h"
#include "vek_language/syntax/vek_syntax_tree.h"

namespace vek_test {

struct MainRun {
    bool m_succeeded = false;
    int32_t m_value = 0;
    std::string m_output;
    std::string m_error;
    uint64_t m_polls = 0;
};

inline bool_t countMainPoll(void* p_userData)
{
    ++*static_cast<uint64_t*>(p_userData);
    return 0;
}

inline bool_t collectMainOutput(void* p_userData, const vek::String& p_text)
{
    static_cast<std::string*>(p_userData)->append(p_text.getData(), p_text.getLength());
    return 1;
}

inline MainRun runMain(const std::string& p_source, const std::function<void(vek::RuntimeContext&)>& p_configure,
                       uint64_t p_steps = 1000000)
{
    MainRun run;
    AnsiCParse parse(p_source);
    EXPECT_TRUE(parse.run());
    EXPECT_TRUE(parse.diagnostics().empty());
    vek::TranslationUnitASTNode* unit = parse.unit();
    if (unit == nullptr) {
        return run;
    }
    TestRuntimeContext context;
    vek::RuntimeContext& c = context.m_context;
    c.m_stepBudget = p_steps;
    c.m_stepsLeft = p_steps;
    c.m_outputCallback = &collectMainOutput;
    c.m_outputUserData = &run.m_output;
    c.m_cancelCallback = &countMainPoll;
    c.m_cancelUserData = &run.m_polls;
    p_configure(c);
    for (vek::TypeNameASTNode* definition : unit->m_typeNames) {
        if (definition != nullptr) {
            c.m_aggregateDefinitions.insert(definition->m_tagId, definition);
        }
    }
    for (vek::ASTNode* item : unit->m_body) {
        if (item->getKind() != vek::VEK_AST_NODE_KIND_FUNCTION_DEFINITION) {
            continue;
        }
        vek::FunctionDefinitionASTNode* definition = static_cast<vek::FunctionDefinitionASTNode*>(item);
        const vek::ASTNode* declarator = definition->m_declarator;
        if (declarator != nullptr && declarator->getKind() == vek::VEK_AST_NODE_KIND_FUNCTION_DECLARATOR) {
            if (const vek::String* name = vek::vek_ansiCDeclaredName(
                    static_cast<const vek::FunctionDeclaratorASTNode*>(declarator)->m_name)) {
                c.m_functionDefinitions.insert(*name, definition);
            }
        }
    }
    auto main = c.m_functionDefinitions.find(vek::String("main"));
    EXPECT_TRUE(main != c.m_functionDefinitions.end());
    vek::RuntimeValue result;
    run.m_succeeded = main != c.m_functionDefinitions.end() && c.declareFileScope(unit, 0) &&
                      c.declareFileScope(unit, 1) &&
                      c.callScriptFunction(main->m_second, vek::Array<vek::RuntimeValue>(), result);
    run.m_value = result.m_intValue;
    run.m_error = context.error();
    return run;
}

// A program, what it prints, and how its run ends: an empty message for a
// run that ends well with 0, else the message after its "line:column: "
// prefix and its line.
struct MainCase {
    const char* m_name;
    const char* m_source;
    const char* m_output;
    const char* m_message;
    size_t m_line;
};

// How a run of a case ends: well with 0, or with the case's message and line.
inline void expectRunEnd(const MainCase& p_case, bool p_succeeded, int32_t p_value, const std::string& p_error)
{
    if (p_case.m_message[0] == '\0') {
        EXPECT_TRUE(p_succeeded) << p_error;
        EXPECT_EQ(p_value, 0);
        return;
    }
    EXPECT_FALSE(p_succeeded);
    const size_t separator = p_error.find(": ");
    ASSERT_NE(separator, std::string::npos) << p_error;
    EXPECT_EQ(p_error.substr(separator + 2), p_case.m_message);
    EXPECT_EQ(p_error.substr(0, p_error.find(':')), std::to_string(p_case.m_line)) << p_error;
}

inline void expectMainOutcome(const MainCase& p_case, const MainRun& p_run)
{
    EXPECT_EQ(p_run.m_output, p_case.m_output);
    expectRunEnd(p_case, p_run.m_succeeded, p_run.m_value, p_run.m_error);
}

}  // namespace vek_test

#endif
