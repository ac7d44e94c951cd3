// What the game's tests share: an environment variable set for a scope
// (vek_test_environment.h), the seams of the atomic file replacement, and
// the files of a directory.
#ifndef VEK_TEST_GAME_SETUP_H
#define VEK_TEST_GAME_SETUP_H

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/persistence/quorvantis_atomic_file.h"
#include "vek_common/os/vek_test_outside_tools.h"
#include "vek_test_environment.h"

namespace vek_test {

// Atomic-file seams in force for a scope.
class ScopedAtomicFileSeams {
public:
    explicit ScopedAtomicFileSeams(const quorvantis::AtomicFileSeams& p_seams)
        : m_previous(quorvantis::setAtomicFileSeams(p_seams))
    {
    }
    ~ScopedAtomicFileSeams() { quorvantis::setAtomicFileSeams(m_previous); }
    ScopedAtomicFileSeams(const ScopedAtomicFileSeams&) = delete;
    ScopedAtomicFileSeams& operator=(const ScopedAtomicFileSeams&) = delete;

private:
    quorvantis::AtomicFileSeams m_previous;
};

// The sorted names of a directory's entries.
inline std::vector<std::string> sortedEntries(const TemporaryDirectory& p_directory)
{
    std::vector<std::string> names = p_directory.entries();
    std::sort(names.begin(), names.end());
    return names;
}

inline std::vector<uint8_t> bytesOf(const std::string& p_text)
{
    return std::vector<uint8_t>(p_text.begin(), p_text.end());
}

inline std::string textOf(const std::vector<uint8_t>& p_bytes)
{
    return std::string(p_bytes.begin(), p_bytes.end());
}

}  // namespace vek_test

#endif
