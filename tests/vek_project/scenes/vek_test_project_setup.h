// What the project and 2D scene tests share: the project module started, a
// directory of their own for files, saving and loading through memory or a
// file named by extension, and the text between two marks of a saved form.
#ifndef VEK_TEST_PROJECT_SETUP_H
#define VEK_TEST_PROJECT_SETUP_H

#include <gtest/gtest.h>

#include <ftw.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/text/vek_string.h"
#include "vek_project/elements/vek_test_element_setup.h"
#include "vek_project/scenes/vek_test_scene_setup.h"
#include "vek_test_temporary_trees.h"

namespace vek_test {

// A directory of its own, removed with what it holds. Its path ends with
// '/'.
class ProjectFiles {
public:
    ProjectFiles() : m_path(m_directory.directory()) {}
    ProjectFiles(const ProjectFiles&) = delete;
    ProjectFiles& operator=(const ProjectFiles&) = delete;

    const std::string& path() const { return m_path; }

private:
    TemporaryDirectory m_directory{"vek_project_files"};
    std::string m_path;
};

// The four encodings with the first letter of their file extensions.
inline constexpr const char* kProjectEncodings[] = {"raw", "vbf", "xml", "json"};

// p_object saved and loaded again as a T (null when it is not one): through
// memory, or through the file "stored.<letter><p_kind>" in p_files (the
// encoding chosen by the extension alone; deferred files saved and read
// beside it).
template <typename T>
T* savedAndLoaded(vek::IObject* p_object, const char* p_encoding, const char* p_kind, const ProjectFiles* p_files)
{
    if (p_files == nullptr) {
        return loadedAs<T>(savedText(p_object, p_encoding), p_encoding);
    }
    const std::string path = p_files->path() + "stored." + p_encoding[0] + p_kind;
    EXPECT_EQ(1, vek_saveToFile(p_object, vek::String(path.c_str()), vek::String(), 1,
                                vek::String(p_files->path().c_str())));
    vek::IObject* object =
        vek_loadFromFile(vek::String(path.c_str()), vek::String(), vek::String(p_files->path().c_str()));
    unlink(path.c_str());
    T* result = dynamic_cast<T*>(object);
    if (result == nullptr && object != nullptr) {
        object->release();
    }
    return result;
}

// p_text with its first p_from replaced by p_to; p_text itself when p_from
// is missing (the test then fails).
inline std::string replacedOnce(const std::string& p_text, const std::string& p_from, const std::string& p_to)
{
    const size_t at = p_text.find(p_from);
    EXPECT_NE(std::string::npos, at) << p_from << " in " << p_text;
    if (at == std::string::npos) {
        return p_text;
    }
    std::string changed = p_text;
    changed.replace(at, p_from.size(), p_to);
    return changed;
}

}  // namespace vek_test

#endif
