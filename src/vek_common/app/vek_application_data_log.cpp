// Log settings, the log file and the removal of old log files, and the
// process-wide log settings.
#include "vek_common/app/vek_application_data.h"

#include "vek_common/containers/vek_sorted_map.h"
#include "vek_common/os/vek_file_description.h"

#include <cstdio>

#include <sys/file.h>
#include <unistd.h>

namespace {

// Nanoseconds between two forced writes of the log file to disk.
constexpr uint64_t kFsyncInterval = 250000000ull;

// The log directory as set, under the resources directory when it is relative.
vek::String resolveLogDirectory(const vek::String& p_logDirectory, const vek::String& p_resourcesDirectory)
{
    // A leading '/' marks the setting as absolute, and the resources directory is then ignored.
    if (p_logDirectory.getData()[0] == '/') {
        return p_logDirectory;
    }
    vek::String directory(p_resourcesDirectory);
    // No separator is added: "/opt/app/" and "log/" give "/opt/app/log/", so the resources
    // directory has to end in '/'.
    directory += p_logDirectory;
    return directory;
}

// The text after the last '\' of a path when it has one, else after its last '/'.
const char* getEntryName(const vek::String& p_path)
{
    const char* path = p_path.getData();
    const char* separator = std::strrchr(path, '\\');
    if (separator == nullptr) {
        separator = std::strrchr(path, '/');
    }
    // The result points into the characters of p_path, so it must not outlive them. A path that
    // ends in its separator gives an empty name.
    return separator != nullptr ? separator + 1 : path;
}

// A log file of the application: extension exactly "log" and the text before
// the first '_' equal to the base name.
bool_t isApplicationLogFile(const char* p_name, const vek::String& p_baseName)
{
    const char* dot = std::strrchr(p_name, '.');
    if (dot == nullptr || std::strcmp(dot + 1, "log") != 0) {
        return 0;
    }
    const char* underscore = std::strchr(p_name, '_');
    // With base name "app", "app_1.log" has a prefix of 3 characters and matches. "app.log" has no
    // '_', so its prefix length is 0 and only an empty base name would match it.
    size_t prefixLength = underscore != nullptr ? static_cast<size_t>(underscore - p_name) : 0;
    return prefixLength == p_baseName.getLength() && std::memcmp(p_name, p_baseName.getData(), prefixLength) == 0;
}

}  // namespace

