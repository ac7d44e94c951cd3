// The scope tables of the C parser's private part, filled directly as the
// declaration checks fill them: every lookup innermost first, the declaration
// being parsed first, tags by keyword, enumeration constants with their
// values, parameters reaching the body, a new unit clearing the unit tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_language/ansi_c/vek_ansi_c_parser.h"
#include "vek_language/ansi_c/vek_ansi_c_private_part.h"
#include "vek_language/ansi_c/vek_test_ansi_c_parser.h"
#include "vek_language/syntax/vek_ast_declaration_nodes.h"
#include "vek_language/syntax/vek_ast_expression_nodes.h"
#include "vek_language/syntax/vek_ast_type_nodes.h"
#include "vek_test_owned.h"

namespace test_ansi_c_scopes {

using namespace vek;
using namespace vek_test;

namespace {

// Adds nothing to the base fixture but gives the tests their suite name. The second namespace
// block at the end of the file uses it as well, since both blocks share one unnamed namespace.
class AnsiCScopesTest : public AnsiCParserFixture {};

// What one name is declared as in one scope (1 the file scope), entered in
// the tables the declaration checks use for it.
enum EntryKind {
    kObject,           // identifier, declared object
    kLinkedObject,     // identifier, declared object, non-function linkage record
    kFunction,         // identifier, function linkage record
    kTypedef,          // typedef name, typedef type, typedef linkage record
    kFunctionTypedef,  // as kTypedef, its record marked as a function type
    kEnumerator,       // identifier, enumerator
    kParameterName,    // identifier only
    kPending,          // the declaration being parsed
    kUnitFunction,     // only in the unit's linkage table
};

// The scope counts from 1, the file scope. It has no effect for kPending and kUnitFunction, whose
// tables do not belong to a scope.
struct Entry {
    EntryKind m_kind;
    size_t m_scope;
};

// The label an entry's types carry: "object@2", "pending", ...
std::string label(const Entry& p_entry)
{
    // Indexed by EntryKind, so the names must stay in the order of the enumeration, one for each
    // kind; a kind added in the middle would shift every label after it.
    static const char* const s_names[] = {"object",  "linked", "function", "typedef", "ftypedef",
                                          "enumerator", "parameter", "pending", "unit"};
    std::string text = s_names[p_entry.m_kind];
    if (p_entry.m_kind != kPending) {
        text += "@" + std::to_string(p_entry.m_scope);
    }
    return text;
}

// The same label goes into the semantic and the resolved type, because lookupIdentifierType
// reports the one and lookupResolvedType the other. A row can then name the entry it expects from
// either.
AnsiCDeclaredObject makeObject(const std::string& p_label)
{
    AnsiCDeclaredObject object;
    object.m_semanticType.m_text = p_label.c_str();
    object.m_resolvedType.m_semanticType.m_text = p_label.c_str();
    return object;
}

AnsiCLinkageDeclaration makeLinkage(const std::string& p_label, bool_t p_isFunction, bool_t p_isTypedef)
{
    AnsiCLinkageDeclaration declaration;
    declaration.m_isFunction = p_isFunction;
    declaration.m_isTypedef = p_isTypedef;
    // The semantic type is filled for a real function and left empty for an object or typedef
    // record. If lookupFunctionReturnType took such a record by mistake, it would yield an empty
    // text, which differs from the expected "-".
    if (p_isFunction && !p_isTypedef) {
        declaration.m_semanticType.m_text = p_label.c_str();
    }
    // Set for all three sorts of record: "function@1" and "typedef@1" are both expected back from
    // lookupResolvedType.
    declaration.m_resolvedType.m_semanticType.m_text = p_label.c_str();
    return declaration;
}

// Enters p_name into scope p_entry.m_scope of the open scopes.
void enter(AnsiCParserPrivatePart* p_part, HashMap<String, AnsiCDeclaredObject>& p_pending, const String& p_name,
           const Entry& p_entry)
{
    const std::string text = label(p_entry);
    // Fills just the caller's map. The part does not see it until the test passes the map to
    // setPendingDeclarations.
    if (p_entry.m_kind == kPending) {
        p_pending.insert(p_name, makeObject(text));
        return;
    }
    // Leaves the scope tables untouched, so the name is known to the unit but visible in no scope;
    // the matching row expects every lookup to fail.
    if (p_entry.m_kind == kUnitFunction) {
        p_part->m_linkageTable.insert(p_name, makeLinkage(text, 1, 0));
        return;
    }
    // A generic lambda because the scope stacks hold different table types. It walks from the
    // outermost scope, so scope 1 takes no step and scope 3 takes two. p_scope must lie between 1
    // and the number of open scopes.
    auto at = [](auto& p_stack, size_t p_scope) {
        auto it = p_stack.begin();
        for (size_t index = 1; index < p_scope; ++index) {
            ++it;
        }
        return *it;
    };
    const size_t scope = p_entry.m_scope;
    switch (p_entry.m_kind) {
    case kObject:
    case kLinkedObject:
        // An object needs both tables: the identifier set makes the name hide outer ones, and the
        // object table gives it a type.
        at(p_part->m_identifierScopes, scope)->pushBack(p_name);
        at(p_part->m_declaredObjectScopes, scope)->insert(p_name, makeObject(text));
        // The extra record is marked as no function, so that the rows can check that linkage alone
        // does not make a name callable.
        if (p_entry.m_kind == kLinkedObject) {
            at(p_part->m_linkageScopes, scope)->insert(p_name, makeLinkage(text, 0, 0));
        }
        break;
    case kFunction:
        // A function gets no declared object. That is why its rows expect "-" from
        // lookupIdentifierType but "function@1" from lookupResolvedType.
        at(p_part->m_identifierScopes, scope)->pushBack(p_name);
        at(p_part->m_linkageScopes, scope)->insert(p_name, makeLinkage(text, 1, 0));
        break;
    case kTypedef:
    case kFunctionTypedef: {
        // Goes into the typedef names and not into the identifier set; which of the two holds the
        // name decides whether isTypedefName says yes.
        at(p_part->m_typedefNameScopes, scope)->pushBack(p_name);
        AnsiCSemanticType type;
        type.m_text = text.c_str();
        at(p_part->m_typedefScopes, scope)->insert(p_name, type);
        // The typedef table holds a semantic type alone, so the resolved type comes from this
        // record. For kFunctionTypedef both flags are set, which must still not count as a
        // function.
        at(p_part->m_linkageScopes, scope)->insert(p_name, makeLinkage(text, p_entry.m_kind == kFunctionTypedef, 1));
        break;
    }
    case kEnumerator:
        at(p_part->m_identifierScopes, scope)->pushBack(p_name);
        // Value 7, marked valid. The type of an enumerator is int whatever the value, so one value
        // serves all rows.
        at(p_part->m_enumeratorScopes, scope)->insert(p_name, AnsiCEnumerator(7, 1));
        break;
    // Reached by kParameterName, since the pending and unit kinds returned above. The name is
    // entered without a type, so it hides outer declarations and yields nothing itself.
    default:
        at(p_part->m_identifierScopes, scope)->pushBack(p_name);
        break;
    }
}

// "-" when the lookup fails, else the label of what it found.
std::string found(bool_t p_found, const AnsiCSemanticType& p_type)
{
    // p_type is a reference on purpose: callers pass the lookup and its output variable in the
    // same call, and the text is read here, after the lookup has filled it. By value, the copy
    // could be made before the lookup ran.
    return p_found ? std::string(p_type.m_text.getData()) : "-";
}

// For lookups that return a pointer, where null means not found.
std::string found(const AnsiCResolvedType* p_type)
{
    return p_type != nullptr ? std::string(p_type->m_semanticType.m_text.getData()) : "-";
}

// An enum specifier with the enumerators; "=" after a name gives it a
// value expression.
TypeNameASTNode* makeEnum(const std::vector<std::string>& p_names, uint64_t p_tagId = 0, const char* p_tag = "")
{
    // The new node belongs to the caller, who puts it into an Owned or hangs it in a tree that
    // releases it.
    TypeNameASTNode* specifier = new TypeNameASTNode();
    specifier->m_isEnum = 1;
    specifier->m_tagId = p_tagId;
    specifier->m_structTagName = p_tag;
    for (const std::string& entry : p_names) {
        // Reads the last character, so a name in the list must not be empty.
        const bool hasValue = entry.back() == '=';
        IdentifierExpressionASTNode* key = new IdentifierExpressionASTNode();
        // Drops the marker, so "D=" gives the key D.
        key->m_name = entry.substr(0, hasValue ? entry.size() - 1 : entry.size()).c_str();
        PropertyASTNode* property = new PropertyASTNode();
        property->m_key = key;
        if (hasValue) {
            // The value is a reference to the name x and not a number. What it evaluates to is
            // decided by what the test has entered for x.
            IdentifierExpressionASTNode* value = new IdentifierExpressionASTNode();
            value->m_name = "x";
            property->m_value = value;
        }
        specifier->m_structFields.pushBack(property);
    }
    return specifier;
}

// Sets exactly one of the two keyword flags. An id of 0 leaves the specifier to be resolved by its
// tag name; any other id is looked up itself.
TypeNameASTNode* makeAggregate(bool_t p_isUnion, uint64_t p_tagId, const char* p_tag)
{
    TypeNameASTNode* specifier = new TypeNameASTNode();
    specifier->m_isStruct = !p_isUnion;
    specifier->m_isUnion = p_isUnion;
    specifier->m_tagId = p_tagId;
    specifier->m_structTagName = p_tag;
    return specifier;
}

// A member or prototype parameter "<specifier> <name>".
VariableAndOrFunctionDeclarationASTNode* makeDeclaration(TypeNameASTNode* p_specifier, const char* p_name)
{
    // Takes over p_specifier, which then lives and is released with the declaration.
    VariableAndOrFunctionDeclarationASTNode* declaration = new VariableAndOrFunctionDeclarationASTNode();
    declaration->m_typeName = p_specifier;
    VariableDeclaratorASTNode* declarator = new VariableDeclaratorASTNode();
    IdentifierExpressionASTNode* name = new IdentifierExpressionASTNode();
    name->m_name = p_name;
    declarator->m_name = name;
    declaration->m_declarators.pushBack(declarator);
    return declaration;
}

// The value of an enumerator of the innermost scope: "-" entered without
// one, "absent" not entered.
std::string innermostValue(AnsiCParserPrivatePart* p_part, const char* p_name)
{
    // Looks in the innermost table alone, unlike lookupEnumerator, so a constant of an outer scope
    // counts as "absent". At least one scope must be open.
    auto found = p_part->m_enumeratorScopes.back()->find(p_name);
    if (found == p_part->m_enumeratorScopes.back()->end()) {
        return "absent";
    }
    return found->m_second.m_isValid ? std::to_string(found->m_second.m_value) : "-";
}

}  // namespace

TEST_F(AnsiCScopesTest, EveryLookupWalksInnermostFirstWithThePendingDeclarationFirst)
{
    // One arrangement of declarations of the name T, followed by what each lookup must answer: a
    // label such as "object@2" or "-" for the strings, and whether anything is found for the
    // flags.
    struct Row {
        const char* m_case;
        std::vector<Entry> m_entries;
        bool m_isTypedefName;
        const char* m_identifierType;
        const char* m_typedefType;
        // Also decides the expectation for lookupFunctionDeclaration, which must find a record
        // exactly when this is not "-".
        const char* m_functionReturnType;
        bool m_isEnumerator;
        // From lookupResolvedType with 0 as its second argument, which finds objects and
        // functions.
        const char* m_objectType;
        // From lookupResolvedType with 1, which finds typedefs.
        const char* m_typedefResolvedType;
    };
    // The lookups may disagree on one arrangement. With a typedef in scope 1 and an enumerator in
    // scope 2, isTypedefName says no and the identifier type is int, yet lookupTypedefType walks
    // on to "typedef@1", while lookupResolvedType finds nothing either way because the enumerator
    // stops it.
    const Row rows[] = {
        {"nothing", {}, false, "-", "-", "-", false, "-", "-"},
        {"typedef", {{kTypedef, 1}}, true, "-", "typedef@1", "-", false, "-", "typedef@1"},
        {"typedef hidden by a block's object",
         {{kTypedef, 1}, {kObject, 3}},
         false, "object@3", "-", "-", false, "object@3", "-"},
        {"typedef hidden by the declaration being parsed",
         {{kTypedef, 1}, {kPending, 0}},
         false, "pending", "-", "-", false, "pending", "-"},
        {"inner typedef hides an object",
         {{kObject, 1}, {kTypedef, 2}},
         true, "-", "typedef@2", "-", false, "-", "typedef@2"},
        // The identifier set before the typedef names; the resolved-type walk
        // tests the typedef names first.
        {"object and typedef in one scope",
         {{kObject, 2}, {kTypedef, 2}},
         false, "object@2", "-", "-", false, "-", "typedef@2"},
        {"function", {{kFunction, 1}}, false, "-", "-", "function@1", false, "function@1", "-"},
        {"function hidden by an object", {{kFunction, 1}, {kObject, 2}}, false, "object@2", "-", "-", false,
         "object@2", "-"},
        {"function hidden by a parameter name", {{kFunction, 1}, {kParameterName, 2}}, false, "-", "-", "-", false,
         "-", "-"},
        {"function hidden by the declaration being parsed", {{kFunction, 1}, {kPending, 0}}, false, "pending", "-",
         "-", false, "pending", "-"},
        {"object with linkage is no function", {{kLinkedObject, 1}}, false, "linked@1", "-", "-", false, "linked@1",
         "-"},
        {"object with linkage over a function", {{kFunction, 1}, {kLinkedObject, 2}}, false, "linked@2", "-", "-",
         false, "linked@2", "-"},
        {"typedef of a function type is no function", {{kFunctionTypedef, 1}}, true, "-", "ftypedef@1", "-", false,
         "-", "ftypedef@1"},
        {"a function only in the unit's table", {{kUnitFunction, 1}}, false, "-", "-", "-", false, "-", "-"},
        {"enumerator typed int", {{kEnumerator, 1}}, false, "int", "-", "-", true, "-", "-"},
        {"enumerator hidden by a typedef", {{kEnumerator, 1}, {kTypedef, 2}}, true, "-", "typedef@2", "-", false, "-",
         "typedef@2"},
        // The typedef walk stops only at a declared object.
        {"typedef hidden by an enumerator", {{kTypedef, 1}, {kEnumerator, 2}}, false, "int", "typedef@1", "-", true,
         "-", "-"},
        {"enumerator hidden by the declaration being parsed", {{kEnumerator, 1}, {kPending, 0}}, false, "pending",
         "-", "-", false, "pending", "-"},
        {"typedef behind a parameter name", {{kTypedef, 1}, {kParameterName, 2}}, false, "-", "typedef@1", "-",
         false, "-", "-"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_case);
        // The empty source is never parsed; the object is wanted for its parser, whose tables are
        // filled by hand. A new one for each row keeps entries from carrying over.
        AnsiCParse c("");
        AnsiCParserPrivatePart* part = vek_getAnsiCParserPrivatePart(c.parser());
        ASSERT_NE(part, nullptr);
        // Three scopes, the highest number used in the rows. Where a row fills fewer, the lookups
        // must pass the empty inner scopes before they reach an entry.
        for (int scope = 0; scope < 3; ++scope) {
            part->pushScope();
        }
        // Lives for one turn of the loop, so the part must let go of it before the turn ends.
        HashMap<String, AnsiCDeclaredObject> pending;
        for (const Entry& entry : row.m_entries) {
            enter(part, pending, "T", entry);
        }
        // Returns null, as no table was set before on this part. Rows without a pending entry hand
        // over an empty map, which must behave like none.
        EXPECT_EQ(part->setPendingDeclarations(&pending), nullptr);

        // Shared by the lookups that follow. A text left by an earlier one does no harm, because
        // found() checks the result first and returns "-" on failure.
        AnsiCSemanticType type;
        EXPECT_EQ(part->isTypedefName("T") != 0, row.m_isTypedefName);
        EXPECT_EQ(found(part->lookupIdentifierType("T", type), type), row.m_identifierType);
        EXPECT_EQ(found(part->lookupTypedefType("T", type), type), row.m_typedefType);
        EXPECT_EQ(found(part->lookupFunctionReturnType("T", type), type), row.m_functionReturnType);
        EXPECT_EQ(part->lookupFunctionDeclaration("T") != nullptr, std::string(row.m_functionReturnType) != "-");
        EXPECT_EQ(part->lookupEnumerator("T") != nullptr, row.m_isEnumerator);
        // Cleared so that the kind checked below can come from lookupEnumeratorType alone, not
        // from the lookup of the identifier type above.
        type = AnsiCSemanticType();
        EXPECT_EQ(part->lookupEnumeratorType("T", type) != 0, row.m_isEnumerator);
        if (row.m_isEnumerator) {
            EXPECT_EQ(type.m_kind, VEK_ANSI_C_TYPE_CLASS_INTEGER);
            // The record's value plays no part in the type.
            EXPECT_EQ(part->lookupEnumerator("T")->m_value, 7);
        }
        EXPECT_EQ(found(part->lookupResolvedType("T", 0)), row.m_objectType);
        EXPECT_EQ(found(part->lookupResolvedType("T", 1)), row.m_typedefResolvedType);
        // Another name is found nowhere.
        EXPECT_EQ(part->isTypedefName("t"), 0);
        // "t" differs from the entered "T" in case alone, so this also checks that names compare
        // case-sensitively.
        EXPECT_EQ(part->lookupResolvedType("t", 0), nullptr);

        // Must come before the end of the loop body: the part was given the address of the local
        // map, which is destroyed there.
        part->setPendingDeclarations(nullptr);
        // Drops the three scopes that this row pushed and did not pop.
        part->releaseParseState();
    }
}

TEST_F(AnsiCScopesTest, LeavingTheInnerScopeUncoversTheOuterDeclaration)
{
    AnsiCParse c("");
    AnsiCParserPrivatePart* part = vek_getAnsiCParserPrivatePart(c.parser());
    // Needed for the call of enter but stays empty, since neither entry is a pending one. It is
    // not given to the part.
    HashMap<String, AnsiCDeclaredObject> pending;
    part->pushScope();
    enter(part, pending, "T", {kTypedef, 1});
    part->pushScope();
    enter(part, pending, "T", {kObject, 2});
    // The object in scope 2 answers first, so the typedef in scope 1 is not reached.
    EXPECT_EQ(part->isTypedefName("T"), 0);
    part->popScope();
    EXPECT_EQ(part->isTypedefName("T"), 1);
    part->popScope();
    // No scope open: nothing is found, nothing is entered.
    EXPECT_EQ(part->isTypedefName("T"), 0);
    // Without a scope the call still returns 1, success. The Owned temporary lives to the end of
    // the full expression, so the node outlasts the call.
    EXPECT_EQ(part->declareEnumerators(Token(), Owned<TypeNameASTNode>(makeEnum({"A"})).get()), 1);
}

TEST_F(AnsiCScopesTest, TagsResolveToTheirDefinitionOnlyWithTheSameKeyword)
{
    AnsiCParse c("");
    AnsiCParserPrivatePart* part = vek_getAnsiCParserPrivatePart(c.parser());
    part->pushScope();
    // struct S at file scope (id 1), enum E (id 2), union S in a block (id 3).
    TypeNameASTNode* definitions[] = {makeAggregate(0, 1, "S"), makeEnum({"R"}, 2, "E"), makeAggregate(1, 3, "S")};
    for (TypeNameASTNode* definition : definitions) {
        // addRef counts the part as a second holder, and release below gives up the test's own
        // holding. The part then keeps each node alive, and the raw pointers in `definitions` stay
        // usable later in the test.
        definition->addRef();
        part->m_tagDefinitionNodes.pushBack(definition);
        // The same node is also reachable by its id, the way a specifier with an id finds its
        // definition.
        part->m_tagDefinitions.insert(static_cast<unsigned long>(definition->m_tagId), definition);
        definition->release();
    }
    // Matches the highest id used above, as if the three tags had been declared by parsing.
    part->m_lastTagId = 3;
    // A tag scope maps a name to an id and does not store the keyword. Whether `union S` fits can
    // therefore be told only from the definition behind the id.
    part->m_tagScopes.back()->insert("S", 1);
    part->m_tagScopes.back()->insert("E", 2);

    struct Row {
        const char* m_case;
        bool_t m_isUnion;
        uint64_t m_tagId;
        const char* m_tag;
        // 0 not found, else the id of the definition found.
        uint64_t m_resolved;
    };
    // An id takes precedence over the name: id 1 is found with an empty tag, and id 9 is not found
    // although the tag S exists.
    const Row fileScope[] = {
        {"struct S by name", 0, 0, "S", 1},
        {"struct S by its own id", 0, 1, "", 1},
        {"union S, a struct tag", 1, 0, "S", 0},
        {"struct E, an enum tag", 0, 0, "E", 0},
        {"an unknown tag", 0, 0, "U", 0},
        {"an id without definition", 0, 9, "S", 0},
    };
    // The name search ends at the innermost S. `struct S` meets the block's union, id 3, and does
    // not go on outwards to id 1; given the id directly, it is still found.
    const Row blockScope[] = {
        {"union S of the block", 1, 0, "S", 3},
        {"struct S hidden by the block's union", 0, 0, "S", 0},
        {"struct S by its own id still", 0, 1, "S", 1},
    };
    auto check = [&](const Row& p_row) {
        SCOPED_TRACE(p_row.m_case);
        Owned<TypeNameASTNode> specifier(makeAggregate(p_row.m_isUnion, p_row.m_tagId, p_row.m_tag));
        TypeNameASTNode* definition = nullptr;
        EXPECT_EQ(part->resolveTagDefinition(specifier.get(), definition) != 0, p_row.m_resolved != 0);
        if (p_row.m_resolved == 0) {
            // On failure the output is the specifier that was passed in, not null, so a caller can
            // go on with the node it has.
            EXPECT_EQ(definition, specifier.get());
        } else {
            // Inside a lambda this leaves the lambda alone; the rows after it are still checked.
            ASSERT_NE(definition, nullptr);
            EXPECT_EQ(definition->m_tagId, p_row.m_resolved);
        }
    };
    for (const Row& row : fileScope) {
        check(row);
    }
    part->pushScope();
    // Enters the union in the block's scope, where it hides the struct of the same name until
    // popScope.
    part->m_tagScopes.back()->insert("S", 3);
    for (const Row& row : blockScope) {
        check(row);
    }
    part->popScope();
    // With the block closed, `struct S` must resolve to id 1 again.
    check(fileScope[0]);
    // An enum specifier resolves to nothing, even its own tag.
    TypeNameASTNode* definition = nullptr;
    // The node at index 1 is the enum E itself, with id 2 entered in both tables, so the refusal
    // comes from its keyword and not from a missing definition.
    EXPECT_EQ(part->resolveTagDefinition(definitions[1], definition), 0);
    EXPECT_EQ(definition, definitions[1]);
    // A null specifier is allowed: the result is 0 and the output is overwritten with null, not
    // left at the enum from the call before.
    EXPECT_EQ(part->resolveTagDefinition(nullptr, definition), 0);
    EXPECT_EQ(definition, nullptr);
}

TEST_F(AnsiCScopesTest, TheFirstScopeOfANewUnitClearsTheUnitTables)
{
    AnsiCParse c("");
    AnsiCParserPrivatePart* part = vek_getAnsiCParserPrivatePart(c.parser());
    HashMap<String, AnsiCDeclaredObject> pending;
    part->pushScope();
    // The function is entered in its scope and in the unit's linkage table, so that both ways of
    // keeping it can be checked after the unit ends.
    enter(part, pending, "f", {kFunction, 1});
    enter(part, pending, "f", {kUnitFunction, 1});
    part->m_tentativeObjects.insert("g", AnsiCTentativeObject());
    TypeNameASTNode* tag = makeAggregate(0, 1, "S");
    tag->addRef();
    part->m_tagDefinitionNodes.pushBack(tag);
    part->m_tagDefinitions.insert(1, tag);
    tag->release();
    part->m_tagScopes.back()->insert("S", 1);
    // A value other than 0, so that the reset below can be seen.
    part->m_lastTagId = 1;
    // An inner scope leaves the unit tables alone.
    part->pushScope();
    // The depth was already 1, so this pushScope must not count as the start of a unit.
    EXPECT_EQ(part->m_linkageTable.getSize(), 1u);
    EXPECT_EQ(part->m_tagDefinitions.getSize(), 1u);
    part->popScope();
    // Brings the depth back to 0, which is what makes the next pushScope open a new unit.
    part->popScope();
    // The unit ended; the next one starts empty.
    part->pushScope();
    EXPECT_TRUE(part->m_linkageTable.isEmpty());
    EXPECT_TRUE(part->m_tentativeObjects.isEmpty());
    EXPECT_TRUE(part->m_tagDefinitions.isEmpty());
    EXPECT_TRUE(part->m_tagDefinitionNodes.isEmpty());
    // The id count starts over, so the ids of the next unit do not depend on how many tags this
    // one had.
    EXPECT_EQ(part->m_lastTagId, 0u);
    EXPECT_EQ(part->lookupTagId("S"), 0u);
    EXPECT_EQ(part->lookupFunctionDeclaration("f"), nullptr);
    Owned<TypeNameASTNode> specifier(makeAggregate(0, 1, "S"));
    TypeNameASTNode* definition = nullptr;
    // Asks by id 1, which had a definition in the ended unit. It must fail, or a specifier of the
    // new unit could pick up an old struct.
    EXPECT_EQ(part->resolveTagDefinition(specifier.get(), definition), 0);
}

TEST_F(AnsiCScopesTest, EnumeratorsTakeRunningValuesAndRefuseRedeclarations)
{
    AnsiCParse c("");
    AnsiCParserPrivatePart* part = vek_getAnsiCParserPrivatePart(c.parser());
    HashMap<String, AnsiCDeclaredObject> pending;
    part->pushScope();
    // T and v lie in the outer scope, where the new constants may hide them, and U lies in the
    // inner one, where it must block the constant of the same name.
    enter(part, pending, "T", {kTypedef, 1});
    enter(part, pending, "v", {kObject, 1});
    part->pushScope();
    enter(part, pending, "U", {kTypedef, 2});

    // A name of an outer scope is hidden; one of the innermost is refused.
    Owned<TypeNameASTNode> first(makeEnum({"A", "A", "B", "T", "v", "U", "C"}));
    // One refused name is enough for the result 0, but the call goes on: both clashes are
    // reported, and the names after them are entered.
    EXPECT_EQ(part->declareEnumerators(Token(), first.get()), 0);
    EXPECT_EQ(c.diagnosticTexts(), (std::vector<std::string>{"error 0008: redeclaration of enumerator 'A'",
                                                             "error 0008: redeclaration of enumerator 'U'"}));
    // The message is also attached to the specifier node, under the same code as in the texts
    // above.
    ASSERT_NE(first->m_parserLogMessage, nullptr);
    EXPECT_EQ(first->m_parserLogMessage->m_code, 8);
    // A refused name uses up no value. A is 0, the second A is skipped, B, T and v take 1, 2 and
    // 3, U is skipped, and C takes 4. A keeps the value of its first entry.
    for (auto [name, value] : std::vector<std::pair<const char*, const char*>>{
             {"A", "0"}, {"B", "1"}, {"T", "2"}, {"v", "3"}, {"U", "absent"}, {"C", "4"}}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(innermostValue(part, name), value);
    }
    // The constant T now hides the outer typedef, while U is still the typedef because its
    // constant was never entered.
    EXPECT_EQ(part->isTypedefName("T"), 0);
    EXPECT_EQ(part->isTypedefName("U"), 1);
    AnsiCSemanticType type;
    // The constant v hides the outer object. It has a type, int, but no declared object, so
    // lookupResolvedType finds nothing rather than the hidden one.
    EXPECT_EQ(part->lookupIdentifierType("v", type), 1);
    EXPECT_STREQ(type.m_text.getData(), "int");
    EXPECT_EQ(part->lookupResolvedType("v", 0), nullptr);

    // A value expression without a value (x, a constant stored without
    // one): silent, it and the constants after it are entered without values.
    part->m_identifierScopes.back()->pushBack(String("x"));
    // The second argument marks the value as not valid. The name must be known, so that `D = x`
    // fails for want of a value and not because x is undeclared.
    part->m_enumeratorScopes.back()->insert(String("x"), AnsiCEnumerator(0, 0));
    Owned<TypeNameASTNode> second(makeEnum({"D=", "E", "F"}));
    // Succeeds even though no value could be found: a missing value is not a refused name.
    EXPECT_EQ(part->declareEnumerators(Token(), second.get()), 1);
    // The same two diagnostics as after the first specifier; this call added none.
    EXPECT_EQ(c.diagnostics().size(), 2u);
    for (const char* name : {"D", "E", "F"}) {
        // "-" and not "absent": E and F have no expression of their own but count on from D, which
        // has no value to count from.
        EXPECT_EQ(innermostValue(part, name), "-");
        EXPECT_NE(part->lookupEnumerator(name), nullptr);
    }
}

TEST_F(AnsiCScopesTest, EnumeratorValuesMustBeRepresentableAsInt)
{
    constexpr uint32_t kKnown = VEK_ANSI_C_INTEGER_CONSTANT_KNOWN;
    constexpr uint32_t kUnavailable = VEK_ANSI_C_INTEGER_CONSTANT_UNAVAILABLE;
    constexpr uint32_t kInvalid = VEK_ANSI_C_INTEGER_CONSTANT_INVALID;
    // One candidate value for the constant K, and the state that enterEnumerator must leave for
    // the constant after it.
    struct Row {
        const char* m_case;
        // Status, 64-bit pattern and type, in that order. The pattern gets its meaning from the
        // type.
        AnsiCIntegerConstant m_candidate;
        // "-" refused or without value.
        const char* m_value;
        // Decides three checks: the result 0, the diagnostic, and the message attached to the
        // property.
        bool m_reported;
        // The value of the next constant without one: its status, and its
        // value read as int when known.
        uint32_t m_nextStatus;
        int64_t m_nextValue;
    };
    // The type decides how a pattern is read: 0x80000000 as int is -2147483648 and accepted, but
    // as long it is 2147483648 and refused. 0xFFFFFFFF80000000 is accepted as long, being the
    // smallest int, and refused as unsigned long. After 2147483647 there is no further int, so the
    // next constant is invalid, but nothing is reported until one is actually declared.
    const Row rows[] = {
        {"zero", {kKnown, 0, VEK_ANSI_C_BUILTIN_TYPE_INT}, "0", false, kKnown, 1},
        {"largest int, nothing after it", {kKnown, 0x7FFFFFFF, VEK_ANSI_C_BUILTIN_TYPE_INT}, "2147483647", false,
         kInvalid, 0},
        {"smallest int", {kKnown, 0x80000000, VEK_ANSI_C_BUILTIN_TYPE_INT}, "-2147483648", false, kKnown,
         -2147483647},
        {"-1", {kKnown, 0xFFFFFFFF, VEK_ANSI_C_BUILTIN_TYPE_INT}, "-1", false, kKnown, 0},
        {"smallest int as long", {kKnown, 0xFFFFFFFF80000000ULL, VEK_ANSI_C_BUILTIN_TYPE_LONG}, "-2147483648", false,
         kKnown, -2147483647},
        {"2147483648 as long", {kKnown, 0x80000000, VEK_ANSI_C_BUILTIN_TYPE_LONG}, "-", true, kUnavailable, 0},
        {"-2147483649 as long", {kKnown, 0xFFFFFFFF7FFFFFFFULL, VEK_ANSI_C_BUILTIN_TYPE_LONG}, "-", true,
         kUnavailable, 0},
        {"a large unsigned long", {kKnown, 0xFFFFFFFF80000000ULL, VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_LONG}, "-", true,
         kUnavailable, 0},
        {"an unsigned char", {kKnown, 200, VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_CHAR}, "200", false, kKnown, 201},
        {"not constant", {kInvalid, 0, VEK_ANSI_C_BUILTIN_TYPE_INT}, "-", true, kUnavailable, 0},
        {"reported before", {kUnavailable, 0, VEK_ANSI_C_BUILTIN_TYPE_INT}, "-", false, kUnavailable, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_case);
        AnsiCParse c("");
        AnsiCParserPrivatePart* part = vek_getAnsiCParserPrivatePart(c.parser());
        part->pushScope();
        Owned<PropertyASTNode> property(new PropertyASTNode());
        // Starts at 99, which no row expects, so a call that left the output untouched would be
        // noticed.
        AnsiCIntegerConstant next = {kKnown, 99, VEK_ANSI_C_BUILTIN_TYPE_INT};
        EXPECT_EQ(part->enterEnumerator(Token(), property.get(), "K", row.m_candidate, next) == 0, row.m_reported);
        EXPECT_EQ(innermostValue(part, "K"), row.m_value);
        // The name is entered even when its value is refused, so it still counts as declared in
        // this scope.
        EXPECT_TRUE(part->m_identifierScopes.back()->contains("K"));
        EXPECT_EQ(next.m_status, row.m_nextStatus);
        // The next constant is int even after a long or unsigned char candidate: 200 as unsigned
        // char is followed by 201 as int.
        EXPECT_EQ(next.m_builtinType, static_cast<uint32_t>(VEK_ANSI_C_BUILTIN_TYPE_INT));
        if (next.m_status == kKnown) {
            // Reads the pattern as a signed int, so the successor of 0x80000000 compares as
            // -2147483647 and that of 0xFFFFFFFF as 0.
            EXPECT_EQ(vek_wrapAnsiCIntegerToType(next), row.m_nextValue);
        }
        if (row.m_reported) {
            EXPECT_EQ(c.diagnosticTexts(), std::vector<std::string>{
                                               "error 000E: enumerator 'K' requires a constant value representable "
                                               "as int"});
            // Checked with ASSERT because the next line dereferences it.
            ASSERT_NE(property->m_parserLogMessage, nullptr);
            EXPECT_EQ(property->m_parserLogMessage->m_code, 0x0E);
        } else {
            EXPECT_TRUE(c.diagnostics().empty());
        }
    }
}

TEST_F(AnsiCScopesTest, OnlyTheConstantAfterTheLargestIntIsReported)
{
    AnsiCParse c("");
    AnsiCParserPrivatePart* part = vek_getAnsiCParserPrivatePart(c.parser());
    part->pushScope();
    Owned<TypeNameASTNode> specifier(makeEnum({"A", "B", "C"}));
    // Steps through the list to the given index, which must be below 3 here. The cast holds
    // because makeEnum puts nothing but properties into this list.
    auto property = [&](size_t p_index) {
        auto it = specifier->m_structFields.begin();
        while (p_index-- > 0) {
            ++it;
        }
        return static_cast<PropertyASTNode*>(*it);
    };
    // A = 2147483647, then B and C without values, as the enumeration
    // entry runs them.
    AnsiCIntegerConstant next = vek_makeAnsiCIntegerConstant(0x7FFFFFFF, VEK_ANSI_C_BUILTIN_TYPE_INT);
    // `next` is both the candidate and the output, so enterEnumerator has to be done with the
    // candidate before it writes the next one. After A it is invalid.
    EXPECT_EQ(part->enterEnumerator(Token(), property(0), "A", next, next), 1);
    // B takes the invalid constant and is reported, which turns `next` into unavailable.
    EXPECT_EQ(part->enterEnumerator(Token(), property(1), "B", next, next), 0);
    // C takes the unavailable constant and succeeds silently, so one overflow gives one message
    // however many constants follow.
    EXPECT_EQ(part->enterEnumerator(Token(), property(2), "C", next, next), 1);
    EXPECT_EQ(c.diagnosticTexts(), std::vector<std::string>{
                                       "error 000E: enumerator 'B' requires a constant value representable as int"});
    EXPECT_EQ(innermostValue(part, "A"), "2147483647");
    EXPECT_EQ(innermostValue(part, "B"), "-");
    EXPECT_EQ(innermostValue(part, "C"), "-");
}

TEST_F(AnsiCScopesTest, TheBodyScopeGetsTheParametersTagsAndEnumerators)
{
    AnsiCParse c("");
    AnsiCParserPrivatePart* part = vek_getAnsiCParserPrivatePart(c.parser());
    part->pushScope();
    // struct V is visible with the id its parameter uses: not entered again.
    part->m_tagScopes.back()->insert("V", 4);
    // An outer P with id 1, while the parameter defines its own P with id 5. Unlike V, this one
    // has to be entered again for the body.
    part->m_tagScopes.back()->insert("P", 1);

    // f(struct P { struct Q { int y; } q; } a, enum E { R, G } a, struct V v,
    //   old-style n declared as enum { Z })
    Owned<FunctionDeclaratorASTNode> declarator(new FunctionDeclaratorASTNode());
    TypeNameASTNode* p = makeAggregate(0, 5, "P");
    // Q is nested in the members of P, so the tags must be collected through member declarations
    // and not just from the parameter types.
    p->m_structFields.pushBack(makeDeclaration(makeAggregate(0, 6, "Q"), "q"));
    declarator->m_parameters.pushBack(makeDeclaration(p, "a"));
    declarator->m_parameters.pushBack(makeDeclaration(makeEnum({"R", "G"}, 7, "E"), "a"));
    declarator->m_parameters.pushBack(makeDeclaration(makeAggregate(0, 4, "V"), "v"));
    // An old-style parameter has its own node kind, with name and type directly in it and no
    // declarator list.
    ParameterDeclarationASTNode* oldStyle = new ParameterDeclarationASTNode();
    IdentifierExpressionASTNode* name = new IdentifierExpressionASTNode();
    name->m_name = "n";
    oldStyle->m_name = name;
    // Without a tag there is nothing to enter in the tag scope; the constant Z must still reach
    // the body.
    oldStyle->m_typeName = makeEnum({"Z"}, 8);
    declarator->m_parameters.pushBack(oldStyle);

    // Prepares the parameter names, while the call after it hands over the declarator for the tags
    // and constants. Both must come before pushScope, which is what enters them in the body's
    // scope.
    part->declareFunctionParameters(declarator.get());
    part->setPendingFunctionDeclarator(Token(), declarator.get());
    part->pushScope();
    // Cleared once used, so a scope opened later does not receive it again.
    EXPECT_EQ(part->m_pendingFunctionDeclarator, nullptr);
    HashSet<String>* identifiers = part->m_identifierScopes.back();
    for (const char* entered : {"a", "v", "n", "R", "G", "Z"}) {
        EXPECT_TRUE(identifiers->contains(entered)) << entered;
    }
    // a, v, n, R, G and Z. Two parameters are called a, and the name counts once.
    EXPECT_EQ(identifiers->getSize(), 6u);
    EXPECT_EQ(innermostValue(part, "R"), "0");
    EXPECT_EQ(innermostValue(part, "G"), "1");
    EXPECT_EQ(innermostValue(part, "Z"), "0");
    HashMap<String, unsigned long>* tags = part->m_tagScopes.back();
    // P, Q and E. The id 8 enum has no tag, and V is already visible with the id 4 that its
    // parameter uses.
    EXPECT_EQ(tags->getSize(), 3u);
    // The inner P, not the outer one with id 1.
    EXPECT_EQ(part->lookupTagId("P"), 5u);
    EXPECT_EQ(part->lookupTagId("Q"), 6u);
    EXPECT_EQ(part->lookupTagId("E"), 7u);
    EXPECT_FALSE(tags->contains("V"));
    EXPECT_TRUE(c.diagnostics().empty());

    // A later block is no body: nothing comes back a second time.
    part->pushScope();
    // Checks the tables of the new block alone; the parameters stay visible through the body's
    // scope around it.
    EXPECT_TRUE(part->m_identifierScopes.back()->isEmpty());
    EXPECT_TRUE(part->m_tagScopes.back()->isEmpty());
    part->popScope();
    part->popScope();
    // The prototype scope's names are gone with the body.
    EXPECT_EQ(part->lookupTagId("P"), 1u);
    EXPECT_EQ(part->lookupEnumerator("R"), nullptr);
}

TEST_F(AnsiCScopesTest, ARedeclaredEnumerationClashingWithAParameterIsReported)
{
    AnsiCParse c("");
    AnsiCParserPrivatePart* part = vek_getAnsiCParserPrivatePart(c.parser());
    part->pushScope();
    // f(enum E { R } a, int R): the parameter R reaches the body first.
    Owned<FunctionDeclaratorASTNode> declarator(new FunctionDeclaratorASTNode());
    TypeNameASTNode* e = makeEnum({"R"}, 1, "E");
    declarator->m_parameters.pushBack(makeDeclaration(e, "a"));
    // A type name with no fields set is enough here, as the clash depends on the name and not on
    // the type.
    declarator->m_parameters.pushBack(makeDeclaration(new TypeNameASTNode(), "R"));
    part->declareFunctionParameters(declarator.get());
    part->setPendingFunctionDeclarator(Token(), declarator.get());
    part->pushScope();
    // The clash appears when the body opens, not when the parameters are declared: R is already in
    // the scope as a parameter when the enumerator is entered.
    EXPECT_EQ(c.diagnosticTexts(), std::vector<std::string>{"error 0008: redeclaration of enumerator 'R'"});
    EXPECT_EQ(innermostValue(part, "R"), "absent");
    // The refused constant does not keep the tag from being entered.
    EXPECT_EQ(part->lookupTagId("E"), 1u);
}

TEST_F(AnsiCScopesTest, APendingDeclaratorOutlivesItsTreeAndANewUnitDropsIt)
{
    AnsiCParse c("");
    AnsiCParserPrivatePart* part = vek_getAnsiCParserPrivatePart(c.parser());
    part->pushScope();
    // A raw pointer, because the test gives up its holding halfway through, while the part still
    // needs the node.
    FunctionDeclaratorASTNode* declarator = new FunctionDeclaratorASTNode();
    declarator->m_parameters.pushBack(makeDeclaration(makeEnum({"R"}, 1, "E"), "a"));
    part->declareFunctionParameters(declarator);
    part->setPendingFunctionDeclarator(Token(), declarator);
    // The tree goes before the body opens its scope (ASan: no use after free).
    declarator->release();
    part->pushScope();
    // R is found through the released tree, so the part must have kept its own holding on the
    // declarator.
    EXPECT_NE(part->lookupEnumerator("R"), nullptr);
    EXPECT_EQ(part->m_pendingFunctionDeclarator, nullptr);
    // Closes the open scopes, so the pushScope below starts a new unit.
    part->releaseParseState();

    // A body an earlier parse never opened: its parameters stay out of the
    // next unit's file scope.
    declarator = new FunctionDeclaratorASTNode();
    declarator->m_parameters.pushBack(makeDeclaration(makeEnum({"G"}, 1, "E"), "b"));
    part->pushScope();
    part->declareFunctionParameters(declarator);
    part->setPendingFunctionDeclarator(Token(), declarator);
    declarator->release();
    // Closes the file scope with the declarator still waiting, as when a parse ends between the
    // function head and its body.
    part->popScope();
    part->pushScope();
    // The scope just opened is the first of a unit. It must drop the waiting declarator and
    // parameter names instead of taking them for its own.
    EXPECT_EQ(part->m_pendingFunctionDeclarator, nullptr);
    EXPECT_EQ(part->m_pendingParameterNames, nullptr);
    EXPECT_TRUE(part->m_identifierScopes.back()->isEmpty());
    EXPECT_EQ(part->lookupTagId("E"), 0u);
}

TEST_F(AnsiCScopesTest, ParsesWithoutTypedefNamesKeepTheirTreeAndLeaveNoScope)
{
    // The inner block declares an object A over the enumerator A, and the parameters s and e use
    // tags from file scope. None of this may give a diagnostic.
    AnsiCParse c("enum E { A, B = 2 }; struct S { int x; };\n"
                 "int f(struct S s, enum E e) { enum E k = A; { int A = 1; return A + s.x + k; } }\n");
    ASSERT_TRUE(c.run());
    EXPECT_TRUE(c.diagnostics().empty());
    // A depth of 0 means each scope opened for the unit, the function and its blocks was closed
    // again.
    EXPECT_EQ(vek_getAnsiCParserPrivatePart(c.parser())->getScopeDepth(), 0u);
}

}  // namespace test_ansi_c_scopes

