// File lists on the CLIPBOARD of the program's private X server: trees of a
// temporary directory walked, read from xclip and other owners in both
// formats, and published by the window for xclip to read.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "vek_common/base/vek_log.h"
#include "vek_common/os/vek_test_outside_tools.h"
#include "vek_system/x11/vek_test_clipboard_managers.h"
#include "vek_system/x11/vek_test_clipboard_peers.h"
#include "vek_system/x11/vek_test_x11_clipboard.h"
#include "vek_system/x11/vek_test_xclip.h"
#include "vek_system/x11/vek_x11_clipboard_files.h"
#include "vek_test_ordinary_user.h"

namespace test_x11_clipboard_files {

using namespace vek;
using namespace vek_test;

namespace {

// The name with a blank, "#", "%" and UTF-8, and its URI form.
const char* const kOddName = "b #%\xC3\xBC.txt";
const char* const kOddNameUri = "b%20%23%25%C3%BC.txt";

void writeBytes(const std::string& p_path, size_t p_size)
{
    std::ofstream(p_path, std::ios::binary) << std::string(p_size, 'x');
}

// In a temporary directory:
//   docs/ a.txt (5 bytes), <odd name> (3), sub/ b.txt (7)
//   linked -> docs, single.txt (11)
// and, on demand, docs/sub/up -> .. (an ancestor).
class ClipboardTree {
public:
    explicit ClipboardTree(bool p_ancestorLink = false) : m_directory("vek_clipboard_files")
    {
        mkdir(path("docs").c_str(), 0755);
        mkdir(path("docs/sub").c_str(), 0755);
        writeBytes(path("docs/a.txt"), 5);
        writeBytes(path(std::string("docs/") + kOddName), 3);
        writeBytes(path("docs/sub/b.txt"), 7);
        writeBytes(path("single.txt"), 11);
        EXPECT_EQ(0, symlink("docs", path("linked").c_str()));
        if (p_ancestorLink) {
            EXPECT_EQ(0, symlink("..", path("docs/sub/up").c_str()));
        }
    }

    std::string path(const std::string& p_name) const { return m_directory.file(p_name); }
    std::string uri(const std::string& p_name) const { return "file://" + path(p_name); }
    const std::string& root() const { return m_directory.path(); }

