// Password checks, PAM login sessions, session environments and user look-ups.
//
// PAM runs for real through pam_wrapper with pam_matrix: the binary restarts
// itself once with libpam_wrapper.so preloaded, and the tests write their own
// PAM service files into a private directory, so /etc/pam.d is never read.

#include "vek_common/os/vek_system_root.h"
#include "vek_common/session/vek_user_account.h"
#include "vek_common/session/vek_user_authentication.h"
#include "vek_common/session/vek_user_login_session.h"
#include "vek_test_address_sanitizer.h"
#include "vek_test_built_files.h"
#include "vek_test_platform_files.h"
#include "vek_test_temporary_trees.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <ftw.h>
#include <memory>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace test_user_authentication {

using testing::HasSubstr;
using testing::Not;

namespace {

std::string pamWrapperLibrary()
{
    return vek_test::systemLibraryFile("libpam_wrapper.so");
}

std::string pamMatrixModule()
{
    return vek_test::systemLibraryFile("pam_wrapper/pam_matrix.so");
}

bool isPamWrapperActive()
{
    const char* preload = std::getenv("LD_PRELOAD");
    const char* enabled = std::getenv("PAM_WRAPPER");
    return preload != nullptr && std::strstr(preload, "libpam_wrapper.so") != nullptr && enabled != nullptr &&
           std::strcmp(enabled, "1") == 0;
}

// Before main: restarts this binary once with pam_wrapper preloaded. When
// that cannot be done the PAM tests skip.
struct PamWrapperRestart {
    PamWrapperRestart()
    {
        if (isPamWrapperActive() || std::getenv("VEK_TEST_PAM_RESTARTED") != nullptr ||
            access(pamWrapperLibrary().c_str(), R_OK) != 0 || access(pamMatrixModule().c_str(), R_OK) != 0) {
            return;
        }
        std::string commandLine;
        FILE* file = std::fopen("/proc/self/cmdline", "rb");
        if (file == nullptr) {
            return;
        }
        char buffer[4096];
        size_t count;
        while ((count = std::fread(buffer, 1, sizeof(buffer), file)) > 0) {
            commandLine.append(buffer, count);
        }
        std::fclose(file);
        std::vector<char*> arguments;
        for (size_t offset = 0; offset < commandLine.size(); offset += std::strlen(&commandLine[offset]) + 1) {
            arguments.push_back(&commandLine[offset]);
        }
        arguments.push_back(nullptr);

        std::string preload = pamWrapperLibrary();
        if (const char* earlier = std::getenv("LD_PRELOAD")) {
            preload = preload + ":" + earlier;
        }
        setenv("LD_PRELOAD", preload.c_str(), 1);
        setenv("PAM_WRAPPER", "1", 1);
        setenv("VEK_TEST_PAM_RESTARTED", "1", 1);
#ifdef VEK_TEST_ADDRESS_SANITIZER
        // The preloaded library comes before the sanitizer's runtime, and the
        // runtime cannot follow a library loaded with RTLD_DEEPBIND.
        std::string options = "verify_asan_link_order=0";
        if (const char* earlier = std::getenv("ASAN_OPTIONS")) {
            options = std::string(earlier) + ":" + options;
        }
        setenv("ASAN_OPTIONS", options.c_str(), 1);
        setenv("PAM_WRAPPER_DISABLE_DEEPBIND", "1", 1);
        setenv("UID_WRAPPER_DISABLE_DEEPBIND", "1", 1);  // the name this pam_wrapper reads
#endif
        std::fflush(stdout);
        execv("/proc/self/exe", arguments.data());
        unsetenv("LD_PRELOAD");
    }
};

PamWrapperRestart g_pamWrapperRestart;

void writeFile(const std::string& p_path, const std::string& p_content)
{
    FILE* file = std::fopen(p_path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << p_path;
    std::fwrite(p_content.data(), 1, p_content.size(), file);
    std::fclose(file);
}

std::string matrixLine(const char* p_type, const std::string& p_passdb)
{
    return std::string(p_type) + " required " + pamMatrixModule() + " passdb=" + p_passdb + "\n";
}

// Services written for the tests:
//   login       password check (alice/secret; bob's account is barred here)
//   system      password check with another password database
//   vek-session sessions for "nobody" (allowed) and "daemon" (barred)
//   other       refuses everything
//   vek-prompt  sessions for "root" whose session module asks a question
class PamTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!isPamWrapperActive()) {
            return;
        }
        s_folder.reset(new vek_test::TemporaryDirectory("vek-pam-test"));
        ASSERT_TRUE(s_folder->made());
        s_directory = s_folder->path();
        std::string services = s_directory + "/services";
        ASSERT_EQ(mkdir(services.c_str(), 0700), 0);
        std::string passdb = s_directory + "/passdb";
        std::string systemPassdb = s_directory + "/passdb-system";
        writeFile(passdb,
                  "alice:secret:login\n"
                  "bob:hunter2:vek-elsewhere\n"
                  "nobody:unused:vek-session\n"
                  "daemon:unused:vek-elsewhere\n"
                  "root:unused:vek-prompt\n");
        writeFile(systemPassdb, "alice:system-secret:system\n");
        writeFile(services + "/login", matrixLine("auth", passdb) + matrixLine("account", passdb));
        writeFile(services + "/system", matrixLine("auth", systemPassdb) + matrixLine("account", systemPassdb));
        writeFile(services + "/vek-session",
                  matrixLine("auth", passdb) + matrixLine("account", passdb) + matrixLine("session", passdb));
#ifdef VEK_TEST_PAM_PROMPT_MODULE
        writeFile(services + "/vek-prompt", matrixLine("auth", passdb) + matrixLine("account", passdb) +
                                                "session required " +
                                                vek_test::getBuiltFile(VEK_TEST_PAM_PROMPT_MODULE) + "\n");
#endif
        // Any other service is refused.
        writeFile(services + "/other", "auth required pam_deny.so\naccount required pam_deny.so\n"
                                       "session required pam_deny.so\n");
        setenv("PAM_WRAPPER_SERVICE_DIR", services.c_str(), 1);
    }

    static void TearDownTestSuite()
    {
        s_folder.reset();
        s_directory.clear();
    }

    void SetUp() override
    {
        if (!isPamWrapperActive()) {
            GTEST_SKIP() << "pam_wrapper is not available";
        }
        // An empty tree as the system root: no /etc/pam.d/system there.
        m_root = s_directory + "/root";
        mkdir(m_root.c_str(), 0755);
        vek_setSystemRootDirectory(m_root.c_str());
    }

    void TearDown() override { vek_setSystemRootDirectory(nullptr); }

    static inline std::unique_ptr<vek_test::TemporaryDirectory> s_folder;
    static std::string s_directory;
    std::string m_root;
};

