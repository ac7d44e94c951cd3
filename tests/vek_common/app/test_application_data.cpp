// The application data's initial state, the process-wide object and the
// directory rules.
#include "vek_common/test_application_data_helpers.h"
#include "vek_test_ordinary_user.h"

#include "vek_common/app/vek_application_data.h"
#include "vek_common/app/vek_version.h"
#include "vek_common/object/vek_registries.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test_application_data {

using vek::ApplicationData;
using vek_test::runAsOrdinaryUser;

namespace {

// Both counters belong to the whole process and keep their values between tests, so a test that
// reads them sets them to zero first.
int g_destroyed = 0;
int g_deinitialized = 0;

// Makes destruction visible: the counter rises when vek_setApplicationData deletes an object
// through its base class.
class CountedApplicationData : public ApplicationData {
public:
    CountedApplicationData() : ApplicationData(1, 0) {}
    ~CountedApplicationData() override { ++g_destroyed; }
};

// Serves as a deinitialize callback that counts its calls, and also as a function with a known
// address for the factory table test.
void recordDeinitialize()
{
    ++g_deinitialized;
}

// Reads through getEntry rather than the raw array, so slots stored behind the table's lock are
// covered as well. Its instantiations double as distinct function addresses in the factory table
// test.
template <typename Table>
bool allSlotsNull(Table* p_table)
{
    for (uint32_t index = 0; index < Table::kSlotCount; ++index) {
        if (p_table->template getEntry<vek::FactoryFunction>(index) != nullptr) {
            return false;
        }
    }
    return true;
}

// Directory services that write nothing: a fixed configuration root (none
// when empty) and a record of the creation requests.
std::string g_configurationRoot;
// Requests in the order they were made; a test clears the list before each step whose requests it
// wants to see alone.
std::vector<std::string> g_created;

// With an empty root this reports failure and leaves p_directory untouched, which stands for a
// user without a home.
bool_t fakeConfigurationRoot(vek::String& p_directory)
{
    if (g_configurationRoot.empty()) {
        return 0;
    }
    p_directory = g_configurationRoot.c_str();
    return 1;
}

// Joins the three arguments with bars, the mode as a number, as in
// "/x/|Veldmorrick/Quorvantis/|0". It always reports success, so the code under test carries on as
// if the directory existed.
bool_t recordCreation(const vek::String& p_base, const vek::String& p_relative, vek::DirectoryPermissionTypeEnum p_mode)
{
    g_created.push_back(std::string(p_base.getData()) + "|" + p_relative.getData() + "|" + std::to_string(p_mode));
    return 1;
}

// Swaps the process-wide services for the fakes while it lives. The old ones are copied in the
// initializer list, before the body overwrites them. Without putting them back, later tests that
// look for real directories on disk would find none.
class FakeDirectoryServices {
public:
    FakeDirectoryServices() : m_saved(vek_getApplicationDirectoryServices())
    {
        vek_getApplicationDirectoryServices() = {fakeConfigurationRoot, recordCreation};
        g_created.clear();
    }
    ~FakeDirectoryServices() { vek_getApplicationDirectoryServices() = m_saved; }

private:
    vek::ApplicationDirectoryServices m_saved;
};

// Returns 1 on failure and 0 on success, so a caller can add results up into a single int. The
// reason goes to stderr.
int checkDirectory(const std::string& p_path, mode_t p_mode)
{
    struct stat status;
    if (stat(p_path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        std::fprintf(stderr, "%s is missing\n", p_path.c_str());
        return 1;
    }
    // The mask drops the file type but keeps the setuid, setgid and sticky bits, so the mode must
    // match exactly: 0755 does not pass for 0700.
    if ((status.st_mode & 07777) != p_mode) {
        std::fprintf(stderr, "%s has mode %o, not %o\n", p_path.c_str(), status.st_mode & 07777, p_mode);
        return 1;
    }
    return 0;
}

// Follows checkDirectory in returning 1 on a mismatch, for the same adding up.
int checkText(const vek::String& p_actual, const std::string& p_expected)
{
    if (p_expected != p_actual.getData()) {
        std::fprintf(stderr, "got %s, expected %s\n", p_actual.getData(), p_expected.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

TEST(ApplicationData, FreshObject)
{
    ApplicationData data(1, 0);
    // The two constructor arguments land in these two fields, in this order. The object at the end
    // of the test takes them the other way round, so swapped or fixed values would be caught.
    EXPECT_EQ(data.m_creationFlag, 1);
    EXPECT_EQ(data.m_useApplicationDirectory, 0);
    EXPECT_EQ(data.m_frameworkVersion, vek_makeVersion(1, 6, 0));
    EXPECT_EQ(data.getLogLevel(), vek::LOG_LEVEL_DEBUG);
    vek::String directory;
    data.getLogDirectory(directory);
    // The default is relative and ends in a slash; it holds until initializeLogDirectory sets
    // another.
    EXPECT_STREQ(directory.getData(), "log/");
    EXPECT_EQ(data.isLogPruningEnabled(), 0);
    EXPECT_EQ(data.getMaxLogFiles(), 64u);
    for (const vek::String* text :
         {&data.m_lastLogMessage, &data.m_lastLogTime, &data.m_logFileBaseName, &data.m_logFilePath,
          &data.m_executableDirectory, &data.m_applicationDirectory, &data.m_librariesDirectory,
          &data.m_pluginsDirectory, &data.m_resourcesDirectory, &data.m_userDataDirectory}) {
        EXPECT_TRUE(text->isEmpty());
    }
    EXPECT_EQ(data.m_logRepeatCount, 0u);
    EXPECT_EQ(data.m_logFileOpened, 0);
    EXPECT_EQ(data.m_lastFsyncTime, 0u);
    EXPECT_EQ(data.m_logFileLocked, 0);
    EXPECT_EQ(data.m_logFile, nullptr);
    // True although no file is open yet: logging to a file is wanted from the start, while the
    // file itself is opened later.
    EXPECT_TRUE(data.isLoggingToFile());
    EXPECT_EQ(data.m_pluginModulesHandler, nullptr);

    for (int32_t state : {data.m_commonState, data.m_coreState, data.m_geometryState, data.m_pictureState,
                          data.m_sampleState, data.m_systemState, data.m_projectState, data.m_engineState,
                          data.m_audioState, data.m_graphicsState, data.m_physicsState, data.m_libVulkanState,
                          data.m_libOpenGLState, data.m_libShadercState, data.m_libOpenALState,
                          data.m_libOggVorbisState, data.m_languageState}) {
        EXPECT_EQ(state, 0);
    }
    // Every module starts without an entry function, so whoever wants a module started has to set
    // its pointer first.
    for (vek::ModuleInitializeFunction initialize :
         {data.m_commonInitialize, data.m_coreInitialize, data.m_geometryInitialize, data.m_pictureInitialize,
          data.m_sampleInitialize, data.m_systemInitialize, data.m_projectInitialize, data.m_engineInitialize,
          data.m_audioInitialize, data.m_graphicsInitialize, data.m_physicsInitialize, data.m_libVulkanInitialize,
          data.m_libOpenGLInitialize, data.m_libShadercInitialize, data.m_libOpenALInitialize,
          data.m_libOggVorbisInitialize, data.m_languageInitialize}) {
        EXPECT_EQ(initialize, nullptr);
    }
    EXPECT_TRUE(allSlotsNull(data.m_core));
    EXPECT_TRUE(allSlotsNull(data.m_audio));
    EXPECT_TRUE(allSlotsNull(data.m_graphics));
    EXPECT_TRUE(allSlotsNull(data.m_reservedTableA));
    EXPECT_TRUE(allSlotsNull(data.m_reservedTableB));
    EXPECT_TRUE(allSlotsNull(data.m_project));
    EXPECT_TRUE(allSlotsNull(data.m_picture));
    EXPECT_TRUE(allSlotsNull(data.m_system));
    // Slot counts are pinned as numbers, so adding or removing a slot has to be done here too.
    // With 15 slots the last index of the system table is 14, which the next test relies on.
    EXPECT_EQ(vek::CoreFactoryTable::kSlotCount, 125u);
    EXPECT_EQ(vek::SystemFactoryTable::kSlotCount, 15u);
    EXPECT_TRUE(data.m_deinitializeFunctions.isEmpty());
    EXPECT_TRUE(data.m_objectAllocatorsByName.isEmpty());
    EXPECT_TRUE(data.m_fileExtensionSerializers.isEmpty());

    ApplicationData other(0, 1);
    EXPECT_EQ(other.m_creationFlag, 0);
    EXPECT_EQ(other.m_useApplicationDirectory, 1);
}

TEST(ApplicationData, FactoryTableSlotsAfterTheLock)
{
    ApplicationData data(1, 0);
    // Entries are written under the table's write lock, which is let go before the checks read
    // them.
    data.m_system->m_lock.writeLock();
    data.m_system->setEntry(13, recordDeinitialize);
    // Index 14 gets a different function from index 13, so a write that landed in the wrong slot
    // would show.
    data.m_system->setEntry(14, allSlotsNull<vek::PictureFactoryTable>);
    data.m_system->m_lock.unlock();
    EXPECT_EQ(data.m_system->m_entries[13], reinterpret_cast<vek::FactoryFunction>(recordDeinitialize));
    // The system table is split by its lock: indices up to 13 lie in m_entries, and index 14 is
    // element 0 of the array behind the lock.
    EXPECT_EQ(data.m_system->m_entriesAfterLock[0],
              reinterpret_cast<vek::FactoryFunction>(allSlotsNull<vek::PictureFactoryTable>));
    // Slots hold one general function type. Casting back to the true type gives the original
    // pointer, which is what makes it callable again.
    EXPECT_EQ(data.m_system->getEntry<void (*)()>(13), recordDeinitialize);
}

TEST(ApplicationData, ProcessWideObject)
{
    // Clears whatever object an earlier test left, before the counters are zeroed, so its
    // destruction cannot be counted here.
    vek_setApplicationData(nullptr);
    EXPECT_EQ(vek_getApplicationData(), nullptr);
    g_destroyed = 0;
    g_deinitialized = 0;

    CountedApplicationData* first = new CountedApplicationData();
    first->m_deinitializeFunctions.pushFront(recordDeinitialize);
    vek_setApplicationData(first);
    // Setting the object that is already current must change nothing. Destroying the old one
    // without comparing would leave the pointer dangling.
    vek_setApplicationData(first);
    EXPECT_EQ(vek_getApplicationData(), first);
    EXPECT_EQ(g_destroyed, 0);

    // Another object replaces it: the first is destroyed, not deinitialised.
    CountedApplicationData* second = new CountedApplicationData();
    vek_setApplicationData(second);
    EXPECT_EQ(vek_getApplicationData(), second);
    EXPECT_EQ(g_destroyed, 1);
    // The callback registered on the first object has not run: replacing an object skips its
    // deinitialize functions.
    EXPECT_EQ(g_deinitialized, 0);

    // Setting null destroys the current object. Ownership passed to the process-wide pointer with
    // the earlier calls, so the test deletes neither object itself.
    vek_setApplicationData(nullptr);
    EXPECT_EQ(vek_getApplicationData(), nullptr);
    EXPECT_EQ(g_destroyed, 2);
}

TEST(ApplicationData, DestructionReleasesWhatDeinitializeWouldHave)
{
    // Callback lists and an open log file belong to the object: destroying it
    // without deinitialize releases them (the sanitizer build checks the lists).
    vek_test::LoggingApplicationData data;
    vek_addExportToFileCallback(vek_test::makeGUID(1, 1), vek::String("a, b"),
                                [](vek::IObject*, const vek::String&, const vek::String&,
                                   const vek::IDataFormatInfo*) -> bool_t { return 1; });
    // The first message written is what opens the file, so m_logFile can be used only after this
    // line.
    VEK_LOG_WARN("opens the log file");
    // Taken while the object is alive; afterwards m_logFile can no longer be read, but the plain
    // number can still be tested.
    int descriptor = fileno(data->m_logFile);
    vek_setApplicationData(nullptr);
    // F_GETFD fails with -1 on a descriptor that is not open. Nothing may open a file between the
    // destruction and this check, as the system could hand out the same number again.
    EXPECT_EQ(fcntl(descriptor, F_GETFD), -1) << "the log file is closed";
}

TEST(ApplicationData, InitializeDirectoriesCopiesTheExecutableDirectory)
{
    ApplicationData data(1, 0);
    data.initializeDirectories();
    char path[4096];
    // readlink adds no terminating null, so the returned length is what bounds the string built
    // below.
    ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    // Has to stop the test here: a result of -1 cast to size_t would become a huge length.
    ASSERT_GT(length, 0);
    std::string executable(path, static_cast<size_t>(length));
    // Keeps everything up to and including the last slash, so "/a/b/test" becomes "/a/b/".
    std::string expected = executable.substr(0, executable.rfind('/') + 1);
    EXPECT_EQ(std::string(data.m_executableDirectory.getData()), expected);
    // The four other directories start out as plain copies of the executable's, each with the
    // trailing slash.
    for (const vek::String* copy : {&data.m_applicationDirectory, &data.m_librariesDirectory,
                                    &data.m_resourcesDirectory, &data.m_pluginsDirectory}) {
        EXPECT_EQ(std::string(copy->getData()), expected);
    }
}

TEST(ApplicationData, DirectoryRules)
{
    // One row gives the inputs and, for user data and log, the resulting path with the creation
    // requests in order. A base that is given comes first, even when the application directory is
    // asked for. Without one, the flag selects the application directory, where maker and
    // application are left out. Otherwise the configuration root is used, and if there is none the
    // path stays relative.
    struct Case {
        const char* m_label;
        bool_t m_useApplicationDirectory;
        // Empty means that no configuration root can be found.
        std::string m_root;
        const char* m_base;
        const char* m_maker;
        const char* m_application;
        std::string m_userData;
        // An empty list means that nothing may be requested, as when user data goes straight into
        // the application directory.
        std::vector<std::string> m_userDataCreated;
        std::string m_log;
        std::vector<std::string> m_logCreated;
    };
    // Stands in for the application name when that is empty, so it can only be known at run time.
    const std::string process = vek_test::processName();
    // A configuration root is requested first, split into parent and last part: "/x/" becomes "/"
    // and "x/". Then the rest is requested below it, so "/x/|Veldmorrick/Quorvantis/|0" follows
    // "/|x/|0". A base that was passed in is not requested itself, which leaves one entry. The
    // root is requested with mode 0 even for the log directory; only the last request carries the
    // caller's permission, here 2.
    std::vector<Case> cases = {
        {"superuser", 0, "/usr/share/", "", "Veldmorrick", "Quorvantis", "/usr/share/Veldmorrick/Quorvantis/",
         {"/usr/|share/|0", "/usr/share/|Veldmorrick/Quorvantis/|0"}, "/usr/share/Veldmorrick/Quorvantis/log/",
         {"/usr/|share/|0", "/usr/share/|Veldmorrick/Quorvantis/log/|2"}},
        {"configuration home", 0, "/x/", "", "Veldmorrick", "Quorvantis", "/x/Veldmorrick/Quorvantis/",
         {"/|x/|0", "/x/|Veldmorrick/Quorvantis/|0"}, "/x/Veldmorrick/Quorvantis/log/",
         {"/|x/|0", "/x/|Veldmorrick/Quorvantis/log/|2"}},
        {"backslashes", 0, "/x/", "C:\\data\\", "Veldmorrick", "Quorvantis", "C:/data/Veldmorrick/Quorvantis/",
         {"C:/data/|Veldmorrick/Quorvantis/|0"}, "C:/data/Veldmorrick/Quorvantis/log/",
         {"C:/data/|Veldmorrick/Quorvantis/log/|2"}},
        {"no maker", 0, "/x/", "", "", "Quorvantis", "/x/Quorvantis/", {"/|x/|0", "/x/|Quorvantis/|0"},
         "/x/Quorvantis/log/", {"/|x/|0", "/x/|Quorvantis/log/|2"}},
        {"process name", 0, "/x/", "", "Veldmorrick", "", "/x/Veldmorrick/" + process + "/",
         {"/|x/|0", "/x/|Veldmorrick/" + process + "/|0"}, "/x/Veldmorrick/" + process + "/log/",
         {"/|x/|0", "/x/|Veldmorrick/" + process + "/log/|2"}},
        {"no home", 0, "", "", "Veldmorrick", "Quorvantis", "Veldmorrick/Quorvantis/", {"|Veldmorrick/Quorvantis/|0"},
         "Veldmorrick/Quorvantis/log/", {"|Veldmorrick/Quorvantis/log/|2"}},
        {"application directory", 1, "/x/", "", "Veldmorrick", "Quorvantis", "/app/", {}, "/app/log/",
         {"/app/|log/|2"}},
        {"application directory with a base", 1, "/x/", "/b/", "M", "A", "/b/M/A/", {"/b/|M/A/|0"}, "/b/M/A/log/",
         {"/b/|M/A/log/|2"}},
    };
    // Lives for the whole loop, so no row touches the disk.
    FakeDirectoryServices services;
    for (const Case& c : cases) {
        // The fake reads this when it is called, so it has to be set before the directories are
        // initialized.
        g_configurationRoot = c.m_root;
        ApplicationData data(1, c.m_useApplicationDirectory);
        // Set by hand, as initializeDirectories would put in the real path of the test program.
        data.m_applicationDirectory = "/app/";
        g_created.clear();
        data.initializeUserDataDirectory(vek::String(c.m_base), vek::String(c.m_maker), vek::String(c.m_application),
                                         vek::VEK_DIRECTORY_PERMISSION_OWNER_ONLY);
        EXPECT_EQ(std::string(data.m_userDataDirectory.getData()), c.m_userData) << c.m_label;
        EXPECT_EQ(g_created, c.m_userDataCreated) << c.m_label;
        // Cleared again so that the log requests are compared without those for user data.
        g_created.clear();
        data.initializeLogDirectory(vek::String(c.m_base), vek::String(c.m_maker), vek::String(c.m_application),
                                    vek::VEK_DIRECTORY_PERMISSION_EVERYONE);
        vek::String log;
        data.getLogDirectory(log);
        EXPECT_EQ(std::string(log.getData()), c.m_log) << c.m_label;
        EXPECT_EQ(g_created, c.m_logCreated) << c.m_label;
    }
}

TEST(ApplicationData, OrdinaryUserDirectoriesAreCreatedUnderTheConfigurationHome)
{
    vek_test::TemporaryDirectory temporary;
    std::string root = temporary.path();
    // Everything in the callback reports through its int result, which is why it uses the check
    // helpers and sums their returns.
    int status = runAsOrdinaryUser(root, [&root]() {
        int failures = 0;
        // XDG_CONFIG_HOME first.
        setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
        // Setup errors return 80 and up, far above the nine failures that the checks can add up
        // to, so the status tells the two apart.
        if (mkdir((root + "/config").c_str(), 0700) != 0) {
            return 80;
        }
        ApplicationData data(1, 0);
        data.initializeUserDataDirectory(vek::String(), vek::String("Veldmorrick"), vek::String("Quorvantis"),
                                         vek::VEK_DIRECTORY_PERMISSION_OWNER_ONLY);
        // Comes after the user data call, so the maker and application directories already exist
        // as owner only. The wider permission must apply to the new log directory alone, as the
        // modes checked below show.
        data.initializeLogDirectory(vek::String(), vek::String("Veldmorrick"), vek::String("Quorvantis"),
                                    vek::VEK_DIRECTORY_PERMISSION_EVERYONE);
        std::string userData = root + "/config/Veldmorrick/Quorvantis/";
        failures += checkText(data.m_userDataDirectory, userData);
        failures += checkText(data.m_logDirectory, userData + "log/");
        failures += checkDirectory(root + "/config/Veldmorrick", 0700);
        failures += checkDirectory(userData, 0700);
        failures += checkDirectory(userData + "log/", 0755);

        // Then the home directory's .config.
        unsetenv("XDG_CONFIG_HOME");
        setenv("HOME", (root + "/home").c_str(), 1);
        // Making .config beforehand keeps this step to the choice of the directory; the step after
        // it covers the case where it is missing.
        if (mkdir((root + "/home").c_str(), 0700) != 0 || mkdir((root + "/home/.config").c_str(), 0700) != 0) {
            return 81;
        }
        // The same object is initialized again, and the new path has to replace the earlier one.
        data.initializeUserDataDirectory(vek::String(), vek::String("Veldmorrick"), vek::String("Quorvantis"),
                                         vek::VEK_DIRECTORY_PERMISSION_OWNER_ONLY);
        failures += checkText(data.m_userDataDirectory, root + "/home/.config/Veldmorrick/Quorvantis/");
        failures += checkDirectory(root + "/home/.config/Veldmorrick/Quorvantis/", 0700);

        // A fresh home without .config gets one, owner only.
        setenv("HOME", (root + "/fresh").c_str(), 1);
        // The home is 0755 on purpose: .config must come out as 0700 by its own rule and not take
        // over the mode of its parent.
        if (mkdir((root + "/fresh").c_str(), 0755) != 0) {
            return 82;
        }
        data.initializeUserDataDirectory(vek::String(), vek::String("Veldmorrick"), vek::String("Quorvantis"),
                                         vek::VEK_DIRECTORY_PERMISSION_OWNER_ONLY);
        failures += checkDirectory(root + "/fresh/.config", 0700);
        failures += checkDirectory(root + "/fresh/.config/Veldmorrick/Quorvantis/", 0700);
        return failures;
    });
    EXPECT_EQ(status, 0);
}

TEST(ApplicationData, ApplicationDirectoryHoldsTheLogDirectory)
{
    vek_test::TemporaryDirectory temporary;
    ApplicationData data(1, 1);
    // The checks below append "log/" directly to this value, so it has to end in a slash.
    data.m_applicationDirectory = temporary.directory().c_str();
    data.initializeUserDataDirectory(vek::String(), vek::String("Veldmorrick"), vek::String("Quorvantis"),
                                     vek::VEK_DIRECTORY_PERMISSION_OWNER_ONLY);
    data.initializeLogDirectory(vek::String(), vek::String("Veldmorrick"), vek::String("Quorvantis"),
                                vek::VEK_DIRECTORY_PERMISSION_OWNER_ONLY);
    // Maker and application were passed but must not show up in the path, since the flag is set
    // and no base is given.
    EXPECT_EQ(std::string(data.m_userDataDirectory.getData()), temporary.directory());
    EXPECT_EQ(std::string(data.m_logDirectory.getData()), temporary.directory() + "log/");
    struct stat status;
    // The real directory services are in use here, so the log directory must exist on disk.
    EXPECT_EQ(stat((temporary / "log").c_str(), &status), 0);
    EXPECT_EQ(stat((temporary / "Veldmorrick").c_str(), &status), -1) << "nothing else is created";
}

}  // namespace test_application_data
