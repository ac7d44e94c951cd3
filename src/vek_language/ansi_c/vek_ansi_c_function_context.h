// What the statement rules keep while one function body is parsed: the
// labels and gotos for the end-of-body check, the return type, the loop
// depth and the innermost switch.
#ifndef VEK_LANGUAGE_ANSI_C_VEK_ANSI_C_FUNCTION_CONTEXT_H
#define VEK_LANGUAGE_ANSI_C_VEK_ANSI_C_FUNCTION_CONTEXT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_hash_set.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/parsing/vek_token.h"
#include "vek_language/ansi_c/vek_ansi_c_builtin_type_code.h"
#include "vek_language/ansi_c/vek_ansi_c_resolved_type.h"
#include "vek_language/ansi_c/vek_ansi_c_semantic_type.h"

namespace vek {

class SwitchStatementASTNode;

// One switch body being parsed; the node is not held (the rule owns it).
class AnsiCSwitchContext {
public:
    explicit AnsiCSwitchContext(SwitchStatementASTNode* p_switchStatement)
        : m_switchStatement(p_switchStatement),
          m_caseValues(),
          m_controllingType(VEK_ANSI_C_BUILTIN_TYPE_INT),
          m_hasDefault(0)
    {
    }

    SwitchStatementASTNode* m_switchStatement;
    // Case values converted to the controlling type, as 64-bit patterns.
    HashSet<unsigned long> m_caseValues;
    // The promoted controlling type; int when unknown or not an integer.
    uint32_t m_controllingType;
    // A default label is among the switch's cases (so a second one is
    // refused without walking them).
    bool_t m_hasDefault;
};

// Lives for one body parse; reached through the private part's current
// function context.
class AnsiCFunctionContext {
public:
    AnsiCFunctionContext()
        : m_labels(), m_gotoLabels(), m_returnType(), m_resolvedReturnType(), m_loopDepth(0), m_currentSwitch(NULL)
    {
    }

    HashSet<String> m_labels;
    // The label token of every goto, in order.
    List<Token> m_gotoLabels;
    AnsiCSemanticType m_returnType;
    AnsiCResolvedType m_resolvedReturnType;
    uint32_t m_loopDepth;
    AnsiCSwitchContext* m_currentSwitch;
};

}  // namespace vek

#endif
