/*
 * Plans small C function bodies and compares each plan, printed as text, with the text expected
 * for it. The fixture's plan() parses the source, picks the last function definition, gets its
 * plan from the context's cache and checks the general invariants. PlanText then numbers
 * instructions and scopes once, in its constructor, and its printing methods read those numbers.
 * Parses are kept while the fixture lives, because plans point into their syntax trees. One test
 * builds a plan by hand, from the last instruction back to the first, and the final test runs
 * whole scripts.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "vek_common/language/vek_i_runtime_ast_executor.h"
#include "vek_language/runtime/vek_runtime_planner.h"
#include "vek_language/runtime/vek_test_runtime.h"
#include "vek_test_owned.h"

namespace test_runtime_plans {

using namespace vek;
using namespace vek_test;

namespace {

// Indexed by the numeric instruction kind, so the order must be that of the
// RUNTIME_INSTRUCTION_KIND_ values. A name out of place would change the expected texts below that
// hold it.
const char* const kKindNames[] = {"JUMP", "BRANCH", "SWITCH", "GOTO", "DECLARE", "EVALUATE", "RETURN", "UNSUPPORTED"};

// Copies by explicit length, so the result does not depend on a terminating zero.
std::string text(const String& p_text) { return std::string(p_text.getData(), p_text.getLength()); }

// A short name for the node an instruction acts on: an identifier's name,
// the callee of a call by name, else the node's class.
std::string nodeLabel(const ASTNode* p_node)
{
    // A JUMP and a bare return carry no node. The empty label lets links() leave out the
    // parentheses, so "return;" prints as "RETURN" and "return r;" as "RETURN(r)".
    if (p_node == nullptr) {
        return "";
    }
    if (p_node->getKind() == VEK_AST_NODE_KIND_IDENTIFIER_EXPRESSION) {
        return text(static_cast<const IdentifierExpressionASTNode*>(p_node)->m_name);
    }
    // A call through anything but a plain name, such as a call through an expression, falls out of
    // this branch and is labelled with its class name instead.
    if (p_node->getKind() == VEK_AST_NODE_KIND_CALL_EXPRESSION) {
        const ASTNode* callee = static_cast<const CallExpressionASTNode*>(p_node)->m_callee;
        if (callee != nullptr && callee->getKind() == VEK_AST_NODE_KIND_IDENTIFIER_EXPRESSION) {
            return text(static_cast<const IdentifierExpressionASTNode*>(callee)->m_name);
        }
    }
    return text(p_node->getClassName());
}

// Only the two declarator kinds tested here give a name. For another kind the pointer stays null
// and nodeLabel turns it into an empty string.
std::string declaratorName(const ASTNode* p_declarator)
{
    const ASTNode* name = nullptr;
    if (p_declarator->getKind() == VEK_AST_NODE_KIND_VARIABLE_DECLARATOR) {
        name = static_cast<const VariableDeclaratorASTNode*>(p_declarator)->m_name;
    } else if (p_declarator->getKind() == VEK_AST_NODE_KIND_FUNCTION_DECLARATOR) {
        name = static_cast<const FunctionDeclaratorASTNode*>(p_declarator)->m_name;
    }
    return nodeLabel(name);
}

// A plan in compact text. Instructions are numbered in the order a walk from
// the entry meets them (the next one first, then the alternative, a switch's
// labels in source order, a goto's target), then any left over in creation
// order; scopes by the first numbered instruction that stands in them (root
// 0, a scope's parent before it), then any left over in opening order.
//
//     links:        "0:BRANCH(t)->1|2 1:EVALUATE(s)->0 2:RETURN(r)"
//                   (DECLARE#end, SWITCH[label jumps], GOTO=>target)
//     locations:    "0@0.0 1@1.0 2@0.0" (instruction@scope.count)
//     scopes:       "1<0.0" (scope<parent scope.count)
//     declarations: "0:g()#1,x 1:y" (prototypes with their count)
class PlanText {
public:
    // All numbering happens here, so the printing methods can be const and called in any order.
    // The root scope is entered first, which gives it number 0 and gives numberScope a place to
    // stop climbing.
    explicit PlanText(const RuntimePlan& p_plan) : m_plan(p_plan)
    {
        m_scopes[&p_plan.m_rootScope] = 0;
        m_scopeOrder.push_back(&p_plan.m_rootScope);
        std::vector<const RuntimeInstruction*> stack;
        if (p_plan.m_entry != nullptr) {
            stack.push_back(p_plan.m_entry);
        }
        // Numbers what can be reached from the entry. walk() leaves the stack empty, so the same
        // stack serves the loop below. An empty body has a null entry and skips straight to that
        // loop with nothing to do.
        walk(stack);
        // Instructions that already have a number are skipped inside walk(), so this adds those
        // the entry cannot reach, along with what they lead to. In "goto end; s2(); end: return
        // r;" the call to s2 gets its number here, after the others.
        for (const RuntimeInstruction& instruction : p_plan.m_instructions) {
            stack.push_back(&instruction);
            walk(stack);
        }
        // Runs after the instructions are numbered, because scope numbers follow the order in
        // which instructions first stand in them.
        for (const RuntimeInstruction* instruction : m_order) {
            numberScope(instruction->m_location.m_scope);
        }
        // Picks up scopes that hold no instruction, such as the block of "while (t) {}", which
        // still has to appear as "1<0.0".
        for (const RuntimeLexicalScope& scope : p_plan.m_scopes) {
            numberScope(&scope);
        }
    }

    // Prints one entry per instruction in number order. Fields that a kind should leave empty are
    // printed when they are set, so a stray link or count shows up as a text mismatch.
    std::string links() const
    {
        std::string out;
        for (size_t index = 0; index < m_order.size(); ++index) {
            const RuntimeInstruction& instruction = *m_order[index];
            out += (index > 0 ? " " : "") + std::to_string(index) + ":" + kindName(instruction.m_kind);
            // An unsupported node is printed by class even when it is an identifier, since its
            // kind of node is what matters there: "UNSUPPORTED(IdentifierExpressionASTNode)", not
            // the identifier's own name.
            const std::string label = instruction.m_kind == RUNTIME_INSTRUCTION_KIND_UNSUPPORTED
                                          ? text(instruction.m_node->getClassName())
                                          : nodeLabel(instruction.m_node);
            if (!label.empty() && instruction.m_kind != RUNTIME_INSTRUCTION_KIND_SWITCH &&
                instruction.m_kind != RUNTIME_INSTRUCTION_KIND_DECLARE) {
                out += "(" + label + ")";
            }
            // DECLARE prints its end even when that is 0, as for a lone typedef at the start of a
            // body ("DECLARE#0"). Other kinds print it only when it is not zero.
            if (instruction.m_kind == RUNTIME_INSTRUCTION_KIND_DECLARE || instruction.m_declarationEnd != 0) {
                out += "#" + std::to_string(instruction.m_declarationEnd);
            }
            // These kinds have no successor to follow in the plan, so a null next is left out
            // instead of being printed as "->end". If one of them does carry a next, the link is
            // shown.
            const bool_t ends = instruction.m_kind == RUNTIME_INSTRUCTION_KIND_RETURN ||
                                instruction.m_kind == RUNTIME_INSTRUCTION_KIND_GOTO ||
                                instruction.m_kind == RUNTIME_INSTRUCTION_KIND_UNSUPPORTED;
            if (!ends || instruction.m_next != nullptr) {
                out += "->" + target(instruction.m_next);
            }
            // BRANCH shows its false arm even when that is the end of the function ("->0|end"). A
            // JUMP shows an alternative only if it has one, as in the loop "for (;; s2())", whose
            // JUMP->1|3 also names the instruction after the loop.
            if (instruction.m_kind == RUNTIME_INSTRUCTION_KIND_BRANCH || instruction.m_alternative != nullptr) {
                out += "|" + target(instruction.m_alternative);
            }
            if (instruction.m_kind == RUNTIME_INSTRUCTION_KIND_SWITCH) {
                std::string labels;
                // The order is that of the source labels, not of the plan's case map, so the text
                // is the same from run to run. The default label is in the list as well.
                for (const ASTNode* label : static_cast<const SwitchStatementASTNode*>(instruction.m_node)->m_cases) {
                    labels += (labels.empty() ? "" : ",") + target(caseJump(label));
                }
                out += "[" + labels + "]";
            }
            if (instruction.m_kind == RUNTIME_INSTRUCTION_KIND_GOTO) {
                // The target is looked up by name in the plan's labels, because a GOTO does not
                // hold it in m_next. The "=>" keeps it apart from an ordinary link.
                out += "=>" + target(labelJump(instruction.m_node));
            }
        }
        return out;
    }

    std::string locations() const
    {
        std::string out;
        for (size_t index = 0; index < m_order.size(); ++index) {
            out += (index > 0 ? " " : "") + std::to_string(index) + "@" + location(m_order[index]->m_location);
        }
        return out;
    }

    std::string scopes() const
    {
        std::string out;
        // Starts at 1 because the root has no parent to print. A plan with just the root gives an
        // empty string.
        for (size_t index = 1; index < m_scopeOrder.size(); ++index) {
            out += (index > 1 ? " " : "") + std::to_string(index) + "<" +
                   location(m_scopeOrder[index]->m_parentLocation);
        }
        return out;
    }

    std::string declarations() const
    {
        std::string out;
        for (size_t index = 0; index < m_scopeOrder.size(); ++index) {
            const RuntimeLexicalScope& scope = *m_scopeOrder[index];
            // Scopes without declarations are passed over but keep their numbers, so the printed
            // numbers can have gaps, as in "1:q 4:z".
            if (scope.m_declarations.isEmpty()) {
                continue;
            }
            out += (out.empty() ? "" : " ") + std::to_string(index) + ":";
            for (size_t position = 0; position < scope.m_declarations.getSize(); ++position) {
                const ASTNode* declarator = scope.m_declarations.m_data[position].m_declarator;
                out += (position > 0 ? "," : "") + declaratorName(declarator);
                // A prototype is listed both as a declaration and as a scoped function, and the
                // two are matched by the declarator's address. In "int x; int h(int), k(void);" h
                // stands at position 1 and prints as "h()#2".
                for (const RuntimeScopedFunction& function : scope.m_functions) {
                    if (function.m_declarator == declarator) {
                        out += "()#" + std::to_string(function.m_declarationCount);
                    }
                }
            }
        }
        return out;
    }

    // The constructor numbers every instruction in the plan's list, so this cannot be smaller than
    // the list. It is larger when a link leads to an instruction that the list does not hold.
    size_t instructionCount() const { return m_order.size(); }

private:
    // A kind past the end of the name table prints as "?" and its number, which avoids an
    // out-of-range read and makes the odd value visible.
    static std::string kindName(uint32_t p_kind)
    {
        return p_kind < sizeof(kKindNames) / sizeof(kKindNames[0]) ? kKindNames[p_kind] : "?" + std::to_string(p_kind);
    }

    // Finds the instruction recorded for a case or default label. A label with no entry gives
    // null, which walk() skips and target() prints as "end".
    const RuntimeInstruction* caseJump(const ASTNode* p_label) const
    {
        auto found = m_plan.m_cases.find(static_cast<const SwitchCaseASTNode*>(p_label));
        return found != m_plan.m_cases.end() ? found->m_second : nullptr;
    }

    // Labels are keyed by their text, so the goto's node has to be an identifier before its name
    // can be read. Null means there is no such name or no such label.
    const RuntimeInstruction* labelJump(const ASTNode* p_name) const
    {
        if (p_name == nullptr || p_name->getKind() != VEK_AST_NODE_KIND_IDENTIFIER_EXPRESSION) {
            return nullptr;
        }
        auto found = m_plan.m_labels.find(static_cast<const IdentifierExpressionASTNode*>(p_name)->m_name);
        return found != m_plan.m_labels.end() ? found->m_second : nullptr;
    }

    // Depth-first and without recursion, so long chains of instructions do not use up the call
    // stack. Call it with the starting points on the stack; it returns once the stack is empty.
    void walk(std::vector<const RuntimeInstruction*>& p_stack)
    {
        while (!p_stack.empty()) {
            const RuntimeInstruction* instruction = p_stack.back();
            p_stack.pop_back();
            // Null links are pushed without a test and dropped here. The check for an existing
            // number is what ends the walk on loops: "while (t) {}" links its branch back to
            // itself.
            if (instruction == nullptr || m_numbers.count(instruction) != 0) {
                continue;
            }
            // The size is read before the push, so the number is the position the instruction is
            // about to take in m_order.
            m_numbers[instruction] = m_order.size();
            m_order.push_back(instruction);
            // Pushed in reverse, so the next one is met first.
            if (instruction->m_kind == RUNTIME_INSTRUCTION_KIND_GOTO) {
                p_stack.push_back(labelJump(instruction->m_node));
            }
            if (instruction->m_kind == RUNTIME_INSTRUCTION_KIND_SWITCH) {
                const List<ASTNode*>& labels = static_cast<const SwitchStatementASTNode*>(instruction->m_node)->m_cases;
                std::vector<const RuntimeInstruction*> jumps;
                for (const ASTNode* label : labels) {
                    jumps.push_back(caseJump(label));
                }
                // Inserted from last to first, which leaves the first label nearest the top. For
                // "SWITCH->1[2,4,8]" the code after the switch is numbered first, then the first
                // label and all that follows from it, then the next label.
                p_stack.insert(p_stack.end(), jumps.rbegin(), jumps.rend());
            }
            // The next instruction goes on last and is popped first, so its whole chain is
            // numbered before the alternative. In the else-if row the true arm and the return
            // become 1 and 2, and the second test becomes 3.
            p_stack.push_back(instruction->m_alternative);
            p_stack.push_back(instruction->m_next);
        }
    }

    // Climbs to the nearest numbered scope and assigns numbers on the way back down, so a parent's
    // number is smaller than its child's. The recursion ends at the root, which the constructor
    // numbered.
    void numberScope(const RuntimeLexicalScope* p_scope)
    {
        if (p_scope == nullptr || m_scopes.count(p_scope) != 0) {
            return;
        }
        numberScope(p_scope->m_parentLocation.m_scope);
        // The size must be read after the recursive call, because numbering the parents makes
        // m_scopeOrder longer.
        m_scopes[p_scope] = m_scopeOrder.size();
        m_scopeOrder.push_back(p_scope);
    }

    // A null link means that control runs off the end of the function body.
    std::string target(const RuntimeInstruction* p_instruction) const
    {
        if (p_instruction == nullptr) {
            return "end";
        }
        auto found = m_numbers.find(p_instruction);
        return found != m_numbers.end() ? std::to_string(found->second) : "?";
    }

    std::string location(const RuntimeLocation& p_location) const
    {
        auto found = m_scopes.find(p_location.m_scope);
        return (found != m_scopes.end() ? std::to_string(found->second) : "?") + "." +
               std::to_string(p_location.m_declarationCount);
    }

    // Held by reference, while the maps below are keyed by addresses inside the plan. The plan has
    // to outlive this object, and its instructions and scopes have to stay where they are.
    const RuntimePlan& m_plan;
    // The inverse of m_order: m_order[m_numbers[i]] is i. The two scope members below are paired
    // in the same way.
    std::map<const RuntimeInstruction*, size_t> m_numbers;
    std::vector<const RuntimeInstruction*> m_order;
    std::map<const RuntimeLexicalScope*, size_t> m_scopes;
    std::vector<const RuntimeLexicalScope*> m_scopeOrder;
};

// What every plan must hold: locations in the plan's own scopes and within
// their declarations, links only to the plan's instructions, depths that
// follow the parents, and the fields that only some kinds use left empty.
void expectPlanInvariants(const RuntimePlan& p_plan)
{
    // The root scope is a member of the plan and not part of m_scopes, so it is added by hand.
    std::set<const RuntimeLexicalScope*> scopes{&p_plan.m_rootScope};
    for (const RuntimeLexicalScope& scope : p_plan.m_scopes) {
        scopes.insert(&scope);
    }
    // Null is put into the set so that an absent link, or the null entry of an empty body, passes
    // the same membership test as a real one.
    std::set<const RuntimeInstruction*> instructions{nullptr};
    for (const RuntimeInstruction& instruction : p_plan.m_instructions) {
        instructions.insert(&instruction);
    }
    auto expectLocation = [&](const RuntimeLocation& p_location) {
        // A failed ASSERT returns from this lambda only, and it does so before the next line reads
        // through the scope pointer.
        ASSERT_EQ(scopes.count(p_location.m_scope), 1u);
        EXPECT_LE(p_location.m_declarationCount, p_location.m_scope->m_declarations.getSize());
    };
    EXPECT_EQ(p_plan.m_rootScope.m_parentLocation.m_scope, nullptr);
    EXPECT_EQ(p_plan.m_rootScope.m_parentLocation.m_declarationCount, 0u);
    EXPECT_EQ(p_plan.m_rootScope.m_depth, 0u);
    for (const RuntimeLexicalScope& scope : p_plan.m_scopes) {
        expectLocation(scope.m_parentLocation);
        // The root has depth 0, so a scope directly inside it has 1 and one inside that has 2.
        EXPECT_EQ(scope.m_depth, scope.m_parentLocation.m_scope->m_depth + 1);
    }
    EXPECT_EQ(instructions.count(p_plan.m_entry), 1u);
    for (const RuntimeInstruction& instruction : p_plan.m_instructions) {
        expectLocation(instruction.m_location);
        EXPECT_EQ(instructions.count(instruction.m_next), 1u);
        EXPECT_EQ(instructions.count(instruction.m_alternative), 1u);
        if (instruction.m_kind == RUNTIME_INSTRUCTION_KIND_DECLARE) {
            // A DECLARE covers the declarations from the count at its location up to its end. "int
            // g(void), x;" at the start of a body runs from 0 to 2; a typedef adds none, so its
            // end equals its start.
            EXPECT_GE(instruction.m_declarationEnd, instruction.m_location.m_declarationCount);
            EXPECT_LE(instruction.m_declarationEnd, instruction.m_location.m_scope->m_declarations.getSize());
        } else {
            EXPECT_EQ(instruction.m_declarationEnd, 0u);
        }
        // BRANCH uses the alternative for its false arm, and a JUMP may carry one for a loop
        // without a test. For the remaining kinds it must be null.
        if (instruction.m_kind != RUNTIME_INSTRUCTION_KIND_BRANCH &&
            instruction.m_kind != RUNTIME_INSTRUCTION_KIND_JUMP) {
            EXPECT_EQ(instruction.m_alternative, nullptr);
        }
        if (instruction.m_kind == RUNTIME_INSTRUCTION_KIND_JUMP) {
            EXPECT_EQ(instruction.m_node, nullptr);
        }
    }
    for (const auto& entry : p_plan.m_labels) {
        EXPECT_EQ(instructions.count(entry.m_second), 1u);
    }
    for (const auto& entry : p_plan.m_cases) {
        EXPECT_EQ(instructions.count(entry.m_second), 1u);
    }
}

// Declares the names that the tested bodies use, so they parse without diagnostics. It has
// prototypes but no definitions, which leaves plan() to find functions in the test's own text
// alone.
const char kPrelude[] = "int a, b, t, r; void s(void); void s1(void); void s2(void); void s3(void);\n";

class RuntimePlanTest : public RuntimeContextFixture {
protected:
    // Parses the prelude and the text, then plans the unit's last function
    // definition through the context's cache.
    const RuntimePlan* plan(const std::string& p_text)
    {
        // Each parse is kept in the fixture because the plan's nodes belong to its tree. The
        // unique_ptr keeps the AnsiCParse at one address while the vector grows.
        m_parses.push_back(std::make_unique<AnsiCParse>(kPrelude + p_text));
        AnsiCParse& parse = *m_parses.back();
        // These are EXPECT checks because a gtest ASSERT cannot be used in a function that returns
        // a value. The null tests further down stop the work instead.
        EXPECT_TRUE(parse.run());
        EXPECT_TRUE(parse.diagnostics().empty()) << p_text;
        // Cleared first, so that a parse without a unit or a definition cannot leave the
        // definition of an earlier call in place.
        m_definition = nullptr;
        if (parse.unit() != nullptr) {
            for (const ASTNode* node : parse.unit()->m_body) {
                if (node->getKind() == VEK_AST_NODE_KIND_FUNCTION_DEFINITION) {
                    // Later definitions replace earlier ones: for "int g(void) {...} int f(void)
                    // {...}" the one planned is f.
                    m_definition = static_cast<const FunctionDefinitionASTNode*>(node);
                }
            }
        }
        if (m_definition == nullptr) {
            ADD_FAILURE() << "no function definition in: " << p_text;
            return nullptr;
        }
        const RuntimePlan* result = vek_getRuntimePlan(m_run.m_context, m_definition);
        if (result != nullptr) {
            expectPlanInvariants(*result);
        }
        return result;
    }

    // The parses outlive the plans' use; the context frees the plans.
    std::vector<std::unique_ptr<AnsiCParse>> m_parses;
    // The definition used by the latest plan() call. A test that plans again must copy it first if
    // it still needs the old one.
    const FunctionDefinitionASTNode* m_definition = nullptr;
};

// One function body and the three texts its plan must print as. An empty m_scopes means that the
// plan has the root scope alone.
struct PlanRow {
    const char* m_name;
    const char* m_body;
    const char* m_links;
    const char* m_locations;
    const char* m_scopes;
};

// To read a row, take the while loop with break and continue. Instruction 0 tests t and goes to 1
// or, when false, to 3, the return. The break is 2:JUMP->3 and the continue is 5:JUMP->0, back to
// the test. The loop's block is scope 1, and each if arm opens a scope of its own inside it, so
// the break stands at 2.0 and its scope prints as "2<1.0".
const PlanRow kPlanRows[] = {
    {"sequence", "s1(); s2(); return r;", "0:EVALUATE(s1)->1 1:EVALUATE(s2)->2 2:RETURN(r)", "0@0.0 1@0.0 2@0.0",
     ""},
    {"else-if chain", "if (a) s1(); else if (b) s2(); else s3(); return r;",
     "0:BRANCH(a)->1|3 1:EVALUATE(s1)->2 2:RETURN(r) 3:BRANCH(b)->4|5 4:EVALUATE(s2)->2 5:EVALUATE(s3)->2",
     "0@0.0 1@1.0 2@0.0 3@0.0 4@2.0 5@3.0", "1<0.0 2<0.0 3<0.0"},
    {"if without else, block arm", "if (a) { s1(); } s2();", "0:BRANCH(a)->1|2 1:EVALUATE(s1)->2 2:EVALUATE(s2)->end",
     "0@0.0 1@1.0 2@0.0", "1<0.0"},
    {"while with break and continue", "while (t) { if (a) break; if (b) continue; s(); } return r;",
     "0:BRANCH(t)->1|3 1:BRANCH(a)->2|4 2:JUMP->3 3:RETURN(r) 4:BRANCH(b)->5|6 5:JUMP->0 6:EVALUATE(s)->0",
     "0@0.0 1@1.0 2@2.0 3@0.0 4@1.0 5@3.0 6@1.0", "1<0.0 2<1.0 3<1.0"},
    {"while, empty block", "while (t) {}", "0:BRANCH(t)->0|end", "0@0.0", "1<0.0"},
    {"while, empty statement", "while (t);", "0:BRANCH(t)->1|end 1:JUMP->0", "0@0.0 1@1.0", "1<0.0"},
    {"do-while with continue", "do { s(); if (a) continue; s1(); } while (t); return r;",
     "0:EVALUATE(s)->1 1:BRANCH(a)->2|5 2:JUMP->3 3:BRANCH(t)->0|4 4:RETURN(r) 5:EVALUATE(s1)->3",
     "0@1.0 1@1.0 2@2.0 3@0.0 4@0.0 5@1.0", "1<0.0 2<1.0"},
    {"do-while, empty block", "do {} while (t); return r;", "0:BRANCH(t)->0|1 1:RETURN(r)", "0@0.0 1@0.0", "1<0.0"},
    {"for, expression init", "for (s1(); t; s2()) s(); return r;",
     "0:EVALUATE(s1)->1 1:BRANCH(t)->2|4 2:EVALUATE(s)->3 3:EVALUATE(s2)->1 4:RETURN(r)",
     "0@1.0 1@1.0 2@2.0 3@1.0 4@0.0", "1<0.0 2<1.0"},
    {"for, two declarators", "for (int i = 0, j; i; s2()) continue; return r;",
     "0:DECLARE#2->1 1:BRANCH(i)->2|4 2:JUMP->3 3:EVALUATE(s2)->1 4:RETURN(r)", "0@1.0 1@1.2 2@2.0 3@1.2 4@0.0",
     "1<0.0 2<1.2"},
    {"for without anything", "for (;;) {}", "0:JUMP->0", "0@1.0", "1<0.0 2<1.0"},
    {"for without test, break", "for (;; s2()) { if (a) break; } return r;",
     "0:JUMP->1|3 1:BRANCH(a)->2|4 2:JUMP->3 3:RETURN(r) 4:EVALUATE(s2)->0", "0@1.0 1@2.0 2@3.0 3@0.0 4@1.0",
     "1<0.0 2<1.0 3<2.0"},
    // A label holds the one statement after it; the statements that follow
    // (here the break) stay in the switch block.
    {"switch with declaration before the labels",
     "switch (t) { int q = 1; case 1: s1(); case 2: { int z; s2(); } break; default: s3(); } return r;",
     "0:SWITCH->1[2,4,8] 1:RETURN(r) 2:JUMP->3 3:EVALUATE(s1)->4 4:JUMP->5 5:DECLARE#1->6 6:EVALUATE(s2)->7 "
     "7:JUMP->1 8:JUMP->9 9:EVALUATE(s3)->1 10:DECLARE#1->2",
     "0@0.0 1@0.0 2@1.1 3@2.0 4@1.1 5@4.0 6@4.1 7@1.1 8@1.1 9@5.0 10@1.0", "1<0.0 2<1.1 3<1.1 4<3.0 5<1.1"},
    {"switch, labels in a row", "switch (t) { case 1: s1(); case 2: default: break; } return r;",
     "0:SWITCH->1[2,4,5] 1:RETURN(r) 2:JUMP->3 3:EVALUATE(s1)->4 4:JUMP->5 5:JUMP->6 6:JUMP->1",
     "0@0.0 1@0.0 2@1.0 3@2.0 4@1.0 5@3.0 6@4.0", "1<0.0 2<1.0 3<1.0 4<3.0"},
    {"switch in a loop: continue passes, break stops",
     "while (t) { switch (a) { case 1: continue; case 2: break; } s(); } return r;",
     "0:BRANCH(t)->1|7 1:SWITCH->2[3,5] 2:EVALUATE(s)->0 3:JUMP->4 4:JUMP->0 5:JUMP->6 6:JUMP->2 7:RETURN(r)",
     "0@0.0 1@1.0 2@1.0 3@2.0 4@3.0 5@2.0 6@4.0 7@0.0", "1<0.0 2<1.0 3<2.0 4<2.0"},
    {"labels and gotos", "top: s1(); if (a) goto top; goto end; s2(); end: return r;",
     "0:JUMP->1 1:EVALUATE(s1)->2 2:BRANCH(a)->3|4 3:GOTO(top)=>0 4:GOTO(end)=>5 5:JUMP->6 6:RETURN(r) "
     "7:EVALUATE(s2)->5",
     "0@0.0 1@1.0 2@0.0 3@2.0 4@0.0 5@0.0 6@3.0 7@0.0", "1<0.0 2<0.0 3<0.0"},
    {"label no goto targets", "l: s(); return r;", "0:JUMP->1 1:EVALUATE(s)->2 2:RETURN(r)", "0@0.0 1@1.0 2@0.0",
     "1<0.0"},
    {"nested blocks with declarations", "int x = 1; { int y; s(); { int z, w; } } int v; return r;",
     "0:DECLARE#1->1 1:DECLARE#1->2 2:EVALUATE(s)->3 3:DECLARE#2->4 4:DECLARE#2->5 5:RETURN(r)",
     "0@0.0 1@1.0 2@1.1 3@2.0 4@0.1 5@0.2", "1<0.1 2<1.1"},
    {"typedef and block-scope prototype", "typedef int T; int g(void), x; T y; return r;",
     "0:DECLARE#0->1 1:DECLARE#2->2 2:DECLARE#3->3 3:RETURN(r)", "0@0.0 1@0.0 2@0.2 3@0.3", ""},
};

}  // namespace

TEST_F(RuntimePlanTest, BuildsTheInstructionGraphOfEachStatement)
{
    for (const PlanRow& row : kPlanRows) {
        SCOPED_TRACE(row.m_name);
        // The body becomes the whole of f, so the root scope is that of the function's outer block
        // and its count starts at 0.
        const RuntimePlan* result = plan(std::string("int f(void) { ") + row.m_body + " }");
        // Stops the whole test, not just the row, because the plan is dereferenced next.
        ASSERT_NE(result, nullptr);
        const PlanText printed(*result);
        EXPECT_EQ(printed.links(), row.m_links);
        EXPECT_EQ(printed.locations(), row.m_locations);
        EXPECT_EQ(printed.scopes(), row.m_scopes);
        // Every instruction is reached by the walk or counted after it.
        EXPECT_EQ(printed.instructionCount(), result->m_instructions.getSize());
    }
}

TEST_F(RuntimePlanTest, RegistersDeclarationsInSourceOrder)
{
    struct Row {
        const char* m_body;
        const char* m_declarations;
    };
    // Scope numbers are those of PlanText. In the first row z is in scope 4: the switch block is
    // 1, the statements after the first two labels are 2 and 3, and the inner block with z lies
    // inside 3.
    const Row rows[] = {
        {"switch (t) { int q = 1; case 1: s1(); case 2: { int z; s2(); } break; default: s3(); }", "1:q 4:z"},
        {"int x = 1; { int y; s(); { int z, w; } } int v; return r;", "0:x,v 1:y 2:z,w"},
        // A typedef registers nothing; a prototype is a declaration and a
        // scoped function in effect from the count just after it.
        {"typedef int T; int g(void), x; T y; return r;", "0:g()#1,x,y"},
        {"int x; int h(int), k(void); return r;", "0:x,h()#2,k()#3"},
        {"for (int i = 0, j; i; s2()) continue;", "1:i,j"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_body);
        const RuntimePlan* result = plan(std::string("int f(void) { ") + row.m_body + " }");
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(PlanText(*result).declarations(), row.m_declarations);
    }
}

TEST_F(RuntimePlanTest, EmptyBodyHasNoEntry)
{
    const RuntimePlan* result = plan("void f(void) { }");
    ASSERT_NE(result, nullptr);
    // An empty body still gets a plan; only its entry is null. That differs from a null plan,
    // which is the result for a null definition.
    EXPECT_EQ(result->m_entry, nullptr);
    EXPECT_TRUE(result->m_instructions.isEmpty());
    EXPECT_TRUE(result->m_scopes.isEmpty());

    const RuntimePlan* bare = plan("void f(void) { return; }");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(PlanText(*bare).links(), "0:RETURN");
}

TEST_F(RuntimePlanTest, PlansOncePerFunctionAndRun)
{
    const RuntimePlan* first = plan("int g(void) { return r; } int f(void) { s(); return r; }");
    ASSERT_NE(first, nullptr);
    // Copied so that the cache can be asked again for the same definition. The key is the
    // definition node, not its name.
    const FunctionDefinitionASTNode* f = m_definition;
    EXPECT_EQ(vek_getRuntimePlan(m_run.m_context, f), first);
    // The unit defines g too, but only f has been asked for, so plans are made on demand.
    EXPECT_EQ(m_run.m_context.m_plans.getSize(), 1u);

    // Another function gets a plan of its own.
    const FunctionDefinitionASTNode* g = nullptr;
    // Takes the first definition in the unit, which is g, since the prelude defines nothing.
    for (const ASTNode* node : m_parses.back()->unit()->m_body) {
        if (node->getKind() == VEK_AST_NODE_KIND_FUNCTION_DEFINITION && g == nullptr) {
            g = static_cast<const FunctionDefinitionASTNode*>(node);
        }
    }
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g, f);
    const RuntimePlan* other = vek_getRuntimePlan(m_run.m_context, g);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, first);
    EXPECT_EQ(PlanText(*other).links(), "0:RETURN(r)");
    EXPECT_EQ(m_run.m_context.m_plans.getSize(), 2u);
    EXPECT_EQ(vek_getRuntimePlan(m_run.m_context, nullptr), nullptr);
    // The plans are the context's to free (AddressSanitizer checks it).
}

TEST_F(RuntimePlanTest, NodesWithoutRuleBecomeUnsupported)
{
    // An expression standing alone in a list, and a declaration planned as
    // the body of a statement, which opens a scope of its own.
    const RuntimePlan* source = plan("int f(void) { int m, n; return r; }");
    ASSERT_NE(source, nullptr);
    // Borrows the "int m, n;" node from a real parse, as it is the first statement of the body.
    // The plan returned for that function is not used further.
    const ASTNode* declaration = static_cast<const BlockStatementASTNode*>(m_definition->m_body)->m_body.front();
    // Made by hand and owned by the test, which gives it up with release() at the end. An
    // expression placed directly in a statement list has no planning rule.
    IdentifierExpressionASTNode* loose = new IdentifierExpressionASTNode();
    loose->m_name = String("e");
    List<ASTNode*> items;
    items.pushBack(loose);

    RuntimePlan built;
    RuntimeLocation root;
    root.m_scope = &built.m_rootScope;
    // A plan is built from its end: each call takes the successor that already exists. The
    // creation order is therefore RETURN, then DECLARE, then UNSUPPORTED.
    const RuntimeInstruction* after =
        vek_addRuntimeInstruction(built, RUNTIME_INSTRUCTION_KIND_RETURN, root, nullptr, nullptr);
    const RuntimeInstruction* body = vek_planRuntimeSubStatement(built, declaration, root, after, RuntimeJumpTargets());
    // The DECLARE is passed as the successor, yet the unsupported instruction keeps no link to it.
    // That is why the text shows it without an arrow and why the other two are numbered afterwards
    // in creation order.
    built.m_entry = vek_planRuntimeStatementList(built, items, root, body, RuntimeJumpTargets());
    expectPlanInvariants(built);
    const PlanText printed(built);
    // The unsupported node ends the walk; the rest follow in creation order.
    EXPECT_EQ(printed.links(), "0:UNSUPPORTED(IdentifierExpressionASTNode) 1:RETURN 2:DECLARE#2->1");
    // The DECLARE is at 1.0 and not in the root, because planning it as a sub-statement opened
    // scope 1. Both m and n are registered there.
    EXPECT_EQ(printed.locations(), "0@0.0 1@0.0 2@1.0");
    EXPECT_EQ(printed.declarations(), "1:m,n");
    // An empty list leads straight to its successor.
    EXPECT_EQ(vek_planRuntimeStatementList(built, List<ASTNode*>(), root, after, RuntimeJumpTargets()), after);
    loose->release();
}

TEST_F(RuntimePlanTest, PlansTheDeepestNestingTheParserAccepts)
{
    // Each label's statement opens a scope inside the one before.
    const int depth = 250;
    std::string body;
    for (int index = 0; index < depth; ++index) {
        // Builds "l0: l1: l2: ..." so that each label's statement is the next label and the last
        // one holds the return.
        body += "l" + std::to_string(index) + ": ";
    }
    const RuntimePlan* result = plan("int f(void) { " + body + "return r; }");
    ASSERT_NE(result, nullptr);
    // Each label gives one JUMP and the return gives one more instruction: 250 labels make 251
    // instructions.
    EXPECT_EQ(result->m_instructions.getSize(), static_cast<uint64_t>(depth) + 1);
    EXPECT_EQ(result->m_labels.getSize(), static_cast<uint64_t>(depth));
    uint64_t deepest = 0;
    for (const RuntimeLexicalScope& scope : result->m_scopes) {
        deepest = scope.m_depth > deepest ? scope.m_depth : deepest;
    }
    EXPECT_EQ(deepest, static_cast<uint64_t>(depth));
    // Follows the chain of next links from the outermost label inward. The null test in the loop
    // condition ends the walk early if the chain is too short, and the ASSERT after it reports
    // that.
    const RuntimeInstruction* step = result->m_entry;
    for (int index = 0; index < depth && step != nullptr; ++index) {
        EXPECT_EQ(step->m_kind, RUNTIME_INSTRUCTION_KIND_JUMP);
        step = step->m_next;
    }
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->m_kind, RUNTIME_INSTRUCTION_KIND_RETURN);
}

// Whole scripts whose result depends on the links and locations of their
// plans: fall-through, break and continue through a switch, gotos out of
// and back into blocks, scopes re-entered by loops, labels that bring
// earlier declarations into effect without their initialisers.
TEST_F(RuntimePlanTest, ScriptsFollowTheirPlans)
{
    // m_steps is the execution limit for the run, where 0 leaves the executor's own setting alone.
    // m_value is compared for failing rows too, which expect -1.
    struct Row {
        const char* m_name;
        const char* m_script;
        uint64_t m_steps;
        int32_t m_value;
        // Empty when the run succeeds.
        const char* m_error;
    };
    // The first script gives 5321: i = 0 falls through for 1 + 10 + 1000, i = 1 gives 10 + 1000, i
    // = 3 continues past the last addition, and 2, 4 and 5 give 1100 each. The second counts n to
    // 5 and adds 0 + 1 + 2 to k, so 503. In the third x ends at 8 and the even y up to 10 sum to
    // 30, so 8030. The fourth adds 0 + 2 + 4 and three times 100 to the outer x, so 307.
    const Row rows[] = {
        {"switch in a loop",
         "int main(void) {\n int i, total = 0;\n for (i = 0; i < 6; i++) {\n  switch (i) {\n  case 0: total += 1;\n"
         "  case 1: total += 10; break;\n  case 3: continue;\n  default: total += 100;\n  }\n  total += 1000;\n }\n"
         " return total;\n}\n",
         0, 5321, ""},
        {"gotos backward and out of a block",
         "int main(void) {\n int n = 0, k = 0;\nagain:\n n++;\n if (n < 5) goto again;\n"
         " { int j; for (j = 0; ; j++) { if (j == 3) goto out; k += j; } }\nout:\n return n * 100 + k;\n}\n",
         0, 503, ""},
        {"empty while body and do-while continue",
         "int count(int *p) { return (*p)++ < 7; }\nint main(void) {\n int x = 0, y = 0, z = 0;\n"
         " while (count(&x));\n do { y++; if (y % 2) continue; z += y; } while (y < 10);\n return x * 1000 + z;\n}\n",
         0, 8030, ""},
        {"nested scopes re-entered", "int main(void) { int x = 1, s = 0, i; for (i = 0; i < 3; i++) "
                                     "{ int x = i * 2; s += x; { int x = 100; s += x; } } return s + x; }",
         0, 307, ""},
        {"declaration before the first label, assigned",
         "int main(void) { int r = 0; switch (2) { int q = 5; case 2: q = 7; r = q; } return r; }", 0, 7, ""},
        {"declaration before the first label, initialiser skipped",
         "int main(void) { int r = 0; switch (2) { int q = 5; case 2: r = q; } return r; }", 0, -1,
         "1:65: Read of an uninitialized int"},
        {"no matching label, no default", "int main(void) { int r = 1; switch (9) { case 1: r = 2; } return r; }", 0,
         1, ""},
        {"loop without test ends by the budget", "int main(void) { for (;;) {} return 0; }", 500, -1,
         "Runtime AST execution limit exceeded"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_name);
        AnsiCParse parse(row.m_script);
        ASSERT_TRUE(parse.run());
        ASSERT_TRUE(parse.diagnostics().empty());
        Owned<IRuntimeASTExecutor> executor(vek_createObject<IRuntimeASTExecutor>());
        ASSERT_NE(executor.get(), nullptr);
        executor->setTranslationUnit(parse.unit());
        if (row.m_steps != 0) {
            // Set only where a row asks for it; the endless "for (;;) {}" needs it to stop at all.
            executor->setExecutionLimit(row.m_steps, 0);
        }
        const bool_t succeeded = executor->execute();
        // Preset to -1, which is also what the failing rows expect to see after the call.
        int32_t value = -1;
        executor->getReturnValue(&value);
        const String* message = executor->getErrorMessage();
        const std::string error(message->getData(), message->getLength());
        // Success is expected exactly when the row has no error text. Both sides are turned into
        // bool because bool_t need not be one.
        EXPECT_EQ(succeeded != 0, row.m_error[0] == 0) << error;
        EXPECT_EQ(value, row.m_value);
        if (row.m_error[0] != 0) {
            // Looks for a part of the message, so a row may leave out what surrounds it. The
            // uninitialised read does give its position, 1:65.
            EXPECT_NE(error.find(row.m_error), std::string::npos) << error;
        }
    }
}

}  // namespace test_runtime_plans
