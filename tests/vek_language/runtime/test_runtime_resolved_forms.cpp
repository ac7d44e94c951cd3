/*
 * Runs small C programs through the script runtime twice, once with the planned shortcuts and once
 * without, and requires the two runs to agree. Each test holds a table of programs aimed at one
 * group of shortcuts, and expectBothWays takes a case through both runs. A case carries its
 * source, the expected output, the expected diagnostic and the source line of that diagnostic,
 * which is 0 when none is expected. The expected results are fixed in the tables, so two runs that
 * agree on a wrong answer still fail. Some tests end with an endless loop under a budget of 5000
 * steps, which pins the place where the budget runs out.
 */
#include <gtest/gtest.h>

#include <string>

#include "vek_language/runtime/vek_test_runtime_main_run.h"

namespace test_runtime_resolved_forms {

using namespace vek;
using namespace vek_test;

namespace {

class RuntimeResolvedFormsTest : public RuntimeContextFixture {};

// Each case with the shortcuts and resolutions on and off: the same
// outcome, charged the same steps.
void expectBothWays(const MainCase& p_case, uint64_t p_steps = 1000000)
{
    // Indexed by the shortcut setting itself: element 1 is the resolved run and element 0 the
    // searched one.
    uint64_t polls[2] = {0, 0};
    for (const bool_t shortcuts : {bool_t(1), bool_t(0)}) {
        // Both runs share the same checks, so the trace tells which of the two settings a failure
        // belongs to.
        SCOPED_TRACE(std::string(p_case.m_name) + (shortcuts ? " (resolved)" : " (searched)"));
        // The callback sets the one thing that differs between the runs. Source and step budget
        // are the same, so a difference in output, diagnostic or polls comes from m_takeShortcuts.
        const MainRun run = runMain(
            p_case.m_source, [&](RuntimeContext& p_context) { p_context.m_takeShortcuts = shortcuts; }, p_steps);
        // Checked inside the loop against the table's fixed expectation, so each setting must be
        // right on its own and not merely equal to the other.
        expectMainOutcome(p_case, run);
        polls[shortcuts] = run.m_polls;
    }
    // A shortcut that skips work must still charge for it as the long way does. Otherwise a script
    // near its budget would finish with one setting and fail with the other, although the values
    // agree.
    EXPECT_EQ(polls[1], polls[0]) << p_case.m_name;
}

}  // namespace

// Names resolved while planning find what the search by name finds: every
// program gives its output or diagnostic both with the resolutions and
// without them.
TEST_F(RuntimeResolvedFormsTest, ResolvedNamesFindWhatTheSearchFinds)
{
    // In the shadowing case x = 4 stands before int x = 5 in the same block, so it must write the
    // enclosing block's x, which prints 4 afterwards. In the goto case the second pass prints the
    // global 7 again before the new x becomes 1 + 10 = 11, so a name's meaning depends on the
    // place in the block and not on what an earlier pass declared. The sum case has 18 names, two
    // parameters and 16 locals: 1100 + 1 + 14 + 15 + 16 + 2 * 13 = 1172.
    const MainCase cases[] = {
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
    // The default budget of 1000000 steps also covers the recursion of fib(15), so no case in this
    // table is meant to end at the limit.
    for (const MainCase& c : cases) {
        expectBothWays(c);
    }
}

// Elements of arrays named by identifiers, reached without a pointer value
// for the subscript, give what the pointer arithmetic gives.
TEST_F(RuntimeResolvedFormsTest, NamedArrayElementsGiveWhatThePointerArithmeticGives)
{
    // The subscripts vary in type and origin, because int objects, other integer types, literals
    // and expressions may take different ways to the element. With a = {0, 1, 2, 3}, a[k] += a[u]
    // makes a[3] 5, then a[u] = a[k] * a[1L] makes a[2] 5, and a[i - 4] is a[0]. That program then
    // reads a[-1], so it expects both output and a diagnostic. In the last case k - 1 wraps to the
    // largest unsigned long, which must be refused as out of bounds and not taken as -1 or cut to
    // an int.
    const MainCase cases[] = {
        {"elements read and written",
         "#include <stdio.h>\nint g[4];\nint main(void) { int a[3], i; unsigned char u = 2; char c = 1;\n"
         "    for (i = 0; i < 3; i++) a[i] = i * 10; g[a[1] / 10] = 7; a[u] += g[1]; a[c]++;\n"
         "    printf(\"%d %d %d %d\\n\", a[0], a[1], a[2], g[1]); return 0; }\n",
         "0 11 27 7\n", "", 0},
        {"rows of a two-dimensional array and an array parameter",
         "#include <stdio.h>\nint first(int p[]) { return p[0] + p[1]; }\n"
         "int main(void) { int t[2][3]; int *q; t[1][2] = 5; t[1][0] = 4; t[1][1] = 6; q = t[1];\n"
         "    t[0][0] = first(t[1]); printf(\"%d %d %d\\n\", t[0][0], q[2], 2[q]); return 0; }\n",
         "10 5 5\n", "", 0},
        {"a long subscript", "#include <stdio.h>\nint main(void) { int a[3]; long k = 2; a[k] = 9;\n"
         "    printf(\"%d\\n\", a[2L]); return 0; }\n",
         "9\n", "", 0},
        {"a negative subscript",
         "int main(void)\n{\n    int a[3], i = -1;\n    a[i] = 1;\n    return 0;\n}\n", "",
         "Pointer or array subscript out of bounds", 4},
        {"a subscript one past the end",
         "int main(void)\n{\n    int a[3], i = 3;\n    return a[i];\n}\n", "",
         "Pointer or array subscript out of bounds", 4},
        {"a subscript past the end by a long",
         "int main(void)\n{\n    int a[3];\n    long k = 4;\n    a[k] = 1;\n    return 0;\n}\n", "",
         "Pointer or array subscript out of bounds", 5},
        {"an element of a const array",
         "#include <stdio.h>\nint main(void) { const int a[2] = {1, 2}; int i = 1; printf(\"%d\\n\", a[i]);\n"
         "    return a[i] - 2; }\n",
         "2\n", "", 0},
        {"an uninitialised element",
         "int main(void)\n{\n    int a[2];\n    a[0] = 1;\n    return a[1];\n}\n", "",
         "Read of an uninitialized int", 5},
        {"int and other subscripts of one array in turn",
         "#include <stdio.h>\nint main(void) { int a[4], i; long k = 3; unsigned u = 2;\n"
         "    for (i = 0; i < 4; i++) a[i] = i;\n"
         "    a[k] += a[u]; a[u] = a[k] * a[1L]; printf(\"%d %d %d\\n\", a[k], a[u], a[i - 4]); return a[k - 4]; }\n",
         "5 5 0\n", "Pointer or array subscript out of bounds", 4},
        {"subscripts of literals, enum constants, globals, parameters and expressions",
         "#include <stdio.h>\nenum { TWO = 2 };\nint g = 1;\nint t[4];\n"
         "int at(int k) { return t[k] + t[TWO] + t[g] + t[k - g]; }\n"
         "int main(void) { t[0] = 1; t[1] = 10; t[TWO] = 100; t[3] = 1000; printf(\"%d\\n\", at(3)); return 0; }\n",
         "1210\n", "", 0},
        {"an uninitialised subscript",
         "int main(void)\n{\n    int a[2], i;\n    a[0] = 1;\n    return a[i];\n}\n", "",
         "Read of an uninitialized int", 5},
        {"an unsigned long subscript with its top bit set",
         "int main(void)\n{\n    int a[2];\n    unsigned long k = 0;\n    a[0] = 1;\n    return a[k - 1];\n}\n",
         "", "Pointer or array subscript out of bounds", 6},
    };
    for (const MainCase& c : cases) {
        expectBothWays(c);
    }
    // The budget ends at the same step, at the same place.
    expectBothWays({"a loop over elements past the budget",
                    "int main(void)\n{\n    int a[3], i;\n    for (i = 0;; i++)\n        a[i % 3] = i;\n}\n", "",
                    "Runtime AST execution limit exceeded", 5},
                   5000);
}

// Int literals resolved while planning, and int values converted to int by
// a conditional or a return, give what the general paths give.
TEST_F(RuntimeResolvedFormsTest, IntLiteralsConditionalsAndReturnsGiveWhatTheGeneralPathsGive)
{
    const MainCase cases[] = {
        {"literals of every integer form",
         "#include <stdio.h>\nint main(void) { printf(\"%d %d %d %d %ld %u %ld %d %u\\n\", 0, 7, 0x7fffffff, 017,\n"
         "    2147483648, 0xffffffff, 10L, 'a', 5u); return 0; }\n",
         "0 7 2147483647 15 2147483648 4294967295 10 97 5\n", "", 0},
        {"conditionals of mixed operands",
         "#include <stdio.h>\nint main(void) { char c = -3; short s = 300; unsigned char u = 250; int k = 1;\n"
         "    printf(\"%d %d %d %u %f\\n\", k ? c : s, k ? u : c, !k ? c : s, k ? 4000000000u : 1, k ? 1 : 2.5);\n"
         "    return 0; }\n",
         "-3 250 300 4000000000 1.000000\n", "", 0},
        {"returns converted to their type",
         "#include <stdio.h>\nchar rc(int x) { return x; }\nint ri(char c) { return c; }\n"
         "double rd(int x) { return x; }\nunsigned ru(int x) { return x; }\nint rs(short s) { return s; }\n"
         "int main(void) { printf(\"%d %d %f %u %d\\n\", rc(300), ri(-5), rd(3), ru(-1), rs(-2)); return 0; }\n",
         "44 -5 3.000000 4294967295 -2\n", "", 0},
        {"a double returned as an int it does not fit",
         "int f(double d)\n{\n    return d;\n}\nint main(void)\n{\n    return f(1e20);\n}\n", "",
         "Numeric value is not representable in the destination type", 1},
        {"an overflow in a conditional's arm",
         "int main(void)\n{\n    int x = 2147483647, k = 1;\n    return k ? x + 1 : 0;\n}\n", "",
         "Signed int arithmetic overflow", 4},
    };
    for (const MainCase& c : cases) {
        expectBothWays(c);
    }
}

// Reads of the integer types narrower than int, and of bit-fields, give
// the values and types that the general read gives.
TEST_F(RuntimeResolvedFormsTest, NarrowIntegerReadsGiveWhatTheGeneralPathGives)
{
    // Narrow values are promoted to int before arithmetic, so us + 1 is 65536 and uc * uc is 65025
    // without wrapping. An assignment's value is the stored one: c = 200 gives 200 - 256 = -56. In
    // the bit-fields, 5 in three signed bits reads as -3, and 9 in three unsigned bits as 1. The
    // three-bit unsigned field promotes to int, so v.b - 2 is -1, while the 32-bit one stays
    // unsigned and v.c + 1 wraps to 0. The diagnostic says int for uninitialised char and short
    // objects too.
    const MainCase cases[] = {
        {"narrow objects at their bounds",
         "#include <stdio.h>\nint main(void) { char c = -1; signed char sc = -128; unsigned char uc = 255;\n"
         "    short s = -32768; unsigned short us = 65535;\n"
         "    printf(\"%d %d %d %d %d %d %d\\n\", c, sc, uc, s, us, us + 1, uc * uc); return 0; }\n",
         "-1 -128 255 -32768 65535 65536 65025\n", "", 0},
        {"the values of assignments to narrow objects",
         "#include <stdio.h>\nint main(void) { char c; unsigned char uc; short s; unsigned short us;\n"
         "    printf(\"%d %d %d %d\\n\", c = 200, uc = 263, s = 40000, us = -1); return 0; }\n",
         "-56 7 -25536 65535\n", "", 0},
        {"bit-fields read back",
         "#include <stdio.h>\nstruct f { int a : 3; unsigned b : 3; unsigned c : 32; };\n"
         "int main(void) { struct f v; v.a = 5; v.b = 9; v.c = 4294967295u;\n"
         "    printf(\"%d %d %d %u\\n\", v.a, v.b, v.b - 2, v.c + 1); return 0; }\n",
         "-3 1 -1 0\n", "", 0},
        {"a char array counted",
         "#include <stdio.h>\nchar marks[50];\nint main(void) { int i, n = 0; for (i = 0; i < 50; i += 3)\n"
         "    marks[i] = i % 2 ? -1 : 1; for (i = 0; i < 50; ++i) n += marks[i];\n"
         "    printf(\"%d\\n\", n); return 0; }\n",
         "1\n", "", 0},
        {"an uninitialised char",
         "int main(void)\n{\n    char c;\n    unsigned char u = 1;\n    return c + u;\n}\n", "",
         "Read of an uninitialized int", 5},
        {"an uninitialised element of a short array",
         "int main(void)\n{\n    short a[2];\n    a[0] = 1;\n    return a[1];\n}\n", "",
         "Read of an uninitialized int", 5},
    };
    for (const MainCase& c : cases) {
        expectBothWays(c);
    }
}

// Calls by name whose definition was found while planning, function scope
// records kept per call level, and arrays of static storage built
// zero-filled, give what the search, new records and the general build give.
TEST_F(RuntimeResolvedFormsTest, PlannedCalleesKeptScopesAndZeroFilledArraysGiveWhatTheGeneralPathsGive)
{
    // The local pointer named two must win over the function found for that name, but only inside
    // its block: r goes 2, then 2 * 10 + 6 = 26, then 26 * 10 + 2 = 262. The static n[1] survives
    // between calls, so the second f() gives 10. In the leak case the second call runs at the same
    // level as the first, yet p must still refer to an ended object and not to the new x. The last
    // case is the counterpart of the zero-filled arrays: an automatic array keeps its unset
    // elements unset.
    const MainCase cases[] = {
        {"functions called by name, one shadowed by a local function pointer",
         "#include <stdio.h>\nint two(void) { return 2; }\nint three(void) { return later(3); }\n"
         "int later(int x) { return x * 2; }\n"
         "int main(void) { int r = two(); { int (*two)(void) = three; r = r * 10 + two(); }\n"
         "    r = r * 10 + two(); printf(\"%d\\n\", r); return 0; }\n",
         "262\n", "", 0},
        {"a call of a function that is nowhere defined",
         "int main(void)\n{\n    int r = 1;\n    r = nope(r);\n    return r;\n}\n", "",
         "Function 'nope' is unavailable in this C script", 4},
        {"recursion past the call depth", "int down(int n)\n{\n    return down(n + 1);\n}\n"
         "int main(void)\n{\n    return down(0);\n}\n",
         "", "Runtime AST call depth limit exceeded", 1},
        {"static arrays of each scalar kind read as zero",
         "#include <stdio.h>\nchar c[5]; unsigned char u[3]; short s[2]; int *p[4]; double d[2];\n"
         "int f(void) { static long n[3]; n[1] += 5; return (int)n[1] + (int)n[2]; }\n"
         "int main(void) { f(); printf(\"%d %d %d %d %d %f %d\\n\", c[4], u[0], s[1], p[3] == 0, p[0] != 0,\n"
         "    d[1], f()); return 0; }\n",
         "0 0 0 1 0 0.000000 10\n", "", 0},
        {"static arrays of arrays, structs and unions",
         "#include <stdio.h>\nstruct pair { int a; char b[2]; };\nunion either { int i; char c; };\n"
         "int grid[3][4]; struct pair pairs[2]; union either eithers[2];\n"
         "int main(void) { grid[1][2] += 7; pairs[1].b[1]++; printf(\"%d %d %d %d %d %d\\n\", grid[1][2], grid[2][3],\n"
         "    pairs[0].a, pairs[1].b[1], eithers[1].i, eithers[0].i); return 0; }\n",
         "7 0 0 1 0 0\n", "", 0},
        {"parameters and locals of nested calls, reached through pointers",
         "#include <stdio.h>\nint depth(int n, int *up) { int here = n; if (up != 0 && *up != n + 1) return -100;\n"
         "    if (n == 0) return here; return depth(n - 1, &here) + here; }\n"
         "int sq(int v) { int a[3]; a[v % 3] = v * v; return a[v % 3]; }\n"
         "int main(void) { int i, t = 0; for (i = 0; i < 4; i++) t += sq(i);\n"
         "    printf(\"%d %d\\n\", depth(5, 0), t); return 0; }\n",
         "15 14\n", "", 0},
        {"a pointer to a local of a call that returned",
         "int *leak(int v)\n{\n    int x = v;\n    return &x;\n}\nint main(void)\n{\n    int *p = leak(3);\n"
         "    leak(4);\n    return *p;\n}\n",
         "", "Pointer refers to storage whose lifetime has ended", 10},
        {"a static array written past its end",
         "char marks[4];\nint main(void)\n{\n    int i;\n    for (i = 0; i < 5; i++)\n        marks[i] = 1;\n"
         "    return 0;\n}\n",
         "", "Pointer or array subscript out of bounds", 6},
        {"an automatic array is left uninitialised",
         "int main(void)\n{\n    char a[3];\n    a[0] = 1;\n    return a[2];\n}\n", "",
         "Read of an uninitialized int", 5},
    };
    for (const MainCase& c : cases) {
        expectBothWays(c);
    }
    expectBothWays({"calls past the budget",
                    "int one(void)\n{\n    return 1;\n}\n"
                    "int main(void)\n{\n    int n = 0;\n    for (;;)\n        n = one() - n;\n}\n",
                    "", "Runtime AST execution limit exceeded", 3},
                   5000);
}

// Parameter entries that a function scope record keeps between calls at
// its level, taken over by a next call under the same names, give what new
// entries give: each call's objects start empty and end with the call.
TEST_F(RuntimeResolvedFormsTest, KeptParameterEntriesGiveWhatNewEntriesGive)
{
    // An entry that kept something of the previous call would show here. In the struct case v sets
    // both members and w leaves b unset, so a left-over b of 2 would give 7 in place of the
    // diagnostic. In the pointer case *p would read 2, the argument of the next call, if the
    // entry's object lived on. The functions with 17 parameters differ only in the last name, p or
    // q, giving 1 + 100 = 101, 200 - 2 = 198 and 1 + 300 = 301. For w, 250 to 255 add 1515, and
    // 256 to 259 wrap to 0 to 3 and add 6.
    const MainCase cases[] = {
        {"functions of other names, types and counts called in turn at one level",
         "#include <stdio.h>\nstruct s { int a; char b; };\nint f(int a) { return a + 1; }\n"
         "int g(int b) { return b * 2; }\nint h(int a, int b) { return a - b; }\n"
         "int k(const char *a) { return a[1]; }\nint m(struct s a) { return a.a + a.b; }\n"
         "double d(double a) { return a / 2; }\nint l(int a) { int x = a; return x + 100; }\n"
         "int main(void) { struct s v; v.a = 3; v.b = 4;\n"
         "    printf(\"%d %d %d %d %d %d %d %f %d %d\\n\", f(1), g(2), f(3), h(9, 4), h(2, 9), k(\"xy\"), m(v),\n"
         "    d(5), l(1), l(2)); return 0; }\n",
         "2 4 4 5 -7 121 7 2.500000 101 102\n", "", 0},
        {"a struct parameter whose member its argument left unset, after one that set it",
         "struct s { int a; int b; };\nint sum(struct s p)\n{\n    return p.a + p.b;\n}\nint main(void)\n{\n"
         "    struct s v, w;\n    v.a = 1;\n    v.b = 2;\n    w.a = 5;\n    return sum(v) + sum(w);\n}\n",
         "", "Read of an uninitialized int", 4},
        {"a pointer to a parameter of a call that returned, the next call at its level under the same name",
         "int *keep(int v)\n{\n    return &v;\n}\nint main(void)\n{\n    int *p = keep(1);\n"
         "    int *q = keep(2);\n    return *p + (q != 0);\n}\n",
         "", "Pointer refers to storage whose lifetime has ended", 9},
        {"a parameter's address taken on each call",
         "#include <stdio.h>\nint get(int v) { *&v += 1; return *&v; }\n"
         "int main(void) { printf(\"%d %d %d\\n\", get(1), get(2), get(get(3))); return 0; }\n",
         "2 3 5\n", "", 0},
        {"parameters past the direct slots, found by name, of two definitions in turn at one level",
         "#include <stdio.h>\nint f(int a0, int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8, int a9, int a10, int a11, int a12, int a13, int a14, int a15, int p) { return a1 + p; }\n"
         "int g(int a0, int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8, int a9, int a10, int a11, int a12, int a13, int a14, int a15, int q) { return q - a2; }\n"
         "int main(void) { printf(\"%d %d %d\\n\", f(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 100), g(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 200), f(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 300));\n"
         "    return 0; }\n",
         "101 198 301\n", "", 0},
        {"a parameter converted by its type on each call",
         "#include <stdio.h>\nint w(unsigned char c) { return c; }\nint main(void) { int i, t = 0;\n"
         "    for (i = 250; i < 260; i++) t += w(i); printf(\"%d\\n\", t); return 0; }\n",
         "1521\n", "", 0},
    };
    for (const MainCase& c : cases) {
        expectBothWays(c);
    }
}

// Assignments of int literals and int objects, stored without a value for
// the right side, give what the general store gives.
TEST_F(RuntimeResolvedFormsTest, IntRightSidesOfAssignmentsGiveWhatTheGeneralStoreGives)
{
    // The store has to convert by the target's type even when the right side is a plain int: 300
    // becomes 44 in either char type, and 70000 becomes 70000 - 65536 = 4464 in a short. In the
    // bit-fields the low three bits of 300 are 4, which reads as -4 when signed, and 7 in two
    // unsigned bits is 3. A literal 0 stored to a pointer or function pointer makes it null. Each
    // store to a union member must also make that member the active one, so the final read of v.i
    // fails after v.c = one.
    const MainCase cases[] = {
        {"ints into objects of each scalar type, and the assignments' values",
         "#include <stdio.h>\nstruct b { int lo : 3; unsigned hi : 2; };\n"
         "int main(void) { char c; unsigned char u; short s; long l; double d; float f; int *p; struct b v;\n"
         "    int k = 300, m, n; int (*fp)(void);\n"
         "    printf(\"%d %d %d \", c = k, u = k, s = 70000); l = k; d = k; f = 7; p = 0; fp = 0; v.lo = k; v.hi = 7;\n"
         "    m = n = k; printf(\"%ld %f %f %d %d %d %d %d %d\\n\", l, d, f, p == 0, fp == 0, v.lo, v.hi, m, n);\n"
         "    return 0; }\n",
         "44 44 4464 300 300.000000 7.000000 1 1 -4 3 300 300\n", "", 0},
        {"ints into union members in turn, each read back, then the other member read",
         "#include <stdio.h>\nunion u { int i; char c; };\nint main(void)\n{\n    union u v;\n    int one = 1;\n"
         "    v.c = one;\n    printf(\"%d \", v.c);\n    v.i = 2;\n    printf(\"%d\\n\", v.i);\n    v.c = one;\n"
         "    return v.i;\n}\n",
         "1 2\n", "Read of an inactive union member", 12},
        {"struct and union objects assigned from named ones",
         "#include <stdio.h>\nstruct p { int x; };\nunion u { int i; char c; };\n"
         "int main(void) { struct p a, b; union u v, w; a.x = 5; v.i = 6; b = a; w = v;\n"
         "    printf(\"%d %d\\n\", b.x, w.i); return 0; }\n",
         "5 6\n", "", 0},
        {"an uninitialised right side",
         "int main(void)\n{\n    int a, b;\n    a = b;\n    return a;\n}\n", "",
         "Read of an uninitialized int", 4},
    };
    for (const MainCase& c : cases) {
        expectBothWays(c);
    }
    expectBothWays({"a loop of int stores past the budget",
                    "int main(void)\n{\n    char t[2];\n    int i = 0;\n    for (;;)\n        t[1] = i;\n}\n", "",
                    "Runtime AST execution limit exceeded", 6},
                   5000);
}

// Conditions that are binary operators, tested without a value when both
// operands are ints, give what testing the operator's value gives.
TEST_F(RuntimeResolvedFormsTest, BinaryConditionsGiveWhatTestingTheirValueGives)
{
    const MainCase cases[] = {
        {"each operator as a condition of ints and of other operands",
         "#include <stdio.h>\nint main(void) { int a = 6, b = 3, t = 0; double d = 0.5; int v[2]; int *p = v, *q = v + 1;\n"
         "    if (a < b) t += 1; if (a <= 6) t += 2; if (a > b) t += 4; if (b >= 4) t += 8; if (a == 6) t += 16;\n"
         "    if (a != 6) t += 32; if (a - 6) t += 64; if (a % b) t += 128; if (a & b) t += 256; if (a ^ 6) t += 512;\n"
         "    if (d < 1) t += 1024; if (p != q) t += 2048; if (p + 1 == q) t += 4096; if (a * 2 > 11 && b | 0) t += 8192;\n"
         "    while (a > b) a--; printf(\"%d %d %d\\n\", t, a, a < b ? 1 : 2); return 0; }\n",
         "15638 3 2\n", "", 0},
        {"an overflow in a condition",
         "int main(void)\n{\n    int big = 2147483647, one = 1;\n    if (big + one)\n        return 1;\n    return 0;\n}\n",
         "", "Signed int arithmetic overflow", 4},
        {"a division by zero in a loop's condition",
         "int main(void)\n{\n    int n = 6, zero = 0;\n    while (n / zero)\n        n--;\n    return n;\n}\n", "",
         "Integer division by zero", 4},
        {"an uninitialised operand in a condition",
         "int main(void)\n{\n    int n;\n    if (1 <\n        n)\n        return 1;\n    return 0;\n}\n", "",
         "Read of an uninitialized int", 5},
    };
    for (const MainCase& c : cases) {
        expectBothWays(c);
    }
    expectBothWays({"a loop on a binary condition past the budget",
                    "int main(void)\n{\n    int i = 0;\n    while (i >= 0)\n        i = 1 - i;\n    return 0;\n}\n", "",
                    "Runtime AST execution limit exceeded", 4},
                   5000);
}

// Binary operators whose operands are int literals or int objects named by
// identifiers, taken without values, give what the general operands give.
TEST_F(RuntimeResolvedFormsTest, IntOperandsOfBinaryOperatorsGiveWhatTheGeneralOperandsGive)
{
    const MainCase cases[] = {
        {"ints of each storage with ints and other operands",
         "#include <stdio.h>\nenum { SEVEN = 7 };\nint g = 5;\nstruct s { int m; };\n"
         "int f(int p) { int l = 3; return p * l - g % 3 + SEVEN; }\n"
         "int main(void) { struct s v; int a[2]; char c = -2; long w = 40000L; unsigned u = 1; int k = 6;\n"
         "    v.m = 4; a[1] = 9; printf(\"%d %d %d %d %ld %u %d %d\\n\", f(2), k + v.m, a[1] - k, k * c, k * w,\n"
         "    k - u > 0, *(a + 1) == k + 3, k << 2); return 0; }\n",
         "11 10 3 -12 240000 1 1 24\n", "", 0},
        {"conditions on values of each kind",
         "#include <stdio.h>\nint main(void) { char c = -1; unsigned char z = 0; int *p = 0; double d = 0.5;\n"
         "    int n, t = 0; for (n = 3; n; n--) t += n; printf(\"%d %d %d %d %d %d %d %d\\n\", c ? 1 : 2, z ? 1 : 2,\n"
         "    p ? 1 : 2, d ? 1 : 2, !c, c && z, c || z, t); return 0; }\n",
         "1 2 2 1 0 0 1 6\n", "", 0},
        {"an int overflow",
         "int main(void)\n{\n    int big = 2147483647, one = 1;\n    return big + one;\n}\n", "",
         "Signed int arithmetic overflow", 4},
        {"a division by zero",
         "int main(void)\n{\n    int n = 6, zero = 0;\n    return n / zero;\n}\n", "", "Integer division by zero", 4},
        {"an uninitialised right operand",
         "int main(void)\n{\n    int n = 6, m;\n    return n\n        + m;\n}\n", "",
         "Read of an uninitialized int", 5},
        {"an inactive union member",
         "union u { int i; char c; };\nint main(void)\n{\n    union u v;\n    v.c = 1;\n    return v.i + 1;\n}\n",
         "", "Read of an inactive union member", 6},
    };
    for (const MainCase& c : cases) {
        expectBothWays(c);
    }
    expectBothWays({"a loop of int operands past the budget",
                    "int main(void)\n{\n    int i = 0, n = 0;\n    for (;;)\n        n = i + n - n;\n}\n", "",
                    "Runtime AST execution limit exceeded", 5},
                   5000);
}

}  // namespace test_runtime_resolved_forms
