// Names and lvalues of the C script runtime: visibility by declaration
// position, block-scope prototypes, the storage an expression designates
// with its const flags, addresses, member look-up and function designators,
// on a context built by hand.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "vek_language/ansi_c/vek_ansi_c_builtin_type_code.h"
#include "vek_language/runtime/vek_runtime_context.h"
#include "vek_language/runtime/vek_runtime_plan.h"
#include "vek_language/runtime/vek_test_runtime.h"
#include "vek_language/runtime/vek_test_runtime_script_unit.h"

namespace test_runtime_lvalues {

using namespace vek;
using namespace vek_test;

// An expression statement of probe, the object it designates (null when
// refused), its const flag and the diagnostic.
struct LvalueRow {
    // Index of the statement in the body of probe, counted from 0.
    size_t m_expression;
    RuntimeVariable* m_expected;
    // Compared only when an object is expected; the flag has no meaning after a refusal.
    bool m_isConst;
    const char* m_error;
};

// The tests take their file-scope objects and expressions from a ScriptUnit and ask the context of
// the fixture directly, without running a script. The diagnostic stays between calls, so
// resetError() goes before a check that expects a particular text.
class RuntimeLvaluesTest : public RuntimeContextFixture {
protected:
    RuntimeContext& context() { return m_run.m_context; }
    void resetError() { m_run.m_error = String(); }

    template <size_t N>
    void checkLvalues(const ScriptUnit& p_unit, RuntimeScope& p_scope, const LvalueRow (&p_rows)[N])
    {
        // Each row starts with an empty diagnostic and a cleared flag, so nothing carries over
        // from the row before. The failure text names the expression, as the rows share these
        // lines.
        for (const LvalueRow& row : p_rows) {
            resetError();
            bool_t isConst = 0;
            EXPECT_EQ(context().resolveLvalue(p_unit.expression(row.m_expression), p_scope, isConst), row.m_expected)
                << "expression " << row.m_expression;
            EXPECT_EQ(m_run.error(), row.m_error) << "expression " << row.m_expression;
            if (row.m_expected != nullptr) {
                EXPECT_EQ(isConst != 0, row.m_isConst) << "expression " << row.m_expression;
            }
        }
    }
};

// A block scope inside the file scope.
struct BlockScope {
    // Links the block to the file scope: names not found here are looked up through the parent,
    // and objects made here go into the registry of the context, where pointers can find them. The
    // scope points at m_lexical of this same struct, so a BlockScope must stay where it was built
    // and not be copied.
    explicit BlockScope(RuntimeContext& p_context)
    {
        m_scope.m_parent = &p_context.m_globalScope;
        m_scope.m_objectRegistry = &p_context.m_objects;
        m_scope.m_lexicalScope = &m_lexical;
    }

    RuntimeVariable& add(RuntimeContext& p_context, const char* p_name, uint64_t p_position)
    {
        // These checks do not stop the test, because a method that returns a reference cannot use
        // the ASSERT forms.
        EXPECT_TRUE(m_scope.m_variables.insert(String(p_name), RuntimeVariable()));
        // The entry is looked up again so that the stored object is created and returned, not the
        // temporary that was inserted.
        RuntimeVariable& object = m_scope.m_variables.find(String(p_name))->m_second;
        EXPECT_TRUE(p_context.createScriptObject(object, RuntimeType(), 0));
        // Position n means the name can be seen once m_visibleDeclarations has reached n.
        object.m_declarationPosition = p_position;
        return object;
    }

    // Records a block-scope function declaration; p_count plays the part that the position has in
    // add(). The nodes are only pointed at, so the unit they come from must outlive the block.
    void addPrototype(const TypeNameASTNode* p_specifiers, ASTNode* p_declarator, uint64_t p_count)
    {
        RuntimeScopedFunction entry;
        entry.m_specifiers = p_specifiers;
        entry.m_declarator = p_declarator;
        entry.m_declarationCount = p_count;
        m_lexical.m_functions.pushBack(entry);
    }

