// The tests of one area of a module's test program. A module's tests build
// into one program; ctest runs it once per area folder with
// "--vek_test_area=<folder below tests/>" ("vek_common/text", or "vek_common"
// for the tests at the top of the module folder), and the program then runs
// only the tests defined in that folder's files, within any --gtest_filter.
#ifndef VEK_TEST_AREA_FILTER_H
#define VEK_TEST_AREA_FILTER_H

#include <string>

namespace vek_test {

// Removes "--vek_test_area=AREA" from the arguments and gives AREA, or an
// empty text when the argument is absent.
std::string takeTestAreaArgument(int& p_argc, char** p_argv);

// Narrows GoogleTest's filter to the tests of p_area that the filter already
// selects; false, with a message, when no test is left (a renamed folder
// must not pass as an empty run).
bool selectTestArea(const std::string& p_area);

// Whether p_name matches a GoogleTest filter ("A.*:B.?-C.x": any positive
// pattern, none of the negative ones; '*' and '?' as in file names).
bool matchesTestFilter(const std::string& p_filter, const std::string& p_name);

}  // namespace vek_test

#endif
