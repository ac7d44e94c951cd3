// The shaderc compiler when shaderc cannot make its compiler, its options or
// a result: the call fails with its warning and the next one tries again.
#include "vek_lib_shaderc/compiler/vek_test_shaderc_setup.h"

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_test_owned.h"

#include <shaderc/shaderc.h>

namespace test_shaderc_failures {

// Which shaderc constructor gives null on its next calls, and how often each
// was called.
struct ShadercFailures {
    // Each flag holds until a test clears it: while it is true, the matching wrapper below returns
    // null on every call.
    bool m_compiler = false;
    bool m_options = false;
    bool m_result = false;
    // The counts include refused calls, because each wrapper adds one before it looks at its flag.
    int m_compilerCalls = 0;
    int m_optionsCalls = 0;
    int m_resultCalls = 0;
};

// The wrappers lie outside this namespace and take no test argument, so they and the tests meet in
// this one static object. It lasts for the whole process, which is why the fixture has to reset
// it.
inline ShadercFailures& shadercFailures()
{
    static ShadercFailures s_failures;
    return s_failures;
}

}  // namespace test_shaderc_failures

extern "C" {

// The names follow the linker's --wrap convention: calls to the plain shaderc function land in
// __wrap_, and __real_ reaches the library's own function. C linkage keeps the names unmangled,
// which the linker needs to match them.
shaderc_compiler_t __real_shaderc_compiler_initialize();
shaderc_compile_options_t __real_shaderc_compile_options_initialize();
shaderc_compilation_result_t __real_shaderc_compile_into_spv(const shaderc_compiler_t, const char*, size_t,
                                                             shaderc_shader_kind, const char*, const char*,
                                                             const shaderc_compile_options_t);

shaderc_compiler_t __wrap_shaderc_compiler_initialize()
{
    ++test_shaderc_failures::shadercFailures().m_compilerCalls;
    return test_shaderc_failures::shadercFailures().m_compiler ? nullptr : __real_shaderc_compiler_initialize();
}

shaderc_compile_options_t __wrap_shaderc_compile_options_initialize()
{
    ++test_shaderc_failures::shadercFailures().m_optionsCalls;
    return test_shaderc_failures::shadercFailures().m_options ? nullptr
                                                              : __real_shaderc_compile_options_initialize();
}

// Null here means that there is no result object at all, unlike a source error, for which shaderc
// returns a result carrying a status and messages. With the flag off, all arguments pass through
// unchanged.
shaderc_compilation_result_t __wrap_shaderc_compile_into_spv(const shaderc_compiler_t p_compiler,
                                                             const char* p_source, size_t p_size,
                                                             shaderc_shader_kind p_kind, const char* p_name,
                                                             const char* p_entryPoint,
                                                             const shaderc_compile_options_t p_options)
{
    ++test_shaderc_failures::shadercFailures().m_resultCalls;
    if (test_shaderc_failures::shadercFailures().m_result) {
        return nullptr;
    }
    return __real_shaderc_compile_into_spv(p_compiler, p_source, p_size, p_kind, p_name, p_entryPoint, p_options);
}

}  // extern "C"

namespace test_shaderc_failures {

using namespace vek;
using namespace vek_test;

namespace {

class ShadercFailureTest : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so every test starts with zero counts and no
    // flag set. The destructor resets again so that a test that stops early at an ASSERT leaves no
    // failure switched on for other tests in the process.
    ShadercFailureTest() { shadercFailures() = ShadercFailures(); }
    ~ShadercFailureTest() override { shadercFailures() = ShadercFailures(); }

    static bool_t compileVertex(ShadercCompiler* p_compiler)
    {
        return p_compiler->compile(String("shader"), String("main"), String(stageSources()[0].m_source),
                                   SHADER_STAGE_VERTEX, SHADER_STAGE_NONE);
    }