    // Declared before m_scope, which points at it, so it is destroyed after it.
    RuntimeLexicalScope m_lexical;
    RuntimeScope m_scope;
};

TEST_F(RuntimeLvaluesTest, NamesAreVisibleFromTheirDeclarationOn)
{
    // The prototype comes from a unit of its own: at file scope next to the
    // variable f it would conflict, in an inner block it hides it.
    ScriptUnit unit("int x; int e; int f;", context());
    ScriptUnit prototypes("void probe(void) { int f(int); }", context());
    RuntimeVariable& outerX = unit.variable("x");
    RuntimeVariable& outerE = unit.variable("e");
    RuntimeVariable& outerF = unit.variable("f");
    BlockScope block(context());
    RuntimeVariable& innerX = block.add(context(), "x", 2);
    // The positions run y 1, x 2, e 3 and f 4. They differ from the order of the calls here, so
    // the test depends on the numbers and not on insertion order.
    RuntimeVariable& innerY = block.add(context(), "y", 1);
    // A binding without storage: from position 3 on it hides the outer e although there is no
    // object to return.
    ASSERT_TRUE(block.m_scope.m_bindings.insert(String("e"), RuntimeStorageBinding{nullptr, 3}));
    ASSERT_EQ(prototypes.probePrototypes().size(), 1u);
    block.addPrototype(prototypes.probePrototypeSpecifiers(0), prototypes.probePrototypes()[0], 4);

    struct Row {
        uint64_t m_visible;
        const char* m_name;
        RuntimeVariable* m_expected;
    };
    // Each name is asked for just before and at its own position. With 1 declaration visible x is
    // still the outer one, with 2 it is the inner one. For e and f the outer variable gives way to
    // null, because the inner declaration hides it and designates no variable.
    const Row rows[] = {
        {0, "y", nullptr},  {1, "y", &innerY},     {1, "x", &outerX}, {2, "x", &innerX},
        {2, "e", &outerE},  {3, "e", nullptr},     {3, "f", &outerF}, {4, "f", nullptr},
        {4, "x", &innerX},  {4, "nothing", nullptr},
    };
    for (const Row& row : rows) {
        block.m_scope.m_visibleDeclarations = row.m_visible;
        EXPECT_EQ(vek_findVisibleVariable(String(row.m_name), block.m_scope), row.m_expected)
            << row.m_name << " at " << row.m_visible;
    }
    // An unavailable name is reported by the lvalue layer.
    ScriptUnit probe("void probe(void) { f; }", context());
    bool_t isConst = 0;
    // The block still has 4 visible declarations from the last row, so the prototype hides the
    // variable f and the look-up must fail instead of falling back to the file scope.
    EXPECT_EQ(context().resolveLvalue(probe.expression(0), block.m_scope, isConst), nullptr);
    EXPECT_EQ(m_run.error(), "Variable 'f' is unavailable in this C script");
}

TEST_F(RuntimeLvaluesTest, ScopedFunctionsTakeTheFirstDeclarationUnlessALaterOneHasAPrototype)
{
    ScriptUnit unit("void probe(void) { int f(); int f(int); int f(); int g(void); }", context());
    const std::vector<ASTNode*>& declarators = unit.probePrototypes();
    ASSERT_EQ(declarators.size(), 4u);
    // Makes sure the parser tells f() from f(int), since the expectations below rest on that
    // difference.
    ASSERT_FALSE(static_cast<FunctionDeclaratorASTNode*>(declarators[0])->m_hasPrototype);
    ASSERT_TRUE(static_cast<FunctionDeclaratorASTNode*>(declarators[1])->m_hasPrototype);
    RuntimeLexicalScope scope;
    for (size_t i = 0; i < declarators.size(); ++i) {
        // Positions count from 1, so f() is 1, f(int) is 2, the second f() is 3 and g is 4.
        scope.m_functions.pushBack(RuntimeScopedFunction{unit.probePrototypeSpecifiers(i), declarators[i], i + 1});
    }
    auto declaratorOf = [](const RuntimeScopedFunction* p_entry) -> const ASTNode* {
        return p_entry != nullptr ? p_entry->m_declarator : nullptr;
    };
    // A missing scope is allowed and finds nothing, whatever the position.
    EXPECT_EQ(vek_findScopedFunction(String("f"), nullptr, 9), nullptr);
    EXPECT_EQ(vek_findScopedFunction(String("f"), &scope, 0), nullptr);
    // With one declaration visible only f() is there, so it is taken although it has no prototype.
    EXPECT_EQ(declaratorOf(vek_findScopedFunction(String("f"), &scope, 1)), declarators[0]);
    EXPECT_EQ(declaratorOf(vek_findScopedFunction(String("f"), &scope, 2)), declarators[1]);
    // The f() at position 3 is visible here too, but it does not displace the earlier declaration
    // that has a prototype.
    EXPECT_EQ(declaratorOf(vek_findScopedFunction(String("f"), &scope, 4)), declarators[1]);
    // g is declared at position 4, so a limit of 3 does not reach it yet.
    EXPECT_EQ(vek_findScopedFunction(String("g"), &scope, 3), nullptr);
    EXPECT_EQ(declaratorOf(vek_findScopedFunction(String("g"), &scope, 4)), declarators[3]);
    EXPECT_EQ(vek_findScopedFunction(String("h"), &scope, 4), nullptr);
}

TEST_F(RuntimeLvaluesTest, LvaluesDesignateMembersAndCarryConstFlags)
{
    ScriptUnit unit("struct In { int z; }; struct S { int a; int b : 3; struct In in; };"
                    "struct S s; const struct S cs; const int ci; int n;"
                    "void probe(void) { s.a; s.in.z; cs.in.z; ci; n; \"hi\"; missing; n.a; s.nope; s.a.z; n + 1; }",
                    context(), false);
    RuntimeScope& scope = context().m_globalScope;
    RuntimeVariable& s = unit.variable("s");
    // Child 2 of S is the member in, and its child 0 is z; the bit-field b takes up index 1.
    RuntimeVariable* inner = &s.m_children.getData()[2].m_children.getData()[0];
    RuntimeVariable* csInner = &unit.variable("cs").m_children.getData()[2].m_children.getData()[0];
    // Constness gathers along the path: z is not const itself, but cs.in.z is, because cs is.
    // Expression 5, the string literal, is left out since its object is not known beforehand; it
    // is checked on its own below.
    const LvalueRow rows[] = {
        {0, &s.m_children.getData()[0], false, ""},
        {1, inner, false, ""},
        {2, csInner, true, ""},
        {3, &unit.variable("ci"), true, ""},
        {4, &unit.variable("n"), false, ""},
        {6, nullptr, false, "Variable 'missing' is unavailable in this C script"},
        {7, nullptr, false, "Member access requires a struct or union"},
        {8, nullptr, false, "Unknown struct or union member 'nope'"},
        {9, nullptr, false, "Member access requires a struct or union"},
        {10, nullptr, false, "Operand must designate an addressable object"},
    };
    checkLvalues(unit, scope, rows);
    // A string literal designates its array object.
    resetError();
    bool_t isConst = 0;
    RuntimeVariable* text = context().resolveLvalue(unit.expression(5), scope, isConst);
    ASSERT_NE(text, nullptr) << m_run.error();
    EXPECT_TRUE(text->m_isArray);
    // Two letters and the terminator.
    EXPECT_EQ(text->m_children.getSize(), 3u);

    resetError();
    // A null operand is refused with a diagnostic and must not be dereferenced.
    EXPECT_EQ(context().resolveLvalue(nullptr, scope, isConst), nullptr);
    EXPECT_EQ(m_run.error(), "Missing assignment or read operand");

    // Writes: refused through any const on the way.
    for (size_t expression : {2u, 3u}) {
        // Expression 2 is const through the enclosing object and 3 by its own type; both must be
        // refused in the same way.
        resetError();
        EXPECT_EQ(context().resolveWritableLvalue(unit.expression(expression), scope), nullptr);
        EXPECT_EQ(m_run.error(), "Cannot write to const storage") << "expression " << expression;
    }
    resetError();
    // The same member reached through the non-const s can be written, so the refusal above comes
    // from cs and not from the member.
    EXPECT_EQ(context().resolveWritableLvalue(unit.expression(1), scope), inner);
    EXPECT_EQ(m_run.error(), "");
}

TEST_F(RuntimeLvaluesTest, IndirectionsSubscriptsAndArrowsGoThroughThePointerChecks)
{
    ScriptUnit unit("struct S { int a; }; struct S s; int n; int arr[3]; struct S *ps; int *pn; const int *pc;"
                    "void probe(void) { ps->a; *pn; arr[1]; 1[arr]; *pc; n->a; arr[3]; *n; n[0]; pn->a; }",
                    context(), false);
    RuntimeScope& scope = context().m_globalScope;
    RuntimeVariable& s = unit.variable("s");
    RuntimeVariable& n = unit.variable("n");
    RuntimeVariable& arr = unit.variable("arr");
    // The int n gets a value and the pointers get targets before anything is resolved, so the
    // refusals below are about types and bounds, not about uninitialised storage.
    ASSERT_TRUE(context().storeScalar(n.m_cell, RuntimeValue(2), nullptr));
    ASSERT_TRUE(context().storeScalar(unit.variable("ps").m_cell, RuntimeValue(context().makeObjectPointer(s)),
                                      nullptr));
    ASSERT_TRUE(context().storeScalar(unit.variable("pn").m_cell, RuntimeValue(context().makeObjectPointer(n)),
                                      nullptr));
    ASSERT_TRUE(context().storeScalar(unit.variable("pc").m_cell, RuntimeValue(context().makeObjectPointer(n)),
                                      nullptr));
    // 1[arr] designates the same element as arr[1]. *pc is const although n is not, since the flag
    // follows the declared type of the pointer. arr[3] is one past the last element and names no
    // object. n->a fails because n is no pointer, pn->a because its target is no struct.
    const LvalueRow rows[] = {
        {0, &s.m_children.getData()[0], false, ""},
        {1, &n, false, ""},
        {2, &arr.m_children.getData()[1], false, ""},
        {3, &arr.m_children.getData()[1], false, ""},
        {4, &n, true, ""},
        {5, nullptr, false, "Operator '->' requires a pointer to a struct or union"},
        {6, nullptr, false, "Pointer or array subscript out of bounds"},
        {7, nullptr, false, "Indirection requires a pointer"},
        {8, nullptr, false, "Array subscript requires a pointer"},
        {9, nullptr, false, "Member access requires a struct or union"},
    };
    checkLvalues(unit, scope, rows);
    // The address of an indirection is the pointer itself, unchecked.
    ASSERT_TRUE(context().storeScalar(unit.variable("pn").m_cell, RuntimeValue(0), nullptr));
    RuntimePointer pointer;
    // Starts at 5 so that the 0 expected below shows that the call has written the result.
    pointer.m_objectId = 5;
    EXPECT_TRUE(context().evaluateAddress(unit.expression(1), scope, pointer)) << m_run.error();
    EXPECT_EQ(pointer.m_objectId, 0u);
}

TEST_F(RuntimeLvaluesTest, AddressesOfObjectsLiteralsAndRefusedOperands)
{
    ScriptUnit unit("struct S { int a; int b : 3; }; struct S s; const struct S cs; int n;"
                    "void probe(void) { s.a; cs.a; \"hi\"; s.b; n + 1; 5; -n; n; }",
                    context());
    RuntimeScope& scope = context().m_globalScope;
    RuntimePointer pointer;
    ASSERT_TRUE(context().evaluateAddress(unit.expression(0), scope, pointer)) << m_run.error();
    // The pointer is resolved back to an object and compared with the member itself, which shows
    // that it designates s.a and not s as a whole.
    EXPECT_EQ(context().resolvePointer(pointer, 1), &unit.variable("s").m_children.getData()[0]);
    EXPECT_FALSE(pointer.m_isConst);
    ASSERT_TRUE(context().evaluateAddress(unit.expression(1), scope, pointer));
    // The const of cs is carried into the pointer, so it is not lost once the address has been
    // taken.
    EXPECT_TRUE(pointer.m_isConst);
    ASSERT_TRUE(context().evaluateAddress(unit.expression(7), scope, pointer));
    EXPECT_EQ(context().resolvePointer(pointer, 1), &unit.variable("n"));

    // The same literal node gives the same object each time.
    RuntimePointer literal;
    ASSERT_TRUE(context().evaluateAddress(unit.expression(2), scope, literal)) << m_run.error();
    RuntimePointer again;
    // Evaluating the node a second time must not make a second object, or two evaluations of one
    // literal would give pointers that differ.
    ASSERT_TRUE(context().evaluateAddress(unit.expression(2), scope, again));
    EXPECT_EQ(literal.m_objectId, again.m_objectId);
    RuntimeVariable* text = context().resolvePointer(literal, 1);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->m_isArray);