std::string PamTest::s_directory;

std::vector<std::string> toVector(vek::List<vek::String>& p_list)
{
    std::vector<std::string> values;
    for (vek::List<vek::String>::iterator it = p_list.begin(); it != p_list.end(); ++it) {
        values.push_back(it->getData());
    }
    return values;
}

}  // namespace

// ---- password checks -------------------------------------------------------

TEST_F(PamTest, PasswordCheck)
{
    struct Case {
        const char* m_user;
        const char* m_password;
        bool m_accepted;
        const char* m_reason;  // PAM's text in the DEBUG line
    };
    const Case cases[] = {
        {"alice", "secret", true, nullptr},
        {"alice", "Secret", false, "Authentication failure"},
        {"alice", "", false, "Authentication failure"},
        {"alice", "secret ", false, "Authentication failure"},
        // Right password, but the account may not use this service.
        {"bob", "hunter2", false, "Permission denied"},
        {"mallory", "secret", false, nullptr},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        bool_t accepted = vek_userAuthentication(vek::String(c.m_user), vek::String(c.m_password));
        std::fflush(stdout);
        std::string output = testing::internal::GetCapturedStdout();
        EXPECT_EQ(accepted != 0, c.m_accepted) << c.m_user << "/" << c.m_password;
        if (c.m_accepted) {
            EXPECT_EQ(output, "") << c.m_user;
        } else {
            EXPECT_THAT(output, HasSubstr("DEBUG: Authentication failed with error:")) << c.m_user;
            if (c.m_reason != nullptr) {
                EXPECT_EQ(output, std::string("DEBUG: Authentication failed with error:") + c.m_reason + "\n");
            }
            if (c.m_password[0] != 0) {
                EXPECT_THAT(output, Not(HasSubstr(c.m_password)));
            }
        }
    }
}

