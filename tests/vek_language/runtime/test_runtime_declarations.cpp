// Declarations: the file scope's passes (globals zero-filled, redeclared
// globals, extern and typedef, function declarators and signatures), block
// declarations (automatic, static once per run, extern bindings) and the
// performance of a block's declarations up to a count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/language/vek_i_runtime_ast_executor.h"
#include "vek_language/ansi_c/vek_ansi_c_node_views.h"
#include "vek_language/runtime/vek_runtime_plan.h"
#include "vek_language/runtime/vek_test_runtime.h"
#include "vek_language/syntax/vek_syntax_tree.h"
#include "vek_test_owned.h"

namespace vek_test {

namespace runtime_declarations_test {

using vek::RuntimeContext;
using vek::RuntimeScope;
using vek::RuntimeVariable;
using vek::String;

const char kNoName[] = "Missing variable name";
const char kFunctionInit[] = "Function declaration cannot have an initializer";

// p_index must be below the child count, since the element is taken straight from the array. Array
// elements and struct or union members are reached alike, so child(grid, 1) is the second row of
// char grid[2][3].
RuntimeVariable& child(RuntimeVariable& p_object, size_t p_index) { return p_object.m_children.getData()[p_index]; }

// Looks in p_scope's own variables and does not climb to the parent, so a null result proves the
// name was not declared in that very scope. The pointer leads to the stored object itself, which
// lets tests compare identities and write values through it.
RuntimeVariable* findVariable(RuntimeScope& p_scope, const char* p_name)
{
    auto found = p_scope.m_variables.find(String(p_name));
    return found != p_scope.m_variables.end() ? &found->m_second : nullptr;
}

// Bindings tie a name to storage held elsewhere, as for static and extern locals. Null here means
// the name is not bound at all, while a binding that is found may still hold a null m_storage, as
// for an extern name without a global.
const vek::RuntimeStorageBinding* findBinding(RuntimeScope& p_scope, const char* p_name)
{
    auto found = p_scope.m_bindings.find(String(p_name));
    return found != p_scope.m_bindings.end() ? &found->m_second : nullptr;
}

// Every record of the tree holds a zero value and is initialised.
bool zeroAndInitialised(RuntimeVariable& p_object)
{
    const vek::RuntimeScalarCell& cell = p_object.m_cell;
    // A cell keeps several views of its value, so all of them must be zero: a store that updated
    // the integer but not the floating or pointer view would otherwise go unnoticed.
    if (!cell.m_isInitialised || cell.m_integerBits != 0 || cell.m_intValue != 0 || cell.m_floatingValue != 0.0L ||
        cell.m_pointer.m_objectId != 0) {
        return false;
    }
    // The recursion ends at records without children. Members are checked as strictly as their
    // parent, so a zeroed union fails here: its second member stays uninitialised.
    for (size_t i = 0; i < p_object.m_children.getSize(); ++i) {
        if (!zeroAndInitialised(child(p_object, i))) {
            return false;
        }
    }
    return true;
}

// A parsed unit whose tag and function definitions the context knows, as
// the run entry enters them before the file-scope passes. A text the parser
// refuses (p_clean false) still gives its tree, to show that the runtime
// refuses it on its own.
class ParsedUnit {
public:
    ParsedUnit(const std::string& p_text, RuntimeContext& p_context, bool p_clean = true)
        : m_parse(p_text), m_context(p_context)
    {
        // The parse has to run before unit() is read. The expectation on the diagnostics is not
        // fatal, so a wrong p_clean is reported and the setup still goes on with whatever tree
        // there is.
        m_parse.run();
        EXPECT_EQ(m_parse.diagnostics().empty(), p_clean) << p_text;
        // Without a tree nothing is registered, and pass() then answers false, so tests fail on
        // their first assertion and do not touch a null unit.
        if (unit() == nullptr) {
            return;
        }
        // Definitions are keyed by tag id, not by tag name, and point into the tree. This object
        // owns the parse, so it has to outlive the use of the context.
        for (vek::TypeNameASTNode* definition : unit()->m_typeNames) {
            p_context.m_aggregateDefinitions.insert(definition->m_tagId, definition);
        }
        // Function definitions are entered before any declaration is performed, whatever their
        // place in the text. That is how a block in main can tell that a function defined further
        // down is already known and needs no signature.
        for (vek::ASTNode* node : unit()->m_body) {
            if (node->getKind() != vek::VEK_AST_NODE_KIND_FUNCTION_DEFINITION) {
                continue;
            }
            auto* definition = static_cast<vek::FunctionDefinitionASTNode*>(node);
            auto* declarator = static_cast<vek::FunctionDeclaratorASTNode*>(definition->m_declarator);
            const String* name = vek::vek_ansiCDeclaredName(declarator->m_name);
            if (name != nullptr) {
                p_context.m_functionDefinitions.insert(*name, definition);
            }
        }
    }

