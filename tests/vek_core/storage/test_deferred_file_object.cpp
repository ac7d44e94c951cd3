/*
 * Exercises the record that stands in for an object with a file path of its own: its fields, the
 * check on its stored path, and the round trip through vek_saveToFile and vek_loadFromFile. The
 * helpers build objects, give them files in a temporary directory and write files that hold just a
 * reference; the tests then look at the result of the call, the files on disk and the log. Each
 * test constructs its CoreSetup before it creates objects, and reads the log from it. Created and
 * loaded objects are released by hand.
 */
#include <gtest/gtest.h>

#include <ftw.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/storage/vek_i_deferred_file_object.h"
#include "vek_common/storage/vek_i_native_format_info.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/storage/vek_deferred_file_object.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_core/vek_test_field_doubles.h"
#include "vek_test_temporary_trees.h"

namespace test_deferred_file_object {

using namespace vek;
using namespace vek_test;

namespace {

bool contains(const std::string& p_text, const std::string& p_part)
{
    return p_text.find(p_part) != std::string::npos;
}

// A directory of its own for a test's files, removed afterwards. Its path
// ends with '/'.
class TempDirectory {
public:
    TempDirectory() : m_path(m_folder.directory()) {}

    // Without an argument this is the directory itself with its closing '/', the form the tests
    // pass as the last argument when saving and loading.
    String path(const std::string& p_relative = std::string()) const { return String((m_path + p_relative).c_str()); }
    // access follows symbolic links, so a link whose target is missing counts as absent.
    bool exists(const std::string& p_relative) const { return access((m_path + p_relative).c_str(), F_OK) == 0; }
    void write(const std::string& p_relative, const std::string& p_text) const
    {
        std::ofstream file(m_path + p_relative, std::ios::binary | std::ios::trunc);
        file << p_text;
    }
    std::string read(const std::string& p_relative) const
    {
        // A file that cannot be opened reads as an empty string, so a missing file shows up as a
        // failed text check in the caller.
        std::ifstream file(m_path + p_relative, std::ios::binary);
        std::stringstream contents;
        contents << file.rdbuf();
        return contents.str();
    }

private:
    // Must stay declared before m_path: members are initialised in declaration order, and the
    // constructor takes m_path from this one.
    vek_test::TemporaryDirectory m_folder{"vek_deferred_test"};
    std::string m_path;
};

// The caller owns the result and has to release it.
INativeFormatInfo* makeObject(const char* p_formatName)
{
    INativeFormatInfo* object = vek_createObject<INativeFormatInfo>();
    object->setFormatName(String(p_formatName));
    object->getGUID();
    return object;
}

std::string pathOf(const IObject* p_object)
{
    const String* path = p_object->getFilePath();
    return path != nullptr ? path->getData() : "<none>";
}

// Saves an object whose file path is p_reference to p_file without saving
// the referred file: p_file then holds only the reference.
void saveReference(const TempDirectory& p_directory, const std::string& p_file, const std::string& p_reference)
{
    // The format name is never expected back from p_file, because the object's fields are left out
    // of a reference. The 0 passed when saving turns off writing the referred file, so p_reference
    // need not exist, and may even name p_file itself.
    INativeFormatInfo* object = makeObject("reference");
    object->setFilePath(String(p_reference.c_str()));
    EXPECT_TRUE(vek_saveToFile(object, p_directory.path(p_file), String(), 0, p_directory.path()));
    object->release();
}

}  // namespace

// Checks the record by itself, without files: defaults first, then a clone of a filled record, the
// fields it writes, and clear.
TEST(DeferredFileObjectTest, HoldsAPathAndAFlag)
{
    CoreSetup setup(true);
    IDeferredFileObject* reference = vek_createObject<IDeferredFileObject>();
    ASSERT_NE(reference, nullptr);
    EXPECT_STREQ(reference->getClassName().getData(), "DeferredFileObject");
    EXPECT_TRUE(reference->findClassGUID(VEK_DEFERRED_FILE_OBJECT_CLASS_GUID));
    EXPECT_TRUE(reference->findClassGUID(VEK_OBJECT_CLASS_GUID));
    EXPECT_FALSE(reference->findClassGUID(VEK_COMPRESSED_OBJECT_CLASS_GUID));
    EXPECT_TRUE(reference->getReferredFilePath().isEmpty());
    EXPECT_EQ(reference->isReferredReadOnly(), 0);

    reference->setReferredFilePath(String("sub/a.vbf"));
    reference->setReferredReadOnly(1);
    // cloned and copy point to the same object, so the single release through cloned at the end
    // covers both.
    IObject* cloned = reference->clone();
    IDeferredFileObject* copy = dynamic_cast<IDeferredFileObject*>(cloned);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->getReferredFilePath().getData(), "sub/a.vbf");
    EXPECT_EQ(copy->isReferredReadOnly(), 1);
    // The record's own deferred file is another member.
    EXPECT_EQ(copy->getFilePath(), nullptr);