TEST_F(PamTest, SystemServiceIsUsedWhenItsFileExists)
{
    EXPECT_TRUE(vek_userAuthentication("alice", "secret"));
    EXPECT_FALSE(vek_userAuthentication("alice", "system-secret"));

    ASSERT_EQ(mkdir((m_root + "/etc").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((m_root + "/etc/pam.d").c_str(), 0755), 0);
    writeFile(m_root + "/etc/pam.d/system", "");
    EXPECT_TRUE(vek_userAuthentication("alice", "system-secret"));
    EXPECT_FALSE(vek_userAuthentication("alice", "secret"));
    vek_test::removeTree(m_root + "/etc");
}

// ---- login sessions --------------------------------------------------------

TEST_F(PamTest, SessionOpensWithEnvironmentAndCloses)
{
    struct passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    std::string home = nobody->pw_dir;
    std::string shell = nobody->pw_shell;

    vek::UserLoginSession session;
    vek::String error("stale");
    ASSERT_TRUE(session.open("nobody", "vek-session", error)) << error.getData();
    EXPECT_STREQ(error.getData(), "");
    EXPECT_TRUE(session.isOpen());
    EXPECT_STREQ(session.getUserName().getData(), "nobody");
    EXPECT_STREQ(session.getHomeDirectory().getData(), home.c_str());
    EXPECT_STREQ(session.getShell().getData(), shell.c_str());

    vek::List<vek::String> environment;
    environment.pushBack("OLD=1");
    session.getEnvironment(environment);
    // PAM's list first (the session's own variables, then what the session
    // module added), then the six fixed ones.
    EXPECT_EQ(toVector(environment), (std::vector<std::string>{
                                         "XDG_SESSION_TYPE=unspecified",
                                         "XDG_SESSION_CLASS=background",
                                         "XDG_SEAT=",
                                         "XDG_VTNR=",
                                         "CRED=/tmp/nobody",  // from establishing the credentials
                                         "HOMEDIR=/home/nobody",
                                         "HOME=" + home,
                                         "USER=nobody",
                                         "LOGNAME=nobody",
                                         "SHELL=" + shell,
                                         "PATH=/usr/local/bin:/usr/bin:/bin",
                                         "LANG=C.UTF-8",
                                     }));

    session.close();
    EXPECT_FALSE(session.isOpen());
    EXPECT_TRUE(session.getUserName().isEmpty());
    EXPECT_TRUE(session.getHomeDirectory().isEmpty());
    EXPECT_TRUE(session.getShell().isEmpty());
    session.getEnvironment(environment);
    EXPECT_TRUE(environment.isEmpty());
    session.close();  // closing twice is harmless
}

TEST_F(PamTest, ReopeningReplacesTheEarlierSession)
{
    vek::UserLoginSession session;
    vek::String error;
    ASSERT_TRUE(session.open("nobody", "vek-session", error));
    ASSERT_TRUE(session.open("nobody", "vek-session", error));
    EXPECT_TRUE(session.isOpen());
    // A failed open leaves it closed.
    EXPECT_FALSE(session.open("daemon", "vek-session", error));
    EXPECT_FALSE(session.isOpen());
    EXPECT_TRUE(session.getUserName().isEmpty());
}

TEST_F(PamTest, SessionFailures)
{
    struct Case {
        const char* m_user;
        const char* m_service;
        const char* m_error;
    };
    const Case cases[] = {
        {"vek-no-such-user", "vek-session", "User account is unavailable or access is denied"},
        {"", "vek-session", "User account is unavailable or access is denied"},
        {"daemon", "vek-session", "PAM session failed: Permission denied"},
#ifdef VEK_TEST_PAM_PROMPT_MODULE
        {"root", "vek-prompt", "PAM session failed: Conversation error"},
#endif
        {"nobody", "vek-no-such-service", "PAM session failed: "},
        // Sessions are opened through PAM only.
        {"nobody", "", "PAM service is required for a user login session"},
    };
    for (const Case& c : cases) {
        vek::UserLoginSession session;
        vek::String error;
        EXPECT_FALSE(session.open(c.m_user, c.m_service, error)) << c.m_user << " " << c.m_service;
        EXPECT_THAT(error.getData(), testing::StartsWith(c.m_error)) << c.m_user << " " << c.m_service;
        EXPECT_FALSE(session.isOpen());
        EXPECT_TRUE(session.getUserName().isEmpty());
        vek::List<vek::String> environment;
        session.getEnvironment(environment);
        EXPECT_TRUE(environment.isEmpty());
    }
}

TEST_F(PamTest, OnlyRootOpensSessionsOfOtherUsers)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to act as another user";
    }
    EXPECT_EXIT(
        {
            struct passwd* nobody = getpwnam("nobody");
            if (nobody == nullptr || seteuid(nobody->pw_uid) != 0) {
                _exit(3);
            }
            vek::UserLoginSession session;
            vek::String error;
            bool_t opened = session.open("daemon", "vek-session", error);
            bool denied = std::strcmp(error.getData(), "User account is unavailable or access is denied") == 0;
            int status = !opened && denied && !session.isOpen() ? 0 : 2;
            // This child set up its own service directory: remove it as root.
            if (seteuid(0) == 0) {
                TearDownTestSuite();
            }
            _exit(status);
        },
        testing::ExitedWithCode(0), "");
}

