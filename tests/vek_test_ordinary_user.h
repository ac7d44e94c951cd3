// Runs a test body in a child process as an ordinary user, so that file
// permissions hold also when the tests run as the superuser.
#ifndef VEK_TEST_ORDINARY_USER_H
#define VEK_TEST_ORDINARY_USER_H

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

namespace vek_test {

// Runs p_body in a child process as an ordinary user (nobody, 65534, when the
// tests run as the superuser, after p_ownedDirectory is given to it) and
// returns its exit status; the body reports its own failures on standard
// error.
inline int runAsOrdinaryUser(const std::string& p_ownedDirectory, const std::function<int()>& p_body)
{
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0) {
            if (chown(p_ownedDirectory.c_str(), 65534, 65534) != 0 || setgid(65534) != 0 || setuid(65534) != 0) {
                std::fprintf(stderr, "cannot become nobody\n");
                _exit(90);
            }
        }
        umask(022);
        _exit(p_body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

}  // namespace vek_test

#endif
