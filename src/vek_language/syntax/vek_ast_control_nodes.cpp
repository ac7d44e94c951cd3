/*
 * Gives the branching and looping nodes their initial state, release, copying and JSON dump. Nodes
 * refer to their children through counted or listed links: a copy shares single children with its
 * source instead of cloning them, and release gives up each link the node holds. A dump writes the
 * kind first and then descends through the children. Switches need special care, because their
 * labels are reachable both from the list of cases and from the body.
 */
#include "vek_language/syntax/vek_ast_control_nodes.h"

#include "vek_language/syntax/vek_ast_node_steps.h"

// The kind given here is what other code tests before casting a node to its class, as
// printCaseLabel does, so each pair must match.
VEK_DEFINE_AST_NODE_MEMBERS(IfTestASTNode, VEK_AST_NODE_KIND_IF_TEST)
VEK_DEFINE_AST_NODE_MEMBERS(SwitchCaseASTNode, VEK_AST_NODE_KIND_SWITCH_CASE)
VEK_DEFINE_AST_NODE_MEMBERS(IfStatementASTNode, VEK_AST_NODE_KIND_IF_STATEMENT)
VEK_DEFINE_AST_NODE_MEMBERS(ForStatementASTNode, VEK_AST_NODE_KIND_FOR_STATEMENT)
VEK_DEFINE_AST_NODE_MEMBERS(WhileStatementASTNode, VEK_AST_NODE_KIND_WHILE_STATEMENT)
VEK_DEFINE_AST_NODE_MEMBERS(DoWhileStatementASTNode, VEK_AST_NODE_KIND_DO_WHILE_STATEMENT)
VEK_DEFINE_AST_NODE_MEMBERS(SwitchStatementASTNode, VEK_AST_NODE_KIND_SWITCH_STATEMENT)

