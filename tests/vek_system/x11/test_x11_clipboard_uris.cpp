// The file-list payloads without any file: the two payloads built from a
// descriptor list, the lines of either format read into local paths, and
// the URI of a path read back as that path.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "vek_core/vek_test_core_setup.h"
#include "vek_system/x11/vek_test_x11_clipboard.h"
#include "vek_system/x11/vek_x11_clipboard_uris.h"

namespace test_x11_clipboard_uris {

using namespace vek;
using namespace vek_test;

namespace {

// The prefix ends at the opening quote, so one constant matches the warning for whichever URI
// follows. ReadingLines counts it before and after each read.
const char* const kUndecodable = "X11 clipboard parse: unable to decode URI '";

// One row of a descriptor table, kept to C strings so that the cases can be written inline. An
// empty m_sourcePath makes the remote item of the Payloads cases, one with no local path to
// publish.
struct Item {
    const char* m_relativePath;
    const char* m_sourcePath;
    bool_t m_directory;
};

// Turns the table rows into the descriptors the builder takes, in the same order, since the
// payloads must list the URIs in that order.
List<ClipboardFileDescriptor> listOf(const std::vector<Item>& p_items)
{
    List<ClipboardFileDescriptor> files;
    for (const Item& item : p_items) {
        ClipboardFileDescriptor descriptor;
        descriptor.m_relativePath = item.m_relativePath;
        descriptor.m_sourcePath = item.m_sourcePath;
        descriptor.m_directory = item.m_directory;
        // Directories get size 0 and files 12; the 12 comes back in the "size=12" that Payloads
        // looks for in the log.
        descriptor.m_size = item.m_directory ? 0 : 12;
        files.pushBack(descriptor);
    }
    return files;
}

// The (path, relative root) pairs a payload yields; the read stops after
// p_stopAfter pairs.
struct ReadPaths {
    std::vector<std::pair<std::string, std::string>> m_paths;
    // The default is more pairs than a read can yield, so recordPath then answers 1 for each pair
    // and the read runs to the end of the payload.
    size_t m_stopAfter = SIZE_MAX;
    // The reader's own answer: 1 when it got through the whole payload, also past lines it
    // skipped, and 0 when the receiver stopped it.
    bool_t m_result = 0;
};

// The receiver handed to vek_readClipboardUriPaths, which passes the ReadPaths back through
// p_context. The strings are copied by length, so a stray NUL byte in a path would show in the
// comparison and not cut it short.
bool_t recordPath(void* p_context, const String& p_absolutePath, const String& p_relativeRoot)
{
    ReadPaths* read = static_cast<ReadPaths*>(p_context);
    read->m_paths.emplace_back(std::string(p_absolutePath.getData(), p_absolutePath.getLength()),
                               std::string(p_relativeRoot.getData(), p_relativeRoot.getLength()));
    // The pair is stored before the count is compared, so the one that stops the read is kept too.
    // With m_stopAfter 2 the first pair gives 1 < 2 and goes on, the second 2 < 2 and stops.
    return read->m_paths.size() < read->m_stopAfter ? 1 : 0;
}

ReadPaths readPaths(const std::string& p_payload, bool_t p_gnomeFormat, size_t p_stopAfter = SIZE_MAX)
{
    ReadPaths read;
    read.m_stopAfter = p_stopAfter;
    read.m_result = vek_readClipboardUriPaths(arrayOf(p_payload), p_gnomeFormat, &recordPath, &read);
    return read;
}

// Drops the relative roots, for the cases that compare only the absolute paths.
std::vector<std::string> pathsOf(const ReadPaths& p_read)
{
    std::vector<std::string> paths;
    for (const auto& pair : p_read.m_paths) {
        paths.push_back(pair.first);
    }
    return paths;
}

}  // namespace

// Each case builds both payloads from one list. An item is published only if it has a source path
// and its relative path has no separator, "/" or "\"; so "docs" stands for its whole tree and
// "docs/a.txt" adds nothing.
TEST(X11ClipboardUris, Payloads)
{
    CoreSetup setup(false);
    struct Case {
        const char* m_label;
        std::vector<Item> m_items;
        // 0 when no item was left to publish. The URI list is then empty, while the other payload
        // still holds its "copy" line.
        bool_t m_result;
        const char* m_uriList;
        const char* m_gnome;
    };
    const Case cases[] = {
        {"utf-8 name with blank and #",
         {{"a b#\xC3\xBC.txt", "/tmp/a b#\xC3\xBC.txt", 0}},
         1,
         "file:///tmp/a%20b%23%C3%BC.txt\r\n",
         "copy\nfile:///tmp/a%20b%23%C3%BC.txt"},
        {"a copied tree publishes its top",
         {{"docs", "/home/u/docs", 1},
          {"docs/a.txt", "/home/u/docs/a.txt", 0},
          {"docs/sub", "/home/u/docs/sub", 1},
          {"docs/sub/b.txt", "/home/u/docs/sub/b.txt", 0}},
         1,
         "file:///home/u/docs\r\n",
         "copy\nfile:///home/u/docs"},
        {"backslashes",
         {{"f.txt", "C:\\dir\\f.txt", 0}},
         1,
         "file://C%3A/dir/f.txt\r\n",
         "copy\nfile://C%3A/dir/f.txt"},
        {"two items, remote and nested ones skipped",
         {{"x", "/x", 0}, {"remote", "", 0}, {"dir\\inner", "/dir/inner", 0}, {"y%", "/y%", 0}},
         1,
         "file:///x\r\nfile:///y%25\r\n",
         "copy\nfile:///x\nfile:///y%25"},
        {"bytes kept and encoded",
         {{"k", "/AZaz09-._~/+:@\x7F\xFF", 0}},
         1,
         "file:///AZaz09-._~/%2B%3A%40%7F%FF\r\n",
         "copy\nfile:///AZaz09-._~/%2B%3A%40%7F%FF"},
        {"all nested", {{"docs/a.txt", "/home/u/docs/a.txt", 0}, {"docs\\b", "/home/u/docs/b", 0}}, 0, "", "copy\n"},
        {"all remote", {{"a.txt", "", 0}, {"dir", "", 1}}, 0, "", "copy\n"},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_label);
        // Both outputs start with other bytes, to show that the builder replaces what they held
        // and doesn't append, also when it answers 0.
        Array<unsigned char> uriList = arrayOf("stale");
        Array<unsigned char> gnome = arrayOf("stale");
        EXPECT_EQ(item.m_result, buildClipboardUriPayloadsFromFiles(listOf(item.m_items), uriList, gnome));
        EXPECT_EQ(item.m_uriList, bytesOf(uriList));
        EXPECT_EQ(item.m_gnome, bytesOf(gnome));
    }
    EXPECT_NE(0u, setup.countInLog("X11 clipboard publish: relativePath='f.txt' sourcePath='C:\\dir\\f.txt' "
                                   "uri='file://C%3A/dir/f.txt' directory=FALSE size=12"));
    // The sizes belong to the backslash case alone: its URI has 21 bytes, so 21 + 2 for CR LF
    // gives 23, and 5 for "copy" with its line feed + 21 gives 26.
    EXPECT_EQ(1u, setup.countInLog("X11 clipboard publish: uriListBytes=23 gnomeBytes=26"));
}

