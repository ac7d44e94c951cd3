#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "vek_language/runtime/vek_runtime_context.h"
#include "vek_language/runtime/vek_runtime_plan.h"
#include "vek_language/runtime/vek_test_runtime.h"

namespace test_runtime_context {

using namespace vek;
using namespace vek_test;

class RuntimeContextLifeTest : public RuntimeContextFixture {};

// Gives the object p_count children linked to it; answers the first.
RuntimeVariable* addChildren(RuntimeVariable& p_object, size_t p_count)
{
    if (!p_object.m_children.resize(p_count)) {
        return nullptr;
    }
    RuntimeVariable* children = p_object.m_children.getData();
    for (size_t index = 0; index < p_count; ++index) {
        children[index].m_parent = &p_object;
        children[index].m_indexInParent = index;
    }
    return children;
}

void registerObject(RuntimeContext& p_context, RuntimeVariable& p_object, uint64_t p_id)
{
    p_object.m_addressId = p_id;
    EXPECT_TRUE(p_context.registerObject(p_object, p_id));
    if (p_context.m_objects.m_lastObjectId < p_id) {
        p_context.m_objects.m_lastObjectId = p_id;
    }
}

// A fresh entry of the map, built in place.
template <typename K>
RuntimeVariable& newObject(HashMap<K, RuntimeVariable>& p_map, const K& p_key)
{
    p_map.insert(p_key, RuntimeVariable());
    return p_map.find(p_key)->m_second;
}

std::vector<uint64_t> liveIds(const RuntimeContext& p_context)
{
    std::vector<uint64_t> ids;
    for (const auto& entry : p_context.m_objects.m_liveObjects) {
        ids.push_back(entry.m_first);
    }
    return ids;
}

TEST_F(RuntimeContextLifeTest, AnEndingScopeEndsTheIdsOfItsObjectsAndAllTheirSubObjects)
{
    RuntimeContext& context = m_run.m_context;
    EXPECT_EQ(context.m_globalScope.m_objectRegistry, &context.m_objects);
    RuntimeVariable& global = newObject(context.m_globalScope.m_variables, String("g"));
    registerObject(context, global, 1);

    auto scope = std::make_unique<RuntimeScope>();
    scope->m_parent = &context.m_globalScope;
    scope->m_objectRegistry = &context.m_objects;
    // s: a struct { int a; struct { int b; } e[3]; } with ids on itself, on
    // a, on the array e and on the member b of e[1].
    RuntimeVariable& outer = newObject(scope->m_variables, String("s"));
    registerObject(context, outer, 2);
    RuntimeVariable* members = addChildren(outer, 2);
    ASSERT_NE(members, nullptr);
    registerObject(context, members[0], 3);
    RuntimeVariable* elements = addChildren(members[1], 3);
    ASSERT_NE(elements, nullptr);
    registerObject(context, members[1], 4);
    RuntimeVariable* inner = addChildren(elements[1], 1);
    ASSERT_NE(inner, nullptr);
    registerObject(context, inner[0], 5);
    // p: no id of its own, one on its member.
    RuntimeVariable& plain = newObject(scope->m_variables, String("p"));
    RuntimeVariable* plainMembers = addChildren(plain, 2);
    ASSERT_NE(plainMembers, nullptr);
    registerObject(context, plainMembers[1], 6);
    newObject(scope->m_variables, String("n"));
    // A name bound to the global: its storage lives on.
    RuntimeStorageBinding binding;
    binding.m_storage = &global;
    scope->m_bindings.insert(String("g"), binding);
    // A heap block outside every scope.
    RuntimeHeapBlock block;
    context.m_heapBlocks.insert(7, block);
    registerObject(context, context.m_heapBlocks.find(7)->m_second.m_object, 7);

    ASSERT_EQ(liveIds(context), (std::vector<uint64_t>{1, 2, 3, 4, 5, 6, 7}));
    scope.reset();
    EXPECT_EQ(liveIds(context), (std::vector<uint64_t>{1, 7}));
    EXPECT_EQ(context.m_objects.m_liveObjects.find(1)->m_second, &global);
    EXPECT_EQ(context.m_objects.m_lastObjectId, 7u);
}

TEST_F(RuntimeContextLifeTest, UnregisteringEndsATreesIdsButLeavesTheRecordsAsTheyAre)
{
    RuntimeContext& context = m_run.m_context;
    RuntimeVariable tree;
    RuntimeVariable* children = addChildren(tree, 3);
    ASSERT_NE(children, nullptr);
    // An id the table does not hold (already ended) is passed over.
    tree.m_addressId = 40;
    registerObject(context, children[2], 41);
    RuntimeVariable other;
    registerObject(context, other, 42);

    context.m_objects.unregisterVariable(tree);
    EXPECT_EQ(liveIds(context), (std::vector<uint64_t>{42}));
    EXPECT_EQ(tree.m_addressId, 40u);
    EXPECT_EQ(children[2].m_addressId, 41u);

    context.m_objects.unregisterVariable(other);
    EXPECT_TRUE(context.m_objects.m_liveObjects.isEmpty());
    // With the table empty nothing is left to end.
    context.m_objects.unregisterVariable(tree);
    EXPECT_TRUE(context.m_objects.m_liveObjects.isEmpty());
}

// Every table holds objects, most of them registered, plans and layouts
// that the context owns; the sanitizers catch a leak or a use after free.
TEST_F(RuntimeContextLifeTest, TheTeardownReleasesEveryTableOfARun)
{
    // The nodes that key the tables outlive the run, as the unit's tree does.
    VariableDeclaratorASTNode declarator;
    LiteralExpressionASTNode literalNode;
    FunctionDefinitionASTNode definition;
    auto run = std::make_unique<TestRuntimeContext>();
    RuntimeContext& context = run->m_context;
    uint64_t id = 0;
    RuntimeVariable& global = newObject(context.m_globalScope.m_variables, String("g"));
    registerObject(context, global, ++id);
    RuntimeVariable* globalElements = addChildren(global, 4);
    ASSERT_NE(globalElements, nullptr);
    RuntimeStorageBinding binding;
    binding.m_storage = &global;
    context.m_globalScope.m_bindings.insert(String("h"), binding);

    const VariableDeclaratorASTNode* staticKey = &declarator;
    registerObject(context, newObject(context.m_staticLocals, staticKey), ++id);
    const LiteralExpressionASTNode* literalKey = &literalNode;
    RuntimeVariable& literal = newObject(context.m_stringLiterals, literalKey);
    registerObject(context, literal, ++id);
    ASSERT_NE(addChildren(literal, 6), nullptr);
    registerObject(context, newObject(context.m_hostStrings, String("hostName")), ++id);
    RuntimeHeapBlock block;
    block.m_byteSize = 16;
    context.m_heapBlocks.insert(++id, block);
    registerObject(context, context.m_heapBlocks.find(id)->m_second.m_object, id);
    context.m_heapBytes = 16;

    const FunctionDefinitionASTNode* planKey = &definition;
    RuntimePlan* plan = new RuntimePlan();
    plan->m_instructions.pushBack(RuntimeInstruction());
    plan->m_labels.insert(String("again"), nullptr);
    context.m_plans.insert(planKey, plan);
    RuntimeAggregate* layout = new RuntimeAggregate();
    RuntimeField field;
    field.m_name = "member";
    layout->m_fields.pushBack(field);
    context.m_aggregateLayouts.insert(3, layout);
    context.m_functionSignatures.insert(String("f"), std::make_shared<const RuntimeFunctionSignature>());
    context.m_functionDefinitions.insert(String("main"), nullptr);

    ASSERT_EQ(context.m_objects.m_liveObjects.getSize(), 5u);
    run.reset();
}

// A character read ahead from standard input goes back to it when the run
// ends; one that came from the input callback does not.
int readByCallback(void*) { return 'c'; }

// Exit code 0 when standard input gives back just the pushed character.
int checkReadAheadPushBack()
{
    const int empty = open("/dev/null", O_RDONLY);
    if (empty < 0 || dup2(empty, 0) < 0) {
        return 3;
    }
    const int32_t lookaheads[] = {'b', -1, -2};
    for (int32_t lookahead : lookaheads) {
        TestRuntimeContext run;
        run.m_context.m_inputLookahead = lookahead;
    }
    {
        TestRuntimeContext run;
        run.m_context.m_inputCallback = &readByCallback;
        run.m_context.m_inputLookahead = 'a';
    }
    const int first = std::fgetc(stdin);
    const int second = std::fgetc(stdin);
    return first == 'b' && second == EOF ? 0 : 1;
}

// In a child whose standard input is empty, so a missing character cannot
// block the test.
TEST(RuntimeContextLifeDeathTest, ACharacterReadAheadGoesBackToStandardInputOnly)
{
    EXPECT_EXIT(std::_Exit(checkReadAheadPushBack()), testing::ExitedWithCode(0), "");
}

}  // namespace test_runtime_context