namespace vek {

// ---------------------------------------------------------------- IfTestASTNode

void IfTestASTNode::init_This()
{
    // Children start null because release and printing pass them on without a check of their own.
    m_test = nullptr;
    m_consequent = nullptr;
}

void IfTestASTNode::release_This()
{
    vek_releaseASTChild(m_test);
    vek_releaseASTChild(m_consequent);
}

void IfTestASTNode::copy_Backwards(const IfTestASTNode& p_src)
{
    // The base part is copied first. The child pointers are then overwritten without being
    // released, so the target must not own children on entry.
    ASTNode::copy_Backwards(p_src);
    m_test = vek_shareASTChild(p_src.m_test);
    m_consequent = vek_shareASTChild(p_src.m_consequent);
}

void IfTestASTNode::printJson(IJsonWriter* p_writer) const
{
    vek_printASTString(p_writer, "kind", "IfTest");
    vek_printASTChild(p_writer, "test", m_test);
    vek_printASTChild(p_writer, "consequent", m_consequent);
}

// ---------------------------------------------------------------- SwitchCaseASTNode

void SwitchCaseASTNode::init_This()
{
    m_test = nullptr;
    // The value has meaning only together with its flag, since 0 is also a valid case value.
    m_caseValue = 0;
    m_hasCaseValue = 0;
}

void SwitchCaseASTNode::release_This()
{
    vek_releaseASTChild(m_test);
    vek_releaseASTList(m_consequent, __PRETTY_FUNCTION__);
}

void SwitchCaseASTNode::copy_Backwards(const SwitchCaseASTNode& p_src)
{
    ASTNode::copy_Backwards(p_src);
    m_test = vek_shareASTChild(p_src.m_test);
    // Unlike the single test, the statements are a list and go through the list helper, which
    // receives this method's name.
    vek_copyASTList(m_consequent, p_src.m_consequent, __PRETTY_FUNCTION__);
    m_caseValue = p_src.m_caseValue;
    m_hasCaseValue = p_src.m_hasCaseValue;
}

void SwitchCaseASTNode::printJson(IJsonWriter* p_writer) const
{
    vek_printASTString(p_writer, "kind", "SwitchCase");
    vek_printASTChild(p_writer, "test", m_test);
    // Leaving the key out keeps a label without an evaluated value apart from case 0. The pattern
    // is written unsigned, so 64 one bits appear as 18446744073709551615, not -1.
    if (m_hasCaseValue) {
        vek_printASTUnsigned(p_writer, "caseValue", m_caseValue);
    }
    vek_printASTList(p_writer, "consequent", m_consequent, __PRETTY_FUNCTION__);
}

// ---------------------------------------------------------------- IfStatementASTNode

void IfStatementASTNode::init_This()
{
}

void IfStatementASTNode::release_This()
{
    vek_releaseASTList(m_tests, __PRETTY_FUNCTION__);
}

void IfStatementASTNode::copy_Backwards(const IfStatementASTNode& p_src)
{
    ASTNode::copy_Backwards(p_src);
    vek_copyASTList(m_tests, p_src.m_tests, __PRETTY_FUNCTION__);
}

void IfStatementASTNode::printJson(IJsonWriter* p_writer) const
{
    vek_printASTString(p_writer, "kind", "IfStatement");
    // An else if is a further entry in this list, not a nested statement: if, else if and else
    // give three tests.
    vek_printASTList(p_writer, "tests", m_tests, __PRETTY_FUNCTION__);
}

// ---------------------------------------------------------------- ForStatementASTNode

void ForStatementASTNode::init_This()
{
    // A clause that is not set stays null, so for (;;) has only a body.
    m_init = nullptr;
    m_test = nullptr;
    m_update = nullptr;
    m_body = nullptr;
}

void ForStatementASTNode::release_This()
{
    vek_releaseASTChild(m_init);
    vek_releaseASTChild(m_test);
    vek_releaseASTChild(m_update);
    vek_releaseASTChild(m_body);
}

void ForStatementASTNode::copy_Backwards(const ForStatementASTNode& p_src)
{
    ASTNode::copy_Backwards(p_src);
    // Each clause is shared on its own, so a change made inside a clause through one copy is seen
    // through the other.
    m_init = vek_shareASTChild(p_src.m_init);
    m_test = vek_shareASTChild(p_src.m_test);
    m_update = vek_shareASTChild(p_src.m_update);
    m_body = vek_shareASTChild(p_src.m_body);
}

void ForStatementASTNode::printJson(IJsonWriter* p_writer) const
{
    vek_printASTString(p_writer, "kind", "ForStatement");
    vek_printASTChild(p_writer, "init", m_init);
    vek_printASTChild(p_writer, "test", m_test);
    vek_printASTChild(p_writer, "update", m_update);
    vek_printASTChild(p_writer, "body", m_body);
}

// ---------------------------------------------------------------- WhileStatementASTNode

void WhileStatementASTNode::init_This()
{
    m_test = nullptr;
    m_body = nullptr;
}

void WhileStatementASTNode::release_This()
{
    // The test and the body are separate links and both must be given up, or the one left out
    // would stay held.
    vek_releaseASTChild(m_test);
    vek_releaseASTChild(m_body);
}

void WhileStatementASTNode::copy_Backwards(const WhileStatementASTNode& p_src)
{
    ASTNode::copy_Backwards(p_src);
    m_test = vek_shareASTChild(p_src.m_test);
    m_body = vek_shareASTChild(p_src.m_body);
}

void WhileStatementASTNode::printJson(IJsonWriter* p_writer) const
{
    vek_printASTString(p_writer, "kind", "WhileStatement");
    // The test is written before the body, in the order the loop runs them.
    vek_printASTChild(p_writer, "test", m_test);
    vek_printASTChild(p_writer, "body", m_body);
}

// ---------------------------------------------------------------- DoWhileStatementASTNode

void DoWhileStatementASTNode::init_This()
{
    m_body = nullptr;
    m_test = nullptr;
}

void DoWhileStatementASTNode::release_This()
{
    vek_releaseASTChild(m_body);
    vek_releaseASTChild(m_test);
}

void DoWhileStatementASTNode::copy_Backwards(const DoWhileStatementASTNode& p_src)
{
    ASTNode::copy_Backwards(p_src);
    m_body = vek_shareASTChild(p_src.m_body);
    m_test = vek_shareASTChild(p_src.m_test);
}

void DoWhileStatementASTNode::printJson(IJsonWriter* p_writer) const
{
    vek_printASTString(p_writer, "kind", "DoWhileStatement");
    // The body comes before the test here, the reverse of the while dump, as in the source.
    vek_printASTChild(p_writer, "body", m_body);
    vek_printASTChild(p_writer, "test", m_test);
}

// ---------------------------------------------------------------- SwitchStatementASTNode

void SwitchStatementASTNode::init_This()
{
    m_discriminant = nullptr;
    m_body = nullptr;
}

void SwitchStatementASTNode::release_This()
{
    vek_releaseASTChild(m_discriminant);
    // The labels are reached twice, through this list and through the body, and both links are
    // released, so a label must be held once for each.
    vek_releaseASTList(m_cases, __PRETTY_FUNCTION__);
    vek_releaseASTChild(m_body);
}

void SwitchStatementASTNode::copy_Backwards(const SwitchStatementASTNode& p_src)
{
    ASTNode::copy_Backwards(p_src);
    m_discriminant = vek_shareASTChild(p_src.m_discriminant);
    vek_copyASTList(m_cases, p_src.m_cases, __PRETTY_FUNCTION__);
    m_body = vek_shareASTChild(p_src.m_body);
}

namespace {

// A case stands in full among its switch's statements; the switch's list of
// cases names it by its label (written in full, nested switches would
// double the dump at every level).
void printCaseLabel(IJsonWriter* p_writer, const ASTNode* p_node, void*)
{
    // The list holds plain ASTNode pointers, so the kind is checked before the cast and a node of
    // another kind is printed in full.
    if (p_node->getKind() != VEK_AST_NODE_KIND_SWITCH_CASE) {
        p_node->printJson(p_writer);
        return;
    }
    const SwitchCaseASTNode* label = static_cast<const SwitchCaseASTNode*>(p_node);
    vek_printASTString(p_writer, "kind", "SwitchCase");
    // These keys repeat SwitchCaseASTNode::printJson without the consequent, so a change to the
    // keys there belongs here too. Printing in full would write a switch nested ten deep 1024
    // times.
    vek_printASTChild(p_writer, "test", label->m_test);
    if (label->m_hasCaseValue) {
        vek_printASTUnsigned(p_writer, "caseValue", label->m_caseValue);
    }
}

}  // namespace

void SwitchStatementASTNode::printJson(IJsonWriter* p_writer) const
{
    vek_printASTString(p_writer, "kind", "SwitchStatement");
    vek_printASTChild(p_writer, "discriminant", m_discriminant);
    // The null is the callback's context argument, which printCaseLabel ignores. The full labels
    // follow with the body.
    vek_printASTListWith(p_writer, "cases", m_cases, __PRETTY_FUNCTION__, &printCaseLabel, nullptr);
    vek_printASTChild(p_writer, "body", m_body);
}

}  // namespace vek
