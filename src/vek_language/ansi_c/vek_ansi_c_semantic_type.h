// The compact summary of a C type, the value of an enumeration constant and a
// file-scope tentative definition: the records of the typedef, enumerator
// and tentative-object tables.
#ifndef VEK_LANGUAGE_ANSI_C_VEK_ANSI_C_SEMANTIC_TYPE_H
#define VEK_LANGUAGE_ANSI_C_VEK_ANSI_C_SEMANTIC_TYPE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/parsing/vek_token.h"

#include <cstdint>

namespace vek {

class TypeNameASTNode;
class VariableDeclaratorASTNode;

// Class of a type (m_kind) or of its base type (m_baseKind).
enum AnsiCTypeClassEnum : uint32_t {
    // No specifiers, another type specifier, a typedef name without a table
    // entry, or (only as m_kind) a function type.
    VEK_ANSI_C_TYPE_CLASS_OTHER = 0,
    VEK_ANSI_C_TYPE_CLASS_VOID = 1,
    // char, short, int, long and every enum type.
    VEK_ANSI_C_TYPE_CLASS_INTEGER = 2,
    VEK_ANSI_C_TYPE_CLASS_FLOATING = 3,
    // Only as m_kind.
    VEK_ANSI_C_TYPE_CLASS_POINTER = 4,
    VEK_ANSI_C_TYPE_CLASS_ARRAY = 5,
    VEK_ANSI_C_TYPE_CLASS_STRUCT_OR_UNION = 6,
};

// A value record: copies own their text and share the aggregate pointer.
class AnsiCSemanticType {
public:
    // Class 0, no pointers, both flags false, no aggregate, empty text.
    AnsiCSemanticType();
    AnsiCSemanticType(const AnsiCSemanticType& p_source);
    AnsiCSemanticType& operator=(const AnsiCSemanticType& p_source);
    ~AnsiCSemanticType() {}

    void init_This();
    void release_This();
    void copy_This(const AnsiCSemanticType& p_source);

    // 5 for an array, 4 for a pointer, else the base class.
    uint32_t m_kind;
    // 0, 1, 2, 3 or 6: the class the declaration specifiers name.
    uint32_t m_baseKind;
    uint32_t m_pointerDepth;
    // The type specifier text is exactly "char" (no struct, union or enum).
    bool_t m_isChar;
    bool_t m_isConst;
    // Not owned; only for base class 6: the specifier carrying the members.
    TypeNameASTNode* m_aggregate;
    // The type as written.
    String m_text;
};

// The type of an enumeration constant: class 2 with the text "int".
AnsiCSemanticType vek_makeAnsiCEnumeratorSemanticType();

// The value of an enumeration constant; a rejected value is kept as 0 with
// m_isValid false, so that the name is still declared.
class AnsiCEnumerator {
public:
    AnsiCEnumerator() : m_value(0), m_isValid(false) {}
    AnsiCEnumerator(int64_t p_value, bool_t p_isValid) : m_value(p_value), m_isValid(p_isValid) {}

    int64_t m_value;
    bool_t m_isValid;
};

// The first tentative definition of a file-scope object.
class AnsiCTentativeObject {
public:
    AnsiCTentativeObject() : m_declarator(nullptr), m_token() {}
    AnsiCTentativeObject(VariableDeclaratorASTNode* p_declarator, const Token& p_token)
        : m_declarator(p_declarator), m_token(p_token)
    {
    }
    AnsiCTentativeObject(const AnsiCTentativeObject& p_source)
        : m_declarator(p_source.m_declarator), m_token(p_source.m_token)
    {
    }
    AnsiCTentativeObject& operator=(const AnsiCTentativeObject& p_source)
    {
        m_declarator = p_source.m_declarator;
        m_token = p_source.m_token;
        return *this;
    }
    ~AnsiCTentativeObject() {}

    // Not owned: the syntax tree holds the node.
    VariableDeclaratorASTNode* m_declarator;
    // The first token of the declaration: position and source line.
    Token m_token;
};

// The typedef, enumerator and tentative-object tables, compiled once in
// vek_ansi_c_semantic_type.cpp.
#define VEK_ANSI_C_SEMANTIC_HASH_MAP_INSTANCES(X) \
    X(String, AnsiCSemanticType) X(String, AnsiCEnumerator) X(String, AnsiCTentativeObject)

#define VEK_DECLARE_ANSI_C_SEMANTIC_HASH_MAP_INSTANCE(K, V)        \
    extern template class HashMapBase<K, V, Hash<K>, EqualTo<K>>; \
    extern template class HashMap<K, V>;
VEK_ANSI_C_SEMANTIC_HASH_MAP_INSTANCES(VEK_DECLARE_ANSI_C_SEMANTIC_HASH_MAP_INSTANCE)
#undef VEK_DECLARE_ANSI_C_SEMANTIC_HASH_MAP_INSTANCE

}  // namespace vek

#endif
