// gcc with its undefined-behaviour sanitizer as the judge of the runtime's
// arithmetic: every row of the table (binary operators, conversions, stores
// into bit-fields) runs through applyBinaryOperator, convertTo and
// storeScalar here and as a line of one generated C program there. Values
// must print alike, and our diagnostic must come exactly where the C
// program stops with a sanitizer report.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "vek_language/ansi_c/vek_test_ansi_c_programs.h"
#include "vek_language/runtime/vek_test_runtime.h"
#include "vek_language/runtime/vek_test_runtime_oracle_table.h"

namespace test_runtime_arithmetic_oracle {

using namespace vek;
using namespace vek_test;
using namespace vek_test_runtime_oracle;

namespace runtime_oracle_detail {

// The row's operand as the evaluator hands it over.
RuntimeValue runtimeValue(const OracleValue& p_value)
{
    RuntimeValue value;
    value.m_builtinType = p_value.m_type;
    // The codes are grouped by the member that carries them: up to 7 in the int, 9 and 11 in the
    // signed 64-bit member, 8, 10 and 12 in the unsigned one. The test for 9 and 11 has to come
    // before the one for codes up to 12, or signed values would land in the unsigned member.
    if (p_value.m_type <= 7) {
        value.m_kind = RUNTIME_C_VALUE_INT;
        value.m_intValue = int32_t(p_value.m_integer);
    } else if (p_value.m_type == 9 || p_value.m_type == 11) {
        value.m_kind = RUNTIME_C_VALUE_LONG;
        value.m_longValue = int64_t(p_value.m_integer);
    } else if (p_value.m_type <= 12) {
        value.m_kind = RUNTIME_C_VALUE_UNSIGNED_LONG;
        value.m_unsignedLongValue = uint64_t(p_value.m_integer);
    } else if (p_value.m_type <= 14) {
        value.m_kind = RUNTIME_C_VALUE_DOUBLE;
        value.m_doubleValue = double(p_value.m_floating);
    } else {
        value.m_kind = RUNTIME_C_VALUE_LONG_DOUBLE;
        value.m_longDoubleValue = p_value.m_floating;
    }
    return value;
}

// The attribute lets gcc check the arguments against the format string. It stands on a declaration
// of its own because gcc does not take it in this position on a definition.
std::string formatted(const char* p_format, ...) __attribute__((format(printf, 1, 2)));
std::string formatted(const char* p_format, ...)
{
    char buffer[128];
    va_list arguments;
    va_start(arguments, p_format);
    std::vsnprintf(buffer, sizeof(buffer), p_format, arguments);
    va_end(arguments);
    return buffer;
}

// A floating number of type p_code as the C program prints it.
std::string floatingLine(uint32_t p_code, long double p_value)
{
    // NaN gets a fixed text first, since printf may put a sign in front of it and a value unequal
    // to itself would fail the rounding tests below.
    if (std::isnan(p_value)) {
        return std::to_string(p_code) + " nan";
    }
    // A float travels in a double member, so a result that wrongly kept double precision has to be
    // caught here. 0.5 survives the cast to float and back; 0.1 held as a double does not and is
    // reported.
    if (p_code == 13 && std::isfinite(p_value) && static_cast<long double>(static_cast<float>(p_value)) != p_value) {
        return "float not rounded to float: " + floatingText(p_value);
    }
    if (p_code == 14 && std::isfinite(p_value) && static_cast<long double>(static_cast<double>(p_value)) != p_value) {
        return "double not rounded to double: " + floatingText(p_value);
    }
    // A cast to double could drop bits of a long double, so it keeps its own format. Both formats
    // print hexadecimal digits, which makes a difference in the last bit visible.
    if (p_code == 15) {
        return formatted("15 %La", p_value);
    }
    return formatted("%u %a", p_code, static_cast<double>(p_value));
}

// A number as the C program prints it: "<type code> <value>", or what is
// wrong with its record.
std::string valueLine(const RuntimeValue& p_value)
{
    // Used for a record without a type code and indexed by its kind, hence the bound of 8. A zero
    // marks a kind with no numeric default, which the range test below then turns away.
    static const uint32_t s_defaultCodes[] = {0, 7, 14, 0, 0, 11, 12, 15};
    uint32_t code = p_value.m_builtinType;
    if (code == 0 && p_value.m_kind < 8) {
        code = s_defaultCodes[p_value.m_kind];
    }
    if (code < 2 || code > 15 || p_value.m_isPointer || p_value.m_declaredSignature != nullptr) {
        return "no number (kind " + std::to_string(p_value.m_kind) + ", code " + std::to_string(code) + ")";
    }
    uint32_t kind = RUNTIME_C_VALUE_INT;
    if (code == 9 || code == 11) {
        kind = RUNTIME_C_VALUE_LONG;
    } else if (code == 8 || code == 10 || code == 12) {
        kind = RUNTIME_C_VALUE_UNSIGNED_LONG;
    } else if (code == 13 || code == 14) {
        kind = RUNTIME_C_VALUE_DOUBLE;
    } else if (code == 15) {
        kind = RUNTIME_C_VALUE_LONG_DOUBLE;
    }
    // The kind decides which member is read, so a mismatch is reported before the switch can print
    // a member that was not set. Code 13, for example, has to come in the double member.
    if (p_value.m_kind != kind) {
        return "kind " + std::to_string(p_value.m_kind) + " for code " + std::to_string(code);
    }
    switch (kind) {
        case RUNTIME_C_VALUE_INT:
            return formatted("%u %d", code, p_value.m_intValue);
        case RUNTIME_C_VALUE_LONG:
            return formatted("%u %lld", code, static_cast<long long>(p_value.m_longValue));
        case RUNTIME_C_VALUE_UNSIGNED_LONG:
            return formatted("%u %llu", code, static_cast<unsigned long long>(p_value.m_unsignedLongValue));
        case RUNTIME_C_VALUE_DOUBLE:
            return floatingLine(code, p_value.m_doubleValue);
        default:
            return floatingLine(code, p_value.m_longDoubleValue);
    }
}

// What a store left in a cell of type p_code, as the C program prints it
// with the type code p_shownCode.
std::string cellLine(const RuntimeScalarCell& p_cell, uint32_t p_code, uint32_t p_shownCode)
{
    if (!p_cell.m_isInitialised) {
        return "cell not initialised";
    }
    const OracleType& type = oracleType(p_code);
    if (type.m_isFloating) {
        return floatingLine(p_code, p_cell.m_floatingValue);
    }
    // Width 64 is handled apart because shifting a 64-bit one by 64 is undefined. For width 8 the
    // mask is 255, so -3 has to be stored as 0xFD; a sign-extended 0xFFFFFFFD is reported.
    const uint64_t mask = type.m_width == 64 ? ~uint64_t(0) : (uint64_t(1) << type.m_width) - 1;
    if ((p_cell.m_integerBits & ~mask) != 0) {
        return formatted("bits 0x%llx beyond the width", static_cast<unsigned long long>(p_cell.m_integerBits));
    }
    Wide value = Wide(p_cell.m_integerBits);
    // The bits are read as two's complement. With width 8, 0xFD is 253, which is above the largest
    // value 127, and 253 - 256 gives -3.
    if (type.m_isSigned && value > wideMax(type)) {
        value -= Wide(1) << type.m_width;
    }
    // An int cell holds its value twice, as bits and as m_intValue, and a store has to update
    // both.
    if (p_code == 7 && p_cell.m_intValue != int32_t(value)) {
        return "int copy " + std::to_string(p_cell.m_intValue) + " beside bits " + wideText(value);
    }
    return std::to_string(p_shownCode) + " " + wideText(value);
}

// The size test comes first so that the subtraction cannot wrap. Text in front of the ending is
// accepted, so a message may carry a prefix.
bool endsWith(const std::string& p_text, const std::string& p_end)
{
    return p_text.size() >= p_end.size() && p_text.compare(p_text.size() - p_end.size(), p_end.size(), p_end) == 0;
}

// Our side of one row checked against gcc's printed line (empty for a row
// that must stop); empty when all agrees, else what differs.
std::string checkOurs(const OracleRow& p_row, const std::string& p_gccLine)
{
    const bool mustFail = !p_row.m_expected.empty();
    const std::string wanted = mustFail ? "the diagnostic \"" + p_row.m_expected + "\"" : "\"" + p_gccLine + "\"";
    std::string problems;
    const RuntimeValue operand = runtimeValue(p_row.m_left);
    if (p_row.m_kind == ORACLE_BINARY) {
        TestRuntimeContext run;
        RuntimeValue result;
        const bool ok = run.m_context.applyBinaryOperator(String(p_row.m_operator), operand,
                                                          runtimeValue(p_row.m_right), result) != 0;
        // Success is wrong when a diagnostic is due or the value prints differently; failure is
        // wrong when a value is due or the message ends differently. The order of the tests keeps
        // the empty gcc line of a stopping row and the empty expected text of a printing row from
        // being compared.
        if (ok && (mustFail || valueLine(result) != p_gccLine)) {
            problems += "applyBinaryOperator gave \"" + valueLine(result) + "\"";
        } else if (!ok && (!mustFail || !endsWith(run.error(), p_row.m_expected))) {
            problems += "applyBinaryOperator failed with \"" + run.error() + "\"";
        }
        return problems.empty() ? problems : problems + ", wanted " + wanted;
    }
    // A conversion row is tried twice: by convertTo here and then as an assignment through
    // storeScalar below, with the problems of both collected. convertTo is given no context to
    // report to, so its success is checked but no message.
    if (p_row.m_kind == ORACLE_CONVERSION) {
        RuntimeValue converted;
        const bool ok = operand.convertTo(p_row.m_destination, converted) != 0;
        if (ok && (mustFail || valueLine(converted) != p_gccLine)) {
            problems += "convertTo gave \"" + valueLine(converted) + "\"; ";
        } else if (!ok && !mustFail) {
            problems += "convertTo failed; ";
        }
    }
    TestRuntimeContext run;
    RuntimeScalarCell cell;
    cell.m_builtinType = p_row.m_destination;
    if (p_row.m_kind == ORACLE_BIT_FIELD) {
        cell.m_bitWidth = uint32_t(p_row.m_bitWidth);
        cell.m_isUnsignedBitField = p_row.m_destination == 8;
    }
    // The value read back is the value of the assignment expression.
    RuntimeValue readBack;
    const bool stored = run.m_context.storeScalar(cell, operand, &readBack) != 0;
    // Taken whether or not the store succeeded. After a failure this text goes unused, because the
    // failure branches look at the cell's members themselves.
    const std::string left = cellLine(cell, p_row.m_destination, bitFieldReadCode(p_row));
    if (stored && (mustFail || left != p_gccLine)) {
        problems += "storeScalar left \"" + left + "\"";
    } else if (stored && valueLine(readBack) != p_gccLine) {
        problems += "storeScalar read back \"" + valueLine(readBack) + "\" (" + run.error() + ")";
    } else if (!stored && (!mustFail || !endsWith(run.error(), p_row.m_expected))) {
        problems += "storeScalar failed with \"" + run.error() + "\"";
    } else if (!stored && (cell.m_isInitialised || cell.m_integerBits != 0 || cell.m_floatingValue != 0.0L)) {
        // A refused store has to leave the cell as it was made: uninitialised, with zero bits and
        // a zero floating value.
        problems += "storeScalar failed but changed the cell";
    }
    return problems.empty() ? problems : problems + ", wanted " + wanted;
}

// gcc's standard error of a row run that must stop: empty when it stopped
// with a report of the kind our diagnostic names, else why not.
std::string checkStop(const OracleRow& p_row, int p_status, const std::string& p_errors)
{
    // Death by a signal does not count as a stop by the sanitizer. The status -1 that
    // runStoppingRows records for a row it could not start or wait for ends here too, since its
    // low seven bits are all set and WIFEXITED is false.
    if (!WIFEXITED(p_status) || WEXITSTATUS(p_status) == 0) {
        return "gcc's program did not stop (status " + std::to_string(p_status) + ")";
    }
    if (p_errors.find("runtime error:") == std::string::npos) {
        return "gcc's program failed without a sanitizer report: " + p_errors.substr(0, 300);
    }
    // One of the accepted words in the report is enough.
    for (const std::string& word : sanitizerWords(p_row.m_expected)) {
        if (p_errors.find(word) != std::string::npos) {
            return std::string();
        }
    }
    return "gcc's report names another fault: " + p_errors.substr(0, 300);
}

// Starts the program on one row with its standard error in p_errorPath
// (posix_spawn: no copy of this large sanitized process per row). The
// child's pid, or -1.
pid_t startRow(const std::string& p_program, size_t p_row, const std::string& p_errorPath)
{
    const std::string row = std::to_string(p_row);
    char* argv[] = {const_cast<char*>(p_program.c_str()), const_cast<char*>(row.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, p_errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // UBSAN_OPTIONS can change where a report goes and which exit status follows, and checkStop
    // depends on both. The list is static, so it is built once and the pointers taken into it stay
    // valid.
    static const std::vector<std::string> s_environment = changedEnvironment({}, {"UBSAN_OPTIONS"});
    std::vector<char*> environment;
    for (const std::string& entry : s_environment) {
        environment.push_back(const_cast<char*>(entry.c_str()));
    }
    environment.push_back(nullptr);
    pid_t child = -1;
    // posix_spawn returns an error number, and child has no dependable value after a failure, so
    // the return value decides.
    const int started = posix_spawn(&child, argv[0], &actions, nullptr, argv, environment.data());
    posix_spawn_file_actions_destroy(&actions);
    return started == 0 ? child : -1;
}

// Runs the rows that must stop, a few processes at a time; their status
// and standard error by row.
void runStoppingRows(const std::string& p_program, const std::vector<size_t>& p_rows,
                     const TemporaryDirectory& p_folder, std::map<size_t, std::pair<int, std::string>>& p_results)
{
    constexpr size_t kAtOnce = 8;
    std::deque<std::pair<size_t, pid_t>> running;
    const auto finishOldest = [&]() {
        const auto [row, pid] = running.front();
        running.pop_front();
        int status = -1;
        // The pid test has to come before waitpid: startRow gives -1 on failure, and waitpid(-1)
        // would reap any child and so take away the status of another row.
        if (pid <= 0 || waitpid(pid, &status, 0) != pid) {
            status = -1;
        }
        const std::string path = p_folder.file("stop_" + std::to_string(row) + ".txt");
        // Read after the child has ended, so that its report is complete. The path has to match
        // the one given to startRow.
        p_results[row] = {status, readWholeFile(path)};
        std::remove(path.c_str());
    };
    for (size_t row : p_rows) {
        // The oldest child is awaited before a ninth is started, so at most eight run at once.
        if (running.size() == kAtOnce) {
            finishOldest();
        }
        running.push_back({row, startRow(p_program, row, p_folder.file("stop_" + std::to_string(row) + ".txt"))});
    }
    // The last children are still running here; without this loop their rows would have no entry
    // in p_results.
    while (!running.empty()) {
        finishOldest();
    }
}

class RuntimeArithmeticOracleTest : public RuntimeContextFixture {};

}  // namespace runtime_oracle_detail

using runtime_oracle_detail::RuntimeArithmeticOracleTest;

// The C program is built once, run once for all rows that print, and run again for each row that
// has to stop, because a stopped process cannot go on to the next row. Both sides are then
// compared row by row.
TEST_F(RuntimeArithmeticOracleTest, ValuesAndDiagnosticsMatchGccUndefinedBehaviourSanitizer)
{
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&start]() {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    const std::string compiler = findProgram({"gcc-12", "gcc"});
    if (compiler.empty()) {
        GTEST_SKIP() << "no gcc-12 or gcc on the search path: the arithmetic oracle cannot run";
    }
    const std::vector<OracleRow> rows = makeOracleRows();
    TemporaryDirectory folder("vek_runtime_oracle");
    ASSERT_TRUE(folder.made());
    {
        // The inner block closes the stream, so the source is fully written before gcc reads it.
        std::ofstream source(folder.file("oracle.c"));
        source << oracleProgram(rows);
    }
    const std::string program = folder.file("oracle");
    // Floating division by zero and floating cast overflow are not part of gcc's undefined group
    // and have to be named. Without -fno-sanitize-recover=all the program would carry on after a
    // report, and checkStop would see no failing exit status.
    const ToolResult built = runTool({compiler, "-O0", "-std=gnu99", "-w",
                                      "-fsanitize=undefined,float-divide-by-zero,float-cast-overflow",
                                      "-fno-sanitize-recover=all", "-o", program, folder.file("oracle.c")},
                                     folder);
    ASSERT_TRUE(built.m_ran) << compiler << " did not start";
    if (built.m_status != 0 && built.m_output.find("-lubsan") != std::string::npos) {
        GTEST_SKIP() << compiler << " has no undefined-behaviour sanitizer library: " << built.m_output.substr(0, 500);
    }
    ASSERT_EQ(built.m_status, 0) << compiler << " refused the program:\n" << built.m_output.substr(0, 4000);
    const double builtAt = elapsed();

    // One run for every row that prints.
    std::string output;
    const std::string errorsPath = folder.file("errors.txt");
    const pid_t printed = runDaemonProgram({program}, {}, {"UBSAN_OPTIONS"}, true, &output, errorsPath);
    std::map<size_t, std::string> gccLines;
    {
        std::istringstream lines(output);
        size_t row = 0;
        std::string line;
        // Reading the row number stops in front of the blank, which substr then drops: "12 7 -3"
        // becomes row 12 with the line "7 -3", the form valueLine gives.
        while (lines >> row && std::getline(lines, line)) {
            gccLines[row] = line.size() > 1 ? line.substr(1) : line;
        }
    }
    if (printed != 0) {
        // The culprit is taken to be the first row after the last printed one that should have
        // printed; rows with a diagnostic or marked m_cOnlyRefuses are passed over.
        size_t next = gccLines.empty() ? 0 : gccLines.rbegin()->first + 1;
        while (next < rows.size() && (!rows[next].m_expected.empty() || rows[next].m_cOnlyRefuses)) {
            ++next;
        }
        ADD_FAILURE() << "gcc's program stopped on a row the table expects to print: "
                      << (next < rows.size() ? rowText(rows[next]) : std::string("?")) << "\n"
                      << readWholeFile(errorsPath).substr(0, 1000);
    }

    std::vector<size_t> stopping;
    for (size_t index = 0; index < rows.size(); ++index) {
        // Rows marked m_cOnlyRefuses get no process of their own. Those with a diagnostic are
        // checked on the runtime's side alone.
        if (!rows[index].m_expected.empty() && !rows[index].m_cOnlyRefuses) {
            stopping.push_back(index);
        }
    }
    std::map<size_t, std::pair<int, std::string>> stops;
    runtime_oracle_detail::runStoppingRows(program, stopping, folder, stops);
    const double ranAt = elapsed();

    size_t failures = 0;
    const auto fail = [&](size_t p_index, const std::string& p_problem) {
        // All failures are counted for the total at the end, but the listing stops after 40.
        if (++failures <= 40) {
            ADD_FAILURE() << "row " << p_index << ": " << rowText(rows[p_index]) << ": " << p_problem;
        }
    };
    for (size_t index = 0; index < rows.size(); ++index) {
        const OracleRow& row = rows[index];
        std::string gccLine;
        if (!row.m_expected.empty() && !row.m_cOnlyRefuses) {
            const auto& stop = stops[index];
            const std::string problem = runtime_oracle_detail::checkStop(row, stop.first, stop.second);
            if (!problem.empty()) {
                fail(index, "expected \"" + row.m_expected + "\" but " + problem);
                // When gcc itself disagrees with the table, the row says nothing about the
                // runtime, so our side is not tried.
                continue;
            }
        } else if (row.m_expected.empty()) {
            const auto found = gccLines.find(index);
            if (found == gccLines.end()) {
                fail(index, "gcc's program printed no line");
                continue;
            }
            gccLine = found->second;
        }
        const std::string problem = runtime_oracle_detail::checkOurs(row, gccLine);
        if (!problem.empty()) {
            fail(index, problem);
        }
    }
    const double seconds = elapsed();
    RecordProperty("oracle_rows", std::to_string(rows.size()));
    RecordProperty("oracle_stopping_rows", std::to_string(stopping.size()));
    RecordProperty("oracle_seconds", std::to_string(seconds));
    std::printf("arithmetic oracle: %zu rows, %zu stopping; %.2f s (built at %.2f s, gcc's runs done at %.2f s)\n",
                rows.size(), stopping.size(), seconds, builtAt, ranAt);
    EXPECT_EQ(failures, 0u) << "rows that disagree (the first 40 are listed above)";
}

}  // namespace test_runtime_arithmetic_oracle