    vek::TranslationUnitASTNode* unit() const { return m_parse.unit(); }
    bool pass(uint32_t p_pass) { return unit() != nullptr && m_context.declareFileScope(unit(), p_pass); }
    // Pass 1 runs after pass 0 and is skipped when pass 0 fails, so the diagnostic left behind
    // belongs to the first failing pass.
    bool bothPasses() { return pass(0) && pass(1); }

    // The body's declarations of the first function definition, as the
    // planner lists them for the function's outermost block.
    vek::RuntimeLexicalScope functionScope() const
    {
        // The list is rebuilt by hand, so block declarations can be tested without running the
        // planner. It holds the outermost block's own declarations and does not enter nested
        // blocks.
        vek::RuntimeLexicalScope scope;
        for (vek::ASTNode* node : unit()->m_body) {
            if (node->getKind() != vek::VEK_AST_NODE_KIND_FUNCTION_DEFINITION) {
                continue;
            }
            auto* block = static_cast<vek::BlockStatementASTNode*>(
                static_cast<vek::FunctionDefinitionASTNode*>(node)->m_body);
            for (vek::ASTNode* item : block->m_body) {
                const vek::VariableAndOrFunctionDeclarationASTNode* declaration = vek::vek_asAnsiCDeclaration(item);
                if (declaration == nullptr) {
                    continue;
                }
                // A typedef makes no object, so it must not take a slot: the indexes given to
                // local() and the counts given to performDeclarations would shift by one.
                const vek::TypeNameASTNode* specifiers = vek::vek_asAnsiCTypeName(declaration->m_typeName);
                if (specifiers != nullptr && specifiers->m_isTypedef) {
                    continue;
                }
                // One entry for each declarator, not for each declaration. In "int a, b; int
                // f(int);" the list is a, b, f, and a and b share the same specifiers node.
                for (vek::ASTNode* declarator : declaration->m_declarators) {
                    scope.m_declarations.pushBack(vek::RuntimeLocalDeclaration{specifiers, declarator});
                }
            }
            // Stops after the first function definition, so a test with several functions has to
            // put the one it examines first.
            break;
        }
        return scope;
    }

    // The p_index-th declarator of the first function's body.
    const vek::VariableDeclaratorASTNode* local(size_t p_index) const
    {
        // The result points to a tree node, not into the list, so it stays valid when the next
        // call rebuilds m_locals. p_index must be below the number of listed declarators.
        m_locals = functionScope();
        return vek::vek_asAnsiCVariableDeclarator(m_locals.m_declarations.m_data[p_index].m_declarator);
    }
    const vek::TypeNameASTNode* localSpecifiers(size_t p_index) const
    {
        m_locals = functionScope();
        return m_locals.m_declarations.m_data[p_index].m_specifiers;
    }

private:
    AnsiCParse m_parse;
    RuntimeContext& m_context;
    mutable vek::RuntimeLexicalScope m_locals;
};

class RuntimeDeclarationsTest : public RuntimeContextFixture {
protected:
    RuntimeContext& context() { return m_run.m_context; }
    RuntimeScope& globals() { return m_run.m_context.m_globalScope; }