    TemporaryDirectory m_directory;
};

// relativePath, size, directory, sourcePath.
typedef std::tuple<std::string, uint64_t, bool, std::string> Entry;

std::vector<Entry> entriesOf(const List<ClipboardFileDescriptor>& p_files)
{
    std::vector<Entry> entries;
    for (List<ClipboardFileDescriptor>::const_iterator it = p_files.begin(); it != p_files.end(); ++it) {
        entries.emplace_back(it->m_relativePath.getData(), it->m_size, it->m_directory != 0,
                             it->m_sourcePath.getData());
    }
    return entries;
}

// The tree of docs copied under p_top from p_source (its absolute path).
std::vector<Entry> docsTree(const std::string& p_top, const std::string& p_source)
{
    return {
        Entry(p_top, 0, true, p_source),
        Entry(p_top + "/a.txt", 5, false, p_source + "/a.txt"),
        Entry(p_top + "/" + kOddName, 3, false, p_source + "/" + kOddName),
        Entry(p_top + "/sub", 0, true, p_source + "/sub"),
        Entry(p_top + "/sub/b.txt", 7, false, p_source + "/sub/b.txt"),
    };
}

// Pre-order: every entry below the top sits directly in the directory
// listed last among those whose subtree it is in.
void expectPreOrder(const std::vector<Entry>& p_entries)
{
    std::vector<std::string> open;
    for (const Entry& entry : p_entries) {
        const std::string& path = std::get<0>(entry);
        while (!open.empty() && path.compare(0, open.back().size() + 1, open.back() + "/") != 0) {
            open.pop_back();
        }
        if (path.find('/') != std::string::npos) {
            ASSERT_FALSE(open.empty()) << path;
            EXPECT_EQ(std::string::npos, path.find('/', open.back().size() + 1)) << path;
        }
        if (std::get<2>(entry)) {
            open.push_back(path);
        }
    }
}

// The entries in pre-order, and equal to p_expected apart from the order of
// the entries of one directory.
void expectTree(const std::vector<Entry>& p_expected, const List<ClipboardFileDescriptor>& p_files)
{
    std::vector<Entry> entries = entriesOf(p_files);
    expectPreOrder(entries);
    std::vector<Entry> sorted = p_expected;
    std::sort(sorted.begin(), sorted.end());
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(sorted, entries);
}

List<ClipboardFileDescriptor> filesOf(const std::vector<Entry>& p_entries)
{
    List<ClipboardFileDescriptor> files;
    for (const Entry& entry : p_entries) {
        ClipboardFileDescriptor descriptor;
        descriptor.m_relativePath = std::get<0>(entry).c_str();
        descriptor.m_size = std::get<1>(entry);
        descriptor.m_directory = std::get<2>(entry) ? 1 : 0;
        descriptor.m_sourcePath = std::get<3>(entry).c_str();
        files.pushBack(descriptor);
    }
    return files;
}

// xclip serving p_bytes, answering once constructed.
struct XclipFileOwner {
    XclipFileOwner(ClipboardWindowSetup& p_setup, const char* p_target, const std::string& p_bytes)
        : m_previous(p_setup.owner()), m_run(p_setup.m_name, {"-quiet", "-i", "-t", p_target}, p_bytes)
    {
        m_owned = waitForNewClipboardOwner(p_setup.m_peer, m_previous) && waitUntilClipboardAnswers(p_setup.m_name);
    }
    ::Window m_previous;
    XclipRun m_run;
    bool m_owned = false;
};

}  // namespace

// A directory comes first, then its contents in pre-order; a link to a
// directory is walked like one, below the link's own path.
TEST(X11ClipboardFiles, TreeWalk)
{
    CoreSetup log(false);
    ClipboardTree tree;
    List<ClipboardFileDescriptor> files;
    ASSERT_EQ(1, appendClipboardFileTreePosix(files, String(tree.path("docs").c_str()), String("docs")));
    ASSERT_EQ(5u, files.getSize());
    EXPECT_EQ(Entry("docs", 0, true, tree.path("docs")), entriesOf(files).front());
    expectTree(docsTree("docs", tree.path("docs")), files);

    ASSERT_EQ(1, appendClipboardFileTreePosix(files, String(tree.path("linked").c_str()), String("linked")));
    ASSERT_EQ(1, appendClipboardFileTreePosix(files, String(tree.path("single.txt").c_str()), String("single.txt")));
    std::vector<Entry> expected = docsTree("docs", tree.path("docs"));
    for (const Entry& entry : docsTree("linked", tree.path("linked"))) {
        expected.push_back(entry);
    }
    expected.emplace_back("single.txt", 11, false, tree.path("single.txt"));
    expectTree(expected, files);
    EXPECT_EQ(0u, log.countInLog("WARN"));

    // A missing path fails; what was appended stays.
    const std::string missing = tree.path("docs/missing");
    EXPECT_EQ(0, appendClipboardFileTreePosix(files, String(missing.c_str()), String("missing")));
    EXPECT_EQ(11u, files.getSize());
    EXPECT_EQ(1u, log.countInLog("Unable to inspect clipboard file path:" + missing + " errno=2"));
}

// A link to an ancestor is listed as a directory but not entered again,
// however the walk reached it.
TEST(X11ClipboardFiles, AncestorLinkListedOnce)
{
    CoreSetup log(false);
    ClipboardTree tree(true);
    List<ClipboardFileDescriptor> files;
    ASSERT_EQ(1, appendClipboardFileTreePosix(files, String(tree.path("docs").c_str()), String("docs")));
    std::vector<Entry> expected = docsTree("docs", tree.path("docs"));
    expected.emplace_back("docs/sub/up", 0, true, tree.path("docs/sub/up"));
    expectTree(expected, files);

    files.clear();
    ASSERT_EQ(1, appendClipboardFileTreePosix(files, String(tree.path("docs/sub").c_str()), String("sub")));
    // From sub, "up" is docs: entered once, and its sub is then on the path.
    const std::vector<Entry> fromSub = {
        Entry("sub", 0, true, tree.path("docs/sub")),
        Entry("sub/b.txt", 7, false, tree.path("docs/sub/b.txt")),
        Entry("sub/up", 0, true, tree.path("docs/sub/up")),
        Entry("sub/up/a.txt", 5, false, tree.path("docs/sub/up/a.txt")),
        Entry(std::string("sub/up/") + kOddName, 3, false, tree.path(std::string("docs/sub/up/") + kOddName)),
        Entry("sub/up/sub", 0, true, tree.path("docs/sub/up/sub")),
    };
    expectTree(fromSub, files);
    EXPECT_EQ(2u, log.countInLog("WARN"));
    EXPECT_EQ(1u, log.countInLog("Clipboard directory already on the walked path, not entered again path:" +
                                 tree.path("docs/sub/up/sub") + "\n"));
}

// Run as an ordinary user, so that the directory's mode holds. That user
// writes to the log that the test opened first.
TEST(X11ClipboardFiles, UnreadableDirectory)
{
    CoreSetup log(false);
    vek_log("test", 0, 3, __PRETTY_FUNCTION__, "log opened");
    TemporaryDirectory directory("vek_clipboard_locked");
    const std::string locked = directory.file("locked");
    const int status = runAsOrdinaryUser(directory.path(), [&]() {
        if (mkdir(locked.c_str(), 0) != 0) {
            return 2;
        }
        List<ClipboardFileDescriptor> files;
        const bool_t listed = appendClipboardFileTreePosix(files, String(locked.c_str()), String("locked"));
        // The directory itself was listed before the failure.
        return listed == 0 && files.getSize() == 1 && files.front().m_directory ? 0 : 1;
    });
    EXPECT_EQ(0, status);
    EXPECT_EQ(1u, log.countInLog("Unable to enumerate clipboard directory path:" + locked + " errno=13"));
}

// The trees of every URI in order; a path that cannot be inspected fails
// the whole payload.
TEST(X11ClipboardFiles, PayloadTrees)
{
    CoreSetup log(false);
    ClipboardTree tree;
    List<ClipboardFileDescriptor> files;
    const std::string payload = "# two items\r\n" + tree.uri("single.txt") + "\r\n" + tree.uri("docs") + "\r\n";
    ASSERT_EQ(1, buildClipboardFileListFromUriData(arrayOf(payload), 0, files));
    std::vector<Entry> expected = {Entry("single.txt", 11, false, tree.path("single.txt"))};
    for (const Entry& entry : docsTree("docs", tree.path("docs"))) {
        expected.push_back(entry);
    }
    EXPECT_EQ(expected.front(), entriesOf(files).front());
    expectTree(expected, files);
    EXPECT_EQ(1u, log.countInLog("X11 clipboard parse: descriptors=6"));

    // A URI ending in "/" keeps the whole path as its root.
    ASSERT_EQ(1, buildClipboardFileListFromUriData(arrayOf("copy\n" + tree.uri("docs/sub/")), 1, files));
    const std::string sub = tree.path("docs/sub/");
    EXPECT_EQ((std::vector<Entry>{Entry(sub, 0, true, sub), Entry(sub + "/b.txt", 7, false, sub + "b.txt")}),
              entriesOf(files));

    const std::string failing = tree.uri("single.txt") + "\n" + tree.uri("gone") + "\n" + tree.uri("docs");
    EXPECT_EQ(0, buildClipboardFileListFromUriData(arrayOf(failing), 0, files));
    EXPECT_EQ((std::vector<Entry>{expected.front()}), entriesOf(files));
    EXPECT_EQ(1u, log.countInLog("Unable to inspect clipboard file path:" + tree.path("gone") + " errno=2"));

    // Nothing decodable lists nothing.
    EXPECT_EQ(0, buildClipboardFileListFromUriData(arrayOf("copy\nhttp://x/"), 1, files));
    EXPECT_TRUE(files.isEmpty());
}

// xclip serving either payload (it answers every target with its bytes).
TEST(X11ClipboardFiles, ReadFromXclip)
{
    ClipboardWindowSetup setup;
    VEK_REQUIRE_X11_WINDOW(setup);
    ClipboardTree tree;
    std::vector<Entry> expected = docsTree("docs", tree.path("docs"));
    expected.emplace_back(kOddName, 3, false, tree.path(std::string("docs/") + kOddName));
    const std::string oddUri = "file://" + tree.path("docs/") + kOddNameUri;
    const struct {
        const char* m_target;
        std::string m_payload;
    } cases[] = {
        {"x-special/gnome-copied-files", "copy\n" + tree.uri("docs") + "\n" + oddUri},
        {"text/uri-list", tree.uri("docs") + "\r\n" + oddUri + "\r\n"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.m_target);
        XclipFileOwner owner(setup, item.m_target, item.m_payload);
        ASSERT_TRUE(owner.m_owned);
        EXPECT_EQ(1, setup.m_window->isFileListAvailableFromClipboard());
        List<ClipboardFileDescriptor> files;
        files.pushBack(ClipboardFileDescriptor());
        ASSERT_EQ(1, setup.m_window->getFileListFromClipboard(files)) << setup.logText();
        expectTree(expected, files);
        EXPECT_EQ(Entry("docs", 0, true, tree.path("docs")), entriesOf(files).front());
    }
    EXPECT_EQ(2u, setup.countInLog("X11 clipboard detect: fileListAvailable=TRUE"));

    // A string owner offers no file list: nothing read, no warning.
    XclipFileOwner text(setup, "UTF8_STRING", tree.uri("docs"));
    ASSERT_TRUE(text.m_owned);
    const size_t warnings = setup.countInLog("WARN");
    List<ClipboardFileDescriptor> files;
    files.pushBack(ClipboardFileDescriptor());
    EXPECT_EQ(0, setup.m_window->getFileListFromClipboard(files));
    EXPECT_TRUE(files.isEmpty());
    EXPECT_EQ(1u, setup.countInLog("X11 clipboard detect: fileListAvailable=FALSE"));
    EXPECT_EQ(warnings, setup.countInLog("WARN"));
}

// The file-manager format first; when its list fails, the uri list is read
// into an empty list.
TEST(X11ClipboardFiles, FormatOrder)
{
    ClipboardWindowSetup setup;
    VEK_REQUIRE_X11_WINDOW(setup);
    ClipboardTree tree;
    const Entry single("single.txt", 11, false, tree.path("single.txt"));
    {
        TargetOwner owner(setup.m_name, {{"x-special/gnome-copied-files", "cut\n" + tree.uri("single.txt")},
                                         {"text/uri-list", tree.uri("docs") + "\r\n"}});
        ASSERT_TRUE(owner.ok());
        List<ClipboardFileDescriptor> files;
        ASSERT_EQ(1, setup.m_window->getFileListFromClipboard(files));
        EXPECT_EQ(std::vector<Entry>{single}, entriesOf(files));
        EXPECT_EQ(0u, setup.countInLog("found text/uri-list"));
    }
    {
        const std::string failing = "copy\n" + tree.uri("single.txt") + "\n" + tree.uri("gone");
        TargetOwner owner(setup.m_name, {{"x-special/gnome-copied-files", failing},
                                         {"text/uri-list", tree.uri("single.txt") + "\r\n"}});
        ASSERT_TRUE(owner.ok());
        List<ClipboardFileDescriptor> files;
        ASSERT_EQ(1, setup.m_window->getFileListFromClipboard(files));
        EXPECT_EQ(std::vector<Entry>{single}, entriesOf(files));
        EXPECT_EQ(1u, setup.countInLog("X11 clipboard read: found text/uri-list bytes="));
    }
    {
        TargetOwner owner(setup.m_name, {{"x-special/gnome-copied-files", "copy\n" + tree.uri("gone")},
                                         {"text/uri-list", "copy\r\n"}});
        ASSERT_TRUE(owner.ok());
        List<ClipboardFileDescriptor> files;
        EXPECT_EQ(0, setup.m_window->getFileListFromClipboard(files));
        EXPECT_TRUE(files.isEmpty());
        EXPECT_EQ(1u, setup.countInLog("X11 clipboard read: unable to build file list from advertised formats"));
    }
}

// A pasted list never climbs out of the folder it names: an item whose path
// has a "." or ".." component is skipped, the others are read.
TEST(X11ClipboardFiles, DotComponentsSkipped)
{
    ClipboardWindowSetup setup;
    VEK_REQUIRE_X11_WINDOW(setup);
    ClipboardTree tree;
    const std::string payload = "copy\n" + tree.uri("docs/sub/%2E%2E") + "\n" + tree.uri("docs/./a.txt") + "\n" +
                                tree.uri("single.txt");
    ScriptedOwner owner(setup.m_name, {{"x-special/gnome-copied-files", OwnerAnswer::data(payload)}});
    ASSERT_TRUE(owner.ok());
    List<ClipboardFileDescriptor> files;
    ASSERT_EQ(1, setup.m_window->getFileListFromClipboard(files));
    EXPECT_EQ(std::vector<Entry>{Entry("single.txt", 11, false, tree.path("single.txt"))}, entriesOf(files));
    EXPECT_EQ(2u, setup.countInLog("X11 clipboard parse: refusing URI '"));
}

// xclip reads both payloads byte for byte while a clipboard manager runs:
// the window stays the owner and serves them itself.
TEST(X11ClipboardFiles, PublishedForXclip)
{
    ClipboardWindowSetup setup;
    VEK_REQUIRE_X11_WINDOW(setup);
    ClipboardManagerPeer manager(setup.m_name);
    ASSERT_TRUE(manager.ok());
    ClipboardTree tree;
    std::vector<Entry> published = docsTree("docs", tree.path("docs"));
    published.emplace_back(kOddName, 3, false, tree.path(std::string("docs/") + kOddName));
    published.emplace_back("remote.txt", 4, false, "");
    const std::string oddUri = "file://" + tree.path("docs/") + kOddNameUri;
    ASSERT_EQ(1, setup.m_window->setFileListToClipboard(filesOf(published)));
    EXPECT_EQ(setup.id(), setup.owner());
    EXPECT_EQ(1u, setup.countInLog("X11 clipboard publish: advertisedTargets=2 primaryPayload='text/uri-list'"));

    const struct {
        const char* m_target;
        std::string m_bytes;
    } cases[] = {
        {"text/uri-list", tree.uri("docs") + "\r\n" + oddUri + "\r\n"},
        {"x-special/gnome-copied-files", "copy\n" + tree.uri("docs") + "\n" + oddUri},
    };
    for (const auto& item : cases) {
        XclipRun out(setup.m_name, {"-o", "-t", item.m_target});
        ASSERT_TRUE(out.finish(setup.pumper())) << item.m_target;
        EXPECT_EQ(item.m_bytes, out.output()) << item.m_target;
    }
    XclipRun targets(setup.m_name, {"-o", "-t", "TARGETS"});
    ASSERT_TRUE(targets.finish(setup.pumper()));
    EXPECT_NE(std::string::npos, targets.output().find("text/uri-list\n"));
    EXPECT_NE(std::string::npos, targets.output().find("x-special/gnome-copied-files\n"));
    EXPECT_EQ(0, manager.saveRequests());
    EXPECT_EQ(setup.id(), setup.owner());

    // The owner reads its own list back, with the trees expanded.
    List<ClipboardFileDescriptor> files;
    ASSERT_EQ(1, setup.m_window->getFileListFromClipboard(files));
    published.pop_back();
    expectTree(published, files);
}

// A file list replaces every stored payload; later strings and custom data
// keep it. A list with nothing to publish changes nothing.
TEST(X11ClipboardFiles, StoredPayloads)
{
    ClipboardWindowSetup setup;
    VEK_REQUIRE_X11_WINDOW(setup);
    ClipboardTree tree;
    X11Window* window = setup.x11();
    ASSERT_EQ(1, window->setCustomDataToClipboard(String("application/x-vek-before"), arrayOf("custom")));
    ASSERT_EQ(1, window->setStringToClipboard(String("text")));
    window->m_clipboardImageFormat = "png";
    window->m_clipboardImageData = arrayOf("png bytes");

    EXPECT_EQ(0, window->setFileListToClipboard(List<ClipboardFileDescriptor>()));
    EXPECT_EQ(1u, setup.countInLog("Cannot set an empty file list to the X11 clipboard"));
    const std::vector<Entry> nothingToPublish = {Entry("docs/a.txt", 5, false, tree.path("docs/a.txt")),
                                                 Entry("remote", 1, false, "")};
    EXPECT_EQ(0, window->setFileListToClipboard(filesOf(nothingToPublish)));
    EXPECT_EQ(1u, setup.countInLog("Unable to build clipboard URI payload from file list"));
    EXPECT_EQ("text", bytesOf(window->m_clipboardStringData));
    EXPECT_EQ(1u, window->m_clipboardCustomData.getSize());

    const std::vector<Entry> single = {Entry("single.txt", 11, false, tree.path("single.txt"))};
    ASSERT_EQ(1, window->setFileListToClipboard(filesOf(single)));
    EXPECT_TRUE(window->m_clipboardStringFormat.isEmpty());
    EXPECT_EQ(0u, window->m_clipboardStringData.getSize());
    EXPECT_TRUE(window->m_clipboardImageFormat.isEmpty());
    EXPECT_EQ(0u, window->m_clipboardImageData.getSize());
    ASSERT_EQ(2u, window->m_clipboardCustomData.getSize());
    Array<unsigned char> stored;
    ASSERT_EQ(1, window->getCustomDataFromClipboard(String("x-special/gnome-copied-files"), stored));
    EXPECT_EQ("copy\n" + tree.uri("single.txt"), bytesOf(stored));
    // Both file-list targets are standard: no custom format is offered.
    List<String> formats;
    EXPECT_EQ(1, window->getAvailableCustomFormatsFromClipboard(formats));
    EXPECT_TRUE(formats.isEmpty());

    ASSERT_EQ(1, window->setStringToClipboard(String("later")));
    ASSERT_EQ(1, window->getCustomDataFromClipboard(String("text/uri-list"), stored));
    EXPECT_EQ(tree.uri("single.txt") + "\r\n", bytesOf(stored));
    XclipRun out(setup.m_name, {"-o", "-t", "text/uri-list"});
    ASSERT_TRUE(out.finish(setup.pumper()));
    EXPECT_EQ(tree.uri("single.txt") + "\r\n", out.output());
    List<ClipboardFileDescriptor> files;
    ASSERT_EQ(1, window->getFileListFromClipboard(files));
    EXPECT_EQ(single, entriesOf(files));
}

}  // namespace test_x11_clipboard_files
