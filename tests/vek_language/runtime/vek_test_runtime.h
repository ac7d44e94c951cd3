// Shared helpers of the C script runtime's tests: a context built by hand
// (its diagnostic kept here), and parsed C text through the parser.
//
//     RuntimeContextFixture: m_setup (the language module), m_run (a
//     context with its diagnostic in m_run.m_error).
#ifndef VEK_TEST_RUNTIME_H
#define VEK_TEST_RUNTIME_H

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "vek_common/text/vek_string.h"
#include "vek_language/ansi_c/vek_test_ansi_c_parser.h"
#include "vek_language/runtime/vek_runtime_context.h"

namespace vek_test {

// A context as the run entry builds it, with its own diagnostic string.
struct TestRuntimeContext {
    TestRuntimeContext() { m_context.m_lastError = &m_error; }
    TestRuntimeContext(const TestRuntimeContext&) = delete;
    TestRuntimeContext& operator=(const TestRuntimeContext&) = delete;

    std::string error() const { return std::string(m_error.getData(), m_error.getLength()); }

    vek::String m_error;
    vek::RuntimeContext m_context;
};

// Type records built by hand.
inline vek::RuntimeType basicType(uint32_t p_code, bool p_isConst = false)
{
    vek::RuntimeType type;
    type.m_builtinType = p_code;
    type.m_isConst = p_isConst;
    return type;
}

inline vek::RuntimeType pointerTo(const vek::RuntimeType& p_pointee)
{
    vek::RuntimeType type;
    type.m_kind = vek::RUNTIME_TYPE_KIND_POINTER;
    type.m_elementType = std::make_shared<vek::RuntimeType>(p_pointee);
    return type;
}

inline vek::RuntimeType arrayOf(const vek::RuntimeType& p_element, uint64_t p_count)
{
    vek::RuntimeType type;
    type.m_kind = vek::RUNTIME_TYPE_KIND_ARRAY;
    type.m_elementType = std::make_shared<vek::RuntimeType>(p_element);
    type.m_elementCount = p_count;
    return type;
}

class RuntimeContextFixture : public ::testing::Test {
protected:
    LanguageSetup m_setup;
    TestRuntimeContext m_run;
};

}  // namespace vek_test

#endif
