// The rules of the expression evaluator that live in files of their own,
// and the bound on nested evaluations shared with the initialisers.
#ifndef VEK_LANGUAGE_RUNTIME_VEK_RUNTIME_EXPRESSION_PARTS_H
#define VEK_LANGUAGE_RUNTIME_VEK_RUNTIME_EXPRESSION_PARTS_H

#include <cstdint>
#include <new>

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"
#include "vek_language/runtime/vek_runtime_context.h"

namespace vek {

// Expression evaluations and initialisations that may be in progress at
// once over a whole run; one more is refused.
constexpr uint64_t VEK_RUNTIME_MAX_EVALUATION_DEPTH = 2048;

// Counts one initialisation in progress for as long as it lives (the
// evaluator counts its own nodes).
struct RuntimeEvaluationDepthGuard {
    explicit RuntimeEvaluationDepthGuard(RuntimeContext& p_context) : m_context(p_context)
    {
        ++m_context.m_evaluationDepth;
    }
    ~RuntimeEvaluationDepthGuard() { --m_context.m_evaluationDepth; }
    RuntimeEvaluationDepthGuard(const RuntimeEvaluationDepthGuard&) = delete;
    RuntimeEvaluationDepthGuard& operator=(const RuntimeEvaluationDepthGuard&) = delete;

    // False after reporting the limit.
    bool_t check()
    {
        if (m_context.m_evaluationDepth <= VEK_RUNTIME_MAX_EVALUATION_DEPTH) {
            return 1;
        }
        return m_context.reportError(m_context.m_currentNode, String("Runtime expression nesting limit exceeded"));
    }

    RuntimeContext& m_context;
};

// The evaluator's functions recurse once per nested node, so their frames
// carry no temporaries of their own: messages and value records are made
// in these helpers, out of line.

// Reports p_text; false.
[[gnu::noinline]] bool_t vek_reportRuntimeExpressionError(RuntimeContext& p_context, const char* p_text);
// Reports p_first, the name and p_last joined; false.
[[gnu::noinline]] bool_t vek_reportRuntimeQuotedError(RuntimeContext& p_context, const char* p_first,
                                                      const String& p_name, const char* p_last);
// The value becomes the int p_number (without a type code of its own).
[[gnu::noinline]] void vek_setRuntimeIntValue(RuntimeValue& p_value, int32_t p_number);
// The int result of a binary operator on two ints, as the operator's int
// shortcut gives it; false, with p_result unchanged, for an operator or a
// result it leaves to the general arithmetic.
bool_t vek_applyRuntimeIntOperator(const String& p_operator, int32_t p_left, int32_t p_right,
                                   RuntimeValue& p_result);
// The same result as the int itself.
bool_t vek_applyRuntimeIntOperatorNumber(const String& p_operator, int32_t p_left, int32_t p_right,
                                         int32_t& p_result);

// Room for an operand's value record, built only when the operand needs
// one: nothing of the room is written before then.
class RuntimeOperandValue {
public:
    RuntimeOperandValue() {}
    ~RuntimeOperandValue()
    {
        if (m_made) {
            get().~RuntimeValue();
        }
    }
    RuntimeOperandValue(const RuntimeOperandValue&) = delete;
    RuntimeOperandValue& operator=(const RuntimeOperandValue&) = delete;

    bool_t isMade() const { return m_made; }
    // A default value; once only.
    RuntimeValue& make()
    {
        RuntimeValue* value = new (static_cast<void*>(m_room)) RuntimeValue();
        m_made = 1;
        return *value;
    }
    RuntimeValue& get() { return *std::launder(reinterpret_cast<RuntimeValue*>(m_room)); }
    // The value, made from p_number when the operand was an int taken
    // without one: the value its rule gives.
    RuntimeValue& getOrMakeInt(int32_t p_number)
    {
        if (!m_made) {
            make().setInt(p_number, VEK_ANSI_C_BUILTIN_TYPE_INT);
        }
        return get();
    }

private:
    alignas(RuntimeValue) unsigned char m_room[sizeof(RuntimeValue)];
    bool_t m_made = 0;
};

// One operand, charged one step and positioned as the evaluator does it:
// with the shortcuts an int literal, or an identifier naming an initialised
// int object outside any aggregate, gives p_number and leaves p_value
// unmade; any other operand is evaluated into p_value, made for it.
bool_t vek_evaluateRuntimeOperand(RuntimeContext& p_context, const ASTNode* p_node, RuntimeScope& p_scope,
                                  RuntimeOperandValue& p_value, int32_t& p_number);

// The rule that evaluates one node of a kind. Each rule casts its own node
// and is chosen before it runs, so that every nested evaluation costs the
// native stack only the evaluator's frame and the rule's.
typedef bool_t RuntimeExpressionRule(RuntimeContext& p_context, const ASTNode* p_node, RuntimeScope& p_scope,
                                     RuntimeValue& p_value);

// The rules of the node kinds in files of their own; each takes a node of
// its kind.
bool_t vek_evaluateRuntimeLiteral(RuntimeContext& p_context, const ASTNode* p_literal, RuntimeValue& p_value);
// An integer literal whose type is int: its value; false for any other
// literal.
bool_t vek_findRuntimeIntLiteral(const LiteralExpressionASTNode* p_literal, int32_t& p_value);
// The rule of a unary node's operator.
RuntimeExpressionRule* vek_findRuntimeUnaryRule(const ASTNode* p_unary);
bool_t vek_evaluateRuntimeCastExpression(RuntimeContext& p_context, const ASTNode* p_cast, RuntimeScope& p_scope,
                                         RuntimeValue& p_value);
bool_t vek_evaluateRuntimeMemberExpression(RuntimeContext& p_context, const ASTNode* p_member, RuntimeScope& p_scope,
                                           RuntimeValue& p_value);

}  // namespace vek

#endif