    bool_t flag = 0;
    FieldRecorder text(0);
    ASSERT_TRUE(copy->writeSerialized(&text, 0, flag));
    // The path and the flag are the second and third of three recorded fields; the size check
    // makes a field added later fail here.
    EXPECT_EQ(text.m_fields.at(1), (NotedField{"string", "filePath", "sub/a.vbf", true}));
    EXPECT_EQ(text.m_fields.at(2), (NotedField{"bool", "readOnly", "1", true}));
    EXPECT_EQ(text.m_fields.size(), 3u);

    copy->clear();
    EXPECT_TRUE(copy->getReferredFilePath().isEmpty());
    EXPECT_EQ(copy->isReferredReadOnly(), 0);
    cloned->release();
    reference->release();
}

// Stored paths that would leave the directory of their stream are refused
// when they are read, with a log line.
TEST(DeferredFileObjectTest, ReadingRefusesPathsOutsideTheStreamDirectory)
{
    CoreSetup setup(true);
    struct Case {
        // A std::string and not a C string, since one of the paths contains a NUL.
        std::string m_path;
        bool m_accepted;
    };
    // Dots are refused only as a whole path component: "..a" and "b..c.raw" are ordinary names. A
    // backslash separates components like '/', and "sub/.." is refused although it climbs no
    // higher than the directory itself. The last path is 11 bytes, 5 for "a.raw", 1 for the NUL
    // and 5 for "/../b"; without the length it would shrink to the acceptable "a.raw".
    const Case cases[] = {
        {"a.vbf", true},
        {"sub/deeper/a.raw", true},
        {"./a.raw", true},
        {"sub/..a/b..c.raw", true},
        {"", false},
        {"/etc/passwd", false},
        {"\\share\\a.raw", false},
        {"../a.raw", false},
        {"sub/../../a.raw", false},
        {"sub\\..\\..\\a.raw", false},
        {"sub/..", false},
        {std::string("a.raw\0/../b", 11), false},
    };
    for (const Case& entry : cases) {
        IDeferredFileObject* reference = vek_createObject<IDeferredFileObject>();
        FieldScript script;
        script.m_values["filePath"] = entry.m_path;
        EXPECT_EQ(reference->readSerialized(&script), entry.m_accepted ? 1 : 0) << entry.m_path;
        // The static check must agree with what reading decides. Data and size are passed together
        // so that the bytes after the NUL are handed over too.
        EXPECT_EQ(DeferredFileObject::isContainedRelativePath(String(entry.m_path.data(), entry.m_path.size())),
                  entry.m_accepted ? 1 : 0)
            << entry.m_path;
        reference->release();
    }
    EXPECT_TRUE(contains(setup.logText(), "Deferred file path ../a.raw is not a relative path inside the directory"));
}

