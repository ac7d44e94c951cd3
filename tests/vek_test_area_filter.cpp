/*
 * Narrows a GoogleTest run to the tests whose source files lie in one folder. takeTestAreaArgument
 * strips the area option from argv; selectTestArea then walks the registered tests, compares each
 * test's file path with the area, applies the filter already set through matchesTestFilter, and
 * stores the surviving names as the new filter. GoogleTest's filter flag is the state read and
 * rewritten, so selectTestArea has to run after InitGoogleTest has parsed the arguments and before
 * RUN_ALL_TESTS.
 */
#include "vek_test_area_filter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace vek_test {

namespace {

const char kAreaOption[] = "--vek_test_area=";

// Both texts must be non-null and end in a zero byte. For "*.B" and "A.A.B" the star first takes
// nothing, then one more character after each mismatch, until ".B" meets the last two characters.
bool matchesPattern(const char* p_pattern, const char* p_name)
{
    // Iterative glob with one back-track point per star.
    const char* star = nullptr;
    // Where in the name the rest of the pattern is tried next; it moves only forward, so the
    // retries come to an end.
    const char* resume = nullptr;
    while (*p_name != '\0') {
        // The star is tested before the plain comparison, so a '*' in the pattern stays a wildcard
        // even where the name has a '*' too.
        if (*p_pattern == '*') {
            star = p_pattern++;
            resume = p_name;
        } else if (*p_pattern == '?' || *p_pattern == *p_name) {
            ++p_pattern;
            ++p_name;
        } else if (star != nullptr) {
            p_pattern = star + 1;
            p_name = ++resume;
        } else {
            return false;
        }
    }
    // The name is used up; stars left over may match nothing, while other pattern text left over
    // means no match.
    while (*p_pattern == '*') {
        ++p_pattern;
    }
    return *p_pattern == '\0';
}

bool matchesAnyPattern(const std::string& p_patterns, const std::string& p_name)
{
    size_t start = 0;
    // For "A.*:B.?" (7 characters) the pieces are 0 to 3 and 4 to 7, then start is 8 and the loop
    // ends. Empty pieces are skipped, so an empty list matches no name.
    while (start <= p_patterns.size()) {
        size_t end = p_patterns.find(':', start);
        if (end == std::string::npos) {
            end = p_patterns.size();
        }
        if (end > start && matchesPattern(p_patterns.substr(start, end - start).c_str(), p_name.c_str())) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

// Whether p_file ("./tests/vek_common/text/test_string.cpp") lies directly in
// the folder tests/<p_area>.
bool isFileOfArea(const char* p_file, const std::string& p_area)
{
    if (p_file == nullptr) {
        return false;
    }
    const std::string file(p_file);
    const size_t slash = file.rfind('/');
    if (slash == std::string::npos) {
        return false;
    }
    const std::string folder = file.substr(0, slash);
    const std::string tail = "tests/" + p_area;
    // The folder must end in the area, so "vek_common" does not take files of "vek_common/text".
    if (folder.size() < tail.size() || folder.compare(folder.size() - tail.size(), tail.size(), tail) != 0) {
        return false;
    }
    // The match must begin at a whole folder name: in "./tests/vek_common/text" (23 characters)
    // the 21 of the tail follow the '/' at index 1, whereas "mytests/vek_common/text" is refused.
    return folder.size() == tail.size() || folder[folder.size() - tail.size() - 1] == '/';
}

// Whether p_file lies in the folder tests/<p_module> or below it.
bool isFileOfModule(const char* p_file, const std::string& p_module)
{
    if (p_file == nullptr) {
        return false;
    }
    const std::string file(p_file);
    // The final slash keeps a module from matching a folder whose name merely begins with the
    // module's name.
    const std::string folder = "tests/" + p_module + "/";
    const size_t at = file.find(folder);
    return at != std::string::npos && (at == 0 || file[at - 1] == '/');
}

}  // namespace

// Compacts argv in place: kept never passes index, so no argument is overwritten before it is
// read. If the option is repeated the last one wins, and an option with no text after '=' gives
// the same empty result as no option.
std::string takeTestAreaArgument(int& p_argc, char** p_argv)
{
    std::string area;
    int kept = 1;
    for (int index = 1; index < p_argc; ++index) {
        if (std::strncmp(p_argv[index], kAreaOption, sizeof(kAreaOption) - 1) == 0) {
            area = p_argv[index] + sizeof(kAreaOption) - 1;
        } else {
            p_argv[kept++] = p_argv[index];
        }
    }
    if (kept < p_argc) {
        // Keeps the list ended by a null pointer after it has become shorter, as programs expect
        // of argv.
        p_argv[kept] = nullptr;
    }
    p_argc = kept;
    return area;
}

bool matchesTestFilter(const std::string& p_filter, const std::string& p_name)
{
    // The first '-' splits the filter, and what follows it is the list of exclusions. In "-C.x"
    // the positive part is empty, which accepts any name, so only C.x is refused.
    const size_t dash = p_filter.find('-');
    const std::string positive = dash == std::string::npos ? p_filter : p_filter.substr(0, dash);
    const std::string negative = dash == std::string::npos ? std::string() : p_filter.substr(dash + 1);
    return (positive.empty() || matchesAnyPattern(positive, p_name)) && !matchesAnyPattern(negative, p_name);
}

bool selectTestArea(const std::string& p_area)
{
    const std::string filter = GTEST_FLAG_GET(filter);
    const testing::UnitTest* unit = testing::UnitTest::GetInstance();
    // A test defined outside the module's folders (in a shared header of
    // another module) has no area: its program must run whole.
    const std::string module = p_area.substr(0, p_area.find('/'));
    std::string foreign;
    std::string selection;
    size_t selected = 0;
    for (int suiteIndex = 0; suiteIndex < unit->total_test_suite_count(); ++suiteIndex) {
        const testing::TestSuite* suite = unit->GetTestSuite(suiteIndex);
        std::vector<std::string> names;
        for (int testIndex = 0; testIndex < suite->total_test_count(); ++testIndex) {
            const testing::TestInfo* test = suite->GetTestInfo(testIndex);
            const std::string name = std::string(suite->name()) + "." + test->name();
            // Checked for each registered test whatever the filter says; a test without a file
            // name counts as foreign as well.
            if (!isFileOfModule(test->file(), module)) {
                foreign += "\n  " + name + " (" + (test->file() != nullptr ? test->file() : "?") + ")";
            }
            if (isFileOfArea(test->file(), p_area) && matchesTestFilter(filter, name)) {
                names.push_back(name);
            }
        }
        if (names.empty()) {
            continue;
        }
        selected += names.size();
        // A suite selected in full shrinks to one wildcard, which keeps the filter short. With 3
        // of 3 tests of A and 1 of 2 of B the result is "A.*:B.x". The old filter was applied
        // before this, so the wildcard lets no excluded test back in.
        if (static_cast<int>(names.size()) == suite->total_test_count()) {
            names.assign(1, std::string(suite->name()) + ".*");
        }
        for (const std::string& name : names) {
            selection += selection.empty() ? name : ":" + name;
        }
    }
    if (!foreign.empty()) {
        std::fprintf(stderr, "tests defined outside tests/%s have no area; build their area as a program of its own:%s\n",
                     module.c_str(), foreign.c_str());
        return false;
    }
    if (selected == 0) {
        std::fprintf(stderr, "no test of the area %s matches the filter %s\n", p_area.c_str(), filter.c_str());
        return false;
    }
    // The new filter holds positive patterns only, since the old exclusions have already been
    // applied. On the failing paths above, the flag is left as it was.
    GTEST_FLAG_SET(filter, selection);
    return true;
}

}  // namespace vek_test