// Lines are read one by one, and one that can't be decoded costs a warning but neither the lines
// after it nor the result. In the gnome format a single "copy" or "cut" is accepted ahead of the
// URIs; a second one, or one in a plain URI list, is taken for a URI and fails.
TEST(X11ClipboardUris, ReadingLines)
{
    CoreSetup setup(false);
    struct Case {
        const char* m_label;
        bool_t m_gnome;
        // A std::string and not a C string, because one case carries a NUL byte that would end the
        // payload early.
        std::string m_payload;
        std::vector<std::string> m_paths;
        size_t m_undecodable;
    };
    const Case cases[] = {
        {"CR LF", 0, "file:///tmp/a\r\nfile:///tmp/b\r\n", {"/tmp/a", "/tmp/b"}, 0},
        {"LF and a last line without it", 0, "file:///tmp/a\nfile:///tmp/b", {"/tmp/a", "/tmp/b"}, 0},
        {"CR dropped anywhere", 0, "file:///tm\rp/a\r\r\n", {"/tmp/a"}, 0},
        {"blank and comment lines", 0, "\n\r\n# file:///no\n#\nfile:///x\n\n", {"/x"}, 0},
        {"copy verb", 1, "copy\nfile:///tmp/x", {"/tmp/x"}, 0},
        {"cut verb", 1, "cut\r\nfile:///tmp/x\r\n", {"/tmp/x"}, 0},
        {"no verb line", 1, "file:///a\nfile:///b", {"/a", "/b"}, 0},
        {"comment before the verb", 1, "# made by a test\ncopy\nfile:///a", {"/a"}, 0},
        {"only one verb", 1, "copy\ncut\nfile:///a", {"/a"}, 1},
        {"copy in a uri list", 0, "copy\nfile:///a", {"/a"}, 1},
        {"localhost", 0, "file://localhost/tmp/x", {"/tmp/x"}, 0},
        {"localhost without a path", 0, "file://localhost", {}, 1},
        {"other host", 0, "file://otherhost/tmp/x", {}, 1},
        {"single slash", 0, "file:/tmp/x", {}, 1},
        {"other scheme", 0, "http://example.com/x\nsmb://host/share", {}, 2},
        {"no path", 0, "file://\nfile:", {}, 2},
        {"%41", 0, "file:///%41", {"/A"}, 0},
        {"lower-case hex", 0, "file:///%c3%bc", {"/\xC3\xBC"}, 0},
        {"one digit", 0, "file:///%4\nfile:///%4/x", {"/%4", "/%4/x"}, 0},
        {"no digits", 0, "file:///%zz", {"/%zz"}, 0},
        {"% at the end", 0, "file:///a%\nfile:///a%%41", {"/a%", "/a%A"}, 0},
        {"%00 and a NUL byte", 0, std::string("file:///tmp/a%00b\nfile:///tmp/a") + '\0' + "b\nfile:///ok", {"/ok"}, 2},
        {"backslashes", 0, "file:///a%5Cb\nfile:///c\\d", {"/a/b", "/c/d"}, 0},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_label);
        // The log keeps growing over the cases, so each one is judged by the difference from the
        // count taken here.
        const size_t before = setup.countInLog(kUndecodable);
        const ReadPaths read = readPaths(item.m_payload, item.m_gnome);
        EXPECT_EQ(1, read.m_result);
        EXPECT_EQ(item.m_paths, pathsOf(read));
        EXPECT_EQ(item.m_undecodable, setup.countInLog(kUndecodable) - before);
    }
    EXPECT_EQ(1u, setup.countInLog("X11 clipboard parse: unable to decode URI 'file://otherhost/tmp/x'"));
    EXPECT_EQ(1u, setup.countInLog("X11 clipboard parse: uri='file://localhost/tmp/x' absolutePath='/tmp/x'"));
}