    // A block scope below the file scope.
    void openBlock(RuntimeScope& p_block, const vek::RuntimeLexicalScope* p_lexical = nullptr)
    {
        // The parent link is what an extern declaration needs to find its global. Tests that nest
        // blocks call this first and then replace m_parent with the enclosing block.
        p_block.m_parent = &globals();
        // The list is needed by performDeclarations, which walks it by count. Tests that call
        // declareLocal directly hand over the declarator themselves and leave it null. The scope
        // keeps a pointer, so the list must outlive it.
        p_block.m_lexicalScope = p_lexical;
        p_block.m_objectRegistry = &m_run.m_context.m_objects;
    }
};

// Pass 0 alone must leave each kind of object readable as zero: scalars, an array, a nested array,
// a struct, a union and a pointer.
TEST_F(RuntimeDeclarationsTest, PassZeroCreatesZeroFilledGlobals)
{
    ParsedUnit unit("struct S { int x; char c[2]; double d; };\n"
                    "union U { int i; float f; };\n"
                    "int a; double d; long arr[3]; struct S s; union U u; int *p; char grid[2][3];\n",
                    context());
    ASSERT_TRUE(unit.pass(0)) << m_run.error();
    EXPECT_EQ(m_run.error(), "");
    // The node used for positioning diagnostics is put back after the pass; a stale one would give
    // a later, unrelated error a wrong position.
    EXPECT_EQ(context().m_currentNode, nullptr);
    // Seven objects from the third line of the text. The tags S and U are types and add no
    // variable.
    EXPECT_EQ(globals().m_variables.getSize(), 7u);
    // The union u is left out because zeroAndInitialised demands that all children are
    // initialised, and a union has one active member; it is checked separately below.
    for (const char* name : {"a", "d", "arr", "s", "p", "grid"}) {
        RuntimeVariable* object = findVariable(globals(), name);
        ASSERT_NE(object, nullptr) << name;
        // Position 0 marks a file-scope object. Block declarations count from 1.
        EXPECT_EQ(object->m_declarationPosition, 0u) << name;
        EXPECT_TRUE(zeroAndInitialised(*object)) << name;
    }
    EXPECT_EQ(findVariable(globals(), "arr")->m_children.getSize(), 3u);
    EXPECT_EQ(findVariable(globals(), "s")->m_children.getSize(), 3u);
    // An array of arrays nests its records: grid has two children, and each of these rows has
    // three.
    EXPECT_EQ(child(*findVariable(globals(), "grid"), 1).m_children.getSize(), 3u);
    EXPECT_TRUE(findVariable(globals(), "p")->m_cell.m_isPointer);
    // A union's first member alone holds the zero value.
    RuntimeVariable* u = findVariable(globals(), "u");
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->m_activeMember, 0);
    EXPECT_TRUE(child(*u, 0).m_cell.m_isInitialised);
    EXPECT_FALSE(child(*u, 1).m_cell.m_isInitialised);
}

TEST_F(RuntimeDeclarationsTest, RedeclarationExternAndTypedefAtFileScope)
{
    ParsedUnit unit("int a[2]; extern int a[2]; int a[2];\n"
                    "extern int missing;\n"
                    "extern int defined = 4;\n"
                    "typedef int Count; Count c;\n",
                    context());
    ASSERT_TRUE(unit.pass(0)) << m_run.error();
    // The three are a, defined and c. The plain extern for missing creates nothing, an extern with
    // an initializer counts as a definition, and the typedef name Count is no object.
    EXPECT_EQ(globals().m_variables.getSize(), 3u);
    RuntimeVariable* a = findVariable(globals(), "a");
    ASSERT_NE(a, nullptr);
    // A second declaration keeps the first object and its value.
    child(*a, 1).m_cell.m_integerBits = 9;
    // Running the pass again declares all names a second time. The 9 stored in a[1] tells whether
    // the object was kept, since a renewed zero fill would wipe it.
    ASSERT_TRUE(unit.pass(0)) << m_run.error();
    EXPECT_EQ(findVariable(globals(), "a"), a);
    EXPECT_EQ(child(*a, 1).m_cell.m_integerBits, 9u);
    EXPECT_EQ(findVariable(globals(), "missing"), nullptr);
    EXPECT_NE(findVariable(globals(), "defined"), nullptr);
    EXPECT_NE(findVariable(globals(), "c"), nullptr);
    EXPECT_EQ(findVariable(globals(), "Count"), nullptr);
}

TEST_F(RuntimeDeclarationsTest, FunctionDeclaratorsAndSignatures)
{
    // f is first declared without a parameter list and g with one, so the choice of the kept
    // declarator is tested in both orders. Handler declares h and defined through a typedef, where
    // the declarator itself has no parameter list.
    ParsedUnit unit("int f(); int f(int x);\n"
                    "int g(int y); int g();\n"
                    "typedef int Handler(int, char); Handler h; Handler defined;\n"
                    "int (*table)(void);\n"
                    "int defined(int a, char b) { return a; }\n",
                    context());
    // Both passes are run here, as the test checks the recorded functions as well as the objects.
    ASSERT_TRUE(unit.bothPasses()) << m_run.error();
    auto& declarations = context().m_functionDeclarations;
    ASSERT_TRUE(declarations.contains(String("f")));
    ASSERT_TRUE(declarations.contains(String("g")));
    // The first declarator with a parameter list is kept.
    EXPECT_TRUE(declarations.find(String("f"))->m_second.m_declarator->m_hasPrototype);
    EXPECT_TRUE(declarations.find(String("g"))->m_second.m_declarator->m_hasPrototype);
    // The specifiers are stored beside the declarator because the return type cannot be read from
    // the declarator alone.
    EXPECT_NE(declarations.find(String("f"))->m_second.m_specifiers, nullptr);
    // h is declared through a typedef name, so it has no function declarator to record and goes
    // into the signature table instead.
    EXPECT_FALSE(declarations.contains(String("h")));

    // A function declared through a typedef: a signature unless defined.
    auto& signatures = context().m_functionSignatures;
    ASSERT_TRUE(signatures.contains(String("h")));
    const auto& signature = signatures.find(String("h"))->m_second;
    // The stored signature is itself a pointer, so finding the key is not enough; it must also be
    // set before its fields are read.
    ASSERT_NE(signature, nullptr);
    EXPECT_TRUE(signature->m_hasPrototype);
    EXPECT_EQ(signature->m_parameterTypes.getSize(), 2u);
    // The definition entered by ParsedUnit already describes this function, so the typedef
    // declaration of the same name adds nothing.
    EXPECT_FALSE(signatures.contains(String("defined")));
    EXPECT_EQ(findVariable(globals(), "h"), nullptr);
    // A pointer to a function is an object.
    RuntimeVariable* table = findVariable(globals(), "table");
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->m_cell.m_isInitialised);
}

