/*
 * Exercises the value semantics of the ANSI C type and declaration records: what an empty one
 * reads as, and what copying, assigning and storing in a HashMap must preserve. Small builders
 * assemble types by hand, describe() flattens a type into one string for comparison, and the
 * isDefault() overloads recognise a record that holds nothing. Most copy checks destroy or clear
 * the source before reading the copy, so storage still tied to the source would show up. The last
 * test looks up the parameter list of a callee. Each test builds its own data, so their order does
 * not matter.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/text/vek_string.h"
#include "vek_language/ansi_c/vek_ansi_c_declared_object.h"
#include "vek_language/ansi_c/vek_ansi_c_resolved_type.h"
#include "vek_language/ansi_c/vek_ansi_c_semantic_type.h"

namespace test_ansi_c_records {

using vek::AnsiCDeclaredObject;
using vek::AnsiCDerivedType;
using vek::AnsiCEnumerator;
using vek::AnsiCLinkageDeclaration;
using vek::AnsiCResolvedType;
using vek::AnsiCSemanticType;
using vek::AnsiCTentativeObject;
using vek::HashMap;
using vek::List;
using vek::String;

namespace {

// Types are built by hand here, as the declarator resolver would lay them
// out: derivations from the name outwards, then the base.
AnsiCDerivedType pointer(bool p_isConst = false, bool p_isVolatile = false)
{
    AnsiCDerivedType derived;
    derived.m_kind = vek::VEK_ANSI_C_DERIVED_POINTER;
    derived.m_isConst = p_isConst;
    derived.m_isVolatile = p_isVolatile;
    return derived;
}

// A length of 0 stands for an array without a bound, as the "int a[]" case below uses it.
AnsiCDerivedType array(uint64_t p_length)
{
    AnsiCDerivedType derived;
    derived.m_kind = vek::VEK_ANSI_C_DERIVED_ARRAY;
    derived.m_length = p_length;
    return derived;
}

// An empty parameter list has two meanings, told apart only by p_hasPrototype: true gives
// "(void)", false gives the old-style "()".
AnsiCDerivedType function(bool p_hasPrototype, bool p_isVariadic, const std::vector<AnsiCResolvedType>& p_parameters)
{
    AnsiCDerivedType derived;
    derived.m_kind = vek::VEK_ANSI_C_DERIVED_FUNCTION;
    derived.m_hasPrototype = p_hasPrototype;
    derived.m_isVariadic = p_isVariadic;
    for (const AnsiCResolvedType& parameter : p_parameters) {
        derived.m_parameters.pushBack(parameter);
    }
    return derived;
}

// p_text is stored as given and is not checked against p_derived, so a caller must keep the two in
// step. p_isConstBase qualifies the base type, not a pointer: "const char *s" sets it, while "char
// * const s" would need pointer(true) instead.
AnsiCResolvedType type(uint32_t p_builtin, const char* p_text, const std::vector<AnsiCDerivedType>& p_derived,
                       bool p_isConstBase = false)
{
    AnsiCResolvedType resolved;
    resolved.m_builtinType = p_builtin;
    resolved.m_semanticType.m_text = p_text;
    resolved.m_semanticType.m_isConst = p_isConstBase;
    for (const AnsiCDerivedType& derived : p_derived) {
        resolved.m_derivedTypes.pushBack(derived);
    }
    return resolved;
}

// Declared ahead because the two overloads call each other: a type describes its derivations, and
// a function derivation describes its parameters, which are types again.
std::string describe(const AnsiCResolvedType& p_type);

// "*cv", "[10]", "(proto,...:param|param)", then the base code and text.
std::string describe(const AnsiCDerivedType& p_derived)
{
    switch (p_derived.m_kind) {
    case vek::VEK_ANSI_C_DERIVED_POINTER:
        return std::string("*") + (p_derived.m_isConst ? "c" : "") + (p_derived.m_isVolatile ? "v" : "");
    case vek::VEK_ANSI_C_DERIVED_ARRAY:
        return "[" + std::to_string(p_derived.m_length) + "]";
    case vek::VEK_ANSI_C_DERIVED_FUNCTION: {
        // The colon is written even when nothing stands on either side of it, so "void ()" gives
        // "(:)" and "int (void)" gives "(proto:)".
        std::string text = std::string("(") + (p_derived.m_hasPrototype ? "proto" : "") +
                           (p_derived.m_isVariadic ? ",..." : "") + ":";
        bool first = true;
        for (const AnsiCResolvedType& parameter : p_derived.m_parameters) {
            text += (first ? "" : "|") + describe(parameter);
            first = false;
        }
        return text + ")";
    }
    default:
        // An unexpected kind stays visible in a failure message instead of vanishing; a default
        // derivation prints as "?0".
        return "?" + std::to_string(p_derived.m_kind);
    }
}

std::string describe(const AnsiCResolvedType& p_type)
{
    std::string text;
    // Each derivation is followed by a space, so a type without any starts directly with its base
    // code: "7 'int'" against "* 7 'int *'".
    for (const AnsiCDerivedType& derived : p_type.m_derivedTypes) {
        text += describe(derived) + " ";
    }
    text += std::to_string(p_type.m_builtinType) + (p_type.m_semanticType.m_isConst ? "c" : "") + " '" +
            p_type.m_semanticType.m_text.getData() + "'";
    return text;
}

// int (*fp)(int (*)(char *)): a pointer to a function whose parameter is a
// pointer to a function whose parameter is a pointer to char.
AnsiCResolvedType nestedFunctionPointer()
{
    AnsiCResolvedType charPointer = type(vek::VEK_ANSI_C_BUILTIN_TYPE_CHAR, "char *", {pointer()});
    AnsiCResolvedType inner = type(vek::VEK_ANSI_C_BUILTIN_TYPE_INT, "int (*)(char *)",
                                   {pointer(), function(true, false, {charPointer})});
    return type(vek::VEK_ANSI_C_BUILTIN_TYPE_INT, "int (*)(int (*)(char *))",
                {pointer(), function(true, false, {inner})});
}

// The numbers are the builtin type codes as printed, 2 for char and 7 for int, so renumbering
// those constants breaks the expected strings here and in the tests. Read from the inside: the
// char pointer is the parameter of the inner function pointer, which is the parameter of the outer
// one.
const char* const kNestedFunctionPointer = "* (proto:* (proto:* 2 'char *') 7 'int (*)(char *)') 7 "
                                           "'int (*)(int (*)(char *))'";

bool isDefault(const AnsiCSemanticType& p_type)
{
    return p_type.m_kind == 0 && p_type.m_baseKind == 0 && p_type.m_pointerDepth == 0 && !p_type.m_isChar &&
           !p_type.m_isConst && p_type.m_aggregate == nullptr && p_type.m_text.getLength() == 0;
}

bool isDefault(const AnsiCDerivedType& p_derived)
{
    return p_derived.m_kind == 0 && !p_derived.m_isConst && !p_derived.m_isVolatile && p_derived.m_length == 0 &&
           p_derived.m_parameters.isEmpty() && !p_derived.m_hasPrototype && !p_derived.m_isVariadic;
}

bool isDefault(const AnsiCResolvedType& p_type)
{
    // The semantic type goes to its own overload. The flags are tested one by one, so a field
    // added to the record has to be added here too or a wrong default will go unnoticed.
    return isDefault(p_type.m_semanticType) && p_type.m_derivedTypes.isEmpty() && p_type.m_builtinType == 0 &&
           p_type.m_tagDefinition == nullptr && !p_type.m_isBitField && !p_type.m_isRegister &&
           !p_type.m_hasStaticStorage && !p_type.m_isVolatile;
}

bool isDefault(const AnsiCEnumerator& p_enumerator)
{
    // A value of 0 is not enough to call an enumerator empty, since a real enumerator may be 0;
    // the valid flag has to be off as well.
    return p_enumerator.m_value == 0 && !p_enumerator.m_isValid;
}

bool isDefault(const AnsiCTentativeObject& p_object)
{
    // A default token carries the identifier type, so that is the value compared here. Of the
    // position only the line is looked at, and a sample that should count as filled must differ in
    // a field tested here.
    return p_object.m_declarator == nullptr && p_object.m_token.m_type == vek::VEK_TOKEN_IDENTIFIER &&
           p_object.m_token.m_text.getLength() == 0 && p_object.m_token.m_position.m_line == 0;
}

bool isDefault(const AnsiCDeclaredObject& p_object)
{
    return isDefault(p_object.m_semanticType) && isDefault(p_object.m_resolvedType);
}

bool isDefault(const AnsiCLinkageDeclaration& p_declaration)
{
    return p_declaration.m_parameterTypes.isEmpty() && isDefault(p_declaration.m_semanticType) &&
           isDefault(p_declaration.m_resolvedType) && !p_declaration.m_isFunction && !p_declaration.m_isTypedef &&
           !p_declaration.m_isDefinition && !p_declaration.m_isExtern && !p_declaration.m_hasInternalLinkage;
}

// Front and back of an empty table, both constnesses, and again once the
// table has held an entry and been cleared.
template <typename V>
void expectEmptyTableAccessorsGiveDefaults(const V& p_sample)
{
    // The sample has to be non-default according to the isDefault() overload for V, or the check
    // made after the insertion fails.
    HashMap<String, V> table;
    // A const view of the same table, not a copy, so it follows the insertion and the clearing
    // below.
    const HashMap<String, V>& constTable = table;
    EXPECT_TRUE(isDefault(table.front()));
    EXPECT_TRUE(isDefault(table.back()));
    EXPECT_TRUE(isDefault(constTable.front()));
    EXPECT_TRUE(isDefault(constTable.back()));
    // A failed ASSERT returns from this helper only; the calling test goes on with its next record
    // type.
    ASSERT_TRUE(table.insert(String("x"), p_sample));
    EXPECT_FALSE(isDefault(table.front()));
    table.clear();
    // After clearing, the accessors must fall back to a default record rather than show the entry
    // that was just removed.
    EXPECT_TRUE(isDefault(table.front()));
    EXPECT_TRUE(isDefault(constTable.back()));
}

}  // namespace

TEST(AnsiCRecordsTest, DefaultRecordsHoldNothing)
{
    EXPECT_TRUE(isDefault(AnsiCSemanticType()));
    EXPECT_TRUE(isDefault(AnsiCEnumerator()));
    EXPECT_TRUE(isDefault(AnsiCTentativeObject()));
    EXPECT_TRUE(isDefault(AnsiCDerivedType()));
    EXPECT_TRUE(isDefault(AnsiCResolvedType()));
    EXPECT_TRUE(isDefault(AnsiCDeclaredObject()));
    EXPECT_TRUE(isDefault(AnsiCLinkageDeclaration()));

    // A plain base type: its front derivation reads as kind 0, neither
    // pointer, array nor function, and no access fails.
    AnsiCResolvedType plainInt = type(vek::VEK_ANSI_C_BUILTIN_TYPE_INT, "int", {});
    const AnsiCResolvedType& constInt = plainInt;
    EXPECT_EQ(plainInt.m_derivedTypes.front().m_kind, 0u);
    EXPECT_EQ(constInt.m_derivedTypes.back().m_kind, 0u);
    EXPECT_TRUE(isDefault(constInt.m_derivedTypes.front()));
    // Defaults chain: the empty derivation list gives a default derivation, whose empty parameter
    // list gives a default type, whose builtin code is 0.
    EXPECT_EQ(plainInt.m_derivedTypes.front().m_parameters.front().m_builtinType, 0u);

    // In C an enumerator has type int, so the record must read as a plain, unqualified integer
    // with no aggregate attached.
    AnsiCSemanticType enumerator = vek::vek_makeAnsiCEnumeratorSemanticType();
    EXPECT_EQ(enumerator.m_kind, vek::VEK_ANSI_C_TYPE_CLASS_INTEGER);
    EXPECT_EQ(enumerator.m_baseKind, vek::VEK_ANSI_C_TYPE_CLASS_INTEGER);
    EXPECT_EQ(enumerator.m_pointerDepth, 0u);
    EXPECT_FALSE(enumerator.m_isChar || enumerator.m_isConst);
    EXPECT_EQ(enumerator.m_aggregate, nullptr);
    EXPECT_EQ(enumerator.m_text, String("int"));
}

TEST(AnsiCRecordsTest, EmptyTablesHandOutDefaultRecords)
{
    // Each sample sets at least one field that its isDefault() overload tests: the kind and text
    // here, the line number for the tentative object, the nested type for the declared object and
    // the function flag for the linkage record.
    AnsiCSemanticType semantic;
    semantic.m_kind = vek::VEK_ANSI_C_TYPE_CLASS_POINTER;
    semantic.m_text = "int *";
    expectEmptyTableAccessorsGiveDefaults(semantic);
    expectEmptyTableAccessorsGiveDefaults(AnsiCEnumerator(3, true));
    AnsiCTentativeObject tentative;
    tentative.m_token.m_position.m_line = 4;
    expectEmptyTableAccessorsGiveDefaults(tentative);
    AnsiCDeclaredObject object;
    object.m_resolvedType = nestedFunctionPointer();
    expectEmptyTableAccessorsGiveDefaults(object);
    AnsiCLinkageDeclaration linkage;
    linkage.m_isFunction = true;
    expectEmptyTableAccessorsGiveDefaults(linkage);
}

// The layouts of typical declarations; each one survives copying, with the
// source destroyed before the copy is read.
TEST(AnsiCRecordsTest, CopiesOutliveTheirSource)
{
    struct Case {
        const char* m_declaration;
        AnsiCResolvedType m_type;
        const char* m_expected;
    };
    const int kInt = vek::VEK_ANSI_C_BUILTIN_TYPE_INT;
    const int kChar = vek::VEK_ANSI_C_BUILTIN_TYPE_CHAR;
    // The order of derivations is what separates similar declarations: "int *a[10]" is array then
    // pointer, "int (*pa)[10]" is pointer then array. Qualifiers follow the same order, so in "int
    // * const * volatile q" the volatile pointer is nearest the name and comes first, giving "*v
    // *c".
    std::vector<Case> cases = {
        {"int x", type(kInt, "int", {}), "7 'int'"},
        {"const char *s", type(kChar, "const char *", {pointer()}, true), "* 2c 'const char *'"},
        {"int * const * volatile q", type(kInt, "int * const * volatile", {pointer(false, true), pointer(true)}),
         "*v *c 7 'int * const * volatile'"},
        {"int *a[10]", type(kInt, "int * [10]", {array(10), pointer()}), "[10] * 7 'int * [10]'"},
        {"int (*pa)[10]", type(kInt, "int (*)[10]", {pointer(), array(10)}), "* [10] 7 'int (*)[10]'"},
        {"int a[]", type(kInt, "int []", {array(0)}), "[0] 7 'int []'"},
        {"int f(void)", type(kInt, "int (void)", {function(true, false, {})}), "(proto:) 7 'int (void)'"},
        {"void g()", type(vek::VEK_ANSI_C_BUILTIN_TYPE_VOID, "void ()", {function(false, false, {})}),
         "(:) 1 'void ()'"},
        {"int p(const char *, ...)",
         type(kInt, "int (const char *, ...)",
              {function(true, true, {type(kChar, "const char *", {pointer()}, true)})}),
         "(proto,...:* 2c 'const char *') 7 'int (const char *, ...)'"},
        {"int (*fp)(int (*)(char *))", nestedFunctionPointer(), kNestedFunctionPointer},
    };
    for (Case& item : cases) {
        SCOPED_TRACE(item.m_declaration);
        // Checks the hand-built type itself first, so that a mismatch further down can only come
        // from copying. A failure here ends the whole test, not just this case.
        ASSERT_EQ(describe(item.m_type), item.m_expected);

        std::unique_ptr<AnsiCResolvedType> source(new AnsiCResolvedType(item.m_type));
        AnsiCResolvedType constructed(*source);
        // Starts out with a derivation and base of its own, so anything the assignment failed to
        // replace would appear in the description, for instance as "[4]".
        AnsiCResolvedType assigned = type(kChar, "char", {array(4)});
        assigned = *source;
        // The source goes away before either copy is read; a copy that still pointed into its
        // lists would now be reading freed memory.
        source.reset();
        EXPECT_EQ(describe(constructed), item.m_expected);
        EXPECT_EQ(describe(assigned), item.m_expected);

        // Nothing is shared: changing the copy at any depth leaves the
        // original as it was.
        for (AnsiCDerivedType& derived : constructed.m_derivedTypes) {
            // Only function derivations have parameters, so for the other cases this loop does
            // nothing and the change of the type's own text below is the one that counts.
            for (AnsiCResolvedType& parameter : derived.m_parameters) {
                parameter.m_semanticType.m_text = "changed";
                parameter.m_derivedTypes.clear();
            }
        }
        constructed.m_semanticType.m_text = "changed";
        EXPECT_EQ(describe(item.m_type), item.m_expected);
    }

    // A derivation copies its parameters deeply as well.
    std::unique_ptr<AnsiCResolvedType> source(new AnsiCResolvedType(nestedFunctionPointer()));
    // Stepping once past the front skips the pointer and reaches the function derivation, the
    // second of the two that nestedFunctionPointer() lays out.
    AnsiCDerivedType derivedCopy(*(++source->m_derivedTypes.begin()));
    source.reset();
    AnsiCResolvedType rebuilt = type(kInt, "int (*)(int (*)(char *))", {pointer(), derivedCopy});
    EXPECT_EQ(describe(rebuilt), kNestedFunctionPointer);
}

TEST(AnsiCRecordsTest, AssignmentReplacesTheDerivations)
{
    // Read from the name: an array of 2 arrays of 3 pointers to int.
    AnsiCResolvedType three = type(vek::VEK_ANSI_C_BUILTIN_TYPE_INT, "int * [2][3]", {array(2), array(3), pointer()});
    // Source and target carry different flags, so the assignment has to switch one on and the
    // other off; merging the flags would leave both set.
    three.m_isRegister = true;
    AnsiCResolvedType one = nestedFunctionPointer();
    one.m_hasStaticStorage = true;
    one = three;
    // The target held two derivations before; appending instead of replacing would give 5.
    EXPECT_EQ(one.m_derivedTypes.getSize(), 3u);
    EXPECT_EQ(describe(one), "[2] [3] * 7 'int * [2][3]'");
    EXPECT_TRUE(one.m_isRegister);
    EXPECT_FALSE(one.m_hasStaticStorage);
    EXPECT_EQ(describe(three), "[2] [3] * 7 'int * [2][3]'");

    // Self-assignment through a reference. An operator that emptied the target before reading the
    // source would lose all three derivations here.
    const AnsiCResolvedType& alias = one;
    one = alias;
    EXPECT_EQ(describe(one), "[2] [3] * 7 'int * [2][3]'");

    // The source lives inside the target: a type replaced by one of its own
    // parameters, and a parameter replaced by the type that holds it.
    AnsiCResolvedType outer = nestedFunctionPointer();
    // The right-hand side is owned by the very list being replaced, so its contents must be
    // secured before the old list is released. What remains is the inner type, "int (*)(char *)".
    outer = (++outer.m_derivedTypes.begin())->m_parameters.front();
    EXPECT_EQ(describe(outer), "* (proto:* 2 'char *') 7 'int (*)(char *)'");

    AnsiCResolvedType holder = nestedFunctionPointer();
    AnsiCResolvedType& parameter = (++holder.m_derivedTypes.begin())->m_parameters.front();
    // The opposite direction: the target is part of the source, so writing it in place would alter
    // the source during the copy. The reference must also stay usable, which means that the
    // assignment replaces the parameter's contents and leaves the element where it is.
    parameter = holder;
    EXPECT_EQ(describe(parameter), kNestedFunctionPointer);

    // The temporary type lives until the end of this statement, long enough for the derivation to
    // be copied out of it.
    AnsiCDerivedType derived = *(++nestedFunctionPointer().m_derivedTypes.begin());
    // The same overlap one level down: the new value sits inside the parameters of the derivation
    // it replaces.
    derived = *(++derived.m_parameters.front().m_derivedTypes.begin());
    EXPECT_EQ(describe(derived), "(proto:* 2 'char *')");
}

TEST(AnsiCRecordsTest, LinkageRecordsCopyTheirParameterTypes)
{
    AnsiCLinkageDeclaration definition;
    definition.m_parameterTypes.pushBack(type(vek::VEK_ANSI_C_BUILTIN_TYPE_INT, "int", {}));
    definition.m_parameterTypes.pushBack(nestedFunctionPointer());
    definition.m_semanticType.m_text = "int";
    definition.m_resolvedType = type(vek::VEK_ANSI_C_BUILTIN_TYPE_INT, "int ()", {function(false, false, {})});
    definition.m_isFunction = true;
    definition.m_isDefinition = true;
    definition.m_isExtern = true;

    HashMap<String, AnsiCLinkageDeclaration> table;
    {
        // The inserted record leaves scope before anything is read back, so the table has to keep
        // its own copy.
        AnsiCLinkageDeclaration local(definition);
        ASSERT_TRUE(table.insert(String("f"), local));
    }
    HashMap<String, AnsiCLinkageDeclaration> copied;
    copied.copy(table);
    // Clearing the first table shows that the second one owns its records and does not lean on the
    // entries it was copied from.
    table.clear();

    const AnsiCLinkageDeclaration& stored = copied.find(String("f"))->m_second;
    ASSERT_EQ(stored.m_parameterTypes.getSize(), 2u);
    EXPECT_EQ(describe(stored.m_parameterTypes.front()), "7 'int'");
    EXPECT_EQ(describe(stored.m_parameterTypes.back()), kNestedFunctionPointer);
    EXPECT_EQ(describe(stored.m_resolvedType), "(:) 7 'int ()'");
    EXPECT_EQ(stored.m_semanticType.m_text, String("int"));
    EXPECT_TRUE(stored.m_isFunction && stored.m_isDefinition && stored.m_isExtern);
    EXPECT_FALSE(stored.m_isTypedef || stored.m_hasInternalLinkage);

    // Inserting a name again keeps the first record and hands out its address.
    AnsiCLinkageDeclaration typedefRecord;
    typedefRecord.m_isTypedef = true;
    AnsiCLinkageDeclaration* existing = nullptr;
    EXPECT_FALSE(copied.insert(String("f"), typedefRecord, &existing));
    // The address handed out is that of the stored record, so a caller can go on to update the
    // existing entry in place.
    EXPECT_EQ(existing, &stored);
    EXPECT_FALSE(stored.m_isTypedef);
    // Keys differ by case, as identifiers do in C, so "F" is a new entry beside "f".
    EXPECT_TRUE(copied.insert(String("F"), typedefRecord));

    // Assignment replaces the parameter list.
    AnsiCLinkageDeclaration target(definition);
    target = typedefRecord;
    EXPECT_TRUE(target.m_parameterTypes.isEmpty());
    EXPECT_TRUE(target.m_isTypedef);
    EXPECT_FALSE(target.m_isFunction);

    AnsiCDeclaredObject object;
    object.m_semanticType.m_text = "int (*)(int (*)(char *))";
    object.m_resolvedType = nestedFunctionPointer();
    std::unique_ptr<AnsiCDeclaredObject> source(new AnsiCDeclaredObject(object));
    AnsiCDeclaredObject assigned;
    // Assignment and copy construction are checked separately, and both copies are read only after
    // the source has been destroyed.
    assigned = *source;
    AnsiCDeclaredObject constructed(*source);
    source.reset();
    EXPECT_EQ(describe(assigned.m_resolvedType), kNestedFunctionPointer);
    EXPECT_EQ(describe(constructed.m_resolvedType), kNestedFunctionPointer);
    EXPECT_EQ(constructed.m_semanticType.m_text, object.m_semanticType.m_text);
}

TEST(AnsiCRecordsTest, TheFirstTentativeDefinitionStays)
{
    // The text is 13 characters long and the second "int" begins at offset 7, which is column 8
    // because columns count from 1.
    const char* source = "int x; int x;";
    vek::Token first(vek::VEK_TOKEN_KEYWORD, vek::WrappedString(""), vek::WrappedString(source, 3),
                     vek::TextPosition(1, 1, source, source + 13, source));
    vek::Token second(vek::VEK_TOKEN_KEYWORD, vek::WrappedString(""), vek::WrappedString(source + 7, 3),
                      vek::TextPosition(1, 8, source, source + 13, source + 7));
    // Made-up addresses that point at no node. They are only compared, so the record must hold the
    // declarator as a bare pointer and neither follow nor free it.
    vek::VariableDeclaratorASTNode* firstDeclarator = reinterpret_cast<vek::VariableDeclaratorASTNode*>(0x1000);
    vek::VariableDeclaratorASTNode* secondDeclarator = reinterpret_cast<vek::VariableDeclaratorASTNode*>(0x2000);

    HashMap<String, AnsiCTentativeObject> tentative;
    EXPECT_TRUE(tentative.insert(String("x"), AnsiCTentativeObject(firstDeclarator, first)));
    EXPECT_FALSE(tentative.insert(String("x"), AnsiCTentativeObject(secondDeclarator, second)));
    ASSERT_EQ(tentative.getSize(), 1u);
    const AnsiCTentativeObject& stored = tentative.front();
    EXPECT_EQ(stored.m_declarator, firstDeclarator);
    // Both tokens have the text "int", so only the position tells them apart: column 1 is the
    // first definition, column 8 would be the second.
    EXPECT_EQ(stored.m_token.m_position.m_column, 1u);
    EXPECT_EQ(stored.m_token.m_text, vek::WrappedString("int"));
}

// A callee designates a function: through a function type or a pointer to
// one, and no further.
TEST(AnsiCRecordsTest, FindsTheParametersOfACallee)
{
    const int kInt = vek::VEK_ANSI_C_BUILTIN_TYPE_INT;
    AnsiCResolvedType intParameter = type(kInt, "int", {});
    struct Case {
        const char* m_callee;
        AnsiCResolvedType m_type;
        // -1: no list; else the number of parameters of the list found.
        int m_parameters;
    };
    // The lookup accepts a function derivation at the front, or one directly behind a single
    // pointer. In "int *h(int)" the function comes first and the pointer belongs to the return
    // type, so a list is found. "int (**fpp)(int)" has one pointer too many and "int
    // (*fa[2])(int)" starts with an array, so neither gives a list. "int f(void)" and "int g()"
    // both give an empty list, not null; the count cannot tell them apart.
    std::vector<Case> cases = {
        {"int f(int, int)", type(kInt, "int (int, int)", {function(true, false, {intParameter, intParameter})}), 2},
        {"int (*fp)(int)", type(kInt, "int (*)(int)", {pointer(), function(true, false, {intParameter})}), 1},
        {"int f(void)", type(kInt, "int (void)", {function(true, false, {})}), 0},
        {"int g()", type(kInt, "int ()", {function(false, false, {})}), 0},
        {"int *h(int)", type(kInt, "int *(int)", {function(true, false, {intParameter}), pointer()}), 1},
        {"int x", type(kInt, "int", {}), -1},
        {"int *p", type(kInt, "int *", {pointer()}), -1},
        {"int **pp", type(kInt, "int **", {pointer(), pointer()}), -1},
        {"int (**fpp)(int)",
         type(kInt, "int (**)(int)", {pointer(), pointer(), function(true, false, {intParameter})}), -1},
        {"int (*fa[2])(int)",
         type(kInt, "int (*[2])(int)", {array(2), pointer(), function(true, false, {intParameter})}), -1},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_callee);
        const List<AnsiCResolvedType>* parameters = vek::vek_findCalledFunctionParameterTypes(item.m_type);
        // Null means that the type is not callable, which is different from a callable type with 0
        // parameters.
        if (item.m_parameters < 0) {
            EXPECT_EQ(parameters, nullptr);
            continue;
        }
        ASSERT_NE(parameters, nullptr);
        EXPECT_EQ(parameters->getSize(), static_cast<uint64_t>(item.m_parameters));
        // The list inside the type itself, not a copy.
        const AnsiCDerivedType& front = item.m_type.m_derivedTypes.front();
        // A list was found, so when the front is not a function it is the pointer in front of one,
        // and the second derivation exists.
        const AnsiCDerivedType& callee =
            front.m_kind == vek::VEK_ANSI_C_DERIVED_FUNCTION ? front : *(++item.m_type.m_derivedTypes.begin());
        // The result points into the type that was passed in, so it can be used only while that
        // type lives and its derivations are left unchanged.
        EXPECT_EQ(parameters, &callee.m_parameters);
    }
}

}  // namespace test_ansi_c_records