    // s.b designates an object but has no address of its own, so it gets its own message. The sum,
    // the constant and the negation are plain values and are refused because they designate no
    // object.
    const std::pair<size_t, const char*> refused[] = {
        {3, "Runtime cannot take the address of a bit-field"},
        {4, "Operand must designate an addressable object"},
        {5, "Operand must designate an addressable object"},
        {6, "Operand must designate an addressable object"},
    };
    for (const auto& row : refused) {
        resetError();
        EXPECT_FALSE(context().evaluateAddress(unit.expression(row.first), scope, pointer));
        EXPECT_EQ(m_run.error(), row.second) << "expression " << row.first;
    }
    resetError();
    EXPECT_FALSE(context().evaluateAddress(nullptr, scope, pointer));
    EXPECT_EQ(m_run.error(), "Missing operand for address expression");
}

TEST_F(RuntimeLvaluesTest, MemberIndicesFollowDeclarationOrder)
{
    ScriptUnit unit("struct S { int a; double b, c; struct { int a; } in; }; struct S s;", context());
    const uint64_t id = unit.variable("s").m_cell.m_aggregateId;
    // Names that share a declaration count one by one, so b is 1 and c is 2, which puts in at 3.
    // The a inside the nested struct does not interfere with the outer a at 0.
    const std::pair<const char*, uint64_t> members[] = {{"a", 0}, {"b", 1}, {"c", 2}, {"in", 3}};
    for (const auto& member : members) {
        // Starts at 99, so an index that was never written cannot pass for the 0 expected for a.
        uint64_t index = 99;
        EXPECT_TRUE(context().findMemberIndex(id, String(member.first), index)) << member.first;
        EXPECT_EQ(index, member.second) << member.first;
    }
    uint64_t index = 0;
    // Member names are case-sensitive: S has an a but no A.
    EXPECT_FALSE(context().findMemberIndex(id, String("A"), index));
    EXPECT_EQ(m_run.error(), "Unknown struct or union member 'A'");
    resetError();
    // No definition is registered under this id, which is reported as an incomplete type rather
    // than an unknown member.
    EXPECT_FALSE(context().findMemberIndex(id + 1000, String("a"), index));
    EXPECT_EQ(m_run.error(), "Aggregate object requires a complete struct or union definition");
}