// A path with a "." or ".." component, however spelled, is skipped with a
// warning; the rest of the list reads on.
TEST(X11ClipboardUris, DotComponentsRefused)
{
    CoreSetup setup(false);
    // A different warning from kUndecodable: these URIs decode well, and it is the resulting path
    // that is turned down.
    const char* const kRefused = "X11 clipboard parse: refusing URI '";
    const struct {
        const char* m_payload;
        std::vector<std::string> m_paths;
        // The check has to see the decoded path. "%2E%2E" becomes ".." and "a%5C..%5Cb" becomes
        // "a/../b", and both are refused, while "..a", "a." and "..." are ordinary names because
        // only a whole component counts.
        size_t m_refused;
    } cases[] = {
        {"file:///srv/x/a/%2E%2E\nfile:///srv/x/b", {"/srv/x/b"}, 1},
        {"file:///srv/x/../etc\nfile:///srv/./x\nfile:///..\nfile:///.", {}, 4},
        {"file:///srv/x/a%5C..%5Cb\nfile://localhost/srv/%2e/x", {}, 2},
        {"file:///srv/x/..a\nfile:///srv/.x/a.\nfile:///srv/x/.../y", {"/srv/x/..a", "/srv/.x/a.", "/srv/x/.../y"}, 0},
        {"file:///srv/x/a/\nfile:///srv//x", {"/srv/x/a/", "/srv//x"}, 0},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.m_payload);
        const size_t before = setup.countInLog(kRefused);
        const ReadPaths read = readPaths(item.m_payload, 0);
        EXPECT_EQ(1, read.m_result);
        EXPECT_EQ(item.m_paths, pathsOf(read));
        EXPECT_EQ(item.m_refused, setup.countInLog(kRefused) - before);
    }
    // The warning quotes the URI as it came, still percent-encoded, and not the decoded path.
    EXPECT_EQ(1u, setup.countInLog("X11 clipboard parse: refusing URI 'file:///srv/x/a/%2E%2E', its path has a '.' "
                                   "or '..' component"));
}

// The last component, or the whole path when it ends with "/"; the read
// stops where the receiver says so.
TEST(X11ClipboardUris, RelativeRootsAndStopping)
{
    CoreSetup setup(false);
    const ReadPaths read = readPaths("file:///tmp/docs\nfile:///tmp/dir/\nfile:///\nfile:///top", 0);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"/tmp/docs", "docs"}, {"/tmp/dir/", "/tmp/dir/"}, {"/", "/"}, {"/top", "top"}};
    EXPECT_EQ(expected, read.m_paths);
    // The payload has no verb line, which the gnome format allows, so "/a" is the first pair. The
    // receiver stops at the second, and "/c" must not be delivered.
    const ReadPaths stopped = readPaths("file:///a\nfile:///b\nfile:///c", 1, 2);
    EXPECT_EQ(0, stopped.m_result);
    EXPECT_EQ((std::vector<std::string>{"/a", "/b"}), pathsOf(stopped));
}

// Encoding and then decoding must give back the same bytes. "/%41%" checks that a literal percent
// sign is itself encoded, or it would come back as "/A%"; "/x/\r\n/y" has the bytes that would
// break up a line of the payload.
TEST(X11ClipboardUris, DecodedUriIsThePath)
{
    std::string everyByte = "/";
    // Starts at 1 because a decoded NUL is refused, and leaves out the backslash because decoding
    // turns it into "/". The counter is an int, as an unsigned char would wrap from 255 to 0 and
    // the loop would not end.
    for (int byte = 1; byte < 256; ++byte) {
        if (byte != '\\') {
            everyByte.push_back(static_cast<char>(byte));
        }
    }
    const std::string paths[] = {"/", "/tmp/a b#\xC3\xBC.txt", "/%41%", "/x/\r\n/y", everyByte};
    for (const std::string& path : paths) {
        const String uri = vek_encodeClipboardFileUri(String(path));
        String decoded;
        ASSERT_EQ(1, vek_decodeClipboardFileUri(uri.getData(), uri.getLength(), decoded)) << uri.getData();
        EXPECT_EQ(path, std::string(decoded.getData(), decoded.getLength()));
    }
}

}  // namespace test_x11_clipboard_uris