TEST_F(RuntimeDeclarationsTest, FileScopeRefusals)
{
    struct Case {
        const char* m_text;
        bool m_clean;
        const char* m_error;
    };
    // m_clean tells whether the parser accepts the text. The void object is refused by the parser
    // too, while the initialised function and the oversized array get through it and are caught by
    // the runtime alone.
    const std::vector<Case> cases = {
        {"int ok;\nvoid nothing;\n", false, "2:6: Unsupported declaration of 'nothing'"},
        {"typedef int Fn(void);\nFn handler = 0;\n", true, "2:4: Function declaration cannot have an initializer"},
        {"int big[2000000];\n", true, "1:5: Unable to allocate script array within the runtime limit"},
    };
    for (const Case& entry : cases) {
        // A new context for each case is needed because a context keeps its first diagnostic, so a
        // shared one would repeat the first message in all later cases.
        TestRuntimeContext run;
        ParsedUnit unit(entry.m_text, run.m_context, entry.m_clean);
        EXPECT_FALSE(run.m_context.declareFileScope(unit.unit(), 0)) << entry.m_text;
        EXPECT_EQ(run.error(), entry.m_error) << entry.m_text;
        // The current node is cleared on the failing path as well, not just after success.
        EXPECT_EQ(run.m_context.m_currentNode, nullptr) << entry.m_text;
    }
}

// Trees the parser never builds: a statement at file scope, a declarator
// of another kind, a declarator without a name.
TEST_F(RuntimeDeclarationsTest, UnsupportedFileScopeNodes)
{
    struct Case {
        int m_shape;
        const char* m_error;
    };
    const std::vector<Case> cases = {
        {0, "Unsupported file-scope AST node"},
        {1, "Unsupported file-scope declaration in C script"},
        {2, kNoName},
    };
    for (const Case& entry : cases) {
        Owned<vek::TranslationUnitASTNode> unit(new vek::TranslationUnitASTNode());
        // Shape 0 puts a statement directly into the unit, shape 1 gives a declaration an
        // identifier expression as its declarator, and shape 2 a variable declarator without a
        // name.
        if (entry.m_shape == 0) {
            unit->m_body.pushBack(new vek::ExpressionStatementASTNode());
        } else {
            auto* declaration = new vek::VariableAndOrFunctionDeclarationASTNode();
            declaration->m_declarators.pushBack(entry.m_shape == 1
                                                    ? static_cast<vek::ASTNode*>(new vek::IdentifierExpressionASTNode())
                                                    : new vek::VariableDeclaratorASTNode());
            unit->m_body.pushBack(declaration);
        }
        TestRuntimeContext run;
        EXPECT_FALSE(run.m_context.declareFileScope(unit.get(), 0)) << entry.m_shape;
        // The nodes are built by hand and carry no line, so the messages come without a
        // "line:column: " prefix.
        EXPECT_EQ(run.error(), entry.m_error) << entry.m_shape;
    }
    // A null unit is refused with a diagnostic instead of being dereferenced. The fixture's own
    // context is used here, as the loop has not touched it.
    EXPECT_FALSE(context().declareFileScope(nullptr, 0));
    EXPECT_EQ(m_run.error(), "Unsupported file-scope AST node");
}

TEST_F(RuntimeDeclarationsTest, BlockAutomaticObjects)
{
    // The parser refuses this text for the second a and for the void object, hence p_clean false.
    // The tree is still used to show what the runtime does with them.
    ParsedUnit unit("int main(void) { int a; double b[2]; int a; void v; }\n", context(), false);
    RuntimeScope block;
    openBlock(block);
    RuntimeVariable* a = nullptr;
    // The fourth argument is the declaration's one-based position in the block, and the last
    // receives the object. The position is stored with the object, as the checks below show.
    ASSERT_TRUE(context().declareLocal(unit.localSpecifiers(0), unit.local(0), block, 1, &a)) << m_run.error();
    ASSERT_EQ(a, findVariable(block, "a"));
    EXPECT_EQ(a->m_declarationPosition, 1u);
    // Uninitialised until a store or an initializer.
    EXPECT_FALSE(a->m_cell.m_isInitialised);
    RuntimeVariable* b = nullptr;
    ASSERT_TRUE(context().declareLocal(unit.localSpecifiers(1), unit.local(1), block, 2, &b));
    ASSERT_NE(b, nullptr);
    // The array's element records exist as soon as it is declared, though none of them holds a
    // value yet.
    EXPECT_EQ(b->m_children.getSize(), 2u);
    EXPECT_FALSE(child(*b, 0).m_cell.m_isInitialised);

    // The same name in a nested block is a new object.
    RuntimeScope inner;
    openBlock(inner);
    // Makes inner a child of block instead of the file scope, so that a is visible in an enclosing
    // scope while inner declares its own. The duplicate check must look at the current block
    // alone.
    inner.m_parent = &block;
    RuntimeVariable* hidden = nullptr;
    ASSERT_TRUE(context().declareLocal(unit.localSpecifiers(0), unit.local(0), inner, 1, &hidden));
    EXPECT_NE(hidden, a);

    // Starts out non-null, so the null expected below shows that a failed call clears its output
    // and leaves no old object for the caller to use.
    RuntimeVariable* again = a;
    EXPECT_FALSE(context().declareLocal(unit.localSpecifiers(2), unit.local(2), block, 3, &again));
    // Column 42 is the second a, so the diagnostic points at the repeated declarator and not at
    // the first one.
    EXPECT_EQ(m_run.error(), "1:42: Duplicate variable 'a'");
    EXPECT_EQ(again, nullptr);
    EXPECT_EQ(context().m_currentNode, nullptr);

    // The first context already holds the duplicate error and would drop this one, so the void
    // object is tried in a second context.
    TestRuntimeContext run;
    RuntimeScope other;
    other.m_parent = &run.m_context.m_globalScope;
    EXPECT_FALSE(run.m_context.declareLocal(unit.localSpecifiers(3), unit.local(3), other, 4, &again));
    EXPECT_EQ(run.error(), "1:50: Unsupported declaration of 'v'");
}