namespace test_ansi_c_scopes {

namespace {

// The derivations of a resolved type outermost first: "P" pointer, "A"
// array, "F" function.
std::string derivations(const AnsiCResolvedType& p_type)
{
    std::string text;
    for (auto it = p_type.m_derivedTypes.begin(); it != p_type.m_derivedTypes.end(); ++it) {
        // What is neither pointer nor array counts as a function. The parameter `int g(void)`
        // becomes a pointer to a function and gives "PF".
        text += it->m_kind == VEK_ANSI_C_DERIVED_POINTER ? "P" : it->m_kind == VEK_ANSI_C_DERIVED_ARRAY ? "A" : "F";
    }
    return text;
}

}  // namespace

TEST_F(AnsiCScopesTest, ParametersReachTheBodyWithArraysAndFunctionsAsPointers)
{
    AnsiCParse c("int f(int a[3], char *p, int g(void), double d) { return 0; }\n"
                 "int h(c, s, v, w) char c; char *s; int v[4]; { return 0; }\n");
    // A real parse this time, to get function declarators with complete parameter types. ASSERT,
    // since the test goes on to read the unit.
    ASSERT_TRUE(c.run());
    ASSERT_TRUE(c.diagnostics().empty());
    AnsiCParserPrivatePart* part = vek_getAnsiCParserPrivatePart(c.parser());
    // The parse has closed its scopes, so this opens a file scope by hand, and each function body
    // gets a scope on top of it.
    part->pushScope();
    struct Row {
        const char* m_name;
        // Null: no object.
        const char* m_derivations;
        // The type left under the derivations: int for `int a[3]`, whose derivation is "P".
        uint32_t m_builtinType;
        // The semantic type keeps the declared form, so a parameter can be an array here and a
        // pointer in m_derivations.
        uint32_t m_semanticKind;
    };
    // Marks a row whose semantic kind is not compared, as for g. It has all bits set so as not to
    // match a listed kind.
    constexpr uint32_t kAnyKind = ~0u;
    // One list for each function definition, in source order, as the loop moves through the rows
    // and the unit's body together.
    const std::vector<std::vector<Row>> definitions = {
        {{"a", "P", VEK_ANSI_C_BUILTIN_TYPE_INT, VEK_ANSI_C_TYPE_CLASS_ARRAY},
         {"p", "P", VEK_ANSI_C_BUILTIN_TYPE_CHAR, VEK_ANSI_C_TYPE_CLASS_POINTER},
         {"g", "PF", VEK_ANSI_C_BUILTIN_TYPE_INT, kAnyKind},
         {"d", "", VEK_ANSI_C_BUILTIN_TYPE_DOUBLE, VEK_ANSI_C_TYPE_CLASS_FLOATING}},
        // Old-style: not promoted in the body; an undeclared one has no
        // object.
        {{"c", "", VEK_ANSI_C_BUILTIN_TYPE_CHAR, VEK_ANSI_C_TYPE_CLASS_INTEGER},
         {"s", "P", VEK_ANSI_C_BUILTIN_TYPE_CHAR, VEK_ANSI_C_TYPE_CLASS_POINTER},
         {"v", "P", VEK_ANSI_C_BUILTIN_TYPE_INT, VEK_ANSI_C_TYPE_CLASS_ARRAY},
         {"w", nullptr, 0, kAnyKind}},
    };
    auto body = c.unit()->m_body.begin();
    for (const std::vector<Row>& rows : definitions) {
        // Checked before the casts below, which are valid for these node kinds alone.
        ASSERT_EQ((*body)->getKind(), VEK_AST_NODE_KIND_FUNCTION_DEFINITION);
        ASTNode* declarator = static_cast<FunctionDefinitionASTNode*>(*body)->m_declarator;
        ASSERT_EQ(declarator->getKind(), VEK_AST_NODE_KIND_FUNCTION_DECLARATOR);
        // This call is enough to carry names and types into the next scope; the declarator is not
        // set as pending, because these parameters define no tags or constants.
        part->declareFunctionParameters(static_cast<FunctionDeclaratorASTNode*>(declarator));
        part->pushScope();
        for (const Row& row : rows) {
            SCOPED_TRACE(row.m_name);
            const AnsiCResolvedType* type = part->lookupResolvedType(row.m_name, 0);
            AnsiCSemanticType semantic;
            if (row.m_derivations == nullptr) {
                // The old-style w has no declaration, so both lookups must fail instead of giving
                // it a default int.
                EXPECT_EQ(type, nullptr);
                EXPECT_EQ(part->lookupIdentifierType(row.m_name, semantic), 0);
                continue;
            }
            ASSERT_NE(type, nullptr);
            EXPECT_EQ(derivations(*type), row.m_derivations);
            EXPECT_EQ(type->m_builtinType, row.m_builtinType);
            EXPECT_EQ(part->lookupIdentifierType(row.m_name, semantic), 1);
            if (row.m_semanticKind != kAnyKind) {
                EXPECT_EQ(semantic.m_kind, row.m_semanticKind);
            }
        }
        // Closes the body before the next function, so that the parameters of one cannot answer
        // for the other.
        part->popScope();
        ++body;
    }
    AnsiCSemanticType semantic;
    // The loop left `body` one past the second definition, so stepping back gives `h` again. Its
    // parameters are declared anew because their scope was closed.
    part->declareFunctionParameters(
        static_cast<FunctionDeclaratorASTNode*>(static_cast<FunctionDefinitionASTNode*>(*--body)->m_declarator));
    part->pushScope();
    EXPECT_EQ(part->lookupIdentifierType("v", semantic), 1);
    // The text still shows the array with its bound, although the resolved type of v was checked
    // above to be a pointer.
    EXPECT_STREQ(semantic.m_text.getData(), "int [4]");
    EXPECT_EQ(part->lookupIdentifierType("s", semantic), 1);
    EXPECT_STREQ(semantic.m_text.getData(), "char *");
    // Closes the file scope and the body scope, both still open here.
    part->releaseParseState();
}

}  // namespace test_ansi_c_scopes