namespace vek {

LogLevelEnum ApplicationData::getLogLevel()
{
    m_logMutex.lock();
    LogLevelEnum level = static_cast<LogLevelEnum>(m_logLevel);
    m_logMutex.unlock();
    return level;
}

void ApplicationData::setLogLevel(LogLevelEnum p_level)
{
    m_logMutex.lock();
    // The log sink reads the level without the mutex.
    __atomic_store_n(&m_logLevel, static_cast<int32_t>(p_level), __ATOMIC_RELAXED);
    m_logMutex.unlock();
}

void ApplicationData::getLogDirectory(String& p_directory)
{
    m_logMutex.lock();
    p_directory = m_logDirectory;
    m_logMutex.unlock();
}

// An open log file stays where it is; the next openLogFile uses the new directory, while pruning
// looks there at once. File stems are appended directly, so the text should end in '/'.
void ApplicationData::setLogDirectory(const String& p_directory)
{
    m_logMutex.lock();
    m_logDirectory = p_directory;
    m_logMutex.unlock();
}

bool_t ApplicationData::isLogPruningEnabled()
{
    m_logMutex.lock();
    bool_t enabled = m_logPruningEnabled;
    m_logMutex.unlock();
    return enabled;
}

// Switching this on deletes nothing by itself: it takes effect at the next openLogFile or
// pruneLogFiles.
void ApplicationData::setLogPruningEnabled(bool_t p_enabled)
{
    m_logMutex.lock();
    m_logPruningEnabled = p_enabled;
    m_logMutex.unlock();
}

uint32_t ApplicationData::getMaxLogFiles()
{
    m_logMutex.lock();
    uint32_t count = m_maxLogFiles;
    m_logMutex.unlock();
    return count;
}

void ApplicationData::setMaxLogFiles(uint32_t p_count)
{
    m_logMutex.lock();
    m_maxLogFiles = p_count;
    m_logMutex.unlock();
}

void ApplicationData::pruneLogFiles()
{
    m_logMutex.lock();
    // A maximum of 0 means no limit. Without this test, removeOldLogFiles would take 0 literally
    // and delete each log file it lists.
    if (m_logPruningEnabled && m_maxLogFiles != 0) {
        removeOldLogFiles();
    }
    m_logMutex.unlock();
}

// Takes no lock itself although it replaces fields that other methods read under m_logMutex, so
// the caller has to hold that mutex.
void ApplicationData::openLogFile(const String& p_baseName, const String& p_fileStem)
{
    // The reported path keeps the directory as it was set and has no ".log"; the file itself is
    // opened under the resolved path built below.
    m_logFilePath = m_logDirectory;
    m_logFilePath += p_fileStem;
    m_logFileBaseName = p_baseName;
    String path = resolveLogDirectory(m_logDirectory, m_resourcesDirectory);
    path += p_fileStem;
    path += ".log";

    // The previous file is flushed, unlocked and closed first, since m_logFile is about to be
    // overwritten and its stream would otherwise be lost.
    closeLogFile();
    m_logFile = std::fopen(path.getData(), "wb");
    if (m_logFile == nullptr) {
        std::perror("fopen() failed");
        std::printf("ERROR: Cannot open %s file for writing. Use stdout instead\n", path.getData());
        // Logging goes on through stdout. closeLogFile recognises this value and does not close
        // the stream.
        m_logFile = stdout;
        m_logFileLocked = 0;
    } else if (flock(fileno(m_logFile), LOCK_SH | LOCK_NB) == 0) {
        m_logFileLocked = 1;
    } else {
        // A refused lock is not fatal: the file is still written, and the cleared flag keeps
        // closeLogFile from unlocking it.
        std::perror("flock(LOCK_SH) failed");
        m_logFileLocked = 0;
    }
    // Pruning comes after the open, so the new file counts towards the maximum, and after
    // m_logFileBaseName is set, which selects the files to consider.
    if (m_logPruningEnabled && m_maxLogFiles != 0) {
        removeOldLogFiles();
    }
}

void ApplicationData::getLogFilePath(String& p_path)
{
    m_logMutex.lock();
    p_path = m_logFilePath;
    m_logMutex.unlock();
}

bool_t ApplicationData::isLoggingToFile()
{
    m_logMutex.lock();
    bool_t toFile = m_logFile != stdout;
    m_logMutex.unlock();
    return toFile;
}

void ApplicationData::writeToLogFile(const String& p_text)
{
    m_logMutex.lock();
    if (m_logFile != nullptr) {
        if (!p_text.isEmpty()) {
            std::fwrite(p_text.getData(), 1, p_text.getLength(), m_logFile);
        }
        // An empty text still reaches this point, so it serves as a plain flush.
        std::fflush(m_logFile);
        uint64_t now = vek_getMonotonicTimeNanoseconds();
        // fflush hands the text to the system on each call, but the costlier fsync waits for the
        // interval. With the last one at 1000000000, a call at 1200000000 skips it and one at
        // 1300000000 performs it.
        if (m_lastFsyncTime + kFsyncInterval < now) {
            fsync(fileno(m_logFile));
            m_lastFsyncTime = now;
        }
    }
    m_logMutex.unlock();
}

// The caller holds m_logMutex. Calling it again does nothing, because the pointer is null after
// the first close.
void ApplicationData::closeLogFile()
{
    if (m_logFile == nullptr) {
        return;
    }
    // Buffered text has to reach the file before the lock is given up.
    std::fflush(m_logFile);
    if (m_logFileLocked) {
        flock(fileno(m_logFile), LOCK_UN);
        m_logFileLocked = 0;
    }
    if (m_logFile != stdout) {
        std::fclose(m_logFile);
    }
    // From here writeToLogFile drops its text until openLogFile sets a stream again.
    m_logFile = nullptr;
}

void ApplicationData::removeOldLogFiles()
{
    // Runs under m_logMutex: nothing here may log, so files are listed and
    // deleted with calls that report nothing.
    String directory = resolveLogDirectory(m_logDirectory, m_resourcesDirectory);
    List<FileDescription> files;
    vek_getFilesInDirectory(directory, files, 0);

    // Change time to path; a later file with the same time replaces the earlier one.
    SortedMap<uint64_t, String> logFiles;
    for (List<FileDescription>::iterator file = files.begin(); file != files.end(); ++file) {
        if (isApplicationLogFile(getEntryName(file->m_path), m_logFileBaseName)) {
            logFiles.set(static_cast<uint64_t>(file->m_statusChangeTime), file->m_path);
        }
    }

    uint32_t count = logFiles.getSize();
    if (count <= m_maxLogFiles) {
        return;
    }
    // With 12 files and a maximum of 10, the 2 entries with the smallest change times are removed.
    // The early return above keeps this unsigned subtraction from wrapping.
    uint32_t toDelete = count - m_maxLogFiles;
    SortedMap<uint64_t, String>::iterator oldest = logFiles.begin();
    for (uint32_t index = 0; index < toDelete; ++index, ++oldest) {
        std::remove(oldest->m_value.getData());
    }
}

}  // namespace vek

vek::LogLevelEnum vek_getLogLevel()
{
    vek::ApplicationData* data = vek_getApplicationData();
    // Without application data there is no stored level, so the debug level is reported.
    if (data == nullptr) {
        return vek::LOG_LEVEL_DEBUG;
    }
    data->m_logMutex.lock();
    vek::LogLevelEnum level = static_cast<vek::LogLevelEnum>(data->m_logLevel);
    data->m_logMutex.unlock();
    return level;
}

void vek_setLogLevel(vek::LogLevelEnum p_level)
{
    vek::ApplicationData* data = vek_getApplicationData();
    if (data == nullptr) {
        return;
    }
    data->m_logMutex.lock();
    __atomic_store_n(&data->m_logLevel, static_cast<int32_t>(p_level), __ATOMIC_RELAXED);
    data->m_logMutex.unlock();
}

void vek_getLogDirectory(vek::String& p_directory)
{
    vek::ApplicationData* data = vek_getApplicationData();
    if (data == nullptr) {
        p_directory.clear();
        return;
    }
    data->m_logMutex.lock();
    p_directory = data->m_logDirectory;
    data->m_logMutex.unlock();
}

void vek_setLogDirectory(const vek::String& p_directory)
{
    vek::ApplicationData* data = vek_getApplicationData();
    if (data == nullptr) {
        return;
    }
    data->m_logMutex.lock();
    data->m_logDirectory = p_directory;
    data->m_logMutex.unlock();
}
