// The coarse type of a value expression: the fields of the semantic type
// and whether the expression is a null pointer constant.
#ifndef VEK_LANGUAGE_ANSI_C_VEK_ANSI_C_EXPRESSION_TYPE_H
#define VEK_LANGUAGE_ANSI_C_VEK_ANSI_C_EXPRESSION_TYPE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"
#include "vek_language/ansi_c/vek_ansi_c_semantic_type.h"

#include <cstdint>

namespace vek {

class TypeNameASTNode;

// A value record: copies own their text and share the aggregate pointer.
// The default is "unknown": all zero with an empty text.
class AnsiCExpressionType {
public:
    AnsiCExpressionType()
        : m_kind(VEK_ANSI_C_TYPE_CLASS_OTHER),
          m_baseKind(VEK_ANSI_C_TYPE_CLASS_OTHER),
          m_pointerDepth(0),
          m_isChar(false),
          m_isConst(false),
          m_isNullPointerConstant(false),
          m_aggregate(nullptr),
          m_text()
    {
    }

    // An AnsiCTypeClassEnum.
    uint32_t m_kind;
    uint32_t m_baseKind;
    uint32_t m_pointerDepth;
    bool_t m_isChar;
    bool_t m_isConst;
    // An integer literal whose value is written as zero.
    bool_t m_isNullPointerConstant;
    // Not owned: the struct or union specifier of an aggregate base type.
    TypeNameASTNode* m_aggregate;
    // The type as written, for messages.
    String m_text;
};

}  // namespace vek

#endif
