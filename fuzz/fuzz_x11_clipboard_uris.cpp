// The file-list payloads of the X11 clipboard on arbitrary bytes, without
// touching any file: the line splitting, the verb of the file-manager format
// and the URI decoding, then the payloads built from paths and read back.
//
// Byte 0: bit 0 reads the rest in the file-manager format, bits 1-7 stop
// the read after that many paths (0: never). The rest is read as a payload:
// every path handed on is absolute, free of NUL bytes and backslashes and of
// "." and ".." components, comes from a line of its own, with its last
// component (or the whole path when it ends with "/") as the relative root,
// and its URI reads back as it. Then the rest, cut at its NUL bytes, gives
// one path per segment ("/" and the segment, backslashes turned into "/"):
// both payloads of those paths read back as exactly those paths, in order,
// but for those with a "." or ".." component, which are skipped.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_basics.h"
#include "fuzz_reader.h"
#include "vek_system/x11/vek_x11_clipboard_uris.h"

namespace {

using vek_fuzz::check;
using vek_fuzz::Reader;

struct ReadPaths {
    std::vector<std::string> m_paths;
    size_t m_stopAfter = 0;
};

std::string textOf(const vek::String& p_text)
{
    return std::string(p_text.getData(), p_text.getLength());
}

bool hasDotComponent(const std::string& p_path)
{
    size_t begin = 0;
    for (size_t end = 0; end <= p_path.size(); ++end) {
        if (end == p_path.size() || p_path[end] == '/') {
            const std::string component = p_path.substr(begin, end - begin);
            if (component == "." || component == "..") {
                return true;
            }
            begin = end + 1;
        }
    }
    return false;
}

bool_t takePath(void* p_context, const vek::String& p_absolutePath, const vek::String& p_relativeRoot)
{
    ReadPaths* read = static_cast<ReadPaths*>(p_context);
    read->m_paths.push_back(textOf(p_absolutePath));
    const std::string path = textOf(p_absolutePath);
    const std::string root = textOf(p_relativeRoot);
    check(!path.empty() && path[0] == '/');
    check(path.find('\0') == std::string::npos && path.find('\\') == std::string::npos);
    check(!hasDotComponent(path));
    if (path.back() == '/') {
        check(root == path);
    } else {
        check(root == path.substr(path.rfind('/') + 1));
    }
    const vek::String uri = vek::vek_encodeClipboardFileUri(p_absolutePath);
    vek::String decoded;
    check(vek::vek_decodeClipboardFileUri(uri.getData(), uri.getLength(), decoded) == 1);
    check(textOf(decoded) == path);
    return read->m_stopAfter == 0 || read->m_paths.size() < read->m_stopAfter ? 1 : 0;
}

vek::Array<unsigned char> arrayOf(const std::vector<uint8_t>& p_bytes)
{
    vek::Array<unsigned char> array;
    array.pushBack(p_bytes.data(), p_bytes.size());
    return array;
}

// The lines that may name a path: not blank, no comment.
size_t countCandidateLines(const std::vector<uint8_t>& p_bytes)
{
    size_t count = 0;
    std::string line;
    for (size_t i = 0; i <= p_bytes.size(); ++i) {
        const char byte = i < p_bytes.size() ? static_cast<char>(p_bytes[i]) : '\n';
        if (byte == '\r') {
            continue;
        }
        if (byte != '\n') {
            line.push_back(byte);
            continue;
        }
        count += !line.empty() && line[0] != '#' ? 1 : 0;
        line.clear();
    }
    return count;
}

void readPayload(const std::vector<uint8_t>& p_bytes, bool_t p_gnomeFormat, size_t p_stopAfter)
{
    ReadPaths read;
    read.m_stopAfter = p_stopAfter;
    const bool_t finished = vek::vek_readClipboardUriPaths(arrayOf(p_bytes), p_gnomeFormat, &takePath, &read);
    check(read.m_paths.size() <= countCandidateLines(p_bytes));
    check(finished == (p_stopAfter == 0 || read.m_paths.size() < p_stopAfter));
}

void readBackPaths(const std::vector<uint8_t>& p_bytes)
{
    std::vector<std::string> paths;
    vek::List<vek::ClipboardFileDescriptor> files;
    size_t start = 0;
    for (size_t i = 0; i <= p_bytes.size(); ++i) {
        if (i < p_bytes.size() && p_bytes[i] != 0) {
            continue;
        }
        std::string path = "/" + std::string(p_bytes.begin() + start, p_bytes.begin() + i);
        for (char& byte : path) {
            byte = byte == '\\' ? '/' : byte;
        }
        start = i + 1;
        if (!hasDotComponent(path)) {
            paths.push_back(path);
        }
        vek::ClipboardFileDescriptor descriptor;
        descriptor.m_relativePath = "item";
        descriptor.m_sourcePath.assign(path.data(), path.size());
        files.pushBack(descriptor);
    }
    vek::Array<unsigned char> uriList;
    vek::Array<unsigned char> gnomeCopiedFiles;
    check(vek::buildClipboardUriPayloadsFromFiles(files, uriList, gnomeCopiedFiles) == 1);
    check(gnomeCopiedFiles.getSize() >= 5 && std::memcmp(gnomeCopiedFiles.m_data, "copy\n", 5) == 0);
    check(uriList.m_data[uriList.getSize() - 2] == '\r' && uriList.m_data[uriList.getSize() - 1] == '\n');
    ReadPaths fromUriList;
    check(vek::vek_readClipboardUriPaths(uriList, 0, &takePath, &fromUriList) == 1);
    check(fromUriList.m_paths == paths);
    ReadPaths fromGnome;
    check(vek::vek_readClipboardUriPaths(gnomeCopiedFiles, 1, &takePath, &fromGnome) == 1);
    check(fromGnome.m_paths == paths);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static vek_fuzz::QuietLog s_log;
    Reader reader(p_data, p_size);
    const uint8_t flags = reader.byte();
    const std::vector<uint8_t> rest = reader.bytes(p_size > 0 ? p_size - 1 : 0);
    readPayload(rest, flags & 1, flags >> 1);
    readBackPaths(rest);
    return 0;
}
