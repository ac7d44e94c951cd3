/*
 * Turns a DemoStamp into text and back, and computes the digests it holds. formatStamp and
 * parseStamp share one line layout, so a change to either needs the same change in the other.
 * fileDigest reads a whole file and hands its bytes to bytesDigest; both report failure as an
 * empty string.
 */
#include "tools/demo_data/quorvantis_demo_stamp.h"

#include "vek_common/bytes/vek_sha1.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/io/vek_whole_file_io.h"
#include "vek_common/text/vek_string.h"

#include <climits>

namespace quorvantis::demo {

namespace {

// The space at the end is part of the head, so the version follows it directly.
const char kStampHead[] = "quorvantis_demo_data ";

bool isDigest(const std::string& p_text)
{
    if (p_text.size() != 40) {
        return false;
    }
    for (char c : p_text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string formatStampDigests(const DemoStamp& p_stamp)
{
    std::string text;
    for (const auto& [path, digest] : p_stamp.m_digests) {
        text += digest + "  " + path + "\n";
    }
    return text;
}

std::string formatStamp(const DemoStamp& p_stamp)
{
    return kStampHead + p_stamp.m_version + "\n" + formatStampDigests(p_stamp);
}

bool parseStamp(const std::string& p_text, DemoStamp& p_stamp, std::string& p_error)
{
    // Clears old content first; after a failure p_stamp may hold the lines read so far.
    p_stamp = DemoStamp();
    size_t start = 0;
    for (uint32_t number = 1; start < p_text.size(); ++number) {
        // The last line needs its newline too, so a text cut off inside a line is rejected.
        const size_t end = p_text.find('\n', start);
        if (end == std::string::npos) {
            p_error = "line " + std::to_string(number) + " does not end";
            return false;
        }
        const std::string line = p_text.substr(start, end - start);
        start = end + 1;
        if (number == 1) {
            const size_t head = sizeof(kStampHead) - 1;
            if (line.compare(0, head, kStampHead) != 0 || line.size() == head ||
                line.find(' ', head) != std::string::npos) {
                p_error = "the first line is not \"quorvantis_demo_data VERSION\"";
                return false;
            }
            p_stamp.m_version = line.substr(head);
            continue;
        }
        // 42 is 40 digits and two spaces, so the path has at least one character. emplace comes
        // last and fails for a path already listed.
        if (line.size() <= 42 || !isDigest(line.substr(0, 40)) || line.compare(40, 2, "  ") != 0 ||
            !p_stamp.m_digests.emplace(line.substr(42), line.substr(0, 40)).second) {
            p_error = "line " + std::to_string(number) + " is not \"DIGEST  PATH\" of a new path";
            return false;
        }
    }
    if (p_stamp.m_version.empty()) {
        p_error = "it is empty";
        return false;
    }
    return true;
}

std::string bytesDigest(const void* p_data, size_t p_size)
{
    // The size is passed on as int32_t, which a larger one would overflow.
    if (p_size > size_t(INT32_MAX)) {
        return std::string();
    }
    uint8_t digest[20];
    vek_computeSHA1(static_cast<const uint8_t*>(p_data), int32_t(p_size), digest);
    static const char kHex[] = "0123456789abcdef";
    std::string text;
    for (uint8_t byte : digest) {
        text += kHex[byte >> 4];
        text += kHex[byte & 15];
    }
    return text;
}

std::string fileDigest(const std::string& p_path)
{
    vek::Array<unsigned char> bytes;
    if (!vek_readWholeFile(vek::String(p_path.c_str()), bytes)) {
        return std::string();
    }
    return bytesDigest(bytes.m_data, bytes.m_size);
}

}  // namespace quorvantis::demo
