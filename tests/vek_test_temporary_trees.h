// Removal of the folders that tests make. A death test's child (the
// threadsafe style runs the test again from its start in a new process,
// which ends at the statement through exit()) never runs the destructors of
// the test's locals: the folders made there are removed at its exit.
#ifndef VEK_TEST_TEMPORARY_TREES_H
#define VEK_TEST_TEMPORARY_TREES_H

#include <gtest/gtest.h>

#include <ftw.h>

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

}  // namespace vek_test

#endif