// ---- environment lists and user look-ups -----------------------------------

TEST(UserEnvironment, SetVariableReplacesEveryEntryAndAppends)
{
    struct Case {
        std::vector<std::string> m_before;
        const char* m_name;
        const char* m_value;
        std::vector<std::string> m_after;
    };
    const Case cases[] = {
        {{"PATH=a", "HOME=b", "PATHX=c"}, "PATH", "/bin", {"HOME=b", "PATHX=c", "PATH=/bin"}},
        {{"A=1", "A=2", "B=3", "A="}, "A", "4", {"B=3", "A=4"}},
        {{}, "LANG", "C", {"LANG=C"}},
        {{"PATH", "PAT=1"}, "PATH", "", {"PATH", "PAT=1", "PATH="}},
    };
    for (const Case& c : cases) {
        vek::List<vek::String> environment;
        for (const std::string& entry : c.m_before) {
            environment.pushBack(entry.c_str());
        }
        vek_setEnvironmentListVariable(environment, c.m_name, c.m_value);
        EXPECT_EQ(toVector(environment), c.m_after) << c.m_name;
    }
}

TEST(UserAccount, LookUpByName)
{
    vek::String idText("stale");
    uint64_t id = 0;
    ASSERT_TRUE(vek_getUserIDFromName("root", idText, id));
    EXPECT_EQ(id, 0u);
    EXPECT_STREQ(idText.getData(), "0");

    struct passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    ASSERT_TRUE(vek_getUserIDFromName("nobody", idText, id));
    EXPECT_EQ(id, nobody->pw_uid);
    EXPECT_EQ(std::string(idText.getData()), std::to_string(nobody->pw_uid));

    for (const char* name : {"vek-no-such-user", ""}) {
        idText = "stale";
        id = 5;
        EXPECT_FALSE(vek_getUserIDFromName(name, idText, id)) << name;
        EXPECT_EQ(id, UINT64_MAX);
        EXPECT_TRUE(idText.isEmpty());
    }

    EXPECT_TRUE(vek_isUserID("root", 0));
    EXPECT_TRUE(vek_isUserID("nobody", nobody->pw_uid));
    EXPECT_FALSE(vek_isUserID("root", 1));
    EXPECT_FALSE(vek_isUserID("vek-no-such-user", 0));
    EXPECT_FALSE(vek_isUserID("root", 0xFFFFFFFFu));
    EXPECT_FALSE(vek_isUserID("", 0));
}

TEST(UserAccount, CurrentUserName)
{
    struct passwd* me = getpwuid(geteuid());
    ASSERT_NE(me, nullptr);
    vek::String name("stale");
    ASSERT_TRUE(vek_getCurrentUserName(name));
    EXPECT_STREQ(name.getData(), me->pw_name);
}

}  // namespace test_user_authentication
