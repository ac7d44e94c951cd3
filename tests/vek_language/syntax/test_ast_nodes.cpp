// Syntax-tree nodes: kinds, class names, the expression mask, shared
// children through copies, assignment, clear, and the broken list invariant.
#include <gtest/gtest.h>

#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include "vek_common/parsing/vek_parser_log_message.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_language/syntax/vek_syntax_tree.h"
#include "vek_language/syntax/vek_test_ast_nodes.h"

namespace test_ast_nodes {

using namespace vek;
using namespace vek_test;

// A plain node answering any kind code.
class KindProbe : public ASTNode {
public:
    explicit KindProbe(int32_t p_kind) : m_kind(p_kind) {}
    ASTNodeKindEnum getKind() const override { return static_cast<ASTNodeKindEnum>(m_kind); }

    int32_t m_kind;
};

bool isExpressionCode(int32_t p_kind)
{
    return (p_kind >= 27 && p_kind <= 36) || p_kind == 38 || (p_kind >= 40 && p_kind <= 43);
}

// A diagnostic on which the test keeps a reference of its own.
ParserLogMessage* attachDiagnostic(ASTNode& p_node)
{
    ParserLogMessage* message = new ParserLogMessage();
    message->addRef();
    p_node.m_parserLogMessage = message;
    return message;
}

TEST(ASTNodeTest, KindsClassNamesAndTheExpressionFlag)
{
    std::set<int32_t> kinds;
    for (const NodeClass& entry : nodeClasses()) {
        SCOPED_TRACE(entry.m_className);
        ASTNode* node = entry.m_make();
        EXPECT_EQ(node->getReferenceCount(), 0u);
        EXPECT_EQ(node->getKind(), entry.m_kind);
        EXPECT_EQ(node->getStoredKind(), entry.m_kind);
        EXPECT_TRUE(kinds.insert(node->getKind()).second);
        EXPECT_STREQ(node->getClassName().getData(), entry.m_className);
        EXPECT_EQ(&node->getClassName(), &node->getClassName());
        EXPECT_EQ(node->isExpression(), isExpressionCode(entry.m_kind) ? 1 : 0);
        EXPECT_EQ(node->m_parserLogMessage, nullptr);
        EXPECT_EQ(node->m_line, 0u);
        EXPECT_EQ(node->m_column, 0u);
        node->release();
    }
    EXPECT_EQ(kinds.size(), 41u);
}

TEST(ASTNodeTest, IsExpressionFollowsTheMaskForEveryCode)
{
    for (int32_t kind = 0; kind < 64; ++kind) {
        KindProbe probe(kind);
        EXPECT_EQ(probe.isExpression(), isExpressionCode(kind) ? 1 : 0) << kind;
        EXPECT_EQ(static_cast<int32_t>(probe.getStoredKind()), kind);
    }
}

// A copy takes one reference on every child and on the diagnostic and
// dumps the same; releasing it gives them back.
TEST(ASTNodeTest, CopiesShareEveryChild)
{
    for (const NodeClass& entry : nodeClasses()) {
        SCOPED_TRACE(entry.m_className);
        Children children;
        ASTNode* node = entry.m_make();
        entry.m_fill(*node, children);
        ParserLogMessage* message = attachDiagnostic(*node);
        node->m_line = 3;
        node->m_column = 7;
        const std::string dump = writeJson(*node);
        EXPECT_EQ(children.counts(), std::vector<uint32_t>(children.size(), 1u));

        ASTNode* copy = entry.m_copy(*node);
        EXPECT_EQ(copy->getReferenceCount(), 0u);
        EXPECT_EQ(children.counts(), std::vector<uint32_t>(children.size(), 2u));
        EXPECT_EQ(message->getReferenceCount(), 2u);
        EXPECT_EQ(copy->m_parserLogMessage, message);
        EXPECT_EQ(copy->m_line, 3u);
        EXPECT_EQ(copy->m_column, 7u);
        EXPECT_EQ(writeJson(*copy), dump);

        ASTNode* clone = node->clone();
        EXPECT_EQ(clone->getKind(), entry.m_kind);
        EXPECT_EQ(clone->getStoredKind(), entry.m_kind);
        EXPECT_EQ(children.counts(), std::vector<uint32_t>(children.size(), 3u));
        clone->release();
        copy->release();
        EXPECT_EQ(children.counts(), std::vector<uint32_t>(children.size(), 1u));
        EXPECT_EQ(message->getReferenceCount(), 1u);
        EXPECT_EQ(writeJson(*node), dump);

        node->release();
        EXPECT_EQ(children.counts(), std::vector<uint32_t>(children.size(), 0u));
        EXPECT_EQ(message->getReferenceCount(), 0u);
        message->release();
    }
}

TEST(ASTNodeTest, AssignmentReleasesTheOldChildrenOnceAndSharesTheSource)
{
    for (const NodeClass& entry : nodeClasses()) {
        SCOPED_TRACE(entry.m_className);
        Children oldChildren;
        Children sourceChildren;
        ASTNode* node = entry.m_make();
        entry.m_fill(*node, oldChildren);
        ParserLogMessage* oldMessage = attachDiagnostic(*node);
        ASTNode* source = entry.m_make();
        entry.m_fill(*source, sourceChildren);
        ParserLogMessage* sourceMessage = attachDiagnostic(*source);
        source->m_line = 2;

        // Self-assignment changes nothing.
        const std::string before = writeJson(*node);
        entry.m_assign(*node, *node);
        EXPECT_EQ(oldChildren.counts(), std::vector<uint32_t>(oldChildren.size(), 1u));
        EXPECT_EQ(oldMessage->getReferenceCount(), 1u);
        EXPECT_EQ(node->m_parserLogMessage, oldMessage);
        EXPECT_EQ(writeJson(*node), before);

        entry.m_assign(*node, *source);
        EXPECT_EQ(oldChildren.counts(), std::vector<uint32_t>(oldChildren.size(), 0u));
        EXPECT_EQ(oldMessage->getReferenceCount(), 0u);
        EXPECT_EQ(sourceChildren.counts(), std::vector<uint32_t>(sourceChildren.size(), 2u));
        EXPECT_EQ(node->m_parserLogMessage, sourceMessage);
        EXPECT_EQ(sourceMessage->getReferenceCount(), 2u);
        EXPECT_EQ(node->m_line, 2u);
        EXPECT_EQ(writeJson(*node), writeJson(*source));

        node->release();
        source->release();
        EXPECT_EQ(sourceChildren.counts(), std::vector<uint32_t>(sourceChildren.size(), 0u));
        oldMessage->release();
        sourceMessage->release();
    }
}

// Assigning a node from its own only child: the child's contents survive
// the release of everything the node held.
TEST(ASTNodeTest, AssignmentFromAChildTheNodeAloneHolds)
{
    Children children;
    BlockStatementASTNode* outer = new BlockStatementASTNode();
    BlockStatementASTNode* inner = new BlockStatementASTNode();
    inner->m_body.pushBack(children.leaf());
    inner->m_body.pushBack(children.leaf());
    inner->m_line = 5;
    outer->m_body.pushBack(inner);
    const std::string dump = writeJson(*inner);
    *outer = *inner;
    EXPECT_EQ(outer->m_body.getSize(), 2u);
    EXPECT_EQ(outer->m_line, 5u);
    EXPECT_EQ(children.counts(), std::vector<uint32_t>(children.size(), 1u));
    EXPECT_EQ(writeJson(*outer), dump);
    outer->release();
    EXPECT_EQ(children.counts(), std::vector<uint32_t>(children.size(), 0u));
}

// clear releases the class's own children and restores its fresh dump; a
// derived class keeps the position and the diagnostic.
TEST(ASTNodeTest, ClearReleasesTheOwnMembers)
{
    for (const NodeClass& entry : nodeClasses()) {
        SCOPED_TRACE(entry.m_className);
        Children children;
        ASTNode* node = entry.m_make();
        ASTNode* fresh = entry.m_make();
        entry.m_fill(*node, children);
        ParserLogMessage* message = attachDiagnostic(*node);
        node->m_line = 4;
        node->m_column = 9;
        node->clear();
        EXPECT_EQ(children.counts(), std::vector<uint32_t>(children.size(), 0u));
        EXPECT_EQ(writeJson(*node), writeJson(*fresh));
        if (entry.m_kind == VEK_AST_NODE_KIND_UNKNOWN) {
            EXPECT_EQ(node->m_parserLogMessage, nullptr);
            EXPECT_EQ(message->getReferenceCount(), 0u);
            EXPECT_EQ(node->m_line, 0u);
        } else {
            EXPECT_EQ(node->m_parserLogMessage, message);
            EXPECT_EQ(message->getReferenceCount(), 1u);
            EXPECT_EQ(node->m_line, 4u);
            EXPECT_EQ(node->m_column, 9u);
        }
        node->release();
        fresh->release();
        message->release();
    }
}

TEST(ASTNodeTest, ScalarsAndStringsAreCopiedAndReset)
{
    TypeNameASTNode type;
    type.m_isLongLong = 1;
    type.m_typeSpecifier = "int";
    type.m_tagId = 3;
    type.m_structSize = 16;
    TypeNameASTNode typeCopy(type);
    EXPECT_EQ(typeCopy.m_isLongLong, 1);
    EXPECT_EQ(typeCopy.m_structSize, 16u);
    EXPECT_STREQ(typeCopy.m_typeSpecifier.getData(), "int");
    typeCopy.m_typeSpecifier = "long";
    EXPECT_STREQ(type.m_typeSpecifier.getData(), "int");
    type.clear();
    EXPECT_EQ(type.m_tagId, 0u);
    EXPECT_EQ(type.m_structSize, 0u);
    EXPECT_TRUE(type.m_typeSpecifier.isEmpty());

    ConditionalExpressionASTNode conditional;
    conditional.m_resultType = 12;
    EXPECT_EQ(ConditionalExpressionASTNode(conditional).m_resultType, 12u);

    VariableDeclaratorASTNode declarator;
    declarator.m_bitWidthValue = 5;
    declarator.m_hasBitWidthValue = 1;
    VariableDeclaratorASTNode declaratorCopy;
    declaratorCopy = declarator;
    EXPECT_EQ(declaratorCopy.m_bitWidthValue, 5);
    EXPECT_EQ(declaratorCopy.m_hasBitWidthValue, 1);

    LiteralExpressionASTNode literal;
    literal.m_literalKind = 2;
    literal.m_stringLiteralType = 2;
    literal.m_numericLiteralLongCount = 1;
    literal.m_value = "abcd";
    LiteralExpressionASTNode literalCopy(literal);
    EXPECT_EQ(literalCopy.m_stringLiteralType, 2u);
    EXPECT_EQ(literalCopy.m_numericLiteralLongCount, 1u);
    literal.clear();
    EXPECT_EQ(literal.m_literalKind, 0u);
    EXPECT_EQ(literal.m_numericLiteralLongCount, 0u);
    EXPECT_TRUE(literal.m_value.isEmpty());
}

// Qualifier and dimension lists are values: a copy has its own.
TEST(ASTNodeTest, QualifierAndDimensionListsAreCopiedByValue)
{
    PointersASTNode pointers;
    pointers.m_constQualifiers.pushBack(1);
    pointers.m_constQualifiers.pushBack(0);
    pointers.m_volatileQualifiers.pushBack(0);
    pointers.m_volatileQualifiers.pushBack(0);
    pointers.m_raw = "* const *";
    PointersASTNode pointersCopy(pointers);
    pointersCopy.m_constQualifiers.front() = 0;
    pointersCopy.m_volatileQualifiers.pushBack(1);
    EXPECT_EQ(pointers.m_constQualifiers.front(), 1);
    EXPECT_EQ(pointers.m_constQualifiers.back(), 0);
    EXPECT_EQ(pointers.m_volatileQualifiers.getSize(), 2u);
    EXPECT_STREQ(pointersCopy.m_raw.getData(), "* const *");
    // Assignment replaces the lists rather than appending to them.
    pointersCopy = pointers;
    EXPECT_EQ(pointersCopy.m_constQualifiers.getSize(), 2u);
    EXPECT_EQ(pointersCopy.m_constQualifiers.front(), 1);
    EXPECT_EQ(pointersCopy.m_volatileQualifiers.getSize(), 2u);

    StaticArrayASTNode array;
    array.m_dimensions.pushBack(2);
    array.m_dimensions.pushBack(3);
    array.m_raw = "[2][3]";
    StaticArrayASTNode arrayCopy(array);
    arrayCopy.m_dimensions.pushBack(4);
    EXPECT_EQ(array.m_dimensions.getSize(), 2u);
    EXPECT_EQ(arrayCopy.m_dimensions.front(), 2u);
    array.clear();
    EXPECT_TRUE(array.m_dimensions.isEmpty());
    EXPECT_TRUE(array.m_raw.isEmpty());
}

IdentifierExpressionASTNode* identifier(const char* p_name)
{
    IdentifierExpressionASTNode* node = new IdentifierExpressionASTNode();
    node->m_name = p_name;
    return node;
}

MemberExpressionASTNode* member(ASTNode* p_object, ASTNode* p_property, bool_t p_computed, bool_t p_pointer)
{
    MemberExpressionASTNode* node = new MemberExpressionASTNode();
    node->m_object = p_object;
    node->m_property = p_property;
    node->m_computed = p_computed;
    node->m_pointerAccess = p_pointer;
    return node;
}

TEST(ASTNodeTest, RootIdentifierOfAccessChains)
{
    // s.a.b
    IdentifierExpressionASTNode* s = identifier("s");
    MemberExpressionASTNode* dotted = member(member(s, identifier("a"), 0, 0), identifier("b"), 0, 0);
    EXPECT_EQ(dotted->getRootIdentifier(), s);
    EXPECT_EQ(s->getReferenceCount(), 0u);
    dotted->release();

    // s.a[i]->c
    IdentifierExpressionASTNode* t = identifier("s");
    MemberExpressionASTNode* mixed =
        member(member(member(t, identifier("a"), 0, 0), identifier("i"), 1, 0), identifier("c"), 0, 1);
    EXPECT_EQ(mixed->getRootIdentifier(), t);
    mixed->release();

    // (*p).x and f().x
    UnaryExpressionASTNode* dereference = new UnaryExpressionASTNode();
    dereference->m_operator = "*";
    dereference->m_argument = identifier("p");
    MemberExpressionASTNode* throughPointer = member(dereference, identifier("x"), 0, 0);
    EXPECT_EQ(throughPointer->getRootIdentifier(), nullptr);
    throughPointer->release();
    CallExpressionASTNode* call = new CallExpressionASTNode();
    call->m_callee = identifier("f");
    MemberExpressionASTNode* ofCall = member(call, identifier("x"), 0, 0);
    EXPECT_EQ(ofCall->getRootIdentifier(), nullptr);
    ofCall->release();

    MemberExpressionASTNode empty;
    EXPECT_EQ(empty.getRootIdentifier(), nullptr);
}

// ------------------------------------------------------------ broken invariant

enum class Walk { Print, Copy, Release };

struct NullEntryCase {
    const char* m_className;
    Walk m_walk;
    // The operation's signature, as a pattern.
    const char* m_signature;
};

const NodeClass& classNamed(const char* p_name)
{
    for (const NodeClass& entry : nodeClasses()) {
        if (std::string(entry.m_className) == p_name) {
            return entry;
        }
    }
    return nodeClasses().front();
}

TEST(ASTNodeDeathTest, ANullListEntryEndsTheProcess)
{
    const NullEntryCase cases[] = {
        {"TranslationUnitASTNode", Walk::Print,
         "virtual void vek::TranslationUnitASTNode::printJson\\(vek::IJsonWriter ?\\*\\) const"},
        {"QueueReservedASTNode", Walk::Copy,
         "void vek::QueueReservedASTNode::copy_Backwards\\(const vek::QueueReservedASTNode ?&\\)"},
        {"TypeNameASTNode", Walk::Release, "void vek::TypeNameASTNode::release_This\\(\\)"},
        {"FunctionDeclaratorASTNode", Walk::Print,
         "virtual void vek::FunctionDeclaratorASTNode::printJson\\(vek::IJsonWriter ?\\*\\) const"},
        {"SwitchCaseASTNode", Walk::Copy,
         "void vek::SwitchCaseASTNode::copy_Backwards\\(const vek::SwitchCaseASTNode ?&\\)"},
        {"IfStatementASTNode", Walk::Release, "void vek::IfStatementASTNode::release_This\\(\\)"},
        {"BlockStatementASTNode", Walk::Print,
         "virtual void vek::BlockStatementASTNode::printJson\\(vek::IJsonWriter ?\\*\\) const"},
        {"CallExpressionASTNode", Walk::Release, "void vek::CallExpressionASTNode::release_This\\(\\)"},
        {"SequenceExpressionASTNode", Walk::Print,
         "virtual void vek::SequenceExpressionASTNode::printJson\\(vek::IJsonWriter ?\\*\\) const"},
        {"ArrayExpressionASTNode", Walk::Copy,
         "void vek::ArrayExpressionASTNode::copy_Backwards\\(const vek::ArrayExpressionASTNode ?&\\)"},
    };
    for (const NullEntryCase& c : cases) {
        SCOPED_TRACE(c.m_className);
        const NodeClass& entry = classNamed(c.m_className);
        ASSERT_STREQ(entry.m_className, c.m_className);
        EXPECT_EXIT(
            {
                dup2(2, 1);
                CoreSetup setup(false, false);
                Children children;
                ASTNode* node = entry.m_make();
                entry.m_fill(*node, children);
                entry.m_addNullEntry(*node);
                if (c.m_walk == Walk::Print) {
                    writeJson(*node);
                } else if (c.m_walk == Walk::Copy) {
                    entry.m_copy(*node);
                } else {
                    node->release();
                }
            },
            testing::ExitedWithCode(1), std::string("ERROR common ") + c.m_signature + " - assert\\(node != NULL\\)");
    }
}

}  // namespace test_ast_nodes
