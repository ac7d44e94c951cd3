// The stamp beside the demo data ("quorvantis_demo_data.stamp" in the
// resources directory): the version of the generator that wrote the set and
// the SHA-1 of each file as it wrote it. A text file: the line
// "quorvantis_demo_data VERSION", then one line "DIGEST  PATH" per file (40
// lower-case hex digits, two spaces, the path below the directory), by path.
#ifndef TOOLS_DEMO_DATA_QUORVANTIS_DEMO_STAMP_H
#define TOOLS_DEMO_DATA_QUORVANTIS_DEMO_STAMP_H

#include <map>
#include <string>

namespace quorvantis::demo {

inline constexpr const char* kStampFile = "quorvantis_demo_data.stamp";

struct DemoStamp {
    std::string m_version;
    // Digest by path.
    std::map<std::string, std::string> m_digests;
};

// The digest lines alone (what the list beside the generator holds).
std::string formatStampDigests(const DemoStamp& p_stamp);
std::string formatStamp(const DemoStamp& p_stamp);
// False, with the reason in p_error, when the text is not a stamp.
bool parseStamp(const std::string& p_text, DemoStamp& p_stamp, std::string& p_error);

// The SHA-1 of the file's bytes in hex, or empty when it cannot be read (or
// is empty).
std::string fileDigest(const std::string& p_path);
std::string bytesDigest(const void* p_data, size_t p_size);

}  // namespace quorvantis::demo

#endif
