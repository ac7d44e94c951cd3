// The log road with application data: level filter, line layout, repeat
// folding, the log file's name, opening, locking, writing and pruning.
#include "vek_common/test_application_data_helpers.h"

#include "vek_common/app/vek_application_data.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/os/vek_file_system.h"
#include "vek_common/threads/vek_threading.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <ctime>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace test_log_file {

using vek_test::LoggingApplicationData;
using vek_test::TemporaryDirectory;

namespace {

// Names in a directory, "." and ".." left out.
std::vector<std::string> listNames(const std::string& p_directory)
{
    // An empty result stands both for an empty directory and for one that cannot be opened, so a
    // count of 0 alone does not show that the directory exists.
    std::vector<std::string> names;
    DIR* directory = opendir(p_directory.c_str());
    if (directory == nullptr) {
        return names;
    }
    // readdir gives no fixed order, so callers check the number of names, or take names[0] after
    // making sure there is exactly one.
    while (struct dirent* entry = readdir(directory)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    closedir(directory);
    return names;
}

// stat follows symbolic links and accepts directories too; a failure for whatever reason reads as
// "not there".
bool exists(const std::string& p_path)
{
    struct stat status;
    return stat(p_path.c_str(), &status) == 0;
}

// The lines of a log text without their time stamps ("YYYY-MM-DD HH:MM:SS.uuuuuu ").
std::vector<std::string> withoutTimeStamps(const std::string& p_text)
{
    std::vector<std::string> lines;
    for (const std::string& line : vek_test::splitLines(p_text)) {
        // The stamp is 10 characters of date, a space, 8 of time, a dot, 6 digits and a space: 10
        // + 1 + 8 + 1 + 6 + 1 = 27. A line no longer than that is kept whole, since substr would
        // throw when asked to start past the end.
        lines.push_back(line.size() > 27 ? line.substr(27) : line);
    }
    return lines;
}

// Seconds since the epoch of the next whole second, after sleeping until it.
void sleepIntoNextSecond()
{
    struct timeval now;
    gettimeofday(&now, nullptr);
    // At 300000 microseconds into a second this sleeps 720000, which lands 20 milliseconds into
    // the next one. The margin matters because file times may come from a coarser clock that lags
    // slightly behind gettimeofday.
    usleep(static_cast<useconds_t>(1000000 - now.tv_usec + 20000));
}

// The result has whole-second resolution, the unit in which the pruning test groups its files.
time_t statusChangeTime(const std::string& p_path)
{
    struct stat status;
    EXPECT_EQ(stat(p_path.c_str(), &status), 0) << p_path;
    return status.st_ctime;
}

}  // namespace

// The second argument of vek_log is 0 here, so nothing is echoed and the text is checked in the
// file alone.
TEST(LogFile, LineCarriesTimeStampIdsLevelModuleAndFunction)
{
    LoggingApplicationData data;
    vek_log("mymodule", 0, vek::LOG_LEVEL_WARN, "void f(int)", "value %d", 42);
    vek_log("other", 0, vek::LOG_LEVEL_INFO, "g", "%s", "second");

    char prefix[64];
    // The process id is right-aligned and the thread id left-aligned, both to six places, so ids
    // 1234 and 1234 give "[  1234:1234  ] ". Longer ids widen the field instead of being cut.
    std::snprintf(prefix, sizeof(prefix), "[%6d:%-6d] ", static_cast<int>(getpid()),
                  static_cast<int>(vek_getCurrentThreadID()));
    std::vector<std::string> lines = vek_test::splitLines(data.logText());
    ASSERT_EQ(lines.size(), 2u);
    std::regex stamp("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}\\.\\d{6} ");
    EXPECT_TRUE(std::regex_search(lines[0], stamp)) << lines[0];
    // Character 27 is the first after the stamp. The level name is padded, which is why WARN and
    // INFO are followed by two spaces before the module.
    EXPECT_EQ(lines[0].substr(27), std::string(prefix) + "WARN  mymodule void f(int) - value 42");
    EXPECT_EQ(lines[1].substr(27), std::string(prefix) + "INFO  other g - second");
}

TEST(LogFile, FileIsNamedAfterTheProcessAndTheUtcOpeningTime)
{
    LoggingApplicationData data;
    // The file is created by the first written line, not together with the data object, so the two
    // clock readings have to enclose that line.
    time_t before = time(nullptr);
    VEK_LOG_WARN("first");
    time_t after = time(nullptr);

    std::vector<std::string> names = listNames(data.directory().path());
    ASSERT_EQ(names.size(), 1u);
    std::smatch match;
    // The first group is greedy and the date has a fixed shape, so underscores in the process name
    // stay in group 1. A name ending in "_2031-04-05_060708123.log" gives the date, then 06, 07,
    // 08 and 123 milliseconds.
    std::regex form("^(.*)_(\\d{4})-(\\d{2})-(\\d{2})_(\\d{2})(\\d{2})(\\d{2})(\\d{3})\\.log$");
    ASSERT_TRUE(std::regex_match(names[0], match, form)) << names[0];
    EXPECT_EQ(match[1].str(), vek_test::processName());
    struct tm parts = {};
    parts.tm_year = std::stoi(match[2].str()) - 1900;
    parts.tm_mon = std::stoi(match[3].str()) - 1;
    parts.tm_mday = std::stoi(match[4].str());
    parts.tm_hour = std::stoi(match[5].str());
    parts.tm_min = std::stoi(match[6].str());
    parts.tm_sec = std::stoi(match[7].str());
    // timegm reads the fields as UTC. A name built from local time would fall outside the range
    // wherever the zone has an offset. The milliseconds are left out because before and after are
    // whole seconds.
    time_t opened = timegm(&parts);
    EXPECT_GE(opened, before);
    EXPECT_LE(opened, after);

    vek::String path;
    data->getLogFilePath(path);
    // getLogFilePath returns the path without the ".log" suffix, so the suffix is added before
    // comparing.
    EXPECT_EQ(std::string(path.getData()) + ".log", data.directory() / names[0]);
    EXPECT_TRUE(data->isLoggingToFile());
}

TEST(LogFile, RepeatedLinesFold)
{
    // Each letter of messages is logged as one line; written holds what must reach the file, with
    // the prefix removed.
    struct Case {
        const char* messages;
        std::vector<std::string> written;
    };
    const std::string line = "common f - ";
    // A run is settled when a different line arrives. The first line is written at once; up to two
    // repeats then vanish, while three or more give a summary and the line once more. AAAAAB has
    // four repeats, so the summary says 4 - 2 = 2, followed by A and B. AAAAAAA is never
    // interrupted, so the file holds just the first A.
    std::vector<Case> cases = {
        {"AAB", {"A", "B"}},
        {"AAAB", {"A", "B"}},
        {"AAAAB", {"A", "... repeated 1 times", "A", "B"}},
        {"AAAAAB", {"A", "... repeated 2 times", "A", "B"}},
        {"ABA", {"A", "B", "A"}},
        {"AAAAAAA", {"A"}},
        {"AAAAABBBBBA", {"A", "... repeated 2 times", "A", "B", "... repeated 2 times", "B", "A"}},
    };
    for (const Case& c : cases) {
        // Fresh data for each case keeps the last line and repeat count of one case from folding
        // into the next.
        LoggingApplicationData data;
        for (const char* message = c.messages; *message != 0; ++message) {
            vek_log("common", 0, vek::LOG_LEVEL_WARN, "f", "%c", *message);
        }
        std::string text = data.logText();
        std::vector<std::string> lines = vek_test::splitLines(text);
        std::vector<std::string> written;
        for (const std::string& full : lines) {
            std::string rest = full.substr(27);
            size_t dash = rest.find(" - ");
            // The summary has no module or function part and so no " - ". It is compared whole,
            // which also proves that it carries no process or thread ids.
            written.push_back(dash == std::string::npos ? rest : rest.substr(dash + 3));
        }
        EXPECT_EQ(written, c.written) << c.messages << "\n" << text;
        // The summary and the line repeated after it carry the last repeat's time.
        for (size_t index = 0; index + 1 < lines.size(); ++index) {
            if (lines[index].find("... repeated") != std::string::npos) {
                // 26 characters cover the stamp up to the last microsecond digit, without the
                // space after it.
                EXPECT_EQ(lines[index].substr(0, 26), lines[index + 1].substr(0, 26));
            }
        }
    }
}

TEST(LogFile, LinesDifferingOnlyInLevelOrFunctionAreNotFolded)
{
    // Each call differs from the one before in a single field: first the level, then the function,
    // then the module. If one of them were missing from the comparison, a line would be folded and
    // the count would fall below four.
    LoggingApplicationData data;
    vek_log("common", 0, vek::LOG_LEVEL_WARN, "f", "same");
    vek_log("common", 0, vek::LOG_LEVEL_INFO, "f", "same");
    vek_log("common", 0, vek::LOG_LEVEL_INFO, "g", "same");
    vek_log("core", 0, vek::LOG_LEVEL_INFO, "g", "same");
    EXPECT_EQ(vek_test::splitLines(data.logText()).size(), 4u);
}

TEST(LogFile, ThreadsWriteWholeLines)
{
    LoggingApplicationData data;
    constexpr int kThreads = 4;
    constexpr int kLines = 250;
    std::vector<std::thread> workers;
    for (int thread = 0; thread < kThreads; ++thread) {
        workers.emplace_back([thread] {
            for (int line = 0; line < kLines; ++line) {
                // The pair of thread and line number is unique, so no two messages are equal and
                // folding cannot lower the count.
                vek_log("common", 0, vek::LOG_LEVEL_INFO, "f", "thread %d line %d", thread, line);
            }
        });
    }
    for (std::thread& worker : workers) {
        // The text may be read only after the join; before it, workers could still be writing.
        worker.join();
    }
    std::vector<std::string> lines = vek_test::splitLines(data.logText());
    // 4 threads times 250 lines makes 1000. Lines run together would lower this count, and lines
    // mixed within one another would fail the pattern below.
    ASSERT_EQ(lines.size(), static_cast<size_t>(kThreads * kLines));
    std::regex whole("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}\\.\\d{6} \\[ *\\d+:\\d+ *\\] INFO  common f - thread \\d line "
                     "\\d+$");
    for (const std::string& line : lines) {
        EXPECT_TRUE(std::regex_match(line, whole)) << line;
    }
}

TEST(LogFile, LevelFilter)
{
    struct Case {
        int32_t logLevel;
        int32_t lineLevel;
        bool written;
    };
    // A line is written when its level is not above the set level: 5 is dropped at 4, 4 passes at
    // 4, and -3 passes at 0. Level -1 drops even a line of level 0.
    for (Case c : {Case{4, 5, false}, Case{4, 4, true}, Case{4, 1, true}, Case{0, 1, false}, Case{0, 0, true},
                   Case{0, -3, true}, Case{-1, 0, false}, Case{5, 5, true}}) {
        // The file count starts from an empty directory in each case, so the data object must be
        // made inside the loop.
        LoggingApplicationData data;
        data->setLogLevel(static_cast<vek::LogLevelEnum>(c.logLevel));
        testing::internal::CaptureStdout();
        // The 1 asks for an echo, so an empty capture means that the filter stopped the line
        // rather than that no echo was wanted.
        vek_log("common", 1, c.lineLevel, "f", "line");
        std::string echoed = testing::internal::GetCapturedStdout();
        // A dropped line opens no file and echoes nothing.
        EXPECT_EQ(listNames(data.directory().path()).size(), c.written ? 1u : 0u) << c.logLevel << " " << c.lineLevel;
        EXPECT_EQ(echoed.empty(), !c.written) << echoed;
    }
}

TEST(LogFile, EchoGoesToStandardOutputWhileTheLogGoesToAFile)
{
    LoggingApplicationData data;
    testing::internal::CaptureStdout();
    vek_log("common", 1, vek::LOG_LEVEL_WARN, "f", "careful %d", 3);
    vek_log("common", 0, vek::LOG_LEVEL_WARN, "f", "quiet");
    // The echo has the padded level and the message, without stamp, ids, module or function. The
    // second line passes 0 and is missing here, yet it still counts in the file below.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "WARN : careful 3\n");
    EXPECT_EQ(withoutTimeStamps(data.logText()).size(), 2u);
}

TEST(LogFile, UnopenableFileFallsBackToStandardOutput)
{
    LoggingApplicationData data;
    // The directory is looked up when the file opens, so it has to be set before the first line is
    // logged.
    data->setLogDirectory(vek::String("/nonexistent-vek-log-directory/"));
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    vek_log("common", 1, vek::LOG_LEVEL_WARN, "f", "to stdout");
    std::string error = testing::internal::GetCapturedStderr();
    std::string output = testing::internal::GetCapturedStdout();

    // rfind with start position 0 can match only at the beginning, so this tests for a prefix. The
    // rest is the system's error text, which is not compared.
    EXPECT_EQ(error.rfind("fopen() failed: ", 0), 0u) << error;
    std::vector<std::string> lines = vek_test::splitLines(output);
    // Two lines are the notice and the message. The call asked for an echo as well, so a third
    // line would mean the message was printed twice.
    ASSERT_EQ(lines.size(), 2u) << output;
    std::regex notice("^ERROR: Cannot open /nonexistent-vek-log-directory/.*_\\d{4}-\\d{2}-\\d{2}_\\d{9}\\.log file "
                      "for writing\\. Use stdout instead$");
    EXPECT_TRUE(std::regex_match(lines[0], notice)) << lines[0];
    // The line in the file's layout, not echoed a second time.
    EXPECT_NE(lines[1].find("] WARN  common f - to stdout"), std::string::npos) << lines[1];
    EXPECT_FALSE(data->isLoggingToFile());
}

TEST(LogFile, OpeningAgainClosesAndUnlocksTheOldFileAndTruncatesTheNewOne)
{
    LoggingApplicationData data;
    std::string first = data.directory() / "app_first.log";
    std::string second = data.directory() / "app_second.log";
    // The second file exists beforehand with text in it, so that emptying it on open can be seen.
    vek_test::writeFile(second, "old contents");

    // openLogFile is called with m_logMutex held by the caller, whereas writeToLogFile further
    // down is called without it.
    data->m_logMutex.lock();
    data->openLogFile(vek::String("app"), vek::String("app_first"));
    data->m_logMutex.unlock();
    EXPECT_EQ(data->m_logFileLocked, 1);
    // flock locks belong to the open file description, so a separate open conflicts with the log's
    // own lock even within one process. LOCK_NB makes the refusal return at once instead of
    // blocking the test.
    int probe = open(first.c_str(), O_RDONLY);
    ASSERT_GE(probe, 0);
    EXPECT_NE(flock(probe, LOCK_EX | LOCK_NB), 0) << "the log file holds a shared lock";

    data->m_logMutex.lock();
    data->openLogFile(vek::String("app"), vek::String("app_second"));
    data->m_logMutex.unlock();
    // The same probe descriptor now gets the exclusive lock, which is possible only once the
    // shared lock on the first file is gone.
    EXPECT_EQ(flock(probe, LOCK_EX | LOCK_NB), 0) << "the old file's lock is released";
    close(probe);
    EXPECT_EQ(vek_test::readTextFile(second), "");
    // writeToLogFile adds neither stamp nor line end: the file holds exactly the three letters
    // passed in.
    data->writeToLogFile(vek::String("new"));
    EXPECT_EQ(vek_test::readTextFile(second), "new");
    vek::String path;
    data->getLogFilePath(path);
    EXPECT_EQ(std::string(path.getData()), data.directory().directory() + "app_second");
}

TEST(LogFile, ExclusivelyLockedFileIsUsedWithoutTheLock)
{
    LoggingApplicationData data;
    std::string path = data.directory() / "app_locked.log";
    int holder = open(path.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(holder, 0);
    // The holder keeps this lock until it is closed at the end. openLogFile must therefore ask for
    // its shared lock without waiting, or the call would never return.
    ASSERT_EQ(flock(holder, LOCK_EX), 0);

    testing::internal::CaptureStderr();
    data->m_logMutex.lock();
    data->openLogFile(vek::String("app"), vek::String("app_locked"));
    data->m_logMutex.unlock();
    std::string error = testing::internal::GetCapturedStderr();
    EXPECT_EQ(error.rfind("flock(LOCK_SH) failed: ", 0), 0u) << error;
    // Failing to lock is not failing to open: m_logFileLocked stays 0 while the file remains in
    // use. flock is advisory, so the write goes through despite the holder's lock.
    EXPECT_EQ(data->m_logFileLocked, 0);
    EXPECT_TRUE(data->isLoggingToFile());
    data->writeToLogFile(vek::String("still written"));
    EXPECT_EQ(vek_test::readTextFile(path), "still written");
    close(holder);
}

TEST(LogFile, WritesForceTheFileToDiskAtMostEvery250Milliseconds)
{
    // Times are in nanoseconds, so the interval is 250000000. The writes come at about 0, 100 and
    // 300 milliseconds after opening: the first forces, the second is too early, the third is due
    // again.
    LoggingApplicationData data;
    // No file yet: nothing is written or forced.
    data->writeToLogFile(vek::String("lost"));
    EXPECT_EQ(data->m_lastFsyncTime, 0u);

    data->m_logMutex.lock();
    data->openLogFile(vek::String("app"), vek::String("app_sync"));
    data->m_logMutex.unlock();
    // The first write always forces, even an empty one.
    data->writeToLogFile(vek::String());
    uint64_t first = data->m_lastFsyncTime;
    EXPECT_NE(first, 0u);
    usleep(100000);
    data->writeToLogFile(vek::String("a"));
    // A loaded machine may sleep past the interval: then a force is due.
    if (vek_getMonotonicTimeNanoseconds() < first + 250000000u) {
        // The clock is read after the write. If it is still inside the interval, the write was
        // too, and the recorded time must not have moved.
        EXPECT_EQ(data->m_lastFsyncTime, first);
    }
    usleep(200000);
    data->writeToLogFile(vek::String("b"));
    // This holds on a slow machine as well: had the second write already forced, its time would
    // itself lie beyond the interval.
    EXPECT_GT(data->m_lastFsyncTime, first + 250000000u);
    // The unforced "a" is in the file too, and "lost" is not: text written before opening is not
    // kept for later.
    EXPECT_EQ(vek_test::readTextFile(data.directory() / "app_sync.log"), "ab");
}

TEST(LogFile, PruningKeepsTheNewestFilesOfTheApplication)
{
    LoggingApplicationData data;
    TemporaryDirectory resources;
    std::string logDirectory = resources / "log";
    ASSERT_EQ(mkdir(logDirectory.c_str(), 0700), 0);
    // The log directory "log/" is relative and is resolved against the resources directory, so the
    // files land in logDirectory.
    data->m_resourcesDirectory = vek::String(resources.directory().c_str());
    data->setLogDirectory(vek::String("log/"));
    // pruneLogFiles is called below before a file has been opened, so the base name it compares
    // with is set by hand.
    data->m_logFileBaseName = "app";

    // Oldest second: two files of the application (counted as one), and
    // files that are never counted.
    std::vector<std::string> foreign = {"other_1.log", "app_1.LOG", "app1.log", "app_1.txt", "app.log"};
    std::string sameA, sameB;
    // The second may turn between the two writes. The pair is then written again, up to five
    // times, because the test needs equal times.
    for (int attempt = 0; attempt < 5; ++attempt) {
        sleepIntoNextSecond();
        sameA = logDirectory + "/app_1a.log";
        sameB = logDirectory + "/app_1b.log";
        vek_test::writeFile(sameA, "");
        vek_test::writeFile(sameB, "");
        if (statusChangeTime(sameA) == statusChangeTime(sameB)) {
            break;
        }
    }
    ASSERT_EQ(statusChangeTime(sameA), statusChangeTime(sameB));
    for (const std::string& name : foreign) {
        vek_test::writeFile(logDirectory + "/" + name, "");
    }
    // Without this wait app_2.log could share its second with the older pair and would not be
    // counted separately.
    sleepIntoNextSecond();
    std::string middle = logDirectory + "/app_2.log";
    vek_test::writeFile(middle, "");

    // The one of the two same-second files listed first stays.
    vek::List<vek::FileDescription> listing;
    // Which of the two files goes depends on directory order, which the test cannot choose, so it
    // reads the order through the library's own listing.
    vek_getFilesInDirectory(vek::String(logDirectory.c_str()), listing, 0);
    std::string listedFirst, listedLater;
    for (vek::List<vek::FileDescription>::iterator entry = listing.begin(); entry != listing.end(); ++entry) {
        std::string path = entry->m_path.getData();
        if (path == sameA || path == sameB) {
            (listedFirst.empty() ? listedFirst : listedLater) = path;
        }
    }

    // Disabled, or a maximum of 0: nothing goes.
    data->setMaxLogFiles(1);
    data->pruneLogFiles();
    data->setLogPruningEnabled(1);
    data->setMaxLogFiles(0);
    data->pruneLogFiles();
    // Eight files are the two of the same second, the five foreign ones and app_2.log.
    EXPECT_EQ(listNames(logDirectory).size(), 8u);

    // Opening in the newest second prunes: three times recorded, two kept.
    sleepIntoNextSecond();
    data->setMaxLogFiles(2);
    data->m_logMutex.lock();
    // The seconds of the pair, of app_2 and of app_3 make three records against a maximum of 2, so
    // one record goes. The shared second stands for the file listed later; that one is deleted and
    // its twin survives, leaving three files of the application.
    data->openLogFile(vek::String("app"), vek::String("app_3"));
    data->m_logMutex.unlock();
    EXPECT_TRUE(exists(logDirectory + "/app_3.log"));
    EXPECT_TRUE(exists(middle));
    EXPECT_TRUE(exists(listedFirst));
    EXPECT_FALSE(exists(listedLater));
    vek::String path;
    data->getLogFilePath(path);
    // The reported path keeps the directory as it was set, without the resources directory in
    // front.
    EXPECT_EQ(std::string(path.getData()), "log/app_3");

    // The surviving twin now has a record of its own. Three records against a maximum of 1 remove
    // the two oldest and keep the file just opened.
    data->setMaxLogFiles(1);
    data->pruneLogFiles();
    EXPECT_FALSE(exists(listedFirst));
    EXPECT_FALSE(exists(middle));
    EXPECT_TRUE(exists(logDirectory + "/app_3.log"));
    for (const std::string& name : foreign) {
        EXPECT_TRUE(exists(logDirectory + "/" + name)) << name;
    }
}

TEST(LogFile, BaseNameWithUnderscoreMatchesNothing)
{
    LoggingApplicationData data;
    for (const char* name : {"my_app_1.log", "my_app_2.log", "my_1.log"}) {
        vek_test::writeFile(data.directory() / name, "");
    }
    // The base name itself contains the separator. Pruning is on with a maximum of 1, and still
    // none of the three files may go.
    data->m_logFileBaseName = "my_app";
    data->setLogPruningEnabled(1);
    data->setMaxLogFiles(1);
    data->pruneLogFiles();
    EXPECT_EQ(listNames(data.directory().path()).size(), 3u);
}

TEST(LogFile, SettingsAndTheirGlobalAccessors)
{
    // Without application data.
    vek_setApplicationData(nullptr);
    // With no data object the getter answers LOG_LEVEL_DEBUG, and the setters that follow have
    // nothing to change.
    EXPECT_EQ(vek_getLogLevel(), vek::LOG_LEVEL_DEBUG);
    vek_setLogLevel(vek::LOG_LEVEL_ERROR);
    // The string starts non-empty so that the getter is seen to clear it rather than leave it
    // alone.
    vek::String directory("something");
    vek_getLogDirectory(directory);
    EXPECT_TRUE(directory.isEmpty());
    vek_setLogDirectory(vek::String("ignored/"));

    // Creating this object makes it the current application data, so the global functions now
    // reach it.
    LoggingApplicationData data;
    vek_setLogLevel(vek::LOG_LEVEL_INFO);
    EXPECT_EQ(data->getLogLevel(), vek::LOG_LEVEL_INFO);
    EXPECT_EQ(vek_getLogLevel(), vek::LOG_LEVEL_INFO);
    // Pruning is off by default, and the default maximum of 64 takes effect only once it is
    // switched on.
    EXPECT_EQ(data->isLogPruningEnabled(), 0);
    EXPECT_EQ(data->getMaxLogFiles(), 64u);
    data->setMaxLogFiles(7);
    EXPECT_EQ(data->getMaxLogFiles(), 7u);

    // The directory is read when the file opens: a later change moves nothing.
    VEK_LOG_INFO("opens the file");
    vek_setLogDirectory(vek::String("/elsewhere/"));
    vek_getLogDirectory(directory);
    EXPECT_STREQ(directory.getData(), "/elsewhere/");
    VEK_LOG_INFO("still here");
    EXPECT_EQ(vek_test::splitLines(data.logText()).size(), 2u);
    // Had the second line followed the new directory, it would be missing from the text and this
    // count would say nothing about it; both checks are needed together.
    EXPECT_EQ(listNames(data.directory().path()).size(), 1u);
}

TEST(LogFile, DeinitializeClosesTheFileForGood)
{
    LoggingApplicationData data;
    VEK_LOG_WARN("before");
    data->deinitialize();
    EXPECT_EQ(data->m_logFile, nullptr);
    testing::internal::CaptureStdout();
    // A closed log differs from one not opened yet: this line neither opens a new file nor falls
    // back to standard output.
    VEK_LOG_WARN("after");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    std::vector<std::string> lines = withoutTimeStamps(data.logText());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("before"), std::string::npos);
    // The single file is the one opened by "before", so the dropped line left no second one
    // behind.
    EXPECT_EQ(listNames(data.directory().path()).size(), 1u);
}

}  // namespace test_log_file