// An object with a file path of its own goes to that file; the enclosing
// file holds the reference, and loading it gives the object back.
TEST(DeferredFileObjectTest, ObjectsAreSavedToAndLoadedFromTheirOwnFiles)
{
    CoreSetup setup(true);
    for (const char* extension : {"raw", "vbf", "xml", "json"}) {
        SCOPED_TRACE(extension);
        TempDirectory directory;
        ASSERT_EQ(mkdir(directory.path("sub").getData(), 0700), 0);
        const std::string childFile = std::string("sub/child.") + extension;
        INativeFormatInfo* object = makeObject("child");
        object->setFilePath(String(childFile.c_str()));
        const std::string topFile = std::string("top.") + extension;
        // The 1 asks for deferred files to be saved as well, so this one call writes both the top
        // file and the child file, whose path is taken relative to the directory.
        ASSERT_TRUE(vek_saveToFile(object, directory.path(topFile), String(), 1, directory.path()));
        EXPECT_TRUE(directory.exists(childFile));
        if (std::string(extension) == "xml") {
            // The record stands in the object's place, its fields as attributes.
            const std::string top = directory.read(topFile);
            EXPECT_TRUE(contains(top, "<fileObject className=\"DeferredFileObject\" classGUID=\"a03b5026-7714-4049-"
                                      "a21b-f4d78362fd25\""))
                << top;
            EXPECT_TRUE(contains(top, "filePath=\"sub/child.xml\" readOnly=\"FALSE\"")) << top;
            EXPECT_FALSE(contains(top, "formatName")) << top;
        }
        // Saving leaves the object's own path as it was set, still relative.
        EXPECT_EQ(pathOf(object), childFile);

        IObject* loaded = vek_loadFromFile(directory.path(topFile), String(), directory.path());
        ASSERT_NE(loaded, nullptr);
        INativeFormatInfo* copy = dynamic_cast<INativeFormatInfo*>(loaded);
        ASSERT_NE(copy, nullptr);
        EXPECT_STREQ(copy->getFormatName().getData(), "child");
        EXPECT_EQ(copy->getGUID(), object->getGUID());
        EXPECT_EQ(pathOf(copy), childFile);
        EXPECT_EQ(copy->isReadOnly(), 0);
        loaded->release();

        // Without saving deferred files, or for a read-only object, only the
        // reference is written.
        for (int variant = 0; variant < 2; ++variant) {
            // Variant 0 is a writable object saved with the flag off, variant 1 a read-only object
            // saved with it on. Each has a new file name, so the file can exist only if this save
            // wrote it.
            const std::string otherFile = std::string("sub/other") + std::to_string(variant) + "." + extension;
            object->setFilePath(String(otherFile.c_str()));
            object->setReadOnly(variant == 1 ? 1 : 0);
            ASSERT_TRUE(vek_saveToFile(object, directory.path(topFile), String(), variant == 1 ? 1 : 0,
                                       directory.path()));
            EXPECT_FALSE(directory.exists(otherFile));
        }
        // A missing referred file fails the load.
        EXPECT_EQ(vek_loadFromFile(directory.path(topFile), String(), directory.path()), nullptr);
        EXPECT_TRUE(contains(setup.logText(), "Unable to open file: " + std::string(directory.path().getData()) +
                                                  "sub/other1." + extension + " for reading"));
        object->release();
    }
}

// The referred file exists and holds a valid object, so a null result cannot come from a missing
// file. The stream lies in inner/, and that is the directory its references may not leave, even
// though the wider directory is passed to the load.
TEST(DeferredFileObjectTest, ReferencesLeavingTheDirectoryAreNotFollowed)
{
    CoreSetup setup(true);
    TempDirectory directory;
    ASSERT_EQ(mkdir(directory.path("inner").getData(), 0700), 0);
    INativeFormatInfo* outside = makeObject("outside");
    ASSERT_TRUE(vek_saveToFile(outside, directory.path("outside.raw"), String(), 0, directory.path()));
    outside->release();

    // inner/top.xml refers to ../outside.raw and to the absolute path of it.
    // The writer stores no such path, so the file is edited by hand.
    const std::string absolute = std::string(directory.path().getData()) + "outside.raw";
    for (const std::string& reference : {std::string("../outside.raw"), absolute}) {
        // Written afresh in each round, because the edit of the round before has replaced the text
        // searched for below.
        saveReference(directory, "inner/top.xml", "stand-in.raw");
        std::string text = directory.read("inner/top.xml");
        const std::string standIn = "filePath=\"stand-in.raw\"";
        // The edit relies on XML keeping the path as a plain attribute, where a longer value can
        // be put in without adjusting anything else.
        const size_t at = text.find(standIn);
        ASSERT_NE(at, std::string::npos) << text;
        text.replace(at, standIn.size(), "filePath=\"" + reference + "\"");
        directory.write("inner/top.xml", text);
        EXPECT_EQ(vek_loadFromFile(directory.path("inner/top.xml"), String(), directory.path()), nullptr) << reference;
        EXPECT_TRUE(contains(setup.logText(), "Deferred file path " + reference + " is not a relative path"))
            << reference;
    }
}

