// Test entry point shared by every test binary.
//
// "--vek_test_area=<folder>" runs only the tests of one area folder of the
// module's program (vek_test_area_filter.h).
//
// A test that ends the process early (exit() with any status, from the
// framework or from the code under test) must not look like success, so an
// exit handler turns every exit before the end of the run into status 1.
//
// ctest runs most test programs whole and gives each test a time limit of its
// own with VEK_TEST_TIMEOUT: a test still running after that many seconds
// ends the process with status 1 and its name on stderr (unset or 0: no
// limit).
//
// The leak checker's suppressions (LSAN_OPTIONS=suppressions=FILE) match
// libraries by file name, which it only knows while they are mapped. Each
// library the file names ("leak:libvulkan_lvp.so") is opened once here and
// kept mapped until the process ends, so that what it keeps until then is
// still seen as its own after its last user closed it; a test that loads a
// named library from outside the search path (a GL driver) calls
// keepSuppressedLibrariesMapped again once it is loaded.

#include <gtest/gtest.h>

#include "vek_test_area_filter.h"
#include "vek_test_time_limit.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

bool g_runFinished = false;

void onExit()
{
    if (!g_runFinished) {
        std::fflush(stdout);
        std::fprintf(stderr, "test process ended before the test run finished\n");
        _exit(1);
    }
}

// The message of the running test's time-out, made when the test starts:
// the signal handler only writes it.
char g_timeoutMessage[1024];
size_t g_timeoutMessageLength = 0;

void onTestTimeout(int)
{
    ssize_t written = write(STDERR_FILENO, g_timeoutMessage, g_timeoutMessageLength);
    (void)written;
    _exit(1);
}

unsigned g_testTimeLimit = 0;

void armTestTimeLimit(const testing::TestInfo& test, unsigned seconds)
{
    int length = std::snprintf(g_timeoutMessage, sizeof(g_timeoutMessage),
                               "\n[ TIMEOUT  ] %s.%s took longer than %u s (VEK_TEST_TIMEOUT)\n",
                               test.test_suite_name(), test.name(), seconds);
    g_timeoutMessageLength = length < 0 ? 0 : std::min(static_cast<size_t>(length), sizeof(g_timeoutMessage) - 1);
    alarm(seconds);
}

// Arms the process's alarm for each test and disarms it when the test ends.
class TestTimeLimit : public testing::EmptyTestEventListener {
public:
    explicit TestTimeLimit(unsigned seconds) : m_seconds(seconds) {}

    void OnTestStart(const testing::TestInfo& test) override { armTestTimeLimit(test, m_seconds); }

    void OnTestEnd(const testing::TestInfo&) override { alarm(0); }

private:
    unsigned m_seconds;
};

unsigned testTimeLimitSeconds()
{
    const char* text = std::getenv("VEK_TEST_TIMEOUT");
    if (text == nullptr || text[0] == '\0') {
        return 0;
    }
    char* end = nullptr;
    unsigned long seconds = std::strtoul(text, &end, 10);
    if (*end != '\0' || text[0] == '-' || seconds > 86400) {
        std::fprintf(stderr, "VEK_TEST_TIMEOUT=%s is not a number of seconds up to 86400; using 120\n", text);
        return 120;
    }
    return static_cast<unsigned>(seconds);
}

// The suppressions file named by LSAN_OPTIONS, or empty.
std::string leakSuppressionsFile()
{
    const char* options = std::getenv("LSAN_OPTIONS");
    if (options == nullptr) {
        return std::string();
    }
    const std::string text(options);
    const std::string key = "suppressions=";
    size_t start = text.find(key);
    while (start != std::string::npos && start > 0 && text[start - 1] != ':' && text[start - 1] != ' ') {
        start = text.find(key, start + 1);
    }
    if (start == std::string::npos) {
        return std::string();
    }
    start += key.size();
    char quote = start < text.size() && (text[start] == '\'' || text[start] == '"') ? text[start] : '\0';
    if (quote != '\0') {
        ++start;
    }
    size_t end = start;
    while (end < text.size() && (quote != '\0' ? text[end] != quote : text[end] != ':' && text[end] != ' ')) {
        ++end;
    }
    return text.substr(start, end - start);
}

// The full path of the loaded object whose file name is p_name, or empty.
std::string loadedLibraryPath(const std::string& p_name)
{
    struct Search {
        const std::string* m_name;
        std::string m_path;
    } search = {&p_name, std::string()};
    dl_iterate_phdr(
        [](struct dl_phdr_info* p_info, size_t, void* p_data) {
            Search& found = *static_cast<Search*>(p_data);
            const std::string path = p_info->dlpi_name != nullptr ? p_info->dlpi_name : "";
            const size_t slash = path.rfind('/');
            if (slash != std::string::npos && path.compare(slash + 1, std::string::npos, *found.m_name) == 0) {
                found.m_path = path;
                return 1;
            }
            return 0;
        },
        &search);
    return search.m_path;
}

}  // namespace

namespace vek_test {

// Opens every library file ("*.so", "*.so.N") that the leak suppressions
// name, with RTLD_NODELETE: by its name, or, for one outside the search path
// (a driver), by the path it was loaded from when it is loaded already; a
// pattern naming no library file, or a library neither installed in the
// search path nor loaded, is passed over.
void keepSuppressedLibrariesMapped()
{
    const std::string path = leakSuppressionsFile();
    if (path.empty()) {
        return;
    }
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        if (line.compare(0, 5, "leak:") != 0) {
            continue;
        }
        const std::string name = line.substr(5);
        const size_t suffix = name.find(".so");
        const bool isLibraryFile = suffix != std::string::npos &&
                                   (suffix + 3 == name.size() || name[suffix + 3] == '.') &&
                                   name.find_first_of("*/ ") == std::string::npos;
        if (!isLibraryFile || dlopen(name.c_str(), RTLD_LAZY | RTLD_NODELETE) != nullptr) {
            continue;
        }
        dlerror();
        const std::string loaded = loadedLibraryPath(name);
        if (!loaded.empty() && dlopen(loaded.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE) == nullptr) {
            dlerror();
        }
    }
}

void extendTestTimeLimit(unsigned p_seconds)
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    if (g_testTimeLimit > 0 && p_seconds > g_testTimeLimit && test != nullptr) {
        armTestTimeLimit(*test, p_seconds);
    }
}

}  // namespace vek_test

int main(int argc, char** argv)
{
    vek_test::keepSuppressedLibrariesMapped();
    // The display start-up takes a Wayland compositor first: the tests never
    // reach the desktop's; those that want one start their own.
    unsetenv("WAYLAND_DISPLAY");
    const std::string area = vek_test::takeTestAreaArgument(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    if (!area.empty() && !vek_test::selectTestArea(area)) {
        return 1;
    }
    // Death tests fork; the threadsafe style re-executes the binary so that
    // tests using threads stay valid in the child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::atexit(onExit);
    unsigned seconds = testTimeLimitSeconds();
    g_testTimeLimit = seconds;
    if (seconds > 0) {
        struct sigaction action;
        std::memset(&action, 0, sizeof(action));
        action.sa_handler = onTestTimeout;
        sigaction(SIGALRM, &action, nullptr);
        testing::UnitTest::GetInstance()->listeners().Append(new TestTimeLimit(seconds));
    }
    int result = RUN_ALL_TESTS();
    g_runFinished = true;
    return result;
}
