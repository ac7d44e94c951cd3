/*
 * Keeps a run's first error message, meters its steps and sends out its text. A cancelled run or a
 * spent budget goes through reportError, whose 0 is handed on as the failure, so the first cause
 * survives later reports. Writing is paid for in steps by length, and output can refill the
 * budget.
 */
#include <cstdio>

#include "vek_language/runtime/vek_runtime_context.h"
#include "vek_language/syntax/vek_ast_node.h"

namespace vek {

bool_t RuntimeContext::reportError(const ASTNode*& p_position, const String& p_text)
{
    // Only the first diagnostic of a run is kept.
    if (m_lastError == nullptr || !m_lastError->isEmpty()) {
        return 0;
    }
    // A node without a line gives no position.
    if (p_position == nullptr || p_position->m_line == 0) {
        *m_lastError = p_text;
        return 0;
    }
    char prefix[64];
    const int length = std::snprintf(prefix, sizeof(prefix), "%zu:%zu: ", static_cast<size_t>(p_position->m_line),
                                     static_cast<size_t>(p_position->m_column));
    String message;
    // snprintf gives the length it wanted; a prefix that did not fit is dropped rather than cut.
    if (length > 0 && static_cast<size_t>(length) < sizeof(prefix)) {
        message.assign(prefix, static_cast<size_t>(length));
    }
    message += p_text;
    *m_lastError = message;
    return 0;
}

bool_t RuntimeContext::pollAndConsumeSteps(uint64_t p_cost)
{
    if (m_cancelCallback != nullptr && m_cancelCallback(m_cancelUserData)) {
        return reportError(m_currentNode, String("C script execution cancelled"));
    }
    // Compared before subtracting: with 5 left, a cost of 8 is refused and the 5 stay.
    if (m_stepsLeft < p_cost) {
        return reportError(m_currentNode, String("Runtime AST execution limit exceeded"));
    }
    m_stepsLeft -= p_cost;
    return 1;
}

bool_t RuntimeContext::writeOutput(const String& p_text, RuntimeValue& p_result, int32_t p_value)
{
    const size_t length = p_text.getLength();
    if (!consumeSteps(length)) {
        return 0;
    }
    bool_t written = 0;
    if (m_outputCallback != nullptr) {
        written = m_outputCallback(m_outputUserData, p_text);
    } else {
        written = length == 0 || std::fwrite(p_text.getData(), 1, length, stdout) == length;
    }
    int32_t value = p_value;
    if (!written) {
        // A failed write does not end the run: the result becomes -1 and the call still returns 1.
        value = -1;
    } else if (m_refillStepsOnOutput && length != 0) {
        // Empty text refills nothing; otherwise printing it could renew the budget for free.
        m_stepsLeft = m_stepBudget;
    }
    p_result = RuntimeValue();
    p_result.m_kind = RUNTIME_C_VALUE_INT;
    p_result.m_builtinType = 0;
    p_result.m_intValue = value;
    return 1;
}

}  // namespace vek