// An object whose file path could not be followed on loading is not saved:
// neither the enclosing file nor the object's own file is written.
TEST(DeferredFileObjectTest, PathsLeavingTheDirectoryAreNotStored)
{
    CoreSetup setup(true);
    TempDirectory directory;
    ASSERT_EQ(mkdir(directory.path("inner").getData(), 0700), 0);
    // Lies in the parent of inner/, so it is outside the directory the saves below are given.
    const std::string absolute = std::string(directory.path().getData()) + "absolute.raw";
    const std::string cases[] = {"../escaped.raw", "inner/../../escaped.raw", "..\\escaped.raw", absolute};
    for (const std::string& path : cases) {
        for (const char* extension : {"raw", "xml"}) {
            const std::string topFile = std::string("inner/top.") + extension;
            INativeFormatInfo* object = makeObject("kept");
            object->setFilePath(String(path.c_str()));
            // Here inner/ is passed as the directory. From there "inner/../../escaped.raw" goes
            // down one level and up two, ending beside inner/, where the check after the loop
            // looks for it.
            EXPECT_FALSE(vek_saveToFile(object, directory.path(topFile), String(), 1, directory.path("inner/")))
                << path << " " << extension;
            EXPECT_FALSE(directory.exists(topFile)) << path << " " << extension;
            // A failed save must leave the object's path untouched.
            EXPECT_EQ(pathOf(object), path);
            object->release();
        }
        EXPECT_TRUE(contains(setup.logText(), "Deferred file path " + path + " is not a relative path inside the "
                                              "directory of its stream, unable to store it"))
            << path;
    }
    EXPECT_FALSE(directory.exists("escaped.raw"));
    EXPECT_FALSE(directory.exists("absolute.raw"));
}

TEST(DeferredFileObjectTest, ReferenceCyclesAndDeepChainsFailWithALogLine)
{
    CoreSetup setup(true);
    TempDirectory directory;

    // A file that refers to itself, and two files that refer to each other.
    saveReference(directory, "self.raw", "self.raw");
    EXPECT_EQ(vek_loadFromFile(directory.path("self.raw"), String(), directory.path()), nullptr);
    EXPECT_TRUE(contains(setup.logText(), "self.raw: it refers back to itself"));
    saveReference(directory, "a.vbf", "b.raw");
    saveReference(directory, "b.raw", "a.vbf");
    // Loading goes from a.vbf to b.raw and back to a.vbf; the log names the file that is met for
    // the second time. The two encodings differ, so the cycle has to be noticed across formats.
    EXPECT_EQ(vek_loadFromFile(directory.path("a.vbf"), String(), directory.path()), nullptr);
    EXPECT_TRUE(contains(setup.logText(), "a.vbf: it refers back to itself"));

    // A chain deeper than the limit: link0 -> link1 -> ... -> the object.
    const uint32_t links = VEK_MAX_NESTED_LOADS + 2;
    INativeFormatInfo* last = makeObject("end");
    ASSERT_TRUE(vek_saveToFile(last, directory.path("link" + std::to_string(links) + ".raw"), String(), 0,
                               directory.path()));
    last->release();
    // Files link0 to link(links - 1) are references and the last one holds the object. With a
    // limit of 8, links would be 10: link0 to link9 refer onwards and link10 is the object, so
    // loading link0 has ten references to follow.
    for (uint32_t link = 0; link < links; ++link) {
        saveReference(directory, "link" + std::to_string(link) + ".raw", "link" + std::to_string(link + 1) + ".raw");
    }
    EXPECT_EQ(vek_loadFromFile(directory.path("link0.raw"), String(), directory.path()), nullptr);
    EXPECT_TRUE(contains(setup.logText(), "nest deeper than " + std::to_string(VEK_MAX_NESTED_LOADS) + " levels"));
    // A shorter chain loads.
    IObject* loaded = vek_loadFromFile(directory.path("link4.raw"), String(), directory.path());
    ASSERT_NE(loaded, nullptr);
    EXPECT_STREQ(dynamic_cast<INativeFormatInfo*>(loaded)->getFormatName().getData(), "end");
    // The loaded object carries the path stored in the file that was asked for, not the name of
    // the file at the end of the chain.
    EXPECT_EQ(pathOf(loaded), "link5.raw");
    loaded->release();
}

}  // namespace test_deferred_file_object