// The global scope given as the target selects the file-scope rules: zero filling, and a repeated
// name that is accepted. In a block the same two declarations would be a duplicate error.
TEST_F(RuntimeDeclarationsTest, DeclareLocalAtFileScopeZeroFillsAndKeepsFirst)
{
    ParsedUnit unit("int main(void) { long n; long n; }\n", context(), false);
    RuntimeVariable* first = nullptr;
    ASSERT_TRUE(context().declareLocal(unit.localSpecifiers(0), unit.local(0), globals(), 0, &first));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(zeroAndInitialised(*first));
    // A mark that tells keeping from refilling: if the second declaration zeroed the object again,
    // the 5 would be gone.
    first->m_cell.m_integerBits = 5;
    RuntimeVariable* second = nullptr;
    ASSERT_TRUE(context().declareLocal(unit.localSpecifiers(1), unit.local(1), globals(), 0, &second));
    EXPECT_EQ(second, first);
    EXPECT_EQ(first->m_cell.m_integerBits, 5u);
}

TEST_F(RuntimeDeclarationsTest, StaticLocalsOncePerRun)
{
    ParsedUnit unit("int main(void) { static int count; static int count; int count2; }\n", context(), false);
    // The same declarator node is passed in all the calls below. This mirrors a function called
    // repeatedly, whose body is one tree with a new scope for each call.
    const vek::VariableDeclaratorASTNode* declarator = unit.local(0);
    RuntimeVariable* first = nullptr;
    {
        // This scope ends with the braces, as a call's scope does on return. The static object
        // must survive it, because first is read again afterwards.
        RuntimeScope call;
        openBlock(call);
        ASSERT_TRUE(context().declareLocal(unit.localSpecifiers(0), declarator, call, 1, &first)) << m_run.error();
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(zeroAndInitialised(*first));
        const vek::RuntimeStorageBinding* binding = findBinding(call, "count");
        ASSERT_NE(binding, nullptr);
        EXPECT_EQ(binding->m_storage, first);
        EXPECT_EQ(binding->m_position, 1u);
        // The block holds just the binding. Were the object among the block's own variables, it
        // would go away together with the scope.
        EXPECT_EQ(findVariable(call, "count"), nullptr);
        // Both integer views are set so that the cell stays consistent, as a real store would
        // leave it.
        first->m_cell.m_integerBits = 3;
        first->m_cell.m_intValue = 3;
    }
    // A later call binds the same object, with the value it was left.
    RuntimeScope call;
    openBlock(call);
    RuntimeVariable* second = nullptr;
    ASSERT_TRUE(context().declareLocal(unit.localSpecifiers(0), declarator, call, 1, &second));
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->m_cell.m_intValue, 3);
    // Two calls have declared the static, yet one object exists: the second call found the first
    // one's entry.
    EXPECT_EQ(context().m_staticLocals.getSize(), 1u);

    // Bound twice in one block.
    EXPECT_FALSE(context().declareLocal(unit.localSpecifiers(0), declarator, call, 2, &second));
    // Column 29 is the first declarator, since that same node is passed again. Reuse of the object
    // is fine in a new scope but refused in a scope that already binds the name.
    EXPECT_EQ(m_run.error(), "1:29: Duplicate variable 'count'");

    // Another run starts with a fresh object.
    TestRuntimeContext run;
    RuntimeScope fresh;
    fresh.m_parent = &run.m_context.m_globalScope;
    RuntimeVariable* other = nullptr;
    // The tree is the same but the context is new, so the 3 stored above must not show: static
    // objects belong to the run and not to the syntax tree.
    ASSERT_TRUE(run.m_context.declareLocal(unit.localSpecifiers(0), declarator, fresh, 1, &other));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->m_cell.m_intValue, 0);
}

