/*
 * Runs small C programs and checks what they print and how they end, once with m_takeShortcuts set
 * and once with it cleared. Both runs of a program are held to the same table entry, so names
 * resolved during planning can't differ from names found by search in output, exit value, message
 * or line. The programs cover shadowing, jumps, static and extern names, recursion, and runs that
 * stop with a diagnostic.
 */
#include <gtest/gtest.h>

#include <string>

#include "vek_language/runtime/vek_test_runtime_main_run.h"

namespace test_runtime_names {

using namespace vek;
using namespace vek_test;

namespace {

// A program, what it prints, and how its run ends: an empty message for a
// run that ends well, else the message after its "line:column: " prefix.
struct NameCase {
    const char* m_name;
    const char* m_source;
    const char* m_output;
    const char* m_message;
    // The line on which the run must stop; it isn't looked at when the message is empty.
    size_t m_line;
};

// Output is compared first, for good and failed runs alike. A run that ends well must also return
// 0 from main.
void expectOutcome(const NameCase& p_case, const MainRun& p_run)
{
    EXPECT_EQ(p_run.m_output, p_case.m_output);
    if (p_case.m_message[0] == '\0') {
        EXPECT_TRUE(p_run.m_succeeded) << p_run.m_error;
        EXPECT_EQ(p_run.m_value, 0);
        return;
    }
    EXPECT_FALSE(p_run.m_succeeded);
    // In a prefix such as "6:9: " the first colon has no space after it, so the first ": " found
    // is the end of the prefix.
    const size_t separator = p_run.m_error.find(": ");
    ASSERT_NE(separator, std::string::npos) << p_run.m_error;
    EXPECT_EQ(p_run.m_error.substr(separator + 2), p_case.m_message);
    // Only the line is compared, as the text before the first colon. The column is left unchecked.
    EXPECT_EQ(p_run.m_error.substr(0, p_run.m_error.find(':')), std::to_string(p_case.m_line)) << p_run.m_error;
}

class RuntimeNamesTest : public RuntimeContextFixture {};

}  // namespace

// Names resolved while planning find what the search by name finds: every
// program gives its output or diagnostic both with the resolutions and
// without them.
TEST_F(RuntimeNamesTest, ResolvedNamesFindWhatTheSearchFinds)
{
    // In the first program x = 4 comes before the block's own x is declared, so it changes the x
    // that held 3, and 4 is printed once the block ends. In the static case s goes 3, then 3 + 4 =
    // 7, while g ends at 5. The sum is 1100 + 1 + 14 + 15 + 16 + 2 * 13 = 1172. An initialiser
    // that reads its own name finds the new, uninitialised x, not the outer 1.
    const NameCase cases[] = {
        {"a name at each level of shadowing",
         "#include <stdio.h>\nint x = 1;\n"
         "int f(int x) { printf(\"%d \", x); { int x = 3; printf(\"%d \", x);\n"
         "    { x = 4; int x = 5; printf(\"%d \", x); } printf(\"%d \", x); } return x; }\n"
         "int main(void) { printf(\"%d \", f(2)); printf(\"%d\\n\", x); return 0; }\n",
         "2 3 5 4 2 1\n", "", 0},
        {"a jump back before a declaration sees the outer name",
         "#include <stdio.h>\nint x = 7;\nint main(void)\n{\n    int n = 0;\nagain:\n    printf(\"%d \", x);\n"
         "    int x = n + 10;\n    printf(\"%d \", x);\n    if (++n < 2) goto again;\n    printf(\"\\n\");\n"
         "    return 0;\n}\n",
         "7 10 7 11 \n", "", 0},
        {"initialisers see the declarators before them",
         "#include <stdio.h>\nint main(void) { int a = 2, b = a + 1; { int c = b * a, a = c + 1;\n"
         "    printf(\"%d %d\\n\", a, c); } return 0; }\n",
         "7 6\n", "", 0},
        {"a block's static and extern names",
         "#include <stdio.h>\nint g = 3;\n"
         "int f(void) { static int s = 0; extern int g; s += g; g = g + 1; return s; }\n"
         "int main(void) { int a = f(); int b = f(); printf(\"%d %d %d\\n\", a, b, g); return 0; }\n",
         "3 7 5\n", "", 0},
        {"more declarations than direct slots",
         "#include <stdio.h>\nint sum(int a, int b)\n{\n"
         "    int c1 = 1, c2 = 2, c3 = 3, c4 = 4, c5 = 5, c6 = 6, c7 = 7, c8 = 8, c9 = 9, c10 = 10, c11 = 11,\n"
         "        c12 = 12, c13 = 13, c14 = 14, c15 = 15, c16 = 16;\n"
         "    return a + b + c1 + c14 + c15 + c16 + c2 * c13;\n}\n"
         "int main(void) { printf(\"%d\\n\", sum(100, 1000)); return 0; }\n",
         "1172\n", "", 0},
        {"every call its own parameters and locals",
         "#include <stdio.h>\nint fib(int n) { int a, b; if (n < 2) return n; a = fib(n - 1); b = fib(n - 2);\n"
         "    return a + b; }\nint main(void) { printf(\"%d\\n\", fib(15)); return 0; }\n",
         "610\n", "", 0},
        {"a block prototype of a called name",
         "#include <stdio.h>\nint h = 5;\nint two(void) { return 2; }\n"
         "int main(void) { int r = h; { int two(void); r = r * 10 + two(); } printf(\"%d\\n\", r); return 0; }\n",
         "52\n", "", 0},
        {"the blocks of switch labels and loops",
         "#include <stdio.h>\nint main(void) { int i, t = 0; for (i = 0; i < 3; i++) { switch (i) {\n"
         "    case 0: { int k = 5; t += k; break; } default: { int k = i; t += k * 10; } } }\n"
         "    for (int j = 0; j < 3; ++j) { int k = j * 2; t += k; } printf(\"%d\\n\", t); return 0; }\n",
         "41\n", "", 0},
        {"an uninitialised local of an outer block",
         "int main(void)\n{\n    int a = 1;\n    {\n        int b;\n        return a + b;\n    }\n}\n", "",
         "Read of an uninitialized int", 6},
        {"an initialiser reading its own object",
         "int main(void)\n{\n    int x = 1;\n    {\n        int x = x + 1;\n        return x;\n    }\n}\n", "",
         "Read of an uninitialized int", 5},
        {"a global array written past its end",
         "int a[3];\nint main(void)\n{\n    int i;\n    for (i = 0; i <= 3; i++)\n        a[i] = i;\n"
         "    return 0;\n}\n",
         "", "Pointer or array subscript out of bounds", 6},
    };
    for (const NameCase& c : cases) {
        for (const bool_t shortcuts : {bool_t(1), bool_t(0)}) {
            // Failures are reported from lines inside expectOutcome that all cases share, so the
            // trace has to say which program and which mode failed.
            SCOPED_TRACE(std::string(c.m_name) + (shortcuts ? " (resolved)" : " (searched)"));
            // The flag is the only difference between the two runs of a program, so a result that
            // changes between them comes from the way names are found.
            expectOutcome(c, runMain(c.m_source, [&](RuntimeContext& p_context) {
                              p_context.m_takeShortcuts = shortcuts;
                          }));
        }
    }
}

}  // namespace test_runtime_names
