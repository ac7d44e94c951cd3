/*
 * Turns file descriptors into the two clipboard payloads and turns such a payload back into local
 * paths, working on bytes alone. Publishing encodes each accepted item once and appends the URI to
 * both arrays in the same pass. Reading cuts the payload into lines, decodes each URI, refuses
 * paths that could climb out of their folder, and hands the others to the caller's function, whose
 * false answer travels back up and ends the read. Nothing is kept between calls: the verb flag
 * lives in the reading call and reaches the line helper by reference.
 */
#include "vek_system/x11/vek_x11_clipboard_uris.h"

#include "vek_common/base/vek_log.h"

#include <cstring>

namespace vek {

namespace {

const char kUriHexDigits[] = "0123456789ABCDEF";

bool_t isUnreservedUriByte(unsigned char p_byte)
{
    // "/" stays plain so the path keeps its separators, and "%" is absent, so a literal percent
    // sign is written as "%25" and decodes back to itself.
    return (p_byte >= 'A' && p_byte <= 'Z') || (p_byte >= 'a' && p_byte <= 'z') || (p_byte >= '0' && p_byte <= '9') ||
           p_byte == '-' || p_byte == '.' || p_byte == '_' || p_byte == '~' || p_byte == '/';
}

// The value of a hexadecimal digit, -1 for any other byte.
int uriHexValue(char p_digit)
{
    if (p_digit >= '0' && p_digit <= '9') {
        return p_digit - '0';
    }
    if (p_digit >= 'A' && p_digit <= 'F') {
        return p_digit - 'A' + 10;
    }
    if (p_digit >= 'a' && p_digit <= 'f') {
        return p_digit - 'a' + 10;
    }
    return -1;
}

void appendUriBytes(Array<unsigned char>& p_payload, const String& p_text)
{
    p_payload.pushBack(reinterpret_cast<const unsigned char*>(p_text.getData()), p_text.getLength());
}

bool_t isUriLineEqual(const String& p_line, const char* p_text)
{
    // The lengths are compared first, so memcmp stays inside both texts and "copy " with a
    // trailing blank does not match.
    return p_line.getLength() == std::strlen(p_text) && std::memcmp(p_line.getData(), p_text, p_line.getLength()) == 0;
}

// True when a component of the path is "." or "..": the tree of such a
// path would reach outside the folder it names, and so would the relative
// paths of its items.
bool_t hasDotComponent(const String& p_path)
{
    const char* path = p_path.getData();
    const size_t length = p_path.getLength();
    size_t begin = 0;
    // Runs one step past the end, so the last component is tested as if a "/" followed it.
    for (size_t i = 0; i <= length; ++i) {
        if (i < length && path[i] != '/') {
            continue;
        }
        const size_t size = i - begin;
        // Comparing only size bytes covers both names: one byte against ".", two against "..". A
        // component "..." has size 3 and passes, as does an empty one.
        if ((size == 1 || size == 2) && std::memcmp(path + begin, "..", size) == 0) {
            return 1;
        }
        begin = i + 1;
    }
    return 0;
}

// One line of a payload: the verb, a comment, or a URI handed on.
// p_verbHandled stays false until the first line that is no comment.
bool_t readClipboardUriLine(const String& p_line, bool_t& p_verbHandled, ClipboardUriPathFunction p_function,
                            void* p_context)
{
    // The caller skips blank lines, so the first byte exists. Returning before the flag is touched
    // lets comments stand ahead of the verb.
    if (p_line.getData()[0] == '#') {
        return 1;
    }
    if (!p_verbHandled) {
        // Set by whichever line comes first, so a later "copy" goes to the decoder and is skipped
        // as no URI.
        p_verbHandled = 1;
        // Whether the owner copied or cut is not reported.
        if (isUriLineEqual(p_line, "copy") || isUriLineEqual(p_line, "cut")) {
            return 1;
        }
    }
    String path;
    // An unusable line answers true, because false would end the read and lose the URIs after it.
    if (!vek_decodeClipboardFileUri(p_line.getData(), p_line.getLength(), path)) {
        VEK_LOG_WARN("X11 clipboard parse: unable to decode URI '%s'", p_line.getData());
        return 1;
    }
    if (hasDotComponent(path)) {
        VEK_LOG_WARN("X11 clipboard parse: refusing URI '%s', its path has a '.' or '..' component", p_line.getData());
        return 1;
    }
    VEK_LOG_INFO("X11 clipboard parse: uri='%s' absolutePath='%s'", p_line.getData(), path.getData());
    String relativeRoot;
    size_t slash = 0;
    // "/home/a/b.txt" has its last slash at 7 of 13 bytes, which leaves the 5 bytes "b.txt";
    // "/home/a/" has nothing after the slash and is passed whole.
    if (path.findCharacter('/', 1, 0, slash) && slash + 1 < path.getLength()) {
        relativeRoot.assign(path.getData() + slash + 1, path.getLength() - slash - 1);
    } else {
        relativeRoot = path;
    }
    return p_function(p_context, path, relativeRoot);
}

}  // namespace

String vek_encodeClipboardFileUri(const String& p_path)
{
    String path(p_path);
    path.convertBackslashesToSlashes();
    String uri("file://");
    // Read as unsigned so that the shift below gives an index from 0 to 15 for bytes above 0x7F
    // too: 0xC3 becomes "%C3".
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(path.getData());
    for (size_t i = 0; i < path.getLength(); ++i) {
        if (isUnreservedUriByte(bytes[i])) {
            uri.pushBackAsciiCharacter(static_cast<char>(bytes[i]));
        } else {
            uri.pushBackAsciiCharacter('%');
            uri.pushBackAsciiCharacter(kUriHexDigits[bytes[i] >> 4]);
            uri.pushBackAsciiCharacter(kUriHexDigits[bytes[i] & 0x0F]);
        }
    }
    return uri;
}

bool_t vek_decodeClipboardFileUri(const char* p_line, size_t p_length, String& p_path)
{
    p_path.clear();
    if (p_length < 7 || std::memcmp(p_line, "file://", 7) != 0) {
        return 0;
    }
    const char* candidate = p_line + 7;
    size_t length = p_length - 7;
    if (length >= 10 && std::memcmp(candidate, "localhost/", 10) == 0) {
        // Skips 9 of the 10 matched bytes, so the "/" stays as the start of the path:
        // "localhost/tmp" gives "/tmp".
        candidate += 9;
        length -= 9;
    }
    if (length == 0 || candidate[0] != '/') {
        return 0;
    }
    String path;
    for (size_t i = 0; i < length; ++i) {
        char byte = candidate[i];
        // Both digits must lie inside the line; a "%4" at its very end is kept as it stands.
        if (byte == '%' && i + 2 < length) {
            const int high = uriHexValue(candidate[i + 1]);
            const int low = uriHexValue(candidate[i + 2]);
            if (high >= 0 && low >= 0) {
                // "%41" gives 4 * 16 + 1 = 65, "A". The result is not scanned again, so "%2541"
                // gives "%41".
                byte = static_cast<char>(high * 16 + low);
                i += 2;
            }
        }
        // Placed after the decoding, so it catches "%00" as well as a raw NUL.
        if (byte == 0) {
            return 0;
        }
        path.pushBackAsciiCharacter(byte == '\\' ? '/' : byte);
    }
    // Assigned only on success; a refused line leaves p_path empty from the clear above.
    p_path = path;
    return 1;
}

bool_t buildClipboardUriPayloadsFromFiles(const List<ClipboardFileDescriptor>& p_files, Array<unsigned char>& p_uriList,
                                          Array<unsigned char>& p_gnomeCopiedFiles)
{
    VEK_LOG_INFO("X11 clipboard publish: sourceDescriptors=%u", static_cast<uint32_t>(p_files.getSize()));
    p_uriList.clear();
    p_gnomeCopiedFiles.clear();
    appendUriBytes(p_gnomeCopiedFiles, String("copy\n"));
    bool_t first = 1;
    for (List<ClipboardFileDescriptor>::const_iterator it = p_files.begin(); it != p_files.end(); ++it) {
        const String& relativePath = it->m_relativePath;
        size_t separator = 0;
        // An item inside a copied directory, or one that is not on this machine.
        if (relativePath.findCharacter('/', 0, 0, separator) || relativePath.findCharacter('\\', 0, 0, separator) ||
            it->m_sourcePath.isEmpty()) {
            continue;
        }
        const String uri = vek_encodeClipboardFileUri(it->m_sourcePath);
        VEK_LOG_INFO("X11 clipboard publish: relativePath='%s' sourcePath='%s' uri='%s' directory=%s size=%llu",
                     relativePath.getData(), it->m_sourcePath.getData(), uri.getData(),
                     it->m_directory ? "TRUE" : "FALSE", static_cast<unsigned long long>(it->m_size));
        appendUriBytes(p_uriList, uri);
        appendUriBytes(p_uriList, String("\r\n"));
        // The LF goes in front of each URI but the first, and skipped items never reach this
        // point, so they leave no blank line.
        if (!first) {
            p_gnomeCopiedFiles.pushBack(static_cast<unsigned char>('\n'));
        }
        appendUriBytes(p_gnomeCopiedFiles, uri);
        first = 0;
    }
    VEK_LOG_INFO("X11 clipboard publish: uriListBytes=%llu gnomeBytes=%llu",
                 static_cast<unsigned long long>(p_uriList.getSize()),
                 static_cast<unsigned long long>(p_gnomeCopiedFiles.getSize()));
    // The other payload holds at least "copy" and its LF, so only the uri list shows whether an
    // item was taken.
    return p_uriList.isEmpty() ? 0 : 1;
}

bool_t vek_readClipboardUriPaths(const Array<unsigned char>& p_data, bool_t p_gnomeFormat,
                                 ClipboardUriPathFunction p_function, void* p_context)
{
    // For a plain uri list the verb counts as already handled, so a line "copy" there gets no
    // special treatment.
    bool_t verbHandled = p_gnomeFormat ? 0 : 1;
    String line;
    for (size_t i = 0; i <= p_data.getSize(); ++i) {
        // An LF is supplied after the last byte, so a final line without one is still read; if the
        // data ends with LF, the extra line is empty and skipped.
        const char byte = i < p_data.getSize() ? static_cast<char>(p_data.m_data[i]) : '\n';
        if (byte == '\r') {
            continue;
        }
        if (byte != '\n') {
            line.pushBackAsciiCharacter(byte);
            continue;
        }
        if (!line.isEmpty() && !readClipboardUriLine(line, verbHandled, p_function, p_context)) {
            return 0;
        }
        line.clear();
    }
    return 1;
}

}  // namespace vek
