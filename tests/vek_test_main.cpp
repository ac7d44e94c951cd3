// Test entry point shared by every test binary.
//
// A test that ends the process early (exit() with any status, from the
// framework or from the code under test) must not look like success, so an
// exit handler turns every exit before the end of the run into status 1.
//
// ctest runs most test programs whole and gives each test a time limit of its
// own with VEK_TEST_TIMEOUT: a test still running after that many seconds
// ends the process with status 1 and its name on stderr (unset or 0: no
// limit).

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// Arms the process's alarm for each test and disarms it when the test ends.
class TestTimeLimit : public testing::EmptyTestEventListener {
public:
    explicit TestTimeLimit(unsigned seconds) : m_seconds(seconds) {}

    void OnTestStart(const testing::TestInfo& test) override
    {
        int length = std::snprintf(g_timeoutMessage, sizeof(g_timeoutMessage),
                                   "\n[ TIMEOUT  ] %s.%s took longer than %u s (VEK_TEST_TIMEOUT)\n",
                                   test.test_suite_name(), test.name(), m_seconds);
        g_timeoutMessageLength = length < 0 ? 0 : std::min(static_cast<size_t>(length), sizeof(g_timeoutMessage) - 1);
        alarm(m_seconds);
    }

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

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Death tests fork; the threadsafe style re-executes the binary so that
    // tests using threads stay valid in the child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::atexit(onExit);
    unsigned seconds = testTimeLimitSeconds();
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
