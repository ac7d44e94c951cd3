// The ANSI C parser as an object: its private part with the seven scope
// stacks, clear, copy and clone, the accessor of its part.
#include <gtest/gtest.h>

#include "vek_common/language/vek_i_ansi_c_parser.h"
#include "vek_language/ansi_c/vek_ansi_c_parser.h"
#include "vek_language/ansi_c/vek_ansi_c_private_part.h"
#include "vek_language/ansi_c/vek_test_ansi_c_parser.h"
#include "vek_test_owned.h"

namespace test_ansi_c_parser_object {

using namespace vek;
using namespace vek_test;

namespace {

class AnsiCParserObjectTest : public AnsiCParserFixture {};

// Returns 0 and leaves both output strings alone. The clear test installs it just so that a
// resolver is set when clear runs.
bool_t noInclude(void*, const String&, const String&, String&, String&)
{
    return 0;
}

// The seven stacks hold p_depth scopes each.
void expectScopes(AnsiCParserPrivatePart* p_part, size_t p_depth)
{
    // The seven sizes are compared one by one, so a stack that missed a push or a pop is named in
    // the failure.
    EXPECT_EQ(p_part->m_identifierScopes.getSize(), p_depth);
    EXPECT_EQ(p_part->m_typedefNameScopes.getSize(), p_depth);
    EXPECT_EQ(p_part->m_tagScopes.getSize(), p_depth);
    EXPECT_EQ(p_part->m_declaredObjectScopes.getSize(), p_depth);
    EXPECT_EQ(p_part->m_enumeratorScopes.getSize(), p_depth);
    EXPECT_EQ(p_part->m_typedefScopes.getSize(), p_depth);
    EXPECT_EQ(p_part->m_linkageScopes.getSize(), p_depth);
}

// The state release and init leave.
void expectEmptyState(AnsiCParserPrivatePart* p_part)
{
    expectScopes(p_part, 0);
    EXPECT_EQ(p_part->m_lastTagId, 0u);
    EXPECT_TRUE(p_part->m_tagDefinitions.isEmpty());
    EXPECT_TRUE(p_part->m_tagDefinitionNodes.isEmpty());
    EXPECT_TRUE(p_part->m_linkageTable.isEmpty());
    EXPECT_TRUE(p_part->m_tentativeObjects.isEmpty());
    EXPECT_EQ(p_part->m_pendingFunctionDeclarator, nullptr);
    EXPECT_EQ(p_part->m_pendingParameterNames, nullptr);
    EXPECT_EQ(p_part->m_pendingParameterObjects, nullptr);
}

// A tag table entry and a counted definition node, as the tag handling
// leaves them.
void recordTag(AnsiCParserPrivatePart* p_part, TypeNameASTNode* p_node)
{
    p_part->m_lastTagId = 1;
    // The node list holds a counted reference, taken by hand here. A new node starts at count 0,
    // so this makes it 1, and emptying the tables must bring it back to 0 without deleting the
    // node under the test.
    p_node->addRef();
    p_part->m_tagDefinitionNodes.pushBack(p_node);
    p_part->m_tagDefinitions.insert(1, p_node);
}

}  // namespace

TEST_F(AnsiCParserObjectTest, AFreshParserHasNoScopesSpansOrResolver)
{
    AnsiCParse c("int a;");
    AnsiCParserPrivatePart* part = vek_getAnsiCParserPrivatePart(c.parser());
    ASSERT_NE(part, nullptr);
    // The part derives from the reserved type, so both accessors must lead to one and the same
    // object.
    EXPECT_EQ(static_cast<AnsiCParserReserved*>(part), c.parser()->getAnsiCParserReserved());
    EXPECT_STREQ(c.parser()->getClassName().getData(), "AnsiCParser");
    EXPECT_EQ(c.parser()->getSourceSpans()->getSize(), 0u);
    expectEmptyState(part);
    // With all seven stacks empty a pop does nothing and logs nothing. The warning is kept for
    // stacks whose depths disagree.
    part->popScope();
    EXPECT_EQ(m_setup.countInLog("Cannot pop further"), 0u);
}

TEST_F(AnsiCParserObjectTest, ScopesArePushedAndPoppedOnAllStacksTogether)
{
    AnsiCParse c("");
    AnsiCParserPrivatePart* part = vek_getAnsiCParserPrivatePart(c.parser());
    TypeNameASTNode* tag = new TypeNameASTNode();
    recordTag(part, tag);
    // The file scope of a new unit empties the translation-unit tables.
    part->pushScope();
    // The reset depends on the depth: a push from depth 0 starts a unit and drops the tag recorded
    // before it.
    EXPECT_EQ(part->m_lastTagId, 0u);
    EXPECT_TRUE(part->m_tagDefinitionNodes.isEmpty());
    part->pushScope();
    expectScopes(part, 2);
    recordTag(part, tag);
    part->pushScope();
    // This push went from depth 2 to 3, so the tag recorded in between survives: a nested scope
    // must not forget the tags of its unit.
    EXPECT_EQ(part->m_lastTagId, 1u);
    part->popScope();
    part->popScope();
    expectScopes(part, 1);
    part->popScope();
    // The depth is already 0 here, so this is the quiet surplus pop again, now after real use.
    part->popScope();
    expectScopes(part, 0);
    EXPECT_EQ(m_setup.countInLog("Cannot pop further"), 0u);
    // Stacks out of step: each empty one warns, the others still pop.
    part->m_identifierScopes.pushBack(new HashSet<String>());
    // One stack of the seven holds a set and pops it; the other six are empty, which gives the 6
    // warnings expected below. The test never deletes the set, since the stack has taken it over.
    part->popScope();
    EXPECT_EQ(m_setup.countInLog("Cannot pop further, the list is empty"), 6u);
    expectScopes(part, 0);
    // Empties the tables while the tag is still alive, because they may hold the reference of the
    // second recordTag. The test gives up its own hold only afterwards.
    part->releaseParseState();
    tag->release();
}

TEST_F(AnsiCParserObjectTest, TheBodyScopeTakesThePendingParameters)
{
    AnsiCParse c("");
    AnsiCParserPrivatePart* part = vek_getAnsiCParserPrivatePart(c.parser());
    part->pushScope();
    FunctionDeclaratorASTNode* declarator = new FunctionDeclaratorASTNode();
    // The repeated name is deliberate: three parameters leave two entries in the pending name set.
    for (const char* name : {"a", "b", "a"}) {
        ParameterDeclarationASTNode* parameter = new ParameterDeclarationASTNode();
        IdentifierExpressionASTNode* identifier = new IdentifierExpressionASTNode();
        identifier->m_name = name;
        parameter->m_name = identifier;
        declarator->m_parameters.pushBack(parameter);
    }
    part->declareFunctionParameters(declarator);
    // Marks the declarator whose body is expected next. Together with the tables built by the line
    // before, it is what the next pushScope consumes.
    part->setPendingFunctionDeclarator(Token(), declarator);
    ASSERT_NE(part->m_pendingParameterNames, nullptr);
    EXPECT_EQ(part->m_pendingParameterNames->getSize(), 2u);
    // The body scope takes over the pending tables, and all three pending pointers become null, so
    // a later scope cannot receive the same parameters again.
    part->pushScope();
    EXPECT_EQ(part->m_pendingParameterNames, nullptr);
    EXPECT_EQ(part->m_pendingParameterObjects, nullptr);
    EXPECT_EQ(part->m_pendingFunctionDeclarator, nullptr);
    EXPECT_TRUE(part->m_identifierScopes.back()->contains("a"));
    EXPECT_TRUE(part->m_identifierScopes.back()->contains("b"));
    // A second parameter name in the scope is a redeclaration.
    EXPECT_EQ(part->declareParameterName(Token(), declarator, "c"), 1);
    // The result is 1 for a new name and 0 for one the scope already has. The refusal also
    // attaches a log message, here with code 8, to the node passed in.
    EXPECT_EQ(part->declareParameterName(Token(), declarator, "c"), 0);
    ASSERT_NE(declarator->m_parserLogMessage, nullptr);
    EXPECT_EQ(declarator->m_parserLogMessage->m_code, 8);
    // Pending tables left behind are deleted by the release (ASan: no leak).
    part->declareFunctionParameters(declarator);
    part->releaseParseState();
    // The file scope and the body scope were never popped; the release has to remove them along
    // with the pending tables.
    expectEmptyState(part);
    declarator->release();
}

TEST_F(AnsiCParserObjectTest, ClearAndDestructionDeleteOpenScopes)
{
    AnsiCParse c("");
    AnsiCParserPrivatePart* part = vek_getAnsiCParserPrivatePart(c.parser());
    TypeNameASTNode* tag = new TypeNameASTNode();
    part->pushScope();
    part->pushScope();
    recordTag(part, tag);
    c.parser()->setIncludeResolver(&noInclude, this);
    c.parser()->clear();
    expectEmptyState(part);
    // Clear has given back the reference recordTag took. The count can still be read because the
    // test's own hold keeps the node alive.
    EXPECT_EQ(tag->getReferenceCount(), 0u);
    // A cleared part can be used again, and these scopes are left open on purpose for the
    // destructor.
    part->pushScope();
    part->pushScope();
    // The destructor of c pops both.
    tag->release();
}

TEST_F(AnsiCParserObjectTest, CopiesAndClonesKeepTheBaseStateButNotTheParseState)
{
    IncludeSources sources = {{"a.h", "int a;\n"}};
    AnsiCParse c("#include \"a.h\"\nint b;\n", &sources);
    // The run is needed first: it fills the source spans, so that their absence from the copies
    // proves something.
    ASSERT_TRUE(c.run());
    ASSERT_GT(c.parser()->getSourceSpans()->getSize(), 0u);
    AnsiCParserPrivatePart* part = vek_getAnsiCParserPrivatePart(c.parser());
    // Leaves a scope open in the source, which neither the clone nor the copy may take over.
    part->pushScope();

    Owned<IAnsiCParser> clone(dynamic_cast<IAnsiCParser*>(c.parser()->clone()));
    ASSERT_NE(clone.get(), nullptr);
    AnsiCParserPrivatePart* clonePart = vek_getAnsiCParserPrivatePart(clone.get());
    // A shared part would let one parser pop or delete the scopes of the other.
    ASSERT_NE(clonePart, part);
    expectEmptyState(clonePart);
    EXPECT_EQ(clone->getSourceSpans()->getSize(), 0u);
    EXPECT_EQ(clone->getSyntaxRules().getSize(), c.parser()->getSyntaxRules().getSize());
    EXPECT_EQ(clone->getOperators().getSize(), c.parser()->getOperators().getSize());

    // A copy over a parser with open scopes empties them.
    AnsiCParse target("");
    AnsiCParserPrivatePart* targetPart = vek_getAnsiCParserPrivatePart(target.parser());
    targetPart->pushScope();
    target.parser()->copyFromSameClass(c.parser());
    expectEmptyState(targetPart);
    EXPECT_EQ(target.parser()->getSourceSpans()->getSize(), 0u);
    part->popScope();
}

TEST_F(AnsiCParserObjectTest, OnlyAnAnsiCParserHasThePart)
{
    // A null parser is accepted and answered with null. A parser of another class gets null as
    // well, not a part cast to the wrong type.
    EXPECT_EQ(vek_getAnsiCParserReserved(nullptr), nullptr);
    Owned<IProgramTextParser> other(vek_createObject<IExecutableProgramTextParser>());
    ASSERT_NE(other.get(), nullptr);
    EXPECT_EQ(vek_getAnsiCParserReserved(other.get()), nullptr);
    EXPECT_EQ(vek_getAnsiCParserPrivatePart(other.get()), nullptr);
}

// The part a lookup gives is kept for the next one: a parser that goes and
// a new one (often at the same address) must never be answered with the
// old part, and every parser gets its own.
TEST_F(AnsiCParserObjectTest, EachParserGetsItsOwnPartAfterOthersWent)
{
    // Several rounds give the allocator repeated chances to place a new parser where an old one
    // was.
    for (int round = 0; round < 8; ++round) {
        Owned<IAnsiCParser> first(vek_createObject<IAnsiCParser>());
        Owned<IAnsiCParser> second(vek_createObject<IAnsiCParser>());
        ASSERT_NE(first.get(), nullptr);
        ASSERT_NE(second.get(), nullptr);
        // Asking for the first parser again after the second shows whether a remembered answer is
        // wrongly given for another parser.
        for (IAnsiCParser* parser : {first.get(), second.get(), first.get()}) {
            AnsiCParserReserved* reserved = vek_getAnsiCParserReserved(parser);
            ASSERT_NE(reserved, nullptr);
            // The part points back to its owner, which tells a right answer from a stale one even
            // when the addresses of the parsers repeat.
            EXPECT_EQ(static_cast<IAnsiCParser*>(reserved->m_object), parser);
            EXPECT_EQ(vek_getAnsiCParserReserved(parser), reserved);
        }
        first.reset(nullptr);
        // This parser may land at the address just freed. It has no such part, so a lookup that
        // trusted the address alone would return a dangling one.
        Owned<IProgramTextParser> other(vek_createObject<IExecutableProgramTextParser>());
        ASSERT_NE(other.get(), nullptr);
        EXPECT_EQ(vek_getAnsiCParserReserved(other.get()), nullptr);
        Owned<IAnsiCParser> third(vek_createObject<IAnsiCParser>());
        ASSERT_NE(third.get(), nullptr);
        EXPECT_EQ(static_cast<IAnsiCParser*>(vek_getAnsiCParserReserved(third.get())->m_object), third.get());
    }
}

}  // namespace test_ansi_c_parser_object