// Two declarations of one name in one block are refused whatever their
// storage classes; lookup would otherwise pick one silently.
TEST_F(RuntimeDeclarationsTest, MixedStorageDuplicatesInOneBlock)
{
    // The automatic x is stored among the block's variables and the static x among its bindings,
    // so the duplicate check has to consult both tables.
    ParsedUnit unit("int main(void) { int x; static int x; }\n", context(), false);
    RuntimeScope block;
    openBlock(block);
    RuntimeVariable* out = nullptr;
    ASSERT_TRUE(context().declareLocal(unit.localSpecifiers(0), unit.local(0), block, 1, &out));
    EXPECT_FALSE(context().declareLocal(unit.localSpecifiers(1), unit.local(1), block, 2, &out));
    EXPECT_EQ(m_run.error(), "1:36: Duplicate variable 'x'");

    // static then automatic.
    TestRuntimeContext run;
    // The reverse order needs its own check, because now the binding exists first and the
    // automatic variable is the one that must be refused. The parse registers with the new
    // context, which will run it.
    ParsedUnit second("int main(void) { static int y; int y; }\n", run.m_context, false);
    RuntimeScope other;
    other.m_parent = &run.m_context.m_globalScope;
    ASSERT_TRUE(run.m_context.declareLocal(second.localSpecifiers(0), second.local(0), other, 1, &out));
    EXPECT_FALSE(run.m_context.declareLocal(second.localSpecifiers(1), second.local(1), other, 2, &out));
    EXPECT_EQ(run.error(), "1:36: Duplicate variable 'y'");
}

TEST_F(RuntimeDeclarationsTest, ExternBindings)
{
    ParsedUnit unit("int g = 1;\n"
                    "int main(void) { extern int g; extern int none; extern int g; }\n",
                    context());
    // The global must exist before the block is performed, because the extern declaration binds to
    // the object it finds at that moment.
    ASSERT_TRUE(unit.pass(0)) << m_run.error();
    RuntimeVariable* global = findVariable(globals(), "g");
    ASSERT_NE(global, nullptr);
    RuntimeScope block;
    openBlock(block);
    RuntimeVariable* out = nullptr;
    ASSERT_TRUE(context().declareLocal(unit.localSpecifiers(0), unit.local(0), block, 1, &out));
    EXPECT_EQ(out, global);
    // Set to a real object again so that the null below is known to be written by the call.
    out = global;
    ASSERT_TRUE(context().declareLocal(unit.localSpecifiers(1), unit.local(1), block, 2, &out));
    // An extern name without a global is no error when declared. The call succeeds with no object,
    // and the name is bound to null; a script fails when it uses the name.
    EXPECT_EQ(out, nullptr);
    // A name bound again keeps its first binding.
    ASSERT_TRUE(context().declareLocal(unit.localSpecifiers(2), unit.local(2), block, 3, &out));
    const vek::RuntimeStorageBinding* g = findBinding(block, "g");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->m_storage, global);
    // The third declaration passed position 3, but the binding still says 1, so the name stays
    // visible from its first declaration on. Unlike static, a repeated extern is allowed.
    EXPECT_EQ(g->m_position, 1u);
    const vek::RuntimeStorageBinding* none = findBinding(block, "none");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->m_storage, nullptr);
    EXPECT_EQ(none->m_position, 2u);
    // An extern declaration makes no object in the block, whether or not the global was found.
    EXPECT_TRUE(block.m_variables.isEmpty());
    EXPECT_EQ(m_run.error(), "");
}

TEST_F(RuntimeDeclarationsTest, BlockFunctionDeclarations)
{
    // known is defined after main, yet it counts as defined inside main, because the constructor
    // entered all definitions beforehand.
    ParsedUnit unit("typedef int Fn(int);\n"
                    "int main(void) { Fn local; Fn known; Fn bad = 0; }\n"
                    "int known(int a) { return a; }\n",
                    context());
    RuntimeScope block;
    openBlock(block);
    RuntimeVariable placeholder;
    // A non-null start value, so that the null result proves a function declaration reports
    // success with no object.
    RuntimeVariable* out = &placeholder;
    ASSERT_TRUE(context().declareLocal(unit.localSpecifiers(0), unit.local(0), block, 1, &out));
    EXPECT_EQ(out, nullptr);
    EXPECT_TRUE(context().m_functionSignatures.contains(String("local")));
    // A defined name needs no signature.
    ASSERT_TRUE(context().declareLocal(unit.localSpecifiers(1), unit.local(1), block, 2, &out));
    EXPECT_FALSE(context().m_functionSignatures.contains(String("known")));
    EXPECT_TRUE(block.m_variables.isEmpty());
    EXPECT_FALSE(context().declareLocal(unit.localSpecifiers(2), unit.local(2), block, 3, &out));
    // A function has no storage to initialise. Column 41 is the name bad, the declarator that
    // carries the initializer.
    EXPECT_EQ(m_run.error(), std::string("2:41: ") + kFunctionInit);
}

TEST_F(RuntimeDeclarationsTest, DeclareLocalWithoutName)
{
    Owned<vek::VariableDeclaratorASTNode> declarator(new vek::VariableDeclaratorASTNode());
    RuntimeScope block;
    openBlock(block);
    RuntimeVariable* out = nullptr;
    // The specifiers are null as well, yet the message is about the name, so the missing name is
    // detected before the type is needed.
    EXPECT_FALSE(context().declareLocal(nullptr, declarator.get(), block, 1, &out));
    EXPECT_EQ(m_run.error(), kNoName);
}