TEST_F(RuntimeLvaluesTest, FunctionDesignatorsBuildTheirSignatureOnce)
{
    ScriptUnit unit("int twice(int v) { return v + v; } int later(int); "
                    "void probe(void) { int later(); int hidden(char); }",
                    context());
    RuntimeScope& scope = context().m_globalScope;
    RuntimeValue value;
    // A designator is neither a pointer nor a number: it carries the function name and its
    // signature, with the value kind left at none. The two signature fields hold the same record.
    ASSERT_TRUE(context().resolveFunctionDesignator(String("twice"), scope, value)) << m_run.error();
    ASSERT_NE(value.m_functionName, nullptr);
    EXPECT_TRUE(*value.m_functionName == "twice");
    ASSERT_NE(value.m_declaredSignature, nullptr);
    EXPECT_EQ(value.m_declaredSignature, value.m_functionSignature);
    EXPECT_FALSE(value.m_isPointer);
    EXPECT_EQ(value.m_kind, RUNTIME_C_VALUE_NONE);
    EXPECT_TRUE(value.m_declaredSignature->m_hasPrototype);
    ASSERT_EQ(value.m_declaredSignature->m_parameterTypes.getSize(), 1u);
    // Built once: the cache gives the same record back.
    auto cached = context().m_functionSignatures.find(String("twice"));
    // The first look-up has left the signature in the context, and the second must return that
    // very record, so the pointers are compared and not the contents.
    ASSERT_TRUE(cached != context().m_functionSignatures.end());
    RuntimeValue again;
    ASSERT_TRUE(context().resolveFunctionDesignator(String("twice"), scope, again));
    EXPECT_EQ(again.m_declaredSignature, value.m_declaredSignature);

    // later has no body, so its signature comes from the file-scope declaration, with one int
    // parameter.
    ASSERT_TRUE(context().resolveFunctionDesignator(String("later"), scope, value));
    EXPECT_EQ(value.m_declaredSignature->m_parameterTypes.front().m_builtinType, VEK_ANSI_C_BUILTIN_TYPE_INT);
    EXPECT_TRUE(value.m_declaredSignature->m_hasPrototype);
    // Keeps the cached record for the comparison below, which shows that the block-scope look-up
    // has not replaced it.
    const std::shared_ptr<const RuntimeFunctionSignature> fileLater =
        context().m_functionSignatures.find(String("later"))->m_second;

    // A block-scope prototype wins where it is in effect and is not cached.
    BlockScope block(context());
    // The block sees later() at position 1 and hidden(char) at position 2; both are in effect once
    // the count is 2.
    block.addPrototype(unit.probePrototypeSpecifiers(0), unit.probePrototypes()[0], 1);
    block.addPrototype(unit.probePrototypeSpecifiers(1), unit.probePrototypes()[1], 2);
    block.m_scope.m_visibleDeclarations = 2;
    ASSERT_TRUE(context().resolveFunctionDesignator(String("later"), block.m_scope, value));
    // The inner later() has no prototype and no parameters, which tells it apart from the
    // file-scope later(int).
    EXPECT_FALSE(value.m_declaredSignature->m_hasPrototype);
    EXPECT_TRUE(value.m_declaredSignature->m_parameterTypes.isEmpty());
    ASSERT_TRUE(context().resolveFunctionDesignator(String("hidden"), block.m_scope, value));
    EXPECT_TRUE(*value.m_functionName == "hidden");
    // Were the block signature cached under its name, later(int) would be lost for code outside
    // the block, and hidden would be found where it is not declared.
    EXPECT_EQ(context().m_functionSignatures.find(String("later"))->m_second, fileLater);
    EXPECT_TRUE(context().m_functionSignatures.find(String("hidden")) == context().m_functionSignatures.end());
    // At 1 hidden is not declared yet and the file scope does not know it, so the call fails
    // quietly like the one for an unknown name.
    block.m_scope.m_visibleDeclarations = 1;
    EXPECT_FALSE(context().resolveFunctionDesignator(String("hidden"), block.m_scope, value));
    EXPECT_EQ(m_run.error(), "");

    // No definition and no declaration: false without a diagnostic.
    EXPECT_FALSE(context().resolveFunctionDesignator(String("unknown"), scope, value));
    EXPECT_EQ(m_run.error(), "");

    // A declaration whose signature cannot be built.
    ASSERT_TRUE(context().m_functionDeclarations.insert(String("broken"), RuntimeFunctionDeclaration{}));
    EXPECT_FALSE(context().resolveFunctionDesignator(String("broken"), scope, value));
    EXPECT_EQ(m_run.error(), "Unsupported signature of 'broken'");
}

}  // namespace test_runtime_lvalues
