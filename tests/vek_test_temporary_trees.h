// The folders that tests make, and their removal. A death test's child (the
// threadsafe style runs the test again from its start in a new process,
// which ends at the statement through exit()) never runs the destructors of
// the test's locals: the folders made there are removed at its exit.
#ifndef VEK_TEST_TEMPORARY_TREES_H
#define VEK_TEST_TEMPORARY_TREES_H

#include <gtest/gtest.h>

#include <ftw.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace vek_test {

inline int removeTreeEntry(const char* p_path, const struct stat*, int, struct FTW*)
{
    std::remove(p_path);
    return 0;
}

// Removes p_path and everything below it.
inline void removeTree(const std::string& p_path)
{
    nftw(p_path.c_str(), removeTreeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

// Call once a folder p_path is made: in a death test's child it is removed
// when the child exits; elsewhere its owner removes it.
inline void removeTreeAtDeathTestExit(const std::string& p_path)
{
    struct Trees {
        ~Trees()
        {
            for (const std::string& path : m_paths) {
                removeTree(path);
            }
        }
        std::vector<std::string> m_paths;
    };
    if (GTEST_FLAG_GET(internal_run_death_test).empty()) {
        return;
    }
    static Trees s_trees;
    s_trees.m_paths.push_back(p_path);
}

// A directory under /tmp or p_parent (mode 0700), removed with its contents
// at the end by the process that made it (not by a forked child).
class TemporaryDirectory {
public:
    explicit TemporaryDirectory(const std::string& p_prefix = "vek_test", const std::string& p_parent = "/tmp")
    {
        std::string pattern = p_parent + "/" + p_prefix + "_XXXXXX";
        const char* made = mkdtemp(pattern.data());
        EXPECT_NE(made, nullptr);
        m_path = made != nullptr ? made : kNone;
        if (made != nullptr) {
            removeTreeAtDeathTestExit(m_path);
        }
    }
    ~TemporaryDirectory()
    {
        if (getpid() == m_owner && !m_kept) {
            removeTree(m_path);
        }
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    std::string file(const std::string& p_name) const { return m_path + "/" + p_name; }
    std::string operator/(const std::string& p_name) const { return file(p_name); }
    const std::string& path() const { return m_path; }
    // False when no directory could be made (the test has failed then).
    bool made() const { return m_path != kNone; }
    // The path with a final '/'.
    std::string directory() const { return m_path + "/"; }
    // Leaves the directory in place at the end, to look at afterwards.
    void keep() { m_kept = true; }

    // The names in the directory.
    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        s_names = &names;
        nftw(m_path.c_str(), listEntry, 16, FTW_PHYS);
        s_names = nullptr;
        return names;
    }

private:
    static int listEntry(const char* p_path, const struct stat*, int, struct FTW* p_ftw)
    {
        if (p_ftw->level == 1) {
            s_names->push_back(p_path + p_ftw->base);
        }
        return 0;
    }

    static inline std::vector<std::string>* s_names = nullptr;
    static constexpr const char* kNone = "/nonexistent";
    pid_t m_owner = getpid();
    bool m_kept = false;
    std::string m_path;
};

}  // namespace vek_test

#endif