TEST_F(RuntimeDeclarationsTest, PerformDeclarationsUpToTarget)
{
    // The list has six entries in the order a, b, f, g, s, a. The sixth repeats the first, which
    // makes the parser refuse the text, so p_clean is false.
    ParsedUnit unit("int g;\n"
                    "int main(void) { int a, b; int f(int); extern int g; static int s; int a; }\n",
                    context(), false);
    ASSERT_TRUE(unit.pass(0));
    // Declared before the block, which keeps a pointer to it, so it is also destroyed after the
    // block.
    const vek::RuntimeLexicalScope lexical = unit.functionScope();
    ASSERT_EQ(lexical.m_declarations.getSize(), 6u);
    RuntimeScope block;
    openBlock(block, &lexical);

    ASSERT_TRUE(context().performDeclarations(block, 1)) << m_run.error();
    // m_performedDeclarations is how far the walk has come, and m_visibleDeclarations is how many
    // names count as declared at the current point. They agree while the target moves forward.
    EXPECT_EQ(block.m_performedDeclarations, 1u);
    EXPECT_EQ(block.m_visibleDeclarations, 1u);
    EXPECT_NE(findVariable(block, "a"), nullptr);
    EXPECT_EQ(findVariable(block, "b"), nullptr);

    // Goes on from entry 2 to entry 5. If it started over, a would be declared again in the same
    // block and refused as a duplicate.
    ASSERT_TRUE(context().performDeclarations(block, 5)) << m_run.error();
    EXPECT_EQ(block.m_performedDeclarations, 5u);
    EXPECT_EQ(block.m_visibleDeclarations, 5u);
    EXPECT_EQ(findVariable(block, "b")->m_declarationPosition, 2u);
    // The prototype is counted, not declared.
    EXPECT_EQ(findVariable(block, "f"), nullptr);
    EXPECT_FALSE(context().m_functionSignatures.contains(String("f")));
    // g is the fourth entry, so the prototype f did take position 3; leaving it out of the count
    // would move g and s down by one.
    EXPECT_EQ(findBinding(block, "g")->m_position, 4u);
    EXPECT_EQ(findBinding(block, "s")->m_position, 5u);

    // A lower target performs nothing again; it only narrows what is visible.
    ASSERT_TRUE(context().performDeclarations(block, 2));
    // The objects made earlier stay, which matters when control goes back to an earlier point of
    // the block.
    EXPECT_EQ(block.m_performedDeclarations, 5u);
    EXPECT_EQ(block.m_visibleDeclarations, 2u);

    // The duplicate a stops the walk at its count.
    EXPECT_FALSE(context().performDeclarations(block, 6));
    EXPECT_EQ(m_run.error(), "2:72: Duplicate variable 'a'");
    // The failing entry is counted as performed, but the visible count keeps its old value of 2,
    // since it is updated after a successful walk.
    EXPECT_EQ(block.m_performedDeclarations, 6u);
    EXPECT_EQ(block.m_visibleDeclarations, 2u);
}

TEST_F(RuntimeDeclarationsTest, PerformDeclarationsBeyondTheScope)
{
    ParsedUnit unit("int main(void) { int a; }\n", context());
    const vek::RuntimeLexicalScope lexical = unit.functionScope();
    RuntimeScope block;
    openBlock(block, &lexical);
    // The block lists one declaration and two are asked for. The first is still performed, so the
    // count ends at 1, and the call then fails with a diagnostic.
    EXPECT_FALSE(context().performDeclarations(block, 2));
    EXPECT_EQ(block.m_performedDeclarations, 1u);
    EXPECT_NE(m_run.error(), "");

    TestRuntimeContext run;
    RuntimeScope empty;
    empty.m_parent = &run.m_context.m_globalScope;
    // A scope without a declaration list accepts a target of zero, so blocks that declare nothing
    // need no list. Any higher target here has nothing to perform and is an error.
    EXPECT_TRUE(run.m_context.performDeclarations(empty, 0));
    EXPECT_FALSE(run.m_context.performDeclarations(empty, 1));
    EXPECT_NE(run.error(), "");
}

// Whole scripts: what the declarations give a running program.
struct ScriptRun {
    // The defaults describe a failed run, so an early return from runScript cannot pass for a
    // success.
    bool m_succeeded = false;
    int32_t m_returnValue = -1;
    std::string m_error;
};