    static void expectNoCode(ShadercCompiler* p_compiler)
    {
        // Starting from a value other than 0 shows that the call itself writes the size when there
        // is no code.
        uint64_t size = 99;
        EXPECT_EQ(nullptr, p_compiler->getCompiledData(&size));
        EXPECT_EQ(0u, size);
    }

    ShadercSetup m_setup;
};

}  // namespace

// A failing constructor logs one warning; the next compile makes the
// missing object again and succeeds. The compiler and options, once made,
// serve every later compile.
TEST_F(ShadercFailureTest, MissingCompilerOrOptionsFailAndAreRetried)
{
    // The pointer to member lets one loop body switch either flag on and off.
    struct Case {
        bool ShadercFailures::*m_fail;
        const char* m_message;
    };
    const Case cases[] = {{&ShadercFailures::m_compiler, "Cannot initialize shaderc compiler"},
                          {&ShadercFailures::m_options, "Cannot initialize shaderc compile options"}};
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_message);
        // The fixture resets only once per test, so without this the second case would start with
        // the first one's counts.
        shadercFailures() = ShadercFailures();
        Owned<ShadercCompiler> compiler(new ShadercCompiler());
        shadercFailures().*item.m_fail = true;
        {
            // The block limits the capture to the failing compile, so the two later ones are not
            // part of the one-line check.
            LogCapture capture;
            EXPECT_EQ(0, compileVertex(compiler.get()));
            ASSERT_EQ(1u, loggedLines().size());
            EXPECT_EQ("lib_shaderc", loggedLines()[0].m_module);
            EXPECT_EQ(2, loggedLines()[0].m_level);
            EXPECT_EQ(item.m_message, loggedLines()[0].m_message);
        }
        // The compile must give up before it asks shaderc for a result, whichever object is
        // missing.
        EXPECT_EQ(0, shadercFailures().m_resultCalls);
        expectNoCode(compiler.get());
        shadercFailures().*item.m_fail = false;
        // The first of these compiles makes the missing object, and the second must reuse it.
        ASSERT_EQ(1, compileVertex(compiler.get()));
        ASSERT_EQ(1, compileVertex(compiler.get()));
        const bool optionsFailed = item.m_fail == &ShadercFailures::m_options;
        // With the compiler refused, the refusal and the retry make 2 compiler calls, and the
        // options are made once. With the options refused, the compiler made during the failed
        // compile is kept, giving 1 and 2. The last compile adds to neither count.
        EXPECT_EQ(optionsFailed ? 1 : 2, shadercFailures().m_compilerCalls);
        EXPECT_EQ(optionsFailed ? 2 : 1, shadercFailures().m_optionsCalls);
        EXPECT_EQ(2, shadercFailures().m_resultCalls);
    }
}

// No result from shaderc is a failed compile with no code, and the earlier
// result is gone; clear makes the next compile create both objects anew.
TEST_F(ShadercFailureTest, MissingResultIsAFailedCompile)
{
    Owned<ShadercCompiler> compiler(new ShadercCompiler());
    // This leaves code behind, so the later check for no code shows that the failed compile
    // dropped it.
    ASSERT_EQ(1, compileVertex(compiler.get()));
    shadercFailures().m_result = true;
    {
        LogCapture capture;
        EXPECT_EQ(0, compileVertex(compiler.get()));
        ASSERT_EQ(1u, loggedLines().size());
        EXPECT_EQ(2, loggedLines()[0].m_level);
        EXPECT_EQ("Unable to compile: shaderc gave no compilation result", loggedLines()[0].m_message);
    }
    expectNoCode(compiler.get());
    shadercFailures().m_result = false;
    compiler->clear();
    ASSERT_EQ(1, compileVertex(compiler.get()));
    // The first compile made one of each, the failed one reused them, and the compile after clear
    // made the second pair. A count of 3 would mean that a missing result also discards the
    // objects.
    EXPECT_EQ(2, shadercFailures().m_compilerCalls);
    EXPECT_EQ(2, shadercFailures().m_optionsCalls);
}

}  // namespace test_shaderc_failures