// Runs the parsed script p_runs times on one executor; the last run counts,
// and each run must give the same result as the first.
ScriptRun runScript(const std::string& p_text, int p_runs = 1)
{
    ScriptRun run;
    AnsiCParse parse(p_text);
    EXPECT_TRUE(parse.run());
    EXPECT_TRUE(parse.diagnostics().empty()) << p_text;
    Owned<vek::IRuntimeASTExecutor> executor(vek_createObject<vek::IRuntimeASTExecutor>());
    // The failure is recorded without ending the test program, and the default result goes back to
    // the caller, whose own checks then fail too.
    if (executor.get() == nullptr || parse.unit() == nullptr) {
        ADD_FAILURE() << "no executor or no unit";
        return run;
    }
    // The executor works on the tree owned by parse. As parse is declared before the executor, it
    // is destroyed after it, and the tree stays valid throughout.
    executor->setTranslationUnit(parse.unit());
    for (int i = 0; i < p_runs; ++i) {
        const bool succeeded = executor->execute() != 0;
        // Reset before each run, so that a run which sets no return value cannot show the previous
        // one's.
        int32_t value = -1;
        executor->getReturnValue(&value);
        const vek::String* message = executor->getErrorMessage();
        // The first run has nothing to compare with. Later ones are compared with their
        // predecessor, so equal neighbours mean that all runs agree, and state leaking from one
        // run to the next shows up here.
        if (i > 0) {
            EXPECT_EQ(succeeded, run.m_succeeded) << p_text;
            EXPECT_EQ(value, run.m_returnValue) << p_text;
        }
        run.m_succeeded = succeeded;
        run.m_returnValue = value;
        run.m_error.assign(message->getData(), message->getLength());
    }
    return run;
}

class RuntimeDeclarationScriptsTest : public ::testing::Test {
protected:
    // A member, so it is built before each test body and lives until the body is done. The
    // executors are created while it is in place.
    LanguageSetup m_setup;
};

TEST_F(RuntimeDeclarationScriptsTest, ProgramsSeeTheirDeclarations)
{
    struct Case {
        const char* m_text;
        int32_t m_returnValue;
    };
    // The expected values separate right from nearly right. For tick the calls give 11, 12 and 13,
    // so 110000 + 1200 + 13 - 110000 = 1213; a static initialised on each call would give 1111. In
    // the loop s runs through 0, 1 and 3.
    const std::vector<Case> cases = {
        // Initialisers run in source order on zero-filled globals.
        {"int a = 2; int *p = &a; int zero; int main(void) { *p = *p + 1; return a * 10 + zero; }", 30},
        {"int arr[4] = {1, 2}; int main(void) { return arr[0] * 1000 + arr[1] * 100 + arr[2] * 10 + arr[3]; }",
         1200},
        // One object for both declarations; the defining one initialises it.
        {"int t; int t = 7; extern int t; int main(void) { return t; }", 7},
        {"extern int e = 4; int main(void) { return e; }", 4},
        {"typedef int T; T value = 9; int main(void) { T local = value; return local; }", 9},
        // A global changed by main starts again at its initial value on the
        // next run (the runner checks every run gives the same result).
        {"int counter = 5; int main(void) { counter = counter + 1; return counter; }", 6},
        // A static local is initialised once per run.
        {"int tick(void) { static int n = 10; n = n + 1; return n; }\n"
         "int main(void) { int a = tick(); int b = tick(); int c = tick(); return a * 10000 + b * 100 + c - "
         "110000; }",
         1213},
        // An uninitialised static is zero; the same declaration in a loop
        // is one object.
        {"int main(void) { int i; int sum = 0; for (i = 0; i < 3; i = i + 1) { static int s; s = s + i; sum = s; }"
         " return sum; }",
         3},
        // A block extern names the global even under an outer local.
        {"int g = 8; int main(void) { int g = 1; { extern int g; return g; } }", 8},
        // A nested block's name hides the outer one.
        {"int main(void) { int x = 1; { int x = 2; x = x + 1; } return x; }", 1},
        // Each declarator is initialised right after its declaration.
        {"int main(void) { int a = 4, b = a * 2; return b; }", 8},
        // A prototype with a parameter list after one without.
        {"int add(); int add(int x, int y); int main(void) { return add(2, 3); } int add(int x, int y) { return x + y; }",
         5},
    };
    for (const Case& entry : cases) {
        // Two runs on one executor: counter returns 6 both times, while a global that kept its
        // value would return 7 on the second run and fail inside runScript.
        const ScriptRun run = runScript(entry.m_text, 2);
        EXPECT_TRUE(run.m_succeeded) << entry.m_text << "\n" << run.m_error;
        EXPECT_EQ(run.m_returnValue, entry.m_returnValue) << entry.m_text;
    }
}

TEST_F(RuntimeDeclarationScriptsTest, RefusedDeclarationsStopTheRun)
{
    struct Case {
        const char* m_text;
        const char* m_error;
    };
    // The oversized array stops the run before main starts. The extern local is reported at column
    // 45, where it is used, and not at column 29, where it is declared.
    const std::vector<Case> cases = {
        {"int big[2000000];\nint main(void) { return 0; }", "1:5: Unable to allocate script array within the runtime limit"},
        {"int main(void) { extern int nowhere; return nowhere; }",
         "1:45: Variable 'nowhere' is unavailable in this C script"},
    };
    for (const Case& entry : cases) {
        const ScriptRun run = runScript(entry.m_text);
        EXPECT_FALSE(run.m_succeeded) << entry.m_text;
        EXPECT_EQ(run.m_error, entry.m_error) << entry.m_text;
    }
}

}  // namespace runtime_declarations_test

}  // namespace vek_test
